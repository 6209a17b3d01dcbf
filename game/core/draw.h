// The draw helpers: every sprite goes through them. Each adds the integer
// part of the screen-shake offset to its position; the blended members take
// their blend from drawBlendCode and drawAlpha, set by the caller before the
// call; the flash members draw the damage flash of a hit enemy. Source
// rectangles are corners x0, y0, x1, y1 (width x1 - x0, height y1 - y0).
//
// The kit's blend mode, brightness and texture filter are global: each
// helper sets what it needs and several leave their last setting behind.
#pragma once

#include "game/core/real.h"
#include "kit/kit.h"

// The blend of the blended helpers.
enum BlendCode : int {
  Opaque = 0,  // also 1 and any value not listed
  Alpha = 2,
  Additive = 3,
  Subtractive = 4,
  Inverted = 5,
  Multiply = 6,
};

extern int drawBlendCode;  // a BlendCode
extern int drawAlpha;      // the blend parameter, 0..255

// The three text fonts (made at start).
extern KitFontHandle largeTextFont;      // 13 px
extern KitFontHandle smallTextFont;      // 10 px
extern KitFontHandle highlightTextFont;  // 10 px

// drawAlpha = trunc(alpha x 255). The image is not used.
void SetDrawAlpha(KitImageHandle image, Real alpha);
// The kit's blend mode of a BlendCode.
inline int KitBlendModeOf(int blendCode) {
  switch (blendCode) {
    case Alpha: return KitBlendAlpha;
    case Additive: return KitBlendAdd;
    case Subtractive: return KitBlendSubtract;
    case Inverted: return KitBlendInvertedAlpha;
    case Multiply: return KitBlendMultiply;
    default: return KitBlendNone;
  }
}
// Sets the kit's blend mode of drawBlendCode with drawAlpha.
void ApplyBlendCode();

// Opaque helpers: filter nearest, no blend, full brightness first.
void DrawSpriteRect(int x, int y, KitImageHandle image, int x0, int y0, int x1, int y1);
void DrawSpriteRectFlash(int x, int y, KitImageHandle image, int flash, int x0, int y0, int x1, int y1);

// Blended helpers (ApplyBlendCode; filter and brightness as the caller left them).
void DrawSpriteRectBlended(Real x, Real y, KitImageHandle image, int x0, int y0, int x1, int y1);
void DrawSpriteRectBlendedFlash(Real x, Real y, KitImageHandle image, int flash, int x0, int y0, int x1,
                                int y1);
void DrawSpriteRectStretched(Real x, Real y, KitImageHandle image, int x0, int y0, int x1, int y1, Real w,
                             Real h);
void DrawSpriteRectStretchedFlash(Real x, Real y, KitImageHandle image, int flash, int x0, int y0, int x1,
                                  int y1, Real w, Real h);
// Rotated about the centre of the rectangle placed at (x, y), scale 1.
void DrawSpriteRotated(int x, int y, Real angle, KitImageHandle image, int x0, int y0, int x1, int y1);
void DrawSpriteRotatedFlash(int x, int y, Real angle, KitImageHandle image, int flash, int x0, int y0, int x1,
                            int y1);
// Rotated about the centre of the w x h box at (x, y), scaled to the height h.
void DrawSpriteRotatedScaled(Real x, Real y, Real angle, KitImageHandle image, int x0, int y0, int x1, int y1,
                             Real w, Real h);
void DrawSpriteRotatedScaledFlash(Real x, Real y, Real angle, KitImageHandle image, int flash, int x0, int y0,
                                  int x1, int y1, Real w, Real h);
// As DrawSpriteRotatedScaled, tinted (0, 150, 255).
void DrawSpriteRotatedScaledTinted(Real x, Real y, Real angle, KitImageHandle image, int x0, int y0, int x1,
                                   int y1, Real w, Real h);
// The whole image mapped onto the w x h box at (x, y), rotated by angle about
// its centre. The four integers are not used.
void DrawSpriteQuad(Real x, Real y, Real angle, KitImageHandle image, int unused0, int unused1, int unused2,
                    int unused3, Real w, Real h);
// Opaque (brightness as the caller left it), then an additive copy at alpha
// paramRadius x 255.
void DrawSpriteRectGlow(int x, int y, KitImageHandle image, int x0, int y0, int x1, int y1);
// As DrawSpriteRectFlash, then a subtractive copy while setPieceTimer <= 109.
void DrawSpriteRectFlashDarkened(int x, int y, KitImageHandle image, int flash, int x0, int y0, int x1,
                                 int y1);
// The image stretched over the whole screen (no shake) with the kit's blend
// mode and its parameter (kept within 0..255): the fades and white layers.
void DrawScreenLayer(KitImageHandle image, int blendMode, int parameter);
// fadeWhiteImage over the whole screen, without blend and without shake.
void DrawWhiteBackdrop();

// Text in the game's three fonts (no shake). text: UTF-8.
void DrawTextWhite(int x, int y, const char* text);
void DrawTextGreen(int x, int y, const char* text);
void DrawTextGold(int x, int y, const char* text);
