// The front end's own counters; the run state it starts from is in
// game/core/run_state.h, the scene counters that play resets (frontEndFrame,
// continueFrame) in game/core/game_state.h.
#pragma once

#include "game/core/game_state.h"
#include "game/core/run_state.h"

// The front-end screens' free-running animation counter.
extern int menuAnimFrame;

// The mode of play that a continue or a resume returns to: the stage's mode
// for stages 1..5, the final sequence from 6 on (7 once the extra boss is
// destroyed, which is still the final sequence).
inline int PlayModeOfStage(int stage) { return stage >= 6 ? FinalSequence : ContinueCountdown + stage; }
