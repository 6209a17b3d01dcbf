// The settings file and the key files: layout, ranges and safe rewriting.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/data_dir_fixture.h"
#include "game/core/settings.h"
#include "game/core/text_io.h"

namespace {

// A settings file built from its four lines.
std::string Config(const std::string& line1, const std::string& line2, const std::string& line3,
                   const std::string& line4) {
  // The fourth line gets no line end, which is the layout the round trip expects WriteConfigFile
  // to produce.
  return line1 + "\n" + line2 + "\n" + line3 + "\n" + line4;
}

// Seventeen switches. Counted from 0, positions 4 to 7 are the Easy, Normal, Very Hard and Extreme
// flags, all clear meaning Hard. Position 11 is hitBoxDisplay and position 12, the only 1, is
// showFps.
const std::string kLine1 = "0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0";
// Twelve practiceUnlocks followed by four modeUnlocks. Positions 12 and 13 unlock Very Hard and
// Extreme, both locked here.
const std::string kLine2 = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
// In order: practiceLives, practiceShotPower, practiceBombs, autoBomb, counterFire and simpleMode.
const std::string kLine3 = "2 4 3 0 0 0";
// seVolume then bgmVolume, each read into the range 0 to 100.
const std::string kLine4 = "0 0";
// Line 2 with Very Hard and Extreme unlocked.
const std::string kUnlocked = "0 0 0 0 0 0 0 0 0 0 0 0 1 1 0 0";

class SettingsTest : public DataDirTest {
 protected:
  // Memory as a file of the base values leaves it.
  void LoadBase() {
    WriteFile("data/config.dat", Config(kLine1, kLine2, kLine3, kLine4));
    ReadConfigFile();
  }
  // Packs the four difficulty flags into decimal digits, so 1000 is Easy, 100 Normal, 10 Very
  // Hard, 1 Extreme and 0 Hard.
  int Flags() const { return easyFlag * 1000 + normalFlag * 100 + veryHardFlag * 10 + extremeFlag; }
};

TEST_F(SettingsTest, RoundTripKeepsEveryValueAndTheLayout) {
  LoadBase();
  windowed = 1;
  simplifiedEffects = 1;
  normalFlag = 1;
  hitBoxDisplay = Never;
  showFps = 0;
  preDrawnFlashImages = 1;
  practiceUnlocks[0] = 1;
  practiceUnlocks[UnlockRunThrough] = 1;
  modeUnlocks[UnlockSimpleMode] = 1;
  practiceLives = 9;
  practiceShotPower = 5;
  practiceBombs = 6;
  counterFire = 1;
  seVolume = 100;
  bgmVolume = 37;
  WriteConfigFile();
  // Never is written as 2. practiceUnlocks[UnlockRunThrough] lands at position 11 of the second
  // line and modeUnlocks[UnlockSimpleMode] at position 15.
  EXPECT_EQ(ReadFile("data/config.dat"),
            "1 0 1 0 0 1 0 0 0 0 0 2 0 0 0 0 1\n"
            "1 0 0 0 0 0 0 0 0 0 0 1 0 0 0 1\n"
            "9 5 6 0 1 0\n"
            "100 37");  // no line end after the volumes
  // Only config.dat may remain in the folder once the write has finished with the temporary file
  // beside it.
  EXPECT_EQ(CountEntries("data"), 1) << "no temporary file is left behind";

  const std::string written = *ReadFile("data/config.dat");
  // The base file sets windowed back to 0, so the later 1 can only come from re-reading the
  // written text.
  LoadBase();
  EXPECT_EQ(windowed, 0);
  WriteFile("data/config.dat", written);
  ReadConfigFile();
  EXPECT_EQ(windowed, 1);
  EXPECT_EQ(Flags(), 100);
  EXPECT_EQ(hitBoxDisplay, Never);
  EXPECT_EQ(showFps, 0);
  EXPECT_EQ(practiceUnlocks[UnlockRunThrough], 1);
  EXPECT_EQ(modeUnlocks[UnlockSimpleMode], 1);
  EXPECT_EQ(practiceLives, 9);
  EXPECT_EQ(bgmVolume, 37);
}

TEST_F(SettingsTest, MissingFileKeepsMemoryAndClampsIt) {
  LoadBase();
  windowed = 7;
  practiceBombs = 40;
  seVolume = 55;
  // The file is still present here, so the read replaces the odd values with the base ones.
  ReadConfigFile();  // data/config.dat exists: base values again
  EXPECT_EQ(windowed, 0);
  std::filesystem::remove(HostPath("data/config.dat"));
  windowed = 7;
  practiceBombs = 40;
  seVolume = 55;
  extremeFlag = 1;  // locked: falls back to Hard
  ReadConfigFile();
  // Without a file the values in memory are still clamped: 7 becomes 1 and 40 bombs become 6. A
  // seVolume of 55 is already in range and stays.
  EXPECT_EQ(windowed, 1);
  EXPECT_EQ(practiceBombs, 6);
  EXPECT_EQ(seVolume, 55);
  EXPECT_EQ(Flags(), 0);
}

struct ClampCase {
  const char* name;
  std::string file;
  std::function<void()> check;
};

// Set flags are made one-hot with the easier one winning. Values above 1 count as set and negative
// ones as clear. A flag for a locked mode then falls back to Hard.
TEST_F(SettingsTest, ReadAppliesTheRanges) {
  const ClampCase cases[] = {
      {"easy and extreme give easy", Config("0 0 0 0 1 0 0 1 0 0 0 0 1 0 0 0 0", kUnlocked, kLine3, kLine4),
       [this] { EXPECT_EQ(Flags(), 1000); }},
      {"normal beats very hard", Config("0 0 0 0 0 1 1 0 0 0 0 0 1 0 0 0 0", kUnlocked, kLine3, kLine4),
       [this] { EXPECT_EQ(Flags(), 100); }},
      {"very hard unlocked", Config("0 0 0 0 0 0 1 0 0 0 0 0 1 0 0 0 0", kUnlocked, kLine3, kLine4),
       [this] { EXPECT_EQ(Flags(), 10); }},
      {"very hard locked gives hard", Config("0 0 0 0 0 0 1 0 0 0 0 0 1 0 0 0 0", kLine2, kLine3, kLine4),
       [this] { EXPECT_EQ(Flags(), 0); }},
      {"extreme locked gives hard",
       Config("0 0 0 0 0 0 0 1 0 0 0 0 1 0 0 0 0", "0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0", kLine3, kLine4),
       [this] { EXPECT_EQ(Flags(), 0); }},
      // The lock is checked on the flags already made one-hot.
      {"easy beats a locked very hard", Config("0 0 0 0 1 0 1 0 0 0 0 0 1 0 0 0 0", kLine2, kLine3, kLine4),
       [this] { EXPECT_EQ(Flags(), 1000); }},
      {"very hard beats a locked extreme",
       Config("0 0 0 0 0 0 1 1 0 0 0 0 1 0 0 0 0", "0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0", kLine3, kLine4),
       [this] { EXPECT_EQ(Flags(), 10); }},
      {"flags above 1 count as set", Config("0 0 0 0 0 0 5 0 0 0 0 0 1 0 0 0 0", kUnlocked, kLine3, kLine4),
       [this] { EXPECT_EQ(Flags(), 10); }},
      {"negative flags are clear", Config("0 0 0 0 -1 -9 0 0 0 0 0 0 1 0 0 0 0", kUnlocked, kLine3, kLine4),
       [this] { EXPECT_EQ(Flags(), 0); }},
      {"switches", Config("5 -3 1 2 0 0 0 0 9 0 0 0 -1 1 0 0 3", "2 -1 0 0 0 0 0 0 0 0 0 7 0 0 0 -5", kLine3, kLine4),
       [] {
         // Each switch clamps to 0 or 1, so 5 gives 1 and -3 gives 0.
         EXPECT_EQ(windowed, 1);
         EXPECT_EQ(twoPlayerForbidden, 0);
         EXPECT_EQ(loadAllAtStartup, 1);
         EXPECT_EQ(thirtyFps, 1);
         EXPECT_EQ(showFps, 0);
         EXPECT_EQ(ignorePovHat, 1);
         EXPECT_EQ(preDrawnFlashImages, 1);
         EXPECT_EQ(practiceUnlocks[0], 1);
         EXPECT_EQ(practiceUnlocks[1], 0);
         EXPECT_EQ(practiceUnlocks[11], 1);
         EXPECT_EQ(modeUnlocks[3], 0);
       }},
      {"hit box 7", Config("0 0 0 0 0 0 0 0 0 0 0 7 1 0 0 0 0", kLine2, kLine3, kLine4),
       [] { EXPECT_EQ(hitBoxDisplay, 2); }},
      {"hit box -1", Config("0 0 0 0 0 0 0 0 0 0 0 -1 1 0 0 0 0", kLine2, kLine3, kLine4),
       [] { EXPECT_EQ(hitBoxDisplay, 0); }},
      {"practice values", Config(kLine1, kLine2, "12 -1 7 4 -4 1", kLine4),
       [] {
         // The upper bounds differ: 12 lives clamp to 9 but 7 bombs clamp to 6. A shot power of -1
         // clamps to 0.
         EXPECT_EQ(practiceLives, 9);
         EXPECT_EQ(practiceShotPower, 0);
         EXPECT_EQ(practiceBombs, 6);
         EXPECT_EQ(autoBomb, 1);
         EXPECT_EQ(counterFire, 0);
         EXPECT_EQ(simpleMode, 1);
       }},
      {"volume 150 and 0", Config(kLine1, kLine2, kLine3, "150 0"),
       [] {
         EXPECT_EQ(seVolume, 100);
         EXPECT_EQ(bgmVolume, 0);
       }},
      {"volume 99 and -3", Config(kLine1, kLine2, kLine3, "99 -3"),
       [] {
         EXPECT_EQ(seVolume, 99);
         EXPECT_EQ(bgmVolume, 0);
       }},
      {"values beyond int saturate",
       Config("99999999999999999999 0 0 0 0 0 0 0 0 0 0 -99999999999999999999 1 0 0 0 0", kLine2, kLine3,
              "4294967396 -4294967296"),
       [] {
         // Numbers too large for an int end at the nearest bound of their range.
         EXPECT_EQ(windowed, 1);
         EXPECT_EQ(hitBoxDisplay, 0);
         EXPECT_EQ(seVolume, 100);
         EXPECT_EQ(bgmVolume, 0);
       }},
      {"lines joined or split differently read the same",
       "0 0 0 0 0 0 0 0 0 0 0 2 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n2\r\n4 3 0 0 0\r\n50\n60",
       [] {
         // Values are taken as one stream across line breaks and CRLF. The 33 values on the first
         // line fill the first two groups, and the lone 2 becomes practiceLives.
         EXPECT_EQ(hitBoxDisplay, 2);
         EXPECT_EQ(seVolume, 50);
         EXPECT_EQ(bgmVolume, 60);
       }},
  };
  // Each case starts from the base values so no earlier case leaks into it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadBase();
    WriteFile("data/config.dat", c.file);
    ReadConfigFile();
    c.check();
  }
}

