// The stage-2 spawn schedule: the whole schedule's log of started rows at
// dynamicRank 0 against the fixed-spawn table, the Sparrow waves (their
// values, their steps with rank, two on one frame, a full range), the rank
// spawns, the suppressions while a Scorpion lives, the difficulty's fire
// intervals, and the starts of the mid-boss, the Scorpion and the fortress.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/enemies/enemies.h"
#include "game/enemies/enemy_fixture.h"
#include "game/engine/boss_state.h"
#include "game/stages/stage2/stage2_parts.h"
#include "tests/support/spawn_log.h"

namespace {

// Fixture for one pass of the stage-2 schedule at a chosen frame. SetUp puts every test on stage 2
// at dynamicRank 0. TearDown puts the rank back to 0 because dynamicRank is global state that some
// cases change.
class Stage2ScheduleTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    // The base SetUp runs first so these two values are set on top of whatever it resets, not
    // overwritten by it.
    stageNumber = 2;
    dynamicRank = 0;
  }
  void TearDown() override {
    // Rank is reset before the base TearDown, so a test that raised dynamicRank leaves nothing
    // behind for the next test.
    dynamicRank = 0;
    EnemyFixture::TearDown();
  }
  // No enemy on screen: every row free with its fields marked, every flag
  // down, the camera and scenery at fixed points.
  static void ClearScreen() {
    EmptyScreenWithMarks();
    // These are the fixed points that the positions in kGoldenLog were recorded against. Changing
    // any of them shifts the x and y columns of that table.
    cameraX = Real(1000.75);
    sceneryX = Real(300.5);
    sceneryY = Real(50.25);
  }
  // Only sceneFrame is moved before the schedule runs, so each call sees one frame in isolation.
  // Rows and flags left by earlier calls stay unless ClearScreen runs in between.
  static void RunAt(int frame) {
    sceneFrame = frame;
    RunStage2Schedule();
  }
};

// Each block is the half-open range [First, First + Count). A row in none of them gives "?", and
// FlagOf then returns 0, so the flag check in LogStarts fails for it.
const char* TypeOf(int row) {
  if (row == Stage2FortressRow) return "fortress";
  if (row >= SmallEnemyFirstRow && row < SmallEnemyFirstRow + SmallEnemyCount) return "small";
  if (row >= GriffonFirstRow && row < GriffonFirstRow + GriffonCount) return "griffon";
  if (row >= GrizzlyFirstRow && row < GrizzlyFirstRow + GrizzlyCount) return "grizzly";
  if (row >= BasiliskFirstRow && row < BasiliskFirstRow + BasiliskCount) return "basilisk";
  if (row >= BraeFirstRow && row < BraeFirstRow + BraeCount) return "brae";
  if (row >= AlligatorFirstRow && row < AlligatorFirstRow + AlligatorCount) return "alligator";
  if (row >= MarlinFirstRow && row < MarlinFirstRow + MarlinCount) return "marlin";
  if (row >= ItemCarrierFirstRow && row < ItemCarrierFirstRow + ItemCarrierCount) return "carrier";
  if (row == ScorpionRow) return "scorpion";
  return "?";
}

// The flag the type's start raises.
int FlagOf(int row) {
  // The fortress entry is the product of two flags, and LogStarts expects it to be 1. A small
  // enemy's flag is looked up by its own draw group: row 60 at frame 1420 has g1, so
  // smallEnemiesActive[1] must be raised.
  const std::string type = TypeOf(row);
  if (type == "fortress") return stage2FortressActive * smallEnemiesActive[1];
  if (type == "small") return smallEnemiesActive[smallEnemy.drawGroup[row - SmallEnemyFirstRow]];
  if (type == "griffon") return griffonActive;
  if (type == "grizzly") return grizzlyActive;
  if (type == "basilisk") return basiliskActive;
  if (type == "brae") return braeActive;
  if (type == "alligator") return alligatorActive;
  if (type == "marlin") return marlinActive;
  if (type == "carrier") return itemCarrierActive;
  // The Scorpion's flag must be its start pattern plus one. For example, the start at 12880 with
  // pattern 1 expects scorpionActive to be 2.
  if (type == "scorpion") return scorpionActive == enemy.pattern[row] + 1 ? 1 : 0;
  return 0;
}

