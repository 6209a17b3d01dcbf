// The hangar area's smoke once Gadget has wrecked the hangar: three small
// emitters (dropped with simplified effects) and a large one, a cloud every
// fourth play frame, standing still once the stage clear stops the scenery.
#include "game/core/settings.h"
#include "game/engine/effects.h"
#include "tests/game/stages/stage2/stage2_fixture.h"

namespace {

void Nothing() {}

int CloudsIn(int first, int count) {
  int n = 0;
  for (int i = first; i < first + count; ++i) n += smokeCloud.age[i] > 0 ? 1 : 0;
  return n;
}

class Stage2OverlaysTest : public Stage2Test {
 protected:
  // The scenery stopped at the hangar after the climb, in view.
  void AtTheHangar(int destroyed) {
    Start(Stage2Start::Direct, 1);
    sceneFrame = 12000;
    playFrame = 8;
    cameraX = Real(9000);
    cameraY = Real(40);
    sceneryX = Real(7310);
    sceneryY = Real(1100);
    stageEventFlag = destroyed;
  }
  void TearDown() override {
    simplifiedEffects = 0;
    Stage2Test::TearDown();
  }
};

TEST_F(Stage2OverlaysTest, WreckedHangarSmokes) {
  struct Case {
    int destroyed, simplified;
    int small, large;  // clouds in each small emitter's range, in the large one's
  };
  const Case cases[] = {{1, 0, 1, 1}, {1, 1, 0, 1}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    AtTheHangar(c.destroyed);
    simplifiedEffects = c.simplified;
    DrawStage2HangarArea();
    for (int k = 0; k < 3; ++k) EXPECT_EQ(CloudsIn(15 * k, 15), c.small) << c.destroyed << c.simplified << k;
    EXPECT_EQ(CloudsIn(45, 20), c.large) << c.destroyed << c.simplified;
    playFrame = 9;  // no new cloud between the fourth frames
    DrawStage2HangarArea();
    EXPECT_EQ(CloudsIn(45, 20), c.large);
  }
}

TEST_F(Stage2OverlaysTest, SmokeStandsStillOnceTheSceneryStops) {
  AtTheHangar(1);
  DrawStage2HangarArea();
  stage2Routines.scene = Nothing;
  stage2Routines.schedule = Nothing;
  const int age = smokeCloud.age[45];
  sceneStopped = 1;
  RunStage2();
  EXPECT_EQ(smokeCloud.age[45], age);
  sceneStopped = 0;
  RunStage2();
  EXPECT_GT(smokeCloud.age[45], age);
}

}  // namespace
