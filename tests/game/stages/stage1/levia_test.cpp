// The carrier Levia: the broach jump, the parts' damage window and lock
// rules, the guns by difficulty, the deck turrets, the side switch and the
// hand-over and departure.
#include <gtest/gtest.h>

#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_fixture.h"
#include "game/engine/boss_state.h"
#include "game/engine/lock_on.h"
#include "game/stages/stage1/levia.h"

namespace {

constexpr int ForeRow = 2;
constexpr int AftRow = 3;
constexpr int DeckRow = 4;

class LeviaTest : public EnemyFixture {
 protected:
  // Starting with stageEventFlag 1 and bossAuxValue 0 runs the carrier timeline from frame 0.
  // heavyShakeTimer is zeroed so the shake checks below can compare exact values.
  void SetUp() override {
    EnemyFixture::SetUp();
    stageEventFlag = 1;
    bossAuxValue = 0;
    heavyShakeTimer = 0;
  }
  // The side-switch test sets playerCount to 2, so it is put back to 1 before the base teardown.
  void TearDown() override {
    playerCount = 1;
    EnemyFixture::TearDown();
  }
  // One carrier frame; sceneFrame counts along.
  static void Step() {
    sceneFrame += 1;
    UpdateLevia();
  }
  // Runs frames until the next frame is timeline frame t.
  static void RunUntil(int t) {
    // The loop stops once bossAuxValue is t, so the next Step runs timeline frame t. The
    // 5000-frame guard turns a timeline that never reaches t into a failed assertion instead of a
    // hang. A failed ASSERT here returns only from RunUntil, so the calling test keeps running.
    for (int guard = 0; guard < 5000 && bossAuxValue != t; ++guard) Step();
    ASSERT_EQ(bossAuxValue, t);
  }
  static int BulletsOfType(int type) {
    int n = 0;
    for (int i = 0; i < EnemyBulletCapacity; ++i) n += (enemyBullet.state[i] != 0 && enemyBullet.type[i] == type) ? 1 : 0;
    return n;
  }
  static void ClearBullets() {
    // Only the state is cleared, so a count taken after one Step sees just the bullets fired on
    // that frame.
    for (int i = 0; i < EnemyBulletCapacity; ++i) enemyBullet.state[i] = 0;
  }
  // The three types counted here are treated as fore and aft gun fire. Type 28 is counted on its
  // own as turret fire.
  static int GunBullets() { return BulletsOfType(209) + BulletsOfType(300) + BulletsOfType(308); }
  static int NormalShotState() { return playerShot.state[PlayerShotIndex(0, 0, 0)]; }
};

// After RunUntil(40), a single Step leaves bossAuxValue at 101. That step does the frame-100 work:
// shake 16, cleared and restarted splashes, and particle 48 placed at (446, 445). Particle 16 only
// starts on the following step.
TEST_F(LeviaTest, BroachFrameRunsAsFrame100) {
  RunUntil(40);
  EXPECT_EQ(heavyShakeTimer, 0);
  EXPECT_GT(setPieceParticle.timer[4], 0);  // the approach splashes run
  Step();
  EXPECT_EQ(heavyShakeTimer, 16);
  EXPECT_EQ(bossAuxValue, 101);
  for (int i = 2; i <= 7; ++i) EXPECT_EQ(setPieceParticle.timer[i], 0) << i;
  EXPECT_GT(setPieceParticle.timer[0], 0);
  for (int i = 44; i <= 48; ++i) EXPECT_GT(setPieceParticle.timer[i], 0) << i;
  EXPECT_GT(setPieceParticle.timer[14], 0);
  EXPECT_GT(setPieceParticle.timer[15], 0);
  EXPECT_EQ(setPieceParticle.timer[16], 0);  // a frame-101 start
  EXPECT_EQ(setPieceParticle.x[48].Value(), 446);
  EXPECT_EQ(setPieceParticle.y[48].Value(), 445);
  Step();
  EXPECT_GT(setPieceParticle.timer[16], 0);
  EXPECT_EQ(enemy.alive[ForeRow], 0);  // the parts come at 220
  EXPECT_EQ(enemy.hitPoints[DeckRow], 100);
}

TEST_F(LeviaTest, PartsSpawnAt220WithTheirHitPointsAndTargets) {
  RunUntil(220);
  Step();
  // Hit points follow row order, fore, aft and deck, so ForeRow + k walks all three parts.
  const int hp[] = {2200, 2200, 4500};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(enemy.alive[ForeRow + k], 1);
    EXPECT_EQ(enemy.age[ForeRow + k], 1);
    EXPECT_EQ(enemy.hitPoints[ForeRow + k], hp[k]);
  }
  // Fore part at x 597 takes a target; the others start right of the screen.
  EXPECT_EQ(enemy.x[ForeRow].Value(), 597);
  EXPECT_EQ(enemy.y[ForeRow].Value(), 320);
  EXPECT_GE(enemy.lockOnTarget[ForeRow], 0);
  EXPECT_EQ(lockOnTarget.size[enemy.lockOnTarget[ForeRow]], 280);
  EXPECT_EQ(enemy.x[AftRow].Value(), 757);
  EXPECT_EQ(largeEnemyPresent, 1);
}

