// The options screen and its pad key configuration: the value lists, the
// volume steps, defaults, both exits with the settings and key files, and
// button capture from the configured pad's last button.
#include "game/frontend/options_screen.h"

#include <gtest/gtest.h>

#include <array>

#include "game/frontend/practice_menu.h"
#include "game/frontend/scenes.h"
#include "game/frontend/title_state.h"
#include "settings_menu_fixture.h"

namespace {

using Keys = std::array<int, ControlActionCount>;

// Tests for the options screen: each fixture helper feeds input and advances frames, and the tests
// compare the globals the screen changes with the settings and key files it writes. Enter writes a
// settings file, reads it into memory and waits out the screen's opening. OpenRow, ConfirmList and
// OpenPanel add the settle frames each list or panel needs before it accepts the next press.
// Config and Edit copy the stored pad keys and the panel's working copy into arrays so whole
// assignments can be compared at once. Frames run nothing once gameMode is no longer Options, so a
// test can keep stepping after the screen has exited.
class OptionsScreenTest : public SettingsMenuTest {
 protected:
  void RunScene() override {
    if (gameMode == Options) RunOptionsScreen();
  }

  // Memory from a settings file (volumes: effects, music), then the screen
  // entered and waiting for input.
  void Enter(const std::string& volumes = "60 50") {
    // The thirteenth flag on line two stays 0; the difficulty case relies on Very Hard being
    // locked.
    WriteConfig(kLine1, "1 1 1 1 1 1 1 1 1 1 1 1 0 0 0 0", "2 4 3 0 0 0", volumes);
    ReadConfigFile();
    gameMode = Options;
    sceneFrame = 0;
    Frames(60);
  }
  void Down(int n) {
    for (int i = 0; i < n; ++i) Tap(&HeldInput::down);
  }
  // Opens the list of the row (from row 0) and waits until it takes input.
  void OpenRow(int row) {
    Down(row);
    // Down counts rows from 0, so this holds only right after Enter.
    ASSERT_EQ(optionsList.cursor, row);
    Tap(&HeldInput::enter);
    ASSERT_EQ(optionsList.editing, 1);
    Frames(12);
  }
  void ConfirmList() {
    Tap(&HeldInput::enter);
    // Confirming returns the list to row selection; without the 12 frames the next tap would come
    // before the rows take input again.
    ASSERT_EQ(optionsList.editing, 0);
    Frames(12);
  }

  // Chooses row 8 with the pad's shot button and waits until the key
  // configuration panel takes input.
  void OpenPanel(int pad) {
    Down(OptionsKeyConfigRow);
    // The pad's current shot button selects the row, so the panel opens even when that button has
    // been remapped.
    TapButton(pad, keyConfig[pad][ShotAction]);
    ASSERT_EQ(keyConfigPad, pad);
    ASSERT_EQ(optionsList.editing, 1);
    // The panel opens over 13 frames with editing at 1; only then does editing become 2, with the
    // cursor on the store row.
    Frames(13);
    ASSERT_EQ(optionsList.editing, 2);
    ASSERT_EQ(keyConfigCursor, KeyConfigStoreRow);
    Frames(12);
  }
  // Frames until the automatic advance after a capture has run.
  void AwaitAdvance() { Frames(16); }

