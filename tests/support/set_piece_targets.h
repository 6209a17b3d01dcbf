// The rows that the whole-stage runs and the whole-game test shoot down
// where a set piece has more parts than one volley of the seam reaches.
#pragma once

#include "game/engine/enemy_table.h"
#include "tests/support/stage_run_seams.h"

// Camelo, stage 3's mid-boss: its pieces, then its tower and core.
inline constexpr int kCameloPieces[] = {11, 12, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 18, 19, 13, 14, 15, 16, 82};
inline constexpr int kCameloLast[] = {17, 10};

inline bool CameloPiecesLeft() {
  for (const int row : kCameloPieces) {
    if (enemy.alive[row] > 0 && enemy.age[row] < 80000) return true;
  }
  return false;
}

// One volley at Camelo: at its pieces while any is left, else at its tower
// and core.
inline void ShootCamelo() {
  if (CameloPiecesLeft()) {
    DamageRows(kCameloPieces);
  } else {
    DamageRows(kCameloLast);
  }
}
