// The enemy bullet behaviours: one table of cases, each a bullet put into the
// pool, a number of frames of UpdateEnemyBullets and a check; then the cases
// that need more than one look.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "game/engine/bullet_fixture.h"
#include "game/engine/enemy_bullet_internal.h"

namespace {

constexpr double kPiD = 3.141592653589793;

struct BehaviourCase {
  std::string name;
  std::function<void()> setup;  // after the fixture's frame
  int frames;
  std::function<void()> check;
};

void PrintTo(const BehaviourCase& c, std::ostream* os) { *os << c.name; }

class BulletBehaviourTest : public BulletFixture, public ::testing::WithParamInterface<BehaviourCase> {};

TEST_P(BulletBehaviourTest, Behaves) {
  const BehaviourCase& c = GetParam();
  c.setup();
  for (int n = 0; n < c.frames; ++n) UpdateEnemyBullets();
  c.check();
}

using F = BulletFixture;

// The angle after one turn of type 24 from angle 0 toward a ship behind it
// and a little above: the shorter way, 0.008 a frame.
const BehaviourCase kCases[] = {
    {"HomingTurnsTheShorterWay",
     [] {
       player.x[0] = Real(100);
       player.y[0] = Real(290);
       F::Put(0, 24, 400, 300, 0, 0, 0, 1);
     },
     1, [] { EXPECT_EQ(enemyBullet.angle[0], Real(0) - Real(0.008)); }},
    {"HomingStopsTurningAtStateFortyNine",
     [] {
       player.x[0] = Real(100);
       player.y[0] = Real(290);
       F::Put(0, 24, 400, 300, 0.5, 1, 0, 49);
     },
     3, [] { EXPECT_EQ(enemyBullet.angle[0], Real(0.5)); }},
    {"FallingBulletFallsTwoPixelsFromState140",
     [] { F::Put(0, 18, 320, 100, 0, 1, 0, 140); }, 1,
     [] {
       EXPECT_EQ(enemyBullet.y[0], Real(102));
       EXPECT_EQ(enemyBullet.x[0], Real(321));
     }},
    {"Type30DividesItsParamAsAReal",
     [] { F::Put(0, 30, 320, 100, 0, 1, 30, 1); }, 1,
     [] { EXPECT_EQ(enemyBullet.speed[0], Real(1) + Real(30) / Real(300)); }},
    {"Type52DividesItsParamAsAReal",
     [] { F::Put(0, 52, 320, 100, 0, 1, 4500, 1); }, 1,
     [] { EXPECT_EQ(enemyBullet.speed[0], Real(1) + Real(4500) / Real(60000)); }},
    {"Type39SplitsIntoTwoFastBulletsAndOneStillOne",
     [] { F::Put(0, 39, 320, 100, 0, 1, 2040, 40); }, 1,
     [] {
       EXPECT_EQ(enemyBullet.state[0], 1001);
       ASSERT_EQ(enemyBullet.type[1], 40);
       ASSERT_EQ(enemyBullet.type[2], 40);
       EXPECT_EQ(enemyBullet.angle[1], Real(0));
       EXPECT_EQ(enemyBullet.angle[2], kPi);
       EXPECT_EQ(enemyBullet.speed[2], Real(2) * Real(1.2) + Real(12.4));
       ASSERT_EQ(enemyBullet.type[3], 41);
       EXPECT_EQ(enemyBullet.param[3], 2);
       EXPECT_NEAR(enemyBullet.angle[3].Value(), -1.5 * kPiD, 1e-6);  // pointing down
       // Still when made; its own ramp has run once (it lies above its parent).
       EXPECT_LT(enemyBullet.speed[3], Real(0.2));
       EXPECT_EQ(enemyBullet.param[1] / 1000, 2);
     }},
    {"Type337FiresSixAtOnceOnItsFortiethFrame",
     [] { F::Put(0, 337, 320, 100, 0, 1, 0, 40); }, 1,
     [] {
       EXPECT_EQ(F::CountOf(304), 6);
       EXPECT_EQ(enemyBullet.state[0], 1001);
     }},
    {"Type351SplitsQuietlyKeepingItsParam",
     [] { F::Put(0, 351, 320, 100, 0, 1, 20, 34); }, 1,
     [] {
       EXPECT_EQ(enemyBullet.state[0], 0);  // ended quietly: freed at once
       ASSERT_EQ(F::CountOf(352), 2);
       EXPECT_EQ(enemyBullet.param[1], 20);
       // Made at 20 x 0.033 + 4.9 and slowed once in the same frame.
       EXPECT_EQ(enemyBullet.speed[1], (Real(20) * Real(0.033) + Real(4.9)) * Real(0.94));
     }},
    {"FullPoolDropsTheSideShotsOfType62",
     [] {
       for (int i = 1; i < 280; ++i) F::Put(i, 0, 320, 100, 0, 0, 0, 5);
       F::Put(0, 62, 320, 200, 0, 2, 0, 3);
     },
     1,
     [] {
       EXPECT_EQ(F::CountOf(52), 0);
       EXPECT_EQ(enemyBullet.state[0], 4);
       EXPECT_EQ(enemyBullet.x[0], Real(322));
     }},
    {"Type62FiresItsSideShotsWhenRoomIsLeft",
     [] { F::Put(0, 62, 320, 200, 0, 2, 0, 3); }, 1,
     [] {
       ASSERT_EQ(F::CountOf(52), 2);
       EXPECT_EQ(enemyBullet.param[1], 4500);
     }},
    {"DelayedBulletJumpsToStateHundred",
     [] { F::Put(0, 383, 320, 100, 0, 0, 2, 24); }, 1,
     [] {
       EXPECT_EQ(enemyBullet.state[0], 101);
       EXPECT_EQ(enemyBullet.speed[0], Real(1.0));
     }},
    {"WarpingMissileMovesToTheTopOfThePool",
     [] { F::Put(0, 380, 700, 100, 0, 3, 1, 10); }, 1,
     [] {
       EXPECT_EQ(enemyBullet.state[0], 0);
       EXPECT_EQ(enemyBullet.type[279], 380);
       EXPECT_EQ(enemyBullet.state[279], 301);
       EXPECT_EQ(enemyBullet.param[279], 0);
     }},
    {"WarpingMissileAtTheTopWarpsBelowItself",
     // Its own entry is still taken while the copy is placed.
     [] { F::Put(279, 380, 700, 100, 0, 3, 2, 10); }, 1,
     [] {
       EXPECT_EQ(enemyBullet.state[279], 0);
       EXPECT_EQ(enemyBullet.type[278], 380);
       EXPECT_EQ(enemyBullet.state[278], 300);  // below its maker: not run this frame
       EXPECT_EQ(F::CountOf(380), 1);
     }},
    {"WarpingMissileWithoutEntryIsDeleted",
     [] { F::Put(0, 380, 700, 100, 0, 3, 0, 10); }, 1,
     [] {
       EXPECT_EQ(enemyBullet.state[0], 0);
       EXPECT_EQ(F::CountOf(380), 0);
     }},
    {"SatellitesEndAtStateHundredTwentyOutsideBossFights",
     [] {
       F::Put(0, 376, 320, 100, 0, 0, 0, 120);
       F::Put(1, 369, 320, 100, 0, 0, 0, 120);
     },
     1,
     [] {
       EXPECT_EQ(enemyBullet.state[0], 0);
       EXPECT_EQ(enemyBullet.state[1], 0);
     }},
    {"RingStepsBackFromState960",
     [] {
       enemy.alive[10] = 1;
       enemy.x[10] = Real(300);
       enemy.y[10] = Real(100);
       bossAuxRealA = bossAuxRealB = Real(100);
       F::Put(0, 343, 320, 100, 0, 0, 0, 960);
     },
     1, [] { EXPECT_EQ(enemyBullet.state[0], 721); }},
    {"RingIsPlacedAroundTheCore",
     [] {
       enemy.x[10] = Real(300);
       enemy.y[10] = Real(100);
       bossAuxRealA = bossAuxRealB = Real(100);
       bossAttackTimers[2] = 400;
       F::Put(0, 343, 0, 0, 0, 3, 0, 200);  // radius 391, direction 0
     },
     1,
     [] {
       EXPECT_EQ(enemyBullet.x[0], Real(300 + 89 - 89) + Real(399));
       EXPECT_EQ(enemyBullet.y[0], Real(100 + 166 - 94));
       EXPECT_EQ(enemyBullet.speed[0], Real(0));
       EXPECT_EQ(enemyBullet.param[0], 50);
     }},
    {"SatelliteBoundsItsEnemyRow",
     [] {
       enemy.x[50] = Real(300);
       enemy.y[50] = Real(200);
       enemy.age[50] = 5;
       F::Put(0, 377, 0, 0, 0, 0, 150, 30);   // row 50, figure point 1
       F::Put(1, 377, 10, 20, 0, 0, -7, 30);  // no row: left alone
       F::Put(2, 378, 30, 40, 0, 0, 5000000 + 150, 5);  // no satellite slot
       F::Put(3, 378, 50, 60, 0, 0, -1000 + 50, 5);
     },
     1,
     [] {
       const double r = 72.0;  // 72 x 30 / 30 at state 30
       const double dx = enemyBullet.x[0].Value() - 300, dy = enemyBullet.y[0].Value() - 200;
       EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), r, 1e-3);
       EXPECT_EQ(enemyBullet.x[1], Real(10));
       EXPECT_EQ(enemyBullet.x[2], Real(30));
       EXPECT_EQ(enemyBullet.x[3], Real(50));
     }},
    {"FlameBurnsTheShipAheadOfIt",
     [] {
       player.x[0] = Real(300);
       player.y[0] = Real(200);
       F::Put(0, 384, 200, 200, 0, 0, 100, 25);
     },
     1, [] { EXPECT_EQ(player.deathTimer[0], 1); }},
    {"FlameSparesTheShipBehindIt",
     [] {
       player.x[0] = Real(100);
       player.y[0] = Real(200);
       F::Put(0, 384, 200, 200, 0, 0, 100, 25);
     },
     1, [] { EXPECT_EQ(player.deathTimer[0], 0); }},
    {"FlameSparesTheShipBesideItsWedge",
     [] {
       player.x[0] = Real(300);
       player.y[0] = Real(240);
       F::Put(0, 384, 200, 200, 0, 0, 100, 25);
     },
     1, [] { EXPECT_EQ(player.deathTimer[0], 0); }},
    {"NaNBossChannelGivesNoDelay",
     [] {
       bossAuxRealA = Real(std::nan(""));
       F::Put(0, 64, 320, 100, 0, 1, 5, 5);
     },
     1, [] { EXPECT_EQ(F::CountOf(119), 1); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, BulletBehaviourTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BehaviourCase>& info) { return info.param.name; });

