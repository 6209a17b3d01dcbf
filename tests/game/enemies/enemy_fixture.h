// A headless frame for the enemy tests: the object tables cleared, Hard, one
// player (side 0) and the camera at 0; ships at fixed points away from the
// enemies; shots injected straight into the PlayerShotTable.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/core/upcalls.h"
#include "game/engine/bombs.h"
#include "game/engine/boss_state.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/items.h"
#include "game/engine/lock_on.h"
#include "game/engine/player_shots.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/scoring.h"
#include "game/engine/stage_clear.h"
#include "game/frontend/frontend_state.h"

class EnemyFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    easyFlag = normalFlag = veryHardFlag = extremeFlag = 0;
    noDamageFlash = 0;
    preDrawnFlashImages = 0;
    autoBomb = 0;
    tutorialPlayback = 0;
    practiceRun = 0;
    ResetNewGame();
    ResetObjectTables();
    ResetRunState();
    playerCount = 1;
    firstPlayer = 0;
    stageNumber = 1;
    sceneFrame = 2000;
    playFrame = 2000;
    cameraX = cameraY = 0;
    for (int side = 0; side < SideCount; ++side) {
      pilotOfSide[side] = Zozuve;
      player.x[side] = 40;
      player.y[side] = 440 - 400 * side;  // far corners: no body contact
      player.shotPower[side] = 0;
      player.normalShotDamage[side] = 20;
      player.lockCentreShotDamage[side] = 40;
      player.lockShotDamage[side] = 40;
      player.deathTimer[side] = 0;
      player.invulnerableTimer[side] = 0;
      player.normalFireTimer[side] = 0;
      player.lockShotFrames[side] = 0;
      player.bulletBasePoints[side] = 100;
      player.fullLockTarget[side] = -2;
      player.lastCentreHitTarget[side] = -1;
      player.score[side] = 0;
    }
  }
  void TearDown() override {
    easyFlag = normalFlag = veryHardFlag = extremeFlag = 0;
    stageClearTimer = 0;  // a boss's end leaves it; the object reset does not clear it
    stageNumber = 0;
    sceneFrame = playFrame = 0;
    tutorialPlayback = 0;
    ResetObjectTables();
  }

  // Starts a row as a schedule does.
  static void Spawn(int row, int alive, int pattern, double x, double y) {
    enemy.alive[row] = alive;
    enemy.age[row] = 0;
    enemy.lockOnTarget[row] = -1;
    enemy.pattern[row] = pattern;
    enemy.x[row] = Real(x);
    enemy.y[row] = Real(y);
  }
  // A live normal shot of the side at the play-field point (hits this frame).
  static void NormalShot(int side, double x, double y) {
    const int i = PlayerShotIndex(side, 0, 0);
    playerShot.state[i] = 5;
    playerShot.x[i] = Real(x);
    playerShot.y[i] = Real(y);
    normalShotsAlive = 1;
  }
  // A live lock centre shot of the side.
  static void LockShot(int side, double x, double y) {
    const int i = PlayerShotIndex(side + 2, 0, 0);
    playerShot.state[i] = 5;
    playerShot.x[i] = Real(x);
    playerShot.y[i] = Real(y);
    lockShotsAlive = 1;
  }
  // Removes every shot (as their updaters would after a hit).
  static void ClearShots() {
    ClearPlayerShotTable();
    normalShotsAlive = lockShotsAlive = 0;
  }
  // A blast of side 0's bomb of the radius at the point (x play field, y
  // world), until ClearBlast.
  static void BlastAt(Real x, Real y, int radius) {
    bombOwner = 0;
    bomb.state[0] = 150;
    bomb.blastRadius[0] = radius;
    bomb.x[0] = x;
    bomb.y[0] = y;
  }
  static void ClearBlast() { bomb.state[0] = 0; }
  // A live enemy bullet at the play-field x and world y.
  static int Bullet(double x, double y) {
    for (int i = 0; i < enemyBulletLimit; ++i) {
      if (enemyBullet.state[i] != 0) continue;
      enemyBullet.state[i] = 5;
      enemyBullet.type[i] = 1;
      enemyBullet.x[i] = Real(x);
      enemyBullet.y[i] = Real(y);
      return i;
    }
    return -1;
  }
  static int LiveBullets() {
    int n = 0;
    for (int i = 0; i < EnemyBulletCapacity; ++i) n += enemyBullet.state[i] != 0 ? 1 : 0;
    return n;
  }
  // Sets one difficulty (all 0: Hard) and the bullet limit that goes with it.
  static void SetDifficulty(int easy, int normal, int veryHard, int extreme) {
    easyFlag = easy;
    normalFlag = normal;
    veryHardFlag = veryHard;
    extremeFlag = extreme;
    ResetRunState();
  }
  // What the run reset clears and the boss tests fix: the shared values and
  // the ships, parked in far corners and unhurt.
  static void PlaceRun() {
    scoreSeed = 0;
    topMultiplier = 100;
    for (int side = 0; side < SideCount; ++side) {
      player.x[side] = Real(40);
      player.y[side] = Real(440 - 400 * side);
      player.invulnerableTimer[side] = 1000000;
    }
  }
  // One difficulty, 0 Easy .. 4 Extreme, with its bullet limit.
  static void SetLevel(int d) {
    SetDifficulty(d == 0, d == 1, d == 3, d == 4);
    PlaceRun();
  }
  // A live enemy bullet as the volley tests read it.
  struct Shot {
    int type;
    double x, y, angle, speed;
    int param;
  };
  // The live bullets in pool order.
  static std::vector<Shot> LiveBulletList() {
    std::vector<Shot> v;
    for (int i = 0; i < EnemyBulletCapacity; ++i) {
      if (enemyBullet.state[i] == 0) continue;
      v.push_back({enemyBullet.type[i], enemyBullet.x[i].Value(), enemyBullet.y[i].Value(),
                   enemyBullet.angle[i].Value(), enemyBullet.speed[i].Value(), enemyBullet.param[i]});
    }
    return v;
  }
  // A stage boss's fight as its scene starts it: the difficulty (0 Easy .. 4
  // Extreme), one or two sides from side 0, the stage and its mode, the
  // stage and play frames and the camera; no stage clear, gauge or boss clock
  // left over and the shared values fixed.
  static void StartBossFight(int difficulty, int sides, int stage, int mode, int frame, Real camX, Real camY) {
    SetDifficulty(difficulty == 0, difficulty == 1, difficulty == 3, difficulty == 4);
    playerCount = sides;
    firstPlayer = 0;
    stageNumber = stage;
    gameMode = mode;
    sceneFrame = frame;
    playFrame = 30000;
    cameraX = camX;
    cameraY = camY;
    stageClearTimer = 0;
    bossGauge = 0;
    ClearBossCounters();
    scoreSeed = 0;
    topMultiplier = 100;
  }
  // Counts the live bullets by type into the log and empties the pool.
  static void LogBullets(std::map<int, int>& log) {
    for (int i = 0; i < EnemyBulletCapacity; ++i) {
      if (enemyBullet.state[i] != 0) log[enemyBullet.type[i]] += 1;
    }
    ClearEnemyBulletPool();
  }
  static int LiveExplosions() {
    int n = 0;
    for (int i = 0; i < ExplosionCapacity; ++i) n += explosion.state[i] != 0 ? 1 : 0;
    return n;
  }
  static int ItemsOfKind(int kind) {
    int n = 0;
    for (int i = 0; i < ItemCapacity; ++i) n += (item.state[i] != 0 && item.kind[i] == kind) ? 1 : 0;
    return n;
  }
  static int LiveItems() {
    int n = 0;
    for (int i = 0; i < ItemCapacity; ++i) n += item.state[i] != 0 ? 1 : 0;
    return n;
  }
  // Calls the type routine n times (one call a frame).
  template <typename F>
  static void Run(F routine, int n) {
    for (int k = 0; k < n; ++k) routine();
  }
};
