// The tutorials: three recorded demonstrations with explanatory text pages,
// their spawn schedule, range displays and overlays.
#pragma once

#include "game/core/real.h"
#include "kit/kit.h"

// The arrow request of the current tutorial frame (cleared every frame).
struct TutorialPointerRequest {
  int on;
  Real x;
  Real y;
  Real angle;
};
extern TutorialPointerRequest tutorialPointer;
// The controller diagram requested for the current frame, 0 = none.
extern int tutorialDiagram;

constexpr int TutorialFirstStageIndex = 7;  // startStageIndex of tutorial 1
constexpr int TutorialClosingFrame = 100000;  // sceneFrame from which the tutorial closes

// "Tutorial.png": the tutorial's own picture, loaded by its loader.
extern KitImageHandle tutorialImage;
// Loads the tutorial's pictures and music (the loading window first).
void LoadTutorialAssets();

// The game path of the tutorial replay of startStageIndex 7..9; null outside.
const char* TutorialReplayPath(int stageIndex);

// One spawn schedule frame of tutorial t (0..2) with its range displays.
void RunTutorialSchedule(int t);
// The text pages of tutorial t: draws, advances, sets the requests.
void DrawTutorialText(int t);
// The arrow centred on (x, y), turned by angle (0 points right).
void DrawTutorialPointer(Real x, Real y, Real angle);
// The pad diagram with button k (1..4 dropping, 11..14 bouncing) or the
// direction arrows (5).
void DrawControllerDiagram(int k);
// The plain scrolling background of the tutorial scene.
void DrawTutorialBackdrop();
