// Villago, the extra boss's second body, and the craft it launches: the
// entries that the final sequence's driver calls, with the gates it reads.
//
// The driver calls, while the play engine runs (sceneSubFrame >= 20):
// - UpdateVillago while villagoActive > 0, below the explosions while
//   Villago fights and above them (its wreck) once bossPhase >= 3 and
//   bossEndCounter >= 40;
// - RunVillagoBlast while villagoActive > 0 and
//   bossAttackTimers[VillagoBlastTimer] >= 100, right after the first
//   place of UpdateVillago;
// - UpdateLaserBombers while laserBombersActive > 0 and sceneSubFrame > 21,
//   after the enemy bullets and before the HUD.
// Mercurius raises villagoActive and sets row 20's age to 0 at its timeline
// 305; Villago advances bossEndCounter from 1 after its destruction, which
// Mercurius reads (mercurius.h).
#pragma once

// The blast's counter among the bossAttackTimers.
constexpr int VillagoBlastTimer = 10;

// One frame of Villago: flight, hits, phases, weapons, bits and drawing.
void UpdateVillago();
// One frame of the blast (its counter at 100..199).
void RunVillagoBlast();
// One frame of the laser bombers in rows 80..89.
void UpdateLaserBombers();
