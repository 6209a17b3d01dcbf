// Whole fights against Camelo in frames of the stage-3 driver (its scene over
// the looping ground, its schedule with the carriers' start, its types and
// engine systems) on every difficulty: a direct start of the stage is
// flown to the frame before the mid-boss with the scene alone, then the
// stage runs as in play from the schedule's start of the carriers and
// Camelo through the entrance, the sections, turrets and pods in the order
// their guards allow, the tower and the core, to the end at bossEndCounter
// 1040, when the run after the mid-boss has begun. Every piece is shot down
// by lock shots on its lock-on point; two runs give the same digests. Under
// the sanitizer build this keeps every index in range.
#include <cstdint>
#include <vector>

#include "game/engine/items.h"
#include "game/engine/lock_on.h"
#include "game/shell/state_digest.h"
#include "tests/game/stages/stage3/stage3_fixture.h"
#include "tests/support/driver_calls.h"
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

// The seam after the schedule: ships that cannot die, and lock shots on the
// mid-boss's pieces while it fights.
void ScheduleThenShoot() {
  RunStage3Schedule();
  KeepShipsAlive();
  for (int side = 0; side < SideCount; ++side) player.invulnerableTimer[side] = 1000000;
  if (midBossActive == 0) return;
  if (PiecesLeft()) {
    DamageRows(kPieces);
  } else {
    DamageRows(kLast);
  }
}

using driver_calls::kClearOnly;
using driver_calls::Nothing;

struct Outcome {
  std::vector<uint64_t> digests;
  int points = -1;   // bossPhase when the core fell
  int lastEnd = 0;   // the last bossEndCounter seen while Camelo ran
  int runStart = 0;  // frames of the fight when the run's counter was set
  int frames = 0;
  int kills = 0;
  bool oneUp = false;  // a OneUp item dropped
};

class CameloRunTest : public Stage3Test {
 protected:
  Outcome Play(int difficulty, int players) {
    Start(Stage3Start::Direct, players, difficulty);
    stage3Routines = {RunStage3Scene, Nothing, kClearOnly};
    RunUntilFrame(CameloStartFrame - 1);
    RestoreStage3Calls();
    stage3Routines.schedule = ScheduleThenShoot;
    const int killsBefore = enemyKillCount;
    Outcome o;
    while ((midBossActive > 0 || sceneFrame < CameloStartFrame) && o.frames < 8000) {
      if (bossEndCounter > 0) o.lastEnd = bossEndCounter;
      const bool coreAlive = enemy.alive[10] > 0;
      RunStage3();
      ++o.frames;
      if (coreAlive && bossCounters[5] > 0 && o.points < 0) o.points = bossPhase;
      if (o.runStart == 0 && sceneAuxCounter > 0) o.runStart = o.frames;
      for (int i = 0; i < ItemCapacity; ++i) o.oneUp = o.oneUp || (item.state[i] > 0 && item.kind[i] == OneUp);
      if (o.frames % 30 == 0) o.digests.push_back(ComputeStateDigest());
      EXPECT_EQ(RowWithWildLockOnTarget(), -1);
      if (HasFailure()) break;
    }
    o.kills = enemyKillCount - killsBefore;
    return o;
  }
};

TEST_F(CameloRunTest, WholeFightsEndAt1040OnEveryDifficulty) {
  for (int difficulty = 0; difficulty < 5; ++difficulty) {
    SCOPED_TRACE(difficulty);
    const Outcome o = Play(difficulty, difficulty == 2 ? 2 : 1);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(midBossActive, 0);
    EXPECT_EQ(bossEndCounter, 0);
    EXPECT_EQ(o.lastEnd, 1039);
    EXPECT_EQ(largeEnemyPresent, 0);
    EXPECT_EQ(o.points, 24) << "every piece shot down before the tower";
    EXPECT_EQ(o.kills, 5);
    EXPECT_TRUE(o.oneUp) << "no bomb in the fight";
    EXPECT_LT(o.frames, 5400 + 300) << "before the time limit";
    EXPECT_GT(o.runStart, 0);
    EXPECT_EQ(sceneAuxCounter, o.frames - o.runStart + 1) << "the scene counts the run from Camelo's 1";
    EXPECT_EQ(sceneSubFrame, 0);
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
