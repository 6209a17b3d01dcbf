// The settings-list pattern of the practice settings and the options screen.
#include "game/frontend/list_menu.h"

#include <algorithm>

#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/game_state.h"
#include "game/core/ui_window.h"
#include "game/core/upcalls.h"
#include "game/engine/scene_state.h"
#include "game/frontend/scenes.h"
#include "game/frontend/title_state.h"
#include "kit/kit.h"

// Holds the list-menu state and the per-frame steps that the practice settings and the options
// screen run on it. A frame starts with AdvanceListTimers. The two timers then decide what takes
// the presses: MoveListCursor and OpenListRow on the rows, or MoveListEntry and CloseListOnPress
// in an open list. UpdateListScroll eases the drop and scroll values, which ListRowY reads when
// rows are placed. One set of these values is shared by both screens.
ListMenu settingsList = {};
ListMenu optionsList = {};
Real settingsDrop = 0.0;
Real settingsScroll = 0.0;
Real settingsScrollTarget = 0.0;

const char* const DifficultyName[5] = {"EASY", "NORMAL", "HARD", "VERY HARD", "EXTREME"};
const char* const DifficultyLine[5] = {
    "イージー：初心者でも十分クリアできます。",
    "ノーマル：シューティング初級者向けの難易度です。",
    "ハード：アーケードシューティング１周並の難易度です。",
    "ベリーハード：弾が速く、かなり高難易度です。",
    "エクストリーム：極限を味わう難易度です。",
};

namespace {

// The edit timer returns to 0, and the row timer on the defaults choice to
// 16, once past this value.
constexpr int EditTimerEnd = 10000015;

const char* const ExitCaption[3] = {"SAVE", "CANCEL", "DEFAULT"};

}  // namespace

// The cursor packs the row into its last two digits and the exit-row column into the hundreds. For
// example, cursor 205 is row 5, column 2. This holds only while there are fewer than 100 rows.
int ListRow(const ListMenu& m) { return m.cursor % 100; }
int ListColumn(const ListMenu& m) { return m.cursor / 100; }

// Only the exit row reports a column, and its columns 0 to 2 match the ListExitChoice values.
int ListExitChoiceAt(const ListMenu& m, int exitRow) { return ListRow(m) == exitRow ? ListColumn(m) : -1; }

void AdvanceListTimers(ListMenu& m, int exitRow) {
  m.rowTimer += 1;
  if (m.editTimer > 0) {
    m.editTimer += 1;
    // A parked edit timer counts on until it passes EditTimerEnd and then closes to 0. From
    // MenuTimerHeld that takes 16 frames; from MenuTimerCancelled it takes 9.
    if (m.editTimer > EditTimerEnd) m.editTimer = 0;
  }
  // On the defaults choice, a row timer parked by a confirm loops back to 16. That is inside the
  // 12 to MenuTimerHeld input window, so the rows take input again. On the other choices the row
  // timer stays parked.
  if (ListExitChoiceAt(m, exitRow) == RestoreDefaults && m.rowTimer > EditTimerEnd) m.rowTimer = 16;
}

int ListTakesNavigation(const ListMenu& m) {
  // Both gates need the timer past 12, which gives a short lockout after each open or close. A
  // timer at or above MenuTimerHeld blocks input.
  return m.editing == 0 && m.rowTimer > 12 && m.rowTimer < MenuTimerHeld ? 1 : 0;
}

int ListTakesEntry(const ListMenu& m) {
  return m.editing == 1 && m.editTimer > 12 && m.editTimer < MenuTimerHeld ? 1 : 0;
}

void MoveListCursor(ListMenu& m, const MenuPresses& p, int exitRow) {
  // Up steps rows only from column 0. On the exit row with a column set, up falls through to the
  // column move below instead of leaving the row.
  if (p.up && m.cursor > 0 && ListColumn(m) == 0) {
    m.cursor -= 1;
    PlayMenuSound(SoundMove);
  }
  if (ListRow(m) == exitRow) {
    if ((p.left || p.up) && ListColumn(m) > 0) {
      m.cursor -= 100;
      PlayMenuSound(SoundMove);
    }
    // Right or down moves the column up to 2. The down check below compares the whole cursor with
    // exitRow, and a cursor on the exit row is never below exitRow, so down cannot also fire
    // there.
    if ((p.right || p.down) && ListColumn(m) < 2) {
      m.cursor += 100;
      PlayMenuSound(SoundMove);
    }
  }
  if (p.down && m.cursor < exitRow) {
    m.cursor += 1;
    PlayMenuSound(SoundMove);
  }
}

void OpenListRow(ListMenu& m) {
  // Parks the row timer so the rows stop taking input, and starts the edit timer at 1.
  // ListTakesEntry then waits for it to pass 12.
  m.rowTimer = MenuTimerHeld;
  m.editTimer = 1;
  m.editing = 1;
}

