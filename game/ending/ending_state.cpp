// Storage of the tables of the final sequence and the extra boss, with their
// clear and their digest.
#include "game/core/state_digest.h"
#include "game/ending/ending.h"

void ClearEndingState() {}

void HashEndingState(StateDigest&) {}
