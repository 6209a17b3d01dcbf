// The Extreme slowdown and the join-in of a second player.
#include <gtest/gtest.h>

#include <cstdio>

#include "game/core/game_state.h"
#include "game/core/input.h"
#include "game/core/pacing.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/core/upcalls.h"
#include "game/engine/boss_state.h"
#include "game/engine/controls.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/players.h"
#include "game/engine/replay.h"
#include "game/engine/scene_state.h"
#include "game/engine/score_items.h"
#include "game/engine/slowdown.h"
#include "game/engine/stage_clear.h"
#include "game/frontend/frontend_state.h"

namespace {

class SlowdownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    extremeFlag = 0;
    twoPlayerForbidden = 0;
    practiceRun = 0;
    ResetNewGame();
    ResetObjectTables();
    ResetFramePacing();
    playerCount = 1;
    firstPlayer = 0;
    startPlayerCount = 1;
    startFirstPlayer = 0;
    pilotOfSide[0] = Zezu;
    sideInputDevice[0] = Pad1;
    padCount = 1;
    keyboardState = KeyboardState{};
    stageNumber = 2;
    sceneFrame = 1000;
    player.lives[0] = 2;
    player.shotPower[0] = 3;
    player.y[0] = Real(222.9);
    dynamicRank = 4;
  }
  void TearDown() override {
    extremeFlag = 0;
    twoPlayerForbidden = 0;
    recordingReplay = 0;
    CloseDataFile();
    keyboardState = KeyboardState{};
  }
  static void HoldKeyboardShot(int frames) {
    for (int i = 1; i <= frames; ++i) {
      keyboardState.zFrames = i;
      UpdateSlowdownAndJoinIn();
    }
    keyboardState.zFrames = 0;
  }
};

TEST_F(SlowdownTest, ExtremeSlowdownSteps) {
  extremeFlag = 1;
  liveBulletCount = 400;
  struct Step {
    int frame, fps;
  };
  const Step steps[] = {{1, 50}, {14, 50}, {15, 36}, {29, 36}, {30, 24}, {40, 24}};
  int frame = 0;
  for (const Step& s : steps) {
    while (frame < s.frame) {
      UpdateSlowdownAndJoinIn();
      frame += 1;
    }
    SCOPED_TRACE(frame);
    EXPECT_EQ(requestedFps, s.fps);
    EXPECT_EQ(targetFps, s.fps);  // down at once
  }
  EXPECT_EQ(slowdownLoad, 30);
  // Below 400 bullets the load is capped at 25.
  liveBulletCount = 360;
  UpdateSlowdownAndJoinIn();
  EXPECT_EQ(slowdownLoad, 25);
  EXPECT_EQ(requestedFps, 36);
}

TEST_F(SlowdownTest, OffExtremeTheLoadFalls) {
  liveBulletCount = 500;
  slowdownLoad = 3;
  UpdateSlowdownAndJoinIn();
  EXPECT_EQ(slowdownLoad, 2);
  requestedFps = 40;
  heavyShakeTimer = 5;
  for (int i = 0; i < 5; ++i) UpdateSlowdownAndJoinIn();
  EXPECT_EQ(slowdownLoad, -1);
  EXPECT_EQ(requestedFps, 40);  // the heavy shake's slow motion keeps it
  heavyShakeTimer = 0;
  UpdateSlowdownAndJoinIn();
  EXPECT_EQ(requestedFps, 60);
  // The pause lockout counts down.
  overlayFrame = 2;
  UpdateSlowdownAndJoinIn();
  EXPECT_EQ(overlayFrame, 1);
}

TEST_F(SlowdownTest, JoinWithThePilotPick) {
  recordingReplay = 1;
  dataFile = std::tmpfile();
  HoldKeyboardShot(1);
  EXPECT_EQ(joinSelectTimer[1], 0);
  keyboardState.downFrames = 40;  // a direction held through the request
  HoldKeyboardShot(2);  // the second frame of holding asks to join
  EXPECT_GT(joinSelectTimer[1], 0);
  EXPECT_EQ(joinCursor[1], 1);
  EXPECT_EQ(sideInputDevice[1], Keyboard);
  EXPECT_EQ(sideInput[1].downFrames, 11);  // counted on from 10: not a press
  // The cursor on the playing side's pilot cannot confirm.
  keyboardState.downFrames = 0;
  keyboardState.zFrames = 1;
  UpdateSlowdownAndJoinIn();
  keyboardState.zFrames = 0;
  EXPECT_EQ(playerCount, 1);
  // Down, then confirm.
  keyboardState.downFrames = 1;
  UpdateSlowdownAndJoinIn();
  EXPECT_EQ(joinCursor[1], 2);
  keyboardState.downFrames = 0;
  keyboardState.enterFrames = 1;
  UpdateSlowdownAndJoinIn();
  keyboardState.enterFrames = 0;

  EXPECT_EQ(playerCount, 2);
  EXPECT_EQ(firstPlayer, 0);
  EXPECT_EQ(pilotOfSide[1], Zuro);
  EXPECT_EQ(player.lives[1], 2);
  EXPECT_EQ(player.bombs[1], 3);
  EXPECT_EQ(player.shotPower[1], 3);
  EXPECT_EQ(player.deathTimer[1], 1000);
  EXPECT_EQ(player.invulnerableTimer[1], 180);
  EXPECT_EQ(player.respawnStartY[1], 222);
  EXPECT_DOUBLE_EQ(player.y[1].Value(), 340);
  EXPECT_EQ(dynamicRank, 5);
  EXPECT_EQ(startPlayerCount, 2);
  EXPECT_EQ(joinSelectTimer[1], 0);
  // The recording closes on a join.
  EXPECT_EQ(recordingReplay, 0);
  EXPECT_EQ(dataFile, nullptr);
}