TEST_F(BulletFixture, ARevengeBulletSlowsNearAShipAndSpeedsUpOncePast) {
  // Approaching from the right, 50 px below the ship's line.
  Put(0, ChainRevenge, 260, 350, kPiD, 2.5, 0, 40);
  for (int n = 0; n < 20; ++n) UpdateEnemyBullets();
  EXPECT_EQ(enemyBullet.speed[0], Real(1.0));
  // Past the ship (x at most ship x - 10): back up to 2.5.
  enemyBullet.x[0] = Real(185);
  for (int n = 0; n < 40; ++n) UpdateEnemyBullets();
  EXPECT_EQ(enemyBullet.speed[0], Real(2.5));
  EXPECT_EQ(player.deathTimer[0], 0);
}

TEST_F(BulletFixture, TheMissileTurnsSlowerOnEasyAndFliesStraightAfterItsTime) {
  auto turnAt = [](int difficulty, int s) {
    SetDifficulty(difficulty);
    ClearEnemyBulletPool();
    player.x[0] = Real(100);
    player.y[0] = Real(100);
    Put(0, 55, 400, 300, 0, 2, 0, s);
    UpdateEnemyBullets();
    return std::fabs(enemyBullet.angle[0].Value());
  };
  const double hard = turnAt(2, 5);
  const double easy = turnAt(0, 5);
  EXPECT_NEAR(easy / hard, 0.74, 1e-5);
  EXPECT_EQ(turnAt(2, 132), 0.0);
  EXPECT_EQ(enemyBullet.speed[0], Real(2));
}

