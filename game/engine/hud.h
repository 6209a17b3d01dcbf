// The head-up display.
#pragma once

#include "game/core/real.h"

// Vertical slide-in of the boss gauge in pixels (0..30); the frame-rate
// display and the join-in prompt move out of its way.
extern Real bossGaugeSlide;
