// Keyboard and pads.
//
// Keyboard: the game's key codes are PC keyboard scan codes (set 1, with the
// extended keys at 128 + code). The kit keeps its own table of 256 keys, fed
// from SDL key events, because SDL's keyboard state does not follow events
// pushed onto the queue. Key events change the table when the pump
// (KitPumpMessages) dispatches them; KitIsKeyDown also looks at the key and
// window events still waiting in the queue, without taking them, so the
// table is current on every call even in a loop that does not pump. Every
// event sets an absolute state (down, up, or all up when the window loses
// focus), so an event seen twice (once in a look, once from the pump) leaves
// the same table as seeing it once.
//
// Pads: SDL's raw joystick API, because the key files store raw button
// numbers. Pads are opened once at start: first the virtual pads of the
// tests, in the order they were asked for, then the real ones.
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/kit_test.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace kit {

namespace {

struct KeyMapping {
  int kitKey;
  SDL_Scancode scancode;
};

// Scan code of each key the kit knows.
constexpr KeyMapping keyMappings[] = {
    {1, SDL_SCANCODE_ESCAPE},
    {2, SDL_SCANCODE_1},
    {3, SDL_SCANCODE_2},
    {4, SDL_SCANCODE_3},
    {5, SDL_SCANCODE_4},
    {6, SDL_SCANCODE_5},
    {7, SDL_SCANCODE_6},
    {8, SDL_SCANCODE_7},
    {9, SDL_SCANCODE_8},
    {10, SDL_SCANCODE_9},
    {11, SDL_SCANCODE_0},
    {12, SDL_SCANCODE_MINUS},
    {13, SDL_SCANCODE_EQUALS},
    {14, SDL_SCANCODE_BACKSPACE},
    {15, SDL_SCANCODE_TAB},
    {16, SDL_SCANCODE_Q},
    {17, SDL_SCANCODE_W},
    {18, SDL_SCANCODE_E},
    {19, SDL_SCANCODE_R},
    {20, SDL_SCANCODE_T},
    {21, SDL_SCANCODE_Y},
    {22, SDL_SCANCODE_U},
    {23, SDL_SCANCODE_I},
    {24, SDL_SCANCODE_O},
    {25, SDL_SCANCODE_P},
    {26, SDL_SCANCODE_LEFTBRACKET},
    {27, SDL_SCANCODE_RIGHTBRACKET},
    {28, SDL_SCANCODE_RETURN},
    {29, SDL_SCANCODE_LCTRL},
    {30, SDL_SCANCODE_A},
    {31, SDL_SCANCODE_S},
    {32, SDL_SCANCODE_D},
    {33, SDL_SCANCODE_F},
    {34, SDL_SCANCODE_G},
    {35, SDL_SCANCODE_H},
    {36, SDL_SCANCODE_J},
    {37, SDL_SCANCODE_K},
    {38, SDL_SCANCODE_L},
    {39, SDL_SCANCODE_SEMICOLON},
    {40, SDL_SCANCODE_APOSTROPHE},
    {41, SDL_SCANCODE_GRAVE},
    {42, SDL_SCANCODE_LSHIFT},
    {43, SDL_SCANCODE_BACKSLASH},
    {44, SDL_SCANCODE_Z},
    {45, SDL_SCANCODE_X},
    {46, SDL_SCANCODE_C},
    {47, SDL_SCANCODE_V},
    {48, SDL_SCANCODE_B},
    {49, SDL_SCANCODE_N},
    {50, SDL_SCANCODE_M},
    {51, SDL_SCANCODE_COMMA},
    {52, SDL_SCANCODE_PERIOD},
    {53, SDL_SCANCODE_SLASH},
    {54, SDL_SCANCODE_RSHIFT},
    {55, SDL_SCANCODE_KP_MULTIPLY},
    {56, SDL_SCANCODE_LALT},
    {57, SDL_SCANCODE_SPACE},
    {58, SDL_SCANCODE_CAPSLOCK},
    {59, SDL_SCANCODE_F1},
    {60, SDL_SCANCODE_F2},
    {61, SDL_SCANCODE_F3},
    {62, SDL_SCANCODE_F4},
    {63, SDL_SCANCODE_F5},
    {64, SDL_SCANCODE_F6},
    {65, SDL_SCANCODE_F7},
    {66, SDL_SCANCODE_F8},
    {67, SDL_SCANCODE_F9},
    {68, SDL_SCANCODE_F10},
    {69, SDL_SCANCODE_NUMLOCKCLEAR},
    {70, SDL_SCANCODE_SCROLLLOCK},
    {71, SDL_SCANCODE_KP_7},
    {72, SDL_SCANCODE_KP_8},
    {73, SDL_SCANCODE_KP_9},
    {74, SDL_SCANCODE_KP_MINUS},
    {75, SDL_SCANCODE_KP_4},
    {76, SDL_SCANCODE_KP_5},
    {77, SDL_SCANCODE_KP_6},
    {78, SDL_SCANCODE_KP_PLUS},
    {79, SDL_SCANCODE_KP_1},
    {80, SDL_SCANCODE_KP_2},
    {81, SDL_SCANCODE_KP_3},
    {82, SDL_SCANCODE_KP_0},
    {83, SDL_SCANCODE_KP_PERIOD},
    {86, SDL_SCANCODE_NONUSBACKSLASH},
    {87, SDL_SCANCODE_F11},
    {88, SDL_SCANCODE_F12},
    {100, SDL_SCANCODE_F13},
    {101, SDL_SCANCODE_F14},
    {102, SDL_SCANCODE_F15},
    {112, SDL_SCANCODE_INTERNATIONAL2},  // kana
    {115, SDL_SCANCODE_INTERNATIONAL1},  // ro
    {121, SDL_SCANCODE_INTERNATIONAL4},  // convert
    {123, SDL_SCANCODE_INTERNATIONAL5},  // no convert
    {125, SDL_SCANCODE_INTERNATIONAL3},  // yen
    {141, SDL_SCANCODE_KP_EQUALS},
    {156, SDL_SCANCODE_KP_ENTER},
    {157, SDL_SCANCODE_RCTRL},
    {179, SDL_SCANCODE_KP_COMMA},
    {181, SDL_SCANCODE_KP_DIVIDE},
    {183, SDL_SCANCODE_PRINTSCREEN},
    {184, SDL_SCANCODE_RALT},
    {197, SDL_SCANCODE_PAUSE},
    {199, SDL_SCANCODE_HOME},
    {200, SDL_SCANCODE_UP},
    {201, SDL_SCANCODE_PAGEUP},
    {203, SDL_SCANCODE_LEFT},
    {205, SDL_SCANCODE_RIGHT},
    {207, SDL_SCANCODE_END},
    {208, SDL_SCANCODE_DOWN},
    {209, SDL_SCANCODE_PAGEDOWN},
    {210, SDL_SCANCODE_INSERT},
    {211, SDL_SCANCODE_DELETE},
    {219, SDL_SCANCODE_LGUI},
    {220, SDL_SCANCODE_RGUI},
    {221, SDL_SCANCODE_APPLICATION},
};

constexpr int keyCount = 256;
unsigned char keyTable[keyCount];

// Key code of each SDL scan code (0: none), filled on first use.
int kitKeyOfScancode[SDL_NUM_SCANCODES];
bool keyMapReady = false;

void PrepareKeyMap() {
  if (keyMapReady) return;
  std::memset(kitKeyOfScancode, 0, sizeof kitKeyOfScancode);
  for (const auto& m : keyMappings) kitKeyOfScancode[m.scancode] = m.kitKey;
  keyMapReady = true;
}

SDL_Scancode ScancodeOfKitKey(int kitKey) {
  for (const auto& m : keyMappings)
    if (m.kitKey == kitKey) return m.scancode;
  return SDL_SCANCODE_UNKNOWN;
}

// Applies one event to the key table; other events are ignored.
void ApplyKeyEvent(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
    const int scancode = event.key.keysym.scancode;
    if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES) return;
    const int kitKey = kitKeyOfScancode[scancode];
    if (kitKey > 0) keyTable[kitKey] = event.type == SDL_KEYDOWN ? 1 : 0;
  } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    // Keys released while the window is away would otherwise stay down.
    std::memset(keyTable, 0, sizeof keyTable);
  }
}

