// The Beluga and its missiles: courses, gun fans by difficulty (with the
// stage-5 fans), the missile launches and their flight, the point-blank
// rule and the missile that explodes with its Beluga.
#include "large_craft_fixture.h"

namespace {

constexpr int Row = BelugaFirstRow;
constexpr int Missile = BelugaMissileFirstRow;

class BelugaTest : public LargeCraftFixture {
 protected:
  void SetUp() override {
    LargeCraftFixture::SetUp();
    belugaActive = 1;
  }
  // A missile of instance 0 launched at (x, y), run by itself.
  static void LaunchMissile(double x, double y) {
    enemy.alive[Missile] = 1;
    enemy.age[Missile] = 1;
    enemy.x[Missile] = Real(x);
    enemy.y[Missile] = Real(y);
    enemy.heading[Missile] = kPi;
    enemy.targetPlayer[Missile] = 1;
    instanceIndex = 0;
  }
  static void RunMissile() { UpdateBelugaMissiles(Missile, Missile + 1, 1); }
};

// The start of each pattern (patterns 2 and 3 jump 40 frames ahead), the
// level flight at speed 0.5 and heading pi, and the speed-up to 2.5.
TEST_F(BelugaTest, CoursesLevelOutAndLeave) {
  const double pi = kPi.Value();
  struct Case {
    int pattern;
    double x, y, heading, speed;
    int ageAfterFirst, levelAge;
  };
  const Case cases[] = {{0, 750, 710, pi + 1.1, 2, 1, 240},  {1, 750, -110, pi - 1.1, 2, 1, 240},
                        {2, 750, 710, pi + 1.1, 2, 41, 240}, {3, 750, -110, pi - 1.1, 2, 41, 240},
                        {4, 860, 80, 2.8415926535897933, 2.5, 1, 200}, {7, 860, 302, 2.8415926535897933, 2.5, 1, 200}};
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.pattern);
    Spawn(Row, 1, c.pattern, 0, 0);
    UpdateBeluga();
    EXPECT_EQ(enemy.age[Row], c.ageAfterFirst);
    EXPECT_NEAR(enemy.x[Row].Value(), c.x + c.speed * std::cos(c.heading), 1e-4);
    EXPECT_NEAR(enemy.y[Row].Value(), c.y + c.speed * std::sin(c.heading), 1e-4);
    while (enemy.age[Row] < c.levelAge) UpdateBeluga();
    EXPECT_NEAR(enemy.heading[Row].Value(), pi, 1e-4);
    EXPECT_NEAR(enemy.speed[Row].Value(), 0.5, 1e-4);
    while (enemy.age[Row] < 540) UpdateBeluga();
    EXPECT_NEAR(enemy.speed[Row].Value(), 2.5, 1e-4);
  }
}

// Past x -288 the row is freed without score; the flag falls at the next call.
TEST_F(BelugaTest, LeavesAtTheLeftBand) {
  RunTo(UpdateBeluga, Row, 4, 600);
  enemy.x[Row] = -287;
  UpdateBeluga();
  EXPECT_EQ(enemy.alive[Row], 0);
  EXPECT_EQ(belugaActive, 1);
  UpdateBeluga();
  EXPECT_EQ(belugaActive, 0);
  EXPECT_EQ(player.score[0], 0);
  EXPECT_EQ(LiveExplosions(), 0);
}

// The gun fans: bullets a volley, volleys a window (four on Easy), and on
// stage 5 the short fans between them (not on Easy or Extreme).
TEST_F(BelugaTest, GunFansByDifficulty) {
  struct Case {
    int E, N, V, X;
    int fan, type, volleys;  // volleys a cycle
    double speed;
    int stage5Fans;  // type-130 bullets in the first cycle of stage 5
  };
  const Case cases[] = {{1, 0, 0, 0, 2, 51, 4, 4.8, 0},  {0, 1, 0, 0, 2, 51, 5, 4.8, 4},
                        {0, 0, 0, 0, 4, 51, 5, 4.8, 12}, {0, 0, 1, 0, 6, 51, 5, 5.7, 12},
                        {0, 0, 0, 1, 10, 366, 5, 4.8, 0}};
  for (const Case& c : cases) {
    for (int stage : {3, 5}) {
      SetUp();
      SetDifficulty(c.E, c.N, c.V, c.X);
      stageNumber = stage;
      SCOPED_TRACE(testing::Message() << c.E << c.N << c.V << c.X << " stage " << stage);
      RunTo(UpdateBeluga, Row, 0, 120, true);
      const int G = 92 + 20 * (c.N + 2 * c.E);
      int volleys = 0, fans = 0;
      for (int age = 120; age < 120 + 5 * G; ++age) {
        const std::vector<int> fired = FireOnce(UpdateBeluga);
        const int n = CountOfType(fired, c.type);
        if (age < 120 + G) fans += CountOfType(fired, 130);
        if (n == 0) continue;
        EXPECT_EQ(n, c.fan) << "age " << age;
        if (volleys++ == 0) {
          EXPECT_EQ(age, 120);
          EXPECT_NEAR(enemyBullet.speed[fired[0]].Value(), c.speed + 0.45 * (stage / 5), 1e-5);
        }
        enemy.x[Row] = 400;
        enemy.y[Row] = 240;
      }
      EXPECT_EQ(volleys, 5 * c.volleys);  // five cycles
      EXPECT_EQ(fans, stage == 5 ? c.stage5Fans : 0);
    }
  }
}

