// The stage-4 driver: where its scene, schedule and gated calls run in its
// frame, where it departs from stage 2's (Canover's two callers, the
// scene's objects stopped with the scene, the rain's front layer). The
// shared blocks, the hand-over among them, are tested with the engine; the
// whole-stage runs reach stage 5 or the pause menu.
#include <vector>

#include "game/enemies/enemies.h"
#include "tests/game/stages/stage4/stage4_fixture.h"

namespace {

std::vector<int> calls;

// 0.. the entries of a test table, 100 the scene, 101 the schedule.
template <int I>
void Record() {
  calls.push_back(I);
}
int Up() { return 1; }
int Down() { return 0; }
void Nothing() {}

class Stage4DriverTest : public Stage4Test {
 protected:
  void Record(std::span<const GatedCall> table) {
    calls.clear();
    stage4Routines = {::Record<100>, ::Record<101>, table};
  }
  // The game's own scene and calls without the schedule, at stage frame f
  // (that frame not yet run), the scroll where the road has it.
  void At(int f) {
    Start(Stage4Start::Direct, 1);
    stage4Routines.schedule = Nothing;
    sceneFrame = f - 1;
    scrollX = sceneryX = Real(f - 1000) * Real(0.9);
  }
};

TEST_F(Stage4DriverTest, CallsSceneScheduleAndTypesInOrder) {
  static const GatedCall table[] = {{Up, ::Record<0>}, {Down, ::Record<1>}, {Up, ::Record<2>}};
  Start(Stage4Start::Direct, 1);
  Record(table);
  RunStage4();
  RunStage4();
  EXPECT_EQ(calls, (std::vector<int>{100, 101, 0, 2, 100, 101, 0, 2}));
  EXPECT_EQ(sceneFrame, 2);
  EXPECT_EQ(playFrame, 2);
}

TEST_F(Stage4DriverTest, SceneStoppedSkipsOnlyTheScene) {
  static const GatedCall table[] = {{Up, ::Record<0>}};
  Record(table);
  sceneStopped = 1;
  RunStage4();
  EXPECT_EQ(calls, (std::vector<int>{101, 0}));
}

// A resting Canover in row 7 ages by exactly 1 every frame across the
// frames where its caller changes: the scene's layer pass outside stage
// frames 3800..4999, the driver inside them.
TEST_F(Stage4DriverTest, CanoverRunsOnceAFrameAcrossItsCallers) {
  for (const int from : {3795, 4995}) {
    At(from);
    enemy.alive[CanoverRow] = 1;
    enemy.age[CanoverRow] = 0;
    enemy.lockOnTarget[CanoverRow] = -1;
    enemy.pattern[CanoverRow] = 0;
    canoverActive = 1;
    for (int f = from; f < from + 10; ++f) {
      const int age = enemy.age[CanoverRow];
      RunStage4();
      ASSERT_EQ(sceneFrame, f);
      EXPECT_EQ(enemy.age[CanoverRow], age + 1) << "stage frame " << f;
    }
  }
}

// With the scene stopped, what the scene runs (Canover outside 3800..4999,
// the Archelons) stands still, and the driver's types (Canover inside them,
// a Goat) run on.
TEST_F(Stage4DriverTest, SceneStoppedStopsTheScenesObjectsOnly) {
  struct Case {
    int frame;
    bool canoverRuns;
  };
  for (const Case& c : {Case{3000, false}, Case{4000, true}}) {
    At(c.frame);
    sceneStopped = 1;
    for (const int row : {CanoverRow, ArchelonFirstRow, GoatFirstRow}) {
      enemy.alive[row] = 1;
      enemy.age[row] = 5;
      enemy.lockOnTarget[row] = -1;
      enemy.pattern[row] = 1;
      enemy.x[row] = Real(300);
      enemy.y[row] = Real(200);
    }
    canoverActive = archelonActive = goatActive = 1;
    RunStage4();
    EXPECT_EQ(enemy.age[CanoverRow], c.canoverRuns ? 6 : 5) << c.frame;
    EXPECT_EQ(enemy.age[ArchelonFirstRow], 5) << c.frame;
    EXPECT_EQ(enemy.age[GoatFirstRow], 6) << c.frame;
  }
}

// The rain's front layer falls from stage frame 14730 while the scene runs.
TEST_F(Stage4DriverTest, RainFrontLayerFromItsFrameWhileTheSceneRuns) {
  struct Case {
    int frame;
    int stopped;
    bool falls;
  };
  const Case cases[] = {{14900, 0, true}, {14900, 1, false}, {14729, 0, false}};
  for (const Case& c : cases) {
    Start(Stage4Start::Direct, 1);
    stage4Routines = {Nothing, Nothing, {}};
    sceneFrame = c.frame - 1;
    sceneStopped = c.stopped;
    RunStage4();
    int drops = 0;
    for (int i = 20; i < 60; ++i) drops += setPieceParticle.timer[i] > 0 ? 1 : 0;
    EXPECT_EQ(drops > 0, c.falls) << c.frame << " " << c.stopped;
  }
}

}  // namespace
