// Polling of the keyboard and pads into hold counters, through the kit with
// injected keys and a virtual pad.
#include <gtest/gtest.h>

#include "game/core/input.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "kit/kit.h"
#include "kit/kit_test.h"

namespace {

// Hat values of the virtual pad (centred 0).
enum : int { HatUp = 1, HatRight = 2, HatDown = 4, HatLeft = 8 };

// Fixture sharing one kit session and one virtual pad across all tests; SetUp and TearDown put
// keys, axes, hats, buttons and the globals the tests change back to a known state, so the order
// of the tests does not matter.
class InputTest : public ::testing::Test {
 protected:
  // Without a window: a window that never has the focus would not see the
  // virtual pad's events.
  static void SetUpTestSuite() {
    // Set before KitStart so the session starts without a window; TearDownTestSuite clears it only
    // after KitEnd.
    KitTestSetNullVideo(1);
    // ReleaseAll and the tests drive axes 0 and 1, buttons 0 to 11 and hats 0 and 1 of this pad.
    pad_ = KitTestAddVirtualPad(2, 12, 2);
    ASSERT_EQ(KitStart(), 0);
  }
  static void TearDownTestSuite() {
    KitEnd();
    KitTestSetNullVideo(0);
  }

  void SetUp() override {
    // HatSectors relies on exactly one pad being present, so that padState[1] reads as empty.
    ASSERT_EQ(pad_, 1);
    ASSERT_EQ(KitGetPadCount(), 1) << "pad 2 is absent";
    // Tests set ignorePovHat to 1 and remap keyConfig[0], so both are restored for each test, for
    // both players.
    ignorePovHat = 0;
    for (int a = 0; a < ControlActionCount; ++a) keyConfig[0][a] = keyConfig[1][a] = DefaultKeyConfig[a];
    // Releasing and polling once means each test's first Poll counts a press from 1 and not from a
    // leftover hold.
    ReleaseAll();
    Poll();
  }
  void TearDown() override { ReleaseAll(); }

  static void ReleaseAll() {
    for (int key : {KitKeyUp, KitKeyDown, KitKeyLeft, KitKeyRight, KitKeyEnter, KitKeyZ, KitKeyX, KitKeySpace})
      KitTestInjectKey(key, 0);
    KitTestSetPadAxis(pad_, 0, 0);
    KitTestSetPadAxis(pad_, 1, 0);
    KitTestSetPadHat(pad_, 0, 0);
    KitTestSetPadHat(pad_, 1, 0);
    for (int b = 0; b < 12; ++b) KitTestSetPadButton(pad_, b, 0);
  }
  static void Poll() {
    // Pumping first lets PollInput see the injected keys and pad changes.
    KitPumpMessages();
    PollInput();
  }
  // Packs the four held flags into decimal digits. For example, up and left held give 1000 + 10 =
  // 1010. Only whether a counter is above 0 matters, not its value.
  static int Directions(const PadState& p) {
    return (p.upFrames > 0 ? 1000 : 0) + (p.downFrames > 0 ? 100 : 0) + (p.leftFrames > 0 ? 10 : 0) +
           (p.rightFrames > 0 ? 1 : 0);
  }

  // Static because the static suite hooks set it. It is -1 until SetUpTestSuite runs.
  static int pad_;
};
int InputTest::pad_ = -1;

// A counter counts consecutive polls with its key held: 1, 2, 3. It drops to 0 on the first poll
// after release and starts again at 1 on a new press.
TEST_F(InputTest, KeysCountHeldFrames) {
  struct Key {
    int kitKey;
    // A pointer to member lets one loop check each key against its own counter field.
    int KeyboardState::*field;
  };
  const Key keys[] = {
      {KitKeyUp, &KeyboardState::upFrames},       {KitKeyDown, &KeyboardState::downFrames},
      {KitKeyLeft, &KeyboardState::leftFrames},   {KitKeyRight, &KeyboardState::rightFrames},
      {KitKeyEnter, &KeyboardState::enterFrames}, {KitKeyZ, &KeyboardState::zFrames},
      {KitKeyX, &KeyboardState::xFrames},         {KitKeySpace, &KeyboardState::spaceFrames},
  };
  for (const auto& k : keys) {
    SCOPED_TRACE(k.kitKey);
    KitTestInjectKey(k.kitKey, 1);
    for (int n = 1; n <= 3; ++n) {
      Poll();
      EXPECT_EQ(keyboardState.*k.field, n);
    }
    KitTestInjectKey(k.kitKey, 0);
    Poll();
    EXPECT_EQ(keyboardState.*k.field, 0);
    KitTestInjectKey(k.kitKey, 1);
    Poll();
    EXPECT_EQ(keyboardState.*k.field, 1);
    // Releasing and polling so that the next key starts with every counter at 0.
    KitTestInjectKey(k.kitKey, 0);
    Poll();
  }
}

// Diagonals raise two directions. For example, HatRight | HatDown is 2 | 4 = 6, which reads as
// down 100 plus right 1 = 101.
TEST_F(InputTest, HatSectors) {
  struct Case {
    int hat;
    int directions;  // up down left right as 1000, 100, 10, 1
  };
  const Case cases[] = {
      {HatUp, 1000},           {HatUp | HatRight, 1001},  {HatRight, 1},         {HatRight | HatDown, 101},
      {HatDown, 100},          {HatDown | HatLeft, 110},  {HatLeft, 10},         {HatLeft | HatUp, 1010},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hat);
    KitTestSetPadHat(pad_, 0, c.hat);
    Poll();
    EXPECT_EQ(Directions(padState[0]), c.directions);
  }
  // Two hats combine their flags.
  KitTestSetPadHat(pad_, 0, HatUp);
  // The second hat of the same pad feeds padState[0] as well: left from hat 1 plus up from hat 0
  // gives 1010.
  KitTestSetPadHat(pad_, 1, HatLeft);
  Poll();
  EXPECT_EQ(Directions(padState[0]), 1010);
  EXPECT_EQ(Directions(padState[1]), 0) << "the absent pad 2 reads nothing";
}

