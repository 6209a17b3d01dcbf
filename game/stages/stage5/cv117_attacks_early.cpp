// CV-117's weapons of phases 0 and 1 and its deck turret.
//
// Phase 0 (the core behind its floor): the ring volleys from the bow
// (timer [8]), the four-gun battery ([9]) and the twin guns low on the hull
// ([10]). Phase 1 (the bridge): the turret's volleys ([8]), its fans with the
// lower ring bursts ([9]) and its lines with the twin aimed fans ([10]).
// Each timer is started by its phase's timeline and counts up at the end of
// its block; E, N, VH, EX are the difficulty flags, I bossIntensity, P the
// pattern value bossAuxFlag and f playFrame.
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/stages/stage5/cv117_parts.h"

namespace {

using namespace cv117_names;

// ---- The turret ----

constexpr int TurretX = 451;
// Together with TurretX, the point that TurnCarrierTurret aims from, as an offset from the origin;
// the bullets themselves leave from the muzzles of kTurret.
constexpr int TurretY = 171;
// Added to every muzzle y; the frame's left already carries the x part, so both muzzle coordinates
// end up as offsets from the origin.
constexpr int TurretTop = 130;  // the direction frames' top, as an offset from the origin

// The 24 direction frames of the turret: the frame's left (offset from the
// origin), its muzzle (from the frame's top-left) and the muzzle step of a
// second shot.
struct TurretCell {
  // left is an x offset from the origin; the muzzle is measured from the frame's top-left; each
  // step moves a further shot along the barrel line.
  int left, muzzleX, muzzleY, stepX, stepY;
};
// Indexed by the frame that TurretFrame returns (0..23). TurretAngle turns that index into a
// bullet direction, so the table and the angle must keep the same order.
constexpr TurretCell kTurret[24] = {
    {391, 2, 45, 26, -8}, {391, 2, 54, 34, -4}, {397, 2, 60, 40, -2}, {404, 2, 62, 44, 0},
    {412, 2, 64, 44, 0},  {413, 7, 65, 44, 0},  {412, 14, 66, 44, 0}, {412, 22, 66, 43, 0},
    {413, 27, 64, 42, 0}, {414, 34, 62, 43, 0}, {416, 43, 58, 39, 2}, {422, 49, 50, 33, 4},
    {425, 54, 38, 25, 7}, {423, 50, 30, 31, 6}, {417, 47, 24, 38, 2}, {414, 41, 17, 42, 0},
    {413, 30, 14, 42, 0}, {412, 22, 13, 44, 0}, {412, 14, 12, 45, 0}, {412, 7, 13, 44, 0},
    {410, 2, 14, 42, 0},  {398, 2, 17, 42, 0},  {393, 2, 26, 38, -2}, {391, 1, 35, 32, -5},
};

// The muzzle of frame F moved by `steps` muzzle steps (screen).
CarrierPoint TurretMuzzle(const CarrierOrigin& o, int frame, int steps) {
  // Callers pass frames from TurretFrame, and TurretFrameLeft clamps its own index; nothing here
  // checks the range.
  const TurretCell& c = kTurret[frame];
  // Example: frame 0 with steps 1 gives x offset 391 + 2 + 26 = 419 and y offset 130 + 45 - 8 =
  // 167.
  return {PX(o, c.left + c.muzzleX + steps * c.stepX), PY(o, TurretTop + c.muzzleY + steps * c.stepY)};
}

// The direction the turret's bullets leave at in frame F.
Real TurretAngle(int frame) { return R(12 - frame) * kTwoPi / R(24); }

// ---- Phase 0 ----

void FireRingLayer(Real mx, Real my, const CarrierTerms& t, int P) {
  // One layer of 13, or two on Very Hard, with the second layer 0.5 faster.
  for (int j = 0; j <= t.VH; ++j) {
    for (int i = 0; i < 13; ++i) {
      // Spaced 2π/13 apart, turned by the pattern value in steps of 1/18 turn, and rotating with
      // playFrame, a little faster on Normal.
      const Real angle = (R(P) / R(18) + R(i) / R(13)) * kTwoPi +
                         (Real(0.0021) * R(t.N) + Real(0.0165)) * R(playFrame);
      const Real speed = Real(3.9) + Real(0.5) * R(j) + Real(0.6) * R(t.VH) - Real(0.3) * R(t.N) - Real(0.6) * R(t.E);
      FireDown(mx, my, R(20), angle, speed, 23, 0);
    }
  }
}

// n rings, each with `arms` bullets: 7 rings with all flags 0, 5 on Easy; 3 arms, or 5 on Extreme.
void FireSpiralRings(Real mx, Real my, const CarrierTerms& t, int P) {
  const int n = 7 - 2 * t.E - t.N - t.EX;
  const int arms = 3 + 2 * t.EX;
  const Real f = R(playFrame);
  for (int i = 0; i < n; ++i) {
    // Ring bases are 2π/n apart and turn against playFrame, by -2πP/18 for the pattern.
    const Real b = R(i) * kTwoPi / R(n) -
                   (Real(0.007) * R(t.VH) + Real(0.026) * R(t.EX) + Real(0.013)) * f - kTwoPi * R(P) / R(18);
    for (int a = 0; a < arms; ++a) {
      // a = 0, 1, 2 gives m3 = -1, 0, 1, so the outer two of each three arms are 0.12 faster.
      const int m3 = a % 3 - 1;
      const Real base = R(m3 < 0 ? -m3 : m3) * Real(0.12) + Real(0.75) * R(t.VH) + Real(4.55) - Real(0.3) * R(t.N) -
                        Real(0.6) * R(t.E);
      if (t.EX == 0) {
        // Off Extreme, pa sets the spawn point 24 px out and fa the flight; the two differ, so the
        // arms curl away from their spawn positions.
        const Real pa = b + R(a - 1) * PiTimes(Real(8)) / R(3 * n);
        const Real fa = b - R(a - 1) * Real(0.0275) * kTwoPi / R(n);
        ShootBullet(FreeBulletUp(), mx + R(24) * Cos(pa), my + R(24) * Sin(pa), fa, base, 9, 0);
        continue;
      }
      // Extreme: mirrored pairs (s = -1, +1), each fired from radius 24 and from radius 4, the
      // inner one 1.4 faster; each later ring is 0.6 slower.
      for (int m = 0; m < 2; ++m) {
        const int s = 2 * m - 1;
        for (int l = 0; l < 2; ++l) {
          const Real angle = Real(0.06) * R(i * s) + PiTimes(Real(0.4)) * R(a) - Real(0.013) * f;
          const Real r = R(l == 0 ? 24 : 4);
          const Real speed = base + Real(0.9) + Real(1.4) * R(l) - Real(0.6) * R(i);
          const int idx = FreeBulletUp();
          // The bullet type follows the slot: every slot whose index modulo 4 is 3 gets 318, the
          // others 325.
          ShootBullet(idx, mx + r * Cos(angle), my + r * Sin(angle), angle, speed, idx % 4 == 3 ? 318 : 325, 0);
        }
      }
    }
  }
}

// Ring volleys from the bow, timer [8]: a pattern offset of 0..17 from the
// sides' positions, rings of 13, and spiral rings.
void RunRingVolleys(const CarrierOrigin& o, const CarrierTerms& t) {
  const int timer = bossAttackTimers[WeaponTimerA];
  if (timer <= 0) return;
  const Real mx = PX(o, 620);
  const Real my = PY(o, 50);
  // The pattern value is rolled once, on the first frame of the attack, and stays for the whole
  // run of the timer.
  if (timer == 1) {
    const SidePositions s = SidesNow();
    bossAuxFlag = CarrierHash({s.x0, s.y0, s.x1, s.y1}) % 18;
  }
  const int P = bossAuxFlag;
  // Position within the ring cycle: the cycle is 42 frames with all flags 0, 67 on Easy, 57 on
  // Normal.
  const int k = ModTrunc(timer - 1, 25 * t.E + 15 * t.N + 42);
  // Off Extreme, layers at k = 0, 5, 10 (0 and 5 on Easy) of each cycle.
  if (k < 15 - 5 * t.E && k % 5 == 0 && t.EX == 0) FireRingLayer(mx, my, t, P);
  // Spiral period p: 15 with all flags 0, 9 on Very Hard, 10 on Extreme.
  const int p = 5 * (2 * t.E + t.N - t.EX + 3) - 6 * t.VH;
  // With p = 15 the offset is 70, so spirals fire at timer 80, 95, 110…; on Extreme they start
  // from timer 0.
  if (timer >= 80 - 80 * t.EX && ModTrunc(timer + 2 * (5 * p - 40), p) == 0) FireSpiralRings(mx, my, t, P);
  // 435 is passed as the bound, or 400 on Extreme.
  AdvanceWeaponTimer(WeaponTimerA, 435 - 35 * t.EX);
}

// The spread of gun g at the start of a battery volley.
void SetGunSpread(int g, Real scale) {
  const SidePositions s = SidesNow();
  const int h = CarrierHash({s.x0, s.y0, s.x1, s.y1, playFrame, scoreSeed, topMultiplier, g});
  // Example: with scale 1, h = 50 gives a spread of 0, and h = 0 gives -0.3.
  carrierGunSpread[g] = (Real(0.006) * R(h) - Real(0.3)) * scale;
}

// The battery's first volley of a round: gun 0 turns the pattern and the
// target and aims from the battery's centre.
void StartBatteryVolley(const CarrierOrigin& o) {
  // Run once per volley by gun 0: the pattern value and the target side change before the guns
  // read them.
  bossAuxFlag = 1 - bossAuxFlag;
  FlipTarget();
  carrierAimAngle = AimFrom(PX(o, 706), PY(o, 203));
}

void FireBatteryGun(const CarrierOrigin& o, const CarrierTerms& t, int g, int r, int q, int w) {
  const int P = bossAuxFlag;
  // Bullets per gun: with all flags 0, gun g fires g + 1 in round 0 and g + 2 in round 1; on Easy
  // and Extreme each gun fires 1.
  const int n = (g / (t.N + 10 * t.E + 1) + (1 - t.E) * r) * (1 - t.EX) + 1;
  const Real c = Real(0.2) - Real(0.01) * R(r);
  const CarrierPoint gun = GunPoint(o, g);
  for (int k = 0; k < n; ++k) {
    // A fan centred on aim plus spread. Volley w = 0 has no swing; w = 1 swings +0.22 and w = 2
    // swings -0.22, with the sign flipped when P is 1. Odd guns drift the other way as q grows.
    Real angle = carrierGunSpread[g] + carrierAimAngle - c * R(n - 1) + Real(2) * c * R(k) +
                 R((3 - 2 * w) * (1 - 2 * P) * ((w + 1) / 2)) * Real(0.22) + R(q * (1 - 2 * (g % 2))) * Real(0.001);
    // Gun 0 is the fastest; each later gun is 0.8 slower.
    Real speed = Real(7.6) - Real(0.8) * R(g) + Real(0.55) * R(r) + Real(0.028) * R(q) + R(t.VH) -
                 Real(0.8) * R(t.N) - Real(1.6) * R(t.E);
    int param = 0;
    // Extreme replaces the aimed fan: straight to π, with a hashed speed and the gun's spread
    // carried in param.
    if (t.EX != 0) {
      angle = kPi;
      param = TruncInt((carrierGunSpread[g] + Real(0.3)) * R(4000));
      const SidePositions s = SidesNow();
      speed = R(1) + Real(0.035) * R(CarrierHash({s.x0, s.y0, s.x1, s.y1, playFrame, scoreSeed, g, k}));
    }
    FireDown(gun.x, gun.y, R(10), angle, speed, t.EX != 0 ? 374 : 211, param);
  }
}

// The four-gun battery, timer [9]: up to two rounds of aimed volleys.
void RunGunBattery(const CarrierOrigin& o, const CarrierTerms& t) {
  const int timer = bossAttackTimers[WeaponTimerB];
  if (timer <= 0) return;
  // Two rounds, round 1 starting 120 frames after round 0; on Extreme only round 0 runs.
  for (int r = 0; r <= 1 - t.EX; ++r) {
    const int d = timer - 1 - 120 * r;
    if (d < 0) continue;
    const int B = 30 + 24 * t.EX + 10 * r;
    // The added offsets (300, 400, 540) are whole multiples of B, so for d ≥ 0 q is just d mod B.
    const int q = ModTrunc(d + 300 + 240 * t.EX + 100 * r, B);
    const int w = d / B;
    // Frames between shots: 4, 3 on Very Hard, 10 on Extreme.
    const int s = 6 * t.EX - t.VH + 4;
    // With all flags 0, round 0 fires at q = 0, 4, 8, 12, 16 and round 1 at q = 0…24 step 4, for
    // three volleys each; Extreme fires q = 0, 10…50 in a single volley.
    if (!(q < (t.VH + (2 - 2 * t.E - t.N) * r) * s + 99 * t.EX + 20 && q % s == 0 && w < 3 - 2 * t.EX)) continue;
    for (int g = 0; g < 4; ++g) {
      // Every gun re-rolls its spread at each volley start, after gun 0 has re-aimed the battery.
      if (q == 0) {
        if (g == 0) StartBatteryVolley(o);
        SetGunSpread(g, t.E + t.N > 0 ? R(1) + Real(0.4) * R(t.N) + Real(0.5) * R(t.E) : R(1));
      }
      FireBatteryGun(o, t, g, r, q, w);
    }
  }
  // 240 is passed as the bound.
  AdvanceWeaponTimer(WeaponTimerB, 240);
}

// Fan 1 of the twin guns: four rows (two bullets a row on Extreme).
void FireTwinFan1(CarrierPoint m, const CarrierTerms& t, Real A, int d, int q, int w, int s, int shot) {
  const int P = bossAuxFlag;
  // 150 - d, clamped at 0, so the Extreme terms settle after 150 frames.
  const int d150 = 150 - d > 0 ? 150 - d : 0;
  // On Extreme the half-spacing shrinks from about 0.83 at d = 0 to 0.23 at d = 150; otherwise it
  // stays 0.33.
  const Real c = Real(0.33) + R(t.EX) * (R(d150 * d150) * Real(0.0000222) - Real(0.1));
  // Off Extreme the fan drifts to one side as q grows, with a per-wave offset; for w = 0 that
  // offset is (1 - 10) * 0.022 = -0.198, and its sign flips with P.
  const Real drift = R(1 - t.EX) * R(1 - 2 * P) *
                     (c * (Real(0.75) * R(t.VH) + R(2)) / R(s) / R(t.VH + 3) * R(q) +
                      R(ModTrunc((w + 3) * 7, 20) - 10) * Real(0.022));
  // On Extreme the speed rises by about 2.9 over the first 150 frames.
  const Real speed = Real(4.6) + Real(0.4) * R(t.VH) - Real(0.3) * R(t.N) - Real(0.6) * R(t.E) +
                     R(t.EX) * (Real(0.1) + Real(0.019333) * R(d < 150 ? d : 150));
  for (int j = 0; j < 4; ++j) {
    const int e = 3 - 2 * j;
    for (int b = 0; b <= t.EX; ++b) {
      // Rows at A-3c, A-c, A+c, A+3c before drift.
      Real angle = A - Real(3) * c + Real(2) * R(j) * c + drift;
      // Extreme moves the two inner rows outward, to A∓2.7c.
      if (t.EX != 0 && (e == 1 || e == -1)) angle -= R(e) * c * Real(1.7);
      // The second bullet of an Extreme row sits 1.7 times as far from A.
      if (b == 1) angle = A + Real(1.7) * (angle - A);
      // On Extreme the spawn is shifted a quarter turn off the bullet's line, to opposite sides
      // for rows 0-1 and rows 2-3.
      const Real side = angle - R(t.EX * (1 - 2 * (j / 2))) * kHalfPi;
      const Real x = m.x + R(10) * Cos(side) + R(8 * t.EX) * Cos(angle);
      const Real y = m.y + R(10) * Sin(side) + R(8 * t.EX) * Sin(angle);
      ShootBullet(FreeBulletDown(1), x, y, angle, speed, t.EX != 0 ? 323 : 60, shot);
    }
  }
}

// Fan 2 of the twin guns.
void FireTwinFan2(CarrierPoint m, const CarrierTerms& t, Real A, int timer, int p, int w, int shot) {
  // Bullets: 11 with all flags 0, 15 on Very Hard, 8 on Normal, 5 on Easy, 13 on Extreme.
  const int n = 11 + 2 * (t.EX + 2 * t.VH) - 3 * t.N - 6 * t.E;
  const Real c = Real(0.134) - Real(0.04) * R(t.VH) + Real(0.2) * R(t.E) + Real(0.1) * R(t.N) - Real(0.085) * R(t.EX);
  // Extreme only: a sweep through the period, with its direction set per wave (w = 0, 1, 2
  // positive, w = 3 negative).
  const Real sweep = R(t.EX) * Real(0.004) * R(ModTrunc(timer, p) - p / 2) * R(1 - 2 * ((w * (3 * w + 1) % 12) / 6));
  // Capped at 5; on Extreme fan 2 runs only from w = 2, so w2 starts at 0 there.
  const int w2 = w - 2 < 5 ? w - 2 : 5;
  const Real speed = Real(5.2) + Real(0.4) * R(t.VH) - Real(0.4) * R(t.N) - Real(0.8) * R(t.E) +
                     R(t.EX) * (Real(1.5) + Real(0.3) * R(w2));
  for (int i = 0; i < n; ++i) {
    const Real angle = A - c * R(n - 1) + Real(2) * R(i) * c + sweep;
    FireUp(m.x, m.y, R(10), angle, speed, t.EX != 0 ? 368 : 34, shot);
  }
}

// The twin guns low on the hull, timer [10].
void RunTwinGuns(const CarrierOrigin& o, const CarrierTerms& t) {
  const int timer = bossAttackTimers[WeaponTimerC];
  if (timer <= 0) return;
  const CarrierPoint m{PX(o, 626), PY(o, 409)};
  // Wave period: 50 with all flags 0, 34 on Extreme.
  const int p = 25 * t.E + 18 * t.N - 16 * t.EX + 50;
  const int d = timer - 1;
  // The 10p offset is a whole multiple of p, so q is d mod p.
  const int q = ModTrunc(d + 10 * p, p);
  const int w = d / p;
  const int s = 5 - 2 * t.EX;
  // The aim taken on the first frame is kept in carrierGunSpread[0]. On Extreme it steers the
  // whole attack.
  if (timer == 1) {
    FlipTarget();
    carrierGunSpread[0] = AimFrom(m.x, m.y);
  }
  // With all flags 0, shots at q = 0, 5, 10, 15 in each of up to 30 waves; on Extreme the q bound
  // exceeds p, so every third frame fires.
  if (q < 5 * (t.VH - 2 * t.E - t.N + 4) + 99 * t.EX && q % s == 0 && w < 30) {
    const int shot = q / s;
    // Off Extreme each wave re-aims, after the target side flips.
    if (q == 0) {
      FlipTarget();
      carrierAimAngle = AimFrom(m.x, m.y);
    }
    const Real A = t.EX != 0 ? carrierGunSpread[0] : carrierAimAngle;
    // Off Extreme fan 1 fires only at the first three shots (q < 15).
    if (q < (99 * t.EX + t.VH + 3) * s) FireTwinFan1(m, t, A, d, q, w, s, shot);
    if (w >= 2 * t.EX && q < p - 9 * t.EX) FireTwinFan2(m, t, A, timer, p, w, shot);
  }
  // The bound is a whole number of waves: 7 × 50 = 350 with all flags 0, 10 × 34 = 340 on Extreme.
  AdvanceWeaponTimer(WeaponTimerC, (360 / (10 * t.N + 20 * t.E - 16 * t.EX + 50)) * p);
}

// ---- Phase 1 ----

// One shot c (1 or 2) of a turret volley: an arm of bullets for each of
// bossAuxValue arms.
void FireTurretShot(const CarrierOrigin& o, const CarrierTerms& t, int frame, int c, int q, int v, int s) {
  const int m = q / s;
  const Real cp = Real(0.004) * R(t.VH) + Real(0.017);
  // Shot 1 leaves from the muzzle and shot 2 from one muzzle step further.
  const CarrierPoint mz = TurretMuzzle(o, frame, c - 1);
  // bossAuxValue is clamped to 0..7 arms.
  const int arms = bossAuxValue < 0 ? 0 : (bossAuxValue > 7 ? 7 : bossAuxValue);
  for (int j = 0; j < arms; ++j) {
    // With all flags 0, shot m fires m + 2 bullets per arm; on Very Hard the arms after the first
    // fire m/2 + 1.
    const int n = (t.VH != 0 && j >= 1) ? m / 2 + 1 : m / (t.E + 1) + t.VH - t.E - t.N - t.EX + 2;
    for (int k = 0; k < n; ++k) {
      // Off Very Hard only the centred fan is used; on Very Hard arms 1 and 2 are pushed to
      // opposite sides by (m + k)·cp + 0.5.
      const Real angle = TurretAngle(frame) - cp * R(n - 1) + Real(2) * R(k) * cp +
                         R(3 - 2 * j) * (R(m + k) * cp + Real(0.5)) * R((j + 1) / 2 * t.VH);
      // Faster with each volley v, slower by 0.2 for each later shot.
      Real speed = Real(4.5) + Real(0.6) * R(t.VH) - Real(1.2) * R(t.EX) - Real(0.2) * R(t.N) - Real(0.5) * R(t.E) +
                   (Real(0.65) - Real(0.2) * R(t.N) - Real(0.4) * R(t.E)) * R(v) - Real(0.2) * R(m) +
                   Real(0.4) * R(t.I);
      int type = 119;
      int param = 0;
      if (t.EX != 0) {
        type = 375;
        speed = Real(0.5);
        const int f2 = ModTrunc(WrapMul(playFrame, playFrame), 21);
        // (c + 10) % 2 makes the last term 1 for shot 1 and 0 for shot 2.
        param = WrapAdd(WrapMul(1000, ModTrunc(scoreSeed, 24) / 2 + f2), (c + 10) % 2);
      }
      FireDown(mz.x, mz.y, R(5), angle, speed, type, param);
    }
  }
}

// The aimed fan that opens a turret volley (off Extreme).
void FireTurretFan(const CarrierOrigin& o, const CarrierTerms& t, int frame, int v) {
  const CarrierPoint mz = TurretMuzzle(o, frame, 0);
  // Bullets: 15 with all flags 0, 21 on Very Hard, 8 on Easy.
  const int n = 2 * (3 * t.VH + t.I - 2 * t.N) - 7 * t.E + 15;
  const Real cp = Real(0.06) - Real(0.016) * R(t.VH) - Real(0.005) * R(t.I) + Real(0.06) * R(t.E) + Real(0.03) * R(t.N);
  const Real aim = AimFrom(mz.x, mz.y);
  const Real speed = Real(3.4) + Real(0.4) * R(t.VH + t.I) + R(v) * (Real(0.2) - Real(0.07) * R(t.N) - Real(0.14) * R(t.E));
  for (int i = 0; i < n; ++i) FireUp(mz.x, mz.y, R(8), aim - cp * R(n - 1) + Real(2) * R(i) * cp, speed, 207, 0);
}

// Turret volleys, timer [8]: the turret stands while a volley runs.
void RunTurretVolleys(const CarrierOrigin& o, const CarrierTerms& t, int frame) {
  const int timer = bossAttackTimers[WeaponTimerA];
  if (timer <= 0) return;
  // Volley period: 46 with all flags 0, 61 on Easy, 52 on Normal, 30 on Extreme.
  const int p = 368 / (4 * t.EX - 2 * t.E - t.N + 8);
  const int v = (timer - 1) / p;
  const int q = (timer - 1) % p;
  const int s = 4 - t.VH;
  // With all flags 0, the first five volleys fire 6 shots (q = 0…20 step 4); every fifth volley
  // after that adds two shots.
  const int runs = ((t.I + 2 * (v / 5)) * (1 - t.EX) + 2 * (t.VH - t.E - t.N) - 5 * t.EX + 6) * s;
  if (q < runs) {
    // While this is set, TurnCarrierTurret leaves the angle alone, so the shots of one volley
    // share a frame.
    carrierTurretHold = 1;
    if (q % s == 0) {
      // One arm, or three on Very Hard.
      if (q == 0) bossAuxValue = 2 * t.VH + 1;
      // Even volleys fire one shot, odd volleys two.
      const int shots = v % 2 + 1;
      for (int c = 1; c <= shots; ++c) FireTurretShot(o, t, frame, c, q, v, s);
      if (q == 0 && t.EX == 0) FireTurretFan(o, t, frame, v);
    }
  } else {
    carrierTurretHold = 0;
  }
  AdvanceWeaponTimer(WeaponTimerA, (14 * t.EX - 2 * t.E - t.N + 8) * p - 1);
}

// Turret fans and the lower ring bursts, timer [9] (off Extreme).
void RunTurretFansAndRings(const CarrierOrigin& o, const CarrierTerms& t, int frame) {
  const int timer = bossAttackTimers[WeaponTimerB];
  if (timer <= 0) return;
  // Releases any hold left by the volleys, so the turret tracks during this attack.
  carrierTurretHold = 0;
  // With all flags 0, period 60: fans at timer 1, 61, 121, 181.
  const int period = 15 * (2 * t.E + t.N - t.I + 4) - 12 * t.VH;
  if (timer <= 239 && ModTrunc(timer - 1, period) == 0) {
    const int n = 5 * t.VH - 2 * t.N - 4 * t.E + 11;
    const Real c = Real(0.083) - Real(0.013) * R(t.VH) + Real(0.1) * R(t.E) + Real(0.043) * R(t.N);
    const Real speed = R(3) - Real(1.6) * R(t.EX) + Real(0.4) * R(t.VH) - Real(0.3) * R(t.N) - Real(0.6) * R(t.E) +
                       Real(0.4) * R(t.I);
    // Fired once from the muzzle and once from one step along.
    for (int row = 0; row < 2; ++row) {
      const CarrierPoint mz = TurretMuzzle(o, frame, row);
      for (int i = 0; i < n; ++i) {
        FireUp(mz.x, mz.y, R(5), TurretAngle(frame) - c * R(n - 1) + Real(2) * R(i) * c, speed,
               t.EX != 0 ? 316 : 103, 0);
      }
    }
  }
  const int k = timer - 1;
  // Bursts start at k = 60. The window in each 80 frames is 30 long at first (34 on Very Hard) and
  // grows by 15 per 80 frames; shots come every 4 frames with all flags 0.
  if (k > 59 && ModTrunc(timer - 61, 80) < 15 * ((timer - 61) / 80) + 4 * t.VH + 30 && k % (t.N + 2 * t.E + 4) == 0) {
    const Real mx = PX(o, 303);
    const Real my = PY(o, 427);
    const int n = t.VH - 2 * t.E - t.N + 5;
    for (int j = 0; j <= t.VH; ++j) {
      for (int i = 0; i < n; ++i) {
        // n bullets spaced evenly round the ring, rotating with sceneFrame in the direction
        // bossAuxFlag picks.
        const Real angle = R(1 - 2 * bossAuxFlag) * Real(0.05) * R(sceneFrame) - R(i) * kTwoPi / R(n);
        const Real speed = R(1) - Real(0.1) * R(t.VH) + Real(0.2) * R(j + t.I);
        FireUp(mx, my, R(8), angle, speed, 23, 2 * (10 - t.VH) + 2 * j - 3 * (2 * t.E + t.N));
      }
    }
  }
  AdvanceWeaponTimer(WeaponTimerB, 300);
}

void FireTurretLines(const CarrierOrigin& o, const CarrierTerms& t, int frame, int d) {
  // o2 alternates every 4 frames (8 on Easy); z alternates every 17.
  const int o2 = (d / (4 * t.E + 4)) % 2;
  const int z = (d / 17) % 2;
  // All flags 0: muzzle steps 0 and 1. Normal: one step, alternating with o2. Extreme: step 1
  // while z is 0, else step 0.
  const int first = o2 * t.N + (1 - z) * t.EX;
  const int last = t.N * (o2 - 1) - z * t.EX + 1;
  const int n = t.I + 20 * t.EX + t.VH - t.E - t.N + 4;
  for (int r = first; r <= last; ++r) {
    const CarrierPoint mz = TurretMuzzle(o, frame, r);
    for (int j = 0; j < n; ++j) {
      // Each bullet is faster than the last along the same angle, so the shot draws a line.
      const Real speed = (Real(0.35) - Real(0.18) * R(t.EX)) * R(j) + Real(5.2) - Real(1.6) * R(t.EX) +
                         Real(0.1) * R(t.VH) - Real(0.3) * R(t.N) - Real(0.6) * R(t.E) + Real(0.4) * R(t.I);
      FireUp(mz.x, mz.y, R(5), TurretAngle(frame), speed, t.EX != 0 ? 316 : 103, 0);
    }
  }
}

void FireTwinAimedFans(const CarrierOrigin& o, const CarrierTerms& t, int d, int p) {
  // The two guns take turns, one per period.
  const int G = (d / p) % 2;
  const Real gx = PX(o, 303 + 46 * G);
  const Real gy = PY(o, 427 - 304 * G);
  const Real aim = AimFrom(gx, gy);
  // Two groups with all flags 0, one on Easy; on Extreme the count grows with elapsed periods,
  // capped at 32.
  int groups = t.EX * (d / p / 2 - 2) - t.E + 1;
  groups = groups > 32 ? 32 : groups;
  for (int g = 0; g <= groups; ++g) {
    const int n = t.EX * (g % 2 + 3) + 2 * (t.I - t.E) - t.N * (g + 1) + 5;
    const Real speed = R(3) + Real(0.31) * R(t.VH) + Real(0.4) * R(t.I) + (Real(0.24) + Real(0.4) * R(t.EX)) * R(g) -
                       Real(0.4) * R(t.EX);
    for (int i = 0; i < n; ++i) {
      // One copy, or three at -0.4, 0 and +0.4 on Very Hard.
      for (int l = t.VH; l >= -t.VH; --l) {
        // The fan's sweep direction is mirrored between the two guns.
        const Real angle = aim - (Real(0.06) + Real(0.11) * R(t.EX)) * (R(i) - Real(0.5) * R(n - 1)) * R(1 - 2 * G) -
                           Real(0.4) * R(t.VH * l);
        FireUp(gx, gy, R(8), angle, speed, t.EX != 0 ? 308 : 22, 0);
      }
    }
  }
}

// Turret lines and the twin aimed fans, timer [10].
void RunTurretLinesAndFans(const CarrierOrigin& o, const CarrierTerms& t, int frame) {
  const int timer = bossAttackTimers[WeaponTimerC];
  if (timer <= 0) return;
  const int d = timer - 1;
  // Lines every 4 frames (8 on Easy), re-phased every 68 frames.
  if ((d % 68) % (4 * t.E + 4) == 0) FireTurretLines(o, t, frame, d);
  const int p = 20 * t.E + 16 * t.N - 20 * t.EX - 5 * t.VH + 50;
  // From the third period on, at each period start.
  if (d / p > 1 && d % p == 0) FireTwinAimedFans(o, t, d, p);
  AdvanceWeaponTimer(WeaponTimerC, 679);
}

}  // namespace

