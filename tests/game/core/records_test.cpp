// The ranking file, the launch counter and the date stamp.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <sstream>
#include <string>

#include "tests/support/data_dir_fixture.h"
#include "game/core/records.h"

namespace {

// A fixed clock for the date stamp.
struct tm fixedDate;
// Installed through SetCalendarSource in place of the system calendar; it copies fixedDate and
// returns 0 as success.
int FixedCalendar(struct tm* out) {
  *out = fixedDate;
  return 0;
}
// Returning -1 drives MakeDateStamp into its fallback stamp, "201101 010800".
int BrokenCalendar(struct tm*) { return -1; }

// Fills fixedDate in struct tm form, with years counted from 1900 and months from 0: SetDate(2024,
// 3, ...) stores tm_year 124 and tm_mon 2. The memset zeroes the remaining fields. The source is
// reinstalled on each call so that a case following BrokenCalendar gets the fixed clock back.
void SetDate(int year, int month, int day, int hour, int minute) {
  std::memset(&fixedDate, 0, sizeof fixedDate);
  fixedDate.tm_year = year - 1900;
  fixedDate.tm_mon = month - 1;
  fixedDate.tm_mday = day;
  fixedDate.tm_hour = hour;
  fixedDate.tm_min = minute;
  SetCalendarSource(FixedCalendar);
}

// A ranking file: 40 lines of `line`, then six practice lines.
std::string RankingText(const std::string& line, const std::string& practiceLine) {
  // The 40 lines are 5 categories of 8 positions, category by category: line c * 8 + p holds entry
  // [c][p]. The 6 practice lines follow, one per class.
  std::string s;
  for (int i = 0; i < 40; ++i) s += line + "\n";
  for (int i = 0; i < 6; ++i) s += practiceLine + "\n";
  return s;
}
// Eleven zero scores, one for each practice selection.
const std::string kPractice = "0 0 0 0 0 0 0 0 0 0 0";

class RecordsTest : public DataDirTest {
 protected:
  // Restores the system calendar so that a fixed date does not carry into later tests.
  void TearDown() override {
    SetCalendarSource(nullptr);
    DataDirTest::TearDown();
  }
  // The default ranking file as the game writes it.
  std::string DefaultRankingText() {
    // Writes the defaults with no new entries to get the exact text the game produces, then
    // deletes the file so the following Boot finds no ranking. The ranking arrays are left holding
    // the defaults.
    FillDefaultRanking();
    WriteRankingFile(0, 0, 0, 0);
    std::string text = *ReadFile("data/ranking.dat");
    std::filesystem::remove(HostPath("data/ranking.dat"));
    return text;
  }
  void Boot() {
    // LoadRankingAtBoot reads and updates launchCounter, so each boot starts from 0 like a fresh
    // process.
    launchCounter = 0;
    LoadRankingAtBoot();
  }
};

// For example, category 1, position 3 gives stage 3 - 1 = 2, score (8 - 3 + 1) * 100000 = 600000
// and pilot (3 + 1 + 1) % 3 = 2.
TEST_F(RecordsTest, DefaultRankingFollowsItsFormulas) {
  FillDefaultRanking();
  for (int c = 0; c < 5; ++c) {
    for (int p = 0; p < 8; ++p) {
      EXPECT_EQ(ranking.stageCode[c][p], 3 - p / 2);
      EXPECT_EQ(ranking.score[c][p], (8 - p + c) * 100000);
      EXPECT_EQ(ranking.pilot[c][p], (p + 1 + c) % 3);
      EXPECT_TRUE(IsValidPackedName(ranking.packedName[c][p]));
      EXPECT_EQ(ranking.dateYearMonth[c][p], 201101);
      EXPECT_EQ(ranking.dateDayTime[c][p], 10800);
    }
    // Positions 0..2 share the name of the category; 3..7 are the same in
    // every category.
    EXPECT_EQ(ranking.packedName[c][0], ranking.packedName[c][2]);
    EXPECT_EQ(ranking.packedName[c][0], ranking.packedName[c][1]);
    EXPECT_EQ(ranking.packedName[c][5], ranking.packedName[0][5]);
  }
  EXPECT_EQ(ranking.packedName[0][0], ranking.packedName[3][0]);
  EXPECT_NE(ranking.packedName[0][0], ranking.packedName[1][0]);
}

TEST_F(RecordsTest, LaunchesOneTwoAndLater) {
  // First launch: counter 1 and the default ranking written.
  const std::string defaults = DefaultRankingText();
  Boot();
  EXPECT_EQ(launchCounter, 1);
  EXPECT_EQ(ReadFile("data/gct.dat"), "1");
  EXPECT_EQ(ReadFile("data/ranking.dat"), defaults);
  // A line holds the stage, score, pilot, packed name, year-month and day-time fields in that
  // order; entry [0][0] is stage 3, score 800000 and pilot 1.
  EXPECT_EQ(defaults.substr(0, defaults.find('\n')), "3 800000 1 " + std::to_string(ranking.packedName[0][0]) +
                                                          " 201101 10800");

  // Second launch: counter 2 and the ranking read.
  WriteFile("data/ranking.dat", RankingText("10 9876543210 2 990201 202412 311759", kPractice));
  Boot();
  EXPECT_EQ(launchCounter, 2);
  EXPECT_EQ(ReadFile("data/gct.dat"), "2");
  EXPECT_EQ(ranking.score[4][7], 9876543210LL);
  EXPECT_EQ(ranking.packedName[2][3], 990201);

  // Later launches leave the counter file as it is.
  WriteFile("data/gct.dat", "17");
  WriteFile("data/ranking.dat", RankingText("4 55 1 0 202001 10800", kPractice));
  Boot();
  EXPECT_EQ(launchCounter, 2);
  EXPECT_EQ(ReadFile("data/gct.dat"), "17");
  EXPECT_EQ(ranking.score[0][0], 55);
  // Only gct.dat and ranking.dat remain in the folder.
  EXPECT_EQ(CountEntries("data"), 2) << "no temporary file is left behind";
}

// The counter file is always rewritten as "1". A readable ranking survives, even one truncated to
// 40 characters. Only a missing ranking, or one that cannot be read because it starts with '#', is
// replaced by the defaults.
TEST_F(RecordsTest, AMissingOrBadCounterNeverWipesARanking) {
  const std::string defaults = DefaultRankingText();
  const std::string kept = RankingText("2 777 0 10203 201505 101010", kPractice);
  struct Case {
    const char* name;
    const char* counter;  // null: no counter file
    std::string ranking;  // empty: no ranking file
    bool keptRanking;
  };
  const Case cases[] = {
      {"no counter", nullptr, kept, true},
      {"garbage counter", "zz", kept, true},
      {"negative counter", "-9", kept, true},
      {"no counter, truncated ranking", nullptr, kept.substr(0, 40), true},
      {"no counter, no ranking", nullptr, "", false},
      {"no counter, unreadable ranking", nullptr, "#" + kept, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both files are removed so each case sees only the files it writes.
    std::filesystem::remove(HostPath("data/gct.dat"));
    std::filesystem::remove(HostPath("data/ranking.dat"));
    if (c.counter) WriteFile("data/gct.dat", c.counter);
    if (!c.ranking.empty()) WriteFile("data/ranking.dat", c.ranking);
    Boot();
    EXPECT_EQ(ReadFile("data/gct.dat"), "1");
    if (c.keptRanking) {
      EXPECT_EQ(ReadFile("data/ranking.dat"), c.ranking);
      EXPECT_EQ(ranking.score[0][0], 777);
      EXPECT_EQ(ranking.packedName[0][0], 10203);
    } else {
      EXPECT_EQ(ReadFile("data/ranking.dat"), defaults);
      EXPECT_EQ(ranking.score[0][0], 800000);
    }
  }
}

// Each bad field is replaced on its own while the rest of the line is kept: stage outside 0 to 10
// becomes 0, score is clamped to 0 to 9999999999, a bad pilot or name becomes 0, and a bad date
// becomes 201101 and 10800. Letter codes 28 and 49 are rejected, while 27 and 50 pass.
TEST_F(RecordsTest, EveryFieldIsValidatedOnRead) {
  struct Case {
    const char* name;
    std::string line;
    int stageCode;
    int64_t score;
    int pilot, packedName, yearMonth, dayTime;
  };
  const Case cases[] = {
      {"valid", "10 9999999999 2 272727 999912 312359", 10, 9999999999LL, 2, 272727, 999912, 312359},
      {"stage -1", "-1 5 0 0 201101 10800", 0, 5, 0, 0, 201101, 10800},
      {"stage 11", "11 5 0 0 201101 10800", 0, 5, 0, 0, 201101, 10800},
      {"score -5", "1 -5 0 0 201101 10800", 1, 0, 0, 0, 201101, 10800},
      {"score 12e9", "1 12000000000 0 0 201101 10800", 1, 9999999999LL, 0, 0, 201101, 10800},
      {"score beyond 64 bits", "1 99999999999999999999999 0 0 201101 10800", 1, 9999999999LL, 0, 0, 201101,
       10800},
      {"pilot 3", "1 5 3 0 201101 10800", 1, 5, 0, 0, 201101, 10800},
      {"pilot -1", "1 5 -1 0 201101 10800", 1, 5, 0, 0, 201101, 10800},
      {"blank third letter kept", "1 5 0 501703 201101 10800", 1, 5, 0, 501703, 201101, 10800},
      {"no letters kept", "1 5 0 999999 201101 10800", 1, 5, 0, 999999, 201101, 10800},
      {"first letter empty kept", "1 5 0 20399 201101 10800", 1, 5, 0, 20399, 201101, 10800},
      {"letter 28", "1 5 0 28 201101 10800", 1, 5, 0, 0, 201101, 10800},
      {"letter 49 in the middle", "1 5 0 4901 201101 10800", 1, 5, 0, 0, 201101, 10800},
      {"seven digits", "1 5 0 1000000 201101 10800", 1, 5, 0, 0, 201101, 10800},
      {"negative name", "1 5 0 -101 201101 10800", 1, 5, 0, 0, 201101, 10800},
      {"day-time 5000", "1 5 0 0 201101 5000", 1, 5, 0, 0, 201101, 10800},
      {"day-time 312400", "1 5 0 0 201101 312400", 1, 5, 0, 0, 201101, 10800},
      {"year-month 201012", "1 5 0 0 201012 10800", 1, 5, 0, 0, 201101, 10800},
      {"year-month 1000001", "1 5 0 0 1000001 10800", 1, 5, 0, 0, 201101, 10800},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("data/ranking.dat", RankingText(c.line, kPractice));
    ReadRankingFile();
    // Only the first and last categories are checked (cat is 0, then 4), at their last position.
    for (int cat = 0; cat < 5; cat += 4) {
      EXPECT_EQ(ranking.stageCode[cat][7], c.stageCode);
      EXPECT_EQ(ranking.score[cat][7], c.score);
      EXPECT_EQ(ranking.pilot[cat][7], c.pilot);
      EXPECT_EQ(ranking.packedName[cat][7], c.packedName);
      EXPECT_EQ(ranking.dateYearMonth[cat][7], c.yearMonth);
      EXPECT_EQ(ranking.dateDayTime[cat][7], c.dayTime);
    }
  }
}

TEST_F(RecordsTest, ScoresRoundTripAt64Bits) {
  FillDefaultRanking();
  ranking.score[0][0] = 9999999999LL;
  // 4294967296 + 7 = 4294967303 lies beyond 32 bits, so it checks that the full 64-bit value
  // survives.
  ranking.score[2][5] = 4294967296LL + 7;
  ranking.score[4][7] = 0;
  practiceHighScores[0][0] = 8888888888LL;
  practiceHighScores[10][5] = 2147483648LL;
  practiceHighScores[3][2] = 12;
  WriteRankingFile(0, 0, 0, 0);
  const std::string text = *ReadFile("data/ranking.dat");
  EXPECT_EQ(text.substr(0, text.find('\n')), "3 9999999999 1 " + std::to_string(ranking.packedName[0][0]) +
                                                 " 201101 10800");
  // The practice lines: one per class, the eleven selections in order.
  std::istringstream lines(text);
  std::string line;
  // After 41 reads the line is the first practice line, class 0, with selection 0 in the first
  // column.
  for (int i = 0; i < 41; ++i) std::getline(lines, line);
  EXPECT_EQ(line, "8888888888 0 0 0 0 0 0 0 0 0 0");
  // Two more reads reach the class 2 line, where selection 3 holds 12.
  for (int i = 0; i < 2; ++i) std::getline(lines, line);
  EXPECT_EQ(line, "0 0 0 12 0 0 0 0 0 0 0");
  // Three more reach the class 5 line, where selection 10, the last column, holds 2147483648.
  for (int i = 0; i < 3; ++i) std::getline(lines, line);
  EXPECT_EQ(line, "0 0 0 0 0 0 0 0 0 0 2147483648");

  FillDefaultRanking();
  ReadRankingFile();
  EXPECT_EQ(ranking.score[0][0], 9999999999LL);
  EXPECT_EQ(ranking.score[2][5], 4294967303LL);
  EXPECT_EQ(practiceHighScores[0][0], 8888888888LL);
  EXPECT_EQ(practiceHighScores[10][5], 2147483648LL);
  EXPECT_EQ(practiceHighScores[3][2], 12);

  // Out-of-range practice scores are clamped on read.
  WriteFile("data/ranking.dat",
            RankingText("0 0 0 0 201101 10800", "-1 99999999999 0 0 0 0 0 0 0 0 0"));
  ReadRankingFile();
  EXPECT_EQ(practiceHighScores[0][0], 0);
  EXPECT_EQ(practiceHighScores[1][5], ScoreLimit);
}

TEST_F(RecordsTest, NewEntriesTakeTheDateStamp) {
  SetDate(2024, 3, 5, 7, 9);
  MakeDateStamp();
  // The stamp reads as year-month, then day, hour and minute as two digits each: 5 March, 07:09
  // gives "050709".
  EXPECT_STREQ(dateStamp, "202403 050709");
  FillDefaultRanking();
  ranking.score[1][2] = 31337;
  // Judging from the checks, the arguments give the number of new entries, their two positions and
  // the category. Here positions 2 and 6 of category 1 are stamped and nothing else is.
  WriteRankingFile(2, 2, 6, 1);
  EXPECT_EQ(ranking.dateYearMonth[1][2], 202403);
  // Read as a number, the leading zero of "050709" is dropped, giving 50709.
  EXPECT_EQ(ranking.dateDayTime[1][2], 50709);
  EXPECT_EQ(ranking.dateYearMonth[1][6], 202403);
  EXPECT_EQ(ranking.dateYearMonth[1][3], 201101);
  EXPECT_EQ(ranking.dateYearMonth[2][2], 201101);
  std::istringstream lines(*ReadFile("data/ranking.dat"));
  std::string line;
  // Eleven reads reach line index 10 = 1 * 8 + 2, which is entry [1][2].
  for (int i = 0; i < 8 + 3; ++i) std::getline(lines, line);
  EXPECT_EQ(line, "2 31337 1 " + std::to_string(ranking.packedName[1][2]) + " 202403 050709");
  // Four more reach line index 14, which is entry [1][6].
  for (int i = 0; i < 4; ++i) std::getline(lines, line);
  EXPECT_NE(line.find("202403 050709"), std::string::npos);

  // One new entry: only p1 is stamped.
  SetDate(2025, 12, 31, 23, 59);
  MakeDateStamp();
  WriteRankingFile(1, 0, 6, 3);
  // 31 December at 23:59 gives 312359 for the single new entry at position 0.
  EXPECT_EQ(ranking.dateDayTime[3][0], 312359);
  // With one new entry, the second position keeps its default of 10800.
  EXPECT_EQ(ranking.dateDayTime[3][6], 10800);

  FillDefaultRanking();
  ReadRankingFile();
  EXPECT_EQ(ranking.dateYearMonth[1][2], 202403);
  EXPECT_EQ(ranking.dateDayTime[1][2], 50709);
  EXPECT_EQ(ranking.dateYearMonth[3][0], 202512);
}

TEST_F(RecordsTest, DateStampIsAlwaysDefined) {
  struct Case {
    const char* name;
    int year, month, day, hour, minute;
    bool broken;
    const char* expected;
  };
  const Case cases[] = {
      {"single-digit day", 2011, 1, 1, 0, 5, false, "201101 010005"},
      {"end of year", 2099, 12, 31, 23, 59, false, "209912 312359"},
      {"clock fails", 0, 0, 0, 0, 0, true, "201101 010800"},
      {"year out of range", 12000, 1, 1, 0, 0, false, "201101 010800"},
      {"month out of range", 2020, 13, 1, 0, 0, false, "201101 010800"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Filling the buffer with "junk" first makes a stamp that was never written fail the
    // comparison.
    std::strcpy(dateStamp, "junk");
    if (c.broken) {
      SetCalendarSource(BrokenCalendar);
    } else {
      SetDate(c.year, c.month, c.day, c.hour, c.minute);
    }
    MakeDateStamp();
    EXPECT_STREQ(dateStamp, c.expected);
  }
  SetCalendarSource(nullptr);
  // The date of the system clock varies, so only lower bounds are checked.
  MakeDateStamp();  // the system clock
  int ym = 0, dt = 0;
  ASSERT_EQ(std::sscanf(dateStamp, "%d %d", &ym, &dt), 2);
  EXPECT_GE(ym, 201101);
  EXPECT_GE(dt, 10000);
}

TEST_F(RecordsTest, BadRankingFilesLoadWhatTheyCan) {
  struct Case {
    const char* name;
    std::string file;
    int64_t firstScore, lastScore;
  };
  // Every line's first score is 42, against the default first score of 800000 and last score of (8
  // - 7 + 4) * 100000 = 500000.
  const std::string good = RankingText("1 42 1 0 201101 10800", kPractice);
  const Case cases[] = {
      {"empty", "", 800000, 500000},
      {"three lines", good.substr(0, good.find('\n') * 3), 42, 500000},
      {"garbage in line 2", "1 42 1 0 201101 10800\n1 x\n" + good, 42, 500000},
      {"binary", BinaryJunk(5000), -1, -1},
      {"huge", std::string(4 << 20, ' ') + good, 42, 42},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FillDefaultRanking();
    WriteFile("data/ranking.dat", c.file);
    ReadRankingFile();
    // A negative expected score marks the binary case, where only the ranges can be checked.
    if (c.firstScore < 0) {
      for (int cat = 0; cat < 5; ++cat) {
        for (int p = 0; p < 8; ++p) {
          EXPECT_GE(ranking.stageCode[cat][p], 0);
          EXPECT_LE(ranking.stageCode[cat][p], 10);
          EXPECT_GE(ranking.score[cat][p], 0);
          EXPECT_LE(ranking.score[cat][p], ScoreLimit);
          EXPECT_TRUE(IsValidPackedName(ranking.packedName[cat][p]));
        }
      }
      continue;
    }
    EXPECT_EQ(ranking.score[0][0], c.firstScore);
    EXPECT_EQ(ranking.score[4][7], c.lastScore);
  }
}

TEST(PackedNameTest, FirstLetterInTheLowestDigits) {
  // The first letter takes the lowest two digits: 19 + 13 * 100 + 3 * 10000 = 31319.
  const int name = PackName(19, 13, 3);
  EXPECT_EQ(name, 31319);
  EXPECT_EQ(NameCode(name, 0), 19);
  EXPECT_EQ(NameCode(name, 1), 13);
  EXPECT_EQ(NameCode(name, 2), 3);
  EXPECT_EQ(PackName(50, 50, 50), 505050);
  EXPECT_TRUE(IsValidPackedName(505050));
}

}  // namespace