TEST_F(SettingsTest, ShortOrBadFilesLoadWhatTheyCan) {
  struct Case {
    const char* name;
    std::string file;
    // The values expected after the read; -1 in windowed marks a case that only checks ranges.
    int windowed, twoPlayerForbidden, practiceLives, seVolume;
  };
  // Memory before each read: windowed 1, twoPlayerForbidden 1,
  // practiceLives 5, seVolume 42.
  const Case cases[] = {
      {"empty", "", 1, 1, 5, 42},
      {"first value only", "0", 0, 1, 5, 42},
      {"truncated line 1", "0 0 0 0 0", 0, 0, 5, 42},
      {"three lines", Config(kLine1, kLine2, "7 4 3 0 0 0", "").substr(0, 70), 0, 0, 7, 42},
      {"garbage stops the read", "0 x 0 0\n" + kLine2 + "\n" + kLine3 + "\n7 7", 0, 1, 5, 42},
      {"sign without digits", "-", 1, 1, 5, 42},
      {"binary", BinaryJunk(4096), -1, -1, -1, -1},
      {"huge", std::string(3 << 20, '7'), 1, 1, 5, 42},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadBase();
    // These differ from the base file's 0, 0, 2 and 0, so a kept value can be told apart from a
    // read one.
    windowed = 1;
    twoPlayerForbidden = 1;
    practiceLives = 5;
    seVolume = 42;
    WriteFile("data/config.dat", c.file);
    ReadConfigFile();
    if (c.windowed < 0) {
      // Whatever junk was read, every value is in its range.
      EXPECT_TRUE(windowed == 0 || windowed == 1);
      EXPECT_TRUE(practiceLives >= 0 && practiceLives <= 9);
      EXPECT_TRUE(seVolume >= 0 && seVolume <= 100);
      // At most one difficulty flag stays set, whatever the bytes were.
      EXPECT_LE(easyFlag + normalFlag + veryHardFlag + extremeFlag, 1);
      continue;
    }
    // For "three lines", the first 70 characters end after "7 4 ". The third group reads only
    // practiceLives 7 and shot power 4, and the volumes keep memory's 42.
    EXPECT_EQ(windowed, c.windowed);
    // For "garbage stops the read", the x is never consumed, unlike a lone sign. Every later value
    // fails on it and keeps memory's value.
    EXPECT_EQ(twoPlayerForbidden, c.twoPlayerForbidden);
    EXPECT_EQ(practiceLives, c.practiceLives);
    EXPECT_EQ(seVolume, c.seVolume);
  }
}

