// Bale's whole fight in frames of a stage (Bale with the engine's systems in
// the driver's order), on every difficulty with one and two players: the
// seams keep the ships alive and shoot Bale through the engine's own damage
// path, through both lives, the missiles, the destruction and the final
// explosions; and the escapes of a Bale left alone, in either life. Run under
// the sanitizer build it keeps every index in range.
#include <cstdint>
#include <string>
#include <vector>

#include "bale_fixture.h"
#include "game/shell/state_digest.h"

namespace {

struct FightRecord {
  int lastT = 0;
  int secondLifeT = 0;  // the clock t when the first life was lost
  int destroyedT = 0;   // ... when the second was
  int maxEndCounter = 0;
  int endCounterAt1000 = 0;  // frames that started with bossEndCounter 1000
  bool missiles = false;
  int maxBullets = 0;
  uint64_t digest = 0;
};

class BaleFightTest : public BaleTest {
 protected:
  // Shoots Bale while its life is above the floor (0: to the end).
  static FightRecord RunFight(bool shoot, int floor = 0) {
    FightRecord r;
    RunToT(0);
    do {
      const bool firing = shoot && bossGauge > floor;
      if (bossEndCounter == 1000) r.endCounterAt1000 += 1;
      StageFrame(firing ? std::vector<int>{BaleBodyRow} : std::vector<int>{});
      if (r.secondLifeT == 0 && bossPhase >= BaleSecondLife) r.secondLifeT = BaleAge() - 1;
      if (r.destroyedT == 0 && bossPhase >= BaleDestroyed) r.destroyedT = BaleAge() - 1;
      r.maxEndCounter = bossEndCounter > r.maxEndCounter ? bossEndCounter : r.maxEndCounter;
      r.missiles = r.missiles || stageEventFlag > 0;
      r.maxBullets = liveBulletCount > r.maxBullets ? liveBulletCount : r.maxBullets;
    } while (midBossActive > 0 && BaleAge() < 9000);
    r.lastT = BaleAge();
    r.digest = ComputeStateDigest();
    return r;
  }
};

TEST_F(BaleFightTest, ShotDownOnEveryDifficultyItBlowsUp) {
  for (int sides = 1; sides <= 2; ++sides) {
    for (int difficulty = 0; difficulty <= 4; ++difficulty) {
      Begin(difficulty, sides);
      const FightRecord r = RunFight(true);
      const std::string what = std::to_string(difficulty) + " " + std::to_string(sides);
      EXPECT_EQ(midBossActive, 0) << what;
      EXPECT_GT(r.secondLifeT, 440) << what;
      EXPECT_GT(r.destroyedT, r.secondLifeT + 180) << what;
      EXPECT_LT(r.destroyedT, 4600) << what;
      EXPECT_EQ(r.lastT, r.destroyedT + 350) << what << ": c2 0..250, 1000..1059, then bossEndCounter 999..1039";
      EXPECT_EQ(r.maxEndCounter, 1039) << what;
      EXPECT_EQ(r.endCounterAt1000, 1) << what << ": the scene's cue for the second timeline";
      EXPECT_EQ(bossEndCounter, 0) << what;
      EXPECT_TRUE(r.missiles) << what;
      EXPECT_GT(r.maxBullets, 0) << what;
      EXPECT_EQ(bossPhase, BaleDestroyed) << what;
      EXPECT_EQ(enemyKillCount, 1) << what;
      EXPECT_EQ(runTally, 3) << what;
      EXPECT_GE(dynamicRank, 1) << what;
      EXPECT_EQ(largeEnemyPresent, 0) << what;
      EXPECT_EQ(stageEventFlag, 0) << what;
    }
  }
}

// Left alone it escapes at t 4600; with its first life shot away it gets at
// most 2000 frames more and escapes from its second life.
TEST_F(BaleFightTest, LeftAloneItEscapesInEitherLife) {
  struct Case {
    int difficulty;
    int floor;  // shots stop once the gauge is at or below this
    int phase;
  } cases[] = {
      {0, 133000, BaleFirstLife}, {4, 133000, BaleFirstLife}, {2, 47000, BaleSecondLife}, {3, 47000, BaleSecondLife}};
  for (const Case& c : cases) {
    Begin(c.difficulty, 2);
    const FightRecord r = RunFight(true, c.floor);
    EXPECT_EQ(midBossActive, 0) << c.difficulty;
    EXPECT_EQ(bossPhase, c.phase) << c.difficulty;
    EXPECT_GT(r.lastT, bossTimeLimit) << c.difficulty;
    EXPECT_LT(BaleY(), Real(-210)) << c.difficulty;
    EXPECT_EQ(r.maxEndCounter, 0) << c.difficulty;
    EXPECT_EQ(stageEventFlag, 0) << c.difficulty;
    EXPECT_EQ(enemyKillCount, 0) << c.difficulty;
    EXPECT_EQ(dynamicRank, 0) << c.difficulty;
    if (c.phase == BaleSecondLife) {
      EXPECT_LE(bossTimeLimit, r.secondLifeT + 2000) << c.difficulty;
    }
  }
}

TEST_F(BaleFightTest, TwoFightsFromTheSameStartEndInTheSameState) {
  Begin(3, 2);
  const FightRecord first = RunFight(true);
  Begin(3, 2);
  const FightRecord second = RunFight(true);
  EXPECT_EQ(first.digest, second.digest);
  EXPECT_EQ(first.destroyedT, second.destroyedT);
}

}  // namespace
