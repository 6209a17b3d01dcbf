// The stage-1 driver: the order of its calls, its gates and the hand-over.
#include <utility>
#include <vector>

#include "game/engine/stage_clear.h"
#include "tests/game/stages/stage1/stage1_fixture.h"

namespace {

std::vector<int> calls;

// Entries 0..17 the type table, 100 the scene, 101 the schedule, 102 the intro.
template <int I>
void Record() {
  calls.push_back(I);
}
template <int... I>
void InstallRecorders(std::integer_sequence<int, I...>) {
  ((stage1TypeCalls[I].run = Record<I>), ...);
}
int Up() { return 1; }
int Down() { return 0; }

void EndStageClear() { stageClearTimer = StageClearLeave; }

class Stage1DriverTest : public Stage1Test {
 protected:
  void Record() {
    calls.clear();
    InstallRecorders(std::make_integer_sequence<int, Stage1TypeCallCount>{});
    stage1Routines.scene = ::Record<100>;
    stage1Routines.schedule = ::Record<101>;
    stage1Routines.intro = ::Record<102>;
  }
};

TEST_F(Stage1DriverTest, CallsSceneScheduleTypesInOrderThenIntro) {
  Record();
  for (auto& call : stage1TypeCalls) call.gate = Up;
  RunStage1();
  std::vector<int> expected = {100, 101};
  for (int i = 0; i < Stage1TypeCallCount; ++i) expected.push_back(i);
  expected.push_back(102);
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(sceneFrame, 1);
  EXPECT_EQ(sceneSubFrame, 1);
  EXPECT_EQ(playFrame, 0);
}

TEST_F(Stage1DriverTest, GatesFollowTheFlags) {
  // The flags of the real table, in order.
  int* flags[Stage1TypeCallCount] = {&groundWrecksActive, &bossActive,    &smallEnemiesActive[0],
                                     &lobsterActive,      &smallEnemiesActive[1], &archelonActive,
                                     &stageEventFlag,     &dronesActive,  &midBossActive,
                                     &platonActive,       &sharkActive,   &itemCarrierActive,
                                     &lratActive,         nullptr,        nullptr,
                                     nullptr,             &sparrowActive, &stageClearTimer};
  for (int i = 0; i < Stage1TypeCallCount; ++i) {
    if (flags[i] == nullptr) continue;
    EXPECT_EQ(stage1TypeCalls[i].gate(), 0) << i;
    *flags[i] = 2;
    EXPECT_EQ(stage1TypeCalls[i].gate(), 2) << i;
    *flags[i] = 0;
  }
}

TEST_F(Stage1DriverTest, SceneStopsWithSceneStoppedButScheduleAndTypesRun) {
  Record();
  for (auto& call : stage1TypeCalls) call.gate = Down;
  stage1TypeCalls[16].gate = Up;
  sceneStopped = 1;
  RunStage1();
  EXPECT_EQ(calls, (std::vector<int>{101, 16, 102}));
}

TEST_F(Stage1DriverTest, IntroRunsForFrames1To433Only) {
  Record();
  for (auto& call : stage1TypeCalls) call.gate = Down;
  sceneFrame = 432;
  RunStage1();  // 433
  EXPECT_EQ(calls, (std::vector<int>{100, 101, 102}));
  calls.clear();
  RunStage1();  // 434
  EXPECT_EQ(calls, (std::vector<int>{100, 101}));
}

TEST_F(Stage1DriverTest, HandsOverToStage2AfterTheStageClear) {
  loadedContentId = 77;  // nothing is loaded with loadAllAtStartup set
  RunStage1();
  sceneFrame = 9000;
  stageEventFlag = 1;
  stage1TypeCalls[6].run = [] {};
  stageClearTimer = 10047;
  stage1TypeCalls[17].run = EndStageClear;
  RunStage1();
  EXPECT_EQ(gameMode, Stage2);
  EXPECT_EQ(sceneFrame, 0);
  EXPECT_EQ(stageEventFlag, 0);  // the object tables were reset
  EXPECT_EQ(loadedContentId, 77);
}

TEST_F(Stage1DriverTest, PracticeRunOpensThePauseMenuAtTheStageClear) {
  practiceRun = 1;
  RunStage1();
  sceneFrame = 9000;
  stageEventFlag = 1;
  stage1TypeCalls[6].run = [] {};
  stageClearTimer = 10047;
  stage1TypeCalls[17].run = EndStageClear;
  RunStage1();
  EXPECT_EQ(gameMode, PauseMenu);
  EXPECT_EQ(sceneFrame, 9001);
  EXPECT_EQ(stageEventFlag, 1);
}

TEST_F(Stage1DriverTest, WhiteOverlayAndFlashCountDown) {
  whiteOverlayTimer = 3;
  whiteFlashTimer = 1;
  RunStage1();
  EXPECT_EQ(whiteOverlayTimer, 2);
  EXPECT_EQ(whiteFlashTimer, 0);
}

}  // namespace
