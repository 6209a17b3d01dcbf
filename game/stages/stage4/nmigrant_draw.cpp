// N_migrant's drawing pass, run from its update until the wreck explodes:
// the lower body's smoke, the front rotor with its rain, the hull's lower
// piece, the back-layer units, the lower body with its sliding hatch, the
// main hull, the middle section's smoke and body, the mast, the launch
// hatches, the engine glow and running lights, the hatch flashes, the
// burning wreck's smoke, the rain on the hull, the tail with its rotor, the
// rear rotor with its rain, and the front-layer units. It advances the hatch
// timers and flashes it draws from.
//
// Positions are play-field pixels: trunc(x) + dx and trunc(y - cameraY) + dy
// for the craft's x and y. Each piece flashes with the row of its section
// (10 lower body, 11 middle section, 12 main hull).
#include "game/core/assets.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/effects.h"
#include "game/engine/frame_phases.h"
#include "game/engine/stage_state.h"
#include "game/stages/stage4/nmigrant.h"
#include "game/stages/stage4/nmigrant_parts.h"
#include "kit/kit.h"

namespace {

constexpr int Core = MigrantCoreRow;

// StageSpriteImages slots, each with its flash twin in the next slot.
constexpr int HullSheet = 154;    // N_migrant.png
constexpr int MiddleSheet = 156;  // N_migrant2.png
constexpr int LowerSheet = 158;   // N_migrant3.png
constexpr int PartsSheet = 160;   // N_migrant4.png
// StageTextureImages slot.
constexpr int GlowTexture = 37;  // migrant_tex.png

// The frame's drawing origin: trunc(x), trunc(y - cameraY).
struct Origin {
  int x, y;
};
Origin MakeOrigin() { return {TruncInt(enemy.x[Core]), TruncInt(enemy.y[Core] - cameraY)}; }

int Flash(int row) { return enemy.flashTimer[row] % 2; }

KitImageHandle Sheet(int slot, int row) {
  return FlashImage(stageSpriteImages[slot], stageSpriteImages[slot + 1], enemy.flashTimer[row]);
}

// A piece of a sheet, opaque, with the flash of its section's row.
void Piece(const Origin& o, int slot, int row, int dx, int dy, int x0, int y0, int x1, int y1) {
  DrawSpriteRectFlash(o.x + dx, o.y + dy, Sheet(slot, row), Flash(row), x0, y0, x1, y1);
}

// A blended cell at the origin plus the offset (blend code and alpha as set).
void Glow(const Origin& o, KitImageHandle image, int dx, int dy, int x0, int y0, int x1, int y1) {
  DrawSpriteRectBlended(Real(o.x + dx), Real(o.y + dy), image, x0, y0, x1, y1);
}

// ---- Smoke ----

struct SmokeHash {
  int h, g;
};
SmokeHash SectionSmokeHash() {
  const int sf = sceneFrame, pf = playFrame, m = topMultiplier;
  const int h = ModTrunc(sf, 165) + ModTrunc(sf, 16) * ModTrunc(pf, 35) + ModTrunc(pf, 23) * ModTrunc(sf, 188);
  const int g = ModTrunc(sf, 165) + ModTrunc(sf, 23) * ModTrunc(sf, 188) + ModTrunc(sf, 16) * ModTrunc(m, 35);
  return {h, g};
}

// The smoke of a broken section while its clock c runs from 1 to last - 1,
// spawned every sixth frame until emitLast.
void SectionSmoke(int c, int emitLast, int last, int dx, int dy, Real angleBase, int angleMod, Real speedBase) {
  if (c <= 0 || c >= last) return;
  if (c < emitLast && sceneFrame % 6 == 0) {
    const SmokeHash k = SectionSmokeHash();
    SpawnSmokeCloudAt(0, 15, 0, cameraX + enemy.x[Core] + Real(dx), enemy.y[Core] + Real(dy),
                      angleBase - Real(0.001) * Real(ModTrunc(k.h, angleMod)),
                      speedBase + Real(0.0013) * Real(ModTrunc(k.g, 300)));
  }
  UpdateSmokeClouds(0, 15);
}

void WreckSmoke() {
  const int d = bossCounters[MigrantDeathClock];
  if (d < 130) return;
  const int sf = sceneFrame;
  const int h =
      ModTrunc(sf, 188) * ModTrunc(sf, 23) + ModTrunc(topMultiplier, 35) * ModTrunc(sf, 16) + ModTrunc(sf, 165);
  const Real angle = Real(-2.78) - Real(0.004) * Real(ModTrunc(h, 100));
  const Real fast = Real(0.008) * Real(ModTrunc(h, 300));
  const Real slow = Real(0.001) * Real(ModTrunc(h, 300));
  const Real x = cameraX + enemy.x[Core];
  const Real y = enemy.y[Core];
  if (sf % 3 == 0) SpawnSmokeCloudAt(45, 20, 10, x + Real(155), y + Real(120), angle, Real(4.5) + fast);
  UpdateSmokeClouds(45, 20);
  if (sf % 6 == 0) SpawnSmokeCloudAt(65, 10, 10, x + Real(155), y + Real(120), angle, Real(0.2) + slow);
  UpdateSmokeClouds(65, 10);
  if (d < 160) return;
  if (sf % 3 == 1) SpawnSmokeCloudAt(15, 20, 10, x + Real(500), y - Real(20), angle, Real(5.5) + fast);
  UpdateSmokeClouds(15, 20);
  if (sf % 6 == 2) SpawnSmokeCloudAt(35, 10, 10, x + Real(500), y - Real(20), angle, Real(0.2) + slow);
  UpdateSmokeClouds(35, 10);
}

// ---- Sections ----

void DrawLowerBody(const Origin& o) {
  if (bossCounters[MigrantPhase1Clock] > 14) {
    Piece(o, LowerSheet, Core, -397, -109, 0, 403, 359, 587);
    return;
  }
  const int v = bossAttackTimers[MigrantStreamTimer];
  int a = 0;
  if (1 <= v && v <= 16) a = (v - 1) / 4;
  if (17 <= v && v <= 10009) a = 4;
  if (10010 <= v && v <= 10025) a = 4 - (v - 10010) / 4;
  int slide = 23;
  if (13 <= v && v <= 25) slide = (276 - 23 * v) / 14 + 23;
  if (26 <= v && v <= 9999) slide = 0;
  if (10000 <= v && v <= 10013) slide = (23 * v - 230000) / 14;
  Piece(o, LowerSheet, Core, -209, 37, 360, 404 + 31 * a, 411, 435 + 31 * a);
  Piece(o, PartsSheet, Core, slide - 190, 43, 5, 74, 40, 89);
  Piece(o, LowerSheet, Core, -209, 37, 411, 404 + 31 * a, 462, 435 + 31 * a);
  Piece(o, LowerSheet, Core, -549, -272, 0, 0, 511, 403);
}

void DrawMast(const Origin& o) {
  const int p = ModTrunc(sceneFrame - 120, 160);
  int d = 38;
  if (p <= 19) d = p;
  if (20 <= p && p <= 22) d = 19;
  if (23 <= p && p <= 40) d = p - 3;
  const int cx = 106 + 78 * (d % 10);
  const int cy = 49 * (d / 10);
  Piece(o, PartsSheet, MigrantHullRow, 541, -36, cx, cy, cx + 78, cy + 49);
  if (69 < p && p < 160 && enemy.flashTimer[MigrantHullRow] % 2 == 0) {
    KitSetTextureFilter(KitFilterNearest);
    drawBlendCode = Alpha;
    drawAlpha = TruncInt(Real(p - 70) * Real(2.8333));
    DrawSpriteRectBlendedFlash(Real(o.x + 541), Real(o.y - 36), Sheet(PartsSheet, MigrantHullRow), 0, 106, 0, 184, 49);
  }
}

// The frame 0..4 of a hatch timer (opening 1..16, open, closing 10000..10015).
int HatchFrame(int v) {
  if (1 <= v && v <= 16) return (v - 1) / 4;
  if (17 <= v && v <= 9999) return 4;
  if (10000 <= v && v <= 10015) return 4 - (v - 10000) / 4;
  return 0;
}

void AdvanceHatch(int& v) {
  if (v > 0) v += 1;
  if (v > 10015) v = 0;
}

void DrawHatches(const Origin& o) {
  const int lowerGone = bossCounters[MigrantPhase1Clock] > 14 ? 1 : 0;
  int& upper = bossAttackTimers[MigrantUpperHatch];
  int b = HatchFrame(upper);
  if (b > 0) {
    if (bossCounters[MigrantPhase2Clock] < 15)
      Piece(o, PartsSheet, MigrantMiddleRow, -129, 139, 0, 67 + 23 * b, 25, 90 + 23 * b);
    if (lowerGone == 0) Piece(o, PartsSheet, Core, -130, -65, 26, 70 + 20 * b, 52, 90 + 20 * b);
  }
  AdvanceHatch(upper);
  int& lower = bossAttackTimers[MigrantLowerHatch];
  if (lower > 0) {
    b = HatchFrame(lower);
    AdvanceHatch(lower);
  }
  if (b > 0 && lowerGone == 0) Piece(o, PartsSheet, Core, -288, -76, 887, 43 * b - 43, 997, 43 * b);
}

// The light of a lamp fading over six frames: trunc((k / 6)^2 x 255).
int FadeSixth(int k) {
  const Real a = Real(k) / Real(6);
  return TruncInt(a * a * Real(255));
}
// The same over five frames: trunc((k x 0.2)^2 x 255).
int FadeFifth(int k) {
  const Real a = Real(k) * Real(0.2);
  return TruncInt(a * a * Real(255));
}

void DrawLights(const Origin& o) {
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  const int middleGone = bossCounters[MigrantPhase2Clock] > 14 ? 1 : 0;
  const int lowerGone = bossCounters[MigrantPhase1Clock] > 14 ? 1 : 0;
  drawAlpha = middleGone ? TruncInt(Real(25.5) * Real(framePhase3) + Real(76.5)) : 255;
  Glow(o, stageTextureImages[GlowTexture], 91, 115, 1, 1, 97, 44);
  const int r = sceneFrame % 70;
  if (57 < r && r < 64 && middleGone == 0) {
    drawAlpha = FadeSixth(64 - r);
    Glow(o, numbers5Image, -341, 241, 166, 228, 459, 241);
    drawAlpha = FadeFifth(63 - r);
    Glow(o, numbers5Image, -206, 236, 487, 230, 511, 254);
  }
  if (0 < r && r < 7 && lowerGone == 0) {
    drawAlpha = FadeSixth(7 - r);
    Glow(o, numbers5Image, -275, -129, 166, 242, 459, 255);
    drawAlpha = FadeFifth(6 - r);
    Glow(o, numbers5Image, -140, -134, 461, 230, 485, 254);
  }
  drawAlpha = 255;
  if (r / 2 == 29 && lowerGone == 0) {
    Glow(o, numbers5Image, -489, -264, 459, 205, 481, 227);
    Glow(o, numbers5Image, -428, 118, 459, 205, 481, 227);
  }
  if (r / 2 == 2) Glow(o, numbers5Image, 446, 23, 429, 205, 451, 227);
}

// A hatch flash n (1..19) at the offset, then its next frame.
void HatchFlash(const Origin& o, int& n, int dx, int dy, int x0, int y0, int x1, int y1) {
  if (n <= 0) return;
  const Real a = n <= 10 ? (Real(n) / Real(8) < Real(1) ? Real(n) / Real(8) : Real(1)) : Real(19 - n) / Real(9);
  drawAlpha = TruncInt(a * Real(255));
  Glow(o, stageSpriteImages[HullSheet], dx, dy, x0, y0, x1, y1);
  n = n >= 19 ? 0 : n + 1;
}

void DrawTail(const Origin& o) {
  const int row = MigrantMiddleRow;
  Piece(o, PartsSheet, row, -55, 86, 4, 53, 39, 63);
  const Real x = enemy.x[Core];
  const Real sy = enemy.y[Core] - cameraY;
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) Piece(o, PartsSheet, row, -55, 60, 71, 0, 106, 36);
    for (int k = 0; k < 4; ++k) {
      const Real w = Real(0.25) * Real(sceneFrame) - Real(0.48) + Real(k) * kHalfPi;
      if ((Sin(w) < Real(0)) != (pass == 0)) continue;
      DrawSpriteRectFlash(TruncInt(Real(18) * Cos(w) + x - Real(39)), TruncInt(sy + Real(55) + Real(5) * Sin(w)),
                          Sheet(PartsSheet, row), Flash(row), 0, 53, 4, 89);
    }
  }
  Piece(o, PartsSheet, row, -62, 89, 39, 53, 88, 71);
}

