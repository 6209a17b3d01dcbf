// Temporary stand-ins for the scenes of the front end: each clears the
// screen and counts its frames. Replaced when the front end lands.
#include "game/core/game_state.h"
#include "game/core/pacing.h"
#include "game/frontend/scenes.h"
#include "kit/kit.h"

namespace {

void RunEmptyScene() {
  sceneFrame += 1;
  KitClearDrawTarget(nullptr);
}

}  // namespace

// Replaced when the front end lands.
void RunGameOver() { RunEmptyScene(); }
// Replaced when the front end lands.
void RunEndOfGame() { RunEmptyScene(); }
// Replaced when the front end lands.
void RunPauseMenu() { RunEmptyScene(); }
// Replaced when the front end lands.
void RunContinueCountdown() { RunEmptyScene(); }
// Replaced when the front end lands.
void RunSecondLoopInterlude() { RunEmptyScene(); }
// Replaced when the front end lands.
void RunTutorial() { RunEmptyScene(); }
