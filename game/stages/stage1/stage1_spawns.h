// Stage 1's spawns: the per-frame shared values that every schedule computes
// first, and the state of the carrier Levia (its timeline is bossAuxValue).
// RunStage1Schedule and UpdateLevia are declared with the driver.
#pragma once

#include "game/core/real.h"

// topMultiplier, lockShotsAlive, normalShotsAlive and scoreSeed from the
// players' state, before any spawn of the frame.
void ComputeSharedFrameValues();

// ---- The carrier Levia ----
// The ship's reference point (world); leviaY never changes after set-up.
// Its leftward drift is leviaSpeed (game/enemies/enemies.h).
extern Real leviaX;
extern Real leviaY;
// Aim angles kept between frames: the deck turrets' normal volley b + 2c
// (0..5), their Extreme volley b (0..1); on Extreme the fore gun 2..4 and
// the aft gun 5..7.
constexpr int LeviaAimCount = 8;
extern Real leviaGunAim[LeviaAimCount];

// The three target parts are rows LeviaTargetFirstRow + k (stage_state.h):
// k 0 the fore gun, 1 the aft gun, 2 the deck turrets.

// Timeline frames (bossAuxValue) of the carrier.
constexpr int LeviaBroachFrame = 40;     // jumps to LeviaRiseFrame
constexpr int LeviaRiseFrame = 100;
constexpr int LeviaArmFrame = 220;       // the parts are spawned
constexpr int LeviaLaunchFrame = 1240;   // the Serpent's launch set-up
constexpr int LeviaHandOverFrame = 1590; // the mid-boss takes over

// Zeroes the carrier's state (the object reset).
void ClearLeviaState();
