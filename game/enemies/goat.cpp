// The Goat: a heavy tracked ground unit of stages 4 and 5 in rows 2 to 4. It
// crawls in from the right edge, slows to a halt or keeps crawling by its
// pattern, fires an aimed spread from its hull and, from the gun on its top,
// clusters and paired fans, and leaves a large wreck. x is a world x, y a
// ground y (screen y = y - cameraY - sceneryY).
//
// Each row belongs to one of two draw layers: its alive value is the layer,
// and UpdateGoat(layer) runs only the rows of that layer, so that the stage
// drivers can draw each Goat above or below their foreground pieces. Both
// layers count as live for either call, so goatActive falls only when no
// Goat of either layer is left.
#include "game/core/assets.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/frame_phases.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"

namespace {

constexpr int GoatSpriteSlot = 172;
constexpr int GoatFlashSlot = 173;
constexpr int GoatShadowSlot = 174;
constexpr int GoatHitPoints = 3600;
constexpr int GoatLockSize = 420;
constexpr int LockAge = 75;
constexpr int ShotAge = 60;  // shot damage and the destruction count from here
constexpr int BombAge = 45;
constexpr int TreadStart = 100000;
constexpr int FreeAge = SecondLifeAge + 11;
constexpr int GoatScore = 950;

// The dying explosions after the destruction, at (x + dx, y - sceneryY + dy).
const ScriptedExplosion kDying[] = {
    {SecondLifeAge + 4, 1, Real(20), Real(0), PiTimes(-0.4), Real(1.2), 0},
    {SecondLifeAge + 8, 0, Real(10), Real(40), PiTimes(0.4), Real(1.7), 0},
    {SecondLifeAge + 11, 0, Real(-37), Real(-20), PiTimes(-0.64), Real(0.4), 0},
};
constexpr int DyingCount = sizeof kDying / sizeof kDying[0];

Real ScreenX(int slot) { return enemy.x[slot] - cameraX; }
// The world y of bullets and explosions: the ground y less the scenery.
Real WorldY(int slot, int dy) { return enemy.y[slot] + Real(dy) - sceneryY; }

// ---- Tracks ----

// Track steps this frame: the pattern's crawl, slowing through the frame
// phases to a halt (patterns 0, 1 and 4) or kept up for good (2 and 3).
int TrackSteps(int pattern, int a) {
  if (pattern == 2) return framePhaseHalf4;
  if (pattern == 3) return ((framePhase10 + 1) % 3 + 1) / 2;
  if (pattern != 0 && pattern != 1 && pattern != 4) return 0;
  const int b = pattern == 4 ? 480 : 80;
  if (a < b + 20) return framePhaseHalf4;
  if (a < b + 40) return framePhase3 / 2;
  if (a < b + 60) return framePhase5 / 4;
  if (a < b + 70) return framePhase10 / 9;
  return 0;
}

void Crawl(int i, int slot, int a) {
  const int n = TrackSteps(enemy.pattern[slot], a);
  if (n <= 0) return;
  enemy.x[slot] = enemy.x[slot] - Real(n) * enemy.heading[slot];
  goatTreadCounter[i] += n * TruncInt(enemy.heading[slot]);
}

// ---- Hits and destruction ----

void TestHits(int slot, int a) {
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  const Real dy = cameraY + sceneryY;
  TestShotBox(slot, x - Real(110) - cameraX, y - Real(45) - dy, x + Real(140) - cameraX, y + Real(90) - dy,
              a >= ShotAge);
  TestShotBox(slot, x + Real(16) - cameraX, y - Real(77) - dy, x + Real(104) - cameraX, y - Real(29) - dy,
              a >= ShotAge);
  TestBombs(slot, ScreenX(slot), y - sceneryY, a >= BombAge);
  CountDownFlash(slot);
}

void Destroy(int slot) {
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  const Real dy = sceneryY + cameraY;
  enemy.age[slot] = SecondLifeAge;
  runTally += 1;
  DestroyRow(slot, {2, 10, {x - Real(150) - cameraX, y - Real(90) - dy, x + Real(153) - cameraX, y + Real(96) - dy},
                    GoatScore, ScreenX(slot), y - sceneryY});
  PlaceLargeWreck(Real(TruncInt(x) + 8) + (cameraX - Real(TruncInt(cameraX))),
                  Real(TruncInt(y) + 43) + (sceneryY - Real(TruncInt(sceneryY))), WreckSmallerLook);
  const int owner = CreditedSide(slot);
  SpawnExplosionCounted(x, WorldY(slot, 0), 0, 1, PiTimes(-0.2), Real(3.0), owner, 0);
  SpawnExplosionCounted(x - Real(10), WorldY(slot, -10), 2, 1, PiTimes(-0.8), Real(1.0), owner, 0);
  SpawnExplosionCounted(x + Real(40), WorldY(slot, -40), 3, 1, kHalfPi, Real(2.4), owner, 0);
  SpawnExplosionCounted(x + Real(50), WorldY(slot, 7), 0, 1, PiTimes(-0.3), Real(1.4), owner, 0);
  SpawnExplosionCounted(x - Real(83), WorldY(slot, -5), 0, 0, PiTimes(-0.4), Real(0.3), owner, 0);
}

// The hits of the frame and the destruction. Hits are tested only while hit
// points remain; a Goat whose hit points a bomb spent before the destruction
// age is destroyed on its first frame from that age, credited as the bomb's
// kill, instead of crawling on with none left.
void TakeHits(int slot, int a) {
  const bool spentEarlier = enemy.hitPoints[slot] < 1;
  if (!spentEarlier) {
    TestHits(slot, a);
    if (enemy.hitPoints[slot] < 1 && a < ShotAge) enemy.killer[slot] = killer;
  }
  if (enemy.hitPoints[slot] >= 1 || a < ShotAge || a >= SecondLifeAge) return;
  if (spentEarlier) {
    killer = enemy.killer[slot];
    if (IsSide(killer)) player.killedByLockShot[killer] = 0;
  }
  Destroy(slot);
}

// ---- Drawing ----

void Draw(int i, int slot) {
  const int X0 = TruncInt(enemy.x[slot]) - TruncInt(cameraX);
  const int Y0 = TruncInt(enemy.y[slot]) - TruncInt(sceneryY) - TruncInt(cameraY);
  const int shakeX = TruncInt(shakeOffsetX);
  const int shakeY = TruncInt(shakeOffsetY);
  KitSetTextureFilter(KitFilterNearest);
  KitSetBlendMode(KitBlendNone, 0);
  KitSetDrawBrightness(255, 255, 255);
  KitDrawImageRect(X0 - 123 + shakeX, Y0 + 4 + shakeY, 0, 0, 279, 94, stageSpriteImages[GoatShadowSlot], 1, 0);

  const int flashTimer = enemy.flashTimer[slot];
  const KitImageHandle body =
      FlashImage(stageSpriteImages[GoatSpriteSlot], stageSpriteImages[GoatFlashSlot], flashTimer);
  const int flash = flashTimer % 2;
  const int c = ModTrunc(goatTreadCounter[i], 10);
  const int cx = 161 * (c % 2);
  const int cy = 143 + 27 * (c / 2);
  for (int k = 0; k < 2; ++k) {
    DrawSpriteRectFlash(X0 - 112 + 48 * k, Y0 - 2 + 56 * k, body, flash, cx, cy, cx + 161, cy + 27);
  }
  DrawSpriteRectFlash(X0 - 136, Y0 - 71, body, flash, 0, 0, 272, 143);

  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  drawAlpha = TruncInt(Real(255) * (Real(1) - Real(0.15) * Real(framePhaseHalf4)));
  ApplyBlendCode();
  KitDrawImageRect(X0 - 115 + shakeX, Y0 - 2 + shakeY, 190, 83, 40, 44, tex002Image, 1, 0);
}

// ---- Fire ----

// The hull spread, aimed from the hull's front (not on Easy or Extreme).
void FireHullSpread(int slot, int a, const DifficultyTerms& T) {
  if (T.E != 0 || T.X != 0) return;
  const int R = 25 * (T.N + 5) - 23 * T.V;
  if (!(a >= ShotAge && (a - ShotAge) % R == 0 && ScreenX(slot) > Real(340) && a < SecondLifeAge)) return;
  const Real px = enemy.x[slot] - Real(70) - cameraX;
  const Real py = WorldY(slot, -3);
  const Real aim = AimAngle(slot, px, py - cameraY);
  const int count = 5 - 2 * T.N;
  for (int m = 0; m <= T.V; ++m) {
    const Real speed = Real(3.9) + Real(0.2) * Real(T.V) + Real(0.3) * Real(m) - Real(0.3) * Real(T.N);
    for (int j = 0; j < count; ++j) {
      const Real angle = aim - Real(4 - 2 * T.N) * Real(0.016) + Real(0.032) * Real(j);
      FireBulletParam(px, py, Real(7), angle, speed, 28, 0);
    }
  }
}

// The clusters of a top-gun shot frame: g clusters (at most two) turned
// apart on Extreme, each a ring of satellites round a centre bullet.
void FireClusters(int i, Real px, Real py, int g, const DifficultyTerms& T) {
  const int satellites = 4 + 2 * T.X;
  const Real speed = Real(5) + Real(0.3) * Real(T.F) + Real(0.4) * Real(T.V) - Real(0.15) * Real(T.N) -
                     Real(0.3) * Real(T.E);
  const int clusters = g < 2 ? g : 2;
  for (int q = 0; q < clusters; ++q) {
    const Real centre = goatAimAngle[i] + Real(T.X * (g - 1)) * Real(0.333) * Real(1 - 2 * q);
    for (int j = 0; j < satellites; ++j) {
      const Real t = T.X > 0 ? kHalfPi + Real(j) * kPi / Real(3) : kPi / Real(4) + Real(j) * kHalfPi;
      const Real angle = centre + (Real(0.026) - Real(0.018) * Real(T.X)) * Sin(t);
      const int b = FindFreeEnemyBullet();
      if (b < 0) continue;
      PlaceBullet(b, px + Real(12) * Cos(t + angle), py + Real(12) * Sin(t + angle), angle,
                  speed + Real(0.08) * Cos(t), 7 + 302 * T.X);
      enemyBullet.param[b] = 0;
    }
    FireBulletParam(px, py, Real(0), centre, speed, 9 + 291 * T.X, 0);
  }
}

// The paired fans of every top-gun shot frame.
void FireTopFans(int i, Real px, Real py, int c, const DifficultyTerms& T) {
  const int F = 2 + T.V - T.E - T.N + 10 * T.X;
  const Real w = Real(0.17) - Real(0.13) * Real(T.X);
  const Real spread = Real(0.24) - Real(0.04) * Real(T.V) - Real(0.225) * Real(T.X) + Real(0.35) * Real(T.E) +
                      Real(0.22) * Real(T.N);
  const Real speed = Real(3) + Real(0.2) * Real(T.V) - Real(2.2) * Real(T.X) + Real(0.3) * Real(T.F);
  for (int sigma = 1; sigma >= -1; sigma -= 2) {
    for (int j = 0; j < F; ++j) {
      const int off = (F - 1) / 2 - j;
      const int param = 15 * (3 - T.E) + 10 * T.V - 4 * (off < 0 ? -off : off) - c / 5;
      const Real angle = goatAimAngle[i] + Real(sigma) * (spread + Real(2 * j) * w);
      FireBulletParam(px, py, Real(10), angle, speed, 126 + 230 * T.X, param);
    }
  }
}

// The top-gun cycle: from age 110, shot frames every 5 frames at the start of
// each cycle while the Goat is right of x 320; the gun aims at the cycle's
// first shot.
void FireTopGun(int i, int slot, int a, const DifficultyTerms& T) {
  if (a < 110) return;
  const int Q = 70 * T.X + 20 * (4 + T.E - T.V);
  const int c = (a - 110) % Q;
  const int shots = 5 * (5 + T.F + T.V - T.N + 2 * (3 * T.X - T.E));
  if (!(c % 5 == 0 && c < shots && ScreenX(slot) > Real(320) && a < SecondLifeAge)) return;
  const Real px = enemy.x[slot] + Real(35) - cameraX;
  const Real py = WorldY(slot, -56);
  if (c == 0) goatAimAngle[i] = AimAngle(slot, px, py - cameraY);
  int g = 0;
  if (T.X > 0) {
    if (c % 10 == 0) g = c / 10 + 1;
  } else if (c == 5 || c == 15 - 10 * T.E || c == 25 - 20 * (T.E + T.N)) {
    g = 1;
  }
  if (g > 0) FireClusters(i, px, py, g, T);
  FireTopFans(i, px, py, c, T);
}

// ---- Frame ----

void RunGoat(int i) {
  const int slot = BeginRow(GoatFirstRow, i);
  const int a = enemy.age[slot];
  if (a == 0) {
    enemy.targetPlayer[slot] = SideOf(ModTrunc(scoreSeed, 27) + firstPlayer + i);
    goatTreadCounter[i] = TreadStart;
    goatAimAngle[i] = kPi;
    enemy.hitPoints[slot] = GoatHitPoints;
    enemy.flashTimer[slot] = 0;
    enemySpawnCount += 1;
    enemy.heading[slot] = Real(1.0);
    enemy.speed[slot] = 0;
  }
  Crawl(i, slot, a);
  if (a >= LockAge && ScreenX(slot) >= Real(0)) {
    if (enemy.hitPoints[slot] > 0) TakeLockOnTarget(slot, GoatLockSize);
    RefreshLockPoint(slot, enemy.x[slot] + Real(9) - cameraX, enemy.y[slot] + Real(14) - cameraY - sceneryY);
  }
  TakeHits(slot, a);
  Draw(i, slot);
  const DifficultyTerms T = SecondGenerationTerms();
  FireHullSpread(slot, enemy.age[slot], T);
  FireTopGun(i, slot, enemy.age[slot], T);

  enemy.age[slot] += 1;
  RunCountedExplosions(slot, kDying, DyingCount, enemy.x[slot], enemy.y[slot] - sceneryY, Real(0), 0);
  if (enemy.age[slot] == SecondLifeAge + 8) PlayEnemySound(9);
  if (enemy.age[slot] == FreeAge) enemy.alive[slot] = 0;
  if (ScreenX(slot) < Real(-160)) DropRow(slot);
  if (ScreenX(slot) < Real(0)) {
    ReleaseTarget(slot);
    enemy.lockOnTarget[slot] = -1;
  }
  SettleFreeRow(slot);
}

}  // namespace

void UpdateGoat(int layer) {
  liveCount = 0;
  for (int i = 0; i < GoatCount; ++i) {
    const int row = BeginRow(GoatFirstRow, i);
    if (layer > 0 && enemy.alive[row] == layer) RunGoat(i);
    if (enemy.alive[row] > 0) liveCount += 1;
  }
  instanceIndex = GoatCount;
  EndWalk(goatActive);
}
