// The Lobster: spawn values, tread steps, the damage windows of both lives,
// both destructions with the wreck sequence, leaving, and the weapons' cycles.
#include <cmath>

#include "enemy_fixture.h"
#include "game/engine/bombs.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"

namespace {

constexpr int Row = 91;
constexpr int N = 0;  // instance of row 91

class LobsterTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    sceneSubFrame = 0;
    simplifiedEffects = 0;
  }
  void TearDown() override {
    sceneSubFrame = 0;
    simplifiedEffects = 0;
    EnemyFixture::TearDown();
  }
  // Starts the row and runs its spawn frame; then places it at (x, y) with the age.
  static void Start(int pattern, double x, double y, int age) {
    Spawn(Row, 1, pattern, 740, y);
    lobsterActive = 1;
    UpdateLobster();
    enemy.x[Row] = Real(x);
    enemy.y[Row] = Real(y);
    enemy.age[Row] = age;
  }
  static int LiveBullets() {
    int n = 0;
    for (int i = 0; i < EnemyBulletCapacity; ++i) n += enemyBullet.state[i] != 0 ? 1 : 0;
    return n;
  }
  static int BulletsOfType(int type) {
    int n = 0;
    for (int i = 0; i < EnemyBulletCapacity; ++i) n += (enemyBullet.state[i] != 0 && enemyBullet.type[i] == type) ? 1 : 0;
    return n;
  }
  static void SetDifficulty(int difficulty) {
    easyFlag = difficulty == 0;
    normalFlag = difficulty == 1;
    veryHardFlag = difficulty == 3;
    extremeFlag = difficulty == 4;
    ResetRunState();  // the bullet limit of the difficulty
    playerCount = 1;
    firstPlayer = 0;
    player.x[0] = 40;
    player.y[0] = 440;
  }
};

TEST_F(LobsterTest, SpawnFrameSetsLifeSideAndWeapons) {
  struct Case {
    int stage, difficulty, hitPoints;
  } cases[] = {{1, 2, 5000}, {3, 2, 5900}, {3, 3, 5900}, {3, 1, 5000}, {3, 0, 5000}};
  for (const Case& c : cases) {
    SetUp();
    SetDifficulty(c.difficulty);
    stageNumber = c.stage;
    Start(0, 740, 300, 1);
    EXPECT_EQ(enemy.hitPoints[Row], c.hitPoints) << c.stage << " " << c.difficulty;
    EXPECT_EQ(enemySpawnCount, 1);
    EXPECT_EQ(lobsterInstance.secondLifeFrames[N], 0);
    EXPECT_EQ(enemy.heading[Row], Real(1.0));
    EXPECT_EQ(largeEnemyPresent, 1);
  }
  // The side: (scoreSeed mod 27 + firstPlayer + instance) mod 2, kept 0 or 1
  // for a negative scoreSeed.
  struct Side {
    int seed, first, row, side;
  } sides[] = {{5, 0, 91, 1}, {5, 0, 92, 0}, {28, 1, 91, 0}, {-1, 0, 91, 1}, {-2, 0, 92, 1}, {-27, 0, 91, 0}};
  for (const Side& s : sides) {
    SetUp();
    playerCount = 2;
    firstPlayer = s.first;
    scoreSeed = s.seed;
    Spawn(s.row, 1, 0, 740, 300);
    lobsterActive = 1;
    UpdateLobster();
    EXPECT_EQ(enemy.targetPlayer[s.row], s.side) << s.seed << " " << s.row;
  }
}

