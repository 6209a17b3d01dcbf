// The Beluga: a large slow aircraft of stages 3 and 5 in rows 8 and 9. It
// comes in from the right (from below, above or level, by pattern), levels
// out and hovers while it fires aimed fans and launches homing missiles from
// an arm on its underside (three, four in stage 5), then speeds away to the
// left. Destroyed, it falls for thirty frames in a chain of explosions.
// x is a screen x, y a world y. The missile of instance i flies in row
// 13 + i (beluga_missiles.cpp) and is drawn between the body and the arm.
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
#include "game/enemies/large_craft.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/scene_state.h"

namespace {

constexpr int BelugaSpriteSlot = 130;
constexpr int BelugaTextureSlot = 34;  // beluga_tex.png: the missile
constexpr int BelugaHitPoints = 4500;
constexpr int BelugaLockSize = 310;
constexpr int LockAge = 30;
// TestHits sets both hit flags only from this age.
constexpr int DamageAge = 58;
constexpr int DrawEndAge = 20008;
constexpr int FreeAge = 20030;
constexpr int LaunchSound = 49;  // missile2.ogg
constexpr int FallSound = 16;    // expl14.ogg
// Instance n owns particles 100n to 100n + 99. Spawn clears all of them, and UpdateSmokePuffs runs
// the upper 50.
constexpr int SmokePerInstance = 100;

// The destruction's blasts (first life only: the Beluga has one).
const LifeEndOffsets kDeathBlasts = {{{-150, 85, -27, 63}, {0, 0, 0, 0}}, {{50, 93, 94, 51}, {0, 0, 0, 0}}};

// The fall's explosions, at (x + cameraX + dx, y + dy), in their spawn order.
const CountedExplosion kFallExplosions[] = {
    {20004, 1, 0, Real(90), Real(50), Real(1.2566370614359172), Real(1), 0},
    {20002, 3, 0, Real(110), Real(-10), Real(0.6283185307179586), Real(2.7), 0},
    {20002, 3, 0, Real(-50), Real(80), Real(2.5132741228718345), Real(1), 0},
    {20003, 1, 0, Real(139), Real(-10), Real(0.9424777960769379), Real(2.2), 1},
    {20001, 1, 0, Real(0), Real(0), Real(-1.2566370614359172), Real(1), 0},
    {20005, 3, 0, Real(-30), Real(77), Real(-1.2566370614359172), Real(1.7), 0},
    {20004, 0, 0, Real(-77), Real(-60), Real(-2.0106192982974678), Real(0), 1},
    {20007, 1, 0, Real(-110), Real(68), Real(-0.9424777960769379), Real(1.3), 0},
    {20005, 3, 0, Real(41), Real(56), Real(0.5026548245743669), Real(0.6), 1},
    {20006, 1, 1, Real(130), Real(-50), Real(1.2566370614359172), Real(1), 1},
    {20004, 0, 1, Real(167), Real(20), Real(0.9424777960769379), Real(0.7), 0},
    {20007, 0, 1, Real(-35), Real(108), Real(1.4451326206513049), Real(1.1), 0},
    {20007, 0, 0, Real(-180), Real(-65), Real(-2.3876104167282426), Real(1), 1},
    {20001, 0, 0, Real(-27), Real(-100), Real(2.4504422698000385), Real(0.4), 0},
    {20006, 8, 0, Real(-30), Real(-88), Real(-1.6964600329384885), Real(2), 1},
    {20002, 5, 1, Real(110), Real(0), Real(1.2566370614359172), Real(2), 0},
    {20003, 0, 0, Real(-50), Real(138), Real(-2.0420352248333655), Real(1.1), 0},
    {20001, 1, 0, Real(-150), Real(95), Real(2.199114857512855), Real(0.5), 0},
};
// Derived from the array's size, so the count follows the table.
constexpr int FallExplosionCount = sizeof kFallExplosions / sizeof kFallExplosions[0];

// ---- Flight ----

void Fly(int slot) {
  const int p = enemy.pattern[slot];
  // sg is +1 for even patterns and -1 for odd ones.
  const int sg = 1 - 2 * ModTrunc(p, 2);
  if (enemy.age[slot] == 0) {
    if (p < 4) {
      enemy.x[slot] = 750;
      // Even patterns start at y 710, below; odd patterns start at -110, above. The heading is π ±
      // 1.1 to match.
      enemy.y[slot] = Real(710 - 820 * ModTrunc(p, 2));
      enemy.heading[slot] = kPi + Real(1.1) * Real(sg);
      enemy.speed[slot] = 2;
      // Patterns 2 and 3 start 40 frames into the timing, so their course rules, launch window and
      // guns all come 40 frames sooner.
      if (p == 2 || p == 3) enemy.age[slot] += 40;
    } else {
      enemy.x[slot] = 860;
      // Patterns 4, 5 and 6 start at y 80, 154 and 228.
      enemy.y[slot] = Real(74 * p - 216);
      enemy.heading[slot] = Real(2.8415926535897933);
      enemy.speed[slot] = Real(2.5);
    }
  }
  // The age ranges of the course, both ends included.
  const int age = enemy.age[slot];
  if (p < 4) {
    // The heading term is signed by sg, so the turn toward level mirrors between the low and high
    // entries.
    const AgeRule level[] = {{139, 240, Real(-0.015), Real(-0.011) * Real(sg)}};
    ApplyAgeRules(slot, age, level, 1);
  } else {
    // The two ranges overlap in ages 99 to 160.
    const AgeRule level[] = {{59, 160, Real(0), Real(0.003)}, {99, 200, Real(-0.02), Real(0)}};
    ApplyAgeRules(slot, age, level, 2);
  }
  // Every pattern shares this leaving range.
  const AgeRule leave[] = {{439, 540, Real(0.02), Real(0)}};
  ApplyAgeRules(slot, age, leave, 1);
  MoveByHeading(slot);
}

// ---- Hits and destruction ----

void TestHits(int slot) {
  static constexpr int kShotBoxes[2][4] = {{-182, -120, 180, 104}, {-208, -10, 150, 70}};
  static constexpr int kContactBoxes[2][4] = {{-148, -80, 125, 70}, {104, -85, 168, 24}};
  const bool window = enemy.age[slot] >= DamageAge;
  TestCraftHits(slot, kShotBoxes, kContactBoxes, window, window);
}

void Destroy(int slot) {
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  const Real sy = y - cameraY;
  // The box spans x ± 200 and runs from 100 above to 130 below the screen y.
  DestroyRowAt(slot, {3, -1, {x - Real(200), sy - Real(100), x + Real(200), sy + Real(130)}, 880, x, y}, DyingAge,
               2);
  SpawnLifeEndBlasts(slot, 0, kDeathBlasts);
}

// ---- Missile arm ----

struct MissileCycle {
  bool window;  // the launch window: w0 <= age < w0 + nT
  int m;        // the phase within the period
  int k;        // the arm's offset, 0..5
};

MissileCycle CycleOf(int slot, const DifficultyTerms& t) {
  const int age = enemy.age[slot];
  // w0 is 120 for patterns 0 to 3, and 80 from 4 to 7.
  const int w0 = (3 - enemy.pattern[slot] / 4) * 40;
  // Each period is 120 frames with 3 launches, or 90 frames with 4 launches when F = 1.
  const int T = (4 - t.F) * 30;
  const int n = t.F + 3;
  MissileCycle c;
  // Adding 2T keeps the argument positive for ages below w0. For example, F = 0, w0 = 120 and age
  // 140 give 260 mod 120 = 20.
  c.m = ModTrunc(2 * T - w0 + age, T);
  // With F = 0 and w0 = 120, the window covers ages 120 to 479.
  c.window = w0 <= age && age < w0 + n * T;
  c.k = 0;
  if (!c.window) return c;
  // k rises 0 to 4 over m = 0 to 14, holds at 5 for m = 15 to 54, then falls as (70 - m)/3, from 5
  // at m = 55 to 0 at m = 69.
  if (c.m < 15) {
    c.k = c.m / 3;
  } else if (c.m < 55) {
    c.k = 5;
  } else if (c.m < 70) {
    c.k = (70 - c.m) / 3;
  }
  return c;
}

void RunArm(int slot, int missile, const MissileCycle& c) {
  if (!c.window) return;
  // There is one launch per period, at m = 17. The missile is set at the arm, heading π, alive and
  // at age 1.
  if (c.m == 17) {
    PlayEnemySound(LaunchSound);
    enemy.x[missile] = enemy.x[slot] + Real(4);
    enemy.y[missile] = enemy.y[slot] + Real(18);
    enemy.heading[missile] = kPi;
    enemy.alive[missile] = 1;
    enemy.age[missile] = 1;
    enemy.pattern[missile] = 0;
    enemy.lockOnTarget[missile] = -1;
    enemy.targetPlayer[missile] = 1;
  }
  // A young missile drops from the arm with the Beluga.
  if (enemy.age[missile] < 30) enemy.y[missile] = enemy.y[slot] + Real(18);
}

// ---- Drawing ----

void DrawUnderArm(int slot, const MissileCycle& c) {
  const int X = ScreenLeft(slot);
  const int Y = ScreenTop(slot);
  const int f = enemy.flashTimer[slot] % 2;
  const KitImageHandle body = CraftImage(slot, BelugaSpriteSlot);
  // The lower body is drawn first, under the arm and the missile.
  DrawSpriteRectFlash(X - 174, Y - 87, body, f, 0, 232, 349, 406);
  // A 96-alpha copy of the arm cell is drawn only during m < 70 of a window, and only while
  // flashTimer is below 2.
  if (c.window && c.m < 70 && enemy.flashTimer[slot] < 2) {
    drawAlpha = 96;
    drawBlendCode = Alpha;
    KitSetTextureFilter(KitFilterNearest);
    // The offsets are truncated, so k = 5 shifts this copy 2 px right and 7 px down.
    DrawSpriteRectBlendedFlash(Real(X + TruncInt(Real(0.5882352941176471) * Real(c.k)) - 31),
                               Real(TruncInt(enemy.y[slot]) + TruncInt(Real(1.5) * Real(c.k)) - TruncInt(cameraY) + 5),
                               body, f, 350, 312, 474, 332);
    drawAlpha = 255;
  }
}

void DrawOverArm(int slot, const MissileCycle& c) {
  const int X = ScreenLeft(slot);
  const int Y = ScreenTop(slot);
  const int f = enemy.flashTimer[slot] % 2;
  const KitImageHandle body = CraftImage(slot, BelugaSpriteSlot);
  const KitImageHandle plain = stageSpriteImages[BelugaSpriteSlot];
  drawAlpha = 255;
  drawBlendCode = Alpha;
  KitSetTextureFilter(KitFilterNearest);
  // Before the launch, the missile is drawn at the arm, turned by π, with a half-alpha overlay on
  // top.
  if (c.window && c.m < 17) {
    const int mx = X - c.k / 2 - 31;
    const int my = TruncInt(enemy.y[slot]) + c.k / 3 - TruncInt(cameraY) + 8;
    DrawSpriteRotated(mx, my, kPi, stageTextureImages[BelugaTextureSlot], 1, 1, 75, 18);
    drawAlpha = 127;
    DrawSpriteRectBlended(Real(mx), Real(my), plain, 351, 370, 425, 387);
  }
  // The arm moves k px right and down as it swings.
  DrawSpriteRectFlash(X + c.k - 31, Y + c.k + 5, body, f, 350, 291, 474, 311);
  if (c.window && 17 <= c.m && c.m <= 26) {
    const int d = c.m - 17;
    // d = 0 gives alpha 255, d = 5 gives 191 and d = 9 gives 48.
    drawAlpha = TruncInt((Real(1) - Real(0.01) * Real(d * d)) * Real(255));
    drawBlendCode = Additive;
    KitSetTextureFilter(KitFilterBilinear);
    DrawSpriteRectBlended(Real(X - 10), Real(Y + 3), plain, 351, 334, 482, 367);
    drawAlpha = 255;
  }
  const int e = ModTrunc(playFrame, 6);
  // e picks a cell from a grid: column e / 3 and row e mod 3.
  DrawSpriteRectFlash(X - 73, Y + 59, body, f, 350 + 57 * (e / 3), 233 + 20 * (e % 3), 407 + 57 * (e / 3),
                      250 + 20 * (e % 3));
  // The two parts run 4 frames apart. The column flips every 4 frames and the row cycles through 4
  // cells.
  for (int d = 0; d < 2; ++d) {
    const int r = WrapAdd(playFrame, 4 * d);
    const int u = 280 * (ModTrunc(r, 8) / 4);
    const int v = 58 * ModTrunc(r, 4);
    DrawSpriteRectFlash(X - 232 * d + 7, Y - 20 * d - 104, body, f, u, v, u + 280, v + 58);
  }
}

void DrawBeacon(int slot) {
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  drawAlpha = 255;
  const int age = enemy.age[slot];
  // The beacon draws for 2 ages in every 100, and not from DyingAge on. The filter and blend are
  // set even when it returns early.
  if (age % 100 >= 2 || age >= DyingAge) return;
  ApplyBlendCode();
  KitDrawImageRect(ScreenLeft(slot) + 13 + TruncInt(shakeOffsetX), ScreenTop(slot) + 54 + TruncInt(shakeOffsetY),
                   429, 205, 22, 22, numbers5Image, 1, 0);
}

// The body, the missile's smoke and the missile, the arm and the rest.
void DrawBeluga(int n, int slot, int missile, const MissileCycle& c) {
  // The missile and smoke are updated even after the body stops drawing.
  const bool drawn = enemy.age[slot] < DrawEndAge;
  if (drawn) DrawUnderArm(slot, c);
  UpdateSmokePuffs(SmokePerInstance * n + 50, 50, 1);
  if (enemy.alive[missile] > 0) UpdateBelugaMissiles(missile, missile + 1, 1);
  if (drawn) DrawOverArm(slot, c);
  DrawBeacon(slot);
}

// ---- Guns ----

void FireVolley(int slot, int q, const DifficultyTerms& t) {
  // The first volley of each cycle calls FlipEnemyTargetPlayer before aiming.
  if (q == 0) FlipEnemyTargetPlayer(slot);
  const Real ox = enemy.x[slot] - Real(71);
  const Real oy = enemy.y[slot] + Real(67);
  const Real aim = AimAngle(slot, ox, oy - cameraY);
  const Real s = Real(0.3) - Real(0.07) * Real(t.V) - Real(0.2) * Real(t.X) + Real(0.1) * Real(t.E + t.N);
  // A volley has 4 bullets with all terms 0, and 10 with X = 1 alone.
  const int count = 2 * (3 * t.X + t.V - t.E - t.N) + 4;
  // With X = 1, each later volley in the cycle is 0.02 × q faster.
  const Real speed = Real(4.8) + Real(0.9) * Real(t.V) + Real(0.45) * Real(t.F) + Real(0.02) * Real(t.X * q);
  for (int j = 0; j < count; ++j) FireBullet(ox, oy, Real(8), FanAngle(aim, count, j, s), speed, t.X > 0 ? 366 : 51);
}

// Stage 5, Normal to Very Hard: short fans between the volleys.
void FireStage5Fan(int slot, const DifficultyTerms& t) {
  const Real ox = enemy.x[slot] - Real(71);
  const Real oy = enemy.y[slot] + Real(67);
  const Real aim = AimAngle(slot, ox, oy - cameraY);
  // A fan has 3 bullets when N = 0, at aim - 0.44, aim and aim + 0.44, or 1 bullet when N = 1.
  const int count = 3 - 2 * t.N;
  const Real speed = Real(6) - Real(0.6) * Real(t.N) + Real(1.3) * Real(t.V);
  for (int j = 0; j < count; ++j) {
    FireBullet(ox, oy, Real(8), aim - Real(count - 1) * Real(0.22) + Real(0.44) * Real(j), speed, 130);
  }
}

void FireGuns(int slot, const DifficultyTerms& t) {
  const int age = enemy.age[slot];
  // G is 92 with N = E = 0, 112 with N = 1, and 132 with E = 1.
  const int G = 92 + 20 * (t.N + 2 * t.E);
  // Even patterns start firing at age 120 and odd ones at 70. Firing runs for five G-frame cycles.
  const int g0 = 120 - 50 * ModTrunc(enemy.pattern[slot], 2);
  if (!(g0 <= age && age < g0 + 5 * G)) return;
  const int q = ModTrunc(2 * G - g0 + age, G);
  // Volleys come every 6 frames: q = 0 to 24 gives 5 volleys, or 4 volleys when E = 1.
  if (q < 6 * (5 - t.E) && q % 6 == 0) FireVolley(slot, q, t);
  // These four fans fall between the volleys, at q = 32, 36, 40 and 44.
  if (t.F > 0 && t.E == 0 && t.X == 0 && (q == 32 || q == 36 || q == 40 || q == 44)) FireStage5Fan(slot, t);
}

// ---- Fall and leaving ----

void Fall(int slot) {
  const int age = enemy.age[slot];
  if (age <= DyingAge) return;
  SinkWreck(slot);
  if (age == DyingAge + 1) PlayEnemySound(FallSound);
  RunWreckScript(slot, kFallExplosions, FallExplosionCount, FreeAge, -1);
}

void Leave(int slot) {
  const int age = enemy.age[slot];
  if (!(60 < age && age < DyingAge)) return;
  // The row is freed once the Beluga is past x = -288.
  if (enemy.x[slot] < Real(-288)) {
    enemy.alive[slot] = 0;
    enemy.age[slot] = 0;
  }
  // The target is dropped at x ≤ 0, matching the x > 0 needed to take a lock.
  if (enemy.x[slot] <= Real(0)) {
    ReleaseTarget(slot);
    enemy.lockOnTarget[slot] = -1;
  }
}

void Spawn(int n, int slot, int missile) {
  enemy.hitPoints[slot] = BelugaHitPoints;
  enemy.flashTimer[slot] = 0;
  puffRangeActive[0] = puffRangeActive[1] = 0;
  enemy.targetPlayer[slot] = SideFromHash(ModTrunc(scoreSeed, 36) + ModTrunc(playFrame, 17));
  // The missile row is reset so that RunArm's launch starts it fresh.
  enemy.age[missile] = 0;
  enemy.alive[missile] = 0;
  // All 100 smoke particles of this instance are cleared.
  for (int i = 0; i < SmokePerInstance; ++i) particle.state[SmokePerInstance * n + i] = 0;
  enemySpawnCount += 1;
}

void RunBeluga(int n) {
  const int slot = BeginRow(BelugaFirstRow, n);
  // Instance n's missile uses the row BelugaMissileFirstRow + n.
  const int missile = BelugaMissileFirstRow + n;
  const DifficultyTerms t = SecondGenerationTerms();

  if (enemy.age[slot] == 0) Spawn(n, slot, missile);
  if (enemy.age[slot] >= LockAge && enemy.hitPoints[slot] > 0 && enemy.x[slot] > Real(0)) {
    TakeLockOnTarget(slot, BelugaLockSize);
  }
  Fly(slot);
  if (enemy.age[slot] >= LockAge && enemy.age[slot] < DyingAge) {
    RefreshLockPoint(slot, enemy.x[slot] - Real(12), enemy.y[slot] + Real(4) - cameraY);
  }
  if (enemy.hitPoints[slot] > 0) {
    TestHits(slot);
    if (enemy.hitPoints[slot] <= 0) Destroy(slot);
  }

  // The cycle is computed once, after Fly, so the arm, the drawing and the launch all see the same
  // m and k.
  const MissileCycle c = CycleOf(slot, t);
  RunArm(slot, missile, c);
  DrawBeluga(n, slot, missile, c);
  FireGuns(slot, t);

  // Fall and Leave read the advanced age.
  AdvanceAge(slot);
  Fall(slot);
  Leave(slot);
  SettleFreeRow(slot);
}

}  // namespace

void UpdateBeluga() { WalkRows(BelugaFirstRow, BelugaCount, 1, AnyAlive, RunBeluga, belugaActive); }
