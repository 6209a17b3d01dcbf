// Villago's blast (Extreme, started by attack D in its second phase): a
// charge that glows at its muzzle and at two of its bits while a shock ring
// sweeps the enemy bullets away round a point in front of the first player,
// then a huge explosion that burns at that point for 100 frames, drifting
// left, with six fragments flung out of it; while bossPhase is 1 it shoots
// down the ships it touches and swallows the players' shots, and all along
// it destroys the enemy bullets inside it.
//
// Its counter is bossAttackTimers[VillagoBlastTimer]: 1..39 the charge
// (inside UpdateVillago, which also moves the counter on: 40 jumps to 100,
// past 199 back to 0), 100..199 the blast (RunVillagoBlast, called by the
// driver). Row 3 holds the blast point, rows 4..9 the fragments (pattern:
// their spin in thousandths).
#include <initializer_list>

#include "game/core/audio.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/ending/villago_parts.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/overlays.h"
#include "game/engine/players.h"
#include "kit/kit.h"

namespace {

using namespace villago_names;

constexpr int ChargeEnd = 40;
constexpr int BlastStart = 100;
constexpr int BlastEnd = 199;
constexpr int FragmentsUntil = 150;
constexpr int ShrinkFrom = 181;

Real& BlastX() { return enemy.x[VgBlastPoint]; }
Real& BlastY() { return enemy.y[VgBlastPoint]; }
int CameraRow() { return TruncInt(cameraY); }

// The cells of smoke2.png the fragments grow through.
struct SmokeCell {
  int x, y, w, h;
};
constexpr SmokeCell kSmokeCells[10] = {
    {0, 0, 89, 60},      {90, 0, 101, 73},    {192, 0, 112, 84},  {305, 0, 123, 95},    {0, 95, 131, 103},
    {132, 95, 142, 113}, {275, 96, 153, 122}, {0, 217, 163, 129}, {164, 217, 171, 135}, {336, 218, 176, 135},
};

// ---- The charge ----

// Glow k: the flash and, early in the charge, the flare, at the source point
// (the muzzle, or the rear of bit 71 + k), 0.7 the size at the bits.
void DrawChargeGlow(int a10, int sx, int sy, Real scale) {
  const int h0 = 400 - 280 * (30 - a10) * (30 - a10) / 900;
  const Real h = R(h0) * scale;
  const Real w = Real(0.4) * R(h0) * scale;
  const int f = a10 / 2;
  const int cx = 96 * (f / 8);
  const int cy = 64 * (f % 8);
  const int top = sy - CameraRow();
  drawAlpha = 255;
  DrawSpriteRotatedScaled(R(sx) - w / R(2), R(top) - h / R(2), kPi, bomber2Image, cx, cy, cx + 96, cy + 64, w, h);
  const Real strength = R(13 - a10) * Real(0.0769);
  if (!(strength > R(0))) return;
  drawAlpha = TruncInt(R(255) * strength);
  const Real w2 = R(22 * a10 + 80) * scale;
  const Real h2 = R(2 * (75 - 5 * a10)) * scale;
  for (const Real part : {Real(0.8), Real(1)}) {
    const Real bw = w2 * part;
    const Real bh = h2 * part;
    DrawSpriteQuad(R(sx + 28) - bw, R(top) - bh / R(2), kPi, burner8Image, 0, 0, 0, 0, bw, bh);
  }
}

void DrawChargeGlows(int a10) {
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  DrawChargeGlow(a10, TruncInt(X() - R(135)), TruncInt(Y() - R(2)), R(1));
  for (int k = 1; k <= 2; ++k) {
    const int bit = VgBitFirst + 1 + k;  // rows 72 and 73
    DrawChargeGlow(a10, TruncInt(enemy.x[bit] - R(28)), TruncInt(enemy.y[bit] + R(3)), Real(0.7));
  }
}

// The shock ring, a growing disc that makes the enemy bullets inside it
// vanish.
void RunShockRing(int a10) {
  const int d = (a10 - 5) * 800 / 30;
  const int over = a10 - 25 > 0 ? a10 - 25 : 0;
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  drawAlpha = TruncInt(R(255) * (R(1) - Real(0.1) * R(over)));
  const Real side = R(d);
  DrawSpriteQuad(BlastX() - side / R(2), BlastY() - cameraY - side / R(2), kPi, barrier2Image, 0, 0, 0, 0, side, side);
  VanishBulletsNear(BlastX(), BlastY(), Real(0.4) * side);
}

// ---- The blast ----

void StartFragments(int i, int s) {
  const int row = VgFragmentFirst + i;
  const int c = sceneFrame;
  const int e = WrapMul(c, i);
  const int f = WrapMul(e, s);
  const int g = i * i;
  const int h = s * g;
  enemy.age[row] = ((f % 137 + i * (i + 7) + c % 15) % 20) / 7;
  enemy.speed[row] = R((h % 18 + e % 37 + c % 42) % 6 + 23);
  const int turn = WrapAdd(WrapAdd(WrapMul(i, 51 * s + i + 2), e % 1546), WrapMul(2, c)) % 120;
  enemy.heading[row] = R(turn) * kTwoPi * Real(0.0083);
  const int spin = WrapAdd(WrapAdd(WrapMul(63, h), WrapMul(3, c)), WrapMul(c, c) % 257) % 100;
  enemy.pattern[row] = TruncInt((R(spin) * Real(0.01) - Real(0.5)) * R(1000));
  const int l = (g + f % 123 + c % 12) % 12 + 70;
  enemy.x[row] = BlastX() + R(l) * Cos(enemy.heading[row]);
  enemy.y[row] = BlastY() + R(l) * Sin(enemy.heading[row]);
}

void RunFragment(int i) {
  const int row = VgFragmentFirst + i;
  int& age = enemy.age[row];
  enemy.x[row] += Cos(enemy.heading[row]) * enemy.speed[row];
  enemy.y[row] += Sin(enemy.heading[row]) * enemy.speed[row];
  if (age <= 9) {
    enemy.speed[row] *= Real(0.75);
    enemy.pattern[row] = enemy.pattern[row] * 5 / 6;
  }
  const Real fade = age > 11 ? R(50 - age) * Real(0.0263) : R(1);
  const int cell = age / 5;
  if (fade > R(0) && cell >= 0 && cell <= 9) {
    drawAlpha = TruncInt(R(102) * fade);
    const SmokeCell& k = kSmokeCells[cell];
    const Real side = R(100) + Real(1.1) * R(age);
    const Real angle = R(WrapMul(enemy.pattern[row], age) / 1000);
    DrawSpriteRotatedScaled(enemy.x[row] - side / R(2), enemy.y[row] - R(CameraRow()) - side / R(2), angle, smoke2Image,
                            k.x, k.y, k.x + k.w, k.y + k.h, side, side);
  }
  age += 1;
}

// The explosion's size this frame: 700 down to 612 with the frame phase,
// shrinking to nothing over the last 19 frames.
Real BlastSize(int a10, int p) {
  Real d = R(TruncInt(R((40 - p) * 700) / R(40)));
  if (a10 >= ShrinkFrom) d = d * R(200 - a10) * Real(0.05);
  return d;
}

// A box spanned by the points 0.3 d from the blast point in two directions
// (screen y).
void BlastBox(Real d, Real a, Real b) {
  const Real r = Real(0.3) * d;
  const Real cy = BlastY() - cameraY;
  const Real x1 = BlastX() + r * Cos(a), y1 = cy + r * Sin(a);
  const Real x2 = BlastX() + r * Cos(b), y2 = cy + r * Sin(b);
  paramX = x1 < x2 ? x1 : x2;
  paramX2 = x1 < x2 ? x2 : x1;
  paramY = y1 < y2 ? y1 : y2;
  paramY2 = y1 < y2 ? y2 : y1;
}

// While bossPhase is 1: the ships inside are shot down, the shots inside are
// swallowed (for no enemy row: no kill, credit or lock).
void BlastHurts(Real d) {
  currentSlot = VgBlastPoint;
  hitResult = -1;
  paramX = BlastX();
  paramY = BlastY() - cameraY;
  paramSpeed = Real(0.2375) * d;
  TouchPlayers();
  static constexpr Real kBoxes[3][2] = {
      {Real(-1.8707963), Real(1.2707963)},
      {Real(-2.2707963), Real(0.8707963)},
      {Real(-2.7707963), Real(0.3707963)},
  };
  for (const auto& box : kBoxes) {
    BlastBox(d, box[0], box[1]);
    if (lockShotsAlive > 0) {
      hitResult = 0;
      HitByLockShotsNoRow();
    }
    if (normalShotsAlive > 0) {
      hitResult = 0;
      HitByNormalShotsNoRow();
    }
  }
}

}  // namespace

