// Villago, the extra boss's second body, with its six bits, its blast and the
// laser bombers it launches: the entries that the final sequence's driver
// calls, with the gates it reads, and Villago's own clear and digest.
//
// The driver calls, while the play engine runs (sceneSubFrame >= 20):
// - UpdateVillago while villagoActive > 0: below the explosions while
//   Villago fights, above them (its wreck) once bossPhase >= 3 and
//   bossEndCounter >= 40 (each gate read at its own place in the frame);
// - RunVillagoBlast while villagoActive > 0 and
//   bossAttackTimers[VillagoBlastTimer] >= 100, right after the first place
//   of UpdateVillago;
// - UpdateLaserBombers while laserBombersActive > 0 and sceneSubFrame > 21,
//   after the enemy bullets and before the HUD.
//
// What passes between Villago and Mercurius (mercurius.h):
// - Mercurius sets the 165000 gauge at its timeline 280 and at 305 raises
//   villagoActive with row 20's age at 0; its first call has set
//   bossCounters[1] to 0, so Villago's next call is its spawn frame. Nothing
//   lowers villagoActive.
// - Villago reads Mercurius's row 10 (x, y) and mercuriusHover (the wreck
//   docks from its death clock 210 on), and the age and y of the missiles in
//   rows 90..93.
// - Villago's attack H sets bossAttackTimers[MissileBayTimer] to 1, which
//   starts Mercurius's missile-bay cycle, and loads missile n (row 89 + n) by
//   setting its age to 1; a laser bomber linked to a falling missile sets its
//   age to 10000 (its explosion).
// - Villago's destruction sets bossEndCounter to 1 and Villago counts it up
//   every frame; Mercurius breaks apart on it.
// - Villago writes the difficulty flags and enemyBulletLimit on its spawn
//   frame (everything below Extreme becomes Very Hard for the rest of the
//   run; a run-time change, never saved), sceneSubFrame = 20000 at the end
//   of its entry, targetFps and requestedFps during the wreck's flight, and
//   lowers mercuriusMissilesActive and laserBombersActive on its spawn frame.
#pragma once

class StateDigest;

// The blast's counter among the bossAttackTimers (Extreme, phase 1): 1..39
// the charge inside UpdateVillago, 100..199 RunVillagoBlast.
constexpr int VillagoBlastTimer = 10;

// One frame of Villago: its spawn, entry, flight, hits, phases, weapons,
// bits, drawing, hit ring, the blast's charge and the death sequence.
void UpdateVillago();
// One frame of the Extreme blast (its counter at 100..199).
void RunVillagoBlast();
// One frame of the laser bombers in rows 80..89.
void UpdateLaserBombers();

// Villago's own values, cleared by the object reset and hashed with the
// final sequence's state.
void ClearVillagoState();
void HashVillagoState(StateDigest& digest);
