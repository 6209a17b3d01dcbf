/*
 * Keeps the ranking table, the practice high scores, the launch counter and the run's date stamp,
 * and moves them to and from text files. At boot, LoadRankingAtBoot fills the defaults, reads and
 * advances the launch counter, and reads the ranking file over the defaults; on a first launch
 * with nothing readable it writes the defaults instead. ValidateRanking then forces every field
 * into its range. The reader and the writer share one order: six values per entry, category by
 * category and position by position, then the practice scores class by class. MakeDateStamp fills
 * dateStamp, and WriteRankingFile parses it back into the two date numbers of a new entry.
 */
#include "game/core/records.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "game/core/text_io.h"
#include "kit/kit.h"

RankingTable ranking;
int64_t practiceHighScores[PracticeSelectionCount][PracticeClassCount];
// Starts equal to FallbackDateStamp, so a run with no MakeDateStamp call still parses to the
// default date numbers.
char dateStamp[DateStampSize] = "201101 010800";
int launchCounter = 0;

namespace {

const char* const RankingPath = "data\\ranking.dat";
const char* const LaunchCountPath = "data\\gct.dat";

// The stamp used when the clock gives no usable date: 1 January 2011, 08:00,
// the oldest date a ranking entry can hold.
const char* const FallbackDateStamp = "201101 010800";

// Returns -1 when the clock or the local-time conversion fails, which sends MakeDateStamp to the
// fallback stamp.
int SystemCalendar(struct tm* out) {
  std::time_t now = std::time(nullptr);
  if (now == static_cast<std::time_t>(-1)) return -1;
  return localtime_r(&now, out) ? 0 : -1;
}

CalendarSource calendarSource = SystemCalendar;

// The eight default names: positions 0..2 of a category share one of the
// first three (by category mod 3), positions 3..7 have one each.
const int DefaultNames[8][3] = {
    {18, 10, 13}, {0, 17, 11}, {25, 4, 20},                               // by category
    {9, 4, 19},   {0, 2, 4},   {5, 14, 23},  {17, 0, 24}, {1, 14, 22},  // positions 3..7
};

// The accepted name codes: grid cells 0..27, the filler 50 and the 99 of no character.
int ValidNameCode(int code) { return (code >= 0 && code <= 27) || code == 50 || code == 99; }

// The two numbers of a date stamp text; 0 when it does not hold them.
int ParseDateStamp(const char* text, int* yearMonth, int* dayTime) {
  long a = 0, b = 0;
  char rest = 0;
  // The call must return exactly 2. A third non-space character after the two numbers makes it
  // return 3, and the stamp is then rejected.
  if (std::sscanf(text, "%ld %ld %c", &a, &b, &rest) != 2) return 0;
  // These bounds keep both numbers within an int before they are narrowed.
  if (a < 0 || a > 99999999 || b < 0 || b > 99999999) return 0;
  *yearMonth = static_cast<int>(a);
  *dayTime = static_cast<int>(b);
  return 1;
}

int64_t ClampScore(int64_t s) { return s < 0 ? 0 : (s > ScoreLimit ? ScoreLimit : s); }

}  // namespace

// Example: the codes 18, 10, 13 pack to 18 + 1000 + 130000 = 131018.
int PackName(int c0, int c1, int c2) { return c0 + 100 * c1 + 10000 * c2; }

int NameCode(int packedName, int i) {
  int v = packedName;
  // Example: 131018 with i = 1 gives 1310 after one division, and 1310 % 100 = 10.
  for (int k = 0; k < i; ++k) v /= 100;
  return v % 100;
}

int IsValidPackedName(int packedName) {
  // At most six digits, so there are exactly three two-digit codes. Negatives are rejected before
  // NameCode could return a negative remainder.
  if (packedName < 0 || packedName > 999999) return 0;
  for (int i = 0; i < 3; ++i) {
    if (!ValidNameCode(NameCode(packedName, i))) return 0;
  }
  return 1;
}

