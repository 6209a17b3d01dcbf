// The stage-1 driver: one frame of stage 1 per call, in the order every stage
// driver follows.
#include "game/stages/stage1/stage1_driver.h"

#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/controls.h"
#include "game/core/demo_banner.h"
#include "game/core/main_loop.h"
#include "game/core/pacing.h"
#include "game/core/resets.h"
#include "game/core/settings.h"
#include "game/enemies/enemies.h"
#include "game/engine/bombs.h"
#include "game/engine/deaths.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/frame_phases.h"
#include "game/engine/hud.h"
#include "game/engine/items.h"
#include "game/engine/players.h"
#include "game/engine/score_items.h"
#include "game/engine/scoring.h"
#include "game/engine/slowdown.h"
#include "game/engine/stage_clear.h"
#include "game/core/run_state.h"
#include "game/stages/stage1/stage1_calls.h"
#include "kit/kit.h"

namespace {

void RunSmallEnemiesGroup0() { UpdateSmallEnemies(0); }
void RunSmallEnemiesGroup1() { UpdateSmallEnemies(1); }
void RunDebris() { UpdateDebris(); }
void RunSparks() { UpdateSparks(); }

const Stage1GatedCall kTypeCalls[Stage1TypeCallCount] = {
    {[] { return groundWrecksActive; }, DrawGroundWrecks},
    {[] { return bossActive; }, UpdateKaraburan},
    {[] { return smallEnemiesActive[0]; }, RunSmallEnemiesGroup0},
    {[] { return lobsterActive; }, UpdateLobster},
    {[] { return smallEnemiesActive[1]; }, RunSmallEnemiesGroup1},
    {[] { return archelonActive; }, UpdateArchelon},
    {[] { return stageEventFlag; }, UpdateLevia},
    {[] { return dronesActive; }, UpdateSerpentRoe},
    {[] { return midBossActive; }, UpdateSerpent},
    {[] { return platonActive; }, UpdatePlaton},
    {[] { return sharkActive; }, UpdateShark},
    {[] { return itemCarrierActive; }, UpdateItemCarrier},
    {[] { return lratActive; }, UpdateLrat},
    {[] { return explosionsActive; }, UpdateExplosions},
    {[] { return debrisActive; }, RunDebris},
    {[] { return sparksActive; }, RunSparks},
    {[] { return sparrowActive; }, UpdateSparrow},
    {[] { return stageClearTimer; }, UpdateStageClear},
};

const Stage1Routines kRoutines = {RunStage1Scene, RunStage1Schedule, DrawStage1Intro};

// A full-screen white layer at the alpha (0..255).
void DrawWhiteLayer(int alpha) {
  KitSetBlendMode(KitBlendAlpha, alpha);
  KitDrawImageStretched(0, 0, 640, 480, fadeWhiteImage, 0);
}

void StartStage1Music() {
  SetMusicVolume(music.handle[Stage1MusicSlot], 0);
  KitPlaySound(music.handle[Stage1MusicSlot], KitPlayLoop, 1);
}

}  // namespace

Stage1GatedCall stage1TypeCalls[Stage1TypeCallCount] = {};
Stage1Routines stage1Routines = {};

void RestoreStage1Calls() {
  for (int i = 0; i < Stage1TypeCallCount; ++i) stage1TypeCalls[i] = kTypeCalls[i];
  stage1Routines = kRoutines;
}

void RunStage1() {
  if (stage1Routines.scene == nullptr) RestoreStage1Calls();

  // Counters, and the first frame's set-up.
  sceneFrame += 1;
  sceneSubFrame += 1;
  playFrame += 1;
  if (sceneFrame == 1) {
    playFrame = 0;
    stageNumber = 0;
    if (loadAllAtStartup == 0) LoadStage1Assets(bossPractice);
    if (practiceRun > 0 && runThroughPractice == 0 && demoPlayback == 0) StartStage1Music();
  }

  UpdateFramePhases();
  UpdatePlayerControls();
  if (sceneStopped == 0) stage1Routines.scene();
  stage1Routines.schedule();

  // The enemy types and set pieces, in drawing order.
  for (int i = 0; i < Stage1TypeCallCount; ++i) {
    if (stage1TypeCalls[i].gate() > 0) stage1TypeCalls[i].run();
  }

  if (whiteOverlayTimer > 0) {
    DrawWhiteLayer(whiteOverlayTimer * 255 / 80);
    whiteOverlayTimer -= 1;
  }

  if (itemsActive > 0) UpdateItems();
  if (bombActive > 0) UpdateBombs();
  if (scoreItemsActive > 0) UpdateScoreItems();
  if (fullLockBannersActive > 0) UpdateFullLockBanners();
  if (destructionPopupsActive > 0) UpdateDestructionPopups();
  if (bulletVanishTimer + bulletSuppressTimer > 0) ClearEnemyBullets();
  if (sceneFrame >= Stage1PlayersEnterFrame) UpdatePlayers();
  if (sceneFrame >= 1 && sceneFrame <= Stage1IntroLastFrame) stage1Routines.intro();

  if (whiteFlashTimer > 0) {
    DrawWhiteLayer(whiteFlashTimer * 255 / 20);
    whiteFlashTimer -= 1;
  }

  if (warningTimer > 0) DrawWarningBanner();
  if (enemyBulletsActive > 0) UpdateEnemyBullets();
  if (glowRequested > 0) DrawRequestedGlow();
  if (dialogueTimer > 0 && noBossDialogue == 0) DrawBossDialogue();
  DrawHud();
  UpdateSlowdownAndJoinIn();
  DrawFpsDisplay(0);
  if (screenBurstTimer > 0) DrawScreenBurst();
  if (demoBannerFrame + playbackExitFade > 0) DrawDemoBanner();

  // The stage fades in from white over its first 35 frames.
  if (sceneSubFrame < 36 && demoPlayback == 0) DrawWhiteLayer((36 - sceneSubFrame) * 255 / 36);

  UpdateDeathsAndPause();

  // Hand-over at the end of the stage-clear sequence.
  if (stageClearTimer == StageClearLeave) {
    if (practiceRun > 0 && runThroughPractice == 0) {
      EnterPauseMenu();
    } else {
      ResetObjectTables();
      sceneFrame = 0;
      if (loadAllAtStartup == 0) LoadStage2Assets(bossPractice);
      gameMode = Stage2;
    }
  }
}
