// The stage-1 mid-boss Serpent: the fight (row 10), its body (motion,
// drawing and the roe launch; the carrier Levia runs it during the launch)
// and its roe (rows 20 to 39).
#pragma once

#include "game/core/real.h"
#include "game/stages/stage1/stage1_parts.h"

// One frame of the fight (while midBossActive is up) and of the roe (while
// dronesActive is up).
void UpdateSerpent();
void UpdateSerpentRoe();

// ---- The body's motion and look (set at setPieceTimer 0) ----
extern Real serpentX;        // screen x of the reference point
extern Real serpentY;        // world y of the reference point
extern Real serpentHeading;  // direction of flight, radians
extern Real serpentSpeed;    // pixels a frame along the heading
extern int serpentExhaust;   // length counter of the engine flames
extern int serpentFinAdjusting;  // 1 while the fins follow a change of the horizontal velocity
extern Real serpentVelocityX;    // the horizontal velocity the fins were last set for
extern Real serpentFinFore;      // fore fin, flames 1 and 3
extern Real serpentFinAft;       // aft fin, flame 2

// ---- The fight ----
extern Real serpentTargetHeading;  // the heading the Serpent turns toward
extern Real serpentAim;            // aim of the stream volleys, kept between bullets

constexpr int SerpentRow = BossCoreRow;
constexpr int SerpentTimeLimit = 1830;
constexpr int SerpentHandOverTime = 350;  // setPieceTimer when the fight takes over from the carrier

// ---- The roe ----
// Extra depth of each roe's water line below world y 390, set at the launch.
extern int roeWaterLevel[RoeCount];

// One frame of the body: launch script, fins, drawing, motion, roe launch,
// setPieceTimer + 1. Called by the carrier during the launch and by the
// fight until death frame 75.
void UpdateSerpentBody();
