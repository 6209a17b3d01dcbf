// Stage 4: the face that the mode dispatch and the two hubs (the object
// reset and the state digest) include.
#pragma once

class StateDigest;

// The mode handler: one frame per call.
void RunStage4();
// Clears every table and variable of this folder (part of ResetObjectTables).
void ClearStage4State();
// Adds every table and variable of this folder to the state digest.
void HashStage4State(StateDigest& digest);
