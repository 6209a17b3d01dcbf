// The whole fight of JetBlower in frames of the stage-3 driver's order (the
// boss as the only family, the end smoke between the effects and the stage
// clear), on every difficulty with one and two players: the run seams keep
// the ships alive and shoot the nose down through the engine's own damage
// path, from the entrance through the three phases, the death sequence and
// the final explosion to the stage clear and the hand-over to stage 4. Run
// under the sanitizer build it keeps every index in range.
#include "tests/game/stages/stage3/jetblower_fixture.h"
#include "tests/support/boss_fight_frame.h"

namespace {

int lockDamage = 120;

void LoadNothing(int) {}

struct FightRecord {
  int frames = 0;
  int deepestPhase = 0;
  int unitFrames = 0;
  int maxBullets = 0;
  int maxSmoke = 0;
  int bossEndFrame = 0;
  bool ownBomb = false;
  bool handedOver = false;
  uint64_t digest = 0;
};

// The run seams: the ships kept alive, a lock shot on the nose's target.
void Seams() {
  KeepShipsAlive();
  for (int s = 0; s < SideCount; ++s) player.lockCentreShotDamage[s] = lockDamage;
  static const int kNose[] = {JetBlowerCoreRow};
  DamageRows(kNose);
}

// The end smoke, the driver's own step before the stage clear.
void EndSmoke() {
  if (JetBlowerEndSmokeGate() > 0) EmitJetBlowerEndSmoke();
}

// One frame in the driver's order; false once the stage is left.
bool StageFrame() {
  RunBossFightFrame({Seams, UpdateJetBlower, EndSmoke});
  return !HandOverAtStageClear(LoadNothing, Stage4);
}

FightRecord RunFight(int damage) {
  lockDamage = damage;
  FightRecord r;
  while (r.frames < 40000) {
    const bool on = StageFrame();
    ++r.frames;
    r.deepestPhase = bossPhase > r.deepestPhase ? bossPhase : r.deepestPhase;
    r.unitFrames += (enemy.alive[11] > 0 || enemy.alive[12] > 0) ? 1 : 0;
    r.maxBullets = liveBulletCount > r.maxBullets ? liveBulletCount : r.maxBullets;
    r.ownBomb = r.ownBomb || (bombActive > 0 && bombOwner == 2);
    int smoke = 0;
    for (int i = 40; i < 110; ++i) smoke += setPieceParticle.timer[i] > 0 ? 1 : 0;
    r.maxSmoke = smoke > r.maxSmoke ? smoke : r.maxSmoke;
    if (bossActive == 0 && r.bossEndFrame == 0) r.bossEndFrame = r.frames;
    if (!on) {
      r.handedOver = true;
      break;
    }
  }
  r.digest = ComputeStateDigest();
  return r;
}

TEST_F(JetBlowerTest, WholeFightOnEveryDifficultyReachesStage4) {
  for (int sides = 1; sides <= 2; ++sides) {
    for (int difficulty = 0; difficulty <= 4; ++difficulty) {
      Start(difficulty, sides);
      const FightRecord r = RunFight(150);
      EXPECT_TRUE(r.handedOver) << difficulty << " " << sides << " after " << r.frames << " frames";
      EXPECT_EQ(gameMode, Stage4);
      EXPECT_EQ(r.deepestPhase, 4) << difficulty << " " << sides;
      EXPECT_GT(r.unitFrames, 0) << "units flew";
      EXPECT_GT(r.maxBullets, 0);
      EXPECT_EQ(r.maxSmoke, 70) << "the end smoke grew to its 70 puffs";
      EXPECT_FALSE(r.ownBomb) << "every phase falls before its time-out";
      EXPECT_EQ(sceneFrame, 0) << "the hand-over";
    }
  }
}

TEST_F(JetBlowerTest, SlowFightRunsIntoTheTimeOutsAndTheOwnBombs) {
  // 12 a frame: each phase outlasts its time-out, which finds no bomb in the
  // air and fires the boss's own.
  Start(2, 1);
  const FightRecord r = RunFight(12);
  EXPECT_TRUE(r.ownBomb);
  EXPECT_TRUE(r.handedOver) << "after " << r.frames << " frames";
  EXPECT_EQ(r.deepestPhase, 4);
}

TEST_F(JetBlowerTest, TwoFightsFromTheSameStartEndInTheSameState) {
  Start(4, 2);
  const FightRecord first = RunFight(150);
  Start(4, 2);
  const FightRecord second = RunFight(150);
  EXPECT_EQ(first.frames, second.frames);
  EXPECT_EQ(first.digest, second.digest);
}

}  // namespace
