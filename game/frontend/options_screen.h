// The options screen (game mode Options) and its pad key configuration.
#pragma once

#include "game/core/settings.h"

// The rows of the options screen.
enum OptionsRow : int {
  OptionsDifficultyRow = 0,
  OptionsFrameRateRow = 1,
  OptionsDialogueRow = 2,
  OptionsReplayRow = 3,
  OptionsHitBoxRow = 4,
  OptionsFpsRow = 5,
  OptionsMusicRow = 6,
  OptionsEffectsRow = 7,
  OptionsKeyConfigRow = 8,
  OptionsExitRow = 9,
};
constexpr int OptionsRowCount = 10;

// The volume steps of the volume rows.
constexpr int VolumeStepCount = 5;
constexpr int VolumeSteps[VolumeStepCount] = {0, 40, 68, 88, 100};

// The screen's list menu is optionsList (game/frontend/list_menu.h); its
// editing is 1 while a value list or the pad choice is open, 2 while the key
// configuration is open.

// The pad key configuration.
enum KeyConfigPanelRow : int { KeyConfigStoreRow = 5, KeyConfigLeaveRow = 6, KeyConfigDefaultsRow = 7 };
extern int keyConfigPad;                       // 0 pad 1, 1 pad 2, 2 the keyboard chose the row
extern int keyConfigEdit[ControlActionCount];  // the working copy of the pad's buttons
extern int keyConfigCursor;                    // 0..4 the actions, 5 store, 6 leave, 7 defaults
extern int keyConfigTimer;
extern int keyHoldFrames;       // frames the pad has held a button on an action row
extern int keyConfigDuplicate;  // 1 after a store refused for a shared button

// The volume step below and above a volume (left and right on a volume row),
// and the step a volume shows as.
int VolumeStepDown(int volume);
int VolumeStepUp(int volume);
int SnapVolume(int volume);

// The start of every key-configuration frame: the automatic advance to the
// next row after a capture.
void AdvancePadKeyConfig();
// The input of the open key-configuration panel.
void RunPadKeyConfig();
