// Gartenzauber's guns in its first phase and its gun turrets: the launcher
// barrage A, the front launcher fans B, the launcher streams C, and each
// turret's bursts, spreads and aim (run from the turret loop of the
// drawing). Also the bullet helpers of the boss's attack files.
//
// Origins are relative to the core: play-field x, world y. A bullet "at d
// from" an origin starts d pixels out along its own angle.
#include "game/core/audio.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/players.h"
#include "game/engine/stage_state.h"
#include "game/stages/stage2/gartenzauber_parts.h"

namespace {

constexpr int Core = GartenzauberCoreRow;

// A muzzle offset from the core, in pixels.
struct Origin {
  int dx, dy;
};
constexpr Origin kNoseGun = {-103, -25};
constexpr Origin kUpperFrontLauncher = {-119, -145};
constexpr Origin kLowerFrontLauncher = {-119, 155};
// Launchers 1 to 8 (index 0 unused).
constexpr Origin kLauncher[9] = {{0, 0},       {-256, -62}, {-256, 67},   {-116, -162}, {-112, 164},
                                 {-102, -118}, {-102, 111}, {-131, -192}, {-127, 200}};

// X is a play-field x and Y a world y; GartenzauberAim turns the y to screen before aiming.
Real OriginX(Origin o) { return enemy.x[Core] + Real(o.dx); }
Real OriginY(Origin o) { return enemy.y[Core] + Real(o.dy); }

// ---- Attack A: launcher barrage ----

void BarrageVolley(int t, int s, int k) {
  const DifficultyTerms d = SecondGenerationTerms();
  const int I = bossIntensity;
  // h flips every 4s frames: with s 11 it is 0 for t 0..43 and 1 for 44..87, flipping the sweep
  // term's sign and, with the lowest terms, the launcher bank.
  const int h = ModTrunc(t, 8 * s) / (4 * s);
  const int sk = (1 - 2 * h) * k;
  if (k == 0) {
    // k 0 opens a block with a new base aim from pi-0.25 to pi+0.24, picked from the core's y, the
    // frame and the score values mod 50.
    const int q = WrapAdd(WrapAdd(TruncInt(enemy.y[Core]), 35 * ModTrunc(sceneFrame, 38)),
                          WrapAdd(WrapAdd(36 * t, ModTrunc(topMultiplier, 280)), ModTrunc(scoreSeed, 38)));
    bossAimAngles[0] = kPi - Real(0.25) + Real(0.01) * Real(ModTrunc(q, 50));
  }
  // With every term zero there are 5 groups: the nose gun, then launchers 1..4, or 5..8 when h is
  // 1.
  const int groups = 4 * (d.V + d.X) - 2 * d.E + 5;
  const Real c = Real(0.18) - Real(0.045) * Real(d.V);
  // k/s is the volley's place in its block, 0..3, so with every term zero the speed steps 4.7,
  // 5.16, 5.62, 6.08.
  const Real speedBase = Real(4.7) - Real(1.1) * Real(d.X) + Real(0.8) * Real(d.V) - Real(0.25) * Real(d.N) -
                         Real(0.5) * Real(d.E) +
                         (Real(0.1) * Real(d.V) + Real(0.08) * Real(d.X) + Real(0.46)) * Real(k / s);
  for (int g = 0; g < groups; ++g) {
    int launcher = 0;
    int n = 2 * d.V + 3;
    Origin o = kNoseGun;
    if (g > 0) {
      launcher = (d.V > 0 || d.X > 0) ? g : g + 4 * h;
      if (launcher > 8) launcher = 8;
      n = 1;
      o = kLauncher[launcher];
    }
    const bool sideLauncher = launcher == 1 || launcher == 2;
    // A bend by the launcher's height: the nose (dy -25) gets -0.0065, launcher 8 (dy 200) about
    // -0.153.
    const Real adj = Real(o.dy + 35) * Real(-0.00065);
    const Real speed = sideLauncher ? speedBase * Real(0.7) : speedBase;
    for (int j = 0; j < n; ++j) {
      for (int e = 0; e <= d.X; ++e) {
        Real angle;
        if (sideLauncher) {
          // Launchers 1 and 2 fire at 0.7 of the speed, fanned round pi+0.4636 and pi-0.4636.
          angle = kPi + Real(3 - 2 * launcher) * Real(0.4636) - Real(n - 1) * c + Real(2 * j) * c + adj;
        } else if (d.X > 0) {
          angle = Real(sk) * Real(0.00166) + kPi - Real(0.03) * Real(n - 1) + Real(0.06) * Real(j) + adj - Real(0.16) +
                  Real(0.32) * Real(e);
        } else {
          // With c 0.18 the nose's three bullets go at the aim -0.36, 0 and +0.36.
          angle = Real(sk) * (Real(0.0004) * Real(I) + Real(0.001)) + bossAimAngles[0] - Real(n - 1) * c +
                  Real(2 * j) * c + adj;
        }
        FireBullet(OriginX(o), OriginY(o), Real(11), angle, speed, 29 + 296 * d.X);
      }
    }
  }
}

void RunBarrage() {
  int& T = bossAttackTimers[BarrageTimer];
  if (T <= 0) return;
  const DifficultyTerms d = SecondGenerationTerms();
  const int I = bossIntensity;
  const int t = T - 1;
  // s is 11 at intensity 0, 9 at intensity 1, and 3 less again with d.X.
  const int s = 11 - 2 * I - 3 * d.X;
  const int k = ModTrunc(t, 4 * s);
  // A volley every s frames within the first 305 + 11I - 6X, and only in the first (4-2N-2E-V)
  // places of each block of 4s; with every term zero all four fire, at t 0, 11, 22, 33, 44 ...
  if (t < 305 + 11 * I - 6 * d.X && ModTrunc(t, s) == 0 && k < (4 - 2 * d.N - 2 * d.E - d.V) * s) {
    BarrageVolley(t, s, k);
  }
  T += 1;
  // At 320 the door and hatch timers jump to 1000; at 336 the barrage stops until the phase-0
  // clock sets it again.
  if (T == 320) bossAttackTimers[DoorTimer] = bossAttackTimers[HatchTimer] = 1000;
  if (T == 336) T = 0;
}

// ---- Attack B: front launcher fans ----

void FanFromLauncher(int launcher, int z, int T1) {
  const DifficultyTerms d = SecondGenerationTerms();
  const int I = bossIntensity;
  const Origin o = launcher == 0 ? kUpperFrontLauncher : kLowerFrontLauncher;
  const Real ox = OriginX(o);
  const Real oy = OriginY(o);
  // Later volleys are faster: at T1 73 rise adds 1.533 when d.X is 0.
  const Real rise = (Real(0.021) - Real(0.01) * Real(d.X)) * Real(T1);
  // With every term zero, 25 bullets; intensity 1 gives 27.
  const int n = 2 * (I + 5 * d.X - 4 * d.V - 8 * d.E - 4 * d.N) + 25;
  Real sigma =
      Real(0.09) - Real(0.024) * Real(I) + Real(0.06) * Real(d.E) + Real(0.04) * Real(d.N) + Real(0.02) * Real(d.V);
  if (z == 8 && d.V > 0) sigma = Real(0.105);
  const Real fanSpeed = rise + Real(0.6) * Real(d.V) + Real(1.2) * Real(d.X) + Real(0.3) * Real(I) + Real(3.5);
  for (int j = 0; j < n; ++j) {
    GartenzauberShot(ox, oy, Real(10), FanAngle(kPi, n, j, sigma), fanSpeed, 120 + 206 * d.X, 10 * d.X);
  }
  // Aimed columns: in a two-player game the upper launcher aims at side 1,
  // the lower at side 0.
  const int columns = (z / (d.N + 1)) * (1 - d.E);
  const int side = playerCount >= 2 ? 1 - launcher : firstPlayer;
  const Real aim = GartenzauberAim(side, ox, oy);
  for (int j = 0; j < columns; ++j) {
    const Real angle = aim - Real(columns - 1) * Real(0.025) + Real(0.05) * Real(j);
    for (int r = d.N; r <= 2 - d.V; ++r) {
      const Real speed = Real(3.8) - (Real(0.16) * Real(d.V) + Real(0.22)) * Real(r) + rise + Real(0.3) * Real(I) -
                         Real(1.9) * Real(d.X) + Real(0.2) * Real(d.V);
      const int i = GartenzauberShot(ox, oy, Real(12), angle, speed, 117 + 206 * d.X);
      if (i >= 0) enemyBullet.state[i] = 2 * r + 1;
    }
  }
}

// A volley with the recoil value: 100 the upper launcher, 200 the lower, 300 both.
void FanVolley(int recoil, int z, int T1) {
  bossAttackTimers[RecoilTimer] = recoil;
  PlayEnemySound(GartenzauberFanSound);
  const int which = recoil / 100;
  if (which == 1 || which == 3) FanFromLauncher(0, z, T1);
  if (which == 2 || which == 3) FanFromLauncher(1, z, T1);
}

void RunFrontFans() {
  int& T1 = bossAttackTimers[FrontFanTimer];
  if (T1 <= 0) return;
  const int V = veryHardFlag;
  // Aux flag 0 opens with the upper launcher (100), aux flag 1 with the lower (200); the other
  // fires the middle volleys.
  const int first = 100 * (bossAuxFlag + 1);
  const int other = 300 - first;
  if (T1 == 1) FanVolley(first, 7, T1);
  if (T1 == 19 && V > 0) FanVolley(other, 8, T1);
  if (T1 == 37) FanVolley(other, 8 - V, T1);
  if (T1 == 55 && V > 0) FanVolley(first, 8, T1);
  // The last volley is from both launchers; at 120 the timer stops and the aux flag flips, so the
  // next run, started by the phase-0 clock at 520, opens with the other launcher.
  if (T1 == 73) FanVolley(300, 2 * extremeFlag + 7, T1);
  T1 += 1;
  if (T1 == 120) {
    T1 = 0;
    bossAuxFlag = 1 - SideOf(bossAuxFlag);
  }
}

// ---- Attack C: launcher streams ----

void StreamVolley(int t, int Q, int v, int T2) {
  const DifficultyTerms d = SecondGenerationTerms();
  const int I = bossIntensity;
  for (int launcher = 0; launcher < 2; ++launcher) {
    const Origin o = launcher == 0 ? kUpperFrontLauncher : kLowerFrontLauncher;
    const Real ox = OriginX(o);
    const Real oy = OriginY(o);
    if (d.X > 0) {
      const int tp = SideOf(enemy.targetPlayer[Core]);
      // For tp 0 or 1, s is 1-tp for the upper launcher and tp for the lower, so in a two-player
      // game the lower one aims at the core's target and the upper at the other; each fires a pair
      // 2.4 radians apart.
      const int s = (1 - launcher) * (1 - tp) + launcher * tp;
      const int side = playerCount >= 2 ? s : SideOf(firstPlayer);
      const Real aim = GartenzauberAim(side, ox, oy);
      for (int k = 0; k < 2; ++k) {
        GartenzauberShot(ox, oy, Real(15), aim - Real(1.2) + Real(2.4) * Real(k), Real(8.2), 330, side);
      }
      continue;
    }
    const Real sigma = Real(0.18) - Real(0.02) * Real(I) - Real(0.029) * Real(d.V) + Real(0.03) * Real(d.N);
    const int n = 7 + 3 * d.V * (1 - v) - d.N;
    // Volleys come every Q frames; v alternates each volley and the side every two: with Q 29, t 0
    // is v 0 at side 0, 29 v 1 side 0, 58 v 0 side 1, 87 v 1 side 1.
    const int side = playerCount >= 2 ? ModTrunc(t, 4 * Q) / (2 * Q) : SideOf(firstPlayer);
    const Real aim = GartenzauberAim(side, ox, oy);
    for (int j = 0; j < n; ++j) {
      for (int k = 0; k <= v * d.V; ++k) {
        // v 0 fires a wide fan (radius 14, type 209); v 1 a narrow one (0.022, radius 9, type 22),
        // 0.4 faster when d.V is 0.
        const Real spread = v == 0 ? sigma : Real(0.022) - Real(0.008) * Real(k);
        const Real speed = Real(0.2) * Real(d.V) + (Real(0.0003) * Real(d.V) + Real(0.0023)) * Real(T2) +
                           (Real(0.4) - Real(0.2) * Real(d.V)) * Real(v) + Real(0.4) * Real(k) + Real(4.4);
        GartenzauberShot(ox, oy, Real(14 - 5 * v), FanAngle(aim, n, j, spread), speed, v == 0 ? 209 : 22, side);
      }
    }
  }
}

void RunStreams() {
  int& T2 = bossAttackTimers[StreamTimer];
  if (T2 <= 0) return;
  const DifficultyTerms d = SecondGenerationTerms();
  const int t = T2 - 1;
  // Q is 29 with every term zero, 26 at intensity 1, and 7 with d.X.
  const int Q = d.X > 0 ? 7 : 11 * d.N - 4 * d.V - 3 * bossIntensity + 29;
  if (ModTrunc(t, Q) == 0) {
    const int v = ModTrunc(t, 2 * Q) / Q;
    // d.X holds the streams until T2 45; d.E drops the v 0 volleys.
    const bool skipped = (d.X > 0 && T2 < 45) || (d.E > 0 && v == 0);
    if (!skipped) StreamVolley(t, Q, v, T2);
  }
  T2 += 1;
  // The streams end at T2 420, or 340 with d.X.
  if (T2 == 420 - 80 * d.X) T2 = 0;
}

// ---- Gun turrets ----

void TurretBurst(int gx, int gy, Real a, int q) {
  const DifficultyTerms d = SecondGenerationTerms();
  const Real speed = Real(0.2) * Real(bossIntensity) + Real(0.3) * Real(d.X) + Real(d.V) + Real(4.5);
  for (int k = 0; k <= d.X; ++k) {
    // With d.X two bullets go at a ∓ q*0.001, opening wider as q grows: 0.042 apart at q 21.
    const Real angle = a + Real(q * (2 * k - d.X)) * Real(0.001);
    GartenzauberShot(Real(gx), Real(gy), Real(95), angle, speed, 104 + 200 * d.X);
  }
}

void TurretSpread(int gx, int gy, Real a) {
  const DifficultyTerms d = SecondGenerationTerms();
  const int I = bossIntensity;
  // With every term zero, 7 directions, 9 at intensity 1; they start from a point 90 pixels out
  // along the aim, each 6 more along its own angle.
  const int directions = 2 * (I - 2 * d.E - d.N - d.X) + 7;
  const Real sigma =
      Real(0.1) - Real(0.01) * Real(I) + Real(0.05) * Real(d.N) + Real(0.1) * Real(d.E) + Real(0.057) * Real(d.X);
  const Real mx = Real(gx) + Real(90) * Cos(a);
  const Real my = Real(gy) + Real(90) * Sin(a);
  for (int m = 0; m < directions; ++m) {
    for (int i = 0; i <= d.V + 2 * d.X; ++i) {
      const Real phi = FanAngle(a, directions, m, sigma) + Real(d.X) * (Real(0.04) * Real(i) - Real(0.04));
      const Real speed = Real(0.2) * Real(I) + Real(3.3) - Real(0.3) * Real(d.V * i);
      GartenzauberShot(mx + Real(6) * Cos(phi), my + Real(6) * Sin(phi), Real(0), phi, speed, 104 + 200 * d.X);
    }
  }
}

// The bursts on the main timer; returns the hold flag (1 while bursting).
int TurretBursts(int gx, int gy, Real a) {
  const DifficultyTerms d = SecondGenerationTerms();
  int& T = bossAttackTimers[GatlingTimer];
  if (T <= 0 || d.E > 0 || bossPhase > 1) return 0;
  const int t = T - 1;
  // With every term zero the period is 135 in phase 0 and 80 in phase 1.
  const int Q = bossPhase == 0 ? 135 + 40 * d.N - 25 * (d.V + d.X) : 80 + 40 * d.N;
  const int o = ModTrunc(t, Q);
  // hold is 1 from o 24 to Q-11, keeping the aim still round the bursts.
  const int hold = (24 <= o && o < Q - 10) ? 1 : 0;
  // In phase 0 the core's target player flips each period at o 53.
  if (bossPhase == 0 && o == 53) FlipEnemyTargetPlayer(Core);
  const int q = o - 24;
  const int last = bossPhase == 0 ? 26 - 14 * d.N - 5 * d.V : 24 - 4 * d.V - 14 * d.N;
  // With every term zero in phase 0, last is 26 and the step 7, so bursts come at q 0, 7, 14 and
  // 21.
  if (0 <= q && q < last && ModTrunc(q, 7 - 2 * d.V - d.X) == 0) TurretBurst(gx, gy, a, q);
  // In phase 1 the timer stops at the first period end (t mod 80 = 79) after T 320.
  if (bossPhase == 1 && T > 320 && ModTrunc(t, 80) == 79) T = 0;
  return hold;
}

}  // namespace

