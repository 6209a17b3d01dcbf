// The layer pass of stage 4, the second half of its scene: the backdrops
// and scenery from the farthest to the nearest, with the objects that must
// appear under the nearer layers run between them (the rain's back layer,
// the boss, the mid-boss, the Archelons, the searchlights and Canover).
//
// Every piece is an opaque draw of a stage backdrop at an integer screen
// position plus the screen shake; each position is a sum of the truncated
// camera and layer positions and constants. The pass is one table of gated
// steps in drawing order; a step's gate is read just before it runs.
#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/enemies/enemies.h"
#include "game/stages/stage4/nmigrant.h"
#include "game/stages/stage4/stage4_parts.h"
#include "game/stages/stage4/valtier.h"
#include "kit/kit.h"

namespace {

// StageBackdropImages slots (the shared ones in stage4_parts.h) and the
// backdrops' sizes.
constexpr int FarImage = 75;         // "stage4_1a.png"
constexpr int FarPieceImage = 77;    // "stage4_1d.png"
constexpr int OpeningImage = 79;     // "stage4_2a.png"; 2b and 2c in the next slots
constexpr int BossBackdropImage = 82;  // "stage4_4c.png"
constexpr int NearBossImage = 83;    // "stage4_4b.png"
constexpr int RisingImage = 84;      // "stage4_3b.png"
constexpr int LargePieceImage = 86;  // "stage4_4a.png"
constexpr int OpeningTileWidth = 1811;

int Cx() { return TruncInt(cameraX); }
int Cy() { return TruncInt(cameraY); }
int Sx() { return TruncInt(sceneryX); }
int Sy() { return TruncInt(sceneryY); }
int ShakeX() { return TruncInt(shakeOffsetX); }
int ShakeY() { return TruncInt(shakeOffsetY); }
bool Within(Real v, int from, int below) { return v >= Real(from) && v < Real(below); }
bool FramesWithin(int from, int below) { return sceneFrame >= from && sceneFrame < below; }

// The source rectangle (srcX, srcY, w, h) of the backdrop slot at (x, y).
void Piece(int slot, int x, int y, int srcX, int srcY, int w, int h) {
  DrawSpriteRect(x, y, stageBackdropImages[slot], srcX, srcY, srcX + w, srcY + h);
}
// The same of a texture slot in the blend the caller applied.
void Glow(int slot, int x, int y, int srcX, int srcY, int w, int h) {
  KitDrawImageRect(x + ShakeX(), y + ShakeY(), srcX, srcY, w, h, stageTextureImages[slot], 1, 0);
}

// ---- The far backdrop and the diagonal strip ----

void DrawFarBackdrop() {
  const int c2 = TruncInt(Real(0.5) * cameraY);
  if (Within(thirdLayerX, -640, 1829)) Piece(FarImage, -TruncInt(thirdLayerX), 0, 0, 20 + c2, 1829, 480);
  if (Within(cameraX, 994, 2461)) Piece(FarPieceImage, 1960 - TruncInt(thirdLayerX), 0, 0, 20 + c2, 828, 480);
}

void DrawDiagonalStrip() {
  for (int k = -2; k <= 4; ++k) {
    if (!Within(sceneryX, 4947 + 499 * k, 6086 + 499 * k)) continue;
    Piece(Stage4DiagonalImage, 5587 + 499 * k - Sx(), -147 + 538 * k - Cy() - Sy(), 0, 0, 499, 2045);
  }
}

// ---- The boss area ----

int BossBackdropShown() { return FramesWithin(15100, 16750) ? 1 : 0; }
// Slides to the left by a quarter pixel a frame from x 140.
void DrawBossBackdrop() {
  Piece(BossBackdropImage, TruncInt(Real(15100 - sceneFrame) * Real(0.25) + Real(140)), 0, 0, Cy(), 830, 480);
}

void DrawNearBossLayer() {
  for (int j = 0; j < 4; ++j) {
    if (!Within(secondLayerX, 101710 + 576 * j, 103115 + 576 * j)) continue;
    Piece(NearBossImage, 102350 + 576 * j - TruncInt(secondLayerX), 0, 0, Cy(), 765, 480);
  }
}

int RainShown() { return sceneFrame >= Stage4RainFrame && sceneStopped == 0 ? 1 : 0; }
void RunRainBackLayer() { UpdateStage4Rain(0); }

// ---- The scenery of the descent and the climb ----

void DrawLargePiece() {
  if (!Within(sceneryX, 8501, 11403)) return;
  Piece(LargePieceImage, 9141 - Sx(), 44 - Cy() - Sy(), 0, 0, 2034, 560);
  if (sceneryX < Real(9911)) Piece(Stage4RunImage, 9484 - Sx(), 604 - Cy() - Sy(), 250, 480, 250, 79);
}

// Six pieces, each 260 to the right of and 396 above the one before.
void DrawRisingRow() {
  for (int k = 0; k < 6; ++k) {
    if (!Within(sceneryX, 6941 + 260 * k, 8260 + 260 * k)) continue;
    const int image = k == 0 ? RisingImage : Stage4PieceImage;
    if (k == 0) Piece(RisingImage, 7819 - Sx(), 2871 - Cy() - Sy(), 261, 1019, 22, 24);
    Piece(image, 7581 + 260 * k - Sx(), 1827 - 396 * k - Cy() - Sy(), 0, 0, 260, 1044);
    Piece(image, 7841 + 260 * k - Sx(), 2214 - 396 * k - Cy() - Sy(), 260, 0, 419, 844);
  }
}

// ---- The opening ----

void DrawStartPiece() {
  if (Within(cameraX, -664, 0)) Piece(Stage4RunImage, -24 - Cx(), 516 - Cy(), 250, 559, 24, 44);
}

// Three tiles, the last one 470 narrower.
void DrawOpeningBackdrop() {
  for (int k = 0; k < 3; ++k) {
    const int x = OpeningTileWidth * k;
    if (!Within(cameraX, x - 640, x + OpeningTileWidth)) continue;
    Piece(OpeningImage + k, x - Cx(), 0, 0, Cy(), OpeningTileWidth - 470 * (k / 2), 480);
  }
}

// ---- Canover ----

int CanoverHere() {
  const int f = sceneFrame;
  return f < Stage4CanoverDriverFrom || f >= Stage4CanoverDriverTo ? canoverActive : 0;
}
int CoverShown() { return sceneFrame < Stage4CoverEndFrame ? canoverActive : 0; }

// The lamp's intensity at Canover's age: two flashes, full at ages 104..106
// and 212..214, fading over 14 frames either side.
Real LampIntensity(int age) {
  Real i = Real(0);
  for (const int centre : {105, 213}) {
    if (age > centre - 15 && age < centre + 15) {
      const int d = age > centre ? age - centre : centre - age;
      i = Real(1.1) - Real(d) * Real(0.07333333333333333);
    }
  }
  return i >= Real(1) ? Real(1) : i;
}

// The right-hand part of the opening backdrop again, so that Canover comes
// out from behind it, and the lamp's flash.
void DrawCanoverCover() {
  const int cy = Cy();
  Piece(OpeningImage, 1450 - Cx(), 0, 1450, cy, 361, 350 - cy);
  Piece(OpeningImage + 1, 1811 - Cx(), 0, 0, cy, 202, 480);
  const Real i = LampIntensity(enemy.age[CanoverRow]);
  if (i <= Real(0)) return;
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  drawAlpha = TruncInt(i * Real(255));
  ApplyBlendCode();
  KitDrawImageRectRotated(1766 - Cx() + ShakeX(), 207 - Cy() + ShakeY(), 296, 178, 101, 44, 1.0,
                          -kHalfPi.Value(), stageTextureImages[Stage4LightTexture], 1, 0);
}

void ResetLayerDrawState() {
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
}

// ---- The foreground run's back half ----

int RunShown() { return FramesWithin(Stage4RunFrom, Stage4RunTo) ? 1 : 0; }

// Eight pieces climbing 250 to the right and 125 up each, with their lights;
// the second layer starts at (0, 0) on the run's first frame, when the far
// layer jumps to the camera.
void DrawRunBackHalf() {
  if (sceneFrame == Stage4RunFrom) {
    secondLayerX = secondLayerY = Real(0);
    thirdLayerX = cameraX;
    thirdLayerY = sceneryY;
  }
  const int sx = TruncInt(secondLayerX);
  const int sy = TruncInt(secondLayerY);
  for (int e = 0; e < 8; ++e) {
    const int x = 250 * e - sx;
    const int y = -125 * e - Cy() - sy;
    Piece(Stage4RunImage, x - 93, y - 776, 0, 0, 250, 620);
    if (simplifiedEffects != 0) continue;
    drawBlendCode = Alpha;
    drawAlpha = 102;
    ApplyBlendCode();
    Glow(Stage4RunLightTexture, x - 192, y - 754, 920, 465, 101, 147);
    Glow(Stage4RunLightTexture, x - 91, y - 805, 920, 613, 101, 149);
    Glow(Stage4RunLightTexture, x + 10, y - 856, 916, 763, 105, 150);
    for (int g = 0; g < 4; ++g) {
      Piece(Stage4RunImage, 68 * (g % 2) - 13 * (g / 2) + x - 69, 26 * (g / 2) - 35 * (g % 2) + y - 730, 250, 469, 9,
            10);
    }
  }
}

int Always() { return 1; }
int FullEffects() { return simplifiedEffects == 0 ? 1 : 0; }

// The layer pass, farthest first.
const GatedCall kStage4Layers[] = {
    {Always, DrawFarBackdrop},                          // the far backdrop and its piece
    {Always, DrawDiagonalStrip},                        // the diagonal strip
    {BossBackdropShown, DrawBossBackdrop},              // the boss backdrop
    {Always, DrawNearBossLayer},                        // the near layer of the boss area
    {RainShown, RunRainBackLayer},                      // the rain's back layer
    {[] { return bossActive; }, UpdateMigrant},         // the boss N_migrant
    {Always, DrawLargePiece},                           // the large piece of the descent
    {Always, DrawRisingRow},                            // the rising row
    {ValtierRunning, UpdateValtier},                    // the mid-boss Valtier
    {[] { return archelonActive; }, UpdateArchelonStage4},  // the Archelons
    {Always, DrawStartPiece},                           // the start piece
    {Always, DrawOpeningBackdrop},                      // the opening backdrop
    {FullEffects, DrawStage4Searchlights},              // the searchlights
    {CanoverHere, UpdateCanover},                       // Canover outside 3800..4999
    {CoverShown, DrawCanoverCover},                     // the cover over Canover and its lamp
    {Always, ResetLayerDrawState},                      // nearest filter, alpha blend
    {RunShown, DrawRunBackHalf},                        // the foreground run's back half
};

}  // namespace

void RunStage4Layers() { RunGatedCalls(kStage4Layers); }
