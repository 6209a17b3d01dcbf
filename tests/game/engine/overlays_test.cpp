// The overlays: the warning banner's counter and the boss caption, the
// dialogue window's counter, the glow request and the screen burst.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/core/upcalls.h"
#include "game/engine/effects.h"
#include "game/engine/overlays.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/frontend/frontend_state.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/support/media_writers.h"
#include "tests/support/shell_support.h"

namespace {

class OverlaysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetObjectTables();
    noBossDialogue = 0;
    simplifiedEffects = 0;
    secondLoop = 0;
    stageNumber = 1;
    firstPlayer = 0;
    playerCount = 1;
    player.x[0] = 320;
    player.y[0] = 400;
  }
};

TEST_F(OverlaysTest, WarningTimerRunsThroughTheCaptionToZero) {
  warningTimer = 1;
  for (int i = 0; i < 271; ++i) DrawWarningBanner();
  EXPECT_EQ(warningTimer, 272);
  for (int i = 0; i < 9000; ++i) DrawWarningBanner();  // nothing shown, counting on
  EXPECT_EQ(warningTimer, 9272);
  warningTimer = 10000;  // the boss enters
  for (int i = 0; i < 199; ++i) DrawWarningBanner();
  EXPECT_EQ(warningTimer, 10199);
  DrawWarningBanner();
  EXPECT_EQ(warningTimer, 0);
  noBossDialogue = 1;  // the caption hidden, the timer still runs
  warningTimer = 10000;
  for (int i = 0; i < 200; ++i) DrawWarningBanner();
  EXPECT_EQ(warningTimer, 0);
  DrawWarningBanner();  // off stays off
  EXPECT_EQ(warningTimer, 0);
}

TEST_F(OverlaysTest, DialogueTimersCount) {
  dialogueTimer = 1;
  for (int i = 0; i < 300; ++i) DrawBossDialogue();
  EXPECT_EQ(dialogueTimer, 301);
  for (int stage = 0; stage <= 7; ++stage) {
    stageNumber = stage;
    DrawBossDialogue();
  }
  stageNumber = 5;
  dialogueTimer = 1;
  sceneSubFrame = 0;
  for (int i = 0; i < 1000; ++i) DrawStage5BossDialogue();
  EXPECT_EQ(dialogueTimer, 1001);
  sceneSubFrame = 900;  // the stage-5 scene closes the window
  DrawStage5BossDialogue();
  EXPECT_EQ(dialogueTimer, 0);
}

TEST_F(OverlaysTest, GlowRequestIsDrawnOnce) {
  glowRequested = 1;
  glowRequestWidth = 64;
  glowRequestHeight = 64;
  DrawRequestedGlow();
  EXPECT_EQ(glowRequested, 0);
}

TEST_F(OverlaysTest, BurstLastsTwentyCallsAndShardsFollowTheirCount) {
  for (int simplified = 0; simplified < 2; ++simplified) {
    simplifiedEffects = simplified;
    for (int i = 450; i < 500; ++i) particle.state[i] = 0, particle.x[i] = particle.speed[i] = 0;
    screenBurstTimer = 20;
    int calls = 0;
    while (screenBurstTimer > 0 && calls < 100) {
      DrawScreenBurst();
      ++calls;
      if (calls == 1) {
        // b = 19: 4 shards (3 simplified) have moved on from their set-up.
        int moved = 0;
        for (int i = 450; i < 500; ++i) moved += particle.state[i] == 2 ? 1 : 0;
        EXPECT_EQ(moved, 4 - simplified);
      }
    }
    EXPECT_EQ(calls, 20);
    // At most 50 shards fly, 30 with simplified effects.
    int used = 0;
    for (int i = 450; i < 500; ++i) used += (particle.x[i] != Real(0) || particle.speed[i] != Real(0)) ? 1 : 0;
    EXPECT_EQ(used, simplified ? 30 : 50);
    for (int i = 0; i < 450; ++i) ASSERT_EQ(particle.state[i], 0) << i;
    DrawScreenBurst();  // at 0 nothing happens
    EXPECT_EQ(screenBurstTimer, 0);
  }
}

// The boss caption on screen: a white "bossname.png" drawn additively over
// black, read back from the offscreen renderer.
class CaptionPixelTest : public KitSessionTest {
 protected:
  void SetUp() override {
    KitSessionTest::SetUp();
    StartKit(false);
    ASSERT_TRUE(media_writers::WriteRgbPng(HostPath("data/white.png"), 512, 512, [](int, int) { return 0xFFFFFFu; }));
    bossnameImage = KitLoadImage("data/white.png", 0);
    ASSERT_GT(bossnameImage, 0);
    ResetObjectTables();
    stageNumber = 1;
    playerCount = 1;
    firstPlayer = 0;
  }
  void TearDown() override {
    KitDeleteHandle(bossnameImage, 0);
    bossnameImage = -1;
    KitSessionTest::TearDown();
  }
  uint32_t CaptionPixel(int noDialogue) {
    KitSetDrawTarget(KitBackBuffer);
    KitClearDrawTarget(nullptr);
    noBossDialogue = noDialogue;
    warningTimer = 10100;
    DrawWarningBanner();
    return KitTestGetPixel(320, 430) & 0xFFFFFFu;  // inside the boss name
  }
};

TEST_F(CaptionPixelTest, NoBossDialogueHidesTheCaption) {
  EXPECT_NE(CaptionPixel(0), 0u);
  EXPECT_EQ(CaptionPixel(1), 0u);
  EXPECT_EQ(warningTimer, 10101);
  noBossDialogue = 0;
}

}  // namespace
