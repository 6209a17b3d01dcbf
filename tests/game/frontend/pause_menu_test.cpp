// The pause menu (row navigation, resume, restart, leave) and the replay
// abort prompt's yes/no panel.
#include "game/frontend/pause_menu.h"

#include <gtest/gtest.h>

#include "game/core/pacing.h"
#include "game/core/records.h"
#include "game/core/upcalls.h"
#include "game/engine/boss_state.h"
#include "game/engine/players.h"
#include "game/engine/replay.h"
#include "game/frontend/frontend_state.h"
#include "game/frontend/practice_menu.h"
#include "game/frontend/scenes.h"
#include "game/shell/main_loop.h"
#include "settings_menu_fixture.h"

namespace {

constexpr int Held = 10000000;

class PauseMenuTest : public SettingsMenuTest {
 protected:
  void SetUp() override {
    SettingsMenuTest::SetUp();
    ResetNewGame();
    ResetFrontEndState();
    ResetObjectTables();
    easyFlag = normalFlag = veryHardFlag = extremeFlag = simpleMode = counterFire = 0;
    playerCount = 1;
    firstPlayer = 0;
    sideInputDevice[0] = Keyboard;
    sideInputDevice[1] = Pad1;
    bossDefeated = 0;
    bossPractice = 0;
    for (auto& row : practiceHighScores) {
      for (int64_t& s : row) s = 0;
    }
  }
  void TearDown() override {
    CloseDataFile();
    ResetNewGame();
    ResetFrontEndState();
    bossDefeated = 0;
    overlayFrame = 0;
    SettingsMenuTest::TearDown();
  }

  void RunScene() override {
    if (gameMode == PauseMenu) RunPauseMenu();
  }

