// Bale's bullet attacks and missile launches. Each attack is one of
// bossAttackTimers: Bale's clocks start it by writing 1; while above 0 it runs
// a frame and adds 1; it stops by writing 0 itself. Nothing fires once the
// time limit is reached.
//
// First life (on c0): the aimed fans of the two nose guns, the spirals of the
// six barrels, the guns' fans, the missile launcher of the charge and the
// rings and fans of the return. Second life (on c1): the barrels' curtain
// and the missile salvo from the wing tips and the centre bay.
//
// Fire points are world points (x unchanged, the screen y + cameraY); aims
// are taken from the same points in screen coordinates.
#include <initializer_list>

#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/engine/enemy_bullets.h"
#include "game/stages/stage5/bale_parts.h"

namespace {

using namespace bale_names;

// A fire point: x and the screen y (the bob included).
struct Point {
  // Fire points keep screen y; Shoot converts it to world y.
  Real x, sy;
};

// Each fire point is Bale's point plus the offset plus the current bob. Guns sit at x ±46. The
// barrels of side +1 sit at x -136, -110, -82 and y -16, -22, -19, and side -1 mirrors x. The side
// points sit at x ±110, y -22.
Point Offset(int dx, int dy) { return {BaleX() + R(dx), BaleY() + R(dy) + BaleBob()}; }
// The nose gun g (0 left, 1 right).
Point Gun(int g) { return Offset(92 * g - 46, 10); }
// The barrel k (0..2) of side s (+1 left, -1 right).
Point Barrel(int s, int k) { return Offset(2 * s * (13 * k + k / 2 - 68), -16 - 6 * k + 9 * (k / 2)); }
// The side point q (0 left, 1 right).
Point SidePoint(int q) { return Offset(220 * q - 110, -22); }

// Adds cameraY so the bullet starts at the world point.
void Shoot(const Point& p, Real r, Real angle, Real speed, int type, int param) {
  FireBulletParam(p.x, p.sy + cameraY, r, angle, speed, type, param);
}

// Aims are taken in screen coordinates.
Real AimFrom(int side, const Point& p) { return AngleToSide(side, p.x, p.sy); }

int Min(int a, int b) { return a < b ? a : b; }

// ---- First life ----

void HeavyFan(const DifficultyTerms& d, int g, int k, int m) {
  const int I = bossIntensity;
  const int limit =
      (d.V + 4 - 3 * d.N - 4 * d.E) * (1 - d.X) * k + 14 + 2 * (10 * d.X - (k / 3 + 1) * d.V - d.E - d.N + I);
  if (m <= 3 || m % 2 != 0 || m >= limit) return;
  if (d.X != 0 && !(m < 13 || m > 18)) return;
  const Point p = Gun(g);
  const Real aim = bossAimAngles[g];
  // count is 3 when d.X is 0. Each bullet is fired for both s, so with d.E 0 the two halves drift
  // apart by (m - 4) * 0.0155 each.
  const int count = (2 * k + 3) * d.X + 3;
  for (int i = 0; i < count; ++i) {
    for (int j = 0; j <= d.V; ++j) {
      for (int s = 1; s >= -1; s -= 2) {
        if (d.X != 0) {
          const Real turn = R(i) / kTwoPi * Real(28.08) + R((36 - m) * 1000);
          const int param = TruncInt(R(-s) * turn);
          Shoot(p, Real(10), aim + R(s) * (Real(0.078) * R(i) + Real(0.2)), Real(10.4), 365, param);
          continue;
        }
        const Real spread = Real(0.136) * R(k) + (Real(0.24) * R(k) + Real(0.25)) * R(j) + Real(0.68);
        const Real sweep = R(s) * R(m - 4) * (Real(0.0155) - Real(0.001) * R(d.E));
        const Real speed = Real(6.2) + Real(0.25) * R(I) - Real(0.01) * R(m) - (Real(0.15) * R(k) + Real(1.9)) * R(j);
        Shoot(p, Real(10), aim + R(i - (count - 1) / 2) * spread + sweep, speed, 129, 20 - 6 * k);
      }
    }
  }
}

void LightFan(const DifficultyTerms& d, int g, int k, int m) {
  const int I = bossIntensity;
  // Fires only when d.X is 0, on even frames from m 0 below a limit. With every term 0 and k 0 the
  // limit is 10, which gives m 0..8. Each side fires 2 * (2 - d.E) bullets around a centre that
  // drifts m * 0.0136 toward its side.
  if (d.X != 0 || m % 2 != 0) return;
  if (m >= (4 - 3 * d.N - 4 * d.E) * k + 10 + 2 * (I - d.V - d.E - d.N)) return;
  const Point p = Gun(g);
  const int perSide = 2 * (2 - d.E);
  const Real w = (Real(0.005) * R(d.V) + Real(0.068)) * R(k) + Real(0.34);
  for (int s = 1; s >= -1; s -= 2) {
    const Real centre = bossAimAngles[g] + R(s * m) * (Real(0.0136) - Real(0.0007) * R(d.V));
    for (int i = 0; i < perSide; ++i) {
      Shoot(p, Real(10), FanAngle(centre, perSide, i, w), Real(4.6) - Real(0.01) * R(m), 50, k);
    }
  }
}

// Four bursts of 80 frames; the guns take turns, each aiming at its own side.
void RunAimedFans(const DifficultyTerms& d) {
  // n is the frame since the start, k the burst (80 frames each) and m the frame within it. On
  // each burst's first frame both guns re-aim, and the target player is flipped before each aim,
  // so the two guns take the two sides.
  int& t = bossAttackTimers[AimedFanTimer];
  if (t <= 0) return;
  const int n = t - 1;
  const int k = n / 80;
  const int m = n % 80;
  for (int g = 0; g < 2; ++g) {
    if (m == 0) {
      FlipEnemyTargetPlayer(Body);
      bossAimAngles[g] = AimFrom(AimSide(Body), Gun(g));
    }
    // Gun 0 fires bursts 0 and 2, gun 1 bursts 1 and 3. At n 320 the guns still re-aim but nothing
    // fires.
    if (k >= 4 || k % 2 != g) continue;
    HeavyFan(d, g, k, m);
    LightFan(d, g, k, m);
  }
  t += 1;
  // Stops itself when t reaches 325.
  if (t >= 325) t = 0;
}

void SpiralVolley(const DifficultyTerms& d, int s, int k, int count) {
  const int f = sceneFrame;
  const Point p = Barrel(s, k);
  // When d.X is nonzero, each bullet gets a hashed h. A non-negative hash gives h 0..49, and the
  // angle is straight down plus or minus up to 1.12; h 25 fires straight down.
  if (d.X != 0) {
    const int mix = 9 * ModTrunc(TruncInt(BaleY()), 14) + 4 * ModTrunc(TruncInt(BaleX()), 25) + ModTrunc(scoreSeed, 27);
    for (int j = 0; j < count; ++j) {
      const int h = ModTrunc(WrapAdd(WrapAdd(mix, (31 + 2 * j) * j), WrapMul(39, f)), 50);
      Shoot(p, Real(6), kHalfPi + R(s) * (Real(0.0448) * R(h) - Real(1.12)), Real(2.2) + Real(0.2) * R(bossIntensity),
            304, 0);
    }
    return;
  }
  // Otherwise the count bullets form an even ring that turns with sceneFrame. Each barrel k is
  // turned a further 2π k / (3 count).
  const Real speed =
      Real(4.2) + Real(0.1) * R(d.V) + Real(0.2) * R(bossIntensity) - Real(0.35) * R(d.N) - Real(0.5) * R(d.E);
  for (int j = 0; j < count; ++j) {
    const Real turn =
        kTwoPi * R(j) / R(count) + (Real(0.005) * R(d.V) + Real(0.01)) * R(f) + kTwoPi * R(k) / R(3 * count);
    Shoot(p, Real(6), R(s) * turn, speed, 8, 0);
  }
}

void RunBarrelSpirals(const DifficultyTerms& d) {
  int& t = bossAttackTimers[BarrelSpiralTimer];
  // Stops from the charge's right turn on. With every term 0: length 20, step 3 and count 3, so
  // volleys go at m 0, 3 and 6 of each 20 frames. When d.X is nonzero only barrel m / step fires,
  // so the barrels fire in turn.
  if (t <= 0 || bossCounters[ChargeClock] >= ChargeTurnRight) return;
  const int I = bossIntensity;
  const int length = 20 + 4 * d.E + 13 * d.N - 7 * d.X - I;
  const int m = (t - 1) % length;
  const int step = 3 + d.X - d.V;
  const int count = 3 - 2 * d.E - d.N;
  if (m < (d.V + 3) * step && m % step == 0) {
    for (int s = 1; s >= -1; s -= 2) {
      for (int k = 0; k < 3; ++k) {
        if (d.X == 0 || m / step == k) SpiralVolley(d, s, k, count);
      }
    }
  }
  t += 1;
  // With every term 0 and dynamicRank below 9, r is 0 and the attack ends after 24 * 20 = 480
  // frames.
  const int r = Min(3, I + 2 * (dynamicRank / 9 + d.V));
  if (t >= (r + 6 * (4 - d.N) + 4 * (4 * d.X - d.E)) * length) t = 0;
}

void RunGunFans(const DifficultyTerms& d) {
  int& t = bossAttackTimers[GunFanTimer];
  // Skipped whenever d.E is nonzero and, like the spirals, from the right turn on.
  if (t <= 0 || bossCounters[ChargeClock] >= ChargeTurnRight || d.E != 0) return;
  const int I = bossIntensity;
  for (int g = 0; g < 2; ++g) {
    // Gun 1 lags gun 0 by 40 frames when d.X is nonzero. Adding 80 before the remainder keeps m
    // non-negative during that lag, and n < 0 skips the shot.
    const int n = t - 40 * d.X * g - 1;
    const int k = n / 80;
    const int m = (n + 80) % 80;
    const Real w = Real(0.5) - (Real(0.05) * R(k) + Real(0.2)) * R(d.X);
    const Point p = Gun(g);
    if (m == 0) bossAimAngles[g] = AimFrom(g == 0 ? AimSide(Body) : OtherSide(Body), p);
    // With every term 0, fires every second frame while m < 5k + 11. Burst 0 therefore fires on 6
    // frames, one bullet per side, mirrored around the aim.
    if (n < 0 || k >= 4 || m % (2 + 3 * d.X) != 0 || m >= (2 * I + 5 - 5 * d.N) * k + 11 + 80 * d.X) continue;
    const int count = 2 * d.X * k + 1;
    const Real speed =
        d.X != 0 ? Real(4.1) + Real(0.062) * R(m)
                 : Real(4.8) + Real(0.5) * R(d.V) + (Real(0.15) * R(I) + Real(0.72) - Real(0.6) * R(d.N)) * R(k);
    for (int s = 1; s >= (d.X != 0 ? 1 : -1); s -= 2) {
      const Real centre = bossAimAngles[g] + R(1 - d.X) * (Real(0.0077) - Real(0.0022) * R(d.N)) * R(s * m);
      for (int j = 0; j < count; ++j) {
        Shoot(p, R(10 + 8 * d.X), FanAngle(centre, count, j, w), speed, d.X != 0 ? 359 : 130, 0);
      }
    }
  }
  t += 1;
  // Ends after 325 frames, or 365 when d.X is nonzero.
  if (t >= 325 + 40 * d.X) t = 0;
}

// Readies missile row u with its bay offsets and pattern; it flies (age 1)
// when its launch point lies inside the screen.
void LoadMissile(int u, int x, int y, int pattern) {
  // The missile row stores its offset from Bale, not a screen position.
  enemy.x[u] = R(x);
  enemy.y[u] = R(y);
  enemy.pattern[u] = pattern;
  const Real launchX = BaleX() + R(x);
  // The launch x must lie in 15..625. Otherwise the row stays at age 0 and stageEventFlag is not
  // set.
  if (Real(15) < launchX && launchX < Real(625)) {
    enemy.age[u] = 1;
    stageEventFlag = 1;
  }
}

// The missile launcher of the charge: one bay of rows 20..33 every L frames.
// The launcher's pattern value is taken from a non-negative remainder of the
// score seed, so a negative seed keeps the rows within 20..33.
void RunLauncher(const DifficultyTerms& d) {
  int& t = bossAttackTimers[LauncherTimer];
  if (t <= 0) return;
  const int I = bossIntensity;
  if (t == 1) {
    ClearBaleMissileFlames();
    // bossAuxFlag, 0..6, shifts the row each launcher run starts from.
    bossAuxFlag = BaleRowRemainder(scoreSeed, 28) / 4;
  }
  int length = dynamicRank < 7 ? 50 - 13 * I : 37 - 9 * I;
  if (d.V + d.X > 0) length = 38 + 6 * d.X;
  if (d.N + d.E > 0) length = 50 + 30 * d.E;
  // Each period steps the row by 9 modulo 14, which visits all 14 rows before repeating. With
  // bossAuxFlag 0 the rows go 20, 29, 24, 33, 28 and so on.
  const int u = BaleRowRemainder((t - 1) / length * 9 + 2 * bossAuxFlag, 14) + 20;
  const int p = u % 2;
  // A row fires on the second frame of its period (ten frames later for odd rows when d.X is
  // nonzero). It fires only while t is below 10000, or 250 when d.X is nonzero, and only if the
  // row is not still in flight.
  if ((t - 1) % length == 10 * d.X * p + 1 && t < 10000 - 9750 * d.X && enemy.age[u] == 0) {
    // Even rows load pattern 0 and odd rows pattern 1. Row 20 gets offset (-46, 90) and row 29
    // gets (28, 58).
    const int o = (33 - u) / 2;
    LoadMissile(u, (o - 52) + 2 * p * (41 - o), 8 * o + 42, p);
  }
  t += 1;
  // The launcher stops once the charge clock reaches the left turn.
  if (bossCounters[ChargeClock] > ChargeTurnLeft - 1) t = 0;
}

void ReturnRings(const DifficultyTerms& d) {
  const int I = bossIntensity;
  // With every term 0: 6 bullets per fan with spread 0.12. Each side point fires two opposite fans
  // turning 0.042 a frame, the two sides in opposite directions.
  const int count = 3 * (2 - d.E - d.N) - d.V + I;
  const Real w = Real(0.18) * R(d.E) + Real(0.12) * R(d.N + 1);
  for (int q = 0; q < 2; ++q) {
    const int turn = q == 0 ? 1 : -1;
    const Point p = SidePoint(q);
    for (int l = d.E; l <= d.V + 1; ++l) {
      // The last layer, l = d.V + 1, uses type 9 and earlier layers type 21. Fans whose q + h is
      // odd are 1.4 slower.
      const int type = l / (d.V + 1) == 1 ? 9 : 21;
      for (int h = 0; h < 2; ++h) {
        const Real centre = kHalfPi * R(q) + kPi * R(h) + Real(0.042) * R(turn) * R(sceneFrame);
        const Real speed = Real(4.8) + Real(0.4) * R(d.V) + Real(0.5) * R(l) + Real(0.4) * R(I) -
                           Real(1.4) * R((q + h) % 2) - Real(0.3) * R(d.N) - Real(0.4) * R(d.E);
        for (int j = 0; j < count; ++j) Shoot(p, Real(12), FanAngle(centre, count, j, w), speed, type, 0);
      }
    }
  }
}

void ReturnFans(const DifficultyTerms& d, int n) {
  const int I = bossIntensity;
  // length must match the one in RunReturnFans. With every term 0 it is 55, and volleys are due
  // while m < 30 * 55 / 40 = 41 on multiples of 6: m 0, 6, ..., 36, seven volleys.
  const int length = 55 + 30 * d.E + 25 * d.N - 35 * d.X;
  const int k = n / length;
  const int m = n % length;
  const bool due = m < ((2 * I - d.X) * 2 + 30 - 11 * (d.E + d.N)) * length / 40 && m % (6 - 4 * d.X) == 0;
  for (int g = 0; g < 2; ++g) {
    const int s = g == 0 ? 1 : -1;
    for (int kb = 0; kb < 3; ++kb) {
      // Barrel 0 always fires, barrel 2 unless d.E is nonzero, and all three barrels when d.X is
      // nonzero.
      const bool used = d.X != 0 || kb == 0 || (kb == 2 && d.E == 0);
      if (!used) continue;
      const Real lean = R(kb) * (Real(0.05) + Real(0.08) * R(d.X)) +
                        R(d.X) * (Real(0.44) + Real(0.004) * R(m) + Real(0.03) * R((5 * k) % 9)) + Real(0.4);
      const Real base = kHalfPi - R(s) * lean;
      // The aim is written for every barrel that passes the check, due or not, so bossAimAngles
      // keeps the last barrel's aim.
      bossAimAngles[g] = base;
      // When d.X is 0, the sides take turns, one period each.
      if (!due || (d.X == 0 && k % 2 != g)) continue;
      const Point p = Barrel(s, kb);
      const Real speed = Real(4.2) + Real(0.7) * R(d.V) + Real(3.5) * R(d.X) + Real(0.4) * R(I) +
                         (Real(0.052) + Real(0.04) * R(d.X)) * R(m);
      // Each volley has 2 (d.V + d.X) + 3 bullets, spaced 0.6 apart toward the side.
      for (int j = 0; j < 2 * (d.V + d.X) + 3; ++j) {
        const Real angle = base + R(s) * ((Real(0.6) - Real(0.12) * R(d.V)) * R(j) - Real(0.36) * R(d.V));
        Shoot(p, Real(8), angle, speed, d.X != 0 ? 324 : 28, 0);
      }
    }
  }
}

void RunReturnFans(const DifficultyTerms& d) {
  int& t = bossAttackTimers[ReturnFanTimer];
  if (t <= 0) return;
  const int n = t - 1;
  // Rings come every 25 frames with every term 0, and only when d.X is 0.
  if (d.X == 0 && n % (5 * d.V + 25 * (d.N + 1) + 37 * d.E - 3 * bossIntensity) == 0) ReturnRings(d);
  ReturnFans(d, n);
  t += 1;
  const int length = 55 + 30 * d.E + 25 * d.N - 35 * d.X;
  // With every term 0 the attack lasts 12 * 55 = 660 frames.
  if (t >= (17 * d.X + 12 - 4 * d.N - 2 * d.V - 5 * d.E) * length) t = 0;
}

// Matched on c0 values. After a cycle resets c0 to 1, RunPhase raises it to 2, so the aimed fans
// start again on the next frame.
void StartFirstLifeTimers(const DifficultyTerms& d, int c0) {
  if (c0 == 2) bossAttackTimers[AimedFanTimer] = 1;
  if (c0 == 370) bossAttackTimers[BarrelSpiralTimer] = 1;
  if (c0 == 616 - 60 * d.X && d.E == 0) bossAttackTimers[GunFanTimer] = 1;
  // The gun fans start 60 earlier when d.X is nonzero, and never start when d.E is nonzero.
  if (c0 == ChargeTurnLeft + 270 + 80 * d.X) bossAttackTimers[ReturnFanTimer] = 1;
}

// ---- Second life ----

void CurtainBarrel(const DifficultyTerms& d, int s, int kb, int k, int m, int length) {
  const Point p = Barrel(s, kb);
  // Each of the six barrels keeps its own aim: index kb for side 1 and kb + 3 for side -1.
  Real& aim = bossAimAngles[kb + (s == -1 ? 3 : 0)];
  if (m == 0) {
    // At the start of each sweep the barrel aims at world y 400. The middle barrel aims at x 320
    // and the outer barrels 120 to either side, swapping with each sweep; side 1, barrel 0, sweep
    // 0 aims at x 440.
    const Real tx = R(320 + s * (kb - 1) * ((k % 2) * 240 - 120));
    aim = Atan2(Real(400) - (p.sy + cameraY), tx - p.x);
  }
  const int count = 3 - (1 - kb % 2) * d.N - (kb % 2 + 1) * d.E;
  const Real w = Real(0.34) * R(d.E) + Real(0.3) * R(d.N) + Real(0.6) - Real(0.02) * R(d.V);
  const Real z = Real(0.0003) * R(d.V) + Real(0.0065);
  // The centre then moves z a frame across the aim and passes it at m = length / 2; the direction
  // reverses each sweep.
  const Real centre = aim - R(1 - 2 * (k % 2)) * R(m - length / 2) * z;
  const Real speed = Real(4.5) + (Real(2) + Real(0.3) * R(d.V) - Real(0.4) * R(d.N) - Real(0.8) * R(d.E)) * R(k);
  for (int j = 0; j < count; ++j) Shoot(p, Real(10), FanAngle(centre, count, j, w), speed, 26, 0);
  // When d.V is nonzero, the middle barrel adds a 25-bullet ring at m 8, 20 and so on, while m <
  // 12k + 9.
  if (d.V != 0 && kb == 1 && 7 < m && m < 12 * k + 9 && (m - 8) % 12 == 0) {
    for (int j = 0; j < 25; ++j) {
      Shoot(p, Real(8), Real(0.018) * R(sceneFrame) + kTwoPi * Real(0.04) * R(j), Real(3.6), 22, 0);
    }
  }
}

void CurtainRings() {
  struct Ring {
    int count, distance;
    Real speed;
  };
  // Three rings per side point, all turning 0.06 a frame.
  static constexpr Ring kRings[3] = {{75, 6, Real(2.2)}, {65, 13, Real(3.5)}, {55, 20, Real(4.8)}};
  for (int q = 0; q < 2; ++q) {
    const Point p = SidePoint(q);
    for (const Ring& r : kRings) {
      for (int j = 0; j < r.count; ++j) {
        Shoot(p, R(r.distance), Real(0.06) * R(sceneFrame) + kTwoPi * R(j) / R(r.count), r.speed, 362, 1);
      }
    }
  }
}

// Three sweeps of the barrels across the screen (one ring volley on Extreme).
void RunCurtain(const DifficultyTerms& d) {
  // The second life reuses the gun fans' timer slot.
  int& t = bossAttackTimers[GunFanTimer];
  if (t <= 0) return;
  const int n = t - 1;
  const int k = n / 81;
  const int m = n % 81;
  // With every term 0, the firing windows are 16, 36 and 76 frames of each 81-frame sweep, with a
  // volley every 4 frames.
  const int length = 2 * ((10 - 4 * d.E - d.N) * (k / 2) + 8 + 2 * ((5 - 3 * d.E - d.N) * k - d.E));
  if (d.X == 0 && m < length && m % 4 == 0) {
    for (int s = 1; s >= -1; s -= 2) {
      for (int kb = 0; kb < 3; ++kb) CurtainBarrel(d, s, kb, k, m, length);
    }
  }
  if (d.X != 0 && m == 0) CurtainRings();
  t += 1;
  // Ends after three sweeps (243 frames), or after one when d.X is nonzero.
  if (t >= 243 - 162 * d.X) t = 0;
}

// e is the salvo frame shifted by rank. Launches come at fixed frames and then every period, which
// is 11 when d.X is nonzero and 25 with every term 0.
bool SalvoLaunchDue(const DifficultyTerms& d, int e) {
  if (d.X != 0) {
    for (int due : {1, 81, 121, 160, 185, 210, 235}) {
      if (e == due) return true;
    }
    return e >= 260 && (e - 260) % 11 == 0;
  }
  const int period = 25 + 15 * d.E - d.V + d.N;
  if (dynamicRank < 2) return e == 1 || e == 101 || e == 180 || (e >= 230 && (e - 230) % period == 0);
  return e == 1 || e == 114 || e == 133 || (e >= 165 && (e - 165) % period == 0);
}

void LaunchSalvoMissile() {
  bossAuxValue += 1;
  // Steps u by 9 modulo 22, so successive launches visit all 22 slots before repeating. A slot
  // whose missile is still in flight is skipped.
  const int u = BaleRowRemainder(WrapAdd(WrapMul(9, bossAuxValue), ModTrunc(bossAuxFlag, 71)), 22);
  const int row = BaleMissileFirstRow + u;
  if (enemy.age[row] != 0) return;
  if (u < 12) {
    // u 0 and 1 load x -225 and 203, each later pair one nearer the centre, at y u / 2 + 58.
    LoadMissile(row, (1 - 2 * (u % 2)) * (u / 2 - 214) - 11, u / 2 + 58, 3);  // the wing tips
  } else {
    const int v = u - 12;
    // The centre-bay slots v 0..9 alternate x 1 and -24, rising 4 per slot from y 5.
    LoadMissile(row, 1 - 25 * (v % 2), 5 - 4 * v, 2);  // the centre bay
  }
}

void SalvoBarrels() {
  // Each barrel fires four bullets a quarter turn apart, turning with sceneFrame and mirrored per
  // side.
  for (int s = 1; s >= -1; s -= 2) {
    for (int kb = 0; kb < 3; ++kb) {
      const Point p = Barrel(s, kb);
      for (int i = 0; i < 4; ++i) {
        const Real turn = Real(0.008) * R(sceneFrame) + (Real(0.25) * R(i) + R(kb / 12)) * kTwoPi;
        Shoot(p, Real(6), R(s) * turn, Real(3.2), 310, 0);
      }
    }
  }
}

void RunSalvo(const DifficultyTerms& d) {
  int& t = bossAttackTimers[SalvoTimer];
  if (t <= 0) return;
  // The first frame clears every missile row, so all 22 slots start free.
  if (t == 1) {
    ClearBaleMissileFlames();
    bossAuxValue = 0;
    bossAuxFlag = ModTrunc(scoreSeed, 28) / 4;
    for (int row = BaleMissileFirstRow; row <= BaleMissileLastRow; ++row) {
      enemy.flashTimer[row] = 0;
      enemy.lockOnTarget[row] = -1;
      enemy.age[row] = 0;
    }
  }
  // Below dynamicRank 5, e = t - 15. From 5 on, e = t + 85, which skips e 1, so with d.X 0 the
  // first launch is at e 114 (t 29).
  const int e = 100 * Min(1, dynamicRank / 5) - 15 + t;
  if (SalvoLaunchDue(d, e)) LaunchSalvoMissile();
  // When d.X is nonzero the barrels join from t 301, firing on m 0, 3 and 6 of every 15 frames.
  if (d.X != 0 && t >= 301) {
    const int m = (t - 1) % 15;
    if (m < 9 && m % 3 == 0) SalvoBarrels();
  }
  // The salvo never resets its own timer.
  t += 1;
}

}  // namespace

void RunBaleFirstLifeAttacks() {
  const DifficultyTerms d = SecondGenerationTerms();
  // bossIntensity is at most 1, and becomes 1 once a cycle has completed.
  bossIntensity = Min(1, d.V + d.X + bossCycleCount);
  int& c0 = bossCounters[ChargeClock];
  StartFirstLifeTimers(d, c0);
  // A cycle ends after ChargeTurnLeft + 1039, and the clock restarts at 1. The timers are started
  // before this check, even after the time limit.
  if (c0 > ChargeTurnLeft + 1039) {
    bossCycleCount += 1;
    c0 = 1;
  }
  // After the time limit no first-life attack runs or advances.
  if (!BaleInTime()) return;
  RunAimedFans(d);
  RunBarrelSpirals(d);
  RunGunFans(d);
  RunLauncher(d);
  RunReturnFans(d);
}

void RunBaleSecondLifeAttacks() {
  // Nothing runs after the time limit.
  if (!BaleInTime()) return;
  const DifficultyTerms d = SecondGenerationTerms();
  RunCurtain(d);
  RunSalvo(d);
}
