// The players' effects: Zuro's laser puffs, the glow sparks where shots
// strike, the centre-shot hit sparks, Zezu's aura, Zozuve's ejected pieces,
// the pickup trail and the lock-on sights. They move and draw only.
#include "game/core/assets.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/engine/effects.h"
#include "game/engine/frame_phases.h"
#include "game/engine/player_parts.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"

namespace {

// Index into stageTextureImages for the finale's spark cell; UpdateGlowSparks reads it only when
// stageNumber is 6 or more.
constexpr int VillagoTexSlot = 52;  // "Villago_tex.png" of the final sequence

int M(int a, int b) { return ModTrunc(a, b); }

// Degrees in a whole number to radians: k x 2 pi / 360.
Real Degrees(int k) { return Real(k) * Real(2) * kPi / Real(360); }

}  // namespace

// Each routine in this file sets one of these two filters itself before drawing, so the filter an
// earlier piece left does not decide its look.
void UseBilinear() { KitSetTextureFilter(KitFilterBilinear); }
void UseNearest() { KitSetTextureFilter(KitFilterNearest); }

// Alpha is clamped to 0..255 because several fade formulas here run past both ends; e.g. a Zuro
// laser in its hit states asks for more than 255.
void SetBlend(int blendCode, int alpha) {
  drawBlendCode = blendCode;
  drawAlpha = alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
}

// Takes the first slot with state 0 and does nothing when every slot is busy. Its inputs come in
// globals set by the caller: paramOwner is the x, paramIntY the y, paramSpeed and paramScale the
// base speed and size, and scratchInt10 one more hash term. Each hash mixes the slot with
// sceneFrame, playFrame and scoreSeed, so puffs spawned in one frame still differ.
void SpawnShotPuff() {
  int i = 0;
  while (i < ShotPuffCapacity && shotPuff.state[i] != 0) ++i;
  if (i >= ShotPuffCapacity) return;
  const int c = i + 11;
  const int F = sceneFrame, P = playFrame, S = scoreSeed, v = scratchInt10;
  const int c2 = c * c;
  const int angleHash = WrapAdd(WrapAdd(WrapAdd((M(F, 67) + 31) * (M(F, 45) + 33), (3 * M(c, 5) + 37) * M(P, 57)),
                                        (16 * M(c, 5) + 17) * M(F, 25)),
                                M(WrapAdd(57 * M(c, 35) + c2, S), 35));
  const int spinHash = WrapAdd(
      WrapAdd(M(M(S, 99) + 17 * M(c, 21) + c2, 148) + (3 * M(c, 12) + 83) * M(P, 17), (218 * M(c, 5) + 1) * M(F, 13)),
      (i + 45) * (i + 14));
  const int speedHash = M(WrapAdd(WrapMul(v, c), 73 * M(c, 13) + M(S, 86)), 131) + (7 * M(c, 42) + 53) * M(P, 26) +
                        (5 * M(c, 13) + 26) * M(F, 33) + (i + 46) * (i + 12);
  const int spinSpeedHash = M(M(S, 34) + (i + 16) * c + 57 * M(c, 35), 78) + (48 * M(c, 5) + 16) * M(F, 29) +
                            3 * (M(c, 12) + 15) * M(P, 458) + (i + 28) * (i + 16);
  const int scaleHash = (i + 13) * c + M(M(S, 29) + c2 + 18 * M(c, 11), 28) + (2 * M(c, 5) + 7) * M(F, 38) +
                        5 * (M(c, 12) + 3) * M(P, 39);
  shotPuff.x[i] = paramOwner;
  shotPuff.y[i] = paramIntY;
  // For a non-negative hash, M(…, 40) − 20 is −20..19, so the heading spreads from −0.16 to 0.152
  // radians.
  shotPuff.angle[i] = Real(M(angleHash, 40) - 20) * Real(0.008);
  shotPuff.spin[i] = Degrees(M(spinHash, 360));
  // 80..119 percent of paramSpeed; LaserPuffs passes 6.8, giving 5.44 to about 8.09 pixels a
  // frame.
  shotPuff.speed[i] = Real(M(speedHash, 40) + 80) * paramSpeed * Real(0.01);
  shotPuff.spinSpeed[i] = Degrees(M(spinSpeedHash, 40) - 20);
  shotPuff.scale[i] = Real(M(scaleHash, 40) + 80) * paramScale * Real(0.01);
  shotPuff.state[i] = 1;
}

