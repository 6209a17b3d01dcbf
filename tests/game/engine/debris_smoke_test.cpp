// Debris, sparks, smoke clouds and smoke puffs.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/core/upcalls.h"
#include "game/engine/boss_state.h"
#include "game/engine/effects.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/stage_clear.h"
#include "game/frontend/frontend_state.h"

namespace {

// This sets a fixed stage-3 state with the camera at (500, 100), fixed frame counters and a fixed
// scoreSeed. Because the seed is fixed, the random counts and lives repeat from run to run.
void ResetPlay() {
  easyFlag = normalFlag = veryHardFlag = extremeFlag = 0;
  ResetFrontEndState();
  ResetNewGame();
  ResetObjectTables();
  playerCount = 1;
  firstPlayer = 0;
  practiceRun = simpleMode = 0;
  counterFire = 0;
  simplifiedEffects = 0;
  stageNumber = 3;
  bossFightActive = bossDefeated = bossPhase = 0;
  cameraX = 500;
  cameraY = 100;
  sceneFrame = 321;
  playFrame = 4321;
  scoreSeed = 98765;
}

// SpawnExplosion takes its arguments from the param globals. The explosion is placed 300 to the
// right of and 200 below the camera.
void Explode(int kind) {
  paramX = cameraX + 300;
  paramY = cameraY + 200;
  paramAngle = 0;
  paramSpeed = 0;
  paramKind = kind;
  paramOwner = 0;
  paramNoByproducts = 1;
  SpawnExplosion();
}

// A debris slot is live when its state is 10000 or more; the state counts up from 10000 with the
// slot's age.
int LiveDebris() {
  int n = 0;
  for (int i = 0; i < DebrisSlotCount; ++i) n += particle.state[i] >= 10000;
  return n;
}

// A spark is live while its age is above 0.
int LiveSparks() {
  int n = 0;
  for (int i = 0; i < SparkCapacity; ++i) n += spark.age[i] > 0;
  return n;
}

// Debris and sparks per explosion: debris count n (halved with the
// simplified setting) and 1.5 n sparks; suppressed debris leave the sparks.
TEST(Debris, CountsSuppressionAndSimplifiedEffects) {
  // Kind 1 gives 3 debris and 5 sparks, that is 1.5 times 3 rounded up. With simplified effects it
  // gives 2 debris and 3 sparks. Suppressing debris leaves the spark count unchanged: kind 0 still
  // makes 3 sparks.
  struct Case {
    int kind;
    int simplified;
    int suppressed;
    int debris;
    int sparks;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, 2, 3}, {0, 1, 0, 1, 2}, {1, 0, 0, 3, 5}, {1, 1, 0, 2, 3}, {7, 0, 0, 4, 6},
      {5, 1, 0, 1, 1}, {0, 0, 1, 0, 3}, {7, 1, 1, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << ", simplified " << c.simplified << ", suppressed "
                                      << c.suppressed);
    ResetPlay();
    simplifiedEffects = c.simplified;
    debrisSuppressed = c.suppressed;
    Explode(c.kind);
    EXPECT_EQ(LiveDebris(), c.debris);
    EXPECT_EQ(LiveSparks(), c.sparks);
    // SpawnExplosion uses currentPlayer as its loop counter and leaves it equal to the number of
    // sparks.
    EXPECT_EQ(currentPlayer, c.sparks);  // the shared loop counter
  }
}

TEST(Debris, LivesItsLifeAndFallsFaster) {
  ResetPlay();
  Explode(0);
  ASSERT_EQ(particle.state[0], 10000);
  // kindLife holds the look in its thousands and the life in its lower three digits.
  const int life = particle.kindLife[0] % 1000;
  EXPECT_GE(life, 28 + 10);  // 28 .. 53 plus the second argument 10
  EXPECT_LE(life, 53 + 10);
  EXPECT_EQ(particle.kindLife[0] / 1000, 0);  // explosion 0: the even look

  // Gravity: with no speed the fall is 0.018 x age a frame.
  particle.speed[1] = 0;
  Real before = particle.y[1];
  particle.state[1] = 10010;
  UpdateDebris();
  EXPECT_NEAR(particle.y[1].Value() - before.Value(), 0.18, 1e-4);

  ResetPlay();
  Explode(0);
  // UpdateDebris returns the number of live debris. On the frame that would take the state to
  // 10000 plus life, the slot is freed.
  for (int frame = 1; frame < life; ++frame) ASSERT_GT(UpdateDebris(), 0);
  EXPECT_EQ(particle.state[0], 10000 + life - 1);
  UpdateDebris();
  EXPECT_EQ(particle.state[0], 0);
  // The other debris have different lives, so updates continue until none are left and
  // debrisActive reaches 0.
  while (UpdateDebris() > 0) {
  }
  EXPECT_EQ(debrisActive, 0);
}

