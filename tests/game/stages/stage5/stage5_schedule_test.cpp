// The stage-5 spawn schedule on an empty screen (every row free with its
// fields marked, the camera and scenery at fixed points): the fixed starts
// of both timelines with their rows, flags and fields, the starts held back
// by a busy row, the mid-boss or the Scorpion, the formations' cells, and
// the waves: the first free row, a full table that drops its spawn without
// catching up, the rank's longer waves, the Very Hard step, the RoadRunner
// column from the top rows.
#include <string>
#include <vector>

#include "game/enemies/enemies.h"
#include "game/enemies/enemy_fixture.h"
#include "game/engine/boss_state.h"
#include "game/stages/stage5/bale.h"
#include "game/stages/stage5/leo.h"
#include "game/stages/stage5/stage5_parts.h"
#include "tests/support/spawn_log.h"

namespace {

class Stage5ScheduleTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    stageNumber = 5;
    Empty();
  }
  void TearDown() override {
    dynamicRank = 0;
    sceneAuxCounter = 0;
    ClearBossCounters();
    EnemyFixture::TearDown();
  }
  // No enemy on screen, the camera and scenery at fixed points.
  static void Empty() {
    EmptyScreenWithMarks();
    cameraX = Real(100600.75);
    sceneryX = Real(100500.5);
    cameraY = Real(33.5);
    sceneryY = Real(50.25);
  }
  // The schedule of stage frame f and second timeline e.
  static void RunAt(int f, int e) {
    sceneFrame = f;
    sceneAuxCounter = e;
    playFrame = f + 4321;
    RunStage5Schedule();
  }
  // The rows the last frame started (age 0, no lock-on target).
  static std::vector<int> Started() {
    std::vector<int> rows;
    for (int row = 0; row < EnemyCapacity; ++row) {
      if (enemy.age[row] == 0 && enemy.lockOnTarget[row] == -1) rows.push_back(row);
    }
    return rows;
  }
  // "alive pattern x y" of a row.
  static std::string Fields(int row) {
    return std::to_string(enemy.alive[row]) + " " + std::to_string(enemy.pattern[row]) + " " +
           LoggedField(enemy.x[row]) + " " + LoggedField(enemy.y[row]);
  }
};

struct FixedCase {
  const char* what;
  int f, e;
  void (*setup)();
  std::vector<int> rows;
  const int* flag;
  std::string first;  // Fields of the first row
};

