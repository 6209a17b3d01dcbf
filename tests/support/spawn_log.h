// The spawn schedules' logs of started rows: before each frame the screen is
// emptied and every field a start may write is marked, so that a log line
// tells a written value from one the start left alone.
#pragma once

#include <cstdio>
#include <string>

#include "game/core/upcalls.h"
#include "game/enemies/enemies.h"
#include "game/engine/enemy_table.h"

// The mark of a field no start has written.
constexpr int kUnwritten = -7777;

// No enemy on screen: the object tables reset, then every row's age,
// lock-on target, position, heading and speed and the small enemies' and
// RoadRunners' route times marked (a start writes age 0 and lock-on -1).
inline void EmptyScreenWithMarks() {
  ResetObjectTables();
  for (int row = 0; row < EnemyCapacity; ++row) {
    enemy.age[row] = 55;
    enemy.lockOnTarget[row] = 7;
    enemy.x[row] = enemy.y[row] = enemy.heading[row] = enemy.speed[row] = Real(kUnwritten);
  }
  for (int& t : smallEnemy.routeTime) t = kUnwritten;
  for (int& t : roadRunnerRouteTimer) t = kUnwritten;
}

// A real field as logged: "-" when unwritten, else ten significant digits.
inline std::string LoggedField(Real v) {
  if (v.Value() == kUnwritten) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", v.Value());
  return text;
}
// An integer field as logged.
inline std::string LoggedField(int v) { return v == kUnwritten ? std::string("-") : std::to_string(v); }
