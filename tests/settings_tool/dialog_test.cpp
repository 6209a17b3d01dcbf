// The settings dialog's rules: what it shows for the loaded values, what each
// control changes, the defaults buttons and the OK check.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fake_view.h"
#include "game/core/settings.h"
#include "game/core/text_io.h"
#include "settings_tool/settings_dialog.h"
#include "tool_fixture.h"

namespace cfg = skarnel_config;

namespace {

// Sixteen zeros for the file's second line, the unlocks; with it the difficulty list offers only
// EASY, NORMAL and HARD.
const std::string kLine2 = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
// The practice line exactly as the starting values write it when a file lacks it, so tests that
// use it never change that line.
const std::string kLine3 = "2 4 3 0 0 0";

// Each test gets one fake view and one dialog bound to it; the dialog reads and writes the tool's
// namespace-level settings (cfg::config, cfg::keyConfig), which the tool fixture is relied on to
// start fresh.
class DialogTest : public ToolFolderTest {
 protected:
  FakeView view;
  cfg::SettingsDialog dialog{&view};

  // The view is given the dialog back so that its focus moves and ticks can reach the dialog's
  // handlers.
  void SetUp() override {
    ToolFolderTest::SetUp();
    view.dialog = &dialog;
  }
  // The file must be written before OnInitDialog, which is where the dialog reads the files and
  // pushes what it shows.
  void Open(const std::string& config) {
    WriteFile("data/config.dat", config);
    dialog.OnInitDialog();
  }
  // A copy of the five buttons of one pad, taken in action order.
  std::vector<int> Keys(int pad) const { return {cfg::keyConfig[pad], cfg::keyConfig[pad] + 5}; }
};

TEST_F(DialogTest, InitShowsTheLoadedValues) {
  WriteFile("data/keycon1.dat", "2 4 6 8 9");
  WriteFile("data/keycon2.dat", "1 1 1 1 1");
  // The last line gives the SE volume first and the BGM second: 100 shows as step 4, 0 as step 0.
  // keycon2.dat holds the same button five times, yet lists 5 to 9 show 0 1 3 7 8, the keys the
  // key-defaults button sets.
  Open(ConfigText("1 1 1 1 0 0 0 0 1 1 0 2 1 1 1 1 1", kLine2, kLine3, "100 0"));
  const cfg::DialogMembers& m = view.pushed;
  EXPECT_EQ(m.screenModeRadio, 0);
  EXPECT_EQ(m.effectsRadio, 1);
  EXPECT_STREQ(m.effectsNote, cfg::SimpleEffectsNote);
  EXPECT_EQ(m.directionRadio, 0) << "ignorePovHat 1 shows 通常";
  EXPECT_EQ(m.frameRateRadio, 1);
  EXPECT_EQ(m.hitBoxRadio, 2);
  EXPECT_EQ(m.noReplayCheck, 1);
  EXPECT_EQ(m.showFpsCheck, 1);
  EXPECT_EQ(m.noBossDialogueCheck, 1);
  EXPECT_EQ(m.vsyncCheck, 0);
  EXPECT_EQ(m.noDamageFlashCheck, 1);
  EXPECT_EQ(m.loadAllCheck, 1);
  EXPECT_EQ(m.forbidTwoPlayerCheck, 1);
  EXPECT_STREQ(m.keyPrompt, "");
  EXPECT_STREQ(m.bgmLevelText, "0");
  EXPECT_STREQ(m.seLevelText, "4");

  // Ten pad lists (pad 1, then pad 2), then fixed keyboard names that the dialog only shows.
  const std::vector<std::string> texts = {"2", "4", "6", "8", "9", "0", "1", "3", "7", "8",
                                          "Z", "X", "C", "V", "ｽﾍﾟｰｽ"};
  for (int list = 0; list < cfg::ListBoxCount; ++list) {
    EXPECT_EQ(view.listText[list], texts[list]) << "list " << list;
    EXPECT_FALSE(view.listEnabled[list]) << "no pad, no keyboard column: list " << list;
  }
  EXPECT_EQ(dialog.padsFound, 0);
}

// Without files the dialog starts from the game's starting values, so that
// its first OK changes only what the user changed.
TEST_F(DialogTest, StartValuesWithNoFiles) {
  // With the data folder gone, every value comes from the starting values.
  std::filesystem::remove_all(Host("data"));
  dialog.OnInitDialog();
  const cfg::DialogMembers& m = view.pushed;
  EXPECT_EQ(m.screenModeRadio, 1) << "full screen";
  EXPECT_EQ(view.comboSelection, 2) << "HARD";
  EXPECT_EQ(m.noReplayCheck, 1);
  EXPECT_EQ(m.showFpsCheck, 1);
  EXPECT_EQ(m.directionRadio, 1) << "POV";
  EXPECT_EQ(m.vsyncCheck, 1);
  EXPECT_EQ(view.sliderPosition[cfg::BgmSlider], 0);
  EXPECT_EQ(view.sliderPosition[cfg::SeSlider], 0);
  // One change from the starting values, so the written file can be compared with what the game
  // writes.
  dialog.OnWindowModeClicked();
  view.MoveFocus(FakeView::FocusOk);
  dialog.OnOkClicked();
  EXPECT_EQ(view.endResult, cfg::DialogOk);
  EXPECT_TRUE(view.messages.empty());
  // OK creates the data folder, as the game does, and writes the three files.
  const std::string written = *ReadFile("data/config.dat");
  EXPECT_EQ(written, ConfigText("1 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0", kLine2, "2 4 3 0 0 0", "0 0"));
  EXPECT_EQ(ReadFile("data/keycon1.dat"), "0 1 3 7 8");
  EXPECT_EQ(ReadFile("data/keycon2.dat"), "0 1 3 7 8");
  // The game, from its own starting values with the window chosen, writes
  // the same file.
  gameConfig = StartingConfigValues();
  windowed = 1;
  WriteConfigFile();
  EXPECT_EQ(ReadFile("data/config.dat"), written);
}

// With a file, OK writes back what was read for every value the dialog does
// not show (the unlocks and the practice line), and the starting values for
// a file's missing lines, as the game reads them.
TEST_F(DialogTest, OkKeepsWhatWasReadForTheValuesNotShown) {
  const std::string line1 = "0 0 1 0 0 1 0 0 0 0 1 2 0 0 0 0 0";
  struct Case {
    std::string file, written;
  };
  const std::vector<Case> cases = {
      {ConfigText(line1, kLine2, "0 0 0 0 0 0", "40 68"), ConfigText(line1, kLine2, "0 0 0 0 0 0", "40 68")},
      {ConfigText(line1, "1 0 1 0 0 0 0 0 0 0 0 1 1 0 1 0", "9 5 6 1 1 1", "100 0"),
       ConfigText(line1, "1 0 1 0 0 0 0 0 0 0 0 1 1 0 1 0", "9 5 6 1 1 1", "100 0")},
      {line1, ConfigText(line1, kLine2, "2 4 3 0 0 0", "0 0")},
      {line1 + "\n" + kLine2 + "\n1 0", ConfigText(line1, kLine2, "1 0 3 0 0 0", "0 0")},
  };
  for (const auto& c : cases) {
    // The settings are shared globals, so each case resets them and builds its own view and
    // dialog, or one case's values would carry into the next.
    cfg::ResetToolSettings();
    FakeView v;
    cfg::SettingsDialog d(&v);
    v.dialog = &d;
    WriteFile("data/config.dat", c.file);
    d.OnInitDialog();
    v.MoveFocus(FakeView::FocusOk);
    d.OnOkClicked();
    EXPECT_EQ(v.endResult, cfg::DialogOk) << c.file;
    EXPECT_EQ(ReadFile("data/config.dat"), c.written) << c.file;
  }
}

// A file that cannot be written is named in a message and keeps the dialog
// open; the files that could be written are.
TEST_F(DialogTest, AFailedWriteIsReportedAndKeepsTheDialogOpen) {
  Open(ConfigText("1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", kLine2, kLine3, "0 0"));
  // The temporary file of pad 1's key file cannot be made: a folder is in
  // its way.
  std::filesystem::create_directories(Host(std::string("data/keycon1.dat") + SafeWriteSuffix + "/x"));
  view.MoveFocus(FakeView::FocusOk);
  dialog.OnOkClicked();
  // A failed write leaves endResult untouched, so the dialog does not end.
  EXPECT_EQ(view.endResult, 0) << "the dialog stays open";
  ASSERT_EQ(view.messages.size(), 1u);
  const std::string& m = view.messages[0];
  // rfind from position 0 checks that the message starts with SaveFailedMessage; the message must
  // then name the key file with the system's error text and must not name config.dat.
  EXPECT_EQ(m.rfind(cfg::SaveFailedMessage, 0), 0u) << m;
  EXPECT_NE(m.find(Host("data/keycon1.dat").string() + ": Is a directory"), std::string::npos) << m;
  EXPECT_EQ(m.find("config.dat"), std::string::npos) << m;
  EXPECT_EQ(ReadFile("data/keycon2.dat"), "0 1 3 7 8");

  // Once the way is clear, OK writes and ends the dialog.
  std::filesystem::remove_all(Host(std::string("data/keycon1.dat") + SafeWriteSuffix));
  // The same dialog is reused; nothing else is reset before the second OK.
  dialog.OnOkClicked();
  EXPECT_EQ(view.endResult, cfg::DialogOk);
  EXPECT_EQ(ReadFile("data/keycon1.dat"), "0 1 3 7 8");
}

// The list holds the unlocked difficulties; each item carries its own, so the
// item shown is the item selected and the difficulty saved.
TEST_F(DialogTest, DifficultyItemsCarryTheirDifficulty) {
  struct Case {
    std::string unlocks;  // line 2 of the file
    std::string flags;    // the difficulty in the file
    std::vector<std::string> items;
    int selection;  // the item selected on opening
  };
  const std::string veryHard = "0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0";
  const std::string extreme = "0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0";
  const std::string both = "0 0 0 0 0 0 0 0 0 0 0 0 1 1 0 0";
  const std::vector<Case> cases = {
      {kLine2, "0 0 0 0", {"EASY", "NORMAL", "HARD"}, 2},
      {kLine2, "1 0 0 0", {"EASY", "NORMAL", "HARD"}, 0},
      {kLine2, "0 1 0 0", {"EASY", "NORMAL", "HARD"}, 1},
      {veryHard, "0 0 1 0", {"EASY", "NORMAL", "HARD", "VERY HARD"}, 3},
      {both, "0 0 0 1", {"EASY", "NORMAL", "HARD", "VERY HARD", "EXTREME"}, 4},
      {extreme, "0 0 0 1", {"EASY", "NORMAL", "HARD", "EXTREME"}, 3},
      {extreme, "0 0 0 0", {"EASY", "NORMAL", "HARD", "EXTREME"}, 2},
  };
  // Listed in difficulty order, so a name's index is the difficulty it stands for.
  const std::vector<std::string> names = {"EASY", "NORMAL", "HARD", "VERY HARD", "EXTREME"};
  for (const auto& c : cases) {
    const std::string what = c.unlocks + " / " + c.flags;
    cfg::ResetToolSettings();
    FakeView v;
    cfg::SettingsDialog d(&v);
    v.dialog = &d;
    WriteFile("data/config.dat",
              ConfigText("0 0 0 0 " + c.flags + " 0 0 0 0 0 0 0 0 0", c.unlocks, kLine3, "0 0"));
    d.OnInitDialog();
    EXPECT_EQ(v.comboItems, c.items) << what;
    EXPECT_EQ(v.comboSelection, c.selection) << what;
    // Choosing each item saves the difficulty it names, and both programs
    // read that difficulty back.
    for (int item = -1; item < static_cast<int>(c.items.size()); ++item) {
      v.comboSelection = item;
      d.OnDifficultyChanged();
      // For example, in the EXTREME-only case item 3 is "EXTREME", index 4 in names.
      const int named = item < 0
                            ? static_cast<int>(Hard)
                            : static_cast<int>(std::find(names.begin(), names.end(), c.items[item]) - names.begin());
      EXPECT_EQ(cfg::ConfigDifficulty(), named) << what << ", item " << item;
      // The tool saves the file and the game reads it back, so both programs must agree on the
      // difficulty.
      cfg::SaveConfigFile();
      ReadConfigFile();
      EXPECT_EQ(CurrentDifficulty(), named) << what << ", item " << item;
    }
  }
}

TEST_F(DialogTest, SlidersShowTheVolumeStepAndSnapTheVolumeToIt) {
  struct Case {
    int volume, position, snapped;
  };
  // The volume snaps to the steps 0, 40, 68, 88 and 100. Only 0 gives step 0; 1 to 55 give step 1
  // (40), 56 to 80 step 2 (68), 81 to 95 step 3 (88), and 96 and above step 4.
  const std::vector<Case> cases = {{0, 0, 0},  {1, 1, 40},   {50, 1, 40},  {55, 1, 40},  {56, 2, 68},
                                   {80, 2, 68}, {81, 3, 88}, {90, 3, 88}, {95, 3, 88}, {96, 4, 100}};
  for (const auto& c : cases) {
    cfg::ResetToolSettings();
    FakeView v;
    cfg::SettingsDialog d(&v);
    v.dialog = &d;
    // The BGM gets 100 minus the SE volume, so both sliders are loaded while only the SE slider is
    // checked.
    WriteFile("data/config.dat", ConfigText("0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", kLine2, kLine3,
                                            std::to_string(c.volume) + " " + std::to_string(100 - c.volume)));
    d.OnInitDialog();
    EXPECT_EQ(v.sliderLow[cfg::SeSlider], 0);
    EXPECT_EQ(v.sliderHigh[cfg::SeSlider], 4);
    EXPECT_EQ(v.sliderPosition[cfg::SeSlider], c.position) << c.volume;
    EXPECT_EQ(cfg::config.seVolume, c.snapped) << c.volume;
    EXPECT_EQ(v.pushed.seLevelText, std::to_string(c.position)) << c.volume;
  }

  Open(ConfigText("0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", kLine2, kLine3, "0 0"));
  for (int p = 0; p < 5; ++p) {
    // The handler reads the position from the view, as a drag would leave it, and sets both the
    // volume and the level text from it.
    view.sliderPosition[cfg::BgmSlider] = p;
    dialog.OnBgmSliderDraw();
    EXPECT_EQ(cfg::config.bgmVolume, cfg::VolumeSteps[p]);
    EXPECT_EQ(view.pushed.bgmLevelText, std::to_string(p));
    EXPECT_EQ(cfg::config.seVolume, 0) << "the other slider is left alone";
  }
}

// Each control: the value it sets and the member it shows it by.
TEST_F(DialogTest, EveryControlChangesItsValueAtOnce) {
  Open(ConfigText("0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", kLine2, kLine3, "0 0"));
  using H = void (cfg::SettingsDialog::*)();
  struct Case {
    H handler;
    int* value;
    int expected;
    int cfg::DialogMembers::*member;
    int memberExpected;
  };
  // Some radio indexes run opposite to their values: windowed 1 is radio 0 and ignorePovHat 1 is
  // radio 0. hitBoxDisplay's value equals its radio index: 1 always, 2 never, 0 while slow.
  const std::vector<Case> radios = {
      {&cfg::SettingsDialog::OnWindowModeClicked, &cfg::config.windowed, 1, &cfg::DialogMembers::screenModeRadio, 0},
      {&cfg::SettingsDialog::OnFullScreenClicked, &cfg::config.windowed, 0, &cfg::DialogMembers::screenModeRadio, 1},
      {&cfg::SettingsDialog::OnSimpleEffectsClicked, &cfg::config.simplifiedEffects, 1,
       &cfg::DialogMembers::effectsRadio, 1},
      {&cfg::SettingsDialog::OnFullEffectsClicked, &cfg::config.simplifiedEffects, 0, &cfg::DialogMembers::effectsRadio,
       0},
      {&cfg::SettingsDialog::OnNormalDirectionClicked, &cfg::config.ignorePovHat, 1,
       &cfg::DialogMembers::directionRadio, 0},
      {&cfg::SettingsDialog::OnPovDirectionClicked, &cfg::config.ignorePovHat, 0, &cfg::DialogMembers::directionRadio,
       1},
      {&cfg::SettingsDialog::OnFrameRate30Clicked, &cfg::config.thirtyFps, 1, &cfg::DialogMembers::frameRateRadio, 1},
      {&cfg::SettingsDialog::OnFrameRate60Clicked, &cfg::config.thirtyFps, 0, &cfg::DialogMembers::frameRateRadio, 0},
      {&cfg::SettingsDialog::OnHitBoxAlwaysClicked, &cfg::config.hitBoxDisplay, 1, &cfg::DialogMembers::hitBoxRadio, 1},
      {&cfg::SettingsDialog::OnHitBoxNeverClicked, &cfg::config.hitBoxDisplay, 2, &cfg::DialogMembers::hitBoxRadio, 2},
      {&cfg::SettingsDialog::OnHitBoxWhileSlowClicked, &cfg::config.hitBoxDisplay, 0, &cfg::DialogMembers::hitBoxRadio,
       0},
  };
  for (size_t i = 0; i < radios.size(); ++i) {
    const int pushes = view.pushes;
    (dialog.*radios[i].handler)();
    EXPECT_EQ(*radios[i].value, radios[i].expected) << "radio " << i;
    EXPECT_EQ(view.pushed.*radios[i].member, radios[i].memberExpected) << "radio " << i;
    // Each click pushes the members to the view exactly once.
    EXPECT_EQ(view.pushes, pushes + 1) << "radio " << i;
  }
  (dialog.*radios[2].handler)();
  EXPECT_STREQ(view.pushed.effectsNote, cfg::SimpleEffectsNote);
  (dialog.*radios[3].handler)();
  EXPECT_STREQ(view.pushed.effectsNote, cfg::FullEffectsNote);

  // Check boxes flip; some show the opposite of their value. From a file of
  // zeros: createReplays 0 (box on), noVsync 0 (box on), the rest off.
  const std::vector<Case> checks = {
      {&cfg::SettingsDialog::OnNoReplayClicked, &cfg::config.createReplays, 1, &cfg::DialogMembers::noReplayCheck, 0},
      {&cfg::SettingsDialog::OnShowFpsClicked, &cfg::config.showFps, 1, &cfg::DialogMembers::showFpsCheck, 1},
      {&cfg::SettingsDialog::OnNoBossDialogueClicked, &cfg::config.noBossDialogue, 1,
       &cfg::DialogMembers::noBossDialogueCheck, 1},
      {&cfg::SettingsDialog::OnVsyncClicked, &cfg::config.noVsync, 1, &cfg::DialogMembers::vsyncCheck, 0},
      {&cfg::SettingsDialog::OnLoadAllClicked, &cfg::config.loadAllAtStartup, 1, &cfg::DialogMembers::loadAllCheck, 1},
      {&cfg::SettingsDialog::OnNoDamageFlashClicked, &cfg::config.noDamageFlash, 1,
       &cfg::DialogMembers::noDamageFlashCheck, 1},
      {&cfg::SettingsDialog::OnForbidTwoPlayerClicked, &cfg::config.twoPlayerForbidden, 1,
       &cfg::DialogMembers::forbidTwoPlayerCheck, 1},
  };
  // A second click must restore both the value and the shown member.
  for (size_t i = 0; i < checks.size(); ++i) {
    (dialog.*checks[i].handler)();
    EXPECT_EQ(*checks[i].value, checks[i].expected) << "check " << i;
    EXPECT_EQ(view.pushed.*checks[i].member, checks[i].memberExpected) << "check " << i;
    (dialog.*checks[i].handler)();
    EXPECT_EQ(*checks[i].value, 1 - checks[i].expected) << "check " << i << " second click";
    EXPECT_EQ(view.pushed.*checks[i].member, 1 - checks[i].memberExpected) << "check " << i << " second click";
  }
}

TEST_F(DialogTest, DefaultsKeepKeysUnlocksAndPractice) {
  WriteFile("data/keycon1.dat", "9 8 7 6 5");
  // Everything here differs from the defaults, so that what the defaults button keeps can be seen:
  // the unlocks, the practice line and both key lists, including pad 2's in-memory change.
  Open(ConfigText("1 1 1 1 0 1 0 0 1 1 0 2 0 0 0 1 1", "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "9 5 6 1 1 1", "0 100"));
  cfg::keyConfig[1][0] = 4;
  dialog.OnDefaultsClicked();
  EXPECT_EQ(view.comboSelection, 2);
  // Defaults put both volumes at step 3 (88), unlike the starting values, which put them at 0.
  EXPECT_EQ(view.sliderPosition[cfg::BgmSlider], 3);
  EXPECT_EQ(view.sliderPosition[cfg::SeSlider], 3);
  EXPECT_EQ(view.pushed.bgmLevelText, std::string("3"));
  cfg::SaveConfigFile();
  EXPECT_EQ(ReadFile("data/config.dat"),
            "0 0 0 0 0 0 0 0 0 0 1 0 1 1 1 0 1\n"
            "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n"
            "9 5 6 1 1 1\n"
            "88 88");
  EXPECT_EQ(Keys(0), (std::vector<int>{9, 8, 7, 6, 5}));
  EXPECT_EQ(cfg::keyConfig[1][0], 4);
  const cfg::DialogMembers& m = view.pushed;
  EXPECT_EQ(m.screenModeRadio, 1);
  EXPECT_EQ(m.directionRadio, 0);
  EXPECT_EQ(m.vsyncCheck, 0);
  EXPECT_EQ(m.noReplayCheck, 0);
  EXPECT_EQ(m.showFpsCheck, 1);
  EXPECT_STREQ(m.effectsNote, cfg::FullEffectsNote);

  // The key frame's button changes only the keys and their lists.
  cfg::config.windowed = 1;
  dialog.OnKeyDefaultsClicked();
  EXPECT_EQ(Keys(0), (std::vector<int>{0, 1, 3, 7, 8}));
  EXPECT_EQ(Keys(1), (std::vector<int>{0, 1, 3, 7, 8}));
  const char* const digits[] = {"0", "1", "3", "7", "8"};
  // Each pad's five lists show the default buttons in action order.
  for (int list = 0; list < cfg::PadListCount; ++list) EXPECT_EQ(view.listText[list], digits[list % 5]);
  EXPECT_EQ(cfg::config.windowed, 1);
}

TEST_F(DialogTest, OkRefusesDuplicateButtonsNamingThePads) {
  Open(ConfigText("0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", kLine2, kLine3, "0 0"));
  struct Case {
    std::vector<int> pad1, pad2;
    std::string message;
  };
  // A button may appear on both pads: in the first case the pads share 0, 3, 7 and 8, but only pad
  // 1's repeated 0 is reported.
  const std::vector<Case> cases = {
      {{0, 0, 3, 7, 8}, {0, 1, 3, 7, 8}, cfg::DuplicatePad1Message},
      {{0, 1, 3, 7, 8}, {9, 1, 3, 7, 9}, cfg::DuplicatePad2Message},
      {{5, 1, 3, 5, 8}, {2, 2, 2, 2, 2}, cfg::DuplicateBothMessage},
      {{9, 8, 7, 6, 5}, {0, 1, 2, 3, 4}, ""},
  };
  for (const auto& c : cases) {
    // One dialog serves every case, so the messages and the end result are cleared each time.
    view.messages.clear();
    view.endResult = 0;
    for (int a = 0; a < 5; ++a) {
      cfg::keyConfig[0][a] = c.pad1[a];
      cfg::keyConfig[1][a] = c.pad2[a];
    }
    dialog.OnOkClicked();
    if (c.message.empty()) {
      EXPECT_TRUE(view.messages.empty());
      EXPECT_EQ(view.endResult, cfg::DialogOk);
    } else {
      EXPECT_EQ(view.messages, std::vector<std::string>{c.message});
      EXPECT_EQ(view.endResult, 0) << "the dialog stays open";
    }
    // A refused OK leaves the duplicate keys as they are, for the user to change.
    EXPECT_EQ(Keys(0), c.pad1) << "nothing is reset";
  }
}

TEST_F(DialogTest, SystemCommandsAndDigitTexts) {
  // The ID with its low four bits set still shows About; 32 and 0xF060 do not.
  dialog.OnSysCommand(cfg::AboutCommandId);
  dialog.OnSysCommand(cfg::AboutCommandId | 0xF);
  dialog.OnSysCommand(32);
  dialog.OnSysCommand(0xF060);
  EXPECT_EQ(view.aboutShown, 2);

  // Only 0 to 9 get their own digit; 10, negative numbers and large numbers all show "0".
  const std::vector<std::pair<int, std::string>> digits = {{0, "0"},  {1, "1"},  {5, "5"},          {9, "9"},
                                                           {10, "0"}, {-1, "0"}, {1 << 30, "0"}};
  for (const auto& [n, text] : digits) {
    dialog.SelectButtonDigitText(n);
    EXPECT_EQ(dialog.buttonDigitText, text) << n;
  }
}

}  // namespace
