// The volleys only Extreme fires: the Spitray's four narrowing fans, the
// RoadRunner's death ring (left out beyond the screen's top and bottom) and
// the Lrat's side fans; and the walk cursors every type leaves behind.
#include <functional>
#include <vector>

#include "enemy_fixture.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"

namespace {

class ExtremeVolleyTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    extremeFlag = 1;
    ResetObjectTables();  // the Extreme bullet limit
  }
  // Pool indices of the live bullets of a type, in index order.
  static std::vector<int> BulletsOfType(int type) {
    std::vector<int> found;
    for (int i = 0; i < enemyBulletLimit; ++i) {
      if (enemyBullet.state[i] != 0 && enemyBullet.type[i] == type) found.push_back(i);
    }
    return found;
  }
  // A Spitray standing at (300, 200); its fan leaves on the call starting at age 73.
  static void SpitrayFan() {
    Spawn(20, 1, 0, 300, 200);
    enemy.heading[20] = 0;
    enemy.speed[20] = 0;
    sparrowRoute[0] = 6;
    sparrowTier[0] = 1;
    sparrowFireInterval[0] = 100000;
    sparrowActive = 1;
    while (enemy.age[20] <= 73) UpdateSparrow();
  }
  // A RoadRunner of the route at (300, y) destroyed by a normal shot at age 10.
  static void RoadRunnerKilled(int route, double y) {
    Spawn(25, RoadRunnerKind, route, 300, y);
    enemy.heading[25] = 0;
    enemy.speed[25] = 0;
    roadRunnerActive = 1;
    while (enemy.age[25] < 10) UpdateRoadRunner();
    enemy.hitPoints[25] = 10;
    NormalShot(0, 300, y + 20);
    UpdateRoadRunner();
    ASSERT_EQ(enemy.alive[25], 0) << "route " << route;
  }
  // An Lrat of route 0 run through the calls starting at ages 0 .. lastAge.
  static void LratThrough(int lastAge) {
    Spawn(5, 1, 0, 0, 0);
    lratActive = 1;
    while (enemy.age[5] <= lastAge) UpdateLrat();
  }
};

// The phase p of a side-fan bullet (six per phase 1, 13, 25) and its angle:
// lratMainGunAngle - 2q + 2vq - 0.3 + 0.6j, q = 0.2 + 0.008p.
Real SideFanAngle(int k) {
  const int p = 1 + 12 * (k / 6);
  const int v = (k % 6) / 2, j = k % 2;
  const Real q = Real(0.2) + Real(0.008) * Real(p);
  return lratMainGunAngle[0] - Real(2) * q + Real(2 * v) * q - Real(0.3) + Real(0.6) * Real(j);
}

