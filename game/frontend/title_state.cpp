// The state of the title scenes.
#include "game/frontend/title_state.h"

// Starts at 0 and is never reset by ClearReplayListState.
int demoIndex = 0;

// At program start the menu opens on Arcade.
int titleMenuCursor = TitleArcade;
int menuRowGlow[TitleMenuRowCount] = {};
CursorTrailTable cursorTrail;

int rankingRowY[RankingRowCount] = {};
int rankingScroll[5] = {};
int rankingDigits[RankingRowCount][RankingDigitCount] = {};

int recordsPage = 0;
// Starts at the lower end of its 3..5 range.
int recordsPageCount = 3;
int rankingRowCursor[5] = {};
int rankingReplayIndex[RankingRowCount][5] = {};
int recordsListCount = 0;
int recordsMoveCooldown = 0;
// Starts at the lower end of its 185..254 range.
int detailPanelHeight = 185;
int recordsFadeIn = 0;

int replayListCursor = 0;
int replayListTop = 0;
Real replayRowY[ReplaySlotCount];
Real replayRowShift[ReplaySlotCount];
Real replayHighlightY;
Real replayHighlightAnchor;
int recordsDialog = NoDialog;
int dialogTimer = 0;
int dialogChoice = 0;
int dialogOptionCount = 0;
int openedFromRanking = 0;
int returnPage = 0;
int playbackStartFade = 0;

// Both sides start at 8, meaning no new ranking entry.
int rankPosition[2] = {8, 8};

// Resets only the replay list and its dialog. recordsPage, the ranking cursors, rankingReplayIndex
// and rankPosition keep their values.
void ClearReplayListState() {
  replayListCursor = 0;
  replayListTop = 0;
  for (int k = 0; k < ReplaySlotCount; ++k) {
    replayRowY[k] = Real(0);
    replayRowShift[k] = Real(0);
  }
  replayHighlightY = Real(0);
  replayHighlightAnchor = Real(0);
  recordsDialog = NoDialog;
  dialogTimer = 0;
  dialogChoice = 0;
  dialogOptionCount = 0;
  openedFromRanking = 0;
  returnPage = 0;
  playbackStartFade = 0;
}