  // Enters the menu as a pause press does and waits until it takes input.
  void Enter() {
    overlayFrame = 0;
    gameMode = PauseMenu;
    Frames(20);
  }
  // Moves to the row, confirms it, and answers the yes/no panel (down
  // presses on the panel: 0 yes, 1 no).
  void Choose(int row, int panelDown) {
    while (pauseCursor < row) Tap(&HeldInput::down);
    while (pauseCursor > row) Tap(&HeldInput::up);
    Tap(&HeldInput::enter);
    ASSERT_EQ(pauseConfirmOpen, 1);
    Frames(14);
    for (int i = 0; i < panelDown; ++i) Tap(&HeldInput::down);
    Tap(&HeldInput::enter);
  }
};

TEST_F(PauseMenuTest, RowsMoveWithinTheirRangeAndIgnoreEarlyInput) {
  stageNumber = 1;
  overlayFrame = 0;
  gameMode = PauseMenu;
  held_.down = 1;  // held from the first frame: no fresh press once input opens
  Frames(20);
  held_.down = 0;
  EXPECT_EQ(pauseCursor, ResumeRow);
  Tap(&HeldInput::up);
  EXPECT_EQ(pauseCursor, ResumeRow);
  for (int i = 0; i < 4; ++i) Tap(&HeldInput::down);
  EXPECT_EQ(pauseCursor, LeaveRow);
  Tap(&HeldInput::up);
  EXPECT_EQ(pauseCursor, RestartRow);
  // The devices of sides that do not play are not read.
  TapPad(&HeldInput::padUp, 0);
  EXPECT_EQ(pauseCursor, RestartRow);
}

TEST_F(PauseMenuTest, FinishedPracticeRunHidesResumeAndIgnoresCancel) {
  practiceRun = 1;
  bossDefeated = 1;
  stageNumber = 2;
  Enter();
  EXPECT_EQ(pauseCursor, RestartRow);
  Tap(&HeldInput::up);
  EXPECT_EQ(pauseCursor, RestartRow);
  Tap(&HeldInput::x);
  Frames(30);
  EXPECT_EQ(pauseResumeRequested, 0);
  EXPECT_EQ(gameMode, PauseMenu);
}

TEST_F(PauseMenuTest, ResumeReturnsToTheModeItCameFrom) {
  struct Case {
    int stage;
    int tutorial;
    int HeldInput::*key;
    int mode;
  };
  const Case cases[] = {
      {1, 0, &HeldInput::enter, Stage1},    {3, 0, &HeldInput::x, Stage3},   {6, 0, &HeldInput::enter, FinalSequence},
      {7, 0, &HeldInput::x, FinalSequence}, {1, 1, &HeldInput::x, Tutorial},
  };
  for (const Case& c : cases) {
    stageNumber = c.stage;
    tutorialPlayback = c.tutorial;
    Enter();
    Tap(c.key);  // the request frame and one more
    Frames(16);
    EXPECT_EQ(gameMode, PauseMenu) << c.stage;
    Frames(1);
    EXPECT_EQ(gameMode, c.mode) << c.stage;
    EXPECT_EQ(overlayFrame, 240);  // the pause lockout
    EXPECT_EQ(stageNumber, c.stage);
  }
}

TEST_F(PauseMenuTest, PanelCancelAndNoReturnToTheRows) {
  stageNumber = 1;
  Enter();
  Tap(&HeldInput::down);
  Tap(&HeldInput::enter);
  Frames(14);
  Tap(&HeldInput::x);
  EXPECT_EQ(pauseConfirmOpen, 0);
  EXPECT_EQ(pauseCursor, RestartRow);
  Frames(10);
  Tap(&HeldInput::down);
  EXPECT_EQ(pauseCursor, LeaveRow);
  Choose(LeaveRow, 1);  // no
  EXPECT_EQ(pauseConfirmOpen, 0);
  Frames(40);
  EXPECT_EQ(gameMode, PauseMenu);
  EXPECT_LT(overlayFrame, Held);
}

TEST_F(PauseMenuTest, RestartInSecondLoopUndoesItAndDropsTheRecording) {
  stageNumber = 2;
  startStageIndex = 1;
  secondLoop = counterFire = veryHardFlag = 1;
  recordingReplay = 1;
  Enter();
  Choose(RestartRow, 0);  // the choice and one frame more
  Frames(17);
  EXPECT_EQ(gameMode, PauseMenu);
  Frames(1);
  EXPECT_EQ(gameMode, Stage1);
  EXPECT_EQ(secondLoop, 0);
  EXPECT_EQ(counterFire, 0);
  EXPECT_EQ(veryHardFlag, 0);
  EXPECT_EQ(recordingReplay, 0);
  EXPECT_EQ(stageNumber, 0);
  EXPECT_EQ(player.lives[0], 2);
  EXPECT_EQ(player.bombs[0], 3);
  EXPECT_EQ(player.shotPower[0], 0);
}

TEST_F(PauseMenuTest, PracticeRestartReplaysTheSameStage) {
  practiceRun = 1;
  bossDefeated = 1;
  bossPractice = 1;
  stageNumber = 3;
  practiceBombs = 5;
  practiceLives = 9;
  practiceShotPower = 5;
  Enter();
  Choose(RestartRow, 0);
  Frames(20);
  EXPECT_EQ(gameMode, Stage3);
  EXPECT_EQ(stageNumber, 2);
  EXPECT_EQ(startStageIndex, 2);
  EXPECT_EQ(player.bombs[0], 5);
  EXPECT_EQ(infiniteLives, 1);
  EXPECT_EQ(player.lives[0], 1);
  EXPECT_EQ(player.shotPower[0], 4);  // min(2 x (1 + 0 + 2), 4)
  EXPECT_EQ(TruncInt(player.x[0]), 40);
}

TEST_F(PauseMenuTest, LeaveToTitleRunsTheResets) {
  stageNumber = 2;
  recordingReplay = 1;
  targetFps = requestedFps = 30;
  WriteFile("data/reptmp.dat", "x");
  player.score[0] = 5000;
  Enter();
  Choose(LeaveRow, 0);  // the choice and one frame more
  Frames(27);
  EXPECT_EQ(gameMode, PauseMenu);
  Frames(1);
  EXPECT_EQ(gameMode, Attract);
  EXPECT_EQ(stageNumber, 0);
  EXPECT_EQ(recordingReplay, 0);
  EXPECT_EQ(player.score[0], 0);
  EXPECT_EQ(targetFps, 60);
  EXPECT_EQ(requestedFps, 60);
  EXPECT_FALSE(Exists("data/reptmp.dat"));
}

// A practice best is in ranking.dat as soon as the finished run's menu
// raises it, whichever row follows: leave, or play again (after which the
// program may end without another visit to the menu).
TEST_F(PauseMenuTest, PracticeHighScoreIsRaisedAndStoredAtOnce) {
  struct Case {
    int selection;
    int tutorial;
    int row;     // the high-score row expected to change, -1 none
    int choice;  // the menu row chosen afterwards
    int mode;    // the mode it leads to
  };
  const Case cases[] = {{4, 0, 4, LeaveRow, PracticeMenu},
                        {13, 0, 10, LeaveRow, PracticeMenu},
                        {11, 1, -1, LeaveRow, PracticeMenu},
                        {4, 0, 4, RestartRow, Stage3}};
  for (const Case& c : cases) {
    for (auto& row : practiceHighScores) {
      for (int64_t& s : row) s = 0;
    }
    std::filesystem::remove(HostPath("data/ranking.dat"));
    practiceRun = 1;
    runThroughPractice = 0;
    bossDefeated = 1;
    stageNumber = 3;
    practiceSelection = c.selection;
    tutorialPlayback = c.tutorial;
    normalFlag = 1;  // class 1
    playerCount = 2;
    player.score[0] = 700;
    player.score[1] = 900;
    Enter();
    for (int p = 0; p < PracticeSelectionCount; ++p) {
      EXPECT_EQ(practiceHighScores[p][1], p == c.row ? 900 : 0) << c.selection << " " << p;
    }
    EXPECT_EQ(pauseHighScoreUpdated, c.row >= 0 ? 1 : 0);
    Choose(c.choice, 0);
    Frames(30);
    EXPECT_EQ(gameMode, c.mode) << c.selection;
    EXPECT_EQ(Exists("data/ranking.dat"), c.row >= 0) << c.selection;
    // What the file holds, read back over a cleared table.
    for (auto& row : practiceHighScores) {
      for (int64_t& s : row) s = 0;
    }
    ReadRankingFile();
    if (c.row >= 0) {
      EXPECT_EQ(practiceHighScores[c.row][1], 900) << c.selection << " " << c.choice;
    }
    if (c.choice == LeaveRow) {
      EXPECT_EQ(practiceRun, 0);
      EXPECT_EQ(tutorialPlayback, 0);
    }
    normalFlag = 0;
    practiceRun = 0;
    tutorialPlayback = 0;
    gameMode = PauseMenu;
  }
}

// The abort prompt runs once per stage frame while it is open.
class ReplayAbortTest : public PauseMenuTest {
 protected:
  void RunScene() override {
    if (replayPlayback > 0 && replayAbortPrompt > 0) RunReplayAbortPrompt();
  }
  void Open() {
    replayPlayback = 1;
    replayAbortPrompt = 1;
    Frames(14);
  }
};

TEST_F(ReplayAbortTest, YesStartsTheExitFadeAndKeepsThePanelOpen) {
  Open();
  EXPECT_EQ(pauseCursor, 0);
  Tap(&HeldInput::enter);
  EXPECT_EQ(playbackExitFade, 2);
  EXPECT_GE(replayAbortPrompt, Held);
  // The fade's main-loop counter advances elsewhere; the panel stays while it runs.
  for (int i = 0; i < 30; ++i) {
    playbackExitFade += 1;
    Frames(1);
  }
  EXPECT_GT(replayAbortPrompt, 0);
}

TEST_F(ReplayAbortTest, NoAndCancelCloseThePanel) {
  struct Case {
    int down;
    int HeldInput::*key;
  };
  const Case cases[] = {{1, &HeldInput::enter}, {0, &HeldInput::x}, {1, &HeldInput::x}};
  for (const Case& c : cases) {
    playbackExitFade = 0;
    Open();
    if (c.down) Tap(&HeldInput::down);
    Tap(c.key);
    EXPECT_EQ(pauseCursor, 1);
    EXPECT_EQ(playbackExitFade, 0);
    Frames(16);
    EXPECT_GT(replayAbortPrompt, 0);
    Frames(1);
    EXPECT_EQ(replayAbortPrompt, 0);
  }
}

TEST_F(ReplayAbortTest, InputWaitsForTheOpeningAndARunningFadeIsKept) {
  replayPlayback = 1;
  replayAbortPrompt = 1;
  Frames(10);
  Tap(&HeldInput::enter);  // frames 11 and 12: too early
  EXPECT_LT(replayAbortPrompt, Held);
  Frames(2);
  playbackExitFade = 30;
  Tap(&HeldInput::enter);
  EXPECT_EQ(playbackExitFade, 30);
  EXPECT_GE(replayAbortPrompt, Held);
}

}  // namespace
