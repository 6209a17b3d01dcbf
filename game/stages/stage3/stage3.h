// Stage 3: the face that the shell includes (the mode dispatch,
// the scene loaders and the two hubs: the object reset and the state digest).
#pragma once

class StateDigest;

// The mode handler: one frame per call.
void RunStage3();
// Clears every table and variable of this folder (part of ResetObjectTables).
void ClearStage3State();
// Adds every table and variable of this folder to the state digest.
void HashStage3State(StateDigest& digest);
// Loads the stage's pictures and music (the loading window first); with
// bossFightOnly 1 only those of its boss fight.
void LoadStage3Assets(int bossFightOnly);
