// The supervision of the ships' lives: the loss of a ship, the death and
// respawn timelines, the hand-over to the continue countdown or the pause
// menu, the end of a practice run or a playback, and two fades.
#include "game/engine/deaths.h"

#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/input.h"
#include "game/core/intmath.h"
#include "game/core/real.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/core/ui_window.h"
#include "game/core/upcalls.h"
#include "game/engine/boss_state.h"
#include "game/engine/controls.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/items.h"
#include "game/engine/players.h"
#include "game/engine/replay.h"
#include "game/engine/scene_state.h"
#include "game/engine/stage_clear.h"
#include "kit/kit.h"

namespace {

constexpr int SoundShotDown = 45;

// The death timer values of the timeline.
constexpr int RespawnGlideStart = 26;
constexpr int RespawnFrame = 45;
// A side with no lives stays out of the game while its death timer runs from 62 to 999; 1000 to
// 1025 is the fly-in, during which the control code moves the ship in from the left.
constexpr int OutOfGame = 62;
constexpr int EntryFlyIn = 1000;
constexpr int EntryFlyInEnd = 1025;

// Returns -1 when every slot is taken, and DropItem then drops nothing.
int FirstFreeItem() {
  for (int i = 0; i < ItemCapacity; ++i) {
    if (item.state[i] == 0) return i;
  }
  return -1;
}

void DropItem(int kind, Real x, Real worldY, Real angle) {
  int i = FirstFreeItem();
  if (i < 0) return;
  item.kind[i] = kind;
  item.state[i] = 1;
  item.x[i] = x;
  item.y[i] = worldY;
  item.speed[i] = Real(2.1);
  item.angle[i] = angle;
  itemsActive = 1;
}

void FreeShotPuffs() {
  for (int i = 0; i < ShotPuffCapacity; ++i) shotPuff.state[i] = 0;
}

bool PlaybackRuns() { return demoPlayback > 0 || replayPlayback > 0 || tutorialPlayback > 0; }

// With infinite practice lives, lives stay pinned at 1 instead of falling. Side 0 reappears at
// (80, 140) and side 1 at (80, 340), with 150 frames of invulnerability and shot power 0. Button
// counters restart so that a button held through the death counts as a new press; direction
// counters keep running.
void RespawnSide(int s) {
  if (practiceRun > 0 && infiniteLives > 0) {
    player.lives[s] = 1;
  } else {
    player.lives[s] -= 1;
  }
  player.bombs[s] = practiceRun > 0 ? practiceBombs : 3;
  player.x[s] = Real(80);
  player.y[s] = Real(140 + 200 * s);
  player.deathTimer[s] = 0;
  player.invulnerableTimer[s] = 150;
  player.shotPower[s] = 0;
  player.slowLevel[s] = 0;
  player.chargePoseTimer[s] = 0;
  SideInput& in = sideInput[s];
  in.pauseFrames = in.bombFrames = in.autoFireFrames = in.lockShotFrames = in.shotFrames = 0;
  bulletSuppressTimer = 120;
  bulletVanishTimer = 120;
  player.bank[s] = 0;
  player.normalFlashTimer[s] = 0;
  player.lockFlashTimer[s] = 0;
  if (pilotOfSide[s] == Zuro) FreeShotPuffs();
}

// Drawn only while stageClearTimer lies between StageClearLeave and 10068. Alpha rises 5.1 a step
// as the timer falls: 10067 gives 5 and 10018 gives 255.
void DrawStageChangeFade() {
  if (loadAllAtStartup != 0 || stageClearTimer <= StageClearLeave || stageClearTimer >= 10068) return;
  drawAlpha = TruncInt(Real(10068 - stageClearTimer) * Real(5.1));
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Alpha;
  DrawSpriteRectStretched(Real(0), Real(0), numbers11Image, 307, 145, 353, 175, Real(640), Real(480));
  if (stageClearTimer < 10058) {
    DrawLoadingWindow((StageClearLeave - stageClearTimer) * 85 / 10 + 100);
  }
}

// Any action of the first side's device during a tutorial.
bool TutorialSkipPressed() {
  int side = IsSide(firstPlayer) ? firstPlayer : 0;
  int device = sideInputDevice[side];
  if (device == Keyboard) {
    return KitIsKeyDown(KitKeyV) != 0 || KitIsKeyDown(KitKeyC) != 0 || keyboardState.zFrames > 0 ||
           keyboardState.spaceFrames > 0 || keyboardState.xFrames > 0;
  }
  if (device != Pad1 && device != Pad2) return false;
  const PadState& pad = padState[device];
  return pad.actionFrames[ShotAction] * 2 + pad.actionFrames[BombAction] + pad.actionFrames[AutoFireAction] +
             pad.actionFrames[LockShotAction] >
         0;
}

}  // namespace

