// The continue countdown (its count, speed-up presses, a continue's effect
// on the run, the way out to the game over) and the game-over presentation
// (its length, its exit and its deterministic smoke burst). Input is given
// through the keyboard hold counters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "game/core/assets.h"
#include "game/core/game_state.h"
#include "game/core/input.h"
#include "game/core/pacing.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/core/upcalls.h"
#include "game/engine/controls.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/score_items.h"
#include "game/frontend/continue_countdown.h"
#include "game/frontend/frontend_state.h"
#include "game/frontend/scenes.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/support/media_writers.h"

namespace {

class ContinueTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    KitTestSetNullVideo(1);
    ASSERT_EQ(KitStart(), 0);
  }
  static void TearDownTestSuite() {
    KitEnd();
    KitTestSetNullVideo(0);
  }

  // A one-player arcade run on stage 3 whose only side is out.
  void SetUp() override {
    ResetNewGame();
    keyboardState = KeyboardState{};
    padState[0] = padState[1] = PadState{};
    padCount = 0;
    startFirstPlayer = firstPlayer = 0;
    startPlayerCount = playerCount = 1;
    sideInputDevice[0] = Keyboard;
    sideInputDevice[1] = Pad1;
    pilotOfSide[0] = pilotOfSide[1] = Zezu;
    stageNumber = 3;
    secondLoop = 0;
    extremeFlag = 0;
    targetFps = 60;
    scoreItemLimit = 280;
    player.score[0] = 12345;
    player.deathTimer[0] = 999;
    player.lives[0] = 0;
    player.y[0] = Real(233.75);
    dynamicRank = 7;
    gameMode = ContinueCountdown;
    continueFrame = 0;
    frontEndFrame = 0;
  }

  // Runs the countdown until its frame counter reaches frame (no input).
  void RunTo(int frame) {
    while (continueFrame < frame && gameMode == ContinueCountdown) RunContinueCountdown();
  }
  // One frame with the given keys held (Z shot, Space pause).
  void Frame(bool shot, bool pause) {
    keyboardState.zFrames = shot ? keyboardState.zFrames + 1 : 0;
    keyboardState.spaceFrames = pause ? keyboardState.spaceFrames + 1 : 0;
    RunContinueCountdown();
  }
};

TEST_F(ContinueTest, CountsDownOneDigitPerBeatAndLeavesToGameOver) {
  RunTo(88);
  EXPECT_EQ(continueCount, 0);
  RunTo(89);
  EXPECT_EQ(continueCount, 1);
  RunTo(718);
  EXPECT_EQ(continueCount, 9);
  RunTo(719);
  EXPECT_EQ(continueCount, 10);
  overlayFrame = 5;
  RunTo(762);
  EXPECT_EQ(gameMode, ContinueCountdown);
  EXPECT_EQ(continueCount, 10);  // never beyond the last digit
  RunContinueCountdown();
  EXPECT_EQ(gameMode, GameOver);
  EXPECT_EQ(continueFrame, 763);
  EXPECT_EQ(frontEndFrame, 0);
  EXPECT_EQ(overlayFrame, 0);
  EXPECT_EQ(continuesUsed, 0);
  EXPECT_EQ(bestGameScore[0], 12345);
}

TEST_F(ContinueTest, PressesSpeedUpOnlyInsideTheCountAndOncePerPress) {
  // Frames 1 to 30 ignore the buttons, shot and pause alike.
  for (int i = 0; i < 30; ++i) Frame(i % 2 == 0, i % 2 == 1);
  EXPECT_EQ(continueFrame, 30);
  EXPECT_EQ(continueCount, 0);
  EXPECT_EQ(gameMode, ContinueCountdown);
  Frame(false, false);
  Frame(true, false);  // frame 32: a fresh press
  EXPECT_EQ(continueCount, 1);
  EXPECT_EQ(continueFrame, 100);
  for (int i = 0; i < 100; ++i) Frame(true, false);  // held: no further speed-up
  EXPECT_EQ(continueCount, 2);                        // only the natural advance at 159
  EXPECT_EQ(continueFrame, 200);
  // Eight more presses end the count: the frame jumps to 720 and the pause
  // button no longer continues.
  for (int i = 0; i < 8; ++i) {
    Frame(false, false);
    Frame(true, false);
  }
  EXPECT_EQ(continueCount, 10);
  EXPECT_EQ(continueFrame, 720);
  Frame(false, true);
  Frame(true, false);
  EXPECT_EQ(gameMode, ContinueCountdown);
  EXPECT_EQ(continueCount, 10);
  EXPECT_EQ(player.lives[0], 0);
}

