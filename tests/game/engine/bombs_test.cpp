// The bombs: launch counts, flight, braking, the burst of a player's and a
// boss's bomb, invulnerability and the clearing of enemy bullets.
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/game_state.h"
#include "game/core/shake.h"
#include "game/core/upcalls.h"
#include "game/engine/bombs.h"
#include "game/engine/boss_state.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/frame_phases.h"
#include "game/engine/lock_on.h"
#include "game/engine/overlays.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/scoring.h"
#include "game/engine/stage_clear.h"
#include "game/frontend/frontend_state.h"

namespace {

class BombsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetNewGame();
    ResetObjectTables();
    playerCount = 1;
    firstPlayer = 0;
    pilotOfSide[0] = Zozuve;
    stageNumber = 1;
    sceneFrame = 100;
    player.x[0] = Real(100);
    player.y[0] = Real(240);
    player.bombs[0] = 3;
    for (int o = 0; o < OptionCount; ++o) {
      player.optionX[0][o] = Real(110);
      player.optionY[0][o] = Real(200 + 20 * o);
      player.optionAngle[0][o] = Real(0);
    }
  }
  // Runs frames of the bombs while they are active.
  static void RunFrames(int n) {
    for (int i = 0; i < n && bombActive > 0; ++i) {
      sceneFrame += 1;
      UpdateBombs();
    }
  }
  static int PutBullet(int i, double x, double y, int type) {
    enemyBullet.state[i] = 5;
    enemyBullet.x[i] = Real(x);
    enemyBullet.y[i] = Real(y);
    enemyBullet.type[i] = type;
    return i;
  }
};

TEST_F(BombsTest, LaunchCountsByPilot) {
  const int counts[3] = {4, 3, 2};
  for (int pilot = Zozuve; pilot <= Zuro; ++pilot) {
    SCOPED_TRACE(pilot);
    SetUp();
    playerCount = 2;
    pilotOfSide[1] = pilot;
    player.bombs[1] = 3;
    int64_t tally = firepowerTally;
    LaunchBomb(1);
    EXPECT_EQ(player.bombs[1], 2);
    EXPECT_EQ(bombActive, 1);
    EXPECT_EQ(bombOwner, 1);
    for (int b = 0; b < BombCount; ++b) EXPECT_EQ(bomb.state[b], b < counts[pilot] ? 1 : 0);
    EXPECT_EQ(firepowerTally, tally + 5000000);
  }
  // Not a side: nothing.
  SetUp();
  LaunchBomb(2);
  EXPECT_EQ(bombActive, 0);
}

TEST_F(BombsTest, PlayerBombFliesBurstsAndEnds) {
  LaunchBomb(0);
  sceneFrame += 1;
  UpdateBombs();  // launch frame: option 0 plus 15, then one step of 26.5
  EXPECT_EQ(bomb.state[0], 2);
  EXPECT_EQ(bomb.flightAge[0], 2);
  EXPECT_EQ(bomb.blastRadius[0], 380);
  EXPECT_DOUBLE_EQ(bomb.x[0].Value(), 110 + 15 + 26.5);
  EXPECT_DOUBLE_EQ(bomb.y[0].Value(), 200);
  EXPECT_EQ(bomb.state[3], 2);
  EXPECT_DOUBLE_EQ(bomb.y[3].Value(), 260);
  EXPECT_EQ(player.invulnerableTimer[0], 100);
  // Heading right past x 470 it brakes: 26.5 - 3.2 a frame, never below 1.3.
  RunFrames(12);  // x 469.5 after frame 13
  EXPECT_EQ(bomb.braking[0], 0);
  RunFrames(1);  // x 496: braking starts
  EXPECT_EQ(bomb.braking[0], 1);
  EXPECT_NEAR(bomb.speed[0].Value(), 23.3, 1e-5);
  RunFrames(7);  // the 8th braking frame reaches the floor
  EXPECT_DOUBLE_EQ(bomb.speed[0].Value(), Real(1.3).Value());
  RunFrames(3);
  EXPECT_EQ(bomb.state[0], 25);
  Real before = bomb.x[0];
  RunFrames(2);  // state 27 jumps to 100, 50 pixels back
  EXPECT_EQ(bomb.state[0], 100);
  EXPECT_NEAR(bomb.x[0].Value(), (before + Real(1.3) + Real(1.3) - Real(50)).Value(), 1e-4);
  EXPECT_EQ(randomShakeTimer, 45);
  EXPECT_EQ(whiteFlashTimer, 0);
  RunFrames(100);
  EXPECT_EQ(bomb.state[0], 0);
  EXPECT_EQ(bombActive, 1);  // the last bomb was counted in its final frame
  RunFrames(1);
  EXPECT_EQ(bombActive, 0);
}

TEST_F(BombsTest, ZezuFansAroundHerLockPoints) {
  pilotOfSide[0] = Zezu;
  for (int o = 0; o < 3; ++o) {
    player.optionX[0][o] = Real(400);
    player.optionY[0][o] = Real(241);
  }
  LaunchBomb(0);
  UpdateBombs();
  EXPECT_EQ(bomb.state[3], 0);
  for (int b = 0; b < 3; ++b) {
    EXPECT_NEAR(bomb.angle[b].Value(), -0.45 + 0.45 * b, 1e-6);
    EXPECT_EQ(bomb.blastRadius[b], 480);
  }
}

