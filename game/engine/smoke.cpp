// Smoke clouds and smoke puffs of the large enemies and bosses. Each caller
// owns a range of entries, spawns into it and updates it itself at its own
// place in the drawing order.
#include <cstdint>

#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/real.h"
#include "game/core/settings.h"
#include "game/engine/boss_state.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_table.h"
#include "game/engine/scene_state.h"
#include "game/engine/stage_clear.h"
#include "game/engine/trig_cache.h"
#include "kit/kit.h"

namespace {

// A puff keeps its heading for life.
TrigCache<ParticleCapacity> puffTrig;

// Converts whole degrees to radians.
Real Degrees(int degrees) { return Real(degrees) * Real(2) * kPi / Real(360); }

// A caller's range start .. start + count - 1 cut to the table's entries:
// [first, end).
struct Range {
  int first;
  int end;
};
Range Bound(int start, int count, int capacity) {
  // An empty or out-of-table range becomes {capacity, capacity}, so a spawn into it reports the
  // capacity as spawnedSlot.
  if (count <= 0 || start >= capacity) return {capacity, capacity};  // empty: spawns report the end
  // The 64-bit sum keeps start + count from overflowing before it is cut to the capacity.
  const int64_t last = static_cast<int64_t>(start) + count;
  // A negative start is cut to 0: start −3 with count 10 gives [0, 7).
  const int first = start < 0 ? 0 : start;
  const int end = last > capacity ? capacity : static_cast<int>(last);
  if (end <= first) return {capacity, capacity};
  return {first, end};
}

int BoundIndex(int index) {
  // Out-of-range indexes are clamped to the first or last puff range.
  if (index < 0) return 0;
  return index < PuffRangeCount ? index : PuffRangeCount - 1;
}

Real Square(Real v) { return v * v; }

// The stage fades of the clouds, tied to the current boss's counters.
Real StageFade(Real a) {
  const int c1 = bossCounters[1], c2 = bossCounters[2], c3 = bossCounters[3], c4 = bossCounters[4];
  if (stageNumber == 4 && bossFightActive > 0 && c3 == 0) {
    // On stage 4, c2 100 leaves 0.6 × 30 × 0.025 = 0.45 of the alpha.
    if (c2 > 0) a = a * Real(0.6);
    if (c2 > 90) a = a * Real(130 - c2) * Real(0.025);
    // The fade is quadratic: c1 155 leaves (45/90)² = 0.25.
    if (c1 > 110 && c2 == 0) a = a * Square(Real(200 - c1) / Real(90));
  }
  if (stageNumber == 5) {
    if (midBossActive > 0 && c2 == 0 && c1 > 130) a = a * Square(Real(210 - c1) / Real(80));
    if (bossFightActive > 0 && bossPhase == 3 && c4 > 360) a = a * Square(Real(500 - c4) / Real(140));
  }
  return a;
}

// The frame at which a cloud of the kind is freed.
int CloudEnd(int kind) {
  // Ages at which each kind is freed; kinds not listed live until 30.
  switch (kind) {
    case 1:
    case 7:
    case 8: return 20;
    case 3:
    case 5:
    case 6: return 10;
    case 10:
    case 11:
    case 12: return 29;
    default: return 30;
  }
}

}  // namespace

// The spawned cloud takes its kind, position, angle and speed from the param globals, so these
// must be set before the call.
void SpawnSmokeCloud(int start, int count) {
  const Range range = Bound(start, count, SmokeCloudCapacity);
  int i = range.first;
  while (i < range.end && smokeCloud.age[i] != 0) ++i;
  // spawnedSlot reports the new cloud's slot, or the range end when every slot in the range is
  // taken.
  spawnedSlot = i;
  if (i >= range.end) return;
  // Age 1 marks the slot as live; age 0 means free.
  smokeCloud.age[i] = 1;
  smokeCloud.kind[i] = paramKind;
  smokeCloud.x[i] = paramX;
  smokeCloud.y[i] = paramY;
  smokeCloud.angle[i] = paramAngle;
  smokeCloud.speed[i] = paramSpeed;
  smokeCloudsActive = 1;
}

