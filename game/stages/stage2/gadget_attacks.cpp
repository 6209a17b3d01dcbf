// Gadget's bullet patterns. First form: ring bursts from under the hull, the
// two guns' aimed volleys, bursts and fans, and fan volleys from a fixed
// emitter, each family switched on by the attack cycle. Second form: two
// counter-rotating spiral arms from an emitter under the craft, a ring once
// a period, and twin shots from the front. Every family stops, with its
// timer, once the core has reached its time limit.
//
// Terms: E, N, V, X are the Easy, Normal, Very Hard and Extreme flags (none
// set is Hard), I the boss intensity; every remainder and division truncates
// toward zero. Bullets take a play-field x and a world y; the craft's bob is
// in every origin.
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/players.h"
#include "game/stages/stage2/gadget_parts.h"

namespace {

constexpr int Core = GadgetCoreRow;

struct Terms {
  int E, N, V, X, I;
};

Terms CurrentTerms() {
  const DifficultyTerms d = SecondGenerationTerms();
  return {d.E, d.N, d.V, d.X, bossIntensity};
}

// One bullet; returns its entry, or -1 when the pool is full (the volley goes on).
int Fire(int type, Real x, Real y, Real angle, Real speed, int param) {
  const int i = SpawnEnemyBullet(type, x, y, angle, speed);
  if (i >= 0) enemyBullet.param[i] = param;
  return i;
}

// The same with the bullet placed r pixels along its angle from the point.
void FireFrom(int type, Real x, Real y, Real r, Real angle, Real speed, int param) {
  Fire(type, x + r * Cos(angle), y + r * Sin(angle), angle, speed, param);
}

int Side() { return SideOf(bossAuxFlag); }

// ---- First form ----

// Two rings (one on every difficulty but Extreme) under the hull.
void FireRingBursts(const Terms& k) {
  int& t4 = bossAttackTimers[RingBurstTimer];
  if (t4 <= 0 || !GadgetInTime()) return;
  const int n = 7 + k.N + 2 * k.E;
  const int P = 5 * n;
  const int t = t4 - 35;
  const int R = 15 * k.X + 5 + (2 - k.E - k.N) * (t / P) + k.I + 2 * (k.V - k.E);
  if (t >= 0 && t < 260 && t % P == 0 && R > 0) {
    const int w = k.X > 0 ? 0 : (t % (10 * n)) / P;
    const int hash = ((playFrame % 23) * (sceneFrame % 22) * 3 + (scoreSeed % 31) * t4 + TruncInt(GadgetY()) % 34) % 100;
    const Real r = Real(hash) * kTwoPi * Real(0.01) / Real(R);
    const int type = 209 + 126 * k.X;
    const int firstRing = w;
    const int lastRing = k.X > 0 ? 1 : w;
    for (int j = firstRing; j <= lastRing; ++j) {
      const Real cx = GadgetX() - Real(125) + Real(86 * (1 - j));
      const Real cy = GadgetY() - Real(50) + gadgetBob - Real(27 * (1 - j));
      for (int i = 0; i < R; ++i) {
        const Real a = Real(i) * kTwoPi / Real(R) + r;
        const int param = (1 - 2 * w) * ((18000 + 3600 * i) / R);
        for (int s = 0; s <= k.V; ++s) {
          if (k.X > 0) {
            // Placed on a 30-px circle and left to the type's own motion.
            const Real e = Real(param) * kTwoPi / Real(3600);
            Fire(type, cx + Real(30) * Cos(e), cy + Real(30) * Sin(e), a, Real(0), param);
          } else {
            const Real speed = Real(0.6) * Real(s) +
                               (Real(0.007) - Real(0.001) * Real(k.N) - Real(0.006) * Real(k.E)) * Real(t) + Real(3.6);
            FireFrom(type, cx, cy, Real(10), a, speed, param);
          }
        }
      }
    }
  }
  t4 += 1;
  if (t4 >= 340) t4 = 0;
}

struct Gun {
  int g;
  Real x, y;  // play-field x, world y
  Real q;     // the firing direction: the gun angle on one of 24 steps
};

bool Gun1InWindow(const Terms& k) {
  const int t3 = bossAttackTimers[GunVolleyTimer];
  const int u = (t3 - 30) % 72;
  return t3 > 29 && 0 <= u && u < 20 * k.X + 2 * (3 * k.V + 15);
}

// Places gun g, aims it and turns it; returns it with its firing direction.
Gun AimGun(int g, const Terms& k) {
  const int t4 = bossAttackTimers[RingBurstTimer];
  const int bx = TruncInt(GadgetX());
  const int by = TruncInt(GadgetY()) + TruncInt(gadgetBob);
  const int gx = t4 > 0 ? bx - 16 * g + 36 : bx + 146 * g - 126;
  const int gy = t4 > 0 ? by + 110 * g - 23 : by + 137 * g - 50;
  // During the ring bursts gun 0 aims at side bossSide and gun 1 at the other.
  const int s = t4 > 0 ? (1 - Side()) * g + (1 - g) * Side() : enemy.targetPlayer[Core];
  const int side = playerCount >= 2 ? SideOf(s) : SideOf(firstPlayer);
  Real aim = Atan2(player.y[side] - (Real(gy) - cameraY), player.x[side] - Real(gx));
  if (g == 0 && bossAttackTimers[FanVolleyTimer] > 0) aim = Real(0.2);
  Real& angle = bossAimAngles[g + 2];
  if (GadgetAge() < 110) {
    aim = Real(0.2);
    angle = Real(0.2);
  }
  angle = WrapUpThenDown(angle, aim);
  if (!(g == 1 && Gun1InWindow(k))) angle = StepToward(angle, aim, Real(0.08));
  const int d = (24 - TruncInt(Real(-24) * (angle + kTwoPi + Real(3.271592653589793)) / kTwoPi)) % 24;
  return {g, Real(gx), Real(gy), Real(d + 12) * kTwoPi / Real(24)};
}

// Gun 0: fans every q frames in the first 61 of each 100; gun 1: paired
// lines in its window. The timer advances on gun 1's pass.
void FireGunVolleys(const Gun& gun, const Terms& k) {
  int& t3 = bossAttackTimers[GunVolleyTimer];
  if (t3 <= 0 || !GadgetInTime()) return;
  if (gun.g == 0) {
    const int c = (t3 - 1) % 100;
    if (c == 65) FlipEnemyTargetPlayer(Core);
    const int q = 12 * k.E + 2 * (5 * k.N + 10);
    if (c % q != 0 || c >= 61) return;
    const int m = 3 * k.X + 1 + k.V;
    const int j = c / q;
    const Real sp = Real(0.09) * Real(k.N) + Real(0.18) * Real(k.E) + Real(0.21) - Real(0.01) * Real(j) -
                    Real(0.03) * Real(k.I);
    for (int r = 0; r < m; ++r) {
      const int nr = (r % 2 - 1) * k.X - k.N - 2 * k.E + j + k.V + 5 + k.I;
      const Real speed = Real(0.1) * Real(k.I) + (Real(0.5) * Real(r) - Real(1.1)) * Real(k.X) + Real(3.5);
      for (int i = 0; i < nr; ++i) {
        const Real a = gun.q - Real(nr - 1) * sp + Real(2 * i) * sp + Real(2 * r - 1) * Real(0.023) * Real(k.V);
        FireFrom(34 + 272 * k.X, gun.x, gun.y, Real(8), a, speed, 0);
      }
    }
    return;
  }
  if (Gun1InWindow(k)) {
    const int u = (t3 - 30) % 72;
    if (u % (6 - k.X) == 0) {
      const int n = 3 * k.X - k.N + k.V + 2 + k.I;
      const Real sp2 = Real(0.12) * Real(k.E) + (Real(0.0041) - Real(0.003) * Real(k.X)) * Real(u) + Real(0.32) -
                       Real(0.04) * Real(k.I) - Real(0.03) * Real(k.V) - Real(0.1) * Real(k.X);
      for (int s = 1; s >= -1; s -= 2) {
        for (int i = k.E; i < n; ++i) {
          const Real a = gun.q - Real(s * i) * sp2;
          const Real side = a - Real(s) * kHalfPi;
          const int type = i == 0 ? 123 + 193 * k.X : 103 + 213 * k.X;
          Fire(type, gun.x + Real(6) * Cos(a) + Real(4) * Cos(side), gun.y + Real(6) * Sin(a) + Real(4) * Sin(side), a,
               Real(0.3) * Real(k.I) + Real(5) - Real(0.5) * Real(i), 0);
        }
      }
    }
  }
  t3 += 1;
  if (t3 >= 300) t3 = 0;
}

// Paired bursts (not on Easy) and small fans, each gun, while the rings run.
void FireGunBursts(const Gun& gun, const Terms& k) {
  const int t4 = bossAttackTimers[RingBurstTimer];
  if (t4 <= 0 || !GadgetInTime()) return;
  if ((t4 - 1) % (4 - k.X - k.V) == 0 && t4 < 300 && k.E == 0) {
    const int w = 38 - 9 * k.V - 16 * k.X;
    int u = (t4 - 1) % (2 * w);
    if (u >= w) u = 2 * w - u;
    const Real sp3 =
        Real(u) * (Real(0.012) - Real(0.003) * Real(k.N)) + Real(0.1) * Real(k.N) + Real(0.8) - Real(0.1) * Real(k.I);
    for (int i = 0; i < 2; ++i) {
      const int s = 1 - 2 * i;
      const Real a = gun.q - sp3 + Real(2 * i) * sp3;
      const Real off = gun.q - Real(1.5) * Real(s);
      Fire(36 + 289 * k.X, gun.x + Real(8) * Cos(a) + Real(3) * Cos(off), gun.y + Real(8) * Sin(a) + Real(3) * Sin(off),
           a, Real(3.8) * Real(k.X) + Real(1.3) * Real(k.V) + Real(8.4), 0);
    }
  }
  if (t4 > 49 && (t4 - 50) % 76 == 0) {
    const Real sp4 = Real(0.005) * Real(k.V) + Real(0.014);
    const int n4 = 2 * (k.X - k.E) - k.N - k.V + 5 + k.I;
    for (int r = 0; r < n4; ++r) {
      for (int s = 0; s <= 2 * k.V; ++s) {
        const Real a = Real(0.6) * Real(s) + gun.q - Real(n4 - 1) * sp4 + Real(2 * r) * sp4 - Real(0.6) * Real(k.V);
        FireFrom(3 + 300 * k.X, gun.x, gun.y, Real(8), a, Real(0.1) * Real(k.V) + Real(k.X) + Real(4.6), 0);
      }
    }
  }
}

// Fans down the slope from a fixed emitter; each run ends by flipping bossSide.
void FireFanVolleys(const Terms& k) {
  int& t5 = bossAttackTimers[FanVolleyTimer];
  if (t5 <= 0 || !GadgetInTime()) return;
  const int c5 = t5 - 38;
  if (0 <= c5 && c5 < 26 * (k.X + 2) + 20 * k.V + 8 * k.I && c5 % (2 * (k.E - k.X) + 4) == 0) {
    const Real base = Real(0.350970793);
    int n5 = (c5 / 3) % 4 + 4 * (2 - k.E) - 3 * k.N + k.V;
    Real sp5 = Real(0.1) - Real(0.01) * Real(k.I) - Real(0.01) * Real(k.V) -
               Real(n5 - 8) * (Real(0.06) - Real(0.02) * Real(k.V)) / Real(3);
    if (k.X > 0) {
      n5 = 12;
      sp5 = Real(0.047) - Real(0.0003875) * Real(c5);
    }
    const Real x = Real(TruncInt(GadgetX()) + 37) + Real(15) * Cos(base);
    const Real y = Real(TruncInt(GadgetY()) + TruncInt(gadgetBob) - 23) + Real(15) * Sin(base);
    for (int i = 0; i < n5; ++i) {
      const Real a = base - Real(n5 - 1) * sp5 + Real(2 * i) * sp5 +
                     Real(1 - 2 * Side()) * (Real(0.3) - Real(0.005) * Real(c5)) * Real(k.X);
      Fire(37 + 297 * k.X, x, y, a, Real(0.05) * Real(c5) + Real(3.2), 201);
    }
  }
  t5 += 1;
  if (t5 >= 2 * (3 * k.X + 54)) {
    bossAuxFlag = SideOf(1 - Side());
    t5 = 0;
  }
}

// ---- Second form ----

// A bullet of angle a leaves a flat ellipse under the craft.
void FireFromEllipse(int type, Real a, Real speed) {
  const Real ex = GadgetX() - Real(38);
  const Real ey = GadgetY() - Real(81) + gadgetBob;
  const Real x = ex + (Real(82) * Cos(a) + Real(0.40298507462686567) * Real(36) * Sin(a)) + Real(7) * Cos(a);
  const Real y = ey + Real(36) * Sin(a) + Real(7) * Sin(a);
  SpawnEnemyBullet(type, x, y, a, speed);
}

void FireSpirals(const Terms& k) {
  int& t0 = bossAttackTimers[SpiralTimer];
  if (t0 <= 0 || !GadgetInTime()) return;
  const int c1 = bossCounters[GadgetSecondFormCounter];
  const int P0 = 50 - 8 * k.V - 6 * k.X;
  const int c = (t0 - 1) % P0;
  const int L = (k.X + 3) * P0;
  // The pause before the second stage holds the timer for up to 40 frames.
  if (L + 154 <= c1 && c1 < L + 194 - 6 * (k.E + k.N)) t0 -= 1;
  const int f = t0 >= L ? 1 : 0;
  const Real rot = Real(1 - 2 * f) * Real(0.0056) * Real(1 - 2 * Side());
  bossAimAngles[0] += rot;
  bossAimAngles[1] -= rot;
  const int n0 = (5 - 2 * (k.V + k.N + 2 * k.E)) * f + 2 * (3 * k.X - k.E) - k.N + 5;
  const int every = 2 * (3 - k.X);
  if (0 <= c && c < (10000 * k.X + 6) * f + 13 + 6 * k.V && c % every == 0 && n0 > 0) {
    const Real speed = Real(0.5) * Real(f) + Real(0.6) * Real(k.X) + Real(0.35) * Real(k.V) + Real(4.3);
    for (int j = 0; j <= f * k.V; ++j) {
      for (int i = 0; i < n0; ++i) FireFromEllipse(35 + 269 * k.X, Real(i) * kTwoPi / Real(n0) + bossAimAngles[j], speed);
    }
  }
  if (c == 36 && t0 >= P0 && k.X == 0) {
    const int n = ((k.V - k.N) * 4 + 8 - 6 * k.E) * f + 3 * k.V + 15 - 4 * (k.N + 2 * k.E);
    const Real turn = Real(WrapMul(t0, t0) % 100) * kTwoPi * Real(0.01) / Real(n);
    const Real speed = Real(0.5) * Real(f) + Real(0.4) * Real(k.V) + Real(3.3);
    for (int i = 0; i < n; ++i) FireFromEllipse(34, Real(i) * kTwoPi / Real(n) + turn, speed);
  }
  t0 += 1;
}

void FireTwinShots(const Terms& k) {
  int& t1 = bossAttackTimers[TwinShotTimer];
  if (t1 <= 0 || !GadgetInTime() || k.E != 0) return;
  const int P1 = 73 * k.N - 7 * k.V + 80;
  const int c = (t1 - 1) % P1;
  int v = 3 * k.X + 2 + (t1 - 1) / P1;
  if (v > 3 * k.X - k.N + 4 + k.V) v = 3 * k.X + 2 * (2 - k.N) + k.V;
  const int every = 2 * (3 - k.X);
  if (0 <= c && c < every * v && c % every == 0) {
    const int t0 = bossAttackTimers[SpiralTimer];
    for (int i = 0; i < 2; ++i) {
      // The angle hashes the entry the bullet takes.
      const int s = FindFreeEnemyBullet();
      if (s < 0) continue;
      const int hash = ((playFrame % 38) * (sceneFrame % 28) * 3 + (scoreSeed % 39) * t0 + s % 38 + t1 % 39) % 40;
      const Real a = Real(hash) * Real(0.01) + Real(0.2);
      int param = Side() == 0 ? i : 1 - i;
      if (k.X > 0) param = TruncInt(Real(param * 1000) + Real(60) + Real(0.8) * Real(c));
      PlaceBullet(s, GadgetX() + Real(166) + Real(53 * i) + Real(10) * Cos(a),
                  GadgetY() + gadgetBob + Real(146) - Real(22 * i) + Real(10) * Sin(a), a, Real(3.1), 215 + 121 * k.X);
      enemyBullet.param[s] = param;
    }
  }
  t1 += 1;
}

}  // namespace

void FireGadgetFirstFormVolleys() {
  const Terms k = CurrentTerms();
  FireRingBursts(k);
  for (int g = 0; g < 2; ++g) {
    const Gun gun = AimGun(g, k);
    FireGunVolleys(gun, k);
    FireGunBursts(gun, k);
    if (g == 0) FireFanVolleys(k);
  }
}

void FireGadgetSecondFormVolleys() {
  const Terms k = CurrentTerms();
  FireSpirals(k);
  FireTwinShots(k);
}
