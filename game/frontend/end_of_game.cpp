// The end of game: the best scores, the ranking check, the name entry on a
// 10 x 3 grid, the ranking board, then one message after another for the
// unlocks and the replay save, and the return to the attract sequence.
#include "game/frontend/end_of_game.h"

#include <algorithm>
#include <cstdint>

#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/input.h"
#include "game/core/pacing.h"
#include "game/core/records.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/core/ui_window.h"
#include "game/core/upcalls.h"
#include "game/engine/controls.h"
#include "game/engine/enemy_types.h"
#include "game/engine/players.h"
#include "game/engine/replay.h"
#include "game/engine/scene_state.h"
#include "game/engine/scoring.h"
#include "game/frontend/frontend_state.h"
#include "game/frontend/scenes.h"
#include "game/frontend/title_state.h"

// The stage code that is stored with the ranking entries and the saved replay.
int endStageCode = 0;
int endingClass = 0;
NameEntryState nameEntry[2] = {};
Real cellScale[NameGridCellCount] = {};
// -1 until loaded.
KitImageHandle nameBackImage = -1;

int endMessage = NoMessage;
int messageVariant = 0;
int choiceCount = 1;
int choiceCursor = 0;
int firstOpenedStage = -1;
int lastOpenedStage = -1;
// Extra window height, 0..60, used by the overwrite list.
Real windowExtraHeight = Real(0);
Real buttonFade[2] = {};
int replayWriteResult = 0;

// After CheckEndRanking these cover only the sides that ranked, capped at side 1.
int NameSideBegin() { return firstPlayer; }
int NameSideEnd() {
  int end = firstPlayer + playerCount;
  return end > 2 ? 2 : end;
}

