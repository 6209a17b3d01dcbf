// The state of the title scenes: the attract sequence, the title menu, the
// ranking board, and the records screen with its replay list.
#pragma once

#include "game/core/real.h"
#include "game/engine/replay.h"

// Attract sequence --------------------------------------------------------

// The demo played next, 1..3; 0 at program start. No reset clears it.
extern int demoIndex;

// Title menu --------------------------------------------------------------

// The rows of the title menu.
enum TitleMenuItem : int {
  TitleArcade = 0,
  TitlePractice = 1,
  TitleRecords = 2,
  TitleOptions = 3,
  TitleExit = 4,
};
constexpr int TitleMenuRowCount = 5;

// The chosen row (a TitleMenuItem), kept from visit to visit.
extern int titleMenuCursor;
// Highlight level of each title menu row, 0..13; the records screen counts
// its header's level in entry 2 without a limit.
extern int menuRowGlow[TitleMenuRowCount];

// The sparkling cursor of the title menu: entry 0 the head, 1..15 three arms
// of five elements, 20..59 sparks (free while age is 0).
constexpr int CursorTrailCapacity = 60;
struct CursorTrailTable {
  Real x[CursorTrailCapacity];
  Real y[CursorTrailCapacity];
  int age[CursorTrailCapacity];
  int cell[CursorTrailCapacity];
  Real speed[CursorTrailCapacity];
  Real angle[CursorTrailCapacity];
};
extern CursorTrailTable cursorTrail;

// Ranking display, shared by the ranking board and the records screen -----

constexpr int RankingRowCount = 8;
constexpr int RankingDigitCount = 10;
// The current y of each row (the records screen uses entry 0 for the page).
extern int rankingRowY[RankingRowCount];
// The first entry in view, per category.
extern int rankingScroll[5];
// The decimal digits of each shown score, digit j the 10^j place.
extern int rankingDigits[RankingRowCount][RankingDigitCount];

// Records screen -----------------------------------------------------------

constexpr int ReplayListPage = 10;
extern int recordsPage;           // 0..4 a ranking page, ReplayListPage the list
extern int recordsPageCount;      // ranking pages shown: 3..5
extern int rankingRowCursor[5];   // the selected entry of each ranking page
// The ReplayList row that recorded each ranking entry, -1 none;
// [position][category].
extern int rankingReplayIndex[RankingRowCount][5];
extern int recordsListCount;      // rows of the current page
extern int recordsMoveCooldown;   // frames since a move, counting down
extern int detailPanelHeight;     // 185..254
extern int recordsFadeIn;         // frames since the screen was entered

// Replay list and its dialog ------------------------------------------------

enum RecordsDialog : int { NoDialog = 0, PlayQuestion = 1, DeleteQuestion = 2, DeletedNotice = 3 };

extern int replayListCursor;  // the selected row, -1 for an empty list
extern int replayListTop;     // the first row in view (10 fit)
extern Real replayRowY[ReplaySlotCount];      // eased vertical offset of each row
extern Real replayRowShift[ReplaySlotCount];  // 0..14, how far a row is pushed left
extern Real replayHighlightY;
extern Real replayHighlightAnchor;
extern int recordsDialog;      // a RecordsDialog
extern int dialogTimer;        // 0 closed; 1.. opening and waiting; 100000.. closing
extern int dialogChoice;
extern int dialogOptionCount;
extern int openedFromRanking;  // 1 while the play question came from a ranking entry
extern int returnPage;         // the ranking page to go back to
extern int playbackStartFade;  // 0, or the frames of the white fade of a playback start

// Clears the records screen's replay-list and dialog state.
void ClearReplayListState();

// The end of game's position 0..7 of each side's new ranking entry in the
// current category, 8 or more when the side made none.
extern int rankPosition[2];
