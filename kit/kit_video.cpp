// Video: window, renderer, back buffer, drawing and pacing. Images and their
// atlas pages are in kit_images.cpp, PNG decoding in kit_png.cpp.
//
// Everything is drawn into a 640x480 render-target texture (the back buffer)
// that keeps its content across flips; the flip scales it to the window.
//
// Textures hold premultiplied colour, so every blend mode is one composed
// SDL blend with the destination alpha left untouched (alpha factors ZERO,
// ONE): the back buffer stays opaque. Keyed texels are stored as (0, 0, 0, 0),
// which filters without a fringe. The blend parameter and the draw
// brightness travel in the vertex colour, premultiplied:
//   vertex colour = brightness * p / 255, vertex alpha = p.
// None draws at full strength whatever the parameter (an image's own alpha
// still blends). InvertedAlpha draws an inverted copy of the texture, made
// on first use; under a brightness k other than white a second, additive
// pass adds s * (1 - k) * a, so the result is (255 - s * k) * a + d * (1 - a).
// Boxes, circles and text take the same brightness and blend.
//
// Pacing: the flip trusts vsync only on a display of about 60 Hz whose
// presents really block; otherwise (and without KitSetWaitForVSync(0)) it
// waits out 1/60 s itself, asleep for the bulk of the wait (WaitUntil).
// Never with the manual test clock or null video.
//
// Colour key: none until KitSetTransparentColor is called (the game always
// sets one before it loads). The key applies to PNGs without an alpha
// channel (or tRNS); PNGs with their own alpha keep it and ignore the key.
// Transparent flag 0 draws keyed texels in the key colour, opaque; an
// image's own alpha is kept either way.
//
// Every image draw and shape goes through SDL_RenderGeometry, so reversed
// corners mirror and quads need no special case. The renderer sends a run
// of geometry of one texture and one blend as one GL draw call: small images
// packed into shared atlas pages, each page of one texture filter, keep
// those runs long (kit_images.cpp). The kit counts blend changes, texture
// switches, filter flushes and draw calls as the renderer makes them.
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/kit_render.h"
#include "kit/kit_test.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace kit {