TEST_F(BulletFixture, TheBounceHappensOnceOffTheTopThenTheBulletLeavesAtTheBottom) {
  Put(0, 38, 320, 5, -kPiD / 2, 10, 0, 1);
  UpdateEnemyBullets();  // y -5
  UpdateEnemyBullets();  // bounces, back to 5
  EXPECT_EQ(enemyBullet.param[0], 1);
  EXPECT_NEAR(enemyBullet.angle[0].Value(), kPiD / 2, 1e-6);
  int frames = 0;
  while (enemyBullet.state[0] != 0 && frames < 100) {
    UpdateEnemyBullets();
    ++frames;
  }
  EXPECT_EQ(enemyBullet.state[0], 0);
  EXPECT_GT(enemyBullet.y[0], Real(499));

  // On Extreme the right edge turns it back as well, once.
  SetDifficulty(4);
  Put(1, 38, 635, 200, 0, 10, 0, 1);
  UpdateEnemyBullets();
  UpdateEnemyBullets();
  EXPECT_EQ(enemyBullet.param[1], 1);
  EXPECT_NEAR(enemyBullet.angle[1].Value(), kPiD, 1e-6);
  EXPECT_LT(enemyBullet.x[1], Real(645));
}

TEST_F(BulletFixture, TheSplitterAimsAtItsAimPointOffExtremeAndTrailsOnExtreme) {
  bossAimPointX[5] = Real(320);
  bossAimPointY[5] = Real(400);
  struct Volley {
    int difficulty;
    int count;
  };
  for (const Volley v : {Volley{0, 1}, Volley{1, 2}, Volley{2, 4}, Volley{3, 3}}) {
    SetDifficulty(v.difficulty);
    ClearEnemyBulletPool();
    Put(0, 124, 320, 100, 0, 1, 35, 19);  // a = 3, c = 5: fires at s = 19
    UpdateEnemyBullets();
    EXPECT_EQ(enemyBullet.state[0], 1001);
    EXPECT_EQ(CountOf(130), v.count) << v.difficulty;
    EXPECT_NEAR(enemyBullet.angle[1].Value(), kPiD / 2, 1e-6);  // straight down at the aim point
  }
  // An aim index beyond the eight points is bounded.
  SetDifficulty(2);
  ClearEnemyBulletPool();
  Put(0, 349, 320, 100, 0, 1, 39, 19);
  UpdateEnemyBullets();
  EXPECT_EQ(CountOf(130), 4);

  SetDifficulty(4);
  ClearEnemyBulletPool();
  Put(0, 124, 320, 100, 0, 1, 35, 20);
  UpdateEnemyBullets();
  EXPECT_EQ(enemyBullet.state[0], 21);
  EXPECT_EQ(enemyBullet.type[1199], 327);
  EXPECT_EQ(enemyBullet.param[1199], 46 - 6 * 20 / 5);
  EXPECT_EQ(CountOf(130), 0);
}