// Pattern 0 crawls two frames of three for its first 130 frames; pattern 2
// backs up from age 280 and turns forward at 570 with its counter still
// about 50, never below 0.
TEST_F(LobsterTest, TreadStepsFollowThePatternTable) {
  sceneFrame = 0;
  Spawn(Row, 1, 0, 740, 300);
  lobsterActive = 1;
  Real x = 740;
  for (int age = 0; age < 130; ++age) {
    UpdateLobster();
    if (sceneFrame % 3 != 2) x = x - Real(1.755555);
    ++sceneFrame;
  }
  EXPECT_EQ(lobsterInstance.treadCounter[N], 87);
  EXPECT_EQ(enemy.x[Row], x);
  // Standing between age 200 and 540.
  for (int age = 130; age < 300; ++age, ++sceneFrame) UpdateLobster();
  const Real standing = enemy.x[Row];
  for (int age = 300; age < 540; ++age, ++sceneFrame) UpdateLobster();
  EXPECT_EQ(enemy.x[Row], standing);

  SetUp();
  sceneFrame = 0;
  Spawn(Row, 1, 2, 740, 300);
  int lowest = 1000;
  int before = 0;
  for (int age = 0; age < 571; ++age, ++sceneFrame) {
    UpdateLobster();
    lowest = std::min(lowest, lobsterInstance.treadCounter[N]);
    if (age == 279) before = lobsterInstance.treadCounter[N];
    if (age == 300) {
      EXPECT_EQ(enemy.heading[Row], Real(-1.0));
      EXPECT_LT(lobsterInstance.treadCounter[N], before);
    }
    if (age == 569) {
      EXPECT_NEAR(lobsterInstance.treadCounter[N], 50, 3);
    }
  }
  EXPECT_GE(lowest, 0);
  EXPECT_EQ(enemy.heading[Row], Real(1.0));
}

// Shots count from age 80 (a hit before only flashes); in the second life
// only once secondLifeFrames is above 40, or above 20 while a bomb is active.
TEST_F(LobsterTest, DamageWindowsOfBothLives) {
  struct Case {
    int age, secondLife, bomb;
    bool damage;
  } cases[] = {{79, 0, 0, false}, {80, 0, 0, true}, {200, 40, 0, false}, {200, 41, 0, true},
               {200, 20, 1, false}, {200, 21, 1, true}, {200, 30, 0, false}};
  for (const Case& c : cases) {
    SetUp();
    Start(0, 400, 300, c.age);
    lobsterInstance.secondLifeFrames[N] = c.secondLife;
    const int before = enemy.hitPoints[Row];
    bombActive = c.bomb;
    NormalShot(0, 500, 350);  // inside the first box
    UpdateLobster();
    bombActive = 0;
    EXPECT_EQ(enemy.hitPoints[Row] < before, c.damage) << c.age << " " << c.secondLife << " " << c.bomb;
    EXPECT_EQ(enemy.flashTimer[Row], 3) << "the hit flashes in any case";
  }
}

TEST_F(LobsterTest, FirstDestructionCancelsScoresAndOpensTheSecondLife) {
  struct Case {
    int stage, difficulty, subFrame, secondLifePoints;
  } cases[] = {{1, 2, 0, 2400}, {3, 2, 0, 3800}, {3, 1, 0, 2400}, {3, 1, 5, 4800}, {3, 2, 5, 4800}};
  for (const Case& c : cases) {
    SetUp();
    SetDifficulty(c.difficulty);
    stageNumber = c.stage;
    sceneSubFrame = c.subFrame;
    Start(0, 400, 300, 200);
    enemy.hitPoints[Row] = 1;
    const int bullet = Bullet(450, 320);
    NormalShot(0, 500, 350);
    UpdateLobster();
    EXPECT_EQ(player.score[0], 800);
    EXPECT_EQ(enemyKillCount, 0);
    EXPECT_EQ(enemyBullet.state[bullet], 0) << "the first destruction cancels";
    EXPECT_EQ(enemy.hitPoints[Row], c.secondLifePoints);
    EXPECT_EQ(lobsterInstance.secondLifeFrames[N], 2);
    EXPECT_EQ(LiveExplosions(), 6);
    const int kinds[6] = {0, 3, 2, 2, 0, 5};
    for (int e = 0; e < 6; ++e) EXPECT_EQ(explosion.kind[e], kinds[e]);
    EXPECT_EQ(explosion.x[1], Real(400) + Real(140));
    EXPECT_EQ(enemy.alive[Row], 1);
  }
}

