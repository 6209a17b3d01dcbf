// The practice menu: the grid of practice items, the pilot choice and the
// launch of a practice run. The settings sub-screen runs inside it.
#include "game/frontend/practice_menu.h"

#include <algorithm>

#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/common_images.h"
#include "game/core/demo_banner.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/input.h"
#include "game/core/pacing.h"
#include "game/core/records.h"
#include "game/core/settings.h"
#include "game/core/ui_window.h"
#include "game/core/upcalls.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/score_items.h"
#include "game/frontend/frontend_state.h"
#include "game/frontend/menu_presses.h"
#include "game/frontend/scenes.h"
#include "game/frontend/title_state.h"
#include "kit/kit.h"

// The chosen item is kept between visits; RunPracticeMenu starts the cursor on it, and
// LaunchPractice reads it.
int practiceSelection = 0;

int practiceCursor = 0;
int practiceRowTimer = 0;
// Set to 1 when an item is confirmed and cleared on cancel. While it is 1, grid navigation stops
// and the pilot column takes the input.
int practicePilotOpen = 0;
int practicePilotTimer = 0;
// The pilot column's animation clock; once nonzero, it counts up each frame until it passes
// PilotAnimEnd.
int practicePilotAnim = 0;
int practicePilot = 0;
// Eases toward practiceScrollTarget in UpdateScroll.
Real practiceScroll = 0.0;
Real practiceScrollTarget = 0.0;

