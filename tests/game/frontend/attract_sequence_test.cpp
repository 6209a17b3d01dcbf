// The attract sequence: the timeline, the demo cycle and the title menu on
// top of it.
#include <gtest/gtest.h>

#include "game/core/demo_banner.h"
#include "game/core/upcalls.h"
#include "game/engine/players.h"
#include "title_fixture.h"

namespace {

class AttractTest : public TitleScenesTest {
 protected:
  void SetUp() override {
    TitleScenesTest::SetUp();
    demoIndex = 0;  // the program's start
  }
  // A demo file whose header asks for two players from stage 5 on Normal.
  void WriteDemo(int k) {
    WriteFile("data/dmn" + std::to_string(k) + ".dat",
              "0 0 0\n2 0 1 2 3 4 5 6 1 4 0 1 0 0 0 0\n202401 101010\n0 0\n");
  }
  // Runs the attract sequence until the mode changes or n frames have run;
  // returns the frames run.
  int RunUntilModeChange(int n) {
    for (int i = 1; i <= n; ++i) {
      RunAttractSequence();
      if (gameMode != Attract) return i;
    }
    return n;
  }
  // The way back from a demo.
  void EndDemo() {
    SoftReset();
    gameMode = Attract;
  }
};

TEST_F(AttractTest, DemosCycleAndAMissingDemoSkipsItsTurn) {
  WriteDemo(1);
  WriteDemo(3);
  EXPECT_EQ(RunUntilModeChange(2000), 1120) << "the first pass starts at frame 0";
  EXPECT_EQ(gameMode, Stage1);
  EXPECT_EQ(demoPlayback, 1);
  EXPECT_EQ(demoBannerFrame, 1);
  EXPECT_EQ(skipLaunchIntro, 1);
  EXPECT_NE(dataFile, nullptr);
  EXPECT_EQ(playerCount, 2);
  EXPECT_EQ(startPlayerCount, 2);
  EXPECT_EQ(pilotOfSide[1], 2);
  EXPECT_EQ(normalFlag, 1);
  EXPECT_EQ(startStageIndex, 0) << "the header's start stage is overridden";
  EXPECT_EQ(stageNumber, 0);
  EXPECT_EQ(sceneFrame, 0);
  EXPECT_EQ(player.shotPower[0], 3) << "the header's values replace the demo defaults";
  EXPECT_EQ(player.lives[1], 2);
  EXPECT_EQ(player.y[1], Real(360.0));

  EndDemo();
  EXPECT_EQ(demoPlayback, 0);
  // Second pass: demo 2 is missing, so the timeline starts again.
  EXPECT_EQ(RunUntilModeChange(1119), 1119);
  EXPECT_EQ(demoIndex, 2);
  EXPECT_EQ(sceneFrame, 1) << "the soft reset leaves the timeline at frame 1";
  EXPECT_EQ(dataFile, nullptr);
  EXPECT_EQ(RunUntilModeChange(2000), 1119);
  EXPECT_EQ(gameMode, Stage3);
  EXPECT_EQ(stageNumber, 2);
  EXPECT_EQ(startStageIndex, 2);

  EndDemo();
  RunUntilModeChange(2000);
  EXPECT_EQ(gameMode, Stage1) << "after demo 3 comes demo 1";
  EXPECT_EQ(demoIndex, 1);
}

TEST_F(AttractTest, TheMenuRunsOnlyOnceTheDemoCycleHasStarted) {
  for (int i = 0; i < 9; ++i) RunAttractSequence();
  EXPECT_EQ(sceneSubFrame, 0) << "before timeline frame 10 of the first pass";
  RunAttractSequence();
  EXPECT_EQ(sceneSubFrame, 1);
}

TEST_F(AttractTest, AChoiceUnderWayHoldsTheDemoBack) {
  WriteDemo(1);
  titleMenuCursor = TitleRecords;
  while (sceneFrame < 1094) RunAttractSequence();
  keyboardState.zFrames = 1;
  RunAttractSequence();  // confirmed on timeline frame 1095
  keyboardState.zFrames = 0;
  EXPECT_EQ(RunUntilModeChange(100), 29);
  EXPECT_EQ(gameMode, Records) << "the demo did not start at frame 1120";
  EXPECT_EQ(demoPlayback, 0);
}

TEST_F(AttractTest, TheWrapCutsALateChoiceShort) {
  WriteDemo(1);
  titleMenuCursor = TitleOptions;
  for (int i = 0; i < 30; ++i) RunAttractSequence();
  sceneFrame = 1164;  // past the demo start of this pass
  keyboardState.zFrames = 1;
  RunAttractSequence();  // timeline frame 1165
  keyboardState.zFrames = 0;
  EXPECT_EQ(RunUntilModeChange(100), 100);
  EXPECT_EQ(gameMode, Attract);
  EXPECT_EQ(sceneAuxCounter, 0) << "the menu waits for a new confirmation";
  EXPECT_EQ(titleMenuCursor, TitleOptions);
}

}  // namespace