namespace {

constexpr int B = MessageLoopBase;

// Sounds of the scene (SoundEffectTable slots).
constexpr int EntrySound = 0;
constexpr int DeleteSound = 43;
constexpr int CancelSound = 44;
constexpr int CursorSound = 57;
constexpr int ConfirmSound = 60;
constexpr int OpenSound = 63;
constexpr int NameEntryMusic = 2;

// Restarts the effect from its start even while it plays.
void Cue(int slot) { RestartSound(soundEffect[slot]); }

int Clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

void LoadNameEntryAssets() {
  // Each image is loaded once. The transparent colour differs between the two, so it is set before
  // each load.
  if (nameBackImage == -1) {
    KitSetTransparentColor(255, 0, 0);
    nameBackImage = KitLoadImage("data\\kx02\\name_back.png", 0);
  }
  if (nameentryImage == -1) {
    KitSetTransparentColor(0, 0, 0);
    nameentryImage = KitLoadImage("data\\kx02\\nameentry.png", 0);
  }
  if (!music.loaded[NameEntryMusic]) LoadMusicTrack(NameEntryMusic);
}

// Entry frame: best scores, the recording closed, stage code and ending.
void EnterEndOfGame() {
  // Clearing every flag puts a second-loop run in category 2 of EndRankingCategory, the same as
  // Hard.
  if (secondLoop) easyFlag = normalFlag = veryHardFlag = extremeFlag = 0;
  for (int s = 0; s < 2; ++s) {
    if (player.score[s] > bestGameScore[s]) bestGameScore[s] = player.score[s];
  }
  StopAllSounds();
  // Input starts at 1020, and the frames before it fade in from black.
  sceneFrame = 1000;
  sceneSubFrame = 0;
  rankPosition[0] = 9;
  rankPosition[1] = 10;
  // Kills become a percentage of spawns, with a divisor of at least 1. Example: 45 of 60 gives 75.
  enemyKillCount = enemyKillCount * 100 / (enemySpawnCount > 1 ? enemySpawnCount : 1);
  if (recordingReplay) {
    CloseDataFile();
    recordingReplay = 0;
  }
  // The default is the stage code of the first continue. Runs that clear without a continue raise
  // it.
  endStageCode = firstContinueStageCode;
  endingClass = 0;
  const int hardClass = easyFlag == 0 && normalFlag == 0 && veryHardFlag == 0;  // Hard or Extreme
  if (secondLoop) {
    if (stageNumber == 6) {
      if (continuesUsed == 0) endStageCode = 9;
    } else if (stageNumber >= 7) {
      if (continuesUsed == 0) endStageCode = 10;
      endingClass = 2;
    }
  } else if (hardClass) {
    if (stageNumber == 6) {
      if (continuesUsed == 0) endStageCode = 4;
      // At stage 6 of the first loop, Hard gives ending 1 and Extreme gives ending 0.
      endingClass = 1 - extremeFlag;
    } else if (stageNumber >= 7) {
      if (continuesUsed == 0) endStageCode = 10;
      endingClass = 2;
    }
  } else if (stageNumber >= 6) {
    if (continuesUsed == 0) endStageCode = 10;
    endingClass = 1;
  }
}

// The ranking check and the start of the name entry.
void StartNameEntry() {
  const int entering = CheckEndRanking();
  // With no side ranked, the name entry is skipped after a 400 ms wait, and the scene goes
  // straight to the message loop at B.
  if (entering == 0) {
    KitWaitMilliseconds(400);
    sceneSubFrame = B;
    ReadConfigFile();
  }
  for (int s = 0; s < 2; ++s) {
    nameEntry[s].done = 0;
    // The cursor starts on cell 0 for side 0 and cell 1 for side 1.
    nameEntry[s].cursor = s;
    nameEntry[s].length = 0;
    nameEntry[s].letters[0] = nameEntry[s].letters[1] = nameEntry[s].letters[2] = NameEmpty;
  }
  for (Real& scale : cellScale) scale = Real(1);
  ClearNameSparks();
  if (entering == 0) return;
  LoadNameEntryAssets();
  // Converts a percentage volume to 0..255. Example: 80 gives 204.
  int volume = Clamp255(bgmVolume * 255 / 100);
  KitSetSoundVolume(volume, music.handle[NameEntryMusic]);
  KitStopSound(music.handle[NameEntryMusic]);
  KitPlaySound(music.handle[NameEntryMusic], KitPlayBackground, 1);
}

void ReadNameEntryInput() {
  for (int s = NameSideBegin(); s < NameSideEnd(); ++s) {
    if (sideInputDevice[s] != Keyboard) continue;
    const KeyboardState& k = keyboardState;
    if (!nameEntry[s].done) {
      MoveNameCursor(s, k.upFrames == 1, k.downFrames == 1, k.leftFrames == 1, k.rightFrames == 1);
    }
    // Enter or Z applies the cell under the cursor and X deletes.
    if (k.enterFrames == 1 || k.zFrames == 1) {
      // The counters are set to 10 so a button still held later is not read as a fresh press.
      sideInput[s].shotFrames = 10;
      sideInput[s].autoFireFrames = 10;
      sideInput[s].lockShotFrames = 10;
      ApplyNameCell(s);
    }
    if (k.xFrames == 1) DeleteNameLetter(s);
  }
  // A pad's index is its device value, so only pads 0 and 1 are read.
  for (int pad = 0; pad < padCount && pad < 2; ++pad) {
    const PadState& p = padState[pad];
    for (int s = NameSideBegin(); s < NameSideEnd(); ++s) {
      if (sideInputDevice[s] != pad) continue;
      if (!nameEntry[s].done) {
        MoveNameCursor(s, p.upFrames == 1, p.downFrames == 1, p.leftFrames == 1, p.rightFrames == 1);
      }
      sideInput[s].bombFrames = p.actionFrames[BombAction] < 1 ? 0 : sideInput[s].bombFrames + 1;
      sideInput[s].shotFrames = p.actionFrames[ShotAction] < 1 ? 0 : sideInput[s].shotFrames + 1;
      if (sideInput[s].shotFrames == 1) {
        sideInput[s].shotFrames = 10;
        ApplyNameCell(s);
      }
      if (sideInput[s].bombFrames == 1) DeleteNameLetter(s);
    }
  }
}

// One frame of the name entry (sceneSubFrame 0).
void RunNameEntryFrame() {
  KitClearDrawTarget(nullptr);
  // At 1020 the counters are set to 10, so a button already held when the entry opens does
  // nothing.
  if (sceneFrame == 1020) {
    for (int s = NameSideBegin(); s < NameSideEnd(); ++s) {
      sideInput[s].shotFrames = 10;
      sideInput[s].bombFrames = 10;
      sideInput[s].autoFireFrames = 10;
      sideInput[s].pauseFrames = 10;
    }
  }
  if (sceneFrame >= 1020 && sceneAuxCounter == 0) ReadNameEntryInput();
  // After 3120 frames of entry, unfinished names are completed with blanks.
  if (sceneFrame == 4140 && sceneAuxCounter == 0) {
    for (int s = NameSideBegin(); s < NameSideEnd(); ++s) {
      if (!nameEntry[s].done) CompleteName(s);
    }
    Cue(EntrySound);
  }
  int allDone = 1;
  for (int s = NameSideBegin(); s < NameSideEnd(); ++s) {
    if (nameEntry[s].done) {
      FilterName(s);
      // done counts up to 30 after a name is finished, and FilterName checks the name each frame.
      if (nameEntry[s].done < 30) nameEntry[s].done += 1;
    } else {
      allDone = 0;
    }
  }
  // Starts the exit. Counts 2..90 wait, 91..209 fade to black and lower the music, and 210..224
  // stay blank. At 225 the entries go into the table and the ranking board begins.
  if (allDone && sceneAuxCounter == 0) sceneAuxCounter = 2;

  DrawNameEntryScreen();

  if (sceneAuxCounter > 0) {
    const int n = sceneAuxCounter;
    if (n >= 91 && n <= 209) {
      DrawScreenLayer(fadeBlackImage, KitBlendAlpha, (n - 90) * 255 / 120);
      // Integer division keeps the volume step coarse. Example: bgmVolume 100 gives 255 at n = 91
      // and (50 - 19) * 100 * 255 / 5000 = 158 at n = 209.
      const int volume = ((90 - n) * 20 / 120 + 50) * bgmVolume * 255 / 5000;
      KitSetSoundVolume(Clamp255(volume), music.handle[NameEntryMusic]);
    } else if (n >= 210 && n <= 224) {
      KitClearDrawTarget(nullptr);
    }
    sceneAuxCounter = n + 1;
    if (sceneAuxCounter >= 225) {
      sceneSubFrame = 1;
      StopAllSounds();
      InsertEndRankingEntries();
    }
  }
  if (sceneFrame < 1020) DrawScreenLayer(fadeBlackImage, KitBlendAlpha, (1020 - sceneFrame) * 255 / 20);
  DrawFpsDisplay(1);
}

// One frame of the ranking board (sceneSubFrame 1..645).
void RunRankingBoardFrame() {
  // sceneFrame restarts at 445 so the board and its 36-frame fade-in share the attract timeline's
  // numbering.
  if (sceneSubFrame == 1) sceneFrame = 445;
  const int confirm = padState[0].actionFrames[ShotAction] == 1 || padState[1].actionFrames[ShotAction] == 1 ||
                      keyboardState.enterFrames == 1 || keyboardState.zFrames == 1;
  // A confirm press between 111 and 609 skips to the fade-out. After frame 645 the message loop
  // starts at 10000.
  if (confirm && sceneSubFrame > 110 && sceneSubFrame < 610) sceneSubFrame = 610;
  if (sceneFrame == 445) {
    nameEntry[0] = NameEntryState{};
    nameEntry[1] = NameEntryState{};
    playerCount = startPlayerCount;
    firstPlayer = startFirstPlayer;
  }
  DrawRankingBoard(1);
  DrawFpsDisplay(1);
  if (sceneFrame < 480) DrawScreenLayer(fadeBlackImage, KitBlendAlpha, (480 - sceneFrame) * 255 / 36);
  if (sceneSubFrame > 610) DrawScreenLayer(fadeBlackImage, KitBlendAlpha, (sceneSubFrame - 610) * 255 / 36);
  if (sceneSubFrame == 645) {
    sceneSubFrame = 10000;
    ReadConfigFile();
  } else {
    sceneSubFrame += 1;
  }
}

// Message loop --------------------------------------------------------------

struct MenuInput {
  int up, down, left, right, confirm, cancel;
};

// True on the first frame of a hold, then on every 4th frame after 30 (32, 36, ...).
int Repeats(int frames) { return frames == 1 || (frames > 30 && frames % 4 == 0); }

// Merges every starting side's input. Opposite directions held together zero both counters in the
// shared device state. Any device other than the keyboard and Pad2 reads pad 0.
MenuInput ReadMenuInput() {
  MenuInput m = {};
  for (int s = startFirstPlayer; s < startFirstPlayer + startPlayerCount && s < 2; ++s) {
    int up, down, left, right, confirm, cancel;
    if (sideInputDevice[s] == Keyboard) {
      KeyboardState& k = keyboardState;
      if (k.upFrames > 0 && k.downFrames > 0) k.upFrames = k.downFrames = 0;
      if (k.leftFrames > 0 && k.rightFrames > 0) k.leftFrames = k.rightFrames = 0;
      up = Repeats(k.upFrames);
      down = Repeats(k.downFrames);
      left = k.leftFrames == 1;
      right = k.rightFrames == 1;
      confirm = k.enterFrames == 1 || k.zFrames == 1;
      cancel = k.xFrames == 1;
    } else {
      PadState& p = padState[sideInputDevice[s] == Pad2 ? 1 : 0];
      if (p.upFrames > 0 && p.downFrames > 0) p.upFrames = p.downFrames = 0;
      if (p.leftFrames > 0 && p.rightFrames > 0) p.leftFrames = p.rightFrames = 0;
      up = Repeats(p.upFrames);
      down = Repeats(p.downFrames);
      left = p.leftFrames == 1;
      right = p.rightFrames == 1;
      confirm = p.actionFrames[ShotAction] == 1;
      cancel = p.actionFrames[BombAction] == 1;
    }
    m.up |= up;
    m.down |= down;
    m.left |= left;
    m.right |= right;
    m.confirm |= confirm;
    m.cancel |= cancel;
  }
  return m;
}

const char* MessageText(int message, int variant) {
  switch (message) {
    case ReplayPrompt:
      if (variant == 1) return "コンティニューもしくは２人プレイをした場合はリプレイを保存できません。";
      if (variant == 2) return "これ以上リプレイを保存できません。既存データを消去してから保存しますか？";
      return "リプレイを保存しますか？";
    case ReplaySaveResult:
      if (variant == 1) return "リプレイを保存しませんでした。";
      if (variant == 2) return "リプレイを保存できませんでした(FILE OPEN ERROR)。";
      return "リプレイを保存しました。";
    case PracticeStagesOpened:
      if (variant == 1) return "プラクティスモードでステージ　～　が選択可能になりました。";
      return "プラクティスモードでステージ　が選択可能になりました。";
    case VeryHardUnlocked: return "難易度『VERY HARD』が選択可能になりました。";
    case ExtremeUnlocked: return "難易度『EXTREME』が選択可能になりました。";
    case Tutorial3Unlocked: return "プラクティスモードでチュートリアル３が選択可能になりました。";
    case RunThroughUnlocked: return "プラクティスモードで『RUN-THROUGH』が選択可能になりました。";
    case CounterFireUnlocked: return "プラクティスモードのコンフィグで『COUNTERFIRE』が設定可能になりました。";
    case SimpleModeUnlocked: return "プラクティスモードのコンフィグで『SIMPLE MODE』が設定可能になりました。";
    case ChooseReplayToOverwrite: return "消去するリプレイデータを選択してください。";
    case ReplayOverwritten: return "選択データを消去し、今回のリプレイを保存しました。";
    case ConfirmOverwrite: return "消去するリプレイデータを選択してください。";
    default: return "";
  }
}

void DrawMessageText(int z) {
  const unsigned white = KitGetColorValue(255, 255, 255);
  // Tutorial3Unlocked text starts 6 pixels further left.
  const int x = endMessage == Tutorial3Unlocked ? 63 : 69;
  KitSetBlendMode(KitBlendNone, 0);
  KitDrawText(x, 213, MessageText(endMessage, messageVariant), white, largeTextFont, 0, 0);
  if (endMessage == PracticeStagesOpened) {
    // Stage numbers are shown 1-based, in gaps of the text.
    DrawNumber(267, 213, firstOpenedStage + 1);
    if (messageVariant == 1) DrawNumber(295, 213, lastOpenedStage + 1);
  }
  // Second line for the overwrite confirmation, shown until 20006. Variant 0 came from confirming
  // a row in the list, and variant 1 from cancelling it.
  if (endMessage == ConfirmOverwrite && z < 20006) {
    KitDrawText(69, 296, messageVariant == 0 ? "このデータでいいですか？" : "保存を中止しますか？", white, largeTextFont, 0,
                0);
  }
}

void DrawMessageWindow(int z, int q) {
  // The extra height grows by 9 per frame up to 60 while the list or confirmation needs room, and
  // shrinks by 9 otherwise.
  const int grows = (endMessage == ConfirmOverwrite && z < 20009) ||
                    (endMessage == ChooseReplayToOverwrite && z >= 20002);
  if (grows) {
    windowExtraHeight += Real(9);
    if (windowExtraHeight > Real(60)) windowExtraHeight = Real(60);
  } else {
    windowExtraHeight -= Real(9);
    if (windowExtraHeight < Real(0)) windowExtraHeight = Real(0);
  }
  const int h = endMessage == ChooseReplayToOverwrite || endMessage == ConfirmOverwrite ? 100 : 80;
  int g = 100;
  // g is the opening size. It grows over the 13 frames after B and shrinks over the 12 frames
  // after 20004 unless q keeps the window open.
  if (z < B + 13 && endMessage != ConfirmOverwrite) g = OpeningGrowth(13 - (z - B), 13);
  if (q == 0 && z > 20004) g = OpeningGrowth(z - 20004, 12);
  DrawUiWindow(8, -1, 199, 642, h + TruncInt(windowExtraHeight), g < 0 ? 0 : g);
}

void DrawMessageButtons(int z) {
  const int n = choiceCount;
  const int y = endMessage == ConfirmOverwrite ? 322 : 241;
  // The shake offsets are zeroed for the buttons and restored afterwards.
  const Real savedX = shakeOffsetX;
  const Real savedY = shakeOffsetY;
  shakeOffsetX = shakeOffsetY = Real(0);
  KitSetTextureFilter(KitFilterBilinear);
  for (int i = 0; i < n && i < 2; ++i) {
    // Buttons are centred on 243.5: one button sits there, and two sit at 153.5 and 333.5. They
    // slide in from the left by (B - z + 12)^2 / 4, which is 36 pixels at z = B, and after a
    // choice they fade and slide right.
    Real x = Real(243.5) - Real(90 * (n - 1)) + Real(180 * i);
    Real f = Real(1);
    if (z < B + 12) {
      f = Real(z - B) / Real(12);
      if (f < Real(0)) f = Real(0);
      x -= Real((B - z + 12) * (B - z + 12)) / Real(4);
    } else if (z >= 20006) {
      f = Real(20015 - z) * Real(0.1);
      if (f < Real(0)) f = Real(0);
      x += Real((z - 20005) * (z - 20005)) * Real(0.2);
    }
    buttonFade[i] = f;
    drawBlendCode = Additive;
    drawAlpha = TruncInt(f * Real(255) * (i == choiceCursor ? Real(1) : Real(0.63)));
    DrawSpriteRectBlended(x, Real(y), uiSheetImage, 92, 56, 245, 81);
    int lx = 484, ly = 18, w = 23;
    if (n == 2 && i == 0) lx = 392, ly = 488, w = 32;
    if (n == 2 && i == 1) lx = 431, ly = 194, w = 23;
    drawAlpha = TruncInt(f * f * Real(255));
    DrawSpriteRectBlended(x + Real(77) - Real(w) / Real(2), Real(y + 7), uiSheetImage, lx, ly, lx + w, ly + 12);
    if (i == choiceCursor) {
      // The cursor glow ramps by 0.0583 per frame up to 0.7. After a choice it flashes at full
      // strength, drawn twice, on z 20000, 20001, 20005 and 20006.
      Real h = Real(z - B) * Real(0.0583);
      if (h > Real(0.7)) h = Real(0.7);
      int times = 1;
      if (z >= 20000 && z <= 20006 && (z - 20000) % 5 < 2) h = Real(1), times = 2;
      if (h > Real(0)) {
        drawAlpha = TruncInt((h * f * Real(0.9) + Real(0.009) * Real(z % 3)) * Real(255));
        for (int t = 0; t < times; ++t) DrawSpriteRectBlended(x, Real(y), uiSheetImage, 92, 84, 245, 109);
      }
    }
  }
  shakeOffsetX = savedX;
  shakeOffsetY = savedY;
  KitSetBlendMode(KitBlendNone, 0);
}

// The replay row of the overwrite dialogue: the list row under the cursor.
void SaveReplay(int n) {
  replaySaveSlot = n;
  // NextMessage treats a result of 0 as a successful write.
  replayWriteResult = SaveReplayFromRecording(n, player.score[firstPlayer], endStageCode, recordedFrameCount);
}

// The choice made: Z jumps to 20000, and a yes to saving writes the replay.
void Choose(int& z) {
  // 20000 starts the closing animation. The choice is handed to NextMessage at 20008 for the list,
  // or at 20017 otherwise.
  z = 20000;
  if (endMessage == ReplayPrompt && messageVariant == 0 && choiceCursor == 0) SaveReplay(replaySaveSlot);
  if (endMessage == ConfirmOverwrite && messageVariant == 0 && choiceCursor == 0) {
    // fileId is 1-based, so 1 is subtracted. A negative cursor counts as row 0.
    const int row = replayListCursor < 0 ? 0 : replayListCursor;
    SaveReplay(replayList.fileId[row] - 1);
  }
}

// The next message after the current one; r is 100 for a return to the list.
void NextMessage(int& z) {
  int r = 0;
  const int message = endMessage;
  const int variant = messageVariant;
  const int cursor = choiceCursor;
  // Once a replay message is answered, the slot is dropped so the prompt is not offered again.
  if (message == ReplayPrompt || message == ChooseReplayToOverwrite || message == ConfirmOverwrite) {
    replaySaveSlot = -1;
  }
  // Yes on the prompt saves and reports success (variant 0) or an error (variant 2). No reports
  // that nothing was saved. Variant 2 with yes opens the replay list. Variant 1 falls through to
  // the next unlock.
  if (message == ReplayPrompt && variant == 0 && cursor == 0) {
    endMessage = ReplaySaveResult;
    messageVariant = replayWriteResult == 0 ? 0 : 2;
  } else if (message == ReplayPrompt && (variant == 0 || variant == 2) && cursor == 1) {
    endMessage = ReplaySaveResult;
    messageVariant = 1;
  } else if (message == ReplayPrompt && variant == 2) {
    endMessage = ChooseReplayToOverwrite;
    messageVariant = 0;
    ScanReplayDirectory();
    replaySaveSlot = -1;
    replayListCursor = 0;
  } else if (message == ChooseReplayToOverwrite) {
    endMessage = ConfirmOverwrite;
    messageVariant = cursor;
  } else if (message == ConfirmOverwrite) {
    if (variant == 0 && cursor == 0) {
      endMessage = replayWriteResult == 0 ? ReplayOverwritten : ReplaySaveResult;
      messageVariant = replayWriteResult == 0 ? 0 : 2;
    } else if (variant == 1 && cursor == 0) {
      endMessage = ReplaySaveResult;
      messageVariant = 1;
    } else {
      endMessage = ChooseReplayToOverwrite;
      messageVariant = 0;
      // Cancelling the confirmation returns to the list with r = 100.
      r = 100;
    }
    choiceCount = 1;
  } else {
    AwardNextUnlock();
  }
  // B + 101 skips the window's opening growth and the button slide. With no message left, z counts
  // from 99991 to 100000, which ends the scene nine frames later.
  z = endMessage >= 0 ? B + r + 1 : 99991;
}

// The settings file is not written here: the unlocks were stored as they
// were announced, and the settings in memory may hold what the run changed.
void FinishEndOfGame() {
  SoftReset();
  gameMode = Attract;
}

// One frame of the message loop (sceneSubFrame 10000 and above).
void RunMessageFrame() {
  int z = sceneSubFrame;
  KitClearDrawTarget(nullptr);
  // The window height is reset on the frames before B.
  if (z >= 10000 && z <= B) windowExtraHeight = Real(0);
  if (z == B) {
    messageVariant = 0;
    choiceCursor = 0;
    choiceCount = 1;
    AwardNextUnlock();
    if (endMessage == NoMessage) {
      z = 99999;
    } else {
      Cue(OpenSound);
    }
  }
  const int listShown = endMessage == ChooseReplayToOverwrite;
  // q keeps the window and text up longer (to 20020 and 20026) while the list stays on screen, and
  // it stops the window from closing.
  const int q = (endMessage == ChooseReplayToOverwrite && z >= 20000) ||
                (endMessage == ConfirmOverwrite && choiceCursor == 1);
  if (endMessage >= 0 && z > B && z < 20016 + 4 * q) DrawMessageWindow(z, q);
  if (z == B + 1) {
    choiceCursor = 0;
    choiceCount = endMessage == ConfirmOverwrite ? 2 : 1;
    if (endMessage == ReplayPrompt) {
      // A replay is offered only after a one-player run with no continue. A slot above 99 selects
      // the overwrite variant.
      if (startPlayerCount == 1 && continuesUsed == 0) {
        choiceCount = 2;
        messageVariant = replaySaveSlot <= 99 ? 0 : 2;
      } else {
        messageVariant = 1;
        choiceCount = 1;
      }
    }
  }
  const int c = endMessage == ConfirmOverwrite ? 1 : 0;
  if (endMessage >= 0 && z >= B + 9 - 10 * (c + q) && z < 20006 + 20 * q) DrawMessageText(z);
  const MenuInput in = ReadMenuInput();
  if (endMessage >= 0 && z >= B + 9 && z < 20000) {
    if (listShown) {
      // count is at least 1, so the wrap stays within range with no files.
      const int count = replayFileCount > 0 ? replayFileCount : 1;
      if (in.up) {
        replayListCursor -= 1;
        if (replayListCursor < 0) replayListCursor = count - 1;
        Cue(CursorSound);
      }
      if (in.down) {
        replayListCursor += 1;
        if (replayListCursor >= count) replayListCursor = 0;
        Cue(CursorSound);
      }
      if (in.confirm) {
        Cue(ConfirmSound);
        choiceCursor = 0;
        Choose(z);
      } else if (in.cancel) {
        Cue(CancelSound);
        choiceCursor = 1;
        Choose(z);
      }
    } else {
      if (choiceCursor > choiceCount - 1) choiceCursor = choiceCount - 1;
      if (choiceCursor < 0) choiceCursor = 0;
      if (in.left && choiceCursor > 0) {
        choiceCursor -= 1;
        Cue(CursorSound);
      }
      if (in.right && choiceCursor < choiceCount - 1) {
        choiceCursor += 1;
        Cue(CursorSound);
      }
      if (in.confirm) {
        Cue(ConfirmSound);
        Choose(z);
      } else if (in.cancel) {
        // Cancel moves the cursor to the last button and chooses it. With a single button that
        // button is the confirm, so the confirm sound plays.
        Cue(choiceCount == 2 ? CancelSound : ConfirmSound);
        choiceCursor = choiceCount - 1;
        Choose(z);
      }
    }
  }
  if (endMessage >= 0 && !listShown && z > B && z < 20015) DrawMessageButtons(z);
  const int rowShown = (listShown && z >= B + 9) ||
                       (endMessage == ConfirmOverwrite && !(z >= 20006 && choiceCursor == 0));
  if (rowShown && z > B && z < 20010 + 10 * q && replayFileCount > 0) DrawReplayRow(z);
  const int handOver = listShown ? 20008 : 20017;
  if (endMessage >= 0 && z == handOver) {
    NextMessage(z);
  } else {
    z += 1;
  }
  sceneSubFrame = z;
  DrawFpsDisplay(1);
  // 100000 is reached only by way of the 99991 or 99999 paths.
  if (z >= 100000) FinishEndOfGame();
}

}  // namespace

