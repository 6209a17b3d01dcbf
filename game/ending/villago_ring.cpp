// Villago's hit ring and barrier: the ring of 20 sectors round the body that
// lights up where shots land (the circle hit tests set the sectors) and
// toward the first player after a body contact, spreads along the ring,
// is smoothed twice and fades; its segments drawn in up to four turning
// rings; and, while its damage is cut, the glow of the whole ring and the
// barrier over the body.
//
// The scratch values of one update, ringSpread and ringLevel, live in the x
// and y fields of rows 30..49.
#include "game/core/assets.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/ending/villago_parts.h"
#include "game/engine/bombs.h"
#include "game/engine/players.h"
#include "kit/kit.h"

namespace {

using namespace villago_names;

constexpr int Sectors = HitRingSectorCount;
constexpr int RingTop = 40;
constexpr int ContactLevel = 90;
constexpr int VillagoGlows = 52;  // StageTextureImages: "Villago_tex.png"

Real& Spread(int i) { return enemy.x[VgRingRowFirst + i]; }
Real& Level(int i) { return enemy.y[VgRingRowFirst + i]; }
int Wrap(int i) { return ((i % Sectors) + Sectors) % Sectors; }
Real Capped(Real v) { return v < R(RingTop) ? v : R(RingTop); }

// The damage is cut: the first player invulnerable in phase 2, or a
// player's bomb running in phases 0 and 1.
bool BarrierUp() {
  if (bossPhase == 2) return FirstInvulnerable() > 0;
  return bombActive > 0 && bossInvulnerable == 0;
}

void ComputeBarrierGlow() {
  barrierGlow = 0;
  if (bossPhase == 2) {
    const int t = FirstInvulnerable();
    if (t > 0) barrierGlow = t < RingTop ? t : RingTop;
  } else if (bombActive > 0 && bossInvulnerable == 0 && bomb.state[0] > 0) {
    const int g = (200 - bomb.state[0]) * 2;
    barrierGlow = g < RingTop ? g : RingTop;
  }
}

// After a body contact (flash above 4) the three sectors toward the first
// player.
void MarkContact() {
  if (enemy.flashTimer[VillagoRow] <= 4) return;
  const Real a = Atan2(FirstShipY() - Y(), FirstShipX() - X());
  const int s = TruncInt((a + kTwoPi) / kTwoPi * R(Sectors)) % Sectors;
  const int q = Wrap(s);
  hitRing[q] = hitRing[Wrap(q + 19)] = hitRing[Wrap(q + 21)] = ContactLevel;
  hitSector = q;
}

// Clamp, spread (a full sector lights the five on each side, more the
// farther), two smoothings.
void SpreadAndSmooth() {
  for (int i = 0; i < Sectors; ++i) {
    int& v = hitRing[i];
    v = v < 0 ? 0 : (v > RingTop ? RingTop : v);
    Level(i) = R(v);
    Spread(i) = R(0);
  }
  for (int i = 0; i < Sectors; ++i) {
    if (Level(i) >= R(RingTop)) {
      for (int k = -5; k <= 5; ++k) Spread(Wrap(i + k)) += R(2 * (k < 0 ? -k : k));
    }
    Level(i) = R(hitRing[i]) + Spread(i);
  }
  for (int i = 0; i < Sectors; ++i) {
    hitRing[i] = TruncInt(Capped((Level(Wrap(i - 1)) + Level(i) + Level(Wrap(i + 1))) / R(3)));
  }
  for (int i = 0; i < Sectors; ++i) Level(i) = R(hitRing[i]);
  for (int i = 0; i < Sectors; ++i) {
    const Real sum = Level(Wrap(i - 2)) + R(2) * Level(Wrap(i - 1)) + R(2) * Level(i) + R(2) * Level(Wrap(i + 1)) +
                     Level(Wrap(i + 2));
    hitRing[i] = TruncInt(Capped(sum / R(8)));
  }
}

// Segment n of ring (j, i): 16 segments a ring, inner rings (i = 0) turning
// one way and outer ones the other, each lit by the ring's level at its
// angle.
void DrawSegment(int j, int i, int n) {
  const int p = bossPhase;
  const Real e = Real(0.015) * R((p + 1) / 2);
  const Real r = R(1) - (Real(0.23) - e) * R(j) - (Real(0.12) - (Real(0.03) - e) * R(j)) * R(i);
  const int period = (i + 2 * j) * (6 - p) - 6 * p + 10;
  Real angle =
      (Real(0.5) * R(j) + R(n)) * kTwoPi / R(16) + (R(sceneFrame % period) * kTwoPi / R(16) / R(period)) * R(1 - 2 * i);
  while (angle < R(0)) angle += kTwoPi;
  while (angle >= kTwoPi) angle -= kTwoPi;
  const Real w = kTwoPi / R(Sectors);
  const int s0 = TruncInt(angle * R(Sectors) / kTwoPi) % Sectors;
  const int s1 = (s0 + 1) % Sectors;
  Real level = ((angle - R(s0) * w) * R(hitRing[s1]) + (R(s0 + 1) * w - angle) * R(hitRing[s0])) / w + R(barrierGlow);
  level = level < R(0) ? R(0) : Capped(level);
  if (!(level > R(0))) return;
  const int f = enemy.flashTimer[VillagoRow] > 0 ? sceneFrame % 2 : 0;
  const Real fade = R(1) - Real(0.05) * R(sceneFrame % 3);
  drawAlpha = TruncInt(fade * level / R((i + 2 * j - p) * 15 + 40) / R(f + 1) * R(255));
  const Real theta = angle - w;
  const Real x = R(TruncInt(X())) + R(165) * r * Cos(theta) - Real(31.5) * r;
  const Real y = R(TruncInt(Y()) - TruncInt(cameraY)) + R(165) * r * Sin(theta) - R(45) * r;
  DrawSpriteRotatedScaled(x, y, theta, stageTextureImages[VillagoGlows], 0, 0, 63, 90, R(63) * r, R(90) * r);
}

void DrawSegmentRings() {
  const int p = bossPhase;
  const int se = simplifiedEffects != 0 ? 1 : 0;
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  for (int j = p / 2; j < 2 - ((2 - p) / 2) * se; ++j) {
    for (int i = ((p + 1) / 2) * (1 - j); i < 2 - se * (p % 2) * j; ++i) {
      for (int n = 0; n < 16; ++n) DrawSegment(j, i, n);
    }
  }
}

// The barrier image stretched to a square of the side, centred on (cx, cy).
void DrawBarrierSquare(KitImageHandle image, Real cx, Real cy, Real side, int alpha) {
  drawAlpha = alpha;
  DrawSpriteQuad(cx - side / R(2), cy - side / R(2), R(0), image, 0, 0, 0, 0, side, side);
}

void DrawBarrier() {
  const Real cx = X();
  const Real cy = Y() - R(TruncInt(cameraY));
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  DrawBarrierSquare(barrierImage, cx, cy, R(340), TruncInt(Real(6.375) * R(barrierGlow)));
  const int q = sceneFrame % 40;
  drawAlpha = TruncInt((R(1) - R(q * q) / R(1296)) * R(barrierGlow) * Real(3.1875));
  const int side = 340 * q / 36;
  DrawSpriteQuad(cx - R(340 * q / 72), cy - R(340 * q / 72), R(0), barrier2Image, 0, 0, 0, 0, R(side), R(side));
  constexpr int kFrames[6] = {0, 1, 2, 3, 2, 1};
  const KitImageHandle frames[4] = {barrier3_1Image, barrier3_2Image, barrier3_3Image, barrier3_4Image};
  const int k = kFrames[(sceneFrame % 18) / 3];
  const int p = sceneFrame % 160 < 80 ? sceneFrame % 80 + 120 : 200 - sceneFrame % 80;
  DrawBarrierSquare(frames[k], cx, cy, R(340), TruncInt(R(barrierGlow * p) * Real(0.031875)));
}

}  // namespace

void UpdateHitRing() {
  MarkContact();
  ComputeBarrierGlow();
  SpreadAndSmooth();
  DrawSegmentRings();
  for (int& v : hitRing) v = TruncInt(R(v) - Real(0.5));
  if (BarrierUp()) DrawBarrier();
}
