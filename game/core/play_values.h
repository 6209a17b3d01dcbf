// The play values that core's own services read beside the engine that keeps
// them: the screen shake (bossDefeated, scoreSeed, topMultiplier), the flash
// and darkened sprite draws (bossFightActive, setPieceTimer), the frame-rate
// display (bossGaugeSlide) and the stage loader's wash of the screen
// (stageClearTimer). Declared here, on the lowest floor that reads them; the
// engine's headers of their owners (boss state, stage clear, scene, head-up
// display) include this one.
#pragma once

#include "game/core/real.h"

// The boss state.
extern int setPieceTimer;  // frames since the current boss or set piece began
extern int bossDefeated;   // 1 once the current boss is destroyed

// The stage-clear counter: 1 when a boss's death sequence ends, 10048 when
// the stage is left; 0 while no stage clear runs. Not touched by the object
// reset; the next stage's scene sets 0 at its hand-over.
extern int stageClearTimer;
// 1 from the start of a boss fight until the boss is destroyed.
extern int bossFightActive;

// Computed first in every frame by each spawn schedule: the low 32 bits of
// the two sides' scores added, and the integer part of the larger
// Player.bulletBasePoints.
extern int scoreSeed;
extern int topMultiplier;

// Vertical slide-in of the boss gauge in pixels (0..30); the frame-rate
// display and the join-in prompt move out of its way.
extern Real bossGaugeSlide;