namespace {

// The pilot-choice timer returns to 0 past this value, the animation past
// the second.
constexpr int PilotTimerEnd = 10000035;
constexpr int PilotAnimEnd = 10000018;

// The unlock flag of each item; -1 for the items that are always open.
constexpr int ItemGate[PracticeItemCount] = {0,  1, 2, 3, 4, 5, 6, 7, 8, 9, -1, -1, UnlockTutorial3, UnlockRunThrough,
                                             -1, -1};

// The description of each item, one or two lines.
const char* const ItemDescription[PracticeItemCount][2] = {
    {"ステージ１『イーグルエッジ作戦』を練習します。", nullptr},
    {"ステージ１ボス『カラブラン』戦を練習します。", nullptr},
    {"ステージ２『スクランブル』を練習します。", nullptr},
    {"ステージ２ボス『ガルテンツァーバー』戦を練習します。", nullptr},
    {"ステージ３『サンセットレイダー』を練習します。", nullptr},
    {"ステージ３ボス『ジェットブロアー』戦を練習します。", nullptr},
    {"ステージ４『レストレスナイト』を練習します。", nullptr},
    {"ステージ４ボス『ミグラント』戦を練習します。", nullptr},
    {"ステージ５『デイブレイク オブ ファイア』を練習します。", nullptr},
    {"ステージ５ボス『空母ニューバレンタイン』戦を練習します。", nullptr},
    {"チュートリアル１『基本操作』を開始します。", nullptr},
    {"チュートリアル２『スコアシステム』を開始します。", nullptr},
    {"チュートリアル３『難易度EXTREMEのシステム』を開始します。", nullptr},
    {"ステージ１から通しで練習します。", "アーケードモード２周目の再現ができたり、特殊なモードで遊べたりします。"},
    {"プラクティスモードの設定を行います。", nullptr},
    {"メインメニューに戻ります。", nullptr},
};

// The tile captions.
const char* const ItemCaption[PracticeItemCount] = {
    "STAGE 1", "STAGE 1 BOSS", "STAGE 2",    "STAGE 2 BOSS", "STAGE 3",    "STAGE 3 BOSS", "STAGE 4",  "STAGE 4 BOSS",
    "STAGE 5", "STAGE 5 BOSS", "TUTORIAL 1", "TUTORIAL 2",   "TUTORIAL 3", "ALL STAGES",   "SETTINGS", "BACK",
};
const char* const PilotCaption[3] = {"ZOZUVE", "ZEZU", "ZURO"};

// The high-score label of each class, and the x offsets of the score after
// it on the second line (stage items) and on the first line (run-through).
const char* const ScoreLabel[PracticeClassCount] = {
    "ハイスコア(Easy)：",      "ハイスコア(Normal)：",  "ハイスコア(Hard)：",
    "ハイスコア(Very Hard)：", "ハイスコア(Extreme)：", "ハイスコア(Simple)：",
};
// Each offset puts the score just after its label; each run-through offset is the stage offset
// plus 297.
constexpr int StageScoreOffset[PracticeClassCount] = {126, 140, 126, 160, 146, 140};
constexpr int RunThroughScoreOffset[PracticeClassCount] = {423, 437, 423, 457, 443, 437};

constexpr int DescriptionX = 69;
constexpr int DescriptionY = 402;
constexpr int LineHeight = 17;

int IsTutorial(int item) { return item >= PracticeTutorial1 && item <= PracticeTutorial3 ? 1 : 0; }

int ClampCursor(int cursor) { return std::clamp(cursor, 0, PracticeItemCount - 1); }

// Growth in percent of a window that grows in over 12 frames from `start`
// and shrinks over 12 frames from `shrinkStart` of the shrink clock.
int WindowGrowth(int clock, int start, int shrinkClock, int shrinkStart) {
  // Example: clock 50 with start 44 gives 50. With shrinkStart 30, a shrink clock of 36 caps the
  // result at (42−36)·100/12 = 50, and a shrink clock of 42 closes the window.
  int grow = std::clamp((clock - start) * 100 / 12, 0, 100);
  if (shrinkClock >= shrinkStart)
    grow = std::min(grow, std::clamp((shrinkStart + 12 - shrinkClock) * 100 / 12, 0, 100));
  return grow;
}

void DrawBackground() {
  KitSetBlendMode(KitBlendNone, 0);
  KitSetTextureFilter(KitFilterNearest);
  KitDrawImageRect(0, 0, 0, 0, 640, 292, title2Image, 0, 0);
  KitDrawImageRect(0, 292, 0, 0, 640, 188, title2Image, 0, 0);
  // The flickering strips at both edges.
  int width = 86 - frontEndFrame % 3;
  KitSetBlendMode(KitBlendAdd, 60);
  KitDrawImageRectStretched(0, 0, width, 480, 91, 15, 159, 24, uiSheetImage, 1);
  KitDrawImageRectStretched(640 - width, 0, 640, 480, 91, 15, 159, 24, uiSheetImage, 1);
  // The bar sliding in at y 430.
  if (frontEndFrame >= 9) {
    // The bar slides from x 640 to x 0 between frames 9 and 52.
    int f = std::min(frontEndFrame, 52) - 9;
    int x = 640 - f * 640 / 43;
    KitSetBlendMode(KitBlendAlpha, 160);
    KitDrawImageRectStretched(x, 430, 640, 432, 89, 12, 162, 2, uiSheetImage, 1);
  }
  // The faint band moving down the screen.
  KitSetBlendMode(KitBlendAlpha, 30);
  // The 200-pixel band moves from y −200 to 479 and repeats every 680 frames.
  int bandY = frontEndFrame % 680 - 200;
  KitDrawImageStretched(0, bandY, 640, bandY + 200, nameentryImage, 1);
  KitSetBlendMode(KitBlendNone, 0);
}

void DrawTitlePlate(const char* title) {
  int f = std::min(frontEndFrame, 29);
  // The title slides in from x 640 and eases to x 470 by frame 29.
  int x = 470 + (29 - f) * (29 - f) * 170 / 841;
  DrawTextGold(x, 12, title);
}

void DrawTiles() {
  KitSetTextureFilter(KitFilterBilinear);
  for (int k = 0; k < PracticeItemCount; ++k) {
    // Tile k enters at sceneSubFrame 40 + 2k and is full after 12 frames; from sceneFrame 40 all
    // tiles shrink out and are gone at 52. Example: tile 3 at sceneSubFrame 52 is at
    // (52−46)·100/12 = 50%.
    int in = std::clamp((sceneSubFrame - (40 + 2 * k)) * 100 / 12, 0, 100);
    int out = sceneFrame >= 40 ? std::clamp((52 - sceneFrame) * 100 / 12, 0, 100) : 100;
    int shown = std::min(in, out);
    if (shown <= 0) continue;
    int col = k % 4;
    int row = k / 4;
    // Tiles sit on a 4-column grid, 143 apart across and 115 down, and enter from up to 40 pixels
    // to the left. Tiles outside y −60..400 are skipped.
    int x = 33 + 143 * col - (100 - shown) * 40 / 100;
    int y = 58 + 115 * row - TruncInt(practiceScroll);
    if (y < -60 || y > 400) continue;
    DrawUiWindow(0, x, y, 128, 100, shown);
    if (!PracticeItemOpen(k)) {
      DrawTextGreen(x + 10, y + 44, "LOCKED");
    } else if (k == practiceCursor) {
      DrawTextGold(x + 10, y + 44, ItemCaption[k]);
    } else {
      DrawTextWhite(x + 10, y + 44, ItemCaption[k]);
    }
  }
  KitSetBlendMode(KitBlendNone, 0);
}

void DrawPilotColumn() {
  if (practicePilotAnim <= 0) return;
  // Only items before Settings take a pilot.
  if (practiceCursor >= PracticeSettings) return;
  int col = practiceCursor % 4;
  int row = practiceCursor / 4;
  int x = 33 + 143 * col + 90;
  int y = 58 + 115 * row - TruncInt(practiceScroll) + 10;
  // While the clock is below MenuTimerHeld, the column shows from its 7th frame on. At
  // MenuTimerHeld and after, it stays up for 8 more frames and then hides.
  int shown = practicePilotAnim >= MenuTimerHeld ? std::max(0, 8 - (practicePilotAnim - MenuTimerHeld))
                                                 : std::clamp(practicePilotAnim - 6, 0, 6);
  if (shown <= 0) return;
  for (int p = 0; p < 3; ++p) {
    int py = y + 30 * p;
    // A tutorial fixes its pilot: the one at the tutorial's offset from PracticeTutorial1 is drawn
    // normally, the others in green.
    if (IsTutorial(practiceCursor) && p != practiceCursor - PracticeTutorial1) {
      DrawTextGreen(x, py, PilotCaption[p]);
    } else if (p == practicePilot) {
      DrawTextGold(x, py, PilotCaption[p]);
    } else if (practicePilotTimer < MenuTimerHeld) {
      DrawTextWhite(x, py, PilotCaption[p]);
    }
  }
}

void DrawDescription() {
  // The description shows only after sceneSubFrame 68 and while sceneFrame is below 31, so it
  // hides as the settings screen starts.
  if (sceneSubFrame <= 68 || sceneFrame >= 31) return;
  int item = ClampCursor(practiceCursor);
  if (!PracticeItemOpen(item)) {
    DrawTextWhite(DescriptionX, DescriptionY, "データがありません。");
    return;
  }
  DrawTextWhite(DescriptionX, DescriptionY, ItemDescription[item][0]);
  if (ItemDescription[item][1]) DrawTextWhite(DescriptionX, DescriptionY + LineHeight, ItemDescription[item][1]);
  int c = PracticeScoreClass();
  // Stage items put the score on the second line. The run-through puts it on the first line, after
  // text starting at x 366, and reads score row 10.
  if (item <= PracticeStage5Boss) {
    DrawTextWhite(DescriptionX, DescriptionY + LineHeight, ScoreLabel[c]);
    DrawNumber(DescriptionX + StageScoreOffset[c], DescriptionY + LineHeight + 1, practiceHighScores[item][c]);
  } else if (item == PracticeRunThrough) {
    DrawTextWhite(366, DescriptionY, ScoreLabel[c]);
    DrawNumber(DescriptionX + RunThroughScoreOffset[c], DescriptionY + 1, practiceHighScores[10][c]);
  }
  if (practicePilotOpen == 1 && item < PracticeSettings) {
    DrawTextWhite(DescriptionX, DescriptionY + (IsTutorial(item) ? 17 : 34), "プレイヤーを選択して下さい。");
  }
}

void DrawWindows() {
  // The shrink clock stays 0 until sceneFrame reaches 30, so before that the windows only grow.
  int shrink = sceneFrame >= 30 ? sceneFrame : 0;
  DrawMenuWindows(WindowGrowth(sceneSubFrame, 44, shrink, 30), WindowGrowth(sceneSubFrame, 50, shrink, 30),
                  WindowGrowth(sceneSubFrame, 56, shrink, 30));
}

// The scroll of the grid follows the cursor's row.
void UpdateScroll() {
  int r = practiceCursor / 4;
  // top is the row's screen y under the target scroll, and the target moves just enough to keep it
  // between 74 and 280. Example: row 3 with target 0 gives top 419, so the target becomes 139 and
  // the row sits at 280.
  Real top = Real(115 * r + 74) - practiceScrollTarget;
  if (top < Real(74)) practiceScrollTarget = Real(115 * r);
  if (top > Real(280)) practiceScrollTarget = Real(115 * r - 206);
  // Each frame the scroll covers 13% of the remaining distance.
  practiceScroll = Real(0.13) * practiceScrollTarget + Real(0.87) * practiceScroll;
}

// Step 6 to 9 of a frame: the grid and the pilot choice.
void RunGrid() {
  practiceRowTimer += 1;
  if (practicePilotTimer > 0) {
    practicePilotTimer += 1;
    // A running timer counts up from 1, and values past the end constant wrap back to 0.
    if (practicePilotTimer > PilotTimerEnd) practicePilotTimer = 0;
  }
  if (practicePilotAnim > 0) {
    practicePilotAnim += 1;
    if (practicePilotAnim > PilotAnimEnd) practicePilotAnim = 0;
  }
  practiceCursor = ClampCursor(practiceCursor);
  // Input waits until the cursor's tile has entered. It is off while leaving or launching
  // (sceneAuxCounter nonzero) and while settings run (sceneFrame nonzero).
  if (sceneSubFrame <= practiceCursor + 56 || sceneAuxCounter != 0 || sceneFrame != 0) return;

  const MenuPresses m = ReadMenuPresses();
  // Grid input needs the row timer between 13 and MenuTimerHeld; a confirmation parks it at
  // MenuTimerHeld.
  if (practicePilotOpen == 0 && practiceRowTimer > 12 && practiceRowTimer < MenuTimerHeld) {
    // Navigation; each step sees the cursor as the steps before left it.
    int up = m.up;
    int down = m.down;
    // Clearing up or down after a vertical move keeps the edge steps below from firing as well. On
    // the top row, up steps left instead (2 to 1), and on the bottom row, down steps right (13 to
    // 14); items 0 and 15 stay put.
    if (up && practiceCursor > 3) {
      practiceCursor -= 4;
      up = 0;
      PlayMenuSound(SoundMove);
    }
    if (down && practiceCursor < 12) {
      practiceCursor += 4;
      down = 0;
      PlayMenuSound(SoundMove);
    }
    if (m.right && practiceCursor % 4 < 3) {
      practiceCursor += 1;
      PlayMenuSound(SoundMove);
    }
    if (m.left && practiceCursor % 4 > 0) {
      practiceCursor -= 1;
      PlayMenuSound(SoundMove);
    }
    if (up && practiceCursor > 0 && practiceCursor < 4) {
      practiceCursor -= 1;
      PlayMenuSound(SoundMove);
    }
    if (down && practiceCursor > 11 && practiceCursor < 15) {
      practiceCursor += 1;
      PlayMenuSound(SoundMove);
    }

    if (m.confirm) {
      if (!PracticeItemOpen(practiceCursor)) {
        PlayMenuSound(SoundRefuse);
      } else {
        // Settings opens its sub-screen by setting sceneFrame to 30, which makes RunPracticeMenu
        // run RunPracticeSettings. Back starts the leave sequence.
        if (practiceCursor == PracticeSettings) {
          ResetPracticeSettingsState();
          sceneFrame = 30;
        }
        if (practiceCursor == PracticeBack) sceneAuxCounter = 1;
        practiceRowTimer = MenuTimerHeld;
        // The pilot column opens for every open item. For Settings and Back, the early return
        // above blocks its input on later frames, because sceneFrame or sceneAuxCounter is then
        // nonzero.
        practicePilotTimer = 1;
        practicePilotOpen = 1;
        // Stages and the run-through start on Zezu, while a tutorial's pilot is fixed by its
        // offset.
        practicePilot = IsTutorial(practiceCursor) ? practiceCursor - PracticeTutorial1 : Zezu;
        // Back has set sceneAuxCounter to 1, so it gets no confirm sound.
        if (sceneAuxCounter <= 0) PlayMenuSound(SoundConfirm);
      }
    } else if (m.cancel && practiceCursor != PracticeBack) {
      PlayMenuSound(SoundCancel);
      // Cancel on the grid moves the cursor to Back rather than leaving.
      practiceCursor = PracticeBack;
    }
  }

  if (practicePilotOpen == 1 && practicePilotTimer > 12 && practicePilotTimer < MenuTimerHeld) {
    if (!IsTutorial(practiceCursor)) {
      if (m.up && practicePilot > 0) {
        practicePilot -= 1;
        PlayMenuSound(SoundMove);
      }
      if (m.down && practicePilot < 2) {
        practicePilot += 1;
        PlayMenuSound(SoundMove);
      }
    }
    if (m.confirm) {
      // The value 100 starts the launch sequence in RunPracticeMenu.
      sceneAuxCounter = 100;
      practicePilotTimer = MenuTimerHeld;
      practiceSelection = practiceCursor;
      // Holding key 2 puts the run on side 1, except in tutorials.
      firstPlayer = (KitIsKeyDown(KitKey2) == 1 && !IsTutorial(practiceCursor)) ? 1 : 0;
      pilotOfSide[firstPlayer] = std::clamp(practicePilot, 0, 2);
      playerCount = 1;
      sideInputDevice[firstPlayer] = Keyboard;
      // The side takes the pad whose shot press started this frame, pad 2 over pad 1; otherwise it
      // keeps the keyboard.
      if (padState[0].actionFrames[ShotAction] == 1) sideInputDevice[firstPlayer] = Pad1;
      if (padState[1].actionFrames[ShotAction] == 1) sideInputDevice[firstPlayer] = Pad2;
    } else if (m.cancel) {
      practicePilotTimer = 0;
      practicePilotOpen = 0;
      // A row timer of 4 delays grid input by 9 frames, until the timer passes 12.
      practiceRowTimer = 4;
      // Starting the animation clock at MenuTimerHeld plays the column's closing frames.
      practicePilotAnim = MenuTimerHeld;
      PlayMenuSound(SoundRefuse);
    }
  }
}

}  // namespace

