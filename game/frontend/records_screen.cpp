// The records screen: one high-score page per difficulty with a detail panel,
// and the replay list as its last page.
#include <algorithm>

#include "game/core/assets.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/input.h"
#include "game/core/pacing.h"
#include "game/core/real.h"
#include "game/core/records.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/core/ui_window.h"
#include "game/core/upcalls.h"
#include "game/engine/replay.h"
#include "game/engine/scene_state.h"
#include "game/frontend/frontend_state.h"
#include "game/frontend/scenes.h"
#include "game/frontend/title_parts.h"
#include "game/frontend/title_state.h"
#include "kit/kit.h"

namespace {

// Runs the records screen: ranking pages for the unlocked difficulties, then a replay list page,
// with a header caption, a detail panel, a dialog and fade layers. RunRecordsScreen drives each
// frame; on its first frame EnterRecordsScreen reads the ranking file, scans the replay directory
// and matches replays to ranking rows. Each frame draws the background and the current page,
// routes input to the dialog, the replay list or the ranking page, clamps cursors and scroll, then
// draws the header, panel and dialog. ChangePage resets sceneSubFrame, which gates input while a
// new page settles, and a positive sceneAuxCounter runs the exit fade to the attract sequence.
struct LabelCell {
  int x, y, width;
};

// Page captions on uiSheetImage: the five difficulties, then the list.
constexpr LabelCell PageLabels[6] = {{346, 2, 44},   {394, 2, 63},  {461, 2, 44},
                                     {254, 18, 85}, {343, 18, 74}, {322, 473, 64}};

const char* const PilotNames[3] = {"Zozuve", "Zezu", "Zuro"};
// Indexed by stage code; DrawStageText clamps the code to 0..10.
const char* const StageTexts[11] = {"1", "2", "3", "4", "5", "2-1", "2-2", "2-3", "2-4", "2-5", "ALL"};

struct RecordsInput {
  int direction;  // 0 none, 1 up, 2 down, 3 left, 4 right
  int button;     // 0 none, 1 confirm, 2 cancel
};

// Holding both opposite directions cancels both by zeroing their held counts in the shared input
// state.
void DropOpposites(int& a, int& b) {
  if (a > 0 && b > 0) a = b = 0;
}

// Merges the keyboard and both pads into one direction and one button for the frame. Later checks
// win: right over left over down over up, and cancel over confirm.
RecordsInput ReadRecordsInput() {
  KeyboardState& k = keyboardState;
  DropOpposites(k.upFrames, k.downFrames);
  DropOpposites(k.leftFrames, k.rightFrames);
  for (PadState& p : padState) {
    DropOpposites(p.upFrames, p.downFrames);
    DropOpposites(p.leftFrames, p.rightFrames);
  }
  const PadState& p0 = padState[0];
  const PadState& p1 = padState[1];
  // Up and down repeat every fourth frame once held more than 30 frames; left and right act only
  // on fresh presses.
  const int repeatFrame = frontEndFrame % 4 == 0;
  RecordsInput in = {0, 0};
  if (IsPress(k.upFrames) | IsPress(p0.upFrames) | IsPress(p1.upFrames)) in.direction = 1;
  if (repeatFrame && (k.upFrames > 30 || p0.upFrames > 30 || p1.upFrames > 30)) in.direction = 1;
  if (IsPress(k.downFrames) | IsPress(p0.downFrames) | IsPress(p1.downFrames)) in.direction = 2;
  if (repeatFrame && (k.downFrames > 30 || p0.downFrames > 30 || p1.downFrames > 30)) in.direction = 2;
  if (IsPress(k.leftFrames) | IsPress(p0.leftFrames) | IsPress(p1.leftFrames)) in.direction = 3;
  if (IsPress(k.rightFrames) | IsPress(p0.rightFrames) | IsPress(p1.rightFrames)) in.direction = 4;
  if (IsPress(k.enterFrames) | IsPress(k.zFrames) | IsPress(p0.actionFrames[ShotAction]) |
      IsPress(p1.actionFrames[ShotAction])) {
    in.button = 1;
  }
  if (IsPress(k.xFrames) | IsPress(p0.actionFrames[BombAction]) | IsPress(p1.actionFrames[BombAction])) {
    in.button = 2;
  }
  // A running playback start fade swallows both buttons.
  if (playbackStartFade > 0) in.button = 0;
  return in;
}

int PageCountOfUnlocks() {
  if (modeUnlocks[UnlockExtreme] > 0) return 5;
  if (modeUnlocks[UnlockVeryHard] > 0) return 4;
  return 3;
}

// Any page at or past ReplayListPage counts as the list page.
int OnListPage() { return recordsPage >= ReplayListPage ? 1 : 0; }

void EnterRecordsScreen() {
  // Starts on the current difficulty's page, clamped into the unlocked pages.
  recordsPage = std::min(CurrentDifficulty(), recordsPageCount - 1);
  recordsPage = std::max(recordsPage, 0);
  // 445 is the frame on which DrawRankingPage resets its rows and digits, so entry resets the page
  // this same frame.
  sceneFrame = 445;
  sceneAuxCounter = 0;
  ClearReplayListState();
  ResetReplayListLayout();
  detailPanelHeight = 185;
  for (int i = 0; i < SetPieceCapacity; ++i) {
    setPieceParticle.timer[i] = 0;
    setPieceEffect.timer[i] = 0;
  }
  for (int& g : menuRowGlow) g = 0;
  // Matching runs last, after both the ranking file and the replay directory are loaded.
  ReadRankingFile();
  ScanReplayDirectory();
  MatchRankingReplays();
}

// Ranking page p ---------------------------------------------------------

void DrawRankingPage(int p) {
  // Resets the page on screen entry (sceneFrame 445) and after a page change. ChangePage sets
  // sceneSubFrame to 22, and the next frame's increment makes it 23.
  if (sceneFrame == 445 || sceneSubFrame == 23) {
    rankingRowY[0] = 11;
    rankingScroll[p] = 0;
    rankingRowCursor[p] = 0;
    recordsMoveCooldown = 0;
    for (int k = 0; k < RankingRowCount; ++k) FillRankingDigits(k, ranking.score[p][k]);
  }
  // Eases the first row toward 17-124*scroll by 1/11 of the gap each frame. From 11 with scroll 1,
  // the next y is (17-124+110)/11 = 0.
  rankingRowY[0] = (17 - 124 * rankingScroll[p] + 10 * rankingRowY[0]) / 11;
  const int shakeX = TruncInt(shakeOffsetX);
  const int shakeY = TruncInt(shakeOffsetY);
  for (int k = 0; k < RankingRowCount; ++k) {
    const int y = rankingRowY[0] + 118 * k;
    if (y <= -115 || y >= 480) continue;
    // Row k arrives 43+6k frames after 445. ChangePage's frame 464 starts the slide part way: for
    // row 0, 24 frames remain and the offset is 24*24*600/1850 = 186.
    const int base = 445 + 43 + 6 * k - sceneFrame;
    const int slide = base > 0 ? base * base * 600 / 1850 : 0;
    const int x = k % 2 == 0 ? 5 - slide : 5 + slide;
    KitSetTextureFilter(KitFilterNearest);
    KitSetBlendMode(KitBlendNone, 0);
    DrawRankingRowParts(x + shakeX, y + shakeY, p, k);
    DrawRankingRowScoreAndName(x + shakeX, y + shakeY, p, k);
    // A row with a matched replay gets a tilted badge.
    if (rankingReplayIndex[k][p] >= 0) {
      KitSetBlendMode(KitBlendAlpha, 255);
      KitSetTextureFilter(KitFilterBilinear);
      KitDrawImageRectRotated(x + shakeX + 59, y + shakeY + 25, 355, 249, 52, 21, 1, -0.18, serif2Image, 1, 0);
    }
  }
}

void DrawRankingDetailText(int p) {
  const int k = std::clamp(rankingRowCursor[p], 0, RankingRowCount - 1);
  DrawNumber(531, 196, k + 1);
  DrawTextWhite(541, 196, "位");
  DrawTextWhite(528, 218, "プレイヤー：");
  DrawPilotName(538, 232, ranking.pilot[p][k]);
  DrawTextWhite(528, 254, "ステージ：");
  DrawStageText(598, 254, ranking.stageCode[p][k]);
  DrawTextWhite(528, 276, "スコア：");
  DrawNumber(538, 290, ranking.score[p][k]);
  DrawTextWhite(528, 312, "記録日時：");
  DrawRecordDateTime(ranking.dateYearMonth[p][k], ranking.dateDayTime[p][k]);
  // The replay hint is hidden only while the move cooldown is 13 or more and the panel has not yet
  // grown past 218.
  if (rankingReplayIndex[k][p] >= 0 && (recordsMoveCooldown < 13 || detailPanelHeight > 218)) {
    DrawTextWhite(528, 362, "リプレイあり");
    DrawTextWhite(528, 376, "(決定で再生)");
  }
}

// Restarts the page timers. sceneFrame 464 starts the row slide part way, and sceneSubFrame 22
// triggers the row reset and holds input until it passes 26 and 43.
void ChangePage(int page) {
  recordsPage = page;
  PlayMenuSound(1);
  sceneFrame = 464;
  sceneSubFrame = 22;
}

void HandleRankingInput(int p, const RecordsInput& in) {
  int& cursor = rankingRowCursor[p];
  // Cursor moves need sceneSubFrame above 43. The scroll follows the cursor: moving down to 3 with
  // scroll 0 gives scroll 1. A scroll below 0 is clamped back later in the frame.
  if (in.direction == 1 && cursor >= 1 && sceneSubFrame > 43) {
    cursor -= 1;
    recordsMoveCooldown = 16;
    if (cursor < rankingScroll[p] + 1) rankingScroll[p] -= 1;
    PlayMenuSound(57);
  }
  if (in.direction == 2 && cursor < 7 && sceneSubFrame > 43) {
    cursor += 1;
    recordsMoveCooldown = 16;
    if (cursor > rankingScroll[p] + 2) rankingScroll[p] += 1;
    PlayMenuSound(57);
  }
  // Confirm on a row with a replay opens that replay and returns, so no page move happens this
  // frame.
  if (in.button == 1 && sceneSubFrame > 43) {
    const int row = rankingReplayIndex[std::clamp(cursor, 0, RankingRowCount - 1)][p];
    if (row >= 0) {
      OpenReplayFromRanking(row, p);
      return;
    }
  }
  // Right past the last unlocked ranking page goes to the replay list. A cursor move sets the
  // cooldown to 16, which blocks page changes for 7 frames.
  if (in.direction == 4 && sceneSubFrame > 26 && recordsMoveCooldown <= 9) {
    ChangePage(p + 1 >= recordsPageCount ? ReplayListPage : p + 1);
  }
  if (in.direction == 3 && sceneSubFrame > 26 && recordsMoveCooldown < 10 && p > 0) ChangePage(p - 1);
}

// Decorations ----------------------------------------------------------------

void DrawHeader() {
  const int fe = frontEndFrame;
  // The header slides in from the right over the first 30 frames: s = (30-fe)²*124/900, which is
  // 124 at frame 0 and 31 at frame 15.
  const int s = fe < 30 ? (30 - fe) * (30 - fe) * 124 / 900 : 0;
  KitSetTextureFilter(KitFilterNearest);
  KitSetBlendMode(KitBlendMultiply, 255);
  KitDrawImageRectStretched(TruncInt(Real(455.4) + Real(s)), 0, TruncInt(Real(811.4) + Real(s)), 35, 0, 0, 512, 64,
                            tex003Image, 1);
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  drawAlpha = 255;
  DrawSpriteRectBlended(Real(483 + s), Real(0), tex002Image, 0, 101, 181, 137);
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
  const int g = menuRowGlow[TitleRecords];
  // Alpha grows with the glow counter from 0.09 of full and reaches 255 at count 13. While the
  // header is sliding in, alpha follows the slide instead.
  drawAlpha = std::min(TruncInt((Real(0.09) + Real(0.07) * Real(g)) * Real(255)), 255);
  if (s > 0) drawAlpha = std::max(TruncInt((Real(1) - Real(0.008) * Real(s)) * Real(255)), 0);
  DrawSpriteRectBlended(Real(492 + s), Real(7), tex001Image, 2, 52, 149, 75);
  // A triangle pulse 0..40..0 over 80 frames; at its peak the alpha is 40*0.025*89.25 = 89.
  int pulse = fe % 80;
  if (pulse >= 40) pulse = 80 - pulse;
  drawBlendCode = Additive;
  drawAlpha = TruncInt(Real(pulse) * Real(0.025) * Real(89.25));
  DrawSpriteRectBlended(Real(492 + s), Real(7), tex001Image, 2, 52, 149, 75);
  if (menuRowGlow[TitleRecords] < 100000) menuRowGlow[TitleRecords] += 1;

  if (fe >= 34) {
    DrawUiWindow(OnListPage() ? 9 : 2, 516, 84, 112, 39, fe < 45 ? OpeningGrowth(45 - fe, 12) : 100);
  }
  if (fe >= 45) {
    const LabelCell& label = PageLabels[OnListPage() ? 5 : std::clamp(recordsPage, 0, 4)];
    KitSetTextureFilter(KitFilterNearest);
    KitSetBlendMode(KitBlendAdd, 255);
    KitDrawImageRect(573 - label.width / 2, 103, label.x, label.y, label.width, 12, uiSheetImage, 1, 0);

    const Real swing = Sin(Real(0.6) * Real(fe));
    // The arrows flicker among three alphas (153, 204, 255) and sway with a sine. Each shows only
    // when a page exists in its direction.
    const int glow = 153 + 51 * (fe % 3);
    if (recordsPage > 0) {
      drawBlendCode = Alpha;
      drawAlpha = 204;
      DrawSpriteRectBlended(Real(518) - swing, Real(104), uiSheetImage, 36, 183, 42, 192);
      drawBlendCode = Additive;
      drawAlpha = glow;
      DrawSpriteRectBlended(Real(518) - swing, Real(104), uiSheetImage, 25, 183, 31, 192);
    }
    if (recordsPage < ReplayListPage) {
      drawBlendCode = Alpha;
      drawAlpha = 204;
      DrawSpriteRectBlended(Real(621) + swing, Real(104), uiSheetImage, 4, 183, 10, 192);
      drawBlendCode = Additive;
      drawAlpha = glow;
      DrawSpriteRectBlended(Real(621) + swing, Real(104), uiSheetImage, 15, 183, 21, 192);
    }
  }
}

void DrawDetailPanel() {
  const int fe = frontEndFrame;
  // The height moves 8 pixels a frame toward its target: 185 by default, 219 when the highlighted
  // row has a replay, 254 on a non-empty replay list. The clamp stops overshoot: 217 steps to 225
  // and is held at 219.
  int target = 185;
  int highest = 219;
  if (OnListPage()) {
    highest = 254;
    if (replayFileCount > 0) target = 254;
  } else {
    const int p = std::clamp(recordsPage, 0, 4);
    if (rankingReplayIndex[std::clamp(rankingRowCursor[p], 0, 7)][p] >= 0) target = 219;
  }
  if (detailPanelHeight < target) {
    detailPanelHeight += 8;
  } else if (detailPanelHeight > target) {
    detailPanelHeight -= 8;
  }
  detailPanelHeight = std::clamp(detailPanelHeight, 185, highest);
  // The height is eased before this check, so it keeps changing even while the window is not yet
  // drawn.
  if (fe < 40) return;
  DrawUiWindow(3, 516, 177, 112, detailPanelHeight, fe < 51 ? OpeningGrowth(51 - fe, 12) : 100);
  if (OnListPage()) {
    DrawReplayDetailText();
  } else if (sceneSubFrame >= 51) {
    DrawRankingDetailText(std::clamp(recordsPage, 0, 4));
  }
}

// Leaves for the attract sequence once the fade has run 24 frames.
void RunExitFade() {
  // Darkens by about 10 alpha per count (255/25). On the frame the counter was 24, the game state
  // is reset and the mode switches to Attract with the title cursor on the records item.
  if (sceneAuxCounter < 1) return;
  DrawScreenLayer(fadeBlackImage, KitBlendAlpha, sceneAuxCounter * 255 / 25);
  const int was = sceneAuxCounter;
  sceneAuxCounter += 1;
  if (was != 24) return;
  ResetNewGame();
  ResetObjectTables();
  for (int& g : menuRowGlow) g = 0;
  sceneFrame = 0;
  titleMenuCursor = TitleRecords;
  gameMode = Attract;
}

}  // namespace

