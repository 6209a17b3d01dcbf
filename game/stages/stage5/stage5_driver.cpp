// The stage-5 driver: one frame of stage 5 per call, in stage 5's order,
// with the blocks every stage frame shares from game/engine/stage_frame.h,
// and the end of the arcade stages.
//
// Where it departs from the frames before it: no loader and no music start
// of its own (stage 4's hand-over loaded the stage, the scene starts the
// music), the carrier, its hull and deck aircraft, Bandicoot and Belcraft run
// inside the scene, two scenery overlays stand between the enemy layers
// while the second timeline runs, the dialogue has two speakers until the
// boss falls, leo's laser and lock markers frame the enemy bullets, and
// there is no demo banner. The stage end: outside practice the stage clear
// holds at 10020 while the screen fades to white over 120 frames (the fade's
// counter is row 1's age), then the run goes on to the second-loop
// interlude, the final sequence (with or without the extra boss) or, in
// replay playback without the extra boss, the attract sequence; in practice
// the pause menu opens at 10048.
#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/draw.h"
#include "game/core/intmath.h"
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
#include "game/stages/stage5/bale.h"
#include "game/stages/stage5/leo.h"
#include "game/stages/stage5/stage5.h"
#include "game/stages/stage5/stage5_parts.h"
#include "kit/kit.h"

namespace {

// The stage end's fade: its counter lives in row 1's age; 120 frames.
constexpr int FadeRow = 1;
constexpr int FadeFrames = 120;
// The first player's score must pass this for the second loop.
constexpr int64_t SecondLoopScore = 65000000;

void RunSmallEnemiesGroup0() { UpdateSmallEnemies(0); }
void RunSmallEnemiesGroup1() { UpdateSmallEnemies(1); }
void RunGoatsLayer1() { UpdateGoat(1); }
void RunDebris() { UpdateDebris(); }
void RunSparks() { UpdateSparks(); }

// The enemy types, the mid-boss, the overlays, the effects and the stage
// clear, each while its gate is up, in drawing order (earlier entries are
// drawn below later ones).
const GatedCall kStage5Calls[] = {
    {[] { return groundWrecksActive; }, DrawGroundWrecks},          // wrecks left on the ground
    {[] { return smallEnemiesActive[0]; }, RunSmallEnemiesGroup0},  // small enemies, group 0
    {[] { return goatActive; }, RunGoatsLayer1},                    // Goats of layer 1
    {[] { return scorpionActive; }, UpdateScorpion},                // Scorpion
    {[] { return m958Active; }, UpdateM958},                        // M958
    {[] { return sceneAuxCounter; }, DrawStage5OverlayA},           // the second area's first overlay
    {[] { return smallEnemiesActive[1]; }, RunSmallEnemiesGroup1},  // small enemies, group 1
    {[] { return sceneAuxCounter; }, DrawStage5OverlayB},           // the second area's second overlay
    {[] { return midBossActive; }, UpdateBale},                     // the mid-boss Bale
    {[] { return leoActive; }, UpdateLeo},                          // leo
    {[] { return canoverActive; }, UpdateCanover},                  // Canover
    {[] { return seaHoundActive; }, UpdateSeaHound},                // SeaHound
    {[] { return belugaActive; }, UpdateBeluga},                    // Beluga
    {[] { return braeActive; }, UpdateBrae},                        // Brae
    {[] { return platonActive; }, UpdatePlaton},                    // Platon
    {[] { return itemCarrierActive; }, UpdateItemCarrier},          // the item carrier
    {[] { return alligatorActive; }, UpdateAlligator},              // Alligator
    {[] { return bustardActive; }, UpdateBustard},                  // Bustard
    {[] { return explosionsActive; }, UpdateExplosions},            // explosions
    {[] { return debrisActive; }, RunDebris},                       // debris
    {[] { return sparksActive; }, RunSparks},                       // sparks
    {[] { return sparrowActive; }, UpdateSparrow},                  // Sparrow
    {[] { return roadRunnerActive; }, UpdateRoadRunner},            // RoadRunner
    {[] { return stageClearTimer; }, UpdateStageClear},             // the stage clear
};

constexpr StageRoutines kOwnRoutines = {RunStage5Scene, RunStage5Schedule, kStage5Calls};

// The run goes on after the fade: the second-loop interlude for one player
// who cleared Hard in the first loop without a continue and with more than
// 65,000,000 points; else the final sequence, with the extra boss for one
// player on Extreme or in the second loop; in replay playback without the
// extra boss the attract sequence.
void LeaveStage5() {
  ResetObjectTables();
  sceneFrame = 0;
  stageClearTimer = 0;
  KitStopSound(music.handle[Stage5ClearMusicSlot]);
  const bool hard = easyFlag + normalFlag + veryHardFlag + extremeFlag == 0;
  if (hard && secondLoop == 0 && startPlayerCount == 1 && player.score[SideOf(firstPlayer)] > SecondLoopScore &&
      continuesUsed == 0) {
    frontEndFrame = 0;
    secondLoop = 1;
    gameMode = SecondLoopInterlude;
    return;
  }
  stageEventFlag = extremeFlag + secondLoop > 0 && startPlayerCount == 1 ? 1 : 0;
  if (stageEventFlag == 0 && replayPlayback > 0) {
    SoftReset();
    gameMode = Attract;
    return;
  }
  if (loadAllAtStartup == 0) LoadSceneAssets(FinalSequence, stageEventFlag);
  gameMode = FinalSequence;
}

// The stage end, at the very end of the frame.
void EndStage5() {
  const int t = stageClearTimer;
  int& fade = enemy.age[FadeRow];
  if (t == StageClearHold - 1 && stageNumber == 5) {
    if (practiceRun == 0) fade = 0;
    return;
  }
  if (t == StageClearHold && stageNumber == 5 && practiceRun == 0) {
    if (fade > FadeFrames) return;
    DrawWhiteLayer(fade * 255 / FadeFrames);
    SetMusicVolume(music.handle[Stage5ClearMusicSlot], -(28 * fade / FadeFrames));
    fade += 1;
    if (fade == FadeFrames) LeaveStage5();
    return;
  }
  if (t == StageClearLeave && practiceRun > 0) EnterPauseMenu();
}

}  // namespace

StageRoutines stage5Routines = kOwnRoutines;

void RestoreStage5Calls() { stage5Routines = kOwnRoutines; }

void RunStage5() {
  sceneFrame += 1;
  playFrame += 1;
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;

  UpdateFramePhases();
  UpdatePlayerControls();
  if (sceneStopped == 0) stage5Routines.scene();
  stage5Routines.schedule();
  RunGatedCalls(stage5Routines.calls);
  StepWhiteOverlay();
  RunEngineObjects();
  UpdatePlayers();
  StepWhiteFlash();

  if (dialogueTimer > 0 && noBossDialogue == 0) {
    if (bossDefeated < 1) {
      DrawStage5BossDialogue();
    } else {
      DrawBossDialogue();
    }
  }
  if (warningTimer > 0) DrawWarningBanner();
  if (leoActive > 0 && extremeFlag == 0) UpdateLeoLaser();
  if (enemyBulletsActive > 0) UpdateEnemyBullets();
  if (leoActive > 0) DrawLeoLockMarkers();
  DrawHud();
  UpdateSlowdownAndJoinIn();
  DrawFpsDisplay(0);
  if (screenBurstTimer > 0) DrawScreenBurst();
  UpdateDeathsAndPause();
  EndStage5();
}
