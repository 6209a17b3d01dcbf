// The final sequence's driver: one frame of mode 15 per call. It flies the
// players beside the escort aircraft Reynard while the first player's pilot
// tells the epilogue, then either fades to the end of game or, when stage 5
// handed over with stageEventFlag 1, runs the transition into the extra boss
// (Mercurius, which launches Villago) under the play engine and ends with
// the stage clear.
//
// Its departures from a stage frame: there is no scene or schedule (the
// backdrop computes the shared values), the play engine runs only once
// sceneSubFrame has reached 20 (the extra boss's part), Reynard is drawn
// below the play objects on its return and above them before, the white
// overlay belongs to the extra boss's timeline, and three white fades (the
// fade-in, the closing fade and the fade of the stage clear's hold) end the
// frame.
#include "game/core/audio.h"
#include "game/core/draw.h"
#include "game/core/intmath.h"
#include "game/core/pacing.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/upcalls.h"
#include "game/ending/ending.h"
#include "game/ending/ending_parts.h"
#include "game/ending/mercurius.h"
#include "game/ending/villago.h"
#include "game/engine/controls.h"
#include "game/engine/deaths.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/frame_phases.h"
#include "game/engine/hud.h"
#include "game/engine/players.h"
#include "game/engine/score_items.h"
#include "game/engine/slowdown.h"
#include "game/engine/stage_clear.h"
#include "game/engine/stage_frame.h"
#include "kit/kit.h"

namespace {

// The smoke trails of the falling missiles: particles 80..159, range 1.
constexpr int MissilePuffFirst = 80;
constexpr int MissilePuffCount = 80;
constexpr int MissilePuffRange = 1;

constexpr Real ReynardHomeX = Real(465);
constexpr Real ReynardHomeY = Real(230);

void RunMissileSmoke() { UpdateSmokePuffs(MissilePuffFirst, MissilePuffCount, MissilePuffRange); }
void RunDebris() { UpdateDebris(); }
void RunSparks() { UpdateSparks(); }

// Villago is drawn below the explosions while it fights and above them once
// its wreck flies back to Mercurius. The place is decided once a frame,
// before the first of the two calls, so that Villago runs once a frame even
// on the frame on which its own call moves the wreck's counter to 40.
bool villagoWreckOnTop = false;
int VillagoBelowExplosions() { return villagoActive > 0 && !villagoWreckOnTop ? 1 : 0; }
int VillagoAboveExplosions() { return villagoActive > 0 && villagoWreckOnTop ? 1 : 0; }
int VillagoBlastRuns() { return villagoActive > 0 && bossAttackTimers[VillagoBlastTimer] >= 100 ? 1 : 0; }

// The play objects of the extra boss's part, in drawing order (earlier
// entries are drawn below later ones); the engine objects, the players and
// the stage clear follow them.
const GatedCall kFinalPlayCalls[] = {
    {[] { return puffRangeActive[MissilePuffRange]; }, RunMissileSmoke},  // the missiles' smoke trails
    {[] { return mercuriusMissilesActive; }, UpdateMercuriusMissiles},    // the falling missiles
    {VillagoBelowExplosions, UpdateVillago},                              // Villago while it fights
    {VillagoBlastRuns, RunVillagoBlast},                                  // Villago's blast (Extreme)
    {[] { return explosionsActive; }, UpdateExplosions},                  // explosions
    {[] { return debrisActive; }, RunDebris},                             // debris
    {[] { return sparksActive; }, RunSparks},                             // sparks
    {VillagoAboveExplosions, UpdateVillago},                              // Villago's wreck
};

// Drawn over everything of the extra boss's part but the HUD.
const GatedCall kFinalTopCalls[] = {
    {[] { return enemyBulletsActive; }, UpdateEnemyBullets},  // the enemy bullets
    {[] { return laserBombersActive; }, UpdateLaserBombers},  // the laser bombers
};

// Frame 1: the scene and the ships' state for the flight, Reynard at home.
void StartFinalSequence() {
  scrollX = scrollY = cameraX = sceneryX = Real(0);
  secondLayerX = secondLayerY = thirdLayerX = thirdLayerY = Real(0);
  sceneryY = Real(20);
  enemy.x[ReynardVelocityRow] = enemy.y[ReynardVelocityRow] = Real(0);
  epilogueCloseTimer = epilogueLineTimer = epilogueLine = 0;
  sceneSubFrame = sceneAuxCounter = 0;
  for (int s = 0; s < SideCount; ++s) player.shotPower[s] = 4;
  KitStopSound(music.handle[StageClearMusicSlot]);
  SetMusicVolume(music.handle[StageClearMusicSlot], 0);
  enemy.x[ReynardRow] = ReynardHomeX;
  enemy.y[ReynardRow] = ReynardHomeY;
  enemy.age[ReynardRow] = 0;
  reynardActive = 1;
  for (int& counter : bossCounters) counter = 0;
  stageNumber = 6;
  controlsLocked = 0;
  bossActive = 0;
  bossDefeated = 1;
  counterFire = 0;
  for (auto& counts : scoreItemCounts) {
    for (int& count : counts) count = 0;
  }
}

void StartEndingMusic() {
  SetMusicVolume(music.handle[EndingMusicSlot], 0);
  KitPlaySound(music.handle[EndingMusicSlot], KitPlayLoop, 1);
}

// The play engine of the extra boss's part.
void RunFinalPlay() {
  villagoWreckOnTop = bossPhase >= 3 && bossEndCounter >= 40;
  RunGatedCalls(kFinalPlayCalls);
  RunEngineObjects();
  UpdatePlayers();
  if (stageClearTimer > 0) UpdateStageClear();
}

// A shot press of any active side on this frame.
bool ShotPressed() {
  for (int s = firstPlayer; s < firstPlayer + playerCount; ++s) {
    if (IsSide(s) && sideInput[s].shotFrames == 1) return true;
  }
  return false;
}

// The ends of the epilogue: the last picture held long enough (no extra
// boss), or a shot press after frame 60 (the closing fade, or the extra
// boss's part).
void EndEpilogueOnCue() {
  if (epilogueLineTimer > EpilogueEndDelay && epilogueLine == EpilogueLastPicture && sceneFrame < ClosingFadeFrame &&
      stageEventFlag == 0) {
    sceneFrame = ClosingFadeFrame;
  }
  if (!ShotPressed() || sceneFrame <= FinalPressFrame) return;
  const int jump = stageEventFlag == 0 ? ClosingFadeFrame : ExtraBossFrame;
  if (sceneFrame < jump) sceneFrame = jump;
}

// The closing fade without the extra boss: white and the music fading over
// 120 frames, then the end of game.
void RunClosingFade() {
  if (sceneFrame < ClosingFadeFrame) return;
  const int n = sceneFrame - ClosingFadeFrame;
  if (n < ClosingFadeFrames) {
    DrawWhiteLayer(n * 255 / ClosingFadeFrames);
    SetMusicVolume(music.handle[EndingMusicSlot], -(n / 4));
  } else {
    DrawWhiteLayer(255);
  }
  if (n != ClosingFadeFrames) return;
  KitStopSound(music.handle[EndingMusicSlot]);
  sceneSubFrame = sceneAuxCounter = playFrame = sceneFrame = frontEndFrame = 0;
  gameMode = EndOfGame;
}

// The end after the extra boss: the stage clear holds at 10020 while the
// screen fades to white over 120 frames, then the end of game (in replay
// playback the attract sequence).
void RunStageClearEnd() {
  if (stageNumber <= 5) return;
  if (stageClearTimer == StageClearHold - 1) endFadeCounter = 0;
  if (stageClearTimer != StageClearHold) return;
  if (endFadeCounter <= ClosingFadeFrames + 10) {
    if (endFadeCounter < ClosingFadeFrames) {
      DrawWhiteLayer(endFadeCounter * 255 / ClosingFadeFrames);
      SetMusicVolume(music.handle[StageClearMusicSlot], -(28 * endFadeCounter / ClosingFadeFrames));
    }
    endFadeCounter += 1;
  }
  if (endFadeCounter < ClosingFadeFrames) return;
  if (replayPlayback > 0) {
    SoftReset();
    gameMode = Attract;
    return;
  }
  sceneSubFrame = sceneAuxCounter = playFrame = sceneFrame = frontEndFrame = 0;
  gameMode = EndOfGame;
}

}  // namespace

