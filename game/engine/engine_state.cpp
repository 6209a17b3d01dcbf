// Storage of the players, lock-on targets, shots, items, bombs and the enemy
// table, with their clears.
#include "game/engine/bombs.h"
#include "game/engine/clear_table.h"
#include "game/engine/enemy_table.h"
#include "game/engine/items.h"
#include "game/engine/lock_on.h"
#include "game/engine/player_shots.h"
#include "game/engine/players.h"
#include "game/engine/slowdown.h"

PlayerTable player;
// currentPlayer starts at 2. SpawnExplosion also uses it as its debris and spark loop counter, so
// after an explosion it holds the last count.
int currentPlayer = 2;

LockOnTargetTable lockOnTarget;
int lookUpRequest[2] = {0, 0};
int lookBackRequest[2] = {0, 0};

PlayerShotTable playerShot;
ShotRowTable shotRow;

ItemTable item;
int itemsActive = 0;

BombTable bomb;
BombTrailPuffTable bombTrailPuff;
BombRingTable bombRing;
BombDebrisTable bombDebris;
int bombActive = 0;
int bombOwner = 0;

EnemyTable enemy;
// bossCoreLockTarget aliases the extra entry at index 100 of enemy.lockOnTarget, so
// ClearEnemyTable resets it together with the slots.
int& bossCoreLockTarget = enemy.lockOnTarget[BossCoreLockTargetIndex];
int hitRing[HitRingSectorCount];

int slowdownLoad = 0;
int joinPromptTimer[2] = {0, 0};
int joinSelectTimer[2] = {0, 0};
int joinCursor[2] = {0, 0};

// Both sides' look-up and look-back requests are cleared together with the lock-on targets.
void ClearLockOnTargetTable() {
  ClearTable(lockOnTarget);
  lookUpRequest[0] = lookUpRequest[1] = 0;
  lookBackRequest[0] = lookBackRequest[1] = 0;
}

void ClearPlayerShotTable() {
  ClearTable(playerShot);
  ClearTable(shotRow);
}

void ClearItemTable() { ClearTable(item); }

// bombActive and bombOwner are reset along with the four bomb tables.
void ClearBombTable() {
  ClearTable(bomb);
  ClearTable(bombTrailPuff);
  ClearTable(bombRing);
  ClearTable(bombDebris);
  bombActive = 0;
  bombOwner = 0;
}

void ClearEnemyTable() {
  ClearTable(enemy);
  // ClearTable leaves 0, which would name slot 0. The loop's <= therefore sets all 101 entries,
  // the boss core's target at index 100 included, to -1.
  for (int slot = 0; slot <= EnemyCapacity; ++slot) enemy.lockOnTarget[slot] = -1;
  for (int& sector : hitRing) sector = 0;
}

// This resets the slowdown load and, for each of the two sides, the join-in prompt timer, select
// timer and cursor.
void ClearSlowdownAndJoinIn() {
  slowdownLoad = 0;
  for (int side = 0; side < 2; ++side) joinPromptTimer[side] = joinSelectTimer[side] = joinCursor[side] = 0;
}
