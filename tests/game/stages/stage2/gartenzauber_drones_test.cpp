// Gartenzauber's drones: the launch, the hits absorbed in the first 16
// frames, the burst sizes by difficulty with Extreme's spiral, and the
// silent end of every drone once the core is gone.
#include "game/stages/stage2/gartenzauber_fixture.h"

namespace {

class GartenzauberDroneTest : public GartenzauberTest {
 protected:
  static constexpr int Row = GartenzauberDroneFirstRow;

  void SetUp() override {
    GartenzauberTest::SetUp();
    Alive();
  }
  // The core alive (the drones die without it), in its second phase.
  static void Alive() {
    bossPhase = 1;
    enemy.alive[Core] = 1;
    enemy.x[Core] = Real(585);
    enemy.y[Core] = Real(280);
  }
  static void DroneFrame() {
    sceneFrame += 1;
    playFrame += 1;
    UpdateFramePhases();
    UpdateGartenzauberDrones();
  }
  static int BulletsOfType(int type) {
    int n = 0;
    for (int i = 0; i < EnemyBulletCapacity; ++i) n += enemyBullet.state[i] != 0 && enemyBullet.type[i] == type;
    return n;
  }
};

TEST_F(GartenzauberDroneTest, LaunchFillsTheFirstFreeRowsAndTheFirstFrameGivesLife) {
  enemy.alive[Row] = 1;  // row 20 busy: the pair goes to rows 21 and 22
  LaunchGartenzauberDrone(0, 24);
  LaunchGartenzauberDrone(1, 24);
  enemy.alive[Row] = 0;
  EXPECT_EQ(dronesActive, 1);
  struct Case {
    int row, heading, turnTarget, turnOffset;
    double x, y;
  } cases[] = {
      // h = 585 + (d + 3)(k + 3) + 3 x 24 - 3k + 1; target 256 - (h mod 40 + 46) up, + for down.
      {Row + 1, 186, 256 - ((585 + 12 + 72 + 1) % 40 + 46), 12, 692, 205},
      {Row + 2, 70, (585 + 20 + 72 - 3 + 1) % 40 + 46, -12, 697, 327},
  };
  for (const Case& c : cases) {
    const int d = c.row - Row;
    EXPECT_EQ(enemy.alive[c.row], 1);
    EXPECT_EQ(enemy.heading[c.row], Real(c.heading));
    EXPECT_EQ(enemy.speed[c.row], Real(9.2) - Real(0)) << "9.2 at single precision";
    EXPECT_EQ(enemy.x[c.row], Real(c.x));
    EXPECT_EQ(enemy.y[c.row], Real(c.y));
    EXPECT_EQ(gartenzauberDrone.launchTurnTarget[d], c.turnTarget);
    EXPECT_EQ(gartenzauberDrone.launchTurnOffset[d], c.turnOffset);
  }
  DroneFrame();
  EXPECT_EQ(enemy.hitPoints[Row + 1], 600);
  EXPECT_EQ(enemy.age[Row + 1], 1);
}

TEST_F(GartenzauberDroneTest, AbsorbsHitsInItsFirst16FramesAndLocksFromAge20) {
  LaunchGartenzauberDrone(0, 60);
  for (int age = 0; age <= 20; ++age) {
    ClearShots();
    NormalShot(0, enemy.x[Row].Value(), (enemy.y[Row] - cameraY).Value());
    DroneFrame();
    EXPECT_EQ(enemy.hitPoints[Row], age <= 16 ? 600 : 600 - 20 * (age - 16)) << age;
    EXPECT_EQ(enemy.flashTimer[Row], 3) << age << ": hit, flashed, counted down";
    enemy.flashTimer[Row] = 0;
  }
  const int t = enemy.lockOnTarget[Row];
  ASSERT_GE(t, 0);
  EXPECT_EQ(lockOnTarget.size[t], 240);
}

TEST_F(GartenzauberDroneTest, BurstsGrowWithDifficultyAndExtremeSpraysOnEvenAges) {
  struct Case {
    int difficulty, intensity;
    double x;
    int type, shots;
  } cases[] = {
      {0, 0, 400, 400, 2}, {0, 1, 400, 400, 3}, {1, 0, 400, 400, 2}, {1, 1, 400, 400, 3},   {2, 0, 400, 400, 4},
      {2, 1, 400, 400, 5}, {3, 0, 400, 400, 5}, {3, 1, 400, 400, 6}, {4, 1, 400, 316, 120}, {2, 0, 200, 400, 0},
  };
  for (const Case& c : cases) {
    Start(c.difficulty, 1);
    Alive();
    bossIntensity = c.intensity;
    LaunchGartenzauberDrone(0, 24);
    // Held at one point on the field; ages 0 to 299 (drone 0's first burst
    // starts at age 33).
    for (int age = 0; age < 300; ++age) {
      enemy.x[Row] = Real(c.x);
      enemy.y[Row] = cameraY + Real(240);
      DroneFrame();
    }
    EXPECT_EQ(BulletsOfType(c.type), c.shots) << c.difficulty << " " << c.intensity << " x " << c.x;
  }
}

TEST_F(GartenzauberDroneTest, EveryDroneExplodesOnceTheCoreIsGone) {
  for (int n = 0; n < 4; ++n) LaunchGartenzauberDrone(n % 2, 24 + 9 * (n / 2));
  DroneFrame();
  for (int i = 0; i < ExplosionCapacity; ++i) explosion.state[i] = 0;
  enemy.alive[Core] = 0;
  DroneFrame();
  int live = 0;
  for (int d = 0; d < GartenzauberDroneCount; ++d) live += enemy.alive[Row + d];
  EXPECT_EQ(live, 0);
  int kind3 = 0;
  for (int i = 0; i < ExplosionCapacity; ++i) kind3 += explosion.state[i] != 0 && explosion.kind[i] == 3;
  EXPECT_EQ(kind3, 4);
  EXPECT_EQ(dronesActive, 1) << "lowered on the first pass that finds none";
  DroneFrame();
  EXPECT_EQ(dronesActive, 0);
}

}  // namespace
