// Drawing rules of the end of game and the tutorial, read back from the
// offscreen renderer: the leader lines of the name entry's statistics, the
// replay row's date and time with their left-out zeros, and the tutorial's
// pointers at the score items.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/core/assets.h"
#include "game/core/common_images.h"
#include "game/core/game_state.h"
#include "game/core/input.h"
#include "game/engine/enemy_types.h"
#include "game/engine/replay.h"
#include "game/engine/scene_state.h"
#include "game/engine/score_items.h"
#include "game/engine/scoring.h"
#include "game/frontend/end_of_game.h"
#include "game/frontend/frontend_state.h"
#include "game/frontend/title_state.h"
#include "game/frontend/tutorial.h"
#include "tests/support/shell_support.h"

namespace {

class DrawingRulesTest : public KitSessionTest {
 protected:
  void SetUp() override {
    KitSessionTest::SetUp();
    StartKit(false);
    KitSetTransparentColor(255, 0, 0);
  }
  void TearDown() override {
    for (KitImageHandle* image : made_) *image = -1;
    KitSessionTest::TearDown();
  }

  // An image of w x h drawn by `paint` on the cleared screen and captured.
  template <typename Paint>
  void MakeImage(KitImageHandle* image, int w, int h, Paint paint) {
    *image = KitCreateImage(w, h, 0);
    Clear();
    paint();
    KitCaptureScreen(0, 0, w, h, *image, 0);
    Clear();
    made_.push_back(image);
  }
  static void Box(int x0, int y0, int x1, int y1, int r, int g, int b) {
    KitDrawBox(x0, y0, x1, y1, KitGetColorValue(r, g, b), 1);
  }
  static void Clear() {
    KitSetBlendMode(KitBlendNone, 0);
    KitSetDrawBrightness(255, 255, 255);
    KitClearDrawTarget(nullptr);
  }
  static bool Lit(int x, int y) { return (KitTestGetPixel(x, y) & 0xFFFFFF) != 0; }
  static int Green(int x, int y) { return static_cast<int>((KitTestGetPixel(x, y) >> 8) & 0xFF); }