// With simplified effects only the first 120 spark entries are used. When all of them are busy,
// SpawnSpark's search ends at 120 and writes nothing further. UpdateSparks counts and ages only
// those 120 entries.
TEST(Sparks, SimplifiedEffectsUseOnly120Entries) {
  ResetPlay();
  simplifiedEffects = 1;
  for (int i = 0; i < 120; ++i) spark.age[i] = 1, spark.life[i] = 50;
  spark.age[150] = 5;
  spark.life[150] = 50;
  spawnedSlot = 0;
  explosion.state[0] = 6;
  SpawnSpark(76, 10);
  EXPECT_EQ(foundIndex, 120);
  for (int i = 120; i < SparkCapacity; ++i) EXPECT_EQ(spark.age[i], i == 150 ? 5 : 0);
  EXPECT_EQ(UpdateSparks(), 120);
  EXPECT_EQ(spark.age[150], 5);  // beyond the used entries: not updated
  EXPECT_EQ(spark.age[0], 2);
}

// A spark's age is cleared on the frame it would reach its life.
TEST(Sparks, LiveTheirLife) {
  ResetPlay();
  Explode(0);
  const int life = spark.life[0];
  EXPECT_GE(life, 28);
  for (int frame = 1; frame < life - 1; ++frame) UpdateSparks();
  EXPECT_EQ(spark.age[0], life - 1);
  UpdateSparks();
  EXPECT_EQ(spark.age[0], 0);
}

// Each kind has a fixed lifetime. The cloud's age is cleared on the frame it reaches the end, so
// for kinds 10 to 12 that happens at 29.
TEST(SmokeClouds, LifetimesByKind) {
  struct Case {
    int kind;
    int end;
  };
  const std::vector<Case> cases = {{0, 30}, {1, 20}, {2, 30}, {3, 10}, {4, 30},  {5, 10}, {6, 10},
                                   {7, 20}, {8, 20}, {9, 30}, {10, 29}, {11, 29}, {12, 29}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind);
    ResetPlay();
    paramX = 800;
    paramY = 300;
    paramKind = c.kind;
    paramAngle = 0;
    paramSpeed = 1;
    // SpawnSmokeCloud(start, count) takes the first free slot in the range from start to start +
    // count.
    SpawnSmokeCloud(10, 5);
    ASSERT_EQ(spawnedSlot, 10);
    EXPECT_EQ(smokeCloudsActive, 1);
    for (int frame = 1; frame < c.end - 1; ++frame) UpdateSmokeClouds(10, 5);
    EXPECT_EQ(smokeCloud.age[10], c.end - 1);
    UpdateSmokeClouds(10, 5);
    EXPECT_EQ(smokeCloud.age[10], 0);
  }
}

// Kind 0 speeds up from 1 to 1.2 over two updates and moves x from 800 to 802.1 along angle 0.
TEST(SmokeClouds, KindZeroAcceleratesAndRangesAreBounded) {
  ResetPlay();
  paramX = 800;
  paramY = 300;
  paramKind = 0;
  paramAngle = 0;
  paramSpeed = 1;
  SpawnSmokeCloud(0, 1);
  UpdateSmokeClouds(0, 1);
  UpdateSmokeClouds(0, 1);
  EXPECT_NEAR(smokeCloud.speed[0].Value(), 1.2, 1e-6);
  EXPECT_NEAR(smokeCloud.x[0].Value(), 802.1, 1e-4);

  SpawnSmokeCloud(0, 1);
  EXPECT_EQ(spawnedSlot, 1);  // full range: start + count
  // The range 78 to 88 is cut off at the end of the table. Slots 78 and 79 are filled, and the
  // third call finds no free slot, leaving spawnedSlot at SmokeCloudCapacity.
  SpawnSmokeCloud(78, 10);    // bounded to the table's last entries
  EXPECT_EQ(spawnedSlot, 78);
  SpawnSmokeCloud(78, 10);
  SpawnSmokeCloud(78, 10);
  EXPECT_EQ(spawnedSlot, SmokeCloudCapacity);
  UpdateSmokeClouds(70, 100);
  EXPECT_EQ(smokeCloud.age[79], 2);
}

