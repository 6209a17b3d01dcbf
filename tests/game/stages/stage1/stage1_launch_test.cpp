// The stage-1 launch cinematic: the props' timeline, the craft and their
// targets, the cues.
#include "game/core/shake.h"
#include "game/stages/stage1/stage1_parts.h"
#include "tests/game/stages/stage1/stage1_fixture.h"

namespace {

TEST_F(Stage1Test, PropsAreSetUpOnTheFirstFrameAndNeverAlive) {
  bossCounters[0] = 5;
  setPieceParticle.timer[60] = 3;
  setPieceEffect.timer[10] = 3;
  RunStage1();
  EXPECT_EQ(bossCounters[0], 0);
  EXPECT_EQ(setPieceParticle.timer[60], 0);
  EXPECT_EQ(setPieceEffect.timer[10], 0);
  EXPECT_EQ(enemy.x[CarrierPropRow], Real(336));
  EXPECT_EQ(enemy.heading[SunPropRow], Real(-1.81));
  RunUntilFrame(519);
  for (int row : {SunPropRow, CloudDeckPropRow, FlockPropRow, CarrierPropRow, 90, 91, 92}) {
    EXPECT_EQ(enemy.alive[row], 0) << row;
  }
}

TEST_F(Stage1Test, CloudDeckSpeedFollowsItsTimeline) {
  RunUntilFrame(52);
  EXPECT_EQ(enemy.speed[CloudDeckPropRow], Real(11.3));
  RunUntilFrame(163);
  EXPECT_EQ(enemy.speed[CloudDeckPropRow], Real(-0.36));
}

TEST_F(Stage1Test, SunFlaresWithAWhiteFlash) {
  while (sceneSubFrame < 35) RunStage1();
  EXPECT_EQ(whiteFlashTimer, 5 - 1);  // set by the scene, counted down by the driver
}

TEST_F(Stage1Test, TwoPlayersWaitAtTheirPositionsFrom420) {
  Start(2, Zozuve);
  RunUntilFrame(420);
  EXPECT_EQ(player.x[0], Real(130));
  EXPECT_EQ(player.y[0], Real(140));
  EXPECT_EQ(player.x[1], Real(130));
  EXPECT_EQ(player.y[1], Real(340));
  EXPECT_EQ(bossCounters[3], 0);
  RunUntilFrame(519);
  EXPECT_EQ(player.y[1], Real(340));
  // Craft 1 (nobody's) leaves to its point off screen.
  EXPECT_EQ(enemy.x[91], Real(-50));
  EXPECT_EQ(enemy.y[91], Real(100));
}

TEST_F(Stage1Test, OnePlayerZuroDelaysTheClimbAndTurnsTheOtherCraft) {
  // The carrier's height at frame 262 without and with the variant.
  RunUntilFrame(262);
  const Real normal = enemy.y[CarrierPropRow];
  Start(1, Zuro);
  RunUntilFrame(262);
  EXPECT_EQ(bossCounters[3], 1);
  EXPECT_GT(enemy.y[CarrierPropRow], normal);  // climbed less
  RunUntilFrame(420);
  EXPECT_EQ(player.x[0], Real(130));
  EXPECT_EQ(player.y[0], Real(140));
  EXPECT_EQ(enemy.x[90], Real(390));
  EXPECT_EQ(enemy.y[90], Real(450));
  EXPECT_EQ(enemy.y[91], Real(500));
}

TEST_F(Stage1Test, ChosenCraftIsCarriedWithoutAJumpAtTheEntry) {
  RunUntilFrame(300);
  // The ship follows craft 0 (Zozuve) while it flies.
  EXPECT_EQ(player.x[0], enemy.x[90]);
  EXPECT_EQ(player.y[0], enemy.y[90]);
  RunUntilFrame(413);
  EXPECT_EQ(heavyShakeTimer, 10);
  RunUntilFrame(520);
  EXPECT_EQ(player.x[0], Real(130));
  EXPECT_EQ(player.y[0], Real(140));
}

TEST_F(Stage1Test, CraftTargetsByRun) {
  Start(1, Zezu);
  firstPlayer = 1;
  pilotOfSide[1] = Zezu;
  Real x, y;
  Stage1CraftTarget(1, &x, &y);
  EXPECT_EQ(x, Real(130));
  EXPECT_EQ(y, Real(340));
  Stage1CraftTarget(2, &x, &y);
  EXPECT_EQ(x, Real(280));
  EXPECT_EQ(y, Real(-450));
}

}  // namespace