// Puffs draw before they move, so a new puff first shows at its spawn point. A puff is drawn at
// states 1..7 and freed when its state reaches 8; states of 10000 and up are neither drawn nor
// aged.
void UpdateShotPuffs() {
  UseBilinear();
  for (int i = 0; i < ShotPuffCapacity; ++i) {
    int &state = shotPuff.state[i];
    if (state <= 0 || state >= 10000) continue;
    // Opacity falls linearly with the state: 174 at state 1, down to 0 at state 7.
    SetBlend(Additive, TruncInt((Real(0.8) - Real(0.11428571428571428) * Real(state)) * Real(255)));
    state += 1;
    const Real scale = shotPuff.scale[i];
    DrawSpriteRotatedScaled(shotPuff.x[i] - scale / Real(2), shotPuff.y[i] - scale / Real(2) - Real(3),
                            shotPuff.spin[i], smokeImage, 397, 3, 466, 65, scale, scale);
    shotPuff.x[i] = shotPuff.x[i] + Cos(shotPuff.angle[i]) * shotPuff.speed[i];
    shotPuff.y[i] = shotPuff.y[i] + Sin(shotPuff.angle[i]) * shotPuff.speed[i];
    shotPuff.spin[i] = shotPuff.spin[i] + shotPuff.spinSpeed[i];
    shotPuff.spinSpeed[i] = shotPuff.spinSpeed[i] * Real(0.7);
    shotPuff.speed[i] = shotPuff.speed[i] * Real(0.9);
    // Shrinks 5 percent a frame, so a puff is drawn last at about 0.74 of its spawn size.
    shotPuff.scale[i] = shotPuff.scale[i] - Real(0.05) * shotPuff.scale[i];
    if (state >= 8) state = 0;
  }
}

// Reads paramX, paramY, paramAngle and paramKind, and overwrites paramScale with the spread w.
// With no free slot it returns before touching anything.
void SpawnGlowSpark() {
  int i = 0;
  while (i < GlowSparkCapacity && glowSpark.state[i] != 0) ++i;
  if (i >= GlowSparkCapacity) return;
  const int F = sceneFrame;
  const Real w = (stageNumber == 0 && F < 550) ? Real(0.25) : Real(0.8);
  paramScale = w;
  const int angleHash = (3 * i + 7) * (9 * i + 1) * M(F, 59) + 15 * M(F, 9) + 29 * i;
  // The heading falls between paramAngle − w and paramAngle + 0.98 w; with w 0.8 that is up to 0.8
  // radians either side.
  const Real angle = paramAngle - w + w * Real(0.02) * Real(M(angleHash, 100));
  glowSpark.angle[i] = angle;
  glowSpark.x[i] = paramX + Real(24) * Cos(angle);
  Real y = paramY + Real(24) * Sin(angle);
  // Kinds below 10 give a screen y, stored in world y by adding cameraY; UpdateGlowSparks takes
  // cameraY off again when drawing. Kinds 10 and up stay in screen y.
  if (paramKind < 10) y = y + cameraY;
  glowSpark.y[i] = y;
  const int speedHash = (74 * i + 4) * (12 * i + 5) * M(F, 74) + 17 * M(F, 14) + 35 * i;
  glowSpark.speed[i] = Real(2.5) + Real(0.04) * Real(M(speedHash, 100));
  const int lifeHash = 32 * i + (57 * i + 5) * (11 * i + 8) * M(F, 46) + 17 * M(F, 16);
  // Kind and life share one int as kind × 1000 + life, life 10..29; e.g. kind 2 with life 15
  // stores 2015, split back by % 1000 and / 1000.
  glowSpark.kindLife[i] = WrapAdd(WrapMul(1000, paramKind), 10 + M(lifeHash, 20));
  glowSpark.state[i] = 1;
  glowSparksActive = 1;
}

