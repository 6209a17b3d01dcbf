// Storage of the tables of stage 5, with their clear and their digest.
#include "game/core/state_digest.h"
#include "game/stages/stage5/leo.h"
#include "game/stages/stage5/stage5.h"
#include "game/stages/stage5/stage5_parts.h"

void ClearStage5State() {
  ClearM958State();       // M958's tread counter
  ClearBandicootState();  // bandicootActive
  ClearLeoState();        // leo's flag, gun pods, units, lasers and lock markers
}

void HashStage5State(StateDigest& d) {
  HashM958State(d);
  HashBandicootState(d);
  HashLeoState(d);
}
