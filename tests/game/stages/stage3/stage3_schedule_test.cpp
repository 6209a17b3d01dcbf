// The stage-3 spawn schedule: the log of started rows on each of its three
// clocks at dynamicRank 0 against a log worked out from the timetable apart
// from the code, the rank gates, the conditions that skip a start (never
// delay it), two spawns on one frame, a full range of small craft, the fire
// intervals by difficulty, the mid-boss's start, and a boss practice, whose
// clocks lie past every entry.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/enemies/enemies.h"
#include "game/enemies/enemy_fixture.h"
#include "game/engine/boss_state.h"
#include "game/stages/stage3/stage3_parts.h"
#include "tests/game/stages/stage3/stage3_schedule_log.h"
#include "tests/support/spawn_log.h"

namespace {

class Stage3ScheduleTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    stageNumber = 3;
    dynamicRank = 0;
  }
  void TearDown() override {
    dynamicRank = 0;
    sceneAuxCounter = sceneSubFrame = 0;
    EnemyFixture::TearDown();
  }
  // No enemy on screen: every row free with its fields marked, every flag
  // down, the camera and scenery at fixed points.
  static void ClearScreen() {
    EmptyScreenWithMarks();
    cameraX = Real(1000.75);
    sceneryX = Real(300.5);
    sceneryY = Real(50.25);
    cameraY = Real(40.5);
  }
  static void RunAt(int f, int a = 0, int s = 0) {
    sceneFrame = f;
    sceneAuxCounter = a;
    sceneSubFrame = s;
    RunStage3Schedule();
  }
};

bool In(int row, int first, int count) { return row >= first && row < first + count; }

// The type of a started row and the flag its start raised.
struct Started {
  const char* type;
  int flag;
};
Started TypeOf(int row) {
  if (In(row, SmallEnemyFirstRow, SmallEnemyCount)) {
    return {"small", smallEnemiesActive[smallEnemy.drawGroup[row - SmallEnemyFirstRow]]};
  }
  if (In(row, GriffonFirstRow, GriffonCount)) {
    return belcraftActive > 0 ? Started{"belcraft", belcraftActive} : Started{"griffon", griffonActive};
  }
  if (In(row, LobsterFirstRow, LobsterCount) && lobsterActive > 0) return {"lobster", lobsterActive};
  if (In(row, GargoyleFirstRow, GargoyleCount)) return {"gargoyle", gargoyleActive};
  if (In(row, ItemCarrierFirstRow, ItemCarrierCount)) return {"carrier", itemCarrierActive};
  if (In(row, GrizzlyFirstRow, GrizzlyCount)) return {"grizzly", grizzlyActive};
  if (row == BreamRow) return {"bream", breamActive};
  if (In(row, BelugaFirstRow, BelugaCount)) return {"beluga", belugaActive};
  if (In(row, GurnardFirstRow, GurnardCount)) return {"gurnard", gurnardActive};
  if (In(row, MarlinFirstRow, MarlinCount)) return {"marlin", marlinActive};
  return {"?", 0};
}

std::string SmallCraftLine(int clock, int row) {
  const int i = row - SmallCraftFirstRow;
  const std::string head = std::to_string(clock);
  const std::string where = " v" + LoggedField(enemy.speed[row]) + " x" + LoggedField(enemy.x[row]) + " y" + LoggedField(enemy.y[row]);
  if (enemy.alive[row] == RoadRunnerKind) {
    EXPECT_EQ(roadRunnerActive, 1);
    const int t = roadRunnerRouteTimer[i];
    return head + " roadrunner " + std::to_string(row) + " p" + std::to_string(enemy.pattern[row]) + " h" +
           LoggedField(enemy.heading[row]) + where + " c" + std::to_string(roadRunnerFireCounter[i]) + " r" + LoggedField(t);
  }
  EXPECT_EQ(sparrowActive, 1);
  return head + " sparrow " + std::to_string(row) + " h" + std::to_string(TruncInt(enemy.heading[row])) + where +
         " p" + std::to_string(sparrowRoute[i]) + " t" + std::to_string(sparrowTier[i]) + " u" +
         std::to_string(sparrowTurnTarget[i]) + " f" + std::to_string(sparrowFireInterval[i]);
}

