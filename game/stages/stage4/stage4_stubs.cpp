// Temporary stand-in for the stage-4 driver. Replaced when stage 4 lands.
#include "game/core/game_state.h"
#include "game/stages/stage4/stage4.h"
#include "kit/kit.h"

// Replaced when stage 4 lands: clears the screen and counts its frames.
void RunStage4() {
  sceneFrame += 1;
  KitClearDrawTarget(nullptr);
}
