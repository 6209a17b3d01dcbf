/*
 * Holds the storage and starting values of the run-state globals: one player from side 0, every
 * run-kind, playback and recording flag off, no pads counted.
 */
#include "game/core/run_state.h"

#include <cstdint>

int playerCount = 1;
int firstPlayer = 0;
int startPlayerCount = 0;
int startFirstPlayer = 0;
int pilotOfSide[2] = {0, 0};
// Both sides start on Pad1 and neither is on the keyboard.
int sideInputDevice[2] = {Pad1, Pad1};
int keyboardTaken = 0;
int startStageIndex = 0;
int practiceRun = 0;
int runThroughPractice = 0;
int bossPractice = 0;
int infiniteLives = 0;
int extremeRules = 0;
int secondLoop = 0;
int continuesUsed = 0;
int firstContinueStageCode = 0;
int64_t bestGameScore[2] = {0, 0};

int demoPlayback = 0;
int replayPlayback = 0;
int tutorialPlayback = 0;
int recordingReplay = 0;
int skipLaunchIntro = 0;
int replayAbortPrompt = 0;

int padCount = 0;
