// Stage 3: the face that the mode dispatch and the two hubs (the object
// reset and the state digest) include.
#pragma once

class StateDigest;

// The mode handler: one frame per call.
void RunStage3();
// Clears every table and variable of this folder (part of ResetObjectTables).
void ClearStage3State();
// Adds every table and variable of this folder to the state digest.
void HashStage3State(StateDigest& digest);
