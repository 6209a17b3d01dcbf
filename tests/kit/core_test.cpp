// The kit's life cycle, handle rules, message pump and clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_test.h"

namespace {

class KitCore : public ::testing::Test {
 protected:
  void TearDown() override {
    KitEnd();
    KitTestUseManualClock(0);
    KitTestSetNullVideo(0);
    KitTestSetWaitClock(nullptr, nullptr);
  }
};

// An injected clock for the kit's waits: every look at it costs a little
// time, and every sleep lasts what was asked plus a lateness.
struct FakeClock {
  double now = 100;
  double lookCost = 0.000005;
  double lateness = 0;
  int spikeEvery = 0;  // every so many sleeps one wakes 3 ms late
  std::vector<double> sleeps;
};
FakeClock fake;
double FakeNow() { return fake.now += fake.lookCost; }
void FakeSleep(double seconds) {
  fake.sleeps.push_back(seconds);
  const bool spike = fake.spikeEvery > 0 && fake.sleeps.size() % static_cast<size_t>(fake.spikeEvery) == 0;
  fake.now += seconds + fake.lateness + (spike ? 0.003 : 0);
}
void UseFakeClock(double lateness) {
  fake = FakeClock{};
  fake.lateness = lateness;
  KitTestSetWaitClock(FakeNow, FakeSleep);
  KitTestTakeWaitStats(nullptr);
}

double ElapsedMs(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

TEST_F(KitCore, StartsEndsAndStartsAgain) {
  EXPECT_EQ(KitEnd(), -1);  // not running
  KitTestSetNullVideo(1);
  ASSERT_EQ(KitStart(), 0);
  EXPECT_EQ(KitStart(), -1);  // already running
  EXPECT_EQ(KitPumpMessages(), 0);
  EXPECT_EQ(KitEnd(), 0);
  EXPECT_EQ(KitEnd(), -1);
  ASSERT_EQ(KitStart(), 0);
  EXPECT_EQ(KitPumpMessages(), 0);
  EXPECT_GE(KitGetMilliseconds(0), 0);
  EXPECT_EQ(KitEnd(), 0);
}

// Without a driver named, the window opens only on a display; a failed start
// says why, and the next start that works clears it.
TEST_F(KitCore, AFailedStartSaysWhy) {
  const std::string named = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  EXPECT_EQ(KitStart(), -1);
  EXPECT_STREQ(KitStartFailure(), "no display found; set DISPLAY or run it in a desktop session");
  KitTestSetNullVideo(1);  // no window: no display needed
  EXPECT_EQ(KitStart(), 0);
  EXPECT_STREQ(KitStartFailure(), "");
  EXPECT_EQ(KitStart(), -1);
  EXPECT_STREQ(KitStartFailure(), "the kit is already running");
  KitEnd();
  KitTestSetNullVideo(0);

  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  EXPECT_EQ(KitStart(), -1);
  EXPECT_EQ(std::string(KitStartFailure()).rfind("the video driver did not start: ", 0), 0u) << KitStartFailure();
  setenv("SDL_VIDEODRIVER", named.empty() ? "offscreen" : named.c_str(), 1);
  EXPECT_EQ(KitStart(), 0) << KitStartFailure();
  EXPECT_STREQ(KitStartFailure(), "");
}

TEST_F(KitCore, PumpReportsTheEndOfTheProgram) {
  EXPECT_NE(KitPumpMessages(), 0);  // before start
  KitTestRequestQuit();             // nothing runs: ignored
  KitTestSetNullVideo(1);
  ASSERT_EQ(KitStart(), 0);
  EXPECT_EQ(KitPumpMessages(), 0);
  EXPECT_EQ(KitPumpMessages(), 0);
  KitTestRequestQuit();
  EXPECT_NE(KitPumpMessages(), 0);
  EXPECT_NE(KitPumpMessages(), 0);  // and stays so
  ASSERT_EQ(KitEnd(), 0);
  EXPECT_NE(KitPumpMessages(), 0);  // after end
  // A new run forgets the old request.
  ASSERT_EQ(KitStart(), 0);
  EXPECT_EQ(KitPumpMessages(), 0);
}

TEST_F(KitCore, HandlesAreNeverValidOutsideTheirLife) {
  EXPECT_EQ(KitDeleteHandle(1, 0), -1);  // before start
  ASSERT_EQ(KitStart(), 0);
  for (int never : {-1, 0, 1, 99999, -2147483647 - 1}) EXPECT_EQ(KitDeleteHandle(never, 0), -1) << never;
  const int first = KitCreateImage(8, 8, 1);
  ASSERT_GT(first, 0);
  const int second = KitCreateImage(8, 8, 1);
  ASSERT_GT(second, first);
  EXPECT_EQ(KitDeleteHandle(first, 0), 0);
  EXPECT_EQ(KitDeleteHandle(first, 0), -1);  // twice
  const int third = KitCreateImage(8, 8, 1);
  EXPECT_GT(third, second);  // numbers are never reused
  ASSERT_EQ(KitEnd(), 0);
  EXPECT_EQ(KitDeleteHandle(second, 0), -1);  // after end
  ASSERT_EQ(KitStart(), 0);
  EXPECT_EQ(KitDeleteHandle(second, 0), -1);  // a handle of the last run
  EXPECT_EQ(KitDeleteHandle(third, 0), -1);
  EXPECT_GT(KitCreateImage(8, 8, 1), third);
}

TEST_F(KitCore, ManualClockIsMaskedTo31BitsAndAdvancedByWaits) {
  KitTestUseManualClock(1);
  KitTestSetClock(1000);
  EXPECT_EQ(KitGetMilliseconds(0), -1);  // before start
  KitTestSetNullVideo(1);
  ASSERT_EQ(KitStart(), 0);
  EXPECT_EQ(KitGetMilliseconds(0), 1000);
  EXPECT_EQ(KitWaitMilliseconds(16), 0);
  EXPECT_EQ(KitGetMilliseconds(0), 1016);
  EXPECT_EQ(KitWaitMilliseconds(0), 0);
  EXPECT_EQ(KitWaitMilliseconds(-5), 0);
  EXPECT_EQ(KitGetMilliseconds(0), 1016);
  KitTestAdvanceClock(4);
  EXPECT_EQ(KitGetMilliseconds(0), 1020);
  KitTestSetClock(0xfffffff0u);
  EXPECT_EQ(KitGetMilliseconds(0), 0x7ffffff0);
  KitTestSetClock(0x80000005u);
  EXPECT_EQ(KitGetMilliseconds(0), 5);
  KitTestSetClock(0xfffffffeu);
  KitWaitMilliseconds(3);  // the 32-bit clock wraps
  EXPECT_EQ(KitGetMilliseconds(0), 1);
  ASSERT_EQ(KitEnd(), 0);
  EXPECT_EQ(KitGetMilliseconds(0), -1);  // after end
}

// A wait sleeps for its bulk and finishes on the clock: never short, and
// late only by what the finish takes to notice the end. The finish shrinks
// to about the sleeps' lateness, and follows it when they wake later.
TEST_F(KitCore, WaitsSleepForTheBulkAndFinishOnTheClock) {
  KitTestSetNullVideo(1);
  ASSERT_EQ(KitStart(), 0);
  struct Case {
    double lateness;  // of every sleep
    double maxFinish;  // time finishing a 16 ms wait, once settled
  } cases[] = {{0.00005, 0.0004}, {0.0005, 0.0008}, {0.0015, 0.0019}, {0.010, 0.0025}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lateness);
    UseFakeClock(c.lateness);
    for (int frame = 0; frame < 200; ++frame) {
      const double start = fake.now;
      ASSERT_EQ(KitWaitMilliseconds(16), 0);
      const double waited = fake.now - start;
      KitTestWaitStats stats;
      KitTestTakeWaitStats(&stats);
      EXPECT_EQ(stats.waits, 1);
      if (c.lateness < 0.002) {
        EXPECT_GE(waited, 0.016);  // never short ...
        EXPECT_LT(waited, 0.016 + (frame < 4 ? c.lateness : 0) + 0.0001);  // ... nor late, once the margin follows
      }
      if (frame >= 150) {
        EXPECT_LE(stats.finishSeconds, c.maxFinish) << "frame " << frame;
        EXPECT_GE(stats.waitedSeconds - stats.finishSeconds, 0.016 - c.maxFinish - 0.0001);
      }
    }
  }
  // A rare long delay (as on a busy machine) makes its own wait late, but
  // later waits do not spin for it.
  UseFakeClock(0.00005);
  fake.spikeEvery = 40;
  double finish = 0;
  for (int frame = 0; frame < 400; ++frame) {
    KitWaitMilliseconds(16);
    KitTestWaitStats stats;
    KitTestTakeWaitStats(&stats);
    finish += stats.finishSeconds;
  }
  EXPECT_LT(finish / 400, 0.0004);
  // A long wait sleeps in slices, answering the window system between them.
  UseFakeClock(0.0001);
  ASSERT_EQ(KitWaitMilliseconds(400), 0);
  ASSERT_GT(fake.sleeps.size(), 30u);
  EXPECT_LE(*std::max_element(fake.sleeps.begin(), fake.sleeps.end()), 0.010);
  // The manual clock still only advances.
  fake.sleeps.clear();
  KitTestUseManualClock(1);
  KitWaitMilliseconds(50);
  EXPECT_TRUE(fake.sleeps.empty());
}

TEST_F(KitCore, RealClockWaits) {
  KitTestSetNullVideo(1);
  ASSERT_EQ(KitStart(), 0);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(KitWaitMilliseconds(0), 0);
  EXPECT_EQ(KitWaitMilliseconds(-1000), 0);
  EXPECT_LT(ElapsedMs(start), 100.0);  // returns at once
  const int before = KitGetMilliseconds(0);
  start = std::chrono::steady_clock::now();
  EXPECT_EQ(KitWaitMilliseconds(20), 0);
  EXPECT_GE(ElapsedMs(start), 20.0);  // never short
  EXPECT_GE(KitGetMilliseconds(0) - before, 19);
}

}  // namespace
