// The banner of the attract sequence's demo replays: an animated caption
// across the middle of the screen, a fade-in from black, and the end of the
// demo after 3800 frames.
#pragma once

#include "kit/kit.h"

// 0 = no banner; the attract sequence sets 1 when a demo starts.
extern int demoBannerFrame;
// "demo1.png" (colour key red), loaded by the attract sequence the first time
// a demo starts: eight captions 518 x 34 stacked from y 0, the band at y 272.
extern KitImageHandle demoBannerImage;

// Called by the drivers of stages 1 to 3 whenever demoBannerFrame +
// playbackExitFade > 0; draws and counts only while demoBannerFrame >= 1.
void DrawDemoBanner();
