// The bullets of N_migrant and its units by difficulty (Easy, Normal, Hard,
// Very Hard, Extreme): one frame of an attack at a chosen value of its
// timer, or of a unit at a chosen age, counted by bullet type. The values
// are the first frames of each volley that the attack formulas give.
#include "tests/game/stages/stage4/nmigrant_fixture.h"

namespace {

constexpr int Skip = -1;  // the attack does not run on that difficulty

struct Count {
  int type[5];
  int count[5];
};

struct BossVolley {
  const char* name;
  int phase, timer, cycles;
  int value[5];  // the timer's value on the frame, per difficulty
  Count a, b;    // b.count all 0 when a volley has one type
};

const BossVolley kBossVolleys[] = {
    {"phase-0 aimed and sweeping fans",
     0,
     MigrantFanTimer,
     0,
     {18, 18, 18, 18, 18},
     {{4, 4, 4, 4, 304}, {2, 4, 7, 7, 27}},
     {{26, 26, 26, 26, 323}, {10, 12, 14, 14, 28}}},
    {"phase-0 Extreme ring",
     0,
     MigrantFanTimer,
     0,
     {52, 52, 52, 52, 52},
     {{307, 307, 307, 307, 307}, {0, 0, 0, 0, 50}},
     {}},
    {"phase-0 spirals",
     0,
     MigrantSpiralTimer,
     0,
     {22, 22, 22, 22, 22},
     {{118, 118, 118, 118, 366}, {0, 0, 2, 4, 6}},
     {}},
    {"phase-0 spiral fans",
     0,
     MigrantSpiralTimer,
     0,
     {80, 52, 33, 28, 13},
     {{209, 209, 209, 209, 300}, {3, 5, 7, 9, 1}},
     {}},
    {"phase-0 twin streams",
     0,
     MigrantStreamTimer,
     0,
     {88, 80, 72, 72, 72},
     {{120, 120, 120, 120, 120}, {4, 6, 10, 16, 0}},
     {}},
    {"phase-0 wide fan",
     0,
     MigrantStreamTimer,
     0,
     {26, 26, 26, 26, 26},
     {{51, 51, 51, 51, 358}, {3, 5, 11, 11, 41}},
     {}},
    {"phase-1 ring attack's fan",
     1,
     MigrantSpiralTimer,
     0,
     {18, 18, 18, 18, Skip},
     {{4, 4, 4, 4, 4}, {1, 3, 3, 5, 0}},
     {}},
    {"phase-1 twin rings",
     1,
     MigrantSpiralTimer,
     0,
     {164, 68, 42, 42, Skip},
     {{127, 127, 127, 127, 127}, {22, 22, 34, 42, 0}},
     {}},
    {"phase-1 Extreme barrage",
     1,
     MigrantLaunchTimer,
     1,
     {120, 120, 120, 120, 120},
     {{359, 359, 359, 359, 359}, {0, 0, 0, 0, 26}},
     {{316, 316, 316, 316, 316}, {0, 0, 0, 0, 174}}},
    {"phase-2 aimed fans",
     2,
     MigrantHeavyTimer,
     0,
     {300, 320, 300, 300, 300},
     {{127, 127, 127, 127, 127}, {4, 6, 9, 10, 0}},
     {}},
};

TEST_F(MigrantTest, BossVolleysByDifficulty) {
  for (const BossVolley& v : kBossVolleys) {
    for (int level = 0; level < 5; ++level) {
      if (v.value[level] == Skip) continue;
      Begin(level, 1);
      AtPost(v.phase);
      bossCycleCount = v.cycles;
      bossAttackTimers[v.timer] = v.value[level];
      const auto log = FrameVolley();
      EXPECT_EQ(CountOf(log, v.a.type[level]), v.a.count[level]) << v.name << " on " << level;
      if (v.b.type[level] != 0) {
        EXPECT_EQ(CountOf(log, v.b.type[level]), v.b.count[level]) << v.name << " on " << level;
      }
    }
  }
}

TEST_F(MigrantTest, SpiralBulletsFillThePoolFromTheTopAndNeverEntryZero) {
  AtPost(0);
  bossAttackTimers[MigrantSpiralTimer] = 22;
  ClearEnemyBulletPool();
  Frame();
  EXPECT_NE(enemyBullet.state[enemyBulletLimit - 1], 0);
  EXPECT_NE(enemyBullet.state[enemyBulletLimit - 2], 0);
  EXPECT_EQ(enemyBullet.state[0], 0);
  // With every entry but the first taken, the spiral finds nothing.
  for (int i = 1; i < enemyBulletLimit; ++i) enemyBullet.state[i] = 5;
  bossAttackTimers[MigrantSpiralTimer] = 22;
  Frame();
  EXPECT_EQ(enemyBullet.state[0], 0);
}

struct UnitVolley {
  const char* name;
  int phase, pattern, alive;
  int age[5];  // the unit's age after its advance on the frame
  Count a, b;
};

const UnitVolley kUnitVolleys[] = {
    {"phase-0 crosses",
     0,
     1,
     1,
     {210, 210, 210, 210, 210},
     {{36, 36, 36, 36, 357}, {4, 4, 4, 4, 4}},
     {{306, 306, 306, 306, 306}, {0, 0, 0, 0, 4}}},
    {"phase-0 Very Hard second cross", 0, 1, 1, {224, 224, 224, 224, 224}, {{36, 36, 36, 36, 36}, {0, 0, 0, 4, 0}}, {}},
    {"phase-1 fans", 1, 1, 1, {212, 210, 210, 210, 207}, {{36, 36, 36, 36, 303}, {2, 2, 2, 4, 2}}, {}},
    {"phase-1 Extreme streams", 1, 1, 2, {218, 218, 218, 218, 218}, {{36, 36, 36, 36, 303}, {0, 0, 2, 4, 4}}, {}},
    {"heavy pair fire", 2, 1, 0, {201, 201, 200, 200, 200}, {{4, 4, 4, 4, 323}, {1, 2, 3, 3, 8}}, {}},
    {"heavy pair streams", 2, 1, 0, {202, 202, 202, 202, 202}, {{306, 306, 306, 306, 306}, {0, 0, 0, 0, 2}}, {}},
    {"diver fire", 2, 11, 1, {222, 213, 213, 213, 214}, {{36, 36, 36, 36, 355}, {1, 1, 1, 2, 4}}, {}},
};

TEST_F(MigrantTest, UnitVolleysByDifficulty) {
  for (const UnitVolley& v : kUnitVolleys) {
    for (int level = 0; level < 5; ++level) {
      Begin(level, 1);
      AtPost(v.phase);
      PutUnit(13, v.alive, v.pattern, 600, 300, v.age[level] - 1);
      enemy.heading[13] = Real(3.141592653589793);
      enemy.speed[13] = Real(1);
      enemy.hitPoints[13] = 6000;
      const auto log = FrameVolley();
      ASSERT_EQ(enemy.age[13], v.age[level]) << v.name;
      EXPECT_EQ(CountOf(log, v.a.type[level]), v.a.count[level]) << v.name << " on " << level;
      if (v.b.type[level] != 0) {
        EXPECT_EQ(CountOf(log, v.b.type[level]), v.b.count[level]) << v.name << " on " << level;
      }
    }
  }
}

}  // namespace