// One line for every row started in the frame, in row order.
void LogStarts(int clock, std::vector<std::string>& log) {
  for (int row = 0; row < EnemyCapacity; ++row) {
    if (enemy.alive[row] == 0) continue;
    EXPECT_EQ(enemy.age[row], 0) << row;
    EXPECT_EQ(enemy.lockOnTarget[row], -1) << row;
    if (In(row, SmallCraftFirstRow, SparrowCount)) {
      log.push_back(SmallCraftLine(clock, row));
      continue;
    }
    const Started s = TypeOf(row);
    EXPECT_EQ(s.flag, 1) << "the flag of row " << row << " at " << clock;
    std::string line = std::to_string(clock) + " " + s.type + " " + std::to_string(row) + " " +
                       std::to_string(enemy.pattern[row]) + " " + LoggedField(enemy.x[row]) + " " + LoggedField(enemy.y[row]) +
                       " " + LoggedField(enemy.heading[row]);
    const int n = row - SmallEnemyFirstRow;
    if (In(row, SmallEnemyFirstRow, SmallEnemyCount)) {
      line += " k" + std::to_string(smallEnemy.kind[n]) + " g" + std::to_string(smallEnemy.drawGroup[n]) + " f" +
              std::to_string(smallEnemy.fireInterval[n]) + " r" + std::to_string(smallEnemy.routeTime[n]);
    }
    log.push_back(line);
  }
}

template <size_t N>
void ExpectLog(const std::vector<std::string>& log, const char* const (&expected)[N]) {
  ASSERT_EQ(log.size(), N);
  for (size_t i = 0; i < N; ++i) EXPECT_EQ(log[i], expected[i]) << "line " << i;
}

TEST_F(Stage3ScheduleTest, StageFrameLogAtRank0) {
  std::vector<std::string> log;
  auto runFrame = [&log](int f) {
    ClearScreen();
    playFrame = f - 300;
    RunAt(f);
    LogStarts(f, log);
  };
  for (int f = Stage3HandOverFrame; f <= Stage3JoinFrame; ++f) runFrame(f);
  for (int f = Stage3JoinTarget; f <= 9300; ++f) runFrame(f);
  ExpectLog(log, kFrameLog);
}

TEST_F(Stage3ScheduleTest, RunLogAtRank0) {
  std::vector<std::string> log;
  for (int a = 1; a < Stage3DescentAux; ++a) {
    ClearScreen();
    playFrame = 5000 + a;
    RunAt(12000 + a, a, 0);
    LogStarts(a, log);
  }
  ExpectLog(log, kRunLog);
}

TEST_F(Stage3ScheduleTest, SubFrameLogAtRank0) {
  std::vector<std::string> log;
  for (int s = 1; s <= 5400; ++s) {
    ClearScreen();
    playFrame = 5500 + s;
    RunAt(13000 + s, Stage3DescentAux + s, s);
    LogStarts(s, log);
  }
  ExpectLog(log, kSubLog);
}

// Stage frames 571 to 2609 never occur; a boss practice starts all three
// clocks past every entry, so nothing ever starts.
TEST_F(Stage3ScheduleTest, BossPracticeStartsNothing) {
  for (int n = 0; n < 6000; ++n) {
    ClearScreen();
    RunAt(Stage3BossPracticeFrame + n, Stage3BossPracticeFrame + n, Stage3BossPracticeSubFrame + n);
    for (int row = 0; row < EnemyCapacity; ++row) ASSERT_EQ(enemy.alive[row], 0) << row << " at " << n;
    ASSERT_EQ(midBossActive, 0);
  }
}

