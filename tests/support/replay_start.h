// A saved replay started as the records screen starts it: the list scanned,
// the row chosen, its play question confirmed (the white fade at its last
// frame), after the soft reset of an earlier run.
#pragma once

#include "game/core/game_state.h"
#include "game/core/upcalls.h"
#include "game/engine/replay.h"
#include "game/frontend/title_parts.h"
#include "game/frontend/title_state.h"

inline void StartReplayFromRecords(int row) {
  SoftReset();
  gameMode = Records;
  ScanReplayDirectory();
  replayListCursor = row;
  playbackStartFade = 30;
  UpdatePlaybackStart();
}
