// What the files of stage 4 share: the stage's frame numbers, rows and the
// values that pass between the scene, the schedule and the stage's bosses.
#pragma once

#include "game/engine/stage_state.h"

// ---- Values both stage-4 bosses use ----

// N_migrant's second hatch flash (0 off, 1..19 its frames); the mid-boss
// clears it at its start. Stored with N_migrant (nmigrant.cpp).
extern int bossBulletLevel;
// Cleared by both stage-4 bosses at their start and read by nothing here.
// Stored with N_migrant (nmigrant.cpp).
extern int bossSpareFlag;
