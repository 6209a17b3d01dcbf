// The stage-2 driver: one frame of stage 2 per call, in stage 2's order,
// with the blocks every stage frame shares from game/engine/stage_frame.h.
// Where it departs from stage 1's frame: the driver leaves sceneSubFrame to
// the scene, starts the stage music itself at frame 1000, runs the players
// on every frame, lets the hangar's roof pieces fly between the white
// overlay and the engine objects, draws the head-up display before the
// dialogue window, and has no fade-in at its start.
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
#include "game/stages/stage2/fortress.h"
#include "game/stages/stage2/gadget.h"
#include "game/stages/stage2/gartenzauber.h"
#include "game/stages/stage2/stage2.h"
#include "game/stages/stage2/stage2_parts.h"
#include "kit/kit.h"

namespace {

// The next stage's loader, through the shell (stages never include one
// another).
void LoadStage3(int bossFightOnly) { LoadSceneAssets(Stage3, bossFightOnly); }

void RunSmallEnemiesGroup0() { UpdateSmallEnemies(0); }
void RunSmallEnemiesGroup1() { UpdateSmallEnemies(1); }
void RunGrizzlies() { UpdateGrizzly(0, GrizzlyCount); }
void RunMarlins() { UpdateMarlin(0, MarlinCount); }
void RunDebris() { UpdateDebris(); }
void RunSparks() { UpdateSparks(); }

// The scenery overlays stand while the scene runs; the late buildings from
// the second half on.
int SceneryShown() { return sceneStopped == 0 ? 1 : 0; }
int LateBuildingsShown() { return sceneStopped == 0 && sceneFrame > Stage2SecondHalfFrame ? 1 : 0; }

// The enemy types, set pieces, scenery overlays, effects and the stage
// clear, each while its gate is up, in drawing order (earlier entries are
// drawn below later ones). The Scorpion runs at most once: its flag's value
// (1 or 2) picks its layer under or over the hangar area.
const GatedCall kStage2Calls[] = {
    {[] { return groundWrecksActive; }, DrawGroundWrecks},            // wrecks left on the ground
    {[] { return smallEnemiesActive[1]; }, RunSmallEnemiesGroup1},   // small enemies, group 1
    {LateBuildingsShown, DrawStage2LateBuildings},                   // the second half's buildings
    {[] { return bossActive; }, UpdateGartenzauber},                 // the boss Gartenzauber
    {[] { return stage2FortressActive; }, UpdateStage2Fortress},     // the ground fortress
    {[] { return grizzlyActive; }, RunGrizzlies},                    // Grizzly, both instances
    {[] { return basiliskActive; }, UpdateBasilisk},                 // Basilisk
    {[] { return scorpionActive == 1 ? 1 : 0; }, UpdateScorpion},    // Scorpion under the hangar area
    {[] { return smallEnemiesActive[0]; }, RunSmallEnemiesGroup0},   // small enemies, group 0
    {[] { return midBossActive; }, UpdateGadget},                    // the mid-boss Gadget
    {SceneryShown, DrawStage2HangarArea},                            // the hangar and its buildings
    {[] { return scorpionActive == 2 ? 1 : 0; }, UpdateScorpion},    // Scorpion over the hangar area
    {[] { return braeActive; }, UpdateBrae},                         // Brae
    {[] { return marlinActive; }, RunMarlins},                       // Marlin, all four instances
    {[] { return griffonActive; }, UpdateGriffon},                   // Griffon
    {[] { return itemCarrierActive; }, UpdateItemCarrier},           // the item carrier
    {[] { return alligatorActive; }, UpdateAlligator},               // Alligator
    {[] { return explosionsActive; }, UpdateExplosions},             // explosions
    {[] { return debrisActive; }, RunDebris},                        // debris
    {[] { return sparksActive; }, RunSparks},                        // sparks
    {[] { return sparrowActive; }, UpdateSparrow},                   // Sparrow
    {[] { return stageClearTimer; }, UpdateStageClear},              // the stage clear
};

constexpr Stage2Routines kOwnRoutines = {RunStage2Scene, RunStage2Schedule, kStage2Calls};

// The stage music, unless a demo plays: the stage-clear music of stage 1
// stops, the stage track loops at the player's music volume.
void StartStage2Music() {
  KitStopSound(music.handle[StageClearMusicSlot]);
  SetMusicVolume(music.handle[StageClearMusicSlot], 0);
  SetMusicVolume(music.handle[Stage2MusicSlot], 0);
  KitPlaySound(music.handle[Stage2MusicSlot], KitPlayLoop, 1);
}

}  // namespace

Stage2Routines stage2Routines = kOwnRoutines;

void RestoreStage2Calls() { stage2Routines = kOwnRoutines; }

void RunStage2() {
  sceneFrame += 1;
  playFrame += 1;
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
  if (sceneFrame == Stage2MusicFrame && demoPlayback == 0) StartStage2Music();

  UpdateFramePhases();
  UpdatePlayerControls();
  if (sceneStopped == 0) stage2Routines.scene();
  stage2Routines.schedule();
  RunGatedCalls(stage2Routines.calls);
  StepWhiteOverlay();
  if (HangarDebrisFlies()) UpdateHangarDebris();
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
  HandOverAtStageClear(LoadStage3, Stage3);
}