// The final destruction: 1200 points, the kill count, a large wreck at
// (int)x + 126 + the camera's fraction, (int)y + 143 + sceneryY; sixteen
// frames of explosions, then the row is free and the flag falls a call later.
TEST_F(LobsterTest, FinalDestructionLeavesAWreckAndFreesTheRowAtFrame10016) {
  cameraX = Real(100.25);
  sceneryY = Real(30);
  Start(0, 500.75, 300.5, 300);
  lobsterInstance.secondLifeFrames[N] = 100;
  enemy.hitPoints[Row] = 1;
  enemy.killer[Row] = 1;
  for (int i = 0; i < SmokeCloudCapacity; ++i) smokeCloud.age[i] = 1;
  NormalShot(0, 500.75 - 100.25 + 100, 350);
  UpdateLobster();
  EXPECT_EQ(player.score[0], 1200);
  EXPECT_EQ(enemyKillCount, 1);
  EXPECT_EQ(lobsterInstance.secondLifeFrames[N], 10001);
  EXPECT_EQ(groundWreck.age[12], 1);
  EXPECT_EQ(groundWreck.x[12], Real(626) + (Real(100.25) - Real(100)));
  EXPECT_EQ(groundWreck.y[12], Real(443) + Real(30));
  EXPECT_EQ(groundWrecksActive, 1);
  EXPECT_EQ(explosion.owner[0], 0) << "the wreck ring is credited to the killer";
  ClearShots();
  for (int call = 2; call <= 15; ++call) UpdateLobster();
  EXPECT_EQ(enemy.alive[Row], 1);
  EXPECT_EQ(largeEnemyPresent, 1);
  UpdateLobster();
  EXPECT_EQ(lobsterInstance.secondLifeFrames[N], 10016);
  EXPECT_EQ(enemy.alive[Row], 0);
  EXPECT_EQ(enemy.age[Row], 0);
  EXPECT_EQ(largeEnemyPresent, 0);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(smokeCloud.age[i], 0) << i;
  EXPECT_EQ(smokeCloud.age[15], 1) << "the other instance's smoke stays";
  EXPECT_EQ(lobsterActive, 1);
  UpdateLobster();
  EXPECT_EQ(lobsterActive, 0);
}

TEST_F(LobsterTest, BothLargeEntriesTakenLeaveNoWreck) {
  PlaceLargeWreck(1000, 400, 1);
  PlaceLargeWreck(1100, 400, 10001);
  Start(0, 400, 300, 300);
  lobsterInstance.secondLifeFrames[N] = 100;
  enemy.hitPoints[Row] = 1;
  NormalShot(0, 500, 350);
  UpdateLobster();
  EXPECT_EQ(enemyKillCount, 1);
  EXPECT_EQ(groundWreck.x[12], Real(1000));
  EXPECT_EQ(groundWreck.age[13], 10001);
  for (int i = 0; i < SmallCraterCount; ++i) EXPECT_EQ(groundWreck.age[i], 0);
}

// Leaving 403 px past the left edge frees the row and its smoke; left of the
// screen's edge it holds no lock-on target.
TEST_F(LobsterTest, LeavingAndTheLeftEdge) {
  Start(0, 400, 300, 200);
  UpdateLobster();
  ASSERT_GE(enemy.lockOnTarget[Row], 0);
  enemy.x[Row] = Real(-1);
  UpdateLobster();
  EXPECT_EQ(enemy.lockOnTarget[Row], -1);
  EXPECT_EQ(lockOnTarget.inUse[0], 0);
  smokeCloud.age[3] = 5;
  enemy.x[Row] = Real(-403);  // standing (age 200 to 540): not yet past -403
  UpdateLobster();
  EXPECT_EQ(enemy.alive[Row], 1);
  EXPECT_EQ(smokeCloud.age[3], 5);
  enemy.x[Row] = Real(-403.5);
  UpdateLobster();
  EXPECT_EQ(enemy.alive[Row], 0);
  EXPECT_EQ(enemy.age[Row], 0);
  EXPECT_EQ(largeEnemyPresent, 0);
  EXPECT_EQ(smokeCloud.age[3], 0);
}

