// The draw helpers.
#include "game/core/draw.h"

#include "game/core/assets.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/play_values.h"
#include "game/core/settings.h"
#include "game/core/shake.h"

int drawBlendCode = Opaque;
int drawAlpha = 0;

KitFontHandle largeTextFont = -1;
KitFontHandle smallTextFont = -1;
KitFontHandle highlightTextFont = -1;

namespace {

// The integer parts of the shake offset.
int ShakeX() { return TruncInt(shakeOffsetX); }
int ShakeY() { return TruncInt(shakeOffsetY); }

void BeginOpaque() {
  KitSetTextureFilter(KitFilterNearest);
  KitSetBlendMode(KitBlendNone, 0);
  KitSetDrawBrightness(255, 255, 255);
}

bool FlashDrawn(int flash) { return flash == 1 && noDamageFlash + preDrawnFlashImages == 0; }

// Before the draw of a flash member.
void BeginFlash(int flash) {
  if (FlashDrawn(flash)) KitSetDrawBrightness(55, 255, 55);
}

// After the draw of a flash member: the additive pass. It is stronger during
// a boss fight of stage 4. The blend mode is left additive.
template <typename Draw>
void FinishFlash(int flash, Draw draw) {
  if (!FlashDrawn(flash)) return;
  KitSetBlendMode(KitBlendAdd, (1 + ((stageNumber % 5) / 4) * bossFightActive) * 80);
  KitSetDrawBrightness(190, 255, 190);
  draw();
  KitSetDrawBrightness(255, 255, 255);
}

void DrawRect(int x, int y, KitImageHandle image, int x0, int y0, int x1, int y1) {
  KitDrawImageRect(x, y, x0, y0, x1 - x0, y1 - y0, image, 1, 0);
}

void DrawStretched(Real x, Real y, KitImageHandle image, int x0, int y0, int x1, int y1, Real w, Real h) {
  Real left = x + Real(ShakeX());
  Real top = y + Real(ShakeY());
  KitDrawImageRectStretched(TruncInt(left), TruncInt(top), TruncInt(left + w), TruncInt(top + h), x0, y0,
                            x1 - x0, y1 - y0, image, 1);
}

void DrawRotated(int x, int y, Real angle, KitImageHandle image, int x0, int y0, int x1, int y1) {
  KitDrawImageRectRotated(x + ShakeX() + (x1 - x0) / 2, y + ShakeY() + (y1 - y0) / 2, x0, y0, x1 - x0, y1 - y0,
                          1.0, angle.Value(), image, 1, 0);
}

void DrawRotatedScaled(Real x, Real y, Real angle, KitImageHandle image, int x0, int y0, int x1, int y1, Real w,
                       Real h) {
  int centreX = TruncInt(w * Real(0.5) + x + Real(ShakeX()));
  int centreY = TruncInt(h * Real(0.5) + y + Real(ShakeY()));
  Real scale = (y1 - y0 < 1) ? Real(1.0) : h / Real(y1 - y0);
  KitDrawImageRectRotated(centreX, centreY, x0, y0, x1 - x0, y1 - y0, scale.Value(), angle.Value(), image, 1, 0);
}

void DrawText(int x, int y, const char* text, KitFontHandle font, int r, int g, int b) {
  KitDrawText(x, y, text, KitGetColorValue(r, g, b), font, 0, 0);
}

}  // namespace

void SetDrawAlpha(KitImageHandle image, Real alpha) { drawAlpha = TruncInt(alpha * Real(255)); }

void ApplyBlendCode() { KitSetBlendMode(KitBlendModeOf(drawBlendCode), drawAlpha); }

void DrawSpriteRect(int x, int y, KitImageHandle image, int x0, int y0, int x1, int y1) {
  BeginOpaque();
  DrawRect(x + ShakeX(), y + ShakeY(), image, x0, y0, x1, y1);
}

void DrawSpriteRectFlash(int x, int y, KitImageHandle image, int flash, int x0, int y0, int x1, int y1) {
  BeginOpaque();
  BeginFlash(flash);
  auto draw = [&] { DrawRect(x + ShakeX(), y + ShakeY(), image, x0, y0, x1, y1); };
  draw();
  FinishFlash(flash, draw);
}

void DrawSpriteRectBlended(Real x, Real y, KitImageHandle image, int x0, int y0, int x1, int y1) {
  ApplyBlendCode();
  DrawRect(TruncInt(x + Real(ShakeX())), TruncInt(y + Real(ShakeY())), image, x0, y0, x1, y1);
}

void DrawSpriteRectBlendedFlash(Real x, Real y, KitImageHandle image, int flash, int x0, int y0, int x1,
                                int y1) {
  ApplyBlendCode();
  BeginFlash(flash);
  auto draw = [&] { DrawRect(TruncInt(x + Real(ShakeX())), TruncInt(y + Real(ShakeY())), image, x0, y0, x1, y1); };
  draw();
  FinishFlash(flash, draw);
}

void DrawSpriteRectStretched(Real x, Real y, KitImageHandle image, int x0, int y0, int x1, int y1, Real w,
                             Real h) {
  ApplyBlendCode();
  DrawStretched(x, y, image, x0, y0, x1, y1, w, h);
}

