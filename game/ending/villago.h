// Villago, the extra boss's second body, with its six bits, its blast and the
// laser bombers it launches: the entries that the final sequence's driver
// calls, the gates it reads and the values that pass between Villago and
// Mercurius.
//
// The driver calls, while the play engine runs (sceneSubFrame >= 20):
// - UpdateVillago while villagoActive > 0: below the explosions while
//   Villago fights, above them (its wreck) once bossPhase >= 3 and
//   bossEndCounter >= 40 (each gate read at its own place in the frame);
// - RunVillagoBlast while villagoActive > 0 and
//   bossAttackTimers[VillagoBlastTimer] >= 100, right after the first place
//   of UpdateVillago;
// - UpdateLaserBombers while laserBombersActive > 0 and sceneSubFrame > 21,
//   after UpdateEnemyBullets and before the HUD.
//
// What passes between Villago and Mercurius:
// - Mercurius sets the 165000 gauge (bossGauge, bossGaugeMax) at its
//   timeline 280 and at 305 raises villagoActive with row 20's age at 0;
//   its first call has set bossCounters[1] to 0, so Villago's next call is
//   its spawn frame. Nothing lowers villagoActive.
// - Villago reads Mercurius's row 10 (x, y) and, in scratchReal13, this
//   frame's hover offset of its hull (the wreck docks from its death clock
//   210 on), and the age and y of the missiles in rows 90..93.
// - Villago's attack H sets bossAttackTimers[5] to 1, which starts
//   Mercurius's missile-bay cycle; Mercurius counts that counter up every
//   frame (Villago does not) and restarts or stops it. Attack H loads
//   missile n (row 89 + n) by setting its age to 1; a laser bomber linked to
//   a falling missile sets its age to 10000 (its explosion).
// - Villago's destruction sets bossEndCounter to 1 and Villago counts it up
//   every frame; Mercurius breaks apart on it and moves it on from 249 to
//   992.
// - Villago writes: bossPhase (0..2 fighting, 3 destroyed), bossFightActive
//   (1 from the end of its entry), sceneSubFrame = 20000 at the end of its
//   entry, the difficulty flags and enemyBulletLimit on its spawn frame
//   (everything below Extreme becomes Very Hard; not restored), targetFps and
//   requestedFps during the wreck's flight, mercuriusMissilesActive = 0 on
//   its spawn frame.
#pragma once

class StateDigest;

// The blast's counter among the bossAttackTimers (Extreme, phase 1): 1..39
// the charge inside UpdateVillago, 100..199 RunVillagoBlast.
constexpr int VillagoBlastTimer = 10;

// Flags of the final sequence that Villago reads or writes. villagoActive:
// Villago runs (Mercurius raises it). laserBombersActive: the laser bombers
// fly (raised by each launch, lowered by UpdateLaserBombers after a frame
// without a bomber). mercuriusMissilesActive: Mercurius's released missiles
// fall or explode (Villago's spawn frame lowers it).
extern int villagoActive;
extern int laserBombersActive;
extern int mercuriusMissilesActive;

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
