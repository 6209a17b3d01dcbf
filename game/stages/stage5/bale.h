// Bale, the stage-5 mid-boss: a large twin-fuselage aircraft in EnemyTable
// row 10 (rows 11 and 12 hold its two wing lock-on targets) that comes down
// into the upper middle of the screen, hovers there while it fires, charges
// across the screen once an attack cycle, drops missiles from its bays into
// rows 18 to 39, loses its front section with its first life and fights on
// with a second one, and is either destroyed in a long scripted explosion or,
// when its time runs out, climbs away off the top of the screen. Row 10's x
// and y are screen coordinates.
//
// What the stage-5 driver, scene and schedule do with it:
// - StartBale: the schedule's row at stage frame 7070 (midBossActive 1, row
//   10's age 0 and no lock-on target); Bale sets up the rest itself.
// - UpdateBale: the driver's call while midBossActive is above 0 (after the
//   second overlay, before leo). Bale lowers midBossActive itself when it
//   has escaped (above the top, no missile left) or when its final
//   explosions end.
// - What the scene reads back: bossEndCounter 1000 (the second frame of the
//   final explosions) starts the stage's second timeline.
// - What the schedule reads back (gate A): bossCounters[2] (0 unless Bale
//   was destroyed), row 10's age and bossTimeLimit (the age passes the limit
//   once Bale escapes).
// - stageEventFlag: 1 while Bale's missiles fly.
#pragma once

class StateDigest;

// The schedule's row: midBossActive = 1, row 10's age 0 and lockOnTarget -1.
void StartBale();
// One frame of the whole mid-boss: entry, charge, steering, hit tests and
// lives, drawing with its burners and missiles, attacks, the second life,
// the destruction and the final explosions, and the end.
void UpdateBale();

// Bale's own values (bale_parts.h), cleared by the object reset and hashed
// with the stage's state.
void ClearBaleState();
void HashBaleState(StateDigest& d);
