// The stage-4 driver: one frame of stage 4 per call, in stage 4's order,
// with the blocks every stage frame shares from game/engine/stage_frame.h.
// Where it departs from stage 2's frame: the boss, the mid-boss, the
// Archelons, the searchlights and the rain's back layer run inside the
// scene's layer pass; Canover runs here only in stage frames 3800..4999 (the
// scene runs it in every other frame, so it runs once a frame either way);
// the Sparrows and RoadRunners fly above the explosions; the rain's front
// layer falls between the players and the white flash; there is no demo
// banner. Every gate reads the stage frame as the scene has left it.
#include "game/core/assets.h"
#include "game/core/draw.h"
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
#include "game/stages/stage4/stage4.h"
#include "game/stages/stage4/stage4_parts.h"
#include "kit/kit.h"

namespace {

// The next stage's loader, through the shell (stages never include one
// another).
void LoadStage5(int bossFightOnly) { LoadSceneAssets(Stage5, bossFightOnly); }

void RunSmallEnemiesGroup0() { UpdateSmallEnemies(0); }
void RunSmallEnemiesGroup1() { UpdateSmallEnemies(1); }
void RunGoatsLayer1() { UpdateGoat(1); }
void RunGoatsLayer2() { UpdateGoat(2); }
void RunDebris() { UpdateDebris(); }
void RunSparks() { UpdateSparks(); }

int Always() { return 1; }
int FullEffects() { return simplifiedEffects == 0 ? 1 : 0; }
// Canover is the driver's while the stage frame lies in 3800..4999.
int CanoverHere() {
  const int f = sceneFrame;
  return f >= Stage4CanoverDriverFrom && f < Stage4CanoverDriverTo ? canoverActive : 0;
}

// The enemy types, scenery overlays, effects and the stage clear, each while
// its gate is up, in drawing order (earlier entries are drawn below later
// ones).
const GatedCall kStage4Calls[] = {
    {[] { return groundWrecksActive; }, DrawGroundWrecks},           // wrecks left on the ground
    {[] { return smallEnemiesActive[0]; }, RunSmallEnemiesGroup0},  // small enemies, group 0
    {Always, DrawStage4PieceRow},                                   // the piece row under the ground enemies
    {[] { return basiliskActive; }, UpdateBasilisk},                // Basilisk
    {[] { return goatActive; }, RunGoatsLayer1},                    // Goats of layer 1
    {[] { return weevilActive; }, UpdateWeevil},                    // Weevil and Weecat
    {[] { return smallEnemiesActive[1]; }, RunSmallEnemiesGroup1},  // small enemies, group 1
    {Always, DrawStage4ForegroundRun},                              // the foreground run and the moving row
    {[] { return goatActive; }, RunGoatsLayer2},                    // Goats of layer 2
    {FullEffects, DrawStage4SearchlightBeams},                      // beams and lamps
    {CanoverHere, UpdateCanover},                                   // Canover in 3800..4999
    {[] { return gargoyleActive; }, UpdateGargoyle},                // Gargoyle
    {[] { return hawkActive; }, UpdateHawk},                        // Hawk
    {[] { return itemCarrierActive; }, UpdateItemCarrier},          // the item carrier
    {[] { return lratActive; }, UpdateLrat},                        // Lrat
    {[] { return explosionsActive; }, UpdateExplosions},            // explosions
    {[] { return debrisActive; }, RunDebris},                       // debris
    {[] { return sparksActive; }, RunSparks},                       // sparks
    {[] { return sparrowActive; }, UpdateSparrow},                  // Sparrow, above the explosions
    {[] { return roadRunnerActive; }, UpdateRoadRunner},            // RoadRunner, likewise
    {[] { return stageClearTimer; }, UpdateStageClear},             // the stage clear
};

constexpr Stage4Routines kOwnRoutines = {RunStage4Scene, RunStage4Schedule, kStage4Calls};

}  // namespace

Stage4Routines stage4Routines = kOwnRoutines;

void RestoreStage4Calls() { stage4Routines = kOwnRoutines; }

void RunStage4() {
  sceneFrame += 1;
  playFrame += 1;
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
  if (sceneFrame == Stage4MusicFrame && demoPlayback == 0) StartStageMusic(Stage4MusicSlot);

  UpdateFramePhases();
  UpdatePlayerControls();
  if (sceneStopped == 0) stage4Routines.scene();
  stage4Routines.schedule();
  RunGatedCalls(stage4Routines.calls);
  StepWhiteOverlay();
  RunEngineObjects();
  UpdatePlayers();
  if (sceneFrame >= Stage4RainFrame && sceneStopped == 0) UpdateStage4Rain(1);
  StepWhiteFlash();

  if (warningTimer > 0) DrawWarningBanner();
  if (enemyBulletsActive > 0) UpdateEnemyBullets();
  DrawHud();
  if (dialogueTimer > 0 && noBossDialogue == 0) DrawBossDialogue();
  UpdateSlowdownAndJoinIn();
  DrawFpsDisplay(0);
  if (screenBurstTimer > 0) DrawScreenBurst();
  UpdateDeathsAndPause();
  HandOverAtStageClear(LoadStage5, Stage5);
}