void RunBlastCharge() {
  int& a10 = bossAttackTimers[VillagoBlastTimer];
  if (a10 == 1) {
    PlayEnemySound(VgBombFireSound);
    const Real reach = FirstShipX() + R(120);
    const Real muzzle = X() - R(135);
    BlastX() = reach < muzzle ? reach : muzzle;
    BlastY() = Y() - R(2);
  }
  if (a10 < 30) DrawChargeGlows(a10);
  if (a10 > 5 && a10 < 35) RunShockRing(a10);
  a10 += 1;
  if (a10 == ChargeEnd) a10 = BlastStart;
  if (a10 > BlastEnd) a10 = 0;
}

void RunVillagoBlast() {
  const int a10 = bossAttackTimers[VillagoBlastTimer];
  if (a10 < BlastStart || a10 > BlastEnd) return;
  if (a10 == BlastStart) {
    KitStopSound(soundEffect[VgEngineSound]);
    PlayEnemySound(VgExpl23Sound);
    PlayEnemySound(VgExpl15Sound);
    randomShakeTimer = 45;
    whiteFlashTimer = 9;
    bulletVanishTimer = 30;
  }
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  const int s = scoreSeed % 17;
  if (a10 <= FragmentsUntil) {
    for (int i = 0; i < VgFragmentCount; ++i) {
      if (a10 == BlastStart) StartFragments(i, s);
      RunFragment(i);
    }
  }
  const int p = sceneFrame % 6;
  const Real d = BlastSize(a10, p);
  if (d > R(0)) {
    drawAlpha = 255;
    const int cx = 256 * ((p / 2) % 2);
    const int cy = 256 * (p / 4);
    DrawSpriteRectStretched(BlastX() - d / R(2), BlastY() - R(CameraRow()) - d / R(2), bomberImage, cx, cy, cx + 256,
                            cy + 256, d, d);
  }
  if (bossPhase == 1) BlastHurts(d);
  if (enemyBulletsActive > 0) VanishBulletsNear(BlastX(), BlastY(), Real(0.3) * d);
  BlastX() -= Real(1.3);
}
