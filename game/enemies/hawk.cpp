// The Hawk: a large aircraft of stage 4 in rows 95 to 98. It enters from
// beyond the right edge at a slight angle, levels out and brakes to a slow
// cruise across the screen, and speeds up again once past the left part. On
// Easy to Very Hard it fires, in its first one or two cycles, leftward fans
// from two points on its lower front and aimed fans from its middle, turning
// to the other player after each aimed burst; on Extreme aimed pairs and
// rotating triples instead. Shot down, it drops as a wreck for 13 frames
// under a string of explosions. x is a screen x, y a world y.
#include "game/core/assets.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/scene_state.h"

namespace {

constexpr int HawkSpriteSlot = 175;
constexpr int HawkFlashSlot = 176;
constexpr int LightTextureSlot = 35;  // st4_light.png
constexpr int HawkHitPoints = 2300;
constexpr int HawkLockSize = 300;
constexpr int LockAge = 30;
constexpr int ShotAge = 60;  // shot damage counts from here
constexpr int BombAge = 40;  // bomb damage and the end of life from here
constexpr int FireStartAge = 45;
constexpr int WreckEndAge = SecondLifeAge + 13;
constexpr int HawkScore = 680;

// The wreck's explosions, at (x + cameraX + dx, y + dy), with their item counts.
struct WreckExplosion {
  ScriptedExplosion e;
  int count;
};
const WreckExplosion kWreck[] = {
    {{10001, 0, Real(-130), Real(20), PiTimes(0.9), Real(0.0), 0}, 1},
    {{10002, 3, Real(-60), Real(-30), PiTimes(-0.6), Real(0.5), 0}, 0},
    {{10003, 1, Real(169), Real(-2), PiTimes(0.01), Real(0.3), 0}, 1},
    {{10003, 0, Real(-10), Real(70), PiTimes(0.8), Real(0.5), 1}, 0},
    {{10004, 0, Real(200), Real(-128), PiTimes(0.4), Real(0.1), 0}, 1},
    {{10005, 2, Real(10), Real(-60), PiTimes(-0.7), Real(0.7), 0}, 0},
    {{10006, 0, Real(-80), Real(-10), PiTimes(-0.7), Real(0.4), 0}, 0},
    {{10007, 4, Real(120), Real(-50), PiTimes(-0.8), Real(0.6), 0}, 0},
    {{10007, 3, Real(45), Real(-3), PiTimes(0.1), Real(0.3), 1}, 0},
    {{10009, 2, Real(20), Real(20), PiTimes(-0.1), Real(0.7), 1}, 0},
};

// The difficulty terms of the attack cycle.
struct Terms {
  int E, N, VH, X;
  int i;  // fan interval
  int P;  // cycle length
};

Terms FrameTerms() {
  const DifficultyTerms d = SecondGenerationTerms();
  return {d.E, d.N, d.V, d.X, 5 + d.N + 2 * (d.E - d.X), 98 + 2 * (35 * d.X + 20 * d.E - d.V)};
}

// ---- Flight ----

void Fly(int slot, int age) {
  const int pattern = enemy.pattern[slot];
  if (age == 0) {
    enemy.x[slot] = 860;
    enemy.speed[slot] = 4;
    enemy.heading[slot] = pattern == 2 ? Real(3.3455926535897933) : Real(2.937592653589793);
    if (pattern == 1) enemy.y[slot] = 400;
    if (pattern == 2) enemy.y[slot] = 260;
    if (pattern == 3) enemy.y[slot] = 330;
  }
  const Real turn = pattern == 2 ? Real(-0.006) : Real(0.006);
  const AgeRule rules[] = {{29, 75, Real(-0.054), Real(0)}, {30, 65, Real(0), turn}};
  ApplyAgeRules(slot, age, rules, 2);
  const bool wide = pattern == 0;
  if (enemy.x[slot] < Real(wide ? 150 : 140) && enemy.speed[slot] < Real(2.8)) {
    enemy.speed[slot] = enemy.speed[slot] + (wide ? Real(0.02) : Real(0.04));
  }
  MoveByHeading(slot);
}

// ---- Hits and end of life ----

void TestHits(int slot, int age) {
  const Real x = enemy.x[slot];
  const Real sy = enemy.y[slot] - cameraY;
  const bool window = age >= ShotAge;
  TestShotBox(slot, x - Real(180), sy - Real(110), x + Real(64), sy + Real(82), window);
  TestShotBox(slot, x - Real(96), sy - Real(130), x + Real(131), sy + Real(45), window);
  TestShotBox(slot, x - Real(26), sy + Real(37), x + Real(90), sy + Real(100), window);
  TestShotBox(slot, x + Real(128), sy - Real(195), x + Real(245), sy + Real(30), window);
  TestContactBox(x - Real(145), sy - Real(84), x + Real(70), sy + Real(72), slot);
  TestContactBox(x + Real(48), sy - Real(88), x + Real(163), sy + Real(16), slot);
  TestContactBox(x + Real(161), sy - Real(125), x + Real(222), sy - Real(17), slot);
  TestBombs(slot, x, enemy.y[slot], age >= BombAge);
  CountDownFlash(slot);
}

void EndLife(int slot) {
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  const Real sy = y - cameraY;
  enemy.age[slot] = SecondLifeAge;
  runTally += 1;
  DestroyRow(slot, {2, 11, {x - Real(195), sy - Real(135), x + Real(225), sy + Real(95)}, HawkScore, x - Real(20),
                    y + Real(10)});
  const Real ex = x + cameraX;
  const int owner = CreditedSide(slot);
  SpawnExplosionCounted(ex + Real(50), y + Real(20), 0, 2, kHalfPi, Real(1.0), owner, 0);
  SpawnExplosionCounted(ex + Real(-129), y + Real(32), 2, 1, PiTimes(-0.7), Real(0.4), owner, 0);
  SpawnExplosionCounted(ex + Real(60), y + Real(65), 1, 1, PiTimes(0.4), Real(1.3), owner, 0);
  SpawnExplosionCounted(ex + Real(-60), y + Real(60), 1, 1, PiTimes(0.88), Real(0.3), owner, 0);
}

// ---- Drawing ----

void Draw(int slot) {
  const int sx = TruncInt(enemy.x[slot]);
  const int sy = TruncInt(enemy.y[slot]) - TruncInt(cameraY);
  const int age = enemy.age[slot];
  const int t = playFrame % 90;
  const int flashTimer = enemy.flashTimer[slot];
  const KitImageHandle body =
      FlashImage(stageSpriteImages[HawkSpriteSlot], stageSpriteImages[HawkFlashSlot], flashTimer);
  const int flash = flashTimer % 2;
  DrawSpriteRectFlash(sx - 197, sy - 32, body, flash, 0, 636, 401, 751);
  DrawSpriteRectFlash(sx + 231, sy - 49, body, flash, 402, 637, 447, 652);

  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  drawAlpha = 255;
  if (t / 2 == 37) DrawSpriteRectBlended(Real(sx - 80), Real(sy - 78), numbers5Image, 489, 205, 511, 227);

  const int a = age % 2;
  const int b = (age % 8) / 2;
  DrawSpriteRectFlash(sx - 177, sy - 191, body, flash, 407 * a, 159 * b, 407 * a + 407, 159 * b + 159);

  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  if (t < 5) {
    Real level = Real(5 - t) * Real(0.28);
    level = level * level;
    if (level > Real(1)) level = Real(1);
    drawAlpha = TruncInt(Real(255) * level);
    const KitImageHandle light = stageTextureImages[LightTextureSlot];
    DrawSpriteRectBlended(Real(sx + 64), Real(sy - 160), light, 3, 242, 296, 255);
    DrawSpriteRectBlended(Real(sx + 198), Real(sy - 166), light, 298, 231, 322, 255);
  }
  drawAlpha = 255;
  if (t / 2 == 37) {
    DrawSpriteRectBlended(Real(sx + 108), Real(sy - 13), numbers5Image, 459, 205, 481, 227);
    DrawSpriteRectBlended(Real(sx + 50), Real(sy - 37), numbers5Image, 429, 205, 451, 227);
  }
}

// ---- Attacks ----

// The leftward fans of the two front points (not on Extreme).
void FireFans(int slot, int age, int f, const Terms& T) {
  if (!(age >= FireStartAge && age < (2 - T.E) * T.P + FireStartAge && f < (5 - T.E) * T.i && f % T.i == 0 &&
        enemy.x[slot] > Real(150))) {
    return;
  }
  const int n = 2 - T.N - T.E;
  const Real speed = Real(5.65) + Real(0.85) * Real(T.VH) - Real(0.4) * Real(T.N) - Real(0.8) * Real(T.E);
  for (int g = 0; g < 2; ++g) {
    const int w = 1 - g;
    const Real px = enemy.x[slot] - Real(169) + Real(91 * g);
    const Real py = enemy.y[slot] + Real(18) + Real(52 * g);
    for (int j = 0; j < n; ++j) {
      const Real angle = Real(2.9530970943744053) + Real(0.3) * Real(n - 1) - Real(0.6) * Real(j) -
                         Real(0.08) * (Real(g) - Real(0.5)) + Real(0.05) * Real(w) * Real(1 - T.N - T.E);
      FireBulletParam(px, py, Real(4), angle, speed, 130, 118);
    }
  }
}

// The aimed pairs of the two front points (Extreme).
void FireAimedPairs(int slot, int age, const Terms& T) {
  if (!(age >= FireStartAge && age % T.i == 0 && enemy.x[slot] > Real(250))) return;
  for (int g = 0; g < 2; ++g) {
    const Real px = enemy.x[slot] - Real(169) + Real(91 * g);
    const Real py = enemy.y[slot] + Real(18) + Real(52 * g);
    const Real a = AimAngle(slot, px, py - cameraY);
    FireBullet(px, py, Real(5), a - Real(0.46), Real(6.86), 304);
    FireBullet(px, py, Real(5), a + Real(0.46), Real(6.86), 304);
  }
}

// The aimed fans from the middle (not on Extreme): a burst of m shots that
// aims at its first shot and then turns the Hawk to the other player.
void FireAimedFans(int slot, int age, int f, const Terms& T) {
  const int q = T.P / 3;
  const int m = 5 - 2 * T.E;
  if (!(q <= f && f < q + 4 * m && (f - q) % 4 == 0 && age < (2 - T.E) * T.P + FireStartAge &&
        enemy.x[slot] > Real(150))) {
    return;
  }
  const int h = (f - q) / 4;
  const Real px = enemy.x[slot] + Real(38) + Real(19 * h / m);
  const Real py = enemy.y[slot] + Real(12) - Real(6 * h / m);
  const int k = slot - HawkFirstRow;
  if (h == 0) {
    hawkAimAngle[k] = AimAngle(slot, px, py - cameraY);
    FlipEnemyTargetPlayer(slot);
  }
  const int u = 3 + 2 * (T.VH - T.N);
  const Real v = Real(0.21) - Real(0.02) * Real(T.VH);
  const Real speed = Real(5.12) + Real(0.6) * Real(T.VH) - Real(0.4) * Real(T.N) - Real(0.8) * Real(T.E);
  for (int e = 0; e < u; ++e) {
    FireBulletParam(px, py, Real(10), hawkAimAngle[k] + Real(u - 1) * v - Real(2 * e) * v, speed, 30, 10);
  }
}

// The rotating triples of three middle points (Extreme).
void FireTriples(int slot, int age) {
  const int r = (age + 23) % 36;
  if (!(age >= 85 && r % 3 == 0 && r < 12 && enemy.x[slot] > Real(280))) return;
  for (int e = 0; e < 3; ++e) {
    const Real angle = Real(0.016) * Real(sceneFrame) + kTwoPi * Real(e) / Real(3);
    FireBulletParam(enemy.x[slot] + Real(38 + 6 * e), enemy.y[slot] + Real(12 - 2 * e), Real(18), angle, Real(5.1),
                    368, 100 * enemy.targetPlayer[slot] + r / 3);
  }
}

void Attack(int slot) {
  const int age = enemy.age[slot];
  if (age >= SecondLifeAge) return;
  const Terms T = FrameTerms();
  const int f = (age - FireStartAge + T.P) % T.P;
  if (T.X == 0) {
    FireFans(slot, age, f, T);
    FireAimedFans(slot, age, f, T);
  } else {
    FireAimedPairs(slot, age, T);
    FireTriples(slot, age);
  }
}

// ---- Wreck ----

void RunWreck(int slot) {
  const int age = enemy.age[slot];
  if (age <= SecondLifeAge) return;
  enemy.y[slot] = enemy.y[slot] + Real(0.09) * Real(age - SecondLifeAge);
  const Real bx = enemy.x[slot] + cameraX;
  const Real by = enemy.y[slot];
  bool first = true;
  for (const WreckExplosion& w : kWreck) {
    if (w.e.age != age) continue;
    SpawnExplosionCounted(bx + w.e.dx, by + w.e.dy, w.e.kind, w.count, w.e.angle, w.e.speed, CreditedSide(slot),
                          w.e.noByproducts);
    if (first && age == SecondLifeAge + 3) PlayEnemySound(10);
    first = false;
  }
  if (age == WreckEndAge) {
    enemy.alive[slot] = 0;
    enemy.age[slot] = 0;
  }
}

void RunHawk(int k) {
  const int slot = BeginRow(HawkFirstRow, k);
  const int startAge = enemy.age[slot];
  if (startAge == 0) {
    enemy.targetPlayer[slot] = k % 2;
    hawkAimAngle[k] = kPi;
    enemySpawnCount += 1;
    enemy.hitPoints[slot] = HawkHitPoints;
    enemy.flashTimer[slot] = 0;
  }
  if (startAge >= LockAge && enemy.x[slot] >= Real(-10) && enemy.hitPoints[slot] > 0) {
    TakeLockOnTarget(slot, HawkLockSize);
  }
  Fly(slot, startAge);
  if (startAge >= LockAge) RefreshLockPoint(slot, enemy.x[slot], enemy.y[slot] + Real(2) - cameraY);
  if (enemy.hitPoints[slot] > 0) {
    TestHits(slot, startAge);
    if (enemy.hitPoints[slot] < 1 && startAge >= BombAge) EndLife(slot);
  }
  Draw(slot);
  Attack(slot);

  AdvanceAge(slot);
  RunWreck(slot);
  if (enemy.x[slot] < Real(-10)) ReleaseTarget(slot);
  if (enemy.x[slot] < Real(-270)) DropRow(slot);
  SettleFreeRow(slot);
}

}  // namespace

void UpdateHawk() { WalkRows(HawkFirstRow, HawkCount, 1, AnyAlive, RunHawk, hawkActive); }
