// The tutorial: its set-up without a replay file, the spawn schedule, the
// text pages and the freeze of the play.
#include "game/frontend/tutorial.h"

#include <gtest/gtest.h>

#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/core/upcalls.h"
#include "game/enemies/enemies.h"
#include "game/engine/boss_state.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/items.h"
#include "game/engine/players.h"
#include "game/engine/replay.h"
#include "game/engine/scene_state.h"
#include "game/frontend/frontend_state.h"
#include "game/frontend/scenes.h"
#include "tests/support/data_dir_fixture.h"

namespace {

// Each test starts in tutorial 1 through SetUp's Start(7); TearDown clears the playback and
// practice flags, resets the tables and sets gameMode back to Attract, so no later test starts
// inside a tutorial.
class TutorialTest : public DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    Start(7);
  }
  void TearDown() override {
    CloseDataFile();
    tutorialPlayback = practiceRun = 0;
    ResetNewGame();
    ResetRunState();
    ResetObjectTables();
    gameMode = Attract;
    DataDirTest::TearDown();
  }

  // The practice menu's hand-over to tutorial startStageIndex 7..9.
  static void Start(int stageIndex) {
    // The resets come first so that the fields set after them keep their values.
    ResetNewGame();
    ResetRunState();
    ResetObjectTables();
    startStageIndex = stageIndex;
    tutorialPlayback = 1;
    practiceRun = 1;
    playerCount = 1;
    firstPlayer = 0;
    // All three frame counters start at zero, so a single RunTutorial call leaves frontEndFrame at
    // 1.
    sceneFrame = frontEndFrame = sceneSubFrame = 0;
    gameMode = Tutorial;
  }
};

// With no data/tuto1.dat, dataFile stays null, yet the set-up still gives 2 lives, 3 bombs, power
// 2 and a bullet limit of 280, and it clears the extremeFlag that was set to 1.
TEST_F(TutorialTest, MissingReplayLeavesStreamEmptyAndRunsSetUp) {
  extremeFlag = 1;
  RunTutorial();
  EXPECT_EQ(dataFile, nullptr);
  EXPECT_EQ(frontEndFrame, 1);
  EXPECT_EQ(player.lives[0], 2);
  EXPECT_EQ(player.bombs[0], 3);
  EXPECT_EQ(player.shotPower[0], 2);  // tutorial 1 starts at power 2
  EXPECT_EQ(extremeFlag, 0);
  EXPECT_EQ(enemyBulletLimit, 280);
  // 300 more calls bring frontEndFrame from 1 to 301, one per call, and the mode stays Tutorial.
  for (int i = 0; i < 300; ++i) RunTutorial();
  EXPECT_EQ(gameMode, Tutorial);
  EXPECT_EQ(frontEndFrame, 301);
  EXPECT_GT(stageEventFlag + sceneSubFrame, 0);  // the pages run without a replay
}

// Index 9 is the third tutorial: extreme rules are on, base points are 900 and the bullet limit
// rises by 920, from 280 to 1200.
TEST_F(TutorialTest, ThirdTutorialSetsExtremeAndBasePoints) {
  Start(9);
  RunTutorial();
  EXPECT_EQ(extremeFlag, 1);
  EXPECT_EQ(extremeRules, 1);
  EXPECT_EQ(player.bulletBasePoints[0], Real(900));
  EXPECT_EQ(enemyBulletLimit, 280 + 920);
}

// The tutorial file's header sets the run, but its start-stage value does not
// replace the tutorial's own index.
TEST_F(TutorialTest, TheFileHeaderKeepsTheTutorialIndex) {
  // One player on pad side 0, pilot 2, power 1 and 5 bombs, start stage 0,
  // Normal.
  WriteFile("data/tuto2.dat", "0 0 0\n1 0 2 0 1 0 5 0 0 0 0 1 0 0 0 0\n202401 101010\n0 0\n");
  // Start runs after WriteFile and leaves the file alone; RunTutorial is what opens it.
  Start(8);
  RunTutorial();
  ASSERT_NE(dataFile, nullptr);
  EXPECT_EQ(startStageIndex, 8) << "still tutorial 2";
  EXPECT_EQ(pilotOfSide[0], 2) << "the header's values apply";
  EXPECT_EQ(player.bombs[0], 5);
  EXPECT_EQ(normalFlag, 1);
  for (int i = 0; i < 60; ++i) RunTutorial();
  EXPECT_EQ(gameMode, Tutorial);
}