void DrawPilotName(int x, int y, int pilot) { DrawTextWhite(x, y, PilotNames[std::clamp(pilot, 0, 2)]); }

void DrawStageText(int x, int y, int stageCode) { DrawTextWhite(x, y, StageTexts[std::clamp(stageCode, 0, 10)]); }

void DrawRecordDateTime(int dateYearMonth, int dateDayTime) {
  // Month, day and minute in two digits: a leading 0, then the digit.
  auto twoDigits = [](int x, int y, int value) {
    if (value < 10) {
      DrawNumber(x, y, 0);
      DrawNumber(x + 7, y, value);
    } else {
      DrawNumber(x, y, value);
    }
  };
  // dateYearMonth holds year*100+month, and dateDayTime holds day*10000+hour*100+minute.
  DrawNumber(538, 326, dateYearMonth / 100);
  DrawTextWhite(567, 326, "/");
  twoDigits(575, 326, dateYearMonth % 100);
  DrawTextWhite(591, 326, "/");
  twoDigits(599, 326, dateDayTime / 10000);
  const int hour = (dateDayTime % 10000) / 100;
  // A one-digit hour shifts 7 pixels right so it stays right-aligned before the hour sign.
  DrawNumber(hour >= 10 ? 554 : 561, 340, hour);
  DrawTextWhite(570, 340, "時");
  twoDigits(584, 340, dateDayTime % 100);
  DrawTextWhite(600, 340, "分");
}

