// Temporary stand-in for the stage-2 driver. Replaced when stage 2 lands.
#include "game/core/game_state.h"
#include "game/stages/stage2/stage2.h"
#include "kit/kit.h"

// Replaced when stage 2 lands: clears the screen and counts its frames.
void RunStage2() {
  sceneFrame += 1;
  KitClearDrawTarget(nullptr);
}