void UpdateSmokeClouds(int start, int count) {
  const Range range = Bound(start, count, SmokeCloudCapacity);
  KitSetTextureFilter(KitFilterBilinear);
  const int cameraLeft = TruncInt(cameraX);
  const int cameraTop = TruncInt(cameraY);
  const int c1 = bossCounters[1];
  for (int s = range.first; s < range.end; ++s) {
    const int d = smokeCloud.age[s];
    if (d <= 0) continue;
    // The age is advanced to e before drawing, so every size, alpha and cell below uses e.
    const int e = d + 1;
    const int kind = smokeCloud.kind[s];
    Real a = Real(0.9) - Real(0.03) * Real(d);
    drawBlendCode = Alpha;
    int l = 100;
    // Kinds 1 and 3 replace a below, so the stage fades reach neither.
    a = StageFade(a);

    if (kind == 1) {
      a = Real(0.9) - Real(0.045) * Real(d);
      // Fades in over the first four frames: age 1 gives 3/7.
      if (d <= 4) a = a * Real(d + 2) / Real(7);
      a = a * Real(2) / Real(3);
      if (c1 >= 340 && c1 <= 399) {
        // Between c1 340 and 399, l shrinks from 100 to 77, and the alpha is scaled by l/90. Above
        // 399, l is held at 76.
        l = (8160 - 24 * c1) / 60 + 100;
        a = Real(l) * a / Real(90);
      } else if (c1 > 399) {
        a = a * Real(76) / Real(90);
        l = 76;
      }
    } else if (kind == 3) {
      a = Real(0.9) - Real(0.09) * Real(d);
      if (d <= 4) a = a * Real(d + 2) / Real(7);
      a = a * Real(2) / Real(3);
    } else if (kind == 4) {
      a = a * Real(0.4);
    }

    Real heading = smokeCloud.angle[s];
    // These kinds ignore the stored heading and drift at fixed angles. Kinds 5..8 use the stored
    // angle as a spin rate instead.
    if (kind == 5 || kind == 7) heading = Real(-2.096);
    if (kind == 6 || kind == 8) heading = Real(-2.447);
    smokeCloud.x[s] += smokeCloud.speed[s] * Cos(heading);
    smokeCloud.y[s] += smokeCloud.speed[s] * Sin(heading);
    // Kind 0 accelerates by 0.1 each frame.
    if (kind == 0) smokeCloud.speed[s] += Real(0.1);

    // This clamped alpha is used by the smoke drawn with the default alpha. Kinds 3, 5..8 and
    // 10..12 set their own below.
    Real clamped = Real(1.1) * a;
    if (clamped < Real(0)) clamped = 0;
    if (clamped > Real(1)) clamped = 1;
    drawAlpha = TruncInt(Real(255) * clamped);
    smokeCloud.age[s] = e;
    // The size is 89% of l; kind 9 is 1.5 times larger, so l 100 gives 133.
    const int size = kind == 9 ? (l * 3 / 2) * 89 / 100 : l * 89 / 100;
    // Odd and even slots spin opposite ways. The rate is 0.005 to 0.023 per frame, taken from s²
    // modulo 10 and multiplied by age.
    const Real rotation = Real(1 - 2 * (s % 2)) * (Real(s * s % 10) * Real(0.002) + Real(0.005)) * Real(e);
    const Real x = smokeCloud.x[s] - Real(cameraLeft);
    const Real y = smokeCloud.y[s] - Real(cameraTop);

    switch (kind) {
      case 1:
        DrawSpriteRotatedScaled(x - Real(179 * size / 300), y - Real(156 * size / 300), rotation, smokeImage, 470, 1,
                                649, 157, Real(119 * size / 100), Real(104 * size / 100));
        break;
      case 3: {
        drawBlendCode = Additive;
        drawAlpha = TruncInt(Real(255) * a);
        const Real j = Real(0.1) * Real(10 - e) + Real(0.5);
        // Kind 3 is drawn at world coordinates rather than camera-relative ones, at a fixed tilt.
        // Its factor j shrinks from 1.3 at e 2 to 0.5 at e 10.
        DrawSpriteRotatedScaled(smokeCloud.x[s] - Real(179 * size) * j / Real(300),
                                smokeCloud.y[s] - Real(156 * size) * j / Real(300), -kPi / Real(8), smoke2Image, 470,
                                1, 649, 157, Real(119 * size) * j / Real(100), Real(104 * size) * j / Real(100));
        break;
      }
      case 5:
      case 6:
      case 7:
      case 8: {
        const bool glow = kind <= 6;
        drawBlendCode = glow ? Additive : Alpha;
        drawAlpha = glow ? TruncInt(Real(255) * (Real(0.45) - Real(0.04) * Real(e)))
                         : TruncInt(Real(255) * (Real(0.45) - Real(0.022) * Real(e)));
        // The glowing kinds shrink to zero at e 10 and the plain ones at e 20, the frames CloudEnd
        // frees them on.
        const Real j = glow ? Real(0.04) * Real(10 - e) : Real(0.05) * Real(20 - e);
        DrawSpriteRotatedScaled(x - Real(179) * j, y - Real(156) * j, Real(e) * smokeCloud.angle[s], smokeImage,
                                470, 1, 649, 157, Real(179) * j, Real(156) * j);
        break;
      }
      case 10:
      case 11:
      case 12: {
        drawBlendCode = Additive;
        int w = 2 * e + 90, h = w;
        Real rotationFire = -kPi / Real(2);
        Real g = Real(0.84) - Real(0.026) * Real(e);
        if (e < 8) g = g * Real(e) / Real(8);
        if (kind == 11) {
          w = TruncInt(Real(1.2) * Real(e) + Real(50));
          h = TruncInt(Real(1.2) * Real(w));
          rotationFire = Real(-0.4) * kPi;
        } else if (kind == 12) {
          w = h = TruncInt(Real(100) - Real(2) * Real(e));
          rotationFire = Real(-2.34);
          g = Real(0.56) - Real(0.0164) * Real(e);
        }
        drawAlpha = TruncInt(Real(255) * g);
        // The fire cell advances every 3 frames across 5 columns, and every 15 frames down one
        // row.
        const int u = ((e / 3) % 5) * 96;
        const int v = (e / 15) * 96;
        DrawSpriteRotatedScaled(x - Real(w / 2), y - Real(h / 2), rotationFire, fireImage, u + 10, v + 10, u + 106,
                                v + 106, Real(w), Real(h));
        break;
      }
      default:  // kinds 0, 2, 4, 9 and any other
        DrawSpriteRotatedScaled(x - Real(179 * size / 200), y - Real(156 * size / 200), rotation, smokeImage, 470, 1,
                                649, 157, Real(179 * size / 100), Real(156 * size / 100));
        break;
    }
    // The cloud is freed only after drawing the frame that reached its end age.
    if (e >= CloudEnd(kind)) smokeCloud.age[s] = 0;
  }
  KitSetTextureFilter(KitFilterNearest);
}

