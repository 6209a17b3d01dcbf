// The EnemyTable: 100 enemy slots, one array per field indexed by slot.
#pragma once

#include "game/core/real.h"

constexpr int EnemySlotCount = 100;

struct EnemyTable {
  int alive[EnemySlotCount];
  int age[EnemySlotCount];
  int hitPoints[EnemySlotCount];
  int flashTimer[EnemySlotCount];
  // One entry more than the slots: index 100 is the boss core's lock target.
  int lockOnTarget[EnemySlotCount + 1];
  int pattern[EnemySlotCount];
  int targetPlayer[EnemySlotCount];
  int killer[EnemySlotCount];
  Real x[EnemySlotCount];
  Real y[EnemySlotCount];
  Real heading[EnemySlotCount];
  Real speed[EnemySlotCount];
};
extern EnemyTable enemy;
