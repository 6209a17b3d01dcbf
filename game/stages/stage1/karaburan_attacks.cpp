// Karaburan's weapons: the front gun (fans, aim, bursts), the swivel arm,
// the grenade launchers, the side guns, the main cannon, the mortar battery
// of the second form and the aimed gun of the third form.
#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/boss_state.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/frame_phases.h"
#include "game/engine/overlays.h"
#include "game/engine/scene_state.h"
#include "game/stages/stage1/karaburan_parts.h"
#include "kit/kit.h"

namespace {

// Short aliases for the part rows, so the firing formulas below stay readable.
constexpr int Core = KaraburanCoreRow;
constexpr int UpperArmour = KaraburanUpperArmourRow;
constexpr int LowerArmour = KaraburanLowerArmourRow;
constexpr int Turret = KaraburanTurretRow;

// The difficulty flags and the intensity as the formulas name them.
struct Terms {
  int e, n, v, x, i;
};
// Each attack function fetches these at entry, so the formulas always use the current flags and
// intensity.
Terms CurrentTerms() { return {easyFlag, normalFlag, veryHardFlag, extremeFlag, bossIntensity}; }

// Only converts to Real, so an argument such as t0 / 34 is still integer-divided before the
// conversion.
Real R(int v) { return Real(v); }

// Takes the first free bullet below the limit and fires it (state 1).
int Fire(Real x, Real y, Real angle, Real speed, int type) {
  // A negative index means no slot was free. Nothing is placed, and SetParam and the other callers
  // then skip that index.
  const int b = FindFreeEnemyBullet();
  if (b >= 0) PlaceBullet(b, x, y, angle, speed, type);
  return b;
}

// The same over the even-numbered entries only.
int FireEven(Real x, Real y, Real angle, Real speed, int type) {
  // Clamps the scan to the table's capacity and steps by two, so only even slots are used. When
  // nothing is free, foundIndex is set to the scan limit (or 0 if that is negative) and -1 is
  // returned.
  int limit = enemyBulletLimit;
  if (limit > EnemyBulletCapacity) limit = EnemyBulletCapacity;
  for (int b = 0; b < limit; b += 2) {
    if (enemyBullet.state[b] != 0) continue;
    foundIndex = b;
    PlaceBullet(b, x, y, angle, speed, type);
    return b;
  }
  foundIndex = limit < 0 ? 0 : limit;
  return -1;
}

void SetParam(int b, int param) {
  // Ignoring negative indices lets callers pass Fire's result straight in, even when no bullet was
  // placed.
  if (b >= 0) enemyBullet.param[b] = param;
}

int Fold(int value, int period) {
  // Makes a triangle wave for non-negative values: with period 160, a value of 50 gives 50, 130
  // gives 30, and 160 gives 0. The result rises from 0 to 80 and falls back.
  const int m = ModTrunc(value, period);
  return m > period / 2 ? period - m : m;
}

Real Clamp(Real a, Real low, Real high) {
  if (a < low) return low;
  if (a > high) return high;
  return a;
}

// Adds one full turn to negative angles, so a target angle near -π compares with gun angles around
// π. For example, -3.0 becomes about 3.28.
Real InTurn(Real a) { return a < Real(0) ? a + kTwoPi : a; }

// The vertical rocking offset of the hull. It is subtracted from launcher and gun heights so the
// muzzles move with the body.
int Bob() { return KaraburanRocking().bob; }

// Launcher 1 and 2 (screen x, world y).
Real LauncherX(int launcher) { return karaburanX - Real(launcher == 0 ? 148 : 88) - cameraX; }
// Launcher 0 sits 148 px behind the reference point and 16 px above it; launcher 1 sits 88 px
// behind and 29 px below. x is in screen space with the camera taken off, y stays in world space,
// and callers subtract cameraY when aiming.
Real LauncherY(int launcher) { return karaburanY + Real(launcher == 0 ? -16 : 29) - Real(Bob()); }

// ---- Front gun fans (the first form) ----

void FireFrontGunFans() {
  // Held by reference so the counter advances in place. At 0 the fans are idle; once it is set
  // positive elsewhere, it counts to 170 and returns to 0.
  int& t0 = bossAttackTimers[FrontGunTimer];
  if (t0 <= 0) return;
  const Terms d = CurrentTerms();
  const Real g = karaburanGunAngle;
  const Real baseX = karaburanX - Real(85) - R(TruncInt(cameraX));
  const Real baseY = karaburanY - Real(51);
  bool fire = false;
  int c = 0;
  int m = 0;
  int w = 0;
  Real s;
  Real speed;
  // Intensity 0 outside extreme uses five fixed shot frames. With flags 0 these are 1, 51, 90, 120
  // and 140. On easy they move to 1, 57, 102 and 138, and the last term becomes 10140, which the
  // counter never reaches before it resets at 170.
  if (d.i == 0 && d.x == 0) {
    fire = t0 == 1 || t0 == 51 + 6 * d.e || t0 == 90 + 12 * d.e || t0 == 120 + 18 * d.e || t0 == 140 + 10000 * d.e;
    // The fan widens as t0 goes on. With all flags 0, c = t0 / 34 + 5, so 5 bullets at t0 1 and 9
    // at t0 140.
    c = (3 * d.v + 1) * (t0 / 34) - 2 * (d.n + 2 * d.e) + 5;
    // The spacing narrows as the attack goes on. With all flags 0, it runs from 0.32 at the start
    // down to 0.16 at t0 140.
    s = Real(0.18) * R(d.e) + Real(0.1) * R(d.n) + Real(0.32) -
        (Real(0.09) * R(d.v) + Real(0.16)) * R(t0) / Real(140);
    speed = (Real(1) - Real(0.2) * R(d.n) - Real(0.4) * R(d.e)) * R(t0 / 36) + Real(0.8) * R(d.v) + Real(3);
  } else {
    // m is the frame within a 60-frame wave and w is the wave index, 0 to 2 before the reset.
    // Shots come every 3 frames on extreme, otherwise every 4, while m stays inside the window.
    m = t0 % 60;
    w = t0 / 60;
    fire = t0 % (4 - d.x) == 0 && 10 * d.x <= m && m <= 36 + 8 * (d.v - 2 * d.e - d.n);
    c = (d.x + 1) * w + 2 * (d.v - d.e) + 5 * d.x - d.n + 3;
    s = Real(0.28) - Real(0.04) * R(d.v) - Real(0.03) * R(w) - Real(0.07) * R(d.x) + Real(0.14) * R(d.n);
    speed = (Real(0.15) * R(m) + Real(4.4)) * R(1 - d.x) + Real(9.6) * R(d.x) + Real(0.9) * R(w) -
            Real(0.4) * R(d.n);
  }
  if (fire) {
    const int h = c / 2;
    for (int k = 0; k < c; ++k) {
      Real b;
      int j = 0;
      // Outside extreme, the fan is symmetric around the gun. On extreme it splits into two
      // halves, starting 0.85 below and 0.75 above the gun line. j counts outward from each half's
      // inner bullet. Both halves close in by 0.003 per frame of m and 0.12 per wave.
      if (d.x == 0) {
        b = FanAngle(g, c, k, s);
      } else if (k < h) {
        j = h - k - 1;
        b = g - Real(0.85) + Real(0.003) * R(m) + Real(0.12) * R(w) - R(2 * j) * s;
      } else {
        j = k - h;
        b = g + Real(0.75) - Real(0.12) * R(w) - Real(0.003) * R(m) + R(2 * j) * s;
      }
      // The muzzle is 45 px along the gun, plus 6 px along each bullet's own heading, so a volley
      // starts as a small ring rather than one point.
      const Real bx = baseX + Real(45) * Cos(g) + Real(6) * Cos(b);
      const Real by = baseY + Real(45) * Sin(g) + Real(6) * Sin(b);
      const int bullet = Fire(bx, by, b, speed, d.x == 0 ? 210 : 319);
      if (d.x != 0) {
        // On the first wave of the first cycle, param starts at 55 (j 0 gives 55, j 5 gives 61).
        // Later it starts at 40 less 3 per wave, so w 2 with j 0 gives 34.
        const bool firstCycle = bossCycleCount == 0 && w == 0;
        SetParam(bullet, firstCycle ? TruncInt(Real(1.2) * R(j) + Real(55))
                                    : TruncInt(Real(40) - R(3 * w) + Real(1.2) * R(j)));
      }
    }
  }
  t0 += 1;
  if (t0 >= 170) t0 = 0;
}

// ---- Grenade launchers (the first form) ----

void FireLaunchers() {
  // Only read here; RunKaraburanArm advances this timer.
  const int t1 = bossAttackTimers[ArmTimer];
  const Terms d = CurrentTerms();
  // While either plate lives, the slower ring pattern is used. Once both are gone, the faster
  // rings run and the aimed pairs below are enabled.
  const bool armour = enemy.alive[UpperArmour] > 0 || enemy.alive[LowerArmour] > 0;
  const int a13 = enemy.alive[Turret] > 0 ? 1 : 0;
  Real u;
  int c = 0;
  int p = 0;
  int q = 0;
  if (armour) {
    u = Real(0.2) * R(d.i) + Real(0.8) * R(d.v) + Real(2.9);
    c = 3 * d.x + 2 * d.v + 3;
    p = d.v - 2 * d.e - d.n + 3;
    q = (38 * d.n - 3 * d.i + 32) * (1 - d.x) + 20 * d.x;
  } else {
    u = Real(0.4) * R(d.v) + Real(4.4) - Real(0.3) * R(d.n);
    c = 3 * d.x + 2 * (d.v - d.n) + 6;
    p = d.x + d.v - 2 * d.e - d.n + 3;
    q = 10 * d.n - 7 * d.x + 22;
  }
  // Rings come 5 frames after each multiple of q, counted from t1 60, and alternate launchers.
  // With all flags 0, q is 32: launcher 0 fires at 65, launcher 1 at 97, launcher 0 at 129, and so
  // on.
  if (q > 0 && 60 <= t1 && t1 < 320 && ModTrunc(t1 - 60, q) == 5) {
    const int launcher = ((t1 - 60) / q) % 2;
    const Real lx = LauncherX(launcher);
    const Real ly = LauncherY(launcher);
    for (int k = 0; k < c; ++k) {
      for (int r = 0; r < p; ++r) {
        for (int l = 0; l <= d.x; ++l) {
          // The whole ring turns with sceneFrame at a rate scaled by q. r packs p bullets 0.06
          // apart on each spoke, and on extreme l adds a second bullet 0.5 faster.
          const Real angle = (Real(0.0018) * R(d.x) + Real(0.00265)) * R(q) * R(sceneFrame) +
                             kTwoPi * R(k) / R(c) + Real(0.06) * R(r);
          Fire(lx + Real(18) * Cos(angle), ly + Real(18) * Sin(angle), angle, u + Real(0.5) * R(l), 102 + 206 * d.x);
        }
      }
    }
  }
  // Aimed pairs once both armour plates are gone.
  const int period = 60 * d.e + 30 * d.n - 10 * d.x - (18 - 4 * d.v - 8 * d.x) * (1 - a13) - 12 * d.v + 40;
  if (armour || !(40 <= t1 && t1 < 310) || period <= 0 || t1 % period != 10) return;
  const int t9 = bossAttackTimers[BareCycleTimer];
  for (int launcher = 0; launcher < 2; ++launcher) {
    const Real lx = LauncherX(launcher);
    const Real ly = LauncherY(launcher);
    // The two launchers take AimSide and OtherSide of the core row. After the pair has fired, the
    // core's target player is flipped.
    const int side = launcher == 0 ? AimSide(Core) : OtherSide(Core);
    const Real angle = AngleToSide(side, lx, ly - cameraY);
    // One bullet outside extreme. On extreme there are four, with speeds 4 + 0.5·k·(t9 + 1), so
    // they string out along one line. After the turret dies, the non-extreme speed gains 1.5 per
    // count of t9.
    for (int k = 0; k < 3 * d.x + 1; ++k) {
      Real speed = R(d.v) + Real(3.2);
      if (a13 == 0) speed = speed + Real(1.5) * R(t9);
      if (d.x != 0) speed = R(t9 + 1) * Real(0.5) * R(k) + Real(4);
      Fire(lx, ly, angle, speed, 210 + 90 * d.x);
    }
  }
  FlipEnemyTargetPlayer(Core);
}

// ---- Side guns and the cannon's rings (the first form) ----

void FireCannonRing(const Terms& d, int t2) {
  int* t = bossAttackTimers;
  // Each ring puts 1000 in CannonTimer and stores a recoil length: 20 on extreme, 24 from t2 220
  // on, 32 before that.
  t[CannonTimer] = 1000;
  t[RecoilLengthTimer] = d.x != 0 ? 20 : (t2 >= 220 ? 24 : 32);
  // h scales the ring speed and grows late in the attack. Outside extreme at t2 240, h = 3.4 +
  // 0.022 × 20 = 3.84.
  Real h = Real(3.4);
  if (d.x != 0) {
    h = Real(3.2) + Real(0.01) * R(t2 - 60);
  } else if (t2 >= 220) {
    h = Real(3.4) + Real(0.022) * R(t2 - 220);
  }
  // 16 bullets per ring with the easy and normal flags off, 13 on normal, 10 on easy.
  const int c = 16 - 3 * d.n - 6 * d.e;
  const Real cx = karaburanX - Real(125) - cameraX;
  const Real cy = karaburanY - Real(141);
  for (int k = 0; k < c; ++k) {
    for (int l = 0; l <= d.v; ++l) {
      const Real angle = kTwoPi * R(k) / R(c);
      // With all flags 0 and h 3.4, speed = 17 × 3.4 / 25 ≈ 2.31. On very hard a second copy runs
      // 1.5 faster.
      const Real speed = Real(1.5) * R(l) + R(17 - 8 * d.e - 3 * d.v - 6 * d.n) * h / R(25 - 5 * d.x);
      const int b = Fire(cx + Real(12) * Cos(angle), cy + Real(12) * Sin(angle), angle, speed, 212 + 108 * d.x);
      // The sign flips for the faster copy (l 1) and the size grows with k. With c 16 and k 4, l 0
      // gives 251 and l 1 gives -282.
      SetParam(b, (1 - 2 * l) * (500 * l / c + 1000 * k / c + 1));
    }
  }
}

bool CannonShotFrame(const Terms& d, int t2) {
  // On extreme, a ring fires every 20 frames from 60 to 240. In the other lists, terms with 10000
  // push a frame past 1050, the counter's highest value, so easy or normal lose those rings. With
  // all flags 0, rings fire at 60, 140, 240, 260 and 280.
  if (d.x != 0) return t2 >= 60 && t2 <= 240 && t2 % 20 == 0;
  if (d.i == 0) {
    return t2 == 60 || t2 == 140 || t2 == 240 || t2 == 10 * d.n + 10000 * d.e + 260 ||
           t2 == 10000 * (d.e + d.n) + 280;
  }
  return t2 == 60 || t2 == 140 || t2 == 220 || t2 == 10 * (d.n + d.e) + 240 ||
         t2 == 20 * d.n + 10000 * d.e + 260 || t2 == 10000 * (d.n + d.e) + 280;
}

void FireSideGunsAndCannon() {
  int& t2 = bossAttackTimers[SideGunTimer];
  if (t2 <= 0) return;
  const Terms d = CurrentTerms();
  const int k = t2 - 44;
  // f is the gap between side-gun volleys, counted from t2 44: 13 frames with all flags 0, 25 on
  // easy, 6 on extreme.
  const int f = d.x != 0 ? 6 : 3 * (4 * d.e - d.v) + 5 * d.n - 2 * d.i + 13;
  if (0 <= k && k < 300 - 30 * d.x && f > 0 && k % f == 0) {
    // The triangle wave sweeps the aim back and forth. Outside extreme, sweep runs 0 to 80 and the
    // angle moves from π+1.25 to π-1.25; on extreme it covers the same arc over a 120-frame
    // period.
    const int sweep = d.x != 0 ? Fold(sceneFrame, 120) : Fold(sceneFrame, 160);
    for (int j = 0; j <= 3 * d.x + 3; ++j) {
      for (int l = 0; l <= d.v; ++l) {
        const Real angle = kPi + Real(1.25) - Real(2.5) * R(sweep) / R(80 - 20 * d.x) - Real(0.36) * R(d.v) +
                           Real(0.72) * R(l);
        // The trailing factor (t2 + 856) / 900 speeds volleys up as the attack runs: 1.0 at t2 44
        // and about 1.33 at t2 344.
        const Real speed = (Real(0.8) * R(d.v) + Real(2.6) * R(d.x) + Real(4.2) - R(d.x + 1) * Real(0.15) * R(j) +
                            (Real(0.12) * R(j) - Real(0.3)) * R(d.n) + Real(0.2) * R(d.i)) *
                           R(t2 + 856) / Real(900);
        // Four guns 24 px apart, or seven guns 12 px apart on extreme.
        const Real gx = karaburanX + Real(94) - cameraX + R((2 - d.x) * 12 * j);
        Fire(gx + Real(4) * Cos(angle), karaburanY + Real(19) + Real(4) * Sin(angle), angle, speed, 4 + 300 * d.x);
      }
    }
  }
  t2 += 1;
  // After 350 the timer jumps to 1000 and runs to 1050, a 50-frame stretch in which no volley or
  // ring frame matches, before it goes idle at 0.
  if (t2 == 350) t2 = 1000;
  if (t2 >= 1050) t2 = 0;
  // Target flips use the already-advanced t2: the core flips once at 2, and the turret flips every
  // 20 frames while the guns run.
  if (t2 == 2) FlipEnemyTargetPlayer(Core);
  if (t2 > 0 && t2 < 315 && t2 % 20 == 0) FlipEnemyTargetPlayer(Turret);
  if (t2 == 320) bossAttackTimers[CannonTimer] = 10000;
  // The ring check also sees the advanced t2, so a ring fires on the frame the counter reaches a
  // listed value.
  if (CannonShotFrame(d, t2)) FireCannonRing(d, t2);
}

// ---- The arm's reach ----

Real ArmReach(int t1) {
  // Reach grows by 0.02 per frame to 0.6 by frame 30, holds, then shrinks over frames 310 to 339.
  // For example, t1 325 gives 0.3.
  if (310 <= t1 && t1 < 340) return Real(0.02) * R(340 - t1);
  return t1 < 30 ? Real(0.02) * R(t1) : Real(0.6);
}

bool InArmFireWindow(int t1, const Terms& d) {
  // Three firing windows whose ends shorten by difficulty. Easy gives 60–78, 140–162 and 220–243;
  // normal gives 60–85, 140–171 and 220–255.
  return (60 <= t1 && t1 < 100 - 21 * d.e - 14 * d.n) || (140 <= t1 && t1 < 190 - 27 * d.e - 18 * d.n) ||
         (220 <= t1 && t1 < 280 - 36 * d.e - 24 * d.n);
}

// The arm's muzzle: the integer part from the arm and its joint, then the
// muzzle ring (radius muzzle) and the 7-pixel side offset.
Real ArmMuzzleX(int reach, Real a, Real q, Real muzzle, Real b) {
  // Each offset is truncated on its own before they are summed, so the joint snaps to whole
  // pixels. Only the ring and side offsets stay fractional. x is screen space, y is world space.
  const int base = TruncInt(karaburanX - Real(286)) + TruncInt(R(reach) * Cos(a)) + TruncInt(Real(70) * Cos(q)) -
                   TruncInt(cameraX) + 411;
  return R(base) + muzzle * Cos(b) + Real(7) * Cos(a + kHalfPi);
}
Real ArmMuzzleY(int reach, Real a, Real q, Real muzzle, Real b) {
  const int base = TruncInt(karaburanY - Real(94)) + TruncInt(R(reach) * Sin(a)) + TruncInt(Real(70) * Sin(q)) + 53;
  return R(base) + muzzle * Sin(b) + Real(7) * Sin(a + kHalfPi);
}

// ---- Second form ----

void FireMortars() {
  int& t3 = bossAttackTimers[MortarTimer];
  if (t3 <= 0) return;
  const Terms d = CurrentTerms();
  if (d.x == 0) {
    // The mortar period is 25 frames with all flags 0, 20 on very hard and 50 on easy. A volley
    // fires when q is 0, 3, 6 or 9. With p 25, q is 0 at t3 45, so shots land at 45, 48, 51 and
    // 54, then 70 and so on.
    const int p = 25 - 5 * d.v + 25 * d.e;
    const int q = ModTrunc((p - 15) * 3 + t3, p);
    if (45 <= t3 && t3 < 155 && (q == 0 || q == 3 || q == 6 || q == 9)) {
      for (int k = 0; k < 4; ++k) {
        for (int j = 0; j <= 1 - d.n - d.e; ++j) {
          for (int l = 0; l <= d.v; ++l) {
            const Real speed =
                Real(6.5) - Real(2.2) * R(j) + Real(0.7) * R(k) - Real(1.6) * R(l) + Real(0.35) * R(q);
            // Four guns 24 px apart fire straight up. The type moves up by one once q reaches 6.
            const int b = Fire(karaburanX + Real(97) - cameraX + R(24 * k), karaburanY + Real(10), -kHalfPi, speed,
                               18 + q / 6);
            // param grows with t3 and falls with the gun index and q. At t3 45 with k, j, l and q
            // all 0, it is -42.
            const int whole = (36 * t3 - 1620) / 120 + j + 2 * (3 * k - 21 + l);
            SetParam(b, TruncInt(R(whole) - R(q) * (Real(0.29) * R(d.v) + Real(0.5))));
          }
        }
      }
    }
  } else if (t3 % 2 == 0 && 46 <= t3 && t3 <= 139) {
    // Extreme instead fires every other frame from 46 to 139. m picks gun 0 to 3 and steps every 8
    // frames.
    const int m = ((t3 - 46) % 8) / 2;
    const int f = sceneFrame;
    const int c1 = bossCounters[SecondFormCounter];
    const int tm = topMultiplier;
    // h = m (trunc(X) mod 381 x m + (f mod 143)(c1 mod 277)) + (T mod 345)(c1 mod 38)
    //     + (T mod 72)(S mod 38) + (c1 t3 mod 32) + (f mod 35) t3 + trunc(Y) mod 72
    int h = WrapMul(m, WrapAdd(WrapMul(ModTrunc(TruncInt(karaburanX), 381), m),
                               WrapMul(ModTrunc(f, 143), ModTrunc(c1, 277))));
    h = WrapAdd(h, WrapMul(ModTrunc(tm, 345), ModTrunc(c1, 38)));
    h = WrapAdd(h, WrapMul(ModTrunc(tm, 72), ModTrunc(scoreSeed, 38)));
    h = WrapAdd(h, ModTrunc(WrapMul(c1, t3), 32));
    h = WrapAdd(h, WrapMul(ModTrunc(f, 35), t3));
    h = WrapAdd(h, ModTrunc(TruncInt(karaburanY), 72));
    const Real gx = karaburanX + Real(94) - cameraX + R(24 * m);
    const Real gy = karaburanY + Real(19);
    const Real aim = AimAngle(Core, gx, gy - cameraY);
    for (int k = 0; k < 18; ++k) {
      // 18 bullets 0.2222 apart cover about 3.78 rad, starting 2.21 below the aim plus the offset.
      const Real angle = aim + Real(0.01) * R(ModTrunc(h, 42)) - Real(0.21) - Real(2) + Real(0.2222) * R(k);
      SetParam(Fire(gx, gy, angle, Real(2.4), 306), 0);
    }
  }
  t3 += 1;
  if (t3 >= 210) t3 = 0;
}

void FireBursts() {
  int& t4 = bossAttackTimers[BurstTimer];
  if (t4 <= 0) return;
  const Terms d = CurrentTerms();
  // The burst period is 75 frames with all flags 0 and 45 on very hard or extreme. A burst lasts
  // 15 frames with all flags 0 and fires every 5 frames (4 on extreme), so 3 fans go out per
  // period.
  const int period = 75 - 30 * (d.x + d.v);
  const int p = ModTrunc(t4 - 1, period);
  const int burst = 5 * (d.v + d.x + d.i + 3);
  const int start = (d.x != 0 && bossCycleCount == 1) ? 41 : 0;
  // Starts the side-gun timer partway through the bursts.
  if (t4 == 139) bossAttackTimers[SideGunTimer] = 2;
  // The window ends at the largest multiple of the period not above 450; for 75, that is 450. The
  // gun aim stays frozen during each burst.
  if (t4 >= start && t4 < (450 / period) * period) {
    karaburanAimFrozen = p < burst ? 1 : 0;
    if (p < burst && p % (5 - d.x) == 0) {
      const int c = 2 * (d.v - d.n) + d.x - 3 * d.e + 5;
      const Real s = Real(0.09) * R(d.x) + Real(0.2) - Real(0.03) * R(d.v) + Real(0.1) * R(d.n) + Real(0.2) * R(d.e);
      const Real g = karaburanGunAngle;
      const Real speed = Real(0.3) * R(d.v) + Real(0.6) * R(d.x) + Real(4);
      for (int w = 0; w <= d.x; ++w) {
        const int sign = w == 0 ? 1 : -1;
        for (int k = 0; k < c; ++k) {
          // On extreme, the second copy (w 1) drifts the opposite way by 0.004 per burst frame.
          const Real angle = g - Real(0.05) - R(c - 1) * s + R(2 * k) * s + R(d.x * (p + 1) * sign) * Real(0.004);
          const Real bx = karaburanX - Real(85) - cameraX + Real(10) * Cos(angle) + Real(40) * Cos(g);
          const Real by = karaburanY - Real(51) + Real(10) * Sin(angle) + Real(40) * Sin(g);
          Fire(bx, by, angle, speed, 104 + 220 * d.x);
        }
      }
    }
  }
  // Launcher volleys.
  const int r = (t4 + 10) % 130;
  const int rate = 10 * d.e - 15 * d.x - 10 * d.v + 30;
  const int volleys = d.x * ((t4 - 120) / 130 + 1) + d.v - d.e + 2;
  if (t4 >= 120 && rate > 0 && r < volleys * rate && r % rate == 0) {
    const int c = 3 * d.v + 2 * (2 * d.x + d.i - d.n - d.e) + 6;
    for (int launcher = 0; launcher < 2; ++launcher) {
      const Real lx = LauncherX(launcher);
      const Real ly = LauncherY(launcher);
      for (int k = 0; k < c; ++k) {
        for (int j = 0; j <= d.x; ++j) {
          // Launcher 1 is offset by π/c, and each extreme copy j by a further π/c, so the two
          // rings fall between each other's bullets. Everything turns by 0.014 per sceneFrame step
          // mod 256.
          const Real angle = (kTwoPi * R(j * d.x) / R(c) + kTwoPi * R(launcher) / R(c)) / Real(2) +
                             kTwoPi * R(k) / R(c) + Real(0.014) * R(ModTrunc(sceneFrame, 256));
          const Real speed = Real(3) - Real(0.2) * R(d.x) + Real(0.7) * R(j * d.x) + Real(0.5) * R(d.v);
          const int b = Fire(lx + Real(10) * Cos(angle), ly + Real(10) * Sin(angle), angle, speed,
                             d.x != 0 ? 309 + j : 8);
          // On extreme, the placed state is replaced with 1 or 3 by copy.
          if (b >= 0 && d.x != 0) enemyBullet.state[b] = 1 + 2 * j;
        }
      }
      // The flash is drawn on the firing frame itself, with additive blending, unless minimal
      // effects are set.
      if (minimalEffects == 0) {
        drawBlendCode = Additive;
        drawAlpha = 255;
        DrawSpriteRectStretched(lx - Real(52), ly - cameraY - Real(36), stageTextureImages[9], 64, 0, 116, 39,
                                Real(104), Real(78));
      }
    }
  }
  t4 += 1;
  // Resetting also clears the aim freeze, in case the timer ends during a burst.
  if (t4 >= 490) {
    t4 = 0;
    karaburanAimFrozen = 0;
  }
}

void AimSideGuns(int gunIndex) {
  const Real gx = karaburanX + Real(94) - cameraX + R(24 * gunIndex);
  // Stores the aim from gun gunIndex toward the turret row's target. This angle is then reused by
  // the side guns and the second-form spirals until the next re-aim.
  karaburanSideAim = AimAngle(Turret, gx, karaburanY + Real(19) - cameraY);
}

void FireSecondFormSideGuns() {
  int& t2 = bossAttackTimers[SideGunTimer];
  if (t2 <= 0) return;
  const Terms d = CurrentTerms();
  // With all flags 0, the period is 160 and each quarter is 40 frames, one per gun. t2 44 gives b
  // 0 and gun 0; t2 84 gives gun 1.
  const int period = 160 * d.n + 240 * d.e + 160;
  const int b = ModTrunc(t2 + period - 44, period);
  const int quarter = period / 4;
  const int m = b / quarter;
  const Real gx = karaburanX + Real(94) - cameraX + R(24 * m);
  const Real gy = karaburanY + Real(19);
  if (d.x == 0) {
    const int r = b % quarter;
    // Outside extreme, each quarter fires at r 0, 5, 10 and 15 with all flags 0. The first shot
    // re-aims and flips the turret's target.
    if (b < 2 * period && 45 <= t2 + 1 && t2 + 1 < 365 - 60 * d.e && r < d.v - 5 * d.e + 20 && r % 5 == 0) {
      if (r == 0) {
        AimSideGuns(m);
        FlipEnemyTargetPlayer(Turret);
      }
      const Real s = Real(0.22) - Real(0.04) * R(d.v);
      for (int k = 0; k < 2 * d.v + 3; ++k) {
        // On very hard, skipping k 4 leaves four of the five bullets.
        if (d.v != 0 && k == 4) continue;
        const Real angle = karaburanSideAim - R(2 * d.v + 2) * s + R(2 * k) * s;
        Fire(gx + Real(4) * Cos(angle), gy + Real(4) * Sin(angle), angle,
             Real(0.2) * R(d.i) + Real(0.5) * R(d.v) + Real(4.9), 4);
      }
    }
  } else {
    const int r = b % quarter;
    // z counts whole periods since t2 45. From the second period on, fans grow to m + 8 bullets at
    // tighter spacing, and odd and even guns drift opposite ways by 0.003 per frame.
    const int z = (t2 - 45) / period;
    if (b < 320 && t2 < 365 && r < 10 * z + 22 && r % 3 == 0) {
      if (r == 0) {
        AimSideGuns(m);
        if (m % 2 == 0) FlipEnemyTargetPlayer(Turret);
      }
      int c = (m / 2) * 2 + 3;
      Real s = Real(0.22) - Real(0.03) * R(m);
      if (z > 0) {
        c = m + 8;
        s = Real(0.12) - Real(0.003) * R(m);
      }
      for (int k = 0; k < c; ++k) {
        const Real angle = R(z * (2 * (m % 2) - 1)) * Real(0.003) * R(r) + karaburanSideAim - R(c - 1) * s +
                           R(2 * k) * s;
        Fire(gx + Real(4) * Cos(angle), gy + Real(4) * Sin(angle), angle, Real(7.5) - Real(0.5) * R(z), 304);
      }
    }
  }
  t2 += 1;
  // Same 50-frame tail as the first-form side guns before going idle.
  if (t2 == 370) t2 = 1000;
  if (t2 >= 1050) t2 = 0;
}

void FireRingsAndSpirals() {
  int& t5 = bossAttackTimers[RingTimer];
  if (t5 <= 0) return;
  const Terms d = CurrentTerms();
  const Real cx = karaburanX - Real(125) - cameraX;
  const Real cy = karaburanY - Real(141);
  // With all flags 0, the period is 28, so cannon volleys fire at t5 5, 33, 61 and 89. k then
  // rotates each volley by π/dirs.
  const int period = 5 * (d.n + 4 * d.e) - 8 * d.x + 28;
  if (t5 % period == 5 && t5 < 100) {
    bossAttackTimers[RecoilLengthTimer] = period;
    bossAttackTimers[CannonTimer] = 1000;
    const int k = t5 / period;
    const int dirs = d.i + 2 * (2 * d.x + d.v - d.n) + 5;
    const Real s = Real(0.1) - Real(0.05) * R(d.x) - Real(0.017) * R(d.v);
    for (int dir = 0; dir < dirs; ++dir) {
      for (int w = 0; w < 2; ++w) {
        // The second row (w 1) has one more bullet, sits half a spacing back and flies 0.5 slower.
        for (int j = 0; j < d.x + d.v - d.e + 3 + w; ++j) {
          const Real angle = kPi * R(k) / R(dirs) + kTwoPi * R(dir) / R(dirs) + R(j) * s - Real(0.5) * R(w) * s;
          const Real speed = Real(4.3) - Real(0.5) * R(w) + Real(0.2) * R(d.i) - Real(0.8) * R(d.n);
          SetParam(Fire(cx + Real(6) * Cos(angle), cy + Real(6) * Sin(angle), angle, speed, 29 + 296 * d.x), 0);
        }
      }
    }
    for (int u = 0; u <= d.x; ++u) {
      // The extreme second ring (u 1) has 16 fewer bullets and flies 1 faster.
      const int count = 6 * d.v + 4 * (8 * d.x + d.i - d.e) - d.n + 12 - 16 * d.x * u;
      for (int l = 0; l <= d.v; ++l) {
        for (int m = 0; m < count; ++m) {
          const Real angle = kPi * R(k) / R(count) + kTwoPi * R(m) / R(count) + karaburanSideAim;
          const Real speed = R(d.v) + Real(0.3) * R(d.i) + R(u) + Real(5.1) - R(l) - Real(0.8) * R(d.n);
          const int b = Fire(cx + Real(10) * Cos(angle), cy + Real(10) * Sin(angle), angle, speed,
                             213 - 4 * l + 87 * d.x + d.x * u);
          // Stores the heading in thousandths of a turn; for example, an angle of π gives 500.
          SetParam(b, TruncInt(angle / kTwoPi * Real(1000)));
        }
      }
    }
  }
  // Spirals run from t5 150. With all flags 0, step is 5 and cycle 30, so z 0, 5, …, 25 fire six
  // times per 30 frames. On easy, z must stay below 20, which leaves four.
  const int step = d.v != 0 ? 4 : 5 - 2 * d.x - d.i;
  const int cycle = 2 * (15 - d.i);
  const int z = ModTrunc(t5 - 150, cycle);
  if (150 <= t5 && t5 < 10 * d.v - 9 * d.x + 710 && step > 0 && z % step == 0 && z < cycle - 2 * d.e * step) {
    PlayEnemySound(27);
    const int dirs = 3 * (d.x - d.e) + d.v - 2 * d.n + 5;
    for (int dir = 0; dir < dirs; ++dir) {
      // o +1 and -1 give each direction two arms turning opposite ways, at turn radians per frame
      // since t5 150.
      for (int o = 1; o >= -1; o -= 2) {
        for (int j = 0; j <= d.x + d.v; ++j) {
          // On very hard, arm j 1 is left out for the second half of each 32-frame span.
          if (d.v != 0 && j == 1 && t5 % 32 > 15) continue;
          const Real turn = R(d.x) * (Real(0.0032) - Real(0.0022) * R(j)) + R(d.v) * (Real(0.0013) - Real(0.0062) * R(j)) +
                            Real(0.0008) * R(d.i) + Real(0.008);
          const Real angle = kTwoPi * R(dir) / R(dirs) + R(o) * turn * R(t5 - 150);
          const Real reach = R(5 * j + 14);
          const Real speed = R(d.x) * (R(j) + Real(1.6)) + R(d.v) * (Real(0.7) - R(j)) + Real(0.12) * R(d.i) +
                             Real(4.7) - Real(0.7) * R(d.n);
          const int b = Fire(karaburanX - Real(127) - cameraX + reach * Cos(angle), cy + reach * Sin(angle), angle,
                             speed, j * (d.x - 19 * d.v) + 298 * d.x + 23);
          SetParam(b, 3 * d.x + ModTrunc(t5 - 150, 6 * (j - d.v) + cycle - 16 * d.x) * (j + 2) / 2 - 30);
        }
      }
    }
  }
  t5 += 1;
  // Ends the second-form cycle and puts 10000 in CannonTimer, as the first form does at t2 320.
  if (t5 >= 720) {
    t5 = 0;
    bossAttackTimers[CannonTimer] = 10000;
  }
}

}  // namespace

