// Whole fights against N_migrant in frames of the stage-4 driver (its
// scene with the boss's layers and the rain, its schedule, which starts the
// boss, its types and the engine), from a boss practice's start on every
// difficulty with one and two players: through the entry, the three phases
// with their units on both layers, and the destruction to stageClearTimer
// 60, when the boss ends itself. The seams keep the ships alive and shoot
// the section down through its lock-on target. A fight without damage runs
// into every time-out and ends by the boss's own bombs. Under the sanitizer
// build this keeps every index in range.
#include <cstdint>
#include <vector>

#include "game/shell/state_digest.h"
#include "tests/game/stages/stage4/nmigrant_fixture.h"
#include "tests/game/stages/stage4/stage4_fixture.h"
#include "tests/support/stage_run_seams.h"

namespace {

struct Outcome {
  int frames = 0;
  int deepestPhase = 0;
  int unitFrames[3] = {0, 0, 0};  // frames with a live unit row, by phase
  int heavyFrames = 0;            // frames with a front-layer unit in phase 2
  int ownBombs = 0;               // frames on which the boss's own bomb was launched
  int lastEnd = 0;                // the last bossEndCounter seen while the boss ran
  int maxBullets = 0;
  std::vector<uint64_t> digests;
};

class MigrantRunTest : public MigrantTest {
 protected:
  void TearDown() override {
    RestoreStage4Calls();
    practiceRun = bossPractice = startStageIndex = 0;
    seamLockShotDamage = 0;
    MigrantTest::TearDown();
  }
  Outcome Play(int level, int sides, int damage) {
    Begin(level, sides);
    SetStage4Start(Stage4Start::BossPractice);
    seamLockShotDamage = damage;
    stage4Routines.scene = ShotDamageThenScene;
    Outcome o;
    const int rows[] = {Core};
    while ((bossActive > 0 || sceneFrame < MigrantStartFrame) && o.frames < 30000) {
      KeepShipsAlive();
      for (int s = 0; s < SideCount; ++s) player.invulnerableTimer[s] = 1000000;
      if (damage > 0) DamageRows(rows);
      const bool bombBefore = bombActive > 0 && bombOwner == 2;
      RunStage4();
      ++o.frames;
      if (!bombBefore && bombActive > 0 && bombOwner == 2) ++o.ownBombs;
      o.deepestPhase = bossPhase > o.deepestPhase ? bossPhase : o.deepestPhase;
      for (int r = MigrantUnitFirstRow; r <= MigrantUnitLastRow; ++r) {
        if (enemy.age[r] <= 0 || bossPhase > 2) continue;
        o.unitFrames[bossPhase] += 1;
        if (bossPhase == 2 && enemy.pattern[r] % 10 == 1) o.heavyFrames += 1;
        break;
      }
      if (bossActive > 0 && bossEndCounter > 0) o.lastEnd = bossEndCounter;
      o.maxBullets = liveBulletCount > o.maxBullets ? liveBulletCount : o.maxBullets;
      if (o.frames % 30 == 0) o.digests.push_back(ComputeStateDigest());
      for (int row = 0; row <= EnemyCapacity; ++row) {
        const int t = enemy.lockOnTarget[row];
        EXPECT_TRUE(t == -1 || (t >= 0 && t < LockOnTargetCapacity)) << row;
      }
      if (HasFailure()) break;
    }
    return o;
  }
};

TEST_F(MigrantRunTest, WholeFightsEndAtStageClear60OnEveryDifficulty) {
  for (int sides = 1; sides <= 2; ++sides) {
    for (int level = 0; level < 5; ++level) {
      const Outcome o = Play(level, sides, 100);
      ASSERT_FALSE(HasFailure()) << level << " " << sides;
      EXPECT_EQ(bossActive, 0) << level << " " << sides << " after " << o.frames << " frames";
      EXPECT_EQ(stageClearTimer, 61) << level << " " << sides << ": 60 at the boss's last call, then advanced";
      EXPECT_EQ(o.deepestPhase, 4) << level << " " << sides;
      EXPECT_EQ(bossDefeated, 1);
      EXPECT_GT(o.unitFrames[0], 0) << level << " " << sides;
      EXPECT_GT(o.unitFrames[1], 0) << level << " " << sides;
      EXPECT_GT(o.heavyFrames, 0) << level << " " << sides;
      EXPECT_GT(o.lastEnd, 1041) << level << " " << sides;
      EXPECT_GT(o.maxBullets, 0);
      EXPECT_EQ(o.ownBombs, 0) << level << " " << sides << ": every section falls before its time-out";
      EXPECT_EQ(gameMode, Stage4) << "no side was out: no continue";
    }
  }
}

TEST_F(MigrantRunTest, AFightWithoutDamageEndsByItsOwnBombs) {
  // Phase 0 bombs itself in its third cycle, phase 1 in its third cycle and
  // phase 2 at its clock 3670; each blast moves the boss on without score.
  const Outcome o = Play(2, 1, 0);
  EXPECT_EQ(bossActive, 0) << "after " << o.frames << " frames";
  EXPECT_EQ(o.deepestPhase, 4);
  EXPECT_EQ(o.ownBombs, 3);
  EXPECT_EQ(player.score[0], 0);
}

TEST_F(MigrantRunTest, TwoRunsGiveTheSameDigests) {
  const Outcome first = Play(4, 2, 100);
  const Outcome second = Play(4, 2, 100);
  ASSERT_EQ(first.digests.size(), second.digests.size());
  for (size_t i = 0; i < first.digests.size(); ++i) {
    ASSERT_EQ(first.digests[i], second.digests[i]) << "the runs part by frame " << 30 * (i + 1);
  }
}

}  // namespace