TEST_F(LeviaTest, PartsTakeNoDamageBeforeAge17OrRightOfTheScreenButUseTheShotUp) {
  RunUntil(220);
  struct Case {
    int row;
    int ageBefore;  // the part's age when the shot arrives
    bool damaged;
  };
  // The cases run one after another on the same parts, so ages must rise per row. The fore part
  // takes 20 damage only at age 20. The aft part at age 30 still sits right of the screen and
  // takes none. Every case still flashes the part for 3 frames and uses up the shot.
  const Case cases[] = {{ForeRow, 1, false}, {ForeRow, 16, false}, {ForeRow, 20, true}, {AftRow, 30, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ageBefore);
    while (enemy.age[c.row] < c.ageBefore) Step();
    const int hp = enemy.hitPoints[c.row];
    NormalShot(0, enemy.x[c.row].Value() + 10, enemy.y[c.row].Value());
    Step();
    EXPECT_NE(NormalShotState(), 5);  // the shot hit and is gone
    EXPECT_EQ(enemy.hitPoints[c.row], c.damaged ? hp - 20 : hp);
    EXPECT_EQ(enemy.flashTimer[c.row], 3);
    ClearShots();
  }
}

TEST_F(LeviaTest, NormalShotKillScoresExplodesAndFreesThePart) {
  RunUntil(260);
  // With 10 hit points, one 20-damage normal shot kills the part. The kill scores 700 and makes 4
  // explosions but leaves runTally at 0. largeEnemyPresent stays 1 while the deck lives.
  enemy.hitPoints[ForeRow] = 10;
  NormalShot(0, 600, 320);
  Step();
  EXPECT_EQ(enemy.alive[ForeRow], 0);
  EXPECT_EQ(enemy.age[ForeRow], 0);
  EXPECT_EQ(enemy.lockOnTarget[ForeRow], -1);
  EXPECT_EQ(player.score[0], 700);
  EXPECT_EQ(LiveExplosions(), 4);
  EXPECT_EQ(runTally, 0);
  EXPECT_EQ(largeEnemyPresent, 1);
}

TEST_F(LeviaTest, APartAtTheLeftEdgeDropsItsTargetThenItsRow) {
  RunUntil(260);
  ASSERT_GE(enemy.lockOnTarget[ForeRow], 0);
  // The fore part sits 207 right of leviaX. At -257 it is at -50 and loses only its target. At
  // -300 it is at -93 and its row is freed.
  leviaX = Real(-257);  // fore part x -50
  Step();
  EXPECT_EQ(enemy.lockOnTarget[ForeRow], -1);
  EXPECT_EQ(enemy.alive[ForeRow], 1);
  leviaX = Real(-300);  // x -93
  Step();
  EXPECT_EQ(enemy.alive[ForeRow], 0);
  EXPECT_EQ(enemy.age[ForeRow], 0);
}

TEST_F(LeviaTest, ForeAndAftGunVolleysByDifficulty) {
  struct Case {
    int easy, normal, veryHard, extreme;
    int bullets;  // both guns on timeline frame 229
  };
  const Case cases[] = {
      {0, 0, 0, 0, 16}, {0, 1, 0, 0, 8}, {1, 0, 0, 0, 0}, {0, 0, 1, 0, 22}, {0, 0, 0, 1, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bullets);
    // RunUntil only counts upward, so each case resets the tables and run state and restarts the
    // timeline from 0.
    ResetObjectTables();
    easyFlag = c.easy;
    normalFlag = c.normal;
    veryHardFlag = c.veryHard;
    extremeFlag = c.extreme;
    ResetRunState();
    stageEventFlag = 1;
    bossAuxValue = 0;
    RunUntil(229);
    ClearBullets();
    Step();
    EXPECT_EQ(GunBullets(), c.bullets);
  }
}

