// Frame pacing and the frame-rate meter.
//
// The kit clock is masked to 31 bits. Differences of two readings are taken
// modulo 2^31 and read as signed 31-bit values, so a wrap of the clock is an
// ordinary step forward and a clock that stepped backwards reads as a
// negative (or zero) time. The waits use locals only: nothing here that is
// measured on the clock is stored in the engine's state.
#include "game/core/pacing.h"

#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/game_state.h"
#include "game/core/play_values.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "kit/kit.h"

int targetFps = 60;
int requestedFps = 60;
int lastPaceTime = 0;
int fpsFrameCount = 0;
int fpsSampleStart = 0;
int fpsSampleCountdown = 1000;
int fpsTenths = 0;

namespace {

// later - earlier on the 31-bit clock, as a signed value.
int ClockDifference(int later, int earlier) {
  uint32_t diff = (static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier)) & 0x7fffffffu;
  if (diff >= 0x40000000u) return static_cast<int>(diff) - 0x7fffffff - 1;
  return static_cast<int>(diff);
}

}  // namespace

void ResetFramePacing() {
  requestedFps = 60;
  targetFps = 60;
  fpsSampleCountdown = 1000;
  fpsSampleStart = KitGetMilliseconds(0);
  fpsFrameCount = 0;
}

void PaceFrame() {
  if (targetFps >= 60 - thirtyFps) targetFps = 60 - thirtyFps;
  const int now = KitGetMilliseconds(0);
  const int elapsed = ClockDifference(now, lastPaceTime);
  int wait = 0;
  if (ownFramePacing == 0) {
    if (targetFps >= 1 && targetFps <= 59) {
      const int frameMs = 1000 / targetFps + fpsFrameCount % 2;
      wait = frameMs - elapsed;
      if (wait < 0) wait = 0;
      if (wait > frameMs) wait = frameMs;  // the clock went back: one frame at most
    }
  } else {
    wait = 1;
    if (targetFps >= 1) {
      const int frameMs = 1000 / targetFps + fpsFrameCount % 2;
      wait = frameMs - elapsed;
      if (wait < 1) wait = 1;
      if (wait > frameMs) wait = frameMs;
    }
  }
  KitWaitMilliseconds(wait);
  lastPaceTime = KitGetMilliseconds(0);
}

void StepTargetFps(int rate) {
  if (rate < targetFps) {
    targetFps = rate;
  } else if (rate > targetFps) {
    if (fpsFrameCount % ((2 - extremeFlag) * 2) < 3 - 2 * extremeFlag) targetFps += 1;
  }
}

void UpdateFpsMeter() {
  if (fpsSampleCountdown <= 0) {
    const int elapsed = ClockDifference(lastPaceTime, fpsSampleStart);
    fpsTenths = elapsed > 0 ? static_cast<int>(static_cast<int64_t>(fpsFrameCount) * 10000 / elapsed) : 10;
    fpsSampleStart = lastPaceTime;
    fpsFrameCount = 0;
    fpsSampleCountdown += 1000;
  }
  int since = ClockDifference(lastPaceTime, fpsSampleStart);
  if (since < 0) since = 0;  // the clock went back: the sample waits for it
  fpsSampleCountdown -= since / 50;
  fpsFrameCount += 1;
}

void DrawFpsDisplay(int side) {
  if (showFps <= 0) return;
  int shown = thirtyFps > 0 ? fpsTenths / (thirtyFps + 1) : fpsTenths;
  // Two integer digits: rates of 100 frames a second and more show 99.9.
  if (shown > 999) shown = 999;
  if (shown < 0) shown = 0;
  int offset = TruncInt(bossGaugeSlide - Real(5));
  if (offset < 0) offset = 0;
  const int x0 = 308 + 288 * side;
  const int y0 = 1 + 466 * side + offset;
  const int tenths = shown % 10;
  const int units = (shown / 10) % 10;
  const int tens = shown / 100;
  KitSetTextureFilter(KitFilterNearest);
  KitSetBlendMode(KitBlendNone, drawAlpha);
  const int sx = TruncInt(shakeOffsetX);
  const int y = y0 + TruncInt(shakeOffsetY);
  auto cell = [&](int x, int srcX, int width) { KitDrawImageRect(x, y, srcX, 0, width, 12, numbers9Image, 1, 0); };
  cell(x0 + sx - 10, 10 * units, 10);
  if (shown > 99) cell(x0 + sx - 20, 10 * tens, 10);
  cell(x0 + sx, 100, 3);
  cell(x0 + sx + 3, 10 * tenths, 10);
  cell(x0 + sx + 13, 103, 29);
}
