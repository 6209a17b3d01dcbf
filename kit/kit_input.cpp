// Keyboard and pads (placeholder while the module is written).
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/kit_test.h"

namespace kit {
bool InputStart() { return true; }
void InputEnd() {}
void InputHandleEvent(const SDL_Event&) {}
}  // namespace kit

int KitIsKeyDown(int) { return 0; }
int KitGetPadCount() { return 0; }
int KitGetPadState(int) { return 0; }
int KitGetPadRawState(int, KitPadRawState*) { return -1; }
void KitTestInjectKey(int, int) {}
int KitTestAddVirtualPad(int, int, int) { return -1; }
void KitTestSetPadAxis(int, int, int) {}
void KitTestSetPadButton(int, int, int) {}
void KitTestSetPadHat(int, int, int) {}
