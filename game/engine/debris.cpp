// Debris and sparks thrown by explosions. Every varying value is a hash of
// the slot, the explosion's slot, scoreSeed, playFrame and sceneFrame.
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/real.h"
#include "game/core/settings.h"
#include "game/engine/effects.h"
#include "game/engine/scene_state.h"
#include "kit/kit.h"

namespace {

// Converts degrees to radians: 90 gives pi/2.
Real Degrees(int degrees) { return Real(degrees) * Real(2) * kPi / Real(360); }

// Each level of simplifiedEffects takes 80 sparks off the capacity, and the result is clamped to
// 0..SparkCapacity.
int SparkLimit() {
  const int limit = SparkCapacity - 80 * simplifiedEffects;
  if (limit < 0) return 0;
  return limit < SparkCapacity ? limit : SparkCapacity;
}

// The explosion read by the spawners, or -1.
int SourceExplosion() { return spawnedSlot >= 0 && spawnedSlot < ExplosionCapacity ? spawnedSlot : -1; }

}  // namespace

// Takes the first slot with state 0 and leaves its index in foundIndex, or DebrisSlotCount when
// every slot is full. Nothing spawns when the slots are full, debris is suppressed or there is no
// source explosion.
void SpawnDebris(int size, int second) {
  int i = 0;
  while (i < DebrisSlotCount && particle.state[i] != 0) ++i;
  foundIndex = i;
  const int e = SourceExplosion();
  if (i >= DebrisSlotCount || debrisSuppressed > 0 || e < 0) return;
  const int z = scoreSeed, p = playFrame, f = sceneFrame;

  const int direction =
      ((i * e + (e % 35) * 57 + z % 278) % 35 + (i + 3 * (i % 5) + 37) * (p % 57) + (16 * (i % 5) + 17) * (f % 23) +
       (e + 31) * (i + 33)) %
      360;
  const Real angle = Degrees(direction);
  // For a nonnegative hash, speed is 3.00..6.99 plus a tenth of second. The piece starts 5 *
  // (speed + 1) px out from the explosion along its angle.
  const Real r = Real(((i * i + (e % 13) * 73 + z % 326) % 131 + (7 * (i % 42) + 53) * (p % 26) +
                       (5 * (i % 13) + 26) * (f % 33) + (e + 35) * (i + 1)) %
                      400) *
                     Real(0.01) +
                 Real(0.1) * Real(second) + Real(3);
  particle.angle[i] = angle;
  particle.speed[i] = r;
  particle.x[i] = explosion.x[e] + Real(5) * (r + Real(1)) * Cos(angle);
  particle.y[i] = explosion.y[e] + Real(5) * (r + Real(1)) * Sin(angle);
  particle.spin[i] = Real(((i * e + 17 * (i % 21) + z % 982) % 148 + (3 * (i % 12) + 83) * (p % 17) +
                           (218 * (i % 5) + 1) * (f % 13) + (i + 3) * (i + 34)) %
                          300);
  particle.spinSpeed[i] = Real(2.2) * r + Real(9);
  // For a nonnegative hash, scale is size times 0.0080..0.0115.
  particle.scale[i] = Real(size) *
                      Real((i * (i + 2) + (i * e + z % 121 + 18 * (i % 11)) % 28 + (2 * (i % 5) + 7) * (f % 38) +
                            5 * ((i % 12) + 3) * (p % 39)) %
                               36 +
                           80) *
                      Real(0.0001);
  // The thousands digit is the look, here the parity of the explosion slot. The rest is the life,
  // second plus 28..53 frames, which UpdateDebris splits with % 1000 and / 1000, so second must
  // keep the life under 1000.
  particle.kindLife[i] = 1000 * (e % 2) + second +
                         ((z % 637 + i * e + 45 * (i % 21)) % 148 + (f % 42) * (218 * (e % 5) + 1) + (i + 3) * (i + 14)) %
                             26 +
                         28;
  // 10000 marks a live piece at age 0.
  particle.state[i] = 10000;
  debrisActive = 1;
}

