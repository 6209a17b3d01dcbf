// The four resets of the game state. Each stores constants and nothing else
// (ResetFrontEndState also closes the replay stream); each table of the game
// is cleared by the reset of its level.
#pragma once

// Empties every object table and the per-stage engine state: before every
// stage, at every scene change that starts or abandons play, and in every
// reset sequence.
void ResetObjectTables();
// Prepares a run (a new game or the second loop).
void ResetRunState();
// Prepares a new game; ends with ResetRunState.
void ResetNewGame();
// The way back to the front end: closes the replay stream, clears playback,
// recording, keyboard and menu state, the replay list and the stage number.
void ResetFrontEndState();
