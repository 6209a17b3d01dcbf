// Stage 2: the face that the shell includes (the mode dispatch,
// the scene loaders and the two hubs: the object reset and the state digest).
#pragma once

class StateDigest;

// The mode handler: one frame per call.
void RunStage2();
// Clears every table and variable of this folder (part of ResetObjectTables).
void ClearStage2State();
// Adds every table and variable of this folder to the state digest.
void HashStage2State(StateDigest& digest);
// Loads the stage's pictures and music (the loading window first); with
// bossFightOnly 1 only those of its boss fight.
void LoadStage2Assets(int bossFightOnly);
