// SkarnelConfig's copy of the settings and key assignments, and its side of
// the three files it shares with the game: data\config.dat, data\keycon1.dat
// and data\keycon2.dat. The layout, reading, writing and ranges are the
// game's own code (game/core/settings_file.h), and so are the values before
// any file is read (StartingConfigValues): without a file, OK writes the
// game's starting values and what the user changed.
#pragma once

#include "game/core/settings_file.h"

namespace skarnel_config {

// The settings, in file order; the unlocks (line 2) and the practice
// settings (line 3) are kept and written back as read.
extern ConfigValues config;
// The pad button (0..9) of each ControlAction, per pad.
extern int keyConfig[PadCount][ControlActionCount];

// Set by HasDuplicateKeys: 1 when two actions of the pad share a button.
extern int duplicateKeys;

// The Difficulty index of the four flags of config.
int ConfigDifficulty();

// Reads data\config.dat (a file that does not open leaves memory as it is),
// then applies the ranges.
void LoadConfigFile();
void LoadKeyConfig1();
void LoadKeyConfig2();
// Sets duplicateKeys for the pad (0 = pad 1, 1 = pad 2).
void HasDuplicateKeys(int pad);

// Each rewrites its file whole from memory and returns 1 when it was
// written; a failure adds a line naming the file and the reason to
// `failure` (when given).
int SaveConfigFile(char* failure = nullptr, int failureSize = 0);
int SaveKeyConfig1(char* failure = nullptr, int failureSize = 0);
int SaveKeyConfig2(char* failure = nullptr, int failureSize = 0);
// Creates the data folder when it is missing (as the game does), then writes
// the settings file and both key files, in that order. Returns 1 when all
// three were written; otherwise `failure` holds one line for each file that
// was not.
int SaveAllFiles(char* failure, int failureSize);

// Every value back to its contents at start: the settings
// StartingConfigValues(), both pads DefaultKeyConfig.
void ResetToolSettings();

}  // namespace skarnel_config
