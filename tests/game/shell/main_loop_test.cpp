// The entry and the main loop, run headless with a recording stub handler:
// the order of a pass, quitting, the soft reset, 30-fps presentation and the
// shakes under the pause menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/core/game_state.h"
#include "game/core/input.h"
#include "game/core/pacing.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/core/upcalls.h"
#include "game/shell/main_loop.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/support/shell_support.h"

namespace {

// What a handler saw at the start of its pass.
struct PassRecord {
  int mode;
  int flipsBefore;      // KitFlipScreen calls so far
  int fpsFrameCount;
  int heavyShakeTimer;
  int randomShakeTimer;
  int verticalShakeTimer;
  double shakeY;
  int enterFrames;
  bool pacedToNow;      // lastPaceTime equals the clock
  int playbackExitFade;
  int sceneFrame;
};

struct FlipRecord {
  int pass;
  int fpsFrameCount;
};

std::vector<PassRecord> passes;
std::vector<FlipRecord> flips;
std::function<void(int)> script;  // runs inside the handler with the pass number

void RecordingHandler() {
  passes.push_back({gameMode, KitTestFlipCount(), fpsFrameCount, heavyShakeTimer, randomShakeTimer,
                    verticalShakeTimer, shakeOffsetY.Value(), keyboardState.enterFrames,
                    lastPaceTime == KitGetMilliseconds(0), playbackExitFade, sceneFrame});
  if (script) script(static_cast<int>(passes.size()));
}

void RecordFlip() {
  flips.push_back({static_cast<int>(passes.size()), fpsFrameCount});
  KitTestAdvanceClock(5);  // time passes in the frame after the presentation
}

// Config line 1 with thirtyFps set as given; windowed, volumes 0.
std::string ConfigText(int thirty) {
  return "1 0 0 0 0 0 0 0 " + std::to_string(thirty) +
         " 0 0 0 1 0 0 0 0\n0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n2 4 3 0 0 0\n0 0";
}

class MainLoopTest : public KitSessionTest {
 protected:
  void SetUp() override {
    KitSessionTest::SetUp();
    std::copy(std::begin(modeHandlers), std::end(modeHandlers), saved_);
    for (ModeHandler& h : modeHandlers) h = RecordingHandler;
    passes.clear();
    flips.clear();
    script = nullptr;
    KitTestSetNullVideo(1);
    KitTestUseManualClock(1);
    KitTestSetClock(5000);
    KitTestSetFlipHook(RecordFlip);
    WriteFile("data/config.dat", ConfigText(0));
  }
  void TearDown() override {
    std::copy(std::begin(saved_), std::end(saved_), modeHandlers);
    script = nullptr;
    heavyShakeTimer = randomShakeTimer = verticalShakeTimer = heavyShakeSlowMotion = 0;
    KitSessionTest::TearDown();
  }
  // Runs the game; the script quits at pass `last`.
  int Run(int last, std::function<void(int)> body) {
    passes.clear();
    flips.clear();
    script = [last, body](int pass) {
      if (body) body(pass);
      if (pass == last) quitRequested = 1;
    };
    return GameMain();
  }
  // Index of the first pass in `passes` (the boot presents frames of its own).
  const PassRecord& Pass(int n) const { return passes.at(static_cast<size_t>(n - 1)); }

