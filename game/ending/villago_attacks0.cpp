// Villago's weapons in its first phase: attack A (the core's burst and aimed
// fans; on Extreme widening fans and rings), attack B (diagonal fans with
// flight commands and laser bombers; on Extreme only the bombers) and attack
// J (sweeping walls of eleven bullets; on Extreme two aimed streams).
//
// Each attack is a counter among the bossAttackTimers that the phase-0
// timeline sets to 1; its step runs while the counter is above 0, then the
// counter moves on. Bullets start from the sprite origin (bossOriginX,
// bossOriginY) of this frame's pose unless an attack says otherwise.
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/ending/villago_parts.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/boss_state.h"
#include "game/engine/players.h"

namespace {

using namespace villago_names;

constexpr int AttackAEnd = 369;
constexpr int AttackBJump = 336;  // B's counter jumps from here to its late end
constexpr int AttackBLate = 1000;
constexpr int AttackBEnd = 1099;
constexpr int AttackJEnd = 489;
constexpr Real kWallStep = Real(0.1333333);  // the turn of attack J's aim between groups

// ---- Attack A ----

// The burst: fifteen bullets in five groups of three, three volleys (four
// from the second period and the second cycle on) at the start of every
// 46-frame period.
void AttackABurst(int a0) {
  const int n0 = (a0 - 1) / 46 + 3 + 4 * bossIntensity;
  const int n = n0 < 4 ? n0 : 4;
  const int m = (a0 - 18) % 46;
  if (a0 <= 17 || m % 6 != 0 || m >= 6 * n) return;
  const int tm = topMultiplier;
  const int sf = sceneFrame;
  const int ss = scoreSeed;
  const int h = WrapAdd(WrapAdd(WrapMul(32, tm), WrapMul(tm % 92 + 10 + sf, sf % 19 + 12)),
                        WrapAdd(WrapMul(sf % 111, ss % 41), ss % 271)) %
                200;
  const Real speed = Real(6) + Real(0.6) * R(bossIntensity);
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 3; ++j) {
      const Real angle = (Real(0.2) * R(i) + Real(0.005) * R(h)) * kTwoPi + Real(0.09) * R(j);
      FireBulletParam(OriginX(), OriginY(), R(6), angle, speed, 102, 0);
    }
  }
}

// The aimed fans: every 32 frames from 50 an aim, then eleven (twelve from
// the second cycle) fans of nine every third frame, ever faster.
void AttackAFans(int a0) {
  if (a0 < 50) return;
  const int k = (a0 - 50) % 32;
  Real& theta = bossAimAngles[1];
  if (k == 0) theta = AimAtFirst(OriginX(), OriginY());
  if (k % 3 != 0 || k >= 3 * bossIntensity + 30) return;
  const Real speed = Real(6.7) + Real(0.19) * R(k) + Real(0.2) * R(bossIntensity);
  for (int g = 0; g < 5; ++g) {
    for (int u = -1; u <= 1; ++u) {
      if ((g == 2) != (u == 0)) continue;
      const Real angle = theta + R(2 * g - 4) * Real(0.105) + R(u) * Real(0.0147);
      FireBulletParam(OriginX(), OriginY(), R(7), angle, speed, 51, 0);
    }
  }
}

// Extreme: every third frame rows of bullets at 30-degree steps round a
// backward aim that sways from frame 100, widening to seven rows.
void AttackAExtremeFans(int a0) {
  if (a0 % 3 != 0) return;
  Real& theta = bossAimAngles[1];
  theta = kPi;
  if (a0 >= 100) theta = kPi + Real(0.15) * (Sin(R(a0 - 100) * kTwoPi / R(90) + kHalfPi) - R(1));
  const int rows0 = a0 / 8 + 1;
  const int rows = rows0 < 7 ? rows0 : 7;
  for (int i = 0; i < rows; ++i) {
    const int left = a0 - 8 * i;
    const Real speed = R(left < 40 ? left : 40) * Real(0.0725) + R(3);
    const Real turn = R(i) * kPi / R(6);
    FireBulletParam(OriginX(), OriginY(), R(9), theta + turn, speed, 366, 0);
    if (i != 0 && i != 6) FireBulletParam(OriginX(), OriginY(), R(9), theta - turn, speed, 366, 0);
  }
}

// Extreme: rings of thirty on six frames of every 30 from 100 to 309.
void AttackAExtremeRings(int a0) {
  if (a0 < 100 || a0 >= 310) return;
  const int q = (a0 - 100) % 30;
  if (q >= 18 || q % 3 != 0) return;
  const int step = q / 3;
  for (int i = 0; i < 30; ++i) {
    const Real angle = R(sceneFrame) * Real(0.02) + R(i) * kTwoPi / R(30);
    FireBulletParam(OriginX(), OriginY(), R(12), angle, Real(3.2) + Real(0.5) * R(step % 3), 382, step / 3);
  }
}

void RunAttackA() {
  int& a0 = bossAttackTimers[AttackA];
  if (a0 <= 0) return;
  if (extremeFlag == 0) {
    AttackABurst(a0);
    AttackAFans(a0);
  } else {
    AttackAExtremeFans(a0);
    AttackAExtremeRings(a0);
  }
  a0 += 1;
  if (a0 > AttackAEnd) a0 = 0;
}

// ---- Attack B ----

