#include "game/core/input.h"

#include "game/core/shake.h"
#include "kit/kit.h"

KeyboardState keyboardState;
PadState padState[2];

namespace {

void Count(int& counter, bool held) { counter = held ? counter + 1 : 0; }

// The direction flags of a hat sector 0..7 (45 degrees each, clockwise
// from up).
struct HatFlags {
  bool up, down, left, right;
};
const HatFlags HatSector[8] = {
    {true, false, false, false},  // up
    {true, false, false, true},   // up, right
    {false, false, false, true},  // right
    {false, true, false, true},   // right, down
    {false, true, false, false},  // down
    {false, true, true, false},   // down, left
    {false, false, true, false},  // left
    {true, false, true, false},   // left, up
};

void PollPad(int index) {
  PadState& pad = padState[index];
  int kitPad = index + 1;
  int bits = KitGetPadState(kitPad);
  HatFlags flags = {false, false, false, false};
  bool hatDecides = false;
  if (ignorePovHat == 0) {
    KitPadRawState raw = {};
    for (int& pov : raw.pov) pov = -1;
    KitGetPadRawState(kitPad, &raw);
    for (int pov : raw.pov) {
      if (pov < 0) continue;
      hatDecides = true;
      const HatFlags& h = HatSector[(pov / 4500) % 8];
      flags.up |= h.up;
      flags.down |= h.down;
      flags.left |= h.left;
      flags.right |= h.right;
    }
  }
  if (!hatDecides) {
    flags.up = (bits & KitPadUp) != 0;
    flags.down = (bits & KitPadDown) != 0;
    flags.left = (bits & KitPadLeft) != 0;
    flags.right = (bits & KitPadRight) != 0;
  }
  Count(pad.upFrames, flags.up);
  Count(pad.downFrames, flags.down);
  Count(pad.rightFrames, flags.right);
  Count(pad.leftFrames, flags.left);

  pad.lastButton = 0;
  for (int a = 0; a < ControlActionCount; ++a) {
    bool held = false;
    for (int b = 0; b < 10; ++b) {
      if ((bits & (16 << b)) == 0) continue;
      pad.lastButton = b + 1;
      if (keyConfig[index][a] == b) held = true;
    }
    Count(pad.actionFrames[a], held);
  }
}

}  // namespace

void PollInput() {
  if (heavyShakeTimer + heavyShakeSlowMotion + randomShakeTimer + verticalShakeTimer == 0) {
    shakeOffsetX = 0.0;
    shakeOffsetY = 0.0;
  }
  Count(keyboardState.upFrames, KitIsKeyDown(KitKeyUp) > 0);
  Count(keyboardState.downFrames, KitIsKeyDown(KitKeyDown) > 0);
  Count(keyboardState.leftFrames, KitIsKeyDown(KitKeyLeft) > 0);
  Count(keyboardState.rightFrames, KitIsKeyDown(KitKeyRight) > 0);
  Count(keyboardState.enterFrames, KitIsKeyDown(KitKeyEnter) > 0);
  Count(keyboardState.zFrames, KitIsKeyDown(KitKeyZ) > 0);
  Count(keyboardState.xFrames, KitIsKeyDown(KitKeyX) > 0);
  Count(keyboardState.spaceFrames, KitIsKeyDown(KitKeySpace) > 0);
  PollPad(0);
  PollPad(1);
}
