// Video: window, renderer, back buffer, images and drawing.
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/kit_test.h"

#include <SDL.h>

namespace kit {

namespace {
int stateChanges = 0;
int flipCount = 0;
void (*flipHook)() = nullptr;
}  // namespace

bool VideoStart() {
  flipCount = 0;
  return true;
}
void VideoEnd() {}
void VideoHandleEvent(const SDL_Event&) {}
bool VideoIsNull() { return true; }
SDL_Renderer* Renderer() { return nullptr; }
bool DeleteImage(int) { return false; }
void DrawTintedTexture(SDL_Texture*, int, int, int, int, uint8_t, uint8_t, uint8_t) {}
void CountStateChange() { ++stateChanges; }

}  // namespace kit

using namespace kit;

int KitSetDrawTarget(int target) { return target == KitBackBuffer && Running() ? 0 : -1; }
int KitClearDrawTarget(const void*) { return Running() ? 0 : -1; }
int KitFlipScreen() {
  if (!Running()) return -1;
  ++flipCount;
  if (flipHook) flipHook();
  return 0;
}
int KitSetBlendMode(int, int) { return Running() ? 0 : -1; }
int KitSetDrawBrightness(int, int, int) { return Running() ? 0 : -1; }
int KitSetTextureFilter(int) { return Running() ? 0 : -1; }
unsigned KitGetColorValue(int r, int g, int b) {
  auto c = [](int v) { return static_cast<unsigned>(v < 0 ? 0 : v > 255 ? 255 : v); };
  return (c(r) << 16) | (c(g) << 8) | c(b);
}
int KitDrawImageRect(int, int, int, int, int, int, KitImageHandle, int, int) { return -1; }
int KitDrawImageRectStretched(int, int, int, int, int, int, int, int, KitImageHandle, int) { return -1; }
int KitDrawImageStretched(int, int, int, int, KitImageHandle, int) { return -1; }
int KitDrawImageMirrored(int, int, KitImageHandle, int) { return -1; }
int KitDrawImageRectRotated(int, int, int, int, int, int, double, double, KitImageHandle, int, int) { return -1; }
int KitDrawImageQuad(double, double, double, double, double, double, double, double, KitImageHandle, int) {
  return -1;
}
int KitDrawCircle(int, int, int, unsigned, int) { return Running() ? 0 : -1; }
int KitDrawBox(int, int, int, int, unsigned, int) { return Running() ? 0 : -1; }
int KitSetTransparentColor(int, int, int) { return 0; }
KitImageHandle KitLoadImage(const char*, int) { return -1; }
KitImageHandle KitCreateImage(int, int, int) { return -1; }
int KitCaptureScreen(int, int, int, int, KitImageHandle, int) { return -1; }

int KitTestReadBackBuffer(uint32_t*) { return -1; }
uint32_t KitTestGetPixel(int, int) { return 0; }
int KitTestTakeStateChanges() {
  int n = stateChanges;
  stateChanges = 0;
  return n;
}
void KitTestSetFlipHook(void (*hook)()) { flipHook = hook; }
int KitTestFlipCount() { return flipCount; }
