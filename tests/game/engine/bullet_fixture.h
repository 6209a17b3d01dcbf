// A play frame for the enemy bullet tests: the object tables cleared, one
// ship at (200, 300) with lives and no bombs, Hard, stage 1, camera at 0.
#pragma once

#include <gtest/gtest.h>

#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/core/upcalls.h"
#include "game/engine/bombs.h"
#include "game/engine/boss_state.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/frame_phases.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/stage_clear.h"
#include "game/frontend/frontend_state.h"

class BulletFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The difficulty flags and the bullet limit are set before the resets run; TearDown calls
    // SetDifficulty(2) again, so a test that changes the difficulty does not carry it into the
    // next test.
    SetDifficulty(2);
    ResetNewGame();
    ResetObjectTables();
    ResetRunState();
    gameMode = Stage1;
    stageNumber = 1;
    sceneFrame = 1000;
    playFrame = 1000;
    autoBomb = 0;
    playerCount = 1;
    firstPlayer = 0;
    pilotOfSide[0] = pilotOfSide[1] = Zozuve;
    for (int side = 0; side < SideCount; ++side) {
      player.x[side] = Real(200);
      player.y[side] = Real(300);
      player.lives[side] = 2;
      player.bombs[side] = 0;
      player.deathTimer[side] = 0;
      player.invulnerableTimer[side] = 0;
    }
    cameraY = Real(0);
    // The frame phases are derived last, from the sceneFrame of 1000 set above, so each test
    // starts from the same phases.
    UpdateFramePhases();
  }
  void TearDown() override {
    SetDifficulty(2);
    bossDefeated = 0;
    bossFightActive = 0;
    ResetObjectTables();
    stageNumber = 0;
    gameMode = Attract;
  }

 public:
  // 0 Easy .. 4 Extreme; the pool limit follows as a run start sets it.
  static void SetDifficulty(int d) {
    easyFlag = d == 0;
    normalFlag = d == 1;
    veryHardFlag = d == 3;
    extremeFlag = d == 4;
    // Worked numbers: Easy, Normal and Hard give 280, Very Hard gives 280 + 90 = 370, and Extreme
    // gives 280 + 920 = 1200.
    enemyBulletLimit = 280 + 90 * veryHardFlag + 920 * extremeFlag;
  }

  // Put writes every field of slot i and raises enemyBulletsActive, so a test can place a bullet
  // in a chosen state without a firing enemy.
  static void Put(int i, int type, double x, double y, double angle, double speed, int param, int state) {
    enemyBullet.type[i] = type;
    enemyBullet.x[i] = Real(x);
    enemyBullet.y[i] = Real(y);
    enemyBullet.angle[i] = Real(angle);
    enemyBullet.speed[i] = Real(speed);
    enemyBullet.param[i] = param;
    enemyBullet.state[i] = state;
    enemyBulletsActive = 1;
  }

  static void ResetBullets() { ClearEnemyBulletPool(); }

  // Live bullets of a type.
  static int CountOf(int type) {
    // Only slots whose state is not 0 are counted, so a slot that still holds a type but has state
    // 0 does not count.
    int n = 0;
    for (int i = 0; i < EnemyBulletCapacity; ++i) {
      if (enemyBullet.state[i] != 0 && enemyBullet.type[i] == type) ++n;
    }
    return n;
  }
};