TEST_F(SettingsTest, ALoneSignEndsItsLineAndTheNextLineReadsOnAfterIt) {
  LoadBase();
  // The "-" is taken by the failed read of line 1's second value; line 2
  // then reads the rest of line 1 and the first value of line 2, and so on.
  WriteFile("data/config.dat", Config("1 - 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15",
                                      kLine3, "90 90"));
  ReadConfigFile();
  EXPECT_EQ(windowed, 1);
  EXPECT_EQ(twoPlayerForbidden, 0) << "the value of the sign keeps its contents";
  // The rest of the first line is not read into its own group, so these keep the base values 0 and
  // 1.
  EXPECT_EQ(simplifiedEffects, 0);
  EXPECT_EQ(showFps, 1);
  for (int i = 0; i < PracticeUnlockCount; ++i) EXPECT_EQ(practiceUnlocks[i], 1) << "unlock " << i;
  // The fifteen leftover 1s fill all twelve practiceUnlocks and the first three modeUnlocks.
  EXPECT_EQ(modeUnlocks[UnlockVeryHard], 1);
  EXPECT_EQ(modeUnlocks[UnlockCounterFire], 1);
  EXPECT_EQ(modeUnlocks[UnlockSimpleMode], 0) << "line 2's first value";
  // The third group reads "1 2 3 4 5 6" from the second line. Lives are 1, shot power 2 and bombs
  // 3, while 4 and 6 clamp to 1 for autoBomb and simpleMode.
  EXPECT_EQ(practiceLives, 1);
  EXPECT_EQ(practiceShotPower, 2);
  EXPECT_EQ(practiceBombs, 3);
  EXPECT_EQ(autoBomb, 1);
  EXPECT_EQ(simpleMode, 1);
  // The volumes take the second line's 7 and 8, and the file's "90 90" is never read.
  EXPECT_EQ(seVolume, 7);
  EXPECT_EQ(bgmVolume, 8);
}

