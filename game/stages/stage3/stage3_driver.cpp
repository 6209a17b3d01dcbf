// The stage-3 driver: one frame of stage 3 per call, in stage 3's order,
// with the blocks every stage frame shares from game/engine/stage_frame.h.
// Where it departs from the frames before it: the stage music's volume is
// set on the first frame (the scene starts the track at the join), the
// ground target runs inside the scene, two scenery overlays stand between
// the enemy layers, the small enemies stand still while the mid-boss fights,
// the Sparrows and RoadRunners fly above the explosions, the boss's end
// smoke rises between them and the stage clear, and there is no fade-in at
// its start.
#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/demo_banner.h"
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
#include "game/stages/stage3/camelo.h"
#include "game/stages/stage3/jetblower.h"
#include "game/stages/stage3/stage3.h"
#include "game/stages/stage3/stage3_parts.h"
#include "kit/kit.h"

namespace {

// The next stage's loader, through the shell (stages never include one
// another).
void LoadStage4(int bossFightOnly) { LoadSceneAssets(Stage4, bossFightOnly); }

void RunSmallEnemiesGroup0() { UpdateSmallEnemies(0); }
void RunSmallEnemiesGroup1() { UpdateSmallEnemies(1); }
void RunFirstGrizzly() { UpdateGrizzly(0, 1); }
void RunSecondGrizzly() { UpdateGrizzly(1, 2); }
void RunLowMarlins() { UpdateMarlin(0, 2); }
void RunHighMarlins() { UpdateMarlin(2, 4); }
void RunDebris() { UpdateDebris(); }
void RunSparks() { UpdateSparks(); }

int Always() { return 1; }
// The small enemies stand still, undrawn, while the mid-boss fights.
int SmallEnemiesGroup0() { return midBossActive == 0 ? smallEnemiesActive[0] : 0; }
int SmallEnemiesGroup1() { return midBossActive == 0 ? smallEnemiesActive[1] : 0; }

// The enemy types, the bosses, the scenery overlays, the effects, the boss's
// end smoke and the stage clear, each while its gate is up, in drawing order
// (earlier entries are drawn below later ones). The carrier Marlins of rows
// 95 and 96 fly under the mid-boss and the large craft, 97 and 98 above.
const GatedCall kStage3Calls[] = {
    {[] { return bossActive; }, UpdateJetBlower},                   // the boss JetBlower
    {[] { return groundWrecksActive; }, DrawGroundWrecks},          // wrecks left on the ground
    {[] { return grizzlyActive; }, RunFirstGrizzly},                // Grizzly, row 5
    {SmallEnemiesGroup0, RunSmallEnemiesGroup0},                    // small enemies, group 0
    {[] { return lobsterActive; }, UpdateLobster},                  // Lobster
    {Always, DrawStage3OverlayA},                                   // the cliffs, the bunker, the garage
    {[] { return grizzlyActive; }, RunSecondGrizzly},               // Grizzly, row 6
    {SmallEnemiesGroup1, RunSmallEnemiesGroup1},                    // small enemies, group 1
    {Always, DrawStage3OverlayB},                                   // two pieces of the cliffs
    {[] { return marlinActive; }, RunLowMarlins},                   // Marlin, rows 95 and 96
    {[] { return midBossActive; }, UpdateCamelo},                   // the mid-boss Camelo
    {[] { return breamActive; }, UpdateBream},                      // Bream
    {[] { return belcraftActive; }, UpdateBelcraft},                // Belcraft
    {[] { return gurnardActive; }, UpdateGurnard},                  // Gurnard
    {[] { return belugaActive; }, UpdateBeluga},                    // Beluga
    {[] { return gargoyleActive; }, UpdateGargoyle},                // Gargoyle
    {[] { return itemCarrierActive; }, UpdateItemCarrier},          // the item carrier
    {[] { return marlinActive; }, RunHighMarlins},                  // Marlin, rows 97 and 98
    {[] { return griffonActive; }, UpdateGriffon},                  // Griffon
    {[] { return explosionsActive; }, UpdateExplosions},            // explosions
    {[] { return debrisActive; }, RunDebris},                       // debris
    {[] { return sparksActive; }, RunSparks},                       // sparks
    {[] { return sparrowActive; }, UpdateSparrow},                  // Sparrow
    {[] { return roadRunnerActive; }, UpdateRoadRunner},            // RoadRunner
    {JetBlowerEndSmokeGate, EmitJetBlowerEndSmoke},                 // the boss's end smoke
    {[] { return stageClearTimer; }, UpdateStageClear},             // the stage clear
};

constexpr StageRoutines kOwnRoutines = {RunStage3Scene, RunStage3Schedule, kStage3Calls};

}  // namespace

StageRoutines stage3Routines = kOwnRoutines;

void RestoreStage3Calls() { stage3Routines = kOwnRoutines; }

void RunStage3() {
  sceneFrame += 1;
  playFrame += 1;
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
  if (sceneFrame == 1) SetMusicVolume(music.handle[Stage3MusicSlot], 0);

  UpdateFramePhases();
  UpdatePlayerControls();
  if (sceneStopped == 0) stage3Routines.scene();
  stage3Routines.schedule();
  RunGatedCalls(stage3Routines.calls);
  StepWhiteOverlay();
  RunEngineObjects();
  UpdatePlayers();
  StepWhiteFlash();

  if (warningTimer > 0) DrawWarningBanner();
  if (enemyBulletsActive > 0) UpdateEnemyBullets();
  DrawHud();
  if (dialogueTimer > 0 && noBossDialogue == 0) DrawBossDialogue();
  UpdateSlowdownAndJoinIn();
  DrawFpsDisplay(0);
  if (screenBurstTimer > 0) DrawScreenBurst();
  if (demoBannerFrame + playbackExitFade > 0) DrawDemoBanner();
  UpdateDeathsAndPause();
  HandOverAtStageClear(LoadStage4, Stage4);
}
