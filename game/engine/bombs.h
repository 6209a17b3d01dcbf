// The BombTable: the four bombs in flight or exploding.
#pragma once

#include "game/core/real.h"

constexpr int BombCount = 4;

struct BombTable {
  int state[BombCount];  // 0 free, 1 launch, 2..99 flying, 100..200 blast
  Real x[BombCount];
  Real y[BombCount];
  Real angle[BombCount];
  Real speed[BombCount];
  int blastRadius[BombCount];
  int flightAge[BombCount];
  int braking[BombCount];
  Real muzzleX[BombCount];
  Real muzzleY[BombCount];
};
extern BombTable bomb;

extern int bombActive;        // 1 while any bomb runs; no new launch while set
extern int bombOwner;         // the side credited with bomb kills; 2 = a boss's bomb
extern int bossInvulnerable;  // above 0 while a boss's own bomb runs

// The bomb launch of a side: one bomb less, and the first 4 - pilot slots of
// the BombTable start.
void LaunchBomb(int side);