// Easy gives 0, Normal 1, all flags clear 2, Very Hard 3 and Extreme 4.
int EndRankingCategory() { return 2 * (extremeFlag - easyFlag) + veryHardFlag - normalFlag + 2; }

// A tie goes above the existing entry. Returns RankingPositionCount when the score places nowhere.
int RankingInsertPosition(const int64_t* scores, int64_t score) {
  for (int p = 0; p < RankingPositionCount; ++p) {
    if (score >= scores[p]) return p;
  }
  return RankingPositionCount;
}

int CheckEndRanking() {
  int category = EndRankingCategory();
  if (category < 0 || category >= RankingCategoryCount) category = Hard;
  // Works on a copy, so that side 1 is placed against side 0's new entry without changing the real
  // table.
  int64_t copy[RankingPositionCount];
  for (int p = 0; p < RankingPositionCount; ++p) copy[p] = ranking.score[category][p];
  // Side 0's place moves down when side 1 places at or above it, whenever
  // both sides are tested: after a continue playerCount may count only the
  // side that played on, yet both starting sides enter the table.
  const int bothTested = startFirstPlayer == 0 && startPlayerCount >= 2;
  for (int s = startFirstPlayer; s < startFirstPlayer + startPlayerCount && s < 2; ++s) {
    const int p = RankingInsertPosition(copy, bestGameScore[s]);
    if (p >= RankingPositionCount) continue;
    for (int i = RankingPositionCount - 1; i > p; --i) copy[i] = copy[i - 1];
    copy[p] = bestGameScore[s];
    rankPosition[s] = p;
    if (s == 1 && bothTested && rankPosition[1] <= rankPosition[0]) rankPosition[0] += 1;
  }
  // Narrows firstPlayer and playerCount to the sides that ranked. With no side ranked they are
  // left unchanged.
  const int ranked0 = rankPosition[0] < RankingPositionCount;
  const int ranked1 = rankPosition[1] < RankingPositionCount;
  if (ranked0 && ranked1) {
    firstPlayer = 0;
    playerCount = 2;
  } else if (ranked0) {
    firstPlayer = 0;
    playerCount = 1;
  } else if (ranked1) {
    firstPlayer = 1;
    playerCount = 1;
  }
  return ranked0 + ranked1;
}

