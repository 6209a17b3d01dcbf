// Stage 4: the face that the shell includes (the mode dispatch,
// the scene loaders and the two hubs: the object reset and the state digest).
#pragma once

class StateDigest;

// The mode handler: one frame per call.
void RunStage4();
// Clears every table and variable of this folder (part of ResetObjectTables).
void ClearStage4State();
// Adds every table and variable of this folder to the state digest.
void HashStage4State(StateDigest& digest);
// Loads the stage's pictures and music (the loading window first); with
// bossFightOnly 1 only those of its boss fight.
void LoadStage4Assets(int bossFightOnly);