// With lives left, the ship drops shotPower + 1 power-ups in a fan 0.27 radians apart; power 2
// gives pi - 0.135, pi + 0.135 and pi + 0.405. On the last life a single MaxPower item falls
// instead. Either way deathTimer starts at 1, and UpdateDeathsAndPause advances it from there.
void ShootDownPlayer() {
  int s = currentPlayer;
  if (!IsSide(s)) return;
  heavyShakeTimer = 12;
  RestartSound(soundEffect[SoundShotDown]);
  if (dynamicRank > 0) dynamicRank -= 1;
  FreeShotPuffs();
  Real worldY = cameraY + player.y[s];
  if (player.lives[s] > 0) {
    player.bulletBasePoints[s] = player.bulletBasePoints[s] * Real(0.75);
    player.deathTimer[s] = 1;
    // The shot power falls out as power-up items (none in a tutorial); the
    // power itself is taken at the respawn.
    if (tutorialPlayback % 2 == 0) {
      int power = player.shotPower[s];
      for (int n = 0; n <= power; ++n) {
        Real angle = kPi - Real(0.135) * Real(power - 1) + Real(0.27) * Real(n);
        DropItem(PowerUp, player.x[s], worldY, angle);
      }
    }
  } else {
    player.deathTimer[s] = 1;
    // One MaxPower item, thrown backward (108..147 of 256 steps of a turn).
    constexpr int k = 1;
    int spread = ((sceneFrame % 28) * 51 + scoreSeed % 249 + 126) * k + (scoreSeed % 678) * 63;
    int steps = spread % 40;
    // Keeps steps in 0..39 even when spread is negative; steps 0 gives 108 * 2pi / 256, about 2.65
    // radians.
    if (steps < 0) steps += 40;
    Real angle = Real(steps + 108) * kTwoPi / Real(256);
    DropItem(MaxPower, player.x[s], worldY, angle);
  }
}

// Both counts start at playerCount and fall: alive loses each side that is dying with no lives
// left, and inGame loses each side that is out.
void UpdateDeathsAndPause() {
  int alive = playerCount;    // sides not dead for good
  int inGame = playerCount;   // sides still in the game
  for (currentPlayer = firstPlayer; currentPlayer < firstPlayer + playerCount; ++currentPlayer) {
    int s = currentPlayer;
    if (!IsSide(s)) continue;
    if (player.deathTimer[s] > 0) player.deathTimer[s] += 1;
    if (player.respawnTimer[s] > 0) player.respawnTimer[s] += 1;
    int t = player.deathTimer[s];
    bool livesLeft = player.lives[s] > 0;
    if (t == RespawnGlideStart && livesLeft) {
      player.respawnTimer[s] = 1;
      player.respawnStartY[s] = TruncInt(player.y[s]);
    }
    if (t == RespawnFrame && livesLeft) RespawnSide(s);
    t = player.deathTimer[s];
    // The death timer keeps rising past 62, so a side counts as out on every frame until the timer
    // reaches 1000.
    bool out = t >= OutOfGame && t < EntryFlyIn;
    // A lone player goes to the continue countdown on the frame it is out, except in playback or
    // practice.
    if (out && playerCount == 1 && !PlaybackRuns() && practiceRun == 0) {
      frontEndFrame = 0;
      continueFrame = 0;
      gameMode = ContinueCountdown;
    }
    if (t > 0 && player.lives[s] == 0) alive -= 1;
    if (out) inGame -= 1;
    if (t == OutOfGame && playerCount == 2) {
      // The side leaves; the other plays on alone.
      firstPlayer = 1 - s;
      playerCount = 1;
    }
    if (player.respawnTimer[s] == 20) player.respawnTimer[s] = 0;
    if (t == EntryFlyInEnd) player.deathTimer[s] = 0;
  }

  // In playback, once every side is dying with no lives, the screen starts fading and overlayFrame
  // is set to 240.
  if (alive == 0 && PlaybackRuns() && playbackExitFade == 0) {
    playbackExitFade = 1;
    overlayFrame = 240;
  }
  // Practice ends through the pause menu with both scores zeroed; a real game goes to the continue
  // countdown and closes any recording.
  if (inGame == 0 && !PlaybackRuns()) {
    continueFrame = 0;
    if (practiceRun > 0) {
      bossDefeated = 1;
      player.score[0] = 0;
      player.score[1] = 0;
      EnterPauseMenu();
    } else {
      frontEndFrame = 0;
      gameMode = ContinueCountdown;
      if (recordingReplay > 0) {
        CloseDataFile();
        recordingReplay = 0;
        replayPlayback = 0;
        demoPlayback = 0;
      }
    }
  }

  DrawStageChangeFade();

  if (playbackExitFade > 0) {
    // Alpha grows by 255/60 a frame and reaches 255 at frame 60.
    DrawScreenLayer(fadeBlackImage, KitBlendAlpha, playbackExitFade * 255 / 60);
    playbackExitFade += 1;
  }

  // The sum is 1 only when one side is on the first frame of a pause press and the other side
  // holds nothing.
  if (demoPlayback == 0 && replayPlayback == 0 && stageNumber >= 1 &&
      sideInput[0].pauseFrames + sideInput[1].pauseFrames == 1 && controlsLocked == 0 && bossDefeated == 0 &&
      overlayFrame == 0) {
    EnterPauseMenu();
  }

  // Any action skips a tutorial once it is past its first 40 scene frames.
  if (tutorialPlayback == 1 && overlayFrame == 0 && sceneFrame > 40 && sceneFrame < 100000 &&
      TutorialSkipPressed()) {
    EnterPauseMenu();
  }

  if (gameMode == ContinueCountdown && continueFrame == 0) {
    KitCaptureScreen(0, 0, 640, 480, screenCaptureImage, 1);
  }
}