// ---- Shared with the other attack files ----

Real GartenzauberAim(int side, Real ox, Real oy) { return AngleToSide(side, ox, oy - cameraY); }

int GartenzauberShot(Real ox, Real oy, Real r, Real angle, Real speed, int type, int param) {
  const int i = FireBullet(ox, oy, r, angle, speed, type);
  // The param is written only when a slot was found and param is not KeepParam; a negative index
  // means no slot.
  if (i >= 0 && param != KeepParam) enemyBullet.param[i] = param;
  return i;
}

int GartenzauberLastShot(Real ox, Real oy, Real angle, Real speed, int type) {
  // Takes the last free slot rather than the first, placing the bullet with no radius offset.
  const int i = FindLastFreeEnemyBullet();
  if (i >= 0) PlaceBullet(i, ox, oy, angle, speed, type);
  return i;
}

int GartenzauberTargetSide() { return AimSide(Core); }
int GartenzauberOtherSide() { return OtherSide(Core); }

void RunGartenzauberPhase0Attacks() {
  RunBarrage();
  RunFrontFans();
  RunStreams();
}

void RunGartenzauberTurret(int g, int gx, int gy) {
  const DifficultyTerms d = SecondGenerationTerms();
  // Each turret keeps its aim in bossAimAngles[1 + g], after the barrage's base aim at 0.
  Real& a = bossAimAngles[1 + g];
  int hold = TurretBursts(gx, gy, a);
  const int T5 = bossAttackTimers[JawTimer];
  if (bossPhase == 1 && T5 > 0) {
    hold = 0;
    const int n = T5 - 100;
    const int L = 7 * (d.V - bossIntensity + 5) + 4 * d.N + 9 * d.X + 15 * d.E;
    // Spreads start at T5 100, one every L frames, L 35 with every term and intensity 0; turret 0
    // fires on odd multiples of L, turret 1 on even ones, any other index every time, and the aim
    // holds that frame.
    if (n >= 0 && ModTrunc(n, L) == 0) {
      hold = 1;
      if (g != ModTrunc(n, 2 * L) / L) TurretSpread(gx, gy, a);
    }
  }
  // Aim: held still while firing, back to pi between attacks.
  if (bossCounters[ClockCounter] <= 94 || (bossPhase == 1 && bossCounters[Phase1Counter] < 130)) hold = 1;
  // With both timers idle, hold becomes -1 over the forced hold above, and the aim goes back to
  // pi.
  if (bossAttackTimers[GatlingTimer] <= 0 && bossAttackTimers[JawTimer] <= 0) hold = -1;
  if (enemy.alive[Core] <= 0 || hold > 0) return;
  Real w = kPi;
  if (hold == 0) {
    // Even turrets aim at the core's target side, odd ones at the other side.
    const int side = g % 2 == 0 ? GartenzauberTargetSide() : GartenzauberOtherSide();
    w = GartenzauberAim(side, Real(gx), Real(gy));
    // A negative aim gets 2pi added so it compares with angles near pi.
    if (w < Real(0)) w += kTwoPi;
  }
  // Turns 0.014 a frame with a dead band of 0.014, then clamps to pi ± 0.35 (2.7916 to 3.4916).
  if (w + Real(0.014) < a) a -= Real(0.014);
  if (w - Real(0.014) > a) a += Real(0.014);
  if (a < Real(2.791592653589793)) a = Real(2.791592653589793);
  if (a > Real(3.491592653589793)) a = Real(3.491592653589793);
}