// A spark draws at size 4 and alpha 204 until its state reaches its life, then shrinks and fades
// for 16 frames and is freed. E.g. life 15: states 15..30 scale by (31 − state)/16, from 1 down to
// 1/16, then the state becomes 31 and frees the slot. glowSparksActive is cleared once a pass
// finds nothing live.
void UpdateGlowSparks() {
  UseBilinear();
  liveCount = 0;
  const bool finale = stageNumber >= 6;
  for (int i = 0; i < GlowSparkCapacity; ++i) {
    int &state = glowSpark.state[i];
    if (state == 0) continue;
    const int life = M(glowSpark.kindLife[i], 1000);
    const int kind = glowSpark.kindLife[i] / 1000;
    glowSpark.x[i] = glowSpark.x[i] + Cos(glowSpark.angle[i]) * glowSpark.speed[i];
    glowSpark.y[i] = glowSpark.y[i] + Sin(glowSpark.angle[i]) * glowSpark.speed[i];
    glowSpark.speed[i] = glowSpark.speed[i] * Real(0.992);
    Real k = 1;
    Real size = 4;
    if (state >= life) {
      k = Real(life - state + 16) / Real(16);
      size = Real(4) * k;
      // During the fade the speed loses a further 8 percent a frame on top of the 0.992.
      glowSpark.speed[i] = glowSpark.speed[i] * Real(0.92);
    }
    // The floor keeps a spark moving at least 1.5 pixels a frame even while fading.
    if (glowSpark.speed[i] < Real(1.5)) glowSpark.speed[i] = Real(1.5);
    // The colour cell comes from the kind's last digit: 1 gives column 92, 2 gives 42, any other
    // 10; cells are 5 pixels wide.
    const int column = M(kind, 10) == 1 ? 92 : (M(kind, 10) == 2 ? 42 : 10);
    // Slot index and sceneSubFrame set the spin, so neighbouring sparks turn out of step.
    const Real turn = Real(0.3) * Real(i) + Real(0.9) * Real(sceneSubFrame);
    if (finale) size = size * Real(3);
    const Real top = glowSpark.y[i] - size / Real(2) - (kind < 10 ? cameraY : Real(0));
    const Real left = glowSpark.x[i] - size / Real(2);
    if (!finale) {
      SetBlend(Additive, TruncInt(Real(204) * k));
      DrawSpriteRotatedScaled(left, top, turn, colorsquareImage, 5 * column, 2, 5 * column + 5, 8, size, size);
    } else {
      // In the finale opacity halves on odd frames: at full k it is 229 on even sceneFrame and 114
      // on odd.
      SetBlend(Additive, TruncInt(Real(0.9) * k / Real(M(sceneFrame, 2) + 1) * Real(255)));
      DrawSpriteRotatedScaled(left, top, turn, stageTextureImages[VillagoTexSlot], 64, 0, 78, 14, size, size);
    }
    state += 1;
    liveCount += 1;
    if (state >= life + 16) state = 0;
  }
  if (liveCount == 0) glowSparksActive = 0;
}

