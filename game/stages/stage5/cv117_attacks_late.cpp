// CV-117's weapons of phases 2 to 4.
//
// Phase 2: the four-gun battery with its follow-up fans ([9]), the rings and
// aimed fans ([8]; five-bullet sprays on Extreme) and the twin guns ([10]).
// Phase 3: the cannon volleys ([8]) and the spinners ([9]), or on Extreme the
// homing mines in rows 80 to 89. Phase 4: the two big cannons, fired on their
// own schedule ([7]) with row 10's and row 11's age as their timers.
#include "game/core/audio.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/players.h"
#include "game/stages/stage5/cv117_parts.h"
#include "kit/kit.h"

namespace {

using namespace cv117_names;

// A new aim from the battery's centre, with the target flipped first.
void AimBattery(const CarrierOrigin& o) {
  // The flip comes before the aim, so AimFrom measures from the battery's centre toward the target
  // as it stands after the flip; the battery guns, the follow-up fans and the phase-2 aimed fans
  // all read the stored carrierAimAngle.
  FlipTarget();
  carrierAimAngle = AimFrom(PX(o, 706), PY(o, 203));
}

// ---- Phase 2 ----

void FireBatteryGun(const CarrierOrigin& o, const CarrierTerms& t, int g, int q, int w) {
  const CarrierPoint gun = GunPoint(o, g);
  // The bullet count per gun: with E, N and EX at 0, guns 0 and 1 fire 3 and guns 2 and 3 fire 4.
  // On Extreme the g/2 term drops out and, with E and N at 0, each gun fires 1. A count of zero or
  // less fires nothing.
  const int n = (1 - t.EX) * (g / 2) - 2 * t.EX - 2 * t.E - t.N + 3;
  const Real speed = Real(7.6) - Real(0.36) * R(g) + Real(0.1) * R(w) + Real(1.1) * R(t.VH) + Real(0.028) * R(q) +
                     R(t.I) - Real(0.8) * R(t.N) - Real(1.4) * R(t.E) - R(4 * t.EX);
  for (int k = 0; k < n; ++k) {
    // The bullets sit 0.41 apart, and -0.205 x (n - 1) centres them on the gun's spread plus the
    // aim (n = 3 gives -0.41, 0, +0.41). The q term drifts each gun by 0.001 per frame, upward for
    // even guns and downward for odd ones.
    const Real angle = carrierGunSpread[g] + carrierAimAngle + R(q * (1 - 2 * (g % 2))) * Real(0.001) -
                       Real(0.205) * R(n - 1) + Real(0.41) * R(k);
    FireDown(gun.x, gun.y, R(10), angle, speed, t.EX != 0 ? 376 : 211, 0);
  }
}

void FireFollowUpFan(const CarrierOrigin& o, const CarrierTerms& t, int w) {
  // The fan's muzzle steps along with the round w. With integer division, w = 3 gives x offset 685
  // + 123/4 = 715 and y offset 210 - 36/4 = 201.
  const Real mx = PX(o, 685 + 41 * w / 4);
  const Real my = PY(o, 210 - 12 * w / 4);
  // With all terms 0 this gives 11 bullets spaced 2c apart, spanning c x (n - 1) on each side of
  // the aim.
  const int n = 2 * (t.VH + t.I) - 3 * t.N - 6 * t.E + 11;
  const Real c = Real(0.076) - Real(0.01) * R(t.I) - Real(0.016) * R(t.VH) + Real(0.024) * R(t.N) + Real(0.054) * R(t.E);
  for (int k = 0; k < n; ++k) {
    // There are t.VH + 1 layers, each 0.4 slower than the last, so Very Hard stacks a second,
    // slower copy of the fan.
    for (int l = 0; l <= t.VH; ++l) {
      const Real speed = Real(4.6) + R(t.I) + Real(0.13) * R(w) + Real(0.6) * R(t.VH) - Real(0.4) * R(l) -
                         Real(0.2) * R(t.N) - Real(0.4) * R(t.E);
      FireDown(mx, my, R(10), carrierAimAngle - c * R(n - 1) + Real(2) * R(k) * c, speed, t.EX != 0 ? 308 : 102, 0);
    }
  }
}

// The battery of phase 2, timer [9].
void RunPhase2Battery(const CarrierOrigin& o, const CarrierTerms& t) {
  const int timer = bossAttackTimers[WeaponTimerB];
  // A timer of zero or less leaves the battery idle.
  if (timer <= 0) return;
  const int p = 37 - 17 * t.EX;
  // q is the frame within the current p-frame round, and w is the round number; for example, p =
  // 37 and timer = 40 give q = 2 and w = 1.
  const int q = ModTrunc(timer - 1 + 10 * p, p);
  const int w = (timer - 1) / p;
  // A gun may fire only on every s-th frame of the round: 4 frames apart normally, 3 on Very Hard.
  const int s = 4 - t.VH;
  for (int g = 0; g < 4; ++g) {
    const int rounds = (w + (3 - 2 * t.N - 3 * t.E) * (w / 3)) * (1 - t.EX) + t.VH + t.I - t.N - t.E;
    // A gun fires on multiples of s while q stays under a window that grows with the round count,
    // and only for the first 4 rounds (2 on Extreme). On Extreme, gun g cannot start before q =
    // 4g, which staggers the four guns.
    const bool fires = q >= 4 * g * t.EX && q < rounds * s + 4 * t.EX * (g - 4) + 16 && q % s == 0 && w < 4 - 2 * t.EX;
    if (!fires) continue;
    // At the start of each round, gun 0 toggles bossAuxFlag and re-aims. bossAuxFlag is the sign
    // that the twin guns and three-way spreads read. Each firing gun also draws a fresh hashed
    // spread from the side positions and counters.
    if (q == 0) {
      if (g == 0) {
        bossAuxFlag = 1 - bossAuxFlag;
        AimBattery(o);
      }
      const SidePositions sp = SidesNow();
      const int h = CarrierHash({sp.x0, sp.y0, sp.x1, sp.y1, playFrame, scoreSeed, topMultiplier, g});
      // For example, h = 50 puts a gun on the aim; E, N and EX widen this offset by the factor
      // below.
      carrierGunSpread[g] = Real(0.006) * R(h) - Real(0.3);
      if (t.E + t.N + t.EX > 0) {
        carrierGunSpread[g] *= R(1) + Real(0.8) * R(t.E) + Real(0.4) * R(t.N) + R(2 * t.EX);
      }
    }
    FireBatteryGun(o, t, g, q, w);
  }
  // The follow-up fan fires once per round at q = 0, for rounds 0 to 3.
  if (q == 0 && w < 4) FireFollowUpFan(o, t, w);
  AdvanceWeaponTimer(WeaponTimerB, 4 * p);
}

void FirePhase2Rings(const CarrierOrigin& o, const CarrierTerms& t, int timer, int s) {
  const Real f = R(playFrame);
  // turn grows with playFrame, and the ModTrunc term is a sawtooth that pulls it back once per s x
  // (t.VH + 3) frames of the timer.
  const Real turn = Real(0.023) * f - Real(0.0172) * R(ModTrunc(timer - 1, s * (t.VH + 3)));
  for (int ring = 0; ring < 2; ++ring) {
    const Real mx = PX(o, 622 + 6 * ring);
    const Real my = PY(o, 48 + 359 * ring);
    // Ring 0, the upper one, has t.VH + 6 bullets; ring 1, the lower one, has two fewer. Ring 1
    // turns in the opposite direction at 1.5 times the rate.
    const int n = t.VH + 6 - 2 * ring;
    const Real e = R(1 - 2 * ring);
    const Real speed = Real(3.7) + Real(0.65) * R(t.VH) + Real(0.5) * R(t.I) + Real(0.15) * R(ring) -
                       Real(0.1) * R(t.N) - Real(0.2) * R(t.E);
    for (int i = 0; i < n; ++i) {
      const Real angle = R(i) * kTwoPi / R(n) + e * (R(1) + Real(0.5) * R(ring)) * turn;
      FireUp(mx, my, R(20 - 10 * ring), angle, speed, 209 - ring, 0);
    }
  }
}

// The aimed fans of phase 2: the four guns in turn; carrierGunSpread[0]
// keeps the fan's spread v between its volleys.
void FirePhase2Fans(const CarrierOrigin& o, const CarrierTerms& t, int timer) {
  const int p = 15 * (t.N + 2 * t.E) - 9 * t.VH + 53;
  // Fans fire only between timer 151 and a bound rounded down to whole periods. With p = 53, 700 /
  // 53 = 13, so they run from timer 151 to timer 838.
  if (!(timer > 150 && timer < p * (700 / p) + 150)) return;
  // G walks through guns 0 to 3, one gun per period.
  const int G = ((timer - 151) / p) % 4;
  const int q = (timer - 151) % p;
  // Volleys come every 3 frames early in each period: with all terms 0, that is 8 volleys at q =
  // 0, 3, ..., 21.
  if (!(q < 3 * (2 * (t.I + t.VH - t.E) - t.N + 8) && q % 3 == 0)) return;
  if (q == 0) {
    AimBattery(o);
    const SidePositions sp = SidesNow();
    const Real v = Real(0.002) * R(CarrierHash({sp.x0, sp.y0, sp.x1, sp.y1}));
    // A small v is shrunk toward a near-zero spread (0.05 gives 0.0074). Otherwise v is blended
    // with a difficulty term: 0.1 with E and N at 0 gives 0.06 + 0.07 = 0.13.
    carrierGunSpread[0] = v < Real(0.065) ? v * Real(0.148)
                                          : Real(0.3) * (Real(0.2) * R(t.E + 1) + Real(0.1) * R(t.N)) + Real(0.7) * v;
  }
  const CarrierPoint gun = GunPoint(o, G);
  const int n = 2 * (t.I + t.VH - t.E) + 5;
  // The 0.007 added here keeps the bullets apart even when the stored spread is almost zero.
  const Real c = carrierGunSpread[0] + Real(0.007);
  // Each volley is 2.5% faster per frame of q than the first, and each later gun adds 5%.
  const Real speed = (R(1) + Real(0.025) * R(q) + Real(0.05) * R(G)) *
                     (Real(5.1) - Real(0.3) * R(t.N) - Real(0.6) * R(t.E) + Real(0.4) * R(t.I) + Real(0.5) * R(t.VH));
  for (int k = 0; k < n; ++k) {
    // The two outer bullets fly 1.2% slower, which bends the fan's ends back slightly.
    const Real edge = (k == 0 || k == n - 1) ? Real(0.988) : R(1);
    FireDown(gun.x, gun.y, R(10), carrierAimAngle - c * R(n - 1) + Real(2) * R(k) * c, speed * edge, 51, 0);
  }
}

// The volleys of phase 2, timer [8]: rings and aimed fans, or on Extreme
// sprays of five.
void RunPhase2Volleys(const CarrierOrigin& o, const CarrierTerms& t) {
  const int timer = bossAttackTimers[WeaponTimerA];
  if (timer <= 0) return;
  if (t.EX != 0) {
    const int u = (timer - 1) % 120;
    // On Extreme, every second frame fires five bullets 72 degrees apart, rotating 0.05 per frame.
    // Their origin wobbles on a 5-pixel circle about the ring point. The last argument counts down
    // from 70 to 11 over the 120-frame cycle.
    if (u % 2 == 0) {
      const Real f = R(playFrame);
      const Real spin = Real(0.08) * f;
      for (int k = 0; k < 5; ++k) {
        const Real a = PiTimes(Real(0.4)) * R(k) + Real(0.05) * f;
        const Real x = PX(o, 622) + R(10) * Cos(a) + R(5) * Cos(spin);
        const Real y = PY(o, 48) + R(10) * Sin(a) + R(5) * Sin(spin);
        ShootBullet(FreeBulletDown(1), x, y, a, R(5), 373, 70 - u / 2);
      }
    }
    AdvanceWeaponTimer(WeaponTimerA, 690);
    return;
  }
  const int s = 6 - t.VH;
  // Rings fire every s frames below a bound rounded to whole ring cycles (846 with s = 6 and VH =
  // 0). With N or E set, only one group of three ring volleys in every N + 2E + 1 is kept.
  if ((timer - 1) % s == 0 && timer < (t.VH + 3) * (850 / (t.VH + 3) / s) * s &&
      ((timer - 1) / s / 3) % (t.N + 2 * t.E + 1) == 0) {
    FirePhase2Rings(o, t, timer, s);
  }
  FirePhase2Fans(o, t, timer);
  AdvanceWeaponTimer(WeaponTimerA, 880);
}

// The twin guns of phase 2, timer [10] (off Extreme).
void RunPhase2TwinGuns(const CarrierOrigin& o, CarrierTerms t) {
  const int timer = bossAttackTimers[WeaponTimerC];
  if (timer <= 0) return;
  bossIntensity = t.I = 1;
  const Real mx = PX(o, 626);
  const Real my = PY(o, 409);
  const int p = 25 * t.E + 18 * t.N + 50;
  const int d = timer - 1;
  const int q = ModTrunc(d + 10 * p, p);
  const int w = d / p;
  // With all terms 0 and p = 50, shots come at q = 0, 5, 10 and 15, for up to 30 rounds.
  if (q < 5 * (t.VH - 2 * t.E - t.N + 4) && q % 5 == 0 && w < 30) {
    const int shot = q / 5;
    if (q == 0) {
      FlipTarget();
      carrierAimAngle = AimFrom(mx, my);
    }
    const int P = bossAuxFlag;
    // The four-bullet cross fires only on the early shots (q = 0, 5 and 10 when VH is 0); the fan
    // below fires on every shot.
    if (q < 5 * t.VH + 15) {
      // The cross sweeps further each shot, and its sweep direction is set by bossAuxFlag, which
      // the battery toggles.
      const Real turn = R(1 - 2 * P) * (Real(0.066) * (Real(0.75) * R(t.VH) + R(2)) / R(t.VH + 3) * R(q) +
                                        Real(0.014) * R(ModTrunc((w + 3) * 7, 40) - 20));
      for (int j = 0; j < 4; ++j) {
        // The four bullets lie at -0.99, -0.33, +0.33 and +0.99 from the aim.
        FireDown(mx, my, R(10), carrierAimAngle - Real(0.99) + Real(0.66) * R(j) + turn, Real(4.6) + Real(0.4) * R(t.VH),
                 60, shot);
      }
    }
    const int n = 4 * t.VH - 3 * t.N - 6 * t.E + 11;
    const Real c = Real(0.134) - Real(0.04) * R(t.VH) + Real(0.2) * R(t.E) + Real(0.1) * R(t.N);
    const Real speed = Real(5.2) + Real(0.4) * R(t.VH) - Real(0.4) * R(t.N) - Real(0.8) * R(t.E);
    for (int k = 0; k < n; ++k) {
      FireUp(mx, my, R(10), carrierAimAngle - c * R(n - 1) + Real(2) * R(k) * c, speed, 34, shot);
    }
  }
  // With N and E at 0, 360 / 50 = 7, so the timer is handed a span of 7 periods, or 350 frames.
  AdvanceWeaponTimer(WeaponTimerC, (360 / (10 * (t.N + 2 * t.E + 5))) * p);
}

// ---- Phase 3 ----

void FireThreeWaySpreads(const CarrierOrigin& o, const CarrierTerms& t, int q) {
  const CarrierPoint A{PX(o, 762), PY(o, 234)};
  if (q == 0) {
    FlipTarget();
    bossAuxFlag = 1 - bossAuxFlag;
    carrierAimAngle = AimFrom(A.x, A.y);
  }
  const int P = bossAuxFlag;
  // This gives 4 groups when all terms are 0, and each group has three bullets, with e = +1, 0 and
  // -1.
  const int n = t.VH - 3 * t.E - t.N + 4;
  const Real c = Real(0.27) - Real(0.003) * R(t.VH) + Real(0.032) * R(t.N) + Real(0.12) * R(t.E);
  const Real base = Real(0.23) * R(q) * (R(1) - Real(0.1) * R(t.N) - Real(0.2) * R(t.E)) + Real(5.5) +
                    Real(0.2) * R(t.VH) - Real(0.5) * R(t.N) - R(t.E);
  for (int i = 0; i < n; ++i) {
    for (int b = 0; b < 3; ++b) {
      const int e = 1 - b;
      // The spawn point is turned by -e radians. The flight angle then adds back 1.052e, so the
      // side bullets appear 35 pixels out at about one radian either side yet fly within about
      // 0.052 rad of the centre line.
      const Real a = carrierAimAngle + Real(2) * R(i) * c - c * R(n - 1) - Real(0.005) * R(q) * R(1 - 2 * P) - R(e);
      const Real flight = a + R(e) * (Real(1.052) + Real(0.005) * R(t.N + t.E));
      // The outer bullets (b = 0 and b = 2) fly 6.5% slower than the middle one.
      const Real speed = base * (R(1) - Real(0.065) * R(1 - b % 2));
      ShootBullet(FreeBulletUp(), A.x + R(35) * Cos(a), A.y + R(35) * Sin(a), flight, speed, 57, 0);
    }
  }
}

void FireCannonFan(const CarrierOrigin& o, const CarrierTerms& t, int q) {
  // The fan widens with q: 15 bullets at q = 0 and 16 at q = 10 when all terms are 0.
  const int n = q / 10 + 4 * (t.VH - 2 * t.E - t.N) + 15;
  const Real c = Real(0.05) - Real(0.006) * R(t.VH) + Real(0.06) * R(t.E) + Real(0.03) * R(t.N);
  for (int k = 0; k < n; ++k) {
    FireDown(PX(o, 770), PY(o, 234), R(20), carrierAimAngle - c * R(n - 1) + Real(2) * R(k) * c, Real(5.1), 134, 0, 0);
  }
}

void FireExtremeCannons(const CarrierOrigin& o, int timer, int p, int q) {
  const CarrierPoint A{PX(o, 762), PY(o, 234)};
  if (q % 5 == 0) {
    if (q == 0) {
      FlipTarget();
      carrierAimAngle = AimFrom(A.x, A.y);
    }
    // z is a triangle wave rising from 0 to 80 and falling back over 160 frames. At its peak the
    // sweep reaches 0.147 x 2 pi, about 0.92 rad.
    const int z = q % 160 < 80 ? q % 160 : 160 - q % 160;
    const Real sweep = Real(0.147) * kTwoPi * Real(0.0125) * R(z);
    for (int k = 0; k < 10; ++k) {
      // Ten bullets are fired 36 degrees apart, and their parameter alternates between 0 and 1
      // every 5 frames.
      FireDown(A.x, A.y, R(35), PiTimes(Real(0.2)) * R(k) + carrierAimAngle + sweep, Real(6.2), 372, (q % 10) / 5, 0);
    }
  }
  // Every 40 frames, while the timer is under the bound, an 85-bullet ring is fired. Each bullet
  // starts 35 pixels behind the centre and flies through it.
  if (q % 40 == 0 && timer <= (3 - 2 * extremeFlag) * p - 60) {
    for (int k = 0; k < 85; ++k) {
      const Real a = kTwoPi * R(k) / R(85) + Real(0.013) * R(playFrame);
      ShootBullet(FreeBulletUp(), A.x - R(35) * Cos(a), A.y - R(35) * Sin(a), a, Real(3.85), 306, 0);
    }
  }
}

// The cannon volleys of phase 3, timer [8].
void RunPhase3Cannons(const CarrierOrigin& o, const CarrierTerms& t) {
  const int timer = bossAttackTimers[WeaponTimerA];
  if (timer <= 0) return;
  // A round lasts 100 frames, or 400 on Extreme.
  const int p = 100 + 300 * t.EX;
  const int q = (timer - 1) % p;
  const int w = (timer - 1) / p;
  if (t.EX != 0) {
    FireExtremeCannons(o, timer, p, q);
  } else {
    // Spreads fire every 6 frames, and their window grows with w. In round 0 there are 7 spreads
    // (q = 0 to 36).
    if (q < 6 * w * (t.VH - 2 * t.N - 3 * t.E + 3) + 40 && q % 6 == 0) FireThreeWaySpreads(o, t, q);
    // Cannon fans fire every 10 frames: twice in round 0 with all terms 0.
    if (q < 10 * ((1 - t.E) * w + t.VH - t.E - t.N + 2) && q % 10 == 0) FireCannonFan(o, t, q);
  }
  AdvanceWeaponTimer(WeaponTimerA, (3 - 2 * t.EX) * p);
}

// The spinners of phase 3 (off Extreme): three emitters, the timer [9]
// counting on without end.
void RunSpinners(const CarrierOrigin& o, const CarrierTerms& t, int timer) {
  const Real mx = PX(o, 767);
  const Real my = PY(o, 235);
  for (int e = 0; e < 3; ++e) {
    // u is 0 for emitter 0 and 1 for emitters 1 and 2.
    const int u = (e + 1) / 2;
    const int s = e == 0 ? 6 * t.E + 3 * t.N - t.VH + 6 : 3 - t.VH;
    // The cycle length is 6s for emitter 0; for the other two it is 20 frames when all terms are
    // 0.
    const int Y = e == 0 ? 6 * s : 2 * ((t.E + t.N) * s - t.VH) + 20;
    const int r = (timer - 1) / Y;
    const int q = (timer - 1) % Y;
    // Emitters 1 and 2 skip the start of each cycle. They also stay silent until 6 and 12 whole
    // cycles have passed, respectively.
    if (!(q % s == 0 && q >= u * (t.VH + 3 * t.E + 3 * t.N + 2) * s && r >= 6 * e)) continue;
    Real a0 = Real(0.021) * R(timer);
    if (e == 1) a0 = -a0;
    // The emitters sit 120 degrees apart on a 20-pixel circle that turns 0.07854 rad per frame.
    const Real b = kTwoPi * R(e) / R(3) + Real(0.07854) * R(timer);
    const int n = 2 * (t.VH - t.E) - t.N + 5;
    const Real speed = (Real(0.35) * R(t.VH) + Real(0.9)) * R(u) + Real(1.1) * R(t.VH) + R(5) - Real(0.7) * R(t.N) -
                       Real(1.8) * R(t.E);
    // q + 1 is capped at 31, and 31 % 31 wraps to 0. Emitter 2 adds 1 to the parameter; the others
    // add 0.
    const int q1 = q + 1 < 31 ? q + 1 : 31;
    const int param = 10 * (q1 % 31) + u * (e - 1);
    for (int k = 0; k < n; ++k) {
      const Real angle = a0 + kTwoPi * R(k) / R(n) + (kTwoPi / R(n)) * R(e) / R(3) +
                         (Real(0.004) * R(t.VH) + Real(0.134) - Real(0.04) * R(t.N) - Real(0.04) * R(t.E)) *
                             R(u * e * r);
      const Real x = mx + R(20) * Cos(b) + R(7) * Cos(angle);
      const Real y = my + R(20) * Sin(b) + R(7) * Sin(angle);
      ShootBullet(FreeBulletDown(1), x, y, angle, speed, 130 - 64 * u, param);
    }
  }
}

void LaunchMine(const CarrierOrigin& o) {
  // ModTrunc can return a negative value, so MineCount is added back. Launches reuse rows in turn,
  // wrapping from the last to the first.
  int m = ModTrunc(bossAuxValue, MineCount);
  if (m < 0) m += MineCount;
  const int row = MineFirstRow + m;
  enemy.targetPlayer[row] = AimSide(Core);
  FlipTarget();
  enemy.x[row] = PX(o, 767);
  // The mine is stored in world y, with cameraY added; MoveMines subtracts cameraY again for its
  // screen bounds.
  enemy.y[row] = PY(o, 235) + cameraY;
  enemy.age[row] = 1;
  enemy.heading[row] = R(0);
  enemy.speed[row] = R(0);
  // Five bullets ride on each mine. Their parameter encodes the mine index plus 100j + 80. A j
  // with no free bullet slot is skipped.
  for (int j = 0; j < 5; ++j) {
    const int i = FreeBulletDown(1);
    if (i < 0) continue;
    PlaceBullet(i, enemy.x[row], enemy.y[row], R(0), R(0), 377);
    enemyBullet.param[i] = (row - MineFirstRow) + 100 * j + 80;
  }
}

bool SideJustShotDown() {
  for (int side = FirstActiveSide(); side < EndActiveSide(); ++side) {
    // This is true on the frame any active side's death timer reads 43.
    if (player.deathTimer[side] == 43) return true;
  }
  return false;
}

void MoveMines() {
  const bool clearAll = SideJustShotDown();
  for (int row = MineFirstRow; row < MineFirstRow + MineCount; ++row) {
    const int age = enemy.age[row];
    if (age <= 0) continue;
    // At age 130 the mine turns toward its target side once; after that its heading stays fixed.
    if (age == 130) {
      const int side = SideOf(enemy.targetPlayer[row]);
      enemy.heading[row] = AngleToSide(side, enemy.x[row], enemy.y[row] - cameraY);
    }
    // The acceleration grows by 0.000225 each frame from age 70 to 269, so the speed reaches
    // 0.000225 x 19900, about 4.48.
    if (70 <= age && age <= 269) enemy.speed[row] += Real(0.000225) * R(age - 70);
    MoveByHeading(row);
    enemy.age[row] = age + 1;
    const Real x = enemy.x[row];
    const Real sy = enemy.y[row] - cameraY;
    // A mine is retired when it leaves the box from -240 to 880 by -240 to 720, or when a side has
    // just been shot down.
    if (clearAll || x < R(-240) || x > R(880) || sy < R(-240) || sy > R(720)) enemy.age[row] = 0;
  }
}

// The homing mines of phase 3 on Extreme, timer [9].
void RunMines(const CarrierOrigin& o, int timer) {
  // On the first frame, all mine rows are cleared and the launch counter restarts at 0.
  if (timer == 1) {
    for (int row = MineFirstRow; row < MineFirstRow + MineCount; ++row) enemy.alive[row] = enemy.age[row] = 0;
    bossAuxValue = 0;
  }
  MoveMines();
  // Mines launch at timer 1, 120, 230, 330, 430, and so on every 100 frames.
  const bool launch = timer == 1 || timer == 120 || (timer >= 230 && (timer - 230) % 100 == 0);
  if (launch) {
    // The first launch uses index 0; each later launch moves on one row.
    if (timer != 1) bossAuxValue += 1;
    LaunchMine(o);
  }
  // The timer simply counts up each frame, with no wrap.
  bossAttackTimers[WeaponTimerB] = timer + 1;
}

// ---- Phase 4 ----

// A cannon's shot: rings of bullets about a hashed base direction.
void FireBigCannon(const CarrierOrigin& o, const CarrierTerms& t, int c) {
  const Real mx = PX(o, 849);
  const Real my = PY(o, 87 + 24 * c);
  const Real r = ShipWithin(mx, my, R(2000)) ? R(0) : R(38);
  // g lies in 0 to 49, so the base angle runs from -2.2 down to -4.65.
  const int g = static_cast<int>(CarrierMix({bossAuxValue, TruncInt(deckScrollY), TruncInt(deckScrollX)}) % 50u);
  const Real base = Real(-2.2) - Real(0.05) * R(g);
  // On Extreme, the l loop fires two rings, the second turned half a bullet's spacing (pi / n)
  // from the first.
  const int n = 13 + 7 * t.VH - 3 * t.E - 2 * t.N - 5 * t.EX;
  const Real speed = Real(4.92) + Real(0.61) * R(t.VH) - Real(0.3) * R(t.N) - Real(0.4) * R(t.E) + Real(2.15) * R(t.EX);
  const int counter = SideOf(bossAuxValue);  // the counter's parity, 0 or 1
  for (int l = 0; l <= t.EX; ++l) {
    for (int i = 0; i < n; ++i) {
      const Real angle = base + kTwoPi * R(i) / R(n) + kPi * R(l) / R(n);
      // The parameter is the ring index on Extreme and the counter's parity otherwise.
      FireDown(mx, my, r, angle, speed, t.EX != 0 ? 371 : 59, l * t.EX + counter * (1 - t.EX), 0);
    }
  }
}

// The recoil offset of a cannon that fired T - 30 frames ago (T 30..59),
// back along the barrel; 0 from T 60.
void SetRecoil(int T) {
  // The recoil is set only for T from 30 to 60: T = 30 gives a kick of 9 and T = 59 gives 0.3. At
  // 60 the offset is reset to 0, and it is left there after.
  if (T < 30 || T > 60) return;
  const Real kick = T == 60 ? R(0) : R(60 - T) * Real(0.3);
  enemy.x[Cv117RecoilRow] = kick * Cos(Real(0.94));
  enemy.y[Cv117RecoilRow] = kick * Sin(Real(0.94));
}

void OrderCannonShot() {
  // The counter is incremented before its parity is taken, so successive orders alternate between
  // the two cannons. An age of 1 starts the cannon's count, and RunPhase4Cannons fires it when the
  // age reaches 30.
  bossAuxValue += 1;
  enemy.age[Core + SideOf(bossAuxValue)] = 1;  // cannon bossAuxValue % 2
}

void RunCannonSchedule(const CarrierTerms& t) {
  int& a = bossAttackTimers[CannonSchedule];
  // The schedule runs only while its timer is positive, the death clock is under 1000 and the
  // phase-4 clock has passed bossTimeLimit + 20.
  if (!(a > 0 && bossEndCounter < 1000 && bossCounters[Phase4Clock] >= bossTimeLimit + 20)) return;
  if (a == 37) PlayEnemySound(CannonRiseSound);
  // Shots are ordered at 116 and 236, and off Extreme also at 335, 415 and 481.
  bool order = a == 116 || a == 236;
  if (t.EX == 0 && (a == 335 || a == 415 || a == 481)) order = true;
  const int j = a - 115;
  const int period = 54 + t.E + 4 * (14 * t.EX - t.VH);
  // After that, shots repeat every period frames from a = 540 (a = 345 on Extreme). The period is
  // 54 with all terms 0; on Extreme it is 110 - 4VH + E.
  if (j >= 425 - 195 * t.EX && ModTrunc(j + 195 * t.EX - 425, period) == 0) order = true;
  if (order) OrderCannonShot();
  a += 1;
}

}  // namespace

