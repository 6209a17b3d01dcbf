// The continue countdown: the panel over the frozen screen after every side
// of an arcade run is out, counting from 9 to 0.
#pragma once

#include "game/core/real.h"

// Digits already passed, 0..10; the digit shown is 9 - continueCount.
extern int continueCount;
// The scale of the current digit, kept for the last digit's fade.
extern Real continueDigitScale;