namespace {

bool nullMode = false;
SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* backBuffer = nullptr;

constexpr SDL_BlendMode kNoBlend = SDL_BLENDMODE_NONE;

// The counters, and the texture and blend of the renderer's current batch
// of geometry (texture kNoBatch: no batch open).
SDL_Texture* const kNoBatch = reinterpret_cast<SDL_Texture*>(static_cast<uintptr_t>(1));
SDL_BlendMode lastDrawBlend = SDL_BLENDMODE_INVALID;
SDL_Texture* lastDrawTexture = kNoBatch;
SDL_BlendMode batchBlend = SDL_BLENDMODE_INVALID;
SDL_Texture* batchTexture = kNoBatch;
KitTestDrawCounts drawCounts{};
unsigned flushCount = 1;

// Drawing state.
int blendMode = KitBlendNone;
int blendParameter = 255;
int brightR = 255, brightG = 255, brightB = 255;
int textureFilter = KitFilterNearest;

// Flip and pacing.
int flipCount = 0;
void (*flipHook)() = nullptr;
bool vsyncTrusted = false;
int vsyncWindowFrames = 0;
double vsyncWindowStart = 0;
double nextFlipTime = 0;

// Scratch geometry, reused between draws.
std::vector<SDL_Vertex> scratchVertices;
std::vector<int> scratchIndices;

int Clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// ---------------------------------------------------------------------------
// Renderer state


SDL_BlendMode CurrentSdlBlend() {
  switch (blendMode) {
    case KitBlendAdd: return blends.add;
    case KitBlendSubtract: return blends.subtract;
    case KitBlendMultiply: return blends.multiply;
    default: return blends.premultiplied;
  }
}

// Blend strength 0..255 of the current mode: None always draws at full
// strength.
int CurrentStrength() { return blendMode == KitBlendNone ? 255 : blendParameter; }

// The vertex colour that draws a colour (r, g, b) at the current strength,
// premultiplied.
SDL_Color StrengthColour(int r, int g, int b) {
  const int a = CurrentStrength();
  auto scale = [a](int c) { return static_cast<Uint8>((c * a + 127) / 255); };
  return SDL_Color{scale(r), scale(g), scale(b), static_cast<Uint8>(a)};
}

bool WhiteBrightness() { return brightR == 255 && brightG == 255 && brightB == 255; }

// A flat colour as drawn in the current brightness and mode: the inverted
// blend draws 255 minus the brightened colour.
SDL_Color FlatColour(int r, int g, int b) {
  auto bright = [](int c, int k) { return (c * k + 127) / 255; };
  r = bright(r, brightR);
  g = bright(g, brightG);
  b = bright(b, brightB);
  if (blendMode == KitBlendInvertedAlpha) return StrengthColour(255 - r, 255 - g, 255 - b);
  return StrengthColour(r, g, b);
}

// The blend of a texture's next draws (the renderer keeps it per queued
// draw, so no flush is needed).
void PrepareTexture(SDL_Texture* texture, SDL_BlendMode mode) {
  SDL_BlendMode current;
  if (SDL_GetTextureBlendMode(texture, &current) != 0 || current != mode) SDL_SetTextureBlendMode(texture, mode);
}

void PrepareShapeBlend(SDL_BlendMode mode) {
  SDL_BlendMode current;
  if (SDL_GetRenderDrawBlendMode(renderer, &current) != 0 || current != mode) SDL_SetRenderDrawBlendMode(renderer, mode);
}

struct Point {
  double x, y;
};

// Two triangles over the corners TL, TR, BR, BL with texture coordinates
// (u0, v0)-(u1, v1) (normalised), in a blend.
void EmitQuad(SDL_Texture* texture, SDL_BlendMode blend, const Point p[4], float u0, float v0, float u1, float v1,
              SDL_Color colour) {
  SDL_Vertex v[4];
  const float us[4] = {u0, u1, u1, u0};
  const float vs[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) {
    v[i].position = SDL_FPoint{static_cast<float>(p[i].x), static_cast<float>(p[i].y)};
    v[i].color = colour;
    v[i].tex_coord = SDL_FPoint{us[i], vs[i]};
  }
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  PrepareTexture(texture, blend);
  SDL_RenderGeometry(renderer, texture, v, 4, kIndices, 6);
  NoteGeometry(texture, blend);
}

// A draw that draws nothing (null video, or nothing to draw): only the image
// handle is checked.
int DrawNothing(int handle) {
  int w, h;
  return ImageSize(handle, &w, &h) ? 0 : -1;
}

// Draws the source rectangle (sx, sy, w, h) of an image onto the corners p
// (where the rectangle's TL, TR, BR, BL land). The rectangle is clipped to
// the image and the corners follow the clip.
int DrawImagePart(int handle, int transparent, double sx, double sy, double w, double h, const Point p[4]) {
  int width = 0, height = 0;
  if (!ImageSize(handle, &width, &height)) return -1;
  if (w <= 0 || h <= 0) return 0;
  if (nullMode) return 0;
  const double cx0 = std::max(sx, 0.0), cy0 = std::max(sy, 0.0);
  const double cx1 = std::min(sx + w, static_cast<double>(width));
  const double cy1 = std::min(sy + h, static_cast<double>(height));
  if (cx1 <= cx0 || cy1 <= cy0) return 0;
  Point q[4];
  const double fu[4] = {(cx0 - sx) / w, (cx1 - sx) / w, (cx1 - sx) / w, (cx0 - sx) / w};
  const double fv[4] = {(cy0 - sy) / h, (cy0 - sy) / h, (cy1 - sy) / h, (cy1 - sy) / h};
  for (int i = 0; i < 4; ++i) {
    const double u = fu[i], v = fv[i];
    q[i].x = p[0].x * (1 - u) * (1 - v) + p[1].x * u * (1 - v) + p[2].x * u * v + p[3].x * (1 - u) * v;
    q[i].y = p[0].y * (1 - u) * (1 - v) + p[1].y * u * (1 - v) + p[2].y * u * v + p[3].y * (1 - u) * v;
    if (!std::isfinite(q[i].x) || !std::isfinite(q[i].y)) return 0;
  }
  // Draws the clipped source from one texture (origin of the image's texels
  // in it, texture size) in a blend and colour.
  auto draw = [&](const ImageSource& src, SDL_BlendMode blend, SDL_Color colour) {
    const float tw = static_cast<float>(src.textureW), th = static_cast<float>(src.textureH);
    const float u0 = static_cast<float>(src.originX + cx0) / tw, v0 = static_cast<float>(src.originY + cy0) / th;
    const float u1 = static_cast<float>(src.originX + cx1) / tw, v1 = static_cast<float>(src.originY + cy1) / th;
    EmitQuad(src.texture, blend, q, u0, v0, u1, v1, colour);
  };
  ImageSource plain;
  if (!FindImageSource(handle, transparent, false, textureFilter, &plain)) return -1;
  if (blendMode != KitBlendInvertedAlpha) {
    draw(plain, CurrentSdlBlend(), StrengthColour(brightR, brightG, brightB));
    return 0;
  }
  // Inverted: (255 - s * k) * a + d * (1 - a) for brightness k is the
  // inverted copy, (255 - s) * a + d * (1 - a), plus s * (1 - k) * a added.
  ImageSource inverted;
  if (!FindImageSource(handle, transparent, true, textureFilter, &inverted)) return -1;
  draw(inverted, blends.premultiplied, StrengthColour(255, 255, 255));
  if (!WhiteBrightness()) draw(plain, blends.add, StrengthColour(255 - brightR, 255 - brightG, 255 - brightB));
  return 0;
}

// ---------------------------------------------------------------------------
// Shapes

void AddRect(int x0, int y0, int x1, int y1, SDL_Color colour) {
  if (x1 <= x0 || y1 <= y0) return;
  const int base = static_cast<int>(scratchVertices.size());
  const float fx0 = static_cast<float>(x0), fy0 = static_cast<float>(y0);
  const float fx1 = static_cast<float>(x1), fy1 = static_cast<float>(y1);
  scratchVertices.push_back(SDL_Vertex{{fx0, fy0}, colour, {0, 0}});
  scratchVertices.push_back(SDL_Vertex{{fx1, fy0}, colour, {0, 0}});
  scratchVertices.push_back(SDL_Vertex{{fx1, fy1}, colour, {0, 0}});
  scratchVertices.push_back(SDL_Vertex{{fx0, fy1}, colour, {0, 0}});
  for (int i : {0, 1, 2, 0, 2, 3}) scratchIndices.push_back(base + i);
}

void FlushShapes() {
  if (!scratchIndices.empty()) {
    const SDL_BlendMode blend = CurrentSdlBlend();
    PrepareShapeBlend(blend);
    SDL_RenderGeometry(renderer, nullptr, scratchVertices.data(), static_cast<int>(scratchVertices.size()),
                       scratchIndices.data(), static_cast<int>(scratchIndices.size()));
    NoteGeometry(nullptr, blend);
  }
  scratchVertices.clear();
  scratchIndices.clear();
}

SDL_Color ShapeColour(unsigned colour) {
  return FlatColour(static_cast<int>((colour >> 16) & 0xff), static_cast<int>((colour >> 8) & 0xff),
                    static_cast<int>(colour & 0xff));
}

// Half width of the disc's row dy: pixels with dx^2 + dy^2 <= r^2 + r
// (a rounder outline than r^2 alone). -1 outside the disc.
int DiscHalfWidth(int radius, int dy) {
  if (dy < -radius || dy > radius) return -1;
  const long long limit = static_cast<long long>(radius) * radius + radius - static_cast<long long>(dy) * dy;
  long long dx = static_cast<long long>(std::sqrt(static_cast<double>(limit)));
  while (dx * dx > limit) --dx;
  while ((dx + 1) * (dx + 1) <= limit) ++dx;
  return static_cast<int>(dx);
}

// ---------------------------------------------------------------------------
// Frame pacing

// Paces flips to 60 per second when vsync cannot be trusted to.
void PaceBeforePresent() {
  if (!startSettings.waitForVSync || vsyncTrusted || ManualClock()) return;
  constexpr double kPeriod = 1.0 / 60.0;
  const double now = WaitClockSeconds();
  if (nextFlipTime <= 0 || now - nextFlipTime > kPeriod) {
    nextFlipTime = now + kPeriod;  // first flip, or a frame behind: start over
    return;
  }
  WaitUntil(nextFlipTime, false);
  nextFlipTime += kPeriod;
}

// While vsync is trusted, checks that presents really block: 30 presents in
// well under half a second mean they do not, and the kit paces itself.
void CheckVsyncAfterPresent() {
  if (!vsyncTrusted) return;
  const double now = WaitClockSeconds();
  if (vsyncWindowFrames == 0) {
    vsyncWindowStart = now;
  } else if (vsyncWindowFrames == 30) {
    if (now - vsyncWindowStart < 30 * 0.0155) vsyncTrusted = false;
    vsyncWindowFrames = 0;
    vsyncWindowStart = now;
  }
  ++vsyncWindowFrames;
}

int FindRenderDriver(const char* name) {
  const int n = SDL_GetNumRenderDrivers();
  for (int i = 0; i < n; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
  }
  return -1;
}

void ComposeBlends() {
  blends.premultiplied =
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                 SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
  blends.add = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                          SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
  // The opengl renderer needs the same operation for colour and alpha.
  blends.subtract =
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT,
                                 SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT);
  blends.multiply =
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_DST_COLOR, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                 SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
  // Colour = destination * source alpha, alpha = source alpha.
  blends.alphaToColour =
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                 SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD);
}

