// The game-over presentation. It takes no input and always lasts 460 frames;
// its smoke burst depends only on the frame counters and scoreSeed.
#include "game/frontend/game_over.h"

#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/game_state.h"
#include "game/core/pacing.h"
#include "game/core/shake.h"
#include "game/engine/effects.h"
#include "game/engine/scene_state.h"
#include "game/frontend/frontend_state.h"
#include "game/frontend/scenes.h"
#include "kit/kit.h"

// Title and comet state, reset to its defaults on the scene's first frame and then carried from
// frame to frame; slots 0..2 of the comet arrays are the falling comet and the two side comets.
GameOverScene gameOverScene;

namespace {

// Slot indices into soundEffect: the first plays from frame 1, the third at ImpactFrame (stopping
// the first), the second at frame 170.
constexpr int SoundGameOver = 64;
constexpr int SoundGameOver2 = 65;
constexpr int SoundGameOver3 = 66;
// From this frame the backdrop switches to its fading glow, goverImage is drawn at the shake
// offset, the heavy shake starts and smoke bursts spawn on frames 120..129.
constexpr int ImpactFrame = 120;
constexpr int SceneEnd = 460;

// Stopping before playing makes the sound start again from its beginning.
void Restart(int slot) {
  KitStopSound(soundEffect[slot]);
  KitPlaySound(soundEffect[slot], KitPlayBackground, 1);
}

// Alpha is truncated and clamped to 0..255, so 300 gives 255 and -5 gives 0.
void Blend(int code, Real alpha) {
  drawBlendCode = code;
  int a = TruncInt(alpha);
  drawAlpha = a < 0 ? 0 : (a > 255 ? 255 : a);
}

// Draws a comet as six sprites along its heading, each centred on its own point by subtracting
// half its size: three 81-pixel heads, two 72-pixel glows and one 32-pixel tail, spaced by scale
// times trail.
void DrawComet(int i) {
  const GameOverScene& g = gameOverScene;
  Real x = g.cometX[i], y = g.cometY[i], c = g.cometScale[i], r = g.cometTrail[i], p = g.cometSpin[i];
  Real ch = Real(Cos(g.cometHeading[i]));
  Real sh = Real(Sin(g.cometHeading[i]));
  for (int m = 0; m < 3; ++m) {
    Real size = Real(81) * c;
    // With scale 1 and trail 1 the heads sit at -3, 0 and +3 pixels along the heading and the
    // glows at -9 and +9.
    Real along = Real(3 * m - 3) * c * r;
    DrawSpriteRotatedScaled(x - Real(40.5) * c + along * ch, y - Real(40.5) * c + along * sh, p, goverTexImage, 5,
                            429, 86, 510, size, size);
  }
  for (int m = 0; m < 2; ++m) {
    Real size = Real(72) * c;
    Real along = Real(18 * m - 9) * c * r;
    DrawSpriteRotatedScaled(x - Real(36) * c + along * ch, y - Real(36) * c + along * sh, p, goverTexImage, 89, 433,
                            161, 505, size, size);
  }
  Real size = Real(32) * c;
  // Subtracted, so the tail sits 46 pixels behind the comet at scale 1 and trail 1.
  Real along = Real(46) * c * r;
  DrawSpriteRotatedScaled(x - Real(16) * c - along * ch, y - Real(16) * c - along * sh, p, goverTexImage, 167, 450,
                          199, 482, size, size);
}

// Called for t 19..69. The title rises faster each frame and widens as it rises; at t=19 titleY is
// about 572.8, halfWidth about 192.6 and scale about 0.685, so the sprite is about 111 pixels tall
// with its bottom edge on titleY. At t=58 titleY is already -16.
void UpdateTitle(int t) {
  GameOverScene& g = gameOverScene;
  int l = t - 18;
  int k = t - 58 > 0 ? t - 58 : 0;
  Real t22 = Real(t + 22);
  g.titleY = Real(580) - (t22 * t22 - Real(1600)) * Real(0.0875) - Real(0.11) * Real(l) * Real(l) - Real(3 * k);
  g.titleHalfWidth = ((Real(580) - g.titleY) * Real(0.4605263) + Real(175)) * Real(1.08);
  g.titleScale = (Real(3 * k) + Real(1.2) * Real(l) + Real(0.6340509) * g.titleHalfWidth) * Real(0.0055556);
  Blend(Multiply, Real(255));
  Real w = g.titleHalfWidth;
  Real h = Real(162) * g.titleScale;
  DrawSpriteRectStretched(g.titleX - w, g.titleY - h, goverTex2Image, 0, 0, 522, 186, Real(2) * w, h);
}

void UpdateComets(int t) {
  GameOverScene& g = gameOverScene;
  Blend(Multiply, Real(255));
  // DrawComet runs before the update each frame, so a comet is drawn at the previous frame's
  // state, starting with its spawn values.
  if (t > 41 && t < ImpactFrame) {
    // UpdateTitle has already run this frame, so the comet starts at the current title position.
    if (t == 42) {
      g.cometX[0] = Real(320);
      g.cometY[0] = g.titleY - Real(15) * g.titleScale;
      g.cometHeading[0] = -kPi / Real(2);
      g.cometTrail[0] = Real(1);
      g.cometScale[0] = Real(0.06);
      g.cometSpin[0] = Real(0);
      g.cometAge[0] = 0;
    }
    DrawComet(0);
    int age = g.cometAge[0];
    Real speed;
    // For 45 frames the comet climbs while its trail shrinks from 1 toward 0 and its speed drops
    // from 140 to about 14; then it turns downward with a trail growing up to 0.6.
    if (age < 45) {
      g.cometTrail[0] = Real(45 - age) * Real(0.0222222);
      speed = Real(140) - Real(2.8555556) * Real(age);
    } else {
      g.cometHeading[0] = kPi / Real(2);
      Real q = Real(age - 45) * Real(0.027027);
      Real r = Real(0.9) * (q * q);
      g.cometTrail[0] = r < Real(0.6) ? r : Real(0.6);
      speed = Real(11.5);
    }
    g.cometSpin[0] += Real(0.045);
    Real u = Real(0.0125) * Real(age);
    g.cometAge[0] += 1;
    Real u2 = u * u;
    // Scale grows as age to the sixth power: at age 77 (t=119) u is 0.9625 and scale is about
    // 4.83, so the comet fills much of the screen just before ImpactFrame.
    g.cometScale[0] = Real(6) * (u2 * u2 * u2) + Real(0.06);
    Real step = g.cometScale[0] * g.cometTrail[0] * speed;
    g.cometX[0] += step * Real(Cos(g.cometHeading[0]));
    // The constant -1.5 lifts the comet by 1.5 pixels every frame whatever its heading.
    g.cometY[0] += step * Real(Sin(g.cometHeading[0])) - Real(1.5);
  }
  // The two side comets start at x 299 and 341 and lean 0.16 radians outward, slot 1 to the left
  // and slot 2 to the right; side also sets their spin direction and their small sideways drift.
  if (t > 27 && t < 96) {
    for (int i = 0; i < 2; ++i) {
      int c = i + 1;
      Real side = Real(1 - 2 * i);
      if (t == 28) {
        g.cometX[c] = Real(299 + 42 * i);
        g.cometY[c] = g.titleY - Real(89);
        g.cometHeading[c] = -kPi / Real(2) - side * Real(0.16);
        g.cometTrail[c] = Real(1);
        g.cometScale[c] = Real(0.05);
        g.cometSpin[c] = Real(0);
        g.cometAge[c] = 0;
      }
      DrawComet(c);
      int age = g.cometAge[c];
      // Trail falls from 1.0 at age 0 to 0.4 at age 59 and keeps falling after that, so the comets
      // slow down; their scale grows only from 0.06 to about 0.09.
      g.cometTrail[c] = Real(59 - age) * Real(0.0101695) + Real(0.4);
      Real speed = Real(164) - Real(0.5932203) * Real(age) + Real(3.5) * Real(i);
      g.cometSpin[c] += side * Real(0.01);
      g.cometScale[c] = Real(0.0125) * Real(0.04) * Real(age) + Real(0.06);
      g.cometAge[c] += 1;
      g.cometX[c] += g.cometTrail[c] * g.cometScale[c] * speed * Real(Cos(g.cometHeading[c])) - side * Real(0.1);
      g.cometY[c] += g.cometTrail[c] * g.cometScale[c] * speed * Real(Sin(g.cometHeading[c]));
    }
  }
}

// Ten smoke particles into the first free debris slots.
void SpawnSmokeBurst() {
  const int f = sceneFrame;
  const int g = frontEndFrame;
  const int z = scoreSeed;
  for (int i = 0; i < 10; ++i) {
    int l = 0;
    while (l < DebrisSlotCount && particle.state[l] != 0) ++l;
    if (l == DebrisSlotCount) continue;
    // Mixing the slot, the index and the three counters keeps each burst deterministic but
    // different from frame to frame, since scoreSeed grows by 9 every frame.
    int j = (l * i + 57 * (i % 35) + z % 278) % 35;
    int degrees =
        (j + (g % 57) * (l + 3 * (l % 5) + 37) + (f % 23) * (16 * (l % 5) + 17) + (l + 33) * (i + 31)) % 360;
    Real angle = Real(degrees) * kPi / Real(180);
    int vs = ((l * l + 73 * (i % 13) + z % 326) % 131 + (7 * (l % 42) + 53) * (g % 26) +
              (5 * (l % 13) + 26) * (f % 33) + (l + 1) * (i + 35)) %
             400;
    // vs is 0..399, so speed is 0.6..24.54 and the particle starts 4 to about 124 pixels from
    // (320,300).
    Real v = Real(0.6) + Real(0.06) * Real(vs);
    Real reach = Real(5) * v + Real(1);
    particle.x[l] = Real(320) + reach * Real(Cos(angle));
    particle.y[l] = Real(300) + reach * Real(Sin(angle));
    particle.angle[l] = angle;
    particle.speed[l] = v;
    particle.spin[l] = Real(((l * i + 17 * (l % 21) + z % 982) % 148 + (218 * (l % 5) + 1) * (f % 13) +
                             (3 * (l % 12) + 83) * (g % 17) + (l + 3) * (l + 34)) %
                            300);
    particle.spinSpeed[l] = Real(2.2) * v + Real(29);
    // The scale is 0.72..1.035.
    particle.scale[l] = Real(0.009) * Real((l * (l + 2) + (l * i + z % 121 + 18 * (l % 11)) % 28 +
                                            (2 * (l % 5) + 7) * (f % 38) + 5 * (g % 39) * ((l % 12) + 3)) %
                                               36 +
                                           80);
    // The lifetime is 48..73 frames; even i gives kind 0 and odd i kind 1, held in the thousands
    // digit of kindLife.
    int life = ((z % 637 + l * i + 45 * (l % 21)) % 148 + (f % 42) * (218 * (i % 5) + 1) + (l + 3) * (l + 14)) % 26 +
               48;
    particle.kindLife[l] = (i % 2) * 1000 + life;
    // A state of 10000 or more marks a live smoke particle, and state minus 10000 is its age.
    particle.state[l] = 10000;
    debrisActive = 1;
  }
}

void UpdateSmoke() {
  if (debrisActive == 0) return;
  bool alive = false;
  for (int l = 0; l < DebrisSlotCount; ++l) {
    if (particle.state[l] < 10000) continue;
    int age = particle.state[l] - 10000;
    int life = particle.kindLife[l] % 1000;
    int kind = particle.kindLife[l] / 1000;
    Real a = Real(1);
    // Alpha stays at 1 until the last 25 frames of life, then drops by 0.04 per frame to 0 at age
    // equal to life; with life 60 it is 0.96 at age 36.
    if (age > life - 25) a = Real(1) - Real(0.04) * Real(age - life + 25);
    particle.x[l] += particle.speed[l] * Real(Cos(particle.angle[l]));
    // Besides moving along its angle, each particle sinks 1.9 pixels per frame plus an amount that
    // grows with age, with a per-slot factor of 0..14.
    particle.y[l] += particle.speed[l] * Real(Sin(particle.angle[l])) +
                     Real(0.013) * Real(age) * Real((l * (l + 6) * 19) % 15) + Real(1.9);
    particle.spin[l] += particle.spinSpeed[l];
    // Spin speed decays toward 10, the fixed point of s = 0.95s + 0.5, while speed loses 3% per
    // frame.
    particle.spinSpeed[l] = Real(0.95) * particle.spinSpeed[l] + Real(0.5);
    particle.speed[l] *= Real(0.97);
    particle.state[l] += 1;
    if (a > Real(0)) {
      Blend(Additive, Real(255) * a);
      // The spin picks one of 30 animation cells on a 15-by-2 grid; kind 0 uses 30x44 cells
      // starting at (2,69), kind 1 uses 21x26 cells starting at (80,15).
      int n = TruncInt(Real(0.1) * particle.spin[l]) % 30;
      Real sc = particle.scale[l];
      Real turn = particle.angle[l] + kPi;
      if (kind == 0) {
        int u = 2 + 30 * (n % 15), v = 69 + 44 * (n / 15);
        DrawSpriteRotatedScaled(particle.x[l] - Real(15) * sc, particle.y[l] - Real(22) * sc, turn, smokeImage, u, v,
                                u + 30, v + 44, Real(30) * sc, Real(44) * sc);
      } else {
        int u = 80 + 21 * (n % 15), v = 15 + 26 * (n / 15);
        DrawSpriteRotatedScaled(particle.x[l] - Real(10) * sc, particle.y[l] - Real(13) * sc, turn, smokeImage, u, v,
                                u + 21, v + 26, Real(21) * sc, Real(26) * sc);
      }
    }
    // The slot is freed once its age reaches life, and debrisActive is cleared when no smoke slot
    // is left alive.
    if (particle.state[l] >= 10000 + life) {
      particle.state[l] = 0;
    } else {
      alive = true;
    }
  }
  if (!alive) debrisActive = 0;
}

}  // namespace