int PracticeItemOpen(int item) {
  // Items out of range count as locked.
  if (item < 0 || item >= PracticeItemCount) return 0;
  int gate = ItemGate[item];
  if (gate < 0) return 1;
  return practiceUnlocks[gate] > 0 ? 1 : 0;
}

int PracticeScoreClass() {
  if (simpleMode != 0) return SimpleModeClass;
  // With a single difficulty flag set, this gives Easy 0, Normal 1, Hard (no flag) 2, Very Hard 3
  // and Extreme 4, the order of ScoreLabel. The clamp bounds combinations of flags.
  int c = 2 * (extremeFlag - easyFlag) + 2 - normalFlag + veryHardFlag;
  return std::clamp(c, 0, PracticeClassCount - 1);
}

void RunPracticeMenu() {
  sceneSubFrame += 1;
  frontEndFrame += 1;
  if (sceneSubFrame == 1) {
    SetEffectVolume(soundEffect[SoundAmbience], -25);
    KitPlaySound(soundEffect[SoundAmbience], KitPlayLoop, 1);
    ReadConfigFile();
    ResetFramePacing();
    // On the first frame the state is reset and the cursor is restored from practiceSelection.
    // frontEndFrame is then set to 0, so the entry animations count from 0.
    practiceRowTimer = practicePilotOpen = practicePilotTimer = practicePilotAnim = practicePilot = 0;
    practiceScroll = practiceScrollTarget = Real(0);
    ResetPracticeSettingsState();
    practiceCursor = ClampCursor(practiceSelection);
    // Settings has 6 rows, plus one more for each of the two mode unlocks that is set.
    settingsRowCount = 6 + (modeUnlocks[UnlockCounterFire] > 0 ? 1 : 0) + (modeUnlocks[UnlockSimpleMode] > 0 ? 1 : 0);
    frontEndFrame = 0;
    sceneFrame = 0;
    sceneAuxCounter = 0;
  }

  if (frontEndFrame >= 1 && frontEndFrame <= 120) {
    // The ambience fades in over 120 frames, from −24 at frame 1 to −3 at frame 120.
    SetEffectVolume(soundEffect[SoundAmbience], (frontEndFrame - 120) * 22 / 120 - 3);
  }
  if (frontEndFrame == 14) {
    SetEffectVolume(soundEffect[SoundChime], -3);
    PlayMenuSound(SoundChime);
  }

  if (sceneAuxCounter == 1020) {
    // The settings sub-screen has closed: the grid enters again.
    practiceRowTimer = 0;
    // Restarting at 45 puts the tiles back partway into their entry; tile 0 is at 41% at once.
    sceneSubFrame = 45;
    practicePilotOpen = 0;
    sceneFrame = 0;
    sceneAuxCounter = 0;
    practicePilotTimer = 0;
  }

  DrawBackground();
  DrawTitlePlate("PRACTICE");

  // The grid runs until its tiles have shrunk out at sceneFrame 52. Settings run whenever
  // sceneFrame is nonzero, and the windows are drawn until 43, by which point they have closed.
  if (sceneFrame < 52) {
    RunGrid();
    UpdateScroll();
    DrawTiles();
    DrawPilotColumn();
  }
  if (sceneFrame > 0) RunPracticeSettings();
  if (sceneFrame < 43) DrawWindows();
  DrawDescription();
  // The fade from black of the entry.
  if (frontEndFrame < 35) DrawScreenLayer(fadeBlackImage, KitBlendAlpha, (35 - frontEndFrame) * 255 / 35);

  if (sceneAuxCounter >= 1 && sceneAuxCounter <= MenuLeaveFrames) RunMenuLeave(sceneAuxCounter, TitlePractice);
  if (sceneAuxCounter >= 100 && sceneAuxCounter <= 119) {
    const int n = sceneAuxCounter;
    if (n == 100) {
      KitStopSound(soundEffect[SoundChime]);
      PlayMenuSound(SoundLaunch);
    }
    // The white rises quadratically to 255 at n 119, while the ambience drops from −3 to −15.
    const int whiteAlpha = (n - 100) * (n - 100) * 255 / 361;
    if (whiteAlpha > 0) DrawScreenLayer(fadeWhiteImage, KitBlendAlpha, whiteAlpha);
    SetEffectVolume(soundEffect[SoundAmbience], -3 - 20 * (n - 100) / 30);
    // LaunchPractice sets sceneAuxCounter to 0, so the increment below stops counting.
    if (n == 119) LaunchPractice();
  }

  DrawFpsDisplay(1);
  if (sceneAuxCounter > 0) sceneAuxCounter += 1;
}