// True when the renderer accepts every blend the kit uses.
bool BlendsSupported(SDL_Texture* probe) {
  for (SDL_BlendMode mode : {blends.premultiplied, blends.add, blends.subtract, blends.multiply, blends.alphaToColour}) {
    if (SDL_SetTextureBlendMode(probe, mode) != 0) return false;
    if (SDL_SetRenderDrawBlendMode(renderer, mode) != 0) return false;
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  return true;
}

void ResetDrawState() {
  blendMode = KitBlendNone;
  blendParameter = 255;
  brightR = brightG = brightB = 255;
  textureFilter = KitFilterNearest;
  lastDrawBlend = SDL_BLENDMODE_INVALID;
  lastDrawTexture = batchTexture = kNoBatch;
  batchBlend = SDL_BLENDMODE_INVALID;
}

void DestroyRenderer() {
  if (backBuffer) SDL_DestroyTexture(backBuffer);
  backBuffer = nullptr;
  if (renderer) SDL_DestroyRenderer(renderer);
  renderer = nullptr;
}

void ClearBackBuffer() {
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
}

// Keeps the graphics driver's libraries loaded for the life of the process.
// SDL unloads them at KitEnd, and a later KitStart would load the driver
// anew; leak checkers could then no longer name the driver's own caches.
void PinGraphicsLibraries() {
  static bool pinned = false;
  if (pinned) return;
  pinned = true;
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        const char* name = info->dlpi_name;
        if (name && (std::strstr(name, "libEGL") || std::strstr(name, "libGL") || std::strstr(name, "_dri.so") ||
                     std::strstr(name, "libgallium"))) {
          static_cast<std::vector<std::string>*>(data)->push_back(name);
        }
        return 0;
      },
      &names);
  for (const std::string& name : names) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace

Blends blends;

SDL_Texture* NewTargetTexture(int w, int h, int filter) {
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (t) SDL_SetTextureScaleMode(t, filter == KitFilterBilinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return t;
}

void RestoreBackBufferTarget() {
  SDL_SetRenderTarget(renderer, backBuffer);
  NoteFlush();
}

unsigned FlushCount() { return flushCount; }

void NoteFlush() {
  ++flushCount;
  NoteBatchEnd();
}

void FlushForFilterChange() {
  SDL_RenderFlush(renderer);
  ++drawCounts.filterFlushes;
  NoteFlush();
}

void NoteGeometry(SDL_Texture* texture, SDL_BlendMode blend) {
  ++drawCounts.draws;
  if (blend != lastDrawBlend && lastDrawBlend != SDL_BLENDMODE_INVALID) ++drawCounts.blendChanges;
  if (texture != lastDrawTexture && lastDrawTexture != kNoBatch) ++drawCounts.textureSwitches;
  if (texture != batchTexture || blend != batchBlend) ++drawCounts.drawCalls;
  lastDrawBlend = batchBlend = blend;
  lastDrawTexture = batchTexture = texture;
}

void NoteOtherDraw() {
  ++drawCounts.drawCalls;
  NoteBatchEnd();
}

void NoteBatchEnd() {
  batchTexture = kNoBatch;
  batchBlend = SDL_BLENDMODE_INVALID;
}

bool VideoStart() {
  ResetDrawState();
  drawCounts = KitTestDrawCounts{};
  flipCount = 0;
  nextFlipTime = 0;
  vsyncTrusted = false;
  vsyncWindowFrames = 0;
  nullMode = startSettings.nullVideo;
  if (nullMode) {
    ImagesStart(true);
    return true;
  }

  // Batch draws even though the driver is named.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  const Uint32 windowFlags = SDL_WINDOW_SHOWN | SDL_WINDOW_OPENGL |
                             (startSettings.windowed ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
  window = SDL_CreateWindow(startSettings.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenW,
                            kScreenH, windowFlags);
  if (!window) return false;
  if (!startSettings.windowed) CoverDisplayWhereNoWindowManagerRuns(window);

  // Vsync is asked for only from a display of about 60 Hz.
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window);
  const bool sixtyHz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 59 &&
                       mode.refresh_rate <= 61;
  const bool wantVsync = startSettings.waitForVSync && sixtyHz;

  ComposeBlends();
  for (const char* name : {"opengl", "opengles2"}) {
    const int index = FindRenderDriver(name);
    if (index < 0) continue;
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (wantVsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    renderer = SDL_CreateRenderer(window, index, flags);
    if (!renderer) continue;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, name) != 0 ||
        (info.flags & SDL_RENDERER_SOFTWARE)) {
      DestroyRenderer();
      continue;
    }
    backBuffer = NewTargetTexture(kScreenW, kScreenH, KitFilterNearest);
    if (!backBuffer || !BlendsSupported(backBuffer)) {
      DestroyRenderer();
      continue;
    }
    vsyncTrusted = wantVsync && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    break;
  }
  if (!renderer) {
    SDL_DestroyWindow(window);
    window = nullptr;
    return false;
  }
  PinGraphicsLibraries();
  SDL_SetTextureBlendMode(backBuffer, kNoBlend);
  if (!startSettings.windowed) SDL_ShowCursor(SDL_DISABLE);
  SDL_SetRenderTarget(renderer, backBuffer);
  ClearBackBuffer();
  ImagesStart(false);  // the pages' size follows the renderer's largest texture
  return true;
}

