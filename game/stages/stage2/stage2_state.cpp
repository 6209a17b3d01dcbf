// Storage of the tables of stage 2, with their clear and their digest.
#include "game/core/state_digest.h"
#include "game/stages/stage2/stage2.h"

void ClearStage2State() {}

void HashStage2State(StateDigest&) {}
