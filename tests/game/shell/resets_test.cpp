// The four resets: the constants they leave and what each keeps.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "game/core/demo_banner.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/input.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/core/ui_window.h"
#include "game/core/upcalls.h"
#include "game/engine/bombs.h"
#include "game/engine/controls.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/players.h"
#include "game/engine/replay.h"
#include "game/engine/stage_clear.h"
#include "game/engine/stage_state.h"
#include "game/frontend/frontend_state.h"

namespace {

// Fills the state the resets own with non-zero values.
void Scramble() {
  // Every byte of each table is set to 0x35, so any field a reset fails to write reads back
  // non-zero and breaks its expectation.
  std::memset(static_cast<void*>(&enemy), 0x35, sizeof enemy);
  std::memset(static_cast<void*>(&player), 0x35, sizeof player);
  std::memset(static_cast<void*>(&bomb), 0x35, sizeof bomb);
  std::memset(static_cast<void*>(sideInput), 0x35, sizeof sideInput);
  std::memset(static_cast<void*>(padState), 0x35, sizeof padState);
  std::memset(static_cast<void*>(&keyboardState), 0x35, sizeof keyboardState);
  std::memset(static_cast<void*>(&replayList), 0x35, sizeof replayList);
  // Scalars get 7, or 3.5 and 2.5 for the Real ones, so a zero read after a reset can only come
  // from the reset itself.
  bombActive = bombOwner = bossInvulnerable = bossDefeated = setPieceTimer = bossFightActive = 7;
  heavyShakeTimer = heavyShakeSlowMotion = randomShakeTimer = verticalShakeTimer = 7;
  shakeOffsetX = shakeOffsetY = 3.5;
  overlayFrame = scoreSeed = topMultiplier = stageClearTimer = controlsLocked = sceneAuxCounter = 7;
  scratchInt0 = damageOut = currentSlot = instanceIndex = 7;
  paramRadius = scratchReal15 = 2.5;
  // currentPlayer starts at 0, so the 2 that ResetObjectTables is expected to leave shows that
  // this reset wrote it.
  currentPlayer = 0;
  sceneFrame = playFrame = stageNumber = flipCounter = 7;
  playbackExitFade = demoBannerFrame = quitRequested = replaySaveSlot = recordedFrameCount = 7;
  frontEndFrame = continuesUsed = replayFileCount = 7;
  demoPlayback = replayPlayback = tutorialPlayback = recordingReplay = practiceRun = 7;
  replayAbortPrompt = startStageIndex = skipLaunchIntro = startPlayerCount = startFirstPlayer = 7;
  // secondLoop gets 1 instead of 7 because the difficulty cases expect a kept value to read 1 and
  // a cleared one to read 0.
  secondLoop = 1;
  // Every digit slot is filled; NewGameConstantsByDifficulty checks slot 9 after ResetNewGame.
  for (int& d : digitBuffer) d = 7;
}

class ResetsTest : public ::testing::Test {
 protected:
  // The difficulty flags are zeroed before the scramble because Scramble leaves them alone, and a
  // test that sets none of them must see the default difficulty.
  void SetUp() override {
    easyFlag = normalFlag = veryHardFlag = extremeFlag = 0;
    Scramble();
  }
  // These globals are shared by every test, so the three resets run at the default difficulty to
  // keep one test's scrambled or changed state out of the next.
  void TearDown() override {
    easyFlag = normalFlag = veryHardFlag = extremeFlag = 0;
    ResetNewGame();
    ResetFrontEndState();
    ResetObjectTables();
  }
};

TEST_F(ResetsTest, NewGameConstantsByDifficulty) {
  struct Case {
    // Each row gives the flags and what they must yield. With neither flag set the limit is 280
    // and shot power 0; with veryHard it is 370 and 4; with extreme it is 1200 and 4, and
    // secondLoop is cleared.
    int veryHard, extreme, bulletLimit, shotPower, keepsSecondLoop;
  } cases[] = {
      {0, 0, 280, 0, 1},
      {1, 0, 370, 4, 1},
      {0, 1, 1200, 4, 0},
  };
  // The state is scrambled again for each case, because the previous case's reset has already
  // zeroed it and a field the reset skips would otherwise pass on leftover zeros.
  for (const Case& c : cases) {
    Scramble();
    veryHardFlag = c.veryHard;
    extremeFlag = c.extreme;
    ResetNewGame();
    EXPECT_EQ(enemyBulletLimit, c.bulletLimit);
    // In every case the score item limit equals the bullet limit, so one column checks both.
    EXPECT_EQ(scoreItemLimit, c.bulletLimit);
    EXPECT_EQ(extremeRules, c.extreme);
    EXPECT_EQ(secondLoop, c.keepsSecondLoop);
    for (int side = 0; side < 2; ++side) {
      EXPECT_EQ(player.shotPower[side], c.shotPower);
      EXPECT_EQ(player.bulletBasePoints[side].Value(), 100.0);
      EXPECT_EQ(player.invulnerableTimer[side], 1);  // the run reset comes last
      EXPECT_EQ(player.lives[side], 0);
      EXPECT_EQ(player.bombs[side], 0);
      EXPECT_EQ(player.score[side], 0);
      EXPECT_EQ(player.x[side].Value(), 0.0);
      EXPECT_EQ(sideInput[side].shotFrames, 0);
      EXPECT_EQ(sideInput[side].shotLockout, 0);
      EXPECT_EQ(padState[side].actionFrames[ShotAction], 0);
      EXPECT_EQ(padState[side].lastButton, 0);
    }
    // sceneFrame is left at 1 and replaySaveSlot at -1, not 0, while the other counters are 0.
    EXPECT_EQ(sceneFrame, 1);
    EXPECT_EQ(replaySaveSlot, -1);
    EXPECT_EQ(playFrame, 0);
    EXPECT_EQ(playbackExitFade, 0);
    EXPECT_EQ(demoBannerFrame, 0);
    EXPECT_EQ(quitRequested, 0);
    EXPECT_EQ(recordedFrameCount, 0);
    EXPECT_EQ(stageClearTimer, 0);
    EXPECT_EQ(controlsLocked, 0);
    EXPECT_EQ(digitBuffer[9], 0);
  }
}

// The player run values, sceneFrame and stageNumber are set before ResetObjectTables so that the
// end of the test can show that the reset keeps them.
TEST_F(ResetsTest, ObjectTablesLeaveTheirConstantsAndKeepThePlayers) {
  player.lives[0] = 3;
  player.bombs[1] = 2;
  player.shotPower[0] = 4;
  player.x[1] = 120.5;
  player.score[0] = 123456789012LL;
  sceneFrame = 777;
  stageNumber = 3;
  ResetObjectTables();
  // The bound is <=, so EnemySlotCount + 1 lock-on entries are checked, one more than the alive
  // and x rows in the next loop.
  for (int slot = 0; slot <= EnemySlotCount; ++slot) EXPECT_EQ(enemy.lockOnTarget[slot], -1) << slot;
  for (int slot = 0; slot < EnemySlotCount; ++slot) {
    // ASSERT stops at the first bad slot instead of reporting one failure per slot.
    ASSERT_EQ(enemy.alive[slot], 0);
    ASSERT_EQ(enemy.x[slot].Value(), 0.0);
  }
  for (int side = 0; side < 2; ++side) {
    for (int option = 0; option < OptionCount; ++option) EXPECT_EQ(player.optionLockTarget[side][option], -1);
    // This reset leaves shotLockout at 1, while ResetNewGame leaves it at 0.
    EXPECT_EQ(sideInput[side].shotLockout, 1);
    EXPECT_EQ(sideInput[side].upFrames, 0);
    EXPECT_EQ(sideInput[side].pauseFrames, 0);
    EXPECT_EQ(padState[side].lastButton, 0);
    EXPECT_EQ(player.hitBossThisFrame[side], 0);
  }
  EXPECT_EQ(currentPlayer, 2);
  EXPECT_EQ(bomb.state[3], 0);
  EXPECT_EQ(bombActive, 0);
  // Each of the summed fields was 7 before the reset, so a zero sum means the reset wrote them.
  EXPECT_EQ(bossDefeated + bossInvulnerable + setPieceTimer + bossFightActive, 0);
  EXPECT_EQ(heavyShakeTimer + heavyShakeSlowMotion + randomShakeTimer + verticalShakeTimer, 0);
  EXPECT_EQ(shakeOffsetX.Value(), 0.0);
  EXPECT_EQ(overlayFrame + scoreSeed + sceneAuxCounter, 0);
  EXPECT_EQ(scratchInt0 + damageOut + currentSlot + instanceIndex, 0);
  EXPECT_EQ(paramRadius.Value() + scratchReal15.Value(), 0.0);
  // Untouched: the players' run values, the frame counters, the stage.
  EXPECT_EQ(player.lives[0], 3);
  EXPECT_EQ(player.bombs[1], 2);
  EXPECT_EQ(player.shotPower[0], 4);
  EXPECT_EQ(player.x[1].Value(), 120.5);
  EXPECT_EQ(player.score[0], 123456789012LL);
  EXPECT_EQ(sceneFrame, 777);
  EXPECT_EQ(stageNumber, 3);
  EXPECT_EQ(topMultiplier, 7);  // a run value
  EXPECT_NE(padState[0].upFrames, 0);  // pad counters belong to the run reset
}

// A real temporary stream is opened so that the reset has something to close.
TEST_F(ResetsTest, FrontEndStateClosesTheStreamAndClearsPlayback) {
  dataFile = std::tmpfile();
  ASSERT_NE(dataFile, nullptr);
  // The reset closes dataFile and sets the pointer to nullptr, which makes the second call that
  // follows harmless.
  ResetFrontEndState();
  EXPECT_EQ(dataFile, nullptr);
  ResetFrontEndState();  // with no stream open nothing is closed
  EXPECT_EQ(dataFile, nullptr);
  // These values were 7 from Scramble, and secondLoop was 1, so each zero shows that
  // ResetFrontEndState wrote it.
  EXPECT_EQ(stageNumber, 0);
  EXPECT_EQ(flipCounter, 0);
  EXPECT_EQ(secondLoop, 0);
  EXPECT_EQ(demoBannerFrame, 0);
  EXPECT_EQ(keyboardState.zFrames, 0);
  // Entry 99 of fileId and entry 0 of score sample the replay list, which was filled with 0x35
  // bytes.
  EXPECT_EQ(replayList.fileId[99], 0);
  EXPECT_EQ(replayList.score[0], 0);
  EXPECT_EQ(replayFileCount, 0);
  EXPECT_EQ(demoPlayback + replayPlayback + tutorialPlayback + recordingReplay + practiceRun, 0);
  EXPECT_EQ(replayAbortPrompt + startStageIndex + skipLaunchIntro + startPlayerCount + startFirstPlayer, 0);
  EXPECT_EQ(sceneFrame, 7);  // not a front-end value
}

}  // namespace
