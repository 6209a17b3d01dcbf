// Storage of the tables of stage 2, with their clear and their digest.
#include "game/core/state_digest.h"
#include "game/stages/stage2/gartenzauber.h"
#include "game/stages/stage2/stage2.h"

void ClearStage2State() {
  ClearGartenzauberState();  // the boss's own values and its drones'
}

void HashStage2State(StateDigest& d) {
  HashGartenzauberState(d);
}
