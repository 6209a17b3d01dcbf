// The settings-list pattern that the practice settings and the options screen
// share: a column of rows, each with a value list that opens for editing, and
// a last row with three choices (save and exit, exit without saving,
// defaults), inside the three windows of the menu screens.
#pragma once

#include "game/core/real.h"
#include "game/frontend/menu_presses.h"

// Timer values of the menus: a timer at or above MenuTimerHeld is parked
// after a confirmation; the menus take input while 12 < timer < MenuTimerHeld.
constexpr int MenuTimerHeld = 10000000;
constexpr int MenuTimerCancelled = 10000007;

// The state of a list menu, all 0 on entry.
struct ListMenu {
  int cursor;     // the row, plus 100 x the column on the exit row
  int editing;    // 1 while a value list is open (the options screen: 2 while
                  // its key configuration is open)
  int value;      // the entry highlighted in the open list
  int listCount;  // entries of the open up/down list
  // +1 every frame; MenuTimerHeld when a row or choice is confirmed; 1 when a
  // value list closes; back to 16 once past the end on the defaults choice.
  int rowTimer;
  // 0 closed; 1 when a value list opens, then +1 every frame; MenuTimerHeld
  // when it is confirmed, MenuTimerCancelled when it is cancelled; back to 0
  // once past the end.
  int editTimer;
};
extern ListMenu settingsList;  // the practice settings
extern ListMenu optionsList;   // the options screen

// How far the rows under an open list are pushed down, and the vertical
// scroll that follows the cursor (one set for both screens, which never show
// at the same time).
extern Real settingsDrop;
extern Real settingsScroll;
extern Real settingsScrollTarget;

// The choices of the exit row, by column.
enum ListExitChoice : int { SaveAndExit = 0, ExitWithoutSaving = 1, RestoreDefaults = 2 };

int ListRow(const ListMenu& m);
int ListColumn(const ListMenu& m);
// The exit-row choice under the cursor, or -1 on a setting row.
int ListExitChoiceAt(const ListMenu& m, int exitRow);

// The first step of a frame: the row timer, the edit timer, and the row
// timer's return to 16 on the defaults choice.
void AdvanceListTimers(ListMenu& m, int exitRow);
// 1 while the rows take the cursor keys and confirm, and while the open list
// takes its keys.
int ListTakesNavigation(const ListMenu& m);
int ListTakesEntry(const ListMenu& m);

// The cursor's moves over the rows: up and down walk the rows; on the exit
// row up and left move one choice to the left, down and right one to the
// right. No wrap-around; each move plays the move sound.
void MoveListCursor(ListMenu& m, const MenuPresses& p, int exitRow);
// A confirmed row or choice: the rows hold and the row's list opens.
void OpenListRow(ListMenu& m);
// A cancel on the rows: unless the cursor is on save and exit already, the
// cancel sound and the cursor to save and exit.
void CancelToExitRow(ListMenu& m, int exitRow);
// Up and down within the open up/down list, with the move sound.
void MoveListEntry(ListMenu& m, const MenuPresses& p);
// Confirm or cancel of the open list: its timers and sound, the rows take the
// cursor again. Returns ListConfirmed, ListCancelled or 0 (no press).
enum ListClose : int { ListConfirmed = 1, ListCancelled = 2 };
int CloseListOnPress(ListMenu& m, const MenuPresses& p);
// The push-down of the rows under an open list and the scroll that keeps the
// cursor's row in view.
void UpdateListScroll(const ListMenu& m);

// The y of row r: 74 + 60r less the scroll, plus the push-down under the
// cursor's row.
int ListRowY(const ListMenu& m, int r);
// The exit row's three choices from x 80, 170 pixels apart, the cursor's lit.
void DrawListExitRow(const ListMenu& m, int exitRow, int y, int slide);
// The three windows of the menu screens (header, scroll bar, description),
// each grown to its percentage; a closed window is not drawn.
void DrawMenuWindows(int header, int scroll, int description);

// One frame n (1..MenuLeaveFrames) of a menu screen's way back to the title:
// the leaving sound, the fade to black and the ambience sinking; on the last
// frame the title with its cursor on titleRow.
constexpr int MenuLeaveFrames = 30;
void RunMenuLeave(int n, int titleRow);

// The names and the description lines of the five difficulties.
extern const char* const DifficultyName[5];
extern const char* const DifficultyLine[5];