  ModeHandler saved_[GameModeCount];
};

TEST_F(MainLoopTest, OnePassRunsInItsOrder) {
  ASSERT_EQ(Run(300, [](int pass) {
              if (pass == 3) KitTestInjectKey(KitKeyEnter, 1);
              if (pass == 6) KitTestInjectKey(KitKeyEnter, 0);
              if (pass == 10) heavyShakeTimer = 50;
            }),
            0);
  ASSERT_EQ(passes.size(), 300u);  // the quit request ends the loop after its pass
  const int bootFlips = Pass(1).flipsBefore;
  for (int n = 1; n <= 300; ++n) {
    const PassRecord& p = Pass(n);
    EXPECT_EQ(p.mode, Attract);
    EXPECT_EQ(p.flipsBefore, bootFlips + n - 1) << n;  // the presentation follows the handler
    EXPECT_TRUE(p.pacedToNow) << n;                     // the pacing follows the presentation
  }
  // Input is polled before the handler: pressed in pass 3, seen from pass 4.
  EXPECT_EQ(Pass(3).enterFrames, 0);
  EXPECT_EQ(Pass(4).enterFrames, 1);
  EXPECT_EQ(Pass(6).enterFrames, 3);
  EXPECT_EQ(Pass(7).enterFrames, 0);
  // The shakes run before the handler.
  EXPECT_EQ(Pass(10).heavyShakeTimer, 0);
  EXPECT_EQ(Pass(11).heavyShakeTimer, 49);
  EXPECT_EQ(Pass(60).heavyShakeTimer, 0);
  // The meter runs between the handler and the presentation, once a pass.
  ASSERT_GE(flips.size(), 300u);
  const FlipRecord* last = nullptr;
  for (const FlipRecord& f : flips) {
    if (f.pass < 1) continue;  // frames of the boot
    if (f.fpsFrameCount != 1) {
      EXPECT_EQ(f.fpsFrameCount, Pass(f.pass).fpsFrameCount + 1) << f.pass;
    }
    last = &f;
  }
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->pass, 300);  // the last pass still presents
}

TEST_F(MainLoopTest, AnyModeOutsideTheTableRunsTheAttractSequence) {
  static int attractCalls, otherCalls;
  attractCalls = otherCalls = 0;
  for (ModeHandler& h : modeHandlers) h = [] { ++otherCalls; };
  modeHandlers[Attract] = [] { ++attractCalls; };
  for (int mode : {0, 18, -1, 1000}) RunModeHandler(mode);
  EXPECT_EQ(attractCalls, 4);
  for (int mode = 1; mode <= 17; ++mode) RunModeHandler(mode);
  EXPECT_EQ(otherCalls, 17);
}

TEST_F(MainLoopTest, EscapeQuitsAfterThePass) {
  ASSERT_EQ(Run(1000, [](int pass) {
              if (pass == 2) gameMode = PauseMenu;  // Escape works in every mode
              if (pass == 40) KitTestInjectKey(KitKeyEscape, 1);
            }),
            0);
  EXPECT_EQ(passes.size(), 40u);
  EXPECT_EQ(flips.back().pass, 40);
}

TEST_F(MainLoopTest, F1SoftResetsToTheAttractSequence) {
  WriteFile("data/reptmp.dat", "1 2\n");
  ASSERT_EQ(Run(30, [this](int pass) {
              if (pass == 2) gameMode = Records;
              if (pass == 5) {
                playbackExitFade = 7;
                WriteFile("data/config.dat", ConfigText(1));  // read again by the reset
                KitTestInjectKey(KitKeyF1, 1);
              }
              if (pass == 6) KitTestInjectKey(KitKeyF1, 0);
            }),
            0);
  EXPECT_EQ(Pass(5).mode, Records);
  EXPECT_EQ(Pass(6).mode, Attract);
  EXPECT_EQ(Pass(6).playbackExitFade, 0);
  EXPECT_EQ(Pass(6).sceneFrame, 1);
  EXPECT_EQ(Pass(7).mode, Attract);
  EXPECT_FALSE(Exists("data/reptmp.dat"));
  EXPECT_EQ(thirtyFps, 1);
}

TEST_F(MainLoopTest, EscapeAndF1InOnePassQuitAfterTheSoftReset) {
  WriteFile("data/reptmp.dat", "1 2\n");
  ASSERT_EQ(Run(1000, [](int pass) {
              if (pass == 2) gameMode = Options;
              if (pass == 8) {
                KitTestInjectKey(KitKeyEscape, 1);
                KitTestInjectKey(KitKeyF1, 1);
              }
            }),
            0);
  EXPECT_EQ(passes.size(), 8u);
  EXPECT_EQ(gameMode, Attract);
  EXPECT_EQ(sceneFrame, 1);
  EXPECT_FALSE(Exists("data/reptmp.dat"));
}

