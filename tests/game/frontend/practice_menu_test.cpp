// The practice menu: grid navigation, locked items, the pilot choice, the
// exit to the title and the launch of each kind of practice run.
#include "game/frontend/practice_menu.h"

#include <gtest/gtest.h>

#include "game/core/records.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/players.h"
#include "game/frontend/frontend_state.h"
#include "game/frontend/scenes.h"
#include "game/frontend/title_state.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "settings_menu_fixture.h"

namespace {

// Unlock line for WriteConfig: the first twelve entries set and the last four clear; the settings
// tests read those last four as mode unlocks 0 to 3.
const std::string kAllOpen = "1 1 1 1 1 1 1 1 1 1 1 1 0 0 0 0";
// Every entry clear; even so, items 10, 11, 14 and 15 stay open, as the locked-items test checks.
const std::string kNoneOpen = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";

// The scene step runs RunPracticeMenu only while gameMode is PracticeMenu, so once a launch or the
// exit changes the mode, later frames no longer drive the menu.
class PracticeMenuTest : public SettingsMenuTest {
 protected:
  void RunScene() override {
    if (gameMode == PracticeMenu) RunPracticeMenu();
  }

  // Enters the menu with the cursor on the item and waits until it takes
  // input.
  void Enter(int item) {
    // The menu takes its starting cursor from practiceSelection, which the assertion below checks
    // after the opening.
    practiceSelection = item;
    gameMode = PracticeMenu;
    // Clearing the sub-frame counter restarts the opening, so the 80 frames cover it from its
    // start and the menu takes input by the end.
    sceneSubFrame = 0;
    Frames(80);
    ASSERT_EQ(practiceCursor, item);
  }

  // Confirms the highlighted item, moves the pilot choice down `down` times
  // and confirms it; then runs until the launch.
  void Launch(int down) {
    // A confirm on an open item opens the pilot panel at once; the panel then needs about 12
    // frames before it reads a press.
    Tap(&HeldInput::enter);
    ASSERT_EQ(practicePilotOpen, 1);
    Frames(12);
    for (int i = 0; i < down; ++i) Tap(&HeldInput::down);
    Tap(&HeldInput::enter);
    // Long enough for the launch counter to run out and the stage mode to take over.
    Frames(30);
  }
};

// Each case enters afresh at start and checks one press. Edges hold the cursor (3 right stays 3,
// 15 down stays 15). The rows are uneven, so 5 up lands on 1, 1 up on 0, 9 down on 13 and 12 down
// also on 13.
TEST_F(PracticeMenuTest, GridMovesWithoutWrapping) {
  struct Case {
    int start;
    int HeldInput::*key;
    int expected;
  };
  const Case cases[] = {
      {5, &HeldInput::up, 1},    {1, &HeldInput::up, 0},     {0, &HeldInput::up, 0},     {3, &HeldInput::up, 2},
      {9, &HeldInput::down, 13}, {12, &HeldInput::down, 13}, {14, &HeldInput::down, 15}, {15, &HeldInput::down, 15},
      {3, &HeldInput::right, 3}, {4, &HeldInput::left, 4},   {4, &HeldInput::right, 5},  {7, &HeldInput::left, 6},
      {13, &HeldInput::up, 9},
  };
  WriteConfig(kLine1, kAllOpen, "2 5 3 0 0 0");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.start);
    gameMode = Attract;
    Enter(c.start);
    Tap(c.key);
    EXPECT_EQ(practiceCursor, c.expected);
  }
}

TEST_F(PracticeMenuTest, HeldKeysNeverRepeat) {
  WriteConfig(kLine1, kAllOpen, "2 5 3 0 0 0");
  Enter(0);
  // Kept down for 20 frames: only the first frame counts as a press, so the cursor moves from 0 to
  // 1 once.
  held_.right = 1;
  Frames(20);
  EXPECT_EQ(practiceCursor, 1);
  held_.right = 0;
  // The held confirm opens the pilot panel once; its later frames are not fresh presses, so the
  // launch counter never starts.
  held_.enter = 1;
  Frames(40);
  EXPECT_EQ(practicePilotOpen, 1);
  EXPECT_EQ(sceneAuxCounter, 0) << "a held confirm does not confirm the pilot";
}

