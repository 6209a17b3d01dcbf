// Gartenzauber's guns in its second phase, with the side pods out: the
// rotary-gun bursts D with the drone launches E and the fan F (on the main
// timer), the launcher barrage G, the sweeping stream H and the Extreme fans
// I during the scripted moves, the rotary-gun sweeps J with the hatch fans,
// and the jaw fans K, which close the cycle. D starts the dive, the approach
// starts J, J starts the return move, the return move starts K.
#include <cstdint>
#include <initializer_list>

#include "game/core/audio.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/stage_state.h"
#include "game/stages/stage2/gartenzauber_parts.h"

namespace {

constexpr int Core = GartenzauberCoreRow;

Real X() { return enemy.x[Core]; }
Real Y() { return enemy.y[Core]; }

// Rotary gun m (0 upper, 1 lower): play-field x, world y.
Real GatlingX() { return Real(TruncInt(X()) - 93); }
// The upper gun rises and the lower one sinks by three quarters of sideExtension, so at the full
// 27 px each moves 20.25 px from trunc(y) - 110 or trunc(y) + 70.
Real GatlingY(int m) {
  const Real e = Real(0.75) * gartenzauber.sideExtension;
  return m == 0 ? Real(TruncInt(Y()) - 110) - e : Real(TruncInt(Y()) + 70) + e;
}
Real NoseX() { return X() - Real(103); }
Real NoseY() { return Y() - Real(25); }

// The hash of the Extreme fans and the hatch fans.
int FanHash() {
  // Callers take this modulo 50, scale it by 0.001 and subtract 0.025, jittering an aim by a few
  // hundredths of a radian.
  return WrapAdd(WrapAdd(WrapMul(7, TruncInt(X())), WrapMul(3, TruncInt(Y()))),
                 WrapAdd(ModTrunc(sceneFrame, 37), ModTrunc(scoreSeed, 328)));
}

// ---- D: rotary-gun bursts, E: drone launches, F: fan ----

void GatlingBurst(int t) {
  // n = 2(V + X) + 1 shots per gun: one with both terms 0, three with either at 1; bursts after
  // timer frame 270 are 0.8 faster.
  const DifficultyTerms d = SecondGenerationTerms();
  const int n = 2 * (d.V + d.X) + 1;
  Real speed = Real(5) - Real(1.2) * Real(d.X) + Real(0.6) * Real(d.V);
  if (t > 270) speed += Real(0.8);
  for (int m = 0; m < 2; ++m) {
    for (int k = 0; k < n; ++k) {
      // With d.X at 0 the shots are 0.7 rad apart about pi, so n = 3 gives pi + 0.7, pi and pi -
      // 0.7; with d.X at 1 the step is 0.02 rad and the shots are stacked 6 px apart vertically
      // instead.
      const Real phi = kPi + Real(d.X) * (Real(0.01) * Real(n - 1) - Real(0.02) * Real(k)) +
                       Real(1 - d.X) * (Real(0.35) * Real(n - 1) - Real(0.7) * Real(k));
      const Real px = GatlingX() - Real(86) + Real(5) * Cos(phi);
      const Real py = GatlingY(m) + Real(23) + Real(5) * Sin(phi) + Real(6 * d.X * (k - 1));
      GartenzauberShot(px, py, Real(0), phi, speed, 4 + 305 * d.X);
    }
  }
}

// Fires only when T0 is a multiple of Q (10 with all terms 0). The u + 11 shots are 2 sigma apart
// and symmetric about pi; with d.V at 0, u flips between 0 and 1 every Q frames, so fans alternate
// between 11 shots with one at pi and 12 straddling it.
void NoseFan(int T0) {
  const DifficultyTerms d = SecondGenerationTerms();
  const int I = bossIntensity;
  const int Q = 2 * (10 * d.E + 5 * d.N - d.V - I + 5);
  if (ModTrunc(T0, Q) != 0) return;
  const Real sigma = Real(0.22) - Real(0.05) * Real(I);
  const int u = (ModTrunc(T0, 2 * Q) / Q) * (1 - d.V) + 2 * (I - d.E) - d.N;
  const Real speed = Real(5.2) - Real(2 * d.V) + Real(T0 - 250) * Real(d.V) * Real(0.087);
  for (int j = 0; j < u + 11; ++j) {
    const Real a = kPi - Real(u + 10) * sigma + Real(2 * j) * sigma;
    GartenzauberShot(X() - Real(96) + Real(13) * Cos(a), Y() - Real(25) + Real(10) * Sin(a), Real(0), a, speed, 4);
  }
}

// T0 counts up by one per call. The muzzle opens 0..7 over T0 14..21, stays at 8 through 85 and
// closes 7..0 over 86..93.
void RunGatlings() {
  int& T0 = bossAttackTimers[GatlingTimer];
  if (T0 <= 0) return;
  const DifficultyTerms d = SecondGenerationTerms();
  const int t = T0 - 1;
  int& muzzle = gartenzauber.muzzleExtension;
  muzzle = 0;
  if (14 <= T0 && T0 <= 21) muzzle = T0 - 14;
  if (22 <= T0 && T0 <= 85) muzzle = 8;
  if (86 <= T0 && T0 <= 93) muzzle = 93 - T0;
  // Bursts only before the moves start: every 6 frames early in each B-frame cycle, e.g. B = 70
  // with a 30-frame window gives b = 0, 6, 12, 18, 24.
  if (bossAttackTimers[MoveTimer] == 0) {
    const int B = 70 + 30 * d.E + 30 * d.X + 15 * d.N;
    const int b = ModTrunc(t, B);
    if (b < 30 + 6 * bossIntensity + 18 * d.X - 12 * d.N - 12 * d.E && ModTrunc(b, 6) == 0) GatlingBurst(t);
  }
  // With E at 0 both bays launch at T0 24, 33, 42, 51 and 60, ten drones; with E at 1 at 24, 42
  // and 60.
  if (24 <= T0 && T0 <= 68 && ModTrunc(T0 - 24, 9 * d.E + 9) == 0) {
    PlayEnemySound(GartenzauberLaunchSound);
    LaunchGartenzauberDrone(0, T0);
    LaunchGartenzauberDrone(1, T0);
  }
  if (d.X == 0 && 250 <= T0 && T0 <= 309) NoseFan(T0);
  // T0 keeps counting past 239, so the nose fan at 250..309 comes after the moves have begun.
  if (T0 == 239) {
    bossAttackTimers[MoveTimer] = 1;
    bossAttackTimers[HStreamTimer] = 0;
    FlipEnemyTargetPlayer(Core);
  }
  T0 += 1;
}

// ---- G, H, I: during the scripted moves ----

struct PodLauncher {
  int dx, dy;
  int row;   // r
  int side;  // p: +1 upper, -1 lower
};
constexpr PodLauncher kPodLaunchers[6] = {
    {-116, -162, 1, 1}, {-112, 164, 1, -1}, {-102, -118, 2, 1},
    {-102, 111, 2, -1}, {-131, -192, 3, 1}, {-127, 200, 3, -1},
};

// b is the place in a Q-frame cycle counted from T1 1020 (Q = 32 with E, N and V at 0). With X at
// 0 volleys go out at b = 0, 5, 10, each 0.34 faster (v = 0, 1, 2); with X at 1 at b = 0, 8, ...,
// 40.
void LauncherBarrage(int T1) {
  const DifficultyTerms d = SecondGenerationTerms();
  const int Q = 4 * (5 * d.E + 4 * d.N - d.V + 8);
  const int b = ModTrunc(T1 - 1020, Q);
  const int step = 3 * d.X + 5;
  if (ModTrunc(b, step) != 0 || b >= 30 * d.X + 15) return;
  const int v = b / step;
  Real speed = Real(0.34) * Real(v) + Real(0.6) * Real(d.V) + Real(0.2) * Real(bossIntensity) + Real(4.4);
  if (d.X > 0) speed = Real(T1 - 1020) * Real(0.01) + Real(3.2);
  const int n = 3 * d.X + 2;
  const Real sigma = Real(0.26) - Real(0.063) * Real(d.X);
  const bool fewer = d.N > 0 || d.E > 0;  // launchers 3 and 6 only
  for (int l = 0; l < 6; ++l) {
    if (fewer && l != 0 && l != 3) continue;
    const PodLauncher& p = kPodLaunchers[l];
    const Real lx = X() + Real(p.dx);
    const Real ly = Y() + Real(p.dy) - Real(p.side) * gartenzauber.sideExtension;
    // Each row opens 0.25 rad further from pi on its side, tilted 0.0028 rad per pixel of y past
    // 280; e.g. row 1 upper at y 280 aims at pi - 0.15. With d.X the fan aims at screen point (30,
    // aimY) instead.
    Real centre = kPi + (Real(0.25) * Real(p.row) - Real(0.4)) * Real(p.side) + (Y() - Real(280)) * Real(0.0028);
    if (d.X > 0) {
      Real aimY = Real(240) - Real(0.1) * (Y() - Real(280));
      if (p.side > 0) aimY -= Real(16 * p.row + 8);
      centre = Atan2(aimY - (ly - cameraY), Real(30) - lx);
    }
    for (int j = 0; j < n; ++j) {
      GartenzauberShot(lx, ly, Real(12), FanAngle(centre, n, j, sigma), speed, 26 + 302 * d.X);
    }
  }
  if (d.X > 0) return;
  for (int m = 0; m < 2; ++m) {
    for (const Real turn : {Real(-0.2), Real(0.2)}) {
      GartenzauberShot(GatlingX() - Real(94), GatlingY(m) + Real(20), Real(0), kPi + turn, speed, 26);
    }
  }
}

// frames counts calls since T0 239 cleared it; with d.V at 0 the speed reaches its cap of 10 on
// the 194th.
void SweepingStream(int T1) {
  const DifficultyTerms d = SecondGenerationTerms();
  int& frames = bossAttackTimers[HStreamTimer];
  frames += 1;
  Real& w = bossAimAngles[0];
  if (T1 == 100) w = GartenzauberAim(GartenzauberTargetSide(), NoseX(), NoseY());
  const Real to = Atan2(Real(240) - (NoseY() - cameraY), Real(40) - NoseX());
  // WrapNear keeps w within pi of to, so it turns the short way toward screen point (40, 240), at
  // most 0.006 rad a frame.
  w = WrapNear(w, to, kTwoPi, kPi);
  if (w > to + Real(0.006)) w -= Real(0.006);
  if (w < to - Real(0.006)) w += Real(0.006);
  if (ModTrunc(T1, 5 - d.V) != 0) return;
  const int n = 3 - 2 * d.N;
  const Real spacing = Real(0.21) - Real(0.05) * Real(bossIntensity);
  Real speed = Real(3.8) + Real(d.V) + Real(0.032) * Real(frames);
  if (speed > Real(10)) speed = Real(10);
  for (int j = 0; j < n; ++j) GartenzauberShot(NoseX(), NoseY(), Real(10), FanAngle(w, n, j, spacing), speed, 214);
}

// Only ticks 0 and 3 of every 14 fire, both using the aim taken at tick 0, so the target flip runs
// at clock values 0 and 3 modulo 56. The nine shots span aim - 0.528 to aim + 0.528.
void ExtremeFans() {
  const int c = bossCounters[Phase1Counter];
  const int m = ModTrunc(c, 14);
  if (m != 0 && m != 3) return;
  if (ModTrunc(c, 56) < 14) FlipEnemyTargetPlayer(Core);
  const Real ox = X() - Real(100);
  const Real oy = Y() - Real(25);
  if (m == 0) {
    bossAimAngles[0] =
        GartenzauberAim(GartenzauberTargetSide(), ox, oy) + Real(0.001) * Real(ModTrunc(FanHash(), 50)) - Real(0.025);
  }
  for (int j = 0; j < 9; ++j) {
    GartenzauberShot(ox, oy, Real(8), bossAimAngles[0] - Real(0.528) + Real(0.132) * Real(j), Real(4.4), 329);
  }
}

// T1 from 2000 gets none of these; the barrage starts 20 frames into the sweep.
void RunMoveAttacks() {
  const int T1 = bossAttackTimers[MoveTimer];
  if (T1 <= 0 || T1 >= 2000) return;
  const DifficultyTerms d = SecondGenerationTerms();
  if (T1 >= 1020) LauncherBarrage(T1);
  if (T1 >= 100 && d.E == 0 && d.X == 0) SweepingStream(T1);
  if (T1 >= 112 && d.X > 0) ExtremeFans();
}

// ---- J: rotary-gun sweeps ----

// The sweeps of the barrels below Extreme before frame 181: barrel i of the
// gun on the boss's side (own) or of the other gun, over T3 first..last:
// A = pi + s (-base g'/D + (end - T3) g' slope), s = +1 own and -1 other,
// firing volleys of the kind.
struct BarrelSweep {
  int i;
  bool own;
  int first, last;
  Real base;
  int end;
  Real slope;
  int kind;
};
// E.g. the first row turns barrel 0 of the own gun by (90 - T3) g 0.0222, from about 1.98 rad at
// T3 1 to 0.022 at 89. For one barrel and gun the ranges never overlap.
const BarrelSweep kBarrelSweeps[] = {
    {0, true, 1, 89, 0.3, 90, 0.022222222222222223, 1},
    {0, true, 130, 154, 0.4, 155, 0.04, 3},
    {0, false, 40, 109, 0.4, 110, 0.025714285714285714, 1},
    {0, false, 145, 169, 0.45, 170, 0.04, 3},
    {1, true, 80, 119, 0.25, 120, 0.035, 2},
    {1, false, 100, 139, 0.3, 140, 0.0325, 2},
};

// The barrel angle of gun m, barrel i at T3 (below Extreme); returns the
// volley kind (0 silent) and leaves A unchanged outside its sweeps. After
// frame 180 each gun turns its two opposite barrels in a full circle every
// 112 frames, the two guns in opposite senses.
int BarrelAngle(int m, int i, int T3, Real& A) {
  const DifficultyTerms d = SecondGenerationTerms();
  // The angle falls 0.0562 rad per frame for gun 0 and rises as fast for gun 1; (2 - i) pi sets
  // barrel 1 opposite barrel 0.
  if (T3 > 180) {
    A = (Real(0.194) - Real(T3 - 154) * Real(0.05618181818181817)) * Real(1 - 2 * m) + Real(2 - i) * kPi +
        Real(m) * kHalfPi;
    return 1;
  }
  // g is +1 with bossAuxFlag 0 and -1 with 1 and mirrors each sweep; D = N - 2E + 1 scales the
  // base, halving it with N 1 and E 0.
  const bool own = m == bossAuxFlag;
  const Real g = Real(1 - 2 * bossAuxFlag);
  const Real D = Real(d.N - 2 * d.E + 1);
  for (const BarrelSweep& b : kBarrelSweeps) {
    if (b.i != i || b.own != own || T3 < b.first || T3 > b.last) continue;
    const Real turn = Real(b.end - T3) * g * b.slope;
    A = own ? kPi - b.base * g / D + turn : kPi + b.base * g / D - turn;
    return b.kind;
  }
  return 0;
}

void GatlingSweepVolley(int T3) {
  const DifficultyTerms d = SecondGenerationTerms();
  const int I = bossIntensity;
  // With d.X the guns alternate every 20 frames; nine shots 0.48 rad apart run from pi - 1.92 to
  // pi + 1.92, with params 1 then 0 on gun 0, 10 then 12 on the last shot on gun 1.
  if (d.X > 0) {
    const int hg = ModTrunc(T3, 40) / 20;
    for (int i = 0; i < 9; ++i) {
      const int param = i == 8 * hg ? 11 * hg + 1 : 10 * hg;
      GartenzauberShot(GatlingX() - Real(94), GatlingY(hg) + Real(25), Real(8),
                       Real(1.2215926535897932) + Real(0.48) * Real(i), Real(3.3), 331, param);
    }
    return;
  }
  for (int m = 0; m < 2; ++m) {
    for (int i = 0; i <= 1 - d.E; ++i) {
      // Angles persist in bossAimAngles 4 to 7 since BarrelAngle only writes them inside a sweep.
      Real& A = bossAimAngles[4 + m + 2 * i];
      const int o = BarrelAngle(m, i, T3, A);
      if (o <= 0) continue;
      // Later rules override: under T3 70 the speed ramps 0.03 a frame from 4.9 at T3 30 (terms
      // 0); past 200 it is flat.
      Real speed = Real(5.4) + Real(0.6) * Real(o - 1) + Real(0.4) * Real(I) + Real(0.5) * Real(d.V);
      if (T3 < 70) speed = Real(T3 - 30) * Real(0.03) + Real(0.2) * Real(I) + Real(d.V) + Real(4.9);
      if (T3 > 200) speed = Real(0.1) * Real(I) + Real(0.7) * Real(d.V) + Real(4.2);
      const Real px = GatlingX() - Real(94);
      const Real py = GatlingY(m) + Real(24);
      GartenzauberLastShot(px, py, A, speed, 209);
      if (o >= 2) GartenzauberShot(px, py, Real(0), A, Real(0.93) * speed, 102);
    }
  }
}

void HatchFans(int T3) {
  const DifficultyTerms d = SecondGenerationTerms();
  const int I = bossIntensity;
  const int Q = 17 * d.E + 43;
  if (ModTrunc(T3, Q) != 0) return;
  if (ModTrunc(T3, 3 * Q) / Q == 0) FlipEnemyTargetPlayer(Core);
  const int directions = 4 * (I - d.N) - 5 * d.E + 10;
  const Real sigma = Real(0.085) - Real(0.02) * Real(I) + Real(0.06) * Real(d.E) + Real(0.04) * Real(d.N);
  const Real base = GartenzauberAim(GartenzauberTargetSide(), NoseX(), NoseY());
  const Real centre = Real(0.001) * Real(ModTrunc(FanHash(), 50)) + base - Real(0.025);
  for (int j = 0; j < directions; ++j) {
    for (int k = 0; k <= d.V; ++k) {
      GartenzauberShot(NoseX(), NoseY(), Real(8), FanAngle(centre, directions, j, sigma),
                       Real(0.3) * Real(I + k) + Real(4.3), 103);
    }
  }
}

void ExtremeSpirals(int T3) {
  const int w = ModTrunc(T3 - 60, 40);
  const int tri = w <= 20 ? w : 40 - w;
  for (int i = 0; i < 5; ++i) {
    for (const int s : {1, -1}) {
      const Real angle = kPi + Real(s) * (Real(0.022) * Real(tri) + Real(0.12) * Real(i) + Real(0.8));
      GartenzauberShot(NoseX(), NoseY(), Real(8), angle, Real(6.9), 325);
    }
  }
}

// With d.V the core moves against g: easing in over 31..59, 1.5 px a frame through 169, easing out
// to 199, about 21.75 + 165 + 23.25 = 210 px.
void RunGatlingSweeps() {
  int& T3 = bossAttackTimers[SweepTimer];
  if (T3 <= 0) return;
  const DifficultyTerms d = SecondGenerationTerms();
  if (T3 < 460) gartenzauber.bossSpinRequest = 1;
  if (171 <= T3 && T3 <= 220) enemy.speed[Core] += Real(0.02);
  if (d.V > 0) {
    const Real g = Real(1 - 2 * bossAuxFlag);
    if (31 <= T3 && T3 <= 59) enemy.y[Core] -= g * Real(T3 - 30) * Real(0.05);
    if (60 <= T3 && T3 <= 169) enemy.y[Core] -= Real(1.5) * g;
    if (170 <= T3 && T3 <= 199) enemy.y[Core] -= g * Real(200 - T3) * Real(0.05);
  }
  // Every 2 frames before 181 and 5 after with terms 0, or 20 with d.X.
  int Q = T3 > 180 ? 5 * d.E + 4 * d.N - bossIntensity + 5 : 2 * d.E + d.N + 2;
  if (d.X > 0) Q = 20;
  if (T3 < 460 - 40 * d.X && ModTrunc(T3, Q) == 0) GatlingSweepVolley(T3);
  if (T3 == 200 - 70 * d.X) bossAttackTimers[HatchTimer] = 1;
  if (d.X == 0 && 230 <= T3 && T3 < 450) HatchFans(T3);
  if (d.X > 0 && 170 <= T3 && T3 < 450 && ModTrunc(T3, 4) == 0) ExtremeSpirals(T3);
  // The checks below see the incremented value, so the return move starts once frame 469 has run.
  T3 += 1;
  if (T3 == 470) {
    bossAttackTimers[HatchTimer] = 1000;
    bossAttackTimers[ReturnTimer] = 1;
  }
  if (T3 == 500) {
    T3 = 0;
    bossAttackTimers[PodTimer] = 10000;
  }
}

// ---- K: jaw fans and the end of the cycle ----

void JawVolley(int t) {
  // Each jaw's three guns join in turn: gun 2 from t 20, gun 1 from 80, gun 0 from 140; g mirrors
  // the lower jaw.
  const DifficultyTerms d = SecondGenerationTerms();
  const Real x = X();
  for (int l = 0; l < 2; ++l) {
    const Real jawY = l == 0 ? Y() - Real(71) : Y() + Real(40);
    const int g = 1 - 2 * l;
    for (int k = 0; k < 3; ++k) {
      if (t < 140 - 60 * k) continue;
      // tri, a 60-frame triangle wave 0..30..0 offset 30 frames per gun, narrows the spread as it
      // rises.
      const int w = ModTrunc(30 * k + t + 40, 60);
      const int tri = w < 30 ? w : 60 - w;
      const Real gx = x + Real(153 + 4 * k);
      const Real gy = jawY - Real(g * (k - 1) * 15);
      for (int m = 0; m <= 2 * d.X; ++m) {
        const Real spread = Real(0.51) + Real(0.3) * Real(d.E) + Real(0.1) * Real(d.N) - Real(0.08) * Real(d.V + d.X) -
                            Real(0.2) * Real(d.X) + (Real(0.43) - Real(0.362) * Real(d.X)) * Real(k) -
                            (Real(0.014) - Real(0.01) * Real(d.X)) * Real(tri) /
                                (Real(1) + Real(1.2) * Real(d.E) + Real(0.6) * Real(d.N)) +
                            Real(0.36) * Real(m);
        const Real speed = Real(1.3) * Real(d.V) + Real(2 * d.X) + Real(7);
        GartenzauberShot(gx, gy, Real(12), kPi + Real(g) * spread, speed, 122 + 210 * d.X, m + 10 * l);
      }
    }
  }
}

void RunJaws() {
  int& T5 = bossAttackTimers[JawTimer];
  if (T5 <= 0) return;
  const DifficultyTerms d = SecondGenerationTerms();
  const int t = T5 - 1;
  const int Q = 3 * d.E + d.N + 3;
  if (t < 500 && ModTrunc(t, Q) == 0) JawVolley(t);
  T5 += 1;
  Real& speed = enemy.speed[Core];
  // Before 474 speed is nudged 0.03 toward 1.2..1.23; 474..499 it drops 0.012 a frame, 0.312 in
  // all.
  if (T5 < 474) {
    if (speed < Real(1.2)) speed += Real(0.03);
    if (speed > Real(1.23)) speed -= Real(0.03);
  } else if (T5 <= 499) {
    speed -= Real(0.012);
  }
  // bossAuxFlag becomes 1 - SideOf(bossAuxFlag), which picks the next cycle's own gun and g; after
  // the third cycle GartenzauberTimeOut ends the phase.
  if (T5 == 500) {
    gartenzauber.bossAnchorX = Real(495);
    gartenzauber.bossAnchorY = Real(270);
    bossCounters[Phase1Counter] = 49;
    bossCycleCount += 1;
    bossAuxFlag = 1 - SideOf(bossAuxFlag);
    if (bossCycleCount > 2) GartenzauberTimeOut(2);
  }
  if (T5 == 525) T5 = 0;
}

}  // namespace

void RunGartenzauberPhase1Attacks() {
  RunGatlings();
  RunMoveAttacks();
  RunGatlingSweeps();
  RunJaws();
}
