// The options screen: difficulty, frame rate, dialogue, recording, hit box,
// frame-rate meter and volumes, the pad key configuration, and the exit row.
#include "game/frontend/options_screen.h"

#include <algorithm>

#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/game_state.h"
#include "game/core/input.h"
#include "game/core/pacing.h"
#include "game/core/resets.h"
#include "game/core/settings.h"
#include "game/core/ui_window.h"
#include "game/engine/engine_scratch.h"
#include "game/frontend/menu_presses.h"
#include "game/frontend/practice_menu.h"
#include "game/frontend/scenes.h"
#include "game/frontend/title_state.h"
#include "kit/kit.h"

int optionsCursor = 0;
int optionsEditing = 0;
int optionsValue = 0;
int optionsListCount = 0;
int optionsRowTimer = 0;
int optionsEditTimer = 0;

namespace {

constexpr int EditTimerEnd = 10000015;
constexpr int KeyConfigTimerEnd = 10000020;
// The pad choice shows for 14 frames before the key configuration opens.
constexpr int KeyConfigOpenFrame = 15;

enum : int { SaveAndExit = 0, ExitWithoutSaving = 1, Defaults = 2 };

constexpr int DescriptionX = 69;
constexpr int DescriptionY = 402;
constexpr int LineHeight = 17;

const char* const RowCaption[OptionsRowCount - 1] = {
    "DIFFICULTY", "FRAME RATE", "BOSS DIALOGUE", "REPLAY", "HIT BOX", "FPS", "BGM VOLUME", "SE VOLUME", "KEY CONFIG"};
const char* const ExitCaption[3] = {"SAVE", "CANCEL", "DEFAULT"};
const char* const ExitLine[3] = {"設定を保存して終了します。", "設定を保存せずに終了します。",
                                 "デフォルト設定に戻します（キーコンフィグ以外）。"};
const char* const DifficultyName[5] = {"EASY", "NORMAL", "HARD", "VERY HARD", "EXTREME"};
const char* const DifficultyLine[5] = {
    "イージー：初心者でも十分クリアできます。",
    "ノーマル：シューティング初級者向けの難易度です。",
    "ハード：アーケードシューティング１周並の難易度です。",
    "ベリーハード：弾が速く、かなり高難易度です。",
    "エクストリーム：極限を味わう難易度です。",
};
const char* const VolumeStepName[VolumeStepCount] = {"音量０", "音量１", "音量２", "音量３", "音量４"};
const char* const KeyConfigCaption[8] = {"SHOT",  "BOMB", "AUTO FIRE", "LOCK SHOT",
                                         "PAUSE", "SAVE", "CANCEL",    "DEFAULT"};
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

int CursorRow() { return optionsCursor % 100; }
int CursorColumn() { return optionsCursor / 100; }
int OnExitRow() { return CursorRow() == OptionsExitRow ? 1 : 0; }

int OnOff(int flag) { return flag > 0 ? 0 : 1; }

// The list entry of a row's current setting, and its list size.
void LoadListOfRow() {
  switch (CursorRow()) {
    case OptionsDifficultyRow:
      optionsListCount = DifficultyEntryCount();
      optionsValue = std::clamp(DifficultyEntry(), 0, optionsListCount - 1);
      break;
    case OptionsFrameRateRow:
      optionsListCount = 2;
      optionsValue = OnOff(thirtyFps);
      break;
    case OptionsDialogueRow:
      optionsListCount = 2;
      optionsValue = noBossDialogue > 0 ? 1 : 0;
      break;
    case OptionsReplayRow:
      optionsListCount = 2;
      optionsValue = OnOff(createReplays);
      break;
    case OptionsHitBoxRow:
      optionsListCount = 3;
      optionsValue = std::clamp(hitBoxDisplay, 0, 2);
      break;
    case OptionsFpsRow:
      optionsListCount = 2;
      optionsValue = OnOff(showFps);
      break;
    case OptionsMusicRow:
      optionsListCount = 1;
      optionsValue = std::clamp(bgmVolume, 0, 100);
      break;
    case OptionsEffectsRow:
      optionsListCount = 1;
      optionsValue = std::clamp(seVolume, 0, 100);
      break;
    default:
      optionsListCount = 1;
      optionsValue = 0;
      break;
  }
}

void StoreListValue() {
  const int v = optionsValue;
  switch (CursorRow()) {
    case OptionsDifficultyRow:
      SetDifficultyEntry(v);
      break;
    case OptionsFrameRateRow:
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

void SetOptionDefaults() {
  hitBoxDisplay = WhileSlow;
  noBossDialogue = 0;
  thirtyFps = 0;
  easyFlag = normalFlag = veryHardFlag = extremeFlag = 0;
  showFps = 1;
  createReplays = 1;
  bgmVolume = seVolume = 88;
  for (KitSoundHandle handle : music.handle) KitSetSoundVolume(224, handle);
  SetAllEffectVolumes(seVolume);
}

void RunNavigation(const MenuPresses& m, const KeyboardState& k) {
  const int before = optionsCursor;
  if (m.up && optionsCursor > 0 && CursorColumn() == 0) {
    optionsCursor -= 1;
    PlayMenuSound(SoundMove);
  }
  if (OnExitRow()) {
    if ((m.left || m.up) && CursorColumn() > 0) {
      optionsCursor -= 100;
      PlayMenuSound(SoundMove);
    }
    if ((m.right || m.down) && CursorColumn() < 2) {
      optionsCursor += 100;
      PlayMenuSound(SoundMove);
    }
  }
  if (m.down && optionsCursor < OptionsExitRow) {
    optionsCursor += 1;
    PlayMenuSound(SoundMove);
  }
  if (optionsCursor != before) keyConfigPad = 0;

  if (m.confirm) {
    if (CursorRow() == OptionsKeyConfigRow) {
      if (k.enterFrames == 1 || k.zFrames == 1) {
        keyConfigPad = 2;
        optionsRowTimer = 16;
        PlayMenuSound(SoundRefuse);
      }
      const int pad1 = padState[0].actionFrames[ShotAction] == 1;
      const int pad2 = padState[1].actionFrames[ShotAction] == 1;
      if (pad1) keyConfigPad = 0;
      if (pad2) keyConfigPad = 1;
      if (pad1 || pad2) {
        for (int a = 0; a < ControlActionCount; ++a) keyConfigEdit[a] = keyConfig[keyConfigPad][a];
        optionsRowTimer = MenuTimerHeld;
        optionsEditTimer = 1;
        optionsEditing = 1;
        PlayMenuSound(SoundConfirm);
      }
    } else if (OnExitRow() && CursorColumn() == Defaults) {
      PlayMenuSound(SoundConfirm);
      optionsRowTimer = MenuTimerHeld;
      SetOptionDefaults();
    } else {
      optionsRowTimer = MenuTimerHeld;
      optionsEditTimer = 1;
      optionsEditing = 1;
      if (OnExitRow() && CursorColumn() == SaveAndExit) {
        sceneAuxCounter = 1;
        WriteConfigFile();
        WriteKeyConfig1();
        WriteKeyConfig2();
        PlayMenuSound(SoundConfirm);
      } else if (OnExitRow()) {
        sceneAuxCounter = 1;
        ReadConfigFile();
        ReadKeyConfig1();
        ReadKeyConfig2();
      } else {
        PlayMenuSound(SoundConfirm);
      }
    }
  } else if (m.cancel && optionsCursor != OptionsExitRow) {
    PlayMenuSound(SoundCancel);
    optionsCursor = OptionsExitRow;
  }
}

void RunOpenList(const MenuPresses& m) {
  const int row = CursorRow();
  if (row == OptionsMusicRow || row == OptionsEffectsRow) {
    if (m.left && optionsValue > 0) {
      optionsValue = VolumeStepDown(optionsValue);
      PlayMenuSound(SoundMove);
    }
    if (m.right && optionsValue < 100) {
      optionsValue = VolumeStepUp(optionsValue);
      PlayMenuSound(SoundMove);
    }
  } else {
    if (m.up && optionsValue > 0) {
      optionsValue -= 1;
      PlayMenuSound(SoundMove);
    }
    if (m.down && optionsValue < optionsListCount - 1) {
      optionsValue += 1;
      PlayMenuSound(SoundMove);
    }
  }
  if (m.confirm) {
    PlayMenuSound(SoundConfirm);
    optionsEditTimer = MenuTimerHeld;
    optionsRowTimer = 1;
    optionsEditing = 0;
    StoreListValue();
  } else if (m.cancel) {
    PlayMenuSound(SoundRefuse);
    optionsEditTimer = MenuTimerCancelled;
    optionsRowTimer = 1;
    optionsEditing = 0;
    SetAllMusicVolumes(bgmVolume);
    SetAllEffectVolumes(seVolume);
  }
}

// While a volume list is open its value shows as its step, and every handle
// of its kind plays at that volume.
void PreviewVolume() {
  if (optionsEditing != 1) return;
  if (CursorRow() == OptionsMusicRow) {
    optionsValue = SnapVolume(optionsValue);
    SetAllMusicVolumes(optionsValue);
  } else if (CursorRow() == OptionsEffectsRow) {
    optionsValue = SnapVolume(optionsValue);
    SetAllEffectVolumes(optionsValue);
  }
}

void DrawWindow(int kind, int x, int y, int w, int h, int growth) {
  if (growth <= 0) return;
  scratchInt0 = w;
  scratchInt1 = h;
  scratchInt2 = x;
  scratchInt3 = y;
  scratchInt4 = std::min(growth, 100);
  DrawUiWindow(kind);
}

void DrawScreenFade(KitImageHandle image, int alpha) {
  if (alpha <= 0) return;
  KitSetBlendMode(KitBlendAlpha, std::min(alpha, 255));
  KitDrawImageStretched(0, 0, 640, 480, image, 0);
  KitSetBlendMode(KitBlendNone, 0);
}

void DrawBackground() {
  KitSetBlendMode(KitBlendNone, 0);
  KitSetTextureFilter(KitFilterNearest);
  KitDrawImageRect(0, 0, 0, 0, 640, 292, title2Image, 0, 0);
  KitDrawImageRect(0, 292, 0, 0, 640, 188, title2Image, 0, 0);
  const int width = 86 - sceneFrame % 3;
  KitSetBlendMode(KitBlendAdd, 60);
  KitDrawImageRectStretched(0, 0, width, 480, 91, 15, 159, 24, uiSheetImage, 1);
  KitDrawImageRectStretched(640 - width, 0, 640, 480, 91, 15, 159, 24, uiSheetImage, 1);
  KitSetBlendMode(KitBlendNone, 0);
  const int f = std::min(sceneFrame, 29);
  DrawTextGold(470 + (29 - f) * (29 - f) * 170 / 841, 12, "OPTIONS");
}

// The value a row's box shows: the open list's entry, or the setting.
void DrawRowValue(int x, int y, int row, int editing) {
  int v = 0;
  if (editing) {
    v = optionsValue;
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
      for (int bar = 0; bar < 4; ++bar) {
        KitSetBlendMode(KitBlendAlpha, lit[bar] ? 255 : 77);
        KitDrawImageRectStretched(x + 14 * bar, y + 10 - 3 * bar, x + 14 * bar + 10, y + 14, 91, 15, 159, 24,
                                  bossnameImage, 1);
      }
      KitSetBlendMode(KitBlendNone, 0);
      if (editing) {
        const int sway = TruncInt(Sin(Real(0.6) * Real(sceneFrame)));
        if (v > 0) DrawTextWhite(x - 14 + sway, y, "<");
        if (v < 100) DrawTextWhite(x + 62 - sway, y, ">");
      }
      break;
    }
    case OptionsKeyConfigRow:
      if (optionsEditing >= 1 && keyConfigPad <= 1) DrawTextWhite(x, y, keyConfigPad == 0 ? "PAD 1" : "PAD 2");
      break;
    default:
      DrawTextWhite(x, y, v == 0 ? "ON" : "OFF");
      break;
  }
}

void DrawRows() {
  for (int r = 0; r < OptionsRowCount; ++r) {
    const int shown = std::clamp((sceneFrame - (40 + 2 * r)) * 100 / 12, 0, 100);
    if (shown <= 0) continue;
    Real y = Real(74 + 60 * r) - settingsScroll;
    if (r > CursorRow()) y = y + settingsDrop;
    const int iy = TruncInt(y);
    const int slide = (100 - shown) * 60 / 100;
    const int lit = r == CursorRow();
    if (r == OptionsExitRow) {
      for (int c = 0; c < 3; ++c) {
        const int x = 45 + 35 + 170 * c - slide;
        if (lit && c == CursorColumn()) {
          DrawTextGold(x, iy + 6, ExitCaption[c]);
        } else {
          DrawTextWhite(x, iy + 6, ExitCaption[c]);
        }
      }
      continue;
    }
    if (lit) {
      DrawTextGold(45 - slide, iy + 6, RowCaption[r]);
    } else {
      DrawTextWhite(45 - slide, iy + 6, RowCaption[r]);
    }
    DrawRowValue(272 - slide, iy + 6, r, lit && optionsEditing == 1);
    if (lit && optionsEditing == 1 && optionsListCount > 1) {
      for (int e = 0; e < optionsListCount; ++e) {
        if (e == optionsValue) DrawTextGold(262 - slide, iy + 32 + 26 * e, "*");
      }
    }
  }
}

void DrawKeyConfigPanel() {
  int unfold = 0;
  if (optionsEditing == 2) {
    unfold = std::clamp(keyConfigTimer < MenuTimerHeld ? keyConfigTimer : 11, 0, 11);
  } else if (keyConfigTimer >= MenuTimerHeld + 7 && keyConfigTimer <= MenuTimerHeld + 18) {
    unfold = MenuTimerHeld + 18 - keyConfigTimer;
  }
  if (unfold <= 0) return;
  for (int i = 0; i < 8; ++i) {
    const int y = 360 - 26 * (7 - i) * unfold / 11;
    if (i == keyConfigCursor && optionsEditing == 2) {
      DrawTextGold(437, y, KeyConfigCaption[i]);
    } else {
      DrawTextWhite(437, y, KeyConfigCaption[i]);
    }
    if (i < ControlActionCount) {
      const int b = std::clamp(keyConfigEdit[i], 0, 99);
      const char digits[3] = {static_cast<char>('0' + b / 10), static_cast<char>('0' + b % 10), 0};
      DrawTextWhite(560, y, digits);
    }
  }
}

void DrawWindows() {
  auto growth = [](int start) { return std::clamp((sceneFrame - start) * 100 / 12, 0, 100); };
  DrawWindow(1, 20, 3, 442, 30, growth(44));
  DrawWindow(0, 601, 59, 10, 304, growth(50));
  DrawWindow(0, -1, 388, 642, 75, growth(56));
}

void DrawKeyConfigDescription(int x, int y) {
  if (optionsEditing >= 1 && keyConfigPad <= 1) {
    DrawTextWhite(x, y,
                  keyConfigPad == 0 ? "ゲームパッド１のキーコンフィグを行います。"
                                    : "ゲームパッド２のキーコンフィグを行います。");
    if (optionsEditing == 2) {
      const int c = std::clamp(keyConfigCursor, 0, 7);
      DrawTextWhite(x, y + LineHeight, KeyConfigPrompt[c][0]);
      if (KeyConfigPrompt[c][1]) DrawTextWhite(x, y + 2 * LineHeight, KeyConfigPrompt[c][1]);
      if (c == KeyConfigStoreRow && keyConfigDuplicate == 1) {
        DrawTextWhite(x, y + 2 * LineHeight, "設定が重複しているため保存できません。");
      }
    }
    return;
  }
  DrawTextWhite(x, y, "ゲームパッドのキーコンフィグを行います。");
  if (keyConfigPad == 2) {
    DrawTextWhite(x + 280, y, "キーボードは以下で固定です。");
    DrawTextWhite(x, y + LineHeight, "ショット/決定：Z　　ボム/キャンセル：X　　オート連射：C");
    DrawTextWhite(x, y + 2 * LineHeight, "ロックショット直発射：V　　ポーズ：スペース");
  }
}

void DrawDescription() {
  if (sceneFrame <= 68) return;
  const int x = DescriptionX;
  const int y = DescriptionY;
  const int open = optionsEditing == 1;
  const int v = optionsValue;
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
        int step = 0;
        while (step < VolumeStepCount - 1 && VolumeSteps[step] < v) ++step;
        DrawTextWhite(x, y + LineHeight, VolumeStepName[step]);
      }
      break;
    case OptionsKeyConfigRow:
      DrawKeyConfigDescription(x, y);
      break;
    default:
      DrawTextWhite(x, y, ExitLine[std::clamp(CursorColumn(), 0, 2)]);
      break;
  }
}