// Inserts into the real table by shifting rows down, in the same order CheckEndRanking placed the
// sides.
void InsertEndRankingEntries() {
  int c = EndRankingCategory();
  if (c < 0 || c >= RankingCategoryCount) c = Hard;
  for (int s = NameSideBegin(); s < NameSideEnd(); ++s) {
    const int p = RankingInsertPosition(ranking.score[c], bestGameScore[s]);
    if (p >= RankingPositionCount) continue;
    for (int i = RankingPositionCount - 1; i > p; --i) {
      ranking.score[c][i] = ranking.score[c][i - 1];
      ranking.stageCode[c][i] = ranking.stageCode[c][i - 1];
      ranking.pilot[c][i] = ranking.pilot[c][i - 1];
      ranking.packedName[c][i] = ranking.packedName[c][i - 1];
      ranking.dateYearMonth[c][i] = ranking.dateYearMonth[c][i - 1];
      ranking.dateDayTime[c][i] = ranking.dateDayTime[c][i - 1];
    }
    rankPosition[s] = p;
    if (s == 1 && playerCount == 2 && rankPosition[1] <= rankPosition[0]) rankPosition[0] += 1;
    const NameEntryState& e = nameEntry[s];
    // Letters are packed as letter 0 + 100 * letter 1 + 10000 * letter 2.
    ranking.packedName[c][p] = e.letters[0] + 100 * e.letters[1] + 10000 * e.letters[2];
    ranking.score[c][p] = bestGameScore[s];
    ranking.pilot[c][p] = pilotOfSide[s];
    ranking.stageCode[c][p] = endStageCode;
  }
  const int other = 1 - firstPlayer;
  WriteRankingFile(playerCount, rankPosition[firstPlayer], rankPosition[other < 0 ? 0 : other], c);
}

