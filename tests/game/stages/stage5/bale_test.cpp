// Bale: the entry and the gauge of its two lives, the second life's time
// limit, the cancels of the two kills, the rise of dynamicRank at its
// destruction, the charge, the escape that waits for the last missile, and a
// time limit reached while the front section breaks away.
#include <cstdint>

#include "bale_fixture.h"
#include "game/engine/scoring.h"

namespace {

TEST_F(BaleTest, ComesDownAndTakesItsGaugeAndTargets) {
  RunToT(0);
  Frame();
  EXPECT_EQ(midBossActive, 1);
  EXPECT_EQ(enemySpawnCount, 1);
  EXPECT_EQ(bossTimeLimit, 4600);
  EXPECT_EQ(BaleX(), Real(320));
  EXPECT_EQ(BaleY(), Real(-204) + Real(1.3)) << "down at 1.3 a frame, not yet slowed by the box";
  struct Checkpoint {
    int t, gauge, gaugeTimer, alive, hitPoints;
  } checkpoints[] = {
      {314, 0, 0, 0, -48000},
      {315, 133000, 1, 0, 85000},
      {439, 133000, 1, 0, 85000},
      {440, 133000, 1, 1, 85000},
  };
  for (const Checkpoint& c : checkpoints) {
    RunToT(c.t);
    Frame();
    EXPECT_EQ(bossGauge, c.gauge) << c.t;
    EXPECT_EQ(bossGaugeTimer, c.gaugeTimer) << c.t;
    EXPECT_EQ(enemy.alive[Body], c.alive) << c.t;
    EXPECT_EQ(enemy.hitPoints[Body], c.hitPoints) << c.t << ": the gauge less the second life";
    EXPECT_EQ(enemy.lockOnTarget[Body], -1) << c.t;
  }
  EXPECT_EQ(bossCounters[ChargeClock], 2) << "c0 starts at 1 on t 440";
  Frame();
  const int t = enemy.lockOnTarget[Body];
  ASSERT_TRUE(IsLockOnTarget(t));
  EXPECT_EQ(lockOnTarget.size[t], 1400);
  EXPECT_EQ(lockOnTarget.y[t], BaleY() + Real(49));
  EXPECT_EQ(enemy.lockOnTarget[BaleLeftTargetRow], -1) << "its x lies left of the screen";
}

// Shots and the loss of a life work on one gauge: the first life is the
// gauge less 48000, the second the last 48000, hittable again from c1 180;
// the second life has at most 2000 frames from the change.
TEST_F(BaleTest, TwoLivesOnOneGaugeAndTheSecondLifesTimeLimit) {
  struct Case {
    int killT, limit;
  } cases[] = {{1000, 3000}, {2599, 4599}, {2600, 4600}, {3500, 4600}};
  for (const Case& c : cases) {
    Begin(2, 1);
    RunToT(c.killT - 10);
    bossGauge = 60000;
    ShootCore();
    Frame();
    EXPECT_EQ(bossGauge, 59980) << c.killT << ": a normal shot of 20";
    EXPECT_EQ(bossPhase, BaleFirstLife);
    RunToT(c.killT);
    const int64_t score = player.score[0];
    LoseALife();
    EXPECT_EQ(bossPhase, BaleSecondLife) << c.killT;
    EXPECT_EQ(bossGauge, 48000) << c.killT;
    EXPECT_EQ(bossTimeLimit, c.limit) << c.killT;
    EXPECT_EQ(player.score[0] - score, 3010) << c.killT << ": 3000 for the life, 10 for the hit";
    EXPECT_EQ(bossCounters[SecondLifeClock], 1);
    EXPECT_EQ(bulletVanishTimer, 120);
    EXPECT_EQ(enemy.alive[Body], 0);
  }
  while (bossCounters[SecondLifeClock] < 181) Frame();
  EXPECT_EQ(enemy.alive[Body], 1);
  EXPECT_EQ(enemy.hitPoints[Body], 48000);
  ShootCore();
  Frame();
  EXPECT_EQ(bossGauge, 47980);
}

TEST_F(BaleTest, FirstKillCancelsAroundBaleTheFinalKillTheWholeField) {
  RunToT(1000);
  ClearEnemyBulletPool();
  const int nearBullet = Bullet(BaleX().Value() + 300, (BaleY() + cameraY).Value() + 200);
  const int farBullet = Bullet(20, 470 + cameraY.Value());
  LoseALife();
  EXPECT_EQ(enemyBullet.state[nearBullet], 0);
  EXPECT_NE(enemyBullet.state[farBullet], 0);
  EXPECT_EQ(enemyKillCount, 0) << "the first life is not a kill";
  while (bossCounters[SecondLifeClock] < 181) Frame();
  ClearEnemyBulletPool();
  const int a = Bullet(BaleX().Value(), (BaleY() + cameraY).Value());
  const int b = Bullet(20, 470 + cameraY.Value());
  const int c = Bullet(630, cameraY.Value() - 90);
  LoseALife();
  EXPECT_EQ(bossPhase, BaleDestroyed);
  for (int i : {a, b, c}) EXPECT_EQ(enemyBullet.state[i], 0) << i;
  EXPECT_EQ(enemyKillCount, 1);
  EXPECT_EQ(runTally, 2);
  EXPECT_EQ(bulletVanishTimer, 999);
  EXPECT_EQ(bossGaugeTimer, 10000000);
  EXPECT_EQ(bossAttackTimers[SalvoTimer], 10000) << "the bay covers stay open";
}

// dynamicRank + 1 at the destruction, + 1 more when the two sides' scores
// (the kill's own points included) reach 5,000,000.
TEST_F(BaleTest, DestructionRaisesDynamicRankByTheCombinedScore) {
  auto killFrom = [this](int64_t side0, int64_t side1) {
    Begin(2, 2);
    RunToT(1000);
    LoseALife();
    while (bossCounters[SecondLifeClock] < 181) Frame();
    player.score[0] = side0;
    player.score[1] = side1;
    dynamicRank = 3;
    LoseALife();
    return player.score[0] - side0;
  };
  const int64_t gain = killFrom(0, 0);
  EXPECT_EQ(gain, 4510) << "4500 for the second life, 10 for the hit";
  struct Case {
    int64_t side0, side1;
    int rank;
  } cases[] = {
      {4999999 - gain, 0, 4},
      {5000000 - gain, 0, 5},
      {2000000, 2999999 - gain, 4},
      {1, 4999999 - gain, 5},
  };
  for (const Case& c : cases) {
    killFrom(c.side0, c.side1);
    EXPECT_EQ(dynamicRank, c.rank) << c.side0 << " + " << c.side1;
  }
}

// The charge: in two-player games the target side flips at c0 880; Bale
// turns back at x 550 (c0 10000) and re-enters once past the left edge
// (c0 20000); the launcher drops missiles meanwhile.
TEST_F(BaleTest, ChargesRightThenLeftAndDropsMissiles) {
  Begin(2, 2);
  RunToC0(880);
  const int side = enemy.targetPlayer[Body];
  Frame();
  EXPECT_EQ(enemy.targetPlayer[Body], 1 - side);
  EXPECT_EQ(bossAuxFlag, 0);
  bool missiles = false;
  // Each turn comes on the first frame that starts past its edge.
  while (bossCounters[ChargeClock] < ChargeTurnRight) {
    const Real start = BaleX();
    Frame();
    missiles = missiles || stageEventFlag > 0;
    EXPECT_EQ(start >= Real(550), bossCounters[ChargeClock] > ChargeTurnRight) << start.Value();
  }
  while (bossCounters[ChargeClock] < ChargeTurnLeft) {
    const Real start = BaleX();
    Frame();
    missiles = missiles || stageEventFlag > 0;
    EXPECT_EQ(start<Real(0), bossCounters[ChargeClock]> ChargeTurnLeft) << start.Value();
  }
  EXPECT_TRUE(missiles);
  while (bossCycleCount == 0) Frame();
  EXPECT_EQ(bossCounters[ChargeClock], 2) << "a new attack cycle from c0 1";
  Frame();
  EXPECT_EQ(bossIntensity, 1);
  EXPECT_GT(BaleX(), Real(200));
  EXPECT_LT(BaleX(), Real(440)) << "back in the middle";
}

// At the time limit Bale stops being a target and climbs; it leaves above
// y -210, but only once no missile flies.
TEST_F(BaleTest, EscapesOffTheTopOnlyWithNoMissileFlying) {
  RunToT(4600);
  Frame();
  EXPECT_EQ(bossGaugeTimer, 10000000);
  EXPECT_EQ(enemy.alive[Body], 0);
  EXPECT_EQ(bossCounters[EscapeClock], 2);
  while (BaleY() > Real(-200)) {
    Frame();
    ASSERT_EQ(midBossActive, 1);
    EXPECT_EQ(enemy.lockOnTarget[Body], -1);
  }
  ASSERT_EQ(stageEventFlag, 0) << "the missiles of the last charge are gone";
  // A missile still exploding on the water.
  const int row = 30;
  enemy.age[row] = 1000;
  enemy.pattern[row] = 70;
  enemy.alive[row] = 1;
  enemy.x[row] = Real(300);
  enemy.y[row] = Real(470);
  stageEventFlag = 1;
  int frames = 0;
  while (midBossActive > 0 && frames < 200) {
    Frame();
    frames += 1;
    if (midBossActive > 0) {
      EXPECT_TRUE(stageEventFlag > 0 || BaleY() >= Real(-210)) << frames;
    }
  }
  EXPECT_EQ(midBossActive, 0);
  EXPECT_EQ(frames, 71) << "70 frames of fire, then one without a missile";
  EXPECT_EQ(enemy.age[row], 0);
  EXPECT_LT(BaleY(), Real(-210));
  EXPECT_EQ(largeEnemyPresent, 0);
  EXPECT_EQ(bossPhase, BaleFirstLife);
}

// A first life lost late: the time limit falls inside the break-up, so the
// second life ends before Bale could be hit again.
TEST_F(BaleTest, TimeLimitDuringTheBreakUpNeverMakesItHittableAgain) {
  RunToT(4500);
  LoseALife();
  EXPECT_EQ(bossTimeLimit, 4600);
  while (midBossActive > 0 && BaleAge() < 6000) {
    ShootCore();
    Frame();
    ASSERT_EQ(bossGauge, 48000) << "c1 " << bossCounters[SecondLifeClock];
    EXPECT_EQ(enemy.lockOnTarget[Body], -1);
  }
  EXPECT_EQ(midBossActive, 0);
  EXPECT_EQ(bossPhase, BaleSecondLife);
  EXPECT_GT(bossCounters[EscapeClock], 0);
}

TEST_F(BaleTest, SpawnSideComesFromTheSeedWithoutAThirdSide) {
  for (int seed : {0, 7, -5, -1, -27, -2147483647 - 1}) {
    Begin(2, 2);
    scoreSeed = seed;
    topMultiplier = -3;
    RunToT(0);
    Frame();
    const int side = enemy.targetPlayer[Body];
    EXPECT_TRUE(side == 0 || side == 1) << seed;
  }
}

}  // namespace
