// Storage of the tables of stage 5, with their clear and their digest.
#include "game/core/state_digest.h"
#include "game/stages/stage5/bale.h"
#include "game/stages/stage5/cv117.h"
#include "game/stages/stage5/leo.h"
#include "game/stages/stage5/stage5.h"
#include "game/stages/stage5/stage5_parts.h"

void ClearStage5State() {
  ClearCv117State();      // the carrier boss's own values and the carrier view
  ClearBaleState();       // the mid-boss's drift, burners and radar
  ClearSeaHoundState();   // the SeaHounds' flag, aims, cables and load kills
  ClearBustardState();    // the Bustards' flag and fan angles
  ClearM958State();       // M958's tread counter
  ClearBandicootState();  // bandicootActive
  ClearLeoState();        // leo's flag, gun pods, units, lasers and lock markers
  ClearDeckAircraftState();  // the deck aircraft's streaks and the roll-off's burst point
}

void HashStage5State(StateDigest &d) {
  HashCv117State(d);
  HashBaleState(d);
  HashSeaHoundState(d);
  HashBustardState(d);
  HashM958State(d);
  HashBandicootState(d);
  HashLeoState(d);
  HashDeckAircraftState(d);
}