TEST_F(InputTest, HatOverridesStickUnlessIgnored) {
  // A full negative value on axis 0 reads as left (10).
  KitTestSetPadAxis(pad_, 0, -32767);  // stick left
  Poll();
  EXPECT_EQ(Directions(padState[0]), 10);
  EXPECT_EQ(padState[0].leftFrames, 1);
  // While a hat is pressed the stick is not read at all, so the left counter falls to 0 rather
  // than pausing.
  KitTestSetPadHat(pad_, 0, HatUp);
  Poll();
  EXPECT_EQ(Directions(padState[0]), 1000) << "a pressed hat ignores the stick";
  EXPECT_EQ(padState[0].upFrames, 1);
  EXPECT_EQ(padState[0].leftFrames, 0);
  // Once the hat is released, left counts as a new press from 1, not as a continuation of the
  // earlier hold.
  KitTestSetPadHat(pad_, 0, 0);
  Poll();
  EXPECT_EQ(Directions(padState[0]), 10);
  EXPECT_EQ(padState[0].leftFrames, 1) << "a fresh press after the hat";

  // With hats ignored, hat up has no effect; axis 0 at +32767 gives right (1) and axis 1 gives
  // down (100), so the result is 101.
  ignorePovHat = 1;
  KitTestSetPadHat(pad_, 0, HatUp);
  KitTestSetPadAxis(pad_, 0, 32767);
  KitTestSetPadAxis(pad_, 1, 32767);
  Poll();
  EXPECT_EQ(Directions(padState[0]), 101) << "only the stick moves";
  KitTestSetPadAxis(pad_, 0, 5000);  // inside the dead zone
  KitTestSetPadAxis(pad_, 1, 0);
  Poll();
  EXPECT_EQ(Directions(padState[0]), 0);
}

TEST_F(InputTest, ButtonsMapToActions) {
  // Two polls with the button held bring the action counter to 2.
  KitTestSetPadButton(pad_, 3, 1);  // AutoFireAction in the default keys
  Poll();
  Poll();
  EXPECT_EQ(padState[0].actionFrames[AutoFireAction], 2);
  EXPECT_EQ(padState[0].actionFrames[ShotAction], 0);
  // lastButton is the button index plus 1: index 3 reads 4, and 0 means none.
  EXPECT_EQ(padState[0].lastButton, 4);
  KitTestSetPadButton(pad_, 3, 0);
  KitTestSetPadButton(pad_, 2, 1);
  KitTestSetPadButton(pad_, 5, 1);
  Poll();
  // With buttons 2 and 5 held, the higher index wins: 5 + 1 = 6. Neither is bound in the default
  // keys, so no action counts.
  EXPECT_EQ(padState[0].lastButton, 6) << "the highest pressed button";
  for (int a = 0; a < ControlActionCount; ++a) EXPECT_EQ(padState[0].actionFrames[a], 0);
  KitTestSetPadButton(pad_, 2, 0);
  KitTestSetPadButton(pad_, 5, 0);
  KitTestSetPadButton(pad_, 10, 1);
  Poll();
  EXPECT_EQ(padState[0].lastButton, 0) << "buttons from 10 on never count";

  // Remapped keys.
  KitTestSetPadButton(pad_, 10, 0);
  // keyConfig entries are compared against 0-based button indices. Pressing buttons 9 and 5
  // matches two entries of this table, which the checks expect as ShotAction and PauseAction;
  // lastButton still reports 9 + 1 = 10.
  const int keys[ControlActionCount] = {9, 8, 7, 6, 5};
  for (int a = 0; a < ControlActionCount; ++a) keyConfig[0][a] = keys[a];
  KitTestSetPadButton(pad_, 9, 1);
  KitTestSetPadButton(pad_, 5, 1);
  Poll();
  EXPECT_EQ(padState[0].actionFrames[ShotAction], 1);
  EXPECT_EQ(padState[0].actionFrames[PauseAction], 1);
  EXPECT_EQ(padState[0].actionFrames[BombAction], 0);
  EXPECT_EQ(padState[0].lastButton, 10);
}

// PollInput also clears the shake offsets, but only when every shake timer is 0. While
// randomShakeTimer is 3 the offset keeps its value of 4.
TEST_F(InputTest, ShakeOffsetsClearWhenNoShakeRuns) {
  // All timers are zeroed first so that randomShakeTimer alone decides whether the offsets clear.
  heavyShakeTimer = heavyShakeSlowMotion = randomShakeTimer = verticalShakeTimer = 0;
  randomShakeTimer = 3;
  shakeOffsetX = 4;
  shakeOffsetY = -2;
  Poll();
  EXPECT_EQ(shakeOffsetX, Real(4));
  randomShakeTimer = 0;
  Poll();
  EXPECT_EQ(shakeOffsetX, Real(0));
  EXPECT_EQ(shakeOffsetY, Real(0));
}

}  // namespace
