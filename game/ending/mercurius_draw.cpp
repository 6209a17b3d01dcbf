// Mercurius's drawing while its hull stands: the shadow rippling on the
// clouds below, the spray thrown up under and behind the hull, the hull with
// its under-structures, turret and fins, four spinning fans, and the bay
// whose doors open and out of which the picture of Villago rises.
//
// The spray lives in two set-piece tables that Mercurius clears on its first
// frame: the puffs of the two emitters under the hull in the particle table
// (entries 0..89), the second set behind the hull in the effect table
// (entries 90..119, started every fifth frame).
#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/ending/mercurius_parts.h"
#include "kit/kit.h"

namespace {

// Pieces of Mercurius.png placed relative to (x, y + hover); the offsets
// of the smaller pieces are to be checked against the image sheet.
struct HullPiece {
  int x0, y0, x1, y1;
  int dx, dy;
};
constexpr HullPiece kHullPieces[] = {
    {0, 0, 1125, 234, -520, -100},    // the hull
    {0, 234, 143, 382, -430, 120},    // under-structure, bow
    {144, 234, 777, 384, -250, 118},  // under-structure, keel
    {778, 234, 828, 341, 300, -150},  // turret
    {828, 234, 878, 341, 420, -140},  // fin
};
// The bay doors (left and right halves) and where the bay opens.
constexpr HullPiece kBayDoors[] = {
    {878, 234, 938, 262, -196, 64},
    {938, 234, 998, 262, -136, 64},
};
constexpr int BayCentreDx = -126;
// Villago standing in the bay, on Villago.png.
constexpr HullPiece kVillagoInBay = {475, 0, 603, 150, -190, -90};
// The fans: the rotor disc cell of Reynard.png, one under the bow, three
// under the stern.
constexpr int FanCellX = 491, FanCellY = 46, FanCellSize = 51;
constexpr Real FanWidth = Real(38.25);
constexpr Real FanTurn = Real(1.1972);
constexpr int FanDy = 150;

constexpr int EmitterPuffCount = 90;  // setPieceParticle 0..89
constexpr int EmitterPuffLife = 40;
constexpr int BackSprayFirst = 90;  // setPieceEffect 90..119
constexpr int BackSprayLife = 60;
constexpr int SeaDy = 209;  // the sea line below the hull

Real HoverFreeY() { return MercuriusY() - Real(TruncInt(sceneryY)) - Real(TruncInt(cameraY)); }

void DrawPiece(KitImageHandle image, const HullPiece& p, int extraX, int extraY) {
  DrawSpriteRect(TruncInt(MercuriusX()) + p.dx + extraX, TruncInt(HullScreenY(Real(p.dy))) + extraY, image, p.x0, p.y0,
                 p.x1, p.y1);
}

// The shadow on the clouds: the bob moves it against the hull, so that the
// sinking wreck meets it.
void DrawShadow() {
  const KitImageHandle shadow = stageSpriteImages[MercuriusShadowSprite];
  drawBlendCode = Multiply;
  drawAlpha = 153;
  KitSetTextureFilter(KitFilterNearest);
  const Real x = MercuriusX() - Real(530);
  const Real y = HoverFreeY() + Real(SeaDy) - mercuriusHover;
  if (simplifiedEffects != 0) {
    DrawSpriteRectBlended(x, y, shadow, 0, 0, 1241, 113);
    return;
  }
  for (int i = 0; i < 56; ++i) {
    const Real ripple = Real(3) * Sin(Real(0.18) * Real(i) + Real(1.33) * Real(sceneFrame));
    DrawSpriteRectBlended(x + ripple, y + Real(2 * i), shadow, 0, 2 * i, 1241, 2 * i + 2 < 113 ? 2 * i + 2 : 113);
  }
}

// ---- The spray ----

void StartEmitterPuff(int emitter) {
  for (int i = 0; i < EmitterPuffCount; ++i) {
    if (setPieceParticle.timer[i] != 0) continue;
    const int h = MercuriusHash(i, emitter);
    setPieceParticle.timer[i] = 1;
    setPieceParticle.x[i] = MercuriusX() + Real(emitter == 0 ? -380 : 160) + Real(h % 120 - 60);
    setPieceParticle.y[i] = MercuriusY() + Real(SeaDy - 10 + h % 17);
    setPieceParticle.angle[i] = kPi + Real(h % 41 - 20) * Real(0.02);
    setPieceParticle.speed[i] = Real(1) + Real(h % 25) * Real(0.08);
    return;
  }
}

void StartBackSpray() {
  for (int i = BackSprayFirst; i < SetPieceCapacity; ++i) {
    if (setPieceEffect.timer[i] != 0) continue;
    const int h = MercuriusHash(i, 5);
    setPieceEffect.timer[i] = 1;
    setPieceEffect.x[i] = MercuriusX() - Real(560) + Real(h % 80);
    setPieceEffect.y[i] = MercuriusY() + Real(SeaDy - 30 + h % 23);
    setPieceEffect.angle[i] = kPi - Real(0.1) + Real(h % 21) * Real(0.01);
    setPieceEffect.speed[i] = Real(2) + Real(h % 13) * Real(0.1);
    return;
  }
}

// Moves, fades and draws one spray puff; frees it at the end of its life.
void StepSprayPuff(int& timer, Real& x, Real& y, Real angle, Real speed, int life, int image, Real size) {
  if (timer <= 0) return;
  x += Cos(angle) * speed;
  y += Sin(angle) * speed - Real(0.3);
  const Real grow = size * (Real(1) + Real(timer) / Real(life));
  drawAlpha = (life - timer) * 200 / life;
  DrawSpriteQuad(x - grow / Real(2), y - grow / Real(2) - Real(TruncInt(sceneryY)) - Real(TruncInt(cameraY)), angle,
                 stageTextureImages[image], 0, 0, 0, 0, grow, grow * Real(0.6));
  timer += 1;
  if (timer > life) timer = 0;
}

void RunSpray() {
  const bool simple = simplifiedEffects != 0;
  if (!simple || sceneFrame % 3 == 0) {
    StartEmitterPuff(0);
    StartEmitterPuff(1);
  }
  if (!simple && sceneFrame % 5 == 0) StartBackSpray();
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Alpha;
  for (int i = BackSprayFirst; i < SetPieceCapacity; ++i) {
    StepSprayPuff(setPieceEffect.timer[i], setPieceEffect.x[i], setPieceEffect.y[i], setPieceEffect.angle[i],
                  setPieceEffect.speed[i], BackSprayLife, SplashTexture, Real(90));
  }
  for (int i = 0; i < EmitterPuffCount; ++i) {
    StepSprayPuff(setPieceParticle.timer[i], setPieceParticle.x[i], setPieceParticle.y[i], setPieceParticle.angle[i],
                  setPieceParticle.speed[i], EmitterPuffLife, SplashTexture2, Real(60));
  }
}

// ---- The hull, fans and bay ----

void DrawFans() {
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Alpha;
  drawAlpha = 255;
  const Real turn = FanTurn * Real(sceneFrame);
  const Real half = FanWidth / Real(2);
  const Real y = HullScreenY(Real(FanDy)) - half;
  const KitImageHandle cell = stageSpriteImages[ReynardSpriteSlot];
  DrawSpriteRotatedScaled(MercuriusX() - Real(499) - half, y, turn, cell, FanCellX, FanCellY, FanCellX + FanCellSize,
                          FanCellY + FanCellSize, FanWidth, FanWidth);
  for (int i = 0; i < 3; ++i) {
    DrawSpriteRotatedScaled(MercuriusX() + Real(223 + 57 * i) - half, y, turn, cell, FanCellX, FanCellY,
                            FanCellX + FanCellSize, FanCellY + FanCellSize, FanWidth, FanWidth);
  }
}

// The bay: doors sliding apart from 221, the picture of Villago rising out
// of it over 261..309 with the bay's light under it.
void DrawBay(int o) {
  const KitImageHandle hull = stageSpriteImages[MercuriusSprite];
  int door = 0;
  if (o >= BayOpenFrom) door = (o - 220) / 2 < 5 ? (o - 220) / 2 : 5;
  DrawPiece(hull, kBayDoors[0], -door, 0);
  DrawPiece(hull, kBayDoors[1], door, 0);
  if (o < VillagoRiseFrom || o >= VillagoRiseEnd) return;
  const int rise = 485 - 12 * (o - 220);
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  drawAlpha = 255 - (o - VillagoRiseFrom) * 5;
  const Real size = Real(160);
  DrawSpriteQuad(MercuriusX() + Real(BayCentreDx) - size / Real(2), HullScreenY(Real(64)) - size / Real(4), Real(0),
                 stageTextureImages[BayLightTexture], 0, 0, 0, 0, size, size / Real(2));
  DrawPiece(stageSpriteImages[VillagoRiseSprite], kVillagoInBay, 0, rise);
}

}  // namespace

void DrawMercurius(int o) {
  DrawShadow();
  RunSpray();
  const KitImageHandle hull = stageSpriteImages[MercuriusSprite];
  KitSetDrawBrightness(255, 255, 255);
  for (const HullPiece& piece : kHullPieces) DrawPiece(hull, piece, 0, 0);
  DrawFans();
  DrawBay(o);
}
