// The boss launch: before the fight, the boss craft is seen in the far
// city layer, parked in its hangar, then lifting off, firing two missiles
// that grow as they fly toward the viewer, and climbing away. Presentation
// only: nothing here can be hit, hurts a ship or scores.
//
// Its state is the position, heading and speed of rows 11 to 15 (never
// alive): the craft's reference point and tilt h (row 11), its shadow and
// climb (row 12), its start height (row 13's y) and the missiles (rows 14
// and 15). The launch clock c = sceneFrame - 15760: parked while below 0,
// when rows 11 and 12 hold screen points; from c = 0 on they hold far-layer
// points, from which thirdLayerX and thirdLayerY are taken off to draw.
#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/shake.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/effects.h"
#include "game/engine/frame_phases.h"
#include "game/stages/stage2/stage2_parts.h"
#include "kit/kit.h"

namespace {

constexpr int CraftSheet = 23;  // StageTextureImages: "boss2_tex4.png", every craft piece
constexpr int RotorTexture = 19;  // StageTextureImages: "rotor_tex.png"
constexpr int CapSprite = 78;     // StageSpriteImages: "Gartenzauber4.png"
constexpr int HangarPiece = 24;   // StageBackdropImages: "stage2_5b.png"
constexpr int MissileSound = 41;  // "missile.ogg"
constexpr int PuffRange = 0;
constexpr int PuffCount = 120;

// Pieces of "boss2_tex4.png" (x, y, width, height).
struct Rect {
  int x, y, w, h;
};
constexpr Rect kShadow = {195, 0, 191, 103};
constexpr Rect kBody = {0, 0, 194, 129};
constexpr Rect kBodyTop = {216, 104, 194, 129};
constexpr Rect kFlap = {196, 105, 10, 13};
constexpr Rect kMast = {207, 104, 8, 12};
// The missile turning toward the viewer: frame 0 seen from the side.
constexpr Rect kMissile[6] = {{1, 133, 94, 23},  {1, 157, 83, 23},  {100, 133, 69, 23},
                              {100, 158, 53, 22}, {100, 182, 34, 22}, {100, 207, 24, 21}};

constexpr int Craft = LaunchCraftRow;
constexpr int Shadow = LaunchShadowRow;
constexpr int StartHeight = LaunchStartRow;

Real& X(int row) { return enemy.x[row]; }
Real& Y(int row) { return enemy.y[row]; }
Real& H(int row) { return enemy.heading[row]; }
Real& V(int row) { return enemy.speed[row]; }

KitImageHandle Sheet() { return stageTextureImages[CraftSheet]; }
int Kx() { return TruncInt(shakeOffsetX); }
int Ky() { return TruncInt(shakeOffsetY); }

void Blend(int code, int alpha) {
  drawBlendCode = code;
  drawAlpha = alpha;
  ApplyBlendCode();
}

void DrawRect(int x, int y, const Rect& r) { KitDrawImageRect(x, y, r.x, r.y, r.w, r.h, Sheet(), 1, 0); }
void DrawTurned(int x, int y, const Rect& r, Real angle) {
  KitDrawImageRectRotated(x, y, r.x, r.y, r.w, r.h, 1.0, angle.Value(), Sheet(), 1, 0);
}

// A piece's point on the craft, as the pieces are placed: t(x) - t(k cos a),
// t(y) - t(k sin a) (k negative: |k| pixels in direction a).
int PieceX(int k, Real a) { return TruncInt(X(Craft)) - TruncInt(Real(k) * Cos(a)); }
int PieceY(int k, Real a) { return TruncInt(Y(Craft)) - TruncInt(Real(k) * Sin(a)); }

constexpr Real FlapA = Real(2.5715926535897933);  // the first flap's direction past h
constexpr Real FlapB = Real(-0.384);               // the second's

// The missiles hanging on the craft (frame 0 at a quarter size), the box
// moved by (-dx, -dy).
void DrawRestingMissiles(int dx, int dy) {
  const Real h = H(Craft);
  KitSetTextureFilter(KitFilterNearest);
  Blend(Alpha, 255);
  const Rect& m = kMissile[0];
  const Real a = h - Real(3.27);
  const Real b = h + Real(0.9);
  DrawSpriteRotatedScaled(Real(TruncInt(Real(54) * Cos(a)) + TruncInt(X(Craft)) - 11 - dx),
                          Real(TruncInt(Real(54) * Sin(a)) + TruncInt(Y(Craft)) - 2 - dy), h - Real(0.58), Sheet(), m.x,
                          m.y, m.x + m.w, m.y + m.h, Real(23.5), Real(5.75));
  DrawSpriteRotatedScaled(Real(TruncInt(Real(31) * Cos(b)) + TruncInt(X(Craft)) - 11 - dx),
                          Real(TruncInt(Real(31) * Sin(b)) + TruncInt(Y(Craft)) - 2 - dy), h - Real(0.58), Sheet(), m.x,
                          m.y, m.x + m.w, m.y + m.h, Real(23.5), Real(5.75));
}

// ---- Rotors ----

// A point (u, v) of a rotor disc centred at (cx, cy), tilted by T, with the
// shake added.
struct Disc {
  Real cx, cy, cosT, sinT;
  Real MapX(Real u, Real v) const { return cx + u * cosT - v * sinT + shakeOffsetX; }
  Real MapY(Real u, Real v) const { return cy + u * sinT + v * cosT + shakeOffsetY; }
};

// The image onto four disc points (top-left, top-right, bottom-right,
// bottom-left of the image).
void DrawOnDisc(const Disc& d, const Real (&u)[4], const Real (&v)[4], KitImageHandle image, Real lift) {
  KitDrawImageQuad(d.MapX(u[0], v[0]).Value(), (d.MapY(u[0], v[0]) - lift).Value(), d.MapX(u[1], v[1]).Value(),
                   (d.MapY(u[1], v[1]) - lift).Value(), d.MapX(u[2], v[2]).Value(), (d.MapY(u[2], v[2]) - lift).Value(),
                   d.MapX(u[3], v[3]).Value(), (d.MapY(u[3], v[3]) - lift).Value(), image, 1);
}

// A square of the radius turned by the angle, flattened to the disc, twice:
// the second one pixel higher.
void DrawDiscSquare(const Disc& d, Real angle, int radius, KitImageHandle image) {
  Real u[4], v[4];
  for (int m = 0; m < 4; ++m) {
    const Real a = angle + Real(m) * kHalfPi;
    u[m] = Real(radius) * Cos(a);
    v[m] = Real(0.55) * (Real(radius) * Sin(a));
  }
  Blend(Alpha, 255);
  DrawOnDisc(d, u, v, image, Real(0));
  DrawOnDisc(d, u, v, image, Real(1));
}

void DrawBlades(const Disc& d, int i, int f) {
  const int turn = 2 * i - 1;  // the two rotors turn in opposite directions
  for (int j = 0; j < 3; ++j) {
    for (int k = 0; k < 6; ++k) {
      const Real a = Real(turn) * (Real(0.23) * Real(f) + Real(j) * kTwoPi / Real(3) + Real(0.02) * Real(k));
      const Real radii[4] = {Real(5), Real(80), Real(80), Real(5)};
      const Real sides[4] = {a - kHalfPi, a - kHalfPi, a + kHalfPi, a + kHalfPi};
      Real u[4], v[4];
      for (int m = 0; m < 4; ++m) {
        u[m] = radii[m] * Cos(a) + Real(8) * Cos(sides[m]);
        v[m] = Real(0.55) * (radii[m] * Sin(a) + Real(8) * Sin(sides[m]));
      }
      Blend(Alpha, TruncInt(Real(9.434999999999999) + Real(10.200000000000001) * Real(k)));
      DrawOnDisc(d, u, v, stageTextureImages[RotorTexture], Real(0));
    }
  }
}

// The two rotors and the mast, in both phases; from the launch on the far
// layer's position is taken off (tx - 1, ty).
void DrawLaunchRotors(int c) {
  const int f = sceneFrame;
  const Real h = H(Craft);
  const int shiftX = c >= 0 ? TruncInt(thirdLayerX) - 1 : 0;
  const int shiftY = c >= 0 ? TruncInt(thirdLayerY) : 0;
  for (int i = 0; i < 2; ++i) {
    const Real a = h - (Real(1.38) + Real(0.042) * Real(i));
    const Real r = Real(31 + 10 * i);
    const Real x = X(Craft) + r * Cos(a) - Real(shiftX);
    const Real y = Y(Craft) + r * Sin(a) - Real(shiftY);
    const Real tilt = h - Real(0.19);
    const Disc d = {x - Real(18.75) * h, y - Real(1.25) * h, Cos(tilt), Sin(tilt)};
    DrawBlades(d, i, f);
    const int turn = 2 * i - 1;
    DrawDiscSquare(d, Real(turn) * Real(0.23) * Real(f) - Real(0.4) + Real(0.25) * Real(i), 20, boss2HubImage);
    DrawDiscSquare(d, Real(turn) * Real(0.23) * Real(f), 14, stageSpriteImages[CapSprite]);
    if (i != 0) continue;
    const Real mastX = Real(PieceX(-36, h - Real(1.378)) - shiftX) - Real(18.75) * h;
    const Real mastY = Real(PieceY(-36, h - Real(1.378)) - shiftY) - Real(1.25) * h;
    Blend(Alpha, 255);
    DrawTurned(TruncInt(mastX) + Kx(), TruncInt(mastY) + Ky(), kMast, h);
  }
}

// ---- Parked ----

void DrawFlapsParked(Real h) {
  Blend(Alpha, 255);
  DrawTurned(PieceX(-42, h + FlapA) + Kx(), PieceY(-42, h + FlapA) + Ky(), kFlap, h);
  DrawTurned(PieceX(-53, h + FlapB) + Kx(), PieceY(-53, h + FlapB) + Ky(), kFlap, h);
}

void RunParked() {
  const int tx = TruncInt(thirdLayerX);
  const int ty = TruncInt(thirdLayerY);
  X(Craft) = Real(865 - tx);
  Y(Craft) = Real(291 - ty);
  H(Craft) = H(Shadow) = V(Shadow) = Real(0);
  X(Shadow) = X(Craft) - Real(23);
  Y(Shadow) = Y(Craft) - Real(12);
  KitSetTextureFilter(KitFilterNearest);
  Blend(Alpha, 153);
  DrawRect(TruncInt(X(Shadow)) - 48 + Kx(), TruncInt(Y(Shadow)) - 30 + Ky(), kShadow);
  DrawFlapsParked(H(Craft));
  const int bodyX = TruncInt(X(Craft)) - 83;
  const int bodyY = TruncInt(Y(Craft)) - 83;
  DrawSpriteRect(bodyX, bodyY, Sheet(), kBody.x, kBody.y, kBody.x + kBody.w, kBody.y + kBody.h);
  DrawRestingMissiles(0, 0);
  DrawSpriteRect(bodyX, bodyY, Sheet(), kBodyTop.x, kBodyTop.y, kBodyTop.x + kBodyTop.w, kBodyTop.y + kBodyTop.h);
  KitSetTextureFilter(KitFilterNearest);
  DrawLaunchRotors(-1);
}

// ---- Launch ----

void MoveCraft(int c) {
  Real& h = H(Craft);
  if (c == 0) {
    const Real tx = Real(TruncInt(thirdLayerX));
    const Real ty = Real(TruncInt(thirdLayerY));
    X(Craft) += tx;
    Y(Craft) += ty;
    X(Shadow) += tx;
    Y(Shadow) += ty;
    Y(StartHeight) = Y(Craft);
  } else if (c >= 80 && c < 120) {
    h += Real(0.0037);
  }
  if (c < 6) {
    X(Craft) -= Real(c + 1) * Real(0.043333333333333335);
    Y(Craft) -= Real(c + 1) * Real(0.09999999999999999);
  }
  if (c >= 1 && c < 30) V(Shadow) += Real(0.016);
  if (c >= 50 && c < 90) V(Shadow) -= Real(0.012);
  if (c >= 90 && c < 140) V(Shadow) += Real(0.14);
  H(Shadow) = c < 90 ? Real(-1.74) : Real(-1.25);
}

// The side flaps folding back over c = 10..70.
void DrawFoldingFlaps(int c, int tx, int ty) {
  const Real h = H(Craft);
  Real p = c < 10 ? Real(0) : Real(0.0125) * Real(c - 10);
  if (p > Real(1)) p = Real(1);
  KitSetTextureFilter(KitFilterNearest);
  Blend(Alpha, 255);
  const Real x1 = Real(PieceX(-42, h + FlapA));
  const Real y1 = Real(PieceY(-42, h + FlapA));
  DrawTurned(TruncInt(x1 - Real(5) + Real(6) * p - Real(tx)) + Kx() + 5,
             TruncInt(y1 - Real(6) - Real(11) * p - Real(ty)) + Ky() + 6, kFlap, h - Real(0.5) * p);
  const Real x2 = Real(PieceX(-53, h + FlapB));
  const Real y2 = Real(PieceY(-53, h + FlapB));
  DrawTurned(TruncInt(x2 - Real(5) - Real(4) * p - Real(tx)) + Kx() + 5,
             TruncInt(y2 - Real(6) - Real(12) * p - Real(ty)) + Ky() + 6, kFlap, h - Real(0.3) * p);
}

// The burners of the missiles still on the craft glow from c = 55.
void DrawHangingBurners(int tx, int ty) {
  const Real h = H(Craft);
  const Real w = Real(40 + 16 * framePhaseHalf4);
  const Real along = h - Real(0.58);
  const Real px[2] = {Real(54) * Cos(h - Real(3.27)), Real(31) * Cos(h + Real(0.9))};
  const Real py[2] = {Real(54) * Sin(h - Real(3.27)), Real(31) * Sin(h + Real(0.9))};
  for (int m = 0; m < 2; ++m) {
    KitSetTextureFilter(KitFilterBilinear);
    drawBlendCode = Additive;
    drawAlpha = 255;
    const Real x = px[m] + Real(29) * Cos(along) + X(Craft) - w / Real(2) - Real(tx) + Real(5);
    const Real y = py[m] + Real(29) * Sin(along) + Y(Craft) - Real(ty) - Real(6);
    DrawSpriteQuad(x, y, along, burner3Image, 0, 0, 0, 0, w, Real(6));
  }
}

void ReleaseMissiles() {
  const Real h = H(Craft);
  const int a = LaunchMissileRow;
  const int b = LaunchMissileRow + 1;
  X(a) = X(Craft) + Real(54) * Cos(h - Real(3.27));
  Y(a) = Y(Craft) + Real(54) * Sin(h - Real(3.27));
  X(b) = X(Craft) + Real(31) * Cos(h + Real(0.9));
  Y(b) = Y(Craft) + Real(31) * Sin(h + Real(0.9));
  H(a) = H(b) = h + Real(2.561592653589793);
}

// The missiles' flight, for q = c - 70 in 0..59: turning, slowing, growing
// and turning toward the viewer, with their burners and smoke.
void FlyMissiles(int c, int tx, int ty) {
  const int q = c - 70;
  const int a = LaunchMissileRow;
  const int b = LaunchMissileRow + 1;
  if (q >= 23 && q < 36) H(a) -= Real(0.004);
  if (q >= 18 && q < 40) H(b) -= Real(0.03);
  int frame = 0;
  if (q >= 16 && q < 41) {
    V(a) -= Real(0.01);
    V(b) -= Real(0.04);
    frame = (q - 16) / 5;
  } else if (q >= 41) {
    frame = 5;
  }
  const Real s = q >= 20 ? Real(0.25) + Real(0.03125) * Real(q - 20) : Real(0.25);
  if (q < 8) {
    V(a) = V(b) = Real(0.2) * Real(q);
  } else if (q < 20) {
    V(a) = V(b) = Real(1.6) + Real(0.5666666666666667) * Real(q - 8);
  }
  if (puffRangeActive[PuffRange] > 0) UpdateSmokePuffs(0, PuffCount, PuffRange);

  const Rect& m = kMissile[frame];
  const Real grow = s - Real(0.25);
  const Real w = Real(35 + 15 * framePhaseHalf4);
  const Real g = Real(6) + Real(18) * grow;
  const int d = TruncInt(Real(0.34) * Real(m.w) + Real(11) * grow);
  for (int row = a; row <= b; ++row) {
    KitSetTextureFilter(KitFilterBilinear);
    drawBlendCode = Additive;
    drawAlpha = 255;
    const Real x = X(row) - Real(d) * Cos(H(row)) - w / Real(2) - Real(tx);
    const Real y = Y(row) - Real(d) * Sin(H(row)) - g / Real(2) - Real(ty) - Real(row - a + 1);
    DrawSpriteQuad(x, y, H(row) + kPi, burner3Image, 0, 0, 0, 0, w, g);
  }
  paramSpeed = Real(0.8);
  paramScale = Real(8) + Real(0.28) * Real(c - 70);
  for (int row = a; row <= b; ++row) {
    const Real cosH = Cos(H(row));
    const Real sinH = Sin(H(row));
    paramOwner = TruncInt(X(row) - Real(d + 4) * cosH + Real(2) * V(row) * cosH);
    paramIntY = TruncInt(Y(row) - Real(d + 4) * sinH + Real(2) * V(row) * sinH);
    paramAngle = H(row);
    if (c > 80) SpawnSmokePuff(0, PuffCount, PuffRange);
  }
  for (int row = a; row <= b; ++row) {
    KitSetTextureFilter(KitFilterNearest);
    Blend(Alpha, 255);
    const Real w2 = s * Real(m.w);
    const Real h2 = s * Real(m.h);
    DrawSpriteRotatedScaled(Real(TruncInt(X(row)) - TruncInt(w2 / Real(2)) - tx),
                            Real(TruncInt(Y(row)) - TruncInt(h2 / Real(2)) - ty), H(row) + kPi, Sheet(), m.x, m.y,
                            m.x + m.w, m.y + m.h, w2, h2);
  }
  for (int row = a; row <= b; ++row) {
    X(row) += V(row) * Cos(H(row));
    Y(row) += V(row) * Sin(H(row));
  }
}

void RunLaunch(int c) {
  const int tx = TruncInt(thirdLayerX);
  const int ty = TruncInt(thirdLayerY);
  MoveCraft(c);
  const Real h = H(Craft);

  Real shade = Real(0.6) - Real(0.004) * (Y(StartHeight) - Y(Craft));
  if (shade < Real(0)) shade = Real(0);
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
  drawAlpha = TruncInt(Real(255) * shade);
  if (shade > Real(0)) {
    ApplyBlendCode();
    DrawRect(TruncInt(X(Shadow)) - tx - 48 + Kx(), TruncInt(Y(Shadow)) - ty - 30 + Ky(), kShadow);
  }
  DrawSpriteRect(939 - tx, 233 - ty, stageBackdropImages[HangarPiece], 466, 497, 528, 531);

  drawAlpha = 255;
  if (c <= 70) {
    DrawFoldingFlaps(c, tx, ty);
  } else {
    KitSetTextureFilter(KitFilterBilinear);
  }
  const int bodyX = TruncInt(X(Craft)) - tx + Kx() + 14;
  const int bodyY = TruncInt(Y(Craft)) - ty + Ky() - 19;
  Blend(Alpha, 255);
  DrawTurned(bodyX, bodyY, kBody, h);

  if (c < 70) {
    if (c == 55) {
      KitStopSound(soundEffect[MissileSound]);
      KitPlaySound(soundEffect[MissileSound], KitPlayBackground, 1);
    }
    if (c >= 55) DrawHangingBurners(tx, ty);
    DrawRestingMissiles(tx, ty);
  }
  if (c == 69) ReleaseMissiles();
  if (c >= 70 && c < 130) FlyMissiles(c, tx, ty);

  drawAlpha = 255;
  KitSetTextureFilter(c > 70 ? KitFilterBilinear : KitFilterNearest);
  Blend(Alpha, 255);
  DrawTurned(bodyX, bodyY, kBodyTop, h);

  // The climb; the shadow slides at two thirds of its speed in the fixed direction 0.1.
  X(Craft) += Cos(H(Shadow)) * V(Shadow);
  Y(Craft) += Sin(H(Shadow)) * V(Shadow);
  X(Shadow) += Cos(Real(0.1)) * V(Shadow) * Real(2) / Real(3);
  Y(Shadow) += Sin(Real(0.1)) * V(Shadow) * Real(2) / Real(3);
  DrawLaunchRotors(c);
}

}  // namespace

void RunStage2BossLaunch() {
  const int c = sceneFrame - Stage2LaunchFrame;
  if (c < 0) {
    RunParked();
  } else {
    RunLaunch(c);
  }
}