void FillDefaultRanking() {
  for (int c = 0; c < RankingCategoryCount; ++c) {
    for (int p = 0; p < RankingPositionCount; ++p) {
      // Positions 0 and 1 get stage 3, positions 2 and 3 get 2, positions 4 and 5 get 1, and
      // positions 6 and 7 get 0.
      ranking.stageCode[c][p] = 3 - p / 2;
      // Example: category 0 runs from 800000 at position 0 down to 100000 at position 7, and
      // category 4 starts at 1200000.
      ranking.score[c][p] = static_cast<int64_t>(8 - p + c) * 100000;
      ranking.pilot[c][p] = (p + 1 + c) % 3;
      // Positions 0..2 use DefaultNames[c % 3]; positions 3..7 use their own row.
      const int* name = DefaultNames[p < 3 ? c % 3 : p];
      ranking.packedName[c][p] = PackName(name[0], name[1], name[2]);
      ranking.dateYearMonth[c][p] = 201101;
      ranking.dateDayTime[c][p] = 10800;
    }
  }
  std::memset(practiceHighScores, 0, sizeof practiceHighScores);
}

void ValidateRanking() {
  for (int c = 0; c < RankingCategoryCount; ++c) {
    for (int p = 0; p < RankingPositionCount; ++p) {
      int& stage = ranking.stageCode[c][p];
      if (stage < 0 || stage > 10) stage = 0;
      ranking.score[c][p] = ClampScore(ranking.score[c][p]);
      int& pilot = ranking.pilot[c][p];
      if (pilot < 0 || pilot > 2) pilot = 0;
      // Zero packs three code-0 cells, which is itself a valid name.
      if (!IsValidPackedName(ranking.packedName[c][p])) ranking.packedName[c][p] = 0;
      int& ym = ranking.dateYearMonth[c][p];
      if (ym < 201101 || ym > 999912) ym = 201101;
      int& dt = ranking.dateDayTime[c][p];
      if (dt < 10800 || dt > 312359) dt = 10800;
    }
  }
  for (auto& row : practiceHighScores) {
    for (int64_t& s : row) s = ClampScore(s);
  }
}

void WriteRankingFile(int newCount, int p1, int p2, int c) {
  int newYearMonth = 201101, newDayTime = 10800;
  int stampValid = ParseDateStamp(dateStamp, &newYearMonth, &newDayTime);
  SafeWrite w;
  int opened = BeginSafeWrite(&w, RankingPath);
  for (int cat = 0; cat < RankingCategoryCount; ++cat) {
    for (int p = 0; p < RankingPositionCount; ++p) {
      // With newCount 1 only p1 is new, with 2 both p1 and p2 are, and with 0 no entry is new.
      int isNew = cat == c && ((newCount > 0 && p == p1) || (newCount == 2 && p == p2));
      if (isNew) {
        // Memory takes the date even when the file did not open. When the stamp fails to parse,
        // the date is the defaults 201101 and 10800.
        ranking.dateYearMonth[cat][p] = newYearMonth;
        ranking.dateDayTime[cat][p] = newDayTime;
      }
      if (!opened) continue;
      if (isNew && stampValid) {
        // The stamp text goes out as it stands; it reads back as the same two numbers that were
        // just stored in memory.
        std::fprintf(w.file, "%d %" PRId64 " %d %d %s\n", ranking.stageCode[cat][p], ranking.score[cat][p],
                     ranking.pilot[cat][p], ranking.packedName[cat][p], dateStamp);
      } else {
        std::fprintf(w.file, "%d %" PRId64 " %d %d %d %d\n", ranking.stageCode[cat][p], ranking.score[cat][p],
                     ranking.pilot[cat][p], ranking.packedName[cat][p], ranking.dateYearMonth[cat][p],
                     ranking.dateDayTime[cat][p]);
      }
    }
  }
  if (opened) {
    for (int k = 0; k < PracticeClassCount; ++k) {
      for (int s = 0; s < PracticeSelectionCount; ++s) {
        // One line per class, holding its 11 selections separated by spaces; ReadRankingValues
        // reads them back in this order.
        std::fprintf(w.file, s == 0 ? "%" PRId64 : " %" PRId64, practiceHighScores[s][k]);
      }
      std::fputc('\n', w.file);
    }
  }
  // Runs even when BeginSafeWrite failed, so that case is reported too.
  ReportFailedWrite(&w, EndSafeWrite(&w));
}

