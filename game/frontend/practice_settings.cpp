// The practice settings sub-screen of the practice menu: a list of rows, each
// with a value list that opens for editing, and the exit row with save and
// exit, exit without saving and defaults.
#include <algorithm>

#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/core/ui_window.h"
#include "game/engine/scene_state.h"
#include "game/frontend/menu_presses.h"
#include "game/frontend/practice_menu.h"
#include "kit/kit.h"

// Runs the practice settings sub-screen one frame at a time. RunPracticeSettings advances
// sceneFrame and the list timers, reads presses once the rows have slid in, then draws the rows,
// the windows and the description. When a row's list opens, LoadListOfRow copies the stored
// setting into list.value. Left/right or entry moves then edit that working copy; a confirm writes
// it back through StoreListValue and a cancel reloads it. The settings are globals shared with the
// rest of the game, and PracticeSettingOfRow maps each visible row to the setting it edits.
// settingsRowCount starts at 6 here and always counts the exit row as its last row.
int settingsRowCount = 6;
int settingsStepCount = 0;

namespace {

// Alias for the shared settingsList, so every helper here works on the same list state that
// ResetPracticeSettingsState clears.
ListMenu& list = settingsList;

// Indexed by PracticeSettingRow, not by visible row. DrawRows skips the exit row before indexing,
// so index 7 never reaches this seven-entry table.
const char* const RowCaption[] = {"DIFFICULTY", "LIVES",        "SHOT POWER", "BOMBS",
                                  "AUTO BOMB",  "COUNTER FIRE", "SIMPLE MODE"};
// One line per column of the exit row; DrawDescription picks it by ListColumn clamped to 0..2.
const char* const ExitLine[3] = {"設定を保存して終了します。", "設定を保存せずに終了します。",
                                 "デフォルト設定に戻します。"};

// Top-left of the description text; each further line steps down by LineHeight.
constexpr int DescriptionX = 69;
constexpr int DescriptionY = 402;
constexpr int LineHeight = 17;

int CursorRow() { return ListRow(list); }
// The exit row is the last visible row, so its index moves with settingsRowCount.
int ExitRow() { return settingsRowCount - 1; }

// The flag a flag row edits.
int* FlagOfSetting(int setting) {
  // Only the three on/off rows map to a flag. A nullptr result tells callers the row is not a flag
  // row.
  switch (setting) {
    case AutoBombRow:
      return &autoBomb;
    case CounterFireRow:
      return &counterFire;
    case SimpleModeRow:
      return &simpleMode;
    default:
      return nullptr;
  }
}

// The value of a left/right row.
int* StepValueOfSetting(int setting) {
  // Only Lives, Shot Power and Bombs have a stepped value. A null result tells callers the row is
  // not a left/right row.
  switch (setting) {
    case LivesRow:
      return &practiceLives;
    case ShotPowerRow:
      return &practiceShotPower;
    case BombsRow:
      return &practiceBombs;
    default:
      return nullptr;
  }
}

// Step counts give the value ranges 0..count-1: Lives 0..9, Shot Power 0..5, Bombs 0..6. DrawValue
// shows Lives 9 as the infinity mark and Shot Power 5 as AUTO.
int StepCountOfSetting(int setting) {
  switch (setting) {
    case LivesRow:
      return 10;
    case ShotPowerRow:
      return 6;
    case BombsRow:
      return 7;
    default:
      return 0;
  }
}

// The list of the cursor row opens (or shows the stored value again).
void LoadListOfRow() {
  // The setting is looked up on every call because the row-to-setting map depends on the Counter
  // Fire unlock.
  const int setting = PracticeSettingOfRow(CursorRow());
  // Stored for RunOpenList and DrawRows, which bound left/right moves and arrows by it; it is 0
  // for every row that is not a left/right row.
  settingsStepCount = StepCountOfSetting(setting);
  if (setting == DifficultyRow) {
    // The difficulty list grows with unlocks. Clamping keeps a flag for a hidden entry on the last
    // shown entry: Extreme (4) with only Very Hard unlocked shows entry 3.
    list.listCount = DifficultyEntryCount();
    list.value = std::clamp(DifficultyEntry(), 0, list.listCount - 1);
  } else if (int* value = StepValueOfSetting(setting)) {
    // A stepped row keeps a one-entry list whose value is the step itself, clamped into range; for
    // example, a stored 12 lives loads as 9.
    list.listCount = 1;
    list.value = std::clamp(*value, 0, settingsStepCount - 1);
  } else if (int* flag = FlagOfSetting(setting)) {
    list.listCount = 2;
    // Flag lists are inverted: entry 0 is ON and entry 1 is OFF, matching DrawValue.
    list.value = *flag > 0 ? 0 : 1;
  } else {
    // The exit row gets a single dummy entry.
    list.listCount = 1;
    list.value = 0;
  }
}

// The open list's entry becomes the setting.
void StoreListValue() {
  // Writes back in the same encodings LoadListOfRow reads. A load followed by a store leaves a
  // setting unchanged, except that clamped values are kept clamped and flags above 1 become 1.
  const int setting = PracticeSettingOfRow(CursorRow());
  if (setting == DifficultyRow) {
    SetDifficultyEntry(list.value);
  } else if (int* value = StepValueOfSetting(setting)) {
    *value = list.value;
  } else if (int* flag = FlagOfSetting(setting)) {
    *flag = 1 - list.value;
  }
}

// Turns every switch off and clears all four difficulty flags, which DifficultyEntry reads as
// Hard. Lives become 2, bombs 3 and shot power 5, which is shown as AUTO.
void SetPracticeDefaults() {
  counterFire = autoBomb = simpleMode = 0;
  easyFlag = normalFlag = veryHardFlag = extremeFlag = 0;
  practiceLives = 2;
  practiceBombs = 3;
  practiceShotPower = 5;
}

// Handles the cursor while no list is open. Restoring defaults stays on this screen and holds the
// row timer. Every other confirm goes through OpenListRow; the two exit choices also set
// sceneAuxCounter to 1000, which stops input in RunPracticeSettings and hides the description.
void RunNavigation(const MenuPresses& m) {
  MoveListCursor(list, m, ExitRow());
  if (m.confirm) {
    const int choice = ListExitChoiceAt(list, ExitRow());
    if (choice == RestoreDefaults) {
      PlayMenuSound(SoundConfirm);
      list.rowTimer = MenuTimerHeld;
      SetPracticeDefaults();
    } else {
      OpenListRow(list);
      if (choice == SaveAndExit) {
        sceneAuxCounter = 1000;
        // Saving writes the config file to keep the edits.
        WriteConfigFile();
        PlayMenuSound(SoundConfirm);
      } else if (choice == ExitWithoutSaving) {
        sceneAuxCounter = 1000;
        // Leaving without saving reads the config file back, discarding the edits made on this
        // screen.
        ReadConfigFile();
        PlayMenuSound(SoundRefuse);
      } else {
        PlayMenuSound(SoundConfirm);
      }
    }
  } else if (m.cancel) {
    CancelToExitRow(list, ExitRow());
  }
}

// Edits the working copy in list.value while a row is open. Stepped rows move one step per
// left/right press and stop at the ends, so Bombs stops at 0 and 6; other rows let MoveListEntry
// walk their entries.
void RunOpenList(const MenuPresses& m) {
  const int setting = PracticeSettingOfRow(CursorRow());
  if (StepValueOfSetting(setting)) {
    if (m.left && list.value > 0) {
      list.value -= 1;
      PlayMenuSound(SoundMove);
    }
    if (m.right && list.value < settingsStepCount - 1) {
      list.value += 1;
      PlayMenuSound(SoundMove);
    }
  } else {
    MoveListEntry(list, m);
  }
  // A confirm commits the copy to the setting. A cancel reloads the stored value, so the box shows
  // the stored value again.
  const int closed = CloseListOnPress(list, m);
  if (closed == ListConfirmed) StoreListValue();
  if (closed == ListCancelled) LoadListOfRow();
}

// The value of a setting as its box shows it.
void DrawValue(int x, int y, int setting, int value) {
  // The four zeroed bytes leave a terminator after the single digit written below.
  char digit[4] = {0, 0, 0, 0};
  switch (setting) {
    case DifficultyRow:
      DrawTextWhite(x, y, DifficultyName[std::clamp(value, 0, 4)]);
      return;
    case LivesRow:
      // Lives 9 and Shot Power 5 are the top steps and get a word instead of a digit. Every other
      // stepped value falls through to the digit.
      if (value == 9) {
        DrawTextWhite(x, y, "∞");
        return;
      }
      break;
    case ShotPowerRow:
      if (value == 5) {
        DrawTextWhite(x, y, "AUTO");
        return;
      }
      break;
    case BombsRow:
      break;
    default:
      // Flag rows and the exit row: entry 0 reads ON, as in the inverted flag lists.
      DrawTextWhite(x, y, value == 0 ? "ON" : "OFF");
      return;
  }
  // One character, clamped so that no value prints past 9.
  digit[0] = static_cast<char>('0' + std::clamp(value, 0, 9));
  DrawTextWhite(x, y, digit);
}

// The entry shown for a setting row when its list is closed.
int StoredEntry(int setting) {
  // Same encoding as LoadListOfRow but without clamping; it draws a closed row from the live
  // settings.
  if (setting == DifficultyRow) return DifficultyEntry();
  if (int* value = StepValueOfSetting(setting)) return *value;
  if (int* flag = FlagOfSetting(setting)) return *flag > 0 ? 0 : 1;
  return 0;
}

void DrawRows() {
  // While leaving, the rows fade over sceneAuxCounter 1008..1020. For example, 1014 gives
  // (1020-1014)*100/12 = 50 percent; below 1008 the rows stay fully shown.
  const int fadeOut = sceneAuxCounter >= 1008 ? std::clamp((1020 - sceneAuxCounter) * 100 / 12, 0, 100) : 100;
  for (int r = 0; r < settingsRowCount; ++r) {
    // Each row starts 2 frames after the one above it, beginning at frame 40 and taking 12 frames.
    // Row 3 starts at frame 46 and is complete at frame 58.
    int shown = std::min(std::clamp((sceneFrame - (40 + 2 * r)) * 100 / 12, 0, 100), fadeOut);
    if (shown <= 0) continue;
    const int iy = ListRowY(list, r);
    // The slide is 60 pixels at 0 percent shown and 0 when fully shown; at 50 percent the row sits
    // 30 pixels left.
    const int slide = (100 - shown) * 60 / 100;
    const int lit = r == CursorRow();
    if (r == ExitRow()) {
      DrawListExitRow(list, ExitRow(), iy, slide);
      continue;
    }
    const int setting = PracticeSettingOfRow(r);
    if (lit) {
      DrawTextGold(126 - slide, iy + 6, RowCaption[setting]);
    } else {
      DrawTextWhite(126 - slide, iy + 6, RowCaption[setting]);
    }
    // The box shows the working copy only while the edit timer is in its open range (above 0 and
    // below MenuTimerCancelled+9). Otherwise it shows the stored setting.
    const int editingThis = lit && list.editTimer > 0 && list.editTimer < MenuTimerCancelled + 9;
    DrawValue(353 - slide, iy + 6, setting, editingThis ? list.value : StoredEntry(setting));
    // An open stepped row gets arrows that sway with a sine of the frame. Each arrow is hidden at
    // its end of the range.
    if (lit && list.editing == 1 && StepValueOfSetting(setting)) {
      const int sway = TruncInt(Sin(Real(0.6) * Real(sceneFrame)));
      if (list.value > 0) DrawTextWhite(340 - slide + sway, iy + 6, "<");
      if (list.value < settingsStepCount - 1) DrawTextWhite(470 - slide - sway, iy + 6, ">");
    }
    // Other open rows list their entries below the row, 26 pixels apart, with a gold mark on the
    // highlighted entry.
    if (lit && list.editing == 1 && !StepValueOfSetting(setting)) {
      for (int e = 0; e < list.listCount; ++e) {
        const int ey = iy + 26 * (e + 1);
        if (e == list.value) {
          DrawTextGold(360 - slide, ey + 6, "*");
        }
        DrawValue(373 - slide, ey + 6, setting, e);
      }
    }
  }
}

void DrawWindows() {
  // Each window grows over 12 frames from its own start frame (44, 50, 56). Once sceneAuxCounter
  // reaches 1001 it shrinks over 11 counts, and the smaller of the two percentages wins.
  auto growth = [](int start) {
    int g = std::clamp((sceneFrame - start) * 100 / 12, 0, 100);
    if (sceneAuxCounter >= 1001) g = std::min(g, std::clamp((1012 - sceneAuxCounter) * 100 / 11, 0, 100));
    return g;
  };
  DrawMenuWindows(growth(44), growth(50), growth(56));
}

void DrawDescription() {
  // The description waits until the rows and windows are in, and vanishes as soon as leaving
  // begins.
  if (sceneFrame <= 68 || sceneAuxCounter >= 1001) return;
  const int x = DescriptionX;
  const int y = DescriptionY;
  const int open = list.editing == 1;
  const int v = list.value;
  if (CursorRow() == ExitRow()) {
    DrawTextWhite(x, y, ExitLine[std::clamp(ListColumn(list), 0, 2)]);
    return;
  }
  switch (PracticeSettingOfRow(CursorRow())) {
    case DifficultyRow:
      DrawTextWhite(x, y, "難易度を設定します。（難易度の変更はアーケードモードにも適用されます。）");
      if (open) DrawTextWhite(x, y + LineHeight, DifficultyLine[std::clamp(v, 0, 4)]);
      break;
    case LivesRow:
      DrawTextWhite(x, y, "残りライフ数を設定します。");
      if (open && v == 9) {
        DrawTextWhite(x, y + LineHeight, "インフィニティ：無限に復活できます。");
        DrawTextWhite(x, y + 2 * LineHeight, "ただし、クリアボーナスはライフ0相当です。");
      }
      break;
    case ShotPowerRow:
      DrawTextWhite(x, y, "ショットパワーを設定します。");
      if (open && v == 5) {
        DrawTextWhite(x, y + LineHeight, "オート：アーケードモードと同じになるよう、各ステージで自動調節します。");
      }
      break;
    case BombsRow:
      DrawTextWhite(x, y, "ボムストック数を設定します。");
      break;
    case AutoBombRow: {
      // An open list describes its highlighted entry; a closed row describes the stored flag.
      const int on = open ? v == 0 : autoBomb > 0;
      DrawTextWhite(x, y, on ? "オートボムを使用します。" : "オートボムを使用しません。");
      DrawTextWhite(x, y + LineHeight, "（オートボム：ミスした瞬間にボムを自動で発射する機能。）");
      // This extra line needs Extreme unlocked and the OFF entry highlighted in an open list.
      if (modeUnlocks[UnlockExtreme] > 0 && open && v == 1) {
        DrawTextWhite(x, y + 2 * LineHeight, "連鎖撃ち返し弾に当たった時は必ずオートボムが作動します。");
      }
      break;
    }
    case CounterFireRow: {
      // Nothing is described here while the Counter Fire unlock is off.
      if (modeUnlocks[UnlockCounterFire] <= 0) break;
      const int on = open ? v == 0 : counterFire > 0;
      DrawTextWhite(x, y, on ? "撃ち返し弾を設定します。" : "撃ち返し弾を設定しません。");
      break;
    }
    case SimpleModeRow: {
      if (modeUnlocks[UnlockSimpleMode] <= 0) break;
      const int on = open ? v == 0 : simpleMode > 0;
      if (on) {
        DrawTextWhite(x, y, "シンプルモードを適用します。");
        DrawTextWhite(x, y + LineHeight, "シンプルモードでは、敵を倒すことによってのみスコアが得られます。");
        DrawTextWhite(x, y + 2 * LineHeight, "敵弾が消えないため、通常より難易度が上がります。");
      } else {
        DrawTextWhite(x, y, "シンプルモードを適用しません。");
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

// The last row is always the exit. With Counter Fire locked, row 5 edits Simple Mode. For example,
// with settingsRowCount 7 and no Counter Fire, rows 0..4 are Difficulty through Auto Bomb, row 5
// is Simple Mode and row 6 exits.
int PracticeSettingOfRow(int row) {
  if (row >= settingsRowCount - 1) return SettingsExitRow;
  if (row == CounterFireRow && modeUnlocks[UnlockCounterFire] <= 0) return SimpleModeRow;
  return std::clamp(row, 0, static_cast<int>(SimpleModeRow));
}

int DifficultyEntryCount() {
  // With Extreme unlocked all five entries show, whatever the Very Hard unlock says.
  if (modeUnlocks[UnlockExtreme] > 0) return 5;
  if (modeUnlocks[UnlockVeryHard] > 0) return 4;
  return 3;
}

int DifficultyEntry() {
  // The first set flag wins, in the order Easy, Normal, Very Hard, Extreme; no flag set means
  // Hard.
  if (easyFlag > 0) return Easy;
  if (normalFlag > 0) return Normal;
  if (veryHardFlag > 0) return VeryHard;
  if (extremeFlag > 0) return Extreme;
  return Hard;
}

void SetDifficultyEntry(int entry) {
  // Sets at most one flag and clears the rest. Hard clears all four, so DifficultyEntry reads the
  // same entry back.
  easyFlag = entry == Easy ? 1 : 0;
  normalFlag = entry == Normal ? 1 : 0;
  veryHardFlag = entry == VeryHard ? 1 : 0;
  extremeFlag = entry == Extreme ? 1 : 0;
}

void ResetPracticeSettingsState() {
  // Value-initialises the shared list, clearing its cursor, value and timers.
  list = {};
  settingsStepCount = 0;
  settingsDrop = settingsScroll = settingsScrollTarget = Real(0);
}

void RunPracticeSettings() {
  // sceneFrame times the entry: rows from frame 40, windows from 44, input after 56, description
  // after 68.
  sceneFrame += 1;
  AdvanceListTimers(list, ExitRow());

  // Input waits for the entry animation and stops once sceneAuxCounter is nonzero.
  if (sceneFrame > 56 && sceneAuxCounter == 0) {
    const MenuPresses m = ReadMenuPresses();
    if (ListTakesNavigation(list)) RunNavigation(m);
    // When editTimer is 1, the stored value is loaded into the working copy before RunOpenList
    // reads this frame's presses.
    if (list.editTimer == 1) LoadListOfRow();
    if (ListTakesEntry(list)) RunOpenList(m);
  }

  UpdateListScroll(list);
  DrawRows();
  DrawWindows();
  DrawDescription();
}
