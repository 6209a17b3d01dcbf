// The small enemies: ground vehicles and gun emplacements of rows 54 to 89,
// run by one routine per draw group. Each unit moves by its pattern through
// a warp into the oblique view of the ground, becomes vulnerable once it has
// entered the view, is left as a wreck by its first destruction and leaves a
// crater at its final one.
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/enemies/small_enemy_parts.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/scene_state.h"

namespace {

constexpr int LockSize = 240;
constexpr int FullLockBonus = 1;
constexpr int FirstDeathSound = 15;
constexpr int FinalDeathSound = 13;
constexpr int FirstLifeHitPoints = 140;

// The values of a class: hit points of the first life and of the wreck, base
// points of the first and the final destruction, the cancel box's half
// width and half height, and whether the first destruction cancels bullets.
struct ClassValues {
  int hitPoints, wreckHitPoints;
  int firstBase, finalBase;
  int cancelHalfWidth, cancelHalfHeight;
  bool firstCancels;
};
const ClassValues kClassValues[4] = {
    {140, 100, 100, 200, 58, 40, false},
    {140, 100, 150, 300, 95, 56, false},
    {250, 180, 150, 150, 58, 40, true},
    {600, 380, 250, 200, 58, 40, true},
};

// The draw group of the current walk.
int walkGroup = 0;

// Unknown classes take the Rabbit's values.
const ClassValues& ValuesOf(int cls) { return kClassValues[cls < 0 ? RabbitClass : cls]; }

void SpawnFrame(int n, int slot, int cls) {
  const int hash = ((sceneFrame % 37 + 1) * n + sceneFrame % 8 + scoreSeed % 23);
  enemy.targetPlayer[slot] = SideFromHash(hash);
  smallEnemy.entered[n] = 0;
  smallEnemy.wrecked[n] = 0;
  enemy.flashTimer[slot] = 0;
  enemySpawnCount += 1;
  enemy.hitPoints[slot] = FirstLifeHitPoints;
  enemy.lockOnTarget[slot] = -1;
  if (cls == AstralClass || cls == JacarandaClass) {
    enemy.hitPoints[slot] = kClassValues[cls].hitPoints;
    smallEnemy.routeTime[n] = 0;
  }
}

// The step along the heading, warped into the oblique view of the ground:
// the quarter turns of the heading are squeezed or stretched so that a
// heading straight down travels at 0.8216 radians on screen, and the step
// covers the whole speed across and 3.2/4.2 of it up and down.
void PerspectiveMove(int n, int slot) {
  int d = WrapSub(720, TruncInt(enemy.heading[slot] / kTwoPi * Real(-360))) % 360;
  if (d < 0) d += 360;  // a heading beyond two turns below zero
  const Real a = Real(d) * kTwoPi * Real(0.002777777777777778);
  Real t;
  if (a < kHalfPi) {
    t = a * Real(0.5230468049772049);
  } else if (a < kPi) {
    t = (a - kHalfPi) * Real(1.4769578718927887) + Real(0.8216);
  } else if (a < PiTimes(1.5)) {
    t = (a - kPi) * Real(0.5230468049772049) + kPi;
  } else {
    t = (a - PiTimes(1.5)) * Real(1.4769578718927887) + Real(3.9631926535897932);
  }
  smallEnemy.travelAngle[n] = t;
  const Real c = Cos(t);
  const Real v = (c * c + Real(3.2)) * enemy.speed[slot] * Real(0.23809523809523808);
  enemy.x[slot] = enemy.x[slot] + c * v;
  enemy.y[slot] = enemy.y[slot] + Sin(t) * v;
}

void SetViewOrigin(int slot) {
  const int p = enemy.pattern[slot];
  if (p == 25 || p == 26) {
    smallEnemyViewX = secondLayerX;
    smallEnemyViewY = secondLayerY;
  } else {
    smallEnemyViewX = cameraX;
    smallEnemyViewY = sceneryY;
  }
}

// A crater at the row's ground point, jittered by 0 to 4 pixels by a hash of
// the entry, the instance and the stage frame.
void LeaveCrater(int n, int slot, int cls) {
  const int k = FindFirstFree(groundWreck.age, SmallCraterCount);
  if (k < 0) return;
  const int row = slot;
  // Wrapping 32-bit arithmetic (the build wraps on overflow).
  const int jx = (((k + 21) * (n + 36) + 7) * row + (n + 13) * (n + 3) + 36 * k + sceneFrame % 323) % 50 / 10;
  const int jy = (((k + 51) * (n + 1) + 6) * row + (n + 9) * (n + 4) + 13 * k + sceneFrame % 156) % 50 / 10;
  const Real x = Real(TruncInt(enemy.x[slot]) - TruncInt(smallEnemyViewX)) + smallEnemyViewX - Real(2) + Real(jx);
  const Real y = Real(TruncInt(enemy.y[slot]) - TruncInt(smallEnemyViewY)) + smallEnemyViewY + Real(13) + Real(jy) +
                 Real(8 * (cls / 3));
  PlaceSmallCrater(x, y);
}

// The first or the final destruction of a row (its hit points fell below 1).
void DestroySmallEnemy(int n, int slot, int cls) {
  const bool final = smallEnemy.wrecked[n] != 0;
  const int s = final ? 1 : 0;
  const int cell = cls < 0 ? RabbitClass : cls;
  const ClassValues& v = ValuesOf(cls);
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];

