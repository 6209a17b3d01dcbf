// N_migrant's two rotors and the rain: each rotor is four blades drawn as
// textured quads on a tilted, squashed disc, with a motion trail of up to
// six layers; each throws rain off its rim, and rain splashes along the top
// line of the hull. The rain lives in the set-piece effect table (entries
// 30 to 53 from the rear rotor, 54 to 69 from the front rotor, 70 to 89 on
// the hull; timer = 10000 x variant + frame, negative while a hull entry
// waits; x play field, y world).
#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/frame_phases.h"
#include "game/engine/stage_state.h"
#include "game/stages/stage4/nmigrant_parts.h"
#include "kit/kit.h"

namespace {

constexpr int Core = MigrantCoreRow;

// StageTextureImages slots: the blades and their pre-drawn flash, the rain.
constexpr int BladeTexture = 19;       // rotor_tex.png
constexpr int BladeFlashTexture = 22;  // rotor_tex2.png
constexpr int RainTexture = 64;        // migrant_rain.png
constexpr int PartsSheet = 160;        // N_migrant4.png (sprite slot)

struct Rotor {
  int dx, dy;   // centre from the craft's point
  Real tilt;    // the disc's tilt
  Real squash;  // its height over its width
  int inner;    // the blades' inner radius
  int row;      // the row whose flash it shows
};
constexpr Rotor kFrontRotor = {218, -15, 0.095, 0.385, 20, MigrantHullRow};
constexpr Rotor kRearRotor = {-38, 52, 0.0695, 0.57, 17, MigrantMiddleRow};
constexpr int BladeLength = 325;
constexpr int BladeHalfWidth = 21;

// A point of the rotor disc (radius rho along p, plus side along q, squashed,
// tilted), relative to its centre.
void DiscPoint(const Rotor& r, Real u, Real v, Real& x, Real& y) {
  v = v * r.squash;
  x = u * Cos(r.tilt) - v * Sin(r.tilt);
  y = u * Sin(r.tilt) + v * Cos(r.tilt);
}

void DrawBladeQuad(const Rotor& r, Real cx, Real cy, Real p, KitImageHandle image) {
  const Real radii[4] = {Real(r.inner), Real(BladeLength), Real(BladeLength), Real(r.inner)};
  Real qx[4], qy[4];
  for (int i = 0; i < 4; ++i) {
    const Real q = i < 2 ? p - kHalfPi : p + kHalfPi;
    const Real u = radii[i] * Cos(p) + Real(BladeHalfWidth) * Cos(q);
    const Real v = radii[i] * Sin(p) + Real(BladeHalfWidth) * Sin(q);
    DiscPoint(r, u, v, qx[i], qy[i]);
    qx[i] = qx[i] + cx;
    qy[i] = qy[i] + cy;
  }
  KitDrawImageQuad(qx[0].Value(), qy[0].Value(), qx[1].Value(), qy[1].Value(), qx[2].Value(), qy[2].Value(),
                   qx[3].Value(), qy[3].Value(), image, 1);
}

void DrawRotor(const Rotor& r) {
  const int L0 = 2 * simplifiedEffects;
  const int timer = enemy.flashTimer[r.row];
  const KitImageHandle image =
      FlashImage(stageTextureImages[BladeTexture], stageTextureImages[BladeFlashTexture], timer);
  const bool flash = timer % 2 == 1 && noDamageFlash == 0 && preDrawnFlashImages == 0;
  const Real cx = enemy.x[Core] + Real(r.dx) + Real(TruncInt(shakeOffsetX));
  const Real cy = enemy.y[Core] + Real(r.dy) - cameraY + Real(TruncInt(shakeOffsetY));
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Alpha;
  for (int j = 0; j < 4; ++j) {
    for (int L = L0; L <= 5; ++L) {
      const Real p =
          Real(L) * (Real(0.015) * Real(L0) + Real(0.02)) + Real(j) * kHalfPi + Real(0.25) * Real(sceneFrame);
      drawBlendCode = Alpha;
      drawAlpha = TruncInt(Real(30.6) * Real(L) + Real(45.9));
      ApplyBlendCode();
      if (!flash) {
        DrawBladeQuad(r, cx, cy, p, image);
        continue;
      }
      KitSetDrawBrightness(55, 255, 55);
      DrawBladeQuad(r, cx, cy, p, image);
      KitSetBlendMode(KitBlendAdd, 160 / (6 - L));
      KitSetDrawBrightness(190, 255, 190);
      DrawBladeQuad(r, cx, cy, p, image);
      KitSetDrawBrightness(255, 255, 255);
    }
  }
}

// ---- Rain ----

struct RainRange {
  int first;  // first entry
  int most;   // entries at most
  int pace;   // one entry more every pace frames of setPieceTimer
  int alpha;
  const Rotor* rotor;  // null: the hull splashes
};
constexpr RainRange kRearRain = {30, 24, 5, 91, &kRearRotor};
constexpr RainRange kFrontRain = {54, 16, 5, 56, &kFrontRotor};
constexpr RainRange kHullRain = {70, 20, 3, 91, nullptr};

int Sq(int n) { return n * n; }

// The rain's variant 0..2 of an entry.
int RainVariant(int n) { return ModTrunc((n + 4) * (n + 51) + 17 * n, 9) / 3; }

// A drop thrown off the rotor's rim at entry n.
void ThrowDrop(const Rotor& r, int n) {
  const int s = scoreSeed, sf = sceneFrame;
  int h1, h2;
  if (&r == &kFrontRotor) {
    h1 = WrapAdd(WrapAdd(WrapMul(ModTrunc(Sq(n), 245), ModTrunc(s, 52)), ModTrunc(sf, 28) * ModTrunc(sf, 25)),
                 Sq(n) * ModTrunc(sf, 72));
    h2 = WrapAdd(WrapAdd(WrapMul(ModTrunc(Sq(n), 135), ModTrunc(s, 64)), ModTrunc(sf, 57) * ModTrunc(sf, 15)),
                 7 * Sq(n) * ModTrunc(sf, 86));
  } else {
    h1 = WrapAdd(WrapMul(ModTrunc(Sq(n), 45), ModTrunc(s, 52)), ModTrunc(sf, 67) * ModTrunc(sf, 25));
    h2 = WrapAdd(WrapMul(ModTrunc(Sq(n), 35), ModTrunc(s, 64)), ModTrunc(sf, 57) * ModTrunc(sf, 15));
  }
  const Real a = Real(n % 4) * kHalfPi + Real(0.25) * Real(sf) + Real(0.15);
  const int Q = 100 - ModTrunc(h1, 100);
  const Real R = Real(320) - Real(0.005) * Real(Q * Q);
  const Real cx = enemy.x[Core] + Real(r.dx);
  const Real cy = enemy.y[Core] + Real(r.dy);
  Real x0, y0, x1, y1;
  DiscPoint(r, R * Cos(a), R * Sin(a), x0, y0);
  const Real b = a + Real(0.01);
  DiscPoint(r, R * Cos(b), R * Sin(b), x1, y1);
  setPieceEffect.x[n] = cx + x0;
  setPieceEffect.y[n] = cy + y0;
  setPieceEffect.angle[n] = Atan2(y1 - y0, x1 - x0);
  setPieceEffect.speed[n] = (Real(0.03) * Real(ModTrunc(h2, 100)) + Real(6)) * (R + Real(320)) * Real(0.0015625);
  setPieceEffect.timer[n] = 10000 * RainVariant(n) + 1;
}

// The hull's top line at X pixels from its left end: (num (X - x0)) / den + c.
struct HullLine {
  int below, x0, num, den, c;
};
constexpr HullLine kHullLine[] = {
    {78, 0, 29, 78, -255},    {142, 78, 3, 2, -226},          {175, 142, 17, 33, -130}, {216, 175, 48, 41, -113},
    {262, 216, 9, 46, -65},   {778, 721, -5, 57, -70},        {812, 778, 5, 17, -75},   {857, 812, 7, 45, -65},
    {895, 857, -3, 38, -58},  {902, 895, 12, 7, -61},         {1018, 902, 2, 29, -49},  {1026, 1018, 5, 4, -41},
    {1079, 1026, 3, 53, -31}, {0x7fffffff, 1079, 8, 43, -28},
};

Real HullTop(int X) {
  for (const HullLine& l : kHullLine) {
    if (X < l.below) return Real(l.num * (X - l.x0)) / Real(l.den) + Real(l.c);
  }
  return Real(0);
}

// A splash on the hull at entry n, or a wait of 11 frames where the line
// has no deck (and over the lower body once it is gone).
void Splash(int n) {
  const int s = scoreSeed, sf = sceneFrame;
  const int h = WrapAdd(WrapAdd(WrapMul(ModTrunc(Sq(n), 45), ModTrunc(s, 52)), ModTrunc(sf, 97) * ModTrunc(sf, 25)),
                        WrapMul(n, ModTrunc(topMultiplier, 212)));
  const int X = 3 * ModTrunc(h, 400) + 6;
  const int G = bossCounters[MigrantPhase1Clock] > 14 ? -10 : 251;
  if (!(X < G || X >= 721)) {
    setPieceEffect.timer[n] = -11;
    return;
  }
  setPieceEffect.x[n] = enemy.x[Core] - Real(549) + Real(X);
  setPieceEffect.y[n] = enemy.y[Core] - Real(20) + HullTop(X);
  setPieceEffect.speed[n] = Real(0);
  setPieceEffect.angle[n] = -kHalfPi;
  setPieceEffect.timer[n] = 10000 * RainVariant(n) + 1;
}

void DrawDrop(int n, Real w, Real h) {
  const int f = setPieceEffect.timer[n] % 10000;
  const int v = setPieceEffect.timer[n] / 10000;
  if (f >= 14) return;
  DrawSpriteRotatedScaled(Real(TruncInt(setPieceEffect.x[n])) - w / Real(2),
                          Real(TruncInt(setPieceEffect.y[n])) - h / Real(2) - Real(TruncInt(cameraY)),
                          setPieceEffect.angle[n] - kHalfPi, stageTextureImages[RainTexture], 25 * f, 50 * v,
                          25 * f + 25, 50 * v + 50, w, h);
}

void RunRain(const RainRange& range) {
  const int count = setPieceTimer / range.pace < range.most ? setPieceTimer / range.pace : range.most;
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  drawAlpha = range.alpha;
  for (int n = range.first; n < range.first + count; ++n) {
    int& st = setPieceEffect.timer[n];
    if (st == 0) {
      if (range.rotor != nullptr) {
        ThrowDrop(*range.rotor, n);
      } else {
        Splash(n);
      }
    } else if (st < 0) {
      st += 1;
    }
    if (st <= 0) continue;
    if (range.rotor != nullptr) {
      DrawDrop(n, Real(25), Real(50));
      st += 1;
      setPieceEffect.x[n] = setPieceEffect.x[n] + setPieceEffect.speed[n] * Cos(setPieceEffect.angle[n]);
      setPieceEffect.y[n] = setPieceEffect.y[n] + setPieceEffect.speed[n] * Sin(setPieceEffect.angle[n]);
      setPieceEffect.speed[n] = setPieceEffect.speed[n] * Real(0.95);
      if (st % 10000 > ((n + 1) * (n + 8) + 6 * n) % 5 + 14) st = 0;
    } else {
      DrawDrop(n, Real(21.5), Real(43));
      st += 1;
      if (st % 10000 > ((n + 7) * (n + 31) + 37 * n) % 10 + 14) st = 0;
    }
  }
}

}  // namespace

void DrawMigrantFrontRotor() {
  DrawRotor(kFrontRotor);
  RunRain(kFrontRain);
}

void DrawMigrantRearRotor() {
  DrawRotor(kRearRotor);
  const int half = framePhaseHalf4;
  const int timer = enemy.flashTimer[MigrantMiddleRow];
  DrawSpriteRectFlash(TruncInt(enemy.x[Core]) - 71, TruncInt(enemy.y[Core] - cameraY) + 37,
                      FlashImage(stageSpriteImages[PartsSheet], stageSpriteImages[PartsSheet + 1], timer), timer % 2, 0,
                      27 * half, 71, 27 * half + 26);
  RunRain(kRearRain);
}

void DrawMigrantHullSplashes() { RunRain(kHullRain); }
