// The tool's side of the settings file and the key files: starting values,
// ranges, layout, safe rewriting, and agreement with the game's reader and
// writer of the same files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/settings.h"
#include "settings_tool/tool_settings.h"
#include "tool_fixture.h"

namespace cfg = skarnel_config;

namespace {

// All-zero lines matching the settings file's layout: 17 values, then 16, then 6, then 2, which
// makes 41 values in all.
const std::string kLine1 = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
const std::string kLine2 = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
const std::string kLine3 = "0 0 0 0 0 0";
const std::string kLine4 = "0 0";

// Every value of the settings file in file order, then both pads' keys.
std::vector<int> ToolValues() {
  std::vector<int> v = {cfg::config.windowed,         cfg::config.twoPlayerForbidden, cfg::config.simplifiedEffects,
                        cfg::config.loadAllAtStartup, cfg::config.easyFlag,           cfg::config.normalFlag,
                        cfg::config.veryHardFlag,     cfg::config.extremeFlag,        cfg::config.thirtyFps,
                        cfg::config.noBossDialogue,   cfg::config.createReplays,      cfg::config.hitBoxDisplay,
                        cfg::config.showFps,          cfg::config.ignorePovHat,       cfg::config.noVsync,
                        cfg::config.noDamageFlash,    cfg::config.preDrawnFlashImages};
  // The practice unlocks and then the mode unlocks fill the second line. The cases below put
  // practiceUnlocks[11] at position 11 and modeUnlocks[3] at position 15.
  for (int u : cfg::config.practiceUnlocks) v.push_back(u);
  for (int u : cfg::config.modeUnlocks) v.push_back(u);
  for (int x :
       {cfg::config.practiceLives, cfg::config.practiceShotPower, cfg::config.practiceBombs, cfg::config.autoBomb,
        cfg::config.counterFire, cfg::config.simpleMode, cfg::config.seVolume, cfg::config.bgmVolume})
    v.push_back(x);
  // Pad 0's keys come before pad 1's. That puts the keys at indices 41 and up, after the 41 file
  // values.
  for (auto& pad : cfg::keyConfig)
    for (int k : pad) v.push_back(k);
  return v;
}

// Reads the game's globals in the same order as ToolValues, so the two vectors can be compared
// element by element.
std::vector<int> GameValues() {
  std::vector<int> v = {windowed,  twoPlayerForbidden, simplifiedEffects, loadAllAtStartup, easyFlag,     normalFlag,
                        veryHardFlag, extremeFlag,     thirtyFps,         noBossDialogue,   createReplays, hitBoxDisplay,
                        showFps,   ignorePovHat,       noVsync,           noDamageFlash,    preDrawnFlashImages};
  for (int u : practiceUnlocks) v.push_back(u);
  for (int u : modeUnlocks) v.push_back(u);
  for (int x : {practiceLives, practiceShotPower, practiceBombs, autoBomb, counterFire, simpleMode, seVolume, bgmVolume})
    v.push_back(x);
  for (auto& pad : keyConfig)
    for (int k : pad) v.push_back(k);
  return v;
}

// Packs the four difficulty flags into one decimal number. Very Hard alone gives 10 and Easy with
// Normal gives 1100. A result of 0 means no flag is held, which the tests read as Hard.
int ToolFlags() {
  return cfg::config.easyFlag * 1000 + cfg::config.normalFlag * 100 + cfg::config.veryHardFlag * 10 +
         cfg::config.extremeFlag;
}

class ToolFiles : public ToolFolderTest {
 protected:
  void LoadAll() {
    cfg::LoadConfigFile();
    cfg::LoadKeyConfig1();
    cfg::LoadKeyConfig2();
  }
  // Fills the game's own globals from the same data folder, independently of the tool's copy.
  void GameLoadAll() {
    ReadConfigFile();
    ReadKeyConfig1();
    ReadKeyConfig2();
  }
  void SaveAll() {
    cfg::SaveConfigFile();
    cfg::SaveKeyConfig1();
    cfg::SaveKeyConfig2();
  }
};

TEST_F(ToolFiles, WithoutDataFolderTheToolStartsFromTheGameStartingValuesAndWritesNothing) {
  std::filesystem::remove_all(Host("data"));
  // Out-of-range values and a pad with a repeated button are put in memory first. This shows that
  // loading clamps and resets them even when no file is found.
  cfg::config.windowed = 7;  // memory is clamped even when no file opens
  cfg::keyConfig[1][2] = 0;
  LoadAll();
  // Index 0 expects 1 because the 7 written above is clamped. Index 12 is showFps.
  std::vector<int> expected(41, 0);
  expected[0] = 1;
  expected[12] = 1;  // the frame-rate meter
  expected[33] = 2;  // practice lives, shot power, bombs
  expected[34] = 4;
  expected[35] = 3;
  // Pad 1 also expects the defaults, because setting its button 2 to 0 made two of its buttons
  // equal.
  for (int pad = 0; pad < 2; ++pad)
    for (int k : DefaultKeyConfig) expected.push_back(k);
  EXPECT_EQ(ToolValues(), expected) << "full screen, Hard, no replays, FPS shown, POV, vsync, silent, practice "
                                       "2/4/3; a pad with two equal buttons is reset";
  // The same values the game starts from.
  gameConfig = StartingConfigValues();
  // Mirrors the clamp of windowed from 7 to 1, so the game's starting values can be compared with
  // the tool's result.
  windowed = 1;
  for (auto& pad : keyConfig)
    for (int a = 0; a < ControlActionCount; ++a) pad[a] = DefaultKeyConfig[a];
  EXPECT_EQ(GameValues(), expected);
  // With the data folder gone, saving must fail quietly and not create it.
  SaveAll();
  EXPECT_FALSE(std::filesystem::exists(Host("data"))) << "no folder or file is made";
}

TEST_F(ToolFiles, LoadAppliesTheRanges) {
  struct Case {
    std::string line1, line2, line3, line4;
    std::vector<std::pair<int*, int>> expect;
  };
  const std::string unlocked = "0 0 0 0 0 0 0 0 0 0 0 0 1 1 0 0";
  const std::string vhOnly = "0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0";
  const std::vector<Case> cases = {
      {"2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", kLine2, kLine3, kLine4, {{&cfg::config.windowed, 1}}},
      {"-5 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", kLine2, kLine3, kLine4, {{&cfg::config.windowed, 0}}},
      {"0 0 0 0 0 0 0 0 0 0 0 7 0 0 0 0 0", kLine2, kLine3, kLine4, {{&cfg::config.hitBoxDisplay, 2}}},
      {"0 0 0 0 0 0 0 0 0 0 0 -1 0 0 0 0 0", kLine2, kLine3, kLine4, {{&cfg::config.hitBoxDisplay, 0}}},
      {kLine1, kLine2, kLine3, "150 -3", {{&cfg::config.seVolume, 100}, {&cfg::config.bgmVolume, 0}}},
      {kLine1, kLine2, kLine3, "99 1", {{&cfg::config.seVolume, 99}, {&cfg::config.bgmVolume, 1}}},
      {kLine1,
       kLine2,
       "12 -1 7 5 -5 3",
       kLine4,
       {{&cfg::config.practiceLives, 9},
        {&cfg::config.practiceShotPower, 0},
        {&cfg::config.practiceBombs, 6},
        {&cfg::config.autoBomb, 1},
        {&cfg::config.counterFire, 0},
        {&cfg::config.simpleMode, 1}}},
      {kLine1,
       "5 0 0 0 0 0 0 0 0 0 0 -2 0 0 0 9",
       kLine3,
       kLine4,
       {{&cfg::config.practiceUnlocks[0], 1}, {&cfg::config.practiceUnlocks[11], 0}, {&cfg::config.modeUnlocks[3], 1}}},
      {"1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 3",
       kLine2,
       kLine3,
       kLine4,
       {{&cfg::config.preDrawnFlashImages, 1}, {&cfg::config.noVsync, 1}, {&cfg::config.ignorePovHat, 1}}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // Each case starts from the starting values, so a value clamped in one case cannot leak into
    // the next.
    cfg::ResetToolSettings();
    WriteFile("data/config.dat", ConfigText(cases[i].line1, cases[i].line2, cases[i].line3, cases[i].line4));
    cfg::LoadConfigFile();
    for (auto [value, expected] : cases[i].expect) EXPECT_EQ(*value, expected) << "case " << i;
  }

  // The difficulty: the first set flag wins, a locked one falls back to Hard.
  struct Difficulty {
    std::string flags, unlocks;
    int expected;
  };
  // Any nonzero flag counts as set: "0 5 9 9" gives Normal, 100. A negative flag does not count:
  // "-1 -1 -1 7" with both unlocks gives Extreme, 1. A set flag whose unlock is 0 makes the result
  // fall back to 0.
  const std::vector<Difficulty> difficulties = {
      {"1 1 0 0", kLine2, 1000},    {"0 0 1 1", unlocked, 10},  {"0 0 1 1", kLine2, 0},
      {"0 0 0 1", kLine2, 0},       {"0 0 0 1", vhOnly, 0},      {"0 0 0 1", unlocked, 1},
      {"0 5 9 9", kLine2, 100},     {"-1 -1 -1 7", unlocked, 1}, {"0 0 1 0", vhOnly, 10},
  };
  for (const auto& d : difficulties) {
    cfg::ResetToolSettings();
    WriteFile("data/config.dat",
              ConfigText("0 0 0 0 " + d.flags + " 0 0 0 0 0 0 0 0 0", d.unlocks, kLine3, kLine4));
    cfg::LoadConfigFile();
    EXPECT_EQ(ToolFlags(), d.expected) << d.flags << " / " << d.unlocks;
  }
}

TEST_F(ToolFiles, ShortOrBadFilesKeepTheRestOfMemory) {
  struct Case {
    std::string text;
    int seVolume, bgmVolume, practiceLives, showFps;
  };
  // Before each load, memory holds 55, 66, 4 and 1, so each expectation shows whether that value
  // was read or kept. In the first case the x sits at position 12, showFps, so only the twelve
  // values before it are read.
  const std::vector<Case> cases = {
      // Stops at the first token that is not a number: every later value keeps memory.
      {"0 0 0 0 0 0 0 0 0 0 0 0 x 0 0 0 0\n0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n3 0 0 0 0 0\n40 40", 55, 66, 4, 1},
      {"", 55, 66, 4, 1},
      {"0 0 0 0 0 0 0 0 0 0 0 0 0", 55, 66, 4, 0},
      // Numbers beyond the int range saturate and are then clamped.
      {ConfigText(kLine1, kLine2, "99999999999999999999 0 0 0 0 0", "-99999999999999999999 12"), 0, 12, 9, 0},
      // Lines need not break where the layout breaks them.
      {"0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 2 0 0 0 0 0 68 88", 68, 88, 2, 0},
      {std::string("\x01\xff\0junk", 8), 55, 66, 4, 1},
  };
  // In the saturating case, the huge positive number becomes the int maximum and is then clamped
  // to 9 practice lives. The huge negative number clamps to 0 for the SE volume.
  for (const auto& c : cases) {
    cfg::ResetToolSettings();
    cfg::config.seVolume = 55;
    cfg::config.bgmVolume = 66;
    cfg::config.practiceLives = 4;
    cfg::config.showFps = 1;
    WriteFile("data/config.dat", c.text);
    cfg::LoadConfigFile();
    EXPECT_EQ(cfg::config.seVolume, c.seVolume) << c.text;
    EXPECT_EQ(cfg::config.bgmVolume, c.bgmVolume) << c.text;
    EXPECT_EQ(cfg::config.practiceLives, c.practiceLives) << c.text;
    EXPECT_EQ(cfg::config.showFps, c.showFps) << c.text;
  }
}

TEST_F(ToolFiles, SaveWritesTheLayoutAndKeepsUnlocksAndPracticeAsRead) {
  // The file's name and folder are in mixed case. Removing the lower-case folder made by the
  // fixture leaves only this spelling to be found.
  WriteFile("Data/CONFIG.DAT",  // names are found regardless of case
            ConfigText("1 0 1 0 0 1 0 0 0 0 0 2 0 0 0 0 1", "1 0 0 0 0 0 0 0 0 0 0 1 0 0 0 1", "9 5 6 0 1 0",
                       "100 37"));
  std::filesystem::remove_all(Host("data"));
  cfg::LoadConfigFile();
  EXPECT_EQ(cfg::config.windowed, 1);
  cfg::config.showFps = 1;
  cfg::SaveConfigFile();
  EXPECT_EQ(ReadFile("Data/CONFIG.DAT"),
            "1 0 1 0 0 1 0 0 0 0 0 2 1 0 0 0 1\n"
            "1 0 0 0 0 0 0 0 0 0 0 1 0 0 0 1\n"
            "9 5 6 0 1 0\n"
            "100 37");
  EXPECT_EQ(CountEntries("Data"), 1) << "the existing file is replaced, no temporary file is left";

  // Pad 0 becomes 9 1 3 7 0, which has no repeated button, so it is written as set. Pad 1 is
  // written with the defaults.
  cfg::keyConfig[0][0] = 9;
  cfg::keyConfig[0][4] = 0;
  cfg::SaveKeyConfig1();
  cfg::SaveKeyConfig2();
  EXPECT_EQ(ReadFile("Data/keycon1.dat"), "9 1 3 7 0");
  EXPECT_EQ(ReadFile("Data/keycon2.dat"), "0 1 3 7 8");
}

TEST_F(ToolFiles, AFailedReplaceKeepsTheOldFileAndLeavesNoTemporary) {
  // The target cannot be replaced: it is a folder with something in it.
  std::filesystem::create_directories(Host("data/config.dat/keep"));
  // The save must fail, because a non-empty folder sits where the file would go.
  cfg::config.windowed = 1;
  cfg::SaveConfigFile();
  EXPECT_TRUE(std::filesystem::is_directory(Host("data/config.dat/keep")));
  // One entry means that no temporary file was left beside the folder.
  EXPECT_EQ(CountEntries("data"), 1);
}

TEST_F(ToolFiles, KeyFilesClampThenResetDuplicates) {
  struct Case {
    std::string text;
    std::vector<int> expected;
  };
  // Each value is clamped to 0..9 first. If that makes two values equal, the whole pad goes back
  // to 0 1 3 7 8, as with 12 and 10 both becoming 9. Reading stops at a non-number, and values
  // after the fifth are ignored.
  const std::vector<Case> cases = {
      {"3 3 4 5 6", {0, 1, 3, 7, 8}},
      {"12 -1 4 5 6", {9, 0, 4, 5, 6}},
      {"12 10 1 2 3", {0, 1, 3, 7, 8}},  // 12 and 10 both become 9
      {"4 5", {4, 5, 3, 7, 8}},           // the rest keeps memory
      {"2 x 9 9 9", {2, 1, 3, 7, 8}},
      {"", {0, 1, 3, 7, 8}},
      {"9 8 7 6 5\n1 2 3", {9, 8, 7, 6, 5}},
  };
  for (const auto& c : cases) {
    cfg::ResetToolSettings();
    WriteFile("data/keycon2.dat", c.text);
    cfg::LoadKeyConfig2();
    EXPECT_EQ(std::vector<int>(cfg::keyConfig[1], cfg::keyConfig[1] + 5), c.expected) << c.text;
    // Loading the second key file must leave pad 0 at its defaults.
    EXPECT_EQ(std::vector<int>(cfg::keyConfig[0], cfg::keyConfig[0] + 5), (std::vector<int>{0, 1, 3, 7, 8}));
  }

  const int pads[][5] = {{0, 1, 3, 7, 8}, {0, 0, 3, 7, 8}, {1, 2, 3, 4, 1}, {9, 8, 7, 6, 9}, {0, 1, 2, 3, 4}};
  const int verdicts[] = {0, 1, 1, 1, 0};
  for (int i = 0; i < 5; ++i) {
    for (int a = 0; a < 5; ++a) cfg::keyConfig[0][a] = pads[i][a];
    // duplicateKeys is preset to 7, so each case proves HasDuplicateKeys overwrites it with 0 or
    // 1.
    cfg::duplicateKeys = 7;
    cfg::HasDuplicateKeys(0);
    EXPECT_EQ(cfg::duplicateKeys, verdicts[i]) << "pad " << i;
  }
}

// Files written by one program read the same in the other, for values in
// range and out of range alike.
TEST_F(ToolFiles, TheGameAndTheToolAgreeOnEveryFile) {
  // The sets mix in-range values, out-of-range values, locked difficulties, and numbers beyond the
  // int range, so both readers are compared on clamping too.
  const std::vector<std::string> configs = {
      ConfigText("1 1 1 1 0 1 0 0 1 1 1 1 1 1 1 1 1", "1 0 1 0 1 0 1 0 1 0 1 0 1 1 1 1", "9 5 6 1 1 1", "100 88"),
      ConfigText("5 -5 2 0 3 3 3 3 -1 9 4 7 -7 2 0 6 -3", "9 9 -9 0 0 0 0 0 0 0 0 0 0 1 2 3", "12 -4 99 2 -2 5",
                 "150 -3"),
      ConfigText("0 0 0 0 0 0 1 1 0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0", "0 0 0 0 0 0", "40 68"),
      ConfigText("0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0", "3 4 5 0 0 0", "1 99"),
      ConfigText("0 0 0 0 1 0 1 1 0 0 0 0 0 0 0 0 0", kLine2, "2 4 3 0 0 0",
                 "99999999999999999999 -99999999999999999999"),
  };
  const std::vector<std::string> keys = {"0 1 3 7 8", "9 8 7 6 5", "3 3 4 5 6", "12 -1 4 5 6", "2 4 6 8 9"};
  for (size_t i = 0; i < configs.size(); ++i) {
    WriteFile("data/config.dat", configs[i]);
    WriteFile("data/keycon1.dat", keys[i]);
    // The second key file takes the next entry, wrapping at the end of the list, so the two pads
    // differ within each set.
    WriteFile("data/keycon2.dat", keys[(i + 1) % keys.size()]);
    cfg::ResetToolSettings();
    LoadAll();
    GameLoadAll();
    const std::vector<int> loaded = ToolValues();
    EXPECT_EQ(loaded, GameValues()) << "file set " << i;

    // The tool writes, the game reads back what the tool holds.
    SaveAll();
    GameLoadAll();
    EXPECT_EQ(GameValues(), loaded) << "file set " << i;
    // The tool's text is kept so it can be compared with what the game writes from the same
    // values.
    const std::string toolText = *ReadFile("data/config.dat");

    // The game writes, the tool reads back the same, and both write the same text.
    WriteConfigFile();
    WriteKeyConfig1();
    WriteKeyConfig2();
    // The same values must give byte-identical text, whichever program writes them.
    EXPECT_EQ(*ReadFile("data/config.dat"), toolText) << "file set " << i;
    cfg::ResetToolSettings();
    LoadAll();
    EXPECT_EQ(ToolValues(), loaded) << "file set " << i;
  }
}

}  // namespace
