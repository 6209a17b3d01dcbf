// N_migrant's second and third phases: their timelines and attacks. Phase 1
// (the middle section) cycles from its post between the ring attack (aimed
// fans and twin rings) and the unit launches with, on Extreme, a barrage of
// rings and fans; phase 2 (the main hull) runs one heavy attack of heavy
// units, divers and aimed fans until its time-out.
//
// Origins are play-field x and world y; a bullet starts its muzzle distance
// out from its origin along its own angle.
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/stage_state.h"
#include "game/stages/stage4/nmigrant_parts.h"

namespace {

constexpr int Core = MigrantCoreRow;

Real X() { return enemy.x[Core]; }
Real Y() { return enemy.y[Core]; }

// 1 in the first cycle of phase 1 on Extreme: a shorter cycle and denser
// launches.
int FirstExtremeCycle() { return (bossCycleCount == 0 && extremeFlag > 0) ? 1 : 0; }

// ---- Phase 1 ----

void RunPhase1Schedule() {
  const int X = extremeFlag;
  int* t = bossAttackTimers;
  SetMigrantIntensity();
  const int f = FirstExtremeCycle();
  if (f == 1) largeEnemyPresent = 0;
  int& c = bossCounters[MigrantPhase1Clock];
  if (c == 1000 + 9000 * X) t[MigrantSpiralTimer] = t[MigrantUpperHatch] = 1;
  if (c == 1570 - 570 * X) {
    t[MigrantLaunchTimer] = 1;
    largeEnemyPresent = X;
  }
  if (c == 2610 - 600 * X && bossCycleCount >= 2) MigrantTimeOut();
  if (c == 2640 - 300 * (f + 2 * X)) {
    c = MigrantAtPost - 1;
    bossCycleCount += 1;
  }
}

void RunRingAttack() {
  int& e = bossAttackTimers[MigrantSpiralTimer];
  if (e <= 0) return;
  const int E = easyFlag, N = normalFlag, V = veryHardFlag, I = bossIntensity;
  const int Q = 14 * E + 40 * N + 60;
  const int u = ModTrunc(e + Q - 18, Q);
  const int par = ModTrunc(DivTrunc(e + Q - 18, Q), 2);
  if (18 <= e && e < 600 - 450 * E && u < 7 * (I - E - N + 4) && ModTrunc(u, 7) == 0) {
    const Real ox = X() - Real(124);
    const Real oy = Y() + Real(150);
    if (u == 0) {
      const int T = enemy.targetPlayer[Core];
      bossAimAngles[3] = MigrantAim((1 - par) * T + (1 - T) * par, ox, oy);
    }
    MigrantFan(ox, oy, Real(8), bossAimAngles[3], 2 * (V - E) + 3, Real(0.28) - Real(0.08) * Real(V),
               Real(4.1) + Real(0.4) * Real(I + V), 4);
  }
  const int P = 13 * N + 20 * E + 21;
  if (e >= 100 * E + 40 && ModTrunc(e, P) == 0) {
    const int count = 4 * I - 6 * (E + N) + 17;
    const Real speed = Real(5.3) + Real(0.9) * Real(V) + Real(0.1) * Real(I);
    const Real spin = Real(0.01) * Real(playFrame);
    MigrantRing(X() + Real(229), Y() + Real(161), Real(20), count, spin, speed, 127);
    MigrantRing(X() + Real(216), Y() + Real(171), Real(20), count, spin - kPi / Real(count), speed, 127);
  }
  e += 1;
  if (e == 550) {
    e = 0;
    bossAttackTimers[MigrantUpperHatch] = 10000;
  }
}

bool LaunchFrame(int b, int f) {
  const int E = easyFlag, N = normalFlag, X = extremeFlag;
  if (b < 150) return ModTrunc(b, 50 - (35 - 20 * f) * X) == 1;
  if (b < 160) return false;
  if (b < 360) return ModTrunc(b, 10 * E + 40 - (25 - 20 * f) * X) == 0;
  return ModTrunc((E + X) * 360 + b - 360, 10 * (N + 2 * E + 3) - (15 - 20 * f) * X) == 0;
}

// Two rings and four fans from the rear launchers, Extreme after the first cycle.
void Barrage(int b) {
  for (int j = 0; j < 2; ++j) {
    if (b < 100 || ModTrunc(b, 80) != 40 * j || extremeFlag <= 0 || bossCycleCount <= 0) continue;
    const Real ox = X() + Real(216 + 13 * j);
    const Real oy = Y() + Real(171 - 10 * j);
    const int q = (b - 100) / 30;
    const int n = (q < 20 ? q : 20) + 26;
    MigrantRing(ox, oy, Real(20), n, Real(0.01) * Real(playFrame) - Real(j) * kPi / Real(n), Real(4), 359);
    for (int k = 0; k < 4; ++k) {
      for (int i = 0; i < 48 - 3 * k; ++i) {
        FireBullet(ox, oy, Real(8), Real(0.03) * Real(47 - 3 * k) - Real(0.06) * Real(i),
                   Real(1.8) + Real(0.4) * Real(k), 316);
      }
    }
  }
}

void RunLaunches() {
  int& b = bossAttackTimers[MigrantLaunchTimer];
  if (b <= 0) return;
  const int f = FirstExtremeCycle();
  if (LaunchFrame(b, f)) {
    const int row = LaunchMigrantUnit(MigrantUnitLastRow, MigrantFormationHash(), 0, X() + Real(149), Y() + Real(64));
    if (row >= 0) enemy.targetPlayer[row] = (row - MigrantUnitFirstRow) % 2;
  }
  Barrage(b);
  b += 1;
  if (b == 880 - 300 * f - 30 * extremeFlag) b = 0;
}

// ---- Phase 2 ----

// The aimed fans between the launches (not on Extreme): at the side other
// than row 10's target side, which stays as it is.
void HeavyFans(int g, int M) {
  const int E = easyFlag, N = normalFlag, V = veryHardFlag;
  if (extremeFlag > 0) return;
  const int v = N + 2 * E + 3;
  const int H = 10 * (3 * N + 45 + M * v);
  const int late = 31 * E + 9 * N - V + 19;
  int mode = 0;
  int interval = 1;
  if (300 <= g && g < H && ModTrunc(g, 10 * v) == 0) {
    mode = 1;
    interval = 10 * v;
  } else if (g >= H && ModTrunc(g - H, late) == 0) {
    mode = 2;
    interval = late;
  }
  if (mode == 0) return;
  const int w = g / interval;
  const Real ox = X() + Real(444);
  const Real oy = Y() + Real(85);
  const int count = 3 * (3 - N) - ModTrunc(w, 2) - 5 * E + V;
  const Real rise = Real(g - H) * Real(0.28) / Real(150);
  const Real capped = rise < Real(0.28) ? rise : Real(0.28);
  const Real speed = capped * Real(1 - E - N) * Real(mode - 1) + Real(0.8) * Real(V) + Real(4.4);
  const Real step = Real(0.15) - Real(0.01) * Real(V) + Real(0.11) * Real(E) + Real(0.07) * Real(N);
  MigrantFan(ox, oy, Real(20), MigrantAim(OtherSide(Core), ox, oy), count, step, speed, 127);
}

void RunHeavyAttack() {
  int& g = bossAttackTimers[MigrantHeavyTimer];
  if (g <= 0) return;
  const int M = dynamicRank / 4 < 1 ? 1 : 0;
  int u = ModTrunc(g, 100);
  if (g >= 100 * M + 260) {
    u = ModTrunc(g - 100 * M - 260, 28 * easyFlag + 56 + 10 * normalFlag + 23 * extremeFlag);
  }
  const int T = enemy.targetPlayer[Core];
  for (int j = 0; j < 2; ++j) {
    if (u != (j == 0 ? 1 : 23)) continue;
    const int row = LaunchMigrantUnit(MigrantUnitLastRow, j, 0, X() + Real(347 - 40 * j), Y() + Real(33 + 6 * j));
    if (row < 0) continue;
    enemy.targetPlayer[row] = T;
    enemy.heading[row] = Real(0.072) + Real(0.008) * Real(j);
  }
  if (u == 23) {
    bossAuxFlag = 1 - bossAuxFlag;
    const int row = LaunchMigrantUnit(MigrantUnitLastRow, MigrantFormationHash(), 10, X() + Real(121), Y() + Real(57));
    if (row >= 0) {
      enemy.targetPlayer[row] = T;
      enemy.heading[row] = Real(0.123);
    }
  }
  if (u == 12 || u == 37) bossBulletLevel = 1;
  if (u == 37) migrantHatchFlash = 1;
  HeavyFans(g, M);
  g += 1;
}

}  // namespace

void RunMigrantPhase1Attacks() {
  RunPhase1Schedule();
  RunRingAttack();
  RunLaunches();
}

void RunMigrantPhase2Attacks() {
  SetMigrantIntensity();
  if (bossCounters[MigrantPhase2Clock] == 1000) {
    bossAttackTimers[MigrantHeavyTimer] = 1;
    largeEnemyPresent = extremeFlag;
  }
  RunHeavyAttack();
}
