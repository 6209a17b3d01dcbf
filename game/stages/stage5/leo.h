// leo, the large attack helicopter of stage 5's second area, in row 2 (x a
// screen x, y a world y). It rises from below into a hovering box near the
// right edge, fires two turning gun pods and two launchers under its body,
// drops four units (five the second time, rows 90 to 94) that take
// formations and fire lasers at the ships, and after its time limit flies
// off to the upper right. It comes twice: the second appearance starts on
// the frame the first ends (destroyed or gone); the end of the second sets
// sceneAuxCounter to 100000, which starts the boss approach.
//
// What the stage-5 driver, scene and schedule do with it:
// - The schedule, at sceneAuxCounter 6186: row 2 with alive 1, age 0,
//   lockOnTarget -1 and pattern 0, and leoActive raised. leo sets up
//   everything else on its first call.
// - The driver: UpdateLeo among the enemy families while leoActive is above
//   0; after the players, the dialogue and the WARNING banner,
//   UpdateLeoLaser while leoActive is above 0 and extremeFlag is 0; after
//   the enemy bullets, DrawLeoLockMarkers while leoActive is above 0.
// - What the scene reads back: sceneAuxCounter, raised to 100000 (never
//   lowered) 30 frames into the destruction of the second appearance and
//   again when it ends, destroyed or gone.
#pragma once

class StateDigest;

// Raised by the schedule and by the end of the first appearance; lowered by
// leo when an appearance ends.
extern int leoActive;

// One frame of leo and its launched units, drawing included.
void UpdateLeo();
// One frame of the five units' lasers (drawn, and tested against the ships)
// and of their sparks.
void UpdateLeoLaser();
// Draws the lock markers of the five units and advances their timers.
void DrawLeoLockMarkers();

// leo's own values (leo_parts.h), cleared by the object reset and hashed
// with the stage's state.
void ClearLeoState();
void HashLeoState(StateDigest& d);
