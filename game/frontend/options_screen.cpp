// The options screen: difficulty, frame rate, dialogue, recording, hit box,
// frame-rate meter and volumes, the pad key configuration, and the exit row.
#include "game/frontend/options_screen.h"

#include <algorithm>

#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/input.h"
#include "game/core/pacing.h"
#include "game/core/settings.h"
#include "game/core/ui_window.h"
#include "game/core/upcalls.h"
#include "game/frontend/menu_presses.h"
#include "game/frontend/practice_menu.h"
#include "game/frontend/scenes.h"
#include "game/frontend/title_state.h"
#include "kit/kit.h"

namespace {

// Every function in this file reads and writes the shared optionsList through this reference, so
// changes made by the key configuration panel's ClosePanel are seen here on the next frame.
ListMenu& list = optionsList;

// Once keyConfigTimer has been started, RunOptionsScreen counts it up each frame and sets it back
// to 0 as soon as it passes this value.
constexpr int KeyConfigTimerEnd = 10000020;
// The pad choice shows for 14 frames before the key configuration opens.
constexpr int KeyConfigOpenFrame = 15;

// Origin of the description text below the windows; the second and third lines sit LineHeight and
// 2 * LineHeight lower.
constexpr int DescriptionX = 69;
constexpr int DescriptionY = 402;
constexpr int LineHeight = 17;

// One caption fewer than there are rows, because DrawRows hands the exit row to DrawListExitRow
// before it would index this table.
const char* const RowCaption[OptionsRowCount - 1] = {
    "DIFFICULTY", "FRAME RATE", "BOSS DIALOGUE", "REPLAY", "HIT BOX", "FPS", "BGM VOLUME", "SE VOLUME", "KEY CONFIG"};
// Indexed by the exit row's column, clamped to 0..2, in DrawDescription.
const char* const ExitLine[3] = {"設定を保存して終了します。", "設定を保存せずに終了します。",
                                 "デフォルト設定に戻します（キーコンフィグ以外）。"};
// Indexed by the step that DrawDescription finds in VolumeSteps for the open volume value.
const char* const VolumeStepName[VolumeStepCount] = {"音量０", "音量１", "音量２", "音量３", "音量４"};
// The eight panel rows: the first ControlActionCount rows also show a button number, and indices
// 5, 6 and 7 are KeyConfigStoreRow, KeyConfigLeaveRow and KeyConfigDefaultsRow.
const char* const KeyConfigCaption[8] = {"SHOT",  "BOMB", "AUTO FIRE", "LOCK SHOT",
                                         "PAUSE", "SAVE", "CANCEL",    "DEFAULT"};
// The second line is nullptr where a prompt has only one line; DrawKeyConfigDescription checks for
// this before drawing it.
const char* const KeyConfigPrompt[8][2] = {
    {"ショット/決定ボタンを押して下さい。", nullptr},
    {"ボム/キャンセルボタンを押して下さい。", nullptr},
    {"オート連射ボタンを押して下さい。", "（押しっぱなしでノーマルショットを撃ち続けます。）"},
    {"ロックショット直発射ボタンを押して下さい。", "（ノーマルショットを介さず、ロックショットを直接撃ちます。）"},
    {"ポーズボタンを押して下さい。", nullptr},
    {"設定を保存します。", nullptr},
    {"設定を保存しません。", nullptr},
    {"キーコンフィグをデフォルト設定に戻します。", nullptr},
};

int CursorRow() { return ListRow(list); }

// Maps an on/off setting to its list entry: a positive flag gives entry 0 (ON), anything else
// gives entry 1 (OFF). StoreListValue inverts it with 1 - v, so showFps = 1 becomes entry 0 and is
// stored back as 1.
int OnOff(int flag) { return flag > 0 ? 0 : 1; }

// The list entry of a row's current setting, and its list size.
void LoadListOfRow() {
  // Runs only on the first frame a row is open (editTimer == 1). The clamps keep an out-of-range
  // stored setting inside the list, so the marker and the names index stay valid.
  switch (CursorRow()) {
    case OptionsDifficultyRow:
      list.listCount = DifficultyEntryCount();
      list.value = std::clamp(DifficultyEntry(), 0, list.listCount - 1);
      break;
    case OptionsFrameRateRow:
      list.listCount = 2;
      list.value = OnOff(thirtyFps);
      break;
    case OptionsDialogueRow:
      list.listCount = 2;
      // The dialogue row is not inverted: entry 0 means noBossDialogue is 0, so dialogue is shown.
      list.value = noBossDialogue > 0 ? 1 : 0;
      break;
    case OptionsReplayRow:
      list.listCount = 2;
      list.value = OnOff(createReplays);
      break;
    case OptionsHitBoxRow:
      list.listCount = 3;
      list.value = std::clamp(hitBoxDisplay, 0, 2);
      break;
    case OptionsFpsRow:
      list.listCount = 2;
      list.value = OnOff(showFps);
      break;
    case OptionsMusicRow:
      // For the volume rows, value holds the volume 0..100 itself, not an entry index; listCount 1
      // stops DrawRows from drawing entry markers.
      list.listCount = 1;
      list.value = std::clamp(bgmVolume, 0, 100);
      break;
    case OptionsEffectsRow:
      list.listCount = 1;
      list.value = std::clamp(seVolume, 0, 100);
      break;
    // Covers the key configuration and exit rows, which have no value list.
    default:
      list.listCount = 1;
      list.value = 0;
      break;
  }
}

// Called only when an open list closes confirmed. It writes the value back using the inverse of
// LoadListOfRow's mapping.
void StoreListValue() {
  const int v = list.value;
  switch (CursorRow()) {
    case OptionsDifficultyRow:
      SetDifficultyEntry(v);
      break;
    case OptionsFrameRateRow:
      // Entry 0 (ON) stores 1 and entry 1 (OFF) stores 0.
      thirtyFps = 1 - v;
      break;
    case OptionsDialogueRow:
      noBossDialogue = v;
      break;
    case OptionsReplayRow:
      createReplays = 1 - v;
      break;
    case OptionsHitBoxRow:
      hitBoxDisplay = v;
      break;
    case OptionsFpsRow:
      showFps = 1 - v;
      break;
    case OptionsMusicRow:
      bgmVolume = v;
      break;
    case OptionsEffectsRow:
      seVolume = v;
      break;
    default:
      break;
  }
}

// Resets every setting except the key configuration. All difficulty flags are cleared, which
// leaves the class with no flag set.
void SetOptionDefaults() {
  hitBoxDisplay = WhileSlow;
  noBossDialogue = 0;
  thirtyFps = 0;
  easyFlag = normalFlag = veryHardFlag = extremeFlag = 0;
  showFps = 1;
  createReplays = 1;
  bgmVolume = seVolume = 88;
  // 224 is bgmVolume 88 on the 0..255 scale (88 * 255 / 100 = 224), the same scale the pause
  // menu's Resume uses, so the music is heard at the new default at once.
  for (KitSoundHandle handle : music.handle) KitSetSoundVolume(224, handle);
  SetAllEffectVolumes(seVolume);
}

void RunNavigation(const MenuPresses& m, const KeyboardState& k) {
  // Moving to another row resets keyConfigPad to 0. This clears the keyboard layout message that
  // keyConfigPad 2 shows.
  const int before = list.cursor;
  MoveListCursor(list, m, OptionsExitRow);
  if (list.cursor != before) keyConfigPad = 0;

  if (m.confirm) {
    if (CursorRow() == OptionsKeyConfigRow) {
      // A keyboard Enter or Z press on this row does not open it. It only sets keyConfigPad to 2,
      // so the description lists the fixed keyboard keys, and plays the refuse sound.
      if (k.enterFrames == 1 || k.zFrames == 1) {
        keyConfigPad = 2;
        list.rowTimer = 16;
        PlayMenuSound(SoundRefuse);
      }
      // Only a pad's shot press opens the panel. If both pads press on the same frame, pad 2 wins
      // because it is checked last.
      const int pad1 = padState[0].actionFrames[ShotAction] == 1;
      const int pad2 = padState[1].actionFrames[ShotAction] == 1;
      if (pad1) keyConfigPad = 0;
      if (pad2) keyConfigPad = 1;
      if (pad1 || pad2) {
        // The panel edits a working copy; keyConfig itself changes only when the panel stores it.
        for (int a = 0; a < ControlActionCount; ++a) keyConfigEdit[a] = keyConfig[keyConfigPad][a];
        OpenListRow(list);
        PlayMenuSound(SoundConfirm);
      }
    } else if (ListExitChoiceAt(list, OptionsExitRow) == RestoreDefaults) {
      PlayMenuSound(SoundConfirm);
      list.rowTimer = MenuTimerHeld;
      SetOptionDefaults();
    } else {
      OpenListRow(list);
      const int choice = ListExitChoiceAt(list, OptionsExitRow);
      if (choice == SaveAndExit) {
        // A nonzero sceneAuxCounter starts RunExit and also stops all further input, because
        // RunOptionsScreen reads input only while it is 0.
        sceneAuxCounter = 1;
        WriteConfigFile();
        WriteKeyConfig1();
        WriteKeyConfig2();
        PlayMenuSound(SoundConfirm);
      } else if (choice == ExitWithoutSaving) {
        sceneAuxCounter = 1;
        // Re-reading the files undoes every change made during this visit, including the volumes.
        ReadConfigFile();
        ReadKeyConfig1();
        ReadKeyConfig2();
      } else {
        PlayMenuSound(SoundConfirm);
      }
    }
  } else if (m.cancel) {
    // Cancel moves the cursor to the exit row instead of leaving.
    CancelToExitRow(list, OptionsExitRow);
  }
}

// On the volume rows, left and right jump between volume steps instead of list entries. For
// example, 68 goes to 40 with left and to 88 with right.
void RunOpenList(const MenuPresses& m) {
  const int row = CursorRow();
  if (row == OptionsMusicRow || row == OptionsEffectsRow) {
    if (m.left && list.value > 0) {
      list.value = VolumeStepDown(list.value);
      PlayMenuSound(SoundMove);
    }
    if (m.right && list.value < 100) {
      list.value = VolumeStepUp(list.value);
      PlayMenuSound(SoundMove);
    }
  } else {
    MoveListEntry(list, m);
  }
  const int closed = CloseListOnPress(list, m);
  if (closed == ListConfirmed) StoreListValue();
  // A cancelled close puts playback back to the stored volumes, because PreviewVolume changed it
  // while the list was open.
  if (closed == ListCancelled) {
    SetAllMusicVolumes(bgmVolume);
    SetAllEffectVolumes(seVolume);
  }
}

// While a volume list is open its value shows as its step, and every handle
// of its kind plays at that volume.
void PreviewVolume() {
  // Runs every frame outside the input gate, so a value just loaded or stepped is snapped and
  // heard on the same frame. For example, a stored 50 shows as 40.
  if (list.editing != 1) return;
  if (CursorRow() == OptionsMusicRow) {
    list.value = SnapVolume(list.value);
    SetAllMusicVolumes(list.value);
  } else if (CursorRow() == OptionsEffectsRow) {
    list.value = SnapVolume(list.value);
    SetAllEffectVolumes(list.value);
  }
}

void DrawBackground() {
  KitSetBlendMode(KitBlendNone, 0);
  KitSetTextureFilter(KitFilterNearest);
  KitDrawImageRect(0, 0, 0, 0, 640, 292, title2Image, 0, 0);
  KitDrawImageRect(0, 292, 0, 0, 640, 188, title2Image, 0, 0);
  // The side glows flicker between widths 86, 85 and 84 as sceneFrame cycles modulo 3.
  const int width = 86 - sceneFrame % 3;
  KitSetBlendMode(KitBlendAdd, 60);
  KitDrawImageRectStretched(0, 0, width, 480, 91, 15, 159, 24, uiSheetImage, 1);
  KitDrawImageRectStretched(640 - width, 0, 640, 480, 91, 15, 159, 24, uiSheetImage, 1);
  KitSetBlendMode(KitBlendNone, 0);
  // The title eases in from the right: 841 is 29 squared, so the offset falls from 158 at frame 1
  // ((28 * 28 * 170) / 841) to 0 from frame 29 on.
  const int f = std::min(sceneFrame, 29);
  DrawTextGold(470 + (29 - f) * (29 - f) * 170 / 841, 12, "OPTIONS");
}

// The value a row's box shows: the open list's entry, or the setting.
void DrawRowValue(int x, int y, int row, int editing) {
  int v = 0;
  // An open row shows the entry being chosen, not the stored setting.
  if (editing) {
    v = list.value;
  } else {
    switch (row) {
      case OptionsDifficultyRow:
        v = DifficultyEntry();
        break;
      case OptionsFrameRateRow:
        v = OnOff(thirtyFps);
        break;
      case OptionsDialogueRow:
        v = noBossDialogue > 0 ? 1 : 0;
        break;
      case OptionsReplayRow:
        v = OnOff(createReplays);
        break;
      case OptionsHitBoxRow:
        v = std::clamp(hitBoxDisplay, 0, 2);
        break;
      case OptionsFpsRow:
        v = OnOff(showFps);
        break;
      case OptionsMusicRow:
        v = bgmVolume;
        break;
      case OptionsEffectsRow:
        v = seVolume;
        break;
      default:
        break;
    }
  }
  switch (row) {
    case OptionsDifficultyRow:
      DrawTextWhite(x, y, DifficultyName[std::clamp(v, 0, 4)]);
      break;
    case OptionsFrameRateRow:
      DrawTextWhite(x, y, v == 0 ? "30 FPS" : "60 FPS");
      break;
    case OptionsHitBoxRow: {
      const char* const names[3] = {"SPECIFIC", "ALWAYS", "OFF"};
      DrawTextWhite(x, y, names[std::clamp(v, 0, 2)]);
      break;
    }
    case OptionsMusicRow:
    case OptionsEffectsRow: {
      // The four-bar level meter.
      const int lit[4] = {v > 0, v >= 55, v >= 80, v >= 95};
      // Bars light at thresholds 1, 55, 80 and 95, and each bar starts 3 pixels higher than the
      // last. A value of 68 lights two bars; unlit bars are drawn at alpha 77.
      for (int bar = 0; bar < 4; ++bar) {
        KitSetBlendMode(KitBlendAlpha, lit[bar] ? 255 : 77);
        KitDrawImageRectStretched(x + 14 * bar, y + 10 - 3 * bar, x + 14 * bar + 10, y + 14, 91, 15, 159, 24,
                                  bossnameImage, 1);
      }
      KitSetBlendMode(KitBlendNone, 0);
      if (editing) {
        // The arrows sway in opposite directions with the sine of the frame. Each arrow hides at
        // its end of the range.
        const int sway = TruncInt(Sin(Real(0.6) * Real(sceneFrame)));
        if (v > 0) DrawTextWhite(x - 14 + sway, y, "<");
        if (v < 100) DrawTextWhite(x + 62 - sway, y, ">");
      }
      break;
    }
    case OptionsKeyConfigRow:
      // Shows the pad name only while the row was opened by a pad press, not after a keyboard
      // press.
      if (list.editing >= 1 && keyConfigPad <= 1) DrawTextWhite(x, y, keyConfigPad == 0 ? "PAD 1" : "PAD 2");
      break;
    default:
      // The dialogue, replay and FPS rows all use entry 0 for ON.
      DrawTextWhite(x, y, v == 0 ? "ON" : "OFF");
      break;
  }
}

void DrawRows() {
  for (int r = 0; r < OptionsRowCount; ++r) {
    // Row r starts appearing at frame 40 + 2r and is fully shown 12 frames later. For example, row
    // 0 at frame 46 gives shown 50 and a slide of 30 pixels.
    const int shown = std::clamp((sceneFrame - (40 + 2 * r)) * 100 / 12, 0, 100);
    if (shown <= 0) continue;
    const int iy = ListRowY(list, r);
    const int slide = (100 - shown) * 60 / 100;
    const int lit = r == CursorRow();
    if (r == OptionsExitRow) {
      DrawListExitRow(list, OptionsExitRow, iy, slide);
      continue;
    }
    if (lit) {
      DrawTextGold(45 - slide, iy + 6, RowCaption[r]);
    } else {
      DrawTextWhite(45 - slide, iy + 6, RowCaption[r]);
    }
    DrawRowValue(272 - slide, iy + 6, r, lit && list.editing == 1);
    // Draws the marker at the chosen entry's line, 32 + 26 * e below the row's top.
    if (lit && list.editing == 1 && list.listCount > 1) {
      for (int e = 0; e < list.listCount; ++e) {
        if (e == list.value) DrawTextGold(262 - slide, iy + 32 + 26 * e, "*");
      }
    }
  }
}

void DrawKeyConfigPanel() {
  // Unfold runs from 0 to 11. While the panel is open it follows keyConfigTimer, which starts at
  // 1, and a held timer keeps it at 11.
  int unfold = 0;
  if (list.editing == 2) {
    unfold = std::clamp(keyConfigTimer < MenuTimerHeld ? keyConfigTimer : 11, 0, 11);
  } else if (keyConfigTimer >= MenuTimerHeld + 7 && keyConfigTimer <= MenuTimerHeld + 18) {
    // After the panel closes, a timer between MenuTimerHeld + 7 and + 18 folds the panel back from
    // 11 down to 0.
    unfold = MenuTimerHeld + 18 - keyConfigTimer;
  }
  if (unfold <= 0) return;
  for (int i = 0; i < 8; ++i) {
    // When fully unfolded the rows sit 26 pixels apart, from y 178 for row 0 to 360 for row 7.
    // When folded, all rows collapse toward y 360.
    const int y = 360 - 26 * (7 - i) * unfold / 11;
    if (i == keyConfigCursor && list.editing == 2) {
      DrawTextGold(437, y, KeyConfigCaption[i]);
    } else {
      DrawTextWhite(437, y, KeyConfigCaption[i]);
    }
    if (i < ControlActionCount) {
      // Shown as two digits, so button 3 reads "03".
      const int b = std::clamp(keyConfigEdit[i], 0, 99);
      const char digits[3] = {static_cast<char>('0' + b / 10), static_cast<char>('0' + b % 10), 0};
      DrawTextWhite(560, y, digits);
    }
  }
}

void DrawWindows() {
  // The three windows start growing at frames 44, 50 and 56 and are full 12 frames after they
  // start.
  auto growth = [](int start) { return std::clamp((sceneFrame - start) * 100 / 12, 0, 100); };
  DrawMenuWindows(growth(44), growth(50), growth(56));
}

void DrawKeyConfigDescription(int x, int y) {
  // keyConfigPad 0 or 1 with the row open means a pad opened it.
  if (list.editing >= 1 && keyConfigPad <= 1) {
    DrawTextWhite(x, y,
                  keyConfigPad == 0 ? "ゲームパッド１のキーコンフィグを行います。"
                                    : "ゲームパッド２のキーコンフィグを行います。");
    if (list.editing == 2) {
      const int c = std::clamp(keyConfigCursor, 0, 7);
      DrawTextWhite(x, y + LineHeight, KeyConfigPrompt[c][0]);
      if (KeyConfigPrompt[c][1]) DrawTextWhite(x, y + 2 * LineHeight, KeyConfigPrompt[c][1]);
      // On the store row, the refused-duplicate message takes the third line.
      if (c == KeyConfigStoreRow && keyConfigDuplicate == 1) {
        DrawTextWhite(x, y + 2 * LineHeight, "設定が重複しているため保存できません。");
      }
    }
    return;
  }
  DrawTextWhite(x, y, "ゲームパッドのキーコンフィグを行います。");
  // keyConfigPad 2 is set by a keyboard confirm on this row.
  if (keyConfigPad == 2) {
    DrawTextWhite(x + 280, y, "キーボードは以下で固定です。");
    DrawTextWhite(x, y + LineHeight, "ショット/決定：Z　　ボム/キャンセル：X　　オート連射：C");
    DrawTextWhite(x, y + 2 * LineHeight, "ロックショット直発射：V　　ポーズ：スペース");
  }
}

void DrawDescription() {
  // No description is drawn until frame 69.
  if (sceneFrame <= 68) return;
  const int x = DescriptionX;
  const int y = DescriptionY;
  // While a list is open, the text follows the entry under the cursor, so it previews the choice
  // before it is stored.
  const int open = list.editing == 1;
  const int v = list.value;
  switch (CursorRow()) {
    case OptionsDifficultyRow:
      DrawTextWhite(x, y, "難易度を設定します。");
      if (open) {
        DrawTextWhite(x, y + LineHeight, DifficultyLine[std::clamp(v, 0, 4)]);
        if (v == Hard) DrawTextWhite(x + 56, y + 2 * LineHeight, "ハードのみ2周目が存在します。");
      }
      break;
    case OptionsFrameRateRow:
      DrawTextWhite(x, y, "ゲーム中のフレームレートを設定します。");
      DrawTextWhite(x, y + LineHeight, "（フレームレート：１秒間に画面を更新する回数）");
      break;
    case OptionsDialogueRow:
      DrawTextWhite(x, y,
                    (open ? v == 0 : noBossDialogue == 0) ? "ボスキャラクターのセリフ、字幕演出を行います。"
                                                          : "ボスキャラクターのセリフ、字幕演出を行いません。");
      break;
    case OptionsReplayRow:
      if (open ? v == 0 : createReplays > 0) {
        DrawTextWhite(x, y, "アーケードモードでリプレイデータを作成します。");
        DrawTextWhite(x, y + LineHeight,
                      "完全一人プレイ（途中で二人プレイをしない）でコンティニューをしていない時のみ。");
        DrawTextWhite(x, y + 2 * LineHeight, "一人プレイであれば1P側、2P側どちらでスタートしていても可。");
      } else {
        DrawTextWhite(x, y, "アーケードモードでリプレイデータを作成しません。");
      }
      break;
    case OptionsHitBoxRow:
      DrawTextWhite(
          x, y,
          (open ? v <= 1 : hitBoxDisplay <= 1) ? "自機の当たり判定を表示します。" : "自機の当たり判定を表示しません。");
      if (open && v == 0) DrawTextWhite(x, y + LineHeight, "SPECIFIC：低速移動時のみ表示します。");
      if (open && v == 1) DrawTextWhite(x, y + LineHeight, "ALWAYS：常時表示します。");
      break;
    case OptionsFpsRow:
      DrawTextWhite(x, y,
                    (open ? v == 0 : showFps > 0) ? "FPS(Frame Per Socond)を表示します。"
                                                  : "FPS(Frame Per Socond)を表示しません。");
      DrawTextWhite(x, y + LineHeight, "（FPS：フレームレートの瞬間値。値が小さいと負荷が高いことを表す。）");
      break;
    case OptionsMusicRow:
    case OptionsEffectsRow:
      DrawTextWhite(x, y,
                    CursorRow() == OptionsMusicRow ? "BGMの音量を設定します。" : "効果音、音声の音量を設定します。");
      if (open) {
        // Finds the first step that is not below the value, capped at the last step. For example,
        // 68 gives step 2.
        int step = 0;
        while (step < VolumeStepCount - 1 && VolumeSteps[step] < v) ++step;
        DrawTextWhite(x, y + LineHeight, VolumeStepName[step]);
      }
      break;
    case OptionsKeyConfigRow:
      DrawKeyConfigDescription(x, y);
      break;
    default:
      // The exit row's text follows its column.
      DrawTextWhite(x, y, ExitLine[std::clamp(ListColumn(list), 0, 2)]);
      break;
  }
}

void RunExit() {
  const int n = sceneAuxCounter;
  RunMenuLeave(n, TitleOptions);
  // The counter stops at MenuLeaveFrames, so RunMenuLeave keeps receiving that count on later
  // frames.
  if (n < MenuLeaveFrames) sceneAuxCounter = n + 1;
}

}  // namespace