TEST_F(PracticeMenuTest, CancelJumpsToBackAndBackLeavesForTheTitle) {
  WriteConfig(kLine1, kAllOpen, "2 5 3 0 0 0");
  Enter(5);
  // Cancel on the grid does not leave; it moves the cursor to the Back item, and a second cancel
  // keeps it there.
  Tap(&HeldInput::x);
  EXPECT_EQ(practiceCursor, PracticeBack);
  Tap(&HeldInput::x);
  EXPECT_EQ(practiceCursor, PracticeBack);
  EXPECT_EQ(sceneAuxCounter, 0);

  // Set to another entry so that the check below shows the exit itself writes TitlePractice.
  titleMenuCursor = TitleArcade;
  // z confirms on Back; the exit counter then runs for up to 30 frames before the mode turns to
  // Attract and the scene counters are cleared.
  Tap(&HeldInput::z);
  EXPECT_GT(sceneAuxCounter, 0);
  EXPECT_EQ(gameMode, PracticeMenu);
  Frames(30);
  EXPECT_EQ(gameMode, Attract);
  EXPECT_EQ(titleMenuCursor, TitlePractice);
  EXPECT_EQ(sceneFrame, 0);
  EXPECT_EQ(sceneAuxCounter, 0);
}

TEST_F(PracticeMenuTest, LockedItemsRefuseAndOpenOnesAcceptByTheirFlags) {
  WriteConfig(kLine1, kNoneOpen, "2 5 3 0 0 0");
  for (int item : {0, 1, 9, 12, 13}) {
    SCOPED_TRACE(item);
    gameMode = Attract;
    Enter(item);
    EXPECT_EQ(PracticeItemOpen(item), 0);
    // A refused confirm opens nothing and leaves the grid running, so the row timer only advances
    // by the two frames of the tap.
    const int rowTimer = practiceRowTimer;
    Tap(&HeldInput::enter);
    EXPECT_EQ(practicePilotOpen, 0);
    EXPECT_EQ(practiceRowTimer, rowTimer + 2) << "the grid stays selectable";
  }
  // These items open whatever the unlock line holds.
  for (int item : {10, 11, 14, 15}) EXPECT_EQ(PracticeItemOpen(item), 1) << item;
  // Tutorial 3 opens through its own entry in practiceUnlocks, not through the grid's unlock line.
  practiceUnlocks[UnlockTutorial3] = 1;
  EXPECT_EQ(PracticeItemOpen(PracticeTutorial3), 1);
  // Indices outside 0 to 15 count as closed.
  EXPECT_EQ(PracticeItemOpen(-1), 0);
  EXPECT_EQ(PracticeItemOpen(16), 0);
}

TEST_F(PracticeMenuTest, PilotChoiceCancelReturnsToTheGrid) {
  WriteConfig(kLine1, kAllOpen, "2 5 3 0 0 0");
  Enter(2);
  // The pilot panel opens on Zezu; one up moves it to Zozuve, and a second up stays there because
  // the list does not wrap.
  Tap(&HeldInput::enter);
  EXPECT_EQ(practicePilot, Zezu);
  Frames(12);
  Tap(&HeldInput::up);
  EXPECT_EQ(practicePilot, Zozuve);
  Tap(&HeldInput::up);
  EXPECT_EQ(practicePilot, Zozuve);
  Tap(&HeldInput::x);
  EXPECT_EQ(practicePilotOpen, 0);
  EXPECT_EQ(practiceCursor, 2) << "the pilot cancel does not jump to Back";
  // After the panel closes, the grid waits about 9 frames before it takes input again.
  Frames(9);
  Tap(&HeldInput::right);
  EXPECT_EQ(practiceCursor, 3);
}

// Extreme with simple mode gives SimpleModeClass, and no difficulty flag at all gives Hard.
TEST_F(PracticeMenuTest, HighScoreClassFollowsDifficultyAndSimpleMode) {
  struct Case {
    int easy, normal, veryHard, extreme, simple, expected;
  };
  const Case cases[] = {
      {1, 0, 0, 0, 0, Easy},     {0, 1, 0, 0, 0, Normal},  {0, 0, 0, 0, 0, Hard},
      {0, 0, 1, 0, 0, VeryHard}, {0, 0, 0, 1, 0, Extreme}, {0, 0, 0, 1, 1, SimpleModeClass},
  };
  for (const Case& c : cases) {
    easyFlag = c.easy;
    normalFlag = c.normal;
    veryHardFlag = c.veryHard;
    extremeFlag = c.extreme;
    simpleMode = c.simple;
    EXPECT_EQ(PracticeScoreClass(), c.expected);
  }
  simpleMode = 0;
}

// One practice launch. line1 holds the difficulty flags and line3 the practice values (lives, shot
// power, bombs, ...). down is the number of pilot moves, and the rest are the values the run must
// start with.
struct LaunchCase {
  const char* name;
  std::string line1;
  std::string line3;
  int item;
  int down;  // pilot moves
  int mode;
  int stageIndex;
  int boss;
  int shotPower;
  int lives;
  double x;
  double basePoints;
  double itemTally;
  int pilot;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }

class PracticeLaunchTest : public PracticeMenuTest, public testing::WithParamInterface<LaunchCase> {};