TEST_F(BulletFixture, TheOrbitOpensAroundTheBossAndThenAims) {
  bossX = Real(1000);
  bossY = Real(300);
  cameraX = Real(500);
  enemy.targetPlayer[13] = 0;
  Put(0, 320, 0, 0, 0, 1, 0, 1);
  for (int n = 0; n < 29; ++n) UpdateEnemyBullets();
  // Before state 30 the orbit point is placed each frame (the flight is held).
  EXPECT_LT(enemyBullet.x[0], Real(1000 - 500 - 125 + 200));
  UpdateEnemyBullets();  // state 30: three copies released
  EXPECT_EQ(CountOf(320), 4);
  EXPECT_EQ(enemyBullet.param[0], 0);
  EXPECT_EQ(enemyBullet.state[0], 32);
}

}  // namespace

namespace {

// Every code with extreme params and boss values runs its whole life without
// leaving the pool or the tables it reads (run under the sanitizers too).
TEST_F(BulletFixture, EveryCodeSurvivesExtremeParams) {
  const int params[] = {INT32_MIN, -1000001, -1, 0, 7, 12345, 1999999, INT32_MAX};
  playerCount = 2;
  enemy.alive[10] = enemy.alive[20] = 1;
  enemy.targetPlayer[10] = enemy.targetPlayer[11] = enemy.targetPlayer[13] = -7;
  bossAuxFlag = -1;
  bossPhase = 1;
  bossAttackTimers[1] = 200;
  bossAttackTimers[2] = 800;
  bossAttackTimers[5] = 240;
  for (int d : {2, 4}) {
    SetDifficulty(d);
    for (int type = 0; type <= 400; ++type) {
      for (int p : params) {
        ClearEnemyBulletPool();
        Put(0, type, 320, 200, 1.0, 2, p, 1);
        for (int n = 0; n < 130 && enemyBullet.state[0] != 0; ++n) UpdateEnemyBullets();
        for (int i = 0; i < EnemyBulletCapacity; ++i) {
          ASSERT_GE(enemyBullet.state[i], 0) << type << " " << p;
        }
      }
    }
  }
}

}  // namespace

namespace {

// The traits that route a code to its behaviour and to the stay rule name
// exactly the codes those routines know: a code missing from them would
// never run its behaviour or never stay.
TEST_F(BulletFixture, TheRoutingTraitsMatchTheRoutines) {
  enemy.alive[10] = 1;
  for (int type = 0; type <= 400; ++type) {
    const unsigned traits = TraitsOf(type);
    bool mover = false;
    bool emitter = false;
    bool stays = false;
    for (int s : {1, 10, 30, 45, 60, 100}) {
      for (int p : {0, 1, 1000}) {
        ClearEnemyBulletPool();
        Put(5, type, 320, 200, 1.0, 2, p, s);
        mover |= RunMoverBehaviour(5, s);
        Put(5, type, 320, 200, 1.0, 2, p, s);
        emitter |= RunEmitterBehaviour(5, s);
        Put(5, type, 320, 200, 1.0, 2, p, s);
        enemy.age[p % 100] = 1;
        stays |= KeptInPlace(5);
        enemy.age[p % 100] = 0;
      }
    }
    EXPECT_EQ(mover, (traits & kMover) != 0) << type;
    EXPECT_EQ(emitter, (traits & kEmitter) != 0) << type;
    EXPECT_TRUE(!stays || (traits & kMayStay) != 0) << type;
  }
  EXPECT_EQ(TraitsOf(-1), 0u);
  EXPECT_EQ(TraitsOf(401), 0u);
}

}  // namespace