void TurnCarrierTurret(const CarrierOrigin& o) {
  // The turret freezes from phase 3, and in phase 2 once its clock reaches 178.
  if (bossPhase > 2 || (bossPhase == 2 && bossCounters[Phase2Clock] >= 178)) return;
  const Real a = AimFrom(PX(o, TurretX), PY(o, TurretY));
  // Turns faster while the phase-1 volley timer runs.
  const Real rate = (bossPhase == 1 && bossAttackTimers[WeaponTimerA] > 0) ? Real(0.095) : Real(0.08);
  if (carrierTurretHold == 0) {
    // The angle is passed through WrapNear against the aim before StepToward moves it toward a, by
    // the rate for this phase.
    carrierTurretAngle = StepToward(WrapNear(carrierTurretAngle, a, kTwoPi, kPi), a, rate);
  }
  // In phase 0, until the drive clock reaches its phase-1 value, the angle is pinned to -π/4
  // whatever the turn above did.
  if (bossCounters[DriveClock] < DriveClockPhase1 && bossPhase == 0) carrierTurretAngle = -PiTimes(Real(0.25));
}

int TurretFrame() {
  // Maps the angle onto 24 steps. Example: angle π gives turned ≈ -48.5, q = 0 and frame 0, which
  // matches TurretAngle(0) = π; angle 0 gives frame 12.
  const Real turned = R(-24) * (carrierTurretAngle + PiTimes(Real(3)) + Real(0.13)) / kTwoPi;
  int q = ModTrunc(24 - TruncInt(turned), 24);
  const int lines = bossAttackTimers[WeaponTimerC];
  // While the phase-1 lines run, the frame swings ±5 over each 80-frame cycle: up to +5 by b = 20,
  // down to -5 by b = 60, back toward 0.
  if (bossPhase == 1 && lines > 0) {
    const int b = lines % 80;
    if (b <= 20) {
      q += b / 4;
    } else if (b <= 60) {
      q += 5 - (b - 20) / 4;
    } else {
      q += (b - 60) / 4 - 5;
    }
  }
  int frame = ModTrunc(48 - q, 24);
  if (frame < 0) frame += 24;
  return frame;
}

// Any index outside 0..23 reads frame 0's left.
int TurretFrameLeft(int frame) { return kTurret[frame < 0 || frame > 23 ? 0 : frame].left; }

void RunPhase0Weapons(const CarrierOrigin& o) {
  // The difficulty terms are taken once and shared by all three phase-0 weapons.
  const CarrierTerms t = CarrierTermsNow();
  RunRingVolleys(o, t);
  RunGunBattery(o, t);
  RunTwinGuns(o, t);
}

void RunPhase1Weapons(const CarrierOrigin& o) {
  const CarrierTerms t = CarrierTermsNow();
  // One frame for all three weapons, from the angle TurnCarrierTurret left. A hold set during
  // these calls affects the turn on the next frame.
  const int frame = TurretFrame();
  RunTurretVolleys(o, t, frame);
  RunTurretFansAndRings(o, t, frame);
  RunTurretLinesAndFans(o, t, frame);
}