void RunPhase2Weapons(const CarrierOrigin& o) {
  // The terms are read once per frame and shared by all three weapons.
  const CarrierTerms t = CarrierTermsNow();
  RunPhase2Battery(o, t);
  RunPhase2Volleys(o, t);
  RunPhase2TwinGuns(o, t);
}

void RunPhase3Weapons(const CarrierOrigin& o) {
  const CarrierTerms t = CarrierTermsNow();
  RunPhase3Cannons(o, t);
  // Timer [9] drives the spinners or mines here; in phase 2 it drives the battery.
  const int timer = bossAttackTimers[WeaponTimerB];
  if (timer <= 0) return;
  if (t.EX != 0) {
    RunMines(o, timer);
  } else {
    RunSpinners(o, t, timer);
    // Off Extreme the timer is advanced here; on Extreme RunMines advances it.
    bossAttackTimers[WeaponTimerB] = timer + 1;
  }
}

void RunPhase4Cannons(const CarrierOrigin& o) {
  if (bossPhase < 4) return;
  const CarrierTerms t = CarrierTermsNow();
  RunCannonSchedule(t);
  // Past phase 4, a row whose age is under 30 has not fired yet, so zeroing it cancels the pending
  // shot. Rows at 30 or older keep counting.
  if (bossPhase > 4) {
    for (const int row : {Core, Bridge}) {
      if (enemy.age[row] < 30) enemy.age[row] = 0;
    }
  }
  for (int c = 0; c < 2; ++c) {
    const int T = enemy.age[Core + c];
    if (T <= 0) continue;
    if (T == 30) {
      PlayEnemySound(CannonShotSound);
      if (bossAuxValue == 0) KitStopSound(soundEffect[CannonRiseSound]);
      // The shot's sound plays even after destruction, but the bullets fire only before the
      // Cv117Destroyed phase.
      if (bossPhase < Cv117Destroyed) FireBigCannon(o, t, c);
    }
    SetRecoil(T);
    enemy.age[Core + c] = T + 1;
  }
}
