// The stage-1 spawn schedule: rows written at chosen frames, the rank and
// difficulty variants, the mid-boss pause and the shared values.
#include <gtest/gtest.h>

#include <vector>

#include "game/enemies/enemies.h"
#include "game/enemies/enemy_fixture.h"
#include "game/engine/boss_state.h"
#include "game/stages/stage1/stage1_parts.h"

namespace {

class Stage1ScheduleTest : public EnemyFixture {
 protected:
  // cameraX gets a fractional value so that spawned x positions visibly include the camera offset
  // (see 707).
  void SetUp() override {
    EnemyFixture::SetUp();
    dynamicRank = 0;
    bossPractice = 0;
    sceneAuxCounter = 0;
    midBossActive = 0;
    cameraX = Real(1000.75);
  }
  void TearDown() override {
    dynamicRank = 0;
    bossPractice = 0;
    EnemyFixture::TearDown();
  }
  // Sets sceneFrame directly and runs one schedule step, so the frames in between are never run.
  static void RunAt(int frame) {
    sceneFrame = frame;
    RunStage1Schedule();
  }
};

// One row expected after a frame: its pattern and, where given, its y.
struct RowCase {
  int frame;
  int rank;
  int row;
  int pattern;
  // Cases that leave the y unchecked give -9999.
  double y;  // < -1000: not checked
  // The activity flag that the start must raise.
  int* flag;
};

TEST_F(Stage1ScheduleTest, SingleRowStartsWriteTheirRowAndRaiseTheFlag) {
  const std::vector<RowCase> cases = {
      {630, 0, 0, 0, 235, &itemCarrierActive},  {3930, 0, 0, 0, 263, &itemCarrierActive},
      {876, 0, 5, 0, -9999, &lratActive},       {1100, 0, 6, 3, -9999, &lratActive},
      {3400, 0, 6, 4, -9999, &lratActive},      {2005, 0, 7, 0, -9999, &platonActive},
      {5820, 0, 7, 3, -9999, &platonActive},    {5975, 1, 8, 4, -9999, &platonActive},
      {5240, 0, 92, 1, 377, &lobsterActive},    {3640, 0, 52, 3, -9999, &sharkActive},
      {4678, 1, 50, 3, -9999, &sharkActive},    {4828, 1, 51, 2, -9999, &sharkActive},
      {4978, 1, 52, 1, -9999, &sharkActive},    {5128, 1, 53, 0, -9999, &sharkActive},
      {4678, 0, 50, 1, -9999, &sharkActive},    {4883, 0, 51, 2, -9999, &sharkActive},
      {5088, 0, 52, 4, -9999, &sharkActive},    {640, 0, 47, 190, 457, &archelonActive},
      {2670, 0, 41, 140, 290, &archelonActive},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.frame);
    ResetObjectTables();
    dynamicRank = c.rank;
    // The age and lock-on target are dirtied first, so the test proves that a start resets them to
    // 0 and -1.
    enemy.age[c.row] = 55;
    enemy.lockOnTarget[c.row] = 7;
    RunAt(c.frame);
    EXPECT_EQ(enemy.alive[c.row], 1);
    EXPECT_EQ(enemy.age[c.row], 0);
    EXPECT_EQ(enemy.lockOnTarget[c.row], -1);
    EXPECT_EQ(enemy.pattern[c.row], c.pattern);
    if (c.y > -1000) {
      EXPECT_EQ(enemy.y[c.row].Value(), c.y);
    }
    EXPECT_EQ(*c.flag, 1);
  }
}

TEST_F(Stage1ScheduleTest, RankPicksTheSharkAndSmallEnemyVariants) {
  struct Case {
    int rank;
    int frame;
    int row;  // -1: nothing starts in rows 50..53 and 54..89
  };
  // The first four frames belong to the other rank's shark variant, so nothing starts there. The
  // others each start one small enemy, or none.
  const Case cases[] = {
      {0, 4828, -1}, {0, 4978, -1}, {1, 4883, -1}, {1, 5088, -1},  // the other variant's frames
      {0, 4700, -1}, {0, 4800, -1}, {0, 4900, 82}, {1, 4700, 84}, {1, 4800, 83}, {1, 5600, 75},
      {0, 5453, 89}, {0, 5753, 86},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    ResetObjectTables();
    dynamicRank = c.rank;
    RunAt(c.frame);
    for (int row = 50; row < 90; ++row) EXPECT_EQ(enemy.alive[row], row == c.row ? 1 : 0) << row;
    if (c.row >= 0) {
      // The expected pattern is 5 on frames that are multiples of 100, and 6 otherwise.
      EXPECT_EQ(enemy.pattern[c.row], c.frame % 100 == 0 ? 5 : 6);
      EXPECT_EQ(enemy.heading[c.row].Value(), (Real(3) * kPi / Real(2)).Value());
      EXPECT_EQ(smallEnemy.fireInterval[c.row - SmallEnemyFirstRow], 500);
    }
  }
}

