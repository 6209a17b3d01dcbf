// The stage-1 driver: where its scene, schedule, gated calls and opening
// overlay run in its frame, and its hand-over to stage 2. The shared blocks
// themselves are tested with the engine.
#include <vector>

#include "game/engine/stage_clear.h"
#include "tests/game/stages/stage1/stage1_fixture.h"
#include "tests/support/driver_calls.h"

namespace {

using namespace driver_calls;

class Stage1DriverTest : public Stage1Test {
 protected:
  // Points the driver at recorders (0.. the entries of the test table, 100
  // the scene, 101 the schedule, 102 the intro) and at the given table.
  void RecordCalls(std::span<const GatedCall> table) {
    callLog.clear();
    stage1Routines = {Record<100>, Record<101>, Record<102>, table};
  }
};

TEST_F(Stage1DriverTest, CallsSceneScheduleTypesInOrderThenIntro) {
  static const GatedCall table[] = {{Up, Record<0>}, {Up, Record<1>}, {Up, Record<2>}};
  RecordCalls(table);
  RunStage1();
  EXPECT_EQ(callLog, (std::vector<int>{100, 101, 0, 1, 2, 102}));
  EXPECT_EQ(sceneFrame, 1);
  EXPECT_EQ(sceneSubFrame, 1);
  EXPECT_EQ(playFrame, 0);
}

TEST_F(Stage1DriverTest, SceneStopsWithSceneStoppedButScheduleAndTypesRun) {
  static const GatedCall table[] = {{Down, Record<0>}, {Up, Record<1>}};
  RecordCalls(table);
  sceneStopped = 1;
  RunStage1();
  EXPECT_EQ(callLog, (std::vector<int>{101, 1, 102}));
}

TEST_F(Stage1DriverTest, IntroRunsForFrames1To433Only) {
  RecordCalls({});
  sceneFrame = 432;
  RunStage1();  // 433
  EXPECT_EQ(callLog, (std::vector<int>{100, 101, 102}));
  callLog.clear();
  RunStage1();  // 434
  EXPECT_EQ(callLog, (std::vector<int>{100, 101}));
}

TEST_F(Stage1DriverTest, HandsOverToStage2AfterTheStageClear) {
  loadedContentId = 77;  // nothing is loaded with loadAllAtStartup set
  RunStage1();
  static const GatedCall table[] = {{Up, EndStageClear}};
  RecordCalls(table);
  sceneFrame = 9000;
  stageEventFlag = 1;
  stageClearTimer = 10047;
  RunStage1();
  EXPECT_EQ(gameMode, Stage2);
  EXPECT_EQ(sceneFrame, 0);
  EXPECT_EQ(stageEventFlag, 0);  // the object tables were reset
  EXPECT_EQ(loadedContentId, 77);
}

TEST_F(Stage1DriverTest, WhiteOverlayAndFlashCountDown) {
  whiteOverlayTimer = 3;
  whiteFlashTimer = 1;
  RunStage1();
  EXPECT_EQ(whiteOverlayTimer, 2);
  EXPECT_EQ(whiteFlashTimer, 0);
}

}  // namespace
