// Frame pacing and the frame-rate meter: the length of a frame is the game's
// clock.
#pragma once

extern int targetFps;           // the rate PaceFrame paces to (at most 60, 59 with thirtyFps)
extern int requestedFps;        // the rate slow-motion code asks for
extern int lastPaceTime;        // kit clock (ms) at the end of the last PaceFrame
extern int fpsFrameCount;       // frames of the current meter sample
extern int fpsSampleStart;      // kit clock at the start of the sample
extern int fpsSampleCountdown;  // countdown to the end of the sample
extern int fpsTenths;           // last measured rate in tenths of a frame a second

// Waits out the rest of the frame and sets lastPaceTime.
void PaceFrame();
// Moves targetFps one step toward rate: down at once, up by 1 on three
// frames in four (every other frame on Extreme).
void StepTargetFps(int rate);
// requestedFps = targetFps = 60 and a new frame-rate sample.
void ResetFramePacing();
// Once per pass: measures the rate reached.
void UpdateFpsMeter();
// Draws the measured rate when showFps is set: side 0 at the top (stages),
// side 1 at the bottom right (front end).
void DrawFpsDisplay(int side);