TEST_F(SettingsTest, AFailedWriteKeepsTheOldFile) {
  const std::string old = Config(kLine1, kLine2, kLine3, "10 20");
  WriteFile("data/config.dat", old);
  // The temporary file beside it cannot be created.
  std::filesystem::create_directory(HostPath(std::string("data/config.dat") + SafeWriteSuffix));
  seVolume = 90;
  // The failure is said in one line naming the file and the reason.
  testing::internal::CaptureStderr();
  // WriteConfigFile returns 0 on this failure; the run test relies on a nonzero result when the
  // write succeeds.
  EXPECT_EQ(WriteConfigFile(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Skarnel: could not write " + HostPath("data/config.dat").string() + ": Is a directory\n");
  // The old text is unchanged byte for byte.
  EXPECT_EQ(ReadFile("data/config.dat"), old);
  keyConfig[0][0] = 5;
  std::filesystem::create_directory(HostPath(std::string("data/keycon1.dat") + SafeWriteSuffix));
  testing::internal::CaptureStderr();
  WriteKeyConfig1();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("keycon1.dat: Is a directory"), std::string::npos);
  // keycon1.dat did not exist before, and the failed write leaves none behind.
  EXPECT_FALSE(Exists("data/keycon1.dat"));
}

// Up to five values are read and each is clamped to 0..9. If any two of the five are then equal,
// the pad falls back to 0 1 3 7 8. For example, "12 10 1 2 3" clamps to 9 9 1 2 3 and resets, and
// "5" next to the kept 4 5 6 9 repeats 5 and resets.
TEST_F(SettingsTest, KeyFilesClampThenCheckForDuplicates) {
  struct Case {
    const char* name;
    std::string file;
    int expected[5];
  };
  // Memory before each read: 2 4 5 6 9.
  const Case cases[] = {
      {"valid", "9 8 7 6 5", {9, 8, 7, 6, 5}},
      {"duplicate resets", "3 3 1 7 8", {0, 1, 3, 7, 8}},
      {"12 clamps to 9", "12 0 1 3 7", {9, 0, 1, 3, 7}},
      {"negative clamps to 0", "-4 1 2 3 4", {0, 1, 2, 3, 4}},
      {"two values clamp to the same 9", "12 10 1 2 3", {0, 1, 3, 7, 8}},
      {"short file keeps the rest", "0 1", {0, 1, 5, 6, 9}},
      {"short file that duplicates", "5", {0, 1, 3, 7, 8}},
      {"empty", "", {2, 4, 5, 6, 9}},
      {"garbage after two", "7 8 ? 1 1", {7, 8, 5, 6, 9}},
      {"saturating", "99999999999 -99999999999 1 2 3", {9, 0, 1, 2, 3}},
      {"binary", BinaryJunk(300), {-1, 0, 0, 0, 0}},
  };
  // The same cases run through keycon1.dat into keyConfig[0] and keycon2.dat into keyConfig[1].
  for (int pad = 0; pad < 2; ++pad) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " pad " + std::to_string(pad + 1));
      const int before[5] = {2, 4, 5, 6, 9};
      // Both pads start equal so the other pad's untouched values have a known reference.
      for (int a = 0; a < 5; ++a) keyConfig[0][a] = keyConfig[1][a] = before[a];
      WriteFile(pad == 0 ? "data/keycon1.dat" : "data/keycon2.dat", c.file);
      std::filesystem::remove(HostPath(pad == 0 ? "data/keycon2.dat" : "data/keycon1.dat"));
      if (pad == 0) {
        ReadKeyConfig1();
      } else {
        ReadKeyConfig2();
      }
      for (int a = 0; a < 5; ++a) {
        // A negative first expected value marks the binary case, where only the 0..9 range is
        // checked.
        if (c.expected[0] < 0) {
          EXPECT_GE(keyConfig[pad][a], 0);
          EXPECT_LE(keyConfig[pad][a], 9);
        } else {
          EXPECT_EQ(keyConfig[pad][a], c.expected[a]) << "action " << a;
        }
        EXPECT_EQ(keyConfig[1 - pad][a], before[a]) << "the other pad is untouched";
      }
    }
  }
}

