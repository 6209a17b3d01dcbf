// JetBlower's volleys by difficulty: each attack run alone through its whole
// timer, the bullets logged by type every frame (the pool emptied after each
// frame, so no volley is cut short); the beams' pool entries on Extreme and
// the doubled bullets of Very Hard.
#include <map>

#include "tests/game/stages/stage3/jetblower_fixture.h"

namespace {

using Log = std::map<int, int>;

class JetBlowerAttackTest : public JetBlowerTest {
 protected:
  // One attack alone: the phase entered with only the timer started, the
  // phase clock held where the timeline starts nothing else.
  static Log RunAttack(int phase, int timer, int frames) {
    EnterPhaseDirectly(phase, phase == 1 ? 10002 : 1018);
    bossAttackTimers[timer] = 1;
    Log log;
    for (int f = 0; f < frames; ++f) {
      if (phase == 0) bossCounters[Phase0Clock] = 2;
      if (phase == 1) enemy.age[Core] = 10002;
      Frame();
      LogBullets(log);
    }
    return log;
  }
};

TEST_F(JetBlowerAttackTest, FirstAttackOfPhaseZeroByDifficulty) {
  // The nose fan (42, Extreme 323), the wing splitters (124, Extreme 349)
  // and the aimed nose guns (3), which Easy and Extreme skip.
  const Log expected[5] = {
      {{42, 188}, {124, 24}},           {{3, 14}, {42, 252}, {124, 42}}, {{3, 20}, {42, 504}, {124, 70}},
      {{3, 30}, {42, 504}, {124, 112}}, {{323, 504}, {349, 98}},
  };
  for (int difficulty = 0; difficulty < 5; ++difficulty) {
    Start(difficulty, 1);
    const Log log = RunAttack(0, TimerA, 400);
    EXPECT_EQ(log, expected[difficulty]) << difficulty;
    EXPECT_EQ(bossAttackTimers[TimerA], 0) << "ends after 399";
    EXPECT_EQ(bossAttackTimers[DoorTimer], 10001) << "the doors close from frame 399";
  }
}

TEST_F(JetBlowerAttackTest, SplittersAimAtThePointTheirBurstSet) {
  RunUntilAlive();
  Frame();  // attack A's first frame: the front wing's first burst, u = 0
  int found = -1;
  for (int i = 0; i < EnemyBulletCapacity; ++i) found = enemyBullet.type[i] == 124 ? i : found;
  ASSERT_GE(found, 0);
  EXPECT_EQ(enemyBullet.param[found], 0 + 10 * 30) << "aim point 0, timing 30 - u";
  EXPECT_EQ(bossAimPointX[0], NoseX() + Real(138) + Real(840) * Cos(bossAimAngles[0])) << "840 px along the gun";
  EXPECT_EQ(bossAimPointY[0], enemy.y[Core] + Real(141) + Real(840) * Sin(bossAimAngles[0]));
}

TEST_F(JetBlowerAttackTest, LastAttackOfPhaseZeroByDifficulty) {
  // Rings (4), aimed nose fans (8, 210); Extreme: three rings of 90 from two
  // guns (323, 366, 303) in place of the rings, and its own fans (310, 301).
  const Log expected[5] = {
      {{4, 110}, {8, 42}, {210, 44}},
      {{4, 190}, {8, 110}, {210, 90}},
      {{4, 378}, {8, 154}, {210, 123}},
      {{4, 460}, {8, 132}, {210, 157}},
      {{303, 180}, {323, 180}, {366, 180}, {301, 487}, {310, 616}},
  };
  for (int difficulty = 0; difficulty < 5; ++difficulty) {
    Start(difficulty, 1);
    const Log log = RunAttack(0, TimerD, 375);
    EXPECT_EQ(log, expected[difficulty]) << difficulty;
  }
}

TEST_F(JetBlowerAttackTest, RearAndBellyFansOfPhaseOneByDifficulty) {
  // The rear fans (29) are skipped on Easy; the belly fans (45, and 4 on
  // Very Hard) come every 45 to 61 frames from frame 120.
  const Log expected[4] = {
      {{45, 80}},
      {{29, 286}, {45, 120}},
      {{29, 716}, {45, 280}},
      {{4, 280}, {29, 716}, {45, 280}},
  };
  for (int difficulty = 0; difficulty < 4; ++difficulty) {
    Start(difficulty, 1);
    const Log log = RunAttack(1, TimerD, 720);
    EXPECT_EQ(log, expected[difficulty]) << difficulty;
    EXPECT_EQ(bossAttackTimers[TimerD], 0);
  }
}

TEST_F(JetBlowerAttackTest, ExtremeSkipsTheSweepsAndTheFansOfPhaseOne) {
  // A whole cycle of phase 1 from the end of its approach: the timeline
  // starts C, D and E as 1 - EX, so on Extreme only C runs (started by B),
  // with no sweeps (43) nor rear, belly or sweeping fans (29, 45, 117).
  for (const int difficulty : {2, 4}) {
    Start(difficulty, 1);
    EnterPhaseDirectly(1, 1000);
    Log log;
    for (int f = 0; f < 3200; ++f) {
      Frame();
      LogBullets(log);
    }
    const bool extreme = difficulty == 4;
    for (const int type : {29, 43, 45, 117}) EXPECT_EQ(log.count(type) > 0, !extreme) << difficulty << " " << type;
    EXPECT_EQ(log.count(316) > 0, extreme) << "the triple fans";
    EXPECT_EQ(log.count(343) > 0, extreme) << "the beams";
  }
}

TEST_F(JetBlowerAttackTest, ExtremeBeamsGoStraightIntoTheirPoolEntries) {
  Start(4, 1);
  EnterPhaseDirectly(1, 10002);
  bossAttackTimers[TimerB] = 1;
  for (int f = 0; f < 60; ++f) {
    enemy.age[Core] = 10002;
    Frame();
  }
  EXPECT_EQ(bossAuxRealA, Real(100));
  EXPECT_EQ(bossAuxRealB, Real(100));
  for (int k = 0; k < 10; ++k) {
    const int kind = 3 <= k && k <= 7 ? 344 : 343;
    for (int j = 0; j < 6; ++j) {
      const int i = 1100 + k + 10 * j;
      EXPECT_EQ(enemyBullet.type[i], kind) << i;
      EXPECT_EQ(enemyBullet.param[i], 3000 * j) << i;
      EXPECT_NE(enemyBullet.state[i], 0) << i;
    }
  }
  // Phase 2: the beams fill the highest free entries of the top 59.
  EnterPhaseDirectly(2, 1018 + 15);
  ClearEnemyBulletPool();
  enemyBullet.state[enemyBulletLimit - 1] = 5;
  Frame();  // t = 15: c = 0
  for (int j = 0; j < 6; ++j) {
    const int i = enemyBulletLimit - 2 - j;
    EXPECT_EQ(enemyBullet.type[i], 343) << i;
    EXPECT_EQ(enemyBullet.param[i], 2800 + 3000 * j) << i;
  }
}

TEST_F(JetBlowerAttackTest, PhaseTwoRingsAreDoubledOnVeryHard) {
  for (const int difficulty : {2, 3}) {
    Start(difficulty, 1);
    EnterPhaseDirectly(2, 1018 + 140);
    ClearEnemyBulletPool();
    Frame();  // t = 140: the first ring
    const int count = difficulty == 3 ? 16 : 13;
    int n = 0;
    for (int i = 0; i < EnemyBulletCapacity; ++i) {
      if (enemyBullet.state[i] == 0) continue;
      ASSERT_EQ(enemyBullet.type[i], 102);
      ++n;
      if (difficulty != 3 || n % 2 == 0) continue;
      EXPECT_EQ(enemyBullet.x[i], enemyBullet.x[i + 1]);
      EXPECT_EQ(enemyBullet.angle[i], enemyBullet.angle[i + 1]);
      EXPECT_EQ(enemyBullet.speed[i], enemyBullet.speed[i + 1]);
    }
    EXPECT_EQ(n, count * (difficulty == 3 ? 2 : 1)) << difficulty;
  }
}

TEST_F(JetBlowerAttackTest, PhaseTwoLaunchesNoUnitsOnEasyOrExtreme) {
  for (int difficulty = 0; difficulty < 5; ++difficulty) {
    Start(difficulty, 1);
    EnterPhaseDirectly(2, 1018 + 200 - 185 * (difficulty == 4));
    Frame();  // c = 0
    const int expected = difficulty == 0 || difficulty == 4 ? 0 : 1;
    EXPECT_EQ(bossAttackTimers[RackTimer], expected) << difficulty;
    EXPECT_EQ(bossAttackTimers[BellyTimer], expected) << difficulty;
  }
}

}  // namespace
