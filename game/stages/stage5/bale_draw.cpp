// Bale's picture, drawn back to front: three pairs of burner nacelles between
// the engines with their propellers, the smoke of the second life and of the
// destruction, the hull (without its front section once the first life is
// lost), the wing tips, the bay doors of the charge and of the salvo, the
// radar dish with its hatch, the bay covers, the missiles (run here, as Bale
// draws them), the nose guns and the lights.
//
// Pieces are placed at ((int)x + dx, (int)y + (int)b + dy) from Bale's
// point; each flashes with row 10 (the flash parity picks the pre-drawn
// flash image when those are used). Smoke clouds are world points.
#include "game/core/assets.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/engine/effects.h"
#include "game/engine/frame_phases.h"
#include "game/stages/stage5/bale_parts.h"

namespace {

using namespace bale_names;

struct Ref {
  int x, y;
};

Ref Origin() { return {TruncInt(BaleX()), TruncInt(BaleY()) + TruncInt(BaleBob())}; }

int Flash() { return enemy.flashTimer[Body] % 2 != 0 ? 1 : 0; }

// The rectangle (x0, y0)-(x1, y1) of a sheet at the offset.
void Piece(const Ref& o, int sheet, int x0, int y0, int x1, int y1, int dx, int dy) {
  DrawSpriteRectFlash(o.x + dx, o.y + dy, BaleSheet(sheet), Flash(), x0, y0, x1, y1);
}

// The w x h cell at (sx, sy) of a sheet at the offset.
void Cell(const Ref& o, int sheet, int sx, int sy, int w, int h, int dx, int dy) {
  Piece(o, sheet, sx, sy, sx + w, sy + h, dx, dy);
}

// The propellers: seven frames, on sheet 2 (R) and sheet 1 (S).
void PropellerR(const Ref& o, int p, int dx, int dy) {
  Cell(o, 2, (p / 6) * 276 + (p % 3) * 92, 250 + (p / 3 - p / 6) * 92, 92, 92, dx, dy);
}

void PropellerS(const Ref& o, int p, int dx, int dy) {
  Cell(o, 1, ((6 - p) % 4) * 92, 285 + ((6 - p) / 4) * 92, 92, 92, dx, dy);
}

int PropellerFrame(int offset) { return BaleRowRemainder(playFrame + offset, 7); }

// ---- Smoke ----

// The smoke of the lost front section, while 0 < c1 < 210 (spawned until
// c1 180); the clouds fade from c1 130 (the engine's stage-5 fade).
void DrawDamageSmoke() {
  const int c1 = bossCounters[SecondLifeClock];
  if (bossPhase != BaleSecondLife || c1 <= 0 || c1 >= 210) return;
  if (c1 < 180) {
    const int j = BaleMix(sceneFrame, WrapMul(playFrame, topMultiplier), 150);
    const int k = BaleMix(playFrame, WrapMul(sceneFrame, topMultiplier), 300);
    const Real speed = Real(3.3) + Real(0.0013) * R(k);
    const Real y = BaleY() + Real(38);
    if (sceneFrame % 6 == 0) {
      SpawnSmokeCloudAt(0, 15, 0, BaleX() - Real(20) + cameraX, y, Real(1.6307963267948966) - Real(0.0008) * R(j),
                        speed);
    }
    if (sceneFrame % 6 == 3) {
      SpawnSmokeCloudAt(15, 15, 0, BaleX() - Real(5) + cameraX, y, Real(1.6107963267948966) - Real(0.0008) * R(j),
                        speed);
    }
  }
  UpdateSmokeClouds(0, 15);
  UpdateSmokeClouds(15, 15);
}

// The smoke of both engines from c2 30, with the heavier plumes from c2 120.
void DrawEngineSmoke() {
  const int c2 = bossCounters[DestructionClock];
  if (bossPhase != BaleDestroyed || c2 < 30) return;
  const int x = TruncInt(BaleX());
  const int n = BaleMix(sceneFrame, WrapAdd(topMultiplier, x), 12);
  const int m = BaleMix(WrapMul(sceneFrame, topMultiplier), x, 60);
  const int k = BaleMix(topMultiplier, WrapMul(sceneFrame, x), 300);
  for (int g = 0; g < 2; ++g) {
    const Real px = BaleX() + cameraX - Real(116) + R(220 * g + n);
    const Real py = BaleY() + Real(49);
    const Real angle = (R(g) - Real(0.5)) * Real(0.25) - Real(1.2707963267948965) - R(m) * Real(0.01);
    if (playFrame % 7 == 0) SpawnSmokeCloudAt(26 + 40 * g, 13, 0, px, py, angle, Real(1.9) + R(k) * Real(0.0016));
    UpdateSmokeClouds(26 + 40 * g, 13);
    if (c2 < 120) continue;
    for (int h = 0; h < 2; ++h) {
      const int start = 40 * g + 13 * h;
      const Real half = R(h) - Real(0.5);
      if (playFrame % 4 == 2 * h) {
        SpawnSmokeCloudAt(start, 13, 11, px - Real(18) * half, py, angle + Real(0.05) * half,
                          Real(3.7) + Real(0.4) * R(h % 2) + R(k) * Real(0.0016));
      }
      UpdateSmokeClouds(start, 13);
    }
  }
}

// ---- Hull, doors, radar, covers, guns, lights ----

void DrawHull(const Ref& o) {
  if (bossCounters[SecondLifeClock] <= 14) {
    Piece(o, 1, 0, 0, 467, 285, -233, -147);
    return;
  }
  Piece(o, 1, 0, 0, 467, 183, -233, -147);
  Piece(o, 3, 99, 203, 412, 305, -156, 36);
}

void DrawBayDoors(const Ref& o) {
  const int c0 = bossCounters[ChargeClock];
  int d = 0;
  if (910 < c0 && c0 < ChargeTurnLeft) d = (c0 - 910) / 4 < 4 ? (c0 - 910) / 4 : 4;
  if (ChargeTurnLeft <= c0 && c0 < ChargeTurnLeft + 16) d = (ChargeTurnLeft + 16 - c0) / 4;
  if (d > 0) {
    for (int i = 0; i < 7; ++i) {
      Piece(o, 2, 212 + 38 * d, 435, 250 + 38 * d, 463, -59 - i, 90 - 8 * i);
      Piece(o, 2, 365 + 38 * d, 435, 403 + 38 * d, 463, 22 + i, 90 - 8 * i);
    }
  }
  int d7 = bossAttackTimers[SalvoTimer] / 4;
  if (d7 > 4) d7 = 4;
  if (d7 < 1) return;
  for (int i = 0; i < 5; ++i) {
    Piece(o, 2, 31 * d7 - 31, 434, 31 * d7, 465, -29, -8 * i);
    Piece(o, 2, 94 + 31 * d7, 434, 125 + 31 * d7, 465, -2, 4 - 8 * i);
  }
}

void StartRadar(int length) {
  bossAttackTimers[RadarTimer] = 1;
  bossAttackTimers[RadarLengthTimer] = length;
  radarSpin = 30;
}

int RadarHatchFrame(int d, int e) {
  if (1 <= d && d <= 15) return d / 4;
  if (16 <= d && d <= e + 49) return 4;
  if (e + 50 <= d && d <= e + 65) return (e - d + 66) / 4;
  return 0;
}

void DrawRadar(const Ref& o) {
  const int c0 = bossCounters[ChargeClock];
  if (BaleAge() == 384 || c0 == ChargeTurnLeft + 974) StartRadar(325);
  if (c0 == 550 - 60 * extremeFlag) StartRadar(325 + 60 * extremeFlag);
  int& d = bossAttackTimers[RadarTimer];
  const int e = bossAttackTimers[RadarLengthTimer];
  radarFrame = RadarHatchFrame(d, e);
  const int r = radarFrame;
  if (r == 4) {
    if (16 <= d && d <= 65) {
      radarSpin += (14 * d - 224) / 50 + 1;
    } else if (66 <= d && d <= e - 1) {
      radarSpin += 15;
    } else if (e <= d && d <= e + 49) {
      radarSpin += ((e - d + 50) * 14) / 50 + 1;
    }
    const int q = BaleRowRemainder(radarSpin / 10, 9);
    Cell(o, 2, 442 + 35 * (q % 5), 290 + 31 * (q / 5), 35, 31, -62, 2);
    Cell(o, 2, 442 + 35 * (q % 5), 352 + 31 * (q / 5), 35, 31, 28, 2);
  } else {
    Piece(o, 2, 276 + 35 * r, 272, 311 + 35 * r, 318, -62, -9);
    Cell(o, 2, 369 + 35 * (r % 2), 319 + 46 * (r / 2), 35, 46, 28, -9);
  }
  if (d > 0) d += 1;
  if (d >= e + 66) d = 0;
}

void DrawBayCovers(const Ref& o) {
  const int t = bossAttackTimers[SalvoTimer];
  int u = 0;
  if (1 <= t && t <= 11) u = t / 2 + 1;
  if (t >= 12) u = 6;
  const int v = t >= 12 ? 1 : 0;
  int w = 0;
  if (12 <= t && t <= 20) w = (t - 12) / 3;
  if (t >= 21) w = 3;
  Piece(o, 2, 123, 0, 185, 53, -229 + v, 27 + v);
  if (w > 0) {
    Piece(o, 3, 81 * w - 81, 305, 81 * w, 377, -247, 10);
  } else {
    Piece(o, 1, 277, 378, 317, 442, -241 - u, 12);
    Piece(o, 1, 368, 286, 417, 352, -221 + u, 10);
  }
  Piece(o, 2, 123, 54, 185, 107, 168 - v, 27 + v);
  if (w == 1) {
    Piece(o, 3, 17, 235, 98, 304, 167, 10);
  } else if (w >= 2) {
    Piece(o, 3, 99 + 81 * w, 305, 180 + 81 * w, 377, 167, 10);
  } else {
    Piece(o, 1, 318, 378, 358, 442, 202 + u, 12);
    Piece(o, 1, 418, 286, 467, 352, 173 - u, 10);
  }
}

void DrawNoseGuns(const Ref& o) {
  const int e = bossAttackTimers[SalvoTimer] >= 12 ? 1 : 0;
  Piece(o, 2, 61, 0, 123, 62, -248 - e, -2 - e);
  Piece(o, 2, 185, 0, 247, 62, 187 + e, -2 - e);
}

void DrawLights(const Ref& o) {
  const int sx = TruncInt(shakeOffsetX);
  const int sy = TruncInt(shakeOffsetY);
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  drawAlpha = TruncInt(Real(255) * (Real(1) - Real(0.07) * R(framePhase3)));
  ApplyBlendCode();
  for (int w = bossPhase; w <= 1; ++w) {
    const int cx = TruncInt(R(o.x) - Real(151.5) + R(212 * w)) + 45;
    KitDrawImageRectRotated(cx + sx, o.y + 100 + sy, 419, 2, 91, 232, 1.0, (-kHalfPi).Value(),
                            stageTextureImages[BaleGlowTexture], 1, 0);
  }
  drawAlpha = 255;
  ApplyBlendCode();
  const int t = BaleAge();
  for (int w = 0; w < 2; ++w) {
    if (t % 70 < 2) KitDrawImageRect(o.x - 147 + 272 * w + sx, o.y - 73 + sy, 429, 205, 22, 22, numbers5Image, 1, 0);
    if ((t + 20) % 70 < 2) {
      KitDrawImageRect(o.x - 418 + 814 * w + sx, o.y - 181 + sy, 489 - 60 * w, 205, 22, 22, numbers5Image, 1, 0);
    }
  }
  KitDrawImageRect(o.x + 28 + sx, o.y - 126 + sy, 360, 408, 22, 34, BaleSheet(1), 1, 0);
}

}  // namespace

