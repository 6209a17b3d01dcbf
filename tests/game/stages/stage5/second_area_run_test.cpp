// The second area of stage 5 played headless from timeline 1000 to the boss
// approach: both M958 passes, every Bandicoot group and leo's two
// appearances with their units, on every difficulty with one and two
// players, the engine behind them. The seams keep the ships alive and shoot
// the set pieces down through their lock-on targets (the units too, whose
// rows are live by age, not by alive). Under the sanitizer build this keeps
// every index in range; two runs give the same digests frame by frame.
#include <cstdint>
#include <vector>

#include "game/shell/state_digest.h"
#include "tests/game/stages/stage5/second_area_fixture.h"

namespace {

struct Outcome {
  int frames = 0;
  int m958Kills = 0;    // second lives ended
  int bandicootKills = 0;
  int leoKills = 0;     // appearances destroyed
  int leoAppearances = 0;
  int unitFrames = 0;   // frames with a live unit
  int maxBullets = 0;
  std::vector<uint64_t> digests;
};

class SecondAreaRunTest : public SecondAreaTest {
 protected:
  // A lock-centre shot of side 0 on the lock-on point of each live unit.
  static void ShootUnits() {
    int n = 0;
    for (int u = 0; u < LeoUnitCount && n < ShotsPerRow; ++u) {
      const int row = LeoUnitFirstRow + u;
      const int t = enemy.lockOnTarget[row];
      if (enemy.age[row] < 25 || enemy.age[row] >= LeoUnitDying || !IsLockOnTarget(t)) continue;
      const int i = PlayerShotIndex(2, 0, n++);
      playerShot.state[i] = 2;
      playerShot.x[i] = lockOnTarget.x[t];
      playerShot.y[i] = lockOnTarget.y[t];
      playerShot.angle[i] = Real(0);
      player.liveLockShots[0] = 1;
    }
  }

  Outcome Play(int level, int sides, int damage) {
    Begin(level, sides, 1000);
    Outcome o;
    // Row 2 (M958, then leo) and the Bandicoots, then the units, in turn.
    const int rows[] = {2, 40, 41, 42, 43, 44};
    const int moreRows[] = {45, 46, 47, 48, 49};
    while ((sceneAuxCounter < 100000 || leoActive > 0) && o.frames < 20000) {
      KeepShipsAlive();
      for (int s = 0; s < SideCount; ++s) {
        player.invulnerableTimer[s] = 1000000;
        player.lockCentreShotDamage[s] = damage;
      }
      if (damage > 0) {
        if (o.frames % 3 == 0) DamageRows(rows);
        if (o.frames % 3 == 1) DamageRows(moreRows);
        if (o.frames % 3 == 2) ShootUnits();
      }
      const int m958Age = enemy.age[M958Row];
      const int leoAge = enemy.age[Leo];
      int bandicootsDying = 0;
      for (int r = 40; r < 50; ++r) bandicootsDying += enemy.age[r] >= 10000 ? 1 : 0;
      Frame();
      ++o.frames;
      if (m958Active > 0 && m958Age < 20000 && enemy.age[M958Row] == 20001) ++o.m958Kills;
      if (leoActive > 0 && leoAge < 20000 && enemy.age[Leo] == 20001) ++o.leoKills;
      if (leoActive > 0 && enemy.age[Leo] == 1) ++o.leoAppearances;
      int dying = 0;
      for (int r = 40; r < 50; ++r) dying += enemy.age[r] >= 10000 ? 1 : 0;
      if (dying > bandicootsDying) o.bandicootKills += dying - bandicootsDying;
      o.unitFrames += LiveUnits() > 0 ? 1 : 0;
      o.maxBullets = liveBulletCount > o.maxBullets ? liveBulletCount : o.maxBullets;
      if (o.frames % 30 == 0) o.digests.push_back(ComputeStateDigest());
      for (int row = 0; row <= EnemyCapacity; ++row) {
        const int t = enemy.lockOnTarget[row];
        EXPECT_TRUE(t == -1 || (t >= 0 && t < LockOnTargetCapacity)) << row;
      }
      for (int i = 0; i < SetPieceCapacity; ++i) {
        EXPECT_TRUE(setPieceParticle.timer[i] >= 0 && setPieceParticle.timer[i] < 30) << i;
      }
      if (HasFailure()) break;
    }
    return o;
  }
};

TEST_F(SecondAreaRunTest, EverySetPieceOnEveryDifficultyToTheBossApproach) {
  for (int sides = 1; sides <= 2; ++sides) {
    for (int level = 0; level < 5; ++level) {
      const Outcome o = Play(level, sides, 150);
      ASSERT_FALSE(HasFailure()) << level << " " << sides;
      EXPECT_GE(sceneAuxCounter, 100000) << level << " " << sides << " after " << o.frames << " frames";
      EXPECT_EQ(leoActive, 0);
      EXPECT_EQ(m958Active, 0);
      EXPECT_EQ(o.m958Kills, 2) << level << " " << sides;
      EXPECT_EQ(o.leoAppearances, 2) << level << " " << sides;
      EXPECT_EQ(o.leoKills, 2) << level << " " << sides;
      EXPECT_GT(o.bandicootKills, 10) << level << " " << sides;
      EXPECT_GT(o.unitFrames, 0) << level << " " << sides;
      EXPECT_GT(o.maxBullets, 0);
      EXPECT_EQ(enemySpawnCount, 2 + 29 + 2) << level << " " << sides << ": two passes, 29 Bandicoots, two leos";
    }
  }
}

// Left alone, M958 scrolls off the top, the Bandicoots drive off or freeze
// when the scene's window closes, leo flies away twice (its lasers and, on
// Extreme, its units' bursts running through every cycle).
TEST_F(SecondAreaRunTest, LeftAloneEverythingLeavesUnscored) {
  for (const int level : {2, 4}) {
    const Outcome o = Play(level, 1, 0);
    EXPECT_GE(sceneAuxCounter, 100000) << level << " after " << o.frames << " frames";
    EXPECT_EQ(o.leoAppearances, 2) << level;
    EXPECT_EQ(o.leoKills + o.m958Kills + o.bandicootKills, 0) << level;
    EXPECT_EQ(player.score[0], 0) << level;
    EXPECT_EQ(enemyKillCount, 0) << level;
  }
}

TEST_F(SecondAreaRunTest, TwoRunsGiveTheSameDigests) {
  const Outcome first = Play(4, 2, 150);
  const Outcome second = Play(4, 2, 150);
  ASSERT_EQ(first.digests.size(), second.digests.size());
  for (size_t i = 0; i < first.digests.size(); ++i) {
    ASSERT_EQ(first.digests[i], second.digests[i]) << "the runs part by frame " << 30 * (i + 1);
  }
}

}  // namespace