// The rank adds starts (R >= 1, 2, 4) and shortens the steps of some waves
// (R >= 3): the number of rows started at a clock by rank.
TEST_F(Stage3ScheduleTest, RankGates) {
  struct Case {
    const char* what;
    int f, a, s;
    int started[5];  // at rank 0 .. 4
  };
  const Case cases[] = {
      {"the Griffon of 2730", 2730, 0, 0, {0, 1, 1, 1, 1}},
      {"the Griffon of 2750", 2750, 0, 0, {1, 1, 1, 1, 1}},
      {"the third Griffon of 2820", 2860, 0, 0, {0, 0, 1, 1, 1}},
      {"the small enemy of 2627", 2627, 0, 0, {0, 0, 0, 0, 1}},
      {"the small enemy of sub 1870", 13000, 10300, 1870, {0, 0, 1, 1, 1}},
      {"the third Griffon of sub 1960", 13000, 10300, 2020, {0, 0, 0, 0, 1}},
      {"the fourth Griffon of sub 2380", 13000, 10300, 2440, {2, 2, 2, 2, 3}},
      {"the Sparrows of sub 3954..3984", 13000, 10300, 3954, {1, 1, 2, 2, 2}},
      {"RoadRunners of a 260: f mod 14", 12320, 300, 0, {1, 1, 1, 0, 0}},
      {"RoadRunners of a 260: f mod 12", 12324, 300, 0, {0, 0, 0, 1, 1}},
      {"RoadRunners of a 10200: f mod 10", 12330, 10250, 0, {1, 1, 1, 0, 0}},
      {"RoadRunners of a 10200: f mod 8", 12328, 10250, 0, {0, 0, 0, 1, 1}},
      {"aimed Sparrows of sub 180: s mod 15", 13000, 10300, 195, {1, 1, 1, 0, 0}},
      {"aimed Sparrows of sub 180: s mod 10", 13000, 10300, 190, {0, 0, 0, 1, 1}},
      {"aimed Sparrows of sub 560: s mod 12", 13000, 10300, 564, {0, 0, 0, 1, 1}},
      {"aimed Sparrows of sub 1250: s mod 10", 13000, 10300, 1270, {0, 0, 0, 1, 1}},
      {"the paired RoadRunners up to 4700", 13000, 10300, 4696, {2, 2, 2, 2, 2}},
      {"the paired RoadRunners up to 4750", 13000, 10300, 4720, {0, 0, 0, 2, 2}},
  };
  for (const Case& c : cases) {
    for (int rank = 0; rank <= 4; ++rank) {
      ClearScreen();
      dynamicRank = rank;
      RunAt(c.f, c.a, c.s);
      int n = 0;
      for (int row = 0; row < EnemyCapacity; ++row) n += enemy.alive[row] > 0 ? 1 : 0;
      EXPECT_EQ(n, c.started[rank]) << c.what << " at rank " << rank;
    }
  }
}

