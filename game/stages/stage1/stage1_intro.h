// The pieces of the stage-1 opening overlay, for the overlay itself and its
// tests.
#pragma once

#include "game/core/real.h"

// The lens flare's intensity on sub-frame s (0: nothing drawn).
Real Stage1FlareIntensity(int s);
// A window's growth in percent at stage frame f: opening until openEnd,
// closing from closeStart (the window shows from openEnd - 12 on).
int Stage1WindowGrowth(int f, int openEnd, int closeStart);

// The difficulty label of window A: width and source corner in "config_tex.png".
struct Stage1DifficultyLabel {
  int width;
  int srcX;
  int srcY;
};
Stage1DifficultyLabel Stage1DifficultyLabelOf();
// The run's value labels of window B: the source corners in "serif2.png" and
// the window's offset o.
struct Stage1RunLabels {
  int firstX;
  int firstY;
  int secondX;
  int secondY;
  int offset;
};
Stage1RunLabels Stage1RunLabelsOf();
