// The continue countdown. The run stays frozen on the captured screen while
// a heart-monitor panel counts down; a fresh press speeds the count up, the
// pause button continues the run in the stage it was frozen in, and a count
// that runs out leads to the game over.
#include "game/frontend/continue_countdown.h"

#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/game_state.h"
#include "game/core/input.h"
#include "game/core/pacing.h"
#include "game/core/settings.h"
#include "game/engine/controls.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/score_items.h"
#include "game/engine/slowdown.h"
#include "game/frontend/frontend_state.h"
#include "game/frontend/scenes.h"
#include "kit/kit.h"

int continueCount = 0;
// Set by DrawDigits while a digit is shown. Once the count passes 9, it shrinks by 0.002 per
// frame.
Real continueDigitScale = Real(0);

namespace {

constexpr int PanelX = 72;
constexpr int PanelY = 127;
constexpr int CountEnd = 720;     // the count is over; input no longer counts
constexpr int LeaveFrame = 762;   // after it: game over
// Digits are drawn while continueFrame is below this. The game over at frame 763 comes first.
constexpr int AnimationEnd = 1040;

// Indices into soundEffect.
constexpr int SoundEntry = 0;
constexpr int SoundCount = 42;
constexpr int SoundVoice = 84;

// counter holds the number of held frames in a row, so a value of 1 marks a fresh press.
void Count(int& counter, bool held) { counter = held ? counter + 1 : 0; }

void ClearButtons(SideInput& in) {
  in.shotFrames = in.bombFrames = in.autoFireFrames = in.lockShotFrames = in.pauseFrames = 0;
}

// Only the keyboard and pads whose index is below padCount update the counters. Any other device
// leaves them as they were.
void ReadSideButtons(int s) {
  SideInput& in = sideInput[s];
  int device = sideInputDevice[s];
  if (device == Keyboard) {
    Count(in.bombFrames, keyboardState.xFrames > 0);
    Count(in.autoFireFrames, KitIsKeyDown(KitKeyC) > 0);
    Count(in.lockShotFrames, KitIsKeyDown(KitKeyV) > 0);
    Count(in.pauseFrames, keyboardState.spaceFrames > 0);
    bool shot = keyboardState.enterFrames > 0 || keyboardState.zFrames > 0;
    Count(in.shotFrames, shot);
    // The shot lockout is lifted on release, and only for the keyboard.
    if (!shot) in.shotLockout = 0;
  } else if ((device == Pad1 || device == Pad2) && device < padCount) {
    const PadState& pad = padState[device];
    Count(in.shotFrames, pad.actionFrames[ShotAction] > 0);
    Count(in.bombFrames, pad.actionFrames[BombAction] > 0);
    Count(in.autoFireFrames, pad.actionFrames[AutoFireAction] > 0);
    Count(in.lockShotFrames, pad.actionFrames[LockShotAction] > 0);
    Count(in.pauseFrames, pad.actionFrames[PauseAction] > 0);
  }
}

// Side s takes a continue: it flies back in alone with a fresh credit.
void ContinueSide(int s) {
  // The other side's death and respawn timers are zeroed, and playerCount = 1 with firstPlayer =
  // s, so only s plays on. Its score restarts at 0.
  int other = 1 - s;
  player.x[s] = Real(80);
  player.respawnStartY[s] = TruncInt(player.y[s]);
  player.y[s] = Real(140 + 200 * s);
  player.deathTimer[s] = 1000;
  player.respawnTimer[s] = 1;
  player.deathTimer[other] = 0;
  player.respawnTimer[other] = 0;
  player.invulnerableTimer[s] = 180;
  player.lives[s] = 2;
  player.bombs[s] = 3;
  player.shotPower[s] = 0;
  playerCount = 1;
  firstPlayer = s;
  player.score[s] = 0;
  player.shownScore[s] = 0;
  player.bulletBasePoints[s] = Real(100.0);
  player.itemTally[s] = Real(1.0);
  dynamicRank = 1;
  // Clears this side's score items, at most min(scoreItemLimit, ScoreItemsPerSide) of them.
  int items = scoreItemLimit < ScoreItemsPerSide ? scoreItemLimit : ScoreItemsPerSide;
  for (int k = 0; k < items; ++k) scoreItem.state[ScoreItemIndex(k, s)] = 0;
  if (pilotOfSide[s] == Zuro) {
    // Clears every shot puff, not only this side's.
    for (int i = 0; i < ShotPuffCapacity; ++i) shotPuff.state[i] = 0;
  }
  ClearButtons(sideInput[s]);
  player.lockShotFrames[s] = 0;
  player.liveLockShots[s] = 0;
  player.liveNormalShots[s] = 0;
  player.normalFireTimer[s] = 0;
  player.chargePoseTimer[s] = 0;
  player.slowLevel[s] = 0;
  player.pickupFlash[s] = 0;
  player.hitBossThisFrame[s] = 0;
  player.chainTimer[s] = 0;
  player.chainLength[s] = 0;
  // The rest of what a join-in clears.
  player.bank[s] = 0;
  player.normalFlashTimer[s] = 0;
  player.lockFlashTimer[s] = 0;
  joinPromptTimer[s] = 0;
  joinSelectTimer[s] = 0;
}

Real Clamp01(Real f) {
  if (f < Real(0)) return Real(0);
  if (f > Real(1)) return Real(1);
  return f;
}

void Blend(int code, Real alpha) {
  drawBlendCode = code;
  int a = TruncInt(alpha);
  // Alpha is truncated and then clamped: 300 becomes 255 and -5 becomes 0.
  drawAlpha = a < 0 ? 0 : (a > 255 ? 255 : a);
}

// The heartbeat wave at panel column x.
Real Wave(int x) {
  // Zero outside columns 26..117 and once the count has ended. The 92 columns hold two sine
  // periods of 46. The factor 1 - d * d, with d running from 1 to -1 across the window, tapers the
  // wave to zero at both ends.
  if (continueFrame >= CountEnd || x < 26 || x >= 118) return Real(0);
  Real d = Real(72 - x) / Real(46);
  return Real(Sin(Real(x - 26) * (Real(2) * kPi) / Real(46))) * Real(26) * (Real(1) - d * d);
}

// The caption pulse: menuAnimFrame mod 28 folded to 0..14.
int Pulse() {
  // Folds 0..27 into 0,1,...,14,...,1. Example: 20 gives 28 - 20 = 8.
  int m = menuAnimFrame % 28;
  return m <= 14 ? m : 28 - m;
}

void DrawDigit(int d, Real a, Real s) {
  // Digit d sits in a 5-column grid of 102 x 70 cells starting at (1, 1). Example: d = 7 gives cx
  // 205, cy 72.
  int cx = (d % 5) * 102 + 1;
  int cy = (d / 5) * 71 + 1;
  for (int layer = 0; layer < 3; ++layer) {
    for (int copy = 0; copy < 2; ++copy) {
      // Three layers, each 16% larger than the last, with alphas of about 170, 113 and 57 times a.
      // Each layer is drawn twice, and the second copy is scaled by 0.05 * Pulse(), which is
      // 0..0.7.
      Real grow = (Real(1) + Real(0.16) * Real(layer)) * s;
      Real w = Real(102) * grow;
      Real h = Real(70) * grow;
      Real alpha = Real(56.6667) * Real(3 - layer) * a;
      if (copy == 1) alpha = alpha * (Real(0.05) * Real(Pulse()));
      Blend(Additive, alpha);
      DrawSpriteRectStretched(Real(PanelX + 249) - w / Real(2), Real(PanelY + 140) - h / Real(2), numbers11Image,
                              cx, cy, cx + 102, cy + 70, w, h);
    }
  }
}

void DrawDigits(int k) {
  if (continueCount <= 9) {
    Real a, s;
    if (k < 10) {
      a = Real(0.1) * Real(k);
      s = Real(1) + Real(0.04) * Real(10 - k);
    } else if (k < 60) {
      a = Real(1);
      s = Real(1) - Real(0.002) * Real(k - 10);
    } else if (continueCount == 9) {
      a = Real(1);
      s = Real(0.9) - Real(0.002) * Real(k - 60);
    } else {
      a = Real(1) - Real(0.05) * Real(k - 60);
      s = Real(0.9) - Real(0.02) * Real(k - 60);
    }
    DrawDigit(9 - continueCount, a, s);
    continueDigitScale = s;
  } else {
    continueDigitScale -= Real(0.002);
  }
  // During the first 14 frames of a cycle the previous digit finishes fading, continued as if its
  // k were k + 70. Its alpha runs from 0.5 below zero, where it is clamped. After digit 0 (count
  // 10), the 0 fades over 14 frames at the kept scale.
  if (k < 14 && continueCount >= 1 && continueCount <= 10) {
    if (continueCount == 10) {
      DrawDigit(0, Real(1) - Real(k) / Real(14), continueDigitScale);
    } else {
      DrawDigit(10 - continueCount, Real(1) - Real(0.05) * Real(k + 10), Real(0.9) - Real(0.02) * Real(k + 10));
    }
  }
}

void DrawCountdown(int k) {
  const int frame = continueFrame;
  const int x0 = PanelX;
  const int y0 = PanelY;
  Blend(Opaque, Real(255));
  DrawSpriteRectStretched(Real(0), Real(0), screenCaptureImage, 0, 0, 640, 480, Real(640), Real(480));
  // The tint ramps over 20 frames. Example: frame 10 gives 0.25, an alpha of 63.
  Real tint = frame < 20 ? Real(0.025) * Real(frame) : Real(0.5);
  Blend(Alpha, Real(255) * tint);
  DrawSpriteRectStretched(Real(0), Real(0), numbers11Image, 307, 145, 353, 175, Real(640), Real(480));
  if (frame >= 20) {
    DrawSpriteRect(x0 + 133, y0 + 93, continueImage, 0, 231, 230, 356);
    KitSetTextureFilter(KitFilterBilinear);  // the opaque helper leaves nearest
  }
  const int flicker = (menuAnimFrame % 4) / 2;
  if (continueCount >= 0 && continueCount <= 10) {
    // The sweep.
    for (int j = 0; j < 43; ++j) {
      // 43 columns, 2 pixels wide, trail behind a head that moves 10 pixels per frame. The head
      // enters at k = 10, and the columns peak at height 134 at x 74. The first three columns ramp
      // up, and after CountEnd everything fades by 0.02 per frame.
      int x = 10 * k - 100 - 2 * j;
      if (x < 0 || x >= 149) continue;
      int height = x < 74 ? x + 60 : 134 - (x - 74);
      Real f = Real(1) - Real(j) / Real(43);
      if (j < 3) f = f * (Real(j + 1) / Real(4));
      if (frame > CountEnd) f = f - Real(0.02) * Real(frame - CountEnd);
      f = Clamp01(f);
      Blend(Additive, Real(255) * f);
      DrawSpriteRectStretched(Real(x0 + 175 + x), Real(y0 + 92), numbers11Image, 494, 152, 496, 253, Real(2),
                              Real(height));
    }
    // The heartbeat trace.
    for (int j = 0; j < 100; ++j) {
      // 100 columns trail behind a head moving 5 pixels per frame. Each column's height is the
      // slope to the next column plus 3, which keeps steep parts joined.
      int x = 5 * k - j - 18;
      if (x < 0 || x >= 149) continue;
      Real w = Wave(x);
      Real height = Fabs(w - Wave(x + 1)) + Real(3);
      Real f = Real(1) - Real(0.01) * Real(j) - Real(0.16) * Real(flicker);
      // After CountEnd, column j starts fading j / 4 frames later, so the trace fades from its
      // head backward.
      int after = j / 4 + CountEnd;
      if (frame > after) f = f - Real(0.01) * Real(frame - after);
      f = Clamp01(f);
      Blend(Additive, Real(56.1) * f);
      DrawSpriteRectStretched(Real(x0 + 174 + x), Real(y0 + 122) + w - height / Real(2), numbers11Image, 494, 152,
                              496, 253, Real(2), height);
    }
    // The blip.
    int bx = 5 * k - 18;
    if (bx >= -4 && bx < 157) {
      Real a = Real(255);
      if (frame > CountEnd) a = a * (Real(1) - Real(0.03) * Real(frame - CountEnd));
      if (a < Real(0)) a = Real(0);
      Blend(Additive, a);
      DrawSpriteRectStretched(Real(x0 + 158 + bx), Real(y0 + 105) + Wave(bx), numbers11Image, 356, 144, 390, 178,
                              Real(34), Real(34));
    }
    // The level bars.
    for (int g = 0; g < 2; ++g) {
      for (int b = 0; b < 3; ++b) {
        // Two mirrored groups of three bars. Bar b samples the wave 20 * b behind the head and
        // adds a sine swing. After CountEnd each bar loses one block every 6 frames.
        int x = 5 * k - 20 * b - 18;
        Real w = Wave(x);
        Real swing = Real(Sin((Real(0.01) * Real(b) + Real(0.1)) * Real(menuAnimFrame) + Real(2.62) * Real(b * b) +
                              Real(0.8) * Real(g))) *
                         (Real(0.1) * Real(b) + Real(1.8)) +
                     Real(0.5);
        int n = TruncInt(swing * Real(0.5) + w / Real(6 - b) + Real(6) + Real(b % 2));
        if (frame > CountEnd) n -= (frame - CountEnd) / 6;
        Real f = Real(1) - Real(0.25) * Real(flicker);
        if (frame > CountEnd) f = f - Real(0.02) * Real(frame - CountEnd);
        if (f < Real(0)) f = Real(0);
        Blend(Additive, Real(255) * f);
        int bx0 = g == 0 ? x0 + 133 + 12 * b : x0 + 357 - 12 * b;
        int by0 = y0 + 129 + 6 * b;
        // n + 1 blocks stacked 3 pixels apart upward, so a negative n draws none.
        for (int block = 0; block <= n; ++block) {
          DrawSpriteRectStretched(Real(bx0), Real(by0 - 3 * block), numbers11Image, 494, 152, 500, 154, Real(6),
                                  Real(2));
        }
      }
    }
  }
  DrawSpriteRect(x0, y0, continueImage, 0, 0, 496, 231);
  KitSetTextureFilter(KitFilterBilinear);
  Blend(Alpha, Real(255));
  DrawSpriteRectStretched(Real(x0 + 97), Real(y0 + 37), numbers11Image, 1, 146, 304, 178, Real(303), Real(32));
  // 18.2142857 * 14 = 255, so the caption pulse spans the full alpha range.
  Blend(Additive, Real(18.2142857) * Real(Pulse()));
  DrawSpriteRectStretched(Real(x0 + 97), Real(y0 + 37), numbers11Image, 1, 146, 304, 178, Real(303), Real(32));
  if (frame < AnimationEnd) DrawDigits(k);
}

}  // namespace

