// Fixed artwork of stage 5 drawn between the moving objects: the hull of
// CV-117 as it passes under the players before the fight (the scene's call),
// and two overlays of the second area's scenery that lie above some enemies
// (the driver's calls). None keeps state; every position is a whole screen
// pixel, and the draw helpers add the screen shake.
//
// The hull's bars and belts move with an animation phase P (0..1099) that
// nothing advances during the pass; the hull is drawn at the fixed phase 0
// (the first lamp of each bar, the first digit cell), a still picture.
#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/stages/stage5/stage5_parts.h"

namespace {

// StageSpriteImages slots of the hull.
constexpr int HullSprite = 195;       // "CV-117.png"
constexpr int MoveSprite = 196;       // "CV-117_move.png"
constexpr int Move2Sprite = 197;      // "CV-117_move2.png"
constexpr int CannonSprite = 199;     // "CV-117_cannon.png"
constexpr int Move3Sprite = 202;      // "CV-117_move3.png"
// StageTextureImages and StageBackdropImages slots of the overlays.
constexpr int LightTexture = 40;      // "st5_light.png"
constexpr int CarrierTexture = 47;    // "CV-117_tex.png"
constexpr int WakeRowImage = 94;      // "stage5_3d.png"
constexpr int HarbourGateImage = 96;  // "stage5_3f.png"
constexpr int DeckPieceImage = 98;    // "stage5_4b.png"

// The hull's animation phase during its pass.
constexpr int HullPhase = 0;

// A piece of a sprite sheet: its corners and its place from the hull's
// top-left.
struct HullPiece {
  int slot;
  int x0, y0, x1, y1;
  int dx, dy;
};
// The body and its fixed parts, in drawing order (cells to be checked
// against the image sheets).
constexpr HullPiece kHullBody[] = {
    {HullSprite, 0, 0, 898, 561, 52, 0},         {MoveSprite, 0, 308, 179, 365, 342, 21},
    {MoveSprite, 378, 37, 430, 48, 0, 65},       {MoveSprite, 418, 19, 433, 21, 37, 290},
    {Move3Sprite, 0, 0, 481, 284, 469, 0},       {Move3Sprite, 380, 331, 403, 347, 674, 201},
    {Move3Sprite, 404, 331, 429, 351, 686, 196}, {Move3Sprite, 430, 331, 457, 356, 698, 190},
    {Move3Sprite, 380, 352, 410, 374, 711, 186}, {Move3Sprite, 380, 285, 445, 313, 313, 127},
    {Move3Sprite, 0, 284, 125, 475, 133, 120},   {Move3Sprite, 125, 284, 379, 725, 258, 120},
    {CannonSprite, 254, 141, 340, 196, 414, 130}, {MoveSprite, 352, 86, 440, 141, 897, 144},
    {Move2Sprite, 0, 193, 131, 269, 683, 196},   {Move2Sprite, 317, 153, 353, 185, 782, 186},
    {Move2Sprite, 256, 153, 317, 185, 743, 186}, {Move2Sprite, 169, 281, 268, 304, 712, 177},
};

void Glow(int slot, int x, int y, int x0, int y0, int x1, int y1) {
  DrawSpriteRectGlow(x, y, stageSpriteImages[slot], x0, y0, x1, y1);
}
// "CV-117_tex.png" source (srcX, srcY, w, h) at (x, y), multiplied.
void Shade(int x, int y, int srcX, int srcY, int w, int h) {
  drawBlendCode = Multiply;
  drawAlpha = 255;
  DrawSpriteRectBlended(Real(x), Real(y), stageTextureImages[CarrierTexture], srcX, srcY, srcX + w, srcY + h);
}

// Three bars of seven lamps rising with the phase, each with its digit cell.
void DrawHullBars(int a, int b, int p) {
  for (int k = 0; k < 3; ++k) {
    for (int n = p < 100 ? 0 : 1; n < 7; ++n) {
      const int d = ((n + 1) * (n + 6) * 68 + 60 * n) % 75 + 75 * n + 25 * (k % 2) + 400;
      const int step = p / d < 1 ? p / d : 1;
      Glow(MoveSprite, a + 114 + 40 * k + n - step, b + 452 + 11 * p / 1100 - 11 * n, 378, 19, 417, 36);
    }
    const int q = 40 * (p / 100);
    Glow(MoveSprite, a + 113 + 40 * k, b + 454, q, 0, q + 40, 18);
  }
}

// The ladder of nine lamps (four dark, one half, four lit) and two belts of
// five plates moving with the phase.
void DrawHullLampsAndBelts(int a, int b, int p) {
  for (int m = 0; m < 9; ++m) {
    const int s = m <= 3 ? 0 : (m == 4 ? 2 : 4);
    const int x0 = 354 + 9 * (s % 3);
    const int y0 = 154 + 7 * (s / 3);
    Glow(Move2Sprite, a + 279, b + 504 - 6 * m, x0, y0, x0 + 9, y0 + 7);
  }
  Glow(Move2Sprite, a + 279, b + 447, 385, 153, 397, 219);
  for (int j = 0; j < 2; ++j) {
    for (int q = 0; q < 5; ++q) {
      int h = 4 * (80 * j - 10 * q - p) / 1100 - 4 * q;
      int v = 22 * q + 22 * p / 1100;
      if (v > 110) {
        v -= 132;
        h += 24;
      }
      Glow(Move2Sprite, a + 333 + 86 * j + h, b + 421 - j + v, 175, 149, 256, 184);
    }
  }
}

// The screen position of a piece of the second area's grid: row j, column
// k, from the scenery point (x, y); on screen when within the margins.
bool GridPoint(int x, int y, int j, int k, int* sx, int* sy) {
  *sx = x + 655 * j - 716 * k - TruncSceneryX();
  *sy = y + 280 * j + 351 * k - TruncCameraY() - TruncSceneryY();
  return *sx > -263 && *sx < 640 && *sy > -193 && *sy < 480;
}

bool GridShown(int e) { return e >= 520 && e <= 3269; }

}  // namespace

