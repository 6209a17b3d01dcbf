// The per-game values of the run state that survive continues. The rest of
// the run state is defined with the front end's shared variables.
#include <cstdint>

#include "game/frontend/frontend_state.h"

int64_t bestGameScore[2] = {0, 0};
