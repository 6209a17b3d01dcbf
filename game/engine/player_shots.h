// The PlayerShotTable: the normal shots and lock shots of both sides.
//
// 20 rows of 6 shots: shooter h (0, 1 = normal shots of side 0, 1; 2, 3 =
// lock shots of side 0, 1), row r 0..4, slot n 0..5, index (5h + r) x 6 + n.
// Lock-shot row 0 is the centre shot; rows 1..4 belong to options 0..3, and a
// side uses rows 0 .. 4 - pilot.
#pragma once

#include "game/core/real.h"

constexpr int ShotShooterCount = 4;
constexpr int ShotRowsPerShooter = 5;
constexpr int ShotsPerRow = 6;
constexpr int ShotRowCount = ShotShooterCount * ShotRowsPerShooter;  // 20
constexpr int PlayerShotCapacity = ShotRowCount * ShotsPerRow;      // 120

// States: 0 free; 1 launched this frame; 2..199 flying; 200 has hit; 201..203
// hit flash, freed at 204 (Zuro's laser, lock row 0, at 208).
constexpr int ShotHitState = 200;

struct PlayerShotTable {
  int state[PlayerShotCapacity];
  Real x[PlayerShotCapacity];  // play-field position
  Real y[PlayerShotCapacity];
  Real angle[PlayerShotCapacity];  // radians, 0 = to the right
};
extern PlayerShotTable playerShot;

// One speed per row, rewritten at every launch in the row.
struct ShotRowTable {
  Real speed[ShotRowCount];
};
extern ShotRowTable shotRow;

// Index of slot n of row r of shooter h.
constexpr int PlayerShotIndex(int h, int r, int n) { return (ShotRowsPerShooter * h + r) * ShotsPerRow + n; }

// The normal shots of the side in currentPlayer: launch, move, draw, free.
void UpdateNormalShots();
// The lock shots of the side in currentPlayer.
void UpdateLockShots();

// Zeroes the shot table (state, position, angle of all 120 shots).
void ClearPlayerShotTable();
