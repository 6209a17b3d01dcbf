// Whole fights against Camelo with the engine behind, on every difficulty:
// from the schedule's start through the entrance, the sections, turrets and
// pods in the order their guards allow, the tower and the core, to the end at
// bossEndCounter 1040. Every piece is shot down by lock shots on its lock-on
// point; two runs give the same digests. Under the sanitizer build this keeps
// every index in range.
#include <cstdint>
#include <vector>

#include "game/core/state_digest.h"
#include "tests/game/stages/stage3/camelo_fixture.h"
#include "tests/support/stage_run_seams.h"

namespace {

// Every row of the vehicle but the tower and the core, which are shot at
// once everything else is gone.
constexpr int kPieces[] = {11, 12, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 18, 19, 13, 14, 15, 16, 82};
constexpr int kLast[] = {17, 10};

bool PiecesLeft() {
  for (const int row : kPieces) {
    if (enemy.alive[row] > 0 && enemy.age[row] < 80000) return true;
  }
  return false;
}

struct Outcome {
  std::vector<uint64_t> digests;
  int points = -1;    // bossPhase when the core fell
  int lastEnd = 0;    // the last bossEndCounter seen while Camelo ran
  int auxAtEnd = 0;   // sceneAuxCounter at the end
  int frames = 0;
  bool oneUp = false;  // a OneUp item dropped
};

class CameloRunTest : public CameloTest {
 protected:
  Outcome Play(int level, int players) {
    SetUp();
    SetLevel(level);
    playerCount = players;
    Outcome o;
    while ((midBossActive > 0 || sceneFrame < CameloStartFrame) && o.frames < 8000) {
      KeepShipsAlive();
      for (int side = 0; side < SideCount; ++side) player.invulnerableTimer[side] = 1000000;
      if (PiecesLeft()) {
        DamageRows(kPieces);
      } else {
        DamageRows(kLast);
      }
      if (bossEndCounter > 0) o.lastEnd = bossEndCounter;
      const bool coreAlive = enemy.alive[Core] > 0;
      FullFrame();
      if (coreAlive && bossCounters[5] > 0 && o.points < 0) o.points = bossPhase;
      ++o.frames;
      o.oneUp = o.oneUp || ItemsOfKind(OneUp) > 0;
      if (o.frames % 30 == 0) o.digests.push_back(ComputeStateDigest());
      for (int row = 0; row <= EnemyCapacity; ++row) {
        const int t = enemy.lockOnTarget[row];
        EXPECT_TRUE(t == -1 || (t >= 0 && t < LockOnTargetCapacity)) << row;
      }
      if (HasFailure()) break;
    }
    o.auxAtEnd = sceneAuxCounter;
    return o;
  }
};

TEST_F(CameloRunTest, WholeFightsEndAt1040OnEveryDifficulty) {
  for (int level = 0; level < 5; ++level) {
    const Outcome o = Play(level, level == 2 ? 2 : 1);
    ASSERT_FALSE(HasFailure()) << level;
    EXPECT_EQ(midBossActive, 0) << level;
    EXPECT_EQ(bossEndCounter, 0) << level;
    EXPECT_EQ(o.lastEnd, 1039) << level;
    EXPECT_EQ(o.auxAtEnd, 1) << level;
    EXPECT_EQ(largeEnemyPresent, 0) << level;
    EXPECT_EQ(o.points, 24) << level << ": every piece shot down before the tower";
    EXPECT_EQ(enemyKillCount, 5) << level;
    EXPECT_TRUE(o.oneUp) << level << ": no bomb in the fight";
    EXPECT_LT(o.frames, 5400 + 300) << level << ": before the time limit";
  }
}

TEST_F(CameloRunTest, TwoRunsGiveTheSameDigests) {
  const Outcome first = Play(3, 2);
  const Outcome second = Play(3, 2);
  ASSERT_EQ(first.digests.size(), second.digests.size());
  for (size_t i = 0; i < first.digests.size(); ++i) {
    ASSERT_EQ(first.digests[i], second.digests[i]) << "the runs part by frame " << 30 * (i + 1);
  }
}

}  // namespace
