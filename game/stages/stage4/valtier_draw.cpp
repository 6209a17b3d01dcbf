// Valtier's drawing: the wake under the ship, the animated stern piece, the
// funnel smoke, the hull in three pieces, each section with its hatches or
// launchers (or its wreck pieces once its explosion script has ended), the
// hull's launcher covers, the bow wave and the two cannons; once the ship
// sinks, the broken hull in two drifting halves with flying debris, and the
// blast glows over it.
//
// Pieces are placed from the ship's point as ((int)x + a, (int)y -
// (int)cameraY + b), each value truncated by itself; the draw helpers add
// the shake. A piece flashes with its owner row (the flash parity picks the
// pre-drawn flash image when those are used). The drawing also advances the
// midship and bow hatch timers and the smoke puffs, as the ship is drawn.
#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/settings.h"
#include "game/enemies/enemies.h"
#include "game/stages/stage4/valtier_parts.h"
#include "kit/kit.h"

namespace {

using namespace valtier_names;

// StageSpriteImages slots (each flash image in the next slot; Valtier_4 has none).
constexpr int HullSprite = 146;    // Valtier_1.png: the hull
constexpr int CannonSprite = 148;  // Valtier_cannon.png: 24 directions, 6 a row
constexpr int UpperSprite = 150;   // Valtier_3.png: superstructure, hatches, smoke, wreck pieces
constexpr int SternSprite = 152;   // Valtier_2.png: stern piece, animated piece, launcher covers
constexpr int WreckSprite = 162;   // Valtier_4.png: the broken hull
// StageTextureImages slots.
constexpr int WaveTexture = 14;  // Wave.png
constexpr int GlowTexture = 31;  // XB-7A_tex2.png
constexpr int WakeTexture = 36;  // lev2_tex.png

constexpr int SmokePuffCount = 20;   // SetPieceParticle entries 0..19
constexpr int SmokeLifeEntry = 60;   // the life of puff i in the timer of entry 60 + i


int Flash(int row) { return enemy.flashTimer[row] % 2; }

KitImageHandle Sprite(int slot, int flash) { return stageSpriteImages[FlashImage(slot, slot + 1, flash)]; }

// The ship's point on the screen.
struct Ref {
  int x, y;
};

Ref ShipRef() { return {TruncInt(ValtierX()), TruncInt(ValtierY()) - TruncInt(cameraY)}; }

// (int)(y - cameraY), where a position is written from the real screen y.
int ScreenY() { return TruncInt(ValtierY() - cameraY); }

void Piece(const Ref& r, int slot, int row, int x0, int y0, int x1, int y1, int dx, int dy) {
  const int f = Flash(row);
  DrawSpriteRectFlash(r.x + dx, r.y + dy, Sprite(slot, f), f, x0, y0, x1, y1);
}

// ---- Wake, stern piece, smoke ----

void DrawWake(int x, int y, int dx0, int dy0, int dx1, int dy1) {
  const KitImageHandle image = stageTextureImages[WakeTexture];
  drawBlendCode = Alpha;
  DrawSpriteRectBlended(R(x + dx0), R(y + dy0), image, 1, 1, 616, 465);
  DrawSpriteRectBlended(R(x + dx1), R(y + dy1), image, 186, 465, 904, 1024);
}

void DrawSternPieces(const Ref& r) {
  Piece(r, SternSprite, Stern, 0, 78, 52, 105, -448, -310);
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Alpha;
  drawAlpha = 255;
  Real step = ValtierSpeed() * Real(8);
  if (step < Real(5)) step = Real(5);
  sternAnimPhase = TruncInt(step + R(sternAnimPhase));
  int cell = (sternAnimPhase / 18) % 8;
  if (cell < 0) cell += 8;
  const int f = Flash(Stern);
  DrawSpriteRectStretchedFlash(R(TruncInt(ValtierX()) - 443), R(ScreenY() - 329), Sprite(SternSprite, f), f, 74 * cell,
                               0, 74 * cell + 74, 68, Real(60.68), Real(55.76));
  KitSetTextureFilter(KitFilterNearest);
  Piece(r, UpperSprite, Stern, 376, 287, 419, 327, -463, -333);
}

void DrawSmokePuff(int i, Real shipSpeed) {
  SetPieceParticleTable& p = setPieceParticle;
  const int t = p.timer[i];
  const int life = p.timer[SmokeLifeEntry + i];
  if (life > 0) {
    const Real l = R(life);
    Real a = (Real(1.9) * l - R(t - life / 5)) / (Real(1.9) * l);
    if (R(t) < Real(0.1) * l) a = R(t) / (Real(0.1) * l);
    Real strength = shipSpeed * Real(1.3) * a * Real(0.8);
    if (a * Real(0.8) < strength) strength = a * Real(0.8);
    drawAlpha = TruncInt(strength * Real(255));
    const Real sx = R(t) * Real(2.5) / R(2 * life) + Real(1.2);
    const Real sy = R(t) * Real(2) / R(2 * life) + Real(1.1);
    DrawSpriteRotatedScaled(R(TruncInt(p.x[i])) - Real(67) * sx,
                            R(TruncInt(p.y[i])) - Real(68.5) * sy - R(TruncInt(cameraY)),
                            enemy.heading[Bow] - kHalfPi, stageSpriteImages[UpperSprite], 376, 148, 510, 285,
                            Real(134) * sx, Real(137) * sy);
  }
  p.x[i] += Cos(p.angle[i]) * p.speed[i] - Cos(seaDriftAngle) * Real(0.9);
  p.y[i] += Sin(p.angle[i]) * p.speed[i] - Sin(seaDriftAngle) * Real(0.9);
  p.timer[i] = t + 1 >= 2 * life ? 0 : t + 1;
}

// A puff from the funnel every (220 - speed x 80) / 3 frames; each grows,
// fades and drifts with the sea.
void DrawFunnelSmoke() {
  if (simplifiedEffects != 0) return;
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  const Real v = ValtierSpeed();
  const int gap = 220 - TruncInt(v * Real(80));
  SetPieceParticleTable& p = setPieceParticle;
  if (bossCounters[ValtierFrameCounter] == nextSmokeFrame + 1) {
    for (int i = 0; i < SmokePuffCount; ++i) {
      if (p.timer[i] != 0) continue;
      p.angle[i] = enemy.heading[Bow] - kPi;
      p.speed[i] = v * Real(0.1);
      p.x[i] = R(TruncInt(ValtierX()) - 334);
      p.y[i] = R(TruncInt(ValtierY()) - 323);
      p.timer[i] = 1;
      p.timer[SmokeLifeEntry + i] = 5 * gap / 2;
      break;
    }
    nextSmokeFrame += gap / 3;
  }
  for (int i = 0; i < SmokePuffCount; ++i) {
    if (p.timer[i] > 0) DrawSmokePuff(i, v);
  }
}

// ---- Hatches ----

// The frame 0 (closed) .. 4 (open) of hatch (r, c) of a group at timer t:
// opening from 2(r + 2c), closing from open - 4c - 2r down to shut - 4c - 2r.
int HatchFrame(int t, int r, int c, int open, int shut) {
  const int closing = open - 4 * c - 2 * r;
  if (t >= closing) {
    const int fr = (shut - 4 * c - 2 * r - t) / 2;
    return fr > 0 ? fr : 0;
  }
  const int start = 2 * (r + 2 * c);
  if (t <= start) return 0;
  const int fr = (t - start) / 2;
  return fr < 4 ? fr : 4;
}

// A piece of a hatch: its source moves by step per frame; placed at
// (x + dx + cx c, sy + dy + cy c).
struct HatchPiece {
  int sx, sy, w, h, step;
  int dx, cx, dy, cy;
};

struct HatchGroup {
  int timer;  // bossAttackTimers element
  int row;    // the flash owner
  int columns;
  int open, shut;
  HatchPiece a[2], b[2];  // per hatch row r
};

constexpr HatchGroup kSternHatches = {SternHatchTimer, Stern, 4, 10024, 10030,
                                      {{385, 382, 30, 28, 30, -397, 8, -430, 12}, {376, 328, 24, 24, 24, -409, 8, -413, 12}},
                                      {{376, 353, 25, 24, 25, -371, 12, -444, 10}, {536, 383, 25, 26, 25, -350, 12, -448, 10}}};
constexpr HatchGroup kBowHatches = {BowHatchTimer, Bow, 4, 10014, 10020,
                                    {{386, 463, 27, 24, 27, 235, 12, 302, 10}, {522, 460, 30, 27, 30, 258, 12, 296, 10}},
                                    {{386, 488, 23, 26, 23, 308, 8, 264, 12}, {502, 488, 24, 26, 24, 296, 8, 278, 12}}};
constexpr HatchGroup kMidshipHatches = {MidshipHatchTimer, Midship, 3, 10010, 10016,
                                        {{386, 411, 22, 26, 22, -77, 13, -96, 7}, {497, 411, 26, 28, 26, -81, 13, -75, 7}},
                                        {{386, 438, 18, 24, 18, -9, 3, -132, 13}, {477, 440, 23, 20, 23, 3, 3, -121, 13}}};

void HatchPieceAt(const Ref& ref, const HatchPiece& p, int row, int fr, int c, int sx) {
  const int x0 = sx + p.step * fr;
  Piece(ref, UpperSprite, row, x0, p.sy, x0 + p.w, p.sy + p.h, p.dx + p.cx * c, p.dy + p.cy * c);
}

void DrawHatches(const Ref& ref, const HatchGroup& g) {
  const int t = bossAttackTimers[g.timer];
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < g.columns; ++c) {
      const int fr = HatchFrame(t, r, c, g.open, g.shut);
      HatchPieceAt(ref, g.a[r], g.row, fr, c, g.a[r].sx);
      // The midship's lower hatches carry a second piece lit with the hull.
      if (g.row == Midship && r == 1) HatchPieceAt(ref, g.a[r], Hull, fr, c, 628);
      HatchPieceAt(ref, g.b[r], g.row, fr, c, g.b[r].sx);
    }
  }
}

