// The live enemy bullets in pool order, as a log that volley tests compare
// with the numbers of an attack (type, position, angle, speed, param).
#pragma once

#include <vector>

#include "game/engine/enemy_bullets.h"

struct LoggedBullet {
  int type;
  double x, y, angle, speed;
  int param;
};

inline std::vector<LoggedBullet> LiveBulletLog() {
  std::vector<LoggedBullet> log;
  for (int i = 0; i < EnemyBulletCapacity; ++i) {
    if (enemyBullet.state[i] == 0) continue;
    log.push_back({enemyBullet.type[i], enemyBullet.x[i].Value(), enemyBullet.y[i].Value(),
                   enemyBullet.angle[i].Value(), enemyBullet.speed[i].Value(), enemyBullet.param[i]});
  }
  return log;
}

inline int CountBulletType(const std::vector<LoggedBullet>& log, int type) {
  int n = 0;
  for (const LoggedBullet& b : log) n += b.type == type ? 1 : 0;
  return n;
}
