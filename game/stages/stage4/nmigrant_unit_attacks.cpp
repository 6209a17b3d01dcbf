// The bullets of N_migrant's phase-0 and phase-1 units: the crosses and the
// Extreme stacks of phase 0 on a cycle of their age, the fans and the
// Extreme twin streams of phase 1, and the ring a phase-1 unit throws when
// it is shot down. Each bullet starts 14 pixels out from the unit along its
// angle unless said otherwise; bullets that find no free entry are dropped.
#include <initializer_list>

#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/players.h"
#include "game/engine/stage_state.h"
#include "game/stages/stage4/nmigrant_parts.h"

namespace {

// The first age at which a front unit fires.
constexpr int FireAge = 210;

void Cross(int r, Real shiftX, Real speed, int type) {
  const Real x = enemy.x[r], y = enemy.y[r];
  for (int k = 0; k < 4; ++k) {
    const Real angle = enemy.heading[r] - PiTimes(0.25) + Real(k) * kHalfPi;
    FireBullet(x + shiftX, y, Real(14), angle, speed, type);
  }
}

// Phase 0: the cycle position c = (age - 210) mod L; nothing before age 210
// (the remainder is negative below it).
void FirePhase0(int r, int a) {
  if (a < FireAge) return;
  const int E = easyFlag, N = normalFlag, V = veryHardFlag, X = extremeFlag, I = bossIntensity;
  const int L = 37 + 18 * N + 22 * E - 25 * X - 3 * I;
  const int c = ModTrunc(a - FireAge, L);
  const Real x = enemy.x[r];
  if (c < 4 * (2 * (2 - E) - N) - 10 * X && ModTrunc(c, 4 - X) == 0 && x > Real(20 * (4 * E + 4 - I))) {
    Cross(r, Real(-40 * V), Real(4.5) + Real(0.3) * Real(I) - Real(2 * X), 36 + 321 * X);
  }
  if (V > 0 && 12 <= c && c < 28 && c % 4 == 2 && x > Real(0)) Cross(r, Real(40), Real(4.5) + Real(0.3) * Real(I), 36);
  if (X > 0 && c % 10 == 0 && x > Real(40)) {
    for (int k = 0; k < 4; ++k) FireBullet(x, enemy.y[r], Real(0), enemy.heading[r], Real(1.9), 306);
  }
}

void FirePhase1(int r, int a) {
  const int E = easyFlag, N = normalFlag, V = veryHardFlag, X = extremeFlag, I = bossIntensity;
  const Real h = enemy.heading[r];
  const Real x = enemy.x[r], y = enemy.y[r];
  const int index = ModTrunc(enemy.alive[r], 4);
  const int gap = N + 2 * E + 2 - X;
  const int Q = gap > 1 ? gap : 1;
  if (FireAge - 4 * X <= a && a <= 267 - 12 * X - 10 * (2 * E + N) && index < 4 - 2 * X && a % Q == 0) {
    for (const int s : {1, -1}) {
      for (int j = 0; j <= V; ++j) {
        Real angle = h - Real(s * (a - 210)) *
                             (Real(2.1) + Real(1.2) * Real(N) + Real(0.11) * Real(V) + Real(1.4) * Real(E)) / Real(30);
        Real speed =
            Real(5.6) + Real(0.5) * Real(V) + Real(0.2) * Real(I) - Real(N) - Real(2 * E) - Real(0.5) * Real(j);
        int type = 36;
        if (X > 0) {
          angle = h + Real(s) * (kPi - Real(a - 200) * kPi / Real(60));
          speed = Real(3.2);
          type = a % 3 == 2 ? 360 : 303;
        }
        FireBulletParam(x, y, Real(14), angle, speed, type, 48);
      }
    }
  }
  if (X == 0 || a % 2 != 0 || (index != 2 && index != 3)) return;
  for (int i = 0; i < 2; ++i) {
    const Real side = Real(1 - 2 * i);
    if (218 <= a && a < 252 + 4 * I) {
      const Real angle = h + side * (Real(a - 212) * (Real(0.44) + Real(0.04) * Real(I)) / Real(36) + Real(0.04));
      FireBullet(x, y, Real(14), angle, Real(3.22) + Real(0.08) * Real(a - 214) / Real(52), 303);
    }
  }
  for (int i = 0; i < 2; ++i) {
    const Real side = Real(1 - 2 * i);
    if (214 <= a && a < 234 + 4 * I) {
      const Real angle = h + side * (Real(a - 216) / Real(450) + Real(0.04));
      FireBullet(x, y, Real(14), angle, Real(3.42) + Real(1.66) * Real(a - 214) / Real(52), 303);
    }
  }
}

}  // namespace

void FireMigrantUnit(int row) {
  const int a = enemy.age[row];
  if (bossPhase == 0) FirePhase0(row, a);
  if (bossPhase == 1) FirePhase1(row, a);
}

void ThrowMigrantDeathRing(int row) {
  const int N = normalFlag, V = veryHardFlag;
  const Real x = enemy.x[row], y = enemy.y[row];
  if (bossPhase != 1 || extremeFlag > 0 || easyFlag > 0 || x <= Real(90 + 35 * N)) return;
  const int k = enemy.killer[row];
  const int s = playerCount >= 2 && IsSide(k) ? k : FirstActiveSide();
  const Real dx = player.x[s] - x;
  const Real dy = player.y[s] - (y - cameraY);
  Real r = Sqrt(dx * dx + dy * dy) * (Real(0.1) + Real(0.01) * Real(V)) + Real(6 * V) + Real(8);
  if (r > Real(55)) r = Real(55);
  const Real D = Real(2) * r / Real(N + 2);
  const int n = (21 + 9 * V) / (N + 2);
  const Real speed = ((Real(0.04) + Real(0.01) * Real(N)) * D + Real(0.6) * Real(V) + Real(1.4)) / Real(2);
  const Real grow = Real(5) + Real(0.012) * D;
  const Real most = Real(8 + V);
  const int param = TruncInt(grow < most ? grow : most);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < 2 - N; ++j) {
      const Real angle = kTwoPi * Real(i) / Real(n) + Real(0.36) * enemy.heading[row] + Real(0.05) * Real(j);
      FireBulletParam(x, y, D / Real(2), angle, speed, 133, param);
    }
  }
}
