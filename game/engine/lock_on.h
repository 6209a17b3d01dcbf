// The lock-on targets that enemies hold and the options lock on to, and the
// placing of the options.
#pragma once

#include "game/core/real.h"

constexpr int LockOnTargetCapacity = 40;

// Lock-on target numbers (EnemySlot.lockOnTarget, Player.optionLockTarget,
// Player.fullLockTarget, ...) are checked against 0..39 and inUse before any
// access: they may be -1, -2 or stale.
struct LockOnTargetTable {
  int inUse[LockOnTargetCapacity];          // 1 = held by an enemy
  int seenThisFrame[LockOnTargetCapacity];  // refreshed by the holder every frame
  Real x[LockOnTargetCapacity];             // play-field position
  Real y[LockOnTargetCapacity];
  int size[LockOnTargetCapacity];  // 80..1000: larger targets lock from farther and faster
};
extern LockOnTargetTable lockOnTarget;

// The two look requests of a side, raised by its options in a frame: a
// locked target well above / well behind the ship. Cleared at the start of
// the side's step.
extern int lookUpRequest[2];
extern int lookBackRequest[2];

inline bool IsLockOnTarget(int index) {
  return index >= 0 && index < LockOnTargetCapacity && lockOnTarget.inUse[index] > 0;
}

// Places the options of the side in currentPlayer round its ship (Zozuve,
// Zuro); nothing for Zezu.
void PlaceLaunchPoints();

void ClearLockOnTargetTable();
