// A headless run of stage 1 from its first frame: the schedule, the enemies
// and the engine run for thousands of frames and every index stays in range.
#include "game/engine/enemy_bullets.h"
#include "game/engine/overlays.h"
#include "tests/game/stages/stage1/stage1_fixture.h"
#include "support/digest_trace.h"

namespace {

// Keeps both ships alive so that the run goes on.
void KeepShipsAlive() {
  for (int s = 0; s < 2; ++s) {
    player.invulnerableTimer[s] = 60;
    player.lives[s] = 2;
  }
}

void CheckRanges(int call) {
  for (int row = 0; row < EnemyCapacity; ++row) {
    const int t = enemy.lockOnTarget[row];
    ASSERT_TRUE(t == -1 || (t >= 0 && t < 40)) << "row " << row << " call " << call;
  }
  ASSERT_GE(overlayFrame, 0);
  ASSERT_GE(sceneryX, Real(0));
  ASSERT_LE(sceneryX, Real(20));
  ASSERT_TRUE(gameMode == Stage1 || gameMode == Stage2) << "call " << call << " mode " << gameMode;
}

TEST_F(Stage1Test, RunsFromFrameZeroForThousandsOfFrames) {
  int warningAt = 0;
  for (int call = 1; call <= 7200 && gameMode == Stage1; ++call) {
    KeepShipsAlive();
    RunStage1();
    TraceDigest("stage1-run");
    CheckRanges(call);
    if (warningAt == 0 && warningTimer > 0) warningAt = sceneFrame;
  }
  EXPECT_EQ(sceneFrame, 7200 - 273);
  EXPECT_EQ(warningAt, 6440);
  EXPECT_EQ(stageNumber, 1);
  EXPECT_GT(scrollX, Real(4000));
}

TEST_F(Stage1Test, TwoPlayerDirectStartRunsThroughTheStage) {
  Start(2, Zezu);
  skipLaunchIntro = 1;
  for (int call = 1; call <= 6000 && gameMode == Stage1; ++call) {
    KeepShipsAlive();
    RunStage1();
    TraceDigest("stage1-run");
    CheckRanges(call);
  }
  EXPECT_EQ(sceneFrame, 520 + 5999);
}

}  // namespace
