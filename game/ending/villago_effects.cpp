// Villago's effects beside its body: the bursts of debris and glow sparks
// that open its phases and its death, and the piece that breaks off the
// wreck, falls into the sea and throws four splashes.
//
// The directions, speeds, spins, sizes and lives of the burst are hashes of
// the entry, scoreSeed, playFrame and sceneFrame; they only decorate.
#include <cstdint>

#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/ending/villago_parts.h"
#include "game/engine/effects.h"
#include "kit/kit.h"

namespace {

using namespace villago_names;

constexpr int VillagoSheet = 217;  // StageSpriteImages: "Villago.png"
constexpr int SplashSheet = 15;    // StageSpriteImages: "splash.png"
constexpr int DebrisPerFrame = 10;
constexpr int SparksPerFrame = 4;
constexpr Real WaterLine = Real(400);
constexpr int SplashFrames = 54;

// A value 0..range - 1 mixed from the entry, the salt and the frame counters.
int BurstHash(int i, int salt, int range) {
  uint32_t h = static_cast<uint32_t>(WrapAdd(WrapMul(i + 11, 2654435), WrapMul(salt + 3, 40503)));
  h ^= static_cast<uint32_t>(scoreSeed) * 0x9e3779b1u;
  h ^= static_cast<uint32_t>(playFrame) * 0x85ebca6bu + static_cast<uint32_t>(sceneFrame) * 0xc2b2ae35u;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  return static_cast<int>(h % static_cast<uint32_t>(range));
}

// The radius of the burst's circles: the normal-shot circle of the phase,
// scaled.
Real BurstRadius(int scale) { return (Real(1.44) - Real(0.148) * R(bossPhase)) * R(scale); }

void SpawnBurstDebris(int n) {
  if (debrisSuppressed > 0) return;
  int i = 0;
  while (i < DebrisSlotCount && particle.state[i] != 0) ++i;
  if (i >= DebrisSlotCount) return;
  const Real angle = R(BurstHash(i, n, 360)) * kTwoPi / R(360);
  const Real speed = R(3) + R(BurstHash(i, n + 20, 400)) * Real(0.01);
  const Real r = R(5) * speed + BurstRadius(50);
  particle.angle[i] = angle;
  particle.speed[i] = speed;
  particle.x[i] = X() + cameraX + r * Cos(angle);
  particle.y[i] = Y() + r * Sin(angle);
  particle.spin[i] = R(BurstHash(i, n + 40, 300));
  particle.spinSpeed[i] = Real(2.2) * speed + R(9);
  particle.scale[i] = R(BurstHash(i, n + 60, 36) + 80) * Real(0.01);
  const int look = 2 + n % 2;
  particle.kindLife[i] = look * 1000 + 28 + BurstHash(i, n + 80, 26);
  particle.state[i] = 10000;
  debrisActive = 1;
}

void SpawnBurstSpark(int n) {
  int i = 0;
  while (i < GlowSparkCapacity && glowSpark.state[i] != 0) ++i;
  if (i >= GlowSparkCapacity) return;
  paramX = X();
  paramY = Y() - cameraY;
  paramAngle = R(BurstHash(i, n + 100, 360)) * kTwoPi / R(360);
  paramKind = 1;
  SpawnGlowSpark();
  if (glowSpark.state[i] != 1) return;
  const Real r = R(5) * glowSpark.speed[i] + BurstRadius(67);
  glowSpark.x[i] = X() + r * Cos(glowSpark.angle[i]);
  glowSpark.y[i] = Y() + r * Sin(glowSpark.angle[i]);
}

// ---- The breaking piece ----

Real& PieceX() { return enemy.x[VgPieceRow]; }
Real& PieceY() { return enemy.y[VgPieceRow]; }

void DrawPiece(int s) {
  Real sunk = PieceY() - WaterLine;
  sunk = sunk < R(0) ? R(0) : (sunk > R(128) ? R(128) : sunk);
  const int u = TruncInt(sunk);
  if (u >= 128) return;
  const Real angle = Real(-0.21) - Real(0.016) * R(s);
  const int x = TruncInt(R(TruncInt(PieceX()) - (128 - u) / 2) + Cos(angle) * R(u) / R(2));
  const int y = TruncInt(R(TruncInt(PieceY()) - TruncInt(cameraY) - 26) + Sin(angle) * R(u) / R(2));
  const KitImageHandle sheet = stageSpriteImages[VillagoSheet];
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
  drawAlpha = 255;
  DrawSpriteRotated(x, y, angle, sheet, 364 + u, 507, 492, 560);
  drawBlendCode = Additive;
  drawAlpha = 120;
  DrawSpriteRotated(x, y, angle, sheet, 364 + u, 507, 492, 560);
}

// Splash k (row 66 + k): its frames run one a frame, then one every other
// frame; it drifts toward (400, 330).
void RunSplash(int k) {
  const int row = VgSplashFirst + k;
  int& age = enemy.age[row];
  if (age <= 0) return;
  if (age < SplashFrames) {
    const int f = age < 33 ? age : (age - 33) / 2 + 33;
    const int x0 = 106 * (f % 5);
    int y0 = 151 * (f / 5);
    int h = 151;
    if (f >= 35) {
      y0 = 1057 + 91 * ((f - 35) / 5);
      h = 91;
    }
    drawBlendCode = Alpha;
    drawAlpha = 255;
    DrawSpriteRectBlended(enemy.x[row], enemy.y[row] - R(h) - R(TruncInt(cameraY)), stageSpriteImages[SplashSheet], x0,
                          y0, x0 + 106, y0 + h);
  }
  age += 1;
  const Real w = Real(0.004) + R(age) / R(1080);
  enemy.x[row] = R(400) * w + (R(1) - w) * enemy.x[row];
  enemy.y[row] = R(330) * w + (R(1) - w) * enemy.y[row];
}

}  // namespace

void RunPhaseBurstEffects() {
  if (bossPhase < 1) return;
  if (enemy.age[VillagoRow] >= (3 - simplifiedEffects) * 3) return;
  for (int n = 0; n < DebrisPerFrame; ++n) SpawnBurstDebris(n);
  if (sceneFrame % 3 != 0) {
    for (int n = 0; n < SparksPerFrame; ++n) SpawnBurstSpark(n);
  }
}

void RunBreakingPiece() {
  if (villagoPose < 80) return;
  const int s = bossEndCounter - WreckFallsAt;
  if (s < 2) {
    PieceX() = X() - R(75);
    PieceY() = Y() + R(1);
  }
  PieceX() -= Real(1.4) - Real(0.004) * R(s);
  PieceY() += Real(0.09) * R(s) + Real(0.3);
  DrawPiece(s);
  for (int k = 0; k < VgSplashCount; ++k) {
    const int row = VgSplashFirst + k;
    if (enemy.age[row] == 0 && PieceY() >= WaterLine + R(30 * k)) {
      enemy.age[row] = 1;
      enemy.x[row] = PieceX() + R(14 * k);
      enemy.y[row] = R(405 + 4 * k);
    }
    RunSplash(k);
  }
}