// Line 1 with one difficulty flag (index 4 Easy .. 7 Extreme) set; -1 Hard.
std::string Line1With(int flagIndex) {
  std::string line = "0 0 0 0 0 0 0 0 0 0 1 0 1 0 0 0 0";
  // Each entry is one digit followed by a space, so entry i sits at character 2 × i; for example,
  // index 6 (Very Hard) is character 12.
  if (flagIndex >= 0) line[2 * flagIndex] = '1';
  return line;
}

TEST_P(PracticeLaunchTest, StartsTheRunWithItsValues) {
  const LaunchCase& c = GetParam();
  // All sixteen unlocks are set so that every item can launch.
  WriteConfig(c.line1, "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", c.line3);
  Enter(c.item);
  Launch(c.down);
  ASSERT_EQ(gameMode, c.mode);
  EXPECT_EQ(startStageIndex, c.stageIndex);
  EXPECT_EQ(bossPractice, c.boss);
  EXPECT_EQ(practiceRun, 1);
  EXPECT_EQ(practiceSelection, c.item);
  EXPECT_EQ(playerCount, 1);
  EXPECT_EQ(firstPlayer, 0);
  EXPECT_EQ(startPlayerCount, 1);
  EXPECT_EQ(startFirstPlayer, 0);
  EXPECT_EQ(pilotOfSide[0], c.pilot);
  EXPECT_EQ(sideInputDevice[0], Keyboard);
  EXPECT_EQ(player.shotPower[0], c.shotPower);
  EXPECT_EQ(player.lives[0], c.lives);
  EXPECT_EQ(player.x[0].Value(), c.x);
  EXPECT_EQ(player.y[0].Value(), 120.0);
  EXPECT_EQ(player.bulletBasePoints[0].Value(), c.basePoints);
  EXPECT_EQ(player.itemTally[0].Value(), c.itemTally);
  EXPECT_EQ(player.invulnerableTimer[0], 0);
  EXPECT_EQ(sceneFrame, 0);
  EXPECT_EQ(sceneAuxCounter, 0);
  // 280 bullets, plus 90 on Very Hard, plus 920 on Extreme; the Extreme case therefore expects
  // 1200.
  EXPECT_EQ(enemyBulletLimit, 280 + 90 * veryHardFlag + 920 * extremeFlag);
  EXPECT_EQ(extremeRules, extremeFlag);
}

