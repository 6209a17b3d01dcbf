// leo's weapons: two turning gun pods that fire bursts at the ships (one
// burst every 100 frames each, in their window or, once every unit is gone,
// all the time, then as five-bullet fans), and two launchers under the body
// that fire rows of bullets in a fan sweeping up and down to the left (rows
// aimed at the ships on Extreme; on Easy only the right launcher fires).
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/players.h"
#include "game/stages/stage5/leo_parts.h"

namespace {

constexpr Real GunLow = Real(2.911592653589793);   // pi - 0.23
constexpr Real GunHigh = Real(3.0715926535897933);  // pi - 0.07

// The side a weapon of index i aims at: i in a two-player game, firstPlayer
// with one player.
int SideOfWeapon(int i) { return playerCount >= 2 ? SideOf(i) : SideOf(firstPlayer); }

// The muzzle of pod i: 62 px along its barrel from its pivot (world y).
Real MuzzleX(int i) { return enemy.x[LeoRow] + Real(i == 0 ? -105 : 43) + Real(62) * Cos(leoGunAngle[i]); }
Real MuzzleY(int i) { return enemy.y[LeoRow] + Real(i == 0 ? 17 : 78) + Real(62) * Sin(leoGunAngle[i]); }

void Shoot(int start, Real x, Real y, Real angle, Real speed, int type, int param) {
  const int i = FindFreeLeoBullet(start);
  if (i < 0) return;
  PlaceBullet(i, x, y, angle, speed, type);
  enemyBullet.param[i] = param;
}

int Abs(int v) { return v < 0 ? -v : v; }

int PodBulletType(int j, int I, int mode) {
  const int E = easyFlag, N = normalFlag, VH = veryHardFlag;
  if (extremeFlag > 0) return j == 0 ? 323 : (Abs(j) == 1 ? 355 : 305);
  return (mode == 1 && I < 2 * (VH - E) - N + 5) ? 57 : 49;
}

// One shot (index I of its burst) of pod i: 2X + 1 rows of G bullets.
void FirePodShot(int i, int I, int B, int mode) {
  const int E = easyFlag, N = normalFlag, VH = veryHardFlag, X = extremeFlag;
  const Real mx = MuzzleX(i);
  const Real my = MuzzleY(i);
  const int G = (4 - 4 * X) * (mode - 1) + 4 * X + 1;
  const Real w = Real(0.27) - Real(0.2571) * Real(X);
  const Real drop = Real(0.6) - Real(0.15) * Real(N) - Real(0.3) * Real(E) - Real(0.4) * Real(X);
  const Real base = Real(5.5) - Real(0.6) * Real(N) - Real(1.2) * Real(E) + Real(0.3) * Real(VH) +
                    Real(0.4) * Real(B - I) * Real(1 - X);
  for (int R = 0; R <= 2 * X; ++R) {
    for (int k = 0; k < G; ++k) {
      const int j = k - G / 2;
      const Real angle = leoGunAim[i] - Real(G - 1) * w + Real(2 * k) * w +
                         Real(X) * (Real(R - 1) + Real(Abs(j) % 2) * Real(j) * w * Real(0.75));
      const Real sideways = Real(6 * X * (G / 2 - k));
      const Real x = mx + Real(8) * Cos(angle) + sideways * Cos(angle - kHalfPi);
      const Real y = my + Real(8) * Sin(angle) + sideways * Sin(angle - kHalfPi);
      const int start = (X > 0 && j == 0) ? 980 : 80;
      Shoot(start, x, y, angle, base - Real(Abs(j)) * drop, PodBulletType(j, I, mode), I);
    }
  }
}

}  // namespace

