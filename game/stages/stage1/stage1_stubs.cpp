// Temporary stand-in for the stage-1 driver. Replaced when stage 1 lands.
#include "game/core/game_state.h"
#include "game/stages/stage1/stage1_driver.h"
#include "kit/kit.h"

// Replaced when stage 1 lands: clears the screen and counts its frames.
void RunStage1() {
  sceneFrame += 1;
  KitClearDrawTarget(nullptr);
}