// Three missiles a Beluga in stage 3 (one every 120 frames), four in stage 5
// (every 90); each leaves the arm at (x + 4, y + 18) heading left and rides
// down with its Beluga until it is 30 frames old.
TEST_F(BelugaTest, MissileLaunchesAndRides) {
  for (int stage : {3, 5}) {
    SetUp();
    stageNumber = stage;
    RunTo(UpdateBeluga, Row, 0, 100, true);
    int launches = 0;
    for (int age = 100; age < 700; ++age) {
      const int before = enemy.age[Missile];
      enemy.y[Row] = Real(240 + (age % 7));  // the Beluga moves; the young missile follows
      UpdateBeluga();
      if (enemy.age[Missile] == 2 && before != 1) {
        ++launches;
        EXPECT_EQ(age % (stage == 5 ? 90 : 120), stage == 5 ? 47 : 17) << "age " << age;
        EXPECT_EQ(enemy.heading[Missile].Value(), kPi.Value());
        EXPECT_EQ(enemy.targetPlayer[Missile], 1);
        EXPECT_NEAR(enemy.x[Missile].Value(), enemy.x[Row].Value() + 4 - 0.5 - 0.01579861111111111, 1e-4);
      }
      if (enemy.alive[Missile] > 0 && enemy.age[Missile] <= 30) {
        EXPECT_NEAR(enemy.y[Missile].Value(), enemy.y[Row].Value() + 18, 1e-3);
      }
      enemy.x[Row] = 400;
      enemy.speed[Row] = 0;
    }
    EXPECT_EQ(launches, stage == 5 ? 4 : 3);
  }
}

// The missile's bullet pairs while young, by difficulty and stage; on
// Extreme at right angles to its flight.
TEST_F(BelugaTest, MissilePairsByDifficulty) {
  struct Case {
    int E, N, V, X, stage;
    int pairs, type;
  };
  const Case cases[] = {{1, 0, 0, 0, 3, 6, 123},  {0, 1, 0, 0, 3, 11, 123}, {0, 0, 0, 0, 3, 26, 123},
                        {0, 0, 0, 0, 5, 36, 123}, {0, 0, 1, 0, 3, 26, 123}, {0, 0, 0, 1, 3, 82, 316}};
  for (const Case& c : cases) {
    SetUp();
    SetDifficulty(c.E, c.N, c.V, c.X);
    stageNumber = c.stage;
    LaunchMissile(700, 100);
    ClearEnemyBulletPool();
    for (int k = 0; k < 100 && enemy.alive[Missile] > 0; ++k) RunMissile();
    EXPECT_EQ(LiveBullets(), 2 * c.pairs) << c.E << c.N << c.V << c.X << " stage " << c.stage;
    EXPECT_EQ(enemyBullet.type[0], c.type);
    if (c.X == 1) {
      EXPECT_NEAR(enemyBullet.angle[0].Value(), kPi.Value() - kHalfPi.Value(), 1e-6);
      EXPECT_NEAR(enemyBullet.angle[1].Value(), kPi.Value() + kHalfPi.Value(), 1e-6);
    }
  }
}