namespace {

// Reads the ranking file over the tables in memory. Returns the number of
// values read, or -1 when the file does not open.
int ReadRankingValues() {
  FILE* f = KitOpenFile(RankingPath, "r");
  if (!f) return -1;
  int count = 0;
  auto read = [&](int* v) { return ReadTextInt(f, v) ? (++count, true) : false; };
  auto read64 = [&](int64_t* v) { return ReadTextInt64(f, v) ? (++count, true) : false; };
  bool ok = true;
  // Stops at the first value that does not read. Values read before it stay in memory, and the
  // rest keep what they held. A complete file holds 240 ranking values and 66 practice scores.
  for (int c = 0; ok && c < RankingCategoryCount; ++c) {
    for (int p = 0; ok && p < RankingPositionCount; ++p) {
      ok = read(&ranking.stageCode[c][p]) && read64(&ranking.score[c][p]) && read(&ranking.pilot[c][p]) &&
           read(&ranking.packedName[c][p]) && read(&ranking.dateYearMonth[c][p]) && read(&ranking.dateDayTime[c][p]);
    }
  }
  for (int k = 0; ok && k < PracticeClassCount; ++k) {
    for (int s = 0; ok && s < PracticeSelectionCount; ++s) ok = read64(&practiceHighScores[s][k]);
  }
  std::fclose(f);
  return count;
}

}  // namespace

void ReadRankingFile() {
  ReadRankingValues();
  ValidateRanking();
}

void LoadRankingAtBoot() {
  FillDefaultRanking();
  FILE* f = KitOpenFile(LaunchCountPath, "r");
  if (f) {
    ReadTextInt(f, &launchCounter);
    std::fclose(f);
  }
  // A counter that was never stored, or was stored negative, counts as 0.
  if (launchCounter < 0) launchCounter = 0;
  // The counter stops at 2, and the counter file is no longer rewritten.
  if (launchCounter >= 2) {
    launchCounter = 2;
    ReadRankingValues();
  } else {
    launchCounter += 1;
    SafeWrite w;
    if (BeginSafeWrite(&w, LaunchCountPath)) {
      std::fprintf(w.file, "%d", launchCounter);
      EndSafeWrite(&w);
    }
    if (launchCounter == 1) {
      // A first launch by the counter: a ranking that exists and holds
      // anything readable is kept; otherwise the default ranking is written.
      if (ReadRankingValues() <= 0) {
        FillDefaultRanking();
        WriteRankingFile(0, 0, 0, 0);
      }
    } else {
      ReadRankingValues();
    }
  }
  ValidateRanking();
}

// A null source puts back the system clock.
void SetCalendarSource(CalendarSource source) { calendarSource = source ? source : SystemCalendar; }

void MakeDateStamp() {
  struct tm local;
  // Zeroed, so a source that leaves the day unset fails the day check and gets the fallback.
  std::memset(&local, 0, sizeof local);
  size_t n = 0;
  // These bounds keep every field of the format within its digit count, so the stamp fits
  // DateStampSize.
  if (calendarSource(&local) == 0 && local.tm_year >= 0 && local.tm_year <= 9999 - 1900 && local.tm_mon >= 0 &&
      local.tm_mon <= 11 && local.tm_mday >= 1 && local.tm_mday <= 31 && local.tm_hour >= 0 &&
      local.tm_hour <= 23 && local.tm_min >= 0 && local.tm_min <= 59) {
    n = std::strftime(dateStamp, DateStampSize, "%Y%m %d%H%M", &local);
  }
  // strftime returns 0 both when the checks failed (n is still 0) and when the text did not fit.
  if (n == 0) std::snprintf(dateStamp, DateStampSize, "%s", FallbackDateStamp);
}