// The aft section's launchers: a door and a panel each.
void DrawAftLaunchers(const Ref& ref) {
  const int t = bossAttackTimers[AftHatchTimer];
  for (int r = 0; r < 2; ++r) {
    const int starts[4] = {10 - 4 * r, 4 - 4 * r, 4 * r, 4 * r + 6};
    for (int c = 0; c < 4; ++c) {
      const int s = starts[c];
      const int e = c == 0 ? 1 : 0;
      int door = 0;
      if (t >= s + 10008) {
        const int k = (t - s - 10008) / 2;
        door = 2 - (k < 2 ? k : 2);
      } else if (t >= s) {
        const int k = (t - s) / 2;
        door = k < 2 ? k : 2;
      }
      int panel = 0;
      if (t >= s + 10000) {
        const int k = (t - s - 10000) / 2;
        panel = 4 - (k < 4 ? k : 4);
      } else if (t >= s + 15) {
        const int k = (t - s - 15) / 2;
        panel = k < 4 ? k : 4;
      }
      const int dx = 162 * r - 8 * c - 209;
      Piece(ref, UpperSprite, Aft, 673 + 17 * panel, 473 + 21 * e, 690 + 17 * panel, 494 + 21 * e, dx,
            door / 2 + 5 * c - 86 * r - 209);
      Piece(ref, UpperSprite, Aft, 673 + 15 * panel, 440 + 16 * e, 688 + 15 * panel, 456 + 16 * e, dx,
            5 * c - 86 * r - door - 220);
    }
  }
}

