// Canover: its three courses, the armour and contact ages by stage, the gun
// that turns only while the fire window is shut, the gun fans, emitters and
// second-life rings by difficulty and stage, the target switch, and the
// rotor loop from the spawn to the end of the type.
#include <cmath>

#include "game/core/upcalls.h"
#include "stage4_types_fixture.h"
#include "tests/support/looped_effect.h"

namespace {

constexpr int Row = CanoverRow;

class CanoverTest : public Stage4TypeTest {
 protected:
  // Runs to the age, then spends the first life with a normal shot.
  static void EndFirstLifeAt(int age) {
    RunToAge(Row, age, UpdateCanover);
    enemy.hitPoints[Row] = 10;
    NormalShot(0, enemy.x[Row].Value(), (enemy.y[Row] - cameraY).Value() + 40);
    Frame(UpdateCanover);
    ClearShots();
  }
  // The fire-window phase of the age for pattern 0 or 1.
  static int Phase(int age, int pattern) { return (age - (260 - 80 * (pattern % 2)) + 420) % 210; }
};

// Each pattern starts at its point, brakes to a near standstill at ages 690
// and 915, climbs away from 930 and is freed above y -280 unharmed; the type
// ends one call later.
TEST_F(CanoverTest, CoursesByPattern) {
  struct Case {
    int pattern;
    double x, y, heading, speed;
    int leaveFrom, leaveTo;  // the age of the freeing call
  };
  const Case cases[] = {{0, -130, 137, -0.2, 2, 1125, 1140},
                        {1, 333, 610, -1.448, 2.8, 1170, 1190},
                        {2, 220, -221, 0.85, 2.4, 1178, 1190}};
  for (const Case& c : cases) {
    SetUp();
    SpawnCanover(c.pattern);
    Frame(UpdateCanover);
    EXPECT_NEAR(enemy.x[Row].Value(), c.x + c.speed * std::cos(c.heading), 1e-4) << c.pattern;
    EXPECT_NEAR(enemy.y[Row].Value(), c.y + c.speed * std::sin(c.heading), 1e-4) << c.pattern;
    RunToAge(Row, 691, UpdateCanover);
    EXPECT_LT(enemy.speed[Row].Value(), 0.3) << c.pattern;
    RunToAge(Row, 916, UpdateCanover);
    EXPECT_LT(enemy.speed[Row].Value(), 0.3) << c.pattern;
    int lastAge = 0;
    while (enemy.alive[Row] > 0) {
      lastAge = enemy.age[Row];
      Frame(UpdateCanover);
    }
    EXPECT_GE(lastAge, c.leaveFrom) << c.pattern;
    EXPECT_LE(lastAge, c.leaveTo) << c.pattern;
    EXPECT_EQ(canoverActive, 1);
    Frame(UpdateCanover);
    EXPECT_EQ(canoverActive, 0);
    EXPECT_EQ(largeEnemyPresent, 0);
    EXPECT_EQ(enemyKillCount, 0);
  }
}

// Shots count and the lock-on is taken from age 180 in stage 4 and 60 in
// stage 5; body contact flashes the craft from 231 in stage 4 and from 60 in
// stage 5.
TEST_F(CanoverTest, ArmourAndContactByStage) {
  struct Case {
    int stage, age;
    bool contact;
    int hitPoints;
    bool locked, flashed;
  };
  const Case cases[] = {
      {4, 179, false, 11600, false, false}, {4, 180, false, 11580, true, true},
      {4, 230, true, 11600, true, false},   {4, 231, true, 11600, true, true},
      {5, 59, false, 12800, false, false},  {5, 60, false, 12780, true, true},
      {5, 60, true, 12800, true, true},
  };
  for (const Case& c : cases) {
    SetUp();
    stageNumber = c.stage;
    SpawnCanover(1);  // rising from below: on screen from early on
    RunToAge(Row, c.age, UpdateCanover);
    const Real sy = enemy.y[Row] - cameraY;
    if (c.contact) {
      player.x[0] = enemy.x[Row];
      player.y[0] = sy + Real(50);
    } else {
      NormalShot(0, enemy.x[Row].Value(), sy.Value() + 40);
    }
    Frame(UpdateCanover);
    ClearShots();
    EXPECT_EQ(enemy.hitPoints[Row], c.hitPoints) << c.stage << " " << c.age;
    EXPECT_EQ(enemy.lockOnTarget[Row] >= 0, c.locked) << c.stage << " " << c.age;
    EXPECT_EQ(enemy.flashTimer[Row], c.flashed ? 3 : 0) << c.stage << " " << c.age;
  }
}

// The gun holds still while the fire window is open; outside it, it turns
// toward the aimed ship by at most 0.03 a frame and stays within 1.15..2.25.
TEST_F(CanoverTest, GunTurnsOnlyBetweenBursts) {
  SpawnCanover(0);
  RunToAge(Row, 200, UpdateCanover);
  int openFrames = 0, turns = 0;
  for (int k = 0; k < 420; ++k) {
    const int age = enemy.age[Row];
    const int p = Phase(age, 0);
    const bool open = age >= 260 && p < 160 && p % 40 < 24;
    player.x[0] = Real(k % 200 < 100 ? 620 : 20);  // pulls the gun to both ends
    player.y[0] = Real(k % 200 < 100 ? 470 : 300);
    const double before = instanceAimAngle[0].Value();
    Frame(UpdateCanover);
    const double after = instanceAimAngle[0].Value();
    if (open) {
      ++openFrames;
      EXPECT_EQ(after, before) << age;
    } else {
      EXPECT_LE(std::fabs(after - before), 0.03 + 1e-6) << age;
      turns += after != before ? 1 : 0;
    }
    EXPECT_GE(after, 1.15 - 1e-6);
    EXPECT_LE(after, 2.25 + 1e-6);
  }
  EXPECT_EQ(openFrames, 2 * 4 * 24);
  EXPECT_GT(turns, 50);
}

// The gun fans of the first burst (pattern 0 from age 260), by difficulty and
// stage: volleys, bullets per volley, the step between neighbours (2h), the
// first volley's speed, and its aim: along the gun, or at the ship in stage 5
// from Hard up.
TEST_F(CanoverTest, GunFansByDifficultyAndStage) {
  struct Case {
    Level level;
    int volleys, bullets;
    double h, speed;
    bool atShip;
  };
  const Case cases[] = {
      {{1, 0, 0, 0, 4}, 2, 5, 0.36, 4.0, false},  {{1, 0, 0, 0, 5}, 2, 5, 0.30, 4.0, false},
      {{0, 1, 0, 0, 4}, 2, 5, 0.32, 4.4, false},  {{0, 1, 0, 0, 5}, 2, 5, 0.24, 4.8, false},
      {{0, 0, 0, 0, 4}, 4, 7, 0.24, 4.8, false},  {{0, 0, 0, 0, 5}, 5, 7, 0.20, 4.9, true},
      {{0, 0, 1, 0, 4}, 5, 9, 0.20, 5.4, false},  {{0, 0, 1, 0, 5}, 6, 9, 0.21, 5.5, true},
      {{0, 0, 0, 1, 4}, 29, 14, 0.24, 2.0, true}, {{0, 0, 0, 1, 5}, 30, 14, 0.20, 2.1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Restart(c.level));
    SpawnCanover(0);
    RunToAge(Row, 260, UpdateCanover);
    ClearEnemyBulletPool();
    const int type = c.level.x ? 318 : 36;
    int volleys = 0;
    for (int k = 0; k < 40 + 120 * c.level.x; ++k) {  // one burst period

      Frame(UpdateCanover);
      std::vector<Shot> shots;
      for (const Shot& s : TakeBullets()) {
        if (s.type == type) shots.push_back(s);
      }
      if (shots.empty()) continue;
      ++volleys;
      EXPECT_EQ(static_cast<int>(shots.size()), c.bullets);
      if (volleys > 1) continue;
      EXPECT_NEAR(shots[0].speed, c.speed, 1e-5);
      const int stride = c.level.x ? 2 : 1;  // Extreme: pairs 0.088 apart
      if (c.level.x) {
        EXPECT_NEAR(shots[1].angle - shots[0].angle, 0.088, 1e-5);
      }
      EXPECT_NEAR(shots[stride].angle - shots[0].angle, 2 * c.h, 1e-5);
      const double centre = (shots.front().angle + shots.back().angle) / 2;
      const Real g = instanceAimAngle[0];
      const Real mx = enemy.x[Row] - Real(49) + Real(54) * Cos(g);
      const Real my = enemy.y[Row] + Real(176) + Real(42) * Sin(g) - cameraY;
      const double toShip = std::atan2((player.y[0] - my).Value(), (player.x[0] - mx).Value());
      EXPECT_NEAR(centre, c.atShip ? toShip : g.Value(), 1e-4);
    }
    EXPECT_EQ(volleys, c.volleys);
  }
}

// The emitters of the first life: the spirals' interval and volley by
// difficulty and stage, the crosses in stage 5 on Hard and Very Hard, and the
// Extreme streams every third frame of the first 24 of each 40.
TEST_F(CanoverTest, EmittersByDifficultyAndStage) {
  struct Case {
    Level level;
    int type, interval, perVolley;
  };
  const Case cases[] = {
      {{1, 0, 0, 0, 4}, 119, 26, 6},  {{0, 1, 0, 0, 4}, 119, 22, 12}, {{0, 0, 0, 0, 4}, 119, 10, 12},
      {{0, 0, 1, 0, 4}, 119, 9, 18},  {{1, 0, 0, 0, 5}, 119, 18, 6},  {{0, 1, 0, 0, 5}, 119, 16, 12},
      {{0, 0, 0, 0, 5}, 119, 10, 24}, {{0, 0, 1, 0, 5}, 119, 8, 24},  {{0, 0, 0, 1, 4}, 323, 3, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Restart(c.level));
    SpawnCanover(0);
    RunToAge(Row, 219, UpdateCanover);
    ClearEnemyBulletPool();
    std::vector<int> ages;
    for (int k = 0; k < 60; ++k) {
      const int age = enemy.age[Row];
      Frame(UpdateCanover);
      const int n = CountType(TakeBullets(), c.type);
      if (n == 0) continue;
      EXPECT_EQ(n, c.perVolley) << age;
      ages.push_back(age);
    }
    ASSERT_GE(ages.size(), 1u);
    EXPECT_GE(ages[0], 220);
    for (size_t k = 1; k < ages.size(); ++k) EXPECT_EQ(ages[k] - ages[k - 1], c.interval);
  }
}

// The second life's rings by difficulty and stage: the first ring 30 frames
// into the second life (10 in stage 5 from Hard up), then one every R frames,
// n bullets a ring, their speed and types; in stage 5 also the wide fans.
TEST_F(CanoverTest, SecondLifeRingsByDifficultyAndStage) {
  struct Case {
    Level level;
    int first, R, perRing, rings;
    double speed;
    int secondType;  // the second ring's type, 0 without one
    int fans;        // bullets of the first wide fan volley (stage 5)
  };
  const Case cases[] = {
      {{1, 0, 0, 0, 4}, 30, 19, 5, 1, 4.8, 0, 0},     {{0, 1, 0, 0, 4}, 30, 16, 6, 2, 4.8, 209, 0},
      {{0, 0, 0, 0, 4}, 30, 12, 8, 2, 4.8, 209, 0},   {{0, 0, 1, 0, 4}, 30, 11, 10, 2, 5.3, 209, 0},
      {{0, 0, 0, 1, 4}, 30, 18, 13, 1, 4.8, 0, 0},    {{1, 0, 0, 0, 5}, 30, 16, 7, 1, 5.35, 0, 3},
      {{0, 1, 0, 0, 5}, 30, 13, 8, 2, 5.35, 9, 21},   {{0, 0, 0, 0, 5}, 10, 9, 13, 2, 5.35, 9, 37},
      {{0, 0, 1, 0, 5}, 10, 8, 15, 2, 5.85, 9, 45},   {{0, 0, 0, 1, 5}, 10, 16, 14, 1, 5.05, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Restart(c.level));
    SpawnCanover(0);
    EndFirstLifeAt(250);
    ASSERT_EQ(secondLifeTimer[0], 2);
    const int firstType = c.level.x ? 342 : 9;
    std::vector<int> ringTimers;
    int fans = 0;
    for (int k = 0; k < 80; ++k) {
      const int timer = secondLifeTimer[0];
      Frame(UpdateCanover);
      const auto shots = TakeBullets();
      const int first = CountType(shots, firstType);
      const int wide = CountType(shots, 208) + (c.level.stage == 5 ? CountType(shots, 209) : 0);
      if (fans == 0) fans = wide;
      if (first == 0) continue;
      ringTimers.push_back(timer);
      EXPECT_EQ(first + (c.secondType == 209 ? CountType(shots, 209) : 0), c.perRing * c.rings);
      for (const Shot& s : shots) {
        if (s.type == firstType) {
          EXPECT_NEAR(s.speed, c.speed, 1e-5);
        }
      }
    }
    ASSERT_GE(ringTimers.size(), 2u);
    EXPECT_EQ(ringTimers[0], c.first);
    EXPECT_EQ(ringTimers[1] - ringTimers[0], c.R);
    EXPECT_EQ(fans, c.fans);
  }
}

// The first life's end: 480, the lock-on released and taken again from the
// next frame, no kill counted; a bullet inside the 400 x 300 death box is
// cancelled, one outside it is not.
TEST_F(CanoverTest, FirstLifeEnd) {
  SpawnCanover(0);
  RunToAge(Row, 250, UpdateCanover);
  const int t = enemy.lockOnTarget[Row];
  ASSERT_GE(t, 0);
  const Real x = enemy.x[Row];
  const Real sy = enemy.y[Row] - cameraY;
  const int inside = Bullet((x + Real(190)).Value(), (sy + Real(190) + cameraY).Value());
  const int outside = Bullet((x + Real(210)).Value(), (sy + cameraY).Value());
  EndFirstLifeAt(250);
  EXPECT_EQ(player.score[0], 480);
  EXPECT_EQ(enemyKillCount, 0);
  EXPECT_EQ(enemy.lockOnTarget[Row], -1);
  EXPECT_EQ(lockOnTarget.inUse[t], 0);
  EXPECT_NE(enemyBullet.state[inside], 5);
  EXPECT_EQ(enemyBullet.state[outside], 5);
  Frame(UpdateCanover);
  EXPECT_GE(enemy.lockOnTarget[Row], 0);
}

// With two players the aimed side changes at phase 150 of every cycle.
TEST_F(CanoverTest, TargetSwitchesAtPhase150) {
  playerCount = 2;
  scoreSeed = 0;
  SpawnCanover(0);
  Frame(UpdateCanover);
  std::vector<int> switches;
  int side = enemy.targetPlayer[Row];
  while (enemy.age[Row] < 900) {
    const int age = enemy.age[Row];
    Frame(UpdateCanover);
    if (enemy.targetPlayer[Row] == side) continue;
    side = enemy.targetPlayer[Row];
    switches.push_back(age);
  }
  EXPECT_EQ(switches, (std::vector<int>{410, 620, 830}));
}

// The rotor loop, on the kit's loopback sound device: it starts looping at
// the spawn, and stops when the type ends, at the end of the second life, or
// when the object tables are reset with the craft still flying.
class CanoverRotorTest : public CanoverTest {
 protected:
  void SetUp() override {
    CanoverTest::SetUp();
    rotor_.Start(52, "rotor3.ogg");
  }
  void TearDown() override {
    rotor_.Stop();
    CanoverTest::TearDown();
  }
  bool Looping() const { return rotor_.Looping(); }
  LoopedEffect rotor_;
};

TEST_F(CanoverRotorTest, LoopsFromSpawnUntilTheTypeEnds) {
  SpawnCanover(0);
  Frame(UpdateCanover);
  EXPECT_TRUE(Looping());
  while (enemy.alive[Row] > 0) Frame(UpdateCanover);  // climbs away unharmed
  EXPECT_TRUE(Looping());
  Frame(UpdateCanover);
  EXPECT_EQ(canoverActive, 0);
  EXPECT_FALSE(Looping());
}

TEST_F(CanoverRotorTest, StopsAtTheSecondLifesEnd) {
  SpawnCanover(0);
  EndFirstLifeAt(250);
  EXPECT_TRUE(Looping());
  EndFirstLifeAt(260);
  EXPECT_EQ(enemy.age[Row], 20001);
  EXPECT_EQ(bulletVanishTimer, 42);
  EXPECT_FALSE(Looping());
}

TEST_F(CanoverRotorTest, StopsWhenTheStageIsLeft) {
  SpawnCanover(1);
  RunToAge(Row, 300, UpdateCanover);
  EXPECT_TRUE(Looping());
  ResetObjectTables();
  EXPECT_FALSE(Looping());
  EXPECT_EQ(canoverActive, 0);
}

}  // namespace
