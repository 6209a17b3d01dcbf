// Temporary stand-in for the final sequence. Replaced when the ending lands.
#include "game/core/game_state.h"
#include "game/ending/ending.h"
#include "kit/kit.h"

// Replaced when the ending lands: clears the screen and counts its frames.
void RunFinalSequence() {
  sceneFrame += 1;
  KitClearDrawTarget(nullptr);
}
