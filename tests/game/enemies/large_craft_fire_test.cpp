// What the fire of every large craft shares: a full pool truncates a volley
// (the rest is dropped, nothing queued), and the Beluga's fans alternate the
// sides with two players.
#include "large_craft_fixture.h"

namespace {

class LargeCraftFireTest : public LargeCraftFixture {};

TEST_F(LargeCraftFireTest, FullPoolTruncatesAVolley) {
  struct Case {
    const char* name;
    void (*update)();
    int* flag;
    int row, pattern, age;
    size_t volley;  // bullets of the volley with room for all
  };
  const Case cases[] = {{"Beluga", UpdateBeluga, &belugaActive, 8, 0, 120, 4},
                        {"Bream", UpdateBream, &breamActive, 7, 0, 80, 6},
                        {"Gurnard", UpdateGurnard, &gurnardActive, 50, 0, 108, 4},
                        {"Belcraft", UpdateBelcraft, &belcraftActive, 40, 3, 16, 6},
                        {"Gargoyle", UpdateGargoyle, &gargoyleActive, 92, 0, 42, 9}};
  for (const Case& c : cases) {
    for (int room : {100, 2, 0}) {
      SetUp();
      *c.flag = 1;
      RunTo(c.update, c.row, c.pattern, c.age, true);
      ClearEnemyBulletPool();
      FillPoolBut(room);
      c.update();
      const int fired = LiveBullets() - (enemyBulletLimit - room);
      EXPECT_EQ(fired, room == 100 ? static_cast<int>(c.volley) : room) << c.name << " room " << room;
      for (int i = enemyBulletLimit; i < EnemyBulletCapacity; ++i) ASSERT_EQ(enemyBullet.state[i], 0) << c.name;
    }
  }
}

// Two players: each gun cycle of the Beluga starts by turning to the other
// side; the missiles home on side 1 whatever the gun aims at.
TEST_F(LargeCraftFireTest, BelugaAlternatesSides) {
  playerCount = 2;
  scoreSeed = 3;
  belugaActive = 1;
  RunTo(UpdateBeluga, 8, 0, 120, true);
  const int spawnSide = enemy.targetPlayer[8];
  for (int cycle = 0; cycle < 3; ++cycle) {
    const std::vector<int> fired = FireOnce(UpdateBeluga);
    const int side = enemy.targetPlayer[8];
    EXPECT_EQ(side, (spawnSide + cycle + 1) % 2) << cycle;
    EXPECT_NEAR(MeanAngle(fired, 51), AngleTo(side, 329, 307), 1e-4) << cycle;
    Advance(UpdateBeluga, 8, 120 + 92 * (cycle + 1));
  }
  EXPECT_EQ(enemy.targetPlayer[BelugaMissileFirstRow], 1);
}

}  // namespace
