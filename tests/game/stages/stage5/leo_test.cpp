// leo's two appearances: destroyed in the first, the second starts on the
// frame the first ends, with full hit points and five units; destroyed in
// the second, the boss approach starts (sceneAuxCounter 100000, never
// lowered); flown away, it is not scored; its hover box; the lock markers of
// a cycle that its time limit cuts short.
#include "tests/game/stages/stage5/second_area_fixture.h"

namespace {

class LeoTest : public SecondAreaTest {
 protected:
  static int Age() { return enemy.age[Leo]; }
  // Kills leo with one lock shot on its lock-on point (a frame).
  void KillLeo() {
    ClearEnemyBulletPool();  // no bullet cancel multiplies the score
    LockShootRow(Leo, 100000);
    LeoFrame();
    ClearShots();
  }
};

TEST_F(LeoTest, ItRisesIntoItsHoverBox) {
  StartLeo(0);
  LeoFrame();
  EXPECT_EQ(enemy.hitPoints[Leo], 28800);
  EXPECT_EQ(bossTimeLimit, 1295);
  EXPECT_EQ(enemySpawnCount, 1);
  RunLeoTo(600);
  EXPECT_NEAR(enemy.x[Leo].Value(), 533, 30);
  EXPECT_NEAR(enemy.y[Leo].Value(), 260, 30);
  EXPECT_TRUE(IsLockOnTarget(enemy.lockOnTarget[Leo]));
}

TEST_F(LeoTest, DestroyedInTheFirstAppearanceTheSecondStartsWithFiveUnits) {
  StartLeo(0);
  RunLeoTo(400);
  KillLeo();
  EXPECT_EQ(Age(), 20001) << "the sinking starts on the kill frame with d = 1";
  EXPECT_EQ(enemyKillCount, 2);
  EXPECT_EQ(runTally, 1);
  EXPECT_EQ(player.score[0], 4600);
  EXPECT_EQ(LiveUnits(), 4) << "the units die with leo";
  LeoFrame();
  EXPECT_EQ(LiveUnits(), 4) << "their second blast comes at 10003";
  LeoFrame();
  EXPECT_EQ(LiveUnits(), 0);
  RunLeoTo(20024);
  LeoFrame();
  EXPECT_EQ(whiteOverlayTimer, 18) << "the break-up at d 25";
  int frames = 0;
  while (enemy.pattern[Leo] == 0 && frames < 100) {
    LeoFrame();
    ++frames;
  }
  EXPECT_EQ(frames, 19) << "ended at d 44";
  EXPECT_EQ(leoActive, 1);
  EXPECT_EQ(enemy.alive[Leo], 1);
  EXPECT_EQ(Age(), 0);
  EXPECT_LT(sceneAuxCounter, 100000);
  LeoFrame();
  EXPECT_EQ(enemy.hitPoints[Leo], 28800);
  EXPECT_EQ(bossTimeLimit, 1380);
  EXPECT_NEAR(enemy.y[Leo].Value(), 1390 + 9.6 * std::sin(-1.32), 1e-3);
  RunLeoTo(140);
  EXPECT_EQ(LiveUnits(), 5);
}

TEST_F(LeoTest, DestroyedInTheSecondAppearanceTheBossApproachStarts) {
  sceneAuxCounter = 6500;
  StartLeo(1);
  RunLeoTo(400);
  KillLeo();
  RunLeoTo(20029);
  EXPECT_EQ(sceneAuxCounter, 6500);
  LeoFrame();
  EXPECT_EQ(sceneAuxCounter, 100000) << "at d 30";
  // The scene counts on; leo's end never lowers it.
  sceneAuxCounter = 100050;
  int frames = 0;
  while (leoActive > 0 && frames < 100) {
    LeoFrame();
    ++frames;
  }
  EXPECT_EQ(frames, 50) << "ended at d 80";
  EXPECT_EQ(sceneAuxCounter, 100050);
  EXPECT_EQ(enemy.alive[Leo], 0);
  EXPECT_EQ(enemy.pattern[Leo], 1);
}

TEST_F(LeoTest, FlownAwayItIsNotScoredAndTheNextStarts) {
  StartLeo(0);
  bool lockPastEdge = false;
  int frames = 0;
  while (enemy.pattern[Leo] == 0 && frames < 3000) {
    LeoFrame();
    ++frames;
    if (enemy.x[Leo] > Real(650) && enemy.lockOnTarget[Leo] != -1) lockPastEdge = true;
  }
  EXPECT_EQ(enemy.pattern[Leo], 1) << "gone past x 920";
  EXPECT_GT(frames, 1295);
  EXPECT_FALSE(lockPastEdge);
  EXPECT_EQ(enemyKillCount, 0);
  EXPECT_EQ(player.score[0], 0);
  // The second flown away: the approach.
  sceneAuxCounter = 6900;
  while (leoActive > 0 && frames < 6000) {
    LeoFrame();
    ++frames;
  }
  EXPECT_EQ(leoActive, 0);
  EXPECT_EQ(sceneAuxCounter, 100000);
  EXPECT_EQ(player.score[0], 0);
}

// A lock marker counts on while its cycle runs; when leo's time limit cuts
// the cycle short, the marker goes with it.
TEST_F(LeoTest, TheTimeLimitClearsTheMarkersOfTheCycleItCuts) {
  StartLeo(0);
  RunLeoTo(600);
  int guard = 0;
  while (LeoMarkerTimer(3) < 10 && guard++ < 200) LeoFrame();
  ASSERT_GE(LeoMarkerTimer(3), 10);
  bossTimeLimit = Age() + 1;
  LeoFrame();
  LeoFrame();
  for (int u = 0; u < LeoUnitCount; ++u) EXPECT_EQ(LeoMarkerTimer(u), 0) << u;
  for (int i = 0; i < 20; ++i) LeoFrame();
  for (int u = 0; u < LeoUnitCount; ++u) EXPECT_EQ(LeoMarkerTimer(u), 0) << u;
}

}  // namespace