// "frame type row pattern x y heading [k<kind> g<group> f<fire> r<route>]
// [v<speed>]" for every row outside the Sparrows' started in the frame.
void LogStarts(int frame, std::vector<std::string>& log) {
  // ClearScreen runs before each frame, so any alive row here was started by this frame. Sparrow
  // rows are skipped because SparrowsStarted counts them on their own. Every start must have age
  // 0, lock-on target -1 and its type's flag raised.
  for (int row = 0; row < EnemyCapacity; ++row) {
    if (row >= SmallCraftFirstRow && row < SmallCraftFirstRow + SparrowCount) continue;
    if (enemy.alive[row] == 0) continue;
    EXPECT_EQ(enemy.age[row], 0) << row;
    EXPECT_EQ(enemy.lockOnTarget[row], -1) << row;
    EXPECT_EQ(FlagOf(row), 1) << "the flag of row " << row << " at " << frame;
    std::string line = std::to_string(frame) + " " + TypeOf(row) + " " + std::to_string(row) + " " +
                       std::to_string(enemy.pattern[row]) + " " + LoggedField(enemy.x[row]) + " " + LoggedField(enemy.y[row]) +
                       " " + LoggedField(enemy.heading[row]);
    // n is the row's offset into the smallEnemy arrays. It is negative or too large for other
    // types, so only small-enemy lines get the k, g, f and r fields.
    const int n = row - SmallEnemyFirstRow;
    if (n >= 0 && n < SmallEnemyCount) {
      const int r = smallEnemy.routeTime[n];
      line += " k" + std::to_string(smallEnemy.kind[n]) + " g" + std::to_string(smallEnemy.drawGroup[n]) + " f" +
              std::to_string(smallEnemy.fireInterval[n]) + " r" + LoggedField(r);
    }
    // Speed is written only by some starts. ClearScreen leaves the field marked, so "v" appears
    // just for rows whose start sets it, such as the v0.9 rows from frame 11520.
    if (enemy.speed[row].Value() != kUnwritten) line += " v" + LoggedField(enemy.speed[row]);
    log.push_back(line);
  }
}

int SparrowsStarted() {
  int n = 0;
  // This sums the alive values, not the rows. It counts starts only when the rows began at 0, as
  // they do after ClearScreen.
  for (int row = SmallCraftFirstRow; row < SmallCraftFirstRow + SparrowCount; ++row) n += enemy.alive[row];
  return n;
}

