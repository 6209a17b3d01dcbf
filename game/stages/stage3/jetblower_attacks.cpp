// JetBlower's volleys of its first phase and the bullet helpers of its
// attack files: A, the nose fan at a fixed point, the wing splitters and the
// aimed nose guns; B, the rack and belly launches and the units' rings; C,
// the wing fans (with a ring on Extreme); D, the rotating rings, the forward
// surge and the aimed nose fans.
//
// Origins are offsets from the boss (play-field x, world y); a bullet "at r"
// starts r pixels out along its own angle. E, N, VH, EX are the difficulty
// flags, I the intensity and K the cycle count.
#include <initializer_list>

#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/frame_phases.h"
#include "game/engine/stage_state.h"
#include "game/stages/stage3/jetblower_parts.h"

namespace {

constexpr int Core = JetBlowerCoreRow;

struct Origin {
  int dx, dy;
};
constexpr Origin kNose = {-51, -40};
constexpr Origin kRearWing = {-6, 207};
constexpr Origin kFrontWing = {138, 141};

// The nose guns 0..3 of the aimed volleys.
Origin NoseGun(int m) { return m <= 1 ? Origin{-58 + 15 * m, 111 + m} : Origin{65 + 8 * m, 72 - 10 * m}; }

// Aims from the offset point, converted to screen y, using AimAngle for the nose row.
Real Aim(Origin o) { return JetBlowerAim(o.dx, o.dy); }

// ---- A ----

// The nose fan at the world point (100, 330) (on Extreme a spinning cross).
void NoseFan(const JetBlowerTerms& d, int t) {
  const int E = d.E, N = d.N, VH = d.VH, EX = d.EX;
  // Fires every 3 frames (4 on Easy) until frame 380.
  if (ModTrunc(t, E + 3) != 0 || t >= 380) return;
  // The speed gain g ramps from 0 to full over the first 100 frames. Full is 1.2, or 0.8 on Easy
  // or Normal.
  const Real g =
      t < 100 ? (Real(1.2) - Real(0.4) * Real(E + N)) * Real(t) / Real(100) : Real(1.2) - Real(0.4) * Real(E + N);
  int w = framePhase32;
  // w is a triangle wave 0..16 taken from the 32-frame phase.
  if (w > 16) w = 32 - w;
  const Real ox = enemy.x[Core] + Real(kNose.dx);
  const Real oy = enemy.y[Core] + Real(kNose.dy);
  const Real toPoint = Atan2(Real(330) - oy, Real(100) - ox);
  const int s = E + N + 1;
  // The step s = E + N + 1 gives four streams at 0..3, or two at 0 and 2 on Easy or Normal.
  // Streams 0 and 1 lie on one side of the line to the point and 2 and 3 on the other; odd streams
  // sit 1.3 rad wider.
  for (int k = 0; k < 4; k += s) {
    const int sk = k < 2 ? 1 : -1;
    // The first term alternates between 0 and 0.1 on successive volleys.
    Real angle = Real(ModTrunc(t, 2 * (E + 3)) / (E + 3)) * Real(0.1) +
                 Real(w - 8) * Real(0.015) / Real(N + 1 + 2 * E) +
                 Real(sk) * (Real(k % 2) * Real(1.3) + Real(0.64) - (Real(0.07) - Real(0.04) * Real(VH)) * Real(d.I) -
                             Real(0.16) * Real(VH)) +
                 toPoint;
    // Extreme replaces the fan with a four-arm cross spinning 0.05 rad a frame.
    if (EX > 0) angle = Real(sceneFrame) * Real(0.05) + Real(k) * kHalfPi;
    // For example, after frame 100 on Hard the speed is 3.1 + 1.2 × 4.5 = 8.5.
    const Real speed = Real(0.4) * Real(VH) + g * (Real(4.5) - Real(3.8) * Real(EX)) + Real(3.1);
    JetBlowerShot(kNose.dx, kNose.dy, Real(20), angle, speed, 42 + 281 * EX, 0);
  }
}

// The splitters of wing gun j: bursts aimed at the ship, each bullet later
// splitting toward the aim point k that the burst's first shot sets.
void WingSplitters(const JetBlowerTerms& d, int t, int j) {
  const int E = d.E, N = d.N, VH = d.VH, EX = d.EX, I = d.I;
  // The first schedule has period 60. From t = 36j + 120 it switches to the late period 5(3E + 9 -
  // I + N), and each lasts (9 - I) × 25 frames.
  int s = t - 45 * j - 1;
  int p = 60;
  int late = 0;
  if (t >= 36 * j + 120) {
    s = t - 36 * j - 120;
    p = 5 * (3 * E + 9 - I + N);
    late = 1;
  }
  if (s < 0 || s >= (9 - I) * 25) return;
  const int u = ModTrunc(s, p);
  // Each gun cycles through four aim slots, 0..3 for the front wing and 4..7 for the rear, one
  // slot per period.
  const int k = ModTrunc(s / p, 4) + 4 * j;
  const Real rot = Real(1 - 2 * j) * (Real(0.005) * Real(EX) + Real(0.06) - Real(0.006) * Real(d.K));
  const Origin o = j == 1 ? kRearWing : kFrontWing;
  for (int n = 0; n <= VH; ++n) {
    // Shots come every third frame of the period. Stream n starts 3n frames late and stops before
    // ((I - N)2 - 3E - n + 5) × 3. On Hard with I = 0, stream 0 fires at u = 0, 3, 6, 9 and 12.
    if (u % 3 != 0 || 3 * n > u || u >= ((I - N) * 2 - 3 * E - n + 5) * 3) continue;
    if (u == 0) {
      ToggleJetBlowerSide();
      const int h = ModTrunc(WrapAdd(WrapAdd(WrapMul(ModTrunc(topMultiplier, 55), ModTrunc(setPieceTimer, 326)),
                                             ModTrunc(TruncInt(enemy.x[Core]), 51)),
                                     TruncInt(enemy.y[Core])),
                             20);
      // Takes h in 0..19 and jitters the aim by -0.1..+0.09 rad. The aim point lies 840 px out for
      // the front wing and 690 for the rear (plus 150 I).
      bossAimAngles[k] = Aim(o) + Real(h) * Real(0.01) - Real(0.1);
      const Real reach = Real(150 * I - 180 * j + 840);
      bossAimPointX[k] = enemy.x[Core] + Real(o.dx) + reach * Cos(bossAimAngles[k]);
      bossAimPointY[k] = enemy.y[Core] + Real(o.dy) + reach * Sin(bossAimAngles[k]);
    }
    // Successive shots turn 2·rot further. Front and rear turn opposite ways because of the sign 1
    // - 2j. Speed rises 0.19 with each frame of u.
    const Real angle = Real(2 * (u / 3)) * rot + bossAimAngles[k] - Real(late + 5 + 2 * I) * rot;
    JetBlowerShot(o.dx, o.dy, Real(14 * EX + 12), angle,
                  Real(0.19) * Real(u) + Real(4.6) - Real(0.6) * Real(VH) + Real(n), 124 + 225 * EX, k + 10 * (30 - u));
  }
}

// The aimed nose guns in turn (not on Easy or Extreme).
void AimedNoseGuns(const JetBlowerTerms& d, int t) {
  // Runs only when neither Easy nor Extreme is set.
  if (d.E + d.EX != 0) return;
  // The period is 32 on Hard and 46 on Normal at I = 0, 5 less with I = 1. Volleys step through
  // guns 0..3.
  const int q = 14 * d.N - 5 * d.I + 32;
  if (ModTrunc(t, q) != 0 || t >= 340) return;
  ToggleJetBlowerSide();
  const Origin o = NoseGun((t / q) % 4);
  const Real angle = Aim(o);
  // Fires VH + 2 bullets along one line, each slightly faster than the one before.
  for (int n = 0; n <= d.VH + 1; ++n) {
    const Real speed = Real(0.4) * Real(d.VH) + (Real(0.25) - Real(0.07) * Real(d.VH)) * Real(n) + Real(5);
    JetBlowerShot(o.dx, o.dy, Real(6), angle, speed, 3, 0);
  }
}

void RunAttackA(const JetBlowerTerms& d) {
  int& t = bossAttackTimers[TimerA];
  NoseFan(d, t);
  WingSplitters(d, t, 0);
  WingSplitters(d, t, 1);
  AimedNoseGuns(d, t);
  t += 1;
  // After 400 frames the attack stops: RunJetBlowerPhase0Attacks runs it only while its timer is
  // above 0.
  if (t > 399) {
    t = 0;
    bossAttackTimers[DoorTimer] = 10000;
  }
}

// ---- B ----

// The rings round units 11, 12 (group 0) and 16, 17 (group 1) while they
// unfold.
void UnitRings(const JetBlowerTerms& d) {
  const int VH = d.VH, EX = d.EX;
  for (const int u : {11, 12, 16, 17}) {
    const int group = u >= JetBlowerGroup1FirstRow ? 1 : 0;
    const int a = enemy.age[u];
    // Each unit fires between ages a0 and 44 + 8·group, extended by 100 on Extreme, where a0 also
    // starts 22 frames earlier.
    const int a0 = 28 + 8 * group - 22 * EX;
    if (a < a0 || a >= 44 + 8 * group + 100 * EX) continue;
    if (ModTrunc(a, (u % 2 + 1) * VH + 4 + 4 * (d.N + 2 * d.E) - 3 * EX) != 0) continue;
    // The two groups turn their rings in opposite directions.
    const Real turn = Real(group == 0 ? a - a0 : a0 - a) * (Real(0.25) - Real(0.2) * Real(EX));
    const Real wave = Real(60) * Sin(Real(a - 6 - 8 * group) * Real(0.1)) + Real(7);
    // The factor 1 - EX gives speed 0 on Extreme.
    const Real speed = Real(1 - EX) * (Real(a - 28) * Real(0.08) + Real(2.9));
    for (int n = 0; n <= EX; ++n) {
      const Real r = Real(15 - 15 * EX) + Real(n + 1) * wave * Real(EX) * Real(0.5);
      const int param = group == 0 ? 20 * n - a + 53 : 20 * (n - 50 * EX) - a + 1053;
      // Outside Extreme this fires two opposite bullets 15 px from the unit. Extreme fires two
      // rings of three at radii that follow the wave.
      for (int i = 0; i <= EX + 1; ++i) {
        const Real A = Real(i) * kTwoPi / Real(EX + 2) + turn;
        const Real angle = EX > 0 ? Real(-2) * A : A;
        FireBulletParam(enemy.x[u] + r * Cos(A), enemy.y[u] + r * Sin(A), Real(0), angle, speed, 39 + 311 * EX, param);
      }
    }
  }
}

void RunAttackB(const JetBlowerTerms& d) {
  int& t = bossAttackTimers[TimerB];
  // Racks launch at 1 and the belly at 100, both again at 220 once intensity is 1. The cycle ends
  // after 320 frames.
  if (t == 1) bossAttackTimers[RackTimer] = 1;
  if (t == 100) bossAttackTimers[BellyTimer] = 1;
  if (t == 220 && d.I > 0) bossAttackTimers[RackTimer] = bossAttackTimers[BellyTimer] = 1;
  UnitRings(d);
  t += 1;
  if (t > 319) t = 0;
}

// ---- C ----

void WingFans(const JetBlowerTerms& d, int t) {
  const int E = d.E, N = d.N, VH = d.VH, EX = d.EX, I = d.I;
  // The period is 12 on Hard, 14 on Very Hard, 15 on Normal and 20 on Easy, 2 less with I = 1.
  const int q = 3 * N + 12 + 2 * (4 * E - I + VH);
  if (ModTrunc(t, q) != 0) return;
  for (int j = 0; j <= 1 - EX; ++j) {
    const Origin o = j == 0 ? kRearWing : kFrontWing;
    const Real rot = Real(0.1) - Real(0.02) * Real(j) + Real(0.06) * Real(N) + Real(0.07) * Real(E);
    // Bullets per fan: Hard 8, Normal 5, Easy 4 (plus I). Extreme has 50 + I.
    const int M = (14 * EX - N) * 3 + I + 4 * (2 - E);
    const Real drift = (Real(0.0395) - Real(0.008) * Real(j) - Real(0.0025) * Real(E + N)) * Real(q) * Real(playFrame) /
                       Real(q - 2 * I);
    const int type = EX > 0 ? 308 : (j == 0 ? 102 : 22);
    for (int h = 0; h <= 1 - EX; ++h) {
      for (int n = 0; n < M; ++n) {
        // Angles are 2·rot apart, centred on jπ/2 + hπ + drift, from -(M - 1)·rot to +(M - 1)·rot.
        // h = 1 adds the opposite fan.
        Real angle = Real(j) * kHalfPi + Real(2 * n) * rot + Real(h) * kPi + drift - Real(M - 1) * rot;
        // Extreme instead fires an even ring of M bullets that turns 0.01 rad a frame, from the
        // rear wing only.
        if (EX > 0) angle = Real(playFrame) * Real(0.01) + Real(n) * kTwoPi / Real(M);
        // On Very Hard the front wing repeats each bullet 0.6 faster.
        for (int p = 0; p <= VH * j; ++p) {
          const Real speed = Real(0.6) * Real(p) + Real(0.4) * Real(VH) + (Real(0.3) * Real(I) + Real(0.7)) * Real(j) +
                             Real(0.3) * Real(I) + Real(4.6) - Real(1.7) * Real(EX) - Real(0.3) * Real(N) -
                             Real(0.4) * Real(E);
          JetBlowerShot(o.dx, o.dy, Real(15), angle, speed, type, 12);
        }
      }
    }
  }
}

// Extreme: a ring of 14 from the front wing, into the highest free entries.
void WingRing(int t) {
  if (t % 4 != 0) return;
  // c is a triangle 0..40 over 80 frames, which sways the ring.
  int c = t % 80;
  if (c >= 80 - c) c = 80 - c;
  for (int n = 0; n < 14; ++n) {
    const Real angle = Real(n) * kPi / Real(7) + Real(c) * Real(0.00975) + Real(3) - PiTimes(13.0 / 14);
    // Searches from enemyBulletLimit down to entry 1 for the highest free bullet.
    JetBlowerTopShot(enemyBulletLimit, 1, kFrontWing.dx, kFrontWing.dy, Real(10), angle, Real(3.8), 300, 12);
  }
}

void RunAttackC(const JetBlowerTerms& d) {
  int& t = bossAttackTimers[TimerC];
  WingFans(d, t);
  if (d.EX > 0) WingRing(t);
  t += 1;
  // The cycle lasts 350 frames (320 on Extreme), then the attack stops.
  if (t == 350 - 30 * d.EX) t = 0;
}

// ---- D ----

// The two rotating double rings, 50 frames apart (Extreme: three rings of 90).
void SpinningRings(const JetBlowerTerms& d, int t) {
  const int E = d.E, N = d.N, VH = d.VH, EX = d.EX, I = d.I;
  // Bullets per ring: 9 on Hard, 10 on Very Hard, 5 on Normal or Easy.
  const int R = VH - 4 * (E + N) + 9;
  for (int g = 0; g < 2; ++g) {
    const int c = t - 50 * g;
    // Each group flips bossAuxFlag as it starts, which reverses the spin direction.
    if (c == 0) bossAuxFlag = 1 - bossAuxFlag;
    // Every 4 frames over (VH - 5E - N + I) × 4 + 44 frames: 11 volleys on Hard with I = 0. The
    // two rings are offset by half a spacing, and speed rises 0.18 a frame.
    if (EX == 0 && 0 <= c && c < (VH - 5 * E - N + I) * 4 + 44 && c % 4 == 0) {
      JetBlowerVolleySound(JetBlowerGunSound);
      for (int r = 0; r < 2; ++r) {
        const Origin o = g == 0 ? Origin{81 + 8 * r, 52 - 10 * r} : Origin{-58 + 15 * r, 111 + r};
        for (int n = 0; n < R; ++n) {
          const Real angle = (Real(0.5) * Real(r) + Real(n)) / Real(R) * kTwoPi +
                             (Real(0.0004) * Real(g) + Real(0.0028)) * Real(1 - 2 * bossAuxFlag) * Real(t);
          const Real speed = Real(0.2) * Real(I) + Real(0.18) * Real(c) + Real(0.7) * Real(VH) + Real(4.4);
          JetBlowerShot(o.dx, o.dy, Real(15), angle, speed, 4, 12);
        }
      }
    }
    // On Extreme, each group fires once at c = 20: three rings of 90 at speeds 7.4, 5.9 and 4.4.
    if (EX > 0 && c == 20) {
      const Origin o = g == 0 ? Origin{84, 38} : Origin{-52, 115};
      for (int r = 0; r < 3; ++r) {
        for (int n = 0; n < 90; ++n) {
          const Real angle = Real(r) * kPi / Real(90) + Real(playFrame) * Real(0.003) + Real(n) * kTwoPi / Real(90);
          JetBlowerShot(o.dx, o.dy, Real(15), angle, Real(7.4) - Real(1.5) * Real(r), 323 + 43 * (r % 2) - 20 * (r / 2),
                        0);
        }
      }
    }
  }
}

// From t = 120 the aimed nose fans: the double fans of type 8, then the
// wider fans of type 210.
void AimedNoseFans(const JetBlowerTerms& d, int t) {
  const int E = d.E, N = d.N, VH = d.VH, EX = d.EX, I = d.I;
  const int c = t - 120;
  if (c < 0) return;
  const int R2 = 7 - 2 * (N + 2 * E) - VH;
  const Real rot = Real(0.02) * Real(N) + Real(0.04) * Real(E) + Real(0.06) - Real(0.02) * Real(I) -
                   Real(0.01) * Real(EX) - Real(0.012) * Real(VH);
  // The aim is fixed once, in slot 7, so every later fan keeps that angle.
  if (c == 0) bossAimAngles[7] = Aim(kNose);
  // Fires every 4 frames until 44 (28 on Easy). There are two fans of R2 bullets (7 on Hard),
  // sliding in opposite directions by m. Extreme stacks four speed layers.
  if (c % 4 == 0 && c < 44 - 16 * E) {
    JetBlowerVolleySound(JetBlowerGunSound);
    for (int a = 0; a <= 3 * EX; ++a) {
      for (const int m : {1, -1}) {
        for (int n = 0; n < R2; ++n) {
          const Real angle = Real(2 * n) * rot + Real(c - 28 + 12 * E) * Real(m) * rot * Real(0.5) + bossAimAngles[7] -
                             Real(R2 - 1) * rot;
          const Real speed = Real(0.6) * Real(VH) + Real(0.6) * Real(I) + Real(0.14) * Real(c) + Real(5) -
                             Real(1.5) * Real(EX) + Real(a);
          JetBlowerShot(kNose.dx, kNose.dy, Real(15), angle, speed, 8 + 302 * EX, 12);
        }
      }
    }
  }
  const int b = 2 * (2 - EX);
  // After c = 43, fires every 4 frames (2 on Extreme), up to (VH - 2E)·10 - 4N + 93.
  if (c <= 42 || (c - 43) % b != 0 || c >= (VH - 2 * E) * 10 - 4 * N + 93) return;
  const Real rot3 = Real(0.09) * Real(E) + Real(0.04) * Real(N) + Real(0.096) - Real(0.008) * Real(I) -
                    Real(0.0137) * Real(VH) - Real(0.032) * Real(EX);
  // Alternate volleys add one bullet: on Hard, K3 is 9, then 10.
  const int K3 = ((c - 43) % (2 * b)) / b + VH + 9 + 2 * (5 * EX - 2 * E - N);
  JetBlowerVolleySound(JetBlowerHeavyGunSound);
  for (int n = 0; n < K3; ++n) {
    const Real angle = Real(2 * n) * rot3 + bossAimAngles[7] - Real(K3 - 1) * rot3;
    JetBlowerShot(kNose.dx, kNose.dy, Real(15), angle, Real(0.7) * Real(I) + Real(VH) + Real(8), 210 + 91 * EX, 12);
  }
}

// The surge: the boss eases forward and back.
void Surge(int t) {
  Real& x = enemy.x[Core];
  // The boss moves about 115.5 px right over frames 51..154, then about 73.1 px left over
  // 201..349.
  if (51 <= t && t <= 79) x += Real(t - 50) * Real(0.055);
  if (80 <= t && t <= 114) x += Real(1.65);
  if (115 <= t && t <= 154) x += Real(155 - t) * Real(0.04125);
  if (201 <= t && t <= 234) x -= Real(t - 200) * Real(0.018571428571428572);
  if (235 <= t && t <= 309) x -= Real(0.65);
  if (310 <= t && t <= 349) x -= Real(350 - t) * Real(0.01625);
}

void RunAttackD(const JetBlowerTerms& d) {
  int& t = bossAttackTimers[TimerD];
  SpinningRings(d, t);
  // Outside Very Hard, speed drops by 0.4 over frames 100..119 and gains it back over 205..224.
  if (d.VH == 0 && 100 <= t && t <= 119) enemy.speed[Core] -= Real(0.02);
  if (d.VH == 0 && 205 <= t && t <= 224) enemy.speed[Core] += Real(0.02);
  if (t == 104) bossAttackTimers[DoorTimer] = 1;
  AimedNoseFans(d, t);
  Surge(t);
  t += 1;
  // Tested after the count, so the doors take 10000 at the end of frame 224.
  if (t == 225) bossAttackTimers[DoorTimer] = 10000;
  // The cycle lasts 375 frames, then the attack stops.
  if (t > 374) t = 0;
}

}  // namespace

