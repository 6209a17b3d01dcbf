// The pieces of the stage-1 scene: the scroll speed, the camera, the music
// fade, the background and the launch cinematic.
#pragma once

#include "game/core/real.h"

// The scroll speed of stage frame f with boss counter c (element 1 of
// bossCounters) while the boss runs (bossRunning above 0).
Real Stage1ScrollSpeed(int f, int c, int bossRunning);
// The stage-1 track's volume (0..255) at stage frame f of the fade
// (6240 < f < 6460) for the music volume setting v (0..100).
int Stage1MusicFadeVolume(int f, int v);
// Sets cameraX from scrollX and cameraY from the sides' positions at stage
// frame f.
void UpdateStage1Camera(int f);
// The background layers of the sea stage at stage frame f.
void DrawStage1Background(int f);

// The launch cinematic. The opening views (the backdrop, the cloud deck, the
// carrier aircraft, the sun, the birds and the narration), before the
// background layers.
void RunStage1OpeningViews();
// The craft's launch from the carrier and the sky effects, over the
// background layers.
void RunStage1Launch();
// 1 when one player plays Zuro (element 3 of bossCounters during the opening).
int Stage1ZuroVariant();
// Where craft k (a pilot) flies to by stage frame 420.
void Stage1CraftTarget(int craft, Real* x, Real* y);
