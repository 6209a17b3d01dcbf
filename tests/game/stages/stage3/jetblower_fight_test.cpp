// The whole fight of JetBlower in frames of the stage-3 driver's order (the
// boss as the only family, the end smoke between the effects and the stage
// clear), on every difficulty with one and two players: the run seams keep
// the ships alive and shoot the nose down through the engine's own damage
// path, from the entrance through the three phases, the death sequence and
// the final explosion to the stage clear and the hand-over to stage 4. Run
// under the sanitizer build it keeps every index in range.
#include <cstdio>

#include "tests/game/stages/stage3/jetblower_fixture.h"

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

// One frame in the driver's order; false once the stage is left.
bool StageFrame() {
  KeepShipsAlive();
  for (int s = 0; s < SideCount; ++s) player.lockCentreShotDamage[s] = lockDamage;
  static const int kNose[] = {JetBlowerCoreRow};
  DamageRows(kNose);
  sceneFrame += 1;
  playFrame += 1;
  UpdateFramePhases();
  ComputeSharedFrameValues();
  if (bossActive > 0) UpdateJetBlower();
  if (explosionsActive > 0) UpdateExplosions();
  if (debrisActive > 0) UpdateDebris();
  if (sparksActive > 0) UpdateSparks();
  if (JetBlowerEndSmokeGate() > 0) EmitJetBlowerEndSmoke();
  if (stageClearTimer > 0) UpdateStageClear();
  StepWhiteOverlay();
  RunEngineObjects();
  UpdatePlayers();
  StepWhiteFlash();
  if (warningTimer > 0) DrawWarningBanner();
  if (enemyBulletsActive > 0) UpdateEnemyBullets();
  DrawHud();
  if (dialogueTimer > 0) DrawBossDialogue();
  UpdateSlowdownAndJoinIn();
  if (screenBurstTimer > 0) DrawScreenBurst();
  UpdateDeathsAndPause();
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
      std::printf("d%d s%d frames %d end %d phase %d units %d bullets %d smoke %d bomb %d\n", difficulty, sides,
                  r.frames, r.bossEndFrame, r.deepestPhase, r.unitFrames, r.maxBullets, r.maxSmoke, r.ownBomb);
      EXPECT_TRUE(r.handedOver) << difficulty << " " << sides;
      EXPECT_EQ(gameMode, Stage4);
      EXPECT_EQ(r.deepestPhase, 4);
      EXPECT_GT(r.unitFrames, 0);
      EXPECT_EQ(r.maxSmoke, 70);
    }
  }
}

}  // namespace