// Moves on a 10 x 3 grid. Up and down wrap by 10 modulo 30, and left and right wrap within the
// row. Example: right from 9 wraps to 0, and left from 10 wraps to 19.
void MoveNameCursor(int side, int up, int down, int left, int right) {
  int& cur = nameEntry[side].cursor;
  if (up) {
    cur -= 10;
    if (cur < 0) cur += 30;
    Cue(CursorSound);
  }
  if (down) {
    cur += 10;
    if (cur >= 30) cur -= 30;
    Cue(CursorSound);
  }
  if (right) {
    cur += 1;
    if (cur % 10 == 0) cur -= 10;
    Cue(CursorSound);
  }
  if (left) {
    cur -= 1;
    if (cur < 0 || cur % 10 == 9) cur += 10;
    Cue(CursorSound);
  }
}

void DeleteNameLetter(int side) {
  NameEntryState& e = nameEntry[side];
  if (e.length <= 0) return;
  e.length -= 1;
  e.letters[e.length] = NameEmpty;
  // Deleting reopens a finished name.
  e.done = 0;
  sideInput[side].bombFrames = 10;
  KitStopSound(soundEffect[DeleteSound]);
  Cue(DeleteSound);
}

void CompleteName(int side) {
  NameEntryState& e = nameEntry[side];
  // Fills the rest with blanks. length grows by at most one, up to 3.
  for (int i = e.length; i < 3; ++i) e.letters[i] = NameBlank;
  if (e.length < 3) e.length += 1;
  if (e.done == 0) e.done = 1;
}