void SpawnSmokePuff(int start, int count, int index) {
  const Range range = Bound(start, count, ParticleCapacity);
  index = BoundIndex(index);
  // Every random-looking value below is computed from the score seed, the two frame counters and
  // the slot. The same inputs always give the same puff.
  const int z = scoreSeed, p = playFrame, f = sceneFrame;
  const int q1 = stageNumber >= 3 ? 1 : 0;
  int q2 = 0;
  if (stageNumber == 4) q2 = (bossFightActive > 0 && bossPhase == 1) ? 8 : 1;
  if (stageNumber == 2 && f > 16000) q2 = 1;
  // The spread narrows from stage 3, on stage 4, late in stage 2 and with higher range indexes,
  // but never below 5. For example, stage 4 boss phase 1 with index 2 gives 20 − 2 − 8 − 2 = 8.
  int spread = 20 - 2 * q1 - q2 - index;
  if (spread < 5) spread = 5;

  int i = range.first;
  while (i < range.end && particle.state[i] != 0) ++i;
  spawnedSlot = i;
  if (i >= range.end) return;
  particle.x[i] = Real(paramOwner);
  // On stage 4, x is stored relative to the camera and later drawn without subtracting it.
  if (stageNumber == 4) particle.x[i] = Real(paramOwner) - cameraX;
  particle.y[i] = Real(paramIntY);

  // turn lands in about ±spread/2 and changes the angle by that many percent. For example, −10
  // gives 90% of paramAngle.
  const int turn = ModTrunc(((i % 5) * 3 + 37) * (p % 57) + ((i % 5) * 16 + 17) * (f % 25) + (i + 31) * (i + 33) +
                                ModTrunc(WrapAdd(i * i + (i % 35) * 57, z), 35),
                            spread) -
                   spread / 2;
  particle.angle[i] = paramAngle * Real(100 + turn) / Real(100);
  particle.spin[i] = Degrees((((i % 12) * 3 + 83) * (p % 17) + (f % 13) * ((i % 5) * 218 + 1) + (i + 3) * (i + 34) +
                              ModTrunc(WrapAdd(i * i + (i % 21) * 17, z), 148)) %
                             360);
  // pace is 0..39, halved from stage 3 on. The speed is therefore 80..119% of paramSpeed before
  // stage 3 and 90..109% from it.
  const int pace = (ModTrunc(WrapAdd(i * i + (i % 13) * 73, z), 131) + ((i % 42) * 7 + 53) * (p % 26) +
                    ((i % 13) * 5 + 26) * (f % 33) + (i + 1) * (i + 35)) %
                   40 / (q1 + 1);
  particle.speed[i] = Real(pace + 10 * q1 + 80) * paramSpeed / Real(100);
  // The spin speed is −20..19 degrees per frame.
  particle.spinSpeed[i] = Degrees(((((i % 5) * 48 + 16) * (f % 29) + ((i % 12) + 15) * (p % 458) * 3 +
                                   ModTrunc(WrapAdd((i % 35) * 57 + i * (i + 5), z), 78) + (i + 5) * (i + 17)) %
                                  40) -
                                 20);
  particle.state[i] = 1;
  // The stored kind also steers the stage 3 boss pull in UpdateSmokePuffs.
  particle.kindLife[i] = paramKind;
  const int grow = ((f % 38) * ((i % 5) * 2 + 7) + ((i % 12) + 3) * (p % 39) * 5 +
                    ModTrunc(WrapAdd(i * i + (i % 11) * 18, z), 28) + i * (i + 2)) %
                   40;
  particle.scale[i] = Real(grow + 80) * paramScale / Real(100);
  // The range stays flagged until an update finds no live puff in it.
  puffRangeActive[index] = 1;
}

