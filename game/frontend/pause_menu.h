// The pause menu (game mode PauseMenu) over the frozen frame, and the yes/no
// panel that stops a replay's playback.
#pragma once

// The rows of the pause menu.
enum PauseRow : int { ResumeRow = 0, RestartRow = 1, LeaveRow = 2 };

// Menu state, set on the menu's first frame (overlayFrame 1). The abort
// prompt shares the cursor and the row count.
extern int pauseCursor;            // the highlighted row (bossDefeated..2); yes 0 / no 1 in the abort prompt
extern int pauseRowCount;          // rows of the current panel
extern int pauseRowTimer;          // row-list animation and input gate
extern int pauseConfirmTimer;      // yes/no panel animation and input gate; 0 closed
extern int pauseConfirmOpen;       // 1 while the yes/no panel takes the input
extern int pauseConfirmCursor;     // 0 yes, 1 no
extern int pauseResumeCount;       // frames since a resume was asked for; the menu closes at 19
extern int pauseResumeRequested;   // 1 once resume was chosen
extern int pauseHighScoreUpdated;  // 1 when this visit raised a practice high score

// Clears the menu state above.
void ClearPauseMenuState();
