// Storage of the tables of stage 5, with their clear and their digest.
#include "game/core/state_digest.h"
#include "game/stages/stage5/stage5.h"

void ClearStage5State() {}

void HashStage5State(StateDigest&) {}
