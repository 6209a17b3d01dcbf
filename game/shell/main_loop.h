// The entry of the game and its main loop: one pass is one frame. The main
// loop dispatches to the handler of every mode, so it sits in the shell, the
// floor above every other.
#pragma once

#include "game/core/game_state.h"

// A mode handler: one frame of its scene per call.
using ModeHandler = void (*)();
// The handler of each GameMode (index 0..17).
extern ModeHandler modeHandlers[GameModeCount];

// The program's entry: reads the settings, starts the kit, boots and runs the
// main loop. Returns -1 when the kit does not start, else 0 once the loop
// has ended.
int GameMain();
// The boot once the kit has started: the screen mode, the render set-up and
// the boot sequence, which leaves the attract sequence to run.
void BootGame();
// Runs passes while the kit's message pump reports no end.
void RunMainLoop();
// One pass: draw target, input, shakes, the mode's handler, frame-rate meter,
// presentation, pacing, then the quit and soft-reset tests.
void RunMainPass();
// Calls the handler of mode (the attract sequence for any value outside 1..17).
void RunModeHandler(int mode);