void RunExit() {
  const int n = sceneAuxCounter;
  if (n == 1) {
    KitStopSound(soundEffect[SoundChime]);
    SetEffectVolume(soundEffect[SoundLeave], -2);
    PlayMenuSound(SoundLeave);
  }
  DrawScreenFade(fadeBlackImage, n * 255 / 30);
  SetEffectVolume(soundEffect[SoundAmbience], -3 - 20 * n / 30);
  if (n >= 30) {
    KitStopSound(soundEffect[SoundAmbience]);
    ResetNewGame();
    ResetObjectTables();
    sceneFrame = 0;
    titleMenuCursor = TitleOptions;
    gameMode = Attract;
    return;
  }
  sceneAuxCounter = n + 1;
}

}  // namespace

int VolumeStepDown(int volume) {
  if (volume <= 55) return 0;
  if (volume <= 80) return 40;
  if (volume <= 95) return 68;
  return 88;
}

int VolumeStepUp(int volume) {
  if (volume <= 0) return 40;
  if (volume <= 55) return 68;
  if (volume <= 80) return 88;
  return 100;
}

int SnapVolume(int volume) {
  if (volume <= 0) return 0;
  if (volume <= 55) return 40;
  if (volume <= 80) return 68;
  if (volume <= 95) return 88;
  return 100;
}

