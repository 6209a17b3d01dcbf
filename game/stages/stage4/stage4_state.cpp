// Storage of the tables of stage 4, with their clear and their digest.
#include "game/core/state_digest.h"
#include "game/stages/stage4/nmigrant.h"
#include "game/stages/stage4/stage4.h"

void ClearStage4State() {
  ClearNmigrantState();  // the boss's hatch flashes, final blast centre and the stage-4 boss values
}

void HashStage4State(StateDigest& d) {
  HashNmigrantState(d);
}