// Indices 7 to 9 map to tuto1 to tuto3 with backslash separators; 6 and 10 are out of range and
// give null.
TEST_F(TutorialTest, ReplayPathsByStageIndex) {
  EXPECT_STREQ(TutorialReplayPath(7), "data\\tuto1.dat");
  EXPECT_STREQ(TutorialReplayPath(9), "data\\tuto3.dat");
  EXPECT_EQ(TutorialReplayPath(6), nullptr);
  EXPECT_EQ(TutorialReplayPath(10), nullptr);
}

// Tutorial 0 spawns by frontEndFrame, so each step sets that counter straight to a listed frame
// and makes one schedule call.
TEST_F(TutorialTest, FirstTutorialSpawnsAtItsFrames) {
  frontEndFrame = 1320;
  RunTutorialSchedule(0);
  EXPECT_EQ(enemy.alive[0], 1);
  EXPECT_EQ(enemy.pattern[0], 90);
  EXPECT_EQ(enemy.y[0], Real(260));
  EXPECT_EQ(enemy.lockOnTarget[0], -1);
  EXPECT_EQ(itemCarrierActive, 1);

  frontEndFrame = 3180;  // the second of the four power-ups
  RunTutorialSchedule(0);
  EXPECT_EQ(item.state[0], 1);
  EXPECT_EQ(item.kind[0], PowerUp);
  EXPECT_EQ(item.y[0], Real(163));
  EXPECT_EQ(item.x[0], Real(624));

  // With slot 20 already alive, the spawn lands in slot 21, and its row data goes to index 1 of
  // the Sparrow arrays.
  enemy.alive[20] = 1;  // the first Sparrow row is taken
  frontEndFrame = 4480;
  RunTutorialSchedule(0);
  EXPECT_EQ(enemy.alive[21], 1);
  EXPECT_EQ(enemy.x[21], Real(690));
  EXPECT_EQ(sparrowRoute[1], 2);
  EXPECT_EQ(sparrowTurnTarget[1], 130);
  EXPECT_EQ(sparrowActive, 1);

  // At a frame that is not listed, the schedule leaves item slot 1 as it was.
  frontEndFrame = 3131;  // between the listed frames: nothing new
  const int before = item.state[1];
  RunTutorialSchedule(0);
  EXPECT_EQ(item.state[1], before);
}

// When every item slot is already in use, the power-up due at frame 2850 writes nothing and
// itemsActive stays 0.
TEST_F(TutorialTest, ItemSpawnWithFullTableChangesNothing) {
  for (int i = 0; i < ItemCapacity; ++i) {
    item.state[i] = 7;
    item.kind[i] = OneUp;
  }
  itemsActive = 0;
  frontEndFrame = 2850;
  RunTutorialSchedule(0);
  for (int i = 0; i < ItemCapacity; ++i) EXPECT_EQ(item.kind[i], OneUp);
  EXPECT_EQ(itemsActive, 0);
}

// Later tutorials time their spawns by page (stageEventFlag) and page frame (sceneSubFrame). Each
// case shows no spawn one frame early and a spawn with its pattern on the exact frame; the pattern
// is zeroed first so the check proves it was written.
TEST_F(TutorialTest, PageTimedSpawnsOfLaterTutorials) {
  struct Case {
    int t, page, frame, row, pattern;
  };
  const Case cases[] = {{1, 4, 10, 51, 86}, {1, 18, 10, 51, 56}, {2, 6, 10, 52, 96}, {2, 11, 10, 7, 1}};
  for (const Case& c : cases) {
    ResetObjectTables();
    enemy.pattern[c.row] = 0;
    stageEventFlag = c.page;
    sceneSubFrame = c.frame - 1;
    RunTutorialSchedule(c.t);
    EXPECT_EQ(enemy.alive[c.row], 0) << c.t << " " << c.page;
    sceneSubFrame = c.frame;
    RunTutorialSchedule(c.t);
    EXPECT_EQ(enemy.alive[c.row], 1) << c.t << " " << c.page;
    EXPECT_EQ(enemy.pattern[c.row], c.pattern) << c.t << " " << c.page;
  }
}