TEST_F(Stage5ScheduleTest, FixedStartsOnBothTimelines) {
  auto none = [] {};
  const FixedCase cases[] = {
      {"Goat ahead on the ground", 1020, 0, none, {4}, &goatActive, "1 3 101703 460"},
      {"SeaHound", 1800, 0, none, {6}, &seaHoundActive, "1 2 - -"},
      {"Bustard group", 5100, 0, none, {92}, &bustardActive, "1 0 740 -70"},
      {"Bustard group held by row 44", 5100, 0, [] { enemy.alive[44] = 1; }, {}, nullptr, ""},
      {"Bustard 5115 held by row 46 only", 5115, 0, [] { enemy.alive[44] = 1; }, {93}, &bustardActive, "1 1 740 630"},
      {"Bustard 5115 held by row 46", 5115, 0, [] { enemy.alive[46] = 1; }, {}, nullptr, ""},
      {"Belcraft into free rows", 4120, 0, [] { enemy.alive[43] = 1; }, {42, 44}, &belcraftActive, "1 2 - -"},
      {"Bale", BaleStartFrame, 0, none, {10}, &midBossActive, ""},
      {"Alligator", 6905, 0, none, {93}, &alligatorActive, "1 3 - -"},
      {"Bustard gate A", 20000, 65, none, {92}, &bustardActive, "1 0 740 -60"},
      {"gate A, the mid-boss fights", 20000, 65,
       [] {
         midBossActive = 1;
         bossTimeLimit = 100;
         enemy.age[10] = 100;
       },
       {}, nullptr, ""},
      {"gate A, the mid-boss out of time", 20000, 65,
       [] {
         midBossActive = 1;
         bossTimeLimit = 100;
         enemy.age[10] = 101;
       },
       {92}, &bustardActive, "1 0 740 -60"},
      {"gate B, the Scorpion", 20000, 2285, [] { scorpionActive = 1; }, {}, nullptr, ""},
      {"gate B, the Scorpion's row aged", 20000, 2285,
       [] {
         scorpionActive = 1;
         enemy.age[7] = 10001;
       },
       {97}, &bustardActive, "1 5 770 360"},
      {"M958 on the scenery", 20000, 1140, none, {2}, &m958Active, "1 0 101904 1320"},
      {"Scorpion on the scenery", 20000, 1840, none, {7}, &scorpionActive, "1 1 101604 2100"},
      {"Brae", 20000, 940, none, {51}, &braeActive, "1 5 - 340"},
      {"Bandicoot column", 20000, 3805, none, {43, 44, 45, 46, 47, 48, 49}, &bandicootActive, "1 0 101345 -169"},
      {"Bandicoots up the slope", 20000, 4490, none, {40, 41}, &bandicootActive, "1 14 100800 870"},
      {"Bandicoots held by row 7", 20000, 5665, [] { enemy.alive[7] = 1; }, {}, nullptr, ""},
      {"item carrier", 20000, 6035, none, {1}, &itemCarrierActive, "1 0 - 364"},
      {"leo", 20000, 6186, none, {2}, &leoActive, "1 0 - -"},
  };
  for (const FixedCase& c : cases) {
    SCOPED_TRACE(c.what);
    Empty();
    c.setup();
    RunAt(c.f, c.e);
    EXPECT_EQ(Started(), c.rows);
    if (c.flag != nullptr) {
      EXPECT_EQ(*c.flag, 1);
    }
    if (!c.rows.empty() && !c.first.empty()) {
      EXPECT_EQ(Fields(c.rows[0]), c.first);
    }
  }
  // The second Bandicoot up the slope: the truncated camera x and scenery y
  // plus the real offset, 780 px along -0.46 rad from (200, 820).
  Empty();
  RunAt(20000, 4490);
  EXPECT_EQ(enemy.x[41], Real(100600) + (Real(200) + Real(780) * Cos(Real(-0.46))));
  EXPECT_EQ(enemy.y[41], Real(50) + (Real(820) + Real(780) * Sin(Real(-0.46))));
  EXPECT_EQ(enemy.pattern[41], 15);
}

