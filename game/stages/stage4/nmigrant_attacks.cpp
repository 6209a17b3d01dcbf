// N_migrant's first phase (the lower body): its timeline and its four
// attacks, run in this order each frame while their timers run: the fan
// attack (aimed fans, on Extreme a ring, and twin sweeping fans), the unit
// launches, the spiral attack (two counter-rotating spirals and aimed fans)
// and the stream attack (tracking twin streams and a wide aimed fan).
//
// Origins are play-field x and world y; a bullet starts its muzzle distance
// out from its origin along its own angle. An aimed side is the given side
// with two players and firstPlayer with one.
#include <initializer_list>

#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/stage_state.h"
#include "game/stages/stage4/nmigrant_parts.h"

namespace {

// Phase 0's units use the unit rows up to 20.
constexpr int Core = MigrantCoreRow;
constexpr int Phase0LastUnitRow = 20;

// The formulas below are linear sums of these difficulty terms.
struct Terms {
  int E, N, V, X, I;
};
Terms Difficulty() { return {easyFlag, normalFlag, veryHardFlag, extremeFlag, bossIntensity}; }

Real X() { return enemy.x[Core]; }
Real Y() { return enemy.y[Core]; }
// The origins whose offsets apply to the truncated position.
Real TruncX(int dx) { return Real(TruncInt(X()) + dx); }
Real TruncY(int dy) { return Real(TruncInt(Y()) + dy); }

// The side of the alternating volleys: par when T is 0, the other when 1.
int AlternateSide(int par) {
  const int T = enemy.targetPlayer[Core];
  return (1 - par) * T + (1 - T) * par;
}

// ---- Timeline ----

void RunSchedule() {
  // Runs before UpdateMigrant advances the clock. Setting the clock to 123 at 2130 brings 125
  // round two frames later, 2007 frames after the last. From the third cycle the boss times out at
  // 2100.
  const Terms d = Difficulty();
  int* t = bossAttackTimers;
  SetMigrantIntensity();
  int& c = bossCounters[MigrantClock];
  if (c == 125) {
    t[MigrantFanTimer] = t[MigrantUpperHatch] = 1;
    largeEnemyPresent = d.X;
  }
  if (c == 570 - 35 * d.X) t[MigrantLaunchTimer] = 1;
  if (c == 1000) t[MigrantSpiralTimer] = t[MigrantUpperHatch] = 1;
  if (c == 1500) {
    t[MigrantStreamTimer] = 1;
    largeEnemyPresent = 0;
  }
  if (c == 1544 && d.X == 0) t[MigrantLowerHatch] = 1;
  if (c == 2100 && bossCycleCount >= 2) MigrantTimeOut();
  if (c == 2130) {
    c = 123;
    bossCycleCount += 1;
    bossAuxFlag = 1 - bossAuxFlag;
  }
}

// ---- Fan attack ----

void AimedFans(int a) {
  const Terms d = Difficulty();
  const int W = 15 * d.E + 10 * d.N + 55;
  const int r = ModTrunc(a + W - 18, W);
  const int par = ModTrunc(DivTrunc(a + W - 18, W), 2);
  const Real ox = TruncX(-261);
  const Real oy = TruncY(-51);
  const int g = 2 * (3 - d.X);
  const int n = r / (5 * g);
  const int count = 5 * (4 * d.X - d.E) + 3 * (4 * d.V * n - d.N) + 7;
  const Real s = Real(0.2) - Real(0.134) * Real(d.X) + Real(0.08) * Real(d.N) + Real(0.16) * Real(d.E) -
                 Real(0.02) * Real(d.V) - Real(0.087) * Real(d.V * n);
  if (a < 10 * W + 18 && r < (5 + d.I - 2 * d.N - 3 * d.E) * g && ModTrunc(r, g) == 0) {
    // The aim is fixed once per volley, at r 0, so every fan in a volley shares it.
    if (r == 0) {
      int h = WrapAdd(35 * ModTrunc(sceneFrame, 38) + ModTrunc(playFrame, 34), ModTrunc(topMultiplier, 280));
      h = WrapAdd(WrapAdd(h, ModTrunc(scoreSeed, 38)), TruncInt(Y()));
      bossAimAngles[0] = MigrantAim(AlternateSide(par), ox, oy) + Real(ModTrunc(h, 100)) * Real(0.016) - Real(0.8);
    }
    const Real speed =
        Real(4.8) + Real(0.3) * Real(d.I) - Real(0.4) * Real(d.X) - Real(0.3) * Real(d.N) - Real(0.6) * Real(d.E);
    MigrantFan(ox, oy, Real(9), bossAimAngles[0], count, s, speed, (4 + 18 * d.V * n) * (1 - d.X) + 304 * d.X);
  }
  if (r == 34 && d.X > 0) {
    for (int i = 0; i < 50; ++i) {
      FireBullet(ox, oy, Real(8), s + bossAimAngles[0] - Real(i) * kTwoPi / Real(50), Real(4.6), 307);
    }
  }
}

// U is 40, or 60 on Normal or Easy and 90 on Extreme. On Hard w 0, 6 and 12 fire. along runs 0 to
// 300 and back every 600 frames, so the Hard angle sweeps from -0.6 to +0.6, mirrored by
// bossAuxFlag.
void SweepingFans(int a) {
  const Terms d = Difficulty();
  const int U = 50 * d.X + 20 * (d.N + d.E + 2);
  const int w = ModTrunc(a + U - 18, U);
  const int par2 = ModTrunc(DivTrunc(a + U - 18, U), 2);
  if (a >= 464 * d.X + (13 * U + 18) * (1 - d.X)) return;
  if (w >= 6 * (7 * d.X + d.I - d.V - d.E - d.N + 3) || ModTrunc(w, 6) != 0) return;
  const int z = ModTrunc(a + 132, 600);
  const Real turn = Real(1 - 2 * bossAuxFlag);
  const Real span = Real(1.2) - Real(0.35) * Real(d.X);
  const int along = z <= 300 ? z : 600 - z;
  bossAimAngles[1] = turn * (span * Real(along) / Real(300) - Real(0.6));
  const int count = par2 + 7 * d.X - d.N - 2 * d.E + 6;
  const Real step = Real(0.22) - Real(0.05) * Real(d.X) + Real(0.06) * Real(d.N) + Real(0.07) * Real(d.E);
  const Real speed = Real(4.3) + Real(0.08) * Real(w) + Real(0.3) * Real(d.I) - Real(0.6) * Real(d.X);
  for (const int dy : {-56, 150}) {
    MigrantFan(X() - Real(124), Y() + Real(dy), Real(9), bossAimAngles[1] + kPi, count, step, speed, 26 + 297 * d.X);
  }
}

// At 490 (424 on Extreme) the timer jumps to 10000 for a silent tail; at 10016 it returns to 0.
void RunFanAttack() {
  int& a = bossAttackTimers[MigrantFanTimer];
  if (a <= 0) return;
  if (18 <= a && a < 10000) {
    AimedFans(a);
    SweepingFans(a);
  }
  a += 1;
  if (a == 490 - 66 * extremeFlag) {
    a = 10000;
    bossAttackTimers[MigrantUpperHatch] = 10000;
  }
  if (a == 10016) a = 0;
}

// ---- Unit launches ----

void RunLaunches() {
  // L is 50, 76 on Easy and 38 on Extreme, so b below 150 gives three waves on Hard, two on Easy
  // and four on Extreme. On Hard, wave 1 gives alive 1 at (x - 66, y + 150) and alive 10 at (x +
  // 24, y + 87).
  int& b = bossAttackTimers[MigrantLaunchTimer];
  if (b <= 0) return;
  const int ext = extremeFlag;
  const int L = 26 * easyFlag - 12 * ext + 50;
  if (ModTrunc(b, L) == 1) {
    const int w = b / L;
    for (int j = 0; j < 2; ++j) {
      int alive = j == 0 ? w : 11 - w;
      if (ext > 0) alive = j + 100 * (w % 2) + 2 * (w / 2);
      LaunchMigrantUnit(Phase0LastUnitRow, alive, 0, X() - Real(76) + Real(10 * alive), Y() + Real(157 - 7 * alive));
    }
  }
  b += 1;
  if (b == 150) b = 0;
}

// ---- Spiral attack ----

void Spirals(int c4) {
  // Arm i starts at c4 = 4i + 18. It fires when u is a multiple of 4 from the lower bound to below
  // 4K. On Hard that is u 4 to 20: five bullets per 80 frames at speeds 4.78 to about 7.12, for
  // 400 frames. On Extreme each shot is three bullets 120 degrees apart.
  const Terms d = Difficulty();
  const int n = 20 * (d.X + 1);
  const int K = d.I + 6;
  const Real spin = Real(0.004) + Real(0.001) * Real(d.V) - Real(0.0013) * Real(d.N) - Real(0.001) * Real(d.X);
  const Real pace =
      Real(1) + Real(0.2) * Real(d.V) - Real(0.15) * Real(d.N) - Real(0.3) * Real(d.E) - Real(0.5) * Real(d.X);
  for (int k = 0; k < 2; ++k) {
    const Real ox = X() - Real(124);
    const Real oy = Y() + Real(k == 0 ? -56 : 150);
    const Real turn = Real(1 - 2 * k);
    for (int i = 0; i < n; ++i) {
      const int u = ModTrunc(c4 + 20 * n - 18 - 4 * i, 4 * n);
      if (c4 < 4 * i + 18 || c4 >= (5 - d.X) * 4 * n + 4 * i + 18) continue;
      if (u < 4 * (3 * d.E - d.V + d.N) + 4 || u >= 4 * K || ModTrunc(u, 4) != 0) continue;
      const Real speed = pace * (Real(3.5) * Real(u) / Real(4 * K) + Real(6 * d.X) + Real(4.2));
      for (int j = 0; j <= 2 * d.X; ++j) {
        const Real angle = turn * (spin * Real(playFrame) + kTwoPi * Real(i) / Real(n)) + Real((1 - d.X) * k) * kPi +
                           Real(j * d.X) * kTwoPi / Real(3);
        const int b = FindLastFreeEnemyBullet();
        if (b >= 0) PlaceBullet(b, ox + Real(9) * Cos(angle), oy + Real(9) * Sin(angle), angle, speed, 118 + 248 * d.X);
      }
    }
  }
}

// J is 33 on Hard, 52 on Normal, 80 on Easy, 28 on VeryHard and 13 on Extreme. A fan has 7 bullets
// on Hard and 1 on Extreme, and the Hard speed scales by 0.9 + 0.0007 c4.
void SpiralFans(int c4) {
  const Terms d = Difficulty();
  const int J = 47 * d.E + 19 * d.N - 5 * d.V - 20 * d.X + 33;
  if (c4 >= 430 || ModTrunc(c4, J) != 0) return;
  const Real ox = TruncX(2 * d.X - 255);
  const Real oy = TruncY(-51);
  const int count = 2 * (d.V - 3 * d.X - 2 * d.E - d.N) + 7;
  const Real step =
      Real(0.1) + Real(0.05) * Real(d.N) + Real(0.15) * Real(d.E) - Real(0.006) * Real(d.I) - Real(0.004) * Real(d.V);
  const Real speed = (Real(3.5) + Real(0.5) * Real(d.V) - Real(0.3) * Real(d.N) - Real(0.6) * Real(d.E)) *
                     (Real(0.9) + (Real(0.35) - Real(0.2) * Real(d.N)) * Real(c4) * Real(0.002));
  MigrantFan(ox, oy, Real(13), MigrantAim(bossAuxFlag, ox, oy), count, step, speed, 209 + 91 * d.X);
}

// At 440 (490 on Extreme) the upper hatch timer becomes 10000. Spirals and SpiralFans stay idle in
// the tail because of their own bounds.
void RunSpiralAttack() {
  int& c4 = bossAttackTimers[MigrantSpiralTimer];
  if (c4 <= 0) return;
  Spirals(c4);
  SpiralFans(c4);
  c4 += 1;
  if (c4 == 440 + 50 * extremeFlag) bossAttackTimers[MigrantUpperHatch] = 10000;
  if (c4 == 490) c4 = 10000;
  if (c4 == 10016) c4 = 0;
}

// ---- Stream attack ----

void TwinStreams(int d, Real ox, Real oy) {
  // Side +1 fires at d mod P 0 and side -1 at 14, with P 24, 40 on Normal and 44 on Easy. Each
  // stream is offset 13 to its side. On Hard, 10 bullets at 0.138 span plus or minus 1.242 round
  // the aim; VeryHard adds a layer 0.4 faster.
  const Terms t = Difficulty();
  if (t.X != 0 || d < 60 || d >= 10000) return;
  const Real a = Real(0.138) + Real(0.08) * Real(t.E) + Real(0.05) * Real(t.N);
  const int P = 16 * t.N + 20 * t.E + 24;
  const int m = 10 - 4 * t.N - 6 * t.E - 2 * t.V;
  const Real aim = bossAimAngles[2];
  for (int side = 1; side >= -1; side -= 2) {
    if (ModTrunc(d, P) != (side == 1 ? 0 : 14)) continue;
    int h = WrapAdd(16 * ModTrunc(sceneFrame, 25) + ModTrunc(playFrame, 17), ModTrunc(topMultiplier, 60));
    h = WrapAdd(WrapAdd(h, ModTrunc(scoreSeed, 34)), TruncInt(Y()));
    const Real sideAngle = aim + Real(side) * kHalfPi;
    for (int k = 0; k <= t.V; ++k) {
      const Real speed = (Real(0.0006) * Real(t.I) + Real(0.0022)) * Real(d - 60) + Real(0.4) * Real(k) + Real(3.7);
      for (int i = 0; i < m; ++i) {
        const Real angle = aim + Real(ModTrunc(h, 100)) * Real(0.004) - Real(m - 1) * a + Real(2 * i) * a - Real(0.2);
        const int b = FindFreeEnemyBullet();
        if (b < 0) continue;
        PlaceBullet(b, ox + Real(8) * Cos(angle) + Real(13) * Cos(sideAngle),
                    oy + Real(8) * Sin(angle) + Real(13) * Sin(sideAngle), angle, speed, 120);
      }
    }
  }
}

// u 0 fixes the aim and u 104 flips the target, even outside the window. On Hard, Q 6 and the
// limit of 104 give 18 fans of 11 bullets at speed 4 + 0.03u. On Extreme each shot is a 41-bullet
// ring.
void WideFan(int d) {
  const Terms t = Difficulty();
  const Real ox = X() - Real(189 + 2 * t.X);
  const Real oy = Y() + Real(49);
  const int Q = t.E + 11 * t.X + t.N + 6;
  const int R = 135 * (t.X + 1);
  const int count = 6 * (5 * t.X - t.N) - 8 * t.E + 11;
  const Real step =
      Real(0.16) - Real(0.02) * Real(t.I) - Real(0.02) * Real(t.V) + Real(0.08) * Real(t.N) + Real(0.2) * Real(t.E);
  const int u = ModTrunc(d + R - 26, R);
  if (u == 0) bossAimAngles[3] = MigrantAim(enemy.targetPlayer[Core], ox, oy);
  if (u == 104) FlipEnemyTargetPlayer(Core);
  if (d < 26 || d >= 10000 || ModTrunc(u, Q) != 0 || u >= 24 * (4 * t.X - t.N) - 40 * t.E + 104) return;
  const Real speed = Real(1 - t.X) * Real(0.03) * Real(u) + Real(0.3) * Real(t.I) + Real(4) - Real(1.2) * Real(t.X);
  for (int i = 0; i < count; ++i) {
    Real angle = FanAngle(bossAimAngles[3], count, i, step);
    if (t.X > 0) angle = Real(i) * kTwoPi / Real(count) + Real(0.013) * Real(playFrame);
    FireBullet(ox, oy, Real(5 * t.X + 21), angle, speed, 51 + 307 * t.X);
  }
}

// The aim snaps at d 1 and then turns at most 0.04 a frame, so the streams trail the side they
// follow. At 566 the lower hatch timer is set to 10000, or 0 on Extreme.
void RunStreamAttack() {
  int& d = bossAttackTimers[MigrantStreamTimer];
  if (d <= 0) return;
  const Real ox = TruncX(-261);
  const Real oy = TruncY(-51);
  const Real th = MigrantAim(bossAuxFlag, ox, oy);
  if (d == 1) bossAimAngles[2] = th;
  bossAimAngles[2] = StepToward(WrapUpThenDown(bossAimAngles[2], th), th, Real(0.04));
  TwinStreams(d, ox, oy);
  WideFan(d);
  d += 1;
  if (d == 566) {
    d = 10000;
    bossAttackTimers[MigrantLowerHatch] = 10000 - 10000 * extremeFlag;
  }
  if (d == 10027) d = 0;
}

}  // namespace

// The schedule runs first, so a timer it starts is stepped in the same frame.
void RunMigrantPhase0Attacks() {
  RunSchedule();
  RunFanAttack();
  RunLaunches();
  RunSpiralAttack();
  RunStreamAttack();
}
