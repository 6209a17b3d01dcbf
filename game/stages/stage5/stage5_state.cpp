// Storage of the tables of stage 5, with their clear and their digest.
#include "game/core/state_digest.h"
#include "game/stages/stage5/cv117.h"
#include "game/stages/stage5/stage5.h"

void ClearStage5State() {
  ClearCv117State();  // the carrier boss's own values and the carrier view
}

void HashStage5State(StateDigest& d) {
  HashCv117State(d);
}