void RunFinalSequence() {
  sceneFrame += 1;
  playFrame += 1;
  if (sceneFrame == 1) StartFinalSequence();
  if (sceneFrame == FinalMusicFrame) StartEndingMusic();

  UpdateFramePhases();
  UpdatePlayerControls();
  UpdateFinalBackdrop();
  if (bossActive > 0) UpdateMercurius();
  if (reynardActive > 0) {
    UpdateReynard();
    if (reynardActive > 0 && enemy.age[ReynardRow] >= ReynardReturnAge) DrawReynard();
  }
  if (sceneSubFrame >= SubFramePlay) RunFinalPlay();
  if (reynardActive > 0 && enemy.age[ReynardRow] < ReynardReturnAge) DrawReynard();

  EndEpilogueOnCue();
  if (sceneSubFrame == 0) DrawEpilogue();
  if (sceneFrame > ExtraBossFrame && stageEventFlag > 0) {
    RunExtraBossTransition();
    if (sceneSubFrame >= SubFrameHud) {
      RunGatedCalls(kFinalTopCalls);
      DrawHud();
      UpdateSlowdownAndJoinIn();
      UpdateDeathsAndPause();
    }
  }

  DrawFpsDisplay(0);
  StepWhiteFlash();
  if (screenBurstTimer > 0) DrawScreenBurst();
  if (sceneFrame < FinalFadeInFrames) DrawWhiteLayer((FinalFadeInFrames - sceneFrame) * 255 / FinalFadeInFrames);
  RunClosingFade();
  RunStageClearEnd();
}