// The side guns fire at gun phase 0 (age 20 on Normal and Hard): one bullet
// a gun on Normal and Hard, two on Very Hard, five on Extreme, none on Easy;
// a ship at a muzzle silences both on Normal and Hard only.
TEST_F(LobsterTest, GunVolleysByDifficultyAndTheShipNearTheMuzzle) {
  struct Case {
    int difficulty;
    bool shipNear;
    int bullets, type;
  } cases[] = {{0, false, 0, 29}, {1, false, 2, 29}, {2, false, 2, 29}, {2, true, 0, 29},
               {3, true, 4, 29},  {4, true, 10, 325}};
  for (const Case& c : cases) {
    SetUp();
    SetDifficulty(c.difficulty);
    Start(0, 500, 300, 20);
    if (c.shipNear) {
      player.x[0] = 410;  // the far gun's muzzle: (int)x - 42 - 48
      player.y[0] = 392;
    }
    UpdateLobster();
    EXPECT_EQ(BulletsOfType(c.type), c.bullets) << c.difficulty << " " << c.shipNear;
  }
  // Not within 250 px of the screen's left edge.
  SetUp();
  Start(0, 250, 300, 20);
  UpdateLobster();
  EXPECT_EQ(LiveBullets(), 0);
}

// The top-turret fan at turret phase 20 (age 110): Easy 5, Normal 9, Hard 13,
// Very Hard 21, Extreme 100 bullets; types 102 and 101 alternate.
TEST_F(LobsterTest, TurretFansByDifficulty) {
  const int counts[5] = {5, 9, 13, 21, 100};
  for (int difficulty = 0; difficulty < 5; ++difficulty) {
    SetUp();
    SetDifficulty(difficulty);
    Start(0, 500, 300, 110);
    UpdateLobster();
    EXPECT_EQ(LiveBullets(), counts[difficulty]) << difficulty;
    if (difficulty < 4) {
      EXPECT_EQ(BulletsOfType(102), (counts[difficulty] + 1) / 2);
    } else {
      EXPECT_EQ(BulletsOfType(306), 40);
      EXPECT_EQ(BulletsOfType(307), 40);
      EXPECT_EQ(BulletsOfType(308), 20);
    }
  }
  SetUp();
  Start(0, 190, 300, 110);
  UpdateLobster();
  EXPECT_EQ(LiveBullets(), 0);
}

// Small guns at G3 = 0 (age 56): Normal 1, Hard 2, Very Hard 3 aimed bullets
// of type 25 with param 19 + VH + s3.
TEST_F(LobsterTest, SmallGunShots) {
  struct Case {
    int difficulty, stage, bullets, param;
  } cases[] = {{0, 1, 0, 0}, {1, 1, 1, 19}, {2, 1, 2, 19}, {3, 1, 3, 20}, {2, 3, 2, 20}, {4, 1, 0, 0}};
  for (const Case& c : cases) {
    SetUp();
    SetDifficulty(c.difficulty);
    stageNumber = c.stage;
    Start(0, 500, 300, 56);
    UpdateLobster();
    EXPECT_EQ(BulletsOfType(25), c.bullets) << c.difficulty << " " << c.stage;
    if (c.bullets > 0) {
      EXPECT_EQ(enemyBullet.param[0], c.param);
    }
  }
}