TEST_F(SettingsTest, KeyFilesRoundTrip) {
  const int one[5] = {4, 3, 2, 1, 0};
  const int two[5] = {9, 0, 8, 1, 7};
  for (int a = 0; a < 5; ++a) {
    keyConfig[0][a] = one[a];
    keyConfig[1][a] = two[a];
  }
  WriteKeyConfig1();
  WriteKeyConfig2();
  // Key files hold the five values separated by single spaces, with no line end.
  EXPECT_EQ(ReadFile("data/keycon1.dat"), "4 3 2 1 0");
  EXPECT_EQ(ReadFile("data/keycon2.dat"), "9 0 8 1 7");
  for (auto& pad : keyConfig) {
    for (int& k : pad) k = 0;
  }
  ReadKeyConfig1();
  ReadKeyConfig2();
  for (int a = 0; a < 5; ++a) {
    EXPECT_EQ(keyConfig[0][a], one[a]);
    EXPECT_EQ(keyConfig[1][a], two[a]);
  }
}

// The flags are passed as easy, normal, very hard and extreme; all clear gives Hard.
TEST(DifficultyIndexTest, FlagsGiveTheIndex) {
  EXPECT_EQ(DifficultyIndex(1, 0, 0, 0), Easy);
  EXPECT_EQ(DifficultyIndex(0, 1, 0, 0), Normal);
  EXPECT_EQ(DifficultyIndex(0, 0, 0, 0), Hard);
  EXPECT_EQ(DifficultyIndex(0, 0, 1, 0), VeryHard);
  EXPECT_EQ(DifficultyIndex(0, 0, 0, 1), Extreme);
}

}  // namespace