// The unit family of the phase on the layer; row 10 is current again after it.
void RunUnits(int layer) {
  if (bossPhase < 2) {
    UpdateMigrantUnits(layer);
  } else {
    UpdateMigrantHeavyUnits(layer);
  }
  currentSlot = Core;
}

}  // namespace

void DrawMigrant() {
  if (bossPhase == 1) {
    SectionSmoke(bossCounters[MigrantPhase1Clock], 170, 200, -296, -35, Real(-2.8781), 150, Real(4.1));
  }
  const Origin o = MakeOrigin();
  DrawMigrantFrontRotor();
  Piece(o, HullSheet, MigrantHullRow, 132, 29, 0, 225, 353, 303);
  if (simplifiedEffects == 0) UpdateSmokePuffs(0, 80, 0);
  RunUnits(0);
  DrawLowerBody(o);
  Piece(o, HullSheet, MigrantHullRow, -109, -131, 0, 0, 768, 224);
  if (bossPhase == 2) {
    SectionSmoke(bossCounters[MigrantPhase2Clock], 100, 130, -115, 112, Real(3.0445), 120, Real(4.5));
  }
  if (bossCounters[MigrantPhase2Clock] > 14) {
    Piece(o, MiddleSheet, MigrantMiddleRow, -256, 5, 0, 246, 631, 437);
  } else {
    Piece(o, MiddleSheet, MigrantMiddleRow, -256, 5, 0, 0, 631, 246);
  }
  DrawMast(o);
  DrawHatches(o);
  DrawLights(o);
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Additive;
  HatchFlash(o, migrantHatchFlash, 204, 61, 355, 226, 385, 248);
  HatchFlash(o, bossBulletLevel, 392, 23, 388, 226, 435, 269);
  WreckSmoke();
  DrawMigrantHullSplashes();
  DrawTail(o);
  DrawMigrantRearRotor();
  if (simplifiedEffects == 0) UpdateSmokePuffs(80, 200, 1);
  RunUnits(1);
}
