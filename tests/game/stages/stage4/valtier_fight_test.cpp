// Valtier's whole fight in frames of a stage (the ship with the engine's
// systems in the driver's order), on every difficulty with one and two
// players: the seams keep the ships alive and shoot the sections down
// through the engine's own damage path, from the start at stage frame 6410
// through the sections, the hull phase, the break-up and the sinking to the
// switch-off after stage frame 11449; and the escape of a ship left alone.
// Run under the sanitizer build it keeps every index in range.
#include <cstdint>
#include <string>
#include <vector>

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
  uint64_t digest = 0;
};

class ValtierFightTest : public ValtierTest {
 protected:
  static FightRecord RunFight(const std::vector<int>& damaged) {
    FightRecord r;
    bool scripted[5] = {};
    RunToFrame(StartFrame);
    do {
      StageFrame(damaged);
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
      EXPECT_EQ(largeEnemyPresent, 0) << what;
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
