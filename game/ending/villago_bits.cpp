// Villago's six bits in rows 70..75: armoured satellites that ride an
// ellipse round its core, form up for its attacks (the wing, the arc at the
// right edge, the shield in front of the core, on Extreme the close guard),
// fire their own patterns, launch laser bombers and blow up when Villago's
// second phase ends. They cannot be destroyed: shots and bombs that hit them
// are spent without effect; a ship that touches one is shot down.
//
// Bit i: k = i / 2 (its pair), s = i % 2, sigma = 1 - 2s. The attacks follow
// Villago's counters T4 (attack F), T6 (attack E) and T7 (attack D), its
// phase-1 clock (B4), phase-2 clock (B5) and bitShieldCounter.
#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/ending/villago_parts.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/boss_state.h"
#include "game/engine/frame_phases.h"
#include "game/engine/players.h"
#include "kit/kit.h"

namespace {

using namespace villago_names;

constexpr int BitSprite = 221;  // StageSpriteImages: "Villago_bit.png" (222 its pre-drawn flash)
constexpr int BitGlows = 52;    // StageTextureImages: "Villago_tex.png"
constexpr int BitHitPoints = 99999999;
constexpr int ExplodingAge = 10000;
constexpr int LastShield = 40119;

// Where a bit is headed this frame: the target, its facing and the easing
// (the share of the old position kept).
struct BitGoal {
  Real x, y, heading, ease;
};

struct BitIndex {
  int i, k, s, sigma, row;
};
BitIndex IndexOf(int i) { return {i, i / 2, i % 2, 1 - 2 * (i % 2), VgBitFirst + i}; }

int T4() { return bossAttackTimers[AttackF]; }
int T6() { return bossAttackTimers[AttackE]; }
int T7() { return bossAttackTimers[AttackD]; }
int Ex() { return extremeFlag != 0 ? 1 : 0; }
Real& AimOf(const BitIndex& b) { return bitAimAngles[b.k + 3 * b.s]; }
Real ShipX() { return FirstShipX(); }
Real ShipY() { return FirstShipY(); }

// ---- Hits ----

void FlashOnHit(int row) {
  if (hitResult == 1 && enemy.flashTimer[row] == 100 * noDamageFlash) enemy.flashTimer[row] = 4;
}

// Shots, contact and bombs; the damage is never taken.
void TestBitHits(int row) {
  const Real x = enemy.x[row];
  const Real sy = enemy.y[row] - cameraY;
  paramX = x - R(80);
  paramX2 = x + R(80);
  paramY = sy - R(65);
  paramY2 = sy + R(65);
  if (lockShotsAlive > 0) {
    HitByLockShots();
    FlashOnHit(row);
  }
  hitResult = 0;
  if (normalShotsAlive > 0) {
    HitByNormalShots();
    FlashOnHit(row);
  }
  hitResult = -1;
  paramX = x;
  paramY = sy;
  paramSpeed = R(21);
  TouchPlayers();
  FlashOnHit(row);
  hitResult = 0;
  paramX = x;
  paramY = enemy.y[row];
  HitByBombs();
  FlashOnHit(row);
  CountDownFlash(row);
}

// ---- Formations ----

// The ring round the core, narrowed and stretched while attack F runs.
BitGoal RingGoal(const BitIndex& b) {
  const int t4 = T4();
  const Real a = R(b.i) * kTwoPi / R(6) + bitOrbitAngle;
  const int shift = t4 * 26 / 100 < 26 ? t4 * 26 / 100 : 26;
  const int narrow = t4 * 30 / 100 < 30 ? t4 * 30 / 100 : 30;
  const int tall = t4 / 2 + 155 < 200 ? t4 / 2 + 155 : 200;
  BitGoal goal{X() + R(shift) + R(80 - narrow) * Cos(a), Y() + R(tall) * Sin(a), R(0),
               Real(0.95) - Real(0.04) * R(Ex())};
  if (t4 > 0 && t4 < 100 && Ex() == 0) goal.ease = Real(0.99) - Real(0.0004) * R(t4);
  enemy.pattern[b.row] = goal.x > X() ? 1 : 0;
  return goal;
}

// The change of the arm angle in the arm sweep at T7.
Real ArmSweepStep(const BitIndex& b, int t7) {
  const Real sigma = R(b.sigma);
  const Real k = R(b.k);
  if (t7 >= 500 && t7 <= 509) return R(t7 - 500) * (Real(0.01) + Real(0.006) * k) * sigma * Real(0.1);
  if (t7 >= 510 && t7 <= 533) return (Real(0.01) + Real(0.006) * k) * sigma;
  if (t7 >= 534 && t7 <= 568) return -R(t7 - 534 < 20 ? t7 - 534 : 20) * sigma * Real(0.00225);
  if (t7 >= 569 && t7 <= 583) return -R(584 - t7) * sigma * Real(0.003);
  if (t7 >= 584 && t7 <= 623) {
    return (Real(0.014) - Real(0.0037) * k) * R(t7 - 584 < 20 ? t7 - 584 : 20) * sigma * Real(0.05);
  }
  if (t7 >= 624 && t7 <= 653) return R(654 - t7) * (Real(0.014) - Real(0.0037) * k) * sigma / R(30);
  return R(0);
}

// Attack 1 (the arms' volleys after the sweep) and attack 2 (the pairs'
// bursts in turn), from the muzzle M.
void WingVolleys(const BitIndex& b, int t7, Real mx, Real my) {
  const int row = b.row;
  if (t7 >= 538 && t7 <= 568 && t7 % 2 == 0 && (b.k != 1 || (t7 >= 544 && t7 <= 566))) {
    const Real lead = R((135 + (538 - t7) * 27 / 35) * b.k * b.sigma);
    const Real a = Atan2(ShipY() + lead - (my - cameraY), ShipX() - mx);
    for (int j = 0; j < 3; ++j) {
      Real angle = a + R(2 * j - 2) * (Real(0.32) - Real(0.1) * R(b.k));
      if (b.k == 1 && j == 1) angle += Real(0.09) * R(b.sigma);
      const Real speed = Real(6.2) + R(t7 - 538) * Real(0.18857142857142856);
      FireBulletParam(mx, my, R(9), angle, speed, 117, 0);
    }
  }
  if (t7 >= 40 && t7 < 480) {
    const int c = (t7 - 40) % 13;
    if (c % 2 != 0 || c >= 10 || ((t7 - 40) / 13) % 3 != b.k) return;
    if (c == 0) {
      const int h1 = TruncInt(Y()) % 19 + TruncInt(X()) % 27 + scoreSeed % 139 + playFrame % 41 + topMultiplier % 27;
      AimOf(b) = enemy.heading[row] + R(b.sigma) * Real(0.009) * R(10 + h1 % 20);
    }
    for (int j = -2; j <= 2; j += 2) {
      FireBulletParam(mx, my, R(8), AimOf(b) + kPi + Real(0.1) * R(j), Real(6.1) + Real(0.4) * R(c), 130, 0);
    }
  }
}

// Attack 3 (Extreme): one aimed bullet from each bit in turn, into the
// highest free bullet.
void WingShot(const BitIndex& b, int t7, Real mx, Real my) {
  if (t7 < 30 || t7 >= 500 || (t7 - 30) % 80 != (80 * b.i) / 6) return;
  const int r = b.row;
  const int sf = sceneFrame, tm = topMultiplier, ss = scoreSeed;
  const int b5 = bossCounters[Phase2Clock];
  const int h2 = WrapAdd(WrapAdd(WrapAdd(WrapMul(sf % 41, r * r % 21), WrapMul(b5 % 16, tm % 7)),
                                 WrapAdd(WrapMul(tm % 32, ss % 27), WrapMul(sf % 52, b5))),
                         WrapAdd(WrapMul(ss % 241, r), tm % 83));
  const int h3 = WrapAdd(WrapAdd(WrapAdd(WrapMul(sf % 31, r * r % 8), WrapMul(b5 % 18, tm % 3)),
                                 WrapAdd(WrapMul(tm % 62, ss % 4), WrapMul(sf % 42, b5))),
                         WrapAdd(WrapMul(ss % 51, r), tm % 23));
  const Real angle = Atan2(ShipY() - (my - cameraY), ShipX() - mx) + R(h2 % 200 - 100) * Real(0.006);
  VgFireDown(mx, my, R(6), angle, Real(4.2), 381, h3 % 10, 0);
}

// The wing: the three pairs spread above and below ahead of Villago on arms
// from a pivot, with their attacks worked out first from the muzzle.
BitGoal WingGoal(const BitIndex& b, int t7) {
  const int row = b.row;
  const Real turn = enemy.heading[row] + Real(3.1);
  const Real mx = enemy.x[row] + R(28) * Cos(turn);
  const Real my = enemy.y[row] + R(28) * Sin(turn);
  const Real base = (Real(0.15) + Real(0.133) * R(b.k)) * R(b.sigma);
  Real arm = base;
  int g = 100;
  if (t7 >= 500 && Ex() == 0) {
    if (t7 == 500) AimOf(b) = base;
    g = t7 < 534 ? 100 + (500 - t7) * 100 / 34 : 0;
    AimOf(b) += ArmSweepStep(b, t7);
    arm = AimOf(b);
  }
  if (Ex() == 0) {
    WingVolleys(b, t7, mx, my);
  } else {
    WingShot(b, t7, mx, my);
  }
  enemy.pattern[row] = 1;
  const Real pivotX = X() + R(220) + R((b.k * g * 16) / 100);
  const int d = t7 - 2 * b.i < 70 ? t7 - 2 * b.i : 70;
  return {pivotX - R(295) * Cos(arm), Y() - R(295) * Sin(arm), arm,
          Real(0.9) - (Real(0.08) - Real(0.02) * R(b.k)) * R(d) / R(70)};
}

// The arc: a column of pairs at the right edge, hovering slightly.
BitGoal ArcGoal(const BitIndex& b, int t6) {
  enemy.pattern[b.row] = 1;
  const Real phase = R(b.row * b.row % 67) * Real(1.516);
  const Real u = R(playFrame) * Real(0.01);
  const int d = t6 - 2 * b.i < 70 ? t6 - 2 * b.i : 70;
  return {R((31 - b.k) * 20) + R(5) * Cos(u + phase),
          R(280 + (80 * b.s - 40) * (2 * b.k + 1)) + R(5) * Sin(R(3) * u + phase), R(0),
          Real(0.955) - R(d) * Real(0.08) / R(70)};
}

// The shield: the current group's two bits close in front of the core.
void ShieldGoal(const BitIndex& b, BitGoal* goal) {
  const int n = bitShieldCounter / 10000;
  const int t = bitShieldCounter % 10000;
  if (b.i % 3 != (n - 1) % 3) return;
  enemy.pattern[b.row] = 0;
  const Real ease = Real(0.9) - Real(0.015) * R(t);
  *goal = {X() - R(44), Y() - R(6) + R(26 - 52 * (b.i / 3)), R(0), ease > R(0) ? ease : R(0)};
  bitShieldCounter += 1;
}

// ---- Fire after the move ----

void SweepShots(int t6, Real sx, Real sy) {
  if (t6 == 48) bitSweepAngle = kPi;
  const int q = (t6 - 48) / 30;
  const int r = (t6 - 48) % 30;
  const Real a = IntoTurn(Atan2(ShipY() - (sy - cameraY), ShipX() - sx));
  constexpr Real kStep = Real(0.00354);
  if (r > 15) {
    if (bitSweepAngle > a + kStep) bitSweepAngle -= kStep;
    if (bitSweepAngle < a - kStep) bitSweepAngle += kStep;
    if (bitSweepAngle < kPi - Real(0.4)) bitSweepAngle = kPi - Real(0.4);
    if (bitSweepAngle > kPi + Real(0.4)) bitSweepAngle = kPi + Real(0.4);
  }
  if (r >= 15 || r % 3 != 0) return;
  for (int j = 0; j < 2; ++j) {
    const Real angle = Real(0.9) * bitSweepAngle + kPi / R(10) + R(2 * j - 1) * (Real(0.11) + R(q % 6) / R(60));
    FireBulletParam(sx, sy, R(8), angle, R(8) + Real(0.021) * R(r), 51, 0);
  }
}

void ExtremeFan(int t6, Real sx, Real sy) {
  const int r = (t6 - 51) % 171;
  if (r % 3 != 0) return;
  const Real a = Atan2(scratchReal15 - (sy - cameraY), scratchReal14 - sx);
  const Real e = r < 114 ? Real(1.595) - Real(0.00011542012927054478) * R(r * r) : Real(0.095);
  const Real widen = Real(0.15) * e > Real(0.05) ? Real(0.15) * e : Real(0.05);
  for (int v = 1; v >= -1; v -= 2) {
    for (int j = 0; j < 3; ++j) {
      FireBulletParam(sx, sy, R(8), a - R(v) * (e + R(j) * widen), R(4) + Real(0.03) * R(r), 323, 0);
    }
  }
}

// Whether bit i launches a laser bomber this frame (not Extreme).
bool LaunchesBomber(const BitIndex& b, int live) {
  const int t4 = T4();
  const int i = b.i;
  if (t4 >= 60 && t4 <= 131 && enemy.alive[VillagoRow] > 0 && enemy.age[b.row] < ExplodingAge && i != 1 && i != 3 &&
      t4 - 60 == 15 * i) {
    return true;
  }
  if (t4 < 140) return false;
  const Real period = Real(44) - Real(7.2) * R(6 - live);
  const int p = TruncInt(period > R(7) ? period : R(7));
  const int v = t4 - 140;
  const int m = v / p;
  const int mix = WrapAdd(WrapMul(WrapMul(3 * m + 3 + 7 * i, m + i + 7), m + 14),
                          WrapAdd(WrapMul(i * i + m + 3, m + 6 * i + 44), p * i / 6));
  return v % p == mix % p;
}

void FireFromRear(const BitIndex& b, int live) {
  const int row = b.row;
  const Real sx = enemy.x[row] - R(28);
  const Real sy = enemy.y[row] + R(3);
  const int t6 = T6();
  if (Ex() == 0 && t6 >= 48 && t6 <= 699) SweepShots(t6, sx, sy);
  if (Ex() != 0 && t6 >= 51 && t6 <= 562) ExtremeFan(t6, sx, sy);
  const int t4 = T4();
  if (Ex() != 0 && t4 >= 10) {
    const int p = t4 < 60 ? 60 : (t4 < 120 ? 30 : 15);
    if (t4 % p < 3) {
      const Real angle = villagoAimAngle - Real(0.3) * Sin(R(3) * bitOrbitAngle + R(b.i) * kTwoPi / R(6));
      FireBulletParam(sx, sy, R(14), angle, R(9), 323, 0);
    }
  }
  if (Ex() == 0 && LaunchesBomber(b, live) && FreeBomberRow() >= 0) {
    PlayEnemySound(VgBomberSound);
    LaunchLaserBomber(enemy.x[row] + R(101), enemy.y[row] + R(2), -1);
  }
}

// ---- One bit ----

void EndBit(const BitIndex& b) {
  const int row = b.row;
  int& age = enemy.age[row];
  age += 1;
  if (bossPhase > 1 && age < ExplodingAge) {
    age = ExplodingAge + 1;
    enemy.flashTimer[row] = 0;
  }
  if (age == ExplodingAge + 1) {
    SpawnExplosionCounted(enemy.x[row] - R(20) + cameraX, enemy.y[row], 0, 1, Real(-1.7), Real(0.5), killer, 0);
    ReleaseLockOnTarget(row);
  }
  if (age == ExplodingAge + 3) {
    SpawnExplosionCounted(enemy.x[row] + R(20) + cameraX, enemy.y[row], 1, 1, Real(-0.7), Real(0.3), killer, 0);
    enemy.alive[row] = 0;
    age = 0;
  }
}

void RunBit(const BitIndex& b, int live) {
  const int row = b.row;
  instanceIndex = b.i;
  currentSlot = row;
  if (enemy.age[row] == 1) {
    enemy.lockOnTarget[row] = -1;
    enemy.targetPlayer[row] = b.i % 2;
    enemy.heading[row] = R(0);
    enemy.flashTimer[row] = 0;
    enemy.hitPoints[row] = BitHitPoints;
  }
  if (enemy.hitPoints[row] > 0) TestBitHits(row);
  BitGoal goal = RingGoal(b);
  const int t7 = T7();
  if (2 * b.i < t7) goal = WingGoal(b, t7);
  if (2 * b.i < T6()) goal = ArcGoal(b, T6());
  if (bitShieldCounter > 0) ShieldGoal(b, &goal);
  if (t7 >= 510 && Ex() != 0) {
    enemy.pattern[row] = 0;
    goal = {X() - R(94 - 10 * b.k), Y() + R((2 * b.s - 1) * (26 + 18 * b.k)), R(0), Real(0.9)};
  }
  const Real keep = goal.ease;
  const Real take = R(1) - keep;
  enemy.x[row] = keep * enemy.x[row] + take * goal.x;
  enemy.y[row] = keep * enemy.y[row] + take * goal.y;
  enemy.heading[row] = keep * enemy.heading[row] + take * goal.heading;
  FireFromRear(b, live);
  EndBit(b);
}

}  // namespace

