// Valtier's fire: the two rotating cannons (turned and fired by the drawing
// step, which draws them), and the six attacks of the sections, each tied to
// its hatches and the ship's timeline: the bow's aimed volleys and wide
// spread, the midship volleys (with a spread in its second life), the
// stern's spirals, the aft section's rings and fans, and the hull's sweeping
// fire after the sections are gone (a pattern of its own on Extreme).
//
// Everything follows the timeline t (setPieceTimer), the difficulty terms
// and the frame counters. Origins are (play-field x, world y); an aim from a
// world point subtracts cameraY to meet the ships' screen y. Integer
// quotients truncate, remainders take the dividend's sign.
#include <cstdlib>

#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/players.h"
#include "game/stages/stage4/valtier_parts.h"

namespace {

using namespace valtier_names;

// The bullet pool's bound of the run (never beyond the pool).
int BulletLimit() {
  if (enemyBulletLimit > EnemyBulletCapacity) return EnemyBulletCapacity;
  return enemyBulletLimit < 0 ? 0 : enemyBulletLimit;
}

// The first free bullet from start upward (below the limit), or -1.
int FreeBulletFrom(int start) {
  const int limit = BulletLimit();
  for (int i = start < 0 ? 0 : start; i < limit; ++i) {
    if (enemyBullet.state[i] == 0) return i;
  }
  return -1;
}

// The highest free bullet from top down to index 1, or -1.
int FreeBulletDownFrom(int top) {
  if (top >= EnemyBulletCapacity) top = EnemyBulletCapacity - 1;
  for (int i = top; i >= 1; --i) {
    if (enemyBullet.state[i] == 0) return i;
  }
  return -1;
}

// Bullet i placed r pixels out from (x, y) along its angle.
void PlaceAt(int i, Real x, Real y, Real r, Real angle, Real speed, int type, int param) {
  PlaceBullet(i, x + r * Cos(angle), y + r * Sin(angle), angle, speed, type);
  enemyBullet.param[i] = param;
}

// ---- The cannons ----

// Muzzle offsets of the 24 cannon directions.
constexpr int kMuzzleX[24] = {1, 4, 9, 19, 26, 32, 39, 45, 51, 58, 68, 74, 77, 75, 68, 59, 53, 46, 39, 31, 24, 18, 9, 2};
constexpr int kMuzzleY[24] = {20, 15, 15, 13, 11, 13, 15, 14, 11, 13, 14, 16,
                              21, 28, 34, 40, 45, 47, 47, 47, 45, 39, 34, 27};

// The midship cannon works only in the section's first life; the bow cannon
// while the bow core has hit points (also once the hull phase switched it off).
bool CannonWorks(int i) {
  if (i == 0) return enemy.hitPoints[Midship] > 0 && midshipLife == 0;
  return enemy.hitPoints[Bow] > 0;
}

bool CannonAllowed(int i, int t, int side, const DifficultyTerms& d) {
  if (399 < t && t < 1080 + 30000 * i * (1 - d.X)) return true;
  if (i == 0) return 1859 < t && t < 2400;
  if (d.X == 0 || t <= 2300) return false;
  // On Extreme the bow cannon also fires at a ship close to the bow.
  const Real dx = player.x[side] - (ValtierX() + R(251));
  const Real dy = player.y[side] - (ValtierY() - cameraY + R(244));
  return dx * dx + dy * dy < R(110 * 110);
}

// A fan of the cannon: h + 5 fans a period, the centre the quantised
// direction swept by the phase, the sweep changing side every period.
void FireCannonFan(int i, int f, int phase, int kind, const DifficultyTerms& d) {
  const int n = ((d.X - d.E) * 2 - d.N) * 2 - (3 - (d.E + d.V) * 2 - d.N) * i + 7;
  const Real s = Real(0.04) * R(i) + Real(0.25) - Real(0.01) * R(d.V) + Real(0.15) * R(d.N) + Real(0.3) * R(d.E) -
                 Real(0.1) * R(d.X);
  const Real centre = R(f + 12) * kTwoPi / R(24);
  const Real sweep = R(1 - 2 * kind) * R(phase) * (Real(0.007) - Real(0.0022) * R(i)) *
                     (Real(0.2) * R(d.V) + Real(1) - Real(0.15) * R(d.N) - Real(0.3) * R(d.E));
  const int bx = TruncInt(ValtierX()) + 408 * i + kMuzzleX[f] - 84;
  const int by = TruncInt(ValtierY()) + 509 * i + kMuzzleY[f] - 156;
  const int type = d.X > 0 ? 308 : 118;
  for (int k = 0; k < n; ++k) {
    const Real angle = R(2 * k) * s - s * R(n - 1) + centre + sweep;
    const Real outer = R(std::abs(k - (n - 1) / 2));
    const Real speed = Real(0.8) * R(d.V) + Real(0.04) * R(phase) + R(i) * (Real(1.1) - Real(0.35) * outer) +
                       Real(3.9) - Real(0.3) * R(d.N) - Real(0.6) * R(d.E);
    FireBulletParam(R(bx), R(by), R(4), angle, speed, type, 0);
  }
}

// ---- Volleys of the bow and the midship section ----

// The aim origin (world) and the muzzle (integers) of volley point j.
struct VolleyPoint {
  Real aimX, aimY;
  int x0, y0;
};

VolleyPoint BowVolleyPoint(int j, int v, int w, int m) {
  const int x = TruncInt(ValtierX());
  const int y = TruncInt(ValtierY());
  return {ValtierX() + R(280 + 48 * j), ValtierY() + R(331 - 25 * j),
          x + 67 * j + (36 * v - 12 * v * j) / (m - 1) + w * (17 - 25 * j) + 252,
          y + (30 * v + 6 * v * j) / (m - 1) - 2 * w + 15 * w * j - 35 * j + 316};
}

VolleyPoint MidshipVolleyPoint(int j, int v, int w, int) {
  const int x = TruncInt(ValtierX());
  const int y = TruncInt(ValtierY());
  return {ValtierX() + R(-54 + 62 * j), ValtierY() + R(-67 - 37 * j),
          x + w + 10 * w * j + (26 * v - 20 * v * j) / 2 + 69 * j - 67,
          y + (14 * v + 12 * v * j) / 2 + 14 * w - 6 * w * j - 38 * j - 79};
}

// The volley of cycle position a from the row's two points: speed steps
// from EX to lastStep, aimed at the row's side; the homing bullets carry
// the row's target side and their turn in param.
void FireVolley(int row, int a, int lastStep, VolleyPoint (*point)(int, int, int, int)) {
  const DifficultyTerms d = SecondGenerationTerms();
  const int v = (a - 17) / 4;
  const int w = (a % 4) / 2;
  const int m = 4 - d.E - d.N;
  const int side = AimSide(row);
  const int tp = enemy.targetPlayer[row];
  const int turn = (m - 1) / 2 - v + 4;
  const int type = d.X > 0 ? 368 : 67;
  for (int j = 0; j < 2; ++j) {
    const VolleyPoint p = point(j, v, w, m);
    const Real aim = AngleToSide(side, p.aimX, p.aimY - cameraY);
    for (int s = d.X; s <= lastStep; ++s) {
      const Real speed = Real(0.5) * R(s) + Real(0.8) * R(d.X) + Real(1);
      const int param = (tp + ((turn > 0 ? turn : 0) * 500 + s + 6) * 20) * (1 - d.X) + d.X * tp * 100;
      FireBulletParam(R(p.x0), R(p.y0), R(5), aim, speed, type, param);
    }
  }
}

// The bow's hatch cycle runs from t 383, before the bow turns alive at 400,
// so that its first volley comes at 401; only the firing needs the bow.
void RunBowVolleys(int t, const DifficultyTerms& d) {
  if (t <= 382) return;
  int& timer = bossAttackTimers[BowHatchTimer];
  if (t == 383) timer = 1;
  const int a = t >= 2275 ? (t - 2275) % 85 : (t - 383) % 85;
  if (a == 0 && (t < 660 || (2275 <= t && t < 3000))) {
    timer = 1;
    FlipEnemyTargetPlayer(Bow);
  }
  if (timer > 0 && a == 55) timer = 10000;
  if (enemy.alive[Bow] > 0 && timer > 0 && 16 < a && a < 33 - 4 * (d.E + d.N) && a % 2 == 0) {
    FireVolley(Bow, a, d.V - d.E - d.N + 1, BowVolleyPoint);
  }
}

// The bow's two-way spread, one burst a period (four on Extreme).
void RunBowSpread(int t, const DifficultyTerms& d) {
  if (enemy.alive[Bow] <= 0 || d.E > 0) return;
  const int period = 20 * d.N + 40 * d.E - 35 * d.V + 100;
  const int p = t + 80 * d.X - 2370;
  if (p < 0 || (p % period) % 6 != 0) return;
  const int b = (p % period) / 6;
  if (b >= 3 * d.X + 1) return;
  const int rays = 3 * d.X + 6 * d.V - 4 * d.N + 14;
  const Real step = Real(0.055) * R(d.N) + Real(0.1) - Real(0.015) * R(d.V);
  const int type = d.X > 0 ? 351 : 52;
  const struct {
    int dx, dy;
    Real base;
  } origins[2] = {{211, 328, Real(2.0707963267948966)}, {332, 247, Real(-0.16)}};
  for (const auto& o : origins) {
    const Real ox = ValtierX() + R(o.dx);
    const Real oy = ValtierY() + R(o.dy);
    for (int q = 0; q < d.X + rays; ++q) {
      const int spread = 1 - rays + 2 * q;
      const int g = 2 * d.X * rays - 2 * d.X * q;
      for (int l = 0; l <= 1 - d.N - d.X; ++l) {
        const Real phi = step * R(spread);
        const Real ex = Real(14.615384615384613) * Cos(phi);
        const Real ey = Real(19) * Sin(phi);
        const Real rad = Sqrt(ex * ex + ey * ey);
        const Real angle = Atan2(ey, ex) + o.base;
        const Real speed = ((Real(0.015) * R(d.V) + Real(0.055)) * R(l) + Real(0.4) * R(d.V) + Real(1) -
                            Real(0.1) * R(d.N) + (Real(2) - Real(0.6) * R(b)) * R(d.X)) *
                           rad * Real(0.1);
        const int param = TruncInt(speed * Real(1000) * R(1 - d.X) + R(g));
        FireBulletParam(ox, oy, rad, angle, speed, type, param);
      }
    }
  }
}

// The midship section's spread of its second life, from both volley points.
void FireMidshipSpread(const DifficultyTerms& d) {
  const int count = 3 * d.V + 22 * d.X - 4 * d.N + 13;
  const int side = AimSide(Midship);
  const Real gap = Real(0.1) - Real(0.02) * R(d.V) + Real(0.07) * R(d.N) - Real(0.06) * R(d.X);
  const Real speed = Real(2) * R(d.X) + Real(0.5) * R(d.V) + Real(0.65);
  for (int j = 0; j < 2; ++j) {
    const Real ox = ValtierX() + R(-54 + 62 * j);
    const Real oy = ValtierY() + R(-67 - 37 * j);
    const Real aim = AngleToSide(side, ox, oy - cameraY);
    for (int q = 0; q < count; ++q) {
      FireBulletParam(ox, oy, R(10), aim + gap * R(1 - count + 2 * q), speed, d.X > 0 ? 305 : 135, d.V + 2);
    }
  }
}

void RunMidshipVolleys(int t, const DifficultyTerms& d) {
  if (enemy.alive[Midship] <= 0 || t <= 749) return;
  int& timer = bossAttackTimers[MidshipHatchTimer];
  const int a = (t - 750) % (20 * d.N + 40 * d.E + 80);
  if (a == 0 && (t < 1000 || (1649 < t && t < 1800 && enemy.alive[Aft] <= 0) || (1799 < t && t < 2300))) {
    timer = 1;
    FlipEnemyTargetPlayer(Midship);
  }
  if (timer > 0 && a == 50) timer = 10000;
  if (timer > 0 && 16 < a && a < 29 && a % 2 == 0) {
    // One more speed step in the second life, except on Easy and Normal.
    FireVolley(Midship, a, d.V + (1 - d.E - d.N) * (midshipLife / 2) - d.E - d.N + 1, MidshipVolleyPoint);
  }
  if (midshipLife == 2 && timer > 0 && a == 23 && d.E == 0) FireMidshipSpread(d);
}

// ---- The stern's spirals ----

void FireSternSpiral(const DifficultyTerms& d) {
  const int cols = 2 * d.V - d.E + 4;
  const int per = d.X + 3;
  const int type = d.X > 0 ? 325 : 29;
  for (int z = 0; z < 2; ++z) {
    const Real base = (Real(0.028) * R(d.X) + Real(0.019)) * R(playFrame) + R(z) * kPi;
    const Real extra = R(z * d.X) * kPi / R(4);
    const Real turn = (Real(1) - Real(0.33) * R(d.V) + Real(0.03) * R(d.X)) * (Real(0.062) - Real(0.004) * R(z));
    const Real speed = R(z) * (Real(0.9) - Real(0.2) * R(d.N) - Real(0.4) * R(d.E)) + Real(4.2) - Real(0.3) * R(d.X) +
                       Real(0.8) * R(d.V) - Real(0.3) * R(d.N) - Real(0.6) * R(d.E);
    for (int c = 0; c < cols; ++c) {
      for (int k = 0; k < per; ++k) {
        const int ox = z == 0 ? 8 * k / (per - 1) + 24 * c / (cols - 1) - 394
                              : 16 * k / (per - 1) + 36 * c / (cols - 1) - 357;
        const int oy = z == 0 ? 36 * c / (cols - 1) - 12 * k / (per - 1) - 399
                              : 2 * k / (per - 1) + 30 * c / (cols - 1) - 430;
        const Real angle = turn * R(c) + kTwoPi * R(k) / R(per) + extra + base;
        FireBulletParam(ValtierX() + R(ox), ValtierY() + R(oy), R(8), angle, speed, type, 0);
      }
    }
  }
}

void RunSternSpirals(int t, const DifficultyTerms& d) {
  if (enemy.alive[Stern] <= 0) return;
  int& timer = bossAttackTimers[SternHatchTimer];
  if (timer > 0) timer += 1;
  if (t == 1050) {
    timer = 1;
    return;
  }
  if (t == 1660) {
    timer = 10000;
    return;
  }
  const int period = (d.N + 2 * d.E) * 3 - 8 * d.X - d.V + 11;
  if (29 < timer && timer < 10000 && (timer - 30) % period == 0) FireSternSpiral(d);
}

// ---- The aft section's rings and fans ----

// Rings of two emitters; they take the highest free bullets below the limit.
void FireAftRings(int g, const DifficultyTerms& d) {
  const int q = 25 * (d.E + d.N) - 9 * d.V + 33;
  for (int e = 0; e < 2; ++e) {
    if (g % q != e * (q / 2)) continue;
    const Real ex0 = ValtierX() + R(-212 + 162 * e);
    const Real ey0 = ValtierY() + R(-195 - 86 * e);
    const int n = 2 - d.E + e * d.V;
    const Real speed = Real(0.2) * R(d.V) + Real(0.7) * R(e) + Real(4.7) - Real(0.2) * R(d.N) - Real(0.4) * R(d.E);
    for (int k = 0; k < n; ++k) {
      const Real a = kTwoPi * R(k) / R(n) + R(1 - 2 * e) * R(playFrame) * Real(0.02);
      const Real ex = Real(14) * Cos(a);
      const Real ey = Real(10) * Sin(a);
      const Real rad = Sqrt(ex * ex + ey * ey);
      const Real angle = Atan2(ey, ex) - Real(0.5667);
      const int i = FreeBulletDownFrom(BulletLimit() - 10);
      if (i >= 0) PlaceAt(i, ex0, ey0, rad, angle, speed, 138, (e + k) % 2);
    }
  }
}

void FireAftFans(int g, const DifficultyTerms& d) {
  const int gap = d.X + 2;
  const int span = (5 - d.X) * gap;
  const int p = g % span;
  const int b = g / span;
  if (p % gap != 0 || p / gap >= 5 - 2 * d.E - d.N - d.X) return;
  const Real speed = (Real(0.024) * R(d.V) + Real(0.12) - Real(0.02) * R(d.N) - Real(0.04) * R(d.E) -
                      Real(0.1) * R(d.X)) * R(p) +
                     Real(0.8) * R(d.V) + Real(5.1) - Real(0.5) * R(d.N) - R(d.E) + Real(2.5) * R(d.X);
  const int type = d.X > 0 ? 354 : 130;
  for (int r = 0; r < 2; ++r) {
    const int sg = 1 - 2 * r;
    const int param = d.X * ((b * (b + (b * b) % 17 + r)) % 20);
    for (int m = 0; m < 2 * d.X + 2; ++m) {
      const Real gp = R((d.X > 0 ? m : b) % 4) - Real(1.5);
      const Real px = ValtierX() + R(-217 + 162 * r) + Real(8) * gp * R(sg);
      const Real py = ValtierY() + R(-200 - 86 * r) - Real(5) * gp * R(sg) + R((1 - d.X) * (6 - 9 * m));
      for (int o = -d.X; o <= d.X; o += 2) {
        const Real angle = Real(0.15) * R(d.X * o) + R(sg) * (Real(0.1) - Real(0.1) * gp) +
                           R((1 - d.X) * (1 - 2 * m)) * Real(0.018) + Real(0.797);
        FireBulletParam(px, py, R(10 + 4 * d.X), angle, speed, type, param);
      }
    }
  }
}

void RunAftFire(int t, const DifficultyTerms& d) {
  if (enemy.alive[Aft] <= 0) return;
  int& timer = bossAttackTimers[AftHatchTimer];
  if (timer > 0) timer += 1;
  const int open = 1630 - 50 * d.X;
  if (enemy.alive[Stern] <= 0 && 1049 < t && t < open && timer == 0) timer = 1;
  if (t == open && timer == 0) timer = 1;
  const int g = timer - 40;
  if (t >= 1925 - 30 * d.X && g % 10 == 9 && timer <= 9999) {
    timer = 10000;
    return;
  }
  if (timer > 10034) timer = 0;
  if (!(39 < timer && timer < 10000)) return;
  if (d.X == 0) FireAftRings(g, d);
  FireAftFans(g, d);
}

// ---- The hull's fire ----

// Four emitters, each sweeping two arms about their pivots.
void FireHullSweep(int timer, const DifficultyTerms& d) {
  const int q = 9 * (d.N + 2 * d.E) - 2 * d.V + 19;
  const Real x = ValtierX();
  const Real y = ValtierY();
  for (int e = 0; e < 4; ++e) {
    const int n = timer - 80 + e * (6 * (d.N + d.E) - 3) * (d.N + 2 * d.E + 1);
    if (n < 0 || (n % q) % 3 != 0 || (n % q) / 3 >= 4 - d.E - d.N) continue;
    const int f = n % q;
    const int z = ((n / q) % 2) * d.E;
    for (int a = 0; a < 2; ++a) {
      const Real theta = R(a) * kPi + R(playFrame) * Real(0.04) - R(f) * Real(0.031);
      const Real sweepX = x + R(-29 + 137 * a) + Real(212) * Cos(theta);
      const Real sweepY = y + R(38 - 104 * a) + Real(212) * Sin(theta);
      for (int u = d.E * z; u <= d.E * (z - 1) + 1; ++u) {
        const Real ox = x + R(-78 + 132 * a + 43 * e - 15 * e * a + u * (-10 + 25 * a));
        const Real oy = y + R(-26 - 95 * a + 35 * e + 11 * e * a + u * (22 - 8 * a));
        // The sweep point's y is a screen y, the origin's a world y.
        const Real angle = Atan2(oy - (sweepY - cameraY), ox - sweepX) - Real(0.08) * R(d.V * u);
        const Real speed = Real(0.4) * R(f / 3) + Real(0.75) * R(u) + Real(0.25) * R(a) + R(d.V) + Real(4.7) -
                           Real(0.6) * R(d.N) - Real(1.2) * R(d.E);
        FireBulletParam(ox, oy, R(10), angle, speed, 68, 0);
      }
    }
  }
}

// Extreme: bursts of two rows of four columns every 6 frames; row 0 takes
// bullets from index 150 up, row 1 from index 0.
void FireHullExtreme(int timer) {
  const int f = (timer - 60) % 48;
  if (f % 6 != 0) return;
  const int b = f / 6;
  const Real x = ValtierX();
  const Real y = ValtierY();
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 4; ++c) {
      for (int j = 0; j < 2; ++j) {
        const int slot = FreeBulletFrom(r == 0 ? 150 : 0);
        if (slot < 0) continue;
        const int q = 2 * c + j;
        const int q1 = q > 1 ? q : 1;
        const int h = ((r % 5) * 3 + 37) * (playFrame % 57) + (scoreSeed % 873 + 57 * slot + j * c) % 35 +
                      (slot + 33) * (slot + 31) + (sceneFrame % 25) * (17 + 16 * r) + scoreSeed % 73;
        const Real angle = R(2 * c - 3) * Real(0.015) + Real(0.578) - Real(0.118) * R(r) + R(h % 100) * Real(0.0002) -
                           Real(0.01);
        const Real ox = x + R(-78 + 132 * r + c * (43 - 15 * r) + j * (-10 + 25 * r));
        const Real oy = y + R(-26 - 95 * r + c * (35 + 11 * r) + j * (22 - 8 * r));
        const int param = timer >= 115 && timer >= 36 * q1 + 79 ? q1 : 0;
        PlaceAt(slot, ox, oy, Real(10.5), angle, Real(4) + Real(0.34) * R(b), 380, param);
      }
    }
  }
}

