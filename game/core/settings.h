// The game's settings and key assignments, read from and written to the
// settings file data\config.dat and the key files data\keycon1.dat and
// data\keycon2.dat (whose layout and ranges are in settings_file.h, shared
// with SkarnelConfig).
#pragma once

#include "game/core/settings_file.h"

// The settings in memory, one record in file order, StartingConfigValues()
// before any file is read. Each value is also known by its own name below.
extern ConfigValues gameConfig;

// Line 1 of the settings file.
inline int& windowed = gameConfig.windowed;
inline int& twoPlayerForbidden = gameConfig.twoPlayerForbidden;
inline int& simplifiedEffects = gameConfig.simplifiedEffects;
inline int& loadAllAtStartup = gameConfig.loadAllAtStartup;
inline int& easyFlag = gameConfig.easyFlag;
inline int& normalFlag = gameConfig.normalFlag;
inline int& veryHardFlag = gameConfig.veryHardFlag;
inline int& extremeFlag = gameConfig.extremeFlag;
inline int& thirtyFps = gameConfig.thirtyFps;
inline int& noBossDialogue = gameConfig.noBossDialogue;
inline int& createReplays = gameConfig.createReplays;
inline int& hitBoxDisplay = gameConfig.hitBoxDisplay;
inline int& showFps = gameConfig.showFps;
inline int& ignorePovHat = gameConfig.ignorePovHat;
inline int& noVsync = gameConfig.noVsync;
inline int& noDamageFlash = gameConfig.noDamageFlash;
inline int& preDrawnFlashImages = gameConfig.preDrawnFlashImages;
// Line 2: the unlock flags.
inline int (&practiceUnlocks)[PracticeUnlockCount] = gameConfig.practiceUnlocks;
inline int (&modeUnlocks)[ModeUnlockCount] = gameConfig.modeUnlocks;
// Line 3: the practice settings.
inline int& practiceLives = gameConfig.practiceLives;
inline int& practiceShotPower = gameConfig.practiceShotPower;
inline int& practiceBombs = gameConfig.practiceBombs;
inline int& autoBomb = gameConfig.autoBomb;
inline int& counterFire = gameConfig.counterFire;
inline int& simpleMode = gameConfig.simpleMode;
// Line 4: the volumes.
inline int& seVolume = gameConfig.seVolume;
inline int& bgmVolume = gameConfig.bgmVolume;

// The pad button of each ControlAction, per pad (pad 1, pad 2).
extern int keyConfig[PadCount][ControlActionCount];

int CurrentDifficulty();

// Reads data\config.dat (a missing file leaves memory as it is), then applies
// the ranges and the volumes.
void ReadConfigFile();
// Rewrites data\config.dat from memory; a failed write says so on standard
// error. Returns 1 when the file was written.
int WriteConfigFile();
// Applies the ranges of the settings file to the values in memory (without
// touching the sound volumes).
void ClampSettings();
// Adds the unlock flags set in memory to data\config.dat and nothing else:
// the file is read again (without a file, the starting values stand for it),
// the unlocks of memory are added to its own, and it is rewritten whole. So
// what a run changed in memory (the second loop's difficulty and counter-fire,
// tutorial 3's Extreme) never becomes the player's settings. A failed write
// says so on standard error. Returns 1 when the file was written.
int PersistUnlocks();

void ReadKeyConfig1();
void ReadKeyConfig2();
// Rewrite the pad's key file; a failed write says so on standard error.
void WriteKeyConfig1();
void WriteKeyConfig2();
// Resets the pad (0 or 1) to DefaultKeyConfig when two of its actions share a
// button.
void ValidateKeyConfig(int pad);
