// What the files of stage 4 share: the stage's frame numbers, rows and the
// values that pass between the scene, the schedule and the stage's bosses.
#pragma once

#include "game/engine/stage_state.h"

// ---- Values both stage-4 bosses use ----
// Both bosses clear them at their start; stored and hashed with the stage's
// state (stage4_state.cpp).

// N_migrant's second hatch flash (0 off, 1..19 its frames, started by
// writing 1).
extern int bossBulletLevel;
// A spare flag, read by nothing.
extern int bossSpareFlag;
