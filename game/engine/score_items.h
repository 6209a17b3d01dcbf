// The score items: base-point items from explosions and cancel-multiplier
// items from cancelled bullets, flying to their side's ring.
#pragma once

#include "game/core/real.h"
#include "game/engine/enemy_bullets.h"

constexpr int ScoreItemsPerSide = 1200;
constexpr int ScoreItemCapacity = 2 * ScoreItemsPerSide;  // slot k of side s at 2k + s
constexpr int ScoreItemClassCount = 10;

// States: 0 free; 1..9999 a base-point item (its age); 10001 and up a
// cancel-multiplier item (10000 + its age).
struct ScoreItemTable {
  int state[ScoreItemCapacity];
  Real x[ScoreItemCapacity];  // play-field x
  Real y[ScoreItemCapacity];  // base-point: play-field y; cancel-multiplier: world y
  Real speed[ScoreItemCapacity];
  Real angle[ScoreItemCapacity];
  Real value[ScoreItemCapacity];  // 0.5, 1, 2, 3 / the multiplier shown
};
extern ScoreItemTable scoreItem;

constexpr int ScoreItemIndex(int k, int side) { return 2 * k + side; }

extern int scoreItemsActive;  // UpdateScoreItems runs while above 0
// Items counted for the stage-clear tally, per side: cancel-multiplier
// classes 0..4, base-point items at 5 + (int)value. The index is bounded to
// 0..9 before use.
extern int scoreItemCounts[2][ScoreItemClassCount];

// A rising base-point item of the value (0.5 to 3) for the side at the
// play-field point, in the side's first free entry below scoreItemLimit;
// none free: no item. Returns its entry or -1.
int SpawnRisingItem(int side, Real x, Real y, Real value);
// Base-point items for the explosion in spawnedSlot (called by SpawnExplosion).
void SpawnBasePointItems();
void UpdateScoreItems();

// Zeroes the ScoreItemTable and scoreItemsActive.
void ClearScoreItemTable();