// Works on this side's block of HitSparksPerSide slots. A Zezu side in play first seeds its aura
// puffs; then for every pilot the first count slots are moved, drawn and freed at freedAt.
void UpdateCentreShotSparks(int side) {
  const int pilot = PilotOf(side);
  const int block = HitSparksPerSide * side;
  if (pilot == Zezu && stageNumber > 0 && playFrame >= 0 && player.deathTimer[side] == 0) {
    for (int c = 0; c < 2; ++c) {
      for (int k = 0; k < 4; ++k) {
        const int n = block + k + 4 * c;
        // In each 80-frame cycle puff k starts when playFrame % 80 is 20 k, one per column c. A
        // Zezu puff is freed at state 80, 78 frames after spawning, so its slot is free again when
        // its turn comes round.
        if (hitSpark.state[n] != 0 || M(playFrame, 80) != 20 * k) continue;
        hitSpark.state[n] = 1;
        // Column 0 starts 32 pixels behind the ship and 30 below it, column 1 level with it and 12
        // below; adding cameraY stores world y.
        hitSpark.x[n] = player.x[side] - Real(32) + Real(32 * c);
        hitSpark.y[n] = player.y[side] + Real(30) - Real(18 * c) + cameraY;
        hitSpark.angle[n] = Real(2.07) - Real(0.45) * Real(c);
        hitSpark.speed[n] = Real(1.2) - Real(0.2) * Real(c);
      }
    }
  }
  // Only the first count slots are aged: 30 for Zozuve, 8 for Zezu (its aura slots), 40 for Zuro.
  const int count = pilot == Zozuve ? 30 : (pilot == Zezu ? 8 : 40);
  const int freedAt = pilot == Zozuve ? 20 : (pilot == Zezu ? 80 : 40);
  const int p = player.shotPower[side];
  // Truncating cameraY shifts every spark of the frame by the same whole-pixel offset.
  const Real camera = Real(TruncInt(cameraY));
  UseBilinear();
  for (int e = 0; e < count; ++e) {
    const int n = block + e;
    if (hitSpark.state[n] <= 0) continue;
    // t is the state after this frame's step, so the first drawn frame uses t 2.
    const int t = hitSpark.state[n] += 1;
    hitSpark.x[n] = hitSpark.x[n] + Cos(hitSpark.angle[n]) * hitSpark.speed[n];
    hitSpark.y[n] = hitSpark.y[n] + Sin(hitSpark.angle[n]) * hitSpark.speed[n];
    const Real x = hitSpark.x[n];
    const Real y = hitSpark.y[n] - camera;
    if (pilot == Zozuve) {
      hitSpark.speed[n] = hitSpark.speed[n] * Real(0.87);
      SetBlend(Additive, TruncInt((Real(1) - Real(0.045) * Real(t)) * Real(255)));
      // Size shrinks with t and grows with shot power: at p 4 the factor is 1, so t 2 gives 23.8 ×
      // 6.5; at p 0 the factor is 2/3. Opacity is 25 at t 20, when the slot is freed.
      const Real w = (Real(25) - Real(0.6) * Real(t)) * Real(p + 8) / Real(12);
      const Real h = (Real(7) - Real(0.25) * Real(t)) * Real(p + 8) / Real(12);
      DrawSpriteRotatedScaled(x - w / Real(2), y - h / Real(2), hitSpark.angle[n], nidaTexImage, 195, 112, 217, 121, w,
                              h);
    } else if (pilot == Zuro) {
      SetBlend(Additive, TruncInt((Real(1) - Real(0.0125) * Real(t)) * Real(255)));
      // Size 20 − 0.5 t reaches 0 at t 40, where freedAt frees the slot; opacity has fallen to
      // half by then.
      const Real size = Real(20) - Real(0.5) * Real(t);
      DrawSpriteRectStretched(x - size / Real(2), y - size / Real(2), pierceBImage, 11, 8, 25, 22, size, size);
    } else {
      // The quadratic fade meets zero exactly at freedAt, since 0.00009375 × 80 × 80 = 0.6; size
      // grows from 61 to 100 pixels.
      SetBlend(Additive, TruncInt((Real(0.6) - Real(0.00009375) * Real(t * t)) * Real(255)));
      const Real size = Real(t / 2 + 60);
      DrawSpriteRectStretched(x - size / Real(2), y - size / Real(2), smoke2Image, 1, 373, 88, 456, size, size);
    }
    if (t >= freedAt) hitSpark.state[n] = 0;
  }
}

