// The stage-level state that every stage shares. Each piece is declared once
// with its owner; this header gathers them for the stages:
// - the active flag of each enemy type (game/engine/enemy_types.h) and the
//   fixed rows of the EnemyTable (game/engine/enemy_table.h, the row ranges
//   of each type in game/enemies/enemies.h);
// - the boss state (game/engine/boss_state.h);
// - the camera and layers, the per-frame shared values, dynamicRank,
//   stageEventFlag, sceneStopped and the set-piece tables
//   (game/engine/scene_state.h);
// - the overlay triggers (game/engine/overlays.h);
// - the frame counters and the pause lockout overlayFrame
//   (game/core/game_state.h).
// The object reset clears all of it except bossCounters, dynamicRank and
// topMultiplier.
#pragma once

#include "game/core/game_state.h"
#include "game/engine/boss_state.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/overlays.h"
#include "game/engine/scene_state.h"

// Rows of the EnemyTable with a stage-wide role.
constexpr int BossCoreRow = 10;         // the core of the boss or mid-boss
constexpr int BossPartFirstRow = 11;    // its parts: rows 11 to 19
constexpr int BossPartLastRow = 19;
