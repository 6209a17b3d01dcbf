// The state digest of a run compared against its playback from a replay, with
// what differs between the recording and the playback by design set aside:
// - their bookkeeping: the recording and playback flags and the count of
//   recorded lines;
// - the live input, which the recording reads and the playback does not (it
//   reads the stream): the keyboard, the first pad and the keyboard's shot
//   lockout, which only live keys clear;
// - what the screens before the run leave behind, untouched by play: the
//   title menu and ranking displays (the recording starts from the title
//   menu, the playback from the records screen) and the name grid and
//   buttons of an earlier end of game.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "game/core/input.h"
#include "game/core/run_state.h"
#include "game/engine/controls.h"
#include "game/frontend/end_of_game.h"
#include "game/frontend/title_state.h"
#include "game/shell/state_digest.h"

// The digest with the given variables zeroed, each restored afterwards.
template <typename... T>
uint64_t DigestWithout(T&... parts) {
  std::vector<unsigned char> saved;
  (saved.insert(saved.end(), reinterpret_cast<unsigned char*>(&parts),
                reinterpret_cast<unsigned char*>(&parts) + sizeof parts),
   ...);
  (std::memset(static_cast<void*>(&parts), 0, sizeof parts), ...);
  const uint64_t digest = ComputeStateDigest();
  const unsigned char* from = saved.data();
  ((std::memcpy(static_cast<void*>(&parts), from, sizeof parts), from += sizeof parts), ...);
  return digest;
}

inline uint64_t PlayDigest() {
  return DigestWithout(recordingReplay, replayPlayback, recordedFrameCount, keyboardState, padState[0],
                       sideInput[0].shotLockout, sideInput[1].shotLockout, titleMenuCursor, menuRowGlow,
                       rankingRowY, rankingDigits, rankPosition, cellScale, buttonFade);
}