void RunOptionsScreen() {
  sceneFrame += 1;
  optionsRowTimer += 1;
  if (optionsEditTimer > 0) {
    optionsEditTimer += 1;
    if (optionsEditTimer > EditTimerEnd) optionsEditTimer = 0;
  }
  if (keyConfigTimer > 0) {
    keyConfigTimer += 1;
    if (keyConfigTimer > KeyConfigTimerEnd) keyConfigTimer = 0;
  }
  if (sceneFrame == 1) {
    SetEffectVolume(soundEffect[SoundAmbience], -25);
    KitPlaySound(soundEffect[SoundAmbience], KitPlayLoop, 1);
    optionsCursor = optionsEditing = optionsValue = optionsListCount = optionsRowTimer = optionsEditTimer = 0;
    keyConfigPad = keyConfigCursor = keyConfigTimer = keyHoldFrames = keyConfigDuplicate = 0;
    for (int& b : keyConfigEdit) b = 0;
    settingsDrop = settingsScroll = settingsScrollTarget = Real(0);
    sceneAuxCounter = 0;
  }
  if (sceneFrame >= 1 && sceneFrame <= 120) {
    SetEffectVolume(soundEffect[SoundAmbience], (sceneFrame - 120) * 22 / 120 - 3);
  }
  if (sceneFrame == 14) {
    SetEffectVolume(soundEffect[SoundChime], -3);
    PlayMenuSound(SoundChime);
  }

  // Key-configuration bookkeeping.
  if (OnExitRow() && CursorColumn() == Defaults && optionsRowTimer > EditTimerEnd) optionsRowTimer = 16;
  if (CursorRow() == OptionsKeyConfigRow && optionsEditTimer == KeyConfigOpenFrame && optionsEditing == 1 &&
      keyConfigPad <= 1) {
    optionsEditing = 2;
    keyConfigTimer = 1;
    keyHoldFrames = 0;
    keyConfigCursor = KeyConfigStoreRow;
  }
  if (optionsEditing == 2) AdvancePadKeyConfig();

  DrawBackground();

  if (sceneFrame > 56 && sceneAuxCounter == 0) {
    const MenuPresses m = ReadMenuPresses();
    if (optionsEditing == 0 && optionsRowTimer > 12 && optionsRowTimer < MenuTimerHeld) {
      RunNavigation(m, keyboardState);
    }
    if (optionsEditing == 1 && optionsEditTimer == 1) LoadListOfRow();
    if (optionsEditing == 1 && optionsEditTimer > 12 && optionsEditTimer < MenuTimerHeld) RunOpenList(m);
    if (optionsEditing == 2) RunPadKeyConfig();
  }
  PreviewVolume();

  // The rows under an open list move down; the view follows the cursor.
  Real target = Real(0);
  if (optionsEditTimer >= 1 && optionsEditTimer <= MenuTimerCancelled) {
    target = std::max(Real(optionsListCount) - Real(1.4), Real(0)) * Real(26);
  }
  settingsDrop = Real(0.24) * target + Real(0.76) * settingsDrop;
  const int r = CursorRow();
  const Real top = Real(60 * r + 74) - settingsScrollTarget;
  if (top < Real(74)) settingsScrollTarget = Real(60 * r);
  if (top > Real(320)) settingsScrollTarget = Real(60 * r - 246);
  settingsScroll = Real(0.2) * settingsScrollTarget + Real(0.8) * settingsScroll;

  DrawRows();
  DrawKeyConfigPanel();
  DrawWindows();
  DrawDescription();
  if (sceneFrame < 35) DrawScreenFade(fadeBlackImage, (35 - sceneFrame) * 255 / 35);

  if (sceneAuxCounter >= 1) RunExit();
  DrawFpsDisplay(1);
}