// ---- Bullet helpers ----

Real JetBlowerAim(int dx, int dy) {
  // Aims from the offset point in screen y.
  return AimAngle(Core, enemy.x[Core] + Real(dx), enemy.y[Core] + Real(dy) - cameraY);
}

int JetBlowerShot(int dx, int dy, Real r, Real angle, Real speed, int type, int param) {
  return FireBulletParam(enemy.x[Core] + Real(dx), enemy.y[Core] + Real(dy), r, angle, speed, type, param);
}

// The same shot as JetBlowerShot, fired with FireBullet and no param.
int JetBlowerShotKeep(int dx, int dy, Real r, Real angle, Real speed, int type) {
  return FireBullet(enemy.x[Core] + Real(dx), enemy.y[Core] + Real(dy), r, angle, speed, type);
}

void JetBlowerVolleySound(int soundSlot) {
  // No sound while bulletSuppressTimer runs.
  if (bulletSuppressTimer == 0) PlayEnemySound(soundSlot);
}

// Clamps top to the capacity and bottom to 0. Fills the highest idle entry in top - 1 down to
// bottom, r px out along the angle. Returns that index, or -1 when none is free.
int JetBlowerTopShot(int top, int bottom, int dx, int dy, Real r, Real angle, Real speed, int type, int param) {
  if (top > EnemyBulletCapacity) top = EnemyBulletCapacity;
  if (bottom < 0) bottom = 0;
  for (int i = top - 1; i >= bottom; --i) {
    if (enemyBullet.state[i] != 0) continue;
    const Real ox = enemy.x[Core] + Real(dx);
    const Real oy = enemy.y[Core] + Real(dy);
    PlaceBullet(i, ox + r * Cos(angle), oy + r * Sin(angle), angle, speed, type);
    enemyBullet.param[i] = param;
    return i;
  }
  return -1;
}

// Each attack runs only while its timer is above 0. RunPhase0 starts a timer at 1, and each attack
// sets its own back to 0 when its cycle ends.
void RunJetBlowerPhase0Attacks() {
  const JetBlowerTerms d = JetBlowerDifficulty();
  if (bossAttackTimers[TimerA] > 0) RunAttackA(d);
  if (bossAttackTimers[TimerB] > 0) RunAttackB(d);
  if (bossAttackTimers[TimerC] > 0) RunAttackC(d);
  if (bossAttackTimers[TimerD] > 0) RunAttackD(d);
}
