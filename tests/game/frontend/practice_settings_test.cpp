// The practice settings sub-screen: rows by unlock, value ranges, storing and
// discarding a list, the exit row and the settings file.
#include <gtest/gtest.h>

#include "game/frontend/practice_menu.h"
#include "game/frontend/scenes.h"
#include "settings_menu_fixture.h"

namespace {

// The settings sub-screen runs inside RunPracticeMenu, so the fixture only drives the practice
// menu.
class PracticeSettingsTest : public SettingsMenuTest {
 protected:
  void RunScene() override {
    if (gameMode == PracticeMenu) RunPracticeMenu();
  }

  // Opens the sub-screen from the menu's Settings tile with the unlock line
  // and the practice line given, and waits until it takes input.
  void Open(const std::string& unlocks, const std::string& practice) {
    WriteConfig(kLine1, unlocks, practice);
    // The cursor starts on the Settings tile, so the first confirm opens the sub-screen rather
    // than the pilot panel.
    practiceSelection = PracticeSettings;
    gameMode = PracticeMenu;
    sceneSubFrame = 0;
    Frames(80);
    Tap(&HeldInput::enter);
    // The sub-screen's frame count must already be past 30 when the tile is confirmed; the next 30
    // frames let its rows take input.
    ASSERT_GE(sceneFrame, 30);
    Frames(30);
  }
  // Moves the cursor to the row (from row 0, column 0) and opens its list.
  void OpenRow(int row) {
    // The list opens on enter and closes on a second enter or cancel; the 12 frames after each let
    // the rows or the list read the next press.
    for (int i = 0; i < row; ++i) Tap(&HeldInput::down);
    ASSERT_EQ(settingsList.cursor, row);
    Tap(&HeldInput::enter);
    ASSERT_EQ(settingsList.editing, 1);
    Frames(12);
  }
  // Confirms the open list and waits until the rows take input again.
  void ConfirmList() {
    Tap(&HeldInput::enter);
    ASSERT_EQ(settingsList.editing, 0);
    Frames(12);
  }
  // Packs the four difficulty flags into decimal digits (Easy thousands, Normal hundreds, Very
  // Hard tens, Extreme units), so 1000 means Easy and 0 means Hard.
  int Difficulty() const { return easyFlag * 1000 + normalFlag * 100 + veryHardFlag * 10 + extremeFlag; }
};

// All twelve item unlocks set and every mode unlock clear, giving six rows and three difficulties.
const std::string kLocked = "1 1 1 1 1 1 1 1 1 1 1 1 0 0 0 0";

// Mode unlock 0 alone adds one difficulty, and unlock 1 brings five with or without unlock 0.
// Unlocks 2 and 3 each add a row before the exit row, counter fire first, so with only unlock 3
// set, row 5 is simple mode.
TEST_F(PracticeSettingsTest, RowsAndDifficultyEntriesFollowTheUnlocks) {
  struct Case {
    const char* modes;  // modeUnlocks 0..3
    int rows;
    int difficulties;
    int row5;  // the setting of row 5
  };
  const Case cases[] = {
      {"0 0 0 0", 6, 3, SettingsExitRow}, {"1 0 0 0", 6, 4, SettingsExitRow}, {"0 1 0 0", 6, 5, SettingsExitRow},
      {"1 1 1 0", 7, 5, CounterFireRow},  {"1 1 1 1", 8, 5, CounterFireRow},  {"0 0 0 1", 7, 3, SimpleModeRow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.modes);
    gameMode = Attract;
    Open("1 1 1 1 1 1 1 1 1 1 1 1 " + std::string(c.modes), "2 4 3 0 0 0");
    EXPECT_EQ(settingsRowCount, c.rows);
    EXPECT_EQ(DifficultyEntryCount(), c.difficulties);
    EXPECT_EQ(PracticeSettingOfRow(5), c.row5);
    EXPECT_EQ(PracticeSettingOfRow(c.rows - 1), SettingsExitRow);
  }
}

// From "8 4 3": lives stay within 0..9, power within 0..5 where 5 means automatic, and bombs
// within 0..6. Left and right step the value, while up and down do nothing on a step row.
TEST_F(PracticeSettingsTest, StepRowsStayInTheirRanges) {
  struct Case {
    int row;
    int HeldInput::*key;
    int presses;
    int expectedLives, expectedPower, expectedBombs;
  };
  const Case cases[] = {
      {1, &HeldInput::right, 3, 9, 4, 3},                                      // 8 + 3 stops at 9
      {1, &HeldInput::left, 12, 0, 4, 3}, {2, &HeldInput::right, 4, 8, 5, 3},  // 5 is the automatic power
      {3, &HeldInput::right, 9, 8, 4, 6}, {3, &HeldInput::left, 9, 8, 4, 0},
      {2, &HeldInput::up, 2, 8, 4, 3},  // up and down do nothing on a step row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    gameMode = Attract;
    Open(kLocked, "8 4 3 0 0 0");
    OpenRow(c.row);
    for (int i = 0; i < c.presses; ++i) Tap(c.key);
    ConfirmList();
    EXPECT_EQ(practiceLives, c.expectedLives);
    EXPECT_EQ(practiceShotPower, c.expectedPower);
    EXPECT_EQ(practiceBombs, c.expectedBombs);
  }
}

TEST_F(PracticeSettingsTest, DifficultyListOffersOnlyUnlockedEntries) {
  Open(kLocked, "2 4 3 0 0 0");
  OpenRow(0);
  // With no difficulty flag stored, the list opens on Hard, which is the last of the three entries
  // open here, so down cannot pass it.
  EXPECT_EQ(settingsList.value, Hard);
  for (int i = 0; i < 3; ++i) Tap(&HeldInput::down);
  EXPECT_EQ(settingsList.value, Hard) << "Very Hard is locked";
  Tap(&HeldInput::up);
  Tap(&HeldInput::up);
  ConfirmList();
  EXPECT_EQ(Difficulty(), 1000);

  OpenRow(0);
  EXPECT_EQ(settingsList.value, Easy);
  Tap(&HeldInput::down);
  Tap(&HeldInput::down);
  ConfirmList();
  EXPECT_EQ(Difficulty(), 0) << "Hard sets no flag";
}

TEST_F(PracticeSettingsTest, FlagRowsStoreOnAsOne) {
  Open("1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "2 4 3 0 0 0");
  OpenRow(4);
  // A flag row shows OFF as list value 1; up moves to ON, which is stored as flag 1.
  EXPECT_EQ(settingsList.value, 1) << "OFF";
  Tap(&HeldInput::up);
  ConfirmList();
  EXPECT_EQ(autoBomb, 1);
  // With all unlocks set, row 5 is counter fire and row 6 simple mode, so two downs from row 4
  // reach simple mode.
  Tap(&HeldInput::down);
  Tap(&HeldInput::down);
  Tap(&HeldInput::enter);
  Frames(12);
  Tap(&HeldInput::up);
  ConfirmList();
  EXPECT_EQ(simpleMode, 1);
  EXPECT_EQ(counterFire, 0);
}

TEST_F(PracticeSettingsTest, CancelInsideAListKeepsTheValue) {
  Open(kLocked, "2 4 3 0 0 0");
  OpenRow(1);
  // The list value moves to 3, but practiceLives keeps 2 until the list is confirmed.
  Tap(&HeldInput::right);
  EXPECT_EQ(settingsList.value, 3);
  Tap(&HeldInput::x);
  EXPECT_EQ(settingsList.editing, 0);
  EXPECT_EQ(practiceLives, 2);
  EXPECT_EQ(settingsList.value, 2) << "the row shows its stored value again";
  EXPECT_EQ(settingsList.cursor, 1) << "the cancel closes the list without jumping";
}

TEST_F(PracticeSettingsTest, CancelJumpsToSaveAndExit) {
  Open(kLocked, "2 4 3 0 0 0");
  Tap(&HeldInput::down);
  Tap(&HeldInput::down);
  Tap(&HeldInput::x);
  // Cancel from row 2 jumps to the exit row, which is row 5 with six rows. The cursor is 100 ×
  // column + row: columns 0 to 2 are save, exit without saving and defaults, so three rights give
  // 205.
  EXPECT_EQ(settingsList.cursor, 5);
  Tap(&HeldInput::right);
  Tap(&HeldInput::right);
  Tap(&HeldInput::right);
  EXPECT_EQ(settingsList.cursor, 205) << "no wrap past defaults";
  Tap(&HeldInput::x);
  EXPECT_EQ(settingsList.cursor, 5);
  Tap(&HeldInput::x);
  EXPECT_EQ(settingsList.cursor, 5);
  Tap(&HeldInput::up);
  EXPECT_EQ(settingsList.cursor, 4) << "up on the first choice goes to the row above";
  EXPECT_EQ(sceneAuxCounter, 0);
}

TEST_F(PracticeSettingsTest, SaveAndExitWritesTheFileAndReturnsToTheGrid) {
  Open(kLocked, "2 4 3 0 0 0");
  OpenRow(3);
  Tap(&HeldInput::left);
  ConfirmList();
  Tap(&HeldInput::x);
  Tap(&HeldInput::enter);
  // Saving rewrites the practice line with bombs 3 − 1 = 2, and leaves no other entry in data.
  EXPECT_EQ(ConfigLine(2), "2 4 2 0 0 0");
  EXPECT_EQ(CountEntries("data"), 1);
  Frames(25);
  EXPECT_EQ(gameMode, PracticeMenu);
  EXPECT_EQ(sceneFrame, 0);
  EXPECT_EQ(sceneAuxCounter, 0);
  EXPECT_EQ(practiceCursor, PracticeSettings);
  EXPECT_EQ(practicePilotOpen, 0);
  Frames(20);
  // Left from the Settings tile lands on 13.
  Tap(&HeldInput::left);
  EXPECT_EQ(practiceCursor, 13) << "the grid takes input again";
}

TEST_F(PracticeSettingsTest, ExitWithoutSavingRestoresEverySetting) {
  Open(kLocked, "2 4 3 0 0 0");
  OpenRow(0);
  Tap(&HeldInput::up);
  ConfirmList();
  Tap(&HeldInput::down);
  Tap(&HeldInput::enter);
  Frames(12);
  Tap(&HeldInput::right);
  ConfirmList();
  ASSERT_EQ(Difficulty(), 100);
  ASSERT_EQ(practiceLives, 3);
  // Cancel, one right and enter pick exit without saving, which restores Normal to Hard and lives
  // 3 to 2 and leaves the file as it was.
  Tap(&HeldInput::x);
  Tap(&HeldInput::right);
  Tap(&HeldInput::enter);
  EXPECT_EQ(Difficulty(), 0);
  EXPECT_EQ(practiceLives, 2);
  EXPECT_EQ(ConfigLine(2), "2 4 3 0 0 0");
}

TEST_F(PracticeSettingsTest, DefaultsChangeMemoryOnly) {
  Open("1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "7 1 0 1 1 1");
  OpenRow(0);
  Tap(&HeldInput::down);
  ConfirmList();
  ASSERT_EQ(Difficulty(), 10);
  const std::string before = *ReadFile("data/config.dat");
  // Column 2 loads the defaults into memory only: lives 2, bombs 3, automatic power, Hard, and
  // every flag off.
  Tap(&HeldInput::x);
  Tap(&HeldInput::right);
  Tap(&HeldInput::right);
  Tap(&HeldInput::enter);
  EXPECT_EQ(practiceLives, 2);
  EXPECT_EQ(practiceBombs, 3);
  EXPECT_EQ(practiceShotPower, 5);
  EXPECT_EQ(Difficulty(), 0);
  EXPECT_EQ(autoBomb, 0);
  EXPECT_EQ(counterFire, 0);
  EXPECT_EQ(simpleMode, 0);
  EXPECT_EQ(*ReadFile("data/config.dat"), before);
  EXPECT_EQ(sceneAuxCounter, 0) << "the screen stays";
  Frames(20);
  Tap(&HeldInput::left);
  // With eight rows the exit row is 7, so left from column 2 gives 100 × 1 + 7 = 107.
  EXPECT_EQ(settingsList.cursor, 107) << "browsing again after the flash";
}

}  // namespace