void RunHullFire(const DifficultyTerms& d) {
  if (enemy.alive[Hull] <= 0) return;
  int& timer = bossAttackTimers[HullAttackClock];
  timer += 1;
  if (sceneFrame >= bossTimeLimit && timer < 10000) timer = 10000;
  if (timer < (4 - d.X) * 20 || timer >= 10000) return;
  if (d.X > 0) {
    FireHullExtreme(timer);
  } else {
    FireHullSweep(timer, d);
  }
}

}  // namespace

int RunValtierCannon(int i) {
  if (!CannonWorks(i)) return -1;
  const DifficultyTerms d = SecondGenerationTerms();
  const int t = setPieceTimer;
  const int side = SideOf((2 - playerCount) * firstPlayer + (playerCount - 1) * i);
  const bool allowed = CannonAllowed(i, t, side, d);
  const int cx = TruncInt(ValtierX()) + 408 * i - 48;
  const int cy = TruncInt(ValtierY()) + 509 * i - 136;
  const Real aim = Atan2(player.y[side] - (R(cy) - cameraY), player.x[side] - R(cx));
  Real& angle = cannonAngle[i];
  if (t == 0) angle = aim;
  const int h = (d.V + d.X + i - d.E) * 2 - d.N;
  const int period = 43 + 33 * i;
  const int u = t + 292 * i + 68;
  const int phase = u % period;
  const int kind = (u / period) % 2;
  if (phase >= 3 * (h + 6) * (allowed ? 1 : 0) && bossPhase < ValtierDestroyed) {
    angle = WrapNear(angle, aim, kTwoPi, kPi);
    angle = StepToward(angle, aim, Real(0.08));
  }
  // The direction frame of the sprite and the muzzle.
  const int turns = TruncInt((kTwoPi + angle + Real(3.271592653589793)) / kTwoPi * R(-24));
  int f = WrapSub(24, turns) % 24;
  if (f < 0) f += 24;
  if (allowed && phase < 3 * (h + 5) && phase % 3 == 0 && bossPhase < ValtierDestroyed && cx <= 659 && 1 <= cy &&
      cy <= 559) {
    FireCannonFan(i, f, phase, kind, d);
  }
  return f;
}

void RunValtierAttacks() {
  const DifficultyTerms d = SecondGenerationTerms();
  const int t = setPieceTimer;
  RunBowVolleys(t, d);
  RunBowSpread(t, d);
  RunMidshipVolleys(t, d);
  RunSternSpirals(t, d);
  RunAftFire(t, d);
  RunHullFire(d);
}