void RunAttackB() {
  int& a3 = bossAttackTimers[AttackB];
  if (a3 <= 0) return;
  const int ex = extremeFlag != 0 ? 1 : 0;
  const int period = 55 - 9 * ex;
  const int lateFrom = (ex + 2) * 2 * period + 30;
  const bool late = a3 >= lateFrom;
  const int u = late ? a3 - lateFrom : (a3 + 25 - 9 * ex) % period;
  if (!late && u == 26 - 9 * ex) CommandSegment(0);
  if (ex == 0 && a3 > 29 && u % 2 == 0 && u < 60 * (late ? 1 : 0) + 27) {
    const int kind = (u / 2) % 5;
    const int n = 3 + (late ? 1 : 0);
    const Real sx = X() + R(5);
    for (int sigma = 1; sigma >= -1; sigma -= 2) {
      const Real sy = Y() - R(2) + R(3 * sigma);
      for (int v = 1 - n; v <= n - 1; v += 2) {
        const Real angle = R(sigma) * (Real(0.7) + Real(0.04) * R(kind) + Real(0.048) * R(v));
        FireBulletParam(sx, sy, R(10), angle, R(7), 55, 0);
      }
    }
  }
  if (!late && u == 10) {
    PlayEnemySound(VgBomberSound);
    LaunchLaserBomber(OriginX() + R(140), OriginY(), -1);
  }
  a3 += 1;
  if (a3 == AttackBJump) a3 = AttackBLate;
  if (a3 > AttackBEnd) a3 = 0;
}

// ---- Attack J ----

// The window of the frame: its period p, group g and step k; false outside
// the windows.
bool WallWindow(int a2, int* p, int* g, int* k) {
  if (a2 >= 30 && a2 <= 89) {
    *p = 30;
    *g = (a2 - 20) / 30;
    *k = (a2 - 20) % 30;
  } else if (a2 >= 110 && a2 <= 169) {
    *p = 35;
    *g = (a2 - 100) / 35 + 6;
    *k = (a2 - 100) % 35;
  } else if (a2 >= 215) {
    *p = 21;
    *g = (a2 - 215) / 21;
    *k = (a2 - 215) % 21;
  } else {
    return false;
  }
  return true;
}

// The walls of eleven: each group aimed a step aside of the last, the late
// frames of a group bending away in a fast burst.
void AttackJWalls(int a2) {
  const Real sx = OriginX();
  const Real sy = OriginY() + R(5);
  Real& theta = bossAimAngles[0];
  if (a2 == 30 || a2 == 110 || a2 == 215) theta = AimAtFirst(sx, sy);
  int p = 0, g = 0, k = 0;
  const bool open = WallWindow(a2, &p, &g, &k);
  // The value the enemy-bullet behaviours reading the origin see until the
  // next frame's draw.
  OriginX() = Fabs(FirstShipY() - R(240));
  if (!open) return;
  int par = 0, kd = 0;
  if (a2 < 215) {
    par = g % 2;
    kd = g < 4 ? 0 : 1;
    if (k == 0 && g > 0 && g < 5) theta -= R(2 * par - 1) * kWallStep;
  } else {
    if (g < 6) {
      par = ((g + 1) % 4) / 2;
      kd = g % 2;
    } else {
      kd = 1;
      par = g % 2;
    }
    if (k == 0 && g > 0 && g < 7 && kd == 1) theta -= R(2 * (((g + 1) % 4) / 2) - 1) * kWallStep;
  }
  const int lateSpan = 3 * kd + 6;
  const bool late = k >= p - lateSpan;
  if (k % (late ? 1 : 3) != 0 || g >= 13) return;
  const int side = 1 - 2 * par;
  Real base = theta;
  if (late) base = theta - R((lateSpan - p + k) * side) / R(45);
  int type = 29;
  int param = 10001 - 9999 * kd - k / 3;
  if (late) {
    type = 63;
    param = (p - 9999 * kd - k + 10000) * side;
  } else if (k >= p - 21) {
    type = 64;
  }
  for (int v = -10; v <= 10; v += 2) {
    VgFireDown(sx, sy, R(12), base + Real(0.1) * R(v), Real(8.835), type, param, 0);
  }
}

// Extreme: two streams aimed afresh every 20 frames, one bullet every
// fourth frame each, swinging from side to side with every group.
void AttackJStreams(int a2) {
  const Real sx = OriginX();
  const Real sy = OriginY() + R(5);
  for (int i = 0; i < 2; ++i) {
    const int m = (a2 + 10 * i) % 20;
    const int g = (a2 + 30 * i) / 20;
    if (m % 4 != (i == 0 ? 2 : 0)) continue;
    Real& theta = bossAimAngles[3 + i];
    if (m == (i == 0 ? 2 : 0)) theta = AimAtFirst(sx, sy);
    const int j = m / 4;
    const int odd = g % 2;
    const int param = (j + 6 * i) * 15 + 1000 - 1000 * odd;
    const Real angle = theta + R(2 * odd - 1) * (R(5 * j - 6) * Real(0.04) - Real(0.84) - Real(0.5) * R(i));
    VgFireDown(sx, sy, R(6), angle, R(6 - j) * Real(0.9) + Real(0.8), 379, param, 1);
  }
}

void RunAttackJ() {
  int& a2 = bossAttackTimers[AttackJ];
  if (a2 <= 0) return;
  if (extremeFlag == 0) {
    AttackJWalls(a2);
  } else {
    AttackJStreams(a2);
  }
  a2 += 1;
  if (a2 > AttackJEnd) a2 = 0;
}

}  // namespace

void RunPhase0Attacks() {
  RunAttackA();
  RunAttackB();
  RunAttackJ();
}