int UpdateDebris() {
  KitSetTextureFilter(KitFilterNearest);
  liveCount = 0;
  const int cameraLeft = TruncInt(cameraX);
  const int cameraTop = TruncInt(cameraY);
  for (int i = 0; i < DebrisSlotCount; ++i) {
    if (particle.state[i] < 10000) continue;
    const int a = particle.state[i] - 10000;
    const int life = particle.kindLife[i] % 1000;
    const int look = particle.kindLife[i] / 1000;
    Real m = 1;
    // Fades over the last frames of its life: m is 0.96 at age life - 24 and 0.04 at the last
    // drawn age, life - 1.
    if (a > life - 25) m = Real(1) - Real(0.04) * Real(a - life + 25);
    drawBlendCode = Alpha;

    particle.x[i] += particle.speed[i] * Cos(particle.angle[i]);
    // Besides its own decaying speed, the piece falls 0.018 * age px more each frame.
    particle.y[i] += particle.speed[i] * Sin(particle.angle[i]) + Real(0.018) * Real(a);
    particle.spin[i] += particle.spinSpeed[i];
    // Spin speed settles toward 10, where 0.95 * 10 + 0.5 = 10.
    particle.spinSpeed[i] = Real(0.95) * particle.spinSpeed[i] + Real(0.5);
    particle.speed[i] *= Real(0.94);

    drawAlpha = TruncInt(Real(255) * m);
    particle.state[i] += 1;
    ++liveCount;
    // Spin speed stays positive, so spin only grows; for a nonnegative spin, c is 0..29, read as
    // column c % 15 and row c / 15 of the smoke cells.
    const int c = TruncInt(particle.spin[i] * Real(0.1)) % 30;

    if (m > Real(0) && look == DebrisGlassLook) {
      // A glass shard: the 22 x 22 glow cell of numbers5.png.
      const Real side = Real(22) * particle.scale[i];
      const Real x = particle.x[i] - Real(cameraLeft) - side / Real(2);
      const Real y = particle.y[i] - Real(cameraTop) - side / Real(2);
      drawBlendCode = Additive;
      DrawSpriteRotatedScaled(x, y, particle.spin[i] * Real(0.01), numbers5Image, 489, 205, 511, 227, side, side);
    } else if (m > Real(0)) {
      // Looks 2 and 3 draw tinted and additive. Odd looks use the 21 x 26 cells and even looks the
      // 30 x 44 ones.
      const bool blue = look == 2 || look == 3;
      const bool small = look % 2 != 0;
      const Real scale = particle.scale[i];
      Real x, y, w, h;
      int x0, y0, x1, y1;
      if (small) {
        x = particle.x[i] - Real(cameraLeft) - Real(10) * scale;
        y = particle.y[i] - Real(cameraTop) - Real(13) * scale;
        x0 = 21 * (c % 15) + 80;
        y0 = 26 * (c / 15) + 15;
        x1 = x0 + 21;
        y1 = y0 + 26;
        w = Real(21) * scale;
        h = Real(26) * scale;
      } else {
        x = particle.x[i] - Real(cameraLeft) - Real(15) * scale;
        y = particle.y[i] - Real(cameraTop) - Real(22) * scale;
        x0 = 30 * (c % 15) + 2;
        y0 = 44 * (c / 15) + 69;
        x1 = x0 + 30;
        y1 = y0 + 44;
        w = Real(30) * scale;
        h = Real(44) * scale;
      }
      const Real rotation = particle.angle[i] + kPi;
      if (blue) {
        drawBlendCode = Additive;
        DrawSpriteRotatedScaledTinted(x, y, rotation, smokeImage, x0, y0, x1, y1, w, h);
      } else {
        DrawSpriteRotatedScaled(x, y, rotation, smokeImage, x0, y0, x1, y1, w, h);
      }
    }
    if (particle.state[i] >= 10000 + life) particle.state[i] = 0;
  }
  if (liveCount == 0) debrisActive = 0;
  return liveCount;
}

