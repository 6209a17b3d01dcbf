// A test stage driver: one frame in the order of a stage driver, with a
// scripted scene, schedule, enemy and boss and the shared blocks of the stage
// frame, headless. Shared by the engine tests and the benchmarks (no
// GoogleTest here).
#pragma once

#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/core/upcalls.h"
#include "game/engine/bombs.h"
#include "game/engine/boss_state.h"
#include "game/engine/controls.h"
#include "game/engine/deaths.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/frame_phases.h"
#include "game/engine/hud.h"
#include "game/engine/items.h"
#include "game/engine/lock_on.h"
#include "game/engine/overlays.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/score_items.h"
#include "game/engine/scoring.h"
#include "game/engine/slowdown.h"
#include "game/engine/stage_clear.h"
#include "game/engine/stage_frame.h"
#include "game/frontend/frontend_state.h"

namespace test_stage {

constexpr int BossRow = 10;
constexpr int EnemyRow = 0;
constexpr int WarningFrame = 60;
constexpr int BossEntryFrame = 200;
constexpr int BossLife = 60000;
constexpr int BossDamagePerFrame = 200;
// The scene's smoke puffs: the particles between the debris and the burst.
constexpr int PuffFirst = DebrisSlotCount;
constexpr int PuffCount = BurstShardFirst - DebrisSlotCount;
constexpr int PuffRange = 0;

struct Script {
  // Called right before and right after UpdatePlayerControls (inputs of a
  // test or a benchmark); null for none.
  void (*beforeControls)() = nullptr;
  void (*afterControls)() = nullptr;
  int bossDeathFrames = 0;  // 0 alive, then the death sequence's counter
  bool enemyDone = false;
  int explosionsSpawned = 0;
  // What the driver saw.
  int maxWarning = 0;
  int burstCalls = 0;
  int dialogueCalls = 0;
  bool sawCaption = false;
};
inline Script script;

// The scene: the camera, the warning at its frame and the scene's puffs.
inline void RunTestScene() {
  cameraX = Real(sceneFrame);
  cameraY = Real(0);
  if (sceneFrame == WarningFrame) warningTimer = 1;
  if (puffRangeActive[PuffRange] > 0) UpdateSmokePuffs(PuffFirst, PuffCount, PuffRange);
}

// The schedule: the shared values first, then one enemy at frame 20.
inline void RunTestSchedule() {
  ComputeSharedFrameValues();
  if (sceneFrame == 20) {
    enemy.alive[EnemyRow] = 1;
    enemy.age[EnemyRow] = 0;
    enemy.lockOnTarget[EnemyRow] = -1;
    enemy.x[EnemyRow] = Real(600);
    enemy.y[EnemyRow] = Real(240);
    enemy.hitPoints[EnemyRow] = 100;
  }
}

// The enemy's or boss's lock-on target: taken once, refreshed every frame.
inline void HoldLockOnTarget(int row, int size) {
  if (enemy.lockOnTarget[row] == -1) {
    for (int t = 0; t < LockOnTargetCapacity; ++t) {
      if (lockOnTarget.inUse[t] != 0) continue;
      lockOnTarget.inUse[t] = 1;
      lockOnTarget.size[t] = size;
      enemy.lockOnTarget[row] = t;
      break;
    }
  }
  const int t = enemy.lockOnTarget[row];
  if (!IsLockOnTarget(t)) return;
  lockOnTarget.seenThisFrame[t] = 1;
  lockOnTarget.x[t] = enemy.x[row];
  lockOnTarget.y[t] = enemy.y[row];
}

// The scripted enemy: flies left and blows up at its age 100.
inline void UpdateScriptedEnemy() {
  if (enemy.alive[EnemyRow] <= 0) return;
  enemy.age[EnemyRow] += 1;
  enemy.x[EnemyRow] -= Real(2);
  HoldLockOnTarget(EnemyRow, 120);
  if (enemy.age[EnemyRow] == 100) {
    paramX = enemy.x[EnemyRow] + cameraX;
    paramY = enemy.y[EnemyRow];
    paramAngle = Real(0);
    paramSpeed = Real(0);
    paramKind = 1;
    paramOwner = 0;
    paramNoByproducts = 0;
    SpawnExplosion();
    ++script.explosionsSpawned;
    enemy.alive[EnemyRow] = 0;
    script.enemyDone = true;
  }
}

// The scripted boss: enters, fights, loses its life, runs its death
// sequence (dialogue at 95, burst at 251, window closed at 271) and starts
// the stage clear at 375.
inline void UpdateScriptedBoss() {
  if (sceneFrame == BossEntryFrame) {
    enemy.alive[BossRow] = 1;
    enemy.age[BossRow] = 0;
    enemy.lockOnTarget[BossRow] = -1;
    enemy.x[BossRow] = Real(500);
    enemy.y[BossRow] = Real(240);
    enemy.hitPoints[BossRow] = BossLife;
    warningTimer = 10000;
    bossGaugeTimer = 1;
    bossGaugeMax = bossGauge = BossLife;
    bossFightActive = 1;
    bossActive = 1;
    largeEnemyPresent = 1;
  }
  if (bossActive <= 0) return;
  if (script.bossDeathFrames == 0) {
    HoldLockOnTarget(BossRow, 600);
    enemy.hitPoints[BossRow] -= BossDamagePerFrame;
    bossGauge = enemy.hitPoints[BossRow] > 0 ? enemy.hitPoints[BossRow] : 0;
    if (enemy.hitPoints[BossRow] <= 0) {
      bossDefeated = 1;
      bossFightActive = 0;
      bossGaugeTimer = 10000000;
      enemy.alive[BossRow] = 0;
      script.bossDeathFrames = 1;
    }
    return;
  }
  const int d = ++script.bossDeathFrames;
  if (d == 95) dialogueTimer = 1;
  if (d == 251) screenBurstTimer = 20;
  if (d == 271) dialogueTimer = 0;
  if (d == 375) {
    stageClearTimer = 1;
    bossActive = 0;
    largeEnemyPresent = 0;
  }
}

// The effects and the stage clear, each while its gate is up.
inline const GatedCall kTestStageCalls[] = {
    {[] { return explosionsActive; }, UpdateExplosions},  // explosions
    {[] { return debrisActive; }, [] { UpdateDebris(); }},  // debris
    {[] { return sparksActive; }, [] { UpdateSparks(); }},  // sparks
    {[] { return stageClearTimer; }, UpdateStageClear},   // the stage clear
};

// The next stage's loader: a test loads nothing.
inline void LoadNothing(int) {}

// One frame in the order of a stage driver. Returns false once the driver
// hands over (to the next stage, or to the pause menu at the end of a
// practice run).
inline bool RunTestStageFrame() {
  sceneFrame += 1;
  playFrame += 1;
  UpdateFramePhases();
  if (script.beforeControls) script.beforeControls();
  UpdatePlayerControls();
  if (script.afterControls) script.afterControls();
  if (sceneStopped == 0) RunTestScene();
  RunTestSchedule();
  UpdateScriptedBoss();
  UpdateScriptedEnemy();
  RunGatedCalls(kTestStageCalls);
  StepWhiteOverlay();
  RunEngineObjects();
  UpdatePlayers();
  StepWhiteFlash();
  if (warningTimer > 0) {
    DrawWarningBanner();
    script.maxWarning = warningTimer > script.maxWarning ? warningTimer : script.maxWarning;
    if (warningTimer > 10000) script.sawCaption = true;
  }
  if (enemyBulletsActive > 0) UpdateEnemyBullets();
  if (glowRequested > 0) DrawRequestedGlow();
  if (dialogueTimer > 0 && noBossDialogue == 0) {
    DrawBossDialogue();
    ++script.dialogueCalls;
  }
  DrawHud();
  UpdateSlowdownAndJoinIn();
  if (screenBurstTimer > 0) {
    DrawScreenBurst();
    ++script.burstCalls;
  }
  UpdateDeathsAndPause();
  return !HandOverAtStageClear(LoadNothing, Stage2);
}

// A new game of stage 1 on the given difficulty (0 Easy .. 4 Extreme) for
// one side (side 0) or both, with the script cleared. The run state is left
// as the resets leave it but for the values set here.
inline void StartTestStage(int sides, int difficulty) {
  script = Script{};
  easyFlag = difficulty == 0;
  normalFlag = difficulty == 1;
  veryHardFlag = difficulty == 3;
  extremeFlag = difficulty == 4;
  practiceRun = runThroughPractice = simpleMode = infiniteLives = noBossDialogue = 0;
  demoPlayback = replayPlayback = tutorialPlayback = recordingReplay = 0;
  firstPlayer = 0;
  playerCount = startPlayerCount = sides >= 2 ? 2 : 1;
  startFirstPlayer = 0;
  pilotOfSide[0] = Zozuve;
  pilotOfSide[1] = Zuro;
  ResetNewGame();
  ResetRunState();
  ResetObjectTables();
  gameMode = Stage1;
  stageNumber = 1;
  sceneFrame = 0;
  for (int s = 0; s < playerCount; ++s) {
    player.lives[s] = 2;
    player.bombs[s] = 3;
    player.x[s] = Real(100);
    player.y[s] = Real(240 - 120 * (playerCount - 1) + 240 * s);
  }
}

}  // namespace test_stage
