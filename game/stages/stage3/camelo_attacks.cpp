// Camelo's volleys: the arms' leftward fans on the fight's 170-frame cycle,
// the tower's aimed emitters once the fight has gone far enough, the cannon
// that turns toward its side from 15 destruction points on, and the core's
// rotating streams after the tower has fallen (a dense spiral on Extreme).
//
// Every bullet flies straight; each goes into the first free entry below the
// pool's limit and is skipped when none is free.
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/engine/players.h"
#include "game/stages/stage3/camelo_parts.h"

namespace {

constexpr Real CannonLow = Real(kPi.Value() - 0.3);
constexpr Real CannonHigh = Real(kPi.Value() + 0.3);

// ---- The core ----

// Extreme: every sixth frame two bullets from each of twenty emitters along
// the deck's two edges, the fan turning slowly.
void FireCoreSpiral(int b) {
  if (b % 6 != 0) return;
  const Real x = CameloX();
  const Real y = CameloY();
  for (int k = 0; k < 10; ++k) {
    for (int s = 0; s < 2; ++s) {
      const int d = k == 9 ? 1 : 0;
      const Real ex = x + Real(63 - 20 * s - 14 * k);
      const Real ey = y - Real(20 * s) - Real((1 - 2 * s) * d);
      for (int i = 0; i < 2; ++i) {
        const Real angle = kHalfPi + Real(s) * kPi + Real(0.021) * Real(b - 130) + Real(0.48) * (Real(k) - Real(4.5)) -
                           Real(1.5) + Real(3 * i);
        FireCameloBullet(366, ex, ey, Real(6), angle, Real(2.8));
      }
    }
  }
}

// The other difficulties: eight emitters (four on Easy) along the deck, each
// aimed at a point that circles the core, in bursts a few frames long.
void FireCoreStreams(int b, const DifficultyTerms& T) {
  const int P = 4 * (10 + 2 * T.E - T.V + T.N);
  const int c = (b + 5 * (P - 26)) % P;
  if (c < 4 - 4 * T.V || c >= 8 * (3 - T.E - T.N) || c % 4 != 0) return;
  const Real x = CameloX();
  const Real y = CameloY();
  const Real theta = Real(0.03) * Real(b - 130) - Real(c - 4) * (Real(0.02) + Real(0.0025) * Real(T.V));
  const Real tx = x - Real(2) + Real(300) * Cos(theta);
  const Real ty = y - Real(18) + Real(300) * Sin(theta);
  const Real speed = Real(4.5) + Real(0.6) * Real(T.V) + Real(c) * Real(0.10833333333333334);
  for (int k = 0; 120 * k < 960; k += T.E + 1) {
    const Real ex = x + Real(63 - (120 * k) / 7);
    const Real ey = y - Real(18);
    const Real base = Atan2(ty - ey, tx - ex);
    for (int j = 0; j < 2; ++j) {
      const Real angle = base + Real(0.33) * Real(k) + Real(j) * kPi;
      FireCameloBullet(j == 0 ? 26 : 117, ex, ey, Real(12), angle, speed);
      // Hard and Very Hard: the last burst carries faster ones beside it.
      if (c != 20 || T.E != 0) continue;
      for (int m = 0; m <= T.V; ++m) {
        FireCameloBullet(j == 0 ? 22 : 102, ex, ey, Real(12), angle + Real(0.1),
                         Real(5) + Real(1.2) * Real(T.V) - Real(0.8) * Real(m));
      }
    }
  }
}

}  // namespace

void FireCameloArm(int row) {
  const DifficultyTerms T = SecondGenerationTerms();
  const int c2 = bossCounters[ArmCounter];
  const int c = (c2 + 169) % 170;
  if (c2 <= 0 || !CameloIntact(row)) return;
  if (c >= 60 * T.X - 20 * T.E - 10 * T.N + 25 || c % 5 != 0) return;
  const int n = 3 + 10 * T.X;
  const Real s = Real(0.01) + Real(0.05) * Real(T.X);
  const Real speed = Real(3.7) + Real(0.1) * Real(c) * Real(1 - T.X);
  for (int k = 0; k < n; ++k) {
    const Real ox = enemy.x[row] - Real(41) - Real(10.5) * Real(k) / Real(n);
    const Real oy = enemy.y[row] + Real(16) + Real((27 * k) / n);
    FireCameloBullet(16 + 300 * T.X, ox, oy, Real(7), FanAngle(kPi, n, k, -s), speed);
  }
}

