// The stage-level state that every stage shares: the state of the one boss
// or mid-boss on screen.
#pragma once

extern int bossDefeated;  // 1 once the current boss is destroyed
extern int setPieceTimer;  // the current boss's set-piece counter

// Computed first in every frame by each spawn schedule: the low 32 bits of
// the two sides' scores added, and the integer part of the larger
// Player.bulletBasePoints. Read by the hashes (screen shake, items, ...).
extern int scoreSeed;
extern int topMultiplier;
