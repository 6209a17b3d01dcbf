// Polling of the keyboard and the two pads into hold counters: 0 released,
// n = held for n frames ("pressed" means a counter equal to 1).
#pragma once

#include "game/core/settings.h"

struct KeyboardState {
  int upFrames;
  int downFrames;
  int rightFrames;
  int leftFrames;
  int enterFrames;
  int xFrames;
  int zFrames;
  int spaceFrames;
};
extern KeyboardState keyboardState;

struct PadState {
  int upFrames;
  int downFrames;
  int rightFrames;
  int leftFrames;
  int actionFrames[ControlActionCount];  // per ControlAction, through keyConfig
  int lastButton;  // 0, or the highest pressed button 0..9 plus 1
};
extern PadState padState[2];


// Samples the keyboard and both pads once per frame.
void PollInput();
