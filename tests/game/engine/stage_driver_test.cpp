// A test stage driver: the frame order of a stage driver, with a scripted
// enemy and a scripted boss, from the first frame to the stage clear's
// hand-over at 10048, headless (the kit is not started).
#include <gtest/gtest.h>

#include <cstdint>

#include "game/core/controls.h"
#include "game/core/game_state.h"
#include "game/core/resets.h"
#include "game/core/settings.h"
#include "game/engine/bombs.h"
#include "game/engine/boss_state.h"
#include "game/engine/deaths.h"
#include "game/engine/effects.h"
#include "game/engine/engine_scratch.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/frame_phases.h"
#include "game/engine/hud.h"
#include "game/engine/items.h"
#include "game/engine/overlays.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/score_items.h"
#include "game/engine/scoring.h"
#include "game/engine/slowdown.h"
#include "game/engine/stage_clear.h"
#include "game/frontend/frontend_state.h"

namespace {

constexpr int BossRow = 10;
constexpr int EnemyRow = 0;
constexpr int WarningFrame = 60;
constexpr int BossEntryFrame = 200;
constexpr int BossLife = 60000;

struct Script {
  int bossDeathFrames = 0;  // 0 alive, then the death sequence's counter
  bool enemyDone = false;
  int explosionsSpawned = 0;
  // What the driver saw.
  int maxWarning = 0;
  int burstCalls = 0;
  int dialogueCalls = 0;
  bool sawCaption = false;
};
Script script;

// The scene: the warning at its frame, nothing else.
void RunTestScene() {
  cameraX = Real(sceneFrame);
  cameraY = Real(0);
  if (sceneFrame == WarningFrame) warningTimer = 1;
}

// The schedule: the shared values first, then one enemy at frame 20.
void RunTestSchedule() {
  scoreSeed = static_cast<int32_t>(static_cast<uint32_t>(player.score[0]) + static_cast<uint32_t>(player.score[1]));
  topMultiplier = TruncInt(player.bulletBasePoints[0] > player.bulletBasePoints[1] ? player.bulletBasePoints[0]
                                                                                    : player.bulletBasePoints[1]);
  normalShotsAlive = player.liveNormalShots[0] + player.liveNormalShots[1];
  lockShotsAlive = player.liveLockShots[0] + player.liveLockShots[1];
  if (sceneFrame == 20) {
    enemy.alive[EnemyRow] = 1;
    enemy.age[EnemyRow] = 0;
    enemy.lockOnTarget[EnemyRow] = -1;
    enemy.x[EnemyRow] = Real(600);
    enemy.y[EnemyRow] = Real(240);
    enemy.hitPoints[EnemyRow] = 100;
  }
}

// The scripted enemy: flies left and blows up at its age 100.
void UpdateScriptedEnemy() {
  if (enemy.alive[EnemyRow] <= 0) return;
  enemy.age[EnemyRow] += 1;
  enemy.x[EnemyRow] -= Real(2);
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
void UpdateScriptedBoss() {
  if (sceneFrame == BossEntryFrame) {
    enemy.alive[BossRow] = 1;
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
    enemy.hitPoints[BossRow] -= 200;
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

// One frame in the order of a stage driver. Returns false once the driver
// would hand over to the next stage.
bool RunTestStageFrame() {
  sceneFrame += 1;
  playFrame += 1;
  UpdateFramePhases();
  UpdatePlayerControls();
  if (sceneStopped == 0) RunTestScene();
  RunTestSchedule();
  UpdateScriptedBoss();
  UpdateScriptedEnemy();
  if (explosionsActive > 0) UpdateExplosions();
  if (stageClearTimer > 0) UpdateStageClear();
  UpdateItems();
  UpdateBombs();
  if (scoreItemsActive > 0) UpdateScoreItems();
  if (fullLockBannersActive > 0) UpdateFullLockBanners();
  if (destructionPopupsActive > 0) UpdateDestructionPopups();
  ClearEnemyBullets();
  UpdatePlayers();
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
  if (stageClearTimer == StageClearLeave) {
    ResetObjectTables();
    sceneFrame = 0;
    gameMode = Stage2;
    return false;
  }
  return true;
}

TEST(StageDriverTest, RunsFromTheFirstFrameToTheStageClear) {
  script = Script{};
  easyFlag = normalFlag = veryHardFlag = extremeFlag = 0;
  practiceRun = simpleMode = infiniteLives = noBossDialogue = 0;
  demoPlayback = replayPlayback = tutorialPlayback = 0;
  firstPlayer = 0;
  playerCount = startPlayerCount = 1;
  pilotOfSide[0] = Zozuve;
  ResetNewGame();
  ResetRunState();
  ResetObjectTables();
  gameMode = Stage1;
  stageNumber = 1;
  sceneFrame = 0;
  player.lives[0] = 2;
  player.bombs[0] = 3;
  player.x[0] = Real(100);
  player.y[0] = Real(240);

  int frames = 0;
  while (frames < 20000 && RunTestStageFrame()) {
    ++frames;
    ASSERT_EQ(gameMode, Stage1) << "at frame " << frames;
  }
  ASSERT_LT(frames, 20000);
  EXPECT_EQ(gameMode, Stage2);
  EXPECT_EQ(stageClearTimer, StageClearLeave);
  EXPECT_TRUE(script.enemyDone);
  EXPECT_EQ(script.explosionsSpawned, 1);
  EXPECT_TRUE(script.sawCaption);
  EXPECT_EQ(warningTimer, 0);  // cleared by the object reset in any case
  EXPECT_EQ(script.burstCalls, 20);
  EXPECT_EQ(script.dialogueCalls, 271 - 95);
  EXPECT_EQ(bossGaugeTimer, 0);
  EXPECT_EQ(bossFightActive, 0);
  EXPECT_EQ(player.stageBonus[0], 0);
  EXPECT_GE(player.score[0], 40000 * (5 * player.clearLivesFigure[0] + 5));
  EXPECT_EQ(controlsLocked, 1);  // released at 10120, in the next stage
  EXPECT_EQ(player.x[0], Real(80));
  EXPECT_EQ(player.y[0], Real(140));
}

}  // namespace
