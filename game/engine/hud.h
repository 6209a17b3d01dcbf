// The head-up display and the boss gauge.
#pragma once

#include <cstdint>

#include "game/core/play_values.h"
#include "game/core/real.h"
#include "game/engine/boss_state.h"

// bossGaugeSlide, the boss gauge's slide-in: game/core/play_values.h.
// 0.4..1.0, factor on every alpha of the gauge; no reset touches it.
extern Real bossGaugeOpacity;

// Draws the head-up display and keeps its rules of play: the score cap,
// the extends, the bounds and wear of bulletBasePoints, the gauge timeline.
void DrawHud();

// The two scores at which a side gains an extra life, for the difficulty
// and practice settings in force.
struct ExtendPair {
  int64_t first;
  int64_t second;
};
ExtendPair CurrentExtendThresholds();
// The wear of the side's bulletBasePoints during a boss fight (1 every 30
// frames) and its bounds 100..1000.
void ApplyBasePointRules(int side);