TEST_F(BombsTest, BrakesNearALargeTarget) {
  // The braking test compares the bomb's stored coordinates with the
  // target's as they are (camera at 0 here).
  lockOnTarget.inUse[7] = 1;
  lockOnTarget.size[7] = 245;
  lockOnTarget.x[7] = Real(200);
  lockOnTarget.y[7] = Real(200);
  LaunchBomb(0);
  RunFrames(1);  // x 151.5: 48.5^2 < 18000
  EXPECT_EQ(bomb.braking[0], 1);
  EXPECT_NEAR(bomb.speed[0].Value(), 23.3, 1e-5);
  RunFrames(7);  // 8 frames of braking
  EXPECT_DOUBLE_EQ(bomb.speed[0].Value(), Real(1.3).Value());

  // A small target does not brake; the boss core's target does, when valid.
  SetUp();
  lockOnTarget.inUse[7] = 1;
  lockOnTarget.size[7] = 244;
  lockOnTarget.x[7] = Real(200);
  lockOnTarget.y[7] = Real(200);
  bossCoreLockTarget = 57;  // stale: ignored
  LaunchBomb(0);
  RunFrames(1);
  EXPECT_EQ(bomb.braking[0], 0);
  bossCoreLockTarget = 7;
  RunFrames(1);
  EXPECT_EQ(bomb.braking[0], 1);
}

TEST_F(BombsTest, BossBombBurstsAtItsPoint) {
  stageNumber = 3;
  bossFightActive = 0;
  bossPhase = 2;
  bossCounters[5] = 0;
  bossBombX = Real(320);
  bossBombY = Real(240);
  bossInvulnerable = 1;
  bombOwner = 2;
  bombActive = 1;
  bomb.state[0] = 1;
  PutBullet(0, 320, 240, 1);
  player.invulnerableTimer[0] = 0;
  RunFrames(1);
  EXPECT_DOUBLE_EQ(bomb.speed[0].Value(), 38);
  EXPECT_EQ(bomb.blastRadius[0], 780);
  RunFrames(30);
  EXPECT_EQ(bomb.state[0], 100);
  EXPECT_EQ(bomb.x[0], bossBombX);
  EXPECT_EQ(bomb.y[0], bossBombY);
  EXPECT_EQ(bossPhase, 3);
  EXPECT_EQ(bossCounters[5], 1);
  EXPECT_EQ(whiteFlashTimer, 9);
  EXPECT_EQ(enemyBullet.state[0], 5);  // a boss's bomb clears no bullets
  EXPECT_EQ(player.invulnerableTimer[0], 0);
  RunFrames(101);
  EXPECT_EQ(bombActive, 0);
  EXPECT_EQ(bossInvulnerable, 0);
}

TEST_F(BombsTest, ClearsBulletsInFlightAndBlastRadii) {
  enemyBulletLimit = 280;
  LaunchBomb(0);
  UpdateBombs();  // bomb 0 at (151.5, 200)
  PutBullet(0, 151.5 + 65, 200, 1);
  PutBullet(1, 151.5 + 67 + 26.5, 200, 1);
  PutBullet(2, 151.5 + 26.5, 200, 343);
  PutBullet(3, 151.5 + 26.5, 200, 385);
  PutBullet(4, 151.5 + 26.5, 200, 1);
  PutBullet(279, 151.5 + 26.5, 200, 1);
  PutBullet(280, 151.5 + 26.5, 200, 1);  // beyond the limit
  UpdateBombs();  // bomb 0 at 178
  EXPECT_EQ(enemyBullet.state[0], BulletVanishState);
  EXPECT_EQ(enemyBullet.state[1], 5);
  EXPECT_EQ(enemyBullet.state[2], 5);
  EXPECT_EQ(enemyBullet.state[3], 5);
  EXPECT_EQ(enemyBullet.state[4], BulletVanishState);
  EXPECT_EQ(enemyBullet.state[279], BulletVanishState);
  EXPECT_EQ(enemyBullet.state[280], 5);

  // The blast clears within 0.6 of its size.
  SetUp();
  enemyBulletLimit = 280;
  bombOwner = 0;
  bombActive = 1;
  bomb.state[0] = 120;
  bomb.blastRadius[0] = 380;
  bomb.x[0] = Real(300);
  bomb.y[0] = Real(200);
  framePhase6 = 0;
  PutBullet(0, 300 + 227, 200, 1);  // size 380: reach 228
  PutBullet(1, 300 + 229, 200, 1);
  UpdateBombs();
  EXPECT_EQ(enemyBullet.state[0], BulletVanishState);
  EXPECT_EQ(enemyBullet.state[1], 5);
}

TEST_F(BombsTest, FinalSequenceBlastStrikesTheCore) {
  stageNumber = 6;
  enemy.x[20] = Real(300);
  enemy.y[20] = Real(200);
  bombOwner = 0;
  bombActive = 1;
  bomb.state[0] = 120;
  bomb.blastRadius[0] = 380;
  bomb.x[0] = Real(400);  // straight to the right of the core: sector 0
  bomb.y[0] = Real(200);
  framePhase6 = 0;
  enemy.age[85] = 5;
  enemy.x[85] = Real(500);
  enemy.y[85] = Real(200);
  enemy.age[86] = 0;
  enemy.x[86] = Real(500);
  enemy.y[86] = Real(200);
  UpdateBombs();
  EXPECT_EQ(hitRing[19], 70);
  EXPECT_EQ(hitRing[0], 70);
  EXPECT_EQ(hitRing[1], 70);
  EXPECT_EQ(hitRing[2], 0);
  EXPECT_EQ(enemy.flashTimer[85], 1);
  EXPECT_EQ(enemy.flashTimer[86], 0);
}

}  // namespace