  static Keys Config(int pad) {
    Keys k;
    for (int a = 0; a < ControlActionCount; ++a) k[a] = keyConfig[pad][a];
    return k;
  }
  static Keys Edit() {
    Keys k;
    for (int a = 0; a < ControlActionCount; ++a) k[a] = keyConfigEdit[a];
    return k;
  }
  static void SetConfig(int pad, Keys k) {
    for (int a = 0; a < ControlActionCount; ++a) keyConfig[pad][a] = k[a];
  }
};

TEST(VolumeStepTest, StepsDownUpAndSnapByBand) {
  struct Case {
    int volume, down, up, snap;
  };
  // The steps are 0, 40, 68, 88 and 100, and snap maps each band onto its step. For example, 55
  // lies in the band 1..55, so it snaps to 40, steps down to 0 and steps up to 68.
  const Case cases[] = {
      {0, 0, 40, 0},     {1, 0, 68, 40},    {40, 0, 68, 40},    {55, 0, 68, 40},
      {56, 40, 88, 68},  {68, 40, 88, 68},  {80, 40, 88, 68},   {81, 68, 100, 88},
      {88, 68, 100, 88}, {95, 68, 100, 88}, {96, 88, 100, 100}, {100, 88, 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.volume);
    EXPECT_EQ(VolumeStepDown(c.volume), c.down);
    EXPECT_EQ(VolumeStepUp(c.volume), c.up);
    EXPECT_EQ(SnapVolume(c.volume), c.snap);
  }
}

TEST_F(OptionsScreenTest, VolumeListSnapsAtOnceAndStoresOnlyOnConfirm) {
  // Effects 60 and music 50.
  Enter("60 50");
  OpenRow(OptionsMusicRow);
  EXPECT_EQ(optionsList.value, 40) << "50 shows as its step";
  Tap(&HeldInput::x);
  EXPECT_EQ(bgmVolume, 50) << "a cancel keeps the stored volume";

  // Cancelling closes the list, so it has to be reopened before it can be confirmed.
  Frames(12);
  Tap(&HeldInput::enter);
  Frames(12);
  ConfirmList();
  EXPECT_EQ(bgmVolume, 40);

  // The effects row is directly below the music row.
  Tap(&HeldInput::down);
  Tap(&HeldInput::enter);
  Frames(12);
  // 60 shows as 68, and six presses pass through 88 to 100 and then stay there.
  for (int i = 0; i < 6; ++i) Tap(&HeldInput::right);
  EXPECT_EQ(optionsList.value, 100) << "right stops at 100";
  ConfirmList();
  EXPECT_EQ(seVolume, 100);
  Tap(&HeldInput::enter);
  Frames(12);
  for (int i = 0; i < 6; ++i) Tap(&HeldInput::left);
  EXPECT_EQ(optionsList.value, 0) << "left stops at 0";
  ConfirmList();
  EXPECT_EQ(seVolume, 0);
}

TEST_F(OptionsScreenTest, ListEntriesMapToTheirSettings) {
  struct Case {
    int row;
    int HeldInput::*key;
    int presses;
    int* setting;
    int expected;
  };
  // Each case starts from the file's values. Difficulty starts at Hard; nine presses up reach
  // Easy, while nine presses down never reach the locked Very Hard.
  const Case cases[] = {
      {OptionsFrameRateRow, &HeldInput::up, 1, &thirtyFps, 1},  // the first entry is 30 frames
      {OptionsFrameRateRow, &HeldInput::down, 1, &thirtyFps, 0},
      {OptionsDialogueRow, &HeldInput::down, 1, &noBossDialogue, 1},  // OFF
      {OptionsReplayRow, &HeldInput::down, 1, &createReplays, 0},
      {OptionsHitBoxRow, &HeldInput::down, 5, &hitBoxDisplay, Never},
      {OptionsHitBoxRow, &HeldInput::down, 1, &hitBoxDisplay, Always},
      {OptionsFpsRow, &HeldInput::down, 1, &showFps, 0},
      {OptionsDifficultyRow, &HeldInput::up, 9, &easyFlag, 1},
      {OptionsDifficultyRow, &HeldInput::down, 9, &veryHardFlag, 0},  // Very Hard locked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // Entering again reloads the file, so no case sees the previous case's confirmed value.
    Enter();
    OpenRow(c.row);
    for (int i = 0; i < c.presses; ++i) Tap(c.key);
    ConfirmList();
    EXPECT_EQ(*c.setting, c.expected);
  }
}

TEST_F(OptionsScreenTest, DefaultsLeaveKeysAndUnlocksAlone) {
  Enter();
  SetConfig(0, {4, 5, 6, 7, 8});
  thirtyFps = 1;
  noBossDialogue = 1;
  showFps = 0;
  createReplays = 0;
  hitBoxDisplay = Never;
  normalFlag = 1;
  // Cancel puts the cursor on the exit choices; each right press moves one choice along, and two
  // presses reach 209, the defaults choice.
  Tap(&HeldInput::x);
  Tap(&HeldInput::right);
  Tap(&HeldInput::right);
  ASSERT_EQ(optionsList.cursor, 209);
  const std::string before = *ReadFile("data/config.dat");
  Tap(&HeldInput::enter);
  // Defaults change only memory: the custom keys, the unlocks and the settings file are untouched,
  // and no key file is written.
  EXPECT_EQ(bgmVolume, 88);
  EXPECT_EQ(seVolume, 88);
  EXPECT_EQ(thirtyFps, 0);
  EXPECT_EQ(noBossDialogue, 0);
  EXPECT_EQ(showFps, 1);
  EXPECT_EQ(createReplays, 1);
  EXPECT_EQ(hitBoxDisplay, WhileSlow);
  EXPECT_EQ(normalFlag, 0);
  EXPECT_EQ(Config(0), (Keys{4, 5, 6, 7, 8}));
  EXPECT_EQ(practiceUnlocks[0], 1);
  EXPECT_EQ(*ReadFile("data/config.dat"), before) << "nothing is written";
  EXPECT_FALSE(Exists("data/keycon1.dat"));
  EXPECT_EQ(sceneAuxCounter, 0);
}

TEST_F(OptionsScreenTest, SaveAndExitWritesSettingsAndBothKeyFiles) {
  Enter();
  SetConfig(1, {9, 8, 7, 6, 5});
  OpenRow(OptionsFpsRow);
  Tap(&HeldInput::down);
  ConfirmList();
  Tap(&HeldInput::x);
  // Set to a different value so the test shows that exiting puts the title cursor back on Options.
  titleMenuCursor = TitleArcade;
  Tap(&HeldInput::enter);
  EXPECT_EQ(ConfigLine(0), "0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0");
  EXPECT_EQ(ConfigLine(3), "60 50");
  // Pad 0 was never changed, so its file holds the default assignment.
  EXPECT_EQ(ReadFile("data/keycon1.dat"), "0 1 3 7 8");
  EXPECT_EQ(ReadFile("data/keycon2.dat"), "9 8 7 6 5");
  // The files are written on the press, but the mode changes only after the 30-frame exit.
  EXPECT_EQ(gameMode, Options);
  Frames(30);
  EXPECT_EQ(gameMode, Attract);
  EXPECT_EQ(titleMenuCursor, TitleOptions);
  EXPECT_EQ(sceneFrame, 0);
}

TEST_F(OptionsScreenTest, ExitWithoutSavingReadsEverythingBack) {
  Enter();
  // Exiting without saving reads this file back, so pad 0 gets these keys and not the ones set
  // below.
  WriteFile("data/keycon1.dat", "2 3 4 5 6");
  OpenRow(OptionsDifficultyRow);
  Tap(&HeldInput::up);
  ConfirmList();
  ASSERT_EQ(normalFlag, 1);
  SetConfig(0, {0, 1, 2, 3, 4});
  Tap(&HeldInput::x);
  Tap(&HeldInput::right);
  Tap(&HeldInput::enter);
  EXPECT_EQ(normalFlag, 0) << "the old difficulty is back before the title";
  EXPECT_EQ(Config(0), (Keys{2, 3, 4, 5, 6}));
  EXPECT_EQ(ConfigLine(0), kLine1) << "nothing is written";
  Frames(30);
  EXPECT_EQ(gameMode, Attract);
}

TEST_F(OptionsScreenTest, KeyboardConfirmOnKeyRowOnlyShowsTheNotice) {
  Enter();
  Down(OptionsKeyConfigRow);
  Tap(&HeldInput::z);
  // A keyboard confirm sets keyConfigPad to 2 and leaves editing at 0: only a notice shows, and
  // moving the cursor resets keyConfigPad to 0.
  EXPECT_EQ(keyConfigPad, 2);
  EXPECT_EQ(optionsList.editing, 0);
  Frames(20);
  EXPECT_EQ(optionsList.editing, 0) << "nothing opens";
  Tap(&HeldInput::down);
  EXPECT_EQ(optionsList.cursor, OptionsExitRow);
  EXPECT_EQ(keyConfigPad, 0) << "a move clears the notice";
}

TEST_F(OptionsScreenTest, StoreOnOpeningKeepsTheCopy) {
  Enter();
  SetConfig(1, {4, 5, 6, 7, 8});
  OpenPanel(1);
  EXPECT_EQ(Edit(), (Keys{4, 5, 6, 7, 8}));
  // Button 4 is pad 1's shot button, and on the store row it stores the unchanged copy; pad 0's
  // keys stay at the defaults.
  TapButton(1, 4);
  EXPECT_EQ(optionsList.editing, 0);
  EXPECT_EQ(Config(1), (Keys{4, 5, 6, 7, 8}));
  EXPECT_EQ(Config(0), (Keys{0, 1, 3, 7, 8}));
}

TEST_F(OptionsScreenTest, DuplicateStoreIsRefusedUntilResolved) {
  Enter();
  OpenPanel(1);
  // The action rows run Shot, Bomb, AutoFire, one more action, then Pause, above the store row.
  for (int i = 0; i < 4; ++i) TapPad(&HeldInput::padUp, 1);
  ASSERT_EQ(keyConfigCursor, BombAction);
  TapButton(1, 0);  // the shot button, captured for the bomb action
  // Button 0 is now assigned to both Shot and Bomb, which is why the store below is refused.
  EXPECT_EQ(Edit(), (Keys{0, 0, 3, 7, 8}));
  AwaitAdvance();
  EXPECT_EQ(keyConfigCursor, AutoFireAction);
  for (int i = 0; i < 3; ++i) TapPad(&HeldInput::padDown, 1);
  ASSERT_EQ(keyConfigCursor, KeyConfigStoreRow);
  TapButton(1, 0);
  EXPECT_EQ(keyConfigDuplicate, 1);
  EXPECT_EQ(optionsList.editing, 2) << "the panel stays open";
  EXPECT_EQ(Config(1), (Keys{0, 1, 3, 7, 8}));

  Frames(13);
  for (int i = 0; i < 5; ++i) TapPad(&HeldInput::padUp, 1);
  EXPECT_EQ(keyConfigDuplicate, 0) << "a move clears the notice";
  ASSERT_EQ(keyConfigCursor, ShotAction);
  TapButton(1, 2);
  AwaitAdvance();
  for (int i = 0; i < 4; ++i) TapPad(&HeldInput::padDown, 1);
  ASSERT_EQ(keyConfigCursor, KeyConfigStoreRow);
  // The panel still answers to the stored shot button 0, so pressing 2 on the store row does
  // nothing.
  TapButton(1, 2);
  EXPECT_EQ(optionsList.editing, 2) << "the new shot button is not in force yet";
  TapButton(1, 0);
  EXPECT_EQ(optionsList.editing, 0);
  EXPECT_EQ(Config(1), (Keys{2, 0, 3, 7, 8}));
}

TEST_F(OptionsScreenTest, HeldButtonIsCapturedOnce) {
  Enter();
  OpenPanel(0);
  for (int i = 0; i < 5; ++i) TapPad(&HeldInput::padUp, 0);
  // Holding a button captures it once, into Shot; the cursor then advances to Bomb and is not
  // filled while the button stays held.
  held_.padButton[0] = 5;
  Frames(40);
  EXPECT_EQ(keyConfigCursor, BombAction);
  EXPECT_EQ(Edit(), (Keys{5, 1, 3, 7, 8}));
  held_.padButton[0] = -1;
  Frames(1);
  TapButton(0, 6);
  EXPECT_EQ(Edit(), (Keys{5, 6, 3, 7, 8}));
}

TEST_F(OptionsScreenTest, DefaultsThenLeaveKeepsTheOldAssignment) {
  Enter();
  SetConfig(0, {4, 5, 6, 2, 9});
  OpenPanel(0);
  TapPad(&HeldInput::padDown, 0);
  TapPad(&HeldInput::padDown, 0);
  ASSERT_EQ(keyConfigCursor, KeyConfigDefaultsRow);
  // Defaults replace only the working copy, and the panel stays open.
  TapButton(0, 4);
  EXPECT_EQ(Edit(), (Keys{0, 1, 3, 7, 8}));
  EXPECT_EQ(optionsList.editing, 2);
  AwaitAdvance();
  EXPECT_EQ(keyConfigCursor, KeyConfigDefaultsRow);
  // The row above Defaults leaves the panel and discards the working copy.
  TapPad(&HeldInput::padUp, 0);
  TapButton(0, 4);
  EXPECT_EQ(optionsList.editing, 0);
  EXPECT_EQ(Config(0), (Keys{4, 5, 6, 2, 9}));
}

TEST_F(OptionsScreenTest, BombCapturesOnActionRowsAndLeavesOnOthers) {
  Enter();
  OpenPanel(0);
  TapPad(&HeldInput::padUp, 0);
  ASSERT_EQ(keyConfigCursor, PauseAction);
  TapButton(0, 1);
  EXPECT_EQ(Edit(), (Keys{0, 1, 3, 7, 1}));
  EXPECT_EQ(optionsList.editing, 2);
  AwaitAdvance();
  ASSERT_EQ(keyConfigCursor, KeyConfigStoreRow);
  // On the store row the bomb button leaves without storing, so Pause keeps 8.
  TapButton(0, 1);
  EXPECT_EQ(optionsList.editing, 0);
  EXPECT_EQ(Config(0), (Keys{0, 1, 3, 7, 8}));
}

TEST_F(OptionsScreenTest, OnlyTheConfiguredPadOperatesThePanel) {
  Enter();
  OpenPanel(0);
  // The keyboard and pad 1 are ignored while pad 0 is configuring.
  Tap(&HeldInput::up);
  TapPad(&HeldInput::padUp, 1);
  TapButton(1, 1);
  Tap(&HeldInput::x);
  EXPECT_EQ(keyConfigCursor, KeyConfigStoreRow);
  EXPECT_EQ(optionsList.editing, 2);
  EXPECT_EQ(Edit(), (Keys{0, 1, 3, 7, 8}));
}

}  // namespace
