// JetBlower, the stage-3 boss: a huge aircraft that flies in from behind the
// players, overtakes them and cruises in the right half of the field. Only
// its nose can be hit. It fights three phases on one gauge, launches small
// jet units from its racks, and after its third defeat runs a long death
// sequence whose final explosion starts the stage clear.
//
// How the stage drives it:
// - the scene starts the fight with StartJetBlower() (bossActive 1,
//   setPieceTimer 0, row 10 fresh and not alive; the boss sets everything
//   else up on its first call); the scene plays the engine sounds itself;
// - the driver calls UpdateJetBlower first among its families while
//   bossActive > 0; the boss clears bossActive itself on the frame it sets
//   stageClearTimer to 1;
// - the scene's backdrop reads the flare clock bossCounters[JetBlowerFlareClock]
//   (0 until phase 1 is 30 frames old, then counting) and bossAuxReal (the
//   approach phase, which the boss rounds once when the flare clock is 20);
// - the death sequence sets bossDefeated, dialogueTimer (death frames
//   95..310), screenBurstTimer, whiteOverlayTimer, whiteFlashTimer, the final
//   explosion counter bossEndCounter (992 and on) and stageClearTimer = 1,
//   which the driver turns into the stage clear and the hand-over;
// - after the final explosion the driver keeps the end smoke rising: its
//   gated call {JetBlowerEndSmokeGate, EmitJetBlowerEndSmoke} between the
//   flying types and the stage clear. The smoke takes set-piece particles 40
//   to 109 (the scene's jet streaks keep 0 to 39); the boss zeroes all 120
//   timers on its first call.
#pragma once

#include "game/core/real.h"

class StateDigest;

// The bossCounters elements that the stage reads.
constexpr int JetBlowerFlareClock = 1;  // the lens flare's clock, also the scene's backdrop clock
constexpr int JetBlowerDeathClock = 3;  // frames since the destruction

// The start of the fight (the scene, at its boss frame).
void StartJetBlower();

// One frame of the fight: movement, hits, units, volleys, drawing, death.
void UpdateJetBlower();

// The end smoke of the driver: the gate (the boss destroyed, its final
// explosion running, the death clock below 440 and no stage clear yet) and
// the call, which grows the block of puffs by one a frame up to 70.
int JetBlowerEndSmokeGate();
void EmitJetBlowerEndSmoke();

// A block of smoke and flame puffs in the set-piece particles start ..
// start + count - 1: each idle entry starts a puff near the play-field point
// (x, world y), each running one rises, shrinks, fades and is drawn
// additively. No entry is ever freed here. kind 0 large, bright and fast,
// 1 small, dim and slow.
void EmitJetBlowerSmoke(int start, int count, int kind, Real x, Real y);

// Zeroes the boss's own state (the object reset).
void ClearJetBlowerState();
// Adds it to the state digest.
void HashJetBlowerState(StateDigest& digest);