int UpdateSmokePuffs(int start, int count, int index) {
  const Range range = Bound(start, count, ParticleCapacity);
  index = BoundIndex(index);
  KitSetTextureFilter(KitFilterBilinear);
  // liveCount is reset here and counts the puffs drawn in this range.
  liveCount = 0;
  int b0 = 0, b1 = 0, b3 = 0, c = 0, k = 0;
  if (stageNumber == 4) {
    // On stage 4, b0 is 0 in boss phase 0 and 1 from phase 1. c is 1 in phases 0 and 1 and 0 in
    // phases 2 and 3.
    b0 = bossPhase < 1 ? bossPhase : 1;
    c = 1 - bossPhase / 2;
    b3 = 1 - b0;
  }
  if (stageNumber == 2) {
    // Late in stage 2 puffs grow faster and fade more gently. In the stage 2 boss fight they use
    // the k alpha and a shorter life.
    if (sceneFrame > 16000) b0 = b1 = c = 1;
    if (bossFightActive > 0) {
      b0 = 0;
      k = 1;
    }
  }
  const int cameraTop = TruncInt(cameraY);
  for (int i = range.first; i < range.end; ++i) {
    const int u = particle.state[i];
    // States 1..9999 are live; anything else is skipped.
    if (u < 1 || u > 9999) continue;
    drawBlendCode = Alpha;
    // With no modifiers, a = 0.6 − 0.02u is capped at 0.44 until about age 8 and reaches 0 at age
    // 30.
    Real a = Real(0.6) - Real(0.3) * Real(b0) -
             Real(u) * (Real(0.02) - Real(0.01) * Real(b0) - Real((1 - simplifiedEffects) * c) * Real(0.0019));
    if (a < Real(0)) a = 0;
    if (k == 1) {
      a = Real(0.53) - Real(0.025) * Real(u);
      if (a < Real(0)) a = 0;
    }
    const Real cap = Real(0.44) - Real(0.28) * Real(b0) - Real(0.2) * Real(b3);
    if (a > cap) a = cap;

    Real cosine;
    Real sine;
    // Fetches the cosine and sine of the puff's heading through puffTrig, per slot.
    CachedTrig(puffTrig, i, particle.angle[i], cosine, sine);
    particle.x[i] += particle.speed[i] * cosine;
    particle.y[i] += particle.speed[i] * sine;
    particle.spin[i] += particle.spinSpeed[i];
    // Spin and speed damp each frame: speed by 0.94, or by 0.99 when c is 1.
    particle.spinSpeed[i] *= Real(0.9) + Real(0.04) * Real(c);
    particle.speed[i] *= Real(0.94) + Real(0.05) * Real(c);
    // Growth slows with age, from 2% a frame at age 0 toward none at age 130.
    particle.scale[i] *=
        Real(1) + (Real(0.02) - Real(0.01) * Real(c) + Real(0.008) * Real(b1)) * Real(130 - u) / Real(130);

    if (stageNumber == 3 && bossFightActive > 0) {
      const int kind = particle.kindLife[i];
      // During the stage 3 boss fight, each puff moves 1/75 of the way per frame toward a point
      // set by enemy slot 10 and its kind. The position is kept relative to the camera.
      particle.x[i] = cameraX + (Real(40 * kind) + (enemy.x[10] - Real(270)) + Real(74) * (particle.x[i] - cameraX)) /
                                    Real(75);
      particle.y[i] = cameraY + (Real(480 * kind) + (enemy.y[10] - Real(300)) + Real(74) * (particle.y[i] - cameraY)) /
                                    Real(75);
      a = a * (Real(0.9) - Real(0.1) * Real(kind));
    }

    drawAlpha = TruncInt(Real(255) * a);
    // The age advances before the life check below, so a puff is drawn on the frame it reaches its
    // limit and then freed.
    particle.state[i] = u + 1;
    ++liveCount;

    const Real scale = particle.scale[i];
    Real x = particle.x[i] - scale / Real(2) - cameraX;
    Real y = particle.y[i] - Real(cameraTop) - scale / Real(2);
    if (stageNumber == 4) x = particle.x[i] - scale / Real(2);
    // Early stage 2 puffs are placed against the third layer's scroll instead of the camera.
    if (stageNumber == 2 && sceneFrame <= 16005) {
      x = particle.x[i] - scale / Real(2) - thirdLayerX;
      y = particle.y[i] - Real(TruncInt(thirdLayerY)) - scale / Real(2);
    }
    DrawSpriteRotatedScaled(x, y, particle.spin[i], smokeImage, 6, 3, 73, 65, scale, scale);

    // Life is 30 frames, plus 7 when c is 1 without simplified effects, minus 8 in the stage 2
    // boss fight. For example, that fight with full effects gives 29.
    if (particle.state[i] >= 30 + 7 * c * (1 - simplifiedEffects) - 8 * k) particle.state[i] = 0;
  }
  // The range flag clears once no puff in it is live.
  if (liveCount == 0) puffRangeActive[index] = 0;
  return liveCount;
}