void RunRecordsScreen() {
  sceneFrame += 1;
  sceneSubFrame += 1;
  recordsFadeIn += 1;
  if (recordsMoveCooldown > 0) recordsMoveCooldown -= 1;
  // The page count is recomputed every frame from the unlocks.
  recordsPageCount = PageCountOfUnlocks();
  // sceneFrame 1 is the first frame, and EnterRecordsScreen then moves it to 445.
  if (sceneFrame == 1) EnterRecordsScreen();
  recordsPage = std::clamp(recordsPage, 0, ReplayListPage);
  recordsListCount = OnListPage() ? replayFileCount : RankingRowCount;

  DrawRankingBackground(1);
  const RecordsInput in = ReadRecordsInput();
  if (OnListPage()) {
    DrawReplayListPage();
  } else {
    DrawRankingPage(recordsPage);
  }

  // Input: the open window first; the pages and cancel only without one.
  const int exitFading = sceneAuxCounter > 0;
  if (RecordsDialogShown()) {
    HandleRecordsDialogInput(in.direction, in.button);
  } else if (OnListPage()) {
    HandleReplayListInput(in.direction, in.button);
    // Left on the list returns to the last ranking page and rematches the replays, unless a fade,
    // a playback start or a dialog is running.
    if (!exitFading && playbackStartFade == 0 && !RecordsDialogShown() && in.direction == 3 &&
        sceneSubFrame > 26 && recordsMoveCooldown < 10) {
      ChangePage(recordsPageCount - 1);
      MatchRankingReplays();
    }
  } else if (!exitFading) {
    HandleRankingInput(recordsPage, in);
  }
  // Cancel starts the exit fade once sceneSubFrame passes 30, unless a dialog or the playback
  // start fade is active.
  if (!exitFading && !RecordsDialogShown() && playbackStartFade == 0 && in.button == 2 && sceneSubFrame > 30) {
    sceneAuxCounter = 1;
  }

  if (OnListPage()) {
    // The list shows 10 rows: the top index stays within 0..count-10, and a cursor of -1 marks an
    // empty list.
    replayListTop = std::clamp(replayListTop, 0, std::max(replayFileCount - 10, 0));
    replayListCursor = replayFileCount > 0 ? std::clamp(replayListCursor, 0, replayFileCount - 1) : -1;
  } else {
    // Ranking scroll stays in 0..4 and the row cursor in 0..7.
    rankingScroll[recordsPage] = std::clamp(rankingScroll[recordsPage], 0, 4);
    rankingRowCursor[recordsPage] = std::clamp(rankingRowCursor[recordsPage], 0, 7);
  }
  recordsPage = std::clamp(recordsPage, 0, ReplayListPage);

  DrawHeader();
  DrawDetailPanel();
  DrawRecordsDialog();
  AdvanceRecordsDialog();
  // Fades in from black over the first 36 frames of recordsFadeIn.
  if (recordsFadeIn < 36) DrawScreenLayer(fadeBlackImage, KitBlendAlpha, (36 - recordsFadeIn) * 255 / 36);
  RunExitFade();
  if (gameMode == Records) UpdatePlaybackStart();
  DrawFpsDisplay(1);
  frontEndFrame += 1;
  // After 50,000,000 frames on this screen, the game soft-resets to the attract sequence.
  if (gameMode == Records && sceneFrame >= 50000000) {
    SoftReset();
    gameMode = Attract;
  }
}
