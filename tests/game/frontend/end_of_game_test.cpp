// The end of game: ranking positions, name entry, unlocks and replay saving.
#include "game/frontend/end_of_game.h"

#include <gtest/gtest.h>

#include <string>

#include "game/engine/controls.h"
#include "game/engine/enemy_types.h"
#include "game/engine/players.h"
#include "title_fixture.h"

namespace {

class EndOfGameTest : public TitleScenesTest {
 protected:
  void SetUp() override {
    TitleScenesTest::SetUp();
    for (int& u : practiceUnlocks) u = 0;
    startFirstPlayer = 0;
    startPlayerCount = 1;
    firstPlayer = 0;
    playerCount = 1;
    sideInputDevice[0] = Keyboard;
    sideInputDevice[1] = Pad1;
    padCount = 0;
    keyboardState = KeyboardState{};
    gameMode = EndOfGame;
    sceneFrame = 0;
    sceneSubFrame = 0;
    sceneAuxCounter = 0;
    rankPosition[0] = 9;
    rankPosition[1] = 10;
    for (int p = 0; p < 8; ++p) ranking.score[Hard][p] = 1000 * (8 - p);  // 8000 .. 1000
  }

  // Runs frames until the scene leaves or the limit passes; pressKey makes a
  // fresh press of the key every other frame.
  int RunScene(int limit, int KeyboardState::*pressKey = nullptr) {
    int frames = 0;
    while (gameMode == EndOfGame && frames < limit) {
      if (pressKey) keyboardState.*pressKey = frames % 2 == 0 ? 1 : 0;
      RunEndOfGame();
      ++frames;
    }
    return frames;
  }
};

TEST_F(EndOfGameTest, InsertPositionPutsTiesAboveAndUsesFullScores) {
  const int64_t scores[8] = {5000000000LL, 3000000000LL, 900, 800, 700, 600, 500, 500};
  struct Case {
    int64_t score;
    int position;
  } cases[] = {{6000000000LL, 0}, {5000000000LL, 0}, {4999999999LL, 1}, {2147483648LL, 2},
               {800, 3},          {500, 6},          {499, 8},          {0, 8}};
  for (const Case& c : cases) EXPECT_EQ(RankingInsertPosition(scores, c.score), c.position) << c.score;
}

TEST_F(EndOfGameTest, TwoPlayersWithEqualScoresPlaceSideOneAbove) {
  startPlayerCount = playerCount = 2;
  bestGameScore[0] = bestGameScore[1] = 5000;
  EXPECT_EQ(CheckEndRanking(), 2);
  EXPECT_EQ(rankPosition[1], 3);
  EXPECT_EQ(rankPosition[0], 4);
  EXPECT_EQ(firstPlayer, 0);
  EXPECT_EQ(playerCount, 2);
}

// Side 0 just inside the last row, side 1 above it: side 0 is pushed out,
// whether both sides still play or a continue left only one of them in play.
TEST_F(EndOfGameTest, SideZeroPushedOutOfTheTableLeavesOnlySideOne) {
  for (int playing : {2, 1}) {
    for (int p = 0; p < 8; ++p) ranking.score[Hard][p] = 1000 * (8 - p);
    rankPosition[0] = 9;
    rankPosition[1] = 10;
    startFirstPlayer = 0;
    startPlayerCount = 2;
    playerCount = playing;
    firstPlayer = playing == 1 ? 1 : 0;
    bestGameScore[0] = 1000;  // ties the last entry: position 7
    bestGameScore[1] = 9000;
    EXPECT_EQ(CheckEndRanking(), 1) << playing;
    EXPECT_EQ(rankPosition[1], 0);
    EXPECT_GE(rankPosition[0], 8);
    EXPECT_EQ(firstPlayer, 1);
    EXPECT_EQ(playerCount, 1);
    // Every side offered a name finds its entry in the table.
    nameEntry[1].letters[0] = 3;
    nameEntry[1].letters[1] = 4;
    nameEntry[1].letters[2] = 5;
    InsertEndRankingEntries();
    EXPECT_EQ(ranking.score[Hard][0], 9000);
    EXPECT_EQ(ranking.packedName[Hard][0], 50403);
    EXPECT_EQ(ranking.score[Hard][7], 2000);  // side 0's 1000 is not in the table
  }
}

// Both starting sides ranked after a continue left one in play: both are
// offered a name, and both names are in the table after the insertion.
TEST_F(EndOfGameTest, BothSidesRankedAfterAContinueBothEnterTheTable) {
  startFirstPlayer = 0;
  startPlayerCount = 2;
  playerCount = 1;
  firstPlayer = 1;
  bestGameScore[0] = 2500;  // position 6 before side 1 is placed
  bestGameScore[1] = 6500;
  EXPECT_EQ(CheckEndRanking(), 2);
  EXPECT_EQ(rankPosition[1], 2);
  EXPECT_EQ(rankPosition[0], 7);
  EXPECT_EQ(playerCount, 2);
  InsertEndRankingEntries();
  EXPECT_EQ(ranking.score[Hard][rankPosition[1]], 6500);
  EXPECT_EQ(ranking.score[Hard][rankPosition[0]], 2500);
}

TEST_F(EndOfGameTest, CursorWrapsOnTheGrid) {
  struct Case {
    int from, up, down, left, right, to;
  } cases[] = {{0, 1, 0, 0, 0, 20}, {25, 0, 1, 0, 0, 5}, {9, 0, 0, 0, 1, 0},
               {10, 0, 0, 1, 0, 19}, {0, 0, 0, 1, 0, 9}, {14, 0, 0, 0, 1, 15}};
  for (const Case& c : cases) {
    nameEntry[0].cursor = c.from;
    MoveNameCursor(0, c.up, c.down, c.left, c.right);
    EXPECT_EQ(nameEntry[0].cursor, c.to) << "from " << c.from;
  }
}

TEST_F(EndOfGameTest, LettersEndCellDeleteAndRefusedNames) {
  NameEntryState& e = nameEntry[0];
  e = NameEntryState{0, 0, {99, 99, 99}, 0};
  pilotOfSide[0] = Zezu;
  e.cursor = 7;
  ApplyNameCell(0);
  e.cursor = 12;
  ApplyNameCell(0);
  EXPECT_EQ(e.length, 2);
  e.cursor = NameDeleteCell;
  ApplyNameCell(0);
  EXPECT_EQ(e.length, 1);
  EXPECT_EQ(e.letters[1], NameEmpty);
  e.cursor = NameEndCell;
  ApplyNameCell(0);
  EXPECT_EQ(e.done, 1);
  EXPECT_EQ(e.letters[0] + 100 * e.letters[1] + 10000 * e.letters[2], 7 + 5000 + 500000);
  e.cursor = 3;
  ApplyNameCell(0);  // a finished name takes no more letters
  EXPECT_EQ(e.letters[1], NameBlank);
  FilterName(0);
  EXPECT_EQ(e.letters[0], 7) << "an ordinary name stays";

  // Three blanks from the end cell on an empty name: the pilot's fixed name.
  e = NameEntryState{NameEndCell, 0, {99, 99, 99}, 0};
  ApplyNameCell(0);
  FilterName(0);
  EXPECT_EQ(e.letters[0], 11);
  EXPECT_EQ(e.letters[1], 11);
  EXPECT_EQ(e.letters[2], 24);

  // The time limit completes one letter with two blanks.
  e = NameEntryState{0, 1, {4, 99, 99}, 0};
  CompleteName(0);
  EXPECT_EQ(e.letters[1], NameBlank);
  EXPECT_EQ(e.letters[2], NameBlank);
  EXPECT_EQ(e.done, 1);
}

TEST_F(EndOfGameTest, NameEnteredOnTheKeyboardIsStoredInTheRanking) {
  player.score[0] = 4500;
  pilotOfSide[0] = Zuro;
  enemySpawnCount = 200;
  enemyKillCount = 150;
  stageNumber = 3;
  modeUnlocks[UnlockVeryHard] = 1;
  // Frame 1: entry and ranking check; input is taken from frame 1020.
  RunScene(20);
  EXPECT_EQ(sceneFrame, 1019);
  EXPECT_EQ(rankPosition[0], 4);
  EXPECT_EQ(enemyKillCount, 75) << "the kill count becomes a percentage";
  EXPECT_EQ(bestGameScore[0], 4500);
  // Confirm three times on cells 0, 1 and 2 (the cursor starts on cell 0).
  for (int letter = 0; letter < 3; ++letter) {
    keyboardState.zFrames = 1;
    RunEndOfGame();
    keyboardState.zFrames = 0;
    keyboardState.rightFrames = 1;
    RunEndOfGame();
    keyboardState.rightFrames = 0;
  }
  EXPECT_EQ(nameEntry[0].done > 0, true);
  // Only after the exit fade is the name written.
  int frames = 0;
  while (sceneSubFrame == 0 && frames < 400) {
    RunEndOfGame();
    ++frames;
  }
  ASSERT_EQ(sceneSubFrame, 1);
  EXPECT_GT(frames, 200);
  EXPECT_EQ(ranking.packedName[Hard][4], 0 + 100 * 1 + 10000 * 2);
  EXPECT_EQ(ranking.score[Hard][4], 4500);
  EXPECT_EQ(ranking.score[Hard][5], 4000) << "lower entries move down";
  EXPECT_EQ(ranking.pilot[Hard][4], Zuro);
  EXPECT_TRUE(Exists("data/ranking.dat"));
}

TEST_F(EndOfGameTest, UnlockOrderOfAHardClearWithoutExtraBoss) {
  stageNumber = 6;
  replaySaveSlot = -1;
  AwardNextUnlock();
  EXPECT_EQ(endMessage, PracticeStagesOpened);
  EXPECT_EQ(firstOpenedStage, 0);
  EXPECT_EQ(lastOpenedStage, 4);
  EXPECT_EQ(messageVariant, 1);
  AwardNextUnlock();
  EXPECT_EQ(endMessage, VeryHardUnlocked);
  AwardNextUnlock();
  EXPECT_EQ(endMessage, RunThroughUnlocked) << "no Extreme and no tutorial 3 while Extreme was locked";
  AwardNextUnlock();
  EXPECT_EQ(endMessage, NoMessage);
  EXPECT_EQ(practiceUnlocks[UnlockTutorial3], 0);
}

TEST_F(EndOfGameTest, UnlockRulesByStageAndDifficulty) {
  // Ending in stage 2 opens stage 1 alone; in stage 1 nothing.
  stageNumber = 2;
  AwardNextUnlock();
  EXPECT_EQ(endMessage, PracticeStagesOpened);
  EXPECT_EQ(messageVariant, 0);
  EXPECT_EQ(firstOpenedStage, 0);
  EXPECT_EQ(lastOpenedStage, 0);
  for (int& u : practiceUnlocks) u = 0;
  stageNumber = 1;
  AwardNextUnlock();
  EXPECT_EQ(endMessage, NoMessage);

  // The extra boss on Very Hard: Extreme, then tutorial 3, then run-through.
  for (int i = 0; i < 10; ++i) practiceUnlocks[i] = 1;
  veryHardFlag = 1;
  stageNumber = 7;
  modeUnlocks[UnlockVeryHard] = 1;
  AwardNextUnlock();
  EXPECT_EQ(endMessage, ExtremeUnlocked);
  AwardNextUnlock();
  EXPECT_EQ(endMessage, Tutorial3Unlocked);
  AwardNextUnlock();
  EXPECT_EQ(endMessage, RunThroughUnlocked);
  replaySaveSlot = 3;
  AwardNextUnlock();
  EXPECT_EQ(endMessage, ReplayPrompt) << "the replay prompt comes last";
}

TEST_F(EndOfGameTest, UnlocksAreWrittenAndTheSceneReturnsToTheTitle) {
  stageNumber = 3;
  bestGameScore[0] = 10;  // not ranked
  // The message of stages 1 and 2 is dismissed by cancel, which acts as
  // confirm with one button.
  const int frames = RunScene(400, &KeyboardState::xFrames);
  EXPECT_EQ(gameMode, Attract);
  EXPECT_LT(frames, 400);
  practiceUnlocks[0] = practiceUnlocks[3] = 0;
  ReadConfigFile();
  EXPECT_EQ(practiceUnlocks[0], 1);
  EXPECT_EQ(practiceUnlocks[1], 1);
  EXPECT_EQ(practiceUnlocks[2], 1);
  EXPECT_EQ(practiceUnlocks[3], 1);
  EXPECT_EQ(practiceUnlocks[4], 0);
}

// An unlock is in the settings file from the frame its message is announced:
// leaving the game then (Escape, F1) keeps it.
TEST_F(EndOfGameTest, AnUnlockIsStoredWhenItIsAnnounced) {
  stageNumber = 3;
  bestGameScore[0] = 10;  // not ranked: the message loop starts at once
  while (endMessage != PracticeStagesOpened && sceneSubFrame < 20000) RunEndOfGame();
  ASSERT_EQ(endMessage, PracticeStagesOpened);
  ASSERT_EQ(gameMode, EndOfGame);
  // What a program started now would read.
  for (int& u : practiceUnlocks) u = 0;
  ReadConfigFile();
  EXPECT_EQ(practiceUnlocks[0] + practiceUnlocks[1] + practiceUnlocks[2] + practiceUnlocks[3], 4);
  EXPECT_EQ(practiceUnlocks[4], 0);
}

// The second loop switches memory to Very Hard with counter-fire; the end of
// game stores the unlock it earned and leaves the player's own settings as
// the file held them, with or without a settings file before.
TEST_F(EndOfGameTest, ARunsChangesInMemoryAreNeverSaved) {
  const std::string line2 = "1 1 1 1 1 1 1 1 1 1 0 0 0 0 0 0";
  for (const bool withFile : {true, false}) {
    SetUp();
    for (int& u : practiceUnlocks) u = 1;
    practiceUnlocks[UnlockTutorial3] = practiceUnlocks[UnlockRunThrough] = 0;
    for (int& u : modeUnlocks) u = 0;
    if (withFile) {
      WriteFile("data/config.dat", "1 0 0 0 0 1 0 0 0 0 0 0 1 0 0 0 0\n" + line2 + "\n2 4 3 0 0 0\n50 60");
      ReadConfigFile();  // Normal, no counter-fire
    } else {
      std::filesystem::remove(HostPath("data/config.dat"));
    }
    // The interlude's changes.
    easyFlag = normalFlag = extremeFlag = 0;
    veryHardFlag = 1;
    counterFire = 1;
    secondLoop = 1;
    stageNumber = 2;  // ended in stage 2 of the second loop
    bestGameScore[0] = 10;
    replaySaveSlot = -1;
    RunScene(2000, &KeyboardState::xFrames);
    ASSERT_EQ(gameMode, Attract);

    const auto text = ReadFile("data/config.dat");
    ASSERT_TRUE(text.has_value()) << "with file " << withFile;
    // Run-through and the counter-fire option were earned, and without a
    // file Very Hard too (the second loop is ranked as Hard, and no file
    // brings Normal back).
    const std::string expected =
        withFile ? "1 0 0 0 0 1 0 0 0 0 0 0 1 0 0 0 0\n1 1 1 1 1 1 1 1 1 1 0 1 0 0 1 0\n2 4 3 0 0 0\n50 60"
                 : "0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0\n1 1 1 1 1 1 1 1 1 1 0 1 1 0 1 0\n2 4 3 0 0 0\n0 0";
    EXPECT_EQ(*text, expected) << "with file " << withFile;
  }
}

TEST_F(EndOfGameTest, ReplayIsSavedIntoTheNextFreeSlot) {
  for (int& u : practiceUnlocks) u = 1;
  for (int& u : modeUnlocks) u = 1;
  stageNumber = 4;
  player.score[0] = 77;
  WriteReplay(0, 5, 1, 0, 0, 202401, 10000);
  WriteReplay(1, 6, 1, 0, 0, 202401, 10000);
  WriteFile("data/reptmp.dat", "1 0 0 2 4 3 3 2 0 0 0 1 0 0 0 0\n202402 091530\n1 0\n9 5\n");
  ScanReplayDirectory();
  ASSERT_EQ(replaySaveSlot, 2);
  recordedFrameCount = 2;
  firstContinueStageCode = 0;
  const int frames = RunScene(400, &KeyboardState::zFrames);  // yes, then acknowledge the result
  EXPECT_EQ(gameMode, Attract);
  EXPECT_LT(frames, 400);
  const auto saved = ReadFile("data/replay/rep02.dat");
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->substr(0, saved->find('\n')), "77 0 2");
  EXPECT_EQ(replayWriteResult, 0);
  EXPECT_FALSE(Exists("data/reptmp.dat")) << "the recording is removed on the way out";
  EXPECT_EQ(replaySaveSlot, -1);
}