// Uses only slots 30 and up of currentPlayer's block and returns when none is free. The position
// is relative to the ship, because UpdateHitSparks adds the ship's position when drawing, so the
// sparks follow it; variant shifts the start 9 pixels a step in x.
void SpawnHitSpark(int variant) {
  const int side = currentPlayer;
  if (!IsSide(side)) return;
  int n = 30;
  while (n < HitSparksPerSide && hitSpark.state[HitSparksPerSide * side + n] != 0) ++n;
  if (n >= HitSparksPerSide) return;
  const int e = HitSparksPerSide * side + n;
  const int F = sceneFrame, P = playFrame;
  const int angleHash = M(P, 26) + M(F, 16) + n + M(F, 54) * M(P, 22) + M(scoreSeed, 37);
  hitSpark.angle[e] = Real(-2.46) + Real(0.001) * Real(M(angleHash, 100));
  hitSpark.x[e] = 9 * variant - 4;
  hitSpark.y[e] = -7;
  hitSpark.state[e] = 1;
  // Whatever the sign of the first remainder (−46..46), adding 47 and taking the remainder again
  // leaves term in 0..46.
  const int term = M(M(n * 29 + F, 47) + 47, 47);
  const int h = term + M(F, 36) + M(P, 43);
  hitSpark.speed[e] = Real(2.2) + Real(0.006) * Real(M(h, 100));
}

// The drop grows with the square of the state at a rate set by the slot; e.g. slot 30 gives 2 × 30
// × 32 % 20 = 0 and a rate of 0.011, so 1.1 pixels at state 10, while slot 31 gives 6 and 0.0194.
void UpdateHitSparks() {
  const int side = currentPlayer;
  if (!IsSide(side)) return;
  UseNearest();
  for (int n = 30; n < HitSparksPerSide; ++n) {
    const int e = HitSparksPerSide * side + n;
    const int s = hitSpark.state[e];
    if (s <= 0) continue;
    hitSpark.x[e] = hitSpark.x[e] + Cos(hitSpark.angle[e]) * hitSpark.speed[e];
    const Real fall = Real(s * s) * (Real(0.011) + Real(0.0014) * Real(M(2 * n * (n + 2), 20)));
    hitSpark.y[e] = hitSpark.y[e] + Sin(hitSpark.angle[e]) * hitSpark.speed[e] + fall;
    const int state = hitSpark.state[e] += 1;
    hitSpark.speed[e] = hitSpark.speed[e] * Real(0.99);
    // Opaque through state 8, then (16 − state)/8: 0.5 at state 12; the slot is freed when its
    // state reaches 16.
    Real k = Real(16 - state) / Real(8);
    if (k > Real(1)) k = 1;
    SetBlend(Alpha, TruncInt(k * Real(255)));
    const Real turn =
        hitSpark.angle[e] - ((Real(0.005) * Real(n % 8) + Real(0.04)) * Real(state) + Real(0.22)) + Real(2.9);
    DrawSpriteRotated(TruncInt(player.x[side] + hitSpark.x[e] - Real(4)),
                      TruncInt(player.y[side] + hitSpark.y[e] - Real(2)), turn, nidaTexImage, 222, 111, 231, 116);
    if (state >= 16) hitSpark.state[e] = 0;
  }
}

