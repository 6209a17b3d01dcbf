// The run state: the sides, pilots and devices of the run, its kind (arcade,
// practice, boss practice, the second loop) and the playback and recording
// flags. The front end fixes it when a run starts; play reads it.
#pragma once

#include <cstdint>

// The pilot of a side.
enum Pilot : int { Zozuve = 0, Zezu = 1, Zuro = 2 };
// The input device of a side.
enum InputDevice : int { Pad1 = 0, Pad2 = 1, Keyboard = 2 };

// The active sides are firstPlayer .. firstPlayer + playerCount - 1.
extern int playerCount;
extern int firstPlayer;
extern int startPlayerCount;  // copies made when the run starts
extern int startFirstPlayer;
extern int pilotOfSide[2];      // a Pilot per side
extern int sideInputDevice[2];  // an InputDevice per side
extern int keyboardTaken;       // 1 while the keyboard operates one side
extern int startStageIndex;     // the run's start selection; 7..9 the tutorials
extern int practiceRun;
extern int runThroughPractice;
extern int bossPractice;
extern int infiniteLives;
extern int extremeRules;
extern int secondLoop;
extern int continuesUsed;
// Per side, the best score reached in this game across continues.
extern int64_t bestGameScore[2];
// The stage code of the stage where the game's first continue was offered;
// 0 until then.
extern int firstContinueStageCode;

// Playback and recording.
extern int demoPlayback;
extern int replayPlayback;
extern int tutorialPlayback;  // odd while a tutorial replay is played
extern int recordingReplay;
extern int skipLaunchIntro;
extern int replayAbortPrompt;

// Number of pads in use (0..2), set by the title menu.
extern int padCount;
