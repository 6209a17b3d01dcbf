// The Bream: its course with two stops, the lock-on between its lives, and
// its six attacks by difficulty on the first life's cycle and the second
// life's timer.
#include "large_craft_fixture.h"
#include "game/engine/scene_state.h"

namespace {

constexpr int Row = BreamRow;

class BreamTest : public LargeCraftFixture {
 protected:
  void SetUp() override {
    LargeCraftFixture::SetUp();
    breamActive = 1;
  }
  // Kills the first life at age 100 (held at (400, 240)) and runs the
  // second life until its timer reads `timer` at the start of a call.
  static void SecondLifeAt(int timer) {
    RunTo(UpdateBream, Row, 0, 100, true);
    enemy.hitPoints[Row] = 10;
    NormalShot(0, 400, 240);
    UpdateBream();
    ClearShots();
    while (breamSecondLifeTimer[0] < timer) {
      enemy.x[Row] = 400;
      enemy.y[Row] = 240;
      enemy.speed[Row] = 0;
      UpdateBream();
    }
  }
};

// It comes down, brakes to a stop at age 270, rises, stops again at 530,
// then pattern 0 sinks, stops and climbs away right, pattern 1 leaves down
// and right; it is freed past the bottom band without score.
TEST_F(BreamTest, CourseWithTwoStops) {
  struct Key {
    int age;
    double speed, heading;
  };
  const Key keys0[] = {{170, 2.3, 1.3}, {270, 0, 1.3}, {350, 1.2, -1.7415926535897932}, {530, 0, -1.7415926535897932},
                       {615, 1.2, 1.4},  {795, 0, 1.4}, {960, 3.52, -1.0}};
  const Key keys1[] = {{530, 0, -1.7415926535897932}, {700, 2.97, 1.1}};
  for (int pattern : {0, 1}) {
    SetUp();
    Spawn(Row, 1, pattern, 0, 0);
    UpdateBream();
    EXPECT_NEAR(enemy.x[Row].Value(), 365 + 30 * pattern + 2.3 * std::cos(1.3), 1e-4);
    EXPECT_NEAR(enemy.y[Row].Value(), -166 + 2.3 * std::sin(1.3), 1e-4);
    for (const Key& k : pattern == 0 ? std::vector<Key>(keys0, keys0 + 7) : std::vector<Key>(keys1, keys1 + 2)) {
      while (enemy.alive[Row] > 0 && enemy.age[Row] < k.age) UpdateBream();
      ASSERT_EQ(enemy.age[Row], k.age) << "pattern " << pattern;
      EXPECT_NEAR(enemy.speed[Row].Value(), k.speed, 1e-3) << "pattern " << pattern << " age " << k.age;
      EXPECT_NEAR(enemy.heading[Row].Value(), k.heading, 1e-6) << "pattern " << pattern << " age " << k.age;
    }
  }
  // Leaving through the bottom band.
  EXPECT_EQ(player.score[0], 0);
  while (enemy.alive[Row] > 0 && enemy.age[Row] < 3000) UpdateBream();
  EXPECT_EQ(enemy.alive[Row], 0);
  EXPECT_LT(enemy.age[Row], 3000);
  UpdateBream();
  EXPECT_EQ(breamActive, 0);
  EXPECT_EQ(player.score[0], 0);
}

// Between the lives the target is released and taken again on the next
// frame; from x 650 on it cannot be locked and drops a target it holds.
// The second life's panels change from timer 27 to 51; largeEnemyPresent
// follows the Extreme flag and falls with the flag.
TEST_F(BreamTest, LockOnBetweenLivesAndLargeEnemy) {
  SecondLifeAt(2);
  EXPECT_EQ(enemy.lockOnTarget[Row], -1);
  EXPECT_EQ(enemy.hitPoints[Row], 10500);
  UpdateBream();
  EXPECT_GE(enemy.lockOnTarget[Row], 0);
  enemy.x[Row] = 660;
  enemy.speed[Row] = 0;
  UpdateBream();
  EXPECT_EQ(enemy.lockOnTarget[Row], -1);
  UpdateBream();
  EXPECT_EQ(enemy.lockOnTarget[Row], -1);

  for (int X : {0, 1}) {
    SetUp();
    SetDifficulty(0, 0, 0, X);
    largeEnemyPresent = 7;
    RunTo(UpdateBream, Row, 0, 5);
    EXPECT_EQ(largeEnemyPresent, X);
    enemy.y[Row] = 800;
    enemy.age[Row] = 100;
    UpdateBream();
    UpdateBream();
    EXPECT_EQ(breamActive, 0);
    EXPECT_EQ(largeEnemyPresent, 0);
  }
}

// The first life's attacks at their cycle positions p = (age + 40) mod 120:
// the pincers at p 0 (two mirrored fans, copies on Very Hard), the wide
// double fan at p 60 (none on Easy, full rings on Extreme), the rings at
// p 22 (one ring on Easy).
TEST_F(BreamTest, FirstLifeAttacksByDifficulty) {
  struct Case {
    int E, N, V, X;
    int pincers, pincerType;
    int wide, wideType;
    int rings;
  };
  const Case cases[] = {{1, 0, 0, 0, 2, 36, 0, 51, 12},       {0, 1, 0, 0, 4, 36, 14, 51, 24},
                        {0, 0, 0, 0, 6, 36, 24, 51, 48},      {0, 0, 1, 0, 12, 36, 24, 51, 60},
                        {0, 0, 0, 1, 16, 357, 118, 366, 156}};
  for (const Case& c : cases) {
    SetUp();
    SetDifficulty(c.E, c.N, c.V, c.X);
    SCOPED_TRACE(testing::Message() << c.E << c.N << c.V << c.X);
    RunTo(UpdateBream, Row, 0, 79, true);
    EXPECT_TRUE(FireOnce(UpdateBream).empty()) << "nothing before age 80";
    const std::vector<int> pincers = FireOnce(UpdateBream);
    EXPECT_EQ(CountOfType(pincers, c.pincerType), c.pincers);
    EXPECT_EQ(pincers.size(), static_cast<size_t>(c.pincers));
    Advance(UpdateBream, Row, 102);
    const std::vector<int> rings = FireOnce(UpdateBream);
    EXPECT_EQ(rings.size(), static_cast<size_t>(c.rings));
    Advance(UpdateBream, Row, 140);
    EXPECT_EQ(CountOfType(FireOnce(UpdateBream), c.wideType), c.wide);
  }
}

// The pincers close on the stored aim: the fans of the first volley lie
// symmetric about it, the aim taken at p 0 toward the aimed side.
TEST_F(BreamTest, PincersCloseOnTheStoredAim) {
  RunTo(UpdateBream, Row, 0, 80, true);
  const std::vector<int> fired = FireOnce(UpdateBream);
  const double aim = AngleTo(0, 505, 278);
  EXPECT_NEAR(breamAimAngle[0].Value(), aim, 1e-5);
  EXPECT_NEAR(MeanAngle(fired, 36), aim, 1e-5);
}

// The second life: rings at timer 30 (93 on Extreme), aimed fans from timer
// 60 (16 on Extreme) in four shapes, copies on Very Hard, flanking pairs on
// Hard and Very Hard, two five-pointed stars on Extreme.
TEST_F(BreamTest, SecondLifeAttacksByDifficulty) {
  struct Case {
    int E, N, V, X;
    int ringTimer, rings;
    int fanTimer, fans, fanType, flanks;
    int period;  // frames between two fan volleys
  };
  const Case cases[] = {{1, 0, 0, 0, 30, 12, 60, 3, 9, 0, 25},  {0, 1, 0, 0, 30, 24, 60, 3, 9, 0, 20},
                        {0, 0, 0, 0, 30, 48, 60, 3, 9, 6, 13},  {0, 0, 1, 0, 30, 60, 60, 6, 9, 6, 10},
                        {0, 0, 0, 1, 93, 156, 16, 10, 308, 0, 3}};
  for (const Case& c : cases) {
    SetUp();
    SetDifficulty(c.E, c.N, c.V, c.X);
    SCOPED_TRACE(testing::Message() << c.E << c.N << c.V << c.X);
    SecondLifeAt(c.ringTimer);
    EXPECT_EQ(FireOnce(UpdateBream).size(), static_cast<size_t>(c.rings));
    SetUp();
    SetDifficulty(c.E, c.N, c.V, c.X);
    SecondLifeAt(c.fanTimer);
    std::vector<int> fired = FireOnce(UpdateBream);
    EXPECT_EQ(CountOfType(fired, c.fanType) + CountOfType(fired, 8), c.fans);
    EXPECT_EQ(CountOfType(fired, 48), c.flanks);
    int gap = 1;
    while (CountOfType(FireOnce(UpdateBream), c.fanType) == 0 && gap < 100) ++gap;
    EXPECT_EQ(gap, c.period);
  }
}

// With two players the pincers re-aim at the other side every cycle and
// the second life's fans alternate every volley; with one player every aim
// is firstPlayer's.
TEST_F(BreamTest, SidesOfTheAims) {
  playerCount = 2;
  RunTo(UpdateBream, Row, 0, 80, true);
  const int first = enemy.targetPlayer[Row];
  FireOnce(UpdateBream);
  EXPECT_EQ(enemy.targetPlayer[Row], 1 - first);
  EXPECT_NEAR(breamAimAngle[0].Value(), AngleTo(1 - first, 505, 278), 1e-5);
  Advance(UpdateBream, Row, 200);
  FireOnce(UpdateBream);
  EXPECT_EQ(enemy.targetPlayer[Row], first);

  SetUp();
  playerCount = 2;
  SecondLifeAt(60);
  const int before = enemy.targetPlayer[Row];
  std::vector<int> fired = FireOnce(UpdateBream);
  EXPECT_EQ(enemy.targetPlayer[Row], 1 - before);
  EXPECT_NEAR(MeanAngle(fired, 9), AngleTo(1 - before, 400, 180), 1e-5);

  SetUp();
  firstPlayer = 1;
  RunTo(UpdateBream, Row, 0, 80, true);
  FireOnce(UpdateBream);
  EXPECT_NEAR(breamAimAngle[0].Value(), AngleTo(1, 505, 278), 1e-5);
}

}  // namespace