// 100 goes to 88, 88 to 68, 68 to 40, and any value up to 55 goes to 0.
int VolumeStepDown(int volume) {
  if (volume <= 55) return 0;
  if (volume <= 80) return 40;
  if (volume <= 95) return 68;
  return 88;
}

// 0 goes to 40, 40 to 68, 68 to 88, and any value above 80 goes to 100.
int VolumeStepUp(int volume) {
  if (volume <= 0) return 40;
  if (volume <= 55) return 68;
  if (volume <= 80) return 88;
  return 100;
}

// Bands map to steps: 1..55 gives 40, 56..80 gives 68, 81..95 gives 88, and above gives 100. For
// example, 50 gives 40 and 60 gives 68.
int SnapVolume(int volume) {
  if (volume <= 0) return 0;
  if (volume <= 55) return 40;
  if (volume <= 80) return 68;
  if (volume <= 95) return 88;
  return 100;
}

void RunOptionsScreen() {
  sceneFrame += 1;
  AdvanceListTimers(list, OptionsExitRow);
  // keyConfigTimer counts only after something sets it nonzero.
  if (keyConfigTimer > 0) {
    keyConfigTimer += 1;
    if (keyConfigTimer > KeyConfigTimerEnd) keyConfigTimer = 0;
  }
  if (sceneFrame == 1) {
    SetEffectVolume(soundEffect[SoundAmbience], -25);
    KitPlaySound(soundEffect[SoundAmbience], KitPlayLoop, 1);
    // First frame: the list and all key configuration state start fresh.
    list = {};
    keyConfigPad = keyConfigCursor = keyConfigTimer = keyHoldFrames = keyConfigDuplicate = 0;
    for (int& b : keyConfigEdit) b = 0;
    settingsDrop = settingsScroll = settingsScrollTarget = Real(0);
    sceneAuxCounter = 0;
  }
  if (sceneFrame >= 1 && sceneFrame <= 120) {
    // The ambience level rises over 120 frames, from -24 at frame 1 ((-119 * 22) / 120 - 3,
    // truncated) to -3 at frame 120.
    SetEffectVolume(soundEffect[SoundAmbience], (sceneFrame - 120) * 22 / 120 - 3);
  }
  if (sceneFrame == 14) {
    SetEffectVolume(soundEffect[SoundChime], -3);
    PlayMenuSound(SoundChime);
  }

  // Key-configuration bookkeeping.
  if (CursorRow() == OptionsKeyConfigRow && list.editTimer == KeyConfigOpenFrame && list.editing == 1 &&
      keyConfigPad <= 1) {
    // Once the pad choice has shown for KeyConfigOpenFrame frames, the panel takes over. Its timer
    // restarts at 1 to unfold it, and its cursor starts on the store row.
    list.editing = 2;
    keyConfigTimer = 1;
    keyHoldFrames = 0;
    keyConfigCursor = KeyConfigStoreRow;
  }
  // The advance to the next row runs before the panel reads input on the same frame.
  if (list.editing == 2) AdvancePadKeyConfig();

  DrawBackground();

  // Input waits for frame 57 and stops once the exit sequence starts. Navigation may open a row,
  // LoadListOfRow fills it on its first open frame, and only then does the open list read input.
  if (sceneFrame > 56 && sceneAuxCounter == 0) {
    const MenuPresses m = ReadMenuPresses();
    if (ListTakesNavigation(list)) RunNavigation(m, keyboardState);
    if (list.editing == 1 && list.editTimer == 1) LoadListOfRow();
    if (ListTakesEntry(list)) RunOpenList(m);
    if (list.editing == 2) RunPadKeyConfig();
  }
  PreviewVolume();

  UpdateListScroll(list);

  DrawRows();
  DrawKeyConfigPanel();
  DrawWindows();
  DrawDescription();
  // Fades in from black over the first 34 frames, starting at alpha 247 on frame 1.
  if (sceneFrame < 35) DrawScreenLayer(fadeBlackImage, KitBlendAlpha, (35 - sceneFrame) * 255 / 35);

  if (sceneAuxCounter >= 1) RunExit();
  DrawFpsDisplay(1);
}
