// The blocks every stage frame shares: the gated calls, the per-frame shared
// values, the white steps, the engine objects and the hand-over at the end
// of the stage clear.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/assets.h"
#include "game/core/game_state.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/upcalls.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/items.h"
#include "game/engine/overlays.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/stage_clear.h"
#include "game/engine/stage_frame.h"
#include "tests/support/media_writers.h"
#include "tests/support/shell_support.h"

namespace {

// ---- Gated calls ----

std::vector<int> ran;
int gates[4];

template <int I>
int Gate() {
  return gates[I];
}
template <int I>
void Record() {
  ran.push_back(I);
}
// The first call opens the second and closes the third.
void OpenSecondCloseThird() {
  ran.push_back(0);
  gates[1] = 1;
  gates[2] = 0;
}

TEST(GatedCallsTest, RunInOrderWhileTheGateIsAboveZeroWhenItsTurnComes) {
  const GatedCall calls[] = {
      {Gate<0>, OpenSecondCloseThird}, {Gate<1>, Record<1>}, {Gate<2>, Record<2>}, {Gate<3>, Record<3>}};
  ran.clear();
  gates[0] = 2;
  gates[1] = 0;
  gates[2] = 1;
  gates[3] = -1;
  RunGatedCalls(calls);
  EXPECT_EQ(ran, (std::vector<int>{0, 1}));
  ran.clear();
  RunGatedCalls({});
  EXPECT_TRUE(ran.empty());
}

// ---- Shared values ----

TEST(SharedFrameValuesTest, FromBothSidesWithTheScoreSumWrappedTo32Bits) {
  player = PlayerTable{};
  player.bulletBasePoints[0] = Real(812.5);
  player.bulletBasePoints[1] = Real(1500.75);
  player.liveLockShots[0] = 2;
  player.liveLockShots[1] = 3;
  player.liveNormalShots[0] = 4;
  player.score[0] = 3000000000;
  player.score[1] = 2000000000;
  ComputeSharedFrameValues();
  EXPECT_EQ(topMultiplier, 1500);
  EXPECT_EQ(lockShotsAlive, 5);
  EXPECT_EQ(normalShotsAlive, 4);
  EXPECT_EQ(scoreSeed, 705032704);  // 5 000 000 000 - 2^32

  // Only the low 32 bits of each score count; the larger base points win
  // from either side.
  player.score[0] = (int64_t{1} << 32) + 7;
  player.score[1] = 0;
  player.bulletBasePoints[0] = Real(2000.9);
  ComputeSharedFrameValues();
  EXPECT_EQ(scoreSeed, 7);
  EXPECT_EQ(topMultiplier, 2000);
  player = PlayerTable{};
}

// ---- White steps ----

class WhiteStepsTest : public KitSessionTest {
 protected:
  void SetUp() override {
    KitSessionTest::SetUp();
    ASSERT_TRUE(
        media_writers::WriteRgbPng(HostPath("data/kx02/blend_w.png"), 16, 16, [](int, int) { return 0xFFFFFFu; }));
    StartKit(false);
    fadeWhiteImage = KitLoadImage("data\\kx02\\blend_w.png", 0);
    ASSERT_GT(fadeWhiteImage, 0);
    whiteOverlayTimer = whiteFlashTimer = 0;
  }
  void TearDown() override {
    fadeWhiteImage = -1;
    whiteOverlayTimer = whiteFlashTimer = 0;
    KitSessionTest::TearDown();
  }
  // The grey level left on a black screen by one step.
  int GreyAfter(void (*step)()) {
    KitSetDrawTarget(KitBackBuffer);
    KitClearDrawTarget(nullptr);
    step();
    return static_cast<int>(KitTestGetPixel(320, 240) & 0xFFu);
  }
};

TEST_F(WhiteStepsTest, OverlayFadesOver80FramesAndFlashOver20) {
  whiteOverlayTimer = 40;  // alpha 40 x 255 / 80 = 127
  EXPECT_NEAR(GreyAfter(StepWhiteOverlay), 127, 1);
  EXPECT_EQ(whiteOverlayTimer, 39);
  whiteFlashTimer = 4;  // alpha 4 x 255 / 20 = 51
  EXPECT_NEAR(GreyAfter(StepWhiteFlash), 51, 1);
  EXPECT_EQ(whiteFlashTimer, 3);
  // At 0 (or below) nothing is drawn and the timers stay.
  whiteOverlayTimer = 0;
  whiteFlashTimer = -2;
  EXPECT_EQ(GreyAfter(StepWhiteOverlay), 0);
  EXPECT_EQ(GreyAfter(StepWhiteFlash), 0);
  EXPECT_EQ(whiteOverlayTimer, 0);
  EXPECT_EQ(whiteFlashTimer, -2);
}

// ---- Music fade ----

// trunc((L^k - n^k) x v x 2.55 / L^k): k is 5 at volume 0 and below 4, 3 at
// 40, 2 at 68 and 88, 1 at 100; L^5 needs 64 bits. The volume set back is
// v x 12750 / 100 / 50 within 0..255.
TEST(MusicFadeTest, VolumesOverTheFadeAndSetBack) {
  struct Case {
    int v, n, length, volume;
  };
  const Case cases[] = {
      {88, 1, 220, 224}, {88, 110, 220, 168}, {88, 219, 220, 2}, {100, 1, 220, 253}, {100, 219, 220, 1},
      {40, 110, 220, 89}, {1, 1, 220, 2},     {1, 219, 220, 0},  {0, 1, 220, 0},     {88, 1, 300, 224},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MusicFadeVolumeOver(c.n, c.length, c.v), c.volume) << c.v << " " << c.n << " " << c.length;
  }
  EXPECT_EQ(MusicFadeExponent(1), 5);
  for (int v = 0; v <= 100; ++v) {
    int last = 255;
    for (int n = 1; n < 220; ++n) {
      const int volume = MusicFadeVolumeOver(n, 220, v);
      ASSERT_GE(volume, 0) << v << " " << n;
      ASSERT_LE(volume, last) << v << " " << n;
      last = volume;
    }
  }
  EXPECT_EQ(MusicRestoreVolume(88), 224);
  EXPECT_EQ(MusicRestoreVolume(100), 255);
  EXPECT_EQ(MusicRestoreVolume(0), 0);
  EXPECT_EQ(MusicRestoreVolume(150), 255);
}

