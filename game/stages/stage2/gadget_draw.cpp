// Gadget's drawing: the ground shadow, the flames of the burning wreck, the
// smoke, and the hull with its rotors, hatch, reconfiguration and blinking
// lights. Drawn inside the update, before the volleys of the same frame.
//
// The hull is placed at (trunc(x) + dx, trunc(y) + trunc(bob) -
// trunc(cameraY) + dy); the draw helpers add the shake, the direct kit
// draws add it themselves. Each hull piece flashes with its owner (the core,
// or the pod it belongs to).
#include <initializer_list>

#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/engine/effects.h"
#include "game/stages/stage2/gadget_parts.h"
#include "kit/kit.h"

namespace {

constexpr int Core = GadgetCoreRow;
constexpr int Front = GadgetFrontPodRow;
constexpr int Rear = GadgetRearPodRow;

// StageSpriteImages slots (each flash image in the next slot) and
// StageTextureImages slots.
constexpr int HullSprite = 84;   // gadget.png: hull, hatch, first-form cover, struts
constexpr int Hull2Sprite = 86;  // gadget2.png: hull, pods
constexpr int RotorSprite = 88;  // rotor16.png: six 152 x 133 frames
constexpr int ShadowTexture = 24;
constexpr int PartShadowTexture = 25;

constexpr int CrashFrame = 1100;
constexpr int FlamesFrame = 1116;
constexpr int FlameCycle = 23;

// ---- Shadow ----

struct ShadowPiece {
  int texture;
  int srcX, srcY, width, height;
  int dx, dy;
};

enum ShadowWhen : int { Always, BeforeCrash, FirstForm, RearPod, FrontPod };

void DrawShadowPiece(int ox, int oy, const ShadowPiece& p) {
  ApplyBlendCode();
  KitDrawImageRect(ox + p.dx + TruncInt(shakeOffsetX), oy + p.dy + TruncInt(shakeOffsetY), p.srcX, p.srcY, p.width,
                   p.height, stageTextureImages[p.texture], 1, 0);
}

// Below and to the right of the craft by half its height above the ground
// (a bob of 29 is on the ground); fainter as it rises.
void DrawShadow(int c2) {
  const Real b = gadgetBob;
  const Real a = (Real(0.79) - (Real(29) - b) * Real(0.002)) * Real(0.8);
  if (!(a > Real(0))) return;
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
  drawAlpha = TruncInt(a * Real(255));
  int s = 0;
  if (c2 > CrashFrame) {
    s = (c2 - CrashFrame) * 22 / 17;
    if (s > 22) s = 22;
  }
  const int h = TruncInt((Real(29) - b) * Real(-0.5));
  const int ox = TruncInt(GadgetX()) + s / 3 - h;
  const int oy = TruncInt(GadgetY()) - TruncInt(cameraY) - h - s;
  static constexpr struct {
    ShadowWhen when;
    ShadowPiece piece;
  } kPieces[] = {
      {Always, {ShadowTexture, 0, 0, 430, 205, -211, 10}},
      {BeforeCrash, {PartShadowTexture, 199, 118, 86, 81, 63, 18}},
      {BeforeCrash, {PartShadowTexture, 0, 189, 128, 66, -238, 123}},
      {FirstForm, {PartShadowTexture, 0, 0, 264, 117, -313, -6}},
      {RearPod, {PartShadowTexture, 0, 118, 198, 70, -411, 128}},
      {FrontPod, {PartShadowTexture, 129, 200, 113, 82, 87, -37}},
  };
  const bool shown[] = {true, c2 < CrashFrame, bossPhase == GadgetFirstForm, enemy.hitPoints[Rear] > 0,
                        enemy.hitPoints[Front] > 0};
  for (const auto& p : kPieces) {
    if (shown[p.when]) DrawShadowPiece(ox, oy, p.piece);
  }
}

// ---- Flames ----

// A flame's start in its range: speed, angle and place, from the hash R.
void StartFlame(int i) {
  const int sf = sceneFrame;
  const int pf = playFrame;
  const int seed = scoreSeed;
  const Real x = GadgetX();
  const Real y = GadgetY();
  SetPieceParticleTable& p = setPieceParticle;
  if (i < 6) {
    const int R =
        (seed % 218 + ((sf % 37 + 2 * i) * (sf % 398) + 117 * i + (pf % 238) * 13 + (sf % 126) * 18) * 2) % 103;
    p.speed[i] = Real(11.5);
    p.angle[i] = Real(R) * Real(0.003883495145631068) + Real(3.371592653589793);
    p.x[i] = x - Real(211) + Real(R);
    p.y[i] = y - Real(R) * Real(0.38834951456310673) + Real(67);
  } else if (i < 12) {
    const int R = ((pf % 24) * -69 - (sf % 176 + 12 * i) * (sf % 38) * 25 - (sf % 436) * 22 - seed % 218 - 16 * i) % 30;
    p.speed[i] = Real(11.5);
    p.angle[i] = Real(R) * Real(0.010000000000000002) + Real(3.541592653589793);
    p.x[i] = x - Real(24) - Real(R) * Real(0.5);
    p.y[i] = y - Real(32) + Real(R);
  } else if (24 <= i && i < 30) {
    const int R =
        ((sf % 33 + 23 * i) * (sf % 17) * 37 + (pf % 34) * 822 + (sf % 33) * 5 + seed % 378 + 28 * i) % 160;
    p.speed[i] = Real(7.2);
    p.angle[i] = Real(3.041592653589793) - Real(R) * Real(0.0006250000000000001);
    p.x[i] = x - Real(79) + Real(R);
    p.y[i] = Real(R) * Real(0.375) + y + Real(59);
  } else if (30 <= i && i < 36) {
    const int R =
        ((pf % 354) * 20 + (sf % 24) * (2 * i + sf % 8) * 24 + (sf % 17) * 89 + seed % 689 + 45 * i) % 96;
    p.speed[i] = Real(5.0);
    p.angle[i] = Real(3.021592653589793) - Real(R) * Real(0.0005208333333333333);
    p.x[i] = Real(R) + x + Real(81);
    p.y[i] = Real(R) * Real(0.11458333333333333) + y + Real(120);
  } else if (36 <= i && i < 42) {
    const int R = ((sf % 48 + 23 * i) * (sf % 17) * 77 + (pf % 34 + sf % 33) * 45 + 55 * i + seed % 24) % 160;
    p.speed[i] = Real(8.8);
    p.angle[i] = Real(3.501592653589793);
    p.x[i] = x - Real(79) + Real(R);
    p.y[i] = Real(R) * Real(0.375) + y + Real(59);
  } else if (42 <= i && i < 48) {
    const int R = ((23 * i + sf % 6) * (sf % 24) * 842 + (pf % 12) * 20 + (sf % 17) * 223 + 27 * i + seed % 16) % 96;
    p.speed[i] = Real(6.0);
    p.angle[i] = Real(3.641592653589793);
    p.x[i] = x + Real(R) + Real(81);
    p.y[i] = Real(R) * Real(0.11458333333333333) + y + Real(120);
  }
}

// Timers of entries first .. first + n - 1 advance (a timer of 23 starts again at 1).
void AdvanceFlames(int first, int n) {
  for (int i = first; i < first + n; ++i) {
    int& t = setPieceParticle.timer[i];
    t = t == FlameCycle ? 1 : t + 1;
  }
}

// Entries first .. last - 1 with a timer: started at 1, drawn, moved; each
// set bends toward its own angle.
void BurnFlames(int first, int last, Real height0, Real heightStep, Real bend) {
  SetPieceParticleTable& p = setPieceParticle;
  for (int i = first; i < last; ++i) {
    const int t = p.timer[i];
    if (t <= 0) continue;
    if (t == 1) StartFlame(i);
    const int k = t / 2 + 7;
    const int sx = k / 6 * 85;
    const int sy0 = ((k % 6) * 41 + 1) / 2;
    const int sy1 = ((k % 6) * 41 + 41) / 2;
    const Real h = height0 - Real(t) * heightStep;
    const Real w = Real(24 - t) * Real(24 - t) * Real(0.13911290322580644) + Real(8);
    const Real cy = p.y[i] + Real(30) - cameraY;
    DrawSpriteRotatedScaled(p.x[i] - w / Real(2), cy - h / Real(2), p.angle[i], fire2Image, sx, sy0, sx + 85, sy1, w,
                            h);
    p.x[i] += Cos(p.angle[i]) * p.speed[i];
    p.y[i] += Sin(p.angle[i]) * p.speed[i];
    p.angle[i] = (p.angle[i] * Real(9) + bend) * Real(0.1);
    p.speed[i] = (p.speed[i] * Real(9) + Real(4)) * Real(0.1);
  }
}

void SetFlameBlend() {
  KitSetTextureFilter(KitFilterBilinear);
  drawAlpha = 255;
  drawBlendCode = Additive;
}

// The first set: four ranges of six, one more entry each every two frames.
void DrawFirstFlames(int c2) {
  if (c2 <= FlamesFrame) return;
  SetFlameBlend();
  int n = (c2 - FlamesFrame) / 2;
  if (n > 6) n = 6;
  for (int first : {0, 6, 24, 30}) AdvanceFlames(first, n);
  BurnFlames(0, 36, Real(5.9), Real(0.19583333333333333), Real(3.441592653589793));
}

// The second set, over the hull: two ranges, one more entry every three frames.
void DrawSecondFlames(int c2) {
  if (c2 <= FlamesFrame) return;
  SetFlameBlend();
  int n = (c2 - FlamesFrame) / 3;
  if (n > 6) n = 6;
  for (int first : {36, 42}) AdvanceFlames(first, n);
  BurnFlames(36, 48, Real(6.9), Real(0.2125), Real(3.401592653589793));
}

// ---- Smoke ----

void RunSmoke(int c1, int c2) {
  const int sf = sceneFrame;
  const int pf = playFrame;
  const bool spawn = (c2 >= 1 && sf % 5 == 0) || (0 < c1 && c1 < 160 && simplifiedEffects == 0 && sf % 6 == 0);
  if (spawn) {
    const int hash = ((pf % 43) * (sf % 24) + (pf % 53) * (topMultiplier % 62) + sf % 256) % 500;
    paramX = cameraX + GadgetX() - Real(113) + Real(8 * bossPhase) - Real(8);
    paramY = GadgetY() - Real(24) + gadgetBob;
    paramAngle = -kHalfPi;
    paramKind = 0;
    paramSpeed = Real(hash) * Real(0.003) + Real(3.76) - Real(0.75);
    SpawnSmokeCloud(8, 8);
  }
  const bool update =
      (0 < c1 && c1 < 200 && simplifiedEffects == 0) || (c2 > 0 && enemy.hitPoints[Core] < 1);
  if (update) UpdateSmokeClouds(8, 8);
}

// ---- Hull ----

// The hull's reference point and the flash of each owner.
struct Hull {
  int x, y;
  int flash[3];  // core, front pod, rear pod
};

int Flash(int row) { return enemy.flashTimer[row] % 2; }

KitImageHandle Sprite(int slot, int flash) { return stageSpriteImages[FlashImage(slot, slot + 1, flash)]; }

void Piece(const Hull& h, int owner, int slot, int x0, int y0, int x1, int y1, int dx, int dy) {
  const int f = h.flash[owner - Core];
  DrawSpriteRectFlash(h.x + dx, h.y + dy, Sprite(slot, f), f, x0, y0, x1, y1);
}

// Rotor frame f (0..5): column f mod 3, row f / 3.
void Rotor(const Hull& h, int owner, int frame, int dx, int dy) {
  const int sx = frame % 3 * 152;
  const int sy = frame / 3 * 133;
  Piece(h, owner, RotorSprite, sx, sy, sx + 152, sy + 133, dx, dy);
}

// A blinking light of numbers5.png, added on top.
void Light(const Hull& h, int srcX, int srcY, int width, int height, int dx, int dy, Real level) {
  drawAlpha = TruncInt(level * level * Real(255));
  ApplyBlendCode();
  KitDrawImageRect(h.x + dx + TruncInt(shakeOffsetX), h.y + dy + TruncInt(shakeOffsetY), srcX, srcY, width, height,
                   numbers5Image, 1, 0);
}

// The lights blink in the first six frames of every hundred of the core's age.
void PodLights(const Hull& h, bool front) {
  const int a = GadgetAge() % 100;
  if (a >= 6) return;
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  const Real fade = Real(6 - a) / Real(6);
  const Real blink = Real(5 - a) * Real(0.2);
  if (front) {
    Light(h, 166, 242, 293, 13, 6, -178, fade);
    Light(h, 461, 230, 24, 24, 141, -183, blink);
  } else {
    Light(h, 166, 228, 293, 13, -564, 27, fade);
    Light(h, 487, 230, 24, 24, -429, 22, blink);
  }
}

void DrawHatch(const Hull& h) {
  int& t8 = bossAttackTimers[HatchTimer];
  if (t8 <= 0) return;
  int frame = (t8 - 1) / 4;
  if (frame > 3) frame = 3;
  if (t8 > 10000) frame = (10016 - t8) / 4;
  Piece(h, Core, HullSprite, 445 + 24 * frame, 181, 469 + 24 * frame, 207, 8, 69);
  t8 += 1;
  if (t8 > 10015) t8 = 0;
}

// The second form's reconfiguration: the hull pieces sink (rise D falls to
// about -43) and tilt (T rises to 1.2) while two covers fade out over struts.
void DrawReconfiguration(const Hull& h) {
  int& t9 = bossAttackTimers[ReconfigTimer];
  if (t9 <= 0) return;
  Real& d = gadgetRise;
  if (t9 < 10) {
    d -= Real(0.16);
  } else if (t9 < 75) {
    d -= Real(0.6);
  }
  if (t9 > 75) {
    const Real step = Real(85 - t9) * Real(0.06);
    if (step > Real(0)) d -= step;
  }
  if (45 <= t9 && t9 < 75) gadgetTilt += Real(0.04);
  const Real a9 = d * Real(0.025) + Real(1);
  const Real e = (d + Real(40)) * Real(0.025);
  const int f = h.flash[0];
  const int fade = TruncInt(a9 * Real(255));
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
  if (a9 > Real(0)) {
    drawAlpha = fade;
    DrawSpriteRectBlendedFlash(Real(h.x - 126), Real(h.y - 73), Sprite(HullSprite, f), f, 177, 244, 351, 282);
    DrawSpriteRectBlendedFlash(Real(h.x - 126), Real(h.y - 35), Sprite(HullSprite, f), f, 352, 244, 526, 281);
  }
  KitSetTextureFilter(KitFilterBilinear);
  drawAlpha = 255;
  const struct {
    int dx, dy;
    Real angle;
  } struts[3] = {{-59, -63, Real(0.2) + Real(0.42) * e},
                 {-6, -49, Real(-0.35) - Real(0.62) * e},
                 {-33, -39, Real(-0.14) - Real(0.22) * e}};
  for (const auto& s : struts) {
    const int y = TruncInt(Real(h.y + s.dy) + Real(6) * e);
    DrawSpriteRotatedFlash(h.x + s.dx, y, s.angle, Sprite(HullSprite, f), f, 529, 247, 537, 277);
    if (a9 > Real(0)) {
      drawAlpha = fade;
      DrawSpriteRotatedFlash(h.x + s.dx, y, s.angle, Sprite(HullSprite, f), f, 539, 247, 547, 277);
      drawAlpha = 255;
    }
  }
  KitSetTextureFilter(KitFilterNearest);
  Piece(h, Core, Hull2Sprite, 143, 99, 220, 142, -69, -43);
  if (a9 > Real(0)) {
    drawAlpha = fade;
    DrawSpriteRectBlendedFlash(Real(h.x - 69), Real(h.y - 43), Sprite(Hull2Sprite, f), f, 143, 142, 220, 185);
  }
  t9 += 1;
}

// The hull pieces that the reconfiguration moves, drawn in every form.
void DrawMovablePieces(const Hull& h) {
  static constexpr struct {
    int slot;
    int x0, y0, x1, y1;
    int dx, dxTilt, dy, dyTilt;
  } kPieces[] = {
      {Hull2Sprite, 1, 111, 86, 144, -127, -6, -73, -3},  {Hull2Sprite, 1, 144, 87, 205, -38, 7, -72, -2},
      {HullSprite, 550, 180, 724, 268, -126, 0, -82, 0},  {Hull2Sprite, 154, 205, 294, 249, -116, -4, -49, 9},
      {Hull2Sprite, 1, 206, 144, 248, -115, 0, -50, 0},   {Hull2Sprite, 295, 205, 456, 256, -126, -4, -45, 9},
  };
  const int rise = TruncInt(gadgetRise);
  const Real t = gadgetTilt;
  for (const auto& p : kPieces) {
    const int x = TruncInt(Real(h.x + p.dx) + Real(p.dxTilt) * t);
    const int y = TruncInt(Real(h.y + p.dy + rise) + Real(p.dyTilt) * t);
    const int f = h.flash[0];
    DrawSpriteRectFlash(x, y, Sprite(p.slot, f), f, p.x0, p.y0, p.x1, p.y1);
  }
}

// The hull below the first two pieces; gone after the crash.
void DrawUpperHull(const Hull& h) {
  const int pf = playFrame;
  Piece(h, Core, Hull2Sprite, 309, 0, 422, 99, 25, -119);
  if (enemy.hitPoints[Front] > 0) {
    Piece(h, Front, Hull2Sprite, 0, 0, 143, 110, 36, -178);
    PodLights(h, true);
    Rotor(h, Front, pf % 6, 94, -192);
  }
  Rotor(h, Core, (pf + 3) % 6, 53, -144);
  DrawReconfiguration(h);
  DrawMovablePieces(h);
  Piece(h, Core, HullSprite, 0, 243, 176, 286, -127, -33);
  Piece(h, Core, Hull2Sprite, 143, 0, 309, 99, -280, -19);
  if (enemy.hitPoints[Rear] > 0) {
    Piece(h, Rear, Hull2Sprite, 220, 99, 456, 205, -440, -19);
    Piece(h, Rear, Hull2Sprite, 422, 0, 435, 35, -204, -14);
    Rotor(h, Rear, (pf + 4) % 6, -317, -37);
  }
  Rotor(h, Core, (pf + 1) % 6, -199, -44);
  if (enemy.hitPoints[Rear] > 0) PodLights(h, false);
}

void DrawHull(int c2) {
  const Hull h = {TruncInt(GadgetX()), TruncInt(GadgetY()) + TruncInt(gadgetBob) - TruncInt(cameraY),
                  {Flash(Core), Flash(Front), Flash(Rear)}};
  Piece(h, Core, HullSprite, 222, 0, 444, 243, 1, -92);
  Piece(h, Core, HullSprite, 0, 0, 222, 233, -221, -136);
  if (bossPhase == GadgetFirstForm) Piece(h, Core, HullSprite, 444, 0, 724, 180, -310, -168);
  DrawHatch(h);
  if (c2 < CrashFrame) DrawUpperHull(h);
}

}  // namespace

void DrawGadget() {
  const int c1 = bossCounters[GadgetSecondFormCounter];
  const int c2 = bossCounters[GadgetWreckCounter];
  DrawShadow(c2);
  DrawFirstFlames(c2);
  RunSmoke(c1, c2);
  DrawHull(c2);
  DrawSecondFlames(c2);
}