void ApplyNameCell(int side) {
  NameEntryState& e = nameEntry[side];
  const int code = e.cursor;
  // The delete cell works even on a finished name.
  if (code == NameDeleteCell) {
    DeleteNameLetter(side);
    return;
  }
  if (e.done) return;
  if (code == NameEndCell) {
    for (int i = e.length; i < 3; ++i) e.letters[i] = NameBlank;
    e.length += 1;
    Cue(EntrySound);
    e.done = 1;
    return;
  }
  if (e.length >= 3) return;
  e.letters[e.length] = code;
  Cue(EntrySound);
  e.length += 1;
  if (e.length == 3) e.done = 1;
}

void FilterName(int side) {
  static const int Refused[] = {0, 10101, 50803, 101320, 102005, 140700, 181800, 505050};
  static const int Fixed[3][3] = {{19, 13, 3}, {11, 11, 24}, {19, 4, 17}};
  NameEntryState& e = nameEntry[side];
  // Compares the packed name with each refused value. On a match the name is replaced by the row
  // for the side's pilot, and pilots outside 0..2 use row 0.
  const int p = e.letters[0] + 100 * e.letters[1] + 10000 * e.letters[2];
  for (int refused : Refused) {
    if (p != refused) continue;
    int pilot = pilotOfSide[side];
    if (pilot < 0 || pilot > 2) pilot = 0;
    for (int k = 0; k < 3; ++k) e.letters[k] = Fixed[pilot][k];
    e.length = 3;
    return;
  }
}