// ---- Engine objects ----

TEST(EngineObjectsTest, EachRunsOnlyWhileItsFlagIsUp) {
  ResetObjectTables();
  item.state[0] = 1;
  item.x[0] = Real(300);
  item.y[0] = Real(200);
  item.speed[0] = Real(2);
  bulletSuppressTimer = 1;
  bulletVanishTimer = -1;  // the clear runs while the sum is above 0
  RunEngineObjects();
  EXPECT_EQ(item.x[0], Real(300));
  EXPECT_EQ(bulletSuppressTimer, 1);

  itemsActive = 1;
  bulletVanishTimer = 1;
  RunEngineObjects();
  EXPECT_NE(item.x[0], Real(300));
  EXPECT_EQ(bulletSuppressTimer, 0);
  EXPECT_EQ(bulletVanishTimer, 0);
  ResetObjectTables();
}

// ---- Hand-over ----

int loads = 0;
int loadArgument = -1;
void CountLoad(int bossFightOnly) {
  ++loads;
  loadArgument = bossFightOnly;
}

struct HandOverCase {
  const char* what;
  int timer, practice, runThrough, loadAll;
  bool left;
  int mode, frame, loadCalls;
  bool tablesReset;
};

TEST(HandOverTest, AtTheEndOfTheStageClearOnly) {
  const HandOverCase cases[] = {
      {"one frame early", StageClearLeave - 1, 0, 0, 0, false, Stage3, 900, 0, false},
      {"past the end", StageClearLeave + 1, 0, 0, 0, false, Stage3, 900, 0, false},
      {"arcade", StageClearLeave, 0, 0, 0, true, Stage4, 0, 1, true},
      {"arcade, all loaded", StageClearLeave, 0, 0, 1, true, Stage4, 0, 0, true},
      {"practice", StageClearLeave, 1, 0, 0, true, PauseMenu, 900, 0, false},
      {"run-through practice", StageClearLeave, 1, 1, 0, true, Stage4, 0, 1, true},
  };
  for (const HandOverCase& c : cases) {
    ResetObjectTables();
    gameMode = Stage3;
    sceneFrame = 900;
    stageEventFlag = 1;
    bossPractice = 1;
    stageClearTimer = c.timer;
    practiceRun = c.practice;
    runThroughPractice = c.runThrough;
    loadAllAtStartup = c.loadAll;
    loads = 0;
    loadArgument = -1;
    EXPECT_EQ(HandOverAtStageClear(CountLoad, Stage4), c.left) << c.what;
    EXPECT_EQ(gameMode, c.mode) << c.what;
    EXPECT_EQ(sceneFrame, c.frame) << c.what;
    EXPECT_EQ(loads, c.loadCalls) << c.what;
    EXPECT_EQ(loadArgument, c.loadCalls > 0 ? 1 : -1) << c.what;  // bossPractice
    EXPECT_EQ(stageEventFlag, c.tablesReset ? 0 : 1) << c.what;
  }
  practiceRun = runThroughPractice = bossPractice = loadAllAtStartup = 0;
  ResetObjectTables();
  gameMode = Attract;
}

}  // namespace