// A hatch timer of the drawing: + 1 while running, back to 0 past 10015.
void AdvanceHatchTimer(int element) {
  int& timer = bossAttackTimers[element];
  if (timer > 0 && bossPhase < ValtierDestroyed) timer += 1;
  if (timer > 10015) timer = 0;
}

// ---- Sections ----

void DrawSections(const Ref& r) {
  if (ValtierWrecked(Stern)) {
    Piece(r, UpperSprite, Hull, 436, 287, 439, 290, -405, -450);
  } else {
    Piece(r, UpperSprite, Stern, 511, 0, 792, 382, -449, -479);
    DrawHatches(r, kSternHatches);
  }
  if (ValtierWrecked(Aft)) {
    Piece(r, UpperSprite, Hull, 386, 515, 732, 866, -326, -379);
  } else {
    Piece(r, UpperSprite, Aft, 0, 393, 385, 764, -365, -399);
    DrawAftLaunchers(r);
  }
  if (midshipLife < 3) {
    if (midshipLife == 0) {
      Piece(r, UpperSprite, Midship, 375, 0, 511, 127, -102, -151);
    } else {
      Piece(r, UpperSprite, Midship, 0, 764, 136, 891, -102, -151);
    }
    DrawHatches(r, kMidshipHatches);
    AdvanceHatchTimer(MidshipHatchTimer);
  }
  if (ValtierWrecked(Bow)) {
    Piece(r, UpperSprite, Hull, 420, 287, 435, 294, 107, 305);
    Piece(r, UpperSprite, Hull, 440, 287, 462, 304, 208, 163);
  } else {
    Piece(r, UpperSprite, Bow, 0, 0, 375, 393, 85, 133);
    DrawHatches(r, kBowHatches);
    AdvanceHatchTimer(BowHatchTimer);
  }
}

// ---- The hull's launcher covers ----