TEST_F(Stage1ScheduleTest, RankSharksWaitForAFreeRow) {
  dynamicRank = 1;
  // A live row 51 with a marker pattern must keep that pattern at the rank-1 shark's frame.
  enemy.alive[51] = 1;
  enemy.pattern[51] = 9;
  RunAt(4828);
  EXPECT_EQ(enemy.pattern[51], 9);
}

TEST_F(Stage1ScheduleTest, PlatonOfFrame5975NeedsRankAFreeRowAndNoBossPractice) {
  struct Case {
    int rank, rowBusy, practice;
    bool starts;
  };
  const Case cases[] = {{1, 0, 0, true}, {0, 0, 0, false}, {1, 1, 0, false}, {1, 0, 1, false}};
  for (const Case& c : cases) {
    ResetObjectTables();
    dynamicRank = c.rank;
    bossPractice = c.practice;
    // The value 2 marks a busy row apart from the 1 that a fresh start writes.
    enemy.alive[8] = c.rowBusy ? 2 : 0;
    RunAt(5975);
    EXPECT_EQ(enemy.alive[8], c.starts ? 1 : (c.rowBusy ? 2 : 0));
    EXPECT_EQ(platonActive, c.starts ? 1 : 0);
  }
}

TEST_F(Stage1ScheduleTest, MidBossAndItsPauseHoldBackTheGuardedStarts) {
  struct Case {
    int frame;
    int row;
    int midBoss;
    int pause;  // sceneAuxCounter before the call
    bool starts;
  };
  // At 3400, a pause of 1 still blocks the start, so the check comes before the countdown. At 3640
  // the same pause lets it start, so the check comes after it. At 3520 a pause of 5 only drops to
  // 4.
  const Case cases[] = {
      {3400, 6, 0, 0, true},  {3400, 6, 1, 0, false}, {3400, 6, 0, 1, false},  // tested before the countdown
      {3520, 5, 0, 5, false}, {3640, 52, 0, 1, true},                          // tested after it
      {3830, 50, 0, 2, false}, {4050, 51, 1, 0, false}, {4050, 51, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    ResetObjectTables();
    midBossActive = c.midBoss;
    sceneAuxCounter = c.pause;
    RunAt(c.frame);
    EXPECT_EQ(enemy.alive[c.row], c.starts ? 1 : 0);
    // The pause counter drops by one per call and stops at zero.
    EXPECT_EQ(sceneAuxCounter, c.pause > 0 ? c.pause - 1 : 0);
  }
  // The small enemy of frame 3400 is not held back.
  EXPECT_EQ(enemy.alive[56], 0);
  // The loop's last case left row 56 empty. Here a mid-boss is active, yet the frame-3400 small
  // enemy still starts.
  ResetObjectTables();
  midBossActive = 1;
  RunAt(3400);
  EXPECT_EQ(enemy.alive[56], 1);
}

TEST_F(Stage1ScheduleTest, CarrierAndBossStarts) {
  // Both values are preset so that the test proves frame 1230 clears bossAuxValue and frame 5841
  // clears setPieceTimer.
  bossAuxValue = 77;
  RunAt(1230);
  EXPECT_EQ(stageEventFlag, 1);
  EXPECT_EQ(bossAuxValue, 0);
  setPieceTimer = 99;
  RunAt(5841);
  EXPECT_EQ(bossActive, 1);
  EXPECT_EQ(setPieceTimer, 0);
}

TEST_F(Stage1ScheduleTest, Frame2260StartsPlatonAndArchelonWhenRow7IsFree) {
  RunAt(2260);
  EXPECT_EQ(enemy.alive[8], 1);
  EXPECT_EQ(enemy.pattern[8], 1);
  EXPECT_EQ(enemy.alive[49], 1);
  EXPECT_EQ(enemy.pattern[49], 140);
  // The Platon in row 8 starts regardless, but the Archelon in row 49 needs row 7 to be free.
  EXPECT_EQ(enemy.y[49].Value(), 524);

  ResetObjectTables();
  enemy.alive[7] = 1;
  RunAt(2260);
  EXPECT_EQ(enemy.alive[8], 1);
  EXPECT_EQ(enemy.alive[49], 0);
}

TEST_F(Stage1ScheduleTest, FiringIntervalsFollowTheDifficulty) {
  struct Case {
    int easy, normal, veryHard;
    int archelon640, archelon2410, small3403, small4206, sparrow528;
  };
  // The columns are the patterns or fire intervals of rows started at 640, 2410, 3403, 4206 and
  // 528. Normal and Easy scale the Hard values, but not exactly: at 4206 the values are 226, 453
  // and 906. Only Very Hard changes the Sparrow's value.
  const Case cases[] = {
      {0, 0, 0, 190, 140, 170, 226, 140},  // Hard
      {0, 1, 0, 380, 280, 340, 453, 140},  // Normal: the Sparrow doubles its own
      {1, 0, 0, 760, 560, 680, 906, 140},  // Easy
      {0, 0, 1, 90, 70, 110, 149, 60},     // Very Hard
  };
  for (const Case& c : cases) {
    ResetObjectTables();
    easyFlag = c.easy;
    normalFlag = c.normal;
    veryHardFlag = c.veryHard;
    // The tables are not reset between these calls, since each frame writes its own rows.
    RunAt(640);
    RunAt(2410);
    RunAt(3403);
    RunAt(4206);
    RunAt(528);
    EXPECT_EQ(enemy.pattern[47], c.archelon640);
    EXPECT_EQ(enemy.pattern[43], c.archelon2410);
    EXPECT_EQ(smallEnemy.fireInterval[63 - SmallEnemyFirstRow], c.small3403);
    EXPECT_EQ(smallEnemy.fireInterval[70 - SmallEnemyFirstRow], c.small4206);
    EXPECT_EQ(sparrowFireInterval[0], c.sparrow528);
  }
}

TEST_F(Stage1ScheduleTest, SmallEnemyRowsCarryTheirFields) {
  // Row 54's x, heading and route time are preset to show which fields frame 3539 leaves alone.
  smallEnemy.routeTime[54 - SmallEnemyFirstRow] = 1234;
  enemy.x[54] = Real(-5);
  enemy.heading[54] = Real(2);
  RunAt(3403);
  RunAt(3539);
  const int n63 = 63 - SmallEnemyFirstRow;
  EXPECT_EQ(enemy.pattern[63], 0);
  EXPECT_EQ(smallEnemy.kind[n63], 0);
  EXPECT_EQ(smallEnemy.routeTime[n63], 46);
  EXPECT_EQ(smallEnemy.drawGroup[n63], 0);
  // The expected x is 688 past the camera, 1688.75 with the fixture's camera.
  EXPECT_EQ(enemy.x[63].Value(), (cameraX + Real(688)).Value());
  EXPECT_EQ(enemy.y[63].Value(), 413);
  EXPECT_EQ(enemy.heading[63].Value(), (kPi - kPi / Real(9)).Value());
  EXPECT_EQ(smallEnemiesActive[0], 1);
  // Frame 3539 writes only the pattern, y and interval of its fields.
  EXPECT_EQ(enemy.pattern[54], 1);
  EXPECT_EQ(enemy.y[54].Value(), 412);
  EXPECT_EQ(enemy.x[54].Value(), -5);
  EXPECT_EQ(enemy.heading[54].Value(), 2);
  EXPECT_EQ(smallEnemy.routeTime[54 - SmallEnemyFirstRow], 1234);

  // A group-1 row raises the other flag.
  RunAt(4244);
  EXPECT_EQ(enemy.alive[82], 1);
  EXPECT_EQ(smallEnemy.drawGroup[82 - SmallEnemyFirstRow], 1);
  EXPECT_EQ(smallEnemy.routeTime[82 - SmallEnemyFirstRow], 10000);
  EXPECT_EQ(enemy.y[82].Value(), 516);
  EXPECT_EQ(smallEnemiesActive[1], 1);
}

TEST_F(Stage1ScheduleTest, FiftyFrameWavesTruncateTheirPhaseAges) {
  const int first[] = {11, 11, 46, 81, 116};
  const int second[] = {56, 56, 91, 126, 161};
  // Wave k starts rows 68 - k and 63 - k. After the first two waves, the expected route times grow
  // by 35 per wave.
  for (int k = 0; k < 5; ++k) {
    RunAt(4790 + 50 * k);
    RunAt(4769 + 50 * k);
    EXPECT_EQ(smallEnemy.routeTime[68 - k - SmallEnemyFirstRow], first[k]) << k;
    EXPECT_EQ(smallEnemy.routeTime[63 - k - SmallEnemyFirstRow], second[k]) << k;
    EXPECT_EQ(enemy.pattern[68 - k], 3);
    EXPECT_EQ(enemy.pattern[63 - k], 4);
  }
  // Frame 4990 also starts row 71 after the wave's row 64.
  EXPECT_EQ(enemy.alive[71], 1);
  EXPECT_EQ(enemy.pattern[71], 8);
}

TEST_F(Stage1ScheduleTest, SparrowWavesTakeTheFirstFreeRow) {
  struct Case {
    int frame;
    // Busy rows use 3, not 1, so they stay apart from the new start.
    int busyRows;  // rows 20 .. 20 + busyRows - 1 taken first
    int heading;
    double speed;
    double x, y;
    int route, turnTarget, interval;
  };
  const Case cases[] = {
      {528, 0, -2, 3.4, 690, 330, 0, 130, 140},
      {1250, 3, 51, 3.7, 532, -48, 0, 130, 120},
      {846, 0, 0, 6.1, 690, 475, 1, 0, 140},
      {846, 1, 0, 6.1, 690, 325, 1, 0, 140},  // the height depends on the row found
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    ResetObjectTables();
    for (int i = 0; i < c.busyRows; ++i) enemy.alive[20 + i] = 3;
    RunAt(c.frame);
    // The Sparrow tables are indexed by the offset from row 20, which foundIndex returns, not by
    // the enemy row.
    const int i = c.busyRows;
    const int row = 20 + i;
    EXPECT_EQ(foundIndex, i);
    EXPECT_EQ(enemy.alive[row], 1);
    EXPECT_EQ(enemy.heading[row].Value(), c.heading);
    EXPECT_NEAR(enemy.speed[row].Value(), c.speed, 1e-6);
    EXPECT_EQ(enemy.x[row].Value(), c.x);
    EXPECT_EQ(enemy.y[row].Value(), c.y);
    EXPECT_EQ(sparrowRoute[i], c.route);
    EXPECT_EQ(sparrowTurnTarget[i], c.turnTarget);
    EXPECT_EQ(sparrowFireInterval[i], c.interval);
    EXPECT_EQ(sparrowTier[i], 0);
    EXPECT_EQ(sparrowActive, 1);
  }
}

TEST_F(Stage1ScheduleTest, AFullSparrowRangeSpawnsNothing) {
  // All twenty Sparrow rows are taken, so the search ends with foundIndex at 20 and no row is
  // written.
  for (int row = 20; row < 40; ++row) enemy.alive[row] = 2;
  RunAt(528);
  EXPECT_EQ(foundIndex, 20);
  EXPECT_EQ(sparrowActive, 0);
  for (int row = 20; row < 40; ++row) EXPECT_EQ(enemy.alive[row], 2);
}

TEST_F(Stage1ScheduleTest, PlatonHoldsBackTheLaterSparrowWaves) {
  // An active Platon blocks the Sparrow wave of frame 2340. Clearing the flag lets the same frame
  // start it.
  platonActive = 1;
  RunAt(2340);
  EXPECT_EQ(enemy.alive[20], 0);
  platonActive = 0;
  RunAt(2340);
  EXPECT_EQ(enemy.alive[20], 1);
  // 2580 is a frame of both waves: two Sparrows.
  ResetObjectTables();
  RunAt(2580);
  // Both waves share frame 2580, so the two Sparrows fill offsets 0 and 1 in wave order, with
  // routes 1 and 3.
  EXPECT_EQ(sparrowRoute[0], 1);
  EXPECT_EQ(sparrowRoute[1], 3);
}

TEST_F(Stage1ScheduleTest, SharedValuesComeFirst) {
  player.bulletBasePoints[0] = Real(250.9);
  player.bulletBasePoints[1] = Real(250.9);
  player.score[0] = 0x1'8000'0000LL;
  player.score[1] = 0x8000'0001LL;
  player.liveNormalShots[0] = 2;
  player.liveNormalShots[1] = 3;
  player.liveLockShots[0] = 1;
  player.liveLockShots[1] = 0;
  RunAt(1);
  // 250.9 truncates to 250.
  EXPECT_EQ(topMultiplier, 250);
  EXPECT_EQ(scoreSeed, 1);  // low halves 0x80000000 + 0x80000001 wrap to 1
  // Live shots are summed over both sides: 2 + 3 normal and 1 + 0 lock.
  EXPECT_EQ(normalShotsAlive, 5);
  EXPECT_EQ(lockShotsAlive, 1);
}

}  // namespace
