// The enemy bullet pool: storage for 1200 bullets, of which the first
// enemyBulletLimit are used in a run.
#pragma once

#include "game/core/real.h"

constexpr int EnemyBulletCapacity = 1200;

// EnemyBulletType codes with a name of their own. type / 100 is the row of
// the vanish animation; every code whose remainder by 100 is 99 is a chain
// revenge bullet.
constexpr int CounterFire = 107;
constexpr int CounterFireExtreme = 314;
constexpr int ChainRevenge = 199;

// States: 0 free; 1..999 live (the age); 1000..1017 vanishing; some types
// store other start values. 1020 ends a bullet quietly.
constexpr int BulletVanishState = 1000;
constexpr int BulletQuietEndState = 1020;

struct EnemyBulletPool {
  int state[EnemyBulletCapacity];
  int type[EnemyBulletCapacity];  // an EnemyBulletType code 0..400
  Real angle[EnemyBulletCapacity];  // radians, 0 = right
  Real x[EnemyBulletCapacity];      // play-field x
  Real y[EnemyBulletCapacity];      // world y
  Real speed[EnemyBulletCapacity];
  // The type's parameter. A spawner that does not set it leaves the slot's
  // previous value, which some types rely on. A side taken from it goes
  // through SideOf.
  int param[EnemyBulletCapacity];
  int chainCount[EnemyBulletCapacity];
};
extern EnemyBulletPool enemyBullet;

// Bullets of the pool in use this run: 280 + 90 on Very Hard + 920 on
// Extreme; the score items use the same bound. Both stay within the
// capacities wherever they are assigned.
extern int enemyBulletLimit;
extern int scoreItemLimit;

extern int enemyBulletsActive;   // UpdateEnemyBullets runs while above 0
extern int liveBulletCount;      // live or vanishing bullets seen by the last update
extern int revengeBulletCount;   // live chain revenge bullets seen by the last update
extern int escapedBulletCount;   // bullets that left the field outside a boss fight, over the run
extern int bulletVanishTimer;    // clear requests of ClearEnemyBullets
extern int bulletSuppressTimer;
extern int chainCancelActive;    // set while chain cancels run

// Spawns one bullet into the first free entry below enemyBulletLimit: type,
// position (play-field x, world y), angle and speed, state 1; param keeps the
// entry's previous value (set it through the returned index when the type
// uses one). Sets enemyBulletsActive = 1 and foundIndex (the limit when none
// is free). Returns the entry, or -1 when the pool is full.
int SpawnEnemyBullet(int type, Real x, Real y, Real angle, Real speed);

// Moves, fires, draws, hits and frees every bullet; while enemyBulletsActive.
void UpdateEnemyBullets();
// Runs the clear requests; every stage frame.
void ClearEnemyBullets();

// Zeroes the pool and its per-stage counters (enemyBulletsActive,
// liveBulletCount, revengeBulletCount, bulletVanishTimer,
// bulletSuppressTimer, chainCancelActive). escapedBulletCount is the run
// reset's.
void ClearEnemyBulletPool();