// Dead zone of the stick: about 35% of full scale.
constexpr int deadZone = 32767 * 35 / 100;

constexpr int maxVirtualPads = 8;

struct VirtualPadRequest {
  int axes, buttons, hats;
};
std::vector<VirtualPadRequest> virtualRequests;  // added before KitStart

struct Pad {
  SDL_Joystick* joystick;
  bool isVirtual;
};
std::vector<Pad> pads;                      // pad n is pads[n - 1]
std::vector<SDL_JoystickID> attachedVirtual;  // instance ids we attached
bool inputUp = false;
bool ownJoystickSubsystem = false;

// The joystick of pad n (from 1), fresh from the driver; null when missing.
SDL_Joystick* PadJoystick(int pad) {
  if (!inputUp || pad < 1 || pad > static_cast<int>(pads.size())) return nullptr;
  SDL_Joystick* joystick = pads[static_cast<size_t>(pad - 1)].joystick;
  if (!joystick || !SDL_JoystickGetAttached(joystick)) return nullptr;
  return joystick;
}

SDL_Joystick* VirtualPadJoystick(int pad) {
  SDL_Joystick* joystick = PadJoystick(pad);
  return joystick && pads[static_cast<size_t>(pad - 1)].isVirtual ? joystick : nullptr;
}

