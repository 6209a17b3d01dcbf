// The stage-4 spawn schedule's fixed spawns and formations: the whole
// schedule's log of started rows at dynamicRank 0 against the tables, the
// rank spawns, the starts held back for a busy row, a live Canover or an
// escaped mid-boss, a fixed start overwriting its row, the difficulty's fire
// intervals, and the starts of the mid-boss and the boss.
#include "game/stages/stage4/nmigrant.h"
#include "tests/game/stages/stage4/stage4_schedule_fixture.h"

namespace {

// The fixed spawns and formations with dynamicRank 0, no mid-boss destroyed
// and no enemy on screen (cameraX 1000.75, sceneryY 50.25, second layer at
// (300.5, -20.75)), by frame and row: "frame type row alive pattern x y
// heading [kind group fire stop age] [speed]".
const char* const kGoldenLog[] = {
    "1000 small 58 1 2 310 320 3.14159265 k1 g0 f93 r0",
    "1029 small 59 1 2 359 377 3.14159265 k0 g0 f93 r0",
    "1058 small 60 1 2 408 434 3.14159265 k0 g0 f93 r0",
    "1087 small 61 1 2 457 491 3.14159265 k1 g0 f93 r0",
    "1090 hawk 95 1 0 - 240 -",
    "1190 small 62 1 2 500 387 3.14159265 k2 g1 f70 r0",
    "1200 goat 2 1 1 1778 328 -",
    "1200 small 57 1 0 798 230 3.14159265 k1 g0 f93 r290",
    "1220 small 63 1 2 631 387 3.14159265 k2 g1 f70 r0",
    "1260 small 64 1 2 748 351 3.14159265 k2 g1 f70 r0",
    "1300 small 56 1 0 798 230 3.14159265 k1 g0 f93 r199",
    "1310 small 65 1 2 821 434 3.14159265 k2 g1 f70 r0",
    "1368 goat 3 2 1 1778 506 -",
    "1396 small 81 1 27 1346 538 3.14159265 k0 g1 f93 r590 v1",
    "1400 small 55 1 0 798 230 3.14159265 k1 g0 f93 r108",
    "1400 small 80 1 27 1290 474 3.14159265 k0 g1 f93 r575 v1",
    "1500 small 54 1 0 798 230 3.14159265 k1 g0 f93 r17",
    "1570 carrier 0 1 0 - 235 -",
    "1586 small 83 1 27 1346 538 3.14159265 k0 g1 f93 r420 v1",
    "1590 small 82 1 27 1290 474 3.14159265 k0 g1 f93 r405 v1",
    "1710 hawk 97 1 0 - 100 -",
    "1790 hawk 98 1 0 - 380 -",
    "1870 hawk 96 1 0 - 200 -",
    "1900 small 86 1 28 1285 466 3.14159265 k1 g1 f93 r180 v1",
    "1900 small 87 1 28 1331 530 3.14159265 k1 g1 f93 r180 v1",
    "2020 lrat 5 1 1 - - -",
    "2038 lrat 6 1 2 - - -",
    "2050 small 84 1 29 1285 466 3.14159265 k0 g1 f93 r85 v1",
    "2050 small 85 1 29 1331 530 3.14159265 k0 g1 f93 r85 v1",
    "2100 small 71 1 2 1320 330 0 k2 g0 f70 r0",
    "2150 small 72 1 2 1507 280 0 k2 g0 f70 r0",
    "2178 small 73 1 2 1620 308 0 k2 g0 f70 r0",
    "2200 weevil 9 1 2 1870 464 -",
    "2240 small 74 1 9 1464 330 2.74889357 k1 g0 f93 r74",
    "2320 small 75 1 9 1578 340 2.74889357 k1 g0 f93 r75",
    "2562 small 78 1 30 1930 444 3.14159265 k1 g1 f93 r395",
    "2562 small 79 1 30 1986 508 3.14159265 k1 g1 f93 r395",
    "2640 lrat 5 1 2 - - -",
    "2658 lrat 6 1 1 - - -",
    "2732 small 76 1 31 1930 444 3.14159265 k0 g1 f93 r245",
    "2732 small 77 1 31 1986 508 3.14159265 k0 g1 f93 r245",
    "2750 small 88 1 32 2860 444 3.14159265 k0 g1 f960 r0",
    "2750 small 89 1 32 2916 508 3.14159265 k0 g1 f960 r0",
    "2795 hawk 95 1 0 - 96 -",
    "2855 weevil 8 1 1 1870 450 -",
    "2898 small 86 1 32 2860 444 3.14159265 k0 g1 f960 r0",
    "2898 small 87 1 32 2916 508 3.14159265 k0 g1 f960 r0",
    "3046 small 84 1 32 2860 444 3.14159265 k1 g1 f960 r0",
    "3046 small 85 1 32 2916 508 3.14159265 k1 g1 f960 r0",
    "3050 canover 7 1 0 - - -",
    "3078 small 69 1 2 2225 391 0 k12 g0 f720 r0",
    "3118 small 70 1 2 2367 344 0 k12 g0 f720 r0",
    "3194 small 82 1 32 2860 444 3.14159265 k1 g1 f960 r0",
    "3194 small 83 1 32 2916 508 3.14159265 k1 g1 f960 r0",
    "3258 small 71 1 2 2763 168 0 k2 g0 f65 r0",
    "3298 small 68 1 2 2882 158 0 k2 g0 f65 r0",
    "3342 small 80 1 32 2860 444 3.14159265 k0 g1 f960 r0",
    "3342 small 81 1 32 2916 508 3.14159265 k0 g1 f960 r0",
    "3490 small 78 1 32 2860 444 3.14159265 k0 g1 f960 r0",
    "3490 small 79 1 32 2916 508 3.14159265 k0 g1 f960 r0",
    "3770 goat 3 2 3 1778 520 -",
    "3800 weevil 9 1 0 1870 240 -",
    "4100 goat 2 2 2 1778 400 -",
    "4250 goat 4 2 2 1778 510 -",
    "4300 small 77 1 33 3796 416 3.76991118 k1 g1 f86 r200 v0.9",
    "4330 small 81 1 33 3718 463 3.76991118 k1 g1 f86 r200 v0.9",
    "4360 small 85 1 33 3640 510 3.76991118 k1 g1 f86 r200 v0.9",
    "4390 small 78 1 33 3796 416 3.76991118 k1 g1 f86 r144 v0.9",
    "4400 hawk 95 1 0 - 180 -",
    "4420 small 82 1 33 3718 463 3.76991118 k1 g1 f86 r144 v0.9",
    "4450 small 86 1 33 3640 510 3.76991118 k1 g1 f86 r144 v0.9",
    "4480 small 79 1 33 3796 416 3.76991118 k1 g1 f86 r88 v0.9",
    "4510 small 83 1 33 3718 463 3.76991118 k1 g1 f86 r88 v0.9",
    "4540 small 87 1 33 3640 510 3.76991118 k1 g1 f86 r88 v0.9",
    "4600 hawk 97 1 0 - 100 -",
    "4660 hawk 98 1 0 - 360 -",
    "4760 weevil 8 1 6 1870 220 -",
    "4940 weevil 9 1 5 1870 430 -",
    "5350 lrat 5 1 2 - - -",
    "5368 lrat 6 1 1 - - -",
    "5545 small 80 1 2 4401 279 3.35103216 k3 g0 f5 r0",
    "5545 small 81 1 2 4451 333 3.35103216 k3 g0 f5 r0",
    "5545 small 82 1 2 4502 388 3.35103216 k3 g0 f5 r0",
    "5545 small 83 1 2 4552 442 3.35103216 k3 g0 f5 r0",
    "5545 small 84 1 2 4603 497 3.35103216 k3 g0 f5 r0",
    "5720 small 56 1 2 4698 367 0 k2 g0 f65 r0",
    "5744 small 57 1 2 4757 431 0 k2 g0 f65 r0",
    "5768 small 58 1 2 4816 495 0 k2 g0 f65 r0",
    "5860 small 64 1 0 4812 603 4.71238898 k0 g0 f65 r270",
    "5885 hawk 95 1 0 - 190 -",
    "5898 archelon 47 1 1 550 44 - v0.8",
    "5908 archelon 48 1 1 690 180 - v0.8",
    "5928 archelon 41 1 1 577 -122 - v1",
    "5933 archelon 40 1 1 670 40 - v1",
    "5940 small 65 1 0 4812 603 4.71238898 k0 g0 f65 r204",
    "5988 archelon 45 1 4 400 -46 - v0.8",
    "5993 archelon 42 1 4 420 -200 - v1",
    "6020 small 66 1 0 4812 603 4.71238898 k0 g0 f65 r138",
    "6035 hawk 96 1 1 - 190 -",
    "6185 hawk 97 1 2 - 190 -",
    "6335 hawk 98 1 3 - 190 -",
    "6470 carrier 0 1 0 - 235 -",
    "7630 archelon 43 1 1 -70 194 - v1.9",
    "7730 archelon 42 1 1 -70 384 - v1.9",
    "7790 archelon 41 1 1 -70 194 - v1.9",
    "7890 archelon 40 1 1 -70 384 - v1.9",
    "8200 small 54 1 35 0 0 2.7925268 k1 g1 f100 r0",
    "8200 small 55 1 35 0 0 2.7925268 k1 g1 f100 r0",
    "8200 small 56 1 35 0 0 2.7925268 k1 g1 f100 r0",
    "8200 small 57 1 35 0 0 2.7925268 k1 g1 f100 r0",
    "8200 small 58 1 35 0 0 2.7925268 k1 g1 f100 r0",
    "9558 archelon 49 1 1 -70 194 - v1.9",
    "9658 archelon 48 1 1 -70 384 - v1.9",
    "9718 archelon 47 1 1 -70 194 - v1.9",
    "9818 archelon 46 1 1 -70 384 - v1.9",
    "11030 carrier 1 1 0 - 264 -",
    "11311 gargoyle 92 1 1 420 - -",
    "11453 gargoyle 93 1 0 420 - -",
    "11618 gargoyle 94 1 20 400 - -",
    "11758 gargoyle 92 1 21 400 - -",
    "11908 gargoyle 93 1 1 430 - -",
    "11948 small 54 1 25 1814 -592 2.7925268 k1 g1 f110 r10000",
    "11948 small 55 1 25 1710 -540 2.7925268 k1 g1 f110 r10000",
    "11948 small 56 1 25 1606 -488 2.7925268 k1 g1 f110 r10000",
    "11948 small 57 1 25 1502 -436 2.7925268 k1 g1 f110 r10000",
    "11948 small 58 1 25 1398 -384 2.7925268 k1 g1 f110 r10000",
    "11948 small 59 1 25 1294 -332 2.7925268 k1 g1 f110 r10000",
    "11948 small 60 1 25 1190 -280 2.7925268 k1 g1 f110 r10000",
    "11948 small 61 1 25 1086 -228 2.7925268 k1 g1 f110 r10000",
    "11948 small 62 1 25 982 -176 2.7925268 k1 g1 f110 r10000",
    "11948 small 63 1 25 878 -124 2.7925268 k1 g1 f110 r10000",
    "11948 small 64 1 25 774 -72 2.7925268 k1 g1 f110 r10000",
    "12078 small 68 1 25 1897 -821 2.7925268 k1 g0 f110 r10000",
    "12078 small 69 1 25 1793 -769 2.7925268 k1 g0 f110 r10000",
    "12078 small 70 1 25 1689 -717 2.7925268 k1 g0 f110 r10000",
    "12078 small 71 1 25 1585 -665 2.7925268 k1 g0 f110 r10000",
    "12078 small 72 1 25 1481 -613 2.7925268 k1 g0 f110 r10000",
    "12078 small 73 1 25 1377 -561 2.7925268 k1 g0 f110 r10000",
    "12078 small 74 1 25 1273 -509 2.7925268 k1 g0 f110 r10000",
    "12078 small 75 1 25 1169 -457 2.7925268 k1 g0 f110 r10000",
    "12078 small 76 1 25 1065 -405 2.7925268 k1 g0 f110 r10000",
    "12078 small 77 1 25 961 -353 2.7925268 k1 g0 f110 r10000",
    "12078 small 78 1 25 857 -301 2.7925268 k1 g0 f110 r10000",
    "12078 small 79 1 25 753 -249 2.7925268 k1 g0 f110 r10000",
    "12078 small 80 1 25 649 -197 2.7925268 k1 g0 f110 r10000",
    "12078 small 83 1 26 822 -192 2.7925268 k1 g1 f110 r10000",
    "12078 small 84 1 26 900 -145 2.7925268 k1 g1 f110 r10000",
    "12078 small 85 1 26 1276 -419 2.7925268 k1 g1 f110 r10000",
    "12078 small 86 1 26 1354 -372 2.7925268 k1 g1 f110 r10000",
    "12078 small 87 1 26 724 -139 2.7925268 k1 g1 f110 r10000",
    "12078 small 88 1 26 802 -92 2.7925268 k1 g1 f110 r10000",
    "12087 basilisk 8 1 3 1129 -334 -",
    "12498 basilisk 9 1 3 1172 -35 -",
    "12758 canover 7 1 1 - - -",
    "13368 gargoyle 92 1 20 340 - -",
    "13508 gargoyle 93 1 21 420 - -",
    "13648 gargoyle 94 1 20 360 - -",
    "13780 lrat 5 1 1 - - -",
    "13798 lrat 6 1 2 - - -",
    "13850 weevil 8 1 3 9701 250 -",
    "13990 weevil 9 1 4 9901 400 -",
    "14480 goat 2 2 1 1778 245 -",
    "14580 goat 3 2 1 1778 360 -",
    "14680 goat 4 2 1 1778 475 -",
    "14760 small 71 1 2 10349 336 3.14159265 k1 g0 f100 r0",
    "14788 small 74 1 2 10526 528 3.14159265 k1 g0 f100 r0",
    "14792 small 73 1 2 10467 464 3.14159265 k1 g0 f100 r0",
    "14794 small 70 1 2 10290 272 3.14159265 k1 g0 f100 r0",
    "14806 small 72 1 2 10408 400 3.14159265 k1 g0 f100 r0",
    "14900 hawk 95 1 0 - 70 -",
    "14900 hawk 97 1 0 - 390 -",
    "14940 hawk 96 1 0 - 230 -",
    "15000 small 56 1 2 10537 336 0 k12 g0 f40 r0",
    "15019 small 55 1 2 10642 325 0 k13 g0 f40 r0",
    "15023 small 58 1 2 10597 400 0 k12 g0 f40 r0",
    "15030 hawk 95 1 0 - 70 -",
    "15030 hawk 97 1 0 - 390 -",
    "15042 small 57 1 2 10702 389 0 k13 g0 f40 r0",
    "15046 small 60 1 2 10657 464 0 k12 g0 f40 r0",
    "15065 small 59 1 2 10762 453 0 k13 g0 f40 r0",
    "15070 hawk 96 1 0 - 230 -",
    "15160 hawk 95 1 0 - 70 -",
    "15160 hawk 97 1 0 - 390 -",
    "15200 hawk 96 1 0 - 230 -",
    "15290 hawk 95 1 0 - 70 -",
    "15290 hawk 97 1 0 - 390 -",
    "15531 carrier 0 1 0 - 264 -",
};

// Each frame from the hand-over to 16500 starts from an empty screen, so every row alive after the
// frame was started in that very frame, and the log holds only that frame's starts. dynamicRank
// stays at the 0 set by the fixture, so starts that need a rank never appear. Rows held back for a
// busy row never show here, since no row is busy.
TEST_F(Stage4ScheduleTest, WholeScheduleAtRank0MatchesTheTables) {
  std::vector<std::string> log;
  // The run goes well past the last table entry at 15531, so the count check also proves that
  // nothing further starts before 16500.
  for (int f = Stage4HandOverFrame; f <= 16500; ++f) {
    // Clearing before each frame keeps one frame's starts out of the next frame's log. Fields a
    // start leaves unwritten keep the mark and print as "-", which is how the table tells
    // positions that are set from ones that are not.
    ClearScreen();
    RunAt(f);
    // LogStarts also checks that each started row has age 0, lock-on -1 and its type's flag
    // raised. A wrong start fails there even when its log line matches.
    LogStarts(f, log);
  }
  const std::vector<std::string> expected(std::begin(kGoldenLog), std::end(kGoldenLog));
  // The sizes are compared first, with ASSERT, because one missing or extra start would shift
  // every later line. Stopping here gives one clear failure instead of a cascade of mismatches.
  ASSERT_EQ(log.size(), expected.size());
  // Line by line, so a failure names the one start whose frame, row, pattern or fields differ.
  for (size_t i = 0; i < log.size(); ++i) EXPECT_EQ(log[i], expected[i]);
}

// The starts that only come with a rank, a free row, a mid-boss destroyed
// or no Canover flying: the row's pattern after the frame, -1 when nothing
// started in it.
TEST_F(Stage4ScheduleTest, StartsUnderTheirConditions) {
  // Each case is run on its own empty screen with only the listed condition changed. It checks the
  // row's state after that single frame.
  struct Case {
    const char* what;
    int frame, row;
    int rank;
    int busyRow;        // a row alive beforehand, or -1
    int endCounter;     // bossEndCounter
    int canover;        // canoverActive
    // The expected pattern, or -1 when the row must still be free after the frame.
    int pattern;
  };
  // The cases come in pairs across each condition's edge. The hawk at 4460 needs rank 5: at rank 4
  // row 96 stays free, at rank 5 it starts with pattern 0. The gargoyle at 9778 needs
  // bossEndCounter above 1060: at 1060 nothing starts, at 1061 it starts with pattern 5. The relay
  // is held by a live Canover row even with canoverActive 0. The gargoyle at 13368 and the lrat at
  // 13780 are held by canoverActive itself.
  const Case cases[] = {
      {"hawk, rank 4", 4460, 96, 4, -1, 0, 0, -1},
      {"hawk, rank 5", 4460, 96, 5, -1, 0, 0, 0},
      {"relay", 6035, 96, 0, -1, 0, 0, 1},
      {"relay, Canover alive", 6035, 96, 0, CanoverRow, 0, 0, -1},
      {"late hawk", 15030, 97, 0, -1, 0, 0, 0},
      {"late hawk, row busy", 15030, 97, 0, 97, 0, 0, 1},  // the busy row keeps its own pattern 1
      {"late hawk, other row busy", 15030, 95, 0, 97, 0, 0, 0},
      {"gargoyle, escaped mid-boss", 9778, 93, 0, -1, 0, 0, -1},
      {"gargoyle, counter 1060", 9778, 93, 0, -1, 1060, 0, -1},
      {"gargoyle, counter 1061", 9778, 93, 0, -1, 1061, 0, 5},
      {"gargoyle, row busy", 9908, 92, 0, 92, 1100, 0, 5},
      {"gargoyle, held for its row", 10158, 92, 0, 92, 1100, 0, 1},
      {"gargoyle, row free", 10158, 92, 0, -1, 1100, 0, 5},
      {"gargoyle 11938, rank 1", 11938, 94, 1, -1, 0, 0, -1},
      {"gargoyle 11938, rank 2", 11938, 94, 2, -1, 0, 0, 0},
      {"gargoyle 11938, row busy", 11938, 94, 2, 94, 0, 0, 1},
      {"gargoyle 13368", 13368, 92, 0, -1, 0, 0, 20},
      {"gargoyle 13368, Canover", 13368, 92, 0, -1, 0, 1, -1},
      {"lrat 13780, Canover", 13780, 5, 0, -1, 0, 1, -1},
      {"formation, rank 4", 4570, 80, 4, -1, 0, 0, -1},
      {"formation, rank 5", 4570, 80, 5, -1, 0, 0, 33},
      {"line, rank 3", 12078, 67, 3, -1, 0, 0, -1},
      {"line, rank 4", 12078, 67, 4, -1, 0, 0, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh screen for each case, so a row started or made busy by an earlier case cannot hold
    // or change this one.
    ClearScreen();
    dynamicRank = c.rank;
    // bossEndCounter and canoverActive are globals the schedule reads directly. They are set after
    // ClearScreen so the clear does not put them back down.
    bossEndCounter = c.endCounter;
    canoverActive = c.canover;
    // The busy row gets pattern 1 and age 300. A start held for its row leaves it exactly as set,
    // so the row reads as alive with pattern 1. A start that overwrites it shows its own pattern
    // instead, as the gargoyle at 9908 does with 5, while the one at 10158 waits.
    if (c.busyRow >= 0) {
      enemy.alive[c.busyRow] = 1;
      enemy.pattern[c.busyRow] = 1;
      enemy.age[c.busyRow] = 300;
    }
    RunAt(c.frame);
    // For -1 only alive is checked; the pattern of a free row is not meaningful.
    if (c.pattern < 0) {
      EXPECT_EQ(enemy.alive[c.row], 0);
    } else {
      EXPECT_EQ(enemy.alive[c.row], 1);
      EXPECT_EQ(enemy.pattern[c.row], c.pattern);
    }
  }
  // bossEndCounter is reset here because the fixture's TearDown resets only dynamicRank. A
  // leftover counter would open the mid-boss-dependent gargoyle starts in later tests.
  bossEndCounter = 0;
}

// Frame 11311 starts gargoyle row 92 with pattern 1 at x 420, as in the golden log. The row is
// made alive with a stale age, pattern and lock-on to show that this start does not wait for its
// row.
TEST_F(Stage4ScheduleTest, AFixedStartOverwritesItsRow) {
  ClearScreen();
  enemy.alive[92] = 1;
  enemy.age[92] = 400;
  enemy.pattern[92] = 9;
  enemy.lockOnTarget[92] = 3;
  // Every stale value is replaced: age back to 0, the start's own pattern, lock-on cleared to -1,
  // and the position written.
  RunAt(11311);
  EXPECT_EQ(enemy.age[92], 0);
  EXPECT_EQ(enemy.pattern[92], 1);
  EXPECT_EQ(enemy.lockOnTarget[92], -1);
  EXPECT_EQ(enemy.x[92], Real(420));
}

// The formations' intervals: D = 1, 3, 5 on Hard, Normal and Easy, a cut on
// Very Hard, Extreme as Hard; 960, 5 and 100 - 20 VH are not scaled.
TEST_F(Stage4ScheduleTest, FireIntervalsByDifficulty) {
  // One frame and row per formation, with the fire interval expected under each difficulty in the
  // order Hard, Very Hard, Normal, Easy, Extreme.
  struct Case {
    int frame, row;
    int hard, veryHard, normal, easy, extreme;
  };
  // Worked example at 1000: four thirds of (70 - 20 VH) D. Hard gives 70 x 4/3 = 93.3, kept as 93.
  // Very Hard gives 50 x 4/3 = 66.7, kept as 66. Normal gives 210 x 4/3 = 280. Easy gives 350 x
  // 4/3 = 466.7, kept as 466. So the quotient is truncated, not rounded. The last four rows show
  // intervals the difficulty leaves alone, except the 20 cut at 8200 on Very Hard.
  const Case cases[] = {
      {1000, 58, 93, 66, 280, 466, 93},     // four thirds of (70 - 20 VH) D
      {1190, 62, 70, 50, 210, 350, 70},     // (70 - 20 VH) D
      {3258, 71, 65, 50, 195, 325, 65},     // (65 - 15 VH) D
      {4300, 77, 86, 66, 260, 433, 86},     // four thirds of (65 - 15 VH) D
      {11948, 54, 110, 80, 330, 550, 110},  // (110 - 30 VH) D
      {14760, 71, 100, 75, 300, 500, 100},  // (100 - 25 VH) D
      {15000, 56, 40, 35, 120, 200, 40},    // (40 - 5 VH) D
      {2750, 88, 960, 960, 960, 960, 960},
      {3078, 69, 720, 720, 720, 720, 720},
      {5545, 80, 5, 5, 5, 5, 5},
      {8200, 54, 100, 80, 100, 100, 100},
  };
  for (const Case& c : cases) {
    // Indexed by level, in the same order as the Case fields.
    const int expected[] = {c.hard, c.veryHard, c.normal, c.easy, c.extreme};
    for (int level = 0; level < 5; ++level) {
      ClearScreen();
      // Level 0 passes four false flags and is checked against the Hard column. Levels 3, 2, 1 and
      // 4 raise the first, second, third and fourth flag in turn and are checked against Easy,
      // Normal, Very Hard and Extreme.
      SetDifficulty(level == 3, level == 2, level == 1, level == 4);
      RunAt(c.frame);
      // The interval lives in the smallEnemy table, indexed from the first small-enemy row rather
      // than by enemy row.
      EXPECT_EQ(smallEnemy.fireInterval[c.row - SmallEnemyFirstRow], expected[level]) << c.frame << " " << level;
    }
  }
}

// The mid-boss starts at Stage4ValtierFrame and the boss at MigrantStartFrame. Each is checked the
// frame before and at its frame.
TEST_F(Stage4ScheduleTest, TheMidBossAndTheBossStartAtTheirFrames) {
  struct Case {
    int frame;
    int* flag;
  };
  const Case cases[] = {{Stage4ValtierFrame, &midBossActive}, {MigrantStartFrame, &bossActive}};
  for (const Case& c : cases) {
    ClearScreen();
    // The frame before must leave the flag down, so the start is tied to exactly this frame.
    RunAt(c.frame - 1);
    EXPECT_EQ(*c.flag, 0);
    // Stale values are planted so the start has to reset them: the set-piece timer and an alive
    // core row.
    setPieceTimer = 77;
    enemy.alive[BossCoreRow] = 5;
    // The screen is not cleared again here, so the timer and core row set just above are what this
    // frame's start meets.
    RunAt(c.frame);
    EXPECT_EQ(*c.flag, 1) << c.frame;
    EXPECT_EQ(setPieceTimer, 0);
    EXPECT_EQ(enemy.age[BossCoreRow], 0);
    EXPECT_EQ(enemy.lockOnTarget[BossCoreRow], -1);
    // The start clears alive on the core row rather than setting it; a nonzero value here would
    // mean the schedule filled the row itself.
    EXPECT_EQ(enemy.alive[BossCoreRow], 0) << "the boss sets up its rows itself";
  }
}

}  // namespace
