// The whole fight of Gartenzauber in frames of the stage-2 driver (its
// scene, schedule, types and engine systems), on every difficulty with one
// and two players: a seam keeps the ships alive and shoots the core down through
// the engine's own damage path, from the start through the three phases and
// the death sequence to stageClearTimer 60, when the boss ends itself. Run
// under the sanitizer build it keeps every index in range.
#include "game/engine/items.h"
#include "game/engine/scoring.h"
#include "game/shell/state_digest.h"
#include "game/stages/stage2/gartenzauber_fixture.h"
#include "game/stages/stage2/stage2.h"
#include "game/stages/stage2/stage2_parts.h"
#include "tests/support/stage_run_seams.h"

namespace {

// Damage dealt to the core each frame (shared by the sides).
int damagePerFrame = 30;

// The seam, run by the driver right after the schedule (the controls have
// set the frame's shot damage by then): ships that cannot die, and a normal
// shot of each side at the core with the chosen damage.
void ScheduleThenShoot() {
  RunStage2Schedule();
  KeepShipsAlive();
  ClearPlayerShotTable();
  for (int s = 0; s < playerCount; ++s) {
    player.normalShotDamage[s] = damagePerFrame / playerCount;
    const int i = PlayerShotIndex(s, 0, 0);
    playerShot.state[i] = 5;
    playerShot.x[i] = enemy.x[GartenzauberCoreRow] + Real(50);
    playerShot.y[i] = enemy.y[GartenzauberCoreRow] - cameraY - Real(5);
  }
  normalShotsAlive = playerCount;
  lockShotsAlive = 0;
}

struct FightRecord {
  int frames = 0;
  int deepestPhase = 0;
  int drones = 0;
  int maxBullets = 0;
  bool ownBomb = false;
  uint64_t digest = 0;
};

FightRecord RunFight(int damage) {
  damagePerFrame = damage;
  stage2Routines.schedule = ScheduleThenShoot;
  FightRecord r;
  while (bossActive > 0 && r.frames < 20000) {
    RunStage2();
    ++r.frames;
    r.deepestPhase = bossPhase > r.deepestPhase ? bossPhase : r.deepestPhase;
    r.drones = dronesActive > 0 ? r.drones + 1 : r.drones;
    r.maxBullets = liveBulletCount > r.maxBullets ? liveBulletCount : r.maxBullets;
    r.ownBomb = r.ownBomb || (bombActive > 0 && bombOwner == 2);
  }
  r.digest = ComputeStateDigest();
  RestoreStage2Calls();
  return r;
}

TEST_F(GartenzauberTest, WholeFightOnEveryDifficultyEndsAtStageClear60) {
  for (int sides = 1; sides <= 2; ++sides) {
    for (int difficulty = 0; difficulty <= 4; ++difficulty) {
      Start(difficulty, sides);
      const FightRecord r = RunFight(30);
      EXPECT_EQ(bossActive, 0) << difficulty << " " << sides << " after " << r.frames << " frames";
      EXPECT_EQ(stageClearTimer, 61) << difficulty << " " << sides << ": 60 at the boss's last call, then advanced";
      EXPECT_EQ(r.deepestPhase, 4) << difficulty << " " << sides;
      EXPECT_EQ(bossDefeated, 1);
      EXPECT_GT(r.drones, 0) << "drones flew";
      EXPECT_GT(r.maxBullets, 0);
      EXPECT_EQ(gameMode, Stage2) << "no side was out: no continue";
      EXPECT_FALSE(r.ownBomb) << "every phase falls before its time-out";
    }
  }
}

TEST_F(GartenzauberTest, SlowFightRunsIntoTheTimeOutsAndTheOwnBombs) {
  // 20 a frame: the first phase outlasts two cycles and the third phase its
  // clock 1870; each time-out finds no bomb in the air and fires the boss's
  // own, whose burst moves the boss on (the third phase's into its death).
  Start(2, 1);
  const FightRecord r = RunFight(20);
  EXPECT_TRUE(r.ownBomb);
  EXPECT_EQ(bossActive, 0) << "after " << r.frames << " frames";
  EXPECT_EQ(r.deepestPhase, 4);
}

TEST_F(GartenzauberTest, TwoFightsFromTheSameStartEndInTheSameState) {
  Start(4, 2);
  const FightRecord first = RunFight(30);
  Start(4, 2);
  const FightRecord second = RunFight(30);
  EXPECT_EQ(first.frames, second.frames);
  EXPECT_EQ(first.digest, second.digest);
}

}  // namespace