void LaunchPractice() {
  // Settings and Back are clamped out, so c is always a playable item.
  const int c = std::clamp(practiceSelection, 0, PracticeSettings - 1);
  KitStopSound(soundEffect[SoundAmbience]);
  ResetNewGame();
  ResetObjectTables();

  startPlayerCount = playerCount;
  startFirstPlayer = firstPlayer;
  // The bullet limit is 280, plus 90 on Very Hard and 920 on Extreme, capped at
  // EnemyBulletCapacity. Score items use the same limit, capped at their own capacity.
  enemyBulletLimit = std::clamp(280 + 90 * veryHardFlag + 920 * extremeFlag, 0, EnemyBulletCapacity);
  scoreItemLimit = std::min(enemyBulletLimit, ScoreItemCapacity);
  extremeRules = extremeFlag;
  StopAllSounds();

  // Odd items below 10 are boss fights, and an item c below 10 plays stage index c/2, so items 2
  // and 3 both use stage index 1.
  bossPractice = (c < 10 && c % 2 == 1) ? 1 : 0;
  skipLaunchIntro = 1;
  startStageIndex = stageNumber = c < 10 ? c / 2 : 0;
  runThroughPractice = secondLoop = tutorialPlayback = replayPlayback = demoPlayback = 0;
  demoBannerFrame = sceneSubFrame = sceneAuxCounter = playFrame = sceneFrame = 0;
  if (IsTutorial(c)) {
    // Tutorials take startStageIndex c − 3 and keep the launch intro; an index above 4 selects
    // Tutorial mode at the end.
    startStageIndex = c - 3;
    skipLaunchIntro = 0;
  }
  if (c == PracticeRunThrough) {
    runThroughPractice = 1;
    skipLaunchIntro = 0;
  }
  practiceRun = 1;

  const int s = stageNumber;
  const int b = bossPractice;
  const int first = std::clamp(firstPlayer, 0, SideCount - 1);
  const int last = std::min(first + playerCount - 1, SideCount - 1);
  for (int k = first; k <= last; ++k) {
    player.invulnerableTimer[k] = 0;
    // Boss practice starts further left (x 40 instead of 100) with 800 base points instead of 100;
    // the sides sit at y 120 and y 360.
    player.x[k] = Real(100 - 60 * b);
    player.y[k] = Real(120 + 240 * k);
    player.bulletBasePoints[k] = Real(100 + 700 * b);
    // The tally is 1 outside boss practice. For the boss at stage index 2 without Extreme, it is
    // (1000 + 1999)·1 + 0 + 1 = 3000.
    player.itemTally[k] = Real(((500 * s + 1999) * (extremeFlag + 1) + extremeFlag) * b + 1);
    player.lives[k] = practiceLives;
    player.bombs[k] = practiceBombs;
    // Setting 5 derives the power from stage and difficulty, capped at 4. For example, the first
    // boss on Normal gets 2·(0 + 0 + 1) = 2.
    player.shotPower[k] =
        practiceShotPower == 5 ? std::min(2 * (s + 2 * (extremeFlag + veryHardFlag) + b), 4) : practiceShotPower;
  }
  // A lives setting of 9 means infinite lives, with each side's counter set to 1.
  if (practiceLives == 9) {
    infiniteLives = 1;
    player.lives[0] = player.lives[1] = 1;
  } else {
    infiniteLives = 0;
  }

  if (startStageIndex <= 4) {
    gameMode = Stage1 + startStageIndex;
  } else {
    gameMode = Tutorial;
    tutorialPlayback = 1;
  }
}