// Fields in order: line1, line3, item, pilot moves, mode, stage index, boss, shot power, lives, x,
// base points, item tally, pilot. Shot power 5 in line3 picks the power automatically (0 on item
// 0, 2 on the Stage 1 boss, 4 on stage 3), while Very Hard forces 4. Lives 9 means one life with
// infinite lives. Boss items start at x 40 with 800 base points.
INSTANTIATE_TEST_SUITE_P(
    Items, PracticeLaunchTest,
    testing::Values(
        LaunchCase{"Stage1AutoPowerOnHard", Line1With(-1), "2 5 3 0 0 0", 0, 0, Stage1, 0, 0, 0, 2, 100, 100, 1, Zezu},
        LaunchCase{"Stage1BossAutoPower", Line1With(-1), "2 5 3 0 0 0", 1, 1, Stage1, 0, 1, 2, 2, 40, 800, 2000, Zuro},
        LaunchCase{"Stage3AutoPower", Line1With(-1), "4 5 3 0 0 0", 4, 0, Stage3, 2, 0, 4, 4, 100, 100, 1, Zezu},
        LaunchCase{"VeryHardAlwaysFull", Line1With(6), "2 5 3 0 0 0", 0, 0, Stage1, 0, 0, 4, 2, 100, 100, 1, Zezu},
        LaunchCase{"FixedPower", Line1With(-1), "0 3 3 0 0 0", 9, 0, Stage5, 4, 1, 3, 0, 40, 800, 4000, Zezu},
        LaunchCase{"Stage5BossOnExtreme", Line1With(7), "2 5 3 0 0 0", 9, 0, Stage5, 4, 1, 4, 2, 40, 800, 8000, Zezu},
        LaunchCase{"InfiniteLives", Line1With(-1), "9 5 3 0 0 0", 2, 0, Stage2, 1, 0, 2, 1, 100, 100, 1, Zezu},
        LaunchCase{"RunThrough", Line1With(-1), "2 5 3 0 0 0", 13, 0, Stage1, 0, 0, 0, 2, 100, 100, 1, Zezu},
        LaunchCase{"Tutorial2FixedPilot", Line1With(-1), "2 5 3 0 0 0", 11, 1, Tutorial, 8, 0, 0, 2, 100, 100, 1, Zezu},
        LaunchCase{"Tutorial1", Line1With(-1), "2 5 3 0 0 0", 10, 0, Tutorial, 7, 0, 0, 2, 100, 100, 1, Zozuve}),
    [](const testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

TEST_F(PracticeMenuTest, LaunchFlagsByKind) {
  WriteConfig(kLine1, kAllOpen, "9 5 3 0 0 0");
  Enter(PracticeRunThrough);
  Launch(0);
  // The line3 lives value of 9 gives infinite lives and one life on both sides.
  EXPECT_EQ(runThroughPractice, 1);
  EXPECT_EQ(skipLaunchIntro, 0);
  EXPECT_EQ(tutorialPlayback, 0);
  EXPECT_EQ(infiniteLives, 1);
  EXPECT_EQ(player.lives[0], 1);
  EXPECT_EQ(player.lives[1], 1);

  // Lives 3 this time, so infinite lives are off; the tutorial launch below reuses this file.
  WriteConfig(kLine1, kAllOpen, "3 5 3 0 0 0");
  Enter(PracticeStage2Boss);
  Launch(0);
  EXPECT_EQ(runThroughPractice, 0);
  EXPECT_EQ(skipLaunchIntro, 1);
  EXPECT_EQ(infiniteLives, 0);
  // For this item stageNumber equals the stage index, 1.
  EXPECT_EQ(stageNumber, 1) << "the stage index";

  Enter(PracticeTutorial3);
  Launch(0);
  EXPECT_EQ(tutorialPlayback, 1);
  EXPECT_EQ(skipLaunchIntro, 0);
  EXPECT_EQ(startStageIndex, 9);
  // Tutorial 3 fixes its pilot to Zuro with no pilot move.
  EXPECT_EQ(pilotOfSide[0], Zuro);
}

TEST_F(PracticeMenuTest, PadTwoShotMakesPadTwoTheDevice) {
  WriteConfig(kLine1, kAllOpen, "2 5 3 0 0 0");
  Enter(0);
  Tap(&HeldInput::enter);
  Frames(12);
  // The keyboard confirm and both pads' shot buttons on one frame make pad 2 the device; a lone
  // pad-1 shot below makes pad 1 the device.
  held_.enter = 1;
  held_.padButton[0] = 0;
  held_.padButton[1] = 0;  // the shot button of both pads with the keyboard
  Frames(1);
  held_ = HeldInput{};
  Frames(25);
  ASSERT_EQ(gameMode, Stage1);
  EXPECT_EQ(sideInputDevice[0], Pad2);

  Enter(0);
  Tap(&HeldInput::enter);
  Frames(12);
  // Only the first pad's shot button, with no keyboard press.
  TapButton(0, 0);
  Frames(25);
  ASSERT_EQ(gameMode, Stage1);
  EXPECT_EQ(sideInputDevice[0], Pad1);
}

TEST_F(PracticeMenuTest, KeyTwoPutsAStagePracticeOnTheSecondSide) {
  // The kit is started without video so that key 2 can be injected and held through both launches;
  // the key is released and the kit ended at the end.
  KitTestSetNullVideo(1);
  ASSERT_EQ(KitStart(), 0);
  WriteConfig(kLine1, kAllOpen, "2 5 3 0 0 0");
  KitTestInjectKey(KitKey2, 1);
  KitPumpMessages();
  for (int item : {PracticeStage1Boss, PracticeTutorial1}) {
    SCOPED_TRACE(item);
    Enter(item);
    Launch(0);
    // Holding key 2 moves a stage practice to side 1, at y 120 + 240 = 360, while a tutorial stays
    // on side 0.
    const int side = item == PracticeTutorial1 ? 0 : 1;
    EXPECT_EQ(firstPlayer, side);
    EXPECT_EQ(startFirstPlayer, side);
    EXPECT_EQ(player.y[side].Value(), 120.0 + 240 * side);
    EXPECT_EQ(player.x[side].Value(), item == PracticeTutorial1 ? 100.0 : 40.0);
    EXPECT_EQ(pilotOfSide[side], item == PracticeTutorial1 ? Zozuve : Zezu);
  }
  KitTestInjectKey(KitKey2, 0);
  KitEnd();
  KitTestSetNullVideo(0);
}

TEST_F(PracticeMenuTest, EntryRereadsTheSettingsFile) {
  WriteConfig(kLine1, kAllOpen, "7 1 6 1 0 0");
  practiceLives = 0;
  practiceBombs = 0;
  // Entering the menu loads line3 "7 1 6 1 0 0" as lives 7, shot power 1, bombs 6 and auto bomb 1,
  // overwriting the zeros set above.
  Enter(0);
  EXPECT_EQ(practiceLives, 7);
  EXPECT_EQ(practiceBombs, 6);
  EXPECT_EQ(practiceShotPower, 1);
  EXPECT_EQ(autoBomb, 1);
  EXPECT_EQ(settingsRowCount, 6);
}

}  // namespace