TEST_F(MainLoopTest, PlaybackExitSoftResetsOnlyAtSixtyOne) {
  for (int fade : {60, 61, 62}) {
    ASSERT_EQ(Run(6, [fade](int pass) {
                if (pass == 3) gameMode = Stage2;
                if (pass == 4) playbackExitFade = fade;
              }),
              0);
    const bool reset = fade == 61;
    EXPECT_EQ(Pass(5).mode, reset ? Attract : Stage2) << fade;
    EXPECT_EQ(Pass(5).playbackExitFade, reset ? 0 : fade) << fade;
  }
}

TEST_F(MainLoopTest, ThirtyFpsPresentsEveryOtherPass) {
  WriteFile("data/config.dat", ConfigText(1));
  ASSERT_EQ(Run(200, nullptr), 0);
  const int bootFlips = Pass(1).flipsBefore;
  for (int n = 1; n <= 200; ++n) {
    // The first pass after the boot counts 1 and does not present.
    EXPECT_EQ(Pass(n).flipsBefore, bootFlips + (n - 1) / 2) << n;
  }
  for (const FlipRecord& f : flips) {
    if (f.pass >= 1) {
      EXPECT_EQ(f.pass % 2, 0);
    }
  }
  // The meter still counts every pass (a sample never ends on this clock).
  EXPECT_EQ(Pass(101).fpsFrameCount, Pass(100).fpsFrameCount + 1);
}

TEST_F(MainLoopTest, ShakesStandStillUnderThePauseMenu) {
  ASSERT_EQ(Run(20, [](int pass) {
              if (pass == 2) {
                heavyShakeTimer = 30;
                randomShakeTimer = 25;
                verticalShakeTimer = 20;
                shakeOffsetY = 1.5;
                gameMode = PauseMenu;
              }
              if (pass == 10) gameMode = Stage1;
            }),
            0);
  for (int n = 3; n <= 10; ++n) {
    const PassRecord& p = Pass(n);
    EXPECT_EQ(p.mode, PauseMenu);
    EXPECT_EQ(p.heavyShakeTimer, 30) << n;
    EXPECT_EQ(p.randomShakeTimer, 25) << n;
    EXPECT_EQ(p.verticalShakeTimer, 20) << n;
    EXPECT_EQ(p.shakeY, 1.5) << n;
  }
  EXPECT_EQ(Pass(11).mode, Stage1);
  EXPECT_EQ(Pass(11).heavyShakeTimer, 29);
  EXPECT_EQ(Pass(11).randomShakeTimer, 24);
  EXPECT_EQ(Pass(11).verticalShakeTimer, 19);
}

TEST_F(MainLoopTest, EnterPauseMenuAndAFailedStart) {
  StartKit(true);
  overlayFrame = 33;
  gameMode = Stage3;
  EnterPauseMenu();
  EXPECT_EQ(overlayFrame, 0);
  EXPECT_EQ(gameMode, PauseMenu);
  // The kit is already running, so it cannot start again: GameMain gives -1.
  EXPECT_EQ(GameMain(), -1);
  EXPECT_TRUE(passes.empty());
}

TEST_F(MainLoopTest, OwnPacingOnlyInFullScreenWithoutVsync) {
  // Line 1: windowed, ..., noVsync (15th value).
  WriteFile("data/config.dat", "1 0 0 0 0 0 0 0 0 0 0 0 1 0 1 0 0\n0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n2 4 3 0 0 0\n0 0");
  ASSERT_EQ(Run(2, nullptr), 0);
  EXPECT_EQ(ownFramePacing, 0);
  WriteFile("data/config.dat", "0 0 0 0 0 0 0 0 0 0 0 0 1 0 1 0 0\n0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n2 4 3 0 0 0\n0 0");
  ASSERT_EQ(Run(2, nullptr), 0);
  EXPECT_EQ(ownFramePacing, 1);
}

}  // namespace
