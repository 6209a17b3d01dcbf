// N_migrant, the stage-4 boss: a huge rotor craft that slides in from the
// left, hovers and is fought in three phases, each against one section of
// its body (the lower body, the middle section with the rear rotor, the main
// hull with the front rotor). In its first two phases it launches a flock of
// small units, in its last pairs of heavy units and divers; the units fly on
// two layers of its drawing in rows 13 to 26.
//
// How the stage drives it:
// - the schedule starts the fight at MigrantStartFrame with StartMigrant()
//   (bossActive = 1, setPieceTimer = 0, row 10 readied); the boss sets up
//   everything else on its first call;
// - the scene's layer pass calls UpdateMigrant once a frame while
//   bossActive > 0 (between the boss layers and the large piece); the boss
//   clears bossActive itself in the frame stageClearTimer is 60;
// - the boss calls its unit families itself, twice a frame (layer 0 and
//   layer 1) while bossEndCounter is below 5: the driver never calls them;
// - the boss closes the WARNING overlay (warningTimer 10000 at its frame
//   310), shows the gauge from its frame 563 and, in its destruction, sets
//   bossDefeated, dialogueTimer (95..270), screenBurstTimer, heavy shakes,
//   whiteOverlayTimer, whiteFlashTimer, bossEndCounter (992 on) and
//   stageClearTimer = 1, which the driver turns into the stage clear and the
//   hand-over to stage 5;
// - it writes seaDriftAngle (the scroll angle) at its phase starts and
//   largeEnemyPresent by its attacks.
#pragma once

class StateDigest;

// The stage frame on which the schedule starts the boss.
constexpr int MigrantStartFrame = 15848;

// The schedule's start: bossActive = 1, setPieceTimer = 0, row 10 with age
// 0, no lock-on target and alive 0.
void StartMigrant();
// One frame of the boss (update and drawing, with its units).
void UpdateMigrant();

// The units of phases 0 and 1, and the heavy units and divers of phase 2, on
// one layer (0 back, 1 front): rows 13 to 26 whose age is above 0 and whose
// pattern mod 10 is the layer. Called by the boss only.
void UpdateMigrantUnits(int layer);
void UpdateMigrantHeavyUnits(int layer);

// Zeroes the boss's own values and the two stage-4 boss values stored here
// (the object reset).
void ClearNmigrantState();
// Adds them to the state digest.
void HashNmigrantState(StateDigest& digest);