// Runs a 110-frame pickup flash counted by the timer of the block's first slot, which also holds a
// centre easing a sixth of the way to the ship each frame. Slots 1..15 form three arms of five
// segments a third of a turn apart orbiting that centre; slots from 20 up are short-lived
// particles shed by the arm heads.
void DrawPickupFlash() {
  const int side = currentPlayer;
  if (!IsSide(side)) return;
  const int m0 = PickupTrailsPerSide * side;
  int &t = pickupTrail.timer[m0];
  const int K = player.pickupFlash[side];
  // Odd sceneFrame draws additive, even plain alpha; the mode is saved in drawBlend so later
  // SetBlend calls keep it and change only opacity.
  SetBlend(M(sceneFrame, 2) != 0 ? Additive : Alpha, 255);
  UseBilinear();
  // At t 0 every other slot, particles included, goes to the centre with timer 0, which also drops
  // particles left alive from an earlier flash.
  if (t == 0) {
    pickupTrail.x[m0] = player.x[side];
    pickupTrail.y[m0] = player.y[side];
    for (int j = 1; j < PickupTrailsPerSide; ++j) {
      pickupTrail.timer[m0 + j] = 0;
      pickupTrail.x[m0 + j] = pickupTrail.x[m0];
      pickupTrail.y[m0 + j] = pickupTrail.y[m0];
    }
  }
  pickupTrail.x[m0] = (Real(5) * pickupTrail.x[m0] + player.x[side]) / Real(6);
  pickupTrail.y[m0] = (Real(5) * pickupTrail.y[m0] + player.y[side]) / Real(6);
  const Real cx = pickupTrail.x[m0], cy = pickupTrail.y[m0];
  // The colour column drifts with t and depends on pickupFlash; e.g. the default moves from 33 at
  // t 0 to 42 at t 109, and K 2 from 68 to 52.
  int column = (10 * t) / 110 + 33;
  if (K == 2) column = 68 - (17 * t) / 110;
  if (K == 3) column = 17 - (8 * t) / 110;
  if (K == 4) column = (8 * t) / 110 + 80;
  const int drawBlend = drawBlendCode;
  if (t < 90) {
    // The arms fade in from 0 at t 3 to 0.3 at t 20, hold, and fade from t 70 to 0 at t 90; after
    // that they are not drawn.
    Real k = Real(0.3);
    if (t < 3)
      k = 0;
    else if (t < 20)
      k = Real(t - 3) * Real(0.01764705882352941);
    else if (t > 69)
      k = Real(90 - t) * Real(0.015);
    // e pulls the arms in: the 3 e radius term is 120 at t 0, 0 from t 40 to 56, then grows again.
    const int e = t < 40 ? 40 - t : (t > 56 ? t - 56 : 0);
    for (int arm = 0; arm < 3; ++arm) {
      const Real a = Real(0.07) * Real(t) + Real(2.094) * Real(arm);
      for (int m = 4; m >= 0; --m) {
        const int j = m0 + 5 * arm + m + 1;
        Real turn = a;
        Real tx, ty;
        // Before t 30 each segment sits on the orbit 0.3 radians behind the one ahead. From t 30
        // it chases the segment ahead; as m runs from 4 down to 0, that segment has not moved yet,
        // so it chases last frame's position.
        if (m > 0 && t >= 30) {
          tx = pickupTrail.x[j - 1];
          ty = pickupTrail.y[j - 1];
        } else {
          if (m > 0) turn = a - Real(0.3) * Real(m);
          tx = cx + Real(t / 6 + 50 + 3 * e) * Cos(turn);
          ty = cy + Real(3 * e + 30 + t / 4) * Sin(turn);
        }
        pickupTrail.x[j] = pickupTrail.x[j] + (tx - pickupTrail.x[j]) * Real(0.25);
        pickupTrail.y[j] = pickupTrail.y[j] + (ty - pickupTrail.y[j]) * Real(0.25);
        const int size = 26 - 3 * m;
        SetBlend(drawBlend, TruncInt(k * Real(255)));
        DrawSpriteRotatedScaled(pickupTrail.x[j] - Real(size / 2), pickupTrail.y[j] - Real(size / 2),
                                Real(3) * turn + Real(2 * m), colorsquareImage, 5 * column, 2, 5 * column + 5, 7,
                                Real(size), Real(size));
        // On even t each arm head sheds one particle into the first free slot from 20 up; none is
        // shed when all are busy.
        if (m == 0 && t % 2 == 0) {
          int s = m0 + 20;
          while (s < m0 + PickupTrailsPerSide && pickupTrail.timer[s] != 0) ++s;
          if (s < m0 + PickupTrailsPerSide) {
            const int i = s - 20;  // 60 x side + j - 20
            pickupTrail.timer[s] = 1;
            pickupTrail.colour[s] = column;
            pickupTrail.x[s] =
                pickupTrail.x[j] - Real(12) + Real(M(WrapAdd(WrapMul(M(t, 34) + 21, i), M(t, 356)), 2400)) / Real(100);
            pickupTrail.y[s] =
                pickupTrail.y[j] - Real(12) + Real(M(WrapAdd(WrapMul(M(t, 235) + 156, i), M(t, 26)), 2400)) / Real(100);
            pickupTrail.speed[s] =
                Real(1.2) + Real(0.01) * Real(M(WrapAdd(WrapMul(M(sceneSubFrame, 12) + 2466, i), M(t, 562)), 180));
            const Real spread = Real(M(WrapAdd(WrapMul(M(t, 125) + 626, i), M(t, 126)), 2400)) / Real(100) - Real(12);
            // The particle leaves at right angles to the arm angle, plus up to about 0.94 radians
            // either way (12 × 2 pi × 0.0125).
            pickupTrail.angle[s] = a - kPi / Real(2) + spread * Real(2) * kPi * Real(0.0125);
          }
        }
      }
    }
  }
  // Particles fade in from 0 at t 3 to 0.5 at t 20 and stay at 0.5.
  Real k = Real(0.5);
  if (t < 3)
    k = 0;
  else if (t < 20)
    k = Real(t - 3) / Real(34);
  // Particles age through all 110 frames, not only while the arms draw; size (24 − timer)/5 starts
  // at 4, is 0 from timer 20, and the slot is freed at 24.
  for (int s = m0 + 20; s < m0 + PickupTrailsPerSide; ++s) {
    if (pickupTrail.timer[s] <= 0) continue;
    const int timer = pickupTrail.timer[s] += 1;
    pickupTrail.x[s] = pickupTrail.x[s] + Cos(pickupTrail.angle[s]) * pickupTrail.speed[s];
    pickupTrail.y[s] = pickupTrail.y[s] + Sin(pickupTrail.angle[s]) * pickupTrail.speed[s];
    pickupTrail.speed[s] = pickupTrail.speed[s] * Real(0.95);
    const int size = (24 - timer) / 5;
    SetBlend(Additive, TruncInt(k * Real(255)));
    DrawSpriteRotatedScaled(pickupTrail.x[s] - Real(size / 2), pickupTrail.y[s] - Real(size / 2),
                            Real(0.3) * Real(s - m0 - 20) + Real(0.9) * Real(sceneSubFrame), colorsquareImage,
                            5 * column, 2, 5 * column + 5, 7, Real(size), Real(size));
    if (timer >= 24) pickupTrail.timer[s] = 0;
  }
  t += 1;
  if (t >= 110) {
    t = 0;
    player.pickupFlash[side] = 0;
  }
}