void CancelToExitRow(ListMenu& m, int exitRow) {
  // The whole cursor is compared, so a cursor on the exit row at column 1 or 2 still plays the
  // cancel sound and jumps to column 0.
  if (m.cursor == exitRow) return;
  PlayMenuSound(SoundCancel);
  m.cursor = exitRow;
}

void MoveListEntry(ListMenu& m, const MenuPresses& p) {
  if (p.up && m.value > 0) {
    m.value -= 1;
    PlayMenuSound(SoundMove);
  }
  // The bounds keep value within 0 to listCount - 1. With listCount 0 or 1, down never moves.
  if (p.down && m.value < m.listCount - 1) {
    m.value += 1;
    PlayMenuSound(SoundMove);
  }
}

int CloseListOnPress(ListMenu& m, const MenuPresses& p) {
  if (!p.confirm && !p.cancel) return 0;
  PlayMenuSound(p.confirm ? SoundConfirm : SoundRefuse);
  // Confirm wins if both keys are pressed. The row timer restarts at 1, so navigation resumes once
  // it passes 12, after 12 more frames.
  m.editTimer = p.confirm ? MenuTimerHeld : MenuTimerCancelled;
  m.rowTimer = 1;
  m.editing = 0;
  return p.confirm ? ListConfirmed : ListCancelled;
}

void UpdateListScroll(const ListMenu& m) {
  Real target = Real(0);
  // The drop holds while the list is open and just after it closes. After a confirm
  // (MenuTimerHeld) the timer needs 8 increments to pass MenuTimerCancelled; after a cancel it
  // needs 1.
  if (m.editTimer >= 1 && m.editTimer <= MenuTimerCancelled) {
    // For example, listCount 5 gives (5 - 1.4) x 26 = 93.6 pixels, and listCount 1 gives 0.
    target = std::max(Real(m.listCount) - Real(1.4), Real(0)) * Real(26);
  }
  // Each frame moves 24% of the remaining way to the target, so the drop eases in rather than
  // jumping.
  settingsDrop = Real(0.24) * target + Real(0.76) * settingsDrop;
  const int r = ListRow(m);
  const Real top = Real(60 * r + 74) - settingsScrollTarget;
  // top is row r's unscrolled y minus the target. If top goes above 74 the row is pinned at 74; if
  // it goes below 320 it is pinned at 320. For example, row 6 with target 0 gives top 434, so the
  // target becomes 114 and the row sits at 320.
  if (top < Real(74)) settingsScrollTarget = Real(60 * r);
  if (top > Real(320)) settingsScrollTarget = Real(60 * r - 246);
  settingsScroll = Real(0.2) * settingsScrollTarget + Real(0.8) * settingsScroll;
}

int ListRowY(const ListMenu& m, int r) {
  Real y = Real(74 + 60 * r) - settingsScroll;
  if (r > ListRow(m)) y = y + settingsDrop;
  return TruncInt(y);
}

void DrawListExitRow(const ListMenu& m, int exitRow, int y, int slide) {
  for (int c = 0; c < 3; ++c) {
    // 45 + 35 = 80 is the first choice's x, and slide shifts all three choices left.
    const int x = 45 + 35 + 170 * c - slide;
    if (ListExitChoiceAt(m, exitRow) == c) {
      DrawTextGold(x, y + 6, ExitCaption[c]);
    } else {
      DrawTextWhite(x, y + 6, ExitCaption[c]);
    }
  }
}

// The leave sound starts only on n == 1, so a run that begins at a later n never plays it.
void RunMenuLeave(int n, int titleRow) {
  if (n == 1) {
    KitStopSound(soundEffect[SoundChime]);
    SetEffectVolume(soundEffect[SoundLeave], -2);
    PlayMenuSound(SoundLeave);
  }
  // Alpha and volume scale linearly with n. For example, n 15 of 30 gives alpha 127, and the
  // ambience volume goes from -3 down to -23 at n 30.
  DrawScreenLayer(fadeBlackImage, KitBlendAlpha, n * 255 / MenuLeaveFrames);
  SetEffectVolume(soundEffect[SoundAmbience], -3 - 20 * n / MenuLeaveFrames);
  // Frames before the last stop here. The last frame resets the game and object tables and returns
  // to attract mode at scene frame 0.
  if (n < MenuLeaveFrames) return;
  KitStopSound(soundEffect[SoundAmbience]);
  ResetNewGame();
  ResetObjectTables();
  sceneFrame = 0;
  titleMenuCursor = titleRow;
  gameMode = Attract;
}

void DrawMenuWindows(int header, int scroll, int description) {
  // A window is drawn only for a positive argument; 0 or less skips it.
  if (header > 0) DrawUiWindow(1, 20, 3, 442, 30, header);
  if (scroll > 0) DrawUiWindow(0, 601, 59, 10, 304, scroll);
  if (description > 0) DrawUiWindow(0, -1, 388, 642, 75, description);
}
