// The frame phases: sceneFrame's remainders, computed once at the start of
// every play frame and read by the fire gates, animations and hashes.
#pragma once

// Each is sceneFrame mod n, the remainder truncating toward zero (so a
// negative sceneFrame, which play never has, gives a negative remainder).
extern int framePhase3;
extern int framePhase4;
extern int framePhase5;
extern int framePhase6;
extern int framePhase7;
extern int framePhase8;
extern int framePhase10;
extern int framePhase12;
extern int framePhase16;
extern int framePhase20;
extern int framePhase24;
extern int framePhase32;
extern int framePhase40;
extern int framePhaseHalf4;  // framePhase4 / 2: 0, 0, 1, 1

// Frames until the shot-hit sound may play again (the shots set 4 after it).
extern int hitSoundCooldown;

// Recomputes every frame phase from sceneFrame.
void UpdateFramePhases();

// Zeroes every frame phase (the run reset).
void ClearFramePhases();