void FireCameloTower() {
  const int age = enemy.age[TowerRow];
  if (bossPhase <= 8 || !CameloIntact(TowerRow)) return;
  const DifficultyTerms T = SecondGenerationTerms();
  const int P = 160 + 60 * T.E;
  const int c = (age + P) % P;
  const int s = (age % (2 * P)) / P;
  // Everything else gone: the middle emitters fire wider fans.
  int g = 1;
  for (int row = SmallTurretRow; row <= CannonRow; ++row) g = enemy.alive[row] > 0 ? 0 : g;
  if (enemy.alive[SidePodRow] > 0 || enemy.alive[SidePodRow + 1] > 0) g = 0;
  if (c >= 15 * (T.V - T.N) - 25 * T.E + 40 * T.X + 35 || c % (2 * T.X + 5) != 0) return;
  // The target side alternates every cycle with two players.
  const int side = playerCount >= 2 ? SideOf(s) : firstPlayer;
  const Real w = Real(2 - T.X) * (Real(1) - Real(0.4) * Real(1 - T.X) * Real(g)) * Real(0.5);
  const Real speed = Real(4.3) + Real(0.4) * Real(T.V) + (Real(0.4) * Real(g) + Real(0.12) * Real(c)) * Real(1 - T.X);
  for (int k = T.E; k < 3 - T.E; k += T.N + 1) {
    for (int j = 0; j < 2; ++j) {
      const Real ex = CameloX() - Real(9) - Real(6.5) * Real(k) + Real(32 * j);
      const Real ey = CameloY() - Real(120) + Real(23 * k + 34 * j);
      Real& aim = cameloTowerAim[k + 3 * j];
      if (c == 0) aim = AngleToSide(side, ex, ey - cameraY);
      const int n = (k % 2) * (2 * g + 1) * (1 - T.X) + 1 + 2 * T.X;
      for (int i = 0; i < n; ++i) FireCameloBullet(4 + 312 * T.X, ex, ey, Real(9), FanAngle(aim, n, i, w), speed);
    }
  }
}

void RunCameloCannon() {
  if (!CameloIntact(CannonRow)) return;
  const DifficultyTerms T = SecondGenerationTerms();
  const int P = 165 + 45 * T.E;
  const int c = (bossAttackTimers[CannonCycleTimer] + 75) % P;
  const Real x = CameloX();
  const Real y = CameloY();
  Real aim = AngleToSide(AimSide(CameloCoreRow), x + Real(140), y - Real(186) - cameraY);
  if (aim < Real(0)) aim += kTwoPi;
  Real& a = bossAimAngles[CannonAngle];
  if (c >= 40 && bossPhase >= 15) a = StepToward(a, aim, Real(0.006));
  if (a < CannonLow) a = CannonLow;
  if (a > CannonHigh) a = CannonHigh;
  if (bossPhase <= 14) return;
  if (c < 30 - 8 * T.E && c % (12 - 8 * T.X) == 0) {
    const int n = 2 + 2 * T.V + 7 * T.X - T.E - T.N;
    const Real w = Real(0.65) - Real(0.28) * Real(T.V) - Real(0.42) * Real(T.X);
    const Real bend = (Real(0.04) + Real(0.025) * Real(T.V)) * Real(c / 10);
    for (int j = 0; j < 2; ++j) {
      const Real mx = x + Real(130) + Real(88) * Cos(a) + Real(29 * j);
      const Real my = y - Real(195) + Real(88) * Sin(a) + Real(22 * j);
      for (int u = 1; u >= -1; u -= 2) {
        for (int i = 0; i < n; ++i) {
          const Real angle = a - Real(u) * (Real(i) * w + bend);
          const Real speed = Real(6.7) + Real(1.5) * Real(T.V) -
                             Real(1 - T.X) * (Real(1.2) * Real(i) + Real(0.2) * Real(T.V)) - Real(T.X) -
                             Real(0.1) * Real(T.N) - Real(0.5) * Real(T.E);
          FireCameloBullet(117 + 199 * T.X, mx, my, Real(10), angle, speed);
        }
      }
    }
  }
  bossAttackTimers[CannonCycleTimer] += 1;
}

void FireCameloCore() {
  const int b = bossCounters[CorePhaseCounter];
  if (b <= 130 || bossCounters[DestructionCounter] != 0) return;
  const DifficultyTerms T = SecondGenerationTerms();
  if (T.X > 0) {
    FireCoreSpiral(b);
  } else {
    FireCoreStreams(b, T);
  }
}
