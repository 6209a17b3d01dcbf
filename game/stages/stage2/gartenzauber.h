// Gartenzauber, the stage-2 boss: a gunship with two coaxial rotors, side
// pods with rotary guns, gun turrets, launchers and jaws, fighting three
// phases on one gauge, launching drones in its second phase, and ending in a
// death sequence that starts the stage clear.
//
// How the stage drives it:
// - the scene starts the fight by setting bossActive = 1 and setPieceTimer = 0
//   (the boss resets everything else on its first call);
// - the driver calls UpdateGartenzauber once a frame while bossActive > 0;
//   the boss clears bossActive itself when stageClearTimer reaches 60;
// - the scene reads the boss clock bossCounters[GartenzauberClock] (0 before
//   the fight's frame 30, then counting) to speed up the scroll;
// - the death sequence sets bossDefeated, dialogueTimer (frames 95..270),
//   screenBurstTimer, whiteOverlayTimer, whiteFlashTimer, the final
//   explosion counter bossEndCounter (992 and on) and stageClearTimer = 1,
//   which the driver turns into the stage clear and the hand-over.
#pragma once

class StateDigest;

// The bossCounters element of the boss clock.
constexpr int GartenzauberClock = 0;

// One frame of the fight (update and drawing).
void UpdateGartenzauber();

// Zeroes the boss's own state and its drones' values (the object reset).
void ClearGartenzauberState();
// Adds them to the state digest.
void HashGartenzauberState(StateDigest& digest);
