// Gartenzauber's guns in its last phase, from the rotors: the drifting rings
// P round the rotor centre (x + 20, y - 20), the three-arm spray Q, and on
// Extreme the rotor storm R with its aimed rings round (x - 20, y - 20).
#include <initializer_list>

#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/stage_state.h"
#include "game/stages/stage2/gartenzauber_parts.h"

namespace {

constexpr int Core = GartenzauberCoreRow;

// The rotor centre, 20 px right of and above the core.
Real RotorX() { return enemy.x[Core] + Real(20); }
Real RotorY() { return enemy.y[Core] - Real(20); }

// ---- P: rotor rings ----

bool RingFrame(int T4) {
  const DifficultyTerms d = SecondGenerationTerms();
  // With N and E at 0: six fixed frames, then 291, 329, 367 and on.
  if (T4 == 1 || T4 == 61 || T4 == 116 || T4 == 166 || T4 == 211 || T4 == 5 * d.E + 251) return true;
  const int Q = 7 * d.N + 2 * d.E + 38;
  return T4 >= 291 && ModTrunc(T4 - 291, Q) == 11 * d.E;
}

void Ring(int T4) {
  const DifficultyTerms d = SecondGenerationTerms();
  // 8 shots per side before frame 200, later 9 + V (terms 0), on a 138 px circle spanning 1.028
  // rad from 0.1 off the aim; j 0, s +1 heads to base - 1.27 plus drift.
  const int n = T4 < 200 ? 8 - 4 * d.E - 2 * d.N : 9 - 3 * d.N - 4 * d.E + d.V;
  const Real base = GartenzauberAim(GartenzauberTargetSide(), RotorX(), RotorY());
  bossAimAngles[5] = base;
  FlipEnemyTargetPlayer(Core);
  const int f = sceneFrame;
  const int q =
      WrapAdd(WrapAdd(WrapMul(ModTrunc(f, 143), ModTrunc(f, 17)), WrapMul(ModTrunc(f, 35), bossCounters[ClockCounter])),
              WrapAdd(ModTrunc(GartenzauberPodOffset(), 72), ModTrunc(topMultiplier, 46)));
  // q modulo 100 scaled by 0.001 gives a small drift.
  const Real drift = Real(0.001) * Real(ModTrunc(q, 100));
  for (const int s : {1, -1}) {
    for (int j = 0; j < n; ++j) {
      const Real a = Real(s) * (Real(1.028) * Real(j) / Real(n) + Real(0.1)) + base;
      const Real angle = drift + a - Real(1.38) * Real(s) + Real(0.6) * (a - base) - Real(0.05);
      GartenzauberShot(RotorX() + Real(138) * Cos(a), RotorY() + Real(138) * Sin(a), Real(0), angle,
                       Real(4) + Real(0.5) * Real(d.V), 8, 0);
    }
  }
  if (d.V == 0) return;
  for (const int s : {1, -1}) {
    for (int j = 0; j < 5; ++j) {
      const Real a = Real(0.15) * Real(s * j) + base;
      for (int b = 0; b < 3; ++b) {
        GartenzauberShot(RotorX() + Real(138) * Cos(a), RotorY() + Real(138) * Sin(a), Real(0), a, Real(4.2), 208);
      }
    }
  }
}

void RunRings() {
  int& T4 = bossAttackTimers[RingTimer];
  if (T4 <= 0 || extremeFlag > 0) return;
  if (RingFrame(T4)) Ring(T4);
  T4 += 1;
}

// ---- Q: three-arm spray ----

void SteerArm(Real& W, int a, int k, int t) {
  // Set at k 0 to pi + 1.26 plus 0.1 per arm, then turned down faster to 0.011 rad a frame at k
  // 39, tapering to 0.00192 by k 100 and held to 400; t 580..639 turns it back.
  if (k == 0) W = Real(4.401592653589793) - Real(0.06) * Real(veryHardFlag) + Real(0.1) * Real(a);
  if (0 < k && k < 40) W -= Real(0.000283) * Real(k);
  if (40 <= k && k < 100) W -= Real(100 - k) * Real(0.00015666666666666666) + Real(0.00192);
  if (100 <= k && k < 400) W -= Real(0.00192);
  if (580 <= t && t < 620) W += Real(0.0226);
  if (620 <= t && t < 640) W += Real(640 - t) * Real(0.00113);
}

void RunSpray() {
  int& T5 = bossAttackTimers[SprayTimer];
  if (T5 <= 0) return;
  const int N = normalFlag;
  const int V = veryHardFlag;
  const int t = T5 - 1;
  // Arm a starts 60a frames late; normalFlag skips arm 0. Speed grows 0.0883 per frame, capped at
  // 9.5 + 2V.
  for (int a = N; a <= 2; ++a) {
    Real& W = bossAimAngles[a];
    const int k = t - 60 * a;
    SteerArm(W, a, k, t);
    const bool silent = a > 0 && t >= 580;
    if (t < 0 || ModTrunc(t, N + 3) != 0 || k < 0 || silent) continue;
    const int v = a == 0 ? bossAttackTimers[SprayCountTimer] : T5 - 60 * a;
    Real speed = Real(4.2) + Real(2 * V) + Real(0.0883) * Real(v);
    if (speed > Real(9.5) + Real(2 * V)) speed = Real(9.5) + Real(2 * V);
    const Real h = (W + Real(0.07) * Real(N) + Real(0.12) * Real(a) + Real(4.341592653589793)) / Real(2);
    const Real r = Real(18 * a + 108);
    // A mirrored pair: spawns at plus and minus h on a 108 + 18a px circle, headings plus and
    // minus W.
    for (const int s : {1, -1}) {
      const Real sh = Real(s) * h;
      GartenzauberShot(RotorX() + r * Cos(sh), RotorY() + r * Sin(sh), Real(0), Real(s) * W, speed, 26, 0);
    }
  }
  bossAttackTimers[SprayCountTimer] += 1;
  T5 = t == 640 ? 0 : T5 + 1;
}

// ---- R: Extreme rotor storm ----

void RunStorm() {
  int& T5 = bossAttackTimers[SprayTimer];
  if (T5 <= 0) return;
  const int t = T5 - 1;
  Real& spin = bossAimAngles[6];
  // One turn every 192 frames; v reaches its cap of 8 at T5 121.
  spin = T5 == 1 ? kPi : spin + kTwoPi / Real(192);
  Real v = Real(2.2) + Real(0.0483) * Real(T5);
  if (v > Real(8)) v = Real(8);
  const Real cx = enemy.x[Core] - Real(20);
  const Real cy = enemy.y[Core] - Real(20);
  // Every even t, points 138 and 158 px either side across the aim line fire; params ramp 2 a
  // frame from T5 135 and 100, wrapping every 100.
  if (t >= 0 && t % 2 == 0) {
    const Real base = GartenzauberAim(GartenzauberTargetSide(), cx, cy);
    bossAimAngles[5] = base;
    const int p1 = T5 < 135 ? 0 : 2 * ModTrunc(T5 - 135, 100);
    for (int i = 0; i < 2; ++i) {
      const Real s = Real(1 - 2 * i);
      const Real b = Real(i) * kPi + base - kHalfPi;
      const Real px = cx + Real(138) * Cos(b);
      const Real py = cy + Real(138) * Sin(b);
      GartenzauberShot(px, py, Real(0), base, Real(1.8) * v, 323, p1 + 1000);
      GartenzauberShot(px, py, Real(0), base + Real(0.6) * s, Real(1.8) * v, 333, p1 + 1000);
    }
    const int p2 = T5 < 100 ? 0 : 2 * ModTrunc(T5 - 100, 100);
    for (int i = 0; i < 2; ++i) {
      const Real s = Real(1 - 2 * i);
      const Real b = Real(i) * kPi + base - kHalfPi;
      GartenzauberShot(cx + Real(158) * Cos(b), cy + Real(158) * Sin(b), Real(0), base - Real(0.1) * s, Real(1.8) * v,
                       333, p2);
    }
  }
  if (t >= 60 && t % 2 == 0) {
    for (int i = 0; i < 8; ++i) {
      const Real phi = Real(i) * PiTimes(0.25) + PiTimes(0.125) + spin;
      GartenzauberShot(RotorX() + Real(258) * Cos(phi), RotorY() + Real(258) * Sin(phi), Real(0), phi, Real(5.4), 366,
                       0);
    }
  }
  T5 += 1;
  bossAttackTimers[SprayCountTimer] += 1;
  // Checked after the increment, so flips come at T5 35, 135, 235.
  if (ModTrunc(T5 - 135, 100) == 0) FlipEnemyTargetPlayer(Core);
}

}  // namespace

void RunGartenzauberPhase2Attacks() {
  RunRings();
  // Rings skip themselves with extremeFlag.
  if (extremeFlag > 0) {
    RunStorm();
  } else if (easyFlag == 0) {
    RunSpray();
  }
}