// The frame of cover k at hull clock t: opens in four steps of 4 frames,
// closes in four steps from 10008 + 8k.
int CoverFrame(int t, int k, int ex) {
  if (t >= 8 * k + 10008) {
    const int fr = 4 - (t - 8 * k - 10008) / 4;
    return fr > 0 ? fr : 0;
  }
  const int lead = t + 2 * (10 * ex + 4 * k) - 60;
  if (lead <= 0) return 0;
  return lead / 4 < 4 ? lead / 4 : 4;
}

void DrawLauncherCovers(const Ref& r) {
  const int t = bossAttackTimers[HullAttackClock];
  const int ex = extremeFlag;
  for (int i = 0; i < 4; ++i) {
    const int o = CoverFrame(t, i, ex);
    if (o <= 0) continue;
    const int p = CoverFrame(t, i - 1, ex);
    const int right = 592 - 52 * i + 8 * (i > 1 ? i - 1 : 0) - (3 - i) / 3;
    Piece(r, SternSprite, Hull, 540 - 52 * i, 267, right, 436, -52 * i - 1, -28);
    if (p > 2) {
      Piece(r, SternSprite, Hull, 74 * p - 222, 435, 74 * p - 148, 494, -43 * i - 13, -35 * i + 82);
    } else {
      Piece(r, SternSprite, Hull, 74 * o - 74, 376, 74 * o, 435, -43 * i - 13, -35 * i + 82);
    }
  }
  for (int i = 0; i < 4; ++i) {
    const int o = CoverFrame(t, i, ex);
    const int n = CoverFrame(t, i + 1, ex);
    if (i == 0 && o > 0) {
      Piece(r, SternSprite, Hull, 332 + 52 * o, 437, 384 + 52 * o, 486, 11, 93);
      Piece(r, SternSprite, Hull, 522, 69 + 37 * o, 562, 106 + 37 * o, 43, 66);
    }
    const int dx = -43 * i - 14;
    if (o > 0) {
      const int y0 = i == 3 ? 196 : 286;
      Piece(r, SternSprite, Hull, 86 * o - 86, y0, 86 * o, y0 + 90, dx, -35 * i + 40);
    } else if (i == 3) {
      Piece(r, SternSprite, Hull, 0, 105, 73, 196, dx, -35 * i + 44);
    } else if (n == 0) {
      Piece(r, SternSprite, Hull, 73, 105, 146, 196, dx, -35 * i + 44);
    } else {
      Piece(r, SternSprite, Hull, 73 * n + 272, 176, 73 * n + 345, 267, dx, -35 * i + 44);
    }
    const int q = CoverFrame(t, 3 - i, ex);
    if (q > 0) {
      Piece(r, SternSprite, Hull, 75 * q + 146, 105, 75 * q + 221, 175, 28 * i + 10, 46 * i - 152);
    } else {
      Piece(r, SternSprite, Hull, 146, 105, 221, 178, 28 * i + 12, 46 * i - 150);
    }
  }
}

// ---- Bow wave and cannons ----

void DrawBowWave() {
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  Real w = (ValtierSpeed() - Real(0.78)) * Real(2.8);
  if (Real(0.75) < w) w = Real(0.75);
  drawAlpha = TruncInt(w * Real(255));
  if (!(w > Real(0))) return;
  const int k = 7 - (sceneFrame % 24) / 3;
  const int x0 = (k % 4) * 171;
  const int y0 = (k / 4) * 45 + 90;
  DrawSpriteRotatedScaled(R(TruncInt(ValtierX()) + 170), R(ScreenY() + 389), Real(0.57),
                          stageTextureImages[WaveTexture], x0, y0, x0 + 170, y0 + 44, R(170), R(44));
}

void DrawCannons() {
  for (int i = 0; i < 2; ++i) {
    const int f = RunValtierCannon(i);
    if (f < 0) continue;
    const int row = i == 0 ? Midship : Bow;
    const int fl = Flash(row);
    const int x0 = f % 6 * 78;
    const int y0 = f / 6 * 58;
    DrawSpriteRectFlash(TruncInt(ValtierX()) + 408 * i - 85, TruncInt(ValtierY()) + 509 * i - TruncInt(cameraY) - 156,
                        Sprite(CannonSprite, fl), fl, x0, y0, x0 + 78, y0 + 58);
  }
}

// ---- The sinking ship ----

// The five debris pieces: direction, rate and start offset.
struct Debris {
  Real angle, rate;
  int dx, dy;
};
constexpr Debris kDebris[5] = {{Real(1.55), Real(0.25), 104, 275},
                               {Real(2.0), Real(0.35), -100, 10},
                               {Real(1.9), Real(0.3), 10, 90},
                               {Real(0.8), Real(0.16), 30, 25},
                               {Real(1.0), Real(0.18), 317, 246}};

