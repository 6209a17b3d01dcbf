// The game's mode and frame counters, shared by every scene, and the few
// values of the program's start that the main loop keeps.
#pragma once

#include <cstdint>

#include "kit/kit.h"

// The scene whose handler runs each pass of the main loop.
enum GameMode : int {
  Attract = 0,
  StartScreen = 1,
  PilotSelect = 2,
  Records = 3,
  Options = 4,
  PracticeMenu = 5,
  GameOver = 6,
  EndOfGame = 7,
  PauseMenu = 8,
  ContinueCountdown = 9,
  Stage1 = 10,
  Stage2 = 11,
  Stage3 = 12,
  Stage4 = 13,
  Stage5 = 14,
  FinalSequence = 15,
  SecondLoopInterlude = 16,
  Tutorial = 17,
};

// Number of GameMode values (0..17).
constexpr int GameModeCount = 18;

extern int gameMode;          // a GameMode; values outside 1..17 run the attract sequence
// The mode that plays stage number n: Stage1..Stage5 for 1..5, the final
// sequence for 6 and for 7 (the extra boss destroyed in it); Attract for any
// other number.
int PlayModeOfStage(int n);
extern int stageNumber;       // 0 outside play, 1..5 stages, 6 final sequence, 7 extra boss destroyed
extern int sceneFrame;        // frame counter of the current handler
extern int playFrame;         // the gameplay clock
extern int quitRequested;     // > 0 ends the program at the end of the pass
extern int playbackExitFade;  // exit counter of demo and replay playback; 61 soft-resets
extern int flipCounter;       // presentation counter of the 30-fps setting
extern int ownFramePacing;    // 1: full screen without vertical-blank waiting
extern int overlayFrame;      // frame counter of the pause menu and other overlays
extern int frontEndFrame;     // the front end's scene counter; 0 when play hands over to a scene
extern int continueFrame;     // the continue countdown's counter; 0 when play hands over to it

// A 640x480 image that receives copies of the screen (made at start).
extern KitImageHandle screenCaptureImage;

// The window caption and the key of the data archives (the build setting
// SKARNEL_ARCHIVE_KEY).
extern const char* const WindowCaption;
extern const char* const ArchiveKey;
extern int sceneAuxCounter;   // auxiliary scene counter (the final sequence's steering phase, menu exits)
