// Storage of the tables of stage 3, with their clear and their digest.
#include "game/core/state_digest.h"
#include "game/stages/stage3/camelo.h"
#include "game/stages/stage3/jetblower.h"
#include "game/stages/stage3/stage3.h"

void ClearStage3State() {
  ClearCameloState();     // the mid-boss's tread counter and tower aims
  ClearJetBlowerState();  // the boss's scripted-move flag
}

void HashStage3State(StateDigest& d) {
  HashCameloState(d);
  HashJetBlowerState(d);
}