void VideoEnd() {
  ImagesEnd();
  DestroyRenderer();
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
  scratchVertices.clear();
  scratchIndices.clear();
}

void VideoHandleEvent(const SDL_Event& event) {
  // The back buffer's content is gone after a target reset: start black.
  if (event.type == SDL_RENDER_TARGETS_RESET && renderer) {
    RestoreBackBufferTarget();
    ClearBackBuffer();
  }
}

bool VideoIsNull() { return nullMode; }

SDL_Renderer* Renderer() { return renderer; }

SDL_Texture* BackBuffer() { return backBuffer; }

void DrawTintedTexture(SDL_Texture* texture, int x, int y, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  if (!Running() || nullMode || !texture || w <= 0 || h <= 0) return;
  const double left = x, top = y, right = left + w, bottom = top + h;
  const Point p[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  EmitQuad(texture, CurrentSdlBlend(), p, 0, 0, 1, 1, FlatColour(r, g, b));
}

}  // namespace kit

using namespace kit;

int KitSetDrawTarget(int target) {
  if (!Running() || target != KitBackBuffer) return -1;
  return 0;
}

int KitClearDrawTarget(const void* rect) {
  if (!Running()) return -1;
  if (nullMode) return 0;
  if (!rect) {
    ClearBackBuffer();
    return 0;
  }
  // A rectangle: four ints, left, top, right (exclusive), bottom (exclusive).
  int r[4];
  std::memcpy(r, rect, sizeof r);
  const SDL_Rect area{r[0], r[1], r[2] - r[0], r[3] - r[1]};
  if (area.w <= 0 || area.h <= 0) return 0;
  SDL_SetRenderDrawBlendMode(renderer, kNoBlend);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderFillRect(renderer, &area);
  NoteGeometry(nullptr, kNoBlend);  // a draw call of its own, in the blend it sets
  NoteBatchEnd();
  return 0;
}