void AimLeoGunPods(int t) {
  if (t > 95) {
    const int rate = (t - 95) * 100 / 40;
    leoGunSpin += rate < 100 ? rate : 100;
  }
  const Real x = enemy.x[LeoRow] + Real(538);
  const Real y = enemy.y[LeoRow] - Real(75) - cameraY;
  for (int i = 0; i < 2; ++i) {
    Real wanted = AngleToSide(i == 0 ? AimSide(LeoRow) : OtherSide(LeoRow), x, y);
    if (wanted < Real(0)) wanted = wanted + kTwoPi;
    Real& angle = leoGunAngle[i];
    if (t > 95) angle = StepToward(angle, wanted, Real(0.008));
    if (angle < GunLow) angle = GunLow;
    if (angle > GunHigh) angle = GunHigh;
  }
}

int LeoGunFireMode(int t) {
  bool unitsGone = true;
  for (int u = 0; u < LeoUnitCount; ++u) unitsGone = unitsGone && enemy.age[LeoUnitRow(u)] == 0;
  if (bossAttackTimers[LeoLaunchTimer] >= 59 && unitsGone) return 2;
  const int X = extremeFlag, p = enemy.pattern[LeoRow];
  if (145 - 25 * X <= t && t < 335 + 58 * X + (100 - 30 * X) * p) return 1;
  return 0;
}

void FireLeoGunPods(int t, int mode) {
  const int E = easyFlag, VH = veryHardFlag, X = extremeFlag;
  const int step = 3 + X;
  const int B = 2 * (VH - E) + 3 * X * (mode / 2 + 1) + 5;
  if (mode <= 0 || t >= bossTimeLimit) return;
  for (int i = 0; i < 2; ++i) {
    const int c = (56 * i + t + X * (10 * i + 15) + 55) % 100;
    if (!(c < B * step && c % step == 0)) continue;
    if (c == 0) {
      leoGunAim[i] = AngleToSide(SideOfWeapon(i), MuzzleX(i), MuzzleY(i) - cameraY);
    }
    FirePodShot(i, c / step, B, mode);
  }
}

void FireLeoLaunchers(int t, int mode) {
  const int E = easyFlag, N = normalFlag, VH = veryHardFlag, X = extremeFlag;
  const int p = enemy.pattern[LeoRow];
  const int hM = 77 + 3 * E + 91 * N - 12 * X - 5 * VH;
  const int hF = 14 + 7 * E + 11 * N + 100 * X - 2 * VH;
  const int c = (t + 11 * hM - 500) % hM;
  if (!(c % hF == 0 && t >= 510 - 70 * p && t < LeoDying)) return;
  const Real a = Real(0.239) + Real(0.045) * Real(E) + Real(0.024) * Real(N) + Real(0.02) * Real(X) -
                 Real(0.03) * Real(VH);
  const Real A = Real(0.945) + Real(0.66) * Real(E);
  const int half = hM / 2;
  // The sweep: a triangle wave 0..A over the period.
  const Real sweep = Real(c < half ? c : hM - c) * A / Real(half);
  for (int j = E; j <= 1; ++j) {
    const Real ox = enemy.x[LeoRow] - Real(109) + Real(83 * j);
    const Real oy = enemy.y[LeoRow] + Real(3) + Real(36 * j);
    const int rows = X > 0 ? 4 + j : 2 * (VH - E) + 6;
    const int perRow = X > 0 ? 4 * (mode / 2 + 1) + 1 : 1;
    const Real speed = Real(3.93) - Real(0.4) * Real(N) - Real(0.8) * Real(E) + Real(0.95) * Real(VH) -
                       Real(2.1) * Real(X) + Real(j) * (Real(0.3) - Real(0.4) * Real(X));
    const Real aim = X > 0 ? AngleToSide(SideOfWeapon(j), ox, oy - cameraY) : Real(0);
    for (int r = 0; r < rows; ++r) {
      const Real fan = Real(2 * r) * a - Real(rows - 1) * a;
      for (int k = 0; k < perRow; ++k) {
        const Real angle = X > 0 ? aim + fan + Real(0.04) * Real(k - 2 - 2 * (mode / 2))
                                 : kPi + fan + Real(1 - 2 * j) * (sweep - A / Real(2));
        Shoot(80, ox + Real(12) * Cos(angle), oy + Real(12) * Sin(angle), angle, speed, X > 0 ? 300 : 130, 0);
      }
    }
  }
}
