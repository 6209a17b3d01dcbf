/*
 * Reads game pads through SDL and captures one button press for one action. A capture opens the
 * pads with FindJoysticks in BeginPadCapture and is then advanced by repeated StepPadCapture
 * calls, each polling every slot once. EndPadCapture closes the devices. The captured button index
 * is written straight into the shared keyConfig table.
 */
#include "settings_tool/pad_capture.h"

namespace skarnel_config {

namespace {

// Zeroes every field, then marks the slot as holding no device.
void ClearSlot(JoystickSlot* slot) {
  *slot = JoystickSlot{};
  slot->joystickId = -1;
}

// Only slots before `slot` are checked, so each device goes to at most one slot.
bool HeldByEarlierSlot(const JoystickSlot* slots, int slot, int id) {
  for (int i = 0; i < slot; ++i) {
    if (slots[i].present && slots[i].joystickId == id) return true;
  }
  return false;
}

int JoystickCount() {
  if (!SDL_WasInit(SDL_INIT_JOYSTICK)) return 0;
  const int n = SDL_NumJoysticks();
  // A negative count from SDL is treated as no pads.
  return n > 0 ? n : 0;
}

// Axis value in the range 0..0xFFFF, the centre at 0x8000.
int AxisPosition(SDL_Joystick* joystick, int axis) {
  // A pad without this axis reads as centred.
  if (axis >= SDL_JoystickNumAxes(joystick)) return 0x8000;
  // Shifts SDL's -32768..32767 to 0..0xFFFF: -32768 gives 0, 0 gives 0x8000, 32767 gives 0xFFFF.
  return SDL_JoystickGetAxis(joystick, axis) + 0x8000;
}

}  // namespace

void FindJoysticks(JoystickSlot* slots, int count) {
  for (int i = 0; i < count; ++i) ClearSlot(&slots[i]);
  // Lets SDL notice pads plugged in since the last search.
  if (SDL_WasInit(SDL_INIT_JOYSTICK)) SDL_JoystickUpdate();
  for (int i = 0; i < count; ++i) {
    // Devices are tried in index order; one that fails to open is skipped and the next is tried.
    for (int id = 0; id < JoystickCount(); ++id) {
      if (HeldByEarlierSlot(slots, i, id)) continue;
      SDL_Joystick* joystick = SDL_JoystickOpen(id);
      if (!joystick) continue;
      slots[i].joystickId = id;
      slots[i].present = 1;
      slots[i].handle = joystick;
      break;
    }
  }
}

void PollJoysticks(JoystickSlot* slots, int count) {
  if (!SDL_WasInit(SDL_INIT_JOYSTICK)) return;
  SDL_JoystickUpdate();
  for (int i = 0; i < count; ++i) {
    JoystickSlot& slot = slots[i];
    // Absent or unplugged pads are skipped, so their fields keep the last values read.
    if (!slot.present || !slot.handle || !SDL_JoystickGetAttached(slot.handle)) continue;
    const int x = AxisPosition(slot.handle, 0);
    const int y = AxisPosition(slot.handle, 1);
    // Only the outer quarters count as a direction: y = 0x3000 is up, y = 0x6000 is neither.
    slot.up = y < 0x4000;
    slot.down = y > 0xBFFF;
    slot.left = x < 0x4000;
    slot.right = x > 0xBFFF;
    const int buttonCount = SDL_JoystickNumButtons(slot.handle);
    for (int j = 0; j < PadButtonCount; ++j) {
      // Button indices the device lacks read as released.
      slot.buttons[j] = j < buttonCount && SDL_JoystickGetButton(slot.handle, j) ? 1 : 0;
    }
  }
}

void ReleaseJoysticks(JoystickSlot* slots, int count) {
  for (int i = 0; i < count; ++i) {
    if (slots[i].handle && SDL_WasInit(SDL_INIT_JOYSTICK)) SDL_JoystickClose(slots[i].handle);
    ClearSlot(&slots[i]);
  }
}

void BeginPadCapture(PadCapture* capture, int pad, int action) {
  // Out-of-range pad and action are clamped, e.g. pad 5 becomes PadCount - 1.
  capture->pad = pad < 0 ? 0 : (pad >= PadCount ? PadCount - 1 : pad);
  capture->action = action < 0 ? 0 : (action >= ControlActionCount ? ControlActionCount - 1 : action);
  FindJoysticks(capture->slots, PadCount);
  capture->pollCount = 0;
  capture->captured = 0;
  capture->waitForRelease = 1;
}

int StepPadCapture(PadCapture* capture) {
  // Once over, further calls return 1 without polling.
  if (capture->captured || capture->pollCount >= CapturePollLimit) return 1;
  const int p = capture->pad;
  const int a = capture->action;
  const JoystickSlot& slot = capture->slots[p];
  PollJoysticks(capture->slots, PadCount);
  // The button just given to the previous action has to be let go before
  // this capture listens.
  if (a > 0) {
    const int previous = keyConfig[p][a - 1];
    if (previous < 0 || previous >= PadButtonCount || !slot.buttons[previous]) capture->waitForRelease = 0;
  }
  if (slot.present && (a == 0 || !capture->waitForRelease)) {
    // The lowest held index wins when several buttons are down.
    for (int j = 0; j < PadButtonCount; ++j) {
      if (slot.buttons[j]) {
        keyConfig[p][a] = j;
        capture->captured = 1;
        break;
      }
    }
  }
  ++capture->pollCount;
  // At 300 polls spaced 15 ms apart, a capture gives up after about 4.5 s.
  return capture->captured || capture->pollCount >= CapturePollLimit;
}

void EndPadCapture(PadCapture* capture) { ReleaseJoysticks(capture->slots, PadCount); }

}  // namespace skarnel_config