// A puff takes x from paramOwner and y from paramIntY. Its scale is between 80 and 120 percent of
// paramScale. Its state counts its age and the slot is freed at 30. The range flag stays set until
// an update finds no live puff in the range.
TEST(SmokePuffs, SpawnLifeAndRangeFlag) {
  ResetPlay();
  paramOwner = 800;
  paramIntY = 300;
  paramAngle = 1;
  paramSpeed = 2;
  paramScale = 40;
  paramKind = 0;
  SpawnSmokePuff(200, 10, 3);
  ASSERT_EQ(spawnedSlot, 200);
  EXPECT_EQ(particle.state[200], 1);
  EXPECT_EQ(puffRangeActive[3], 1);
  EXPECT_EQ(particle.x[200].Value(), 800);
  EXPECT_GE(particle.scale[200].Value(), 40 * 80 / 100.0 - 1e-6);
  EXPECT_LT(particle.scale[200].Value(), 40 * 120 / 100.0);
  for (int frame = 1; frame < 29; ++frame) EXPECT_EQ(UpdateSmokePuffs(200, 10, 3), 1);
  EXPECT_EQ(particle.state[200], 29);
  EXPECT_EQ(UpdateSmokePuffs(200, 10, 3), 1);  // reaches 30 and is freed
  EXPECT_EQ(particle.state[200], 0);
  EXPECT_EQ(puffRangeActive[3], 1);
  EXPECT_EQ(UpdateSmokePuffs(200, 10, 3), 0);
  EXPECT_EQ(puffRangeActive[3], 0);
}

// An update that finds the range empty clears its flag on that same call.
TEST(SmokePuffs, EmptyRangeClearsItsFlagAtOnce) {
  ResetPlay();
  puffRangeActive[5] = 1;
  EXPECT_EQ(UpdateSmokePuffs(300, 20, 5), 0);
  EXPECT_EQ(puffRangeActive[5], 0);
}

// On stage 4 the puff keeps a screen x of 800 - 500 = 300, and a later camera move does not shift
// it.
TEST(SmokePuffs, StageFourKeepsScreenX) {
  ResetPlay();
  stageNumber = 4;
  paramOwner = 800;
  paramIntY = 300;
  paramAngle = 0;
  paramSpeed = 0;
  paramScale = 40;
  paramKind = 0;
  SpawnSmokePuff(200, 10, 0);
  EXPECT_EQ(particle.x[200].Value(), 300);  // 800 - cameraX
  cameraX = 900;
  UpdateSmokePuffs(200, 10, 0);
  EXPECT_EQ(particle.x[200].Value(), 300);
}

// The spawns are cut off at the table's end, so the twelve calls fill the five slots from 495 up.
// Flag index 42 maps to the last flag. A negative start spawns nothing, and flag index -1 maps to
// flag 0, which the empty update then clears.
TEST(SmokePuffs, RangesAndIndicesAreBounded) {
  ResetPlay();
  paramOwner = 10;
  paramIntY = 10;
  paramAngle = 0;
  paramSpeed = 1;
  paramScale = 10;
  paramKind = 0;
  for (int n = 0; n < 12; ++n) SpawnSmokePuff(495, 20, 42);
  EXPECT_EQ(spawnedSlot, ParticleCapacity);
  for (int i = 495; i < ParticleCapacity; ++i) EXPECT_EQ(particle.state[i], 1);
  EXPECT_EQ(puffRangeActive[PuffRangeCount - 1], 1);
  EXPECT_EQ(UpdateSmokePuffs(495, 20, 42), 5);
  puffRangeActive[0] = 1;
  SpawnSmokePuff(-5, 3, -1);  // nothing below the table either
  EXPECT_EQ(particle.state[0], 0);
  EXPECT_EQ(UpdateSmokePuffs(-5, 10, -1), 0);
  EXPECT_EQ(puffRangeActive[0], 0);
}

}  // namespace