int KitFlipScreen() {
  if (!Running()) return -1;
  if (!nullMode) {
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    int outW = kScreenW, outH = kScreenH;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    // Largest 4:3 picture that fits, centred (letterboxed).
    SDL_Rect dst{0, 0, kScreenW, kScreenH};
    if (outW > 0 && outH > 0) {
      if (outW * kScreenH <= outH * kScreenW) {
        dst.w = outW;
        dst.h = outW * kScreenH / kScreenW;
      } else {
        dst.h = outH;
        dst.w = outH * kScreenW / kScreenH;
      }
      dst.x = (outW - dst.w) / 2;
      dst.y = (outH - dst.h) / 2;
    }
    const bool exact = dst.w == kScreenW && dst.h == kScreenH;
    SDL_SetTextureScaleMode(backBuffer, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_RenderCopy(renderer, backBuffer, nullptr, &dst);
    NoteOtherDraw();
    PaceBeforePresent();
    SDL_RenderPresent(renderer);
    NoteFlush();
    CheckVsyncAfterPresent();
    RestoreBackBufferTarget();
  }
  ReturnLoadingMemory();
  ++flipCount;
  if (flipHook) flipHook();
  return 0;
}

int KitSetBlendMode(int mode, int parameter) {
  if (!Running()) return -1;
  switch (mode) {
    case KitBlendAlpha:
    case KitBlendAdd:
    case KitBlendSubtract:
    case KitBlendMultiply:
    case KitBlendInvertedAlpha:
      blendMode = mode;
      break;
    default:
      blendMode = KitBlendNone;
      break;
  }
  blendParameter = Clamp255(parameter);
  return 0;
}

int KitSetDrawBrightness(int r, int g, int b) {
  if (!Running()) return -1;
  brightR = Clamp255(r);
  brightG = Clamp255(g);
  brightB = Clamp255(b);
  return 0;
}

int KitSetTextureFilter(int filter) {
  if (!Running()) return -1;
  textureFilter = filter == KitFilterBilinear ? KitFilterBilinear : KitFilterNearest;
  return 0;
}

unsigned KitGetColorValue(int r, int g, int b) {
  if (!Running()) return 0;
  return (static_cast<unsigned>(Clamp255(r)) << 16) | (static_cast<unsigned>(Clamp255(g)) << 8) |
         static_cast<unsigned>(Clamp255(b));
}

int KitDrawImageRect(int x, int y, int srcX, int srcY, int width, int height, KitImageHandle image, int transparent,
                     int mirror) {
  if (nullMode) return DrawNothing(image);
  const double l = x, t = y, r = static_cast<double>(x) + width, b = static_cast<double>(y) + height;
  Point p[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
  if (mirror) {
    std::swap(p[0], p[1]);
    std::swap(p[2], p[3]);
  }
  return DrawImagePart(image, transparent, srcX, srcY, width, height, p);
}

int KitDrawImageRectStretched(int x1, int y1, int x2, int y2, int srcX, int srcY, int width, int height,
                              KitImageHandle image, int transparent) {
  if (nullMode) return DrawNothing(image);
  const double l = x1, t = y1, r = x2, b = y2;
  const Point p[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
  return DrawImagePart(image, transparent, srcX, srcY, width, height, p);
}

int KitDrawImageStretched(int x1, int y1, int x2, int y2, KitImageHandle image, int transparent) {
  int w = 0, h = 0;
  if (!ImageSize(image, &w, &h)) return -1;
  if (nullMode) return 0;
  return KitDrawImageRectStretched(x1, y1, x2, y2, 0, 0, w, h, image, transparent);
}

int KitDrawImageMirrored(int x, int y, KitImageHandle image, int transparent) {
  int w = 0, h = 0;
  if (!ImageSize(image, &w, &h)) return -1;
  if (nullMode) return 0;
  return KitDrawImageRect(x, y, 0, 0, w, h, image, transparent, 1);
}

int KitDrawImageRectRotated(int x, int y, int srcX, int srcY, int width, int height, double scale, double angle,
                            KitImageHandle image, int transparent, int mirror) {
  if (nullMode || !std::isfinite(scale) || !std::isfinite(angle)) return DrawNothing(image);
  const double hw = width * scale / 2, hh = height * scale / 2;
  const double c = std::cos(angle), s = std::sin(angle);
  // Corners around the centre; with y pointing down a positive angle turns
  // clockwise.
  const double lx[4] = {-hw, hw, hw, -hw}, ly[4] = {-hh, -hh, hh, hh};
  Point p[4];
  for (int i = 0; i < 4; ++i) {
    const double px = mirror ? -lx[i] : lx[i];
    p[i] = Point{x + px * c - ly[i] * s, y + px * s + ly[i] * c};
  }
  return DrawImagePart(image, transparent, srcX, srcY, width, height, p);
}

int KitDrawImageQuad(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                     KitImageHandle image, int transparent) {
  int w = 0, h = 0;
  if (!ImageSize(image, &w, &h)) return -1;
  if (nullMode) return 0;
  for (double v : {x1, y1, x2, y2, x3, y3, x4, y4}) {
    if (!std::isfinite(v)) return 0;
  }
  const Point p[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
  return DrawImagePart(image, transparent, 0, 0, w, h, p);
}

int KitDrawSprites(const KitSprite* sprites, int count) {
  if (!Running() || (count > 0 && !sprites)) return -1;
  if (count <= 0) return 0;
  int result = 0;
  if (nullMode) {
    // Nothing is drawn: the handles are checked (a run of one image once)
    // and the last state is kept.
    for (int n = 0; n < count; ++n) {
      if ((n == 0 || sprites[n].image != sprites[n - 1].image) && DrawNothing(sprites[n].image) != 0) result = -1;
    }
    KitSetBlendMode(sprites[count - 1].blendMode, sprites[count - 1].blendParameter);
    KitSetTextureFilter(sprites[count - 1].filter);
    return result;
  }
  for (int n = 0; n < count; ++n) {
    const KitSprite& s = sprites[n];
    KitSetBlendMode(s.blendMode, s.blendParameter);
    KitSetTextureFilter(s.filter);
    const int drawn = s.rotated ? KitDrawImageRectRotated(s.x, s.y, s.srcX, s.srcY, s.width, s.height, s.scale,
                                                          s.angle, s.image, 1, 0)
                                : KitDrawImageRect(s.x, s.y, s.srcX, s.srcY, s.width, s.height, s.image, 1, 0);
    if (drawn != 0) result = -1;
  }
  return result;
}

int KitDrawCircle(int x, int y, int radius, unsigned colour, int filled) {
  if (!Running()) return -1;
  if (nullMode || radius < 0) return 0;
  radius = std::min(radius, 4096);
  if (x < -2 * 4096 || x > 2 * 4096 || y < -2 * 4096 || y > 2 * 4096) return 0;  // off the screen
  const SDL_Color c = ShapeColour(colour);
  for (int dy = -radius; dy <= radius; ++dy) {
    const int half = DiscHalfWidth(radius, dy);
    if (filled) {
      AddRect(x - half, y + dy, x + half + 1, y + dy + 1, c);
      continue;
    }
    // Pixels of the row that touch the outside in one of four directions.
    const int inner = std::min({DiscHalfWidth(radius, dy - 1), DiscHalfWidth(radius, dy + 1), half - 1});
    if (inner < 0) {
      AddRect(x - half, y + dy, x + half + 1, y + dy + 1, c);
    } else {
      AddRect(x - half, y + dy, x - inner, y + dy + 1, c);
      AddRect(x + inner + 1, y + dy, x + half + 1, y + dy + 1, c);
    }
  }
  FlushShapes();
  return 0;
}

int KitDrawBox(int x1, int y1, int x2, int y2, unsigned colour, int filled) {
  if (!Running()) return -1;
  if (nullMode) return 0;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x2 == x1 || y2 == y1) return 0;
  // Edges beyond the screen stay beyond it (one pixel off each side).
  x1 = std::clamp(x1, -1, kScreenW + 1);
  x2 = std::clamp(x2, -1, kScreenW + 1);
  y1 = std::clamp(y1, -1, kScreenH + 1);
  y2 = std::clamp(y2, -1, kScreenH + 1);
  const SDL_Color c = ShapeColour(colour);
  if (filled || x2 - x1 <= 2 || y2 - y1 <= 2) {
    AddRect(x1, y1, x2, y2, c);
  } else {
    // Edges without overlap, so a blended outline has even strength.
    AddRect(x1, y1, x2, y1 + 1, c);
    AddRect(x1, y2 - 1, x2, y2, c);
    AddRect(x1, y1 + 1, x1 + 1, y2 - 1, c);
    AddRect(x2 - 1, y1 + 1, x2, y2 - 1, c);
  }
  FlushShapes();
  return 0;
}

int KitTestReadBackBuffer(uint32_t* pixels) {
  if (!Running() || nullMode || !renderer || !pixels) return -1;
  NoteFlush();
  return SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, kScreenW * 4) == 0 ? 0 : -1;
}

uint32_t KitTestGetPixel(int x, int y) {
  if (!Running() || nullMode || !renderer || x < 0 || y < 0 || x >= kScreenW || y >= kScreenH) return 0;
  uint32_t pixel = 0;
  const SDL_Rect r{x, y, 1, 1};
  NoteFlush();
  if (SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return 0;
  return pixel;
}

int KitTestTakeStateChanges() {
  const int n = drawCounts.blendChanges + drawCounts.textureSwitches + drawCounts.filterFlushes;
  drawCounts = KitTestDrawCounts{};
  return n;
}

void KitTestTakeDrawCounts(KitTestDrawCounts* counts) {
  if (counts) *counts = drawCounts;
  drawCounts = KitTestDrawCounts{};
}

void KitTestSetFlipHook(void (*hook)()) { flipHook = hook; }

int KitTestFlipCount() { return flipCount; }
