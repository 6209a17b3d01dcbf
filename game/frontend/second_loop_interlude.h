// The interlude before the second loop: a picture that opens like a shutter,
// five pages of operator messages, then the run restarts at stage 1 on Very
// Hard with counter-fire.
#pragma once

#include "kit/kit.h"

// The closing starts when sceneFrame jumps to InterludeClosingFrame; the
// second loop begins when it reaches InterludeEndFrame.
constexpr int InterludeClosingFrame = 100000;
constexpr int InterludeEndFrame = 100051;
// A message page's frame counter (sceneSubFrame) jumps here when the page's
// time is up.
constexpr int InterludePageDoneFrame = 20000;
constexpr int InterludePageCount = 5;

extern int interludePage;               // 0..4 the page shown; 5 all done
extern KitImageHandle interludeImage;   // "Round2.png": picture and shutter pieces

// The message window and its pages, once per interlude frame: advances
// sceneSubFrame and interludePage and may start the closing.
void DrawInterludeMessages();
