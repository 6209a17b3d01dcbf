// The extra boss's timeline (sceneAuxCounter, the "steps"): from the frame
// after the epilogue hands over until the end of the final sequence. The
// controls lock, the Ending music fades while the ExtraBoss music starts,
// the radio window opens, the screen shakes as Mercurius overtakes the
// players (it enters at step 440) while the camera drifts under a white haze
// and a rainbow, the epilogue stops (630), the play engine starts (649), the
// ships glide into place (650..670) and the players take over (710); Reynard
// leaves and is switched off at step 809.
#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/draw.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/ending/ending_parts.h"
#include "game/engine/controls.h"
#include "game/engine/players.h"
#include "game/engine/stage_frame.h"
#include "kit/kit.h"

namespace {

constexpr int EngineSoundSlot = 35;  // engine9.ogg: Mercurius passing overhead
constexpr int RainbowTexture = 42;   // Rainbow.png
constexpr int MusicFadeSpan = 300;

int FirstSide() { return SideOf(firstPlayer); }

// Steps 1..299: the Ending music fades by the power law of the stage fades;
// at 300 it stops.
void FadeEndingMusic(int s) {
  const KitSoundHandle ending = music.handle[EndingMusicSlot];
  if (s >= 1 && s < StepMusicFadeEnd) KitSetSoundVolume(MusicFadeVolumeOver(s, MusicFadeSpan, bgmVolume), ending);
  if (s == StepMusicFadeEnd) KitStopSound(ending);
}

// The radio window opens at step 60 unless dialogues are off, and runs its
// whole length once opened.
void RunRadioWindow(int s) {
  if (noBossDialogue != 0) return;
  if (s == StepRadio) dialogueTimer = 1;
  if (dialogueTimer > 0) DrawFinalRadioWindow();
}

// The vertical shake rising as Mercurius approaches (0 to 11), held at 28
// until step 580, then dying away.
void ShakeForTheEntry(int s) {
  if (s > 280 && s < StepMercurius) verticalShakeTimer = (12 * s - 3360) / 160;
  if (s >= StepMercurius && s < 770) verticalShakeTimer = 28 - (s > 580 ? s - 580 : 0) * 28 / 190;
}

// Mercurius's engines: started at 430, swelling to 560, fading over 580..650.
void PlayEngineSound(int s) {
  const KitSoundHandle engine = soundEffect[EngineSoundSlot];
  if (s == StepEngineSound) {
    SetEffectVolume(engine, -10);
    KitStopSound(engine);
    KitPlaySound(engine, KitPlayBackground, 1);
  }
  if (s > StepEngineSound && s < 560) SetEffectVolume(engine, 20 * (s - 560) / 130);
  if (s > 580 && s < 650) SetEffectVolume(engine, 20 * (580 - s) / 70);
}

// The camera drifts right and the scenery rises while Mercurius passes.
void DriftCamera(int s) {
  if (s > StepMercurius && s < 590)
    cameraX += Real(s - StepMercurius < 30 ? s - StepMercurius : 30) * Real(0.015533333333333335);
  if (s >= 590 && s < 650) cameraX += Real(650 - s) * Real(0.007766666666666667);
  if (s > StepMercurius && s < 500) sceneryY -= Real(s - StepMercurius < 30 ? s - StepMercurius : 30) * Real(0.008);
  if (s >= 500 && s < 560) sceneryY -= Real(560 - s) * Real(0.004);
}

// The white haze (drawn at the end of the timeline from whiteOverlayTimer).
void SetWhiteHaze(int s) {
  if (s >= StepMercurius && s < 590) {
    const int t = (s - StepMercurius) * 11 / 100;
    whiteOverlayTimer = t < 8 ? t : 8;
  }
  if (s >= 590 && s < 940) whiteOverlayTimer = (940 - s) * 11 / 350;
}

// The rainbow over steps 540..879, flickering on a three-frame cycle.
void DrawRainbow(int s) {
  if (s < 540 || s >= 880) return;
  Real a = Real(s - 540) * Real(0.01);
  if (a > Real(1)) a = Real(1);
  if (s >= 720) a = Real(880 - s) * Real(0.00625);
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  Real alpha = a - Real(s % 3) * Real(0.06);
  if (alpha < Real(0)) alpha = Real(0);
  drawAlpha = TruncInt(alpha * Real(255));
  DrawSpriteRectStretched(Real(50), Real(-20 - TruncInt(cameraY * Real(0.5))), stageTextureImages[RainbowTexture], 0, 0,
                          211, 146, Real(844), Real(584));
}

// Step 650: the first ship's position is kept, both HUD panels start hidden
// and slide in, the first player starts the fight with its tallies set.
void PrepareShips() {
  const int first = FirstSide();
  enemy.x[SavedShipRow] = player.x[first];
  enemy.y[SavedShipRow] = player.y[first];
  for (int side = 0; side < SideCount; ++side) {
    player.hudPanelY[side] = Real(70);
    player.hudTopPanelY[side] = Real(90);
    player.hudCounterSnap[side] = 1;
  }
  player.itemTally[first] = Real(5000);
  player.bulletBasePoints[first] = Real(800);
}

// Steps 650..670: both ships glide from the kept position to (170, 200).
void GlideShips(int s) {
  const Real x = (Real(670 - s) * enemy.x[SavedShipRow] + Real((s - StepShipsPlaced) * ShipsPlaceX)) * Real(0.05);
  const Real y = (Real(670 - s) * enemy.y[SavedShipRow] + Real((s - StepShipsPlaced) * ShipsPlaceY)) * Real(0.05);
  for (int side = 0; side < SideCount; ++side) {
    player.x[side] = x;
    player.y[side] = y;
  }
}

// Step 710: the players take over from a clean state.
void HandOverShips() {
  for (int side = 0; side < SideCount; ++side) {
    player.x[side] = Real(ShipsPlaceX);
    player.y[side] = Real(ShipsPlaceY);
    SideInput& in = sideInput[side];
    in.shotFrames = in.lockShotFrames = in.bombFrames = in.autoFireFrames = 0;
    player.slowLevel[side] = 0;
    player.chargePoseTimer[side] = 0;
  }
  controlsLocked = 0;
  bossDefeated = 0;
}

}  // namespace

void RunExtraBossTransition() {
  const int s = sceneAuxCounter;
  if (s == StepLockControls) controlsLocked = 1;
  FadeEndingMusic(s);
  if (s == StepExtraBossMusic) KitPlaySound(music.handle[ExtraBossMusicSlot], KitPlayLoop, 1);
  RunRadioWindow(s);
  ShakeForTheEntry(s);
  PlayEngineSound(s);
  if (s == StepMercurius) bossActive = 1;
  DriftCamera(s);
  SetWhiteHaze(s);
  DrawRainbow(s);
  if (s == StepEpilogueStops) sceneSubFrame = 1;
  if (s == StepShipsPlaced) PrepareShips();
  if (s >= StepShipsPlaced && s <= StepShipsGlideEnd) GlideShips(s);
  if (s == StepControlsFreed) HandOverShips();
  if (sceneSubFrame == SubFrameReynardGone) {
    sceneSubFrame = SubFrameFight;
    for (int side = 0; side < SideCount; ++side) player.hudCounterSnap[side] = 1;
    reynardActive = 0;
  }
  sceneAuxCounter += 1;
  if (sceneSubFrame > 0) sceneSubFrame += 1;
  StepWhiteOverlay();
}
