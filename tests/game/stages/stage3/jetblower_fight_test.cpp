// The whole fight of JetBlower in frames of the stage-3 driver (its scene in
// the corridor, its schedule, types and engine systems), from a practice of
// the boss that runs through to stage 4, on every difficulty with one and
// two players: a seam keeps the ships alive and shoots the nose down
// through the engine's own damage path, from the scene's start of the boss
// through the three phases, the death sequence with its end smoke and the
// final explosion to the stage clear and the hand-over. Run under the
// sanitizer build it keeps every index in range.
#include "game/engine/bombs.h"
#include "game/engine/enemy_bullets.h"
#include "game/shell/state_digest.h"
#include "game/stages/stage3/jetblower_parts.h"
#include "tests/game/stages/stage3/stage3_fixture.h"
#include "tests/support/stage_run_seams.h"

namespace {

int lockDamage = 120;

// The seam, run by the driver right after the schedule (the controls have
// set the frame's shot damage by then): ships that cannot die, and a lock
// shot on the nose's target.
void ScheduleThenShoot() {
  RunStage3Schedule();
  KeepShipsAlive();
  for (int s = 0; s < SideCount; ++s) player.lockCentreShotDamage[s] = lockDamage;
  static const int kNose[] = {JetBlowerCoreRow};
  DamageRows(kNose);
}

int SmokePuffs() {
  int n = 0;
  for (int i = 40; i < 110; ++i) n += setPieceParticle.timer[i] > 0 ? 1 : 0;
  return n;
}

struct FightRecord {
  int frames = 0;
  int bossStart = 0;  // the sub-frame of the boss's start
  int deepestPhase = 0;
  int unitFrames = 0;
  int maxBullets = 0;
  int firstSmoke = 0;  // puffs on the first frame of the end smoke
  int maxSmoke = 0;
  bool ownBomb = false;
  uint64_t digest = 0;
};

class JetBlowerFightTest : public Stage3Test {
 protected:
  // A practice of the boss on the difficulty that goes on to stage 4.
  void StartFight(int difficulty, int sides) {
    Start(Stage3Start::BossPractice, sides, difficulty);
    runThroughPractice = 1;
    stage3Routines.schedule = ScheduleThenShoot;
  }

  FightRecord RunFight(int damage) {
    lockDamage = damage;
    FightRecord r;
    while (gameMode == Stage3 && r.frames < 40000) {
      RunStage3();
      ++r.frames;
      if (r.bossStart == 0 && bossActive > 0) r.bossStart = sceneSubFrame;
      r.deepestPhase = bossPhase > r.deepestPhase ? bossPhase : r.deepestPhase;
      r.unitFrames += (enemy.alive[11] > 0 || enemy.alive[12] > 0) ? 1 : 0;
      r.maxBullets = liveBulletCount > r.maxBullets ? liveBulletCount : r.maxBullets;
      r.ownBomb = r.ownBomb || (bombActive > 0 && bombOwner == 2);
      const int smoke = SmokePuffs();
      if (r.firstSmoke == 0 && bossDefeated > 0 && smoke > 0) r.firstSmoke = smoke;
      r.maxSmoke = smoke > r.maxSmoke ? smoke : r.maxSmoke;
    }
    r.digest = ComputeStateDigest();
    return r;
  }
};

TEST_F(JetBlowerFightTest, WholeFightOnEveryDifficultyReachesStage4) {
  for (int sides = 1; sides <= 2; ++sides) {
    for (int difficulty = 0; difficulty <= 4; ++difficulty) {
      SCOPED_TRACE(testing::Message() << "difficulty " << difficulty << ", sides " << sides);
      StartFight(difficulty, sides);
      const FightRecord r = RunFight(150);
      EXPECT_EQ(gameMode, Stage4) << "after " << r.frames << " frames";
      EXPECT_EQ(sceneFrame, 0) << "the hand-over";
      EXPECT_EQ(r.bossStart, Stage3BossSubFrame);
      EXPECT_EQ(r.deepestPhase, 4);
      EXPECT_GT(r.unitFrames, 0) << "units flew";
      EXPECT_GT(r.maxBullets, 0);
      EXPECT_EQ(r.firstSmoke, 28) << "the end smoke begins with 28 puffs";
      EXPECT_EQ(r.maxSmoke, 70) << "and grows to 70";
      EXPECT_FALSE(r.ownBomb) << "every phase falls before its time-out";
    }
  }
}

TEST_F(JetBlowerFightTest, SlowFightRunsIntoTheTimeOutsAndTheOwnBombs) {
  // 12 a frame: each phase outlasts its time-out, which finds no bomb in the
  // air and fires the boss's own.
  StartFight(2, 1);
  const FightRecord r = RunFight(12);
  EXPECT_TRUE(r.ownBomb);
  EXPECT_EQ(gameMode, Stage4) << "after " << r.frames << " frames";
  EXPECT_EQ(r.deepestPhase, 4);
}

TEST_F(JetBlowerFightTest, TwoFightsFromTheSameStartEndInTheSameState) {
  StartFight(4, 2);
  const FightRecord first = RunFight(150);
  StartFight(4, 2);
  const FightRecord second = RunFight(150);
  EXPECT_EQ(first.frames, second.frames);
  EXPECT_EQ(first.digest, second.digest);
}

}  // namespace
