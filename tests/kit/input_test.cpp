// Keyboard and pads of the kit: key codes from SDL key events, pad bits and
// raw state from SDL virtual joysticks.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "kit/kit.h"
#include "kit/kit_test.h"

namespace {

// Each test sets null video before it starts the kit, and TearDown ends whatever run the test left
// open before turning null video off again, so neither the run nor the setting carries into the
// next test.
class KitInput : public ::testing::Test {
 protected:
  void SetUp() override { KitTestSetNullVideo(1); }
  void TearDown() override {
    KitEnd();
    KitTestSetNullVideo(0);
  }
  // ASSERT_EQ in this helper returns only from the helper; a failed start is recorded, but the
  // calling test keeps running.
  static void Start() { ASSERT_EQ(KitStart(), 0); }
};

// Zeroing the event first leaves every field but type, state and scancode at zero, keycode and
// modifiers included, so the kit has to map the key from the scancode alone.
void PushKey(SDL_Scancode scancode, bool down) {
  SDL_Event event;
  std::memset(&event, 0, sizeof event);
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

// kitKey is the code the kit reports; the plain numbers in the table below are kit codes written
// out.
struct KeyCase {
  SDL_Scancode scancode;
  int kitKey;
};

// The game's keys, then a sample of the rest of the table.
constexpr KeyCase keyCases[] = {
    {SDL_SCANCODE_ESCAPE, KitKeyEscape}, {SDL_SCANCODE_2, KitKey2},         {SDL_SCANCODE_RETURN, KitKeyEnter},
    {SDL_SCANCODE_Z, KitKeyZ},           {SDL_SCANCODE_X, KitKeyX},         {SDL_SCANCODE_C, KitKeyC},
    {SDL_SCANCODE_V, KitKeyV},           {SDL_SCANCODE_SPACE, KitKeySpace}, {SDL_SCANCODE_F1, KitKeyF1},
    {SDL_SCANCODE_UP, KitKeyUp},         {SDL_SCANCODE_LEFT, KitKeyLeft},   {SDL_SCANCODE_RIGHT, KitKeyRight},
    {SDL_SCANCODE_DOWN, KitKeyDown},     {SDL_SCANCODE_1, 2},               {SDL_SCANCODE_0, 11},
    {SDL_SCANCODE_Q, 16},                {SDL_SCANCODE_A, 30},              {SDL_SCANCODE_M, 50},
    {SDL_SCANCODE_LSHIFT, 42},           {SDL_SCANCODE_RSHIFT, 54},         {SDL_SCANCODE_LCTRL, 29},
    {SDL_SCANCODE_RCTRL, 157},           {SDL_SCANCODE_LALT, 56},           {SDL_SCANCODE_F10, 68},
    {SDL_SCANCODE_F11, 87},              {SDL_SCANCODE_F12, 88},            {SDL_SCANCODE_KP_7, 71},
    {SDL_SCANCODE_KP_0, 82},             {SDL_SCANCODE_KP_ENTER, 156},      {SDL_SCANCODE_KP_DIVIDE, 181},
    {SDL_SCANCODE_HOME, 199},            {SDL_SCANCODE_PAGEDOWN, 209},      {SDL_SCANCODE_DELETE, 211},
};

// Counts codes 1 to 255 that read down; the tests use it to check that one event set exactly one
// key.
int KeysDown() {
  int n = 0;
  for (int key = 1; key < 256; ++key) n += KitIsKeyDown(key);
  return n;
}

// Each key goes down and then up through SDL's own queue, and KitPumpMessages must return 0 each
// time.
TEST_F(KitInput, SdlKeyEventsSetTheGamesScanCodes) {
  Start();
  for (const auto& c : keyCases) {
    SCOPED_TRACE(c.kitKey);
    PushKey(c.scancode, true);
    ASSERT_EQ(KitPumpMessages(), 0);
    EXPECT_EQ(KitIsKeyDown(c.kitKey), 1);
    EXPECT_EQ(KeysDown(), 1);  // no other key follows it
    PushKey(c.scancode, false);
    ASSERT_EQ(KitPumpMessages(), 0);
    EXPECT_EQ(KitIsKeyDown(c.kitKey), 0);
  }
}

// KitTestInjectKey takes kit codes, so the same table checks the injected path without any SDL
// scancodes.
TEST_F(KitInput, InjectedKeysGoThroughTheEventQueue) {
  Start();
  for (const auto& c : keyCases) {
    SCOPED_TRACE(c.kitKey);
    KitTestInjectKey(c.kitKey, 1);
    ASSERT_EQ(KitPumpMessages(), 0);
    EXPECT_EQ(KitIsKeyDown(c.kitKey), 1);
    EXPECT_EQ(KeysDown(), 1);
    KitTestInjectKey(c.kitKey, 0);
    ASSERT_EQ(KitPumpMessages(), 0);
    EXPECT_EQ(KitIsKeyDown(c.kitKey), 0);
  }
  // Several keys held at once are independent.
  KitTestInjectKey(KitKeyZ, 1);
  KitTestInjectKey(KitKeyLeft, 1);
  KitTestInjectKey(KitKeyZ, 0);
  // All three events drain in one pump, in the order they were pushed: Z's release cancels its
  // press, while Left is untouched.
  ASSERT_EQ(KitPumpMessages(), 0);
  EXPECT_EQ(KitIsKeyDown(KitKeyZ), 0);
  EXPECT_EQ(KitIsKeyDown(KitKeyLeft), 1);
}

// A read right after an injection already gives the injected state, and pumping the queued events
// afterwards leaves it unchanged.
TEST_F(KitInput, KeyStateIsCurrentWithoutAPumpAndStaysAfterIt) {
  Start();
  KitTestInjectKey(KitKeyEscape, 1);
  EXPECT_EQ(KitIsKeyDown(KitKeyEscape), 1);  // still waiting in the queue
  ASSERT_EQ(KitPumpMessages(), 0);
  EXPECT_EQ(KitIsKeyDown(KitKeyEscape), 1);
  ASSERT_EQ(KitPumpMessages(), 0);  // nothing new: the key stays down
  EXPECT_EQ(KitIsKeyDown(KitKeyEscape), 1);
  KitTestInjectKey(KitKeyEscape, 0);
  KitTestInjectKey(KitKeyEscape, 1);
  KitTestInjectKey(KitKeyEscape, 0);
  EXPECT_EQ(KitIsKeyDown(KitKeyEscape), 0);  // the last event decides
  ASSERT_EQ(KitPumpMessages(), 0);
  EXPECT_EQ(KitIsKeyDown(KitKeyEscape), 0);
}

TEST_F(KitInput, LosingFocusReleasesEveryKey) {
  KitSetRunWhileInactive(1);
  Start();
  KitTestInjectKey(KitKeyUp, 1);
  KitTestInjectKey(KitKeySpace, 1);
  ASSERT_EQ(KitPumpMessages(), 0);
  ASSERT_EQ(KeysDown(), 2);
  // A bare focus-lost window event, with every other field zero, is enough for the pump to release
  // both held keys.
  SDL_Event event;
  std::memset(&event, 0, sizeof event);
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  ASSERT_EQ(KitPumpMessages(), 0);
  EXPECT_EQ(KeysDown(), 0);
}

TEST_F(KitInput, InvalidKeysAndKeysOutsideTheRunReadUp) {
  EXPECT_EQ(KitIsKeyDown(KitKeyEscape), 0);  // before start
  KitTestInjectKey(KitKeyEscape, 1);         // ignored: nothing runs
  Start();
  // Still up after the start, so the injection made before it was dropped rather than kept for the
  // run.
  EXPECT_EQ(KitIsKeyDown(KitKeyEscape), 0);
  KitTestInjectKey(KitKeyEscape, 1);
  ASSERT_EQ(KitPumpMessages(), 0);
  // The last value is INT_MIN, written as -2147483647 - 1 because the literal 2147483648 does not
  // fit an int.
  for (int key : {-1, 0, 256, 1000, -2147483647 - 1}) EXPECT_EQ(KitIsKeyDown(key), 0) << key;
  KitTestInjectKey(255, 1);  // no key of that code: nothing to push
  KitTestInjectKey(-5, 1);
  ASSERT_EQ(KitPumpMessages(), 0);
  // Only Escape, pressed above, reads down: neither 255 nor -5 set any key.
  EXPECT_EQ(KeysDown(), 1);
  ASSERT_EQ(KitEnd(), 0);
  EXPECT_EQ(KitIsKeyDown(KitKeyEscape), 0);  // after end
  Start();
  EXPECT_EQ(KitIsKeyDown(KitKeyEscape), 0);  // a new run starts with every key up
}

// Pads: pad 1 is a virtual joystick with 6 axes, 32 buttons and 2 hats.
class KitPad : public KitInput {
 protected:
  // The virtual pad has to be added before KitStart, since adding one afterwards returns -1; the 1
  // it returns is its pad number.
  void SetUp() override {
    KitInput::SetUp();
    ASSERT_EQ(KitTestAddVirtualPad(6, 32, 2), 1);
    Start();
  }
};

TEST_F(KitPad, CountsVirtualPadsFirst) {
  // Real pads, if the machine has any, come after the virtual one.
  EXPECT_EQ(KitGetPadCount(), SDL_NumJoysticks());
  EXPECT_GE(KitGetPadCount(), 1);
  EXPECT_EQ(KitTestAddVirtualPad(2, 2, 0), -1);  // only before start
  EXPECT_EQ(KitGetPadCount(), SDL_NumJoysticks());
}

// Axis 0 is the stick's x and axis 1 its y, with negative y meaning up. 9830 is 30% of 32767 and
// gives no bit, while 13107 is 40% and gives both bits, so the dead zone's edge lies between them.
TEST_F(KitPad, StickGivesDirectionBitsBeyondTheDeadZone) {
  struct Case {
    int x, y, bits;
  };
  const Case cases[] = {
      {0, 0, 0},
      {32767, 0, KitPadRight},
      {-32768, 0, KitPadLeft},
      {0, 32767, KitPadDown},
      {0, -32768, KitPadUp},
      {32767, -32768, KitPadRight | KitPadUp},
      {-32768, 32767, KitPadLeft | KitPadDown},
      {9830, -9830, 0},  // 30%: inside the dead zone
      {13107, -13107, KitPadRight | KitPadUp},  // 40%: outside
  };
  for (const auto& c : cases) {
    // No pump is needed: KitGetPadState reads the axes as they were just set.
    KitTestSetPadAxis(1, 0, c.x);
    KitTestSetPadAxis(1, 1, c.y);
    EXPECT_EQ(KitGetPadState(1), c.bits) << c.x << "," << c.y;
  }
}

// Button b sets bit 16 << b, so button 3 gives 128 and button 9 gives 8192; the stick's bits sit
// below bit 4 and add to them.
TEST_F(KitPad, ButtonsGiveBitsAndRawPresses) {
  KitTestSetPadButton(1, 3, 1);
  KitTestSetPadButton(1, 9, 1);
  EXPECT_EQ(KitGetPadState(1), (16 << 3) | (16 << 9));
  KitTestSetPadAxis(1, 0, 32767);
  EXPECT_EQ(KitGetPadState(1), KitPadRight | (16 << 3) | (16 << 9));
  KitTestSetPadButton(1, 3, 0);
  KitTestSetPadButton(1, 9, 0);
  KitTestSetPadAxis(1, 0, 0);
  EXPECT_EQ(KitGetPadState(1), 0);
  // Button 27 is the top bit; buttons from 28 have no bit but a raw press.
  KitTestSetPadButton(1, 27, 1);
  KitTestSetPadButton(1, 31, 1);
  // Button 27 gives 16 << 27, the sign bit of a 32-bit int, which is why the state is compared as
  // unsigned.
  EXPECT_EQ(static_cast<unsigned>(KitGetPadState(1)), 16u << 27);
  KitPadRawState raw;
  ASSERT_EQ(KitGetPadRawState(1, &raw), 0);
  for (int b = 0; b < 32; ++b) EXPECT_EQ(raw.buttons[b], (b == 27 || b == 31) ? 128 : 0) << b;
}

// Raw axes are scaled to plus or minus 1000: 32767 gives 1000, -32768 gives -1000 and 16384 gives
// 500. z and rz follow axes 2 and 5, and rx reads 0 because its axis is left at rest.
TEST_F(KitPad, RawStateScalesAxesAndTurnsHatsIntoDegrees) {
  KitTestSetPadAxis(1, 0, 32767);
  KitTestSetPadAxis(1, 1, -32768);
  KitTestSetPadAxis(1, 2, 16384);
  KitTestSetPadAxis(1, 5, -16384);
  KitPadRawState raw;
  ASSERT_EQ(KitGetPadRawState(1, &raw), 0);
  EXPECT_EQ(raw.x, 1000);
  EXPECT_EQ(raw.y, -1000);
  EXPECT_EQ(raw.z, 500);
  EXPECT_EQ(raw.rx, 0);
  EXPECT_EQ(raw.rz, -500);

  struct Case {
    Uint8 hat;
    int pov;
  };
  // Hats turn into hundredths of a degree, clockwise from up, so right is 9000 and left-up 31500;
  // centred reads -1.
  const Case cases[] = {
      {SDL_HAT_CENTERED, -1},    {SDL_HAT_UP, 0},          {SDL_HAT_RIGHTUP, 4500},  {SDL_HAT_RIGHT, 9000},
      {SDL_HAT_RIGHTDOWN, 13500}, {SDL_HAT_DOWN, 18000},   {SDL_HAT_LEFTDOWN, 22500}, {SDL_HAT_LEFT, 27000},
      {SDL_HAT_LEFTUP, 31500},
  };
  for (const auto& c : cases) {
    KitTestSetPadHat(1, 1, c.hat);
    ASSERT_EQ(KitGetPadRawState(1, &raw), 0);
    EXPECT_EQ(raw.pov[1], c.pov) << int(c.hat);
    EXPECT_EQ(raw.pov[0], -1);  // the other hat stays centred
    EXPECT_EQ(raw.pov[2], -1);  // hats the pad does not have
    EXPECT_EQ(raw.pov[3], -1);
  }
  // A hat moves no stick bits.
  KitTestSetPadAxis(1, 0, 0);
  KitTestSetPadAxis(1, 1, 0);
  // The stick is centred first, so any bit read here could only come from the hat.
  KitTestSetPadHat(1, 0, SDL_HAT_RIGHTUP);
  EXPECT_EQ(KitGetPadState(1), 0);
}

void ExpectMissingPad(int pad) {
  KitPadRawState raw;
  // Filling raw with 0x5a bytes means the call has to overwrite all of it: every field reads 0
  // except the four pov entries, which read -1.
  std::memset(&raw, 0x5a, sizeof raw);
  EXPECT_EQ(KitGetPadState(pad), 0) << pad;
  EXPECT_EQ(KitGetPadRawState(pad, &raw), -1) << pad;
  KitPadRawState expected;
  std::memset(&expected, 0, sizeof expected);
  for (int& pov : expected.pov) pov = -1;
  EXPECT_EQ(std::memcmp(&raw, &expected, sizeof raw), 0) << pad;
}

TEST_F(KitPad, MissingPadsReadAsNothingPressed) {
  KitTestSetPadButton(1, 0, 1);
  KitTestSetPadHat(1, 0, SDL_HAT_UP);
  // Pad 1 is made non-idle first, so the zeros read from the missing pads cannot come from a pad
  // that is merely at rest.
  ASSERT_NE(KitGetPadState(1), 0);
  for (int pad : {0, -1, KitGetPadCount() + 1, 1000}) ExpectMissingPad(pad);
  EXPECT_EQ(KitGetPadRawState(1, nullptr), -1);
  // Setting a missing pad does nothing.
  KitTestSetPadAxis(KitGetPadCount() + 1, 0, 32767);
  KitTestSetPadButton(0, 0, 1);
  KitTestSetPadHat(-1, 0, SDL_HAT_UP);
  KitTestSetPadAxis(1, 99, 32767);  // nor does a missing axis of a present pad
  EXPECT_EQ(KitGetPadState(1), 16);
}

TEST_F(KitPad, PadsBelongToOneRun) {
  KitTestSetPadButton(1, 0, 1);
  ASSERT_EQ(KitGetPadState(1), 16);
  // The pads found beyond the one virtual pad; this count is expected again in later runs.
  const int realPads = KitGetPadCount() - 1;
  ASSERT_EQ(KitEnd(), 0);
  EXPECT_EQ(KitGetPadCount(), 0);
  ExpectMissingPad(1);
  KitTestSetPadButton(1, 0, 1);  // nothing runs: ignored
  // The next run has only the pads asked for again.
  Start();
  EXPECT_EQ(KitGetPadCount(), realPads);
  // Ending the run removes the virtual pads from SDL as well, so no joystick left is virtual.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) EXPECT_FALSE(SDL_JoystickIsVirtual(i));
  ASSERT_EQ(KitEnd(), 0);
  // Virtual pads are numbered in the order they are added, from 1.
  ASSERT_EQ(KitTestAddVirtualPad(2, 4, 0), 1);
  ASSERT_EQ(KitTestAddVirtualPad(2, 4, 1), 2);
  Start();
  EXPECT_EQ(KitGetPadCount(), realPads + 2);
  KitTestSetPadButton(2, 1, 1);
  EXPECT_EQ(KitGetPadState(1), 0);
  // Button 1 of pad 2 gives 16 << 1, which is 32, and pad 1 stays at 0.
  EXPECT_EQ(KitGetPadState(2), 32);
  KitPadRawState raw;
  ASSERT_EQ(KitGetPadRawState(1, &raw), 0);  // a pad without hats
  for (int pov : raw.pov) EXPECT_EQ(pov, -1);
}

TEST(KitPadOutsideTheRun, ReadsNothingAndRejectsBadPads) {
  ExpectMissingPad(1);
  EXPECT_EQ(KitGetPadCount(), 0);
  EXPECT_EQ(KitGetPadRawState(1, nullptr), -1);
  // Each negative count, and 99 hats, is rejected even before any run, while valid counts are
  // accepted before a start.
  EXPECT_EQ(KitTestAddVirtualPad(-1, 2, 0), -1);
  EXPECT_EQ(KitTestAddVirtualPad(2, -1, 0), -1);
  EXPECT_EQ(KitTestAddVirtualPad(2, 2, -1), -1);
  EXPECT_EQ(KitTestAddVirtualPad(2, 2, 99), -1);
}

}  // namespace
