// Temporary stand-ins for the scenes of the front end: each clears the
// screen and counts its frames. Replaced when the front end lands.
#include "game/core/game_state.h"
#include "game/core/pacing.h"
#include "game/frontend/scenes.h"
#include "kit/kit.h"

namespace {

[[maybe_unused]] void RunEmptyScene() {
  sceneFrame += 1;
  KitClearDrawTarget(nullptr);
}

}  // namespace

