// Villago's weapons in its second phase, fought beside its bits and
// Mercurius's missiles: attack D (aimed shots and a sweeping wall with
// flight commands; on Extreme fans and the blast), attack E (fans with
// flight commands; on Extreme fans at a chosen aim point), attack F (the
// vertical tracking, with the flight), attack G (tracking streams and aimed
// bursts; on Extreme laser-bomber salvos) and attack H (Mercurius's hatches
// opened and laser bombers sent after its missiles).
//
// Attack H's counter is the missile bay's cycle counter, which Mercurius
// counts up every frame; Villago only starts it and reads it.
#include <initializer_list>

#include "game/core/engine_scratch.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/ending/villago_parts.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/boss_state.h"
#include "game/engine/players.h"

namespace {

using namespace villago_names;

constexpr int AttackGEnd = 529;
constexpr int HatchesPerCycle = 4;

int Ex() { return extremeFlag != 0 ? 1 : 0; }

// Command 8 (toward the first player) when the ship is on the right, else
// command 0.
void CommandTowardShip(int threshold) { CommandSegment(FirstShipX() > R(threshold) ? 8 : 0); }

// ---- Attack D ----

void AttackDFlight(int a7) {
  if (a7 % 90 == 0 && a7 < 503) CommandTowardShip(500);
  if (a7 == 503) CommandSegment(9);
  if (a7 == 583 - 10 * Ex()) CommandSegment(11);
}

// One aimed shot every half period, alternately turned to either side.
void AttackDAimed(int a7, int period, int step) {
  if (a7 < 60 || a7 > 462 || step % (period / 2) != 0) return;
  const int s = step / (period / 2);
  const Real angle = AimAtFirst(OriginX(), OriginY()) - R(1 - 2 * s) * Real(0.2);
  VgFireDown(OriginX(), OriginY(), R(10), angle, Real(6.6) + R(a7 / 230), 65, 1 - 2 * s, 0);
}

// A wall of fifteen every third frame of 591..626, sweeping away from the
// half of the screen the ship was in.
void AttackDSweep(int a7) {
  if (a7 < 591 || a7 > 626 || a7 % 3 != 0) return;
  Real& theta = bossAimAngles[0];
  if (a7 == 591) {
    theta = AimAtFirst(OriginX(), OriginY());
    sweepSide = TruncInt(FirstShipY()) / 240;
  }
  const Real turn = R((a7 - 591) * (1 - 2 * sweepSide)) * Real(0.0083);
  for (int v = -14; v <= 14; v += 2) {
    FireBulletParam(OriginX(), OriginY(), R(10), theta + Real(0.071) * R(v) - turn, R(11), 26, 0);
  }
}

void RunAttackD() {
  int& a7 = bossAttackTimers[AttackD];
  if (a7 <= 0) return;
  AttackDFlight(a7);
  int period = (5 * Ex() + 15) * 4;
  int step = (a7 - 60) % period;
  if (a7 > 419) {
    period = 40;
    step = (a7 - 420) % 40;
  }
  if (Ex() == 0) {
    AttackDAimed(a7, period, step);
    AttackDSweep(a7);
  } else if (a7 >= 120 && a7 < 500 && (a7 - 120) % period == 0) {
    const Real aim = AimAtFirst(OriginX(), OriginY());
    for (int v = -28; v <= 28; v += 2) {
      FireBulletParam(OriginX(), OriginY(), R(10), aim + Real(0.04) * R(v), Real(2.9), 366, 0);
    }
  }
  if (a7 == 540 && Ex() != 0) bossAttackTimers[VillagoBlastTimer] = 1;
  a7 += 1;
}

// ---- Attack E ----

// Extreme: a new aim point from a hash of the frame counters, the scores and
// the clocks of Mercurius and phase 2.
void ChooseAimPoint() {
  const int ss = scoreSeed;
  const int tm = topMultiplier;
  const int sf = sceneFrame;
  const int b0 = bossCounters[0];
  const int b5 = bossCounters[Phase2Clock];
  const int x = WrapAdd(WrapAdd(WrapAdd(WrapMul(ss % 4631, tm % 16), WrapMul(tm % 417, b0 % 17)),
                                WrapAdd(WrapMul(sf % 26, sf % 23), WrapMul(sf % 35, b0))),
                        ss % 81 + tm % 46);
  const int y = WrapAdd(WrapAdd(WrapAdd(WrapMul(b5 % 26, tm % 55), WrapMul(ss % 87, tm % 40)),
                                WrapAdd(WrapMul(sf % 71, sf % 61), WrapMul(sf % 232, b5))),
                        ss % 541 + tm % 33);
  scratchReal14 = R(x % 240 + 20);
  scratchReal15 = R(y % 360 + 100);
}

// Extreme: three kinds of fans in turn every 57 frames, the third aimed at
// the chosen point.
void AttackEExtremeFans(int a6, Real sx, Real sy) {
  const int k = (a6 - 50) % 57;
  const int r = ((a6 - 50) / 57) % 3;
  if (k == 0 && r == 0) ChooseAimPoint();
  const int aimAt = (16 - r / 2 - r) * 3;
  Real& theta = bossAimAngles[0];
  if (k == aimAt) {
    theta = r == 2 ? Atan2(scratchReal15 - (sy - cameraY), scratchReal14 - sx) : AimAtFirst(sx, sy);
  }
  if (k % 3 != 0 || k < aimAt) return;
  const int n = (k / 3) % 2 + 5 + 2 * r;
  const Real step = Real(0.2) - Real(0.072) * R(r);
  for (int j = 0; j < n; ++j) {
    const Real angle = theta - R(n - 1) * step + R(2 * j) * step;
    VgFireDown(sx, sy, R(8), angle, Real(6.5) + Real(0.2) * R(r), 325, 0, 0);
  }
}

void RunAttackE() {
  int& a6 = bossAttackTimers[AttackE];
  if (a6 <= 0) return;
  const int ex = Ex();
  if (a6 == 30) {
    CommandSegment(1);
  } else if (a6 > 89 && (a6 - 90) % ((20 - ex) * 3) == 25 * ex) {
    CommandTowardShip(500);
  }
  const Real sx = X() - R(135);
  const Real sy = Y() - R(2);
  if (a6 >= 50 && ex == 0) {
    const int k = (a6 - 50) % 60;
    const Real psi = IntoTurn(AimAtFirst(sx, sy));
    if (k % 7 == 0 && k < 14 && a6 < 690) {
      for (int i = 0; i < 5; ++i) {
        for (int sigma = 1; sigma >= -1; sigma -= 2) {
          const Real angle = Real(0.9) * psi + R(sigma) * (Real(0.2) * R(i) + Real(0.29)) + kPi / R(10);
          FireBulletParam(sx, sy, R(10), angle, Real(5.5) - Real(0.9) * R(k / 7), 136, (1080 - 100 * i) * sigma);
        }
      }
    }
  }
  if (a6 >= 50 && ex != 0) AttackEExtremeFans(a6, sx, sy);
  a6 += 1;
}

// ---- Attack G ----

// Two streams either side of the slowly turning tracking angle.
void AttackGStreams(int a8) {
  if (a8 % 3 != 0 || a8 >= 440) return;
  const Real open = a8 < 80 ? R(80 - a8) * Real(0.02625) : R(0);
  const int w = (a8 - 55) % 100;
  const int m = w <= 49 ? w : 100 - w;
  const Real d = Real(0.0036) * R(m) - Real(0.09);
  for (int j = 0; j < 2; ++j) {
    for (int s = -1; s <= 1; s += 2) {
      const int t = -s;
      const Real angle = villagoAimAngle + Real(0.65) * R(s) + (Real(0.1) * R(j) + d - open) * R(t);
      FireBulletParam(OriginX(), OriginY(), R(11), angle, R(12), 117, 0);
    }
  }
}

// Extreme: salvos of laser bombers, the body recoiling.
void AttackGSalvo(int u, int q) {
  if (u < 4 * q) PlayEnemySound(VgBomberSound);
  if (u < 10) X() += R(10 - u) * Real(0.3);
  const int n = u == 0 ? 1 : 2;
  const int step = u / q;
  for (int j = 0; j < n; ++j) {
    LaunchLaserBomber(OriginX() + R(140 + 5 * step), OriginY() + R((1 - 2 * (j % 2)) * 14 * step), -1);
  }
}

void RunAttackG() {
  int& a8 = bossAttackTimers[AttackG];
  if (a8 <= 0) return;
  const int ex = Ex();
  if (ex != 0 && a8 == 1) CommandSegment(2);
  const Real psi = IntoTurn(AimAtFirst(OriginX(), OriginY()));
  if (a8 == 3) villagoAimAngle = psi;
  villagoAimAngle = WrapNear(villagoAimAngle, psi, kTwoPi, kPi);
  villagoAimAngle = StepTowardAtMost(villagoAimAngle, psi, Real(0.0154));
  if (ex == 0) AttackGStreams(a8);
  const int period = 60 - 7 * ex;
  const int u = (a8 - 1) % period;
  const int q = 4 - ex;
  const bool burst = u < 5 * q && u % q == 0;
  if (ex == 0 && burst && 3 * period < a8 && a8 < 440) {
    for (int v = -4; v <= 4; v += 2) FireBulletParam(OriginX(), OriginY(), R(9), psi + Real(0.01) * R(v), R(8), 104, 0);
  }
  if (ex != 0 && burst && 2 * period < a8 && a8 < 500) AttackGSalvo(u, q);
  a8 += 1;
  if (a8 > AttackGEnd) a8 = 0;
}

// ---- Attack H ----

// Missile i's chase (not Extreme): a segment toward it and the next shield
// formation as it closes in, then laser bombers from the two shield bits and
// the body, linked to it.
void ChaseMissile(int i) {
  const int row = MissileFirstRow + i;
  const int age = enemy.age[row];
  if (age == 1025 - 20 * (i % 2)) {
    CommandSegment(i + 3);
    bitShieldCounter = (bitShieldCounter / 10000 + 1) * 10000;
  }
  if (age != (211 - 4 * (i % 2) - i / 2) * 5) return;
  PlayEnemySound(VgBomberSound);
  const int first = (bitShieldCounter / 10000 - 1) % 3 + VgBitFirst;
  for (const int bit : {first, first + 3}) {
    if (bit < VgBitFirst || bit >= VgBitFirst + VgBitCount || enemy.age[bit] <= 0) continue;
    LaunchLaserBomber(enemy.x[bit] + R(101), enemy.y[bit], row);
    PlayEnemySound(VgBomberSound);
  }
  LaunchLaserBomber(OriginX() + R(140), OriginY(), row);
}

void RunAttackH() {
  const int a5 = bossAttackTimers[AttackH];
  if (a5 <= 0) return;
  const int ex = Ex();
  if (a5 == 60 || a5 == 90 - 10 * ex || a5 == 180 - 68 * ex || a5 == 204 - 72 * ex) {
    PlayEnemySound(VgMissileSound);
    missilesOpened += 1;
    // Hatch n opens missile row 89 + n (only the four hatches there are).
    if (missilesOpened >= 1 && missilesOpened <= HatchesPerCycle) enemy.age[MissileFirstRow - 1 + missilesOpened] = 1;
  }
  if (a5 == 114 + 280 * ex) CommandSegment(ex);
  if (ex != 0 && a5 == 1050 && FirstShipX() > R(520)) CommandSegment(8);
  if (ex == 0) {
    for (int i = 0; i < MissileCount; ++i) ChaseMissile(i);
  }
}

}  // namespace

void RunPhase1Attacks() {
  RunAttackD();
  RunAttackE();
  if (bossAttackTimers[AttackF] > 0) RunAttackF();
  RunAttackG();
  RunAttackH();
}
