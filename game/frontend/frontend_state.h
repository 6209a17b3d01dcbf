// The front end's own scene counters; the run state they start from is in
// game/core/run_state.h.
#pragma once

#include "game/core/run_state.h"

// The front end's scene counter.
extern int frontEndFrame;
// The continue countdown's frame counter; 0 when play hands over to it.
extern int continueFrame;
// The front-end screens' free-running animation counter.
extern int menuAnimFrame;