// A condition that holds back a start skips it: once the condition clears,
// the skipped starts are not made up, the later ones come on time.
TEST_F(Stage3ScheduleTest, ConditionsSkipStartsAndNeverDelayThem) {
  struct Case {
    const char* what;
    int* flag;       // the flag of the running enemy that holds the starts back
    int f, s;        // the first held frame, and the one after the flag drops
    int later;       // a held-back start's later frame
    int row;         // -1: a Sparrow
  };
  const Case cases[] = {
      {"Griffons while a Lobster runs", &lobsterActive, 5600, 0, 5624, 44},
      {"Gurnards while the Bream lives", &breamActive, 8560, 0, 8700, 50},
      {"the Sparrow stream while the Bream lives", &breamActive, 8604, 0, 8622, -1},
      {"the sub-frame's Griffons while the Bream lives", &breamActive, 13000, 2740, 2780, 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool sub = c.s > 0;
    ClearScreen();
    *c.flag = 1;
    RunAt(c.f, sub ? 10300 : 0, c.s);
    int started = 0;
    for (int row = 0; row < EnemyCapacity; ++row) started += enemy.alive[row] > 0 ? 1 : 0;
    EXPECT_EQ(started, 0) << "held back";
    ClearScreen();
    RunAt(sub ? c.f : c.f + 1, sub ? 10300 : 0, sub ? c.s + 1 : 0);
    EXPECT_EQ(enemy.alive[c.row < 0 ? SmallCraftFirstRow : c.row], 0) << "not made up a frame later";
    ClearScreen();
    RunAt(sub ? c.f : c.later, sub ? 10300 : 0, sub ? c.later : 0);
    const int row = c.row < 0 ? SmallCraftFirstRow : (sub ? c.row + 1 : c.row + 1);
    EXPECT_EQ(enemy.alive[row], 1) << "the next start on time";
  }
}

TEST_F(Stage3ScheduleTest, RowAndLifeConditions) {
  struct Case {
    const char* what;
    int s;
    int busyRow, busyAlive;  // a row alive, or -1
    int lobsterLife;         // lobsterInstance.secondLifeFrames of the busy Lobster
    int breamLife;           // breamSecondLifeTimer[0]
    int row;                 // the row that starts, or -1 (a Sparrow in row 20)
    bool starts;
  };
  const Case cases[] = {
      {"Gargoyle 460, row 92 free", 460, -1, 0, 0, 0, 92, true},
      {"Gargoyle 460, row 92 busy", 460, 92, 1, 0, 0, 92, false},
      {"Gargoyle 1120, Belcraft in 41", 1120, 41, 1, 0, 0, 92, false},
      {"Gargoyle 1350, Belcraft in 42", 1350, 42, 1, 0, 0, 94, false},
      {"Bream 2490, Lobster 92 in its first life", 2490, 92, 1, 0, 0, BreamRow, false},
      {"Bream 2490, Lobster 92 in its second life", 2490, 92, 1, 1, 0, BreamRow, true},
      {"Griffon 2380, Lobster 92 in its first life", 2380, 92, 1, 0, 0, 44, false},
      {"Sparrows 1010, Bream in its first life", 1020, -1, 0, 0, 0, -1, false},
      {"Sparrows 1010, Bream 50 frames into its second", 1020, -1, 0, 0, 50, -1, false},
      {"Sparrows 1010, Bream 51 frames into its second", 1020, -1, 0, 0, 51, -1, true},
      {"Sparrows 1010, row 41 busy", 1020, 41, 1, 0, 51, -1, false},
      {"Sparrows 3630, Lobster 91 in its first life", 3630, 91, 1, 0, 0, -1, false},
      {"Sparrows 3630, Lobster 91 in its second life", 3630, 91, 1, 1, 0, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearScreen();
    if (c.busyRow >= 0) enemy.alive[c.busyRow] = c.busyAlive;
    if (c.busyRow == 91 || c.busyRow == 92) lobsterInstance.secondLifeFrames[c.busyRow - LobsterFirstRow] = c.lobsterLife;
    breamSecondLifeTimer[0] = c.breamLife;
    RunAt(13000, 10300, c.s);
    const int row = c.row < 0 ? SmallCraftFirstRow : c.row;
    EXPECT_EQ(enemy.alive[row] == 1 && enemy.age[row] == 0, c.starts);
  }
}

// Two spawns on one frame take consecutive free rows in the stated order;
// the downward RoadRunners take the highest free rows; a full range drops
// the spawn.
TEST_F(Stage3ScheduleTest, TwoSpawnsOnOneFrameTakeTheNextFreeRowsInTurn) {
  ClearScreen();
  enemy.alive[20] = enemy.alive[22] = 1;
  RunAt(2640);  // the first pair (tier 1) before the second (tier 1, slower)
  EXPECT_EQ(enemy.y[21], Real(163));
  EXPECT_EQ(enemy.y[23], Real(115));

  ClearScreen();
  RunAt(13000, 10300, 3790);  // the upper line first
  EXPECT_EQ(enemy.y[20], Real(45528 - 12 * 3790));
  EXPECT_EQ(enemy.y[21], Real(45853 - 12 * 3790));

  ClearScreen();
  enemy.alive[39] = 2;
  RunAt(13000, 10300, 4480);  // f mod 8 = 0
  EXPECT_EQ(enemy.alive[38], RoadRunnerKind);
  EXPECT_EQ(enemy.x[38], Real(240));
  EXPECT_EQ(enemy.pattern[38], 1);
  EXPECT_EQ(enemy.alive[37], RoadRunnerKind);
  EXPECT_EQ(enemy.x[37], Real(510));
  EXPECT_EQ(enemy.pattern[37], 2);
  EXPECT_EQ(roadRunnerFireCounter[17], 0);
  ClearScreen();
  RunAt(13000 + 8, 10300, 4488);  // k = 1: every other member fires at once
  EXPECT_EQ(roadRunnerFireCounter[19], 24);
  EXPECT_EQ(enemy.heading[39], Real(kUnwritten)) << "heading, speed and y are not written";

  ClearScreen();
  for (int row = SmallCraftFirstRow; row < SmallCraftFirstRow + SparrowCount; ++row) enemy.alive[row] = 2;
  RunAt(2640);
  RunAt(6540);
  EXPECT_EQ(sparrowActive, 0);
  EXPECT_EQ(roadRunnerActive, 0);
}

// Easy and Normal lengthen the small enemies' fire intervals by D = 3E + N +
// 1 or D2 = 4E + 2N + 1; a few intervals are not scaled.
TEST_F(Stage3ScheduleTest, FireIntervalsByDifficulty) {
  struct Case {
    int easy, normal, veryHard, extreme;
    int scaled, scaled2, plain, fixed;  // rows 69 (f 2920), 81 (s 1364), 89 (f 2748), 54 (f 2611)
  };
  const Case cases[] = {
      {0, 0, 0, 0, 120, 60, 120, 5},  {0, 0, 0, 1, 120, 60, 120, 5}, {0, 0, 1, 0, 70, 70, 70, 5},
      {0, 1, 0, 0, 240, 180, 120, 5}, {1, 0, 0, 0, 480, 300, 120, 5},
  };
  auto interval = [](int row) { return smallEnemy.fireInterval[row - SmallEnemyFirstRow]; };
  for (const Case& c : cases) {
    SetDifficulty(c.easy, c.normal, c.veryHard, c.extreme);
    ClearScreen();
    RunAt(2920);
    RunAt(2748);
    RunAt(2611);
    RunAt(13000, 10300, 1364);
    EXPECT_EQ(interval(69), c.scaled);
    EXPECT_EQ(interval(81), c.scaled2);
    EXPECT_EQ(interval(89), c.plain);
    EXPECT_EQ(interval(54), c.fixed);
  }
}

TEST_F(Stage3ScheduleTest, MidBossStartsAfterItsCarriers) {
  ClearScreen();
  for (const int row : {10, 15, 19, 70, 82}) {
    enemy.alive[row] = 1;
    enemy.flashTimer[row] = 3;
  }
  enemy.alive[83] = 1;
  RunAt(CameloStartFrame);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(enemy.alive[95 + i], 1);
    EXPECT_EQ(enemy.pattern[95 + i], 10 + i);
  }
  EXPECT_EQ(marlinActive, 1);
  EXPECT_EQ(midBossActive, 1);
  EXPECT_EQ(setPieceTimer, 0);
  for (const int row : {15, 19, 70, 82}) {
    EXPECT_EQ(enemy.alive[row], 0) << row;
    EXPECT_EQ(enemy.flashTimer[row], 0) << row;
  }
  EXPECT_EQ(enemy.age[10], 0);
  EXPECT_EQ(enemy.lockOnTarget[10], -1);
  EXPECT_EQ(enemy.alive[83], 1) << "the small enemies keep their rows";
}

}  // namespace