namespace {

// Finds the next unlock, sets its flag and its message (or the replay
// prompt, or no message).
void PickNextUnlock() {
  const int extremeWasUnlocked = modeUnlocks[UnlockExtreme];
  endMessage = NoMessage;
  firstOpenedStage = lastOpenedStage = -1;
  const int S = stageNumber;
  const int L = secondLoop;
  // R is the stage reached plus 5 per loop. Stages i + 1 below R open in pairs of practice flags.
  // Example: stage 4 of the first loop opens stages 1..3 and uses variant 1.
  const int R = S + 5 * L;
  for (int i = 0; i <= 4 && i + 1 < R; ++i) {
    if (practiceUnlocks[2 * i] && practiceUnlocks[2 * i + 1]) continue;
    practiceUnlocks[2 * i] = practiceUnlocks[2 * i + 1] = 1;
    if (firstOpenedStage < 0) firstOpenedStage = i;
    lastOpenedStage = i;
  }
  if (firstOpenedStage >= 0) {
    endMessage = PracticeStagesOpened;
    messageVariant = firstOpenedStage != lastOpenedStage ? 1 : 0;
    return;
  }
  // On the second loop X is always at least 6.
  const int X = S + 6 * L;
  const int hard = !easyFlag && !normalFlag && !veryHardFlag && !extremeFlag;
  if (X >= 6 && hard && !modeUnlocks[UnlockVeryHard]) {
    modeUnlocks[UnlockVeryHard] = 1;
    endMessage = VeryHardUnlocked;
    return;
  }
  if (!modeUnlocks[UnlockExtreme]) {
    if ((X >= 6 && veryHardFlag) || S >= 7) {
      modeUnlocks[UnlockExtreme] = 1;
      endMessage = ExtremeUnlocked;
      return;
    }
  } else if (extremeWasUnlocked && !practiceUnlocks[UnlockTutorial3]) {
    practiceUnlocks[UnlockTutorial3] = 1;
    endMessage = Tutorial3Unlocked;
    return;
  }
  if (!practiceUnlocks[UnlockRunThrough] && X >= 6) {
    practiceUnlocks[UnlockRunThrough] = 1;
    endMessage = RunThroughUnlocked;
    return;
  }
  if (L >= 1 && !modeUnlocks[UnlockCounterFire]) {
    modeUnlocks[UnlockCounterFire] = 1;
    endMessage = CounterFireUnlocked;
    return;
  }
  if (S >= 7 && extremeFlag && !modeUnlocks[UnlockSimpleMode]) {
    modeUnlocks[UnlockSimpleMode] = 1;
    endMessage = SimpleModeUnlocked;
    return;
  }
  // The replay prompt comes last, and only if a save slot was found.
  if (replaySaveSlot >= 0) endMessage = ReplayPrompt;
}

}  // namespace

void AwardNextUnlock() {
  PickNextUnlock();
  // An unlock is kept in the settings file the moment it is announced, so
  // that leaving the game before the scene ends does not lose it.
  if (endMessage >= PracticeStagesOpened && endMessage <= SimpleModeUnlocked) PersistUnlocks();
}

// sceneSubFrame picks the part: 0 is the name entry, 1..9999 the ranking board and 10000 onward
// the messages.
void RunEndOfGame() {
  sceneFrame += 1;
  frontEndFrame += 1;
  if (sceneFrame == 1) {
    EnterEndOfGame();
    StartNameEntry();
  }
  if (sceneSubFrame == 0) {
    RunNameEntryFrame();
  } else if (sceneSubFrame < 10000) {
    RunRankingBoardFrame();
  } else {
    RunMessageFrame();
  }
}
