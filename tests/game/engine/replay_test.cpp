// Replay files: the recording's header, saved replays, the header ranges
// and the scan of the replay directory.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/core/game_state.h"
#include "game/core/records.h"
#include "game/core/settings.h"
#include "game/core/text_io.h"
#include "game/engine/players.h"
#include "game/engine/replay.h"
#include "game/frontend/frontend_state.h"
#include "tests/support/data_dir_fixture.h"

namespace {

// The run state of a header, in the header's order.
struct Header {
  // Sixteen run-state values, held in the order the header line lists them, so index i here
  // matches the i-th number of the header text.
  int v[16];
};

// Reads the globals in exactly the order SetHeader writes them. A change to one list must be
// mirrored in the other, or the index-by-index comparisons in the tests go out of step.
Header CurrentHeader() {
  return {{playerCount, firstPlayer, pilotOfSide[0], pilotOfSide[1], player.shotPower[0], player.shotPower[1],
           player.bombs[0], player.bombs[1], counterFire, startStageIndex, easyFlag, normalFlag, veryHardFlag,
           extremeFlag, secondLoop, playFrame}};
}

// Writes each value through a table of pointers to the globals, so setting a header is one loop
// over the same sixteen positions that CurrentHeader reads.
void SetHeader(const Header& h) {
  int* const fields[16] = {&playerCount,         &firstPlayer,     &pilotOfSide[0],  &pilotOfSide[1],
                           &player.shotPower[0], &player.shotPower[1], &player.bombs[0], &player.bombs[1],
                           &counterFire,         &startStageIndex, &easyFlag,        &normalFlag,
                           &veryHardFlag,        &extremeFlag,     &secondLoop,      &playFrame};
  for (int i = 0; i < 16; ++i) *fields[i] = h.v[i];
}

// Builds the header line as the recording writes it: values joined by single spaces, with no
// leading or trailing space and no newline, so the tests add the line breaks themselves.
std::string Join(const Header& h) {
  std::string s;
  for (int i = 0; i < 16; ++i) s += (i ? " " : "") + std::to_string(h.v[i]);
  return s;
}

class ReplayTest : public DataDirTest {
 protected:
  // Closes any replay file a test left open, for example after a failed assertion during playback,
  // before the base fixture's teardown runs.
  void TearDown() override {
    CloseDataFile();
    DataDirTest::TearDown();
  }
  // A saved replay file with the given header line and date line.
  void WriteReplay(int n, const std::string& line1, const std::string& header, const std::string& date,
                   const std::string& frames = "") {
    char path[32];
    // MakeReplayPath yields a backslash-separated path such as data\replay\rep07.dat; the loop
    // turns it into the forward-slash form that WriteFile takes.
    MakeReplayPath(n, path, sizeof path);
    std::string host = path;
    for (char& c : host) {
      if (c == '\\') c = '/';
    }
    // A saved replay has a first line of three values, then the header, the date and the frame
    // lines. The frames are appended as given, with no newline added after them.
    WriteFile(host, line1 + "\n" + header + "\n" + date + "\n" + frames);
  }
};

TEST_F(ReplayTest, RecordingSaveAndPlaybackKeepTheHeader) {
  const Header start = {{1, 1, 0, 2, 4, 3, 3, 2, 0, 0, 0, 1, 0, 0, 0, 0}};
  SetHeader(start);
  std::strcpy(dateStamp, "202402 091530");
  ASSERT_TRUE(OpenReplayRecording());
  WriteReplayHeader();
  std::fprintf(dataFile, "1 0\n9 5\n");
  CloseDataFile();
  // The recording has no leading line: it starts with the header, then the date followed by a
  // space, then the frame lines written straight to dataFile.
  EXPECT_EQ(ReadFile("data/reptmp.dat"), Join(start) + "\n202402 091530 \n1 0\n9 5\n");

  // A stale rep07.dat must be replaced, not appended to.
  WriteFile("data/replay/rep07.dat", "old");
  // The three trailing arguments become the saved file's first line, and the last, 2, matches the
  // two recorded frame lines. The date is rewritten as numbers, so 091530 comes back as 91530 and
  // the trailing space is dropped.
  EXPECT_EQ(SaveReplayFromRecording(7, 123456789012LL, 4, 2), 0);
  EXPECT_EQ(ReadFile("data/replay/rep07.dat"), "123456789012 4 2\n" + Join(start) + "\n202402 91530\n1 0\n9 5\n");
  EXPECT_EQ(CountEntries("data/replay"), 1) << "no temporary file is left behind";

  // Every value differs from start, so each of the sixteen checks below proves that the read
  // overwrote that field.
  SetHeader({{2, 0, 1, 1, 0, 0, 0, 0, 1, 5, 1, 0, 0, 0, 1, 77}});
  ASSERT_TRUE(OpenReplayPlayback("data\\replay\\rep07.dat"));
  ReadReplayHeader();
  const Header read = CurrentHeader();
  for (int i = 0; i < 16; ++i) EXPECT_EQ(read.v[i], start.v[i]) << "value " << i + 1;
  int d = 0, b = 0;
  // Reading the header consumes the leading line, the header and the date, so the next scan lands
  // on the first frame pair.
  ASSERT_EQ(std::fscanf(dataFile, "%d %d", &d, &b), 2) << "left at the first frame line";
  EXPECT_EQ(d, 1);
  EXPECT_EQ(b, 0);
}

// The cases pin the limits. playerCount is held to 1 to 2; with two players firstPlayer becomes 0,
// and with one it is held to 0 or 1. Pilots stay within 0 to 2, shot power 0 to 4 and bombs 0 to
// 6. counterFire and secondLoop stay within 0 to 1, startStageIndex at 0 or more, and playFrame
// within 0 to 2000000000. Of the four difficulty flags, the first one set (in easy, normal, very
// hard, extreme order) is kept as 1 and the rest are cleared.
TEST_F(ReplayTest, HeaderRangesApplyInOrder) {
  struct Case {
    const char* name;
    std::string header;
    Header expected;
  };
  // Memory before each read.
  const Header before = {{1, 0, 1, 1, 2, 2, 3, 3, 0, 0, 0, 0, 0, 0, 0, 100}};
  // Numbers too large for an int, such as 99999999999, saturate to the largest int before the
  // limits apply: playerCount ends at 2, startStageIndex at 2147483647 and playFrame at
  // 2000000000. A short header such as "2 1 2" sets only the values it holds, and the others keep
  // memory.
  const Case cases[] = {
      {"playerCount 5, firstPlayer 1", "5 1 7 -1 9 -2 -3 8 4 -6 1 0 0 1 3 2100000000",
       {{2, 0, 2, 0, 4, 0, 0, 6, 1, 0, 1, 0, 0, 0, 1, 2000000000}}},
      {"one player on side 1", "1 1 0 2 0 0 3 3 0 42 0 0 0 0 0 5", {{1, 1, 0, 2, 0, 0, 3, 3, 0, 42, 0, 0, 0, 0, 0, 5}}},
      {"no players", "0 -1 0 0 0 0 0 0 0 0 0 0 0 0 0 -5", {{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
      {"one player, firstPlayer 4", "1 4 0 0 0 0 0 0 0 0 0 0 0 0 0 0", {{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
      {"easy and extreme play as easy", "1 0 0 0 0 0 0 0 0 0 1 0 0 1 0 0",
       {{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}}},
      {"normal and very hard", "1 0 0 0 0 0 0 0 0 0 0 1 1 1 0 0", {{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}}},
      {"very hard and extreme", "1 0 0 0 0 0 0 0 0 0 0 0 7 1 0 0", {{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}}},
      {"saturated values", "99999999999 0 0 0 0 0 0 0 0 99999999999 0 0 0 0 0 99999999999",
       {{2, 0, 0, 0, 0, 0, 0, 0, 0, 2147483647, 0, 0, 0, 0, 0, 2000000000}}},
      {"short header keeps memory", "2 1 2", {{2, 0, 2, 1, 2, 2, 3, 3, 0, 0, 0, 0, 0, 0, 0, 100}}},
      {"garbage header", "x", before},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The date line is left out so that a short header ends the file.
    WriteReplay(3, "0 0 0", c.header, "");
    // Memory is reset for each case, since values that a short or garbled header leaves unread
    // keep whatever the previous case wrote.
    SetHeader(before);
    ASSERT_TRUE(OpenReplayPlayback("data\\replay\\rep03.dat"));
    ReadReplayHeader();
    const Header read = CurrentHeader();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(read.v[i], c.expected.v[i]) << "value " << i + 1;
  }
  // Without an open file the ranges still apply.
  CloseDataFile();
  // Every value starts outside its range. With no file to read, ReadReplayHeader only applies the
  // limits: for example, bombs go from 7 to 6 and playFrame from -1 to 0, and of the four set
  // flags only easyFlag is left.
  SetHeader({{3, 3, 3, 3, 5, 5, 7, 7, 2, -1, 1, 1, 1, 1, 2, -1}});
  ReadReplayHeader();
  const Header read = CurrentHeader();
  const Header expected = {{2, 0, 2, 2, 4, 4, 6, 6, 1, 0, 1, 0, 0, 0, 1, 0}};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(read.v[i], expected.v[i]) << "value " << i + 1;
}

// A header read whole is taken; a short or garbled one is reported and, read
// whole or not at all, leaves the run state as it was.
TEST_F(ReplayTest, WholeHeaderReadTakesAllOrNothing) {
  // firstPlayer 0, startStageIndex 0 and playFrame 100 in this memory differ from the whole
  // header's 1, 42 and 5; the last three checks rely on that difference.
  const Header before = {{1, 0, 1, 1, 2, 2, 3, 3, 0, 0, 0, 0, 0, 0, 0, 100}};
  struct Case {
    const char* header;
    int whole;
  } cases[] = {{"1 1 0 2 0 0 3 3 0 42 0 0 0 0 0 5", 1}, {"2 1 2", 0}, {"x", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    WriteReplay(3, "0 0 0", c.header, "");
    SetHeader(before);
    ASSERT_TRUE(OpenReplayPlayback("data\\replay\\rep03.dat"));
    // ReadReplayHeader returns 1 only when all sixteen values were read, and 0 for "2 1 2" or "x".
    EXPECT_EQ(ReadReplayHeader(), c.whole);
    // Memory is reset again because ReadReplayHeader above may have changed it.
    SetHeader(before);
    ASSERT_TRUE(OpenReplayPlayback("data\\replay\\rep03.dat"));
    EXPECT_EQ(ReadWholeReplayHeader(), c.whole);
    const Header read = CurrentHeader();
    EXPECT_EQ(read.v[1], c.whole ? 1 : 0);
    EXPECT_EQ(read.v[9], c.whole ? 42 : 0);
    // When the header is not whole, playFrame stays 100, which shows that nothing was taken.
    EXPECT_EQ(read.v[15], c.whole ? 5 : 100);
  }
}

TEST_F(ReplayTest, BadReplayFilesDoNotBreakTheReader) {
  // The shapes are an empty file, a lone number, binary noise, a single line of 2 << 20 = 2097152
  // digits, and lines with no numbers.
  const std::string shapes[] = {"", "12", BinaryJunk(2000), std::string(2 << 20, '9'), "-\n-\n-"};
  for (const auto& text : shapes) {
    WriteFile("data/dmn1.dat", text);
    SetHeader({{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}});
    ASSERT_TRUE(OpenReplayPlayback("data\\dmn1.dat"));
    ReadReplayHeader();
    // Only the invariants are checked, since what a junk file yields is not fixed.
    EXPECT_TRUE(playerCount == 1 || playerCount == 2);
    EXPECT_GE(firstPlayer, 0);
    EXPECT_LE(firstPlayer, 1);
    EXPECT_GE(playFrame, 0);
    EXPECT_LE(easyFlag + normalFlag + veryHardFlag + extremeFlag, 1);
  }
}

TEST_F(ReplayTest, ScanOfAMissingOrEmptyDirectory) {
  std::filesystem::remove_all(HostPath("data/replay"));
  // Both values start at non-defaults so that the scan is seen to reset them.
  replaySaveSlot = -1;
  replayList.fileId[4] = 9;
  // The scan creates the missing directory, finds no files, clears every row and marks slot 0 as
  // the next free one.
  ScanReplayDirectory();
  EXPECT_TRUE(std::filesystem::is_directory(HostPath("data/replay"))) << "created when missing";
  EXPECT_EQ(replayFileCount, 0);
  EXPECT_EQ(replaySaveSlot, 0);
  for (int i = 0; i < ReplaySlotCount; ++i) {
    EXPECT_EQ(replayList.fileId[i], 0);
    EXPECT_EQ(replaySlotUsed[i], 0);
  }
}

TEST_F(ReplayTest, ScanListsOldestFirstWithClampedValues) {
  const std::string h = "1 0 2 0 0 0 0 0 0 0 0 0 0 0 0 0";
  WriteReplay(3, "5000 3 10", h, "202001 10101");
  WriteReplay(1, "6000 4 10", "1 1 0 1 0 0 0 0 0 0 0 0 0 1 0 0", "201901 312359");
  WriteReplay(10, "7000 12 10", "1 0 2 0 0 0 0 0 0 0 1 0 0 1 0 0", "202001 10101");  // same minute as 3
  WriteReplay(0, "99999999999 -2 0", "1 0 9 0 0 0 0 0 0 0 0 1 0 0 0 0", "200001 5000");  // below the ranges
  WriteReplay(42, "-8 5 0", "1 5 1 2 0 0 0 0 0 0 0 0 1 0 0 0", "202001 10100");
  WriteFile("data/replay/rep55.dat", BinaryJunk(777));
  // rep0100.dat has four digits after "rep" and is not counted, while the junk rep55.dat is
  // counted: six files in all.
  WriteFile("data/replay/rep0100.dat", "not a replay name");
  ScanReplayDirectory();
  EXPECT_EQ(replayFileCount, 6);
  // Slots 0 and 1 hold files, so 2 is the lowest free number. replaySlotUsed stores the file
  // number plus 1, so rep42 gives 43 and a free slot gives 0.
  EXPECT_EQ(replaySaveSlot, 2);
  EXPECT_EQ(replaySlotUsed[42], 43);
  EXPECT_EQ(replaySlotUsed[2], 0);

  // Binary junk may hold any values; it still lands on a row.
  int junkRow = -1;
  for (int r = 0; r < 6; ++r) {
    // Row fileIds are also the file number plus 1, so rep55 is found as 56.
    if (replayList.fileId[r] == 56) junkRow = r;
  }
  ASSERT_GE(junkRow, 0);
  struct Row {
    int fileId, difficulty, pilot, stageCode;
    int64_t score;
    int yearMonth, dayTime;
  };
  // Rows sort by date, oldest first, with equal dates in file-number order. rep00's date and score
  // are clamped to 201101 10000 and 9999999999, and its stage code from -2 to 0. rep10's stage
  // code 12 becomes 10, and rep42's score -8 becomes 0.
  const Row expected[] = {
      {1, 1, 2, 0, 9999999999LL, 201101, 10000},  // clamped date sorts first
      {2, 4, 1, 4, 6000, 201901, 312359},        // firstPlayer 1: side 1's pilot
      {43, 3, 2, 5, 0, 202001, 10100},           // firstPlayer 5: 5 x 2 - 4 x 1, clamped
      {4, 2, 2, 3, 5000, 202001, 10101},
      {11, 2, 2, 10, 7000, 202001, 10101},  // easy and extreme: the raw index 2
  };
  int row = 0;
  for (int r = 0; r < 6; ++r) {
    if (r == junkRow) continue;
    SCOPED_TRACE("row " + std::to_string(r));
    const Row& e = expected[row++];
    EXPECT_EQ(replayList.fileId[r], e.fileId);
    EXPECT_EQ(replayList.difficulty[r], e.difficulty);
    EXPECT_EQ(replayList.pilot[r], e.pilot);
    EXPECT_EQ(replayList.stageCode[r], e.stageCode);
    EXPECT_EQ(replayList.score[r], e.score);
    EXPECT_EQ(replayList.dateYearMonth[r], e.yearMonth);
    EXPECT_EQ(replayList.dateDayTime[r], e.dayTime);
  }
  // Only six rows are filled, so the next one stays 0.
  EXPECT_EQ(replayList.fileId[6], 0);
  // The scan leaves no replay file open.
  EXPECT_EQ(dataFile, nullptr);
}

TEST_F(ReplayTest, NextFreeSlot) {
  // Fills every slot with the same date, so the order falls back to the file number.
  for (int n = 0; n < ReplaySlotCount; ++n) WriteReplay(n, "1 0 0", "1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "201101 10800");
  ScanReplayDirectory();
  EXPECT_EQ(replayFileCount, 100);
  // With no gap, the scan reports NoFreeReplaySlot instead of a number.
  EXPECT_EQ(replaySaveSlot, NoFreeReplaySlot);
  std::filesystem::remove(HostPath("data/replay/rep05.dat"));
  std::filesystem::remove(HostPath("data/replay/rep77.dat"));
  ScanReplayDirectory();
  EXPECT_EQ(replayFileCount, 98);
  // The lowest gap wins: 5 before 77.
  EXPECT_EQ(replaySaveSlot, 5);
  // Equal dates list in ascending file number.
  EXPECT_EQ(replayList.fileId[0], 1);
  // Rows 0 to 4 hold files 0 to 4. With rep05 gone, row 5 holds rep06 (id 7), and the last row
  // holds rep99 (id 100).
  EXPECT_EQ(replayList.fileId[5], 7);
  EXPECT_EQ(replayList.fileId[97], 100);
}

TEST(ReplayPathTest, NumbersArePaddedToTwoDigits) {
  char path[32];
  MakeReplayPath(7, path, sizeof path);
  // Numbers below 10 get a leading zero, and the separators are backslashes.
  EXPECT_STREQ(path, "data\\replay\\rep07.dat");
  MakeReplayPath(42, path, sizeof path);
  EXPECT_STREQ(path, "data\\replay\\rep42.dat");
  MakeReplayPath(0, path, sizeof path);
  EXPECT_STREQ(path, "data\\replay\\rep00.dat");
}

TEST_F(ReplayTest, SavingNeverLeavesABrokenReplay) {
  // The old rep05.dat, which every failing case must leave byte for byte.
  const std::string old = "1 2 0\n1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n201101 10800\n";
  const std::string header = "1 0 1 0 2 0 3 0 0 0 0 0 0 0 0 0";
  struct Case {
    const char* name;
    const char* recording;  // null: no recording
    bool blockTemp;
    int frameCount;
    const char* saved;  // null: the old file stays
  };
  // full holds two whole frame lines; fewer holds one, halfLine ends inside the second, and noDate
  // stops after the header.
  const std::string full = header + "\n202405 10203 \n1 1\n2 4\n";
  const std::string fewer = header + "\n202405 10203 \n1 1\n";
  const std::string halfLine = header + "\n202405 10203 \n1 1\n2";
  const std::string noDate = header + "\n";
  const Case cases[] = {
      {"saved", full.c_str(), false, 2, "99 3 2\n1 0 1 0 2 0 3 0 0 0 0 0 0 0 0 0\n202405 10203\n1 1\n2 4\n"},
      {"fewer lines than counted: not saved, the old file kept byte for byte", fewer.c_str(), false, 3, nullptr},
      {"half a frame line short", halfLine.c_str(), false, 2, nullptr},
      {"no recording", nullptr, false, 2, nullptr},
      {"recording without its date", noDate.c_str(), false, 0, nullptr},
      {"empty recording", "", false, 0, nullptr},
      {"temporary file blocked", full.c_str(), true, 2, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(HostPath("data/replay"));
    WriteFile("data/replay/rep05.dat", old);
    std::filesystem::remove(HostPath("data/reptmp.dat"));
    if (c.recording) WriteFile("data/reptmp.dat", c.recording);
    const std::string temp = std::string("data/replay/rep05.dat") + SafeWriteSuffix;
    // A directory at the temporary path stops the temporary file from being created, so the save
    // must fail with the old file intact.
    if (c.blockTemp) std::filesystem::create_directory(HostPath(temp));
    // Score 99 and 3 go on the first line with the frame count. The save succeeds only when the
    // recording has its date and exactly frameCount whole frame lines.
    const int result = SaveReplayFromRecording(5, 99, 3, c.frameCount);
    EXPECT_EQ(result, c.saved ? 0 : -1);
    EXPECT_EQ(ReadFile("data/replay/rep05.dat"), c.saved ? std::string(c.saved) : old);
    // Apart from the blocking directory, no temporary file may remain after either success or
    // failure.
    EXPECT_FALSE(Exists(temp) && !c.blockTemp) << "no temporary file is left";
  }
  // Slot numbers outside 0 to ReplaySlotCount - 1 (here 0 to 99) are refused with -1.
  EXPECT_EQ(SaveReplayFromRecording(100, 0, 0, 0), -1);
  EXPECT_EQ(SaveReplayFromRecording(-1, 0, 0, 0), -1);
}

}  // namespace