TEST_F(ContinueTest, ShotAndPauseOnTheLastSpeedUpDoNotContinue) {
  RunTo(40);
  continueCount = 9;
  Frame(true, true);
  EXPECT_EQ(continueFrame, 720);
  EXPECT_EQ(gameMode, ContinueCountdown);
  EXPECT_EQ(continuesUsed, 0);
}

TEST_F(ContinueTest, ContinueResetsTheSideAndResumesItsStage) {
  // Two sides started; side 0 was out first, side 1 continues.
  startPlayerCount = 2;
  sideInputDevice[0] = Pad1;
  sideInputDevice[1] = Keyboard;
  pilotOfSide[1] = Zuro;
  player.score[1] = 999;
  bestGameScore[1] = 5000;
  player.deathTimer[1] = 800;
  player.respawnTimer[1] = 4;
  player.y[1] = Real(301.9);
  player.shotPower[1] = 4;
  player.chainTimer[1] = 12;
  player.bulletBasePoints[1] = Real(640);
  scoreItem.state[ScoreItemIndex(0, 1)] = 3;
  scoreItem.state[ScoreItemIndex(279, 1)] = 3;
  scoreItem.state[ScoreItemIndex(0, 0)] = 3;
  shotPuff.state[17] = 2;
  player.deathTimer[0] = 1003;
  player.respawnTimer[0] = 6;
  RunTo(50);
  Frame(false, true);
  EXPECT_EQ(gameMode, Stage3);
  EXPECT_EQ(overlayFrame, 240);
  EXPECT_EQ(continuesUsed, 1);
  EXPECT_EQ(dynamicRank, 1);
  EXPECT_EQ(bulletVanishTimer, 120);
  EXPECT_EQ(bulletSuppressTimer, 120);
  EXPECT_EQ(playerCount, 1);
  EXPECT_EQ(firstPlayer, 1);
  EXPECT_EQ(player.x[1], Real(80));
  EXPECT_EQ(player.y[1], Real(340));
  EXPECT_EQ(player.respawnStartY[1], 301);
  EXPECT_EQ(player.deathTimer[1], 1000);
  EXPECT_EQ(player.respawnTimer[1], 1);
  EXPECT_EQ(player.invulnerableTimer[1], 180);
  EXPECT_EQ(player.lives[1], 2);
  EXPECT_EQ(player.bombs[1], 3);
  EXPECT_EQ(player.shotPower[1], 0);
  EXPECT_EQ(player.score[1], 0);
  EXPECT_EQ(player.chainTimer[1], 0);
  EXPECT_EQ(player.bulletBasePoints[1], Real(100));
  EXPECT_EQ(bestGameScore[1], 5000);
  EXPECT_EQ(bestGameScore[0], 12345);
  EXPECT_EQ(player.deathTimer[0], 0);
  EXPECT_EQ(player.respawnTimer[0], 0);
  EXPECT_EQ(scoreItem.state[ScoreItemIndex(0, 1)], 0);
  EXPECT_EQ(scoreItem.state[ScoreItemIndex(279, 1)], 0);
  EXPECT_EQ(scoreItem.state[ScoreItemIndex(0, 0)], 3);
  EXPECT_EQ(shotPuff.state[17], 0);  // Zuro's puffs go with the continue
  EXPECT_EQ(sideInput[1].pauseFrames, 0);
  scoreItem.state[ScoreItemIndex(0, 0)] = 0;
}

TEST_F(ContinueTest, ContinueReturnsToTheModeOfTheStage) {
  const struct {
    int stage, loop, mode, code;
  } cases[] = {
      {1, 0, Stage1, 0},        {5, 0, Stage5, 4},        {2, 1, Stage2, 6},       {6, 0, FinalSequence, 4},
      {6, 1, FinalSequence, 9}, {7, 0, FinalSequence, 4}, {7, 1, FinalSequence, 9}};  // 7: the extra boss destroyed,
                                                                                      // still the final sequence
  for (const auto& c : cases) {
    SetUp();
    stageNumber = c.stage;
    secondLoop = c.loop;
    RunTo(31);
    Frame(false, true);
    EXPECT_EQ(gameMode, c.mode) << c.stage << " " << c.loop;
    EXPECT_EQ(firstContinueStageCode, c.code) << c.stage << " " << c.loop;
  }
}