// The five blast glows: start counter, angle, anchor, fade end. The growth
// of each glow (start size and growth a frame) is decoration, to be checked
// against the picture; the first three rise from their anchor near the bow,
// the last two are centred on theirs.
struct Glow {
  int start;
  Real angle;
  int ax, ay;
  bool centred;
  int fadeEnd;
};
constexpr Glow kGlows[5] = {{992, Real(-0.06), 56, 318, false, 60},
                            {999, Real(-0.2), 26, 348, false, 60},
                            {1003, Real(0.1), 96, 338, false, 57},
                            {1011, Real(-0.06), 230, 184, true, 57},
                            {1016, Real(-0.06), 230, 184, true, 57}};
constexpr Real GlowStartScale = Real(0.6);
constexpr Real GlowGrowth = Real(0.02);

}  // namespace

void DrawValtier() {
  const Ref r = ShipRef();
  KitSetTextureFilter(KitFilterNearest);
  drawAlpha = TruncInt((Real(0.3) - wakeDriftX * Real(0.0008)) * Real(255));
  const int wx = r.x - TruncInt(wakeDriftX * Real(0.1));
  const int wy = r.y - TruncInt(wakeDriftY * Real(1.4));
  DrawWake(wx, wy, -505, -295, -320, 169);
  DrawSternPieces(r);
  DrawFunnelSmoke();
  KitSetTextureFilter(KitFilterNearest);
  Piece(r, HullSprite, Hull, 0, 0, 303, 545, -449, -479);
  Piece(r, HullSprite, Hull, 303, 0, 537, 647, -146, -378);
  Piece(r, HullSprite, Hull, 537, 0, 909, 608, 88, -82);
  DrawSections(r);
  DrawLauncherCovers(r);
  DrawBowWave();
  DrawCannons();
}

void DrawSinkingValtier() {
  const int e = bossEndCounter;
  const int x = TruncInt(ValtierX());
  const int y = TruncInt(ValtierY());
  const int cy = TruncInt(cameraY);
  KitSetTextureFilter(KitFilterNearest);
  drawAlpha = simplifiedEffects == 0 ? 76 : TruncInt(wakeDriftX * Real(0.5168918918918919));
  DrawWake(x + TruncInt(wakeDriftX), y + TruncInt(wakeDriftY) - cy, -481, -236, -296, 228);
  const KitImageHandle image = stageSpriteImages[WreckSprite];
  const int k = e - 1000 < 1080 ? e - 1000 : 1080;
  DrawSpriteRect(x + TruncInt(Real(0.07056) * R(k)) - 90, y + TruncInt(Real(0.26411) * R(k)) - cy - 257, image, 548,
                 488, 666, 589);
  DrawSpriteRect(x + TruncInt(sternDriftX) - 400, y + TruncInt(sternDriftY) - cy - 379, image, 0, 0, 547, 556);
  DrawSpriteRect(x + TruncInt(bowDriftX) + 18, y + TruncInt(bowDriftY) - cy + 72, image, 547, 0, 988, 487);
  const Real d = R(e - 1000);
  for (const Debris& p : kDebris) {
    DrawSpriteRect(TruncInt(d * p.rate * Cos(p.angle) + R(x + p.dx)),
                   TruncInt(d * p.rate * Sin(p.angle) + R(y + p.dy) - R(cy)), image, 667, 489, 774, 557);
  }
}

void DrawValtierGlows() {
  const int e = bossEndCounter;
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  const KitImageHandle image = stageTextureImages[GlowTexture];
  for (const Glow& g : kGlows) {
    const int s = e - g.start;
    if (s < 1 || s >= g.fadeEnd) continue;
    Real intensity = Real(1);
    if (s <= 9) intensity = Real(0.1) * R(s);
    if (s > g.fadeEnd - 20) intensity = Real(1) - Real(0.05) * R(s - (g.fadeEnd - 20));
    drawAlpha = TruncInt(intensity * Real(255));
    const Real scale = GlowStartScale + GlowGrowth * R(s);
    const Real w = R(173) * scale;
    const Real h = R(223) * scale;
    Real gx = ValtierX() + R(g.ax - s);
    Real gy = ValtierY() - cameraY + R(g.ay - s);
    if (g.centred) {
      gx = ValtierX() + R(g.ax) - w * Real(0.5);
      gy = ValtierY() - cameraY + R(g.ay) - h * Real(0.5);
    }
    DrawSpriteRotatedScaled(gx, gy, g.angle, image, 323, 2, 496, 225, w, h);
  }
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
}
