// The kit of a benchmark: started headless (null video, the manual clock,
// sound rendered only when asked, so that no mixing thread runs beside the
// timed one).
#pragma once

#include <cstdio>

#include "kit/kit.h"
#include "kit/kit_test.h"

// Starts the kit; false (with a message) when it cannot.
inline bool StartBenchKit() {
  KitTestSetNullVideo(1);
  KitTestUseLoopbackAudio(1);
  KitTestUseManualClock(1);
  KitSetWindowed(1);
  if (KitStart() == 0) return true;
  std::fprintf(stderr, "KitStart failed\n");
  return false;
}
