// The EnemyTable: 100 enemy slots, one array per field indexed by slot, and
// the hit tests that every enemy type calls.
//
// Rows are not allocated: each enemy type owns fixed rows and the spawn
// schedules write them. In the stages row 10 holds the core of the boss or
// mid-boss; in the final sequence row 20 holds the extra boss's core.
#pragma once

#include "game/core/real.h"

constexpr int EnemyCapacity = 100;
constexpr int EnemySlotCount = EnemyCapacity;

// Shared values of EnemySlot.age.
constexpr int SecondLifeAge = 10000;  // second life or wreck phase starts
constexpr int DyingAge = 20000;       // destroyed; the row is freed at 20001

struct EnemyTable {
  int alive[EnemyCapacity];  // 0 free; above 0 the owner runs it (Sparrow 1, 2; RoadRunner 3)
  int age[EnemyCapacity];
  int hitPoints[EnemyCapacity];
  int flashTimer[EnemyCapacity];
  // One entry more than the slots: index 100 (bossCoreLockTarget) is the
  // lock-on target mirrored from the boss core. Every entry may be -1 or
  // stale; readers check it against 0..39 and inUse before use.
  int lockOnTarget[EnemyCapacity + 1];
  int pattern[EnemyCapacity];
  int targetPlayer[EnemyCapacity];  // side aimed at, 0 or 1
  int killer[EnemyCapacity];        // side credited with the destruction; outside 0..1 nobody
  Real x[EnemyCapacity];            // play-field or world x, as the type keeps it
  Real y[EnemyCapacity];            // world y
  Real heading[EnemyCapacity];      // radians, 0 = right
  Real speed[EnemyCapacity];
};
extern EnemyTable enemy;

// enemy.lockOnTarget[100], the boss core's lock-on target.
constexpr int BossCoreLockTargetIndex = EnemyCapacity;
extern int& bossCoreLockTarget;

// The hit ring round the extra boss's core: sector k covers 18k..18(k+1)
// degrees. Set by the circle helpers (70) and TouchPlayers (90).
constexpr int HitRingSectorCount = 20;
extern int hitRing[HitRingSectorCount];

// Hit helpers: inputs and results through the EngineScratch cells and killer.
// The shot helpers test the box paramX, paramY, paramX2, paramY2 (play field)
// for currentSlot and leave hitResult, damageOut and killer.
void HitByNormalShots();
void HitByLockShots();
// The same against the circle of radius paramRadius round (paramX, paramY);
// they also set hitRing and hitSector.
void HitByNormalShotsCircle();
void HitByLockShotsCircle();
// The same box tests for a hazard that is no enemy row (currentSlot is not
// read): the shots in the box are used up as on a hit and hitResult and
// damageOut are left, but nobody is named killer, no lock-on target is
// marked and no boss hit is counted.
void HitByNormalShotsNoRow();
void HitByLockShotsNoRow();
// Body contact: hitResult -1 asks for the circle (paramX, paramY, radius
// paramSpeed), anything else for the box. Touching sides are shot down or
// bomb automatically.
void TouchPlayers();
// The bombs against the point paramX (play-field x), paramY (world y).
void HitByBombs();
// Frees the lock-on target of the slot and every option lock on it.
void ReleaseLockOnTarget(int slot);
// In a two-player game switches the slot's targetPlayer to the other side.
void FlipEnemyTargetPlayer(int slot);

// Zeroes every slot (lockOnTarget -1, all 101 entries) and the hit ring.
void ClearEnemyTable();
