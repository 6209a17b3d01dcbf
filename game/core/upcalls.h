// The calls up: the few entry points that a floor of the game calls and a
// floor above it defines. Every other call goes down (kit < core < engine <
// enemies < stages, ending, front end < shell); where a lower floor hands
// control up it either sets the state the floor above reads (gameMode, for
// the next scene) or calls one of these.
#pragma once

// ---- The resets of the game state (defined by the shell, which knows every
// table). Each stores constants and nothing else (ResetFrontEndState also
// closes the replay stream); each table of the game is cleared by the reset
// of its level.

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

// ---- Scene changes (defined by the shell).

// The soft-reset sequence; the caller sets gameMode to Attract after it.
void SoftReset();
// Enters the pause menu over a capture of the current frame.
void EnterPauseMenu();
// Loads the pictures and music of the scene that plays in mode (Stage1 ..
// Stage5, FinalSequence or Tutorial; nothing for any other mode), through
// the loader of the folder that owns them. variant is bossFightOnly for a
// stage and withExtraBoss for the final sequence.
void LoadSceneAssets(int mode, int variant);

// ---- The front end.

// One frame of the front end's yes/no panel over a running replay (while
// replayPlayback and replayAbortPrompt are above 0); a confirmed yes sets
// playbackExitFade 2. Play's supervision runs it at the end of its step.
void RunReplayAbortPrompt();