// The missile homes at 0.01 a frame from age 30 on side 1 with two players
// and on firstPlayer with one; on Extreme it never turns.
TEST_F(BelugaTest, MissileHomingAndExtreme) {
  struct Case {
    int players, first, extreme;
    int side;  // -1: no turn
  };
  const Case cases[] = {{1, 0, 0, 0}, {1, 1, 0, 1}, {2, 0, 0, 1}, {1, 0, 1, -1}};
  for (const Case& c : cases) {
    SetUp();
    SetDifficulty(0, 0, 0, c.extreme);
    playerCount = c.players;
    firstPlayer = c.first;
    LaunchMissile(700, 240);
    while (enemy.age[Missile] < 30) RunMissile();
    EXPECT_EQ(enemy.heading[Missile].Value(), kPi.Value());
    const double want = AngleTo(c.side < 0 ? 0 : c.side, enemy.x[Missile].Value(), enemy.y[Missile].Value());
    RunMissile();
    const double turned = std::remainder(enemy.heading[Missile].Value() - kPi.Value(), 2 * kPi.Value());
    if (c.side < 0) {
      EXPECT_EQ(turned, 0);
    } else {
      EXPECT_NEAR(turned, want > 0 ? -0.01 : 0.01, 1e-6) << c.players << c.first;
    }
  }
}

// In front of a firing ship a missile dies at once, credited to the first
// side whose box holds it (the normal shot counting before the lock shot);
// from age 25 it explodes, before that it stays stopped where it is.
TEST_F(BelugaTest, PointBlankKills) {
  struct Case {
    int age;
    int normal0, lock0, normal1, lock1;
    int killer, byLock;
    bool explodes;
  };
  const Case cases[] = {{30, 1, 0, 0, 0, 0, 0, true}, {30, 0, 1, 0, 0, 0, 1, true}, {30, 1, 1, 0, 0, 0, 0, true},
                        {30, 0, 0, 1, 0, 1, 0, true}, {30, 0, 1, 1, 0, 0, 1, true}, {20, 1, 0, 0, 0, 0, 0, false},
                        {16, 1, 0, 0, 0, -1, 0, false}};
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(testing::Message() << "age " << c.age << " case " << (&c - cases));
    playerCount = 2;
    SetDifficulty(0, 0, 0, 1);  // straight flight
    LaunchMissile(690, 240);
    while (enemy.age[Missile] < c.age) RunMissile();
    for (int side = 0; side < 2; ++side) {
      player.x[side] = enemy.x[Missile] - Real(60);
      player.y[side] = 240;
      player.normalFireTimer[side] = side == 0 ? c.normal0 : c.normal1;
      player.lockShotFrames[side] = side == 0 ? c.lock0 : c.lock1;
    }
    killer = -1;
    RunMissile();
    if (c.killer < 0) {
      EXPECT_EQ(enemy.hitPoints[Missile], 320);
      continue;
    }
    EXPECT_EQ(killer, c.killer);
    EXPECT_EQ(player.killedByLockShot[c.killer], c.byLock);
    EXPECT_EQ(enemy.alive[Missile], c.explodes ? 0 : 1);
    EXPECT_EQ(LiveExplosions(), c.explodes ? 1 : 0);
    if (c.explodes) {
      EXPECT_EQ(explosion.owner[0], c.killer);
      continue;
    }
    const Real x = enemy.x[Missile];
    RunMissile();  // stopped: neither moved nor aged
    EXPECT_EQ(enemy.x[Missile].Value(), x.Value());
    EXPECT_EQ(enemy.age[Missile], c.age + 1);
  }
}

// A Beluga destroyed while its missile flies: the missile explodes in the
// same frame, credited to the side of that kill; a missile past the world's
// bottom band is freed without an explosion.
TEST_F(BelugaTest, MissileEndsWithItsBeluga) {
  playerCount = 2;
  RunTo(UpdateBeluga, Row, 0, 160, true);
  ASSERT_GT(enemy.alive[Missile], 0);
  const int age = enemy.age[Missile];
  enemy.hitPoints[Row] = 10;
  NormalShot(1, 400, 240);
  UpdateBeluga();
  ClearShots();
  EXPECT_EQ(enemy.age[Row], DyingAge + 1);
  EXPECT_EQ(enemy.alive[Missile], 0);
  EXPECT_EQ(enemy.age[Missile], 0);
  int owned = 0;
  for (int i = 0; i < ExplosionCapacity; ++i) owned += explosion.state[i] != 0 && explosion.owner[i] == 1 ? 1 : 0;
  // Four of the destruction, three of the fall's first frame, the missile's.
  EXPECT_EQ(owned, 8) << "missile aged " << age;

  SetUp();
  LaunchMissile(400, 601);
  RunMissile();
  EXPECT_EQ(enemy.alive[Missile], 0);
  EXPECT_EQ(LiveExplosions(), 0);
}

}  // namespace
