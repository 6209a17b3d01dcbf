// Temporary stand-ins for play-engine operations that are not written yet.
// Replaced when the play engine lands.
#include "game/frontend/scenes.h"
