// Gartenzauber's volleys by difficulty: the bullets of the first phase's
// first cycle by type (barrage A, turret bursts, fans and columns B, streams
// C), and which attacks the later phases use (drone launches, the streams H
// and fans I, the rings P, the spray Q, the storm R).
#include "game/stages/stage2/gartenzauber_fixture.h"

namespace {

TEST_F(GartenzauberTest, FirstCycleVolleysByDifficulty) {
  // Bullet types: below Extreme, and on Extreme.
  struct Case {
    int difficulty;
    int barrage, turret, fan, column, stream209, stream22, stream330;
  } cases[] = {
      {0, 70, 0, 36, 0, 0, 98, 0},        {1, 98, 16, 68, 26, 72, 60, 0},     {2, 196, 48, 100, 87, 112, 98, 0},
      {3, 351, 60, 114, 88, 200, 280, 0}, {4, 1144, 120, 148, 99, 0, 0, 168},
  };
  for (const Case& c : cases) {
    Start(c.difficulty, 1);
    Frame();
    const int side = bossAuxFlag;
    std::map<int, int> log;
    for (int i = 0; i < 1400 && bossCycleCount == 0; ++i) {
      Frame();
      LogBullets(log);
    }
    const bool x = c.difficulty == 4;
    EXPECT_EQ(bossCounters[ClockCounter], 139) << "a cycle ends at 1140 and starts again at 139";
    EXPECT_EQ(CountBullets(log, {x ? 325 : 29}), c.barrage) << c.difficulty;
    EXPECT_EQ(CountBullets(log, {x ? 304 : 104}), c.turret) << c.difficulty;
    EXPECT_EQ(CountBullets(log, {x ? 326 : 120}), c.fan) << c.difficulty;
    EXPECT_EQ(CountBullets(log, {x ? 323 : 117}), c.column) << c.difficulty;
    EXPECT_EQ(CountBullets(log, {209}), c.stream209) << c.difficulty;
    EXPECT_EQ(CountBullets(log, {22}), c.stream22) << c.difficulty;
    EXPECT_EQ(CountBullets(log, {330}), c.stream330) << c.difficulty;
    EXPECT_EQ(bossAuxFlag, 1 - side) << "attack B flips the side at its end";
  }
}

TEST_F(GartenzauberTest, LaterPhasesAttacksByDifficulty) {
  struct Case {
    int difficulty;
    int drones;
    bool stream, extremeFans, rings, spray, storm;
  } cases[] = {
      {0, 6, false, false, true, false, false}, {1, 10, true, false, true, true, false},
      {2, 10, true, false, true, true, false},  {3, 10, true, false, true, true, false},
      {4, 10, false, true, false, false, true},
  };
  for (const Case& c : cases) {
    Start(c.difficulty, 1);
    KillWhenHittable();
    ASSERT_EQ(bossPhase, 1);
    // Phase 1: one whole cycle of D, the moves, J and K.
    std::map<int, int> log;
    int drones = 0;
    int frames = 0;
    for (; frames < 4000 && bossCycleCount == 0 && bossPhase == 1; ++frames) {
      Frame();
      LogBullets(log);
      for (int d = 0; d < GartenzauberDroneCount; ++d) {
        const int row = GartenzauberDroneFirstRow + d;
        drones += enemy.alive[row] == 1 && enemy.age[row] == 0;
      }
    }
    ASSERT_EQ(bossCycleCount, 1) << c.difficulty << ": the cycle ends within " << frames << " frames";
    EXPECT_EQ(bossCounters[Phase1Counter], 49) << "the cycle's events repeat from clock 50";
    EXPECT_EQ(drones, c.drones) << c.difficulty;
    EXPECT_EQ(CountBullets(log, {214}) > 0, c.stream) << c.difficulty;
    EXPECT_EQ(CountBullets(log, {329}) > 0, c.extremeFans) << c.difficulty;
    EXPECT_GT(CountBullets(log, {c.difficulty == 4 ? 309 : 4}), 0) << "D";
    EXPECT_GT(CountBullets(log, {c.difficulty == 4 ? 331 : 209}), 0) << "J";
    EXPECT_GT(CountBullets(log, {c.difficulty == 4 ? 332 : 122}), 0) << "K";
    // Phase 2 up to its clock 900.
    KillWhenHittable();
    ASSERT_EQ(bossPhase, 2);
    log.clear();
    while (bossCounters[Phase2Counter] < 900 && bossPhase == 2) {
      Frame();
      LogBullets(log);
    }
    EXPECT_EQ(CountBullets(log, {8}) > 0, c.rings) << c.difficulty;
    EXPECT_EQ(CountBullets(log, {26}) > 0, c.spray) << c.difficulty;
    EXPECT_EQ(CountBullets(log, {323, 333, 366}) > 0, c.storm) << c.difficulty;
    EXPECT_LE(enemy.x[Core], Real(650)) << "held at 650 from clock 200";
  }
}

}  // namespace
