// The carrier Levia, stage 1's set piece before the mid-boss: its state and
// its update entry (run while stageEventFlag is up; its timeline is
// bossAuxValue).
#pragma once

#include "game/core/real.h"
#include "game/stages/stage1/stage1_parts.h"

// The ship's reference point (world); leviaY never changes after set-up.
// Its leftward drift is leviaSpeed (game/enemies/enemies.h).
extern Real leviaX;
extern Real leviaY;
// Aim angles kept between frames: the deck turrets' normal volley b + 2c
// (0..5), their Extreme volley b (0..1); on Extreme the fore gun 2..4 and
// the aft gun 5..7.
constexpr int LeviaAimCount = 8;
extern Real leviaGunAim[LeviaAimCount];

// The three target parts are rows LeviaTargetFirstRow + k (stage1_parts.h):
// k 0 the fore gun, 1 the aft gun, 2 the deck turrets.

// Timeline frames (bossAuxValue) of the carrier.
constexpr int LeviaBroachFrame = 40;     // jumps to LeviaRiseFrame
constexpr int LeviaRiseFrame = 100;
constexpr int LeviaArmFrame = 220;       // the parts are spawned
constexpr int LeviaLaunchFrame = 1240;   // the Serpent's launch set-up
constexpr int LeviaHandOverFrame = 1590; // the mid-boss takes over

// One frame of the carrier.
void UpdateLevia();
