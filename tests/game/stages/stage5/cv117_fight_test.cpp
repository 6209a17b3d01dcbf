// CV-117's whole fight in frames of a stage (the carrier with the engine's
// systems in the driver's order) on every difficulty with one and two
// players: the seams keep the ships alive and shoot the core and the bridge
// down through the engine's own damage path, from the carrier's first call
// through its five phases, its launches and destruction scripts, the sinking
// and the stage clear, to the end of its death clock's sounds. Run under the
// sanitizer build it keeps every index in range.
#include <cstdint>
#include <string>

#include "cv117_fixture.h"
#include "game/shell/state_digest.h"

namespace {

struct FightRecord {
  bool phases[11] = {};
  bool hatchCraft = false;
  bool waveCraft = false;
  bool mines = false;
  int clearedAtCounter = 0;  // bossEndCounter when stageClearTimer became 1
  int maxBullets = 0;
  int frames = 0;
  uint64_t digest = 0;
};

class Cv117FightTest : public Cv117Test {
 protected:
  static constexpr int PartEnd = 1271;  // the death clock's last sound stops at 1270

  static FightRecord RunFight() {
    FightRecord r;
    for (int side = 0; side < SideCount; ++side) player.lockCentreShotDamage[side] = 60;
    const std::vector<int> damaged = {Core};
    while (bossEndCounter < PartEnd && r.frames < 20000) {
      StageFrame(damaged);
      ++r.frames;
      if (bossPhase >= 0 && bossPhase <= 10) r.phases[bossPhase] = true;
      for (int row = HatchFirstRow; row < WaveFirstRow; ++row) r.hatchCraft = r.hatchCraft || enemy.age[row] > 0;
      for (int row = WaveFirstRow; row < CarrierBelugaEndRow; ++row) {
        r.waveCraft = r.waveCraft || (enemy.age[row] > 0 && enemy.pattern[row] == 0 && bossPhase < 2);
      }
      if (bossPhase == 3) {
        for (int row = MineFirstRow; row < MineFirstRow + MineCount; ++row) r.mines = r.mines || enemy.age[row] > 0;
      }
      if (r.clearedAtCounter == 0 && stageClearTimer > 0) r.clearedAtCounter = bossEndCounter;
      r.maxBullets = liveBulletCount > r.maxBullets ? liveBulletCount : r.maxBullets;
    }
    r.digest = ComputeStateDigest();
    return r;
  }
};

TEST_F(Cv117FightTest, ShotDownOnEveryDifficultyItSinksAndClearsTheStage) {
  for (int sides = 1; sides <= 2; ++sides) {
    for (int difficulty = 0; difficulty <= 4; ++difficulty) {
      Begin(difficulty, sides);
      const FightRecord r = RunFight();
      const std::string what = std::to_string(difficulty) + " " + std::to_string(sides);
      for (const int p : {0, 1, 2, 3, 4, 5, 10}) EXPECT_TRUE(r.phases[p]) << what << " phase " << p;
      EXPECT_TRUE(r.hatchCraft) << what;
      EXPECT_TRUE(r.waveCraft) << what;
      EXPECT_EQ(r.mines, difficulty == 4) << what;
      EXPECT_EQ(r.clearedAtCounter, 1210) << what;
      EXPECT_EQ(bossEndCounter, PartEnd) << what;
      EXPECT_EQ(bossDefeated, 1) << what;
      EXPECT_EQ(bossActive, 1) << what;
      EXPECT_GT(r.maxBullets, 0) << what;
      EXPECT_LT(r.frames, 20000) << what;
    }
  }
}

TEST_F(Cv117FightTest, TwoFightsFromTheSameStartEndInTheSameState) {
  Begin(3, 2);
  const FightRecord first = RunFight();
  Begin(3, 2);
  const FightRecord second = RunFight();
  EXPECT_EQ(first.digest, second.digest);
  EXPECT_EQ(first.frames, second.frames);
}

}  // namespace
