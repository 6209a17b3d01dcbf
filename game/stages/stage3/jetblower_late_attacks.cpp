// JetBlower's volleys of its second and third phases, and the fire of its
// units. Phase 1: A, the wing guns or the nose bursts (by the boss's side
// selector; both on Extreme) on their sub-clock, with the launches and the
// units' aimed fire; B, the belly fans (on Extreme the orbiting beams and the
// wheeling ring); C, the sweeps of the approach with the beams' orbit scales
// (on Extreme the triple fans); D, the rear fans and the belly fans; E, the
// sweeping fans of three guns. Phase 2: the nose spreads, the rings and the
// units' fire (on Extreme the beams and the pod cover).
//
// Origins are offsets from the boss (play-field x, world y); a bullet "at r"
// starts r pixels out along its own angle. E, N, VH, EX are the difficulty
// flags, I the intensity.
#include <initializer_list>

#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/stage_state.h"
#include "game/stages/stage3/jetblower_parts.h"

namespace {

constexpr int Core = JetBlowerCoreRow;

struct Origin {
  int dx, dy;
};
constexpr Origin kNose = {-51, -40};
constexpr Origin kBelly = {89, 166};
// The three guns of the sweeping fans and the triple fans.
constexpr Origin kSweepGuns[3] = {{-51, -40}, {-50, 110}, {85, 47}};

int* Timers() { return bossAttackTimers; }

// A unit's shot aimed at its own side.
void UnitShot(int u, Real angleOffset, Real speed, int type) {
  // The aim is taken from the unit's y less cameraY, while FireBullet gets the world y; the bullet
  // starts 15 pixels out along its angle.
  const Real ux = enemy.x[u];
  const Real uy = enemy.y[u];
  FireBullet(ux, uy, Real(15), AimAngle(u, ux, uy - cameraY) + angleOffset, speed, type);
}

// ---- Phase 1, A ----

void WingGuns(const JetBlowerTerms& d, int s) {
  const int E = d.E, N = d.N, VH = d.VH, EX = d.EX, I = d.I;
  int& t = Timers()[TimerA];
  int& v = Timers()[VolleyClock];
  // Once TimerA is past 3059, the burst clock stops at the next cycle start (s == 0); RunAttackA
  // only advances v while it is above 0, so the volleys stay off.
  if (t > 3059 && v > 0 && s == 0) v = 0;
  static const Real kBase[4] = {PiTimes(0.25) + Real(1), PiTimes(0.25) + Real(0.2), PiTimes(0.25) - Real(0.2),
                                PiTimes(0.25) - Real(1)};
  for (int i = 0; i < 4; ++i) {
    // Gun i fires when s mod (50*EX + 6) equals (8i + 12)*EX. Without EX this is every 6th frame
    // of the cycle while s stays under the limit: at Hard (all flags 0) the limit is 4*6 = 24,
    // giving bursts at s = 0, 6, 12 and 18. With EX, gun i fires once, at s = 8i + 12, so the four
    // guns go off 8 frames apart.
    if (v <= 0 || ModTrunc(s, 50 * EX + 6) != (8 * i + 12) * EX || s >= 13 * EX + (VH - N + 2 * (2 - E)) * 6) continue;
    // Guns 0 and 1 sit at (-58, 111) and (-43, 112); guns 2 and 3 at (81, 52) and (89, 42).
    const Origin o = i <= 1 ? Origin{-58 + 15 * i, 111 + i} : Origin{65 + 8 * i, 72 - 10 * i};
    // rot is half the gap between neighbouring shots. Shot n goes at centre - (cnt-1)*rot +
    // 2n*rot, so the fan is symmetric about its centre. At Hard rot = 0.26, and with I = 0 cnt is
    // 4: offsets -0.78, -0.26, 0.26 and 0.78.
    const Real rot =
        Real(0.26) - (Real(0.02) * Real(i) + Real(0.11)) * Real(EX) + Real(0.02) * Real(N) + Real(0.04) * Real(E);
    const int cnt = 3 * (i + 1) * EX - (((i + 2) % 3) / 2 + 1) * N + VH + 2 * (2 - E) + I;
    // The tilt is symmetric about i = 1.5, so the two outer guns lean opposite ways.
    const Real tilt = Real(E) * (Real(i) - Real(1.5)) * Real(0.18) + Real(N) * (Real(i) - Real(1.5)) * Real(0.32);
    const Real speed = Real(0.5) * Real(VH) + (Real(0.2) * Real(i) - Real(1.6)) * Real(EX) + Real(I) + Real(4.4) -
                       Real(0.4) * Real(E + N);
    for (int n = 0; n < cnt; ++n) {
      Real angle = kBase[i] - Real(cnt - 1) * rot + Real(2 * n) * rot - tilt;
      // With EX, the fixed base and the tilt give way to the aim from this gun at the targeted
      // ship.
      if (EX > 0) angle = JetBlowerAim(o.dx, o.dy) - Real(cnt - 1) * rot + Real(2 * n) * rot;
      JetBlowerShot(o.dx, o.dy, Real(12), angle, speed, 29 + 295 * EX, 0);
    }
  }
  // Every 75 frames of the burst clock at Hard (25*3 with the other terms 0), group 1's launch
  // starts, but only while TimerA is under 3000.
  if (v > 0 && ModTrunc(v, 25 * (E + 3) + 10 * (N - 2 * EX) - 8 * I) == 0 && t < 3000) Timers()[BellyTimer] = 1;
}

void NoseBursts(const JetBlowerTerms& d, int s) {
  const int E = d.E, N = d.N, VH = d.VH, EX = d.EX, I = d.I;
  int& t = Timers()[TimerA];
  int& v = Timers()[VolleyClock];
  // The bay doors start opening 20 frames into the attack; the end of the bursts below sets them
  // closing (10000).
  if (t == 20) Timers()[DoorTimer] = 1;
  const int cnt = VH + 3 * (10 * EX - E) + 8 + 2 * (I - N);
  const Real rot =
      Real(0.034) * Real(N) + Real(0.056) * Real(E) + Real(0.24) - Real(0.02) * Real(I) - Real(0.16) * Real(EX);
  if (t > 3059 && v > 0 && s == 0) {
    v = 0;
    Timers()[DoorTimer] = 10000;
  }
  if (v <= 0) return;
  // At Hard the count is (4 - 0 - 0 + 0)*6 = 24, giving four bursts of cnt = 8 shots at s = 0, 6,
  // 12 and 18.
  if (s % 6 == 0 && s < (2 * (2 - E) - 3 * EX - N + VH) * 6) {
    const Real speed = Real(0.5) * Real(VH) + Real(I) + Real(4.4) - Real(3 * EX) - Real(0.4) * Real(E + N);
    for (int n = 0; n < cnt; ++n) {
      for (int m = 0; m <= VH; ++m) {
        // The fan spans -(cnt-1)*rot - 1.68 to (cnt-1)*rot - 1.68, so it is centred on -1.68. With
        // VH, two copies of each shot are offset +0.08 and -0.08.
        Real angle =
            (Real(0.08) - Real(0.16) * Real(m)) * Real(VH) - (Real(cnt - 1) * rot + Real(1.68)) + Real(2 * n) * rot;
        if (EX > 0) angle = JetBlowerAim(kNose.dx, kNose.dy) - Real(cnt - 1) * rot + Real(2 * n) * rot;
        JetBlowerShot(kNose.dx, kNose.dy, Real(12), angle, speed, 36 + 274 * EX, 0);
      }
    }
  }
  // Group 0's rack launch starts each time v is a multiple of the period; at Hard that is 52 + 0 =
  // 52 frames.
  if (ModTrunc(v, 5 * (3 * N - I) + 52 + 38 * E) == 0 && t < 50 * (61 - EX)) Timers()[RackTimer] = 1;
}

// The units' aimed fire while attack A runs (Extreme: fans of 5 x 7).
void UnitFire(const JetBlowerTerms& d) {
  for (int u = JetBlowerUnitFirstRow; u < JetBlowerUnitEndRow; ++u) {
    const int a = enemy.age[u];
    // Units fire only from age 15; c counts from 0 at that age.
    if (a <= 14) continue;
    const int c = a - 15;
    if (d.EX == 0) {
      // At Hard the shots go every 4 frames for c < 40, so ten shots, each 0.075 faster per frame
      // of c.
      if (c < ((2 - d.N) * 5 - 7 * d.E + d.VH + 2 * d.I) * 4 && c % 4 == 0) {
        UnitShot(u, Real(0),
                 Real(0.075) * Real(c) + Real(0.6) * Real(d.VH) + Real(d.I) + Real(4.5) - Real(0.3) * Real(d.E + d.N),
                 119);
      }
      continue;
    }
    // a < 51 keeps c under 36, so the fans come at c = 0, 12 and 24. rot narrows from 0.3 to 0.23
    // to 0.16; each fan has 5 angles from -4*rot to +4*rot and 7 speeds from 9 to 13.8.
    if (a >= 51 || c % 12 != 0) continue;
    const Real rot = Real(0.3) - Real(0.07) * Real(c / 12);
    for (int n = 0; n < 5; ++n) {
      for (int m = 0; m < 7; ++m) UnitShot(u, Real(2 * n) * rot - Real(4) * rot, Real(0.8) * Real(m) + Real(9), 325);
    }
  }
}

void RunAttackA(const JetBlowerTerms& d) {
  int& t = Timers()[TimerA];
  int& v = Timers()[VolleyClock];
  // The burst clock starts at TimerA 40. At 4001 it is forced off.
  if (t == 40) v = 1;
  if (t == 4001) v = 0;
  // s is the frame within the burst cycle: 54 frames at I = 0, 4 fewer per step of I.
  const int s = ModTrunc(v - 1, 54 - 4 * d.I);
  // bossAuxFlag picks the wing guns (0) or the nose (1). EX runs both on the same clock.
  if (bossAuxFlag == 0 || d.EX > 0) WingGuns(d, s);
  if (bossAuxFlag == 1 || d.EX > 0) NoseBursts(d, s);
  UnitFire(d);
  t += 1;
  if (v > 0) v += 1;
}

// ---- Phase 1, B ----

void BellyFans(const JetBlowerTerms& d, int t) {
  const int E = d.E, N = d.N, VH = d.VH;
  const Real x = enemy.x[Core];
  const Real y = enemy.y[Core];
  // h is a wrapping mix of playFrame, t, the boss position, topMultiplier and scoreSeed, so the
  // fans' base angle varies from volley to volley.
  const int h = WrapAdd(WrapAdd(WrapMul(ModTrunc(playFrame, 37) + t, t), WrapMul(4, TruncInt(y))),
                        WrapAdd(WrapMul(5, TruncInt(x)), ModTrunc(topMultiplier, 32) + ModTrunc(scoreSeed, 57)));
  // For h mod 100 between 0 and 99, base runs from -0.26 to 0.2548 in steps of 0.0052.
  const Real base = Real(ModTrunc(h, 100)) * Real(0.0052) - Real(0.26);
  // There are two mirrored groups at ±(0.18N + 0.4p + 0.6) about base. Their param is 0 for j = -1
  // and 1 for j = 1.
  for (const int j : {-1, 1}) {
    for (int p = 0; p <= VH - E; ++p) {
      const Real angle = (Real(0.18) * Real(N) + Real(0.4) * Real(p) + Real(0.6)) * Real(j) + base;
      JetBlowerShot(kBelly.dx, kBelly.dy, Real(10), angle, Real(VH) + Real(7.5), 44, (j + 1) / 2);
    }
  }
  const int cnt = E - N + 3;
  const Real rot = Real(0.04) * Real(N + E) + Real(0.13);
  const Real aim = Real(E) * JetBlowerAim(kBelly.dx, kBelly.dy);
  for (int n = 0; n < cnt; ++n) {
    for (int p = 0; p <= VH; ++p) {
      // Since cnt - 1 = E - N + 2, the fan is centred on base plus the aim term, and that term is
      // nonzero only when E is set.
      const Real angle = Real(2 * n) * rot + base - Real(E - N + 2) * rot + aim;
      JetBlowerShot(kBelly.dx, kBelly.dy, Real(12), angle, Real(0.8) * Real(d.I + p) + Real(3.2), 28, 0);
    }
  }
}

// Extreme: six orbiting beams written straight into entries 1100 + k + 10j.
void OrbitBeams(int t, int f) {
  // t = 1, 7, …, 55 give k = 0..9. Together with 10j, the 60 entries 1100..1159 are each written
  // at most once per attack.
  const int k = (t - 1) / 6;
  for (int j = 0; j < 6; ++j) {
    const int i = 1100 + k + 10 * j;
    if (i < 0 || i >= EnemyBulletCapacity) continue;
    // The beams are placed at rest 93 and 166 from the nose. Their type is 343, or 344 when
    // RunAttackB passes f = 2.
    PlaceBullet(i, enemy.x[Core] + Real(93), enemy.y[Core] + Real(166), Real(0), Real(0), 342 + f);
    // The params are spaced 3000 apart, one step for each of the six beams.
    enemyBullet.param[i] = 3000 * j;
  }
}

// Extreme: four bullets a frame from a point wheeling round (33, 60).
void WheelingRing(int t) {
  const int c = t - 580;
  // The angle falls by 2π*0.006389 (about 0.040 rad) a frame. Over c = 0..235 this is about 9.4
  // rad, roughly one and a half turns of radius 330.
  const Real a = Real(-c) * kTwoPi * Real(0.006388888888888888);
  const Real px = enemy.x[Core] + Real(33) + Real(330) * Cos(a);
  const Real py = enemy.y[Core] + Real(60) + Real(330) * Sin(a);
  for (int e = 0; e < 2; ++e) {
    for (int v = 0; v < 2; ++v) {
      // The e = 0 bullets head at a + π, toward the wheel's centre; the e = 1 bullets head at a,
      // away from it. Each direction fires at speed 2 and at 3.8.
      FireBulletParam(px, py, Real(0), a + kPi - Real(e) * kPi, Real(1.8) * Real(v) + Real(2), e == 0 ? 346 : 307, 0);
    }
  }
}

void RunAttackB(const JetBlowerTerms& d) {
  int& t = Timers()[TimerB];
  const int E = d.E, N = d.N, VH = d.VH, EX = d.EX, I = d.I;
  int f = 0;
  if (t == 1 || t == 51 || t == 101) f = 1 - EX;
  // After frame 150 the fans repeat with period 2*(4(E+N) + 16 - (5-VH)*I - VH), which is 32 at
  // Hard.
  if (t > 150 && ModTrunc(t - 151, 2 * (4 * (E + N) + 16 - (5 - VH) * I - VH)) == 0) f = 1 - EX;
  if (EX > 0 && (t - 1) % 6 == 0 && t - 1 < 60) {
    // The ten EX placements use f = 1, except at t - 1 = 24, 30, 36 and 42, which use f = 2. Each
    // resets both orbit scales to 100.
    f = 17 < t - 1 && t - 1 < 43 ? 2 : 1;
    bossAuxRealA = bossAuxRealB = Real(100);
  }
  if (EX == 0 && f > 0) BellyFans(d, t);
  if (EX > 0 && f > 0) OrbitBeams(t, f);
  if (EX > 0 && 580 <= t && t <= 815) WheelingRing(t);
  t += 1;
  // At 460 frames (1120 with EX) both this timer and TimerA go back to 0, so attacks A and B both
  // stop.
  if (t == 660 * EX + 460) Timers()[TimerA] = t = 0;
}

// ---- Phase 1, C ----

// A window of the beams' orbit scales: each frame from..to the scales move by
// k x the steps, k counting up from the window's start (ramp 1), staying 1
// (ramp 0) or counting down to its end (ramp -1).
struct OrbitWindow {
  int from, to, ramp;
  Real stepX, stepY;
};
const OrbitWindow kOrbitWindows[] = {
    {20, 59, 1, -0.02, 0.01},        {60, 89, 0, -0.8, 0.4},
    {90, 139, -1, -0.016, 0.008},    {300, 329, 1, 0.02, -0.023333333333333334},
    {330, 349, 0, 0.6, -0.7},        {350, 379, -1, 0.012, -0.014},
    {750, 789, 1, -0.00375, -0.011}, {790, 819, 0, -0.15, -0.44},
    {820, 869, -1, -0.003, -0.0088},
};

void MoveOrbitScales(int t) {
  for (const OrbitWindow& w : kOrbitWindows) {
    if (t < w.from || t > w.to) continue;
    // Window {20, 59, 1} adds k from 0 to 39; {90, 139, -1} runs k from 50 down to 1. The first
    // three windows move bossAuxRealA by -15.6 - 24 - 20.4 = -60 and bossAuxRealB by 7.8 + 12 +
    // 10.2 = 30.
    const int k = w.ramp > 0 ? t - w.from : (w.ramp < 0 ? w.to + 1 - t : 1);
    bossAuxRealA += Real(k) * w.stepX;
    bossAuxRealB += Real(k) * w.stepY;
  }
}

void ApproachSweeps(const JetBlowerTerms& d, int t) {
  const int c = t - 30;
  if (d.EX > 0 || c < 0 || c >= 89 || ModTrunc(c, 3 * (d.E + 1 + d.N) - d.I) != 0) return;
  for (const int j : {1, -1}) {
    const int row = j > 0 ? 0 : 40;
    // At Hard n runs 0..1, and the factor 1 - 2n mirrors the second gun. The two j groups fire
    // from y 146 and 186.
    for (int n = 0; n <= 1 - d.E - d.N; ++n) {
      for (int p = 0; p <= d.VH; ++p) {
        // The angle grows linearly with c from -0.1*j, so each gun's stream sweeps round as the
        // approach goes on.
        const Real angle = (Real(c) * Real(0.03740446197261128) - Real(0.1)) * Real(j) * Real(1 - 2 * n);
        JetBlowerShot(82 + 12 * n, 146 + row, Real(12), angle, Real(0.6) * Real(p) + Real(0.1), 43,
                      90 + 15 * n - c + 20 * p);
      }
    }
  }
}

// Extreme: fans of g + 5 from the three guns, three waves a 135-frame cycle.
void TripleFans(int t) {
  // Each 135-frame cycle holds five 27-frame slots g. Slots 0..2 fire on r = 0, 3, …, 15, six
  // volleys each; slots 3 and 4 stay quiet.
  const int c = (t + 500) % 135;
  const int g = c / 27;
  const int r = c % 27;
  if (r % 3 != 0 || r >= 18 || g >= 3) return;
  if (c == 0) ToggleJetBlowerSide();
  for (int m = 0; m < 3; ++m) {
    const Origin o = kSweepGuns[m];
    // The aim is fixed at each wave's first volley, and the wave's later volleys reuse it.
    if (r == 0) bossAimAngles[m] = JetBlowerAim(o.dx, o.dy);
    for (int n = 0; n < g + 5; ++n) {
      // Fans of g + 5 shots are spaced 0.32 apart and centred on the stored aim, since 0.16*(g+4)
      // is half the span.
      const Real angle = bossAimAngles[m] + Real(0.32) * Real(n) - Real(g + 4) * Real(0.16);
      JetBlowerShot(o.dx, o.dy, Real(8), angle, Real(7), 316, 0);
    }
  }
}

void RunAttackC(const JetBlowerTerms& d) {
  int& t = Timers()[TimerC];
  ApproachSweeps(d, t);
  // From frame 300 the boss slows by 0.012 a frame until its speed is no more than 0.3.
  if (t >= 300 && enemy.speed[Core] > Real(0.3)) enemy.speed[Core] -= Real(0.012);
  MoveOrbitScales(t);
  if (t == 832) Timers()[DoorTimer] = 1;
  if (d.EX > 0 && 849 < t && t < 1460) TripleFans(t);
  t += 1;
  // Reaching 500 (1530 with EX) sets the timer to 0, its idle value, so attack C runs only once.
  if (t == 1030 * d.EX + 500) t = 0;
}

// ---- Phase 1, D ----

void RunAttackD(const JetBlowerTerms& d) {
  int& t = Timers()[TimerD];
  const int E = d.E, N = d.N, VH = d.VH, I = d.I;
  // vm falls from 1.7 by (0.1VH + 1.2)*0.0125 a frame. At Hard that is 0.015, reaching the 0.5
  // floor at about t = 80.
  Real vm = Real(1.7) - (Real(0.1) * Real(VH) + Real(1.2)) * Real(t) * Real(0.0125);
  if (vm < Real(0.5)) vm = Real(0.5);
  const int P = 40 * (7 - I);
  int h = P / 4;
  // h is a triangle wave over 0..P/2 with period P (280 at I = 0). Before frame 100 it is held at
  // P/4.
  if (t >= 100) h = (h - 100 + t) % P;
  if (h > P / 2) h = P - h;
  // At h = P/4 the sweep is 0. Otherwise it ranges over ±0.4/(N+1), with its sign set by
  // bossAuxFlag.
  const Real sweep = Real(1 - 2 * bossAuxFlag) * (Real(0.8) * Real(h) / Real(P / 2) - Real(0.4)) / Real(N + 1);
  if (t % (N + 4) == 0 && E == 0) {
    for (const int j : {1, -1}) {
      for (int n = 0; n <= 1 - N; ++n) {
        // The pairs are mirrored about π. They fire every N + 4 frames, and only when E is 0.
        const Real angle = (Real(0.15) * Real(n) + vm) * Real(j) + sweep + kPi;
        JetBlowerShotKeep(90, 47, Real(16), angle, Real(VH) + Real(9.6), 29);
      }
    }
  }
  if (t == 100) Timers()[DoorTimer] = 1;
  // From frame 120 both nose guns fire every 5N + 45 + 16E frames (45 at Hard), with cnt 10 at
  // Hard.
  if (t >= 120 && (t - 120) % (5 * N + 45 + 16 * E) == 0) {
    const int cnt = 5 * (2 - N) - 6 * E + I;
    const Real rot = Real(0.1) * Real(E) + Real(0.08) * Real(N) + Real(0.18) - Real(0.03) * Real(I);
    for (int g = 0; g < 2; ++g) {
      const int j = 1 - 2 * g;
      for (int n = 0; n < cnt; ++n) {
        for (int p = 0; p <= VH; ++p) {
          const Real angle = Real(2 * n - (cnt - 2)) * rot * Real(j) + kPi;
          JetBlowerShot(-51 + g, -40 + 150 * g, Real(9), angle, Real(0.6) * Real(I) + Real(0.8) * Real(p) + Real(4.4),
                        p == 0 ? 45 : 4, 10 + 2 * n);
        }
      }
    }
  }
  // The aimed side switches at frames 128, 168, 208 and so on.
  if (t >= 120 && (t - 120) % 40 == 8) ToggleJetBlowerSide();
  if (enemy.speed[Core] < Real(0.45)) enemy.speed[Core] += Real(0.01);
  t += 1;
  // At 720 frames the timer returns to 0, its idle value.
  if (t == 720) t = 0;
}

// ---- Phase 1, E ----

struct SweepSetting {
  int dir, cnt, rows;
  Real rot, rate;
};

SweepSetting SweepOf(const JetBlowerTerms& d, int t) {
  const int E = d.E, N = d.N, VH = d.VH, I = d.I;
  const int side = 1 - 2 * bossAuxFlag;
  // dir 0 means no fire. Each later window overwrites the earlier ones, so where windows overlap
  // the last matching one wins.
  SweepSetting s = {0, 0, 3, Real(0), Real(0.02)};
  if (t < (3 * VH - 4 * E) * 4 + 40) {
    s = {side, 3 * (2 - E) - 2 * N, 3,
         Real(0.07) * Real(E) + Real(0.03) * Real(N) + Real(0.25) - Real(0.03) * Real(VH + I),
         Real(0.005) * Real(VH + I) + Real(0.02) - Real(0.005) * Real(N) - Real(0.01) * Real(E)};
  }
  // At Hard the windows are t < 40, 71 < t < 120 and 151 < t < 248, leaving quiet gaps over 40..71
  // and 120..151.
  if (71 < t && t < (3 * VH + 5 * (6 - E)) * 4) {
    s = {-side, 3 * (2 - E) - 2 * N, 3,
         Real(0.07) * Real(E) + Real(0.03) * Real(N) + Real(0.23) - Real(0.02) * Real(VH + I),
         Real(0.005) * Real(VH + I) + Real(0.021) - Real(0.005) * Real(N) - Real(0.01) * Real(E)};
  }
  if (151 < t && t < 248 - 48 * E) {
    s = {side, 19 - 7 * N - 11 * E, 1,
         Real(0.08) * Real(E) + Real(0.04) * Real(N) + Real(0.1) - Real(0.007) * Real(I + 2 * VH),
         Real(0.003) * Real(I) + Real(0.005) * Real(VH) + Real(0.029) - Real(0.005) * Real(N) - Real(0.01) * Real(E)};
  }
  // At Hard the drift reverses over frames 184..215.
  if ((23 - E) * 8 <= t && t < (54 - 4 * E) * 4) s.dir = -s.dir;
  return s;
}

void RunAttackE(const JetBlowerTerms& d) {
  int& t = Timers()[TimerE];
  const SweepSetting s = SweepOf(d, t);
  if (t % 4 == 0 && s.dir != 0) {
    JetBlowerVolleySound(JetBlowerGunSound);
    const Real speed =
        Real(0.5) * Real(d.VH) +
        (Real(0.2) * Real(d.VH) + Real(6) - Real(0.2) * Real(d.N) - Real(0.3) * Real(d.E)) * Real(t) * Real(0.004) +
        Real(d.I) + Real(6);
    for (int m = 0; m < s.rows; ++m) {
      const Origin o = kSweepGuns[m];
      // Each volley moves the gun's stored aim by rate, so the fan sweeps across the field.
      bossAimAngles[m] += Real(s.dir) * s.rate;
      // At frames 4, 72 and 152 the stored aim is reset to a fresh aim, replacing the drift just
      // added.
      if (t == 4 || t == 72 || t == 152) {
        ToggleJetBlowerSide();
        bossAimAngles[m] = JetBlowerAim(o.dx, o.dy);
      }
      for (int n = 0; n < s.cnt; ++n) {
        const Real angle = Real(2 * n) * s.rot + bossAimAngles[m] - Real(s.cnt - 1) * s.rot;
        JetBlowerShot(o.dx, o.dy, Real(16), angle, speed, 117, 0);
      }
    }
  }
  t += 1;
  if (t == 260) {
    t = 0;
    // After 260 frames attack E goes idle and the bay doors start closing.
    Timers()[DoorTimer] = 10000;
  }
}

// ---- Phase 2 ----

void NoseSpreads(const JetBlowerTerms& d, int t) {
  const int E = d.E, N = d.N, VH = d.VH;
  // The volleys come on fixed frames. Terms that go negative with E or N set can never match t.
  bool fires = t == 1 + 20 * E || t == 40 - 100 * E || t == 43 - 100 * E || t == 80 || t == 83 - 100 * E ||
               t == 86 - 100 * (E + N);
  const int L = 13 * VH + 8 * E + 25 + 10 * N;
  if (t > 124) {
    const int c = t - 125 + 10 * L;
    // After frame 124, a run of (VH - 2E - N + 3) volleys three frames apart starts every L
    // frames: at Hard, 3 volleys every 25 frames.
    if (c % 3 == 0 && c % L < (VH - 2 * E - N + 3) * 3) fires = true;
  }
  if (!fires) return;
  const int P = 6 - VH;
  int h = t % (30 * P);
  // h is a triangle wave over 0..15P with period 30P: 180 frames at Hard.
  if (h >= 15 * P) h = 30 * P - h;
  const Real spread = Real(0.84) - Real(0.4) * Real(VH);
  for (int g = 0; g < 2; ++g) {
    const int j = 1 - 2 * g;
    for (int n = 0; n < 2; ++n) {
      const Real angle =
          ((Real(-1) - Real(0.45) * Real(VH)) - Real(0.9) * Real(h) / Real(15 * P) - Real(n) * spread) * Real(j);
      JetBlowerShot(-51 + g, -40 + 150 * g, Real(9), angle, Real(0.3) * Real(VH) + Real(4.9), 38, 0);
    }
  }
}

void Rings(const JetBlowerTerms& d, int t) {
  const int E = d.E, N = d.N, VH = d.VH, EX = d.EX;
  int f = 0;
  // Rings of the first kind come every 30 frames in [140 + 80EX, 420). From 435 the second kind
  // repeats every 16E + 20 + 15N frames, 20 at Hard.
  if (140 + 80 * EX <= t && t < 420 && (t - 140) % 30 == 0) f = 1;
  if (t >= 435 && (t - 435) % (16 * E + 20 + 15 * N) == 0) f = 2;
  if (f == 0) return;
  // At Hard the first kind has 13 bullets and the second 17.
  const int cnt = 3 * (VH + 3 + 2 * (7 * EX - N)) + 4 * (f - 2 * E);
  for (int r = 0; r <= EX; ++r) {
    const Origin o = EX > 0 ? Origin{-51 + r, -40 + 150 * r} : Origin{85, 47};
    const int j = EX > 0 ? 1 - 2 * r : 1;
    for (int n = 0; n < cnt; ++n) {
      // The offset grows with t, so successive rings turn. With EX the two guns turn opposite ways
      // through j.
      Real angle = Real(t) * kTwoPi / Real(cnt) / Real(32 - 7 * f) / Real(3) + Real(n) * kTwoPi / Real(cnt);
      if (EX > 0) angle = Real(j * t) * kTwoPi / Real(cnt) / Real(54) + Real(n) * kTwoPi / Real(cnt);
      for (int copy = 0; copy <= VH; ++copy) {
        JetBlowerShot(o.dx, o.dy, Real(10), angle, Real(0.4) * Real(VH) + Real(4) - Real(0.2) * Real(EX),
                      102 + 208 * EX, 40 + j * n);
      }
    }
  }
}

// Extreme: the pod cover and the beams in the top 59 entries of the pool.
void PodBeams(int t, int c) {
  int& pod = Timers()[PodTimer];
  // The pod opens at 76 and, once c passes 139, every 73 frames from t = 155. It closes at 30 and
  // 125 and, once c passes 181, every 73 frames from t = 197.
  if (t == 76 || (c > 139 && ModTrunc(t - 155, 73) == 0)) pod = 1;
  if (t == 30 || t == 125 || (c > 181 && ModTrunc(t - 197, 73) == 0)) pod = 10000;
  int bk = -1, longBeam = 0;
  if (c == 0 || c == 95) bk = c / 95;
  // From c = 175, every 73 frames, a long beam volley fires, alternating bk between 0 and 1.
  if (c >= 175 && (c - 175) % 73 == 0) {
    bk = ((c - 175) / 73) % 2;
    longBeam = 1;
  }
  if (bk < 0) return;
  for (int j = 0; j < 6; ++j) {
    // For bk 0 the param is 2800, or 3800 when long; for bk 1 it is 1800, or -100 when long. Each
    // of the six beams then adds 3000j.
    const int param = (1000 * longBeam + 2800) * (1 - bk) + (1800 - 1900 * longBeam) * bk + 3000 * j;
    // The beams take the highest free entries between enemyBulletLimit - 59 and enemyBulletLimit -
    // 1; a volley finding none free is skipped.
    JetBlowerTopShot(enemyBulletLimit, enemyBulletLimit - 59, 93, 166, Real(0), Real(0), Real(0), 343 + bk, param);
  }
}

void UnitsAndBeams(const JetBlowerTerms& d, int t) {
  const int c = t - 200 + 185 * d.EX;
  const int L = 2 * (30 * d.N - d.VH) + 88;
  // Every L frames (88 at Hard) both groups' launch timers are set to 1 - E - EX, which is 1 at
  // Hard.
  if (c >= 0 && c % L == 0) Timers()[RackTimer] = Timers()[BellyTimer] = 1 - d.E - d.EX;
  if (d.EX > 0) {
    PodBeams(t, c);
    return;
  }
  if (c < 0) return;
  const int cap = 2 - 2 * d.N;
  // kk rises by one every 3L frames, up to 2 - 2N.
  const int kk = c / (3 * L) < cap ? c / (3 * L) : cap;
  for (int u = JetBlowerUnitFirstRow; u < JetBlowerUnitEndRow; ++u) {
    const int a = enemy.age[u];
    // A unit fires every third frame of age from 3(8 - VH) to below 3(kk - N + 11). At Hard with
    // kk = 0 that is ages 24, 27 and 30.
    if (a < 3 * (8 - d.VH) || a >= 3 * (kk - d.N + 11) || a % 3 != 0) continue;
    UnitShot(u, Real(0), Real(0.7) * Real(d.VH) + Real(6), 119);
  }
}

}  // namespace

void RunJetBlowerPhase1Attacks() {
  const JetBlowerTerms d = JetBlowerDifficulty();
  // Each attack whose timer is above 0 runs, so several can fire in the same frame. Each one
  // advances its own timer.
  if (Timers()[TimerA] > 0) RunAttackA(d);
  if (Timers()[TimerB] > 0) RunAttackB(d);
  if (Timers()[TimerC] > 0) RunAttackC(d);
  if (Timers()[TimerD] > 0) RunAttackD(d);
  if (Timers()[TimerE] > 0) RunAttackE(d);
}

void RunJetBlowerPhase2Attacks() {
  const JetBlowerTerms d = JetBlowerDifficulty();
  // All of phase 2 is driven by TimerA, which these steps read but do not advance.
  const int t = Timers()[TimerA];
  if (d.EX == 0) NoseSpreads(d, t);
  Rings(d, t);
  UnitsAndBeams(d, t);
}