void RunContinueCountdown() {
  continueFrame += 1;
  menuAnimFrame += 1;
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Alpha;
  StepTargetFps(60);

  const int first = startFirstPlayer;
  const int last = startFirstPlayer + startPlayerCount - 1;
  if (continueFrame == 1) {
    menuAnimFrame = 0;
    continueCount = 0;
    // Best game scores are taken on entry, before a continue resets a side's score.
    for (int s = 0; s < SideCount; ++s) {
      if (player.score[s] > bestGameScore[s]) bestGameScore[s] = player.score[s];
    }
    for (int s = first; s <= last; ++s) {
      // Counters start at 0 for this scene.
      if (s >= 0 && s < SideCount) ClearButtons(sideInput[s]);
    }
    if (continuesUsed == 0) {
      // firstContinueStageCode is set on the first continue only, capped at the loop's last stage.
      // Example: first loop, stage 6 gives min(5, 4) = 4. Second loop, stage 2 gives 6.
      int here = 5 * secondLoop + stageNumber - 1;
      int loopEnd = 5 * secondLoop + 4;
      firstContinueStageCode = here < loopEnd ? here : loopEnd;
    }
  }

  bool continued = false;
  for (int s = first; s <= last; ++s) {
    if (s < 0 || s >= SideCount) continue;
    ReadSideButtons(s);
    SideInput& in = sideInput[s];
    // Presses count only on frames 31..719.
    bool counting = continueFrame > 30 && continueFrame < CountEnd;
    if (counting && (in.shotFrames == 1 || in.lockShotFrames == 1 || in.bombFrames == 1 ||
                     in.autoFireFrames == 1)) {
      continueCount += 1;
      // A press skips to the next digit. 70 * count + 30 puts k at 10, where the digit is fully
      // shown and the count sound plays. A tenth press ends the count at once.
      continueFrame = 70 * continueCount + 30;
      if (continueCount >= 10) continueFrame = CountEnd;
      // Set to 10 so that a held button counts on from 11 and is not read as a fresh press again.
      in.shotFrames = in.lockShotFrames = in.bombFrames = in.autoFireFrames = 10;
    }
    // Only the pause button continues the run, and only inside the counting window.
    if (in.pauseFrames == 1 && continueFrame > 30 && continueFrame < CountEnd) {
      ContinueSide(s);
      continued = true;
    }
  }

  // Each digit's cycle starts on frames 20, 90, 160 and so on.
  const int k = (continueFrame - 20) % 70;
  DrawCountdown(k);
  if (continueFrame >= 20 && continueFrame < AnimationEnd) {
    if (continueFrame == 28) RestartSound(soundEffect[SoundVoice]);
    if (k == 10 && continueFrame < CountEnd) RestartSound(soundEffect[SoundCount]);
    // The count also advances on its own at k = 69. Ten digits of 70 frames end at frame 20 + 700
    // = 720, which is CountEnd.
    if (k == 69 && continueCount < 10) continueCount += 1;
  }

  if (continueFrame >= 744) {
    drawBlendCode = Alpha;
    // Fades to black from 744. Example: frame 763 gives 20 * 255 / 20 = 255.
    drawAlpha = (continueFrame - 743) * 255 / 20;
    if (drawAlpha > 255) drawAlpha = 255;
    ApplyBlendCode();
    KitDrawImageStretched(0, 0, 640, 480, fadeBlackImage, 0);
  }
  // Game over from frame 763.
  if (continueFrame > LeaveFrame) {
    frontEndFrame = 0;
    overlayFrame = 0;
    gameMode = GameOver;
  }
  if (continued) {
    continuesUsed += 1;
    RestartSound(soundEffect[SoundEntry]);
    // The run resumes in the stage's play mode with a 120-frame bullet suppression.
    bulletSuppressTimer = 120;
    bulletVanishTimer = 120;
    overlayFrame = 240;
    gameMode = PlayModeOfStage(stageNumber);
  }
}
