// Stage 1: the face that the mode dispatch and the two hubs (the object
// reset and the state digest) include.
#pragma once

class StateDigest;

// The mode handler: one frame per call.
void RunStage1();
// Clears every table and variable of this folder (part of ResetObjectTables).
void ClearStage1State();
// Adds every table and variable of this folder to the state digest.
void HashStage1State(StateDigest& digest);
