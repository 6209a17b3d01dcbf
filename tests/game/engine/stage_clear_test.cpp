// The stage-clear sequence: the bonus and its tally, the skips, the holds,
// the glide, the release and the statistic rows of the result screen. The
// kit is not started: drawing and sounds do nothing.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/core/upcalls.h"
#include "game/engine/boss_state.h"
#include "game/engine/controls.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/score_items.h"
#include "game/engine/stage_clear.h"
#include "game/frontend/frontend_state.h"

namespace {

// Each test starts on Hard at stage 1. One player is on side 0, both sides have 2 lives and 3
// bombs, the boss is defeated, and stageClearTimer 1 is the sequence's first frame.
class StageClearTest : public ::testing::Test {
 protected:
  void SetUp() override {
    easyFlag = normalFlag = veryHardFlag = extremeFlag = 0;
    practiceRun = simpleMode = infiniteLives = 0;
    ResetNewGame();
    ResetRunState();
    ResetObjectTables();
    firstPlayer = 0;
    playerCount = 1;
    stageNumber = 1;
    for (int s = 0; s < SideCount; ++s) {
      player.lives[s] = 2;
      player.bombs[s] = 3;
      player.x[s] = 300;
      player.y[s] = 200;
    }
    bossDefeated = 1;
    bossFightActive = 1;
    stageClearTimer = 1;
  }
  // Calls UpdateStageClear until the counter, on entry, is `until`.
  void RunUntil(int until) {
    // The timer is checked before each call, so on return it equals until and that frame's update
    // has not run yet. The 20000-call guard ends the loop if the timer never reaches until.
    for (int guard = 0; guard < 20000 && stageClearTimer != until; ++guard) UpdateStageClear();
  }
};

// Trace: 2 lives and 3 bombs on stage 1 give 720000. Paid over 200 frames this is 720000 / 200 =
// 3600 a frame, and bonusDigitsMax 6 is the number of digits of 720000.
TEST_F(StageClearTest, BonusIsPaidOverFrames210To409) {
  RunUntil(2);
  EXPECT_EQ(player.stageBonus[0], 720000);
  EXPECT_EQ(player.bonusStep[0], 3600);
  EXPECT_EQ(player.clearLivesFigure[0], 2);
  EXPECT_EQ(bonusDigitsMax, 6);
  EXPECT_EQ(controlsLocked, 1);
  RunUntil(210);
  EXPECT_EQ(player.score[0], 0);
  // Exactly one step is paid on each call from 210 to 409 inclusive.
  for (int t = 210; t < 410; ++t) {
    const int64_t before = player.score[0];
    UpdateStageClear();
    ASSERT_EQ(player.score[0] - before, 3600) << t;
  }
  EXPECT_EQ(player.stageBonus[0], 0);
  EXPECT_EQ(stageClearTimer, 410);
  // Once both the bonus and the payments are done, the next call jumps to the tally's end and ends
  // the boss fight.
  UpdateStageClear();  // used up: on to the tally's end
  EXPECT_EQ(stageClearTimer, StageClearTallyEnd + 1);
  EXPECT_EQ(bossFightActive, 0);
  EXPECT_EQ(player.score[0], 720000);
}

TEST_F(StageClearTest, BonusVariants) {
  struct Case {
    int lives, bombs, practice, infinite, simple;
    int64_t bonus, step;
    int digits;
  };
  // In every row the step is the bonus divided by 200, and the digit count is the length of the
  // bonus. For example, 2240000 gives 11200 and 7 digits, and 2000 gives 10 and 4 digits.
  const Case cases[] = {
      {9, 6, 0, 0, 0, 2240000, 11200, 7},  // the largest
      {3, 2, 1, 1, 0, 280000, 1400, 6},    // infinite practice lives count nothing
      {2, 3, 1, 0, 1, 7200, 36, 4},        // simple practice
      {0, 0, 1, 1, 1, 2000, 10, 4},
  };
  for (const Case& c : cases) {
    SetUp();
    player.lives[0] = c.lives;
    player.bombs[0] = c.bombs;
    practiceRun = c.practice;
    infiniteLives = c.infinite;
    simpleMode = c.simple;
    UpdateStageClear();
    EXPECT_EQ(player.stageBonus[0], c.bonus) << c.lives << " " << c.bombs;
    EXPECT_EQ(player.bonusStep[0], c.step);
    EXPECT_EQ(bonusDigitsMax, c.digits);
    RunUntil(StageClearTallyEnd + 1);
    EXPECT_EQ(player.score[0], c.bonus);
  }
}

// A press on frame 300 is ignored, and a held button (shotFrames 2) does not count as a press. A
// new press at 350 pays the unpaid rest at once and jumps to the tally's end.
TEST_F(StageClearTest, ShotPressSkipsFrom301Only) {
  RunUntil(300);
  sideInput[0].shotFrames = 1;
  UpdateStageClear();  // t = 300: too early
  EXPECT_EQ(stageClearTimer, 301);
  sideInput[0].shotFrames = 2;  // held
  RunUntil(350);
  EXPECT_EQ(stageClearTimer, 350);
  sideInput[0].shotFrames = 1;  // a new press
  const int64_t paid = player.score[0];
  EXPECT_LT(paid, 720000);
  UpdateStageClear();
  EXPECT_EQ(stageClearTimer, StageClearTallyEnd + 1);
  EXPECT_EQ(player.score[0], 720000);
  EXPECT_EQ(player.stageBonus[0], 0);
}

// bonusDigitsMax follows the larger bonus, side 1's 7 digits. No jump happens while side 1 still
// has bonus left. Clearing it makes the next call jump with no press.
TEST_F(StageClearTest, TwoPlayersSkipOnlyWhenBothBonusesAreSpent) {
  playerCount = 2;
  player.lives[1] = 9;
  player.bombs[1] = 6;
  UpdateStageClear();
  EXPECT_EQ(bonusDigitsMax, 7);
  player.stageBonus[0] = 0;
  RunUntil(300);
  EXPECT_EQ(stageClearTimer, 300);
  player.stageBonus[1] = 0;
  UpdateStageClear();
  EXPECT_EQ(stageClearTimer, StageClearTallyEnd + 1);
}

// Stages 5 and 6 stay on StageClearHold outside practice. A practice run moves on to
// StageClearLeave, and stage 4 advances one frame.
TEST_F(StageClearTest, HoldAtStage5OutsidePractice) {
  stageNumber = 5;
  stageClearTimer = StageClearHold;
  for (int i = 0; i < 50; ++i) UpdateStageClear();
  EXPECT_EQ(stageClearTimer, StageClearHold);
  stageNumber = 6;  // the final sequence holds too
  UpdateStageClear();
  EXPECT_EQ(stageClearTimer, StageClearHold);
  stageNumber = 5;
  practiceRun = 1;
  RunUntil(StageClearLeave);
  EXPECT_EQ(stageClearTimer, StageClearLeave);
  stageNumber = 4;
  practiceRun = 0;
  stageClearTimer = StageClearHold;
  UpdateStageClear();
  EXPECT_EQ(stageClearTimer, StageClearHold + 1);
}

// The glide start is recorded on the first call, and the scene stops on the call made at 80. The
// call at 140 lands side 0 at (80, 140) and side 1 at (80, 340).
TEST_F(StageClearTest, GlideLocksAndRelease) {
  UpdateStageClear();
  EXPECT_EQ(player.glideStartX[0], Real(300));
  RunUntil(80);
  EXPECT_EQ(sceneStopped, 0);
  UpdateStageClear();
  EXPECT_EQ(sceneStopped, 1);
  RunUntil(140);
  EXPECT_NE(player.x[0], Real(80));
  UpdateStageClear();  // t = 140: arrival
  EXPECT_EQ(player.x[0], Real(80));
  EXPECT_EQ(player.y[0], Real(140));
  EXPECT_EQ(player.x[1], Real(80));
  EXPECT_EQ(player.y[1], Real(340));

  scoreItemCounts[0][3] = 7;
  // The call at 10089 clears the side's score item counts.
  stageClearTimer = 10089;
  UpdateStageClear();
  EXPECT_EQ(scoreItemCounts[0][3], 0);

  player.liveNormalShots[0] = 1;
  sideInput[0].shotFrames = 9;
  // The call at StageClearReset releases the controls and clears bossDefeated, the live normal
  // shots and the held shot input.
  RunUntil(StageClearReset);
  EXPECT_EQ(controlsLocked, 1);
  EXPECT_EQ(bossDefeated, 1);
  UpdateStageClear();
  EXPECT_EQ(controlsLocked, 0);
  EXPECT_EQ(bossDefeated, 0);
  EXPECT_EQ(player.liveNormalShots[0], 0);
  EXPECT_EQ(sideInput[0].shotFrames, 0);

  // The final sequence does not lock the controls.
  SetUp();
  stageNumber = 6;
  UpdateStageClear();
  EXPECT_EQ(controlsLocked, 0);
}

// Frame 10000 resets the bullet base points to 100 and moves the side's HUD panel to 2.5.
TEST_F(StageClearTest, BulletBasePointsAndPanelAtFrame10000) {
  player.bulletBasePoints[0] = Real(640);
  player.hudPanelY[0] = 0;
  stageClearTimer = 10000;
  UpdateStageClear();
  EXPECT_EQ(player.bulletBasePoints[0], Real(100));
  EXPECT_EQ(player.hudPanelY[0], Real(2.5));
}

// Counts above 99999 are capped, both on the row and in scoreItemCounts. Item class c feeds row c
// − 1. The step is 1 for row 1 and 10 for row 5.
TEST_F(StageClearTest, StatisticRowsCountUpOneAfterAnother) {
  scoreItemCounts[0][1] = 37;      // cancel row 1 (classes 1-5)
  scoreItemCounts[0][2] = 123456;  // capped
  scoreItemCounts[0][6] = 380;     // base row 5 (+1)
  RunUntil(161);
  EXPECT_EQ(clearStatRow.count[0][2], 99999);
  EXPECT_EQ(scoreItemCounts[0][2], 99999);
  EXPECT_EQ(clearStatRow.step[0][1], 1);
  EXPECT_EQ(clearStatRow.step[0][5], 10);
  EXPECT_EQ(clearStatRow.shown[0][1], 1);
  // A count of 37 takes the full 38 counting frames (160..197).
  RunUntil(197);
  EXPECT_EQ(clearStatRow.shown[0][1], 37);
  EXPECT_EQ(clearStatRow.timer[0][1], 53);
  EXPECT_EQ(clearStatRow.timer[0][2], 0);
  UpdateStageClear();
  EXPECT_EQ(clearStatRow.shown[0][1], 37);
  EXPECT_EQ(clearStatRow.timer[0][2], 2);  // started, and counted with its row
  RunUntil(212);
  EXPECT_EQ(clearStatRow.shown[0][2], 0);
  UpdateStageClear();
  // Row 2 starts counting one frame after row 1 finishes. 99999 spread over 38 frames is 2631 a
  // frame, while row 5's count of 380 is already fully shown.
  EXPECT_EQ(clearStatRow.shown[0][2], 2631);  // 99999 / 38 a frame
  EXPECT_EQ(clearStatRow.shown[0][5], 380);
  // The tally's end shows every row complete.
  stageClearTimer = StageClearTallyEnd;
  // The call at StageClearTallyEnd shows each counted row at its full count. A row with no items
  // stays at 0.
  UpdateStageClear();
  EXPECT_EQ(clearStatRow.shown[0][2], 99999);
  EXPECT_EQ(clearStatRow.shown[0][7], 0);
  EXPECT_GE(clearStatRow.timer[0][3], 54);
}

}  // namespace