// Draws the sights of option currentSlot on target scratchInt5, returning on any index out of
// range. The option's lock state u drives it all: a ring closing and fading in over 20 frames,
// plus entry flourishes while u is below 16, 12 and 24.
void DrawLockOnSights() {
  const int side = currentPlayer;
  const int k = currentSlot;
  const int target = scratchInt5;
  if (!IsSide(side) || k < 0 || k >= OptionCount || target < 0 || target >= LockOnTargetCapacity) return;
  const int u = player.optionLockState[side][k];
  const Real X = lockOnTarget.x[target];
  const Real Y = lockOnTarget.y[target];
  const int e = 20 - u > 0 ? 20 - u : 0;
  Real fade = Real(0.05) * Real(u);
  if (fade > Real(1)) fade = 1;
  const int opacity = TruncInt(fade * Real(255));
  const int ph = framePhase4 / 2;
  // r pulses with framePhase20: 44 down to 35 in the first half, then 34 up to 43.
  const int r = framePhase20 < 10 ? 44 - framePhase20 : framePhase20 + 24;
  // D is the ring size: at u 0 and r 44 it is 40 × 44 / 15 = 117, settling to 58 once u reaches
  // 20.
  const int D = (e + 20) * r / 15;
  const Real frame = Real(sceneFrame);
  UseNearest();
  SetBlend(Alpha, opacity);
  // Six pips a sixth of a turn apart circle the target at D / 3.3, turning back 0.04 radians a
  // frame.
  for (int i = 0; i < 6; ++i) {
    const Real b = Real(i) * Real(2) * kPi / Real(6) - Real(0.04) * frame;
    DrawSpriteRotated(TruncInt(X - Real(2) - Cos(b) * Real(D) / Real(3.3)),
                      TruncInt(Y - Real(5.5) - Sin(b) * Real(D) / Real(3.3)),
                      b - kPi / Real(2), lockonImage, 101 + 9 * ph, 74, 106 + 9 * ph, 85);
  }
  DrawSpriteRotatedScaled(X - Real(TruncInt(Real(D) / Real(2))), Y - Real(TruncInt(Real(D) / Real(2))),
                          Real(0.12) * frame, lockonImage, 138 + 47 * ph, 72, 180 + 47 * ph, 112, Real(D), Real(D));
  DrawSpriteRotated(TruncInt(X - Real(16)), TruncInt(Y - Real(16)), Real(-0.08) * frame, lockonImage, 16 + 37 * ph, 76,
                    49 + 37 * ph, 109);
  const int q = (framePhase16 / 2) % 4;
  const int w = framePhase16 / 8;
  DrawSpriteRectBlended(X - Real(7), Y - Real(8), lockonImage, 44 * q + 40, 30 * w + 4, 44 * q + 83, 30 * w + 30);
  // As u goes 0..15 a square shrinks from 80 to 5 pixels and two crossed bars from 108 to 16
  // pixels, the bars fading as they shrink.
  if (u < 16) {
    const int e2 = 16 - u;
    UseBilinear();
    SetBlend(Alpha, 255);
    const Real square = Real(5 * e2);
    DrawSpriteRectStretched(X - square / Real(2), Y - square / Real(2), lockonImage, 0, 183, 69, 252, square, square);
    SetBlend(Alpha, TruncInt(Real(0.0625) * Real(e2) * Real(255)));
    const Real bw = Real((98 * e2) / 16 + 10), bh = Real((3 * e2) / 16 + 2);
    for (int turn = 0; turn < 2; ++turn) {
      DrawSpriteRotatedScaled(X - bw / Real(2), Y - bh / Real(2), Real(turn) * kPi / Real(2), lockonImage, 1, 151, 67,
                              158, bw, bh);
    }
    UseNearest();
  }
  if (u < 12) {
    // The two labels hold full opacity until u 2 and fade to 0.1 at u 11.
    Real fadeIn = u <= 2 ? Real(1) : Real(1) - Real(0.1) * Real(u - 2);
    SetBlend(Alpha, TruncInt(fadeIn * Real(255)));
    DrawSpriteRectStretched(X - Real(20), Y - Real(29), lockonImage, 0, 158, 47, 171, Real(41), Real(10));
    DrawSpriteRectStretched(X - Real(17), Y + Real(18), lockonImage, 0, 170, 40, 183, Real(35), Real(10));
  }
  if (u < 24) {
    // Four brackets spiral in on the target as u goes 0..23, starting 72 pixels out at full size
    // 99 × 21.
    const int e3 = 24 - u;
    SetBlend(Alpha, 255);
    const Real bw = Real((99 * e3) / 24), bh = Real((21 * e3) / 24);
    for (int j = 0; j < 4; ++j) {
      const Real c = Real(j) * kPi / Real(2) - Real(0.2) * Real(e3);
      const Real turn = Real(j - 1) * kPi / Real(2) - Real(0.2) * Real(e3);
      const Real left = X - Real(3 * e3) * Cos(c) - Real((99 * e3) / 48);
      const Real top = Y - Real(3 * e3) * Sin(c) - Real((21 * e3) / 48);
      DrawSpriteRotatedScaled(left, top, turn, lockonImage, 0, 128, 99, 149, bw, bh);
    }
  }
}
