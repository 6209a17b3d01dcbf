// Seams for playing a stage headless from its start to its hand-over: the
// ships stay in the game, and chosen enemy rows (the parts of the set pieces
// and bosses) are shot down by the players' own shots, so that they take
// their hits, die, score and explode as in play. Both are called before each
// frame of the driver.
#pragma once

#include <span>

#include "game/core/run_state.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/hud.h"
#include "game/engine/lock_on.h"
#include "game/engine/overlays.h"
#include "game/engine/player_shots.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/stage_clear.h"
#include "game/engine/stage_frame.h"

// Lives topped up to 2 and the ships invulnerable, on both sides.
inline void KeepShipsAlive() {
  for (int s = 0; s < SideCount; ++s) {
    player.invulnerableTimer[s] = 60;
    player.lives[s] = 2;
  }
}

// For each chosen row (at most ShotsPerRow) that is alive and holds a
// lock-on target: one lock-centre shot of the first active side is put live
// on the target's point, the point its lock shots aim at, where the row's own
// hit test of the frame finds it. The frame then runs as in play: the hit
// damages the row through the engine's hit tests and names the killer, the
// row's type destroys it and scores it. lockShotsAlive counts the shots too,
// for the rows run by a scene before its schedule recomputes it (as the
// lock shots of a side that keeps firing leave it from the frame before).
inline void DamageRows(std::span<const int> rows) {
  const int side = firstPlayer == 1 ? 1 : 0;
  int n = 0;
  for (const int row : rows) {
    if (n == ShotsPerRow) break;
    if (row < 0 || row >= EnemyCapacity || enemy.alive[row] <= 0) continue;
    const int t = enemy.lockOnTarget[row];
    if (!IsLockOnTarget(t)) continue;
    const int i = PlayerShotIndex(side + 2, 0, n++);
    playerShot.state[i] = 2;  // live, past its launch
    playerShot.x[i] = lockOnTarget.x[t];
    playerShot.y[i] = lockOnTarget.y[t];
    playerShot.angle[i] = Real(0);
    player.liveLockShots[side] = 1;
  }
  if (n > 0) lockShotsAlive = player.liveLockShots[0] + player.liveLockShots[1];
}

// The start of a seamed stage frame: the ships kept in the game and
// invulnerable, the chosen rows shot at, and the frame's shared values.
inline void BeginSeamedFrame(std::span<const int> rows) {
  KeepShipsAlive();
  for (int s = 0; s < SideCount; ++s) player.invulnerableTimer[s] = 1000000;
  DamageRows(rows);
  ComputeSharedFrameValues();
}

// The first row whose lock-on target lies outside -1 and the 40 targets
// (the boss's target after row 99 included), or -1 when every row's is in
// range. In the final sequence a laser bomber's row (80..89) keeps there the
// Mercurius missile row (90..93) it is linked to.
inline int RowWithWildLockOnTarget() {
  for (int row = 0; row <= EnemyCapacity; ++row) {
    const int t = enemy.lockOnTarget[row];
    if (stageNumber >= 6 && row >= 80 && row <= 89 && t >= 90 && t <= 93) continue;
    if (t != -1 && (t < 0 || t >= LockOnTargetCapacity)) return row;
  }
  return -1;
}

// The engine's steps that a stage driver runs after its enemies, in the
// drivers' order, for frames of a boss or set piece without its driver: the
// effects, the stage clear, the white overlay, the engine objects, the
// players, the white flash and the enemy bullets.
inline void RunEngineAfterEnemies() {
  if (explosionsActive > 0) UpdateExplosions();
  if (debrisActive > 0) UpdateDebris();
  if (sparksActive > 0) UpdateSparks();
  if (stageClearTimer > 0) UpdateStageClear();
  StepWhiteOverlay();
  RunEngineObjects();
  UpdatePlayers();
  StepWhiteFlash();
  if (enemyBulletsActive > 0) UpdateEnemyBullets();
}
