// The parts of the small enemies' routine shared by its three files: the
// movement patterns with their hidden windows, and the looks, guns and fire
// of the four classes.
#pragma once

#include "game/core/real.h"

// The four classes of kind % 10; any other class is unknown.
constexpr int RabbitClass = 0;
constexpr int ReindeerClass = 1;
constexpr int AstralClass = 2;
constexpr int JacarandaClass = 3;
// The class of a kind code, or -1 for a code outside the four classes.
int SmallEnemyClass(int kind);

// The pattern's rules of this frame for instance n in row slot (age: the age
// at the start of the frame). Pattern 35 replaces the age on its spawn frame.
void RunSmallEnemyPattern(int n, int slot, int age);
// True while the row's pattern hides it (after the move).
bool SmallEnemyHidden(int slot, int age);

// The class draws the row and, in the first life, aims its gun and fires
// (age: the row's age at the start of the frame, as the pattern left it).
void DrawAndFireSmallEnemy(int n, int slot, int age, bool hidden);
