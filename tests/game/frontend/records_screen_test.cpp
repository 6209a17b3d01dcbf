// The records screen: pages, the ranking cursor with its repeat, the replay
// list with its question window, deletion and playback.
#include <gtest/gtest.h>

#include "title_fixture.h"

namespace {

// Drives RunRecordsScreen directly, one call per frame, with the keyboard's held-frame counters
// set by hand.
class RecordsTest : public TitleScenesTest {
 protected:
  void SetUp() override {
    TitleScenesTest::SetUp();
    gameMode = Records;
  }
  // One frame with keyboard counters as given (0 up, 1 the first frame).
  void Frame(int up = 0, int down = 0, int left = 0, int right = 0, int confirm = 0, int cancel = 0) {
    keyboardState.upFrames = up;
    keyboardState.downFrames = down;
    keyboardState.leftFrames = left;
    keyboardState.rightFrames = right;
    keyboardState.zFrames = confirm;
    keyboardState.xFrames = cancel;
    RunRecordsScreen();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Press(int up, int down, int left, int right, int confirm, int cancel) {
    Frame(up, down, left, right, confirm, cancel);
    // Thirty idle frames after each press keep one test step from running into the next one's
    // cooldown.
    Frames(30);  // past every cooldown and window opening
  }
  void Right() { Press(0, 0, 0, 1, 0, 0); }
  void Left() { Press(0, 0, 1, 0, 0, 0); }
  void Up() { Press(1, 0, 0, 0, 0, 0); }
  void Down() { Press(0, 1, 0, 0, 0, 0); }
  void Confirm() { Press(0, 0, 0, 0, 1, 0); }
  void Cancel() { Press(0, 0, 0, 0, 0, 1); }
  // Enters the screen and waits for its input gates to open.
  void Enter() {
    Frame();
    Frames(60);
  }
  void GoToList() {
    while (recordsPage != ReplayListPage) Right();
    Frames(30);
  }
  // Replays whose dates put file n at list row n.
  void WriteReplays(int count) {
    for (int n = 0; n < count; ++n) WriteReplay(n, 1000 + n, 1, 0, 0, 202401, 20000 + 100 * n);
  }
};

// Very Hard and Extreme unlocks add ranking pages; the Extreme unlock alone already gives five.
// The start page is the current difficulty, at most the last page, and the replay list sits right
// of the last page.
TEST_F(RecordsTest, PagesFollowTheUnlocks) {
  struct Case {
    int veryHard, extreme;
    int pageCount;
  };
  for (const Case& c : {Case{0, 0, 3}, Case{1, 0, 4}, Case{0, 1, 5}, Case{1, 1, 5}}) {
    SCOPED_TRACE(c.pageCount);
    SetUp();
    modeUnlocks[UnlockVeryHard] = c.veryHard;
    modeUnlocks[UnlockExtreme] = c.extreme;
    veryHardFlag = 1;
    Enter();
    EXPECT_EQ(recordsPageCount, c.pageCount);
    EXPECT_EQ(recordsPage, c.pageCount == 3 ? Hard : VeryHard) << "the current difficulty, at most the last page";
    Left();
    while (recordsPage > 0) Left();
    Left();  // nothing left of the first page
    EXPECT_EQ(recordsPage, 0);
    for (int p = 1; p < c.pageCount; ++p) {
      Right();
      EXPECT_EQ(recordsPage, p);
    }
    Right();
    EXPECT_EQ(recordsPage, ReplayListPage);
    Right();
    EXPECT_EQ(recordsPage, ReplayListPage);
    Left();
    EXPECT_EQ(recordsPage, c.pageCount - 1);
    TearDown();
  }
}

// A held down moves once at first and then every fourth frame after 30: frames 31 to 38 give two
// more moves, and by frame 80 the cursor reaches 7 while the scroll stops at 4.
TEST_F(RecordsTest, HeldDownRepeatsEveryFourthFrameAfterThirty) {
  Enter();
  const int p = recordsPage;
  int held = 0;
  for (; held < 30; ++held) Frame(0, held + 1);
  EXPECT_EQ(rankingRowCursor[p], 1) << "one move for the first 30 frames";
  for (; held < 38; ++held) Frame(0, held + 1);
  EXPECT_EQ(rankingRowCursor[p], 3) << "two repeats in eight frames";
  for (; held < 80; ++held) Frame(0, held + 1);
  EXPECT_EQ(rankingRowCursor[p], 7);
  EXPECT_EQ(rankingScroll[p], 4) << "the scroll is held to 0..4";
  for (int i = 1; i < 50; ++i) Frame(i, i);  // up and down together do nothing
  EXPECT_EQ(rankingRowCursor[p], 7);
}

// Cancel is ignored through frame 30 and starts the fade at 2 on frame 31; the mode turns to
// Attract on the 23rd frame after that.
TEST_F(RecordsTest, CancelWaitsThirtyFramesThenFadesToTheTitle) {
  Frame();
  for (int i = 0; i < 28; ++i) Frame(0, 0, 0, 0, 0, i % 2);
  Frame(0, 0, 0, 0, 0, 1);  // frame 30
  EXPECT_EQ(sceneAuxCounter, 0);
  Frame(0, 0, 0, 0, 0, 1);  // frame 31: the fade starts at once
  EXPECT_EQ(sceneAuxCounter, 2);
  for (int i = 2; i < 24; ++i) {
    Frame(0, 0, 0, 1, 0, 0);  // the page keys wait while the fade runs
    EXPECT_EQ(gameMode, Records);
  }
  Frame();
  EXPECT_EQ(gameMode, Attract);
  EXPECT_EQ(titleMenuCursor, TitleRecords);
  EXPECT_EQ(sceneFrame, 0);
  EXPECT_EQ(sceneAuxCounter, 0);
}

// With 12 files the top row is at most 2, so wrapping up to 11 shows rows 2 onward. Moving down
// keeps the cursor within seven rows of the top: cursor 9 puts the top at 2.
TEST_F(RecordsTest, ListCursorWrapsAtBothEnds) {
  WriteReplays(12);
  Enter();
  GoToList();
  EXPECT_EQ(replayFileCount, 12);
  EXPECT_EQ(replayListCursor, 0);
  Up();
  EXPECT_EQ(replayListCursor, 11);
  EXPECT_EQ(replayListTop, 2);
  Down();
  EXPECT_EQ(replayListCursor, 0);
  EXPECT_EQ(replayListTop, 0);
  for (int i = 0; i < 9; ++i) Down();
  EXPECT_EQ(replayListCursor, 9);
  EXPECT_EQ(replayListTop, 2) << "the view follows past row top + 7";
}

// A single replay cannot move; once it is gone and the directory is rescanned, the cursor is −1
// and confirm opens no window.
TEST_F(RecordsTest, OneReplayDoesNotMoveAndAnEmptyListTakesNoConfirm) {
  WriteReplays(1);
  Enter();
  GoToList();
  Up();
  Down();
  EXPECT_EQ(replayListCursor, 0);
  ASSERT_TRUE(std::filesystem::remove(HostPath("data/replay/rep00.dat")));
  ScanReplayDirectory();
  Confirm();
  EXPECT_EQ(replayListCursor, -1);
  EXPECT_EQ(recordsDialog, NoDialog);
  EXPECT_EQ(dialogTimer, 0);
}

// From the list the play question has three options, and right stops on the last one (2). Choosing
// it turns the window into the delete question, which starts on yes.
TEST_F(RecordsTest, DeletingTheLastReplayEmptiesTheList) {
  WriteReplays(1);
  Enter();
  GoToList();
  Confirm();
  ASSERT_EQ(recordsDialog, PlayQuestion);
  EXPECT_EQ(dialogOptionCount, 3);
  Right();
  Right();
  Right();  // held to the last option
  EXPECT_EQ(dialogChoice, 2);
  Confirm();  // delete: the window turns into the delete question
  ASSERT_EQ(recordsDialog, DeleteQuestion);
  EXPECT_EQ(dialogChoice, 0);
  Confirm();  // yes
  EXPECT_FALSE(Exists("data/replay/rep00.dat"));
  EXPECT_EQ(replayFileCount, 0);
  EXPECT_EQ(replayListCursor, -1);
  EXPECT_EQ(recordsDialog, DeletedNotice);
  Confirm();
  EXPECT_EQ(recordsDialog, NoDialog);
  EXPECT_EQ(dialogTimer, 0);
  EXPECT_EQ(gameMode, Records);
}

TEST_F(RecordsTest, RankingTagsFollowTheListAfterReturning) {
  WriteReplays(3);
  // Hard entry 2 was recorded by replay file 1 (list row 1).
  ranking.stageCode[Hard][2] = 1;
  // The entry matches replay file 1 by its stage code, score, pilot and date, but only on the Hard
  // page.
  ranking.score[Hard][2] = 1001;
  ranking.pilot[Hard][2] = 0;
  ranking.dateYearMonth[Hard][2] = 202401;
  ranking.dateDayTime[Hard][2] = 20100;
  Enter();
  ASSERT_EQ(recordsPage, Hard);
  EXPECT_EQ(rankingReplayIndex[2][Hard], 1);
  EXPECT_EQ(rankingReplayIndex[2][Easy], -1) << "the difficulty must match";
  Down();
  Down();
  // Two downs reach entry 2; confirming a tagged entry jumps to its list row with a two-option
  // play question, and cancel goes back to the ranking page.
  Confirm();  // jumps to the list with the play question
  EXPECT_EQ(recordsPage, ReplayListPage);
  EXPECT_EQ(replayListCursor, 1);
  EXPECT_EQ(dialogOptionCount, 2);
  Cancel();
  EXPECT_EQ(recordsPage, Hard) << "cancel returns to the ranking page";
  EXPECT_EQ(recordsDialog, NoDialog);

  std::filesystem::remove(HostPath("data/replay/rep01.dat"));
  ScanReplayDirectory();
  EXPECT_EQ(rankingReplayIndex[2][Hard], 1) << "kept until the list returns to the ranking pages";
  GoToList();
  Left();
  EXPECT_EQ(rankingReplayIndex[2][Hard], -1);
}

TEST_F(RecordsTest, PlayStartsTheReplayAtStageOne) {
  WriteReplay(4, 500, 3, 2, 1, 202402, 20000);
  veryHardFlag = 1;
  Enter();
  GoToList();
  Confirm();
  // Play starts the white fade at 2; left, confirm and cancel have no effect until the stage
  // starts 29 frames later.
  Frame(0, 0, 0, 0, 1, 0);  // play: the white fade starts at once
  EXPECT_EQ(playbackStartFade, 2);
  for (int i = 0; i < 28; ++i) Frame(0, 0, 1, 0, 1, (i % 2) + 1);  // keys do nothing during the fade
  EXPECT_EQ(gameMode, Records);
  Frame();
  EXPECT_EQ(gameMode, Stage1);
  EXPECT_EQ(replayPlayback, 1);
  EXPECT_EQ(demoPlayback, 0);
  EXPECT_NE(dataFile, nullptr);
  // The run's difficulty comes from the replay header, which replaces the Very Hard flag set
  // before.
  EXPECT_EQ(easyFlag, 1) << "the header's difficulty";
  EXPECT_EQ(stageNumber, 0);
  EXPECT_EQ(startStageIndex, 0);
  EXPECT_EQ(titleMenuCursor, TitleRecords);
}

TEST_F(RecordsTest, AReplayThatVanishedReturnsToTheTitle) {
  WriteReplays(1);
  Enter();
  GoToList();
  Confirm();
  std::filesystem::remove(HostPath("data/replay/rep00.dat"));
  // Play on a file that is gone runs the fade and then goes back to the title with no file open.
  Frame(0, 0, 0, 0, 1, 0);
  Frames(31);
  EXPECT_EQ(gameMode, Attract);
  EXPECT_EQ(replayPlayback, 0);
  EXPECT_EQ(dataFile, nullptr);
}

}  // namespace