  std::vector<KitImageHandle*> made_;
};

// A statistics row's leader line runs from x 183 to the left of its number:
// 10 pixels less per digit, 7 per separator, and 17 less on row 0.
TEST_F(DrawingRulesTest, LeaderLinesStopBeforeTheirNumbers) {
  MakeImage(&fulllockImage, 460, 10, [] { Box(442, 2, 451, 6, 0, 200, 0); });
  playerCount = 1;
  firstPlayer = 0;
  enemyKillCount = 57;       // row 0: 2 digits, the percent sign
  firepowerTally = 1234567;  // row 1: 7 digits, 2 separators
  bestGameScore[0] = 12345;  // row 2: 5 digits, 1 separator
  sceneFrame = 1000;
  sceneAuxCounter = 0;
  Clear();
  DrawNameEntryScreen();
  struct Row {
    int y, end;
  } rows[] = {{52, 183 + 317 - 20 - 17}, {75, 183 + 317 - 84}, {99, 183 + 317 - 57}};
  for (const Row& r : rows) {
    EXPECT_TRUE(Lit(183, r.y)) << "row at " << r.y;
    EXPECT_TRUE(Lit(r.end - 1, r.y)) << "row at " << r.y;
    EXPECT_FALSE(Lit(r.end + 1, r.y)) << "row at " << r.y;
    EXPECT_FALSE(Lit(182, r.y)) << "row at " << r.y;
  }
}

// The replay row's date is YYYY.MM.DD and its time HH:MM, but a zero tens
// digit of the month, the day or the hour is left out.
TEST_F(DrawingRulesTest, ReplayRowLeavesOutZeroTensDigits) {
  // numbers.png: digit d in green d x 20 + 40.
  MakeImage(&numbersImage, 100, 12, [] {
    for (int d = 0; d < 10; ++d) Box(10 * d, 0, 10 * d + 10, 12, 0, 20 * d + 40, 0);
  });
  replayList = ReplayList{};
  replayList.fileId[0] = 1;
  replayList.dateYearMonth[0] = 202405;  // May 2024
  replayList.dateDayTime[0] = 30709;     // the 3rd, 07:09
  replayFileCount = 1;
  replayListCursor = 0;
  endMessage = ConfirmOverwrite;
  messageVariant = 0;
  choiceCount = 2;
  choiceCursor = 1;
  sceneSubFrame = 10030;
  sceneFrame = 5000;
  startFirstPlayer = firstPlayer = 0;
  startPlayerCount = playerCount = 1;
  sideInputDevice[0] = Keyboard;
  keyboardState = KeyboardState{};
  gameMode = EndOfGame;
  RunEndOfGame();
  const int X = 57;
  auto digitAt = [&](int x, int y) { return Lit(x + 5, y + 6) ? (Green(x + 5, y + 6) - 40) / 20 : -1; };
  // Date digit k at X + 211 - 10k - 11 min(k / 2, 2), y 254: 2024 05 03.
  const int date[8] = {3, 0, 5, 0, 4, 2, 0, 2};
  for (int k = 0; k < 8; ++k) {
    const int expected = (k == 1 || k == 3) ? -1 : date[k];
    EXPECT_EQ(digitAt(X + 211 - 10 * k - 11 * std::min(k / 2, 2), 254), expected) << "date digit " << k;
  }
  // Time digit k at X + 211 - 10k - 11 (k / 2), y 268: 7:09.
  const int time[4] = {9, 0, 7, 0};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(digitAt(X + 211 - 10 * k - 11 * (k / 2), 268), k == 3 ? -1 : time[k]) << "time digit " << k;
  }
  // Two-digit month, day and hour keep their tens.
  replayList.dateYearMonth[0] = 202411;
  replayList.dateDayTime[0] = 251230;
  sceneSubFrame = 10030;
  RunEndOfGame();
  EXPECT_EQ(digitAt(X + 211 - 10 - 0, 254), 2);
  EXPECT_EQ(digitAt(X + 211 - 30 - 11, 254), 1);
  EXPECT_EQ(digitAt(X + 211 - 30 - 11, 268), 1);
}

// Tutorial 2, page 8: while the play has been frozen for more than 10
// frames, a pointer at each cancel-multiplier item of the side left of x 430,
// at where it was a frame ago.
TEST_F(DrawingRulesTest, TutorialPointersFollowTheCancelMultiplierItems) {
  // Both frames of the arrow (150, 1) and (150, 21), 22 x 19.
  MakeImage(&tutorialImage, 200, 60, [] { Box(150, 1, 172, 40, 0, 200, 0); });
  ClearScoreItemTable();
  sceneFrame = 0;
  firstPlayer = 0;
  cameraY = Real(0);
  frontEndFrame = 500;
  stageEventFlag = 8;
  auto item = [](int k, int state, Real x, Real y) {
    const int i = ScoreItemIndex(k, 0);
    scoreItem.state[i] = state;
    scoreItem.x[i] = x;
    scoreItem.y[i] = y;
    scoreItem.speed[i] = Real(4);
    scoreItem.angle[i] = Real(0);
  };
  item(3, 10005, Real(200), Real(150));  // pointer at (200 - 4 - 27, 148)
  item(4, 10005, Real(450), Real(250));  // right of 430: none
  item(5, 5, Real(300), Real(350));      // a base-point item: none
  for (int frozen : {10, 11}) {
    tutorialFreezeTimer = frozen;
    sceneSubFrame = 100;
    Clear();
    DrawTutorialText(1);
    EXPECT_EQ(Lit(169, 148), frozen > 10) << "frozen " << frozen;
    EXPECT_FALSE(Lit(419, 248)) << "frozen " << frozen;
    EXPECT_FALSE(Lit(276, 349)) << "frozen " << frozen;
  }
  tutorialFreezeTimer = 0;
  stageEventFlag = 0;
}

}  // namespace