int Axis(SDL_Joystick* joystick, int axis) {
  return axis < SDL_JoystickNumAxes(joystick) ? SDL_JoystickGetAxis(joystick, axis) : 0;
}

// An axis value scaled to -1000..1000.
int ScaledAxis(SDL_Joystick* joystick, int axis) {
  const long v = std::lround(Axis(joystick, axis) * 1000.0 / 32767.0);
  return static_cast<int>(v < -1000 ? -1000 : v > 1000 ? 1000 : v);
}

// Hat direction in hundredths of a degree clockwise from up, -1 when centred.
int HatDirection(Uint8 hat) {
  switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return -1;
  }
}

}  // namespace

bool InputStart() {
  PrepareKeyMap();
  std::memset(keyTable, 0, sizeof keyTable);
  pads.clear();
  attachedVirtual.clear();
  ownJoystickSubsystem = false;
  if (!SDL_WasInit(SDL_INIT_JOYSTICK)) {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
      virtualRequests.clear();
      inputUp = true;  // the keyboard works without pads
      return true;
    }
    ownJoystickSubsystem = true;
  }
  // Virtual pads first, in the order they were asked for.
  for (const auto& request : virtualRequests) {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, request.axes,
                                                request.buttons, request.hats);
    if (index < 0) continue;
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    if (!joystick) continue;
    attachedVirtual.push_back(SDL_JoystickInstanceID(joystick));
    pads.push_back({joystick, true});
  }
  virtualRequests.clear();
  const int count = SDL_NumJoysticks();
  for (int index = 0; index < count; ++index) {
    if (SDL_JoystickIsVirtual(index)) continue;
    if (SDL_Joystick* joystick = SDL_JoystickOpen(index)) pads.push_back({joystick, false});
  }
  inputUp = true;
  return true;
}

void InputEnd() {
  for (const auto& pad : pads)
    if (pad.joystick) SDL_JoystickClose(pad.joystick);
  pads.clear();
  // Detach from the highest index down, so lower indexes stay put.
  for (int index = SDL_NumJoysticks() - 1; index >= 0; --index) {
    if (!SDL_JoystickIsVirtual(index)) continue;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    for (SDL_JoystickID ours : attachedVirtual)
      if (ours == id) SDL_JoystickDetachVirtual(index);
  }
  attachedVirtual.clear();
  if (ownJoystickSubsystem) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  ownJoystickSubsystem = false;
  std::memset(keyTable, 0, sizeof keyTable);
  inputUp = false;
}

void InputHandleEvent(const SDL_Event& event) { ApplyKeyEvent(event); }

}  // namespace kit

using namespace kit;

int KitIsKeyDown(int key) {
  if (!inputUp || key <= 0 || key >= keyCount) return 0;
  // Look at the key and window events still waiting, without taking them.
  SDL_PumpEvents();
  SDL_Event waiting[64];
  const int n = SDL_PeepEvents(waiting, 64, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_KEYUP);
  for (int i = 0; i < n; ++i) ApplyKeyEvent(waiting[i]);
  return keyTable[key] ? 1 : 0;
}

