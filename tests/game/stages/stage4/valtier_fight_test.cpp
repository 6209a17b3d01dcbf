// Valtier's whole fight in frames of the stage-4 driver (its scene, which
// turns the scroll and runs the ship in its layer pass, its schedule, which
// starts the ship and sends the waves that read it, its types and the
// engine), on every difficulty with one and two players: the seams keep the
// ships alive and shoot the sections down through the engine's own damage
// path, from the start at stage frame 6410 through the sections, the hull
// phase, the break-up and the sinking to the switch-off after stage frame
// 11449, with the schedule's late Gargoyles and RoadRunners after a sinking;
// and the escape of a ship left alone, which brings neither. Run under the
// sanitizer build it keeps every index in range.
#include <cstdint>
#include <string>
#include <vector>

#include "game/shell/state_digest.h"
#include "tests/game/stages/stage4/stage4_fixture.h"
#include "valtier_fixture.h"

namespace {

struct FightRecord {
  int lastFrame = 0;
  bool sectionsAlive[5] = {};  // rows 10 to 14 seen alive
  int sectionEnds = 0;         // sections (not the hull) whose script began (age 20000)
  int hullPhaseT = 0;          // the timeline at the hull phase's first frame
  int destroyedFrame = 0;      // the stage frame of the hull's end
  int deepestPhase = 0;
  int lastEndCounter = 0;
  int gaugeFadeFrame = 0;       // the stage frame the gauge began to fade
  int maxBullets = 0;
  bool lateGargoyles = false;  // the Gargoyles of 9778..10478 came
  bool lateRunners = false;    // the RoadRunners of 8478..9727 came
  uint64_t digest = 0;
};

void Nothing() {}

class ValtierFightTest : public ValtierTest {
 protected:
  void TearDown() override {
    RestoreStage4Calls();
    startStageIndex = 0;
    seamLockShotDamage = 0;
    ValtierTest::TearDown();
  }
  // A direct start of stage 4 whose scene alone runs to the frame before the
  // ship's start; then the driver's own routines, the lock-centre shots
  // dealing 40.
  static void RunSceneToTheShip() {
    SetStage4Start(Stage4Start::Direct);
    stage4Routines = {RunStage4Scene, Nothing, {}};
    while (sceneFrame < StartFrame - 1) RunStage4();
    dynamicRank = 0;
    RestoreStage4Calls();
    seamLockShotDamage = 40;
    stage4Routines.scene = ShotDamageThenScene;
  }
  static FightRecord RunFight(const std::vector<int>& damaged) {
    FightRecord r;
    bool scripted[5] = {};
    RunSceneToTheShip();
    do {
      KeepShipsAlive();
      for (int side = 0; side < SideCount; ++side) player.invulnerableTimer[side] = 1000000;
      DamageRows(damaged);
      RunStage4();
      r.lateGargoyles = r.lateGargoyles || (gargoyleActive > 0 && sceneFrame < 11311);
      r.lateRunners = r.lateRunners || (roadRunnerActive > 0 && sceneFrame >= 8478 && sceneFrame < 9800);
      for (int row = Bow; row <= Midship; ++row) {
        r.sectionsAlive[row - Bow] = r.sectionsAlive[row - Bow] || enemy.alive[row] > 0;
        if (row != Hull && enemy.age[row] >= 20000 && !scripted[row - Bow]) {
          scripted[row - Bow] = true;
          r.sectionEnds += 1;
        }
      }
      if (r.hullPhaseT == 0 && enemy.alive[Hull] > 0) r.hullPhaseT = setPieceTimer - 1;
      if (r.destroyedFrame == 0 && bossPhase >= 3) r.destroyedFrame = sceneFrame;
      r.deepestPhase = bossPhase > r.deepestPhase ? bossPhase : r.deepestPhase;
      r.lastEndCounter = bossEndCounter;
      if (r.gaugeFadeFrame == 0 && bossGaugeTimer >= 10000000) r.gaugeFadeFrame = sceneFrame;
      r.maxBullets = liveBulletCount > r.maxBullets ? liveBulletCount : r.maxBullets;
    } while (midBossActive == 1 && sceneFrame < 12000);
    r.lastFrame = sceneFrame;
    r.digest = ComputeStateDigest();
    return r;
  }
};

TEST_F(ValtierFightTest, ShotDownOnEveryDifficultyItBreaksUpAndSinks) {
  for (int sides = 1; sides <= 2; ++sides) {
    for (int difficulty = 0; difficulty <= 4; ++difficulty) {
      Begin(difficulty, sides);
      const FightRecord r = RunFight({Stern, Midship, Aft, Bow, Hull});
      const std::string what = std::to_string(difficulty) + " " + std::to_string(sides);
      EXPECT_EQ(r.lastFrame, 11450) << what << ": switched off after stage frame 11449";
      for (int row = Bow; row <= Midship; ++row) EXPECT_TRUE(r.sectionsAlive[row - Bow]) << what << " row " << row;
      EXPECT_EQ(r.sectionEnds, 4) << what << ": every section shot down before the hull";
      EXPECT_GE(r.hullPhaseT, 2460) << what;
      EXPECT_GT(r.destroyedFrame, 0) << what;
      EXPECT_LT(r.destroyedFrame, 10810) << what << ": before the time limit";
      EXPECT_EQ(r.deepestPhase, 4) << what;
      EXPECT_GT(r.lastEndCounter, 1061) << what << ": the schedule's late Gargoyles come";
      EXPECT_GT(r.maxBullets, 0) << what;
      EXPECT_EQ(dynamicRank, 1) << what << ": the ships keep 2 lives";
      EXPECT_EQ(r.lateGargoyles, r.destroyedFrame < 9778 - 70) << what;
      EXPECT_TRUE(r.lateRunners) << what;
    }
  }
}

TEST_F(ValtierFightTest, LeftAloneItEscapesAtTheTimeLimit) {
  for (int difficulty : {0, 4}) {
    Begin(difficulty, 2);
    const FightRecord r = RunFight({});
    EXPECT_EQ(r.lastFrame, 11450) << difficulty;
    EXPECT_EQ(r.sectionEnds, 0) << difficulty;
    EXPECT_EQ(r.hullPhaseT, 3040) << difficulty;
    EXPECT_EQ(r.deepestPhase, 0) << difficulty;
    EXPECT_EQ(r.lastEndCounter, 0) << difficulty;
    EXPECT_EQ(bossGauge, 182000) << difficulty;
    EXPECT_EQ(r.gaugeFadeFrame, 10810) << difficulty;
    EXPECT_EQ(dynamicRank, 0) << difficulty;
    EXPECT_FALSE(r.lateGargoyles) << difficulty;
    EXPECT_FALSE(r.lateRunners) << difficulty;
  }
}

TEST_F(ValtierFightTest, TwoFightsFromTheSameStartEndInTheSameState) {
  Begin(3, 2);
  const FightRecord first = RunFight({Stern, Midship, Aft, Bow, Hull});
  Begin(3, 2);
  const FightRecord second = RunFight({Stern, Midship, Aft, Bow, Hull});
  EXPECT_EQ(first.digest, second.digest);
  EXPECT_EQ(first.destroyedFrame, second.destroyedFrame);
}

}  // namespace