TEST_F(SlowdownTest, RejoinAndPracticeJoin) {
  // A run started by two players: a pad's request joins at once with the
  // side's previous pilot; its old score items go.
  startPlayerCount = 2;
  firstPlayer = 1;
  pilotOfSide[1] = Zezu;
  pilotOfSide[0] = Zuro;
  sideInputDevice[1] = Pad1;
  padCount = 2;
  player.score[0] = 777;
  scoreItem.state[ScoreItemIndex(3, 0)] = 9;
  scoreItem.state[ScoreItemIndex(3, 1)] = 9;
  padState[1].actionFrames[ShotAction] = 2;
  UpdateSlowdownAndJoinIn();
  padState[1].actionFrames[ShotAction] = 0;
  EXPECT_EQ(playerCount, 2);
  EXPECT_EQ(firstPlayer, 0);
  EXPECT_EQ(pilotOfSide[0], Zuro);
  EXPECT_EQ(sideInputDevice[0], Pad2);
  EXPECT_EQ(player.score[0], 0);
  EXPECT_EQ(scoreItem.state[ScoreItemIndex(3, 0)], 0);
  EXPECT_EQ(scoreItem.state[ScoreItemIndex(3, 1)], 9);
  EXPECT_DOUBLE_EQ(player.y[0].Value(), 140);

  // A practice run takes the practice lives and bombs.
  SetUp();
  practiceRun = 1;
  practiceLives = 5;
  practiceBombs = 1;
  startPlayerCount = 2;
  padCount = 2;
  padState[1].actionFrames[ShotAction] = 2;
  UpdateSlowdownAndJoinIn();
  padState[1].actionFrames[ShotAction] = 0;
  practiceRun = 0;
  EXPECT_EQ(player.lives[1], 5);
  EXPECT_EQ(player.bombs[1], 1);
}

TEST_F(SlowdownTest, BlockedJoinShowsThePrompts) {
  // During stage 1's launch: the blocked prompt, turning into the open one.
  stageNumber = 1;
  sceneFrame = 400;
  HoldKeyboardShot(2);
  EXPECT_EQ(joinSelectTimer[1], 0);
  EXPECT_EQ(joinPromptTimer[1], 2);  // started at 1, counted once
  UpdateSlowdownAndJoinIn();
  EXPECT_EQ(joinPromptTimer[1], 3);
  sceneFrame = 521;
  UpdateSlowdownAndJoinIn();
  EXPECT_EQ(joinPromptTimer[1], 10001);
  for (int i = 0; i < 114; ++i) UpdateSlowdownAndJoinIn();
  EXPECT_EQ(joinPromptTimer[1], 0);

  // On Extreme, with joining forbidden or in the second loop the request is dropped.
  for (int rule = 0; rule < 3; ++rule) {
    SCOPED_TRACE(rule);
    SetUp();
    extremeFlag = rule == 0;
    twoPlayerForbidden = rule == 1;
    secondLoop = rule == 2;
    HoldKeyboardShot(2);
    EXPECT_EQ(joinSelectTimer[1], 0);
    EXPECT_EQ(joinPromptTimer[1], 0);
    EXPECT_EQ(playerCount, 1);
    secondLoop = 0;
  }
  // Nothing joins during a replay, nor when the playing side is out for good.
  SetUp();
  replayPlayback = 1;
  HoldKeyboardShot(2);
  replayPlayback = 0;
  EXPECT_EQ(joinSelectTimer[1], 0);
  SetUp();
  player.lives[0] = 0;
  player.deathTimer[0] = 30;
  HoldKeyboardShot(2);
  EXPECT_EQ(joinSelectTimer[1], 0);
  // The pick closes by itself after 599 frames.
  SetUp();
  HoldKeyboardShot(2);
  for (int i = 0; i < 597; ++i) UpdateSlowdownAndJoinIn();
  EXPECT_EQ(joinSelectTimer[1], 599);
  UpdateSlowdownAndJoinIn();
  EXPECT_EQ(joinSelectTimer[1], 0);
}

}  // namespace