TEST_F(ExtremeVolleyTest, ExtremeOnlyVolleys) {
  struct Case {
    const char* name;
    int extreme, stage;
    std::function<void()> run;
    int type, count;
    std::function<void(int k, int i)> check;  // bullet k of the volley, pool index i
  };
  // The Spitray: fans v = 0..3 of 4 - v bullets, 0.032 apart, speed
  // (0.25 v - 1) + 0.25 (stage - 3) + 5.1 on Extreme.
  auto spitray = [](int k, int i) {
    const int v = k < 4 ? 0 : k < 7 ? 1 : k < 9 ? 2 : 3;
    const int first = v == 0 ? 0 : v == 1 ? 4 : v == 2 ? 7 : 9;
    const int count = 4 - v, u = k - first;
    const Real a0 = Atan2(Real(440) - (Real(200) + Real(30) - Real(0)), Real(40) - Real(300));
    const Real angle = a0 - Real(count - 1) * Real(0.016) + Real(0.032) * Real(u);
    const Real speed = (Real(0.25) * Real(v) - Real(1)) + Real(0.25) * Real(1 - 3) + Real(0.3) * Real(0) + Real(5.1) -
                       Real(0.55) * Real(0) - Real(1.1) * Real(0) + Real(0.5) * Real(0);
    EXPECT_EQ(enemyBullet.angle[i].Value(), angle.Value()) << "bullet " << k;
    EXPECT_EQ(enemyBullet.speed[i].Value(), speed.Value()) << "bullet " << k;
  };
  // The ring: 20 directions from pi, j rings 7 pixels apart inward, speed 2.7 - 0.1 j.
  auto ring = [](int rings) {
    return [rings](int k, int i) {
      const int j = k % rings;
      EXPECT_EQ(enemyBullet.speed[i].Value(), (Real(2.7) - Real(0.1) * Real(j)).Value()) << "bullet " << k;
      EXPECT_EQ(enemyBullet.param[i], 45);
      const Real screenY = enemyBullet.y[i] - cameraY;
      EXPECT_TRUE(Real(4) <= screenY && screenY <= Real(476)) << "bullet " << k;
    };
  };
  auto sideFan = [](int k, int i) {
    EXPECT_EQ(enemyBullet.param[i], k % 2 == 0 ? 40 : -40) << "bullet " << k;
    EXPECT_EQ(enemyBullet.speed[i].Value(), 6.0);
    EXPECT_EQ(enemyBullet.angle[i].Value(), SideFanAngle(k).Value()) << "bullet " << k;
  };
  auto none = [](int, int) {};
  const Case cases[] = {
      {"Spitray fans", 1, 1, SpitrayFan, 303, 10, spitray},
      {"RoadRunner ring", 1, 1, [] { RoadRunnerKilled(0, 300); }, 306, 20, ring(1)},
      {"RoadRunner double ring in stage 5", 1, 5, [] { RoadRunnerKilled(20, 300); }, 306, 40, ring(2)},
      // At y 10 the nine directions k = 1 .. 9 would start above screen y 4.
      {"RoadRunner ring near the top", 1, 1, [] { RoadRunnerKilled(11, 10); }, 306, 11, ring(1)},
      {"no ring from route 4", 1, 1, [] { RoadRunnerKilled(4, 300); }, 306, 0, none},
      {"no ring on Hard", 0, 1, [] { RoadRunnerKilled(0, 300); }, 306, 0, none},
      // Side fans at phases 1, 13 and 25 (ages 21, 33, 45).
      {"Lrat side fans", 1, 1, [] { LratThrough(45); }, 317, 18, sideFan},
      {"no side fans on Hard", 0, 1, [] { LratThrough(45); }, 317, 0, none},
  };
  for (const Case& c : cases) {
    SetUp();
    extremeFlag = c.extreme;
    stageNumber = c.stage;
    ResetObjectTables();
    c.run();
    const std::vector<int> found = BulletsOfType(c.type);
    ASSERT_EQ(static_cast<int>(found.size()), c.count) << c.name;
    for (int k = 0; k < c.count; ++k) c.check(k, found[k]);
  }
}

// Every row moves the cursors, the skipped ones too; the instance cursor
// ends one past the last row and the slot cursor on the last row.
TEST_F(ExtremeVolleyTest, WalkLeavesTheCursorsPastTheLastRow) {
  struct Case {
    const char* name;
    void (*routine)();
    int* flag;
    int first, count, alive;
  };
  const Case cases[] = {
      {"item carrier", UpdateItemCarrier, &itemCarrierActive, 0, 2, 1},
      {"Sparrow", UpdateSparrow, &sparrowActive, 20, 20, 1},
      {"RoadRunner", UpdateRoadRunner, &roadRunnerActive, 20, 20, RoadRunnerKind},
      {"Archelon", UpdateArchelon, &archelonActive, 40, 10, 1},
      {"Lrat", UpdateLrat, &lratActive, 5, 2, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    Spawn(c.first, c.alive, 0, 300, 200);
    *c.flag = 1;
    c.routine();
    EXPECT_EQ(instanceIndex, c.count) << c.name;
    EXPECT_EQ(currentSlot, c.first + c.count - 1) << c.name;
  }
}

}  // namespace