TEST_F(LeviaTest, EasyFiresOnlyOneLineFromTheDeckTurrets) {
  for (int easy = 0; easy <= 1; ++easy) {
    ResetObjectTables();
    easyFlag = easy;
    stageEventFlag = 1;
    bossAuxValue = 0;
    // Turret 0 fires on q = (t + 143) % 188 = 20: timeline frame 253.
    RunUntil(253);
    ClearBullets();
    Step();
    EXPECT_EQ(BulletsOfType(28), easy ? 2 : 6);
    if (easy) {
      // On Easy, running on to frame 620 shows no gun bullets at all, while the turret line keeps
      // firing.
      for (int t = 254; t < 620; ++t) Step();
      EXPECT_EQ(GunBullets(), 0);
      EXPECT_GT(BulletsOfType(28), 2);
    }
  }
}

TEST_F(LeviaTest, DestroyingTheDeckStopsTheTurretsButNotTheGuns) {
  RunUntil(300);
  // With killer 0 and hit points 0, the next Step destroys the deck on side 0's account. It adds
  // 1300 to the score, 4 to runTally and shake 32.
  killer = 0;
  enemy.hitPoints[DeckRow] = 0;
  Step();
  EXPECT_EQ(enemy.alive[DeckRow], 0);
  EXPECT_EQ(largeEnemyPresent, 0);
  EXPECT_EQ(runTally, 4);
  EXPECT_EQ(player.score[0], 1300);
  EXPECT_EQ(heavyShakeTimer, 32);
  EXPECT_EQ(bulletVanishTimer, 5);
  EXPECT_EQ(LiveExplosions(), 6);
  ClearBullets();
  while (bossAuxValue < 530) Step();  // through a turret cycle and the gun volleys of 379 and 529
  EXPECT_EQ(BulletsOfType(28), 0);
  EXPECT_EQ(BulletsOfType(209), 32);
}

TEST_F(LeviaTest, TwoPlayerDeckSwitchesItsSideEvery188Frames) {
  playerCount = 2;
  firstPlayer = 0;
  RunUntil(233);
  const int side = enemy.targetPlayer[DeckRow];
  const int fore = enemy.targetPlayer[ForeRow];
  EXPECT_EQ(fore, 0);  // row 2 % 2
  EXPECT_EQ(enemy.targetPlayer[AftRow], 1);
  Step();  // (233 + 143) % 188 == 0
  EXPECT_EQ(enemy.targetPlayer[DeckRow], 1 - side);
  // (421 + 143) % 188 is 0, so the Step from 421 switches the deck side back, exactly 188 frames
  // after the switch at 233.
  RunUntil(421);
  EXPECT_EQ(enemy.targetPlayer[DeckRow], 1 - side);
  Step();
  EXPECT_EQ(enemy.targetPlayer[DeckRow], side);
  EXPECT_EQ(enemy.targetPlayer[ForeRow], fore);
}

TEST_F(LeviaTest, SpeedRampHandOverAndDeparture) {
  RunUntil(620);
  Step();
  EXPECT_EQ(leviaSpeed.Value(), 0);
  Step();
  EXPECT_GT(leviaSpeed.Value(), 0);
  RunUntil(720);
  Step();
  EXPECT_EQ(leviaSpeed.Value(), 0.5);
  EXPECT_EQ(stageEventFlag, 1);

  // Jumping the timeline to 1590 runs the hand-over. It raises midBossActive and spawns row 10 at
  // age 0 with no target.
  bossAuxValue = 1590;
  Step();
  EXPECT_EQ(midBossActive, 1);
  EXPECT_EQ(enemy.alive[10], 1);
  EXPECT_EQ(enemy.age[10], 0);
  EXPECT_EQ(enemy.lockOnTarget[10], -1);

  // Moving the carrier 1449.75 left of the camera ends the stage event and resets the timeline to
  // 0.
  leviaX = cameraX - Real(1449.75);
  Step();
  EXPECT_EQ(stageEventFlag, 0);
  EXPECT_EQ(bossAuxValue, 0);
}

}  // namespace
