// Pieces shared by the title scenes: menu keys, sounds, the ranking rows and
// background, and the records screen's replay page.
#pragma once

#include <cstdint>

#include "game/frontend/menu_presses.h"  // PlayMenuSound
#include "kit/kit.h"

// 1 when a hold counter shows the first frame of a press.
inline int IsPress(int counter) { return counter == 1 ? 1 : 0; }
// An image over the whole screen (no transparency) with the kit blend mode at
// the parameter.

// The background of the ranking displays: the bobbing stage picture and the
// haze. withShake adds the shake offsets to the picture.
void DrawRankingBackground(int withShake);
// rankingDigits[row] from a score.
void FillRankingDigits(int row, int64_t score);
// The parts of ranking row k of category c at (x, y): portrait, frame, rank
// number and stage label; then the score digits (from rankingDigits) and the
// name characters.
void DrawRankingRowParts(int x, int y, int category, int k);
void DrawRankingRowScoreAndName(int x, int y, int category, int k);

// The records screen's detail panel date and time lines (y 326 and 340).
void DrawRecordDateTime(int dateYearMonth, int dateDayTime);
// The stage text of a StageCode at (x, y).
void DrawStageText(int x, int y, int stageCode);
// A pilot's name at (x, y).
void DrawPilotName(int x, int y, int pilot);

// The replay page of the records screen (input: direction 0 none, 1 up,
// 2 down, 3 left, 4 right; button 0 none, 1 confirm, 2 cancel).
void ResetReplayListLayout();
void DrawReplayListPage();
void DrawReplayDetailText();
void HandleReplayListInput(int direction, int button);
void OpenReplayFromRanking(int row, int page);
void HandleRecordsDialogInput(int direction, int button);
void DrawRecordsDialog();
void AdvanceRecordsDialog();
void UpdatePlaybackStart();
// 1 while a question window is shown.
int RecordsDialogShown();
