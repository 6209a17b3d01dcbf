// Frame pacing and the frame-rate meter against the manual clock.
#include <gtest/gtest.h>

#include "game/core/game_state.h"
#include "game/core/pacing.h"
#include "game/core/settings.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/support/shell_support.h"

namespace {

class PacingTest : public KitSessionTest {
 protected:
  void SetUp() override {
    KitSessionTest::SetUp();
    StartKit(true);
    thirtyFps = 0;
    extremeFlag = 0;
    ownFramePacing = 0;
  }
  void TearDown() override {
    thirtyFps = extremeFlag = ownFramePacing = 0;
    KitSessionTest::TearDown();
  }
  // Runs PaceFrame with `spent` ms since the last pace; returns the wait.
  int WaitAfter(int spent) {
    const int start = KitGetMilliseconds(0);
    KitTestAdvanceClock(static_cast<uint32_t>(spent));
    PaceFrame();
    EXPECT_EQ(lastPaceTime, KitGetMilliseconds(0));
    return Since(start) - spent;
  }
  // Milliseconds from `start` to now on the 31-bit clock.
  static int Since(int start) {
    return static_cast<int>((static_cast<uint32_t>(KitGetMilliseconds(0)) - static_cast<uint32_t>(start)) &
                            0x7fffffffu);
  }
  void StartPaceAt(uint32_t ms) {
    KitTestSetClock(ms);
    lastPaceTime = KitGetMilliseconds(0);
  }
};

TEST_F(PacingTest, WaitsOfEachModeAndRate) {
  struct Case {
    int own, thirty, target, parity, spent, wait;
  } cases[] = {
      {0, 0, 60, 0, 3, 0},    // vertical-blank mode at 60: the presentation alone paces
      {0, 0, 60, 0, 40, 0},
      {1, 0, 60, 0, 3, 13},   // own pacing: 16 ms frames ...
      {1, 0, 60, 1, 3, 14},   // ... and 17 on odd counts
      {1, 0, 60, 0, 30, 1},   // a late frame still yields 1 ms
      {0, 1, 60, 0, 4, 12},   // thirtyFps caps the rate at 59 even with vertical-blank waits
      {0, 0, 30, 1, 10, 24},  // slow motion: 33 + 1 ms frames
      {0, 0, 30, 0, 50, 0},
      {0, 0, 0, 0, 0, 0},     // a rate of 0 or below: no wait ...
      {1, 0, -5, 0, 0, 1},    // ... or the minimum with own pacing
  };
  for (const Case& c : cases) {
    ownFramePacing = c.own;
    thirtyFps = c.thirty;
    targetFps = c.target;
    fpsFrameCount = c.parity;
    StartPaceAt(5000);
    EXPECT_EQ(WaitAfter(c.spent), c.wait) << "own " << c.own << " target " << c.target << " spent " << c.spent;
  }
  thirtyFps = 1;
  targetFps = 60;
  PaceFrame();
  EXPECT_EQ(targetFps, 59);
}

TEST_F(PacingTest, AWaitNeverExceedsOneFrame) {
  // The 31-bit clock wraps between two passes: 3 ms before the wrap, 6 after.
  ownFramePacing = 1;
  targetFps = 60;
  fpsFrameCount = 0;
  StartPaceAt(0x7ffffffdu);
  EXPECT_EQ(WaitAfter(9), 7);
  EXPECT_LT(lastPaceTime, 100);  // the clock wrapped to a small value

  // The clock steps backwards: one full frame, not days.
  for (int own = 0; own <= 1; ++own) {
    ownFramePacing = own;
    targetFps = 30;
    fpsFrameCount = 0;
    StartPaceAt(90000);
    KitTestSetClock(89000);
    const int before = KitGetMilliseconds(0);
    PaceFrame();
    EXPECT_EQ(KitGetMilliseconds(0) - before, 33) << "own " << own;
  }
}

// Passes of the loop's meter and pacing with no time spent in the frame.
int RunPasses(int n) {
  int sampleEnds = 0;
  for (int i = 0; i < n; ++i) {
    const int before = fpsFrameCount;
    UpdateFpsMeter();
    if (fpsFrameCount < before) ++sampleEnds;
    PaceFrame();
  }
  return sampleEnds;
}

TEST_F(PacingTest, MeterSamplesAtSixtyAndInSlowMotion) {
  ownFramePacing = 1;
  StartPaceAt(20000);
  ResetFramePacing();
  EXPECT_EQ(targetFps, 60);
  EXPECT_EQ(requestedFps, 60);
  // At 60 frames a second (16 and 17 ms) a sample lasts 80 frames.
  EXPECT_EQ(RunPasses(80), 0);
  EXPECT_EQ(RunPasses(1), 1);
  EXPECT_EQ(fpsFrameCount, 1);
  EXPECT_GE(fpsTenths, 600);
  EXPECT_LE(fpsTenths, 610);

  // Slow motion at 30 frames a second.
  ResetFramePacing();
  targetFps = 30;
  RunPasses(200);
  EXPECT_GE(fpsTenths, 290);
  EXPECT_LE(fpsTenths, 300);
}

TEST_F(PacingTest, MeterKeepsMeasuringAcrossAClockWrap) {
  ownFramePacing = 1;
  StartPaceAt(0x7fffffffu - 700);
  ResetFramePacing();
  EXPECT_EQ(RunPasses(200), 2);
  EXPECT_LT(lastPaceTime, 3000);  // the clock wrapped during the samples
  EXPECT_GE(fpsTenths, 600);
  EXPECT_LE(fpsTenths, 610);
}

TEST_F(PacingTest, MeterWithAStandingClockShowsOneFramePerSecond) {
  lastPaceTime = 300;
  fpsSampleStart = 300;
  fpsSampleCountdown = 0;
  fpsFrameCount = 50;
  UpdateFpsMeter();
  EXPECT_EQ(fpsTenths, 10);
  EXPECT_EQ(fpsSampleCountdown, 1000);
  EXPECT_EQ(fpsFrameCount, 1);
}

TEST_F(PacingTest, StepTargetFpsClimbsBackAtItsRate) {
  for (int extreme = 0; extreme <= 1; ++extreme) {
    extremeFlag = extreme;
    targetFps = 60;
    fpsFrameCount = 0;
    StepTargetFps(30);
    EXPECT_EQ(targetFps, 30);  // slowing down is immediate
    int frames = 0;
    while (targetFps < 60 && frames < 1000) {
      StepTargetFps(60);
      ++fpsFrameCount;
      ++frames;
    }
    // 30 steps: 3 frames in 4 (about 40 frames), or every other (about 60).
    EXPECT_GE(frames, extreme ? 59 : 39);
    EXPECT_LE(frames, extreme ? 60 : 40);
    StepTargetFps(60);
    EXPECT_EQ(targetFps, 60);
  }
}

}  // namespace