// The fixed-spawn table with dynamicRank 0 and no enemy on screen (cameraX
// 1000.75, sceneryX 300.5, sceneryY 50.25), by frame and row.
const char* const kGoldenLog[] = {
    "500 small 89 2 2357 273 0 k2 g0 f100 r0",
    "530 small 57 2 2367 205 0 k12 g0 f100 r0",
    "1011 small 58 2 2496 302 0 k2 g0 f100 r0",
    "1020 small 54 11 - 363 - k0 g0 f100 r-",
    "1060 small 55 0 1700 385 3.141592654 k1 g0 f133 r91",
    "1080 small 56 0 1720 440 3.141592654 k1 g0 f133 r81",
    "1120 small 88 10 1688 481 - k0 g0 f100 r-",
    "1175 grizzly 5 0 2645 350 -",
    "1290 carrier 0 0 - 235 -",
    "1338 small 61 10 1688 434 3.141592654 k0 g0 f160 r80",
    "1396 small 62 0 1688 523 3.141592654 k0 g0 f160 r24",
    "1400 griffon 44 0 746 144 2.501592654",
    "1420 small 60 11 - 370 - k1 g1 f160 r-",
    "1430 griffon 45 0 746 256 2.541592654",
    "1460 griffon 46 0 746 368 2.581592654",
    "1500 alligator 92 0 - - -",
    "1615 small 59 2 3035 219 0 k2 g0 f100 r0",
    "1670 marlin 95 0 - - -",
    "1708 small 64 19 3200 229 2.843141351 k1 g0 f133 r92",
    "1735 small 65 19 3280 265 2.843141351 k1 g0 f133 r120",
    "1798 small 66 20 3385 368 2.843141351 k0 g0 f420 r312",
    "1808 small 68 20 3461 412 2.843141351 k0 g0 f420 r315",
    "1820 griffon 40 1 746 405 3.781592654",
    "1844 griffon 41 1 746 300 3.741592654",
    "1868 griffon 42 1 746 195 3.701592654",
    "1965 basilisk 8 1 1881 282 -",
    "2060 small 58 0 3684 560 3.740240587 k1 g0 f560 r151",
    "2080 small 55 0 3860 560 3.740240587 k1 g0 f560 r221",
    "2140 small 54 0 3930 510 3.740240587 k1 g0 f560 r181",
    "2260 small 63 2 3687 242 0 k12 g0 f100 r0",
    "2280 alligator 93 1 - - -",
    "2340 marlin 97 3 - - -",
    "2380 marlin 95 2 - - -",
    "2390 small 69 2 3867 270 0 k32 g0 f100 r0",
    "2480 alligator 94 2 - - -",
    "2567 grizzly 5 3 4022 335 -",
    "2660 small 56 2 4179 384 0 k2 g0 f160 r0",
    "2711 small 57 2 4285 418 0 k2 g0 f160 r0",
    "2750 basilisk 9 0 1881 100 -",
    "2750 small 59 0 4315 500 3.740240587 k0 g0 f160 r181",
    "2760 small 89 21 4242 -30 - k0 g1 f160 r0",
    "2840 small 88 21 4242 -30 - k0 g1 f160 r-85",
    "2850 small 61 0 4336 561 3.740240587 k0 g0 f160 r181",
    "2910 small 60 0 4414 549 3.740240587 k0 g0 f160 r161",
    "2920 small 87 21 4242 -30 - k0 g1 f160 r-170",
    "3000 small 73 0 4527 397 3.740240587 k1 g0 f213 r151",
    "3010 griffon 40 7 746 -20 2.841592654",
    "3022 small 72 0 4595 355 3.740240587 k1 g0 f213 r151",
    "3029 small 70 0 4728 271 3.740240587 k1 g0 f213 r151",
    "3040 small 71 0 4663 313 3.740240587 k1 g0 f213 r151",
    "3042 griffon 41 7 746 58 2.841592654",
    "3062 small 77 0 4611 431 3.740240587 k1 g0 f213 r151",
    "3074 griffon 42 7 746 136 2.841592654",
    "3084 small 76 0 4679 389 3.740240587 k1 g0 f213 r151",
    "3091 small 74 0 4812 305 3.740240587 k1 g0 f213 r151",
    "3102 small 75 0 4747 347 3.740240587 k1 g0 f213 r151",
    "3106 griffon 43 7 746 214 2.841592654",
    "3124 small 81 0 4695 465 3.740240587 k1 g0 f213 r151",
    "3138 griffon 44 7 746 292 2.841592654",
    "3146 small 80 0 4763 423 3.740240587 k1 g0 f213 r151",
    "3153 small 78 0 4896 339 3.740240587 k1 g0 f213 r151",
    "3164 small 79 0 4831 381 3.740240587 k1 g0 f213 r151",
    "3170 griffon 45 7 746 370 2.841592654",
    "10000 small 89 14 - - - k20 g1 f1000 r-",
    "10010 small 82 13 - - - k20 g1 f1000 r-",
    "10050 carrier 0 1 - 150 -",
    "10080 small 88 14 - - - k20 g1 f1000 r-",
    "10090 small 81 13 - - - k20 g1 f1000 r-",
    "10160 small 87 14 - - - k20 g1 f1000 r-",
    "10170 small 80 13 - - - k20 g1 f1000 r-",
    "10180 griffon 40 0 746 70 2.501592654",
    "10200 small 63 2 1509 896 1.570796327 k10 g1 f120 r-",
    "10204 griffon 41 0 746 201 2.541592654",
    "10223 small 64 2 1595 925 1.570796327 k10 g1 f120 r-",
    "10228 griffon 42 0 808.4 93 2.461592654",
    "10240 small 86 14 - - - k20 g1 f1000 r-",
    "10250 small 79 13 - - - k20 g1 f1000 r-",
    "10252 griffon 43 0 808.4 224 2.501592654",
    "10320 small 85 14 - - - k20 g1 f1000 r-",
    "10330 small 78 13 - - - k20 g1 f1000 r-",
    "10400 small 84 14 - - - k20 g1 f1000 r-",
    "10410 brae 50 0 - -40 -",
    "10410 small 77 13 - - - k20 g1 f1000 r-",
    "10480 small 83 14 - - - k20 g1 f1000 r-",
    "10490 small 76 13 - - - k20 g1 f1000 r-",
    "10500 small 57 2 1139 580 3.351032164 k12 g1 f120 r0",
    "10520 small 58 2 1225 608 3.351032164 k12 g1 f120 r0",
    "10535 small 59 2 1314 638 3.351032164 k22 g0 f120 r0",
    "10560 griffon 44 1 746 460 3.781592654",
    "10570 small 75 13 - - - k20 g1 f1000 r-",
    "10584 griffon 45 1 746 329 3.741592654",
    "10600 small 65 0 1688 705 3.804817769 k10 g1 f120 r120",
    "10608 griffon 46 1 808.4 400 3.821592654",
    "10710 small 66 0 1688 706 3.804817769 k10 g1 f120 r48",
    "10740 small 60 2 1139 328 3.351032164 k12 g1 f120 r0",
    "10767 small 61 2 1225 356 3.351032164 k12 g1 f120 r0",
    "10770 brae 52 1 - 150 -",
    "10806 small 62 2 1314 386 3.351032164 k22 g0 f120 r0",
    "10920 alligator 92 1 - - -",
    "11000 small 67 12 1688 366 - k10 g1 f120 r68",
    "11090 small 68 0 1688 356 2.748893572 k10 g1 f120 r70",
    "11102 griffon 41 4 816 490 3.721592654",
    "11124 griffon 42 4 746 410 3.741592654",
    "11146 griffon 43 4 816 330 3.761592654",
    "11235 brae 50 3 - -60 -",
    "11280 brae 51 4 - 200 -",
    "11411 scorpion 7 0 8849 -231 -",
    "11520 small 54 15 9320 179 3.740240587 k0 g1 f120 r0 v0.9",
    "11640 small 55 15 9320 179 3.740240587 k0 g1 f120 r0 v0.9",
    "11760 small 56 15 9320 179 3.740240587 k0 g1 f120 r0 v0.9",
    "11830 griffon 40 1 746 540 3.741592654",
    "11840 fortress 19 0 1640 339 -",
    "11870 griffon 41 0 808.4 345 2.541592654",
    "11880 small 57 15 9320 179 3.740240587 k0 g1 f120 r0 v0.9",
    "11900 grizzly 5 2 9092 -347 -",
    "11910 griffon 42 1 746 380 3.741592654",
    "11950 griffon 43 0 808.4 185 2.541592654",
    "11980 small 65 2 8997 -204 2.686061719 k1 g0 f160 r155",
    "11990 griffon 44 1 746 220 3.741592654",
    "12000 small 58 15 9320 179 3.740240587 k0 g1 f120 r0 v0.9",
    "12000 small 63 2 9141 -276 2.686061719 k1 g1 f160 r155",
    "12017 small 64 2 9069 -240 2.686061719 k1 g0 f160 r155",
    "12030 griffon 45 0 808.4 25 2.541592654",
    "12120 small 59 15 9320 179 3.740240587 k0 g1 f120 r0 v0.9",
    "12200 marlin 95 4 - - -",
    "12240 small 60 15 9320 179 3.740240587 k0 g1 f120 r0 v0.9",
    "12360 small 61 15 9320 179 3.740240587 k0 g1 f120 r0 v0.9",
    "12460 brae 50 2 - 20 -",
    "12500 small 87 16 9967 -276 3.351032164 k32 g1 f160 r0",
    "12530 small 88 16 10073 -245 3.351032164 k32 g1 f160 r0",
    "12560 small 89 16 10177 -213 3.351032164 k2 g1 f160 r0",
    "12642 griffon 41 2 746 480 4.341592654",
    "12664 griffon 42 3 746 80 1.941592654",
    "12686 griffon 43 2 786 450 4.411592654",
    "12708 griffon 46 3 786 110 1.871592654",
    "12750 griffon 49 4 756 400 3.741592654",
    "12880 scorpion 7 1 9854 13 -",
    "13090 small 72 18 9975 -61 3.740240587 k11 g0 f240 r1000 v0.9",
    "13200 small 73 18 9975 -61 3.740240587 k11 g0 f240 r1000 v0.9",
    "13250 fortress 19 1 1640 46 -",
    "13310 small 74 18 9975 -61 3.740240587 k11 g0 f240 r1000 v0.9",
    "13340 griffon 40 0 746 -10 2.541592654",
    "13380 griffon 41 1 831 266 3.741592654",
    "13420 griffon 42 0 746 130 2.541592654",
    "13420 small 75 18 9975 -61 3.740240587 k11 g0 f240 r1000 v0.9",
    "13460 griffon 43 1 831 406 3.741592654",
    "13500 griffon 44 0 746 270 2.541592654",
    "13530 small 76 18 9975 -61 3.740240587 k11 g0 f240 r1000 v0.9",
    "13540 griffon 45 1 831 546 3.741592654",
    "13640 small 77 18 9975 -61 3.740240587 k11 g0 f240 r1000 v0.9",
    "13720 brae 51 2 - 170 -",
    "13890 alligator 92 3 - - -",
    "13910 alligator 94 2 - - -",
    "14030 small 66 9 10805 67 2.843141351 k1 g0 f213 r172",
    "14050 small 67 9 10886 92 2.843141351 k1 g0 f213 r180",
    "14120 small 68 9 10968 117 2.843141351 k1 g0 f213 r190",
    "14140 small 62 17 10795 -355 2.748893572 k0 g0 f160 r142",
    "14170 small 60 17 10587 -355 2.748893572 k0 g0 f160 r80",
    "14180 small 61 17 10692 -355 2.748893572 k0 g0 f160 r128",
    "14322 small 65 2 11069 66 2.686061719 k1 g1 f213 r142",
    "14330 brae 52 2 - 60 -",
    "14335 small 63 2 10910 14 2.686061719 k1 g1 f213 r155",
    "14352 grizzly 5 1 10888 77 -",
    "14354 small 64 2 10987 40 2.686061719 k1 g1 f213 r136",
    "14720 brae 51 2 - 320 -",
    "14820 brae 50 2 - 0 -",
    "15130 carrier 0 0 - 164 -",
    "15193 carrier 1 0 - 364 -",
};

