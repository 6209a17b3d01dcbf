// leo's units: their guard age and the half damage of bombs, the formation
// of each cycle (never the previous cycle's), the Extreme bursts that grow
// with the units destroyed, the laser timing of each difficulty, and the
// pods' full fans once every unit is gone.
#include "tests/game/stages/stage5/second_area_fixture.h"

namespace {

class LeoUnitsTest : public SecondAreaTest {
 protected:
  static constexpr int Unit0 = LeoUnitFirstRow;
  static int UnitAge(int u) { return enemy.age[LeoUnitFirstRow + u]; }
  // Frames until unit u is at age a (the frame with that age not yet run).
  static void RunUnitTo(int u, int a) {
    for (int i = 0; i < 3000 && UnitAge(u) != a; ++i) LeoFrame();
  }
  // leo itself out of the hit tests (no hit points): every shot meets the units.
  static void ShieldLeo() { enemy.hitPoints[Leo] = 0; }
};

TEST_F(LeoUnitsTest, NoDamageBeforeAge25AndHalfDamageFromBombs) {
  StartLeo(0);
  RunUnitTo(0, 10);
  ShieldLeo();
  LockShootRow(Unit0, 5000);
  LeoFrame();
  ClearShots();
  EXPECT_EQ(enemy.hitPoints[Unit0], 8000) << "age 10: no damage";
  EXPECT_EQ(enemy.flashTimer[Unit0], 3) << "but the hit flashes";
  RunUnitTo(0, 30);
  LockShootRow(Unit0, 5000);
  LeoFrame();
  ClearShots();
  EXPECT_EQ(enemy.hitPoints[Unit0], 3000);
  // A bomb's blast on the unit: 90 damage, halved.
  bomb.state[0] = 150;
  bomb.blastRadius[0] = 380;
  bomb.x[0] = enemy.x[Unit0];
  bomb.y[0] = enemy.y[Unit0];
  bombOwner = 0;
  LeoFrame();
  bomb.state[0] = 0;
  EXPECT_EQ(enemy.hitPoints[Unit0], 2955);
}

TEST_F(LeoUnitsTest, DestroyedUnitsCountButScoreNothing) {
  StartLeo(0);
  RunUnitTo(0, 30);
  ShieldLeo();
  LockShootRow(Unit0, 9000);
  LeoFrame();
  ClearShots();
  EXPECT_EQ(UnitAge(0), 10001);
  EXPECT_EQ(bossPhase, 1);
  EXPECT_EQ(player.score[0], 0);
  EXPECT_EQ(enemyKillCount, 0);
  LeoFrame();
  LeoFrame();
  EXPECT_EQ(UnitAge(0), 0) << "gone at 10003";
}

TEST_F(LeoUnitsTest, NoFormationRepeatsInTwoCyclesRunning) {
  int cycles = 0;
  for (int seed = 0; seed < 6; ++seed) {
    Begin(2, 1);
    player.score[0] = 7919 * seed;
    sceneFrame = playFrame = 12000 + 37 * seed;
    StartLeo(0);
    int last = -1;
    for (int i = 0; i < 1300; ++i) {
      const int before = leoFormation;
      LeoFrame();
      if (before >= 0 || leoFormation < 0) continue;
      EXPECT_NE(leoFormation, last) << "seed " << seed << " cycle " << cycles;
      EXPECT_LT(leoFormation, 10);
      last = leoFormation;
      ++cycles;
    }
  }
  EXPECT_GE(cycles, 30);
}

// The laser window of each difficulty: the counter runs from W to 131 - K
// and the cycle ends (marker cleared) at 132 - K.
TEST_F(LeoUnitsTest, TheLaserWindowByDifficulty) {
  struct Case {
    int level, W, K;
  };
  for (const Case c : {Case{0, 48, 59}, Case{1, 38, 47}, Case{2, 33, 35}, Case{3, 31, 25}, Case{4, 33, 35}}) {
    Begin(c.level, 1);
    StartLeo(0);
    RunUnitTo(0, 65);
    int first = -1, last = -1, end = -1;
    for (int i = 0; i < 132; ++i) {
      const int marker = LeoMarkerTimer(0);
      LeoFrame();
      const int phase = leoLaserRecord.phase[0];
      if (leoLaserRecord.laserCounter[0] == 1) first = phase;
      if (leoLaserRecord.laserCounter[0] > 0) last = phase;
      if (marker > 0 && LeoMarkerTimer(0) == 0) end = phase;
    }
    EXPECT_EQ(first, c.W) << c.level;
    EXPECT_EQ(last, 131 - c.K) << c.level;
    EXPECT_EQ(end, 132 - c.K) << c.level;
    EXPECT_EQ(leoLaserRecord.fadeFrames[0], c.K) << c.level;
  }
}

// On Extreme a unit fires a burst at the window's start: one bullet, then
// 3, 5 and 7 once 2, 3 and 4 units are destroyed.
TEST_F(LeoUnitsTest, ExtremeBurstsGrowWithTheUnitsDestroyed) {
  Begin(4, 1);
  StartLeo(0);
  struct Case {
    int destroyed, bullets;
  };
  int cycle = 0;
  for (const Case c : {Case{0, 1}, Case{2, 3}, Case{3, 5}, Case{4, 7}}) {
    RunUnitTo(0, 97 + 132 * cycle++);
    // Only unit 0 fires: the others are gone.
    for (int u = 1; u < LeoUnitCount; ++u) enemy.age[LeoUnitFirstRow + u] = 0;
    bossPhase = c.destroyed;
    const auto volley = VolleyOf(LeoFrame);
    EXPECT_EQ(CountBulletType(volley, 369), c.bullets) << c.destroyed;
  }
}

TEST_F(LeoUnitsTest, OnceEveryUnitIsGoneThePodsFireFullFans) {
  StartLeo(0);
  RunLeoTo(100);
  EXPECT_EQ(LeoGunFireMode(144), 0) << "before the pods' window";
  EXPECT_EQ(LeoGunFireMode(145), 1);
  EXPECT_EQ(LeoGunFireMode(334), 1);
  EXPECT_EQ(LeoGunFireMode(335), 0) << "after it";
  RunUnitTo(0, 30);
  EXPECT_EQ(LeoGunFireMode(400), 0) << "units in play";
  for (int u = 0; u < LeoUnitCount; ++u) enemy.age[LeoUnitFirstRow + u] = 0;
  EXPECT_EQ(LeoGunFireMode(400), 2) << "every unit gone: full fans, outside the window too";
}

}  // namespace