void DrawSpriteRectStretchedFlash(Real x, Real y, KitImageHandle image, int flash, int x0, int y0, int x1,
                                  int y1, Real w, Real h) {
  ApplyBlendCode();
  BeginFlash(flash);
  auto draw = [&] { DrawStretched(x, y, image, x0, y0, x1, y1, w, h); };
  draw();
  FinishFlash(flash, draw);
}

void DrawSpriteRotated(int x, int y, Real angle, KitImageHandle image, int x0, int y0, int x1, int y1) {
  ApplyBlendCode();
  DrawRotated(x, y, angle, image, x0, y0, x1, y1);
}

void DrawSpriteRotatedFlash(int x, int y, Real angle, KitImageHandle image, int flash, int x0, int y0, int x1,
                            int y1) {
  ApplyBlendCode();
  BeginFlash(flash);
  auto draw = [&] { DrawRotated(x, y, angle, image, x0, y0, x1, y1); };
  draw();
  FinishFlash(flash, draw);
}

void DrawSpriteRotatedScaled(Real x, Real y, Real angle, KitImageHandle image, int x0, int y0, int x1, int y1,
                             Real w, Real h) {
  ApplyBlendCode();
  DrawRotatedScaled(x, y, angle, image, x0, y0, x1, y1, w, h);
}

void DrawSpriteRotatedScaledFlash(Real x, Real y, Real angle, KitImageHandle image, int flash, int x0, int y0,
                                  int x1, int y1, Real w, Real h) {
  ApplyBlendCode();
  BeginFlash(flash);
  auto draw = [&] { DrawRotatedScaled(x, y, angle, image, x0, y0, x1, y1, w, h); };
  draw();
  FinishFlash(flash, draw);
}

void DrawSpriteRotatedScaledTinted(Real x, Real y, Real angle, KitImageHandle image, int x0, int y0, int x1,
                                   int y1, Real w, Real h) {
  ApplyBlendCode();
  KitSetDrawBrightness(0, 150, 255);
  DrawRotatedScaled(x, y, angle, image, x0, y0, x1, y1, w, h);
  KitSetDrawBrightness(255, 255, 255);
}

void DrawSpriteQuad(Real x, Real y, Real angle, KitImageHandle image, int, int, int, int, Real w, Real h) {
  ApplyBlendCode();
  const Real left = x + Real(ShakeX());
  const Real top = y + Real(ShakeY());
  const Real halfW = w / Real(2);
  const Real halfH = h / Real(2);
  const Real radius = Sqrt(w * w + h * h) / Real(2);
  const Real spread = Atan2(h, w);
  // Corners: top-left, top-right, bottom-right, bottom-left.
  const Real turns[4] = {angle + spread - kPi, angle - spread, angle + spread, angle + kPi - spread};
  Real cx[4], cy[4];
  for (int i = 0; i < 4; ++i) {
    cx[i] = left + halfW + radius * Cos(turns[i]);
    cy[i] = top + halfH + radius * Sin(turns[i]);
  }
  KitDrawImageQuad(cx[0].Value(), cy[0].Value(), cx[1].Value(), cy[1].Value(), cx[2].Value(), cy[2].Value(),
                   cx[3].Value(), cy[3].Value(), image, 1);
}

void DrawSpriteRectGlow(int x, int y, KitImageHandle image, int x0, int y0, int x1, int y1) {
  KitSetTextureFilter(KitFilterNearest);
  KitSetBlendMode(KitBlendNone, 0);
  DrawRect(x + ShakeX(), y + ShakeY(), image, x0, y0, x1, y1);
  drawBlendCode = Additive;
  drawAlpha = TruncInt(paramRadius * Real(255));
  DrawSpriteRectBlended(Real(x), Real(y), image, x0, y0, x1, y1);
}

void DrawSpriteRectFlashDarkened(int x, int y, KitImageHandle image, int flash, int x0, int y0, int x1,
                                 int y1) {
  DrawSpriteRectFlash(x, y, image, flash, x0, y0, x1, y1);
  if (setPieceTimer > 109) return;
  Real darkness = Real(110 - setPieceTimer) * Real(0.016363636363636365);
  if (darkness > Real(0.4)) darkness = Real(0.4);
  paramRadius = darkness;
  drawBlendCode = Subtractive;
  drawAlpha = TruncInt(darkness * Real(255));
  DrawSpriteRectBlended(Real(x), Real(y), image, x0, y0, x1, y1);
}

void DrawScreenLayer(KitImageHandle image, int blendMode, int parameter) {
  KitSetBlendMode(blendMode, parameter < 0 ? 0 : (parameter > 255 ? 255 : parameter));
  KitDrawImageStretched(0, 0, 640, 480, image, 0);
}

void DrawWhiteBackdrop() { DrawScreenLayer(fadeWhiteImage, KitBlendNone, 0); }

void DrawTextWhite(int x, int y, const char* text) { DrawText(x, y, text, largeTextFont, 255, 255, 255); }
void DrawTextGreen(int x, int y, const char* text) { DrawText(x, y, text, smallTextFont, 60, 255, 140); }
void DrawTextGold(int x, int y, const char* text) { DrawText(x, y, text, highlightTextFont, 255, 225, 100); }
