// Storage of the frame phases.
#include "game/engine/frame_phases.h"

int framePhase3 = 0;
int framePhase4 = 0;
int framePhase5 = 0;
int framePhase6 = 0;
int framePhase7 = 0;
int framePhase8 = 0;
int framePhase10 = 0;
int framePhase12 = 0;
int framePhase16 = 0;
int framePhase20 = 0;
int framePhase24 = 0;
int framePhase32 = 0;
int framePhase40 = 0;
int framePhaseHalf4 = 0;
int hitSoundCooldown = 0;

// Only the phases are reset here; hitSoundCooldown keeps its value. The next UpdateFramePhases
// call rebuilds every phase from sceneFrame in any case.
void ClearFramePhases() {
  framePhase3 = framePhase4 = framePhase5 = framePhase6 = framePhase7 = framePhase8 = 0;
  framePhase10 = framePhase12 = framePhase16 = framePhase20 = framePhase24 = framePhase32 = 0;
  framePhase40 = framePhaseHalf4 = 0;
}