void DrawCV117Hull(int a, int b) {
  drawBlendCode = Alpha;
  drawAlpha = 114;
  DrawSpriteRectBlended(Real(a + 93), Real(b + 457), stageSpriteImages[MoveSprite], 1, 58, 189, 105);
  drawAlpha = 255;
  for (const HullPiece& h : kHullBody) Glow(h.slot, a + h.dx, b + h.dy, h.x0, h.y0, h.x1, h.y1);
  DrawHullBars(a, b, HullPhase);
  Shade(a + 117, b + 407, 0, 0, 120, 16);
  Glow(MoveSprite, a + 116, b + 385, 171, 18, 294, 45);
  DrawHullLampsAndBelts(a, b, HullPhase);
  Shade(a + 334, b + 432, 121, 0, 165, 20);
  Glow(Move2Sprite, a + 332, b + 398, 0, 149, 174, 193);
}

void DrawStage5OverlayA() {
  const int e = sceneAuxCounter;
  if (GridShown(e)) {
    for (int j = 0; j < 3; ++j) {
      for (int k = 0; k < 2; ++k) {
        int x = 0, y = 0;
        if (GridPoint(100481, 1377, j, k, &x, &y)) {
          DrawSpriteRect(x, y, stageBackdropImages[WakeRowImage], 189, 1184, 452, 1377);
        }
      }
    }
  }
  const int y0 = 540 - TruncInt(Real(1.6666666666666665) * sceneryY);
  if (!(y0 > -1100 && y0 <= 479 && e >= 1 && e <= 999)) return;
  if (y0 < -455) {
    Real a = Real(1);
    if (e > 730 && e < 830) a = Real(830 - e) * Real(0.01);
    if (e >= 830) a = Real(0);
    KitSetTextureFilter(KitFilterBilinear);
    drawBlendCode = Additive;
    drawAlpha = TruncInt(Real(255) * a);
    DrawSpriteRectStretched(Real(0), Real(y0 + 935), stageTextureImages[LightTexture], 324, 1, 511, 53, Real(640),
                            Real(178));
  }
  DrawSpriteRect(0, y0, stageBackdropImages[HarbourGateImage], 0, 0, 640, 1034);
}

void DrawStage5OverlayB() {
  if (!GridShown(sceneAuxCounter)) return;
  for (int j = 0; j < 3; ++j) {
    for (int k = 0; k < 2; ++k) {
      int x = 0, y = 0;
      if (GridPoint(100579, 1530, j, k, &x, &y)) {
        DrawSpriteRect(x, y, stageBackdropImages[WakeRowImage], 0, 525, 83, 588);
      }
      if (GridPoint(100701, 1608, j, k, &x, &y)) {
        DrawSpriteRect(x, y, stageBackdropImages[DeckPieceImage], 949, 475, 1040, 511);
      }
    }
  }
}
