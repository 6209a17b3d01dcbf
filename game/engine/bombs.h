// The BombTable: the four bombs in flight or exploding, with their trail
// puffs, rings and blast debris.
#pragma once

#include "game/core/real.h"
#include "game/engine/boss_state.h"

constexpr int BombCount = 4;
constexpr int BombTrailPuffsPerBomb = 30;
constexpr int BombRingsPerBomb = 8;
constexpr int BombDebrisPerBomb = 5;
constexpr int BombTrailPuffCapacity = BombCount * BombTrailPuffsPerBomb;  // 120, index 30b + k
constexpr int BombRingCapacity = BombCount * BombRingsPerBomb;            // 32, index 8b + k
constexpr int BombDebrisCapacity = BombCount * BombDebrisPerBomb;         // 20, index 5b + k

struct BombTable {
  int state[BombCount];  // 0 free, 1 launch, 2..99 flying, 100..200 blast, 200 freed
  Real x[BombCount];     // play-field x
  Real y[BombCount];     // world y
  Real angle[BombCount];
  Real speed[BombCount];
  int blastRadius[BombCount];  // 380 Zozuve, 480 Zezu, 560 Zuro, 780 a boss's bomb
  int flightAge[BombCount];    // 1 at launch
  int braking[BombCount];
  Real muzzleX[BombCount];  // 30 pixels ahead of the launch point
  Real muzzleY[BombCount];
};
extern BombTable bomb;

struct BombTrailPuffTable {
  int state[BombTrailPuffCapacity];  // 0 free, else its age
  Real x[BombTrailPuffCapacity];
  Real y[BombTrailPuffCapacity];  // world y
  Real speed[BombTrailPuffCapacity];
  Real angle[BombTrailPuffCapacity];
};
extern BombTrailPuffTable bombTrailPuff;

struct BombRingTable {
  int state[BombRingCapacity];  // 0 free, else its age
  Real x[BombRingCapacity];
  Real y[BombRingCapacity];  // world y
};
extern BombRingTable bombRing;

struct BombDebrisTable {
  int age[BombDebrisCapacity];
  Real x[BombDebrisCapacity];
  Real y[BombDebrisCapacity];
  Real speed[BombDebrisCapacity];
  Real angle[BombDebrisCapacity];
  Real spin[BombDebrisCapacity];
};
extern BombDebrisTable bombDebris;

extern int bombActive;  // 1 while any bomb runs; no new launch while set
// The side credited with bomb kills; 2 = a boss's own bomb, credited to
// nobody (no score, no items, no write into the PlayerTable).
extern int bombOwner;

// The bomb launch of a side: one bomb less, and the first 4 - pilot slots of
// the BombTable start.
void LaunchBomb(int side);
// A boss's own bomb (owner 2, launched from bossBombX, bossBombY): the boss
// is invulnerable until the bomb ends; the first slot of the BombTable starts.
void LaunchBossBomb();

// Flight, blast, trail, rings and debris of every bomb; while bombActive.
void UpdateBombs();

// Zeroes the bombs with their effects, bombActive and bombOwner.
void ClearBombTable();
