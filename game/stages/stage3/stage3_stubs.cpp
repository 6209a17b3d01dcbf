// Temporary stand-in for the stage-3 driver. Replaced when stage 3 lands.
#include "game/core/game_state.h"
#include "game/stages/stage3/stage3.h"
#include "kit/kit.h"

// Replaced when stage 3 lands: clears the screen and counts its frames.
void RunStage3() {
  sceneFrame += 1;
  KitClearDrawTarget(nullptr);
}
