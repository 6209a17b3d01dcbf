// The game pads as SkarnelConfig sees them, and the capture of one pad
// button for one action. Pads are read through SDL's joystick functions
// (SDL_Init(SDL_INIT_JOYSTICK) is the caller's); without SDL's joystick
// subsystem no pad is found.
#pragma once

#include <SDL.h>

#include "settings_tool/tool_settings.h"

namespace skarnel_config {

// The state of one game pad.
struct JoystickSlot {
  int joystickId;  // the device index in use, -1 = none
  int present;     // 1 when a pad was assigned to the slot
  int up;          // 1 while the stick is pushed that way
  int down;
  int left;
  int right;
  int buttons[PadButtonCount];  // 1 while button 0..9 is held
  SDL_Joystick* handle;         // the opened device while present
};

// Assigns pads to the slots: slot 0 takes the working pad with the lowest
// device index, each later slot the next one. Slots start empty. The slots
// keep their devices open until ReleaseJoysticks.
void FindJoysticks(JoystickSlot* slots, int count);
// Reads the directions and buttons of every present slot. A pad that does
// not answer keeps its previous state.
void PollJoysticks(JoystickSlot* slots, int count);
// Closes the devices of the slots and empties them.
void ReleaseJoysticks(JoystickSlot* slots, int count);

constexpr int CapturePollLimit = 300;        // polls before a capture gives up
constexpr int CapturePollMilliseconds = 15;  // time between two polls

// One capture: waits for a button of pad `pad` and stores it as the button
// of `action` in keyConfig.
struct PadCapture {
  int pad;     // 0 = pad 1, 1 = pad 2
  int action;  // a ControlAction
  JoystickSlot slots[PadCount];
  int pollCount;
  int captured;        // 1 once a button was taken
  int waitForRelease;  // 1 until the previous action's button was seen up
};

// Finds the pads afresh and starts the capture.
void BeginPadCapture(PadCapture* capture, int pad, int action);
// One pass of the capture: poll, then take the lowest held button when the
// previous action's button has been let go. Returns 1 when the capture is
// over (a button was taken or the polls ran out).
int StepPadCapture(PadCapture* capture);
// Releases the pads of the capture.
void EndPadCapture(PadCapture* capture);

}  // namespace skarnel_config
