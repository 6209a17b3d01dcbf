// The WARNING overlay before a stage boss and the boss caption at its
// entry, both on warningTimer.
#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/draw.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/engine/frame_phases.h"
#include "game/engine/overlays.h"
#include "game/engine/players.h"
#include "game/core/run_state.h"

namespace {

// Timer values from here up to CaptionEnd - 1 run the boss caption, and values 1 to 9999 run the
// WARNING overlay. DrawWarningBanner advances the timer by one per call, so a count that passes
// 9999 moves into the caption range by itself.
constexpr int CaptionStart = 10000;
constexpr int CaptionEnd = 10200;

// Leaves drawBlendCode at Opaque after the draw, so a caller that needs another blend mode must
// set it again.
void DrawOpaqueStretched(Real x, Real y, KitImageHandle image, int x0, int y0, int x1, int y1, Real w, Real h) {
  drawBlendCode = Opaque;
  DrawSpriteRectStretched(x, y, image, x0, y0, x1, y1, w, h);
}

// True when any active side has its ship strictly inside x 58..582, y 83..265. This is the area
// the side panels cover: 58 + 2 * 170 wide halves, ending at 412 + 170 = 582.
bool ShipUnderBanner() {
  for (int s = firstPlayer; s < firstPlayer + playerCount; ++s) {
    if (!IsSide(s)) continue;
    if (player.x[s] > Real(58) && player.x[s] < Real(582) && player.y[s] > Real(83) && player.y[s] < Real(265)) {
      return true;
    }
  }
  return false;
}

// One strip of a ticker row, clipped to the band (x counted from its left).
void DrawTickerStrip(int x, int y, int srcY, int width) {
  // from and to are source columns of the strip. x is measured from the band's left edge at screen
  // x 78, and the band is 484 wide. Example: x = -100, width 461 gives from 100 and to 461, so
  // columns 100..460 are drawn starting at screen x 78.
  int from = 0;
  int to = width;
  if (x < 0) from = -x;
  if (x + width > 484) to = 484 - x;
  // The strip lies wholly outside the band.
  if (to <= from) return;
  DrawSpriteRectBlended(Real(78 + x + from), Real(y), selFrame2Image, from, srcY, to, srcY + 10);
}

void DrawStandingParts(int w) {
  // DrawOverlay calls this from w = 12, but the tickers wait for the band, which appears at w =
  // 16. Frames 12..15 show only the panels.
  if (w >= 16) {
    KitSetTextureFilter(KitFilterNearest);
    drawBlendCode = Additive;
    // Alpha starts at 0.9 * 255 = 229 and drops by 0.09 * 255 for each step of framePhase6 / 2.
    drawAlpha = TruncInt((Real(0.9) - Real(framePhase6 / 2) * Real(0.09)) * Real(255));
    for (int k = 0; k < 2; ++k) {
      // Row k = 0 sits at y 123 and row k = 1 at y 215. The factor (1 - 2k) in base makes the
      // second row scroll the other way.
      const int y = 92 * k + 123;
      for (int j = 0; j < 2; ++j) {
        // base moves 2 pixels per frame of w. The two copies j = 0 and j = 1 are 619 apart, which
        // is half the 1238 wrap period. Example: k = 1, j = 0, w = 16 gives base 8, longX = 6368 %
        // 1238 = 178 (strip at x -441) and shortX = 639 (strip at x 20).
        const int base = (619 * j - 2 * w + 24) * (1 - 2 * k);
        int longX = (base + 6360) % 1238;
        // C++ % keeps the sign of a negative base, so the result is moved back into 0..1237.
        if (longX < 0) longX += 1238;
        int shortX = (base + 6821) % 1238;
        if (shortX < 0) shortX += 1238;
        DrawTickerStrip(longX - 619, y, 486, 461);
        DrawTickerStrip(shortX - 619, y, 498, 158);
      }
    }
  }
  // e cycles 0..4 and advances every 3 frames of a 15-frame period. Example: w = 20 gives 20 % 15
  // = 5, and 5 / 3 = 1.
  const int e = (w % 15) / 3;
  DrawSpriteRect(58, 83, wawindowImage, 0, 0, 170, 181);
  DrawSpriteRect(412, 83, wawindowImage, 170, 0, 340, 181);
  // The five cells sit in a grid three columns wide, 88 x 8 each. Example: e = 4 is column 1, row
  // 1, which is source x 89..177, y 348..356.
  DrawSpriteRect(84, 91, wawindowImage, 88 * (e % 3) + 1, 8 * (e / 3) + 340, 88 * (e % 3) + 89, 8 * (e / 3) + 348);
  DrawSpriteRect(468, 91, wawindowImage, 88 * (e % 3) + 1, 8 * (e / 3) + 356, 88 * (e % 3) + 89, 8 * (e / 3) + 364);
  DrawSpriteRect(66, 254, wawindowImage, 44 * e + 1, 372, 44 * e + 45, 376);
  DrawSpriteRect(530, 254, wawindowImage, 44 * e + 1, 376, 44 * e + 45, 380);
  DrawSpriteRect(176, 237, wawindowImage, 0, 28 * e + 200, 288, 28 * e + 228);
  DrawSpriteRect(226, 91, wawindowImage, 0, 181, 188, 200);
}

// Each stage is picked only by its range of w, and later draws cover earlier ones. Nothing is
// drawn for w above 271.
void DrawOverlay(int w) {
  // 2. The opening fades.
  if (w < 16) {
    // f insets both fade boxes, closing to 0 at w = 12. Example: w = 1 gives f = 11 * 85 / 12 =
    // 77, a box 484 - 154 = 330 wide.
    const int f = w > 11 ? 0 : (12 - w) * 85 / 12;
    drawBlendCode = Alpha;
    // Black alpha rises from 171 at w = 1 to 216 at w = 15. White alpha grows with w squared and
    // reaches 224 at w = 15.
    drawAlpha = TruncInt(Real(w) * Real(3.1875) + Real(168.3));
    DrawSpriteRectStretched(Real(f + 78), Real(105), fadeBlackImage, 0, 0, 100, 100, Real(484 - 2 * f), Real(139));
    drawAlpha = TruncInt(Real(w * w) * Real(0.99609375));
    DrawSpriteRectStretched(Real(f + 78), Real(105), fadeWhiteImage, 0, 0, 100, 100, Real(484 - 2 * f), Real(139));
  }
  // 3. The band.
  if (w >= 16 && w <= 255) {
    // The band animation cycles through 15 frames stacked 139 rows apart in wabackImage.
    const int s = w % 15;
    DrawSpriteRect(78, 106, wabackImage, 0, 139 * s, 484, 139 * s + 139);
  }
  // 4. The white box growing from the centre.
  if (w >= 4 && w <= 15 && w % 2 == 0) {
    drawBlendCode = Alpha;
    drawAlpha = 209;
    // The x and y offsets are half the width and height, so the box stays centred on (320, 175).
    // Example: w = 10 gives x 199, width 242, y 140, height 70.
    DrawSpriteRectStretched(Real((4 - w) * 242 / 12 + 320), Real((4 - w) * 70 / 12 + 175), fadeWhiteImage, 0, 0, 100,
                            100, Real((w - 4) * 242 / 6), Real((w - 4) * 70 / 6));
  }
  if (w < 12) {
    // 5. The parts slide open from their centres.
    const int f1 = 85 - w * 85 / 12;
    const int f2 = 144 - w * 144 / 12;
    const int f3 = 94 - w * 94 / 12;
    DrawOpaqueStretched(Real(f1 + 58), Real(83), wawindowImage, 0, 0, 170, 181, Real((85 - f1) * 2), Real(181));
    DrawOpaqueStretched(Real(f1 + 412), Real(83), wawindowImage, 170, 0, 340, 181, Real((85 - f1) * 2), Real(181));
    DrawOpaqueStretched(Real(f2 + 176), Real(237), wawindowImage, 0, 200, 288, 228, Real((144 - f2) * 2), Real(28));
    DrawOpaqueStretched(Real(f3 + 226), Real(91), wawindowImage, 0, 181, 188, 200, Real((94 - f3) * 2), Real(19));
  } else if (w <= 255) {
    // 6. Tickers and standing panels.
    DrawStandingParts(w);
  }
  // 7. The glow.
  if (w >= 16 && w <= 89) {
    KitSetTextureFilter(KitFilterBilinear);
    drawBlendCode = Additive;
    // The glow fades from 74 * 3.4459 = 255 at w = 16 down to 3 at w = 89. The filter goes back to
    // nearest afterwards.
    drawAlpha = TruncInt(Real(90 - w) * Real(3.445945945945946));
    DrawSpriteRectStretched(Real(44), Real(70), tex038Image, 0, 0, 512, 128, Real(551), Real(206));
    KitSetTextureFilter(KitFilterNearest);
  }
  // 8. Closing.
  if (w >= 256 && w <= 271) {
    int width = 524;
    // For w 256..261 only the height shrinks: 182 at w = 256 and 40 at w = 261. From w 262 the box
    // also narrows, from 524 x 12 down to 52 x 1 at w = 271. The box stays centred on (320, 174).
    int height = (262 - w) * 170 / 6 + 12;
    if (w >= 262) {
      width = (272 - w) * 524 / 10;
      height = (3264 - 12 * w) / 10;
    }
    const Real boxW = Real(0.96) * Real(width);
    drawBlendCode = Alpha;
    drawAlpha = 255;
    DrawSpriteRectStretched(Real(320) - boxW / Real(2), Real(174 - height / 2), fadeWhiteImage, 0, 0, 100, 100, boxW,
                            Real(height));
    // On even closing frames an opaque white box shrinks toward (320, 175). At w = 256 it is 484 x
    // 140 at (78, 105), which is the band's own rectangle.
    if (w % 2 == 0) {
      const int x0 = (w - 272) * 242 / 16 + 320;
      const int y0 = (w - 272) * 70 / 16 + 175;
      const int x1 = (272 - w) * 242 / 16 + 320;
      const int y1 = (272 - w) * 70 / 16 + 175;
      DrawOpaqueStretched(Real(x0), Real(y0), fadeWhiteImage, 0, 0, 100, 100, Real(x1 - x0), Real(y1 - y0));
    }
  }
}

void DrawCaption(int w) {
  Real a = Real(1);
  // Fades in over 50 frames (0.5 at timer 10025) and fades out from 10151, reaching 0.02 at 10199.
  if (w < 10050) a = Real(0.02) * Real(w - CaptionStart);
  if (w > 10150) a = Real(1) - Real(0.02) * Real(w - 10150);
  // The caption is shifted against the screen shake by 0.8 of each shake offset.
  const int ox = TruncInt(Real(-0.8) * shakeOffsetX);
  const int oy = TruncInt(Real(-0.8) * shakeOffsetY);
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  drawAlpha = TruncInt(a * Real(255));
  // The two rings turn in opposite directions by 0.015 per frame of the timer.
  const Real turn = Real(w) * Real(0.015);
  DrawSpriteRotatedScaled(Real(284 + ox), Real(387 + oy), turn, bossnameImage, 20, 422, 95, 497, Real(73), Real(73));
  DrawSpriteRotatedScaled(Real(269 + ox), Real(372 + oy), -turn, bossnameImage, 320, 21, 406, 107, Real(102),
                          Real(102));
  const int loop = secondLoop != 0 ? 1 : 0;
  // The title line is 111 wide, or 125 with the second-loop piece, and is centred on 320. Example:
  // loop = 1 gives half = 62, so its pieces start at 258, 305, 320 and 336.
  const int half = (111 + 14 * loop) / 2;
  DrawSpriteRectBlended(Real(320 - half + ox), Real(376 + oy), bossnameImage, 1, 1, 53, 29);
  if (loop != 0) DrawSpriteRectBlended(Real(320 - half + 47 + ox), Real(376 + oy), bossnameImage, 177, 1, 206, 29);
  // d picks the stage digit cell. The fix-up keeps it in 0..4, so stageNumber 0 gives (-1) % 5 + 5
  // = 4.
  int d = (stageNumber - 1) % 5;
  if (d < 0) d += 5;
  DrawSpriteRectBlended(Real(368 + 14 * loop - half + ox), Real(376 + oy), bossnameImage, 25 * d + 54, 1, 25 * d + 78,
                        29);
  DrawSpriteRectBlended(Real(384 + 14 * loop - half + ox), Real(376 + oy), bossnameImage, 207, 1, 254, 29);
  struct Name {
    int y0, w, h;
  };
  // The source row, width and height of each stage's boss name in bossnameImage. Stage numbers
  // outside 1..5 draw no name.
  constexpr Name Names[5] = {{30, 255, 70}, {102, 293, 74}, {177, 248, 75}, {253, 255, 75}, {329, 275, 72}};
  if (stageNumber >= 1 && stageNumber <= 5) {
    const Name& name = Names[stageNumber - 1];
    DrawSpriteRectStretched(Real(320 - name.w / 2 + ox), Real(399 + oy), bossnameImage, 1, name.y0, 1 + name.w,
                            name.y0 + name.h, Real(name.w), Real(name.h));
  }
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
}

}  // namespace

// Must run once per frame, since it advances warningTimer itself. A timer of 0 or less means
// nothing is shown, and reaching CaptionEnd sets it back to 0.
void DrawWarningBanner() {
  const int w = warningTimer;
  if (w <= 0) return;  // off
  if (w < CaptionStart) {
    // 1. A ship inside the banner area: the overlay shows on even frames only.
    if (!(ShipUnderBanner() && w % 2 != 0)) DrawOverlay(w);
    // Sounds at frames 16 and 18, as the band appears.
    if (w == 16) RestartSound(soundEffect[4]);
    if (w == 18) RestartSound(soundEffect[5]);
  } else if (w >= CaptionStart && w < CaptionEnd && noBossDialogue == 0) {
    DrawCaption(w);
  }
  warningTimer = w + 1;
  if (warningTimer == CaptionEnd) warningTimer = 0;
}
