// The power-up items.
#pragma once

#include "game/core/real.h"

constexpr int ItemCapacity = 8;

enum ItemKind : int {
  PowerUp = 0,
  BombItem = 1,
  MaxPower = 2,
  OneUp = 3,
  Bonus1000 = 4,   // only the look of a collected item that paid points
  Bonus10000 = 5,  // likewise
};

struct ItemTable {
  int state[ItemCapacity];  // 0 free; 1..4999 flying (age); 5000..5104 collected
  int kind[ItemCapacity];   // an ItemKind
  Real x[ItemCapacity];     // play-field x
  Real y[ItemCapacity];     // world y
  Real angle[ItemCapacity];
  Real speed[ItemCapacity];
};
extern ItemTable item;

extern int itemsActive;  // raised by every spawn; UpdateItems runs while above 0

void UpdateItems();

// Zeroes the ItemTable (the run reset); itemsActive is the object reset's.
void ClearItemTable();
