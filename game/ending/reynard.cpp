// Reynard, the escort aircraft of the final sequence: a large helicopter
// with a front, a rear and a main rotor and its shadow rippling on the
// clouds. It takes no hits. The players steer it during the epilogue (the
// controls fly its velocity in row 1); it accelerates away up and to the
// left once the extra boss's transition reaches step 630, and flies back in
// from the top right after the extra boss (age 1000000 on).
//
// Every piece is drawn from one screen anchor (X, Y): the position, a slow
// bob, and the camera, against which Reynard drifts 4.75 times faster than
// the backdrop. A rotor blade is one quad of rotor_tex.png, drawn in several
// faint layers a few hundredths of a radian apart to look blurred.
#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/ending/ending_parts.h"
#include "kit/kit.h"

namespace {

constexpr int ReynardSprite = 213;        // Reynard.png: body and pieces
constexpr int ReynardShadowSprite = 215;  // Reynard_shadow.png, 389 x 91
constexpr int RotorTexture = 19;          // rotor_tex.png: one blade

// The return flight.
constexpr Real ReturnX = Real(700);
constexpr Real ReturnY = Real(-100);
constexpr Real ReturnSpeed = Real(1.8);
constexpr Real ReturnHeading = Real(1.36);
constexpr int BrakeFirstAge = ReynardReturnAge + 150;
constexpr int BrakeLastAge = ReynardReturnAge + 249;

KitImageHandle Sprite() { return stageSpriteImages[ReynardSprite]; }

// This frame's bob, in play-field pixels.
struct Bob {
  Real x, y;
};
Bob CurrentBob() {
  return {Sin(Real(playFrame) * Real(0.0141) + Real(2.23)) * Real(3),
          Sin(Real(playFrame) * Real(0.03)) * Real(4) + Real(15)};
}

int CameraDriftX() { return TruncInt(Real(4.75) * cameraX); }

// The screen anchor of every piece.
struct Anchor {
  int x, y;
};
Anchor AnchorOf(const Bob& b) {
  return {TruncInt(enemy.x[ReynardRow]) + TruncInt(b.x) - CameraDriftX(),
          TruncInt(enemy.y[ReynardRow]) + TruncInt(b.y) - TruncInt(sceneryY) - TruncInt(cameraY)};
}

// One rotor blade: hub and tip radii h and t, half-widths w1 and w2, the
// corner vectors scaled by (sx, sy), the tip corners raised by lift; drawn
// as a quad at the screen hub with the current drawAlpha.
struct Blade {
  Real h, t, w1, w2, sx, sy, lift;
};
void DrawBlade(Real hubX, Real hubY, Real a, const Blade& b) {
  const Real c = Cos(a), s = Sin(a);
  const Real c1 = Cos(a - kHalfPi), s1 = Sin(a - kHalfPi);
  const Real c2 = Cos(a + kHalfPi), s2 = Sin(a + kHalfPi);
  const Real cx[4] = {b.h * c + b.w1 * c1, b.t * c + b.w1 * c1, b.t * c + b.w2 * c2, b.h * c + b.w2 * c2};
  const Real cy[4] = {b.h * s + b.w1 * s1, b.t * s + b.w1 * s1, b.t * s + b.w2 * s2, b.h * s + b.w2 * s2};
  Real px[4], py[4];
  for (int i = 0; i < 4; ++i) {
    px[i] = hubX + cx[i] * b.sx + Real(TruncInt(shakeOffsetX));
    py[i] = hubY + cy[i] * b.sy + Real(TruncInt(shakeOffsetY));
  }
  py[1] -= b.lift;
  py[2] -= b.lift;
  ApplyBlendCode();
  KitDrawImageQuad(px[0].Value(), py[0].Value(), px[1].Value(), py[1].Value(), px[2].Value(), py[2].Value(),
                   px[3].Value(), py[3].Value(), stageTextureImages[RotorTexture], 1);
}

// A small rotor (front or rear): 4 blades in 7 layers about the hub (x, y
// in play-field pixels before the bob and the camera).
void DrawSmallRotor(Real hubX, Real hubY, Real phase, Real scaleX, const Bob& bob) {
  const Blade blade = {Real(5), Real(75), Real(9), Real(6), scaleX, Real(1), Real(0)};
  const Real x = hubX + Real(TruncInt(bob.x));
  const Real y = hubY + Real(TruncInt(bob.y)) - cameraY - Real(TruncInt(sceneryY));
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Alpha;
  for (int k = 0; k < 4; ++k) {
    for (int j = 0; j < 7; ++j) {
      drawAlpha = TruncInt(Real(13.77) * Real(j) + Real(10.2));
      DrawBlade(x, y, Real(k) * kHalfPi - Real(0.334) * Real(sceneFrame) + phase - Real(0.03) * Real(j), blade);
    }
  }
}

void DrawShadow(const Bob& bob) {
  const Real x = enemy.x[ReynardRow], y = enemy.y[ReynardRow];
  drawBlendCode = Multiply;
  const Real below = Real(200) - y;
  drawAlpha = TruncInt((Real(0.6) - (below > Real(0) ? below : Real(0)) * Real(0.0008)) * Real(255));
  const int c = enemy.age[ReynardRow] >= ReynardReturnAge ? 1 : 0;
  const int r = TruncInt((y - Real(230)) / Real(3));
  const int half = TruncInt(bob.y / Real(2));
  const int sx = TruncInt(x) + TruncInt(bob.x) + half - CameraDriftX() - r - 130;
  const int sy = 468 - 25 * c + half - TruncInt(sceneryY) - TruncInt(cameraY) - r;
  const KitImageHandle shadow = stageSpriteImages[ReynardShadowSprite];
  if (simplifiedEffects != 0) {
    DrawSpriteRectBlended(Real(sx), Real(sy), shadow, 0, 0, 389, 91);
    return;
  }
  for (int i = 0; i < 45; ++i) {
    const Real ripple = Real(3) * Sin(Real(0.18) * Real(i) + Real(1.33) * Real(sceneFrame));
    DrawSpriteRectBlended(Real(sx) + ripple, Real(sy + 2 * i), shadow, 0, 2 * i, 389, 2 * i + (i == 44 ? 3 : 2));
  }
}

void MoveReynard() {
  Real& x = enemy.x[ReynardRow];
  Real& y = enemy.y[ReynardRow];
  if (sceneSubFrame > 0 && sceneSubFrame < SubFrameFight) {
    x -= Real(sceneSubFrame) / Real(45);
    y -= Real(sceneSubFrame) / Real(30);
  }
  const int age = enemy.age[ReynardRow];
  if (age < ReynardReturnAge) return;
  Real& heading = enemy.heading[ReynardRow];
  Real& speed = enemy.speed[ReynardRow];
  if (age == ReynardReturnAge) {
    x = ReturnX;
    y = ReturnY;
    speed = ReturnSpeed;
    heading = ReturnHeading;
  }
  if (age >= BrakeFirstAge && age <= BrakeLastAge) {
    speed -= Real(0.018);
    heading -= Real(0.0136);
  }
  x += Cos(heading) * speed;
  y += Sin(heading) * speed;
}

// The root of a main-rotor blade at angle e, above the body.
void DrawBladeRoot(const Anchor& at, Real e) {
  DrawSpriteRect(at.x + TruncInt(Cos(e) * Real(17)) - 4, at.y - 96, Sprite(), 396, 46, 401, 81);
}

// The main rotor: 4 blades whose discs are seen nearly edge-on, with their
// roots and the turning hub.
void DrawMainRotor(const Anchor& at, const Bob& bob) {
  const int p = sceneFrame % 7;
  const Real turn = Real(0.2244) * Real(p);
  const Blade blade = {Real(15), Real(300), Real(26), Real(26), Real(1), Real(0.097), Real(16)};
  const Real hubX = enemy.x[ReynardRow] - Real(1) + Real(TruncInt(bob.x)) - Real(CameraDriftX());
  const Real hubY = enemy.y[ReynardRow] - Real(94) + Real(TruncInt(bob.y)) - cameraY - Real(TruncInt(sceneryY));
  const Real lastRoot = kHalfPi - (Real(0.2244) * Real(6) + Real(0.66));
  for (int k = 0; k < 4; ++k) {
    const Real quarter = Real(k) * kHalfPi;
    DrawBladeRoot(at, quarter - turn - Real(0.66) + kHalfPi);
    KitSetTextureFilter(KitFilterBilinear);
    drawBlendCode = Alpha;
    for (int j = 0; j < 9; ++j) {
      drawAlpha = TruncInt(Real(12.75) * Real(j) + Real(10.2));
      DrawBlade(hubX, hubY, quarter - turn + kHalfPi - Real(0.021) * Real(j), blade);
    }
    if (k == 1) {
      if (p != 6) DrawBladeRoot(at, kHalfPi - (turn + Real(0.66)));
      const int n = 6 - p;
      DrawSpriteRect(at.x - 23, at.y - 105, Sprite(), 402 + 44 * (n / 3), 45 * (n % 3), 446 + 44 * (n / 3),
                     45 * (n % 3) + 45);
    }
    if (p == 6) DrawBladeRoot(at, lastRoot);
  }
}

}  // namespace