TEST_F(Stage5ScheduleTest, FormationCells) {
  struct Case {
    int f, e, row, kind, group, fire, routeTime;
    std::string fields;
  };
  const Case cases[] = {
      // Column 0's cell k 6 (its cells 4 and 5 left out), with the extra 51.
      {266, 0, 58, 1, 1, 110, 9999, "1 32 3001 877"},
      // Column 1's cell k 6: 30 + 86 x 6 + 49 + 51.
      {266, 0, 64, 0, 1, 19, 9999, "1 32 2996 932"},
      // The third column's cell k 3.
      {2053, 0, 65, 1, 1, 90, 440, "1 3 3733 987"},
      {1476, 0, 89, 3, 0, 57, 0, "1 2 2938 906"},
      {2460, 2460, 84, 1, 1, 120, 9999, "1 36 102698 2253"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    Empty();
    RunAt(c.f, c.e);
    const int n = c.row - SmallEnemyFirstRow;
    EXPECT_EQ(smallEnemy.kind[n], c.kind);
    EXPECT_EQ(smallEnemy.drawGroup[n], c.group);
    EXPECT_EQ(smallEnemy.fireInterval[n], c.fire);
    EXPECT_EQ(smallEnemy.routeTime[n], c.routeTime);
    // Scenery x: less trunc(sceneryX) 100500, plus trunc(cameraX) 100600.
    EXPECT_EQ(Fields(c.row), c.fields);
    EXPECT_EQ(smallEnemiesActive[c.group], 1);
  }
  // Very Hard halves the last formation's fire interval; Easy scales S1.
  veryHardFlag = 1;
  Empty();
  RunAt(2460, 2460);
  EXPECT_EQ(smallEnemy.fireInterval[89 - SmallEnemyFirstRow], 60);
  veryHardFlag = 0;
  easyFlag = 1;
  Empty();
  RunAt(1476, 0);
  EXPECT_EQ(smallEnemy.fireInterval[89 - SmallEnemyFirstRow], 3 * 19 * 4);
  easyFlag = 0;
}

TEST_F(Stage5ScheduleTest, TheFirstSparrowWaveTakesTheFirstFreeRow) {
  enemy.alive[20] = 1;
  RunAt(1100, 0);
  EXPECT_EQ(Started(), std::vector<int>{21});
  const int i = 1;
  EXPECT_EQ(enemy.heading[21], Real(-2)) << "in 256ths of a turn";
  EXPECT_EQ(enemy.speed[21], Real(42) / Real(10));
  EXPECT_EQ(enemy.x[21], Real(690));
  // 8 x ((15 x 8 x 25 x 21 + 278 x 1) mod 50) + 40
  EXPECT_EQ(enemy.y[21], Real(8 * ((15 * 8 * 25 * 21 + 278) % 50) + 40));
  EXPECT_EQ(sparrowRoute[i], 4);
  EXPECT_EQ(sparrowTurnTarget[i], 130);
  EXPECT_EQ(sparrowFireInterval[i], 25);
  EXPECT_EQ(sparrowTier[i], 0);
  EXPECT_EQ(sparrowActive, 1);
}

TEST_F(Stage5ScheduleTest, AFullSparrowTableDropsTheSpawnWithoutCatchingUp) {
  for (int row = 20; row < 40; ++row) enemy.alive[row] = 1;
  RunAt(1100, 0);
  EXPECT_TRUE(Started().empty());
  for (int row = 20; row < 40; ++row) enemy.alive[row] = 0;
  for (int f = 1101; f < 1105; ++f) RunAt(f, 0);
  EXPECT_TRUE(Started().empty());
  RunAt(1105, 0);
  EXPECT_EQ(Started(), std::vector<int>{20});
}

// The Spitray waves of f 3155 and 3440 grow by 9 frames for each sixth of
// dynamicRank: two more spawns each at 12.
TEST_F(Stage5ScheduleTest, RankLengthensTheSpitrayWaves) {
  struct Case {
    int from, to, rank, spawns;
  };
  const Case cases[] = {{3155, 3300, 0, 4}, {3155, 3300, 12, 6}, {3440, 3600, 0, 5}, {3440, 3600, 12, 7}};
  for (const Case& c : cases) {
    Empty();
    dynamicRank = c.rank;
    for (int f = c.from; f <= c.to; ++f) RunAt(f, 0);
    int spawns = 0;
    for (int row = 20; row < 40; ++row) spawns += enemy.alive[row] > 0 ? 1 : 0;
    EXPECT_EQ(spawns, c.spawns) << c.from << " rank " << c.rank;
  }
}

TEST_F(Stage5ScheduleTest, RoadRunnerWaves) {
  // The column from the top free rows, 56 px apart, its fire counters
  // multiples of 3; not while a SeaHound holds row 5.
  RunAt(5751, 0);
  EXPECT_EQ(Started(), (std::vector<int>{37, 38, 39}));
  EXPECT_EQ(enemy.y[39], Real(-40));
  EXPECT_EQ(enemy.y[38], Real(-96));
  EXPECT_EQ(enemy.y[37], Real(-152));
  EXPECT_EQ(roadRunnerFireCounter[19], 0);
  EXPECT_EQ(roadRunnerFireCounter[17], 6);
  EXPECT_EQ(enemy.pattern[39], 12);
  EXPECT_EQ(enemy.alive[39], RoadRunnerKind);
  Empty();
  enemy.alive[5] = 1;
  RunAt(5751, 0);
  EXPECT_TRUE(Started().empty());
  // The slope wave of e 5000 steps on the stage frame (14, 13 on Very Hard)
  // and waits for row 7.
  struct Case {
    int veryHard, f, row7;
    bool spawns;
  };
  const Case cases[] = {{0, 19998, 0, true}, {0, 20000, 0, false}, {1, 20000, 0, true},
                        {1, 19998, 0, false}, {0, 19998, 1, false}};
  for (const Case& c : cases) {
    Empty();
    veryHardFlag = c.veryHard;
    enemy.alive[7] = c.row7;
    RunAt(c.f, 5100);
    EXPECT_EQ(!Started().empty(), c.spawns) << c.veryHard << " " << c.f;
    if (c.spawns) {
      EXPECT_EQ(enemy.pattern[20], 20);
      EXPECT_EQ(enemy.heading[20], Real(0.65));
    }
  }
  veryHardFlag = 0;
}

}  // namespace
