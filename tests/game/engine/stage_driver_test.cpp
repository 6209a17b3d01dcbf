// The test stage driver (test_stage_driver.h) from the first frame to the
// stage clear's hand-over at 10048, headless (the kit is not started).
#include <gtest/gtest.h>

#include "tests/support/test_stage_driver.h"

namespace {

using namespace test_stage;

TEST(StageDriverTest, RunsFromTheFirstFrameToTheStageClear) {
  StartTestStage(1, 2);
  int frames = 0;
  while (frames < 20000 && RunTestStageFrame()) {
    ++frames;
    ASSERT_EQ(gameMode, Stage1) << "at frame " << frames;
  }
  ASSERT_LT(frames, 20000);
  EXPECT_EQ(gameMode, Stage2);
  EXPECT_EQ(stageClearTimer, StageClearLeave);
  EXPECT_TRUE(script.enemyDone);
  EXPECT_EQ(script.explosionsSpawned, 1);
  EXPECT_TRUE(script.sawCaption);
  EXPECT_EQ(warningTimer, 0);  // cleared by the object reset in any case
  EXPECT_EQ(script.burstCalls, 20);
  EXPECT_EQ(script.dialogueCalls, 271 - 95);
  EXPECT_EQ(bossGaugeTimer, 0);
  EXPECT_EQ(bossFightActive, 0);
  EXPECT_EQ(player.stageBonus[0], 0);
  EXPECT_GE(player.score[0], 40000 * (5 * player.clearLivesFigure[0] + 5));
  EXPECT_EQ(controlsLocked, 1);  // released at 10120, in the next stage
  EXPECT_EQ(player.x[0], Real(80));
  EXPECT_EQ(player.y[0], Real(140));
}

}  // namespace
