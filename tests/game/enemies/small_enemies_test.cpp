// The small enemies: the warped step, the movement patterns, entering the
// view, the two lives with their scores, cancels and crater, the draw
// groups, and the guns and fire of the four classes.
#include <cmath>

#include "enemy_fixture.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"

namespace {

constexpr int Instance = 6;
constexpr int Row = SmallEnemyFirstRow + Instance;

class SmallEnemiesTest : public EnemyFixture {
 protected:
  // A unit as a schedule writes it (camera and scenery at 0: world = screen).
  static void SpawnUnit(int kind, int pattern, double x, double y, int routeTime = 0, int fireInterval = 1000,
                        int group = 0, int row = Row) {
    Spawn(row, 1, pattern, x, y);
    enemy.heading[row] = 0;
    enemy.speed[row] = 0;
    const int n = row - SmallEnemyFirstRow;
    smallEnemy.kind[n] = kind;
    smallEnemy.routeTime[n] = routeTime;
    smallEnemy.drawGroup[n] = group;
    smallEnemy.fireInterval[n] = fireInterval;
    smallEnemiesActive[group] = 1;
  }
  static void Frames(int n, int group = 0) {
    for (int k = 0; k < n; ++k) UpdateSmallEnemies(group);
  }
  static void EmptyPool() {
    for (int i = 0; i < EnemyBulletCapacity; ++i) enemyBullet.state[i] = 0;
  }
  static int LiveBullets() {
    int n = 0;
    for (int i = 0; i < EnemyBulletCapacity; ++i) n += enemyBullet.state[i] != 0 ? 1 : 0;
    return n;
  }
  // Runs until the first bullet is started (or the limit); returns the frames run.
  static int RunUntilFire(int limit) {
    for (int k = 1; k <= limit; ++k) {
      UpdateSmallEnemies(0);
      if (LiveBullets() > 0) return k;
    }
    return -1;
  }
  // A normal shot on the unit's screen point, run one frame, shots removed.
  static void ShootOnce(bool lock = false) {
    const double x = (enemy.x[Row] - cameraX).Value();
    const double y = (enemy.y[Row] - cameraY - sceneryY).Value();
    if (lock) {
      LockShot(0, x, y);
    } else {
      NormalShot(0, x, y);
    }
    UpdateSmallEnemies(0);
    ClearShots();
  }
};

// ---- The warped step ----

TEST_F(SmallEnemiesTest, HeadingsTravelThroughTheObliqueView) {
  struct Case {
    double heading;
    double travel;  // radians on screen
  };
  const Case cases[] = {
      {0.0, 0.0},
      {M_PI / 2, 0.8216},                 // straight down: 47.07 degrees
      // The heading is folded to whole degrees first: 159.5 degrees travels
      // as 159 (about 149.0), 112.5 as 112 (about 79.6).
      {M_PI - 2 * M_PI * 0.05694444444444444, 2.6003},
      {M_PI - 2 * M_PI * 0.1875, 1.3887},
      {M_PI, M_PI},
  };
  for (const Case& c : cases) {
    SetUp();
    SpawnUnit(0, 32, 2000, 200);  // pattern 32: speed 0.7
    enemy.heading[Row] = c.heading;
    UpdateSmallEnemies(0);
    EXPECT_NEAR(smallEnemy.travelAngle[Instance].Value(), c.travel, 2e-3) << c.heading;
    // A step covers the whole speed across and 3.2 / 4.2 of it up and down.
    const double t = smallEnemy.travelAngle[Instance].Value();
    const double v = (std::cos(t) * std::cos(t) + 3.2) * 0.7 / 4.2;
    EXPECT_NEAR(enemy.x[Row].Value(), 2000 + std::cos(t) * v, 1e-3);
    EXPECT_NEAR(enemy.y[Row].Value(), 200 + std::sin(t) * v, 1e-3);
  }
}

// ---- Patterns ----

// Patterns that hold a speed until R and then shed a fixed amount come to rest.
TEST_F(SmallEnemiesTest, SlowingPatternsComeToRest) {
  struct Case {
    int pattern;
    int frames;  // R + the slowing window + 2
  };
  const Case cases[] = {{0, 100 + 62}, {36, 100 + 62}, {17, 100 + 62}, {20, 100 + 62}, {28, 100 + 52},
                        {29, 100 + 52}, {30, 100 + 102}, {31, 100 + 102}, {33, 100 + 122}};
  for (const Case& c : cases) {
    SetUp();
    SpawnUnit(0, c.pattern, 3000, 200, 100);
    Frames(100);
    EXPECT_GT(enemy.speed[Row], Real(0.5)) << c.pattern;
    Frames(c.frames - 100);
    // The rounding residue: about a millionth (1.2e-6 for pattern 33).
    EXPECT_LT(std::fabs(enemy.speed[Row].Value()), 2e-6) << c.pattern;
  }
}

TEST_F(SmallEnemiesTest, PatternsKeepTheirHeadingLimits) {
  // Patterns 5 and 6 raise a spawner heading below pi on the first frame.
  for (int p : {5, 6}) {
    SetUp();
    SpawnUnit(0, p, 0, 0);
    enemy.heading[Row] = 1.0;
    UpdateSmallEnemies(0);
    EXPECT_EQ(enemy.heading[Row], kPi) << p;
    EXPECT_EQ(enemy.speed[Row], Real(0.98));
  }
  // Patterns 3 and 4 turn down to 5 pi / 8 and no further.
  for (int p : {3, 4}) {
    SetUp();
    SpawnUnit(0, p, 0, 0, 10);
    Frames(400);
    EXPECT_EQ(enemy.heading[Row], Real(1.9634954084936207)) << p;
  }
}

TEST_F(SmallEnemiesTest, Pattern13OverridesTheSpawnerAndHides) {
  cameraX = 100;
  sceneryY = 700;
  SpawnUnit(0, 13, 9999, 9999, 5);
  UpdateSmallEnemies(0);
  EXPECT_EQ(smallEnemy.routeTime[Instance], 220);
  EXPECT_NEAR(enemy.x[Row].Value(), 469, 2.0);
  EXPECT_NEAR(enemy.y[Row].Value(), 974, 2.0);
  // Hidden before age 68: entered, but not locked on and not hit.
  Frames(40);
  EXPECT_EQ(smallEnemy.entered[Instance], 1);
  EXPECT_EQ(enemy.lockOnTarget[Row], -1);
  ShootOnce();
  EXPECT_EQ(enemy.hitPoints[Row], 140);
  EXPECT_EQ(enemy.flashTimer[Row], 0);
  Frames(30);
  EXPECT_EQ(enemy.lockOnTarget[Row], 0);
  ShootOnce();
  EXPECT_EQ(enemy.hitPoints[Row], 120);
}

TEST_F(SmallEnemiesTest, Pattern35PlacesAFormationOnTheStageClock) {
  sceneFrame = 8300;
  SpawnUnit(0, 35, 0, 0);
  enemy.speed[Row] = 0;
  UpdateSmallEnemies(0);
  // Spawn frame: the age becomes ((row + 6) x row) % 40.
  EXPECT_EQ(enemy.age[Row], (Row + 6) * Row % 40 + 1);
  const int t = 100;
  EXPECT_EQ(enemy.x[Row], Real(94 * Instance - static_cast<int>(t * std::cos(0.823) * 1.62) + 612));
  EXPECT_EQ(enemy.y[Row], Real(-47 * Instance - static_cast<int>(t * std::sin(0.823) * 1.62) + 820));
}

TEST_F(SmallEnemiesTest, Pattern15MovesToGroupZeroAtAge660) {
  SpawnUnit(0, 15, 3000, 200, 0, 1000, 1);
  smallEnemiesActive[0] = 0;
  Frames(660, 1);
  EXPECT_EQ(smallEnemy.drawGroup[Instance], 1);
  UpdateSmallEnemies(1);
  EXPECT_EQ(smallEnemy.drawGroup[Instance], 0);
  EXPECT_EQ(smallEnemiesActive[0], 1);
  UpdateSmallEnemies(1);
  EXPECT_EQ(smallEnemiesActive[1], 0) << "group 1 has no row left";
  const int age = enemy.age[Row];
  UpdateSmallEnemies(0);
  EXPECT_EQ(enemy.age[Row], age + 1);
}

// ---- Entering, hits and the two lives ----

TEST_F(SmallEnemiesTest, UnitTakesDamageOnlyOnceEntered) {
  // Beyond screen x 630 and never entered: hit (flash) but no damage.
  SpawnUnit(0, 2, 635, 200);
  Frames(20);
  EXPECT_EQ(smallEnemy.entered[Instance], 0);
  EXPECT_EQ(enemy.lockOnTarget[Row], -1);
  ShootOnce();
  EXPECT_EQ(enemy.hitPoints[Row], 140);
  EXPECT_EQ(enemy.flashTimer[Row], 3);
  // Inside 630 it enters and takes damage; once entered, anywhere.
  enemy.x[Row] = 600;
  ShootOnce();
  EXPECT_EQ(smallEnemy.entered[Instance], 1);
  EXPECT_EQ(enemy.hitPoints[Row], 120);
  EXPECT_EQ(enemy.lockOnTarget[Row], 0);
  enemy.x[Row] = 650;
  Frames(4);
  ShootOnce();
  EXPECT_EQ(enemy.hitPoints[Row], 100);
  // An entered unit that leaves the view is freed.
  enemy.x[Row] = 730;
  UpdateSmallEnemies(0);
  EXPECT_EQ(enemy.alive[Row], 0);
  EXPECT_EQ(lockOnTarget.inUse[0], 0);
}

TEST_F(SmallEnemiesTest, TwoLivesScoreCancelAndLeaveACrater) {
  struct Case {
    int kind;
    bool lock;
    int firstScore, finalScore;
    bool firstCancels;
    int wreckHitPoints;
  };
  // One bullet to cancel: the destruction multiplier stays 1 (score x 1).
  const Case cases[] = {
      {0, false, 100, 200, false, 100},
      {1, true, 150, 300, false, 100},
      {2, false, 150, 150, true, 180},
      {3, false, 250, 200, true, 380},
  };
  for (const Case& c : cases) {
    SetUp();
    SpawnUnit(c.kind, 2, 400, 200);
    Frames(20);
    EmptyPool();
    const int bullet = Bullet(400, 200);
    enemy.hitPoints[Row] = 10;
    ShootOnce(c.lock);
    EXPECT_EQ(player.score[0], c.firstScore) << c.kind;
    EXPECT_EQ(smallEnemy.wrecked[Instance], 1);
    EXPECT_EQ(enemy.hitPoints[Row], c.wreckHitPoints);
    EXPECT_EQ(enemy.alive[Row], 1);
    EXPECT_EQ(enemyKillCount, 0);
    EXPECT_EQ(enemyBullet.state[bullet] == 0, c.firstCancels) << c.kind;
    EXPECT_EQ(groundWreck.age[0], 0);
    // The wreck of classes 2 and 3 is protected for 16 or 20 frames.
    Frames(25);
    EmptyPool();
    enemy.hitPoints[Row] = 10;
    ShootOnce(c.lock);
    EXPECT_EQ(player.score[0], c.firstScore + c.finalScore) << c.kind;
    EXPECT_EQ(enemy.alive[Row], 0) << "freed in the same frame";
    EXPECT_EQ(enemyKillCount, 1);
    EXPECT_EQ(groundWreck.age[0], 1);
    EXPECT_EQ(groundWrecksActive, 1);
    EXPECT_EQ(foundIndex, 0);
  }
}

TEST_F(SmallEnemiesTest, WreckOfAnEmplacementIsProtectedAfterItsFirstDestruction) {
  for (int kind : {2, 3}) {
    SetUp();
    SpawnUnit(kind, 2, 400, 200);
    Frames(20);
    enemy.hitPoints[Row] = 10;
    ShootOnce();
    const int wreck = enemy.hitPoints[Row];
    const int guarded = (kind % 10) * 4 + 8;
    // routeTime counted 1 in the destruction frame and 1 a frame after.
    for (int k = 2; k <= guarded; ++k) ShootOnce();
    EXPECT_EQ(enemy.hitPoints[Row], wreck) << kind;
    ShootOnce();
    EXPECT_EQ(enemy.hitPoints[Row], wreck - 20) << kind;
  }
}

// Pattern 35 (instance 0 at stage frame 8500 stands at about (210, 464)) is
// destroyed by a firing ship in front of it; it and pattern 36 leave no crater.
TEST_F(SmallEnemiesTest, PointBlankFormationAndNoCrater) {
  for (int p : {2, 35, 36}) {
    SetUp();
    sceneFrame = 8500;
    const int row = SmallEnemyFirstRow;
    SpawnUnit(0, p, 210, 400, 0, 1000, 0, row);
    Frames(20);
    ASSERT_EQ(smallEnemy.entered[0], 1) << p;
    player.x[0] = enemy.x[row] - Real(50);
    player.y[0] = enemy.y[row];
    player.normalFireTimer[0] = 1;
    UpdateSmallEnemies(0);
    EXPECT_EQ(smallEnemy.wrecked[0], p == 35 ? 1 : 0) << p;
    player.normalFireTimer[0] = 0;
    if (p == 35) {
      EXPECT_EQ(player.score[0], 100);
    }
    smallEnemy.wrecked[0] = 1;
    enemy.hitPoints[row] = 10;
    NormalShot(0, enemy.x[row].Value(), enemy.y[row].Value());
    UpdateSmallEnemies(0);
    EXPECT_EQ(enemy.alive[row], 0) << p;
    EXPECT_EQ(groundWreck.age[0], p == 2 ? 1 : 0) << p;
  }
}

// The final destruction frees the row before the ageing step counts it, so
// the group's flag falls in the same call.
TEST_F(SmallEnemiesTest, FlagFallsWithTheLastRowAndBadGroupsAreIgnored) {
  SpawnUnit(0, 2, 400, 200);
  SpawnUnit(0, 2, 400, 200, 0, 1000, 1, Row + 1);
  Frames(20);
  smallEnemy.wrecked[Instance] = 1;
  enemy.hitPoints[Row] = 10;
  ShootOnce();
  EXPECT_EQ(enemy.alive[Row], 0);
  EXPECT_EQ(enemy.age[Row], 0);
  EXPECT_EQ(smallEnemiesActive[0], 0);
  EXPECT_EQ(smallEnemiesActive[1], 1) << "the other group keeps its flag";
  UpdateSmallEnemies(-1);
  UpdateSmallEnemies(2);
}

TEST_F(SmallEnemiesTest, TargetSideComesFromTheSpawnHash) {
  playerCount = 2;
  scoreSeed = -5;  // a negative remainder must not pick a third side
  for (int n = 0; n < SmallEnemyCount; ++n) SpawnUnit(0, 2, 3000, 200, 0, 1000, 0, SmallEnemyFirstRow + n);
  UpdateSmallEnemies(0);
  for (int n = 0; n < SmallEnemyCount; ++n) {
    const int hash = (sceneFrame % 37 + 1) * n + sceneFrame % 8 + scoreSeed % 23;
    EXPECT_EQ(enemy.targetPlayer[SmallEnemyFirstRow + n], ((hash % 2) + 2) % 2) << n;
  }
}

// ---- Guns and fire ----

TEST_F(SmallEnemiesTest, EachClassFiresItsBulletTypeAndSpeed) {
  struct Case {
    int kind;
    int difficulty;  // 0 Hard, 1 Extreme
    int type;
    double speed;
    int count;
  };
  const Case cases[] = {
      {0, 0, 103, 4.0, 1},  {0, 1, 303, 4.21, 1}, {1, 0, 116, 4.4, 1},  {1, 1, 316, 4.6, 1},
      {2, 0, 119, 4.5, 1},  {2, 1, 325, 4.7, 3},  {3, 0, 3, 4.25, 1},   {3, 1, 325, 2.9, 15},
  };
  for (const Case& c : cases) {
    SetUp();
    extremeFlag = c.difficulty;
    SpawnUnit(c.kind, 2, 400, 200, 0, 60);
    player.x[0] = 40;
    player.y[0] = 200;  // to the left: the gun points along 0 (left), k = 0
    const int frames = RunUntilFire(400);
    ASSERT_GT(frames, 0) << c.kind;
    EXPECT_EQ(LiveBullets(), c.count) << c.kind << " " << c.difficulty;
    double fastest = 0;
    for (int i = 0; i < EnemyBulletCapacity; ++i) {
      if (enemyBullet.state[i] == 0) continue;
      EXPECT_EQ(enemyBullet.type[i], c.type) << c.kind;
      fastest = std::fmax(fastest, enemyBullet.speed[i].Value());
      // Every bullet leaves to the left of the unit.
      EXPECT_LT(enemyBullet.x[i], Real(400)) << c.kind;
    }
    EXPECT_NEAR(fastest, c.speed, 1e-5) << c.kind << " " << c.difficulty;
  }
}

TEST_F(SmallEnemiesTest, NearShipAndBandSilenceTheGuns) {
  for (int kind : {0, 1, 2, 3}) {
    // A ship 150 px away (inside both radii) silences the unit.
    SetUp();
    SpawnUnit(kind, 2, 400, 200, 0, 30);
    player.x[0] = 250;
    player.y[0] = 200;
    EXPECT_EQ(RunUntilFire(300), -1) << kind;
    // Its bullets would start above the band: none starts, the pool entry stays free.
    SetUp();
    SpawnUnit(kind, 2, 400, 4, 0, 30);
    player.x[0] = 40;
    player.y[0] = 4;
    EXPECT_EQ(RunUntilFire(300), -1) << kind;
  }
}

TEST_F(SmallEnemiesTest, JacarandaBurstsByDifficulty) {
  struct Case {
    int easy, normal, veryHard;
    int shots;  // single shots in one interval
  };
  // The first burst has 2, 2, 3 or 4 shots, the second none, 2, 3 or 3.
  const Case cases[] = {{1, 0, 0, 2}, {0, 1, 0, 2 + 2}, {0, 0, 0, 3 + 3}, {0, 0, 1, 4 + 3}};
  for (const Case& c : cases) {
    SetUp();
    easyFlag = c.easy;
    normalFlag = c.normal;
    veryHardFlag = c.veryHard;
    SpawnUnit(3, 2, 400, 200);
    player.x[0] = 40;
    player.y[0] = 200;
    Frames(1);
    const int interval = smallEnemy.fireInterval[Instance];
    int shots = 0;
    for (int k = 0; k < interval; ++k) {
      EmptyPool();
      UpdateSmallEnemies(0);
      shots += LiveBullets();
    }
    EXPECT_EQ(shots, c.shots) << c.easy << c.normal << c.veryHard;
  }
}

TEST_F(SmallEnemiesTest, WreckNeitherAimsNorFires) {
  for (int kind : {0, 1, 2, 3}) {
    SetUp();
    SpawnUnit(kind, 2, 400, 200, 0, 30);
    player.x[0] = 40;
    player.y[0] = 200;
    Frames(20);
    enemy.hitPoints[Row] = 10;
    ShootOnce();
    ASSERT_EQ(smallEnemy.wrecked[Instance], 1);
    EmptyPool();
    const Real gun = smallEnemy.gunAngle[Instance];
    player.y[0] = 460;
    EXPECT_EQ(RunUntilFire(300), -1) << kind;
    EXPECT_EQ(smallEnemy.gunAngle[Instance], gun);
  }
}

TEST_F(SmallEnemiesTest, GunTurnsAtMostPointZeroEightAFrame) {
  SpawnUnit(0, 2, 400, 200);
  player.x[0] = 40;
  player.y[0] = 200;
  UpdateSmallEnemies(0);
  const double start = smallEnemy.gunAngle[Instance].Value();
  player.x[0] = 400;
  player.y[0] = 460;  // straight below
  UpdateSmallEnemies(0);
  EXPECT_NEAR(std::fabs(smallEnemy.gunAngle[Instance].Value() - start), 0.08, 1e-6);
}

}  // namespace
