// What the files of stage 5 share: the entries of the stage's own enemy
// types and set pieces that the driver, the scene and the schedule call, the
// flags they test, and the clear and digest of each owner's values (stored in
// the owner's file, called from stage5_state.cpp). leo has a face of its own
// (leo.h).
#pragma once

#include "game/engine/stage_state.h"

class StateDigest;

// ---- M958: the armoured crawler of the second area (row 2) ----
// The schedule starts it (twice) by writing row 2 (age 0, no lock-on target,
// alive 1, pattern 0, the scenery x and the y of its schedule row) and
// raising m958Active (game/engine/enemy_types.h); the driver calls
// UpdateM958 while that flag is above 0. It lowers the flag itself: 107
// frames after its second kill, or once it has scrolled 290 px above the top.
void UpdateM958();
// One volley of the turret in scratchInt10 at row 2's screen point: every
// shot offset by (offsetX, offsetY) (0, 0 the front row, 369, -180 the rear
// row); speedStep scales the shot speed, 0 adds the ring; stage 0 the front
// row, 1 the rear row. Flips row 2's targetPlayer in a two-player game.
void FireM958Pattern(int offsetX, int offsetY, int speedStep, int stage);
void ClearM958State();
void HashM958State(StateDigest& d);

// ---- Bandicoot: the ground vehicles of the second area (rows 40 to 49) ----
// Raised by the schedule with each group it starts; lowered by
// UpdateBandicoot after a call that found no row alive.
extern int bandicootActive;
// One frame of every Bandicoot (updated and drawn).
void UpdateBandicoot();
// The scene's call, between its deck backdrops: UpdateBandicoot while
// bandicootActive is above 0 and the second timeline (sceneAuxCounter) lies
// between 2600 and 6035 (both excluded); outside that window a Bandicoot is
// neither moved nor drawn.
void RunBandicootOnDeck();
void ClearBandicootState();
void HashBandicootState(StateDigest& d);
