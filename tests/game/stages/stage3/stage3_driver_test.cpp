// The stage-3 driver: where its scene, schedule and gated calls run in its
// frame and where it departs from the frames before it (the sub-frame is
// the scene's, the small enemies stand still while the mid-boss fights),
// and its hand-over to stage 4 or to the pause menu. The shared blocks are
// tested with the engine.
#include <vector>

#include "game/enemies/enemies.h"
#include "game/engine/stage_clear.h"
#include "tests/game/stages/stage3/stage3_fixture.h"
#include "tests/support/driver_calls.h"

namespace {

using namespace driver_calls;

class Stage3DriverTest : public Stage3Test {
 protected:
  // The driver pointed at recorders (0.. the entries of the test table, 100
  // the scene, 101 the schedule).
  void RecordCalls(std::span<const GatedCall> table) {
    callLog.clear();
    stage3Routines = {Record<100>, Record<101>, table};
  }
};

TEST_F(Stage3DriverTest, CallsSceneScheduleAndTypesAndLeavesTheSubFrameToTheScene) {
  static const GatedCall table[] = {{Up, Record<0>}, {Down, Record<1>}, {Up, Record<2>}};
  Start(Stage3Start::Direct, 1);
  RecordCalls(table);
  sceneSubFrame = 7;
  RunStage3();
  RunStage3();
  EXPECT_EQ(callLog, (std::vector<int>{100, 101, 0, 2, 100, 101, 0, 2}));
  EXPECT_EQ(sceneFrame, 2);
  EXPECT_EQ(playFrame, 2);
  EXPECT_EQ(sceneSubFrame, 7);
}

TEST_F(Stage3DriverTest, SceneStoppedSkipsOnlyTheScene) {
  static const GatedCall table[] = {{Up, Record<0>}};
  RecordCalls(table);
  sceneStopped = 1;
  RunStage3();
  EXPECT_EQ(callLog, (std::vector<int>{101, 0}));
}

// The game's own calls with a small enemy of each group: while the mid-boss
// fights neither moves (nor draws); once it is gone both run on.
TEST_F(Stage3DriverTest, SmallEnemiesStandStillWhileTheMidBossFights) {
  Start(Stage3Start::Direct, 1);
  stage3Routines.scene = Nothing;
  stage3Routines.schedule = Nothing;
  sceneFrame = 9300;
  cameraX = sceneryX = Real(6000);
  for (int g = 0; g < 2; ++g) {
    const int row = 60 + g;
    enemy.alive[row] = 1;
    enemy.age[row] = 5;
    enemy.lockOnTarget[row] = -1;
    enemy.pattern[row] = 0;
    enemy.x[row] = Real(6300);
    enemy.y[row] = Real(-700);
    enemy.heading[row] = Real(3.14);
    smallEnemy.drawGroup[row - SmallEnemyFirstRow] = g;
    smallEnemy.kind[row - SmallEnemyFirstRow] = 1;
    smallEnemy.routeTime[row - SmallEnemyFirstRow] = 10000;
    smallEnemiesActive[g] = 1;
  }
  midBossActive = 1;
  enemy.alive[10] = 1;  // Camelo's core, so that it runs as in its fight
  for (int i = 0; i < 3; ++i) RunStage3();
  EXPECT_EQ(enemy.age[60], 5);
  EXPECT_EQ(enemy.age[61], 5);
  EXPECT_EQ(enemy.x[60], Real(6300));
  midBossActive = 0;
  RunStage3();
  EXPECT_EQ(enemy.age[60], 6);
  EXPECT_EQ(enemy.age[61], 6);
}

TEST_F(Stage3DriverTest, LeavesAtTheEndOfTheStageClear) {
  struct Case {
    const char* what;
    int practice, runThrough;
    int mode;
  };
  const Case cases[] = {
      {"arcade", 0, 0, Stage4},
      {"practice of stage 3 or its boss", 1, 0, PauseMenu},
      {"run-through practice", 1, 1, Stage4},
  };
  static const GatedCall table[] = {{Up, EndStageClear}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(Stage3Start::Direct, 1);
    loadedContentId = 77;  // nothing is loaded with loadAllAtStartup set
    RecordCalls(table);
    practiceRun = c.practice;
    runThroughPractice = c.runThrough;
    sceneFrame = 20000;
    stageEventFlag = 1;
    bossDefeated = 1;
    RunStage3();
    EXPECT_EQ(gameMode, c.mode);
    if (c.mode == Stage4) {
      EXPECT_EQ(sceneFrame, 0);
      EXPECT_EQ(stageEventFlag, 0) << "the object tables were reset";
    } else {
      EXPECT_EQ(sceneFrame, 20001);
      EXPECT_EQ(stageClearTimer, StageClearLeave);
      EXPECT_EQ(bossDefeated, 1);
    }
    EXPECT_EQ(loadedContentId, 77);
  }
}

}  // namespace
