// Valtier's fire: the volleys of every attack per difficulty over the whole
// timeline, the sides the cannons and volleys aim at, and the two attacks
// that search the bullet pool in their own way.
#include <vector>

#include "valtier_fixture.h"

namespace {

class ValtierAttackTest : public ValtierTest {
 protected:
  // The first volley of each attack over a fight without damage (the
  // sections live to the hull phase at t 3040), counted by bullet type.
  struct Log {
    int cannon0 = 0, cannon1 = 0, bowVolley = 0, bowSpread = 0, spiral = 0, aftFan = 0, rings = 0;
    int hullStart = 0;  // frames of the hull phase up to its first volley
  };

  static void First(int& slot, int n) {
    if (slot == 0) slot = n;
  }

  static Log RunTimeline(bool extreme) {
    Log log;
    int hullFrames = 0;
    while (setPieceTimer < 3200) {
      const std::vector<Shot> v = FrameVolley();
      const double split = ValtierX().Value() + 160;
      int c0 = 0;
      int c1 = 0;
      for (const Shot& s : v) {
        if (s.type == (extreme ? 308 : 118)) (s.x < split ? c0 : c1) += 1;
      }
      First(log.cannon0, c0);
      First(log.cannon1, c1);
      First(log.bowVolley, CountType(v, extreme ? 368 : 67));
      First(log.bowSpread, CountType(v, extreme ? 351 : 52));
      First(log.spiral, CountType(v, extreme ? 325 : 29));
      First(log.aftFan, CountType(v, extreme ? 354 : 130));
      log.rings += CountType(v, 138);
      if (enemy.alive[ValtierHullRow] > 0) hullFrames += 1;
      if (log.hullStart == 0 && CountType(v, extreme ? 380 : 68) > 0) log.hullStart = hullFrames;
    }
    return log;
  }
};

TEST_F(ValtierAttackTest, VolleysOfEveryDifficulty) {
  struct Row {
    int difficulty;
    Log log;
  } rows[] = {
      // cannons 0/1, bow volley, bow spread, stern spiral, aft fan, rings, hull start
      {0, {3, 2, 2, 0, 18, 4, 1, 80}},
      {1, {5, 3, 2, 20, 24, 4, 1, 80}},
      {2, {7, 4, 4, 56, 24, 4, 1, 80}},
      {3, {7, 6, 6, 80, 36, 4, 1, 80}},
      {4, {11, 8, 2, 36, 32, 16, 0, 60}},
  };
  for (const Row& r : rows) {
    Begin(r.difficulty, 1);
    RunToT(0);
    const Log got = RunTimeline(r.difficulty == 4);
    const int d = r.difficulty;
    EXPECT_EQ(got.cannon0, r.log.cannon0) << d;
    EXPECT_EQ(got.cannon1, r.log.cannon1) << d;
    EXPECT_EQ(got.bowVolley, r.log.bowVolley) << d;
    EXPECT_EQ(got.bowSpread, r.log.bowSpread) << d;
    EXPECT_EQ(got.spiral, r.log.spiral) << d;
    EXPECT_EQ(got.aftFan, r.log.aftFan) << d;
    EXPECT_EQ(got.rings > 0, r.log.rings > 0) << d << ": no aft rings on Extreme";
    EXPECT_EQ(got.hullStart, r.log.hullStart) << d;
  }
}

// With one player everything aims at firstPlayer; with two the midship
// cannon aims at side 0, the bow cannon at side 1, and the bow's volleys
// change side with every cycle.
TEST_F(ValtierAttackTest, AimedSides) {
  struct Case {
    int players, first;
    int cannonSide[2];
    bool alternates;
  } cases[] = {{1, 0, {0, 0}, false}, {1, 1, {1, 1}, false}, {2, 0, {0, 1}, true}};
  for (const Case& c : cases) {
    Begin(2, c.players);
    firstPlayer = c.first;
    RunToT(0);  // the first frame: each cannon takes its aim
    for (int i = 0; i < 2; ++i) {
      const int cx = TruncInt(ValtierX()) + 408 * i - 48;
      const int cy = TruncInt(ValtierY()) + 509 * i - 136;
      const int s = c.cannonSide[i];
      EXPECT_EQ(cannonAngle[i], Atan2(player.y[s] - (Real(cy) - cameraY), player.x[s] - Real(cx)))
          << c.players << " " << c.first << " cannon " << i;
    }
    int sides[2];
    for (int k = 0; k < 2; ++k) {
      RunToT(401 + 85 * k);
      sides[k] = -1;
      for (const Shot& s : FrameVolley()) {
        if (s.type == 67) sides[k] = s.param % 10;
      }
      ASSERT_GE(sides[k], 0) << "a volley at t " << 401 + 85 * k;
    }
    EXPECT_EQ(sides[0] != sides[1], c.alternates) << c.players << " " << c.first;
  }
}

// The aft rings take the highest free bullets from enemyBulletLimit - 10
// down; the other attacks search from the bottom.
TEST_F(ValtierAttackTest, AftRingsSearchThePoolFromTheTop) {
  RunToT(1669);  // the aft hatch timer reaches 40: the first ring
  const int limit = enemyBulletLimit;
  for (int i = 0; i < EnemyBulletCapacity; ++i) enemyBullet.state[i] = i < limit - 200 ? 500 : 0;
  Frame();
  EXPECT_EQ(enemyBullet.type[limit - 10], 138);
  EXPECT_EQ(enemyBullet.type[limit - 11], 138);
  EXPECT_EQ(enemyBullet.param[limit - 10], 0);
  EXPECT_EQ(enemyBullet.param[limit - 11], 1);
  for (int i = limit - 9; i < limit; ++i) EXPECT_EQ(enemyBullet.state[i], 0) << i;
}

// On Extreme the hull's first row takes bullets from index 150 up, its
// second row from index 0 up.
TEST_F(ValtierAttackTest, ExtremeHullFireSearchesThePoolFromTwoPlaces) {
  Begin(4, 1);
  RunToT(3040 + 59);  // the hull clock reaches 60 in the next frame
  for (int i = 0; i < EnemyBulletCapacity; ++i) enemyBullet.state[i] = 500;
  for (const int hole : {3, 100, 160, 170}) enemyBullet.state[hole] = 0;
  Frame();
  const double x = ValtierX().Value();
  for (const int hole : {3, 100, 160, 170}) EXPECT_EQ(enemyBullet.type[hole], 380) << hole;
  EXPECT_LT(enemyBullet.x[160].Value(), x) << "the first row, at the stern side";
  EXPECT_LT(enemyBullet.x[170].Value(), x);
  EXPECT_GT(enemyBullet.x[3].Value(), x) << "the second row";
  EXPECT_GT(enemyBullet.x[100].Value(), x);
}

}  // namespace
