// The UI window and the number display.
#include "game/core/ui_window.h"

#include "game/core/assets.h"
#include "game/core/engine_scratch.h"
#include "game/core/real.h"
#include "game/core/shake.h"
#include "kit/kit.h"

// Filled by DrawNumber and left holding the digits of the last value drawn; index k holds the
// digit of 10^k, so 305 leaves digitBuffer[0] = 5, [1] = 0, [2] = 3.
int digitBuffer[DigitBufferSize] = {};

namespace {

struct CaptionRect {
  int x, y, width, height;
};

// Caption of each window kind on uiSheetImage; kinds without one are absent.
bool CaptionOfKind(int kind, CaptionRect* caption) {
  // Index 0 is a placeholder so that the kind can index the table directly; some kinds share a
  // caption rectangle.
  static const CaptionRect Captions[11] = {
      {0, 0, 0, 0},          {221, 472, 50, 12}, {1, 472, 59, 12},   {61, 472, 47, 12},
      {109, 472, 46, 12},    {1, 472, 59, 12},   {156, 472, 64, 12}, {221, 472, 50, 12},
      {272, 472, 46, 12},    {388, 472, 46, 12}, {426, 499, 56, 12},
  };
  // Kind 0 and any kind outside 1..10 draw no caption, and caption is left untouched.
  if (kind < 1 || kind > 10) return false;
  *caption = Captions[kind];
  return true;
}

// Pieces of the window on uiSheetImage.
constexpr CaptionRect BodyPiece = {91, 15, 159, 24};
constexpr CaptionRect HorizontalEdge = {89, 12, 162, 2};
constexpr CaptionRect VerticalEdge = {88, 17, 5, 132};

void DrawPiece(const CaptionRect& piece, int x1, int y1, int x2, int y2) {
  KitDrawImageRectStretched(x1, y1, x2, y2, piece.x, piece.y, piece.width, piece.height, uiSheetImage, 1);
}

}  // namespace

void DrawUiWindow(int kind, int x, int y, int width, int height, int growth) {
  // The window's box and growth are kept in the scratch cells for later reads, before anything is
  // drawn.
  scratchInt0 = width;
  scratchInt1 = height;
  scratchInt2 = x;
  scratchInt3 = y;
  scratchInt4 = growth;
  KitSetTextureFilter(KitFilterNearest);
  // The drawn size scales with growth: growth 50 on a 200-pixel width gives w = 100.
  const int w = growth * width / 100;
  const int h = growth * height / 100;
  // Kinds 4..7 get a fainter body: at growth 100 their alpha is TruncInt(0.81 * 255) = 206,
  // against 237 for the other kinds.
  const Real factor = (kind >= 4 && kind <= 7) ? Real(0.0061) : Real(0.0073);
  KitSetBlendMode(KitBlendAlpha, TruncInt((Real(growth) * factor + Real(0.2)) * Real(255)));
  DrawPiece(BodyPiece, x, y, x + w, y + h);
  KitSetBlendMode(KitBlendAlpha, 255);
  DrawPiece(HorizontalEdge, x, y, x + w + 1, y + 1);
  // k = 0 draws the left edge at x and k = 1 draws the right edge at x + w.
  for (int k = 0; k <= 1; ++k) DrawPiece(VerticalEdge, x + k * w, y, x + k * w + 1, y + h);
  DrawPiece(HorizontalEdge, x, y + h, x + w + 1, y + h + 1);
  if (growth > 24) {
    // The caption starts wiping in above growth 24 and is fully shown from growth 80, since 56
    // steps of this factor reach 1; growth 52 gives 0.5.
    Real shown = Real(growth - 24) * Real(0.017857142857142856);
    if (shown > Real(1.0)) shown = Real(1.0);
    KitSetBlendMode(KitBlendAlpha, TruncInt(shown * Real(255)));
    CaptionRect caption;
    if (CaptionOfKind(kind, &caption)) {
      KitDrawImageRectStretched(x - 1, y - 1, TruncInt(Real(x - 1) + shown * Real(caption.width)), y + 11,
                                caption.x, caption.y, caption.width, caption.height, uiSheetImage, 1);
    }
  }
  KitSetTextureFilter(KitFilterBilinear);
}

// k = 0 gives 100 (fully open) and k = n gives 100 - 85 = 15.
int OpeningGrowth(int k, int n) { return 100 - ((k * k * 85) / n) / n; }

void DrawNumber(int x, int y, int64_t value) {
  static const int64_t Powers[DigitBufferSize] = {
      1LL, 10LL, 100LL, 1000LL, 10000LL, 100000LL, 1000000LL, 10000000LL, 100000000LL, 1000000000LL,
  };
  // Callers pass 0..9,999,999,999; anything else is drawn clamped.
  if (value < 0) value = 0;
  if (value > 9999999999LL) value = 9999999999LL;
  // Highest digit first, so the higher digits are already stored when a lower one subtracts them:
  // for 305 at k = 1, 305 / 10 = 30, minus 10 * 3, gives 0.
  for (int k = DigitBufferSize - 1; k >= 0; --k) {
    int64_t digit = value / Powers[k];
    for (int j = 1; j <= DigitBufferSize - 1 - k; ++j) digit -= Powers[j] * digitBuffer[k + j];
    digitBuffer[k] = static_cast<int>(digit);
  }
  int count = 0;
  for (int k = DigitBufferSize - 1; k >= 0; --k) {
    if (digitBuffer[k] >= 1) {
      count = k + 1;
      break;
    }
  }
  // Zero has no non-zero digit, but it is still drawn as one "0".
  if (count == 0) count = 1;
  const int shakeX = TruncInt(shakeOffsetX), shakeY = TruncInt(shakeOffsetY);
  for (int i = 0; i < count; ++i) {
    KitSetTextureFilter(KitFilterNearest);
    KitSetBlendMode(KitBlendNone, 0);
    KitSetDrawBrightness(255, 255, 255);
    // The most significant digit lands at x and the units at x + 7 * (count - 1); each digit's
    // glyph starts 7 pixels further along the strip from 441.
    KitDrawImageRect(shakeX + x + 7 * (count - 1 - i), y + shakeY, 441 + 7 * digitBuffer[i], 1, 7, 12,
                     numbers5Image, 1, 0);
  }
}
