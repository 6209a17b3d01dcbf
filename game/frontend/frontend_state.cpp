#include "game/frontend/frontend_state.h"

int frontEndFrame = 0;
int continueFrame = 0;
int menuAnimFrame = 0;
