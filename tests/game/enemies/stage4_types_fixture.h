// A stage-4 frame for the Goat, Canover, Hawk and Weevil tests: the enemy
// fixture in stage 4 with ships that cannot be shot down, rows filled as the
// stage-4 schedule fills them, and frames advanced as the stage driver does
// (counters, then the frame phases, then the type).
#pragma once

#include <string>
#include <vector>

#include "enemy_fixture.h"
#include "game/engine/bombs.h"
#include "game/engine/frame_phases.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"

class Stage4TypeTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    stageNumber = 4;
    sceneFrame = 1200;  // a multiple of 60: every frame phase at 0
    playFrame = 1200;
    sceneryY = 0;
    for (int side = 0; side < SideCount; ++side) player.invulnerableTimer[side] = 1 << 20;
  }
  void TearDown() override {
    largeEnemyPresent = 0;
    ClearBombTable();
    EnemyFixture::TearDown();
  }

  // One driver frame: the counters, the frame phases, then the type's call.
  template <typename F>
  static void Frame(F run) {
    sceneFrame += 1;
    playFrame += 1;
    UpdateFramePhases();
    run();
  }
  // Frames until the row's age reaches the value (or the row is freed).
  template <typename F>
  static void RunToAge(int row, int age, F run) {
    while (enemy.alive[row] > 0 && enemy.age[row] < age) Frame(run);
  }

  // A difficulty (all flags 0: Hard) in a stage.
  struct Level {
    int e, n, v, x, stage;
  };
  // A fresh frame at the level; returns the level's name for failure messages.
  std::string Restart(const Level& l) {
    SetUp();
    SetDifficulty(l.e, l.n, l.v, l.x);
    stageNumber = l.stage;
    return "E" + std::to_string(l.e) + " N" + std::to_string(l.n) + " VH" + std::to_string(l.v) + " X" +
           std::to_string(l.x) + " stage " + std::to_string(l.stage);
  }

  // The schedule's rows: x and y as the stage-4 timetable writes them.
  static void SpawnGoat(int row, int layer, int pattern, int height) {
    Spawn(row, layer, pattern, TruncInt(cameraX) + 778, TruncInt(sceneryY) + height);
    goatActive = 1;
  }
  static void SpawnWeevil(int row, int pattern, int height) {
    Spawn(row, 1, pattern, TruncInt(cameraX) + 870, TruncInt(sceneryY) + height);
    weevilActive = 1;
  }
  static void SpawnCanover(int pattern) {
    enemy.alive[CanoverRow] = 1;
    enemy.age[CanoverRow] = 0;
    enemy.lockOnTarget[CanoverRow] = -1;
    enemy.pattern[CanoverRow] = pattern;
    canoverActive = 1;
  }
  static void SpawnHawk(int row, int pattern, int y) {
    enemy.alive[row] = 1;
    enemy.age[row] = 0;
    enemy.lockOnTarget[row] = -1;
    enemy.pattern[row] = pattern;
    enemy.y[row] = y;
    hawkActive = 1;
  }

  // A bomb of side 0 blasting at the point (play-field x, world y) until cleared.
  static void BlastAt(Real x, Real y) {
    bomb.state[0] = 150;
    bomb.x[0] = x;
    bomb.y[0] = y;
    bomb.blastRadius[0] = 380;
    bombOwner = 0;
    bombActive = 1;
  }

  // The live bullets fired since the pool was last cleared, by type.
  struct Shot {
    int type;
    double angle, speed, x, y;
    int param;
  };
  static std::vector<Shot> TakeBullets() {
    std::vector<Shot> shots;
    for (int i = 0; i < EnemyBulletCapacity; ++i) {
      if (enemyBullet.state[i] == 0) continue;
      shots.push_back({enemyBullet.type[i], enemyBullet.angle[i].Value(), enemyBullet.speed[i].Value(),
                       enemyBullet.x[i].Value(), enemyBullet.y[i].Value(), enemyBullet.param[i]});
    }
    ClearEnemyBulletPool();
    return shots;
  }
  static int CountType(const std::vector<Shot>& shots, int type) {
    int n = 0;
    for (const Shot& s : shots) n += s.type == type ? 1 : 0;
    return n;
  }
};
