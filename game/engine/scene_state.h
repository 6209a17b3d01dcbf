// The stage-level state that every stage shares: the camera and layers, the
// values every spawn schedule computes first in a frame, the scene flags and
// the set-piece tables.
#pragma once

#include "game/core/play_values.h"  // scoreSeed, topMultiplier
#include "game/core/real.h"

// Camera, scroll and layers (pixels; y grows downwards). Play-field
// x = world x - cameraX, play-field y = world y - cameraY.
extern Real scrollX;
extern Real scrollY;
extern Real cameraX;
extern Real cameraY;
extern Real sceneryX;
extern Real sceneryY;
extern Real secondLayerX;
extern Real secondLayerY;
extern Real thirdLayerX;
extern Real thirdLayerY;

// The stage's second timeline.
extern int sceneSubFrame;

// Computed first in every frame by each spawn schedule, after scoreSeed and
// topMultiplier: the sums of both sides' live shot flags.
extern int normalShotsAlive;
extern int lockShotsAlive;

extern int dynamicRank;        // the hidden difficulty counter, never below 0
extern int stageEventFlag;     // each stage's own set-piece flag; the tutorial's text page
extern int sceneStopped;       // 1 from stage-clear frame 80: the drivers stop the scene
extern int largeEnemyPresent;  // 1 while a large enemy type or a boss has a live row

// A tutorial enemy freezes the picture: tutorialFreezeTimer 1 requests it,
// tutorialFreezeLength is its length in frames.
extern int tutorialFreezeTimer;
extern int tutorialFreezeLength;

// Effects that only the simplest effect level would drop; there is no such
// setting, so they always run.
constexpr int minimalEffects = 0;

// The set-piece tables: each user owns fixed index ranges.
constexpr int SetPieceCapacity = 120;
struct SetPieceParticleTable {
  int timer[SetPieceCapacity];  // 0 free, else the owner's animation step
  Real x[SetPieceCapacity];     // world position
  Real y[SetPieceCapacity];
  Real angle[SetPieceCapacity];
  Real speed[SetPieceCapacity];
};
extern SetPieceParticleTable setPieceParticle;
// Also the store of the boss burst's pieces (entries 100..119).
struct SetPieceEffectTable {
  int timer[SetPieceCapacity];  // 0 free, else the age
  Real x[SetPieceCapacity];     // screen or world x, as the owner fixes
  Real y[SetPieceCapacity];     // world y
  Real angle[SetPieceCapacity];
  Real speed[SetPieceCapacity];
};
extern SetPieceEffectTable setPieceEffect;

// Zeroes the scene state that the object reset clears: camera and layers,
// sceneSubFrame, scoreSeed, the shot sums, stageEventFlag, sceneStopped,
// largeEnemyPresent, the tutorial freeze and both set-piece tables (not
// dynamicRank or topMultiplier, which belong to the run reset).
void ClearSceneState();
