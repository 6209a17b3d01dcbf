// SkarnelConfig's copy of the settings and key assignments, and its side of
// the three files it shares with the game: data\config.dat, data\keycon1.dat
// and data\keycon2.dat. The layout and the ranges are the game's; only the
// values before any file is read differ (every setting starts at 0 here).
#pragma once

namespace skarnel_config {

// Line 1 of the settings file, 17 values.
extern int windowed;             // 1 = play in a window
extern int twoPlayerForbidden;   // 1 = a second player may not join
extern int simplifiedEffects;    // 1 = simplified screen effects
extern int loadAllAtStartup;     // 1 = load every stage's assets at boot
extern int easyFlag;             // difficulty flags: at most one is set,
extern int normalFlag;           // none set means Hard
extern int veryHardFlag;
extern int extremeFlag;
extern int thirtyFps;            // 1 = present every other frame
extern int noBossDialogue;       // 1 = no boss captions and dialogue windows
extern int createReplays;        // 1 = arcade runs are recorded
extern int hitBoxDisplay;        // a HitBoxDisplay
extern int showFps;              // 1 = draw the frame-rate meter
extern int ignorePovHat;         // 1 = pad directions never come from the hat
extern int noVsync;              // 1 = no wait for the vertical blank
extern int noDamageFlash;        // 1 = no flash when an enemy is damaged
extern int preDrawnFlashImages;  // 1 = the game loads the pre-drawn flash images

enum HitBoxDisplay : int { WhileSlow = 0, Always = 1, Never = 2 };

// Line 2: the 16 unlock flags, kept and written back as read.
constexpr int PracticeUnlockCount = 12;
constexpr int ModeUnlockCount = 4;
enum ModeUnlockId : int { UnlockVeryHard = 0, UnlockExtreme = 1, UnlockCounterFire = 2, UnlockSimpleMode = 3 };
extern int practiceUnlocks[PracticeUnlockCount];
extern int modeUnlocks[ModeUnlockCount];

// Line 3: the practice settings, kept and written back as read.
extern int practiceLives;      // 0..9
extern int practiceShotPower;  // 0..5
extern int practiceBombs;      // 0..6
extern int autoBomb;
extern int counterFire;
extern int simpleMode;

// Line 4: the volumes, 0..100.
extern int seVolume;
extern int bgmVolume;

// The key files: the pad button (0..9) of each ControlAction, per pad.
enum ControlAction : int {
  ShotAction = 0,
  BombAction = 1,
  AutoFireAction = 2,
  LockShotAction = 3,
  PauseAction = 4,
};
constexpr int ControlActionCount = 5;
constexpr int PadCount = 2;
constexpr int PadButtonCount = 10;
constexpr int DefaultKeyConfig[ControlActionCount] = {0, 1, 3, 7, 8};
extern int keyConfig[PadCount][ControlActionCount];

// Set by HasDuplicateKeys: 1 when two actions of the pad share a button.
extern int duplicateKeys;

// Difficulty index of the four flags.
enum Difficulty : int { Easy = 0, Normal = 1, Hard = 2, VeryHard = 3, Extreme = 4 };
int DifficultyIndex();

// Reads data\config.dat (a file that does not open leaves memory as it is),
// then applies the ranges.
void LoadConfigFile();
// Rewrites data\config.dat whole from memory (temporary file, then rename).
void SaveConfigFile();
// Applies the ranges of the settings file to the values in memory.
void ClampSettings();

void LoadKeyConfig1();
void LoadKeyConfig2();
void SaveKeyConfig1();
void SaveKeyConfig2();
// Sets duplicateKeys for the pad (0 = pad 1, 1 = pad 2).
void HasDuplicateKeys(int pad);

// Every value back to its contents at start: all settings 0, both pads
// DefaultKeyConfig.
void ResetToolSettings();

}  // namespace skarnel_config
