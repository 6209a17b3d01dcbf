// Stage 2: the face that the mode dispatch and the two hubs (the object
// reset and the state digest) include.
#pragma once

class StateDigest;

// The mode handler: one frame per call.
void RunStage2();
// Clears every table and variable of this folder (part of ResetObjectTables).
void ClearStage2State();
// Adds every table and variable of this folder to the state digest.
void HashStage2State(StateDigest& digest);