void DrawBale() {
  const Ref o = Origin();
  const int p1 = PropellerFrame(0);
  const int p2 = PropellerFrame(3);
  const int p3 = PropellerFrame(5);
  DrawBaleBurners(138, -21, 0);
  Piece(o, 2, 487, 0, 617, 145, -211, -103);  // inner engines
  PropellerR(o, p2, -200, -83);
  Piece(o, 2, 487, 145, 617, 290, 82, -103);
  PropellerS(o, p1, 109, -83);
  DrawDamageSmoke();
  DrawEngineSmoke();
  DrawBaleBurners(200, 73, 1);
  Piece(o, 2, 350, 0, 487, 136, -271, 0);  // middle engines
  PropellerR(o, p3, -260, 11);
  Piece(o, 2, 350, 136, 487, 272, 135, 0);
  PropellerS(o, p2, 169, 11);
  DrawHull(o);
  DrawBaleBurners(301, 17, 2);
  Piece(o, 2, 0, 0, 60, 109, -408, -171);  // wing tips
  Piece(o, 2, 0, 109, 175, 250, -408, -62);
  PropellerR(o, p1, -366, -46);
  Piece(o, 2, 290, 0, 350, 109, 349, -171);
  Piece(o, 2, 175, 109, 350, 250, 234, -62);
  PropellerS(o, p3, 274, -46);
  DrawBayDoors(o);
  if (bossCounters[SecondLifeClock] < 20) DrawRadar(o);
  DrawBayCovers(o);
  if (stageEventFlag > 0) UpdateBaleMissiles();
  DrawNoseGuns(o);
  DrawLights(o);
}
