// Storage of the tables of stage 2, with their clear and their digest.
#include "game/core/state_digest.h"
#include "game/stages/stage2/gadget.h"
#include "game/stages/stage2/gartenzauber.h"
#include "game/stages/stage2/stage2.h"

void ClearStage2State() {
  ClearGadgetState();        // the mid-boss's bob, wreck age and hull pose
  ClearGartenzauberState();  // the boss's own values and its drones'
}

void HashStage2State(StateDigest& d) {
  HashGadgetState(d);
  HashGartenzauberState(d);
}
