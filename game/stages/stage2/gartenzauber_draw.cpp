// Gartenzauber's drawing pass, run from its update while the final
// explosions have not begun: back pieces, damage and death smoke, the rotary
// guns in their pods, the gun turrets (whose bursts and aim run here), the
// hull with its animated doors, launchers, jaws, hatch and muzzles, the
// running lights, the drones' smoke trails and the drones themselves, and
// last the two rotors. It advances the animation timers it draws from.
//
// Positions are play-field pixels: X = trunc(x) + dx and
// Y = trunc(y) - trunc(cameraY) + dy for the core's x and y. Every draw
// passes the core's damage flash; with the pre-drawn flash images a sprite
// comes from the sheet's "_" twin and a texture's source moves down (fP).
#include <cstdint>
#include <initializer_list>

#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/effects.h"
#include "game/engine/stage_state.h"
#include "game/stages/stage2/gartenzauber_parts.h"
#include "kit/kit.h"

namespace {

constexpr int Core = GartenzauberCoreRow;

// StageSpriteImages slots (each with its flash twin in the next slot) and
// StageTextureImages slots.
constexpr int BodySheet = 72;      // Gartenzauber.png
constexpr int RotorSheet = 74;     // Gartenzauber2.png: hubs and discs
constexpr int HullSheet = 76;      // Gartenzauber3.png: every other piece
constexpr int BarrelSheet = 80;    // boss2_4.png: rotary-gun barrels
constexpr int BladeTexture = 20;   // boss2_tex.png: blades, roots, glows
constexpr int TurretTexture = 21;  // boss2_tex2.png: gun turrets

// The frame's drawing context.
struct Frame {
  int x, y;  // trunc(x), trunc(y) - trunc(cameraY)
  int e;     // trunc(sideExtension)
  int f;     // flash: the core's flash timer mod 2
  int fP;    // f x preDrawnFlashImages
};

// The flash bit f is the parity of the core's flash timer, so a flashing core alternates between
// normal and flash draws each frame. fP copies f only when pre-drawn flash images are on, and is 0
// otherwise, which keeps texture sources on their normal rows.
Frame MakeFrame() {
  const int f = enemy.flashTimer[Core] % 2;
  return {TruncInt(enemy.x[Core]), TruncInt(enemy.y[Core]) - TruncInt(cameraY), GartenzauberPodOffset(), f,
          f * preDrawnFlashImages};
}

// Hands both the sheet and its twin in the next slot, together with the core's flash timer, to
// FlashImage, which picks the image to draw.
KitImageHandle Sheet(int slot) {
  return FlashImage(stageSpriteImages[slot], stageSpriteImages[slot + 1], enemy.flashTimer[Core]);
}

// A piece of Gartenzauber3.png, opaque.
void Piece(const Frame& k, int dx, int dy, int x0, int y0, int x1, int y1) {
  // dx and dy are offsets from the frame's core position; x0,y0 to x1,y1 is the source rectangle
  // on the hull sheet.
  DrawSpriteRectFlash(k.x + dx, k.y + dy, Sheet(HullSheet), k.f, x0, y0, x1, y1);
}

// A value 0..n-1 for the smoke's scatter (purely visual): a mix of the
// frame counters and the salt.
int Scatter(int salt, int n) {
  // Has no stored state, so the same frame and salt always give the same value, and different
  // salts give each smoke stream its own value. n must be positive.
  uint32_t h = static_cast<uint32_t>(sceneFrame) * 2654435761u ^ static_cast<uint32_t>(playFrame) * 40503u;
  h ^= static_cast<uint32_t>(salt) * 2246822519u;
  h ^= h >> 15;
  return static_cast<int>(h % static_cast<uint32_t>(n));
}

// ---- Smoke ----

// The smoke's drift angle, mirrored for the lower stream.
Real SmokeAngle(int k, int salt) {
  // The base angle minus up to 79 x 0.008 = 0.632 radians of scatter; the lower stream (k = 1)
  // takes the negated angle.
  const Real a = Real(-2.827433388230814) - Real(0.008) * Real(Scatter(salt, 80));
  return k == 0 ? a : -a;
}

void DamageAndDeathSmoke() {
  const int S = simplifiedEffects;
  const Real x = enemy.x[Core];
  const Real y = enemy.y[Core];
  // Phase 3 always passes, because (3 - 3) x S is 0; phase 2 or 4 passes only when simplified
  // effects are off.
  if (bossPhase >= 2 && (3 - bossPhase) * S == 0) {
    const int p = bossPhase - 1;
    for (int k = 0; k < 2; ++k) {
      // A cloud every 8 - p frames: every 7 in phase 2 and every 6 in phase 3. Adding k puts the
      // two streams on different frames.
      if ((sceneFrame + k) % (8 - p) != 0) continue;
      // Phase 2 gives 7.0 plus up to 0.299 of scatter.
      const Real speed = Real(5.2) + Real(1.8) * Real(p) + Real(0.001) * Real(Scatter(k, 300));
      // Clouds start 50 pixels left of the core: the upper one at y - 70, the lower at y + 50.
      SpawnSmokeCloudAt(8 * k, 8, 0, cameraX + x - Real(50), y - Real(70) + Real(120 * k), SmokeAngle(k, k + 2), speed);
    }
    UpdateSmokeClouds(0, 16);
  }
  // Returning here also skips the UpdateSmokeClouds(16, 18) below, so these clouds exist only from
  // death frame 60 with full effects.
  if (S != 0 || bossCounters[DeathCounter] < 60) return;
  for (int k = 0; k < 2; ++k) {
    if ((sceneFrame + k) % 6 != 0) continue;
    const Real speed = Real(5.6) + Real(0.001) * Real(Scatter(k + 4, 300));
    SpawnSmokeCloudAt(16 + 9 * k, 9, 10, cameraX + x - Real(40), y - Real(70) + Real(120 * k), SmokeAngle(k, k + 6),
                      speed);
  }
  UpdateSmokeClouds(16, 18);
}

void LateDeathSmoke() {
  // Starts later than the other death smoke, at death frame 140, and likewise only without
  // simplified effects.
  if (simplifiedEffects != 0 || bossCounters[DeathCounter] < 140) return;
  const Real x = enemy.x[Core];
  const Real y = enemy.y[Core];
  for (int k = 0; k < 2; ++k) {
    if ((sceneFrame + k) % 6 != 0) continue;
    const Real speed = Real(5.6) + Real(0.001) * Real(Scatter(k + 8, 300));
    const Real angle = Real(-2.501592653589793) - Real(0.008) * Real(Scatter(k + 10, 80));
    // The two sources sit 80 and 217 pixels right of the core, at y - 79 and y - 5, plus 0..23
    // pixels of vertical scatter.
    SpawnSmokeCloudAt(49, 15, 10, cameraX + x + Real(80 + 137 * k), y - Real(79 - 74 * k) + Real(Scatter(k + 12, 24)),
                      angle, speed);
  }
  UpdateSmokeClouds(49, 15);
}

// ---- Rotary guns ----

int PodSlide(int t) {
  // Turns the pod timer into a slide of 0..129 pixels. It stays 0 through 75, ramps from 6 at t =
  // 76 to 124 at t = 99 and holds 129 to 9999. It then drops from 129 at 10000 to 5 at 10024, and
  // is 0 after that.
  if (t <= 75) return 0;
  if (t <= 99) return (t - 100) * 129 / 25 + 129;
  if (t <= 9999) return 129;
  if (t <= 10024) return (10025 - t) * 129 / 25;
  return 0;
}

void DrawRotaryGuns(const Frame& k) {
  // Drawn only in phase 1 while the timer runs. Each drawn frame advances it by one, and the wrap
  // to 0 at 10080 ends the pods.
  int& t = bossAttackTimers[PodTimer];
  if (bossPhase != 1 || t <= 0) return;
  GartenzauberState& g = gartenzauber;
  const int s = PodSlide(t);
  // Each frame with a request raises the spin speed by one, up to 60, and clears the request.
  // Without a request the speed falls by one per frame to 0, so the request has to be renewed
  // every frame to keep the guns at speed.
  if (g.bossSpinRequest != 0) {
    if (g.gatlingSpinSpeed < 60) g.gatlingSpinSpeed += 1;
    g.bossSpinRequest = 0;
  } else if (g.gatlingSpinSpeed > 0) {
    g.gatlingSpinSpeed -= 1;
  }
  g.gatlingSpinAngle += g.gatlingSpinSpeed;
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Alpha;
  const int ty = TruncInt(enemy.y[Core]);
  const int camera = TruncInt(cameraY);
  const Real out = Real(0.75) * g.sideExtension;
  const Real pods[2] = {Real(ty - 110) - out, Real(ty + 69) + out};
  const int px = TruncInt(enemy.x[Core]) - 91;
  // Splits the spin angle into six 60-degree steps, each selecting a 33-pixel-tall barrel frame on
  // the barrel sheet.
  const int F = 33 * (ModTrunc(g.gatlingSpinAngle, 360) / 60);
  for (const Real py : pods) {
    const int y = TruncInt(py) - camera;
    // The barrels lead the pod by 0.8 of the remaining slide. At full slide (s = 129) they sit at
    // px - 91.
    DrawSpriteRectFlash(px + TruncInt(Real(0.8) * Real(129 - s)) - 91, y + 7, Sheet(BarrelSheet), k.f, 0, F, 106,
                        F + 33);
    DrawSpriteRectFlash(px + (129 - s) / 24, y, Sheet(HullSheet), k.f, 136, 213, 276, 257);
    // Once the pod is fully out, the blended overlay is skipped.
    if (s >= 129) continue;
    // The overlay's alpha falls as the pods extend and slide out. With extension 0 and slide 0 it
    // is 27 x 6.611 + 129 x 0.593 = 255; at extension 27 and slide 129 it is 0.
    drawAlpha =
        TruncInt((Real(27) - g.sideExtension) * Real(6.611111111111111) + Real(129 - s) * Real(0.5930232558139534));
    DrawSpriteRectBlendedFlash(Real(px + (129 - s) / 24), Real(y), Sheet(HullSheet), k.f, 276, 213, 416, 257);
  }
  t += 1;
  if (t == 10080) t = 0;
}

// ---- Gun turrets ----

void DrawTurrets(const Frame& k) {
  // Four turrets in phase 0, two in phase 1, none later.
  const int count = bossPhase == 0 ? 4 : (bossPhase == 1 ? 2 : 0);
  const int tx = TruncInt(enemy.x[Core]);
  const int ty = TruncInt(enemy.y[Core]);
  const int gx[4] = {tx - 75, tx - 75, tx - 95, tx - 95};
  // Only the first two turrets follow the pod extension e; the other two stay fixed relative to
  // the core.
  const int gy[4] = {ty - k.e - 110, ty + k.e + 120, ty - 176, ty + 190};
  for (int g = 0; g < count; ++g) {
    // The turret runs before it is drawn, so the aim angle read next is this frame's.
    RunGartenzauberTurret(g, gx[g], gy[g]);
    const Real a = bossAimAngles[1 + g];
    KitSetTextureFilter(KitFilterBilinear);
    drawBlendCode = Alpha;
    drawAlpha = 255;
    DrawSpriteRotatedFlash(gx[g] - TruncInt(Real(-47) * Cos(a)) - 47,
                           gy[g] - TruncInt(Real(-47) * Sin(a)) - TruncInt(cameraY) - 10, a,
                           stageTextureImages[TurretTexture], k.f, 1, 1 + 28 * k.fP, 95, 22 + 28 * k.fP);
  }
}

// ---- Hull ----

int FrontLauncherSlide(int t) {
  // 30 while the timer is below 30, which includes the idle 0. It then falls from 30 at t = 30 to
  // 2 at t = 44 and stays 0 up to 1010. From 1011 it climbs by 2 per frame, from 0 to 28 at 1025,
  // and is 30 after that; the timer resets at 1040.
  if (t < 30) return 30;
  if (t >= 1011) return 2 * t - 2022 < 30 ? 2 * t - 2022 : 30;
  return 2 * (45 - t) > 0 ? 2 * (45 - t) : 0;
}

int DoorOpening(int t) {
  // Opening percent: it rises to 95 at t = 21 (t = 11 gives 50) and holds 100 until 999. From 1000
  // it falls from 100 to 4 at 1021, and the timer then resets at 1022.
  if (1 <= t && t <= 21) return 100 * t / 22;
  if (22 <= t && t <= 999) return 100;
  if (t >= 1000) return (1022 - t) * 100 / 22;
  return 0;
}

int JawOpening(int t) {
  if (bossPhase != 1 || t <= 0) return 0;
  // Eases out: t = 1 gives 33 - 361 x 33 / 400 = 4, and t = 19 gives 33. From 505 the closing
  // curve starts at 33 and reaches 0 by t = 524.
  if (t <= 19) return 33 - (20 - t) * (20 - t) * 33 / 400;
  if (t <= 504) return 33;
  return (525 - t) * (525 - t) * 33 / 400;
}

int HatchFrame(int t) {
  // Steps through hatch frames 1..5 on every second frame from t = 30, holds frame 6 and, from
  // 1000, steps back from 5 to 1 by 1009. The timer resets at 1010.
  if (30 <= t && t <= 39) return (t - 30) / 2 + 1;
  if (40 <= t && t <= 999) return 6;
  if (t >= 1000) return 5 - (t - 1000) / 2;
  return 0;
}

// The recoil of front launcher m (0 upper, 1 lower) in the first phase.
int Recoil(int m) {
  // The hundreds of the timer select the launcher (1 upper, 2 lower, 3 both) and the units count
  // frames. The result peaks at 7 when k = 9 and is 0 at k = 0 and k = 18; with integer steps, k =
  // 1 gives 7 - 448 / 9 / 9 = 2.
  const int v = bossAttackTimers[RecoilTimer];
  if (bossPhase != 0 || v <= 0) return 0;
  const int k = v % 100;
  const int which = v / 100;
  const bool moves = m == 0 ? (which == 1 || which == 3) : (which == 2 || which == 3);
  return moves ? 7 - 7 * (k - 9) * (k - 9) / 9 / 9 : 0;
}

// A timer at 0 or below stays idle; a running one counts up and returns to 0 when it reaches end.
void AdvanceTimer(int& t, int end) {
  if (t <= 0) return;
  t += 1;
  if (t >= end) t = 0;
}

void AdvanceHullTimers() {
  int* t = bossAttackTimers;
  if (bossPhase == 0 && t[RecoilTimer] > 0) {
    t[RecoilTimer] += 1;
    // Resets when the frame part reaches 18, for example 318 becomes 0, so each recoil lasts
    // frames 1 to 17.
    if (t[RecoilTimer] % 100 == 18) t[RecoilTimer] = 0;
  }
  AdvanceTimer(t[DoorTimer], 1022);
  AdvanceTimer(t[SlideTimer], 1040);
  AdvanceTimer(t[HatchTimer], 1010);
}

void DrawHull(const Frame& k) {
  // While Phase2Counter is below 9 the full set of side pieces is drawn. From 9 on, the else
  // branch draws two other pieces instead.
  const bool whole = bossCounters[Phase2Counter] < 9;
  const bool launchers = bossCounters[Phase1Counter] < 9;
  const int e = k.e;
  const int L = FrontLauncherSlide(bossAttackTimers[SlideTimer]);
  const int w = DoorOpening(bossAttackTimers[DoorTimer]);
  // Quadratic ease-out of the door opening: w = 50 gives (10000 - 2500) x 0.0001 = 0.75, and w =
  // 100 gives 1.
  const Real ease = Real(10000 - (100 - w) * (100 - w)) * Real(0.0001);
  // Doors slide right by up to 9 pixels.
  const int door = 9 * w / 100;
  const int J = JawOpening(bossAttackTimers[JawTimer]);
  const int h = HatchFrame(bossAttackTimers[HatchTimer]);
  const int M = gartenzauber.muzzleExtension;
  const auto lift = [&](Real v) { return TruncInt(v * ease); };
  if (whole) {
    Piece(k, 15, -121, 498, 107, 516, 157);
    Piece(k, 12, 66, 498, 148, 519, 194);
    Piece(k, -112, 81, 429, 175, 497, 197);
  }
  Piece(k, 140, -67, 583, 160, 589, 166);
  Piece(k, 140, 22, 540, 160, 582, 181);
  if (launchers) {
    // Upper launcher at dy -159 and lower at 138, taken from source rows 0..32 and 32..64. The
    // recoil is quartered, so it shifts them by at most one pixel.
    for (int m = 0; m < 2; ++m) Piece(k, L + Recoil(m) / 4 - 125, 297 * m - 159, 0, 32 * m, 28, 32 * m + 32);
    Piece(k, -257, -67, 429, 107, 484, 138);
    Piece(k, -259, 37, 429, 139, 493, 174);
  }
  if (whole) {
    Piece(k, -165, -e - 243, 28, 0, 226, 213);
    Piece(k, door - 137, -lift(Real(2.8)) - e - 196, 0, 87, 18, 98);
    Piece(k, door - 122, -lift(Real(2.8)) - e - 166, 0, 99, 18, 111);
    Piece(k, door - 109, -lift(Real(1.9)) - e - 123, 0, 112, 18, 124);
    Piece(k, -165, e + 31, 230, 0, 428, 213);
    Piece(k, door - 109, e - lift(Real(2.8)) + 104, 0, 125, 18, 138);
    Piece(k, door - 118, e + lift(Real(3.8)) + 155, 0, 139, 18, 154);
    Piece(k, door - 133, e + lift(Real(3.8)) + 192, 0, 155, 18, 169);
    // The two jaw halves part vertically by J and move right by J / 3.
    Piece(k, J / 3 + 125, -J - 74, 540, 0, 611, 74);
    Piece(k, J / 3 + 125, J - 20, 540, 75, 615, 159);
  } else {
    Piece(k, -115, -124, 429, 198, 577, 241);
    Piece(k, -113, 66, 429, 242, 575, 291);
  }
  // The body is drawn over the pieces above it and under the pieces after it.
  DrawSpriteRectFlash(k.x - 268, k.y - 168, Sheet(BodySheet), k.f, 0, 0, 737, 283);
  if (!whole) Piece(k, -105, -38, 258, 257, 301, 284);
  // Hatch frame h selects the 43-pixel-wide column h - 1 of the strip.
  if (whole && h > 0) Piece(k, -105, -36, 43 * h - 43, 257, 43 * h, 279);
  // Both muzzles slide with the muzzle extension, at 9/8 of it horizontally.
  Piece(k, 9 * M / 8 + 100, 2 * M / 8 - 76, 0, 65, 14, 72);
  Piece(k, 9 * M / 8 + 103, -(3 * M / 8) + 41, 0, 73, 17, 86);
  // The timers advance only after drawing, so each frame shows the values it started with.
  AdvanceHullTimers();
}

// ---- Running lights ----

void Light(const Frame& k, int dx, int dy, int x0, int y0, int x1, int y1, Real alpha) {
  // alpha 0..1 becomes 0..255.
  drawAlpha = TruncInt(alpha * Real(255));
  DrawSpriteRectBlended(Real(k.x + dx), Real(k.y + dy), numbers5Image, x0, y0, x1, y1);
}

void DrawRunningLights(const Frame& k) {
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  // Lights run on a 70-frame cycle of the scene frame.
  const int f = sceneFrame % 70;
  const int e = k.e;
  if (58 <= f && f <= 63 && bossCounters[Phase2Counter] < 9) {
    // a falls from 1 at f = 58 to 1/6 at f = 63 and b from 1 to 0; squaring them makes the fade
    // steeper.
    const Real a = Real(64 - f) / Real(6);
    const Real b = Real(63 - f) * Real(0.2);
    Light(k, -218, e + 234, 166, 242, 459, 255, a * a);
    Light(k, -220, -e - 247, 166, 228, 459, 241, a * a);
    Light(k, -83, e + 229, 461, 230, 485, 254, b * b);
    Light(k, -85, -e - 252, 487, 230, 511, 254, b * b);
  }
  // Each of these two lights shows at full strength for two frames of the cycle.
  if (f == 56 || f == 57) Light(k, 430, -74, 429, 205, 451, 227, Real(1));
  if (f == 38 || f == 39) Light(k, 453, -74, 459, 205, 481, 227, Real(1));
}

// ---- Rotors ----

struct RotorSpin {
  Real angle;  // A
  int copies;  // blade copies n
  int step;    // the spin-up's increment u
  int T;       // the spin-up timer, 0 outside phase 2
};

RotorSpin SpinRotors() {
  const int S = simplifiedEffects;
  // Three blade copies normally, two with simplified effects.
  RotorSpin r = {Real(0), 3 - S, 0, 0};
  if (bossPhase >= 3) {
    const int c = bossCounters[DeathCounter];
    // From death frame 101 on, a growing amount is added each frame: c = 108 adds 1 and c = 400
    // adds 42.
    bossAuxValue = c <= 100 ? 0 : bossAuxValue + (c - 100) * 42 / 300;
  }
  if (bossPhase == 2 && bossAttackTimers[SpinUpTimer] > 0) {
    r.T = bossAttackTimers[SpinUpTimer];
    // The increment ramps as 2T/3 while T is below 120. Past 120 it is 80 and only the main blade
    // is drawn.
    if (r.T < 120) r.step = 2 * r.T / 3;
    if (r.T > 120) {
      r.step = 80;
      r.copies = 1;
    }
    bossAuxValue += r.step;
  }
  const Real turn = Real(playFrame) * Real(0.248);
  // Each frame adds 0.248 radians. Before phase 3 the accumulated value adds a little more; from
  // phase 3 it is subtracted 13 times more strongly, so the growing death value works against the
  // base turn.
  r.angle = bossPhase < 3 ? turn + Real(bossAuxValue) * Real(0.00024) : turn - Real(bossAuxValue) * Real(0.0031);
  return r;
}

// The phase-2 glow's brightness for rotor j.
Real GlowBrightness(int T, int j) {
  // Rises from 0 toward 0.99 over the first 80 frames. After that it swings in a 40-frame triangle
  // between 1 and 1 - 0.013 x 20 = 0.74, and is dimmed by 0.91, 0.86 or 0.81 in turn.
  Real level = Real(T) * Real(0.0125);
  if (T >= 80) {
    const int w = (T - 80) % 40;
    const int tri = w <= 20 ? w : 40 - w;
    level = Real(1) - Real(0.013) * Real(tri);
  }
  return (Real(0.91) - Real(0.05) * Real((playFrame + j) % 3)) * level;
}

void DrawBlade(const Frame& k, int j, Real hx, Real hy, Real B, const RotorSpin& r) {
  const int S = simplifiedEffects;
  // -1 for the first rotor and +1 for the second, matching their opposite spins.
  const Real sign = Real(2 * j - 1);
  drawBlendCode = Alpha;
  for (int c = 0; c < r.copies; ++c) {
    Real alpha = Real(0.75);
    if (c > 0) {
      // With no spin-up, copy 1 gets 0.57 and copy 2 gets 0.36. Step 80 takes 0.5 more off,
      // leaving copy 1 at 0.07 and copy 2 skipped; simplified effects lower the per-copy drop to
      // 0.11.
      alpha = Real(0.78) - (Real(0.21) - Real(0.1) * Real(S)) * Real(c) - Real(0.00625) * Real(r.step);
      if (alpha <= Real(0)) continue;
    }
    // Copies trail the blade by 0.016 radians each, and odd copies by a further 0.0045.
    const Real a = B + sign * (Real(-0.016) * Real(c) - Real(0.0045) * Real(c % 2));
    SetDrawAlpha(stageTextureImages[BladeTexture], alpha);
    // The blade's centre sits 165 pixels out from the hub. Subtracting half of the scaled size
    // (307.7 by 39.1) centres the sprite there.
    DrawSpriteRotatedScaledFlash(hx + Real(165) * Cos(a) - Real(153.85),
                                 hy + Real(165) * Sin(a) - Real(19.55) - cameraY, a, stageTextureImages[BladeTexture],
                                 k.f, 328, 203 + 26 * k.fP, 509, 226 + 26 * k.fP, Real(307.7), Real(39.1));
  }
  // The blade root, with four faint copies trailing it.
  const Real root = B - Real(0.05) * sign - Real(0.07) * Real(1 - j);
  const int camera = TruncInt(cameraY);
  for (int q = -1; q < 4; ++q) {
    // The four copies sit at 0.12, 0.04, -0.04 and -0.12 radians from the root.
    const Real r0 = q < 0 ? root : root - Real(0.04) * Real(3 - 2 * q);
    drawAlpha = q < 0 ? 255 : 63;
    const Real across = r0 + kHalfPi;
    DrawSpriteRotatedFlash(TruncInt(hx + Real(33) * Cos(r0) + Real(3) * Cos(across) - Real(35)),
                           TruncInt(hy + Real(33) * Sin(r0) + Real(3) * Sin(across) - Real(camera) - Real(17)), r0,
                           stageTextureImages[BladeTexture], k.f, 159 - 70 * j, 130 + 51 * k.fP, 230 - 70 * j,
                           163 + 51 * k.fP);
  }
}

void DrawGlow(int j, Real hx, Real hy, Real Aj, Real a) {
  drawBlendCode = Additive;
  const Real sign = Real(2 * j - 1);
  for (int i = 0; i < 3; ++i) {
    // One glow for each blade, 120 degrees apart.
    const Real B = Aj + Real(i) * kTwoPi / Real(3);
    // The blade glow is drawn at one fifth of the flare's strength.
    drawAlpha = TruncInt(Real(51) * a);
    DrawSpriteRotatedScaled(hx + Real(165) * Cos(B) - Real(153.85), hy + Real(165) * Sin(B) - Real(19.55) - cameraY, B,
                            stageTextureImages[BladeTexture], 328, 177, 509, 200, Real(307.7), Real(39.1));
    const Real b = B + Real(0.1) * sign;
    // The flare sits 0.1 radian ahead along the spin and is pushed 110 pixels out at right angles
    // to it.
    const Real out = b - sign * kHalfPi;
    drawAlpha = TruncInt(Real(255) * a);
    DrawSpriteRotatedScaled(hx + Real(165) * Cos(b) - Real(161) + Real(110) * Cos(out),
                            hy + Real(165) * Sin(b) - Real(128) + Real(110) * Sin(out) - cameraY, out,
                            stageTextureImages[BladeTexture], 162 * j, 0, 162 * j + 161, 128, Real(322), Real(256));
  }
}

void DrawRotors(const Frame& k) {
  const RotorSpin r = SpinRotors();
  for (int j = 0; j < 2; ++j) {
    // The two rotors spin in opposite directions.
    const Real Aj = r.angle * Real(2 * j - 1);
    const Real hx = enemy.x[Core] + Real(18 + 2 * j);
    const Real hy = enemy.y[Core] - Real(37 + 9 * j);  // world
    KitSetTextureFilter(KitFilterBilinear);
    drawBlendCode = Alpha;
    drawAlpha = 255;
    DrawSpriteRotatedScaledFlash(hx - Real(40), hy - cameraY - Real(37), Aj, Sheet(RotorSheet), k.f, 178, 0, 266, 89,
                                 Real(78), Real(79));
    for (int i = 0; i < 3; ++i) DrawBlade(k, j, hx, hy, Aj + Real(i) * kTwoPi / Real(3), r);
    const Real a = r.T > 0 ? GlowBrightness(r.T, j) : Real(0);
    if (r.T > 0) DrawGlow(j, hx, hy, Aj, a);
    // The hub disc turns in steps of 0.01 degree, folded into a third of a turn.
    const Real disc = kTwoPi * Real(ModTrunc(TruncInt(Aj / kTwoPi * Real(36000)), 12000)) / Real(36000);
    drawBlendCode = Alpha;
    drawAlpha = 255;
    DrawSpriteRotatedScaledFlash(hx - Real(39), hy - cameraY - Real(40), disc, Sheet(RotorSheet), k.f, 89 - 89 * j, 0,
                                 177 - 89 * j, 89, Real(78), Real(79));
    // Only the second rotor's disc gets the extra additive glow.
    if (r.T > 0 && j == 1) {
      drawBlendCode = Additive;
      drawAlpha = TruncInt(Real(255) * a);
      DrawSpriteRotatedScaled(hx - Real(39), hy - cameraY - Real(40), disc, stageTextureImages[BladeTexture], 325, 1,
                              413, 90, Real(78), Real(79));
    }
  }
  // r.T was read before this increment, so the spin-up sound plays on the frame the timer is 1.
  // The timer advances only while SpinRotors saw phase 2 with a running timer.
  int& T = bossAttackTimers[SpinUpTimer];
  if (r.T > 0) {
    if (T == 1) PlayEnemySound(GartenzauberSpinUpSound);
    T += 1;
  }
}

}  // namespace

// Later draws cover earlier ones: back pieces and smoke first, then guns, turrets, hull, lights,
// late smoke, puffs and drones, with the rotors on top.
void DrawGartenzauber() {
  const Frame k = MakeFrame();
  if (bossCounters[Phase2Counter] < 9) {
    // The upper and lower back pieces move out with the pod extension e, like the hull's sides.
    Piece(k, -165, -k.e - 218, 429, 0, 539, 67);
    Piece(k, -164, k.e + 193, 429, 68, 536, 106);
    Piece(k, -97, 68, 0, 213, 136, 236);
  }
  DamageAndDeathSmoke();
  DrawRotaryGuns(k);
  DrawTurrets(k);
  DrawHull(k);
  DrawRunningLights(k);
  LateDeathSmoke();
  // Puffs update only in phase 1 while their range is active, over 400 slots, or 200 with
  // simplified effects.
  if (bossPhase == 1 && puffRangeActive[0] > 0) UpdateSmokePuffs(0, 400 - 200 * simplifiedEffects, 0);
  // The drones are updated from this pass, so they stop whenever it is not run.
  if (dronesActive > 0) UpdateGartenzauberDrones();
  DrawRotors(k);
}