// For page 1, D is 300 and the window closes at D + 9. At 307 the call counts on to 308. At 308 it
// jumps to 20000. At 20049 the page moves to 2 and the page frame resets to 0.
TEST_F(TutorialTest, PagesAdvanceAtTheirFrames) {
  frontEndFrame = 55;
  DrawTutorialText(0);
  EXPECT_EQ(sceneSubFrame, 0);  // nothing before frame 56
  frontEndFrame = 56;
  stageEventFlag = 1;  // D = 300, diagram 5
  sceneSubFrame = 9;
  DrawTutorialText(0);
  EXPECT_EQ(tutorialDiagram, 5);
  sceneSubFrame = 307;
  DrawTutorialText(0);
  EXPECT_EQ(sceneSubFrame, 308);
  DrawTutorialText(0);
  EXPECT_EQ(sceneSubFrame, 20000);  // 309 = D + 9: the window closes
  sceneSubFrame = 20049;
  DrawTutorialText(0);
  EXPECT_EQ(stageEventFlag, 2);
  EXPECT_EQ(sceneSubFrame, 0);

  // The pointer is reset first, so only this call can turn it on at (178, 28).
  stageEventFlag = 11;  // pointer at the bomb stock
  tutorialPointer = TutorialPointerRequest{};
  sceneSubFrame = 50;
  DrawTutorialText(0);
  EXPECT_EQ(tutorialPointer.on, 1);
  EXPECT_EQ(tutorialPointer.x, Real(178));
  EXPECT_EQ(tutorialPointer.y, Real(28));
}

// On page 18, the first call at page frame 20078 leaves sceneFrame at 5000. The next call sets
// sceneFrame to the closing frame. Once sceneFrame is past that frame, a further call leaves it
// alone.
TEST_F(TutorialTest, LastPageClosesTheTutorialOnce) {
  frontEndFrame = 100;
  sceneFrame = 5000;
  stageEventFlag = 18;
  sceneSubFrame = 20078;
  DrawTutorialText(0);
  EXPECT_EQ(sceneFrame, 5000);
  DrawTutorialText(0);
  EXPECT_EQ(sceneFrame, TutorialClosingFrame);
  EXPECT_EQ(stageEventFlag, 18);
  sceneFrame = TutorialClosingFrame + 7;
  DrawTutorialText(0);
  EXPECT_EQ(sceneFrame, TutorialClosingFrame + 7);
}

// The first call does the set-up. At closing frame + 38, one more call stays in Tutorial and the
// call after it enters PauseMenu, with bossDefeated at 1 and overlayFrame at 0.
TEST_F(TutorialTest, ClosingHandsOverToThePauseMenu) {
  RunTutorial();
  sceneFrame = TutorialClosingFrame + 38;
  RunTutorial();
  EXPECT_EQ(gameMode, Tutorial);
  RunTutorial();
  EXPECT_EQ(gameMode, PauseMenu);
  EXPECT_EQ(bossDefeated, 1);
  EXPECT_EQ(overlayFrame, 0);
}

// Page 13 at page frame 120 asks for a 70-frame freeze. After 68 more calls the timer is 69:
// frontEndFrame and playFrame hold, but the page frame reaches 189. Reaching 70 clears the freeze,
// and only the call after that moves frontEndFrame.
TEST_F(TutorialTest, PageFreezeStopsPlayButNotThePages) {
  Start(8);
  for (int i = 0; i < 60; ++i) RunTutorial();
  stageEventFlag = 13;
  sceneSubFrame = 120;
  RunTutorial();  // the text sets the freeze at page frame 120
  EXPECT_EQ(tutorialFreezeTimer, 1);
  EXPECT_EQ(tutorialFreezeLength, 70);
  const int held = frontEndFrame;
  const int heldPlay = playFrame;
  for (int i = 0; i < 68; ++i) RunTutorial();
  EXPECT_EQ(tutorialFreezeTimer, 69);
  EXPECT_EQ(frontEndFrame, held);
  EXPECT_EQ(playFrame, heldPlay);
  EXPECT_EQ(sceneSubFrame, 121 + 68);  // the page frame goes on
  RunTutorial();  // reaches 70: the freeze ends
  EXPECT_EQ(tutorialFreezeTimer, 0);
  EXPECT_EQ(tutorialFreezeLength, 0);
  EXPECT_EQ(frontEndFrame, held);
  RunTutorial();
  EXPECT_EQ(frontEndFrame, held + 1);
}

// A freeze at 23 of 24 ends in the next call. A new request at timer 1 right after it is still
// counted up to 2 and holds frontEndFrame.
TEST_F(TutorialTest, FreezeRequestedAsOneEndsIsKept) {
  for (int i = 0; i < 60; ++i) RunTutorial();
  tutorialFreezeTimer = 23;
  tutorialFreezeLength = 24;
  stageEventFlag = 5;
  RunTutorial();
  EXPECT_EQ(tutorialFreezeTimer, 0);
  tutorialFreezeTimer = 1;  // an enemy asks again on the next frame
  tutorialFreezeLength = 24;
  const int held = frontEndFrame;
  RunTutorial();
  EXPECT_EQ(tutorialFreezeTimer, 2);
  EXPECT_EQ(frontEndFrame, held);
}

}  // namespace
