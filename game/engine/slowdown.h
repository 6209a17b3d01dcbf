// The Extreme slowdown and the join-in of a second player.
#pragma once

// -1..30: heavy frames counted on Extreme; steers requestedFps.
extern int slowdownLoad;

// Join-in state per side.
extern int joinPromptTimer[2];  // 0 idle; 1..2014 joining not possible; 10000..10114 possible again
extern int joinSelectTimer[2];  // 0 no pick; 1..599 the pilot pick of a joining side is open
extern int joinCursor[2];       // pilot 0..2 under the cursor of the pick

// Counts down the pause lockout (overlayFrame), runs the slowdown, the join
// requests and the pilot pick, and the replay-abort prompt.
void UpdateSlowdownAndJoinIn();

// Zeroes slowdownLoad and the join-in state (the object reset).
void ClearSlowdownAndJoinIn();