void RunGameOver() {
  overlayFrame += 1;
  const int t = overlayFrame;
  sceneFrame += 1;
  frontEndFrame += 1;
  scoreSeed += 9;
  topMultiplier += 3;
  StepTargetFps(60);

  GameOverScene& g = gameOverScene;
  // On the first frame the scene loads its images, stops the shakes and sounds, resets the title
  // and comets, and frees every debris slot, so no leftovers from play are drawn.
  if (t == 1) {
    LoadGameOverImages();
    verticalShakeTimer = 0;
    heavyShakeTimer = 0;
    StopAllSounds();
    g = GameOverScene{};
    g.titleX = Real(320);
    g.titleY = Real(480);
    for (int l = 0; l < DebrisSlotCount; ++l) particle.state[l] = 0;
    debrisActive = 0;
  }

  // Layers are drawn in this order: backdrop, title, comets, impact picture, smoke and then the
  // fades, each over the ones before it.
  KitClearDrawTarget(nullptr);

  if (t == 1) Restart(SoundGameOver);
  if (t == ImpactFrame) {
    Restart(SoundGameOver3);
    KitStopSound(soundEffect[SoundGameOver]);
    heavyShakeTimer = 70;
  }
  if (t == 170) Restart(SoundGameOver2);

  KitSetTextureFilter(KitFilterBilinear);
  const Real backdropW = Real(618.821);
  if (t < ImpactFrame) {
    Blend(Additive, Real(255));
    DrawSpriteRectStretched(Real(0), Real(0), goverTexImage, 0, 0, 511, 424, backdropW, Real(480));
  }
  if (t < 20) {
    // During the first 19 frames a second additive copy of the backdrop adds brightness, from
    // about 242 at t=1 down to 12.75 at t=19.
    Blend(Additive, Real(20 - t) * Real(12.75));
    DrawSpriteRectStretched(Real(0), Real(0), goverTexImage, 0, 0, 511, 424, backdropW, Real(480));
  }
  if (t >= ImpactFrame) {
    // The glow loses 0.0016 per frame, so it is still about 0.16 at frame 459 and the clamp never
    // takes effect within the scene.
    Real glow = Real(0.7) - Real(0.0016) * Real(t - ImpactFrame);
    if (glow < Real(0)) glow = Real(0);
    Blend(Additive, glow * Real(255));
    DrawSpriteRectStretched(Real(0), Real(0), goverTexImage, 0, 0, 511, 424, backdropW, Real(480));
  }

  if (t > 18 && t < 70) UpdateTitle(t);
  UpdateComets(t);

  if (t >= ImpactFrame) {
    KitSetBlendMode(KitBlendNone, 255);
    KitDrawImageRect(TruncInt(shakeOffsetX), TruncInt(shakeOffsetY), 0, 0, 640, 480, goverImage, 0, 0);
  }
  if (t >= ImpactFrame && t <= 129) SpawnSmokeBurst();
  UpdateSmoke();

  // Integer fades: white flashes at 255 on the impact frame and is gone by frame 150; black fades
  // in over the first 70 frames and fades out over frames 431..460, capped at 255.
  if (t >= ImpactFrame && t < 150) DrawScreenLayer(fadeWhiteImage, KitBlendAlpha, (150 - t) * 255 / 30);
  if (t < 70) DrawScreenLayer(fadeBlackImage, KitBlendAlpha, (70 - t) * 255 / 70);
  if (t > 430) DrawScreenLayer(fadeBlackImage, KitBlendAlpha, (t - 430 < 30 ? t - 430 : 30) * 255 / 30);

  // The scene frees its three images and sets their handles to -1 before handing over to the
  // end-of-game scene with its frame counters at zero.
  if (t >= SceneEnd) {
    sceneSubFrame = 0;
    sceneAuxCounter = 0;
    playFrame = 0;
    sceneFrame = 0;
    KitDeleteHandle(goverImage, 0);
    KitDeleteHandle(goverTex2Image, 0);
    KitDeleteHandle(goverTexImage, 0);
    goverImage = goverTex2Image = goverTexImage = -1;
    frontEndFrame = 0;
    gameMode = EndOfGame;
  }
}
