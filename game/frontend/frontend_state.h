// The front end's own counters; the run state it starts from is in
// game/core/run_state.h, the scene counters that play resets (frontEndFrame,
// continueFrame) in game/core/game_state.h.
#pragma once

#include "game/core/game_state.h"
#include "game/core/run_state.h"

// The front-end screens' free-running animation counter.
extern int menuAnimFrame;