void UpdateReynard() {
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
  const Bob bob = CurrentBob();
  MoveReynard();
  DrawShadow(bob);
  const Anchor at = AnchorOf(bob);
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Alpha;
  DrawSpriteRect(at.x + 127, at.y - 17, Sprite(), 396, 26, 401, 35);
  DrawSmallRotor(enemy.x[ReynardRow] + Real(137 - CameraDriftX()), enemy.y[ReynardRow] - Real(10), Real(2.356),
                 Real(0.89), bob);
  KitSetDrawBrightness(255, 255, 255);
  DrawSpriteRect(at.x + 81, at.y - 64, Sprite(), 279, 14, 396, 147);
}

void DrawReynard() {
  const Bob bob = CurrentBob();
  const Anchor at = AnchorOf(bob);
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
  DrawSpriteRect(at.x - 198, at.y - 16, Sprite(), 396, 36, 402, 43);
  DrawSpriteRect(at.x - 198, at.y - 78, Sprite(), 0, 0, 192, 14);
  DrawSpriteRect(at.x - 15, at.y - 63, Sprite(), 396, 44, 402, 46);
  DrawSmallRotor(enemy.x[ReynardRow] - Real(190 + CameraDriftX()), enemy.y[ReynardRow] - Real(8), Real(0), Real(0.97),
                 bob);
  DrawMainRotor(at, bob);
  KitSetDrawBrightness(255, 255, 255);
  DrawSpriteRect(at.x - 198, at.y - 64, Sprite(), 0, 14, 279, 147);
  DrawSpriteRect(at.x + 81, at.y + 17, Sprite(), 491, 99, 502, 125);
  if (sceneFrame % 100 < 2) {
    drawBlendCode = Additive;
    drawAlpha = 178;
    KitSetTextureFilter(KitFilterBilinear);
    DrawSpriteRectStretched(Real(at.x - 193), Real(at.y - 1), numbers5Image, 489, 205, 511, 227, Real(18), Real(18));
  }
  enemy.age[ReynardRow] += 1;
}