void UpdateVillagoBits() {
  int live = 0;
  for (int i = 0; i < VgBitCount; ++i) live += enemy.age[VgBitFirst + i] > 0 ? 1 : 0;
  liveCount = live;
  bitOrbitAngle += R(Ex() + 1) * (Real(0.019) + Real(0.009) * R(6 - live));
  const int b4 = bossCounters[Phase1Clock];
  if (b4 >= 100 && b4 <= 149) bitOrbitAngle += R(150 - b4) * Real(0.00003);
  for (int i = 0; i < VgBitCount; ++i) {
    if (enemy.age[VgBitFirst + i] <= 0) continue;
    RunBit(IndexOf(i), live);
    if (bitShieldCounter > LastShield) bitShieldCounter = 0;
  }
  if (live == 0) villagoBitsActive = 0;
}

void DrawVillagoBits(int layer) {
  for (int i = 0; i < VgBitCount; ++i) {
    const int row = VgBitFirst + i;
    if (enemy.age[row] <= 0 || enemy.pattern[row] != layer) continue;
    instanceIndex = i;
    currentSlot = row;
    KitSetTextureFilter(KitFilterBilinear);
    drawBlendCode = Alpha;
    drawAlpha = 255;
    const int c = enemy.flashTimer[row] % 2;
    const int x = TruncInt(enemy.x[row]);
    const int y = TruncInt(enemy.y[row]);
    DrawSpriteRotatedFlash(x - 35, y - TruncInt(sceneryY) - TruncInt(cameraY) - 24, enemy.heading[row],
                           stageSpriteImages[BitSprite + (preDrawnFlashImages != 0 ? c : 0)], c, 0, 0, 71, 48);
    drawBlendCode = Additive;
    drawAlpha = 255;
    const Real a = enemy.heading[row] + Real(1.57);
    const Real gx = R(7) * Cos(a);
    const Real gy = R(7) * Sin(a);
    const KitImageHandle glow = stageTextureImages[BitGlows];
    if (framePhase3 == 0) {
      DrawSpriteRotatedScaled(gx + R(x - 21), gy + R(y - TruncInt(cameraY) - 42), enemy.heading[row], glow, 159, 1, 201,
                              85, R(42), R(84));
    } else if (framePhase3 == 1) {
      DrawSpriteRotatedScaled(gx + R(x - 38), gy + R(y - TruncInt(cameraY) - 66), enemy.heading[row], glow, 80, 1, 157,
                              133, R(77), R(132));
    }
  }
}
