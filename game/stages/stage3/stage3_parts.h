// What the files of stage 3 share: the stage's frame numbers, rows and the
// values that pass between the scene, the schedule and the stage's bosses.
#pragma once

#include "game/engine/stage_state.h"

// ---- The mid-boss Camelo ----

// The stage frame on which the schedule starts Camelo (StartCamelo, after
// the four carrier Marlins in rows 95 to 98 with patterns 10 to 13).
constexpr int CameloStartFrame = 9240;
