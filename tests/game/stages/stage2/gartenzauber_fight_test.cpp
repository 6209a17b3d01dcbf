// The whole fight of Gartenzauber in frames of a stage (the boss with the
// engine's systems in the driver's order), on every difficulty with one and
// two players: a seam keeps the ships alive and shoots the core down through
// the engine's own damage path, from the start through the three phases and
// the death sequence to stageClearTimer 60, when the boss ends itself. Run
// under the sanitizer build it keeps every index in range.
#include "game/core/state_digest.h"
#include "game/engine/items.h"
#include "game/engine/scoring.h"
#include "game/stages/stage2/gartenzauber_fixture.h"
#include "tests/support/boss_fight_frame.h"

namespace {

// Damage dealt to the core each frame (shared by the sides).
int damagePerFrame = 30;

// The seam: ships that cannot die, and a normal shot of each side at the
// core on every frame.
void KeepShipsAliveAndShoot() {
  ClearPlayerShotTable();
  for (int s = 0; s < playerCount; ++s) {
    player.invulnerableTimer[s] = 100;
    player.lives[s] = 3;
    player.normalShotDamage[s] = damagePerFrame / playerCount;
    const int i = PlayerShotIndex(s, 0, 0);
    playerShot.state[i] = 5;
    playerShot.x[i] = enemy.x[GartenzauberCoreRow] + Real(50);
    playerShot.y[i] = enemy.y[GartenzauberCoreRow] - cameraY - Real(5);
    player.liveNormalShots[s] = 1;
  }
}

// One frame in the order of a stage driver, with the boss as its only family.
void StageFrame() { RunBossFightFrame({KeepShipsAliveAndShoot, UpdateGartenzauber, nullptr}); }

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
  FightRecord r;
  while (bossActive > 0 && r.frames < 20000) {
    StageFrame();
    ++r.frames;
    r.deepestPhase = bossPhase > r.deepestPhase ? bossPhase : r.deepestPhase;
    r.drones = dronesActive > 0 ? r.drones + 1 : r.drones;
    r.maxBullets = liveBulletCount > r.maxBullets ? liveBulletCount : r.maxBullets;
    r.ownBomb = r.ownBomb || (bombActive > 0 && bombOwner == 2);
  }
  r.digest = ComputeStateDigest();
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
