// The frame of the large-craft tests (Beluga, Bream, Gurnard, Belcraft,
// Gargoyle): the enemy fixture in stage 3 with the scenery far below (the
// Belcraft is never covered), plus helpers that run a row to an age held at
// one point and read the bullets it fired.
#pragma once

#include <cmath>
#include <vector>

#include "enemy_fixture.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/bombs.h"
#include "game/engine/scoring.h"

class LargeCraftFixture : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    stageNumber = 3;
    sceneryY = 2000;
  }

  using Update = void (*)();

  // Starts the row as its schedule would and runs it to the age (Advance).
  static void RunTo(Update update, int row, int pattern, int age, bool pin = false, double x = 400, double y = 240) {
    Spawn(row, 1, pattern, x, y);
    Advance(update, row, age, pin, x, y);
  }
  // Runs calls until the row's age at the start of the next call is `age`;
  // with pin the row is put back at (x, y) after every call, with speed 0.
  static void Advance(Update update, int row, int age, bool pin = true, double x = 400, double y = 240) {
    while (enemy.alive[row] > 0 && enemy.age[row] < age) {
      update();
      if (!pin) continue;
      enemy.x[row] = Real(x);
      enemy.y[row] = Real(y);
      enemy.speed[row] = 0;
    }
  }

  // Runs one call with an empty bullet pool and returns the bullets it fired.
  static std::vector<int> FireOnce(Update update) {
    ClearEnemyBulletPool();
    update();
    std::vector<int> fired;
    for (int i = 0; i < EnemyBulletCapacity; ++i) {
      if (enemyBullet.state[i] != 0) fired.push_back(i);
    }
    return fired;
  }

  static int CountOfType(const std::vector<int>& bullets, int type) {
    int n = 0;
    for (int i : bullets) n += enemyBullet.type[i] == type ? 1 : 0;
    return n;
  }

  // The mean direction of the bullets of the type (a symmetric fan's aim).
  static double MeanAngle(const std::vector<int>& bullets, int type) {
    double s = 0, c = 0;
    for (int i : bullets) {
      if (enemyBullet.type[i] != type) continue;
      s += std::sin(enemyBullet.angle[i].Value());
      c += std::cos(enemyBullet.angle[i].Value());
    }
    return std::atan2(s, c);
  }

  // The direction from the screen point to the side's ship.
  static double AngleTo(int side, double x, double screenY) {
    return std::atan2(player.y[side].Value() - screenY, player.x[side].Value() - x);
  }

  // Fills the bullet pool but for `free` slots below the limit.
  static void FillPoolBut(int free) {
    for (int i = 0; i < enemyBulletLimit - free; ++i) enemyBullet.state[i] = 5;
  }
};
