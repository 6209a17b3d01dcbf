// N_migrant's units: the launches into the first free rows of their range,
// the re-entry and the attack run on the front layer, the point-blank kill,
// the death ring, nothing fired before age 210, and the heavy units' first
// frame, attack runs, bomb kills and the divers' end.
#include <cmath>

#include "game/engine/effects.h"
#include "tests/game/stages/stage4/nmigrant_fixture.h"

namespace {

constexpr double kPiD = 3.141592653589793;

TEST_F(MigrantTest, LaunchesTakeTheFirstFreeRowsOfTheirRange) {
  AtPost(0);
  for (int r = 13; r <= 19; ++r) enemy.age[r] = r == 16 ? 0 : 5;
  const double x = enemy.x[Core].Value();
  const double y = enemy.y[Core].Value();
  bossAttackTimers[MigrantLaunchTimer] = 1;
  Frame();
  // Hard, first pair: formation indices 0 and 11.
  EXPECT_EQ(enemy.alive[16], 0);
  EXPECT_EQ(enemy.alive[20], 11);
  EXPECT_EQ(enemy.age[16], 1) << "started after the families ran";
  EXPECT_NEAR(enemy.x[20].Value(), x - 76 + 110, 2);
  EXPECT_NEAR(enemy.y[20].Value(), y + 157 - 77, 2);
  // Rows 13 to 20 full: the next pair is not launched, though 21 to 26 are free.
  bossAttackTimers[MigrantLaunchTimer] = 51;
  Frame();
  for (int r = 21; r <= 26; ++r) EXPECT_EQ(enemy.age[r], 0) << r;
}

TEST_F(MigrantTest, ExtremeLaunchesTwoWingsOfFormations) {
  Begin(4, 1);
  AtPost(0);
  bossAttackTimers[MigrantLaunchTimer] = 39;  // L = 38: the second pair
  Frame();
  EXPECT_EQ(enemy.alive[13], 100);
  EXPECT_EQ(enemy.alive[14], 101);
}

TEST_F(MigrantTest, Phase1LaunchesUseAllFourteenRows) {
  AtPost(1);
  for (int r = 13; r <= 25; ++r) enemy.age[r] = 5;
  bossAttackTimers[MigrantLaunchTimer] = 1;
  Frame();
  EXPECT_EQ(enemy.age[26], 1);
  EXPECT_EQ(enemy.targetPlayer[26], 1) << "(row - 13) mod 2";
  EXPECT_GE(enemy.alive[26], 0);
  EXPECT_LT(enemy.alive[26], 100);
}

TEST_F(MigrantTest, Phase0UnitsReEnterFromTheRightEdge) {
  AtPost(0);
  PutUnit(13, 3, 0, 300, 300, 120);
  Frame();
  EXPECT_EQ(enemy.pattern[13], 1);
  EXPECT_EQ(enemy.age[13], 202) << "200 at the re-entry, then run once more on the front layer";
  EXPECT_DOUBLE_EQ(enemy.heading[13].Value(), kPiD);
  EXPECT_NEAR(enemy.x[13].Value(), 700 - 8, 1e-3) << "4 pixels a frame to the left, twice";
  EXPECT_NEAR(enemy.y[13].Value(), 65 + 39 * 3, 1e-3);
}

TEST_F(MigrantTest, ExtremeUnitsReEnterAsTwoCrossingWings) {
  Begin(4, 1);
  AtPost(0);
  const int kAlive[4] = {0, 1, 100, 101};  // wing 0 places 0 and 1, wing 1 places 0 and 1
  for (int i = 0; i < 4; ++i) PutUnit(13 + i, kAlive[i], 0, 300, 300, 120);
  Frame();
  EXPECT_NEAR(enemy.heading[13].Value(), kPiD - 0.36, 1e-6);
  EXPECT_NEAR(enemy.heading[15].Value(), kPiD + 0.36, 1e-6);
  // Each wing's two places lie either side of its path, which comes from the
  // upper right for wing 0 and from the lower right for wing 1.
  EXPECT_LT((enemy.y[13] + enemy.y[14]).Value() / 2, 280);
  EXPECT_GT((enemy.y[15] + enemy.y[16]).Value() / 2, 280);
  for (int r = 13; r <= 16; ++r) EXPECT_GT(enemy.x[r].Value(), 600) << r;
}

TEST_F(MigrantTest, Phase1AttackRunAimsAtItsSide) {
  for (const int level : {2, 4}) {
    Begin(level, 2);
    player.x[1] = Real(100);
    player.y[1] = Real(300);
    AtPost(1);
    PutUnit(13, 50, 0, 300, 300, 100);
    enemy.targetPlayer[13] = 1;
    Frame();
    EXPECT_EQ(enemy.pattern[13], 1);
    const double y0 = 40 + 4.8 * 50;
    double aim = std::atan2(300 - (y0 - cameraY.Value()), 100 - 700.0);
    if (aim < 0) aim += 2 * kPiD;
    if (level == 4) aim = kPiD;
    EXPECT_GE(enemy.heading[13].Value(), aim - 0.0901) << level;
    EXPECT_LE(enemy.heading[13].Value(), aim + 0.0856) << level;
    EXPECT_NEAR(enemy.speed[13].Value(), 7.12, 1e-5) << level << ": 7, then 7.12 in the front layer's call";
  }
}

// A phase-1 front unit in the box ahead of a firing ship dies at once,
// credited to that side; the normal shot counts before the lock shot and
// the sides go in order.
TEST_F(MigrantTest, PointBlankKillsPhase1Units) {
  struct Case {
    int normal0, lock0, normal1, lock1;
    int killer, byLock;
  };
  const Case kCases[] = {{1, 0, 0, 1, 0, 0}, {0, 0, 0, 1, 1, 1}, {1, 1, 0, 0, 0, 0}, {0, 1, 1, 0, 0, 1}};
  for (const Case& c : kCases) {
    Begin(2, 2);
    AtPost(1);
    PutUnit(13, 1, 1, 300, 240 + cameraY.Value(), 250);
    enemy.hitPoints[13] = 300;
    for (int s = 0; s < 2; ++s) {
      player.x[s] = Real(250);
      player.y[s] = Real(240);
    }
    player.normalFireTimer[0] = c.normal0;
    player.lockShotFrames[0] = c.lock0;
    player.normalFireTimer[1] = c.normal1;
    player.lockShotFrames[1] = c.lock1;
    Frame();
    EXPECT_EQ(enemy.age[13], 0) << "destroyed and exploded in the frame";
    EXPECT_EQ(enemy.killer[13], c.killer);
    EXPECT_EQ(player.killedByLockShot[c.killer], c.byLock);
  }
  Begin(2, 1);
  AtPost(0);
  PutUnit(13, 1, 1, 300, 240 + cameraY.Value(), 250);
  player.x[0] = Real(250);
  player.y[0] = Real(240);
  player.normalFireTimer[0] = 1;
  Frame();
  EXPECT_EQ(enemy.age[13], 251) << "not in phase 0";
}

// The ring a shot-down phase-1 unit throws, by difficulty; none on Easy and
// Extreme, none near the left edge, none when the boss destroys it.
TEST_F(MigrantTest, DeathRingsByDifficulty) {
  const int kRing[5] = {0, 7, 20, 30, 0};
  for (int level = 0; level < 5; ++level) {
    Begin(level, 1);
    AtPost(1);
    PutUnit(13, 1, 1, 150, 250 + cameraY.Value(), 300);  // clear of the boss's boxes
    enemy.hitPoints[13] = 300;
    NormalShot(0, 150, 250);
    player.normalShotDamage[0] = 1000;
    const auto volley = FrameVolley();
    EXPECT_EQ(enemy.age[13], 0) << level;
    EXPECT_EQ(CountOf(volley, 133), kRing[level]) << level;
    ClearShots();
  }
  Begin(1, 1);
  AtPost(1);
  PutUnit(13, 1, 1, 120, 250 + cameraY.Value(), 300);  // 90 + 35 on Normal
  enemy.hitPoints[13] = 300;
  NormalShot(0, 120, 250);
  player.normalShotDamage[0] = 1000;
  EXPECT_EQ(CountOf(FrameVolley(), 133), 0);
  ClearShots();
  PutUnit(14, 1, 1, 300, 250 + cameraY.Value(), 300);
  RetireMigrantUnits();
  EXPECT_EQ(CountOf(FrameVolley(), 133), 0) << "forced by the boss";
  EXPECT_EQ(enemy.age[14], 0);
}

// Phase-0 front units fire from age 210 on; before it the cycle's negative
// remainder must not fire.
TEST_F(MigrantTest, NothingFiresBeforeAge210) {
  for (const int level : {2, 4}) {
    Begin(level, 1);
    AtPost(0);
    PutUnit(13, 1, 1, 600, 300, 199);
    for (int a = 200; a <= 210; ++a) {
      const auto volley = FrameVolley();
      int n = 0;
      for (const auto& [type, count] : volley) n += count;
      EXPECT_EQ(n > 0, a == 210) << level << " at age " << a;
      ASSERT_EQ(enemy.age[13], a);
    }
  }
}

TEST_F(MigrantTest, HeavyUnitsStartAtAge54) {
  AtPost(2);
  PutUnit(13, 0, 0, 300, 300, 1);
  Frame();
  EXPECT_EQ(enemy.age[13], 55);
  EXPECT_EQ(enemy.hitPoints[13], 6000);
  EXPECT_NEAR(enemy.speed[13].Value(), 3.9, 1e-6);
}

// The attack run at its age R: kind (pattern / 10), place, difficulty, and
// the start point, heading and speed of the run.
TEST_F(MigrantTest, HeavyAttackRuns) {
  struct Run {
    int level, pattern, alive, R;
    double x, y, heading, speed;
  };
  const Run kRuns[] = {
      {2, 0, 0, 170, 750, 195, kPiD, 12},     {2, 0, 1, 148, 750, 515, kPiD, 12},
      {3, 0, 0, 170, 750, 205, kPiD, 12},     {3, 0, 1, 148, 750, 505, kPiD, 12},
      {4, 0, 0, 169, 20, -50, kPiD / 2, 12},  {4, 0, 1, 108, 620, 610, -kPiD / 2, 12},
      {2, 10, 4, 190, 441, -140, 1.53, 10.5}, {2, 10, 6, 190, 442, 700, -1.53, 10.5},
      {4, 10, 4, 150, 750, 540, kPiD, 9.5},
  };
  for (const Run& r : kRuns) {
    Begin(r.level, 1);
    AtPost(2);
    PutUnit(13, r.alive, r.pattern, 300, 300, r.R - 1);
    enemy.hitPoints[13] = 6000;
    Frame();
    ASSERT_EQ(enemy.pattern[13], r.pattern) << r.level << " " << r.pattern << " " << r.alive;
    // The run moves the unit to the front layer, whose call runs it again in
    // the same frame, at most 11 pixels a frame from then on.
    Frame();
    const double second = r.speed < 11 ? r.speed : 11;
    EXPECT_EQ(enemy.pattern[13], r.pattern + 1) << r.R;
    EXPECT_EQ(enemy.age[13], 202) << r.R;
    EXPECT_NEAR(enemy.heading[13].Value(), r.heading, 1e-6) << r.R;
    EXPECT_NEAR(enemy.speed[13].Value(), second, 1e-6) << r.R;
    EXPECT_NEAR(enemy.x[13].Value(), r.x + (r.speed + second) * std::cos(r.heading), 1e-3) << r.R;
    EXPECT_NEAR(enemy.y[13].Value(), r.y + (r.speed + second) * std::sin(r.heading), 1e-3) << r.R;
  }
}

TEST_F(MigrantTest, BackLayerHeavyUnitsDieByBombsOnly) {
  AtPost(2);
  PutUnit(13, 0, 0, 300, 300, 150);
  PutUnit(14, 0, 0, 500, 300, 150);
  enemy.hitPoints[13] = enemy.hitPoints[14] = 50;
  NormalShot(0, 500, 300 - cameraY.Value());
  player.normalShotDamage[0] = 1000;
  bomb.state[0] = 50;
  bomb.x[0] = Real(300);
  bomb.y[0] = Real(300);
  bombActive = 1;
  bombOwner = 0;
  const int explosions = LiveExplosions();
  Frame();
  EXPECT_EQ(enemy.age[13], 0) << "bombed, destroyed and exploded";
  EXPECT_GT(LiveExplosions(), explosions);
  EXPECT_EQ(enemy.hitPoints[14], 50) << "a shot does not reach the back layer";
  EXPECT_EQ(enemy.age[14], 151);
  bomb.state[0] = 0;
  bombActive = 0;
}

TEST_F(MigrantTest, DiversEndAtAge290WithoutExplosion) {
  AtPost(2);
  PutUnit(13, 4, 11, 450, 200, 280);
  enemy.hitPoints[13] = 6000;
  enemy.heading[13] = Real(1.53);
  enemy.speed[13] = Real(1);
  const int explosions = LiveExplosions();
  for (int a = 281; a < 290; ++a) {
    Frame();
    ASSERT_EQ(enemy.age[13], a);
  }
  Frame();
  EXPECT_EQ(enemy.age[13], 0);
  EXPECT_EQ(LiveExplosions(), explosions);
}

}  // namespace
