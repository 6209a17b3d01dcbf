// Finding and reading the pads, and capturing buttons into the key lists,
// with SDL's virtual joysticks standing for the pads.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_view.h"
#include "settings_tool/pad_capture.h"
#include "settings_tool/settings_dialog.h"
#include "tool_fixture.h"

namespace cfg = skarnel_config;

namespace {

class PadTest : public ToolFolderTest {
 protected:
  std::vector<SDL_Joystick*> pads;  // our handles on the virtual pads

  void SetUp() override {
    ToolFolderTest::SetUp();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ASSERT_EQ(SDL_Init(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    SDL_JoystickEventState(SDL_IGNORE);
    if (SDL_NumJoysticks() != 0) GTEST_SKIP() << "a real game pad is connected";
  }
  void TearDown() override {
    for (SDL_Joystick* pad : pads) SDL_JoystickClose(pad);
    for (int i = SDL_NumJoysticks() - 1; i >= 0; --i) SDL_JoystickDetachVirtual(i);
    SDL_Quit();
    ToolFolderTest::TearDown();
  }

  // Plugs in a pad with two axes and `buttons` buttons; returns its number.
  int AddPad(int buttons = 10) {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, buttons, 0);
    EXPECT_GE(index, 0) << SDL_GetError();
    pads.push_back(SDL_JoystickOpen(index));
    EXPECT_NE(pads.back(), nullptr) << SDL_GetError();
    return static_cast<int>(pads.size()) - 1;
  }
  void Press(int pad, int button, bool down = true) {
    SDL_JoystickSetVirtualButton(pads[pad], button, down ? SDL_PRESSED : SDL_RELEASED);
  }
  void Axis(int pad, int axis, int value) {
    SDL_JoystickSetVirtualAxis(pads[pad], axis, static_cast<Sint16>(value));
  }
};

TEST_F(PadTest, PadsTakeSlotsInOrderAndReadTheirState) {
  cfg::JoystickSlot slots[2];
  cfg::FindJoysticks(slots, 2);
  EXPECT_EQ(slots[0].present + slots[1].present, 0);
  EXPECT_EQ(slots[0].joystickId, -1);

  AddPad();
  AddPad(4);  // fewer buttons than the ten read
  cfg::FindJoysticks(slots, 2);
  ASSERT_EQ(slots[0].present, 1);
  ASSERT_EQ(slots[1].present, 1);
  EXPECT_EQ(slots[0].joystickId, 0);
  EXPECT_EQ(slots[1].joystickId, 1);

  Press(0, 3);
  Press(0, 9);
  Press(1, 1);
  cfg::PollJoysticks(slots, 2);
  EXPECT_EQ(std::vector<int>(slots[0].buttons, slots[0].buttons + 10), (std::vector<int>{0, 0, 0, 1, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(std::vector<int>(slots[1].buttons, slots[1].buttons + 10), (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));

  // Directions: a quarter of the travel from the centre either way.
  struct Case {
    int value, low, high;
  };
  const Case cases[] = {{0, 0, 0},         {-32768, 1, 0}, {32767, 0, 1}, {-16385, 1, 0},
                        {-16384, 0, 0},    {16383, 0, 0},  {16384, 0, 1}};
  for (const Case& c : cases) {
    Axis(0, 0, c.value);
    Axis(0, 1, c.value);
    cfg::PollJoysticks(slots, 2);
    EXPECT_EQ(slots[0].left, c.low) << c.value;
    EXPECT_EQ(slots[0].up, c.low) << c.value;
    EXPECT_EQ(slots[0].right, c.high) << c.value;
    EXPECT_EQ(slots[0].down, c.high) << c.value;
  }

  // A pad that goes away keeps its last state.
  SDL_JoystickDetachVirtual(1);
  cfg::PollJoysticks(slots, 2);
  EXPECT_EQ(slots[1].buttons[1], 1);
  cfg::ReleaseJoysticks(slots, 2);
  EXPECT_EQ(slots[0].present, 0);

  cfg::FindJoysticks(slots, 2);
  EXPECT_EQ(slots[0].joystickId, 0);
  EXPECT_EQ(slots[1].present, 0) << "only one pad is left";
  cfg::ReleaseJoysticks(slots, 2);
}

class CaptureTest : public PadTest {
 protected:
  FakeView view;
  cfg::SettingsDialog dialog{&view};

  void SetUp() override {
    PadTest::SetUp();
    if (IsSkipped()) return;
    view.dialog = &dialog;
  }
  void TearDown() override {
    dialog.AbandonCaptures();
    PadTest::TearDown();
  }
  void Open() { dialog.OnInitDialog(); }
  std::vector<int> Keys(int pad) const { return {cfg::keyConfig[pad], cfg::keyConfig[pad] + 5}; }
};

TEST_F(CaptureTest, ListsOfPadsNotFoundAtOpeningStayDisabled) {
  AddPad();
  Open();
  EXPECT_EQ(dialog.padsFound, 1);
  for (int a = 0; a < 5; ++a) {
    EXPECT_TRUE(view.listEnabled[cfg::PadList(0, a)]);
    EXPECT_FALSE(view.listEnabled[cfg::PadList(1, a)]);
  }
  // A second pad plugged in later is found by the next capture, but its
  // lists stay disabled.
  AddPad();
  view.MoveFocus(cfg::PadList(1, ShotAction));
  EXPECT_EQ(dialog.RunningCaptures(), 0);
  view.MoveFocus(cfg::PadList(0, ShotAction));
  Press(1, 6);
  Press(0, 4);
  view.Tick(1);
  EXPECT_EQ(cfg::keyConfig[0][0], 4) << "slot 0 is still the first pad";
}

TEST_F(CaptureTest, AChainTakesTheFivePressesAndEndsOnOk) {
  AddPad();
  AddPad();
  Open();
  view.MoveFocus(cfg::PadList(1, ShotAction));
  EXPECT_STREQ(view.pushed.keyPrompt, cfg::KeyPromptText);
  EXPECT_TRUE(view.listSelected[cfg::PadList(1, 0)]);

  // Buttons 2 and 5 together: the lower is taken.
  Press(1, 2);
  Press(1, 5);
  view.Tick(1);
  EXPECT_EQ(cfg::keyConfig[1][0], 2);
  EXPECT_EQ(view.listText[cfg::PadList(1, 0)], "2");
  EXPECT_FALSE(view.listSelected[cfg::PadList(1, 0)]);
  EXPECT_EQ(view.focus, cfg::PadList(1, BombAction));
  EXPECT_EQ(dialog.RunningCaptures(), 1);

  // Bomb: button 2 is still held, so nothing is heard until it is let go,
  // not even button 5 or a new button.
  Press(1, 0);
  view.Tick(20);
  EXPECT_EQ(cfg::keyConfig[1][1], 1);
  Press(1, 2, false);
  view.Tick(1);
  EXPECT_EQ(cfg::keyConfig[1][1], 0) << "the lowest held button once 2 is up";
  Press(1, 5, false);

  const int rest[] = {9, 6, 7};
  for (int i = 0; i < 3; ++i) {
    const int previous = i == 0 ? 0 : rest[i - 1];
    Press(1, previous, false);
    Press(1, rest[i]);
    view.Tick(1);
  }
  EXPECT_EQ(Keys(1), (std::vector<int>{2, 0, 9, 6, 7}));
  EXPECT_EQ(view.focus, FakeView::FocusOk) << "after Pause the focus goes to OK";
  EXPECT_EQ(dialog.RunningCaptures(), 0);
  EXPECT_FALSE(view.timerRunning);
  EXPECT_STREQ(view.pushed.keyPrompt, "");
  EXPECT_EQ(Keys(0), (std::vector<int>{0, 1, 3, 7, 8})) << "pad 1 is untouched";

  // Pad 2 pressing nothing new for pad 1's capture.
  view.MoveFocus(cfg::PadList(0, PauseAction));
  Press(1, 1);
  view.Tick(3);
  EXPECT_EQ(cfg::keyConfig[0][4], 8);
}

TEST_F(CaptureTest, ACaptureLeftAloneTimesOutAndStopsTheChain) {
  AddPad();
  Open();
  view.MoveFocus(cfg::PadList(0, AutoFireAction));
  EXPECT_EQ(view.Tick(cfg::CapturePollLimit - 1), cfg::CapturePollLimit - 1);
  EXPECT_EQ(dialog.RunningCaptures(), 1) << "still listening after 299 polls";
  EXPECT_EQ(view.Tick(1000), 1);
  EXPECT_EQ(Keys(0), (std::vector<int>{0, 1, 3, 7, 8}));
  EXPECT_EQ(view.listText[cfg::PadList(0, 2)], "3");
  EXPECT_EQ(view.focus, FakeView::FocusOk);
  EXPECT_FALSE(view.timerRunning);
}

TEST_F(CaptureTest, WithoutThePadACaptureOnlyWaits) {
  // The lists are enabled by hand: the dialog was opened with a pad that has
  // gone since.
  AddPad();
  Open();
  SDL_JoystickClose(pads[0]);
  pads.clear();
  SDL_JoystickDetachVirtual(0);
  view.MoveFocus(cfg::PadList(0, ShotAction));
  EXPECT_EQ(view.Tick(1000), cfg::CapturePollLimit);
  EXPECT_EQ(view.focus, FakeView::FocusOk);
  EXPECT_EQ(Keys(0), (std::vector<int>{0, 1, 3, 7, 8}));
}

TEST_F(CaptureTest, AFocusChangeDuringACaptureRunsTheNewCaptureFirst) {
  AddPad();
  Open();
  view.MoveFocus(cfg::PadList(0, ShotAction));
  view.Tick(5);
  // The player clicks the Pause list: its capture runs to its end first
  // (Pause waits for LockShot's button 7 to be seen up, which it is).
  view.MoveFocus(cfg::PadList(0, PauseAction));
  EXPECT_EQ(dialog.RunningCaptures(), 2);
  Press(0, 5);
  view.Tick(1);
  EXPECT_EQ(cfg::keyConfig[0][4], 5);
  EXPECT_EQ(cfg::keyConfig[0][0], 0) << "the Shot capture waited";
  EXPECT_EQ(view.focus, FakeView::FocusOk);
  EXPECT_EQ(dialog.RunningCaptures(), 1);
  // Then the Shot capture goes on and takes the held button.
  view.Tick(1);
  EXPECT_EQ(cfg::keyConfig[0][0], 5);
  EXPECT_EQ(view.focus, cfg::PadList(0, BombAction));
  EXPECT_EQ(dialog.RunningCaptures(), 1) << "the Bomb capture has started";

  // Leaving the dialog stops every capture and changes nothing more.
  Press(0, 5, false);
  Press(0, 2);
  dialog.AbandonCaptures();
  EXPECT_FALSE(dialog.OnCaptureTimer());
  EXPECT_EQ(cfg::keyConfig[0][1], 1);
}

TEST_F(CaptureTest, KillFocusClearsThePromptButTheCaptureGoesOn) {
  AddPad();
  Open();
  view.MoveFocus(cfg::PadList(0, ShotAction));
  view.MoveFocus(FakeView::FocusElsewhere);
  EXPECT_STREQ(view.pushed.keyPrompt, "");
  EXPECT_FALSE(view.listSelected[cfg::PadList(0, 0)]);
  Press(0, 8);
  view.Tick(1);
  EXPECT_EQ(cfg::keyConfig[0][0], 8);
  EXPECT_EQ(view.focus, cfg::PadList(0, BombAction));
}

}  // namespace
