// The smoke and flame puffs that rise from JetBlower's wreck after its final
// explosion. The stage driver grows the block one entry a frame: every idle
// entry of the range starts a puff near the given point (its spread, height
// and speed from hashes of the entry and the frame counters), and every
// running puff drifts along its angle, sinks faster as it ages, pulses with
// the frame phase, shrinks and fades. An entry is never freed here: a puff
// that has faded keeps its entry until the owner clears the timers.
//
// The puffs live in the set-piece particles: x play field, y world (the
// camera is taken off when drawn), timer the puff's age from 1.
#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/frame_phases.h"
#include "game/engine/stage_state.h"
#include "game/stages/stage3/jetblower.h"
#include "kit/kit.h"

namespace {

constexpr int PuffTexture = 31;  // XB-7A_tex2.png

void StartPuff(int i, int kind, Real x, Real y) {
  const int S = scoreSeed;
  const int M = topMultiplier;
  const int T = setPieceTimer;
  const int f = sceneFrame;
  const int a =
      WrapAdd(WrapAdd(ModTrunc(S, 729), 57 * i * i), WrapAdd(M, (4 * i + 1) * (i + 3) + 42 * ModTrunc(T, 68)));
  const int u = ModTrunc(a, 1200) / 3 - 200;
  const int b =
      WrapAdd(WrapAdd(ModTrunc(S, 814), (8 * i + 6) * (i + 5)), WrapAdd(M, 88 * ModTrunc(T, 56) + 24 * i * i));
  const int q = ModTrunc(b, 1000) / 150;
  const int w = ModTrunc(f, 47) * ModTrunc(f, 36) * ModTrunc(T, 48) + 56 * i * (i + 6) + 325 * ModTrunc(f, 79);
  SetPieceParticleTable& p = setPieceParticle;
  p.y[i] = y - Real(30) + Real(q) + Real(0.00075) * Real(u) * Real(u);
  p.timer[i] = 1;
  p.speed[i] = Real(ModTrunc(w, 1200)) * Real(0.01) + Real(3);
  p.angle[i] = (Real(0.0026) * Real(kind) + Real(0.001)) * Real(u) - kHalfPi;
  p.x[i] = x + Real(u) / Real(8 * kind + 1);
}

void StepPuff(int i, int kind) {
  SetPieceParticleTable& p = setPieceParticle;
  const int t = p.timer[i];
  Real fade = Real(1);
  if (t < 10) fade = Real(0.1) * Real(t);
  if (t >= 40) fade = Real(1) - Real(t - 40) / Real(27);
  const int ph = framePhase6 / 2;
  const Real level = fade - (Real(0.2) * Real(kind) + Real(0.3)) * Real(ph);
  Real size = Real((96 - 73 * kind) * (ph + 3) / 7);
  if (t >= 50) size = size * Real(95 - t) / Real(45);
  if (size < Real(0)) size = Real(0);
  if (level > Real(0)) {
    Real alpha = (Real(1) - Real(0.65) * Real(kind)) * level;
    if (alpha <= Real(0)) alpha = Real(0);
    drawAlpha = TruncInt(Real(255) * alpha);
    const Real sink = Real(t * t) / ((Real(0.8) * (Real(17) - p.speed[i]) + Real(18)) * Real(9 * kind + 1));
    DrawSpriteRectStretched(p.x[i] - size / Real(2), p.y[i] - size / Real(2) + sink - cameraY,
                            stageTextureImages[PuffTexture], 309, 229, 380, 300, size, size);
  }
  p.timer[i] = t + 1;
  const Real slow = Real(9 * kind + 1);
  p.x[i] += Cos(p.angle[i]) * p.speed[i] / slow;
  p.y[i] += Sin(p.angle[i]) * p.speed[i] / slow;
}

}  // namespace

void EmitJetBlowerSmoke(int start, int count, int kind, Real x, Real y) {
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  const int first = start < 0 ? 0 : start;
  const int end = count > SetPieceCapacity - start ? SetPieceCapacity : start + count;
  for (int i = first; i < end; ++i) {
    if (setPieceParticle.timer[i] == 0) StartPuff(i, kind, x, y);
    if (setPieceParticle.timer[i] > 0) StepPuff(i, kind);
  }
}
