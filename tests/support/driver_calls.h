// Stand-ins for the tests of the stage drivers: recorders that log the order
// in which a driver calls its scene, schedule and gated calls, gates that
// stand open or shut, an empty routine, the stage clear alone as a driver's
// table of gated calls, and a call that ends the stage clear.
#pragma once

#include <vector>

#include "game/engine/stage_clear.h"
#include "game/engine/stage_frame.h"

namespace driver_calls {

inline std::vector<int> callLog;

template <int I>
void Record() {
  callLog.push_back(I);
}
inline int Up() { return 1; }
inline int Down() { return 0; }
inline void Nothing() {}
inline void EndStageClear() { stageClearTimer = StageClearLeave; }

// Of the gated calls only the stage clear (which the hand-over of the stage
// before leaves running until the join).
inline const GatedCall kClearOnly[] = {{[] { return stageClearTimer; }, UpdateStageClear}};

}  // namespace driver_calls
