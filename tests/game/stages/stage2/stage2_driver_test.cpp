// The stage-2 driver: where its scene, schedule and gated calls run in its
// frame and where it departs from stage 1's (the sub-frame is the scene's,
// the Scorpion's two layers, the hangar debris gate), and its hand-over to
// stage 3 or to the pause menu. The shared blocks are tested with the engine.
#include <vector>

#include "game/enemies/enemies.h"
#include "game/engine/stage_clear.h"
#include "tests/game/stages/stage2/stage2_fixture.h"
#include "tests/support/driver_calls.h"

namespace {

using namespace driver_calls;

class Stage2DriverTest : public Stage2Test {
 protected:
  // The driver pointed at recorders (0.. the entries of the test table, 100
  // the scene, 101 the schedule).
  void RecordCalls(std::span<const GatedCall> table) {
    callLog.clear();
    stage2Routines = {Record<100>, Record<101>, table};
  }
};

TEST_F(Stage2DriverTest, CallsSceneScheduleAndTypesAndLeavesTheSubFrameToTheScene) {
  static const GatedCall table[] = {{Up, Record<0>}, {Down, Record<1>}, {Up, Record<2>}};
  Start(Stage2Start::Direct, 1);
  RecordCalls(table);
  sceneSubFrame = 7;
  RunStage2();
  RunStage2();
  EXPECT_EQ(callLog, (std::vector<int>{100, 101, 0, 2, 100, 101, 0, 2}));
  EXPECT_EQ(sceneFrame, 2);
  EXPECT_EQ(playFrame, 2);
  EXPECT_EQ(sceneSubFrame, 7) << "stage 1's driver counts it; stage 2's does not";
}

TEST_F(Stage2DriverTest, SceneStoppedSkipsOnlyTheScene) {
  static const GatedCall table[] = {{Up, Record<0>}};
  RecordCalls(table);
  sceneStopped = 1;
  RunStage2();
  EXPECT_EQ(callLog, (std::vector<int>{101, 0}));
}

// The game's own calls with a resting Scorpion in row 7: its flag's value
// picks its layer, and any other value does not run it.
TEST_F(Stage2DriverTest, ScorpionRunsOnceAtTheLayerItsFlagNames) {
  for (int flag : {1, 2, 3}) {
    Start(Stage2Start::Direct, 1);
    stage2Routines.scene = Nothing;
    stage2Routines.schedule = Nothing;
    sceneFrame = 12000;
    enemy.alive[ScorpionRow] = 1;
    enemy.age[ScorpionRow] = 0;
    enemy.lockOnTarget[ScorpionRow] = -1;
    enemy.pattern[ScorpionRow] = flag == 2 ? 1 : 0;
    enemy.x[ScorpionRow] = Real(9000);
    enemy.y[ScorpionRow] = Real(13);
    scorpionActive = flag;
    RunStage2();
    EXPECT_EQ(enemy.age[ScorpionRow], flag <= 2 ? 1 : 0) << flag;
  }
}

TEST(Stage2HangarDebrisTest, FliesOnTwoFramesOfFourOfAFinalExplosionOverTheWreck) {
  struct Case {
    int flag, counter;
    bool flies;
  };
  const Case cases[] = {{1, 999, false},  {1, 1000, true},  {1, 1001, true},  {1, 1002, false}, {1, 1003, false},
                        {1, 1004, true},  {1, 1030, false}, {1, 1048, true},  {1, 1049, true},  {1, 1050, false},
                        {0, 1000, false}, {0, 1001, false}, {1, 0, false}};
  for (const Case& c : cases) {
    stageEventFlag = c.flag;
    bossEndCounter = c.counter;
    EXPECT_EQ(HangarDebrisFlies(), c.flies) << c.flag << " " << c.counter;
  }
  stageEventFlag = 0;
  bossEndCounter = 0;
}

TEST_F(Stage2DriverTest, LeavesAtTheEndOfTheStageClear) {
  struct Case {
    const char* what;
    int practice, runThrough;
    int mode;
  };
  const Case cases[] = {
      {"arcade", 0, 0, Stage3},
      {"practice of stage 2", 1, 0, PauseMenu},
      {"run-through practice", 1, 1, Stage3},
  };
  static const GatedCall table[] = {{Up, EndStageClear}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(Stage2Start::Direct, 1);
    loadedContentId = 77;  // nothing is loaded with loadAllAtStartup set
    RecordCalls(table);
    practiceRun = c.practice;
    runThroughPractice = c.runThrough;
    sceneFrame = 16500;
    stageEventFlag = 1;
    bossDefeated = 1;
    RunStage2();
    EXPECT_EQ(gameMode, c.mode);
    if (c.mode == Stage3) {
      EXPECT_EQ(sceneFrame, 0);
      EXPECT_EQ(stageEventFlag, 0) << "the object tables were reset";
      EXPECT_EQ(stageNumber, 1) << "left as it was; stage 3 sets its own";
    } else {
      EXPECT_EQ(sceneFrame, 16501);
      EXPECT_EQ(bossDefeated, 1);
    }
    EXPECT_EQ(loadedContentId, 77);
  }
}

}  // namespace
