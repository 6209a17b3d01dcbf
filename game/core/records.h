// The ranking file data\ranking.dat, the launch counter data\gct.dat and the
// date stamp of a run.
#pragma once

#include <cstdint>

constexpr int64_t ScoreLimit = 9999999999LL;

constexpr int RankingCategoryCount = 5;  // the Difficulty index
constexpr int RankingPositionCount = 8;  // 0 = best

// RankingTable: one array per field, [category][position].
struct RankingTable {
  int stageCode[RankingCategoryCount][RankingPositionCount];  // 0..10
  int64_t score[RankingCategoryCount][RankingPositionCount];  // 0..ScoreLimit
  int pilot[RankingCategoryCount][RankingPositionCount];      // 0..2
  // Three name codes, the first in the lowest two digits: code i is
  // packedName / 100^i mod 100; 0..27 a cell of the name grid, 50 a blank
  // filler, 99 no character.
  int packedName[RankingCategoryCount][RankingPositionCount];
  int dateYearMonth[RankingCategoryCount][RankingPositionCount];  // YYYYMM
  int dateDayTime[RankingCategoryCount][RankingPositionCount];    // DDHHMM
};
extern RankingTable ranking;

// Best practice scores: 11 selections (practice items 0..9, 10 the
// run-through) x 6 classes (the Difficulty index, 5 simple mode).
constexpr int PracticeSelectionCount = 11;
constexpr int PracticeClassCount = 6;
constexpr int SimpleModeClass = 5;
extern int64_t practiceHighScores[PracticeSelectionCount][PracticeClassCount];

// The run's start date and time, "YYYYMM DDHHMM".
constexpr int DateStampSize = 20;
extern char dateStamp[DateStampSize];

// 0 before the first launch, then 1, then 2 for good.
extern int launchCounter;

// Packs three name codes, c0 first.
int PackName(int c0, int c1, int c2);
// The name code i (0..2) of a packed name.
int NameCode(int packedName, int i);
// 1 when every two-digit code of the packed name is 0..27, 50 or 99.
int IsValidPackedName(int packedName);

// Rewrites data\ranking.dat from memory. With newCount above 0 the entry at
// position p1 of category c is new (and with 2 also p2): it is written with
// the date stamp and takes the stamp's two numbers in memory.
// A failed write says so on standard error.
void WriteRankingFile(int newCount, int p1, int p2, int c);
// Reads data\ranking.dat (a missing file leaves memory as it is), then
// applies the ranges of every field.
void ReadRankingFile();
// The ranges of every ranking field and practice score: a value out of range
// becomes its default.
void ValidateRanking();
// The default ranking in memory; every practice high score 0.
void FillDefaultRanking();
// The boot's ranking: the default ranking, the launch counter read and
// advanced, and the ranking file read or (on a first launch with no readable
// ranking file) written.
void LoadRankingAtBoot();

// Formats the current local date and time into dateStamp.
void MakeDateStamp();
// Calendar source of MakeDateStamp: fills the local date and time and returns
// 0, or -1 when there is none. Null restores the system clock.
struct tm;
using CalendarSource = int (*)(struct tm* out);
void SetCalendarSource(CalendarSource source);
