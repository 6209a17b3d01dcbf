// Storage of the tables of stage 4, with their clear and their digest.
#include "game/core/state_digest.h"
#include "game/stages/stage4/stage4.h"

void ClearStage4State() {}

void HashStage4State(StateDigest&) {}
