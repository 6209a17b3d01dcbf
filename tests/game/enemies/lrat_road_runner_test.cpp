// The Lrat (sinking after its destruction, target side flips) and the
// RoadRunner (loop starts, damage bounds of the wide routes).
#include "enemy_fixture.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"

namespace {

class LratTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    Spawn(5, 1, 0, 0, 0);
    lratActive = 1;
  }
};

TEST_F(LratTest, SinksForEightCallsWithTwoLateExplosions) {
  while (enemy.age[5] < 30) UpdateLrat();
  EXPECT_EQ(enemy.lockOnTarget[5], 0);
  enemy.x[5] = 400;
  enemy.hitPoints[5] = 10;
  NormalShot(0, 400, enemy.y[5].Value() + 10);
  UpdateLrat();
  EXPECT_EQ(player.score[0], 600);
  EXPECT_EQ(enemyKillCount, 1);
  EXPECT_EQ(LiveExplosions(), 3);
  EXPECT_EQ(enemy.age[5], 20001);
  ClearShots();
  // The sinking explosions go to the frame's killer, which here has become
  // side 1 since the kill (the row's stays side 0).
  killer = 1;
  int calls = 1;
  while (enemy.alive[5] > 0) {
    UpdateLrat();
    ++calls;
  }
  EXPECT_EQ(calls, 8);
  EXPECT_EQ(LiveExplosions(), 5);
  EXPECT_EQ(explosion.noByproducts[3], 1);
  EXPECT_EQ(explosion.noByproducts[4], 1);
  EXPECT_EQ(enemy.killer[5], 0);
  EXPECT_EQ(explosion.owner[3], 1);
  EXPECT_EQ(explosion.owner[4], 1);
  UpdateLrat();
  EXPECT_EQ(lratActive, 0);
}

TEST_F(LratTest, TwoPlayerTargetFlipsAtEachFireCycleStart) {
  playerCount = 2;
  UpdateLrat();
  const int first = enemy.targetPlayer[5];
  while (enemy.age[5] < 20) UpdateLrat();
  UpdateLrat();  // age 20: phase 0
  EXPECT_EQ(enemy.targetPlayer[5], 1 - first);
}

class RoadRunnerTest : public EnemyFixture {};

TEST_F(RoadRunnerTest, LoopRoutesEnterFromAboveOrBelowAtFullSpeed) {
  struct Case {
    int route;
    double y;
  };
  for (const Case& c : {Case{1, -40}, Case{2, 600}, Case{9, -40}, Case{10, 600}}) {
    SetUp();
    Spawn(25, RoadRunnerKind, c.route, 500, 300);
    enemy.speed[25] = 1;
    roadRunnerActive = 1;
    UpdateRoadRunner();
    EXPECT_DOUBLE_EQ(enemy.speed[25].Value(), Real(8.9).Value()) << "route " << c.route;
    EXPECT_NEAR(enemy.y[25].Value(), c.y, 9.0) << "route " << c.route;
  }
}

TEST_F(RoadRunnerTest, WideRoutesTakeDamageFurtherRight) {
  struct Case {
    int route;
    bool damaged;
  };
  for (const Case& c : {Case{4, false}, Case{20, true}}) {
    SetUp();
    Spawn(25, RoadRunnerKind, c.route, 700, 300);
    enemy.heading[25] = kPi;
    enemy.speed[25] = 0;
    roadRunnerActive = 1;
    while (enemy.age[25] < 10) UpdateRoadRunner();
    NormalShot(0, enemy.x[25].Value(), 320);
    UpdateRoadRunner();
    EXPECT_EQ(enemy.hitPoints[25] < 80, c.damaged) << "route " << c.route;
  }
}

// Route 20 drifts by |cos(0.9) v| + (0.002 H + 0.1) cos(1.3) K across and
// (0.002 H + 0.1) sin(1.3) K + sin(0.9) v down, each summed before it is
// added to the position. Instance 1: H 0, K 3, term 100 at first, v 0.9.
TEST_F(RoadRunnerTest, DriftRouteAddsItsSummedDisplacement) {
  Spawn(21, RoadRunnerKind, 20, 300, 200);
  enemy.heading[21] = 0;
  enemy.speed[21] = 0;
  roadRunnerActive = 1;
  UpdateRoadRunner();
  const Real v = (Real(0.0018) * Real(0) + Real(0.009)) * Real(100);
  const Real k = Real(0.002) * Real(0) + Real(0.1);
  const Real dx = Fabs(Cos(Real(0.9)) * v) + k * Cos(Real(1.3)) * Real(3);
  const Real dy = k * Sin(Real(1.3)) * Real(3) + Sin(Real(0.9)) * v;
  EXPECT_EQ(enemy.x[21].Value(), (Real(300) + dx).Value());
  EXPECT_EQ(enemy.y[21].Value(), (Real(200) + dy).Value());
}

TEST_F(RoadRunnerTest, SparrowRowsAreLeftToTheSparrow) {
  Spawn(22, 1, 0, 300, 200);
  roadRunnerActive = 1;
  UpdateRoadRunner();
  EXPECT_EQ(enemy.age[22], 0);
  EXPECT_EQ(roadRunnerActive, 0);
}

}  // namespace
