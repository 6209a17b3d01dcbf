// The Bream's bullet patterns. The first life runs on a 120-frame cycle
// (p = (age + 40) mod 120): two mirrored fans that close in on a stored aim
// like pincers (a second pincer on Extreme), a wide double fan and a ring.
// The second life runs on its timer: rings at a period of the difficulty,
// and aimed fans from a point above its centre in four alternating shapes,
// with flanking bullets on Hard and Very Hard and two counter-rotating stars
// on Extreme.
#include "game/core/intmath.h"
#include "game/enemies/bream_parts.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/scene_state.h"

namespace {

constexpr int AttackAge = 80;

// The pincer step s of the difficulty.
Real PincerStep(const DifficultyTerms& t) {
  return Real(0.077) - Real(0.012) * Real(t.X) + Real(0.015) * Real(t.N) + Real(0.0016) * Real(t.V);
}

Real MuzzleX(int slot) { return enemy.x[slot] + Real(105); }
Real MuzzleY(int slot) { return enemy.y[slot] + Real(38); }

// Attack 1: the pincer fans, eleven volleys a cycle.
void FirePincers(int slot, int p, const DifficultyTerms& t) {
  if (!(p < 55 - 14 * t.X && p % (5 - t.X) == 0)) return;
  if (p == 0) {
    FlipEnemyTargetPlayer(slot);
    breamAimAngle[0] = AimAngle(slot, MuzzleX(slot), MuzzleY(slot) - cameraY);
  }
  const int n = 5 * t.X - t.N - 2 * t.E + 3;
  const Real s = PincerStep(t);
  const int volley = p / (5 - t.X);
  const Real r = (Real(0.012) * Real(p) + Real(1)) * s;
  for (int w = 1; w >= -1; w -= 2) {
    for (int a = 0; a < n; ++a) {
      const Real angle = breamAimAngle[0] + Real(w) * r * Real(2 * (volley / 2 + a - 5) + 1 - n);
      for (int b = 0; b <= t.V; ++b) {
        const Real speed = (Real(0.03) * Real(b * t.V + 1) - Real(0.01) * Real(t.X)) * Real(p) +
                           Real(1.5) * Real(b) + Real(5.5);
        FireBullet(MuzzleX(slot), MuzzleY(slot), Real(8), angle, speed, t.X > 0 ? 357 : 36);
      }
    }
  }
}

// Attack 2: the second pincer of Extreme, p = 52, 56, ..., 92.
void FireSecondPincer(int slot, int p, const DifficultyTerms& t) {
  if (t.X == 0 || p < 52 || p > 92 || (p - 52) % 4 != 0) return;
  const int n = 8;
  const Real s = PincerStep(t);
  for (int w = 1; w >= -1; w -= 2) {
    for (int a = 0; a < n; ++a) {
      const Real angle = breamAimAngle[0] + Real(0.7) * Real(w) * s * Real(2 * ((p - 45) / 4 / 2 + a - 5) + 1 - n);
      FireBullet(MuzzleX(slot), MuzzleY(slot), Real(8), angle, Real(0.02) * Real(p - 45) + Real(6.6), 357);
    }
  }
}

// Attack 3: the wide double fan (a full ring from each muzzle on Extreme).
void FireWideFan(int slot, int p, const DifficultyTerms& t) {
  const int n = 12 - 5 * t.N - 12 * t.E + 47 * t.X;
  if (p != 60 || n <= 0) return;
  const Real s = Real(1.35) / Real(n);
  const Real aim = breamAimAngle[0];
  for (int k = 0; k < 2; ++k) {
    const Real side = aim - kHalfPi + Real(k) * kPi;
    const Real mx = enemy.x[slot] + Real(28) + Real(9) * Cos(side);
    const Real my = enemy.y[slot] + Real(41) + Real(9) * Sin(side);
    for (int i = 0; i < n; ++i) {
      const Real angle = t.X > 0 ? aim + Real(i) * kTwoPi / Real(n)
                                 : aim + (Real(0.5) * Real(1 - n) + Real(i)) * Real(1.2) * s;
      FireBullet(mx, my, Real(8), angle, Real(4.9) + Real(0.4) * Real(t.V), t.X > 0 ? 366 : 51);
    }
  }
}

// Attack 4: one ring on Easy, two otherwise, the second offset by one step.
void FireRings(int slot, const DifficultyTerms& t) {
  const int n = 6 * (9 * t.X + t.V + 4 - 2 * t.E - 2 * t.N);
  for (int k = 0; k <= 1 - t.E; ++k) {
    const Real cx = enemy.x[slot] - Real(47) + Real(10 * k);
    const Real cy = enemy.y[slot] + Real(17) - Real(k);
    const Real speed = (Real(0.9) - Real(0.2) * Real(t.X)) * Real(k) + Real(0.6) * Real(t.V) + Real(3.2);
    const int type = k == 0 ? (t.X > 0 ? 310 : 102) : (t.X > 0 ? 300 : 209);
    for (int i = 0; i < n; ++i) FireBullet(cx, cy, Real(8), kPi + Real(i + k) * kTwoPi / Real(n), speed, type);
  }
}

// Attacks 5 and 6: the aimed fans of the second life with their flanking
// bullets (Hard and Very Hard), or the two stars of Extreme.
void FireAimedFans(int slot, int timer, const DifficultyTerms& t) {
  const int R = 3 * (4 * t.E - t.V) + 7 * t.N - 10 * t.X + 13;
  const int T0 = 60 - 44 * t.X;
  if (!(timer >= T0 && (timer - T0) % R == 0 && enemy.age[slot] < DyingAge)) return;
  const int v = ModTrunc(timer - 60, 2 * (2 - t.X) * R) / R;
  const int n = t.X > 0 ? 5 : v % 2 + 3;
  const Real h = Real((v % 4) / 3) * Real(0.145) + Real((v % 3) / 2) * Real(0.07) + Real(v % 2) * Real(0.12) +
                 Real(0.165);
  FlipEnemyTargetPlayer(slot);
  const Real ox = enemy.x[slot];
  const Real oy = enemy.y[slot] - Real(60);
  const Real a = AimAngle(slot, ox, oy - cameraY);
  for (int j = 0; j < n; ++j) {
    for (int b = 0; b <= t.V + t.X; ++b) {
      const Real angle = t.X > 0 ? Real((1 - 2 * b) * (timer - T0)) * Real(0.017) + Real(j) * PiTimes(0.4)
                                 : FanAngle(a, n, j, h);
      const Real speed = (Real(0.3) * Real(b) + Real(0.4)) * Real(t.V) + Real(5.1) - Real(0.4) * Real(t.X);
      const int i = FireBullet(ox, oy, Real(12), angle, speed, 9 + 299 * t.X + t.V * (b - 1));
      if (i >= 0) enemyBullet.param[i] = 0;
    }
  }
  if (t.E + t.N + t.X != 0) return;
  const Real e = Real(0.04) - Real(0.005) * Real(t.V);
  for (int j = 0; j < n; ++j) {
    for (int b = 0; b < 2; ++b) {
      FireBullet(ox, oy, Real(10), FanAngle(a, n, j, h) + e * Real(1 - 2 * b), Real(5.0) + Real(0.7) * Real(t.V), 48);
    }
  }
}

}  // namespace

void FireBreamAttacks(int slot) {
  const DifficultyTerms t = SecondGenerationTerms();
  const int age = enemy.age[slot];
  const int timer = breamSecondLifeTimer[0];
  if (timer == 0) {
    if (age < AttackAge) return;
    const int p = ModTrunc(age + 40, 120);
    FirePincers(slot, p, t);
    FireSecondPincer(slot, p, t);
    FireWideFan(slot, p, t);
    if (p == 22) FireRings(slot, t);
    return;
  }
  const int Q = 30 * (t.N + 2 * t.E + 2) - 29 * t.X;
  if (timer > 2 * t.X * Q && timer % Q == 30 - 30 * t.X && age < DyingAge) FireRings(slot, t);
  FireAimedFans(slot, timer, t);
}
