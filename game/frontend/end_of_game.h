// The end of game: best scores and the stage reached, the ranking check and
// the three-character name entry, the ranking board, the messages of the
// unlocks and the saving of the replay.
#pragma once

#include "game/core/real.h"
#include "kit/kit.h"

// The stage reached by the run (a StageCode 0..10), stored in the ranking
// entries and in the saved replay.
extern int endStageCode;
// The caption of the name-entry screen: 0 no ending, 1 the final sequence
// reached, 2 the extra boss destroyed.
extern int endingClass;

// Grid codes of the name entry: 0..27 characters, then the delete and end
// cells; letters hold 50 for a blank filler and 99 for no character.
constexpr int NameGridCellCount = 30;
constexpr int NameDeleteCell = 28;
constexpr int NameEndCell = 29;
constexpr int NameBlank = 50;
constexpr int NameEmpty = 99;

struct NameEntryState {
  int cursor;      // 0..29, column = cursor % 10, row = cursor / 10
  int length;      // 0..3 characters entered
  int letters[3];  // grid codes in entry order
  int done;        // 0 editing; 1.. complete, counting up to 30
};
extern NameEntryState nameEntry[2];
// Display scale of each grid cell, 1 at rest.
extern Real cellScale[NameGridCellCount];

// The name entry's backdrop "name_back.png" (loaded with nameentryImage).
extern KitImageHandle nameBackImage;

// The cursor sparks of the name entry, per side: three sparks circle the
// cursor, each a head and four trailing copies, and the heads drop small
// squares.
constexpr int NameSparkCount = 3;
constexpr int NameSparkTrail = 5;         // [0] the head, [1..4] its copies
constexpr int NameSparkSquareCount = 40;  // per side
constexpr int NameSparkSquareLife = 24;   // frames a small square lives
struct NameSparkTable {
  Real centreX[2];  // the circle's centre, easing toward the cursor cell
  Real centreY[2];
  Real pointX[2][NameSparkCount][NameSparkTrail];  // stored positions
  Real pointY[2][NameSparkCount][NameSparkTrail];
  int squareAge[2][NameSparkSquareCount];  // 0 free, 1..23 alive
  Real squareX[2][NameSparkSquareCount];
  Real squareY[2][NameSparkSquareCount];
  Real squareSpeed[2][NameSparkSquareCount];
  Real squareAngle[2][NameSparkSquareCount];
};
extern NameSparkTable nameSparks;
void ClearNameSparks();

// The sides that enter names: firstPlayer .. NameSideEnd() - 1.
int NameSideBegin();
int NameSideEnd();
// Draws the name-entry screen of the frame (moving its sparks).
void DrawNameEntryScreen();
// Draws the replay row of the replay dialogue at timeline frame z.
void DrawReplayRow(int z);

// The messages after the ranking.
enum EndMessage : int {
  NoMessage = -1,
  ReplayPrompt = 0,
  ReplaySaveResult = 1,
  PracticeStagesOpened = 2,
  VeryHardUnlocked = 3,
  ExtremeUnlocked = 4,
  Tutorial3Unlocked = 5,
  RunThroughUnlocked = 6,
  CounterFireUnlocked = 7,
  SimpleModeUnlocked = 8,
  ChooseReplayToOverwrite = 9,
  ReplayOverwritten = 10,
  ConfirmOverwrite = 11,
};
// The first frame of the message loop's timeline.
constexpr int MessageLoopBase = 10010;

extern int endMessage;      // an EndMessage
extern int messageVariant;  // which text of the message
extern int choiceCount;     // 1 or 2 buttons
extern int choiceCursor;    // the selected button, 0 = left
extern int firstOpenedStage;  // practice stage indices 0..4, -1 none
extern int lastOpenedStage;
extern Real windowExtraHeight;  // 0..60
extern Real buttonFade[2];
// Result of the replay written on the last choice: 0 saved, -1 not written.
extern int replayWriteResult;

// One frame of the end-of-game scene (gameMode EndOfGame).
void RunEndOfGame();

// The ranking category of the difficulty flags (the Difficulty index).
int EndRankingCategory();
// The position 0..7 at which score enters the category's scores (an equal
// score goes above), or 8 when it does not.
int RankingInsertPosition(const int64_t* scores, int64_t score);
// The ranking check: rankPosition of the playing sides against a copy of
// the category, then firstPlayer and playerCount of the name-entry sides.
// Returns the number of sides that enter a name.
int CheckEndRanking();
// Inserts the names of the name-entry sides into the ranking.
void InsertEndRankingEntries();

// Name-entry edits of a side.
void MoveNameCursor(int side, int up, int down, int left, int right);
void ApplyNameCell(int side);
void DeleteNameLetter(int side);
// Completes the name with blank fillers (the end cell and the time limit).
void CompleteName(int side);
// Replaces a name on the list of refused names by the pilot's fixed name.
void FilterName(int side);

// Picks the next message: at most one unlock per call, then the replay
// prompt while a replay is pending, else NoMessage. An unlock is added to the
// settings file at once (PersistUnlocks).
void AwardNextUnlock();
