// The final sequence after stage 5 and the extra boss: the face that the mode dispatch and the two hubs (the object
// reset and the state digest) include.
#pragma once

class StateDigest;

// The mode handler: one frame per call.
void RunFinalSequence();
// Clears every table and variable of this folder (part of ResetObjectTables).
void ClearEndingState();
// Adds every table and variable of this folder to the state digest.
void HashEndingState(StateDigest& digest);
