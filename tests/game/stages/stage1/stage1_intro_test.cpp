// The stage-1 opening overlay: the flare, the windows, the labels, the clouds.
#include "game/core/engine_scratch.h"
#include "game/stages/stage1/stage1_parts.h"
#include "tests/game/stages/stage1/stage1_fixture.h"

namespace {

// Each listed sub-frame must give no light. Frames 78 and 80 are dark while 81 is lit, so the
// flare blinks before it fades. The lit values trace a rise of 0.033 per frame (10 gives 0.33),
// full light at 50, and a fall of 0.02 per frame counted from 78 (81 gives 1 - 0.06).
TEST(Stage1IntroTest, FlareBlinksAndFades) {
  for (int s : {20, 24, 34, 36, 42, 44, 70, 72, 78, 80, 128, 200}) {
    EXPECT_FALSE(Stage1FlareIntensity(s) > Real(0)) << s;
  }
  EXPECT_EQ(Stage1FlareIntensity(10), Real(0.033) * Real(10));
  EXPECT_EQ(Stage1FlareIntensity(50), Real(1));
  EXPECT_EQ(Stage1FlareIntensity(81), Real(1) - Real(0.02) * Real(3));
  EXPECT_GT(Stage1FlareIntensity(127), Real(0));
}

// The arguments are the frame, then an opening frame and a closing frame. Before opening, the size
// is 100 minus a quadratic term: 162 - 151 = 11, 11*11*85/12 = 857, 857/12 = 71, giving 29. From
// the close, the size is 100 + ((close + 1 - frame) * 85) / 12 with integer truncation: 359 - 369
// = -10, -850/12 = -70, giving 30.
TEST(Stage1IntroTest, WindowGrowth) {
  EXPECT_EQ(Stage1WindowGrowth(151, 162, 358), 29);
  EXPECT_EQ(Stage1WindowGrowth(161, 162, 358), 100);
  EXPECT_EQ(Stage1WindowGrowth(200, 162, 358), 100);
  EXPECT_EQ(Stage1WindowGrowth(358, 162, 358), 100 + 85 / 12);
  EXPECT_EQ(Stage1WindowGrowth(369, 162, 358), 30);
  EXPECT_EQ(Stage1WindowGrowth(157, 168, 364), 100 - ((121 * 85) / 12) / 12);
  EXPECT_EQ(Stage1WindowGrowth(375, 168, 364), 100 + ((365 - 375) * 85) / 12);
}

// Each row gives the difficulty flags and simple mode, then the expected label width and run-label
// placement. Extreme moves firstX to 113 and zeroes the offset. Simple mode moves firstY to 431
// with offset 35 even on Easy.
TEST_F(Stage1Test, LabelsByDifficultyAndSimpleMode) {
  struct Case {
    int easy, normal, veryHard, extreme, simple;
    int width, firstX, firstY, offset;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, 44, 2, 448, 12}, {1, 0, 0, 0, 0, 44, 2, 380, 16}, {0, 1, 0, 0, 0, 63, 2, 414, 12},
      {0, 0, 1, 0, 0, 85, 2, 397, 12}, {0, 0, 0, 1, 0, 74, 113, 397, 0}, {0, 0, 0, 1, 1, 74, 113, 431, 35},
      {1, 0, 0, 0, 1, 44, 113, 431, 35},
  };
  for (const Case& c : cases) {
    easyFlag = c.easy;
    normalFlag = c.normal;
    veryHardFlag = c.veryHard;
    extremeFlag = c.extreme;
    simpleMode = c.simple;
    EXPECT_EQ(Stage1DifficultyLabelOf().width, c.width);
    const Stage1RunLabels labels = Stage1RunLabelsOf();
    EXPECT_EQ(labels.firstX, c.firstX);
    EXPECT_EQ(labels.firstY, c.firstY);
    EXPECT_EQ(labels.offset, c.offset);
  }
}

// scratchInt4 starts at a sentinel. With secondLoop set, the sentinel survives, so no window size
// was written. Frame 200 lies between 168 and 364, where window B is full.
TEST_F(Stage1Test, SecondLoopShowsNoWindows) {
  sceneFrame = 200;
  sceneSubFrame = 473;
  scratchInt4 = -7;
  secondLoop = 1;
  DrawStage1Intro();
  EXPECT_EQ(scratchInt4, -7);
  secondLoop = 0;
  DrawStage1Intro();
  EXPECT_EQ(scratchInt4, 100);  // window B at full size
}

TEST_F(Stage1Test, CloudsStartAndLeave) {
  sceneSubFrame = 558;
  sceneFrame = 285;
  DrawStage1Intro();
  // At frame 285 entry 18 gets 88 - 468 % 15 = 85.
  EXPECT_EQ(setPieceParticle.timer[18], 88 - (26 * 18) % 15);
  EXPECT_EQ(setPieceParticle.timer[19], 0);  // one entry at f 285
  EXPECT_LT(setPieceParticle.y[18], Real(480));
  for (int f = 286; f < 340; ++f) {
    sceneFrame = f;
    DrawStage1Intro();
  }
  // Entry 18 rose past the top and was freed at least once; no entry past 42.
  EXPECT_EQ(setPieceParticle.timer[43], 0);
  // Each entry still in use is bounded below at 100 past -268.
  for (int h = 18; h <= 42; ++h) EXPECT_GE(setPieceParticle.y[h], Real(-268) - Real(100)) << h;
}

// With the launch intro skipped, fifty frames leave every cloud entry 18..42 unused.
TEST_F(Stage1Test, DirectStartNeverRunsTheOverlay) {
  skipLaunchIntro = 1;
  for (int i = 0; i < 50; ++i) RunStage1();
  for (int h = 18; h <= 42; ++h) EXPECT_EQ(setPieceParticle.timer[h], 0);
}

}  // namespace