TEST_F(EndOfGameTest, ContinuedGameCannotSaveItsReplay) {
  for (int& u : practiceUnlocks) u = 1;
  for (int& u : modeUnlocks) u = 1;
  stageNumber = 4;
  continuesUsed = 1;
  replaySaveSlot = 0;
  // Walk past the prompt's first frame.
  int frames = 0;
  while (!(endMessage == ReplayPrompt && sceneSubFrame > MessageLoopBase + 1) && frames < 100) {
    RunEndOfGame();
    ++frames;
  }
  EXPECT_EQ(messageVariant, 1);
  EXPECT_EQ(choiceCount, 1);
  RunScene(400, &KeyboardState::zFrames);
  EXPECT_EQ(gameMode, Attract);
  EXPECT_FALSE(Exists("data/replay/rep00.dat"));
}

}  // namespace

namespace {

TEST_F(EndOfGameTest, FullReplayFolderOverwritesTheChosenOldestFile) {
  for (int& u : practiceUnlocks) u = 1;
  for (int& u : modeUnlocks) u = 1;
  stageNumber = 4;
  player.score[0] = 77;
  for (int n = 0; n < ReplaySlotCount; ++n) WriteReplay(n, 5, 1, 0, 0, n == 37 ? 201001 : 202401, 10000);
  WriteFile("data/reptmp.dat", "1 0 0 2 4 3 3 2 0 0 0 1 0 0 0 0\n202402 091530\n1 0\n9 5\n");
  ScanReplayDirectory();
  ASSERT_EQ(replaySaveSlot, NoFreeReplaySlot);
  recordedFrameCount = 2;
  // Yes to deleting, confirm the first (oldest) row, yes to this data.
  const int frames = RunScene(600, &KeyboardState::zFrames);
  EXPECT_EQ(gameMode, Attract);
  EXPECT_LT(frames, 600);
  const auto saved = ReadFile("data/replay/rep37.dat");
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->substr(0, saved->find('\n')), "77 0 2");
  EXPECT_EQ(ReadFile("data/replay/rep00.dat")->substr(0, 6), "5 1 2\n");
}

}  // namespace