int KitGetPadCount() { return inputUp ? static_cast<int>(pads.size()) : 0; }

int KitGetPadState(int pad) {
  if (!inputUp) return 0;
  SDL_JoystickUpdate();
  SDL_Joystick* joystick = PadJoystick(pad);
  if (!joystick) return 0;
  unsigned bits = 0;
  const int x = Axis(joystick, 0), y = Axis(joystick, 1);
  if (y > deadZone) bits |= KitPadDown;
  if (x < -deadZone) bits |= KitPadLeft;
  if (x > deadZone) bits |= KitPadRight;
  if (y < -deadZone) bits |= KitPadUp;
  const int buttons = SDL_JoystickNumButtons(joystick);
  for (int b = 0; b < 28 && b < buttons; ++b)
    if (SDL_JoystickGetButton(joystick, b)) bits |= 16u << b;
  return static_cast<int>(bits);
}

int KitGetPadRawState(int pad, KitPadRawState* state) {
  if (!state) return -1;
  std::memset(state, 0, sizeof *state);
  for (int& pov : state->pov) pov = -1;
  if (!inputUp) return -1;
  SDL_JoystickUpdate();
  SDL_Joystick* joystick = PadJoystick(pad);
  if (!joystick) return -1;
  state->x = ScaledAxis(joystick, 0);
  state->y = ScaledAxis(joystick, 1);
  state->z = ScaledAxis(joystick, 2);
  state->rx = ScaledAxis(joystick, 3);
  state->ry = ScaledAxis(joystick, 4);
  state->rz = ScaledAxis(joystick, 5);
  state->slider[0] = ScaledAxis(joystick, 6);
  state->slider[1] = ScaledAxis(joystick, 7);
  const int hats = SDL_JoystickNumHats(joystick);
  for (int h = 0; h < 4 && h < hats; ++h) state->pov[h] = HatDirection(SDL_JoystickGetHat(joystick, h));
  const int buttons = SDL_JoystickNumButtons(joystick);
  for (int b = 0; b < 32 && b < buttons; ++b) state->buttons[b] = SDL_JoystickGetButton(joystick, b) ? 128 : 0;
  return 0;
}

// Test seams. An injected key is pushed as a real SDL key event; it reaches
// the key table at the next KitPumpMessages or KitIsKeyDown, whichever comes
// first.
void KitTestInjectKey(int kitKey, int down) {
  if (!inputUp) return;
  const SDL_Scancode scancode = ScancodeOfKitKey(kitKey);
  if (scancode == SDL_SCANCODE_UNKNOWN) return;
  SDL_Event event;
  std::memset(&event, 0, sizeof event);
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.timestamp = SDL_GetTicks();
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
  SDL_PushEvent(&event);
}

// The pad is attached when the kit starts (pads are counted once, at start),
// ahead of any real pad, so the number returned is the pad's number then.
int KitTestAddVirtualPad(int axes, int buttons, int hats) {
  if (Running()) return -1;
  if (axes < 0 || axes > 16 || buttons < 0 || buttons > 64 || hats < 0 || hats > 4) return -1;
  if (static_cast<int>(virtualRequests.size()) >= maxVirtualPads) return -1;
  virtualRequests.push_back({axes, buttons, hats});
  return static_cast<int>(virtualRequests.size());
}

// Set values are seen after the next SDL_JoystickUpdate, which every pad read
// of the kit does.
void KitTestSetPadAxis(int pad, int axis, int value) {
  SDL_Joystick* joystick = VirtualPadJoystick(pad);
  if (!joystick) return;
  value = value < -32768 ? -32768 : value > 32767 ? 32767 : value;
  SDL_JoystickSetVirtualAxis(joystick, axis, static_cast<Sint16>(value));
}

void KitTestSetPadButton(int pad, int button, int down) {
  if (SDL_Joystick* joystick = VirtualPadJoystick(pad))
    SDL_JoystickSetVirtualButton(joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void KitTestSetPadHat(int pad, int hat, int sdlHatValue) {
  if (SDL_Joystick* joystick = VirtualPadJoystick(pad))
    SDL_JoystickSetVirtualHat(joystick, hat, static_cast<Uint8>(sdlHatValue));
}