// As in SpawnDebris, foundIndex gets the free slot or, when every slot is full, the limit, here
// SparkLimit rather than the capacity.
void SpawnSpark(int size, int second) {
  const int limit = SparkLimit();
  int i = 0;
  while (i < limit && spark.age[i] != 0) ++i;
  foundIndex = i;
  const int e = SourceExplosion();
  if (i >= limit || e < 0) return;
  const int z = scoreSeed, p = playFrame, f = sceneFrame;

  const int h = i % 3;
  const Real angle = Degrees(((i + 2) * (e + 2) + (i * e + 37 * (e % 15) + z % 48) % 15 + (12 * h + 7) * (f % 13) +
                              3 * h * (p % 37)) %
                             360);
  const Real speed = Real(((i * i + 13 * (e % 6) + z % 416) % 4 + (5 * (i % 15) + 416) * (f % 23) +
                           (i + 1) * (e + 15) + (p % 26) * (7 * (i % 32) + 5)) %
                          400) *
                         Real(0.01) +
                     Real(0.1) * Real(second) + Real(4);
  spark.angle[i] = angle;
  spark.speed[i] = speed;
  const Real reach = Real(3) * speed + Real(5);
  // x is stored with half the camera's x at spawn time taken off, and UpdateSparks subtracts half
  // the current camera x again when drawing.
  spark.x[i] = explosion.x[e] - Real(TruncInt(cameraX * Real(0.5))) + reach * Cos(angle);
  spark.y[i] = explosion.y[e] + reach * Sin(angle);
  const int hashI = (i * e + z % 86 + 6 * (i % 11)) % 28 + (8 * (i % 7) + 7) * (f % 28) + (p % 26) * (7 * (i % 12) + 10);
  // size / 2 is integer division: size 40 gives (80..115) * 50 * 0.000117 = 0.468..0.673.
  spark.scale[i] = Real((hashI + i * (i + 5)) % 36 + 80) * Real(size / 2 + 30) * Real(0.000117);
  const int hashL = (i * e + 44 * (i % 7) + z % 201) % 46 + (f % 22) * (68 * (e % 5) + 51) + (i + 7) * (i + 89);
  // Life is 26..65 frames plus second / 5 for a nonnegative hash.
  spark.life[i] = hashL % 40 + second / 5 + 26;
  spark.age[i] = 1;
  sparksActive = 1;
}

// Age starts at 1, so l = age - 1 is the number of frames lived. Each spark draws an alpha-blended
// cell and then an additive glow over it.
int UpdateSparks() {
  KitSetTextureFilter(KitFilterNearest);
  liveCount = 0;
  const int limit = SparkLimit();
  const int q = foundIndex;  // the same cell choice and spin for every spark of the frame
  const int cameraLeft = TruncInt(cameraX * Real(0.5));
  const int cameraTop = TruncInt(cameraY);
  for (int i = 0; i < limit; ++i) {
    const int c = spark.age[i];
    if (c <= 0) continue;
    const int l = c - 1;
    const int life = spark.life[i];
    Real m = 1;
    // Uses the same fade as debris, measured on l: 1 - 0.04 * (l - life + 25).
    if (l > life - 25) m = Real(1) - Real(0.04) * Real(c - life + 24);
    spark.age[i] = c + 1;

    spark.x[i] += spark.speed[i] * Cos(spark.angle[i]);
    spark.y[i] += spark.speed[i] * Sin(spark.angle[i]);
    ++liveCount;
    spark.speed[i] *= Real(0.978);

    const Real s = Real(15) * m * spark.scale[i];
    const bool bright = q % 3 == 2;
    int n = bright ? 5 : 4;
    // The bright cell is 5 and the other 4; near the end the cell index falls to (life - l) / 6.
    if (l > life - (bright ? 30 : 24)) n = (life - l) / 6;
    // q % 4 of 0 or 1 turns one way and 2 or 3 the other, at 2 or 3 times 0.006 radians per
    // playFrame; q 3 gives -0.018 * playFrame.
    const Real turn = Real((1 - 2 * ((q % 4) / 2)) * ((q % 2) + 2)) * Real(playFrame) * Real(0.006);
    const Real rotation = spark.angle[i] + turn;
    const Real x = spark.x[i] - Real(cameraLeft) - s / Real(2);
    const Real y = spark.y[i] - Real(cameraTop) - s / Real(2);

    // Alpha is 255 at full strength and falls toward 127 as the spark fades.
    drawAlpha = TruncInt(Real(127.5) * (m + Real(1)));
    drawBlendCode = Alpha;
    DrawSpriteRotatedScaled(x, y, rotation, lockonImage, 18 * n + 124, 152, 18 * n + 139, 167, s, s);

    Real dim = Real(35 - l);
    if (dim < Real(0)) dim = 0;
    Real g = 0;
    if (life != 0) {
      // The glow adds an early brightness to the fade, from dim falling from 35 to 0 over the
      // first 35 frames, and scales it by the share of life left after half the age. A life of 0
      // leaves the glow at 0.
      g = (Real(0.4166666666666667) * m + Real(0.01) * dim + Real(0.15)) * Real(life - l / 2) / Real(life);
    }
    if (g < Real(0)) g = 0;
    drawAlpha = TruncInt(Real(255) * g);
    drawBlendCode = Additive;
    DrawSpriteRotatedScaled(x, y, rotation, lockonImage, 106, 152, 121, 167, s, s);

    // Frees the slot once the incremented age reaches life.
    if (spark.age[i] >= life) spark.age[i] = 0;
  }
  if (liveCount == 0) sparksActive = 0;
  return liveCount;
}
