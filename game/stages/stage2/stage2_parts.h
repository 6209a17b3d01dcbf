// What the files of stage 2 share: the set-piece flag, the rows and the
// values that pass between the scene and the stage's bosses.
#pragma once

#include "game/engine/stage_state.h"

// ---- The hangar, the fortress and Gadget ----

// Stage 2's set-piece flag is stageEventFlag (game/engine/scene_state.h): 1
// while the hangar lies destroyed. Gadget's final explosion sets it, the
// boss's start clears it; the hangar overlays draw the wreck while it is set.

// The ground fortress of the second half holds this row (the last part row).
constexpr int Stage2FortressRow = BossPartLastRow;

// Gadget's wreck counter (a bossCounters element). Once Gadget has ended its
// fight (sceneAuxCounter > 0) and the scenery has reached the hangar, the
// scene sets it to GadgetWreckJump: the wreck then crashes 100 frames later.
constexpr int GadgetWreckCounter = 2;
constexpr int GadgetWreckJump = 1000;