TEST_F(ContinueTest, FirstContinueStageIsKeptForTheGame) {
  stageNumber = 2;
  RunTo(800);  // runs out: the stage is still recorded
  EXPECT_EQ(firstContinueStageCode, 1);
  SetUp();
  stageNumber = 2;
  RunTo(40);
  Frame(false, true);
  EXPECT_EQ(firstContinueStageCode, 1);
  // A later countdown of the same game leaves it alone.
  stageNumber = 4;
  gameMode = ContinueCountdown;
  continueFrame = 0;
  keyboardState = KeyboardState{};
  RunTo(40);
  EXPECT_EQ(firstContinueStageCode, 1);
}

class GameOverTest : public ContinueTest {
 protected:
  void SetUp() override {
    ContinueTest::SetUp();
    gameMode = GameOver;
    overlayFrame = 0;
    frontEndFrame = 0;
    sceneFrame = 77;
    scoreSeed = 4321;
  }
};

TEST_F(GameOverTest, LastsFourHundredSixtyFramesWhateverIsPressed) {
  targetFps = 24;
  extremeFlag = 1;
  int frames = 0;
  while (gameMode == GameOver && frames < 1000) {
    keyboardState.enterFrames = keyboardState.spaceFrames = keyboardState.xFrames = frames % 3 == 0 ? 1 : 0;
    RunGameOver();
    ++frames;
    if (frames == 120) {
      EXPECT_EQ(heavyShakeTimer, 70);
    }
    if (frames == 80) {
      EXPECT_EQ(targetFps, 60);
    }
  }
  EXPECT_EQ(frames, 460);
  EXPECT_EQ(gameMode, EndOfGame);
  EXPECT_EQ(frontEndFrame, 0);
  EXPECT_EQ(sceneFrame, 0);
  EXPECT_EQ(playFrame, 0);
  EXPECT_EQ(goverImage, -1);
  EXPECT_EQ(goverTexImage, -1);
  EXPECT_EQ(debrisActive, 0);  // the smoke burst has burnt out
}

TEST_F(GameOverTest, SmokeBurstDependsOnlyOnCountersAndSeed) {
  auto burst = [](int seed) {
    ResetNewGame();
    gameMode = GameOver;
    overlayFrame = 0;
    frontEndFrame = 0;
    sceneFrame = 77;
    scoreSeed = seed;
    for (int i = 0; i < 125; ++i) RunGameOver();
    return particle;
  };
  ParticleTable a = burst(4321);
  ParticleTable b = burst(4321);
  ParticleTable c = burst(4322);
  EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
  EXPECT_NE(std::memcmp(&a, &c, sizeof a), 0);
  int live = 0;
  for (int l = 0; l < DebrisSlotCount; ++l) {
    if (a.state[l] < 10000) continue;
    ++live;
    int life = a.kindLife[l] % 1000;
    EXPECT_GE(life, 48);
    EXPECT_LE(life, 73);
  }
  EXPECT_EQ(live, 60);  // ten a frame over frames 120 to 125
  EXPECT_EQ(debrisActive, 1);
}

// A game over cut short by the soft reset (F1) keeps its three pictures
// loaded; the next game over replaces them instead of loading three more.
TEST_F(GameOverTest, PicturesAreNotLoadedTwice) {
  char pattern[] = "/tmp/skarnel-gameover-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path root = pattern;
  for (const char* file : {"data/kx01/Gover.png", "data/kx02/Gover_tex.png", "data/kx02/Gover_tex2.png"}) {
    std::filesystem::create_directories((root / file).parent_path());
    ASSERT_TRUE(media_writers::WriteRgbPng(root / file, 8, 8, [](int x, int y) { return uint32_t(x * 30 + y); }));
  }
  KitTestSetBaseDir(root.c_str());
  const int before = KitTestLiveImageCount();
  for (int i = 0; i < 50; ++i) RunGameOver();
  EXPECT_EQ(KitTestLiveImageCount(), before + 3);
  SoftReset();
  gameMode = GameOver;
  overlayFrame = frontEndFrame = 0;
  int frames = 0;
  while (gameMode == GameOver && frames++ < 1000) RunGameOver();
  EXPECT_EQ(KitTestLiveImageCount(), before);
  KitTestSetBaseDir(nullptr);
  std::filesystem::remove_all(root);
}

}  // namespace