  paramCount = FullLockBonus;
  TestFullLock(slot, FullLockBonus);
  PlayEnemySound(final ? FinalDeathSound : FirstDeathSound);
  if (final) enemyKillCount += 1;
  ReleaseTarget(slot);
  enemy.lockOnTarget[slot] = -1;
  enemy.flashTimer[slot] = 0;
  if (final) enemy.alive[slot] = 0;

  const Real sx = x - smallEnemyViewX;
  const Real sy = y - cameraY - smallEnemyViewY;
  const Real w = Real(v.cancelHalfWidth), h = Real(v.cancelHalfHeight);
  const int count = CancelOnKillWhen(final || v.firstCancels, sx - w, sy - h, sx + w, sy + h);
  ScoreKill(final ? v.finalBase : v.firstBase, count, x - smallEnemyViewX,
            y - smallEnemyViewY - Real(10) + Real(40 * s));

  const Real ex = x - smallEnemyViewX + cameraX;
  if (final || cell == JacarandaClass) {
    SpawnExplosionAt(ex, y - smallEnemyViewY + Real(4), 0, Real(-0.21991148575128555), Real(2.4), killer, 0);
  } else {
    SpawnExplosionCounted(ex, y - smallEnemyViewY, 2, cell / 2, Real(-1.319468914507713), Real(1.4), killer, 0);
  }

  const int p = enemy.pattern[slot];
  if (final && p != 35 && p != 36) LeaveCrater(n, slot, cell);
  if (!final) {
    enemy.hitPoints[slot] = v.wreckHitPoints;
    smallEnemy.wrecked[n] = 1;
  }
}

void RunSmallEnemy(int n) {
  const int slot = BeginRow(SmallEnemyFirstRow, n);
  if (smallEnemy.drawGroup[n] != walkGroup) return;
  const int cls = SmallEnemyClass(smallEnemy.kind[n]);

  if (enemy.age[slot] == 0) SpawnFrame(n, slot, cls);
  RunSmallEnemyPattern(n, slot, enemy.age[slot]);
  const int age = enemy.age[slot];  // pattern 35 replaces it on its spawn frame
  PerspectiveMove(n, slot);
  SetViewOrigin(slot);
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  const Real sx = x - smallEnemyViewX;
  const Real sy = y - cameraY - smallEnemyViewY;

  bool damageable = age >= 18 && (sx < Real(630) || smallEnemy.entered[n] == 1);
  if (damageable && Real(0) < y - smallEnemyViewY && y - smallEnemyViewY < Real(560)) smallEnemy.entered[n] = 1;
  const bool entered = smallEnemy.entered[n] == 1;
  const bool hidden = SmallEnemyHidden(slot, age);

  if (age >= 18 && Real(0) <= sx && sx <= Real(660) && Real(0) <= sy && sy <= Real(480) && !hidden && entered) {
    TakeLockOnTarget(slot, LockSize);
  }
  RefreshLockPoint(slot, sx - Real(1), sy + Real(9));

  if (smallEnemy.wrecked[n] != 0 && (cls == AstralClass || cls == JacarandaClass) &&
      smallEnemy.routeTime[n] < cls * 4 + 8) {
    damageable = false;
  }

  if (enemy.hitPoints[slot] > 0) {
    if (!hidden) {
      TestShotBox(slot, x - Real(80) - smallEnemyViewX, y - Real(30) - cameraY - smallEnemyViewY,
                  x + Real(80) - smallEnemyViewX, y + Real(44) - cameraY - smallEnemyViewY, damageable && entered);
    }
    const Real bombX = x - smallEnemyViewX;
    const Real bombY = y - smallEnemyViewY;
    if (hidden) {
      paramX = bombX;
      paramY = bombY;
    } else {
      TestBombs(slot, bombX, bombY, age >= 15 && entered);
    }
    if (enemy.pattern[slot] == 35) ApplyPointBlankRule(slot, x - cameraX, y - cameraY - sceneryY);
    CountDownFlash(slot);
    if (enemy.hitPoints[slot] < 1 && age >= 15) DestroySmallEnemy(n, slot, cls);
  }

  smallEnemy.odometer[n] = TruncInt(enemy.speed[slot] * Real(100) + Real(smallEnemy.odometer[n]));
  DrawAndFireSmallEnemy(n, slot, age, hidden);
  if (enemy.pattern[slot] == 18 && age == 530) enemy.x[slot] = cameraX - Real(100);

  if (enemy.alive[slot] > 0) {
    AdvanceAge(slot);
    const Real lx = enemy.x[slot] - smallEnemyViewX;
    const Real ly = enemy.y[slot] - smallEnemyViewY - cameraY;
    const Real gy = enemy.y[slot] - smallEnemyViewY;
    const bool outOfSight = lx < Real(0) || lx > Real(660) || ly < Real(0) || ly > Real(480) || hidden;
    if (outOfSight && entered) ReleaseTarget(slot);
    const bool gone = lx < Real(-80) || lx > Real(720) || gy > Real(640) || gy < Real(-80);
    // The target is already released by the test above whenever the row
    // leaves sideways or upward; releasing it again frees nothing.
    if (gone && entered) DropRow(slot);
  }
  SettleFreeRow(slot);
}

}  // namespace

int SmallEnemyClass(int kind) {
  const int cls = kind % 10;
  return (cls >= RabbitClass && cls <= JacarandaClass) ? cls : -1;
}

void UpdateSmallEnemies(int group) {
  if (group < 0 || group >= SmallEnemyGroupCount) return;
  walkGroup = group;
  WalkRows(SmallEnemyFirstRow, SmallEnemyCount, 1, AnyAlive, RunSmallEnemy, smallEnemiesActive[group]);
}