// Every frame from the direct start to the boss frame runs from an empty screen, so the log holds
// what each frame starts on its own. No start is ever blocked by a row that an earlier frame
// filled.
TEST_F(Stage2ScheduleTest, WholeScheduleAtRank0MatchesTheFixedSpawnTable) {
  std::vector<std::string> log;
  int sparrows = 0;
  for (int f = Stage2DirectStartFrame; f <= Stage2BossFrame; ++f) {
    ClearScreen();
    RunAt(f);
    LogStarts(f, log);
    sparrows += SparrowsStarted();
  }
  const std::vector<std::string> expected(std::begin(kGoldenLog), std::end(kGoldenLog));
  // The sizes are compared with ASSERT, so a longer or shorter log stops here before the element
  // loop reads expected past its end.
  ASSERT_EQ(log.size(), expected.size());
  for (size_t i = 0; i < log.size(); ++i) EXPECT_EQ(log[i], expected[i]);
  // This total covers every frame of the run, counted separately from the log because LogStarts
  // skips the Sparrow rows.
  EXPECT_EQ(sparrows, 216) << "one a frame of the waves' steps";
}

// Each case checks a single wave start in the first Sparrow row and slot 0 of the Sparrow arrays.
// It also checks that the next row stays free, so one wave step takes exactly one row.
TEST_F(Stage2ScheduleTest, SparrowValuesOfChosenWaves) {
  struct Case {
    int frame, veryHard;
    Real x, y, speed;
    int heading, route, turn, fire;
  };
  // At 1000, very hard changes only the fire interval (140 to 60). At 1494 the speed is (75 - 9 ×
  // 1.15) × 0.1 = 6.465, with the same 9 showing up as heading -9.
  const Case cases[] = {
      {1000, 0, Real(690), Real(420), Real(38) * Real(0.1), -1, 0, 138, 140},
      {1000, 1, Real(690), Real(420), Real(38) * Real(0.1), -1, 0, 138, 60},
      {1494, 0, Real(710), Real(296), (Real(75) - Real(9) * Real(1.15)) * Real(0.1), -9, 0, 130, 70},
      {1936, 0, Real(690), Real(300), Real(5.2), 0, 1, 11, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    ClearScreen();
    // The flag is assigned on every case, so the 1 from the second case does not carry into the
    // third or fourth.
    veryHardFlag = c.veryHard;
    RunAt(c.frame);
    const int row = SmallCraftFirstRow;
    EXPECT_EQ(enemy.alive[row], 1);
    EXPECT_EQ(enemy.age[row], 0);
    EXPECT_EQ(enemy.lockOnTarget[row], -1);
    EXPECT_EQ(enemy.x[row], c.x);
    EXPECT_EQ(enemy.y[row], c.y);
    EXPECT_EQ(enemy.speed[row], c.speed);
    EXPECT_EQ(enemy.heading[row], Real(c.heading));
    EXPECT_EQ(sparrowRoute[0], c.route);
    EXPECT_EQ(sparrowTurnTarget[0], c.turn);
    EXPECT_EQ(sparrowFireInterval[0], c.fire);
    EXPECT_EQ(sparrowTier[0], 0);
    EXPECT_EQ(sparrowActive, 1);
    EXPECT_EQ(enemy.alive[row + 1], 0);
  }
}

// Rows 20 and 22 are marked busy first. Each wave must then skip a taken row and use the next free
// one: rows 21 and 23, whose slots are 1 and 3 in the Sparrow arrays.
TEST_F(Stage2ScheduleTest, TwoWavesOnOneFrameTakeTheNextFreeRowsInTurn) {
  ClearScreen();
  enemy.alive[20] = enemy.alive[22] = 1;
  RunAt(14806);  // waves 19 and 20 at rank 0
  EXPECT_EQ(enemy.alive[21], 1);
  EXPECT_EQ(sparrowRoute[1], 1) << "the level wave first";
  EXPECT_EQ(enemy.alive[23], 1);
  EXPECT_EQ(sparrowRoute[3], 4);
  // The result is four: the two preset rows plus the two started ones.
  EXPECT_EQ(SparrowsStarted(), 4);
}

// Every Sparrow row is set to alive 2 at age 40. The ages are then checked to show that a wave
// finding no free row overwrites none of them.
TEST_F(Stage2ScheduleTest, AFullRangeDropsTheSparrowForGood) {
  ClearScreen();
  for (int row = SmallCraftFirstRow; row < SmallCraftFirstRow + SparrowCount; ++row) {
    enemy.alive[row] = 2;
    enemy.age[row] = 40;
  }
  RunAt(14806);
  for (int row = SmallCraftFirstRow; row < SmallCraftFirstRow + SparrowCount; ++row) {
    EXPECT_EQ(enemy.age[row], 40) << row;
  }
  // One row is freed only after the blocked frame. The test expects frame 14807 not to start the
  // wave that 14806 could not place.
  enemy.alive[25] = 0;
  RunAt(14807);
  EXPECT_EQ(enemy.alive[25], 0) << "nothing is caught up";
}

// The step rules are worked in the cases. 14670 is 18 × 815, so it starts a Sparrow only with
// rank. 14592 is 34 × 429 + 6, also rank only. 14566 leaves remainder 14 and starts only at rank
// 0. 14652 starts at both ranks.
TEST_F(Stage2ScheduleTest, RankShortensTheLastTwoWaves) {
  struct Case {
    int rank, frame, sparrows;
  };
  const Case cases[] = {
      {0, 14652, 1}, {1, 14652, 1},  // both steps of the level wave
      {0, 14670, 0}, {1, 14670, 1},  // every 18 frames with rank
      {0, 14592, 0}, {1, 14592, 1},  // every 34 frames (remainder 6) with rank
      {0, 14566, 1}, {1, 14566, 0},
  };
  for (const Case& c : cases) {
    ClearScreen();
    dynamicRank = c.rank;
    RunAt(c.frame);
    EXPECT_EQ(SparrowsStarted(), c.sparrows) << c.rank << " " << c.frame;
  }
}

// Each case sets the rank and the Basilisk flag, and optionally a busy row with an age. It then
// expects the row to take the given pattern, or to stay free when pattern is -1.
TEST_F(Stage2ScheduleTest, RankAndRowConditions) {
  struct Case {
    const char* what;
    int rank, frame, row;
    int busyRow, busyAge;  // a row alive with that age, or -1
    int basilisk;
    int pattern;  // -1: nothing starts in the row
  };
  // The table shows the age rule differing by check. Row 94 at age 10001 lets the 2610 Alligator
  // start but age 10000 blocks it, while row 93 blocks at 10001. At 2480, row 93 blocks at age 500
  // but not at 10001. A raised Basilisk flag blocks the Grizzly at 10030 and the Griffon at 3010.
  const Case cases[] = {
      {"griffon", 0, 11080, 40, -1, 0, 0, -1},
      {"griffon", 1, 11080, 40, -1, 0, 0, 4},
      {"griffon", 1, 12730, 47, -1, 0, 0, 5},
      {"griffon", 1, 12752, 48, -1, 0, 0, 6},
      {"small", 1, 12870, 70, -1, 0, 0, 18},
      {"small", 0, 12980, 71, -1, 0, 0, -1},
      {"small", 1, 12980, 71, -1, 0, 0, 18},
      {"alligator", 1, 2610, 92, -1, 0, 0, -1},
      {"alligator", 2, 2610, 92, -1, 0, 0, 4},
      {"alligator, 93 busy", 2, 2610, 92, 93, 10001, 0, -1},
      {"alligator, 94 dying", 2, 2610, 92, 94, 10001, 0, 4},
      {"alligator, 94 busy", 2, 2610, 92, 94, 10000, 0, -1},
      {"grizzly", 1, 10030, 5, -1, 0, 0, -1},
      {"grizzly", 2, 10030, 5, -1, 0, 0, 11},
      {"grizzly, basilisk", 2, 10030, 5, -1, 0, 1, -1},
      {"marlin", 1, 14500, 95, -1, 0, 0, -1},
      {"marlin", 2, 14500, 95, -1, 0, 0, 0},
      {"alligator", 2, 13986, 93, -1, 0, 0, -1},
      {"alligator", 3, 13986, 93, -1, 0, 0, 4},
      {"alligator 2480, 93 busy", 0, 2480, 94, 93, 500, 0, -1},
      {"alligator 2480, 93 dying", 0, 2480, 94, 93, 10001, 0, 2},
      {"brae 14820, 52 busy", 0, 14820, 50, 52, 5, 0, -1},
      {"griffon 3010, basilisk", 0, 3010, 40, -1, 0, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearScreen();
    dynamicRank = c.rank;
    basiliskActive = c.basilisk;
    // The busy row is set after ClearScreen, so it lasts only for this case.
    if (c.busyRow >= 0) {
      enemy.alive[c.busyRow] = 1;
      enemy.age[c.busyRow] = c.busyAge;
    }
    RunAt(c.frame);
    // A pattern of -1 means the test expects the row still free after the frame.
    if (c.pattern < 0) {
      EXPECT_EQ(enemy.alive[c.row], 0);
    } else {
      EXPECT_EQ(enemy.alive[c.row], 1);
      EXPECT_EQ(enemy.pattern[c.row], c.pattern);
    }
  }
}

// While the Scorpion lives some starts hold back: the Griffon groups until
// the Scorpion is dying (slot 7 older than 10000), the Marlin, the Braes and
// two Sparrow waves until its flag is down.
TEST_F(Stage2ScheduleTest, StartsHeldBackWhileAScorpionLives) {
  // In the Gone state no setup is done, which relies on ClearScreen lowering the Scorpion flag and
  // freeing its row.
  struct Case {
    int frame, row;  // row -1: a Sparrow wave
  };
  // Griffon groups are expected to start once the Scorpion is dying. The entries in others start
  // only when it is gone; row -1 means a Sparrow wave.
  const Case griffons[] = {{11830, 40}, {11990, 44}, {13340, 40}, {13540, 45}};
  const Case others[] = {{12200, 95}, {12460, 50}, {13720, 51}, {12411, -1}, {13656, -1}};
  enum { Alive, Dying, Gone };
  for (int scorpion : {Alive, Dying, Gone}) {
    auto started = [scorpion](const Case& c) {
      ClearScreen();
      if (scorpion != Gone) {
        scorpionActive = 1;
        enemy.alive[ScorpionRow] = 1;
        // An age of 500 counts as alive and 10001 as dying, matching the threshold of 10000 in the
        // comment above the test.
        enemy.age[ScorpionRow] = scorpion == Alive ? 500 : 10001;
      }
      RunAt(c.frame);
      // For a Sparrow wave, any Sparrow row started counts. For the other entries, the named row
      // must be alive at exactly 1.
      return c.row < 0 ? SparrowsStarted() > 0 : enemy.alive[c.row] == 1;
    };
    for (const Case& c : griffons) EXPECT_EQ(started(c), scorpion != Alive) << c.frame << " " << scorpion;
    for (const Case& c : others) EXPECT_EQ(started(c), scorpion == Gone) << c.frame << " " << scorpion;
  }
}

// Frame 1060 starts small enemy 55 (f133 in kGoldenLog). Each case raises one difficulty flag, or
// none, and reads that row's fire interval.
TEST_F(Stage2ScheduleTest, FireIntervalsByDifficulty) {
  struct Case {
    int easy, normal, veryHard, extreme, interval;
  };
  // With no flag or with extreme alone the interval is the default 133. Very hard gives 93, normal
  // 266 and easy 533.
  const Case cases[] = {{0, 0, 0, 0, 133}, {0, 0, 0, 1, 133}, {0, 0, 1, 0, 93}, {0, 1, 0, 0, 266}, {1, 0, 0, 0, 533}};
  for (const Case& c : cases) {
    ClearScreen();
    easyFlag = c.easy;
    normalFlag = c.normal;
    veryHardFlag = c.veryHard;
    extremeFlag = c.extreme;
    RunAt(1060);
    EXPECT_EQ(smallEnemy.fireInterval[55 - SmallEnemyFirstRow], c.interval);
  }
}

// Row 40 is preset alive at age 300 with pattern 9. The fixed Griffon start at 10180 is expected
// to overwrite it with age 0 and pattern 0, the same values as the golden table.
TEST_F(Stage2ScheduleTest, AFixedStartOverwritesItsRowAndTheMidBossStartsAt3330) {
  ClearScreen();
  enemy.alive[40] = 1;
  enemy.age[40] = 300;
  enemy.pattern[40] = 9;
  RunAt(10180);
  EXPECT_EQ(enemy.age[40], 0);
  EXPECT_EQ(enemy.pattern[40], 0);

  // The screen is cleared again so row 40 does not carry into the mid-boss check.
  ClearScreen();
  RunAt(Stage2GadgetFrame);
  EXPECT_EQ(midBossActive, 1);
  EXPECT_EQ(enemy.age[BossCoreRow], 0);
  EXPECT_EQ(enemy.lockOnTarget[BossCoreRow], -1);
  // The boss core row gets age 0 and lock-on target -1 from the schedule, but its alive value is
  // expected to stay 0.
  EXPECT_EQ(enemy.alive[BossCoreRow], 0) << "Gadget sets up its rows itself";
}

}  // namespace
