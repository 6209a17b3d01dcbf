// The frame phases: the common remainders of sceneFrame, once a frame.
#include "game/engine/frame_phases.h"

#include "game/core/game_state.h"
#include "game/core/intmath.h"

// Reads sceneFrame once and derives every phase from that copy, so all phases agree within a
// frame; with sceneFrame 45, framePhase4 is 1, framePhase8 is 5 and framePhase40 is 5.
void UpdateFramePhases() {
  const int f = sceneFrame;
  framePhase3 = ModTrunc(f, 3);
  framePhase4 = ModTrunc(f, 4);
  framePhase5 = ModTrunc(f, 5);
  framePhase6 = ModTrunc(f, 6);
  framePhase7 = ModTrunc(f, 7);
  framePhase8 = ModTrunc(f, 8);
  framePhase10 = ModTrunc(f, 10);
  framePhase12 = ModTrunc(f, 12);
  framePhase16 = ModTrunc(f, 16);
  framePhase20 = ModTrunc(f, 20);
  framePhase24 = ModTrunc(f, 24);
  framePhase32 = ModTrunc(f, 32);
  framePhase40 = ModTrunc(f, 40);
  framePhaseHalf4 = framePhase4 / 2;
  // The cooldown counts down one step per call and stops at zero, so a value of 4 allows the sound
  // again after four calls.
  if (hitSoundCooldown > 0) hitSoundCooldown -= 1;
}