// Hatch fire starts W frames into the second life: hatch 0 at R = 0 (ring
// and an aimed type-24 bullet with param 1 - targetPlayer), hatch 1 at R = 28
// (param targetPlayer); on Extreme both hatches fire rings of 12 and no
// aimed bullet.
TEST_F(LobsterTest, HatchFireOfTheSecondLife) {
  struct Case {
    int difficulty, secondLife, ring, aimed, param;
  } cases[] = {{2, 49, 0, 0, 0}, {2, 50, 8, 1, 0}, {2, 78, 8, 1, 1}, {2, 64, 8, 1, 0},
               {3, 20, 8, 2, 0}, {4, 20, 24, 0, 0}, {0, 50, 6, 1, 0}};
  for (const Case& c : cases) {
    SetUp();
    SetDifficulty(c.difficulty);
    Start(0, 500, 300, 300);
    enemy.targetPlayer[Row] = 1;
    lobsterInstance.secondLifeFrames[N] = c.secondLife;
    UpdateLobster();
    const int ringType = c.difficulty == 4 ? 310 : 6;
    EXPECT_EQ(BulletsOfType(ringType), c.ring) << c.difficulty << " " << c.secondLife;
    EXPECT_EQ(BulletsOfType(24), c.aimed) << c.difficulty << " " << c.secondLife;
    if (c.aimed > 0) {
      EXPECT_EQ(enemyBullet.param[c.ring], c.param);
    }
  }
}

// The weapons hold still while their window is open, turn by at most their
// step otherwise, and never leave their clamp; a ship behind the tank is
// not followed past the clamp.
TEST_F(LobsterTest, WeaponsTurnOnlyWithTheirWindowClosed) {
  Start(0, 300, 300, 100);
  player.x[0] = 620;
  player.y[0] = 600;  // behind and below
  for (int k = 0; k < 300; ++k) {
    const Real before[3] = {lobsterInstance.turretAngle[N][0], lobsterInstance.turretAngle[N][1],
                            lobsterInstance.turretAngle[N][2]};
    const int age = enemy.age[Row];
    const bool gunOpen = (age + 84) % 104 < 30;
    const bool turretOpen = (age + 55) % 145 <= 60;
    enemy.x[Row] = Real(300);
    UpdateLobster();
    for (int w = 0; w < 3; ++w) {
      const double a = lobsterInstance.turretAngle[N][w].Value();
      const double step = w == 2 ? 0.006 : 0.018;
      const bool open = w == 2 ? turretOpen : gunOpen;
      if (open) {
        EXPECT_EQ(a, before[w].Value()) << k << " " << w;
      }
      EXPECT_LE(std::fabs(a - before[w].Value()), step + 1e-6);
      EXPECT_GE(a, (w == 2 ? M_PI - 0.28 : M_PI - 0.1) - 1e-6);
      EXPECT_LE(a, (w == 2 ? M_PI + 0.28 : M_PI + 1.17) + 1e-6);
    }
  }
  EXPECT_NEAR(lobsterInstance.turretAngle[N][0].Value(), M_PI - 0.1, 1e-6);
}

// Two players: the target side flips at turret phase 40, in both lives.
TEST_F(LobsterTest, TargetSideFlipsAtTurretPhase40) {
  for (int players : {1, 2}) {
    for (int secondLife : {0, 100}) {
      SetUp();
      playerCount = players;
      Start(0, 500, 300, 130);
      enemy.targetPlayer[Row] = 0;
      lobsterInstance.secondLifeFrames[N] = secondLife;
      UpdateLobster();
      EXPECT_EQ(enemy.targetPlayer[Row], players == 2 ? 1 : 0) << players << " " << secondLife;
    }
  }
}

TEST_F(LobsterTest, SecondLifeSmokeUnlessSimplified) {
  for (int simplified : {0, 1}) {
    SetUp();
    simplifiedEffects = simplified;
    sceneFrame = 4000;
    Start(0, 500, 300, 300);
    lobsterInstance.secondLifeFrames[N] = 50;
    UpdateLobster();
    EXPECT_EQ(smokeCloud.age[0] != 0, simplified == 0) << simplified;
    EXPECT_EQ(lobsterInstance.secondLifeFrames[N], 51);
  }
}

}  // namespace