// ---- Front gun aim (first and second forms) ----

void AimKaraburanFrontGun() {
  // Aims only in the first two phases, once setPieceTimer reaches 920, and never while a burst
  // holds the aim.
  if (bossPhase > 1 || setPieceTimer < 920 || karaburanAimFrozen != 0) return;
  const Real px = karaburanX - Real(85) - cameraX;
  const Real py = karaburanY - Real(51) - R(Bob()) - cameraY;
  const Real want = InTurn(AimAngle(Core, px, py));
  const Real step = bossAttackTimers[BurstTimer] > 0 ? Real(0.016) : Real(0.008);
  // Turns 0.016 per frame while bursts run and 0.008 otherwise, then clamps to the arc π-0.4 to
  // π+0.26.
  karaburanGunAngle = Clamp(StepToward(karaburanGunAngle, want, step), kPi - Real(0.4), kPi + Real(0.26));
}

// ---- Swivel arm (first form, mounted on the upper armour) ----

void RunKaraburanArm() {
  // The timer advances only once something has set it positive, and returns to 0 at 340.
  if (bossPhase != 0) return;
  int& t1 = bossAttackTimers[ArmTimer];
  if (t1 > 0) {
    t1 += 1;
    if (t1 >= 340) t1 = 0;
  }
  // With the upper armour gone late enough, the arm stops acting, though its timer keeps running
  // above.
  if (enemy.alive[UpperArmour] <= 0 && setPieceTimer >= 970) return;
  const Terms d = CurrentTerms();
  // Swing gains nothing at frame 15, rises to about 9 per frame by 44, holds 10 per frame to 299,
  // then slows to 3 per frame at 339.
  if (15 <= t1 && t1 <= 44) karaburanArmSwing += (10 * t1 - 150) / 30;
  if (45 <= t1 && t1 <= 299) karaburanArmSwing += 10;
  if (t1 >= 300) karaburanArmSwing += (360 - t1) * 10 / 60;
  // With two players, frame 20 swaps the target players of the two armour rows.
  if (t1 == 20 && playerCount == 2) {
    const int upper = enemy.targetPlayer[UpperArmour];
    enemy.targetPlayer[UpperArmour] = enemy.targetPlayer[LowerArmour];
    enemy.targetPlayer[LowerArmour] = upper;
  }
  const Real r = ArmReach(t1);
  // Before frame 22, the arm follows its reach; at t1 10 the angle is π + 0.227.
  if (t1 < 22) karaburanArmAngle = kPi + Real(1.1333) * r;
  // The angle at frame 310 is saved in karaburanArmSpread and blended away over the fold. At 310
  // the angle is 0.99 times the saved value; at 339 it is 3.01 plus 0.033 times it.
  if (t1 == 310) karaburanArmSpread = karaburanArmAngle;
  if (310 <= t1 && t1 < 340) {
    karaburanArmAngle = Real(0.1036726) * R(t1 - 310) + Real(0.033) * R(340 - t1) * karaburanArmSpread;
  }
  const Real q = r + kPi - Real(0.15);
  Real a = karaburanArmAngle;
  // The arm tracks the upper armour's target only between firing windows, and holds that angle
  // while it fires.
  if ((22 <= t1 && t1 <= 59) || (100 <= t1 && t1 <= 139) || (190 <= t1 && t1 <= 219)) {
    const Real jx = karaburanX + Real(124) + Real(70) * Cos(q) + Real(7) * Cos(a + kHalfPi) - cameraX;
    const Real jy = karaburanY - Real(42) + Real(70) * Sin(q) + Real(7) * Sin(a + kHalfPi) - cameraY;
    const Real want = InTurn(AimAngle(UpperArmour, jx, jy));
    a = Clamp(StepTowardAtMost(a, want, Real(0.02)), kPi - Real(0.4), kPi + Real(0.5));
    karaburanArmAngle = a;
  }
  // Each firing window starts by picking a new spread, 0.17 plus 0.01 times (mix mod 19).
  if (t1 == 60 || t1 == 140 || t1 == 220) {
    const int f = sceneFrame;
    const int mix = WrapAdd(WrapAdd(WrapAdd(WrapMul(ModTrunc(f, 432), ModTrunc(f, 84)),
                                            23 * ModTrunc(karaburanTrackStep, 62)),
                                    ModTrunc(scoreSeed, 63)),
                            ModTrunc(karaburanArmSwing, 64));
    karaburanArmSpread = Real(0.17) + Real(0.01) * R(ModTrunc(mix, 19));
  }
  if (!InArmFireWindow(t1, d)) return;
  const int a12 = enemy.alive[LowerArmour] > 0 ? 1 : 0;
  // At the steady rate of 10 per frame, swing / 10 mod 4 is 0 once every 4 frames, so fans come
  // every 4 frames on even frames.
  if (ModTrunc(karaburanArmSwing / 10, 4) == 0 && sceneFrame % 2 == 0) {
    // With all flags 0, the fan has 1 bullet while the lower armour lives and 3 after it falls.
    // Easy and normal always fire 1.
    int c = 2 * d.v + 16 * d.x - (6 * d.x + 2) * a12 + 3;
    if (d.e != 0 || d.n != 0) c = 1;
    const Real s = d.x != 0 ? Real(0.025) * R(a12) + Real(0.05) : karaburanArmSpread;
    for (int k = 0; k < c; ++k) {
      const Real b = FanAngle(a, c, k, s);
      const int spread = k - (c - 1) / 2;
      // Bullets lose 0.4 speed per step from the middle, or 0.2 on extreme.
      const Real speed = Real(0.6) * R(d.v) + Real(1.6) * R(d.x) + Real(5.9) -
                         (Real(0.4) - Real(0.2) * R(d.x)) * R(spread < 0 ? -spread : spread);
      const Real muzzle = R(6 + 2 * d.x);
      const Real bx = ArmMuzzleX(84 + 6 * d.x, a, q, muzzle, b);
      const Real by = ArmMuzzleY(84 + 6 * d.x, a, q, muzzle, b);
      const int type = 23 + 282 * d.x;
      // Outside extreme, only even bullet slots are used.
      SetParam(d.x != 0 ? Fire(bx, by, b, speed, type) : FireEven(bx, by, b, speed, type), 0);
    }
  }
  // Once the lower armour is gone (never on easy), a ring also fires every 20 frames, or 30 on
  // extreme, inside the firing windows.
  if (t1 % (20 + 10 * d.x) == 0 && a12 == 0 && d.e == 0) {
    const int c = 3 * (d.i - d.n) + 60 * d.x + 4 * d.v + 10;
    for (int k = 0; k < c; ++k) {
      const Real b = kTwoPi * R(k) / R(c) + karaburanArmSpread;
      Fire(ArmMuzzleX(94, a, q, Real(8), b), ArmMuzzleY(94, a, q, Real(8), b), b, Real(0.9) * R(d.v) + Real(4.1),
           104 + 200 * d.x);
    }
  }
}

