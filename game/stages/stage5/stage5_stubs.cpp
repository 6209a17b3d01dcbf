// Temporary stand-in for the stage-5 driver. Replaced when stage 5 lands.
#include "game/core/game_state.h"
#include "game/stages/stage5/stage5.h"
#include "kit/kit.h"

// Replaced when stage 5 lands: clears the screen and counts its frames.
void RunStage5() {
  sceneFrame += 1;
  KitClearDrawTarget(nullptr);
}
