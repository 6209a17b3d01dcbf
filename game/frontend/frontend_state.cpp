/*
 * Defines the front end's free-running animation counter, starting at zero.
 */
#include "game/frontend/frontend_state.h"

int menuAnimFrame = 0;
