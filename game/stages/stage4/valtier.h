// Valtier, the stage-4 mid-boss: a warship of five sections in EnemyTable
// rows 10 to 14 (bow core, hull, stern, aft and midship sections; rows 15 to
// 19 hold their lock-on points) that steams diagonally across the sea. Its
// sections come alive on its own timeline and share one life (the boss
// gauge); once the bow core is gone, or at the latest 3040 frames in, the
// whole hull is the target. Destroyed, it breaks in two and sinks; still
// afloat at stage frame 10810 it stops taking hits and steams off.
//
// What the stage-4 scene and schedule do with it:
// - StartValtier: the schedule's row at stage frame 6410.
// - ValtierRunning / UpdateValtier: the scene's layer pass calls
//   UpdateValtier (between its background layers) while ValtierRunning()
//   is 1, that is while midBossActive equals 1 (not merely above 0).
//   Valtier clears midBossActive itself on the first frame after stage
//   frame 11449, whether it sank or escaped.
// - What the schedule reads back: bossEndCounter (0 until the sinking; 992
//   at its start, then + 1 a frame: above 1000 and from 1061 the ship was
//   destroyed, never after an escape), setPieceTimer (the ship's timeline,
//   0 at stage frame 6410) and enemy.alive of rows 12 to 14 (the stern, aft
//   and midship sections; 0 when not (yet) in play).
// - The ship reads seaDriftAngle (the scene's scroll direction) every frame.
#pragma once

class StateDigest;

// The schedule's row at stage frame 6410: midBossActive = 1, setPieceTimer
// = 0 and row 10 readied (age 0, no lock-on target, alive 0). Valtier sets
// up everything else on its first call.
void StartValtier();
// 1 while the scene runs Valtier (midBossActive equals 1), else 0.
int ValtierRunning();
// One frame of the whole ship: timeline, movement, lock-on, hit tests and
// ends of its sections, drawing, attacks, explosions and sinking.
void UpdateValtier();

// Valtier's own values (valtier_parts.h), cleared by the object reset and
// hashed with the stage's state.
void ClearValtierState();
void HashValtierState(StateDigest& d);
