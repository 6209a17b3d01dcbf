// The final sequence after stage 5 and the extra boss: the face that the
// shell includes (the mode dispatch, the scene loaders and the two hubs: the
// object reset and the state digest).
#pragma once

class StateDigest;

// The mode handler: one frame per call.
void RunFinalSequence();
// Clears every table and variable of this folder (part of ResetObjectTables).
void ClearEndingState();
// Adds every table and variable of this folder to the state digest.
void HashEndingState(StateDigest& digest);
// Loads the final sequence's pictures and music (the loading window first);
// those of the extra boss only with withExtraBoss 1.
void LoadFinalSequenceAssets(int withExtraBoss);
