// The stage-2 ground fortress: an armoured emplacement in row 19 that the
// second half scrolls past twice. The schedule fills the row (alive 1, age 0,
// lockOnTarget -1, pattern 0 or 1, x = cameraX + 640 and y = sceneryY + 289
// or - 4, both truncated first) and raises stage2FortressActive; the driver
// calls UpdateStage2Fortress while that flag is above 0. The fortress lowers
// the flag itself once it has scrolled out on the left.
#pragma once

#include "game/stages/stage2/stage2_parts.h"

// One frame of the fortress: lock-on, hits, destruction with its scripted
// explosions, sound and smoke, the sprite and its foreground piece.
void UpdateStage2Fortress();
