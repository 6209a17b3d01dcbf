// The Beluga's homing missiles. A Beluga launches one at a time from its arm
// into row 13 + i and runs it every frame, between drawing its body and its
// arm. The missile accelerates to the left while it rides down with its
// Beluga, fires pairs of bullets while young, then homes on its side (never
// on Extreme), trailing smoke. It can be shot down, dies at once in front of
// a firing ship, and explodes with its Beluga. x is a screen x, y a world y.
#include "game/core/assets.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/enemies/large_craft.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_table.h"
#include "game/engine/frame_phases.h"
#include "game/engine/scene_state.h"

namespace {

constexpr int BelugaSpriteSlot = 130;
constexpr int BelugaTextureSlot = 34;
constexpr int MissileHitPoints = 320;
constexpr int DamageAge = 25;
constexpr int PointBlankAge = 17;
constexpr int HomingAge = 30;
constexpr int ExplodingAge = 10000;
constexpr int ShotDownSound = 15;  // expl11.ogg
// The kind of the trail's puffs: any fixed smoke kind of the stage.
constexpr int TrailPuffKind = 0;

// The Beluga instance of the caller, bounded to its two rows.
int Instance() { return instanceIndex < 0 ? 0 : (instanceIndex >= BelugaCount ? BelugaCount - 1 : instanceIndex); }

void TestHits(int r, int age) {
  const Real x = enemy.x[r];
  const Real sy = enemy.y[r] - cameraY;
  const bool window = age >= DamageAge;
  TestShotBox(r, x - Real(60), sy - Real(60), x + Real(60), sy + Real(60), window);
  if (age >= PointBlankAge) ApplyPointBlankRuleNormalFirst(r, x, sy);
  currentSlot = r;
  paramX = x;
  paramY = sy;
  paramSpeed = 20;
  hitResult = -1;
  TouchPlayers();
  if (hitResult == 1) StartFlash(r);
  TestBombs(r, x, enemy.y[r], window);
  CountDownFlash(r);
  if (enemy.hitPoints[r] <= 0 && age >= DamageAge && age < ExplodingAge) {
    enemy.age[r] = ExplodingAge;
    enemy.flashTimer[r] = 0;
    enemy.killer[r] = killer;
    PlayEnemySound(ShotDownSound);
  }
}

void Steer(int r) {
  const int age = enemy.age[r];
  enemy.speed[r] = age < 24 ? Real(0.5) + Real(age * age) * Real(0.01579861111111111) : Real(9.6);
  if (age < HomingAge || extremeFlag > 0) {
    enemy.heading[r] = kPi;
  } else {
    const Real a = AimAngle(r, enemy.x[r], enemy.y[r] - cameraY);
    const Real h = WrapUpThenDown(enemy.heading[r], a);
    enemy.heading[r] = StepToward(h, a, Real(0.01));
  }
  MoveByHeading(r);
}

void DrawMissile(int r) {
  const int age = enemy.age[r];
  const Real x = enemy.x[r];
  const Real y = enemy.y[r];
  const Real heading = enemy.heading[r];
  const int f = enemy.flashTimer[r] % 2;

  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  drawAlpha = 255;
  const int j = framePhaseHalf4;
  const Real w = age < 7 ? Real(80 + 40 * j) : Real(54 + 20 * j);
  const Real h = age < 7 ? Real(13 + 4 * j) : Real(10 + 3 * j);
  const Real L = Real(0.35) * w + Real(40);
  DrawSpriteQuad(x - L * Cos(heading) - w / Real(2), y - L * Sin(heading) - h / Real(2) - cameraY - Real(1),
                 heading + kPi, burner3Image, 0, 0, 0, 0, w, h);

  drawBlendCode = Alpha;
  KitSetTextureFilter(KitFilterNearest);
  const int v = (f == 1 && preDrawnFlashImages > 0) ? 19 : 1;
  const int X = TruncInt(x) - 37;
  const int Y = TruncInt(y) - 8 - TruncInt(cameraY);
  DrawSpriteRotatedFlash(X, Y, heading, stageTextureImages[BelugaTextureSlot], f, 1, v, 75, v + 17);
  if (age < 24) {
    Real glow = Real(0.5) - Real(0.05) * Real(age - 14);
    if (glow > Real(0.5)) glow = Real(0.5);
    drawAlpha = TruncInt(glow * Real(255));
    DrawSpriteRectBlendedFlash(Real(X), Real(Y), CraftImage(r, BelugaSpriteSlot), f, 351, 370, 425, 387);
  }
}

// Pairs of bullets while young: opening out, then closing toward the flight
// direction; on Extreme straight out to both sides.
void FirePairs(int r) {
  const DifficultyTerms t = SecondGenerationTerms();
  const int age = enemy.age[r];
  int end = 56 + 20 * t.F + 30 * t.X - 36 * t.E - 21 * t.N;
  if (end > 86) end = 86;
  if (!(4 <= age && age < end && age < ExplodingAge)) return;
  if ((age - 4) % (2 + t.E + t.N - t.X) != 0) return;
  const Real speed = Real(4.3) + Real(1.4) * Real(t.V) + Real(0.5) * Real(t.F) +
                     Real(t.X) * (Real(0.2) * Real((age - 4) % 7) - Real(1));
  for (int j = 0; j < 2; ++j) {
    const int n = 1 - 2 * j;
    const int X = age - 21 + j;
    const Real angle = Real((1 - t.X) * n * X) * kPi / Real(35) + Real(t.X) * (Real(j) * kPi - kHalfPi) +
                       enemy.heading[r];
    FireBullet(enemy.x[r], enemy.y[r], Real(14), angle, speed, t.X > 0 ? 316 : 123);
  }
}

void SpawnTrail(int r, int index) {
  const Real heading = enemy.heading[r];
  paramOwner = TruncInt(enemy.x[r] - Real(32) * Cos(heading) + cameraX);
  paramIntY = TruncInt(enemy.y[r] - Real(32) * Sin(heading));
  paramSpeed = Real(2.9);
  paramAngle = heading;
  paramScale = 20;
  paramKind = TrailPuffKind;
  SpawnSmokePuff(100 * Instance() + 50 * index, 50, index);
}

void Explode(int r) {
  paramCount = 1;
  SpawnExplosionAt(enemy.x[r] + cameraX, enemy.y[r], 0, enemy.heading[r], enemy.speed[r] / Real(2), killer, 0);
  enemy.alive[r] = 0;
  enemy.age[r] = 0;
}

void RunMissile(int r, int index) {
  currentSlot = r;
  if (enemy.age[r] == 1) {
    enemy.flashTimer[r] = 0;
    enemy.hitPoints[r] = MissileHitPoints;
    enemy.lockOnTarget[r] = -1;
  }
  // Stopped at point blank before its damage age: left where it is.
  if (enemy.hitPoints[r] <= 0) return;
  TestHits(r, enemy.age[r]);
  Steer(r);
  DrawMissile(r);
  FirePairs(r);
  SpawnTrail(r, index);
  if (enemy.x[r] < Real(0)) ReleaseTarget(r);
  AdvanceAge(r);
  if (enemy.y[r] < Real(-40) || enemy.y[r] > Real(600) || enemy.x[r] < Real(-50)) {
    enemy.alive[r] = 0;
    enemy.age[r] = 0;
  }
  // Its Beluga destroyed: it explodes with it.
  if (enemy.age[BelugaFirstRow + Instance()] >= DyingAge && enemy.age[r] < ExplodingAge) enemy.age[r] = ExplodingAge;
  if (enemy.age[r] >= ExplodingAge) Explode(r);
}

}  // namespace

void UpdateBelugaMissiles(int first, int last, int index) {
  if (first < 0) first = 0;
  if (last > EnemyCapacity) last = EnemyCapacity;
  liveCount = 0;
  for (int r = first; r < last; ++r) {
    if (enemy.age[r] >= 1) RunMissile(r, index);
  }
}
