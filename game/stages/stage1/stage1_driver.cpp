// The stage-1 driver: one frame of stage 1 per call, in stage 1's order, with
// the blocks every stage frame shares from game/engine/stage_frame.h.
#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/demo_banner.h"
#include "game/core/pacing.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/upcalls.h"
#include "game/enemies/enemies.h"
#include "game/engine/controls.h"
#include "game/engine/deaths.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/frame_phases.h"
#include "game/engine/hud.h"
#include "game/engine/players.h"
#include "game/engine/slowdown.h"
#include "game/engine/stage_clear.h"
#include "game/engine/stage_frame.h"
#include "game/stages/stage1/karaburan.h"
#include "game/stages/stage1/levia.h"
#include "game/stages/stage1/serpent.h"
#include "game/stages/stage1/stage1.h"
#include "game/stages/stage1/stage1_parts.h"
#include "kit/kit.h"

namespace {

// The next stage's loader, through the shell (stages never include one
// another).
void LoadStage2(int bossFightOnly) { LoadSceneAssets(Stage2, bossFightOnly); }

void RunSmallEnemiesGroup0() { UpdateSmallEnemies(0); }
void RunSmallEnemiesGroup1() { UpdateSmallEnemies(1); }
void RunDebris() { UpdateDebris(); }
void RunSparks() { UpdateSparks(); }

// The enemy types, set pieces, effects and the stage clear, each while its
// gate is up, in drawing order (earlier entries are drawn below later ones).
const GatedCall kStage1Calls[] = {
    {[] { return groundWrecksActive; }, DrawGroundWrecks},         // wrecks left on the ground
    {[] { return bossActive; }, UpdateKaraburan},                  // the boss Karaburan
    {[] { return smallEnemiesActive[0]; }, RunSmallEnemiesGroup0},  // small enemies, group 0
    {[] { return lobsterActive; }, UpdateLobster},                 // Lobster
    {[] { return smallEnemiesActive[1]; }, RunSmallEnemiesGroup1},  // small enemies, group 1
    {[] { return archelonActive; }, UpdateArchelon},               // Archelon
    {[] { return stageEventFlag; }, UpdateLevia},                  // the carrier Levia
    {[] { return dronesActive; }, UpdateSerpentRoe},               // the mid-boss's roe
    {[] { return midBossActive; }, UpdateSerpent},                 // the mid-boss Serpent
    {[] { return platonActive; }, UpdatePlaton},                   // Platon
    {[] { return sharkActive; }, UpdateShark},                     // Shark
    {[] { return itemCarrierActive; }, UpdateItemCarrier},         // the item carrier
    {[] { return lratActive; }, UpdateLrat},                       // Lrat
    {[] { return explosionsActive; }, UpdateExplosions},           // explosions
    {[] { return debrisActive; }, RunDebris},                      // debris
    {[] { return sparksActive; }, RunSparks},                      // sparks
    {[] { return sparrowActive; }, UpdateSparrow},                 // Sparrow
    {[] { return stageClearTimer; }, UpdateStageClear},            // the stage clear
};

constexpr Stage1Routines kOwnRoutines = {RunStage1Scene, RunStage1Schedule, DrawStage1Intro, kStage1Calls};

void StartStage1Music() {
  SetMusicVolume(music.handle[Stage1MusicSlot], 0);
  KitPlaySound(music.handle[Stage1MusicSlot], KitPlayLoop, 1);
}

}  // namespace

Stage1Routines stage1Routines = kOwnRoutines;

void RestoreStage1Calls() { stage1Routines = kOwnRoutines; }

void RunStage1() {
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
  RunGatedCalls(stage1Routines.calls);
  StepWhiteOverlay();
  RunEngineObjects();
  if (sceneFrame >= Stage1PlayersEnterFrame) UpdatePlayers();
  if (sceneFrame >= 1 && sceneFrame <= Stage1IntroLastFrame) stage1Routines.intro();
  StepWhiteFlash();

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
  HandOverAtStageClear(LoadStage2, Stage2);
}