// ---- Phase blocks ----

void RunKaraburanPhase0Attacks() {
  // Phase 0 runs the three first-form attacks in this order each frame.
  FireFrontGunFans();
  FireLaunchers();
  FireSideGunsAndCannon();
}

void RunKaraburanPhase1Attacks() {
  FireMortars();
  FireBursts();
  FireSecondFormSideGuns();
  FireRingsAndSpirals();
}

void RunKaraburanPhase2Attack() {
  // Never reset here. The counter runs on past 1370.
  int& t6 = bossAttackTimers[ThirdFormTimer];
  const Terms d = CurrentTerms();
  const Real mx = karaburanX - Real(85) - cameraX;
  const Real my = karaburanY - Real(97);
  karaburanGunAngle = AimAngle(Core, mx, my - cameraY);
  const Real g = karaburanGunAngle;
  // Cleared every frame, so the glow is requested only on firing frames.
  glowRequested = 0;
  int period = 4;
  Real speed = Real(7.8);
  bool firing = false;
  // Volleys run on frames 0–17 every 6, 55–74 every 5, 104–127 every 4, and from 180 on every 4 at
  // speed 7.8. Nothing fires in between.
  if (t6 <= 17) {
    period = 6;
    speed = Real(0.4) * R(d.v) + Real(5.9);
    firing = true;
  } else if (55 <= t6 && t6 <= 74) {
    period = 5;
    speed = Real(0.4) * R(d.v) + Real(6.4);
    firing = true;
  } else if (104 <= t6 && t6 <= 127) {
    speed = Real(0.4) * R(d.v) + Real(6.9);
    firing = true;
  } else if (t6 > 179) {
    firing = true;
  }
  if (firing && t6 % period == 0) {
    // Yields -1, 0, 1, 2, and 2 is mapped to 0, so the ring rocks through offsets -1, 0, 1, 0.
    int o = (t6 / period) % 4 - 1;
    if (o == 2) o = 0;
    PlayEnemySound(27);
    const int c = 7 * d.v + 9;
    const int f = sceneFrame;
    const int tm = topMultiplier;
    const int s = scoreSeed;
    for (int h = 0; h < c; ++h) {
      Real jitter = Real(0);
      // From frame 128 on, each bullet gets a small mixed angle offset in 0.0015 steps.
      if (t6 >= 128) {
        const int inner = WrapAdd(WrapAdd(ModTrunc(tm, 51), WrapMul(bossCounters[ThirdFormCounter] + 21, t6)), h);
        const int mix = WrapAdd(WrapAdd(WrapAdd(WrapAdd(WrapMul(inner, h), WrapMul(ModTrunc(t6, 39), ModTrunc(f, 24))),
                                                ModTrunc(WrapMul(TruncInt(karaburanX), h), 3)),
                                        ModTrunc(WrapMul(t6, t6), 225)),
                                ModTrunc(s, 24));
        jitter = Real(0.0015) * R(ModTrunc(mix, 16));
      }
      const Real angle = Real(0.3788) * kTwoPi * R(o) / R(c) + kTwoPi * R(h) / R(c) + g - Real(0.012) + jitter;
      const int b = Fire(mx + Real(7) * Cos(angle), my + Real(7) * Sin(angle), angle, speed, 26);
      if (b < 0) continue;
      // The slot index picks a state from 1 to 6.
      enemyBullet.state[b] = b % 6 + 1;
      int param = ModTrunc(WrapAdd(WrapAdd(WrapAdd(WrapAdd(WrapAdd(WrapMul(b + 1, ModTrunc(f, 38)), 3 * b), 2 * h),
                                                   ModTrunc(f, 28)),
                                           ModTrunc(s, 73)),
                                   15),
                           30);
      // Before frame 180, param is quartered.
      if (t6 <= 179) param /= 4;
      enemyBullet.param[b] = param + 5;
      // Bullets more than π/3 off the gun line become type 27 in every sixth slot, or every third
      // slot from frame 180.
      const bool wide = angle > g + kPi / Real(3) || angle < g - kPi / Real(3);
      if (wide && b % (t6 <= 179 ? 6 : 3) == 0) enemyBullet.type[b] = 27;
    }
    glowRequested = 1;
    glowRequestX = TruncInt(mx);
    glowRequestY = TruncInt(my);
    // The glow shrinks by 130 for each step of framePhase4 / 2.
    glowRequestWidth = glowRequestHeight = 240 - 130 * (framePhase4 / 2);
  }
  t6 += 1;
  // At 1370, a bomb drop is attempted. If DropKaraburanBomb returns false, the boss moves to the
  // next phase instead.
  if (t6 == 1370) {
    if (!DropKaraburanBomb()) bossPhase += 1;
  }
}
