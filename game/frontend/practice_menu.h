// The practice menu (game mode PracticeMenu) with its settings sub-screen:
// the grid of practice items, the pilot choice, the launch of a practice run,
// and the list of practice rules.
#pragma once

#include "game/core/real.h"
#include "game/frontend/list_menu.h"

// The sixteen tiles of the menu, in grid order (four to a row).
enum PracticeItem : int {
  PracticeStage1 = 0,
  PracticeStage1Boss = 1,
  PracticeStage2 = 2,
  PracticeStage2Boss = 3,
  PracticeStage3 = 4,
  PracticeStage3Boss = 5,
  PracticeStage4 = 6,
  PracticeStage4Boss = 7,
  PracticeStage5 = 8,
  PracticeStage5Boss = 9,
  PracticeTutorial1 = 10,
  PracticeTutorial2 = 11,
  PracticeTutorial3 = 12,
  PracticeRunThrough = 13,
  PracticeSettings = 14,
  PracticeBack = 15,
};
constexpr int PracticeItemCount = 16;


// The practice item last launched (the cursor's start on entry).
extern int practiceSelection;

// Menu state, set on every entry.
extern int practiceCursor;      // the highlighted PracticeItem
extern int practiceRowTimer;    // frames since the grid became selectable
extern int practicePilotOpen;   // 1 while the pilot choice is shown
extern int practicePilotTimer;  // frames of the pilot choice
extern int practicePilotAnim;   // the pilot column's animation clock
extern int practicePilot;       // the Pilot highlighted in the choice
extern Real practiceScroll;     // the vertical scroll of the grid
extern Real practiceScrollTarget;

// Settings sub-screen state (reset when the Settings tile is confirmed),
// besides its list menu settingsList.
extern int settingsRowCount;   // 6, 7 or 8: the setting rows and the exit row
extern int settingsStepCount;  // steps of the open left/right row

// 1 when the item can be chosen (its unlock flag is set or it has none).
int PracticeItemOpen(int item);
// The practice high-score class of the current settings: the Difficulty
// index, or SimpleModeClass in simple mode.
int PracticeScoreClass();

// Puts the settings sub-screen back to its first state: cursor on row 0,
// every counter and the list animation 0.
void ResetPracticeSettingsState();
// One frame of the settings sub-screen (while sceneFrame is above 0).
void RunPracticeSettings();
// Fixes the run state and the players' starting values for the item in
// practiceSelection and hands over to its stage or tutorial.
void LaunchPractice();

// The setting a row of the sub-screen edits.
enum PracticeSettingRow : int {
  DifficultyRow = 0,
  LivesRow = 1,
  ShotPowerRow = 2,
  BombsRow = 3,
  AutoBombRow = 4,
  CounterFireRow = 5,
  SimpleModeRow = 6,
  SettingsExitRow = 7,
};
// The setting of row r of the current list.
int PracticeSettingOfRow(int row);
// The number of entries of the difficulty list: 3, 4 with Very Hard
// unlocked, 5 with Extreme unlocked.
int DifficultyEntryCount();
// The difficulty list's entry of the current flags (2 when none is set).
int DifficultyEntry();
// Sets the four difficulty flags of an entry (none for Hard).
void SetDifficultyEntry(int entry);
