// The radio window of the extra boss's transition: 270 frames (an opening
// of 30 and six units of 40). A white line opens into a box where the
// speaker's portrait appears, echo boxes ring out round it, the message
// picture grows into place with its two caption strips, and at the end the
// portrait and the picture shrink away. The white shapes stay still while
// the screen shakes; the portrait, the picture and the captions move with
// it.
#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/draw.h"
#include "game/ending/ending_parts.h"
#include "kit/kit.h"

namespace {

constexpr int RadioSoundSlot = 63;  // Pause.ogg
constexpr int RadioWindowLength = 270;

// The speaker's portrait on the portrait sheet, and where it stands.
constexpr int PortraitX0 = 300, PortraitY0 = 352, PortraitX1 = 450, PortraitY1 = 528;
constexpr int PortraitLeft = 405, PortraitTop = 152;

// A white box, alpha blended, fixed on the screen (no shake).
void DrawWhiteBox(Real x1, Real y1, Real x2, Real y2, int alpha) {
  KitSetBlendMode(KitBlendAlpha, alpha);
  KitDrawImageStretched(TruncInt(x1), TruncInt(y1), TruncInt(x2), TruncInt(y2), fadeWhiteImage, 0);
}

Real Swell(int m) {
  const Real e = Real(256 - m * m) / Real(256);
  return e < Real(1) ? e : Real(1);
}

void DrawPortrait(int t) {
  if (t >= 26 && t <= 249) {
    DrawSpriteRect(PortraitLeft, PortraitTop, enemydieImage, PortraitX0, PortraitY0, PortraitX1, PortraitY1);
    KitSetTextureFilter(KitFilterBilinear);
  }
  if (t >= 250 && t <= 259) {
    const Real e = Real(260 - t) * Real(0.1);
    drawBlendCode = Alpha;
    drawAlpha = TruncInt(e * Real(255));
    DrawSpriteRectStretched(Real(PortraitLeft), Real(240) - Real(88) * e, enemydieImage, PortraitX0, PortraitY0,
                            PortraitX1, PortraitY1, Real(150), Real(176) * e);
  }
}

// The opening: the line, the box swelling from it with its echoes, and the
// white box over the portrait fading out.
void DrawOpening(int t) {
  if (t >= 1 && t <= 9) DrawWhiteBox(Real(480 - t * 75 / 10), Real(240), Real(480 + t * 75 / 10), Real(241), 255);
  if (t >= 10 && t <= 25) {
    const Real e = Swell(t - 26);
    DrawWhiteBox(Real(405), Real(240) - Real(88) * e, Real(555), Real(241) + Real(88) * e, 255);
  }
  if (t >= 2 && t <= 24 && t % 2 == 0) {
    const int echoes = (t - 1) / 3 + 1 < 4 ? (t - 1) / 3 + 1 : 4;
    for (int i = 0; i < echoes; ++i) {
      const Real e = Swell(t - 3 * i - 16);
      DrawWhiteBox(Real(480) - Real(75) * e, Real(240) - Real(88) * e, Real(480) + Real(75) * e,
                   Real(241) + Real(88) * e, 76);
    }
  }
  if (t >= 26 && t <= 39)
    DrawWhiteBox(Real(405), Real(152), Real(555), Real(328), TruncInt(Real(40 - t) * Real(18.21428571428571)));
}

// The message picture: growing in over 14..29, shrinking away from 250.
void DrawMessage(int t) {
  if (t < 14 || t > 259) return;
  int s = 100;
  Real k = Real(1);
  if (t < 30) {
    s = 100 - (30 - t) * (30 - t) * 100 / 756;
    k = Real(t - 14) / Real(16);
  }
  if (t >= 250) {
    s = 10 * (260 - t);
    k = Real(260 - t) / Real(16);
  }
  if (!(k > Real(0))) return;
  const int w = s * 335 / 100;
  const int h = s * 122 / 100;
  drawBlendCode = Alpha;
  drawAlpha = TruncInt(k * Real(183.6));
  DrawSpriteRectStretched(Real(254 - w / 2), Real(241 - h / 2), serif2Image, 1, 1, 336, 123, Real(w), Real(h));
  drawAlpha = TruncInt(k * Real(255));
  DrawSpriteRectStretched(Real(254 - w / 2), Real(242 - h / 2), serifImage, 1, 1, 336, 122, Real(w), Real(h));
}

// The caption strips, multiplied over the picture.
void DrawCaptions(int t) {
  if (t < 30 || t > 249) return;
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Multiply;
  const Real a = Real(t - 30) * Real(0.16);
  drawAlpha = TruncInt((a < Real(1) ? a : Real(1)) * Real(255));
  DrawSpriteRectBlended(Real(159), Real(220), serifImage, 304, 270, 464, 287);
  if (t >= 111) DrawSpriteRectBlended(Real(161), Real(246), serifImage, 223, 357, 330, 375);
  KitSetTextureFilter(KitFilterBilinear);
}

}  // namespace

void DrawFinalRadioWindow() {
  const int t = dialogueTimer - 1;
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Alpha;
  if (t == 1) RestartSound(soundEffect[RadioSoundSlot]);
  DrawPortrait(t);
  DrawOpening(t);
  DrawMessage(t);
  DrawCaptions(t);
  dialogueTimer += 1;
  if (dialogueTimer >= RadioWindowLength) dialogueTimer = 0;
}
