// The pictures of the stage-5 scene, each drawn by the scene at its place
// in the frame: the first area (the opening flight over the islands, the
// harbour rows, the sea and the second layer's cliffs, the carrier group's
// wakes before the mid-boss), the second area (the sea after leo, the deck
// roads, the hatches and the deck pieces around Bandicoot's run), the
// carrier deck under the boss fight with its deck aircraft, the hull's pass
// under the players, and the harbour picture at the end of every frame.
//
// A backdrop piece is an opaque draw of a stage backdrop's source rectangle
// (x, y, width, height) at a whole screen position, each real value of the
// position (scenery, layer, camera, carrier view) truncated on its own
// before the constants are added; the draw helpers add the screen shake.
#include <algorithm>

#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/shake.h"
#include "game/stages/stage5/stage5_parts.h"
#include "kit/kit.h"

namespace {

// StageBackdropImages slots.
constexpr int IslandsImage = 87;     // "stage5_1.png"
constexpr int HarbourImage = 88;     // "stage5_2a.png"
constexpr int HarbourLowImage = 89;  // "stage5_2b.png"
constexpr int HarbourEndImage = 90;  // "stage5_2c.png"
constexpr int CliffImage = 91;       // "stage5_3a.png"
constexpr int SeaImage = 92;         // "stage5_3b.png"
constexpr int WakeStripImage = 93;   // "stage5_3c.png"
constexpr int WakeRowImage = 94;     // "stage5_3d.png"
constexpr int WakeSeaImage = 95;     // "stage5_3e.png"
constexpr int DeckRoadImage = 97;    // "stage5_4a.png"
constexpr int DeckPieceImage = 98;   // "stage5_4b.png"
constexpr int DeckTileImage = 99;    // "stage5_4d.png"
constexpr int DeckEdgeImage = 100;   // "stage5_4e.png"
constexpr int CarrierDeckImage = 101;  // "stage5_6a.png"
constexpr int OpenSeaImage = 102;    // "stage5_5b.png"
constexpr int FarSeaImage = 103;     // "stage5_5c.png"
constexpr int HullSeaImage = 104;    // "stage5_5d.png"
constexpr int HullShadowImage = 105;  // "stage5_5e.png"
constexpr int BowImage = 106;        // "stage5_6b.png"
constexpr int CatapultImage = 107;   // "stage5_6c.png"
// StageTextureImages and StageSpriteImages slots.
constexpr int LightTexture = 40;    // "st5_light.png"
constexpr int RainbowTexture = 42;  // "Rainbow.png"
constexpr int CarrierTexture = 47;  // "CV-117_tex.png"
constexpr int CarrierMoveSprite = 196;  // "CV-117_move.png"
// The hatches' cover opening (SoundEffectTable).
constexpr int HatchSound = 17;  // "machine.ogg"

int Sx() { return TruncSceneryX(); }
int Sy() { return TruncSceneryY(); }
int Cy() { return TruncCameraY(); }
int Dx() { return TruncInt(deckScrollX); }
int Dy() { return TruncInt(deckScrollY); }
int Kx() { return TruncInt(carrierShiftX); }
int Ky() { return TruncInt(carrierShiftY); }

// The backdrop's source (srcX, srcY, w, h) opaque at (x, y).
void Piece(int slot, int x, int y, int srcX, int srcY, int w, int h) {
  DrawSpriteRect(x, y, stageBackdropImages[slot], srcX, srcY, srcX + w, srcY + h);
}
// The same in a blend (BlendCode) with its alpha.
void BlendedPiece(KitImageHandle image, int blend, int alpha, int x, int y, int srcX, int srcY, int w, int h) {
  drawBlendCode = blend;
  drawAlpha = alpha;
  DrawSpriteRectBlended(Real(x), Real(y), image, srcX, srcY, srcX + w, srcY + h);
}
// An additive glow of "st5_light.png", bilinear, stretched to w x h.
void LightGlow(int alpha, Real x, Real y, int srcX, int srcY, int w, int h, Real toW, Real toH) {
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  drawAlpha = alpha;
  DrawSpriteRectStretched(x, y, stageTextureImages[LightTexture], srcX, srcY, srcX + w, srcY + h, toW, toH);
}
bool OnScreen(int x, int y, int w, int h) { return x > -w && x < 640 && y > -h && y < 480; }

// ---- The first area ----

// A row of the carrier group's wakes: six pieces, and the glow of its lights
// from the second row on.
void DrawWakeRow(int n, int w) {
  Piece(WakeRowImage, 0, w, 0, 0, 205, 525);
  Piece(WakeRowImage, 435, w, 435, 0, 205, 525);
  Piece(WakeRowImage, 179, w + 373, 179, 373, 282, 464);
  Piece(WakeRowImage, 0, w + 837, 0, 837, 640, 343);
  Piece(WakeRowImage, 0, w + 1180, 0, 1180, 109, 197);
  Piece(WakeRowImage, 531, w + 1180, 531, 1180, 109, 197);
  if (n >= 1) LightGlow(255, Real(-1), Real(w + 791), 1, 42, 320, 134, Real(642), Real(268));
}

// The carrier group's wakes from stage frame 6800, while the second
// timeline is below 350.
void DrawWakes(int f) {
  Piece(WakeSeaImage, 0, -TruncInt(Real(0.32) * Real(f - 6800) - Real(35)), 0, 0, 640, 1900);
  for (int n = 0; n < 30; ++n) {
    const int w = 1500 * n - (2 * (f - 6800) + 450);
    if (w >= -1376 && w < 480) DrawWakeRow(n, w);
  }
}

// The wake strips of stage frames 6060..7099, two columns of three.
void DrawWakeStrips(int f) {
  const Real s = Real(f - 6060);
  for (int l = 0; l < 2; ++l) {
    const int x = 320 * l;
    Piece(WakeStripImage, x, TruncInt(Real(480) - Real(2.5) * s + Real(119 - 119 * l)), x, 0, 320, 1092 + 119 * l);
    Piece(WakeStripImage, x, -TruncInt(Real(2.5) * s - Real(1691)), x, 451 + 119 * l, 320, 641);
    Piece(WakeStripImage, x, -TruncInt(Real(2.5) * s - Real(2332)), x, 1092 + 119 * l, 320, 249 - 119 * l);
  }
}

// ---- The second area ----

// The open sea after leo (third layer), wrapping every three tiles.
void DrawOpenSea(int e) {
  const int lx = TruncInt(thirdLayerX);
  const int ly = TruncInt(thirdLayerY);
  if (e < 6190) {
    for (int n = 0; n < 4; ++n) Piece(OpenSeaImage, -148 - lx, 546 - 216 * n - ly, 0, 0, 386, 216);
  }
  for (int n = 0; n < 6; ++n) Piece(FarSeaImage, 238 - lx, 480 - 214 * n - ly, 0, 0, 640, 214);
}

// The hatches' frames and their covers, which open on the frames t of the
// table below (sound 17 at each) and lift away.
void DrawHatches(int e, int x0, int y0) {
  for (int o = 0; o < 3; ++o) {
    const int y = y0 + 175 * o + 255;
    Piece(WakeRowImage, x0 - 358 * o + 788, y, 0, 496, 150, 341);
    Piece(WakeRowImage, x0 - 358 * o + 938, y, 213, 0, 215, 341);
    Piece(WakeRowImage, x0 - 358 * o + 1153, y, 490, 496, 150, 341);
    for (int r = 0; r < 2; ++r) {
      const int t = 3735 + (4 * (6 * r + 2 * o * o + 1) * (r + 2) * (o + 6) + 7 * o) % 18;
      if (e == t) RestartSound(soundEffect[HatchSound]);
      int p = 0;
      if (e > t && e < t + 5) p = (t - e) / 2;
      if (e >= t + 5) p = 5 * (e - t - 5);
      if (e < t + 28) Piece(DeckPieceImage, x0 + 179 * r - 358 * o + 849, y0 + 175 * o - 88 * r - p + 314, 868, 512, 171, 168);
    }
  }
}

// The deck roads from e 2601: the tiles, the far edge, the hatches, the
// Bandicoots on them and the deck pieces.
void DrawDeckRoads(int e) {
  const int x0 = 101357 - Sx();
  const int y0 = 2519 - Cy() - Sy();
  for (int j = 0; j <= 20 && e > 3400; ++j) {
    const int o0 = j + 6 * j / 15 - 2;
    for (int o = o0; o <= o0 + 5; ++o) {
      const int x = x0 + 151 * j + 526 * o + 698;
      const int y = y0 + 704 * j + 76;
      const int h = j == 20 ? std::max(704 - 255 * std::max(o - o0 - 2, 0), 0) : 704;
      if (OnScreen(x, y, 526, 704)) Piece(DeckTileImage, x, y, 0, 0, 526, h);
    }
  }
  for (int k = 2; k <= 7 && e > 5940; ++k) {
    const int x = x0 + 18071 + 218 * k;
    const int y = y0 + 14860 - 107 * k;
    if (OnScreen(x, y, 218, 562)) Piece(DeckEdgeImage, x, y, 0, 0, 218, 562);
  }
  if (e < 4400) DrawHatches(e, x0, y0);
  RunBandicootOnDeck();
  if (e < 4020) {
    Piece(DeckPieceImage, x0, y0, 0, 0, 750, 681);
    Piece(DeckPieceImage, x0 + 750, y0, 750, 0, 290, 451);
  }
}

// ---- The carrier deck ----

// The catapult's cover while the carrier comes in (601..779) and its glow
// (780..1199).
void DrawCatapult(int c) {
  const KitImageHandle image = stageBackdropImages[CatapultImage];
  if (c >= 601 && c < 780) {
    Piece(CatapultImage, -Dx() - 114, Dy() - Cy() + 698, 0, 19, 216, 19);
    Piece(CatapultImage, -Kx() - 114, 1004 - Ky() - Cy(), 0, 0, 216, 19);
    const Real fade = std::min(Real(1), Real(0.0004) * Real((c - 780) * (c - 780)));
    BlendedPiece(image, Alpha, TruncInt(Real(255) * fade), -Kx() - 114, 1004 - Ky() - Cy(), 0, 57, 216, 19);
  }
  if (c >= 780 && c < 1200) {
    const Real a = c <= 1100 ? std::max(Real(817 - c) * Real(0.02702702702702703), Real(0.35))
                             : Real(0.01) * Real(1200 - c);
    const int y = Dy() - 6 * std::max(c - 1120, 0) / 20 - Cy() + 698;
    BlendedPiece(image, Alpha, TruncInt(Real(255) * a), -Dx() - 114, y, 0, 38, 216, 19);
  }
}

// Five wake lines behind the carrier from 1161, each sliding out and
// fading in 1650 frames; its depth q is a real fraction.
void DrawWakeLines(int c) {
  const KitImageHandle image = stageSpriteImages[CarrierMoveSprite];
  for (int n = 0; n < 5; ++n) {
    const int s = (1650 * n / 3 + c - 1060) % 1650;
    const Real q = Real(1650 - s) / Real(1650);
    const Real z = Real(75) * q * q * q;
    drawBlendCode = Subtractive;
    drawAlpha = TruncInt(Real(0.1088) * z + Real(5.355));
    const int x = -59 - TruncInt(Real(2.514705882352941) * z) - Dx();
    const int y = TruncInt(z) + Dy() - Cy() + 682;
    DrawSpriteRectStretched(Real(x), Real(y), image, 172, 53, 439, 54, Real(500), Real(1));
  }
}

// The rainbow over the deck while the carrier comes in.
void DrawRainbow(int c) {
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  drawAlpha = TruncInt(Real(0.6375) * Real(c <= 400 ? 400 : 800 - c));
  ApplyBlendCode();
  const int x = 140 - Dx();
  const Real y = Real(0.85) * Real(Dy()) + Real(38);
  const int sx = TruncInt(shakeOffsetX);
  const int sy = TruncInt(shakeOffsetY);
  KitDrawImageRectStretched(x + sx, TruncInt(y) + sy, TruncInt(Real(x) + Real(696.3)) + sx,
                            TruncInt(y + Real(481.8)) + sy, 0, 0, 211, 146, stageTextureImages[RainbowTexture], 1);
}

// ---- The hull's pass ----

// The sea under the hull's shadow (161..279), darkened and lit from 201.
void DrawHullShadow(int c) {
  const KitImageHandle image = stageBackdropImages[HullShadowImage];
  const Real z = Real(0.13) * Real(55) * Real(c - 160);
  const int y0 = TruncInt(z - Real(371));
  const int sx = TruncInt(shakeOffsetX);
  const int sy = TruncInt(shakeOffsetY);
  Piece(HullShadowImage, 0, y0, 0, 0, 320, 310);
  KitSetBlendMode(KitBlendNone, 0);
  KitDrawImageMirrored(320 + sx, y0 + sy, image, 1);
  if (c < 201) return;
  const Real dark = Real(255) * Real(0.006875) * Real(c - 200);
  BlendedPiece(image, Subtractive, TruncInt(dark), 0, y0, 0, 0, 320, 310);
  KitDrawImageMirrored(320 + sx, y0 + sy, image, 1);
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  drawAlpha = TruncInt(dark + Real(114.75));
  DrawSpriteRectStretched(Real(0), Real(TruncInt(z - Real(377))), stageTextureImages[CarrierTexture], 133, 22, 453,
                          63, Real(640), Real(82));
}

}  // namespace

void DrawStage5FirstArea() {
  const int f = sceneFrame;
  if (f < 1105) {
    for (int g = 4; g >= 0; --g) {
      for (int i = 0; i < 3; ++i) {
        Piece(IslandsImage, 577 * i + 470 * (g - g / 2) - Sx() - 750, 361 * g - Cy() - Sy() - 1676, 0, 0, 577, 403);
      }
    }
  }
  auto tile = [](int k) { return cameraX > Real(640 * k - 580) && cameraX < Real(640 * k + 700); };
  for (int k = 0; k < 5; ++k) {
    if (tile(k)) Piece(HarbourImage, 640 * k + 60 - Sx(), 40 - Cy() - Sy(), 0, 0, 640, 982);
  }
  for (int k = 3; k < 5; ++k) {
    if (tile(k)) Piece(HarbourLowImage, 640 * k + 60 - Sx(), 500 - Cy() - Sy(), 0, 0, 640, 300);
  }
  if (tile(2)) Piece(IslandsImage, 1892 - Sx(), 643 - Cy() - Sy(), 0, 403, 70, 69);
  if (cameraX > Real(426) && cameraX < Real(1511)) Piece(IslandsImage, 971 - Sx(), -Cy() - Sy(), 70, 403, 445, 89);
}

void DrawStage5FirstAreaNear() {
  const int f = sceneFrame;
  const int e = sceneAuxCounter;
  if (f >= 4570 && f < 6385) Piece(SeaImage, 0, 380 - TruncInt(thirdLayerY), 0, 0, 640, 975);
  if (f >= 6800 && e < 350) DrawWakes(f);
  const int lx = TruncInt(secondLayerX);
  const int ly = TruncInt(secondLayerY);
  if (secondLayerY < Real(1080) && e == 0) Piece(CliffImage, 601 - lx, 300 - Cy() - ly, 0, 0, 640, 820);
  if (f < 4300) Piece(CliffImage, 208 - lx, 341 - Cy() - ly, 0, 0, 393, 360);
  if (f >= 6060 && f < 7100) DrawWakeStrips(f);
}

void DrawStage5SecondArea() {
  const int e = sceneAuxCounter;
  if (e > 5960 && sceneSubFrame < 180) DrawOpenSea(e);
  if (e < 520 || e >= 6035) return;
  for (int i = 0; i < 2 && e < 3270; ++i) {
    for (int j = i; j <= i + 3; ++j) {
      const int x = 1371 * i - 61 * j - Sx() + 100000;
      const int y = 631 * j - 71 * i - Cy() - Sy() + 578;
      if (OnScreen(x, y, 1371, 631)) Piece(DeckRoadImage, x, y, 0, 0, 1371, 631);
    }
  }
  if (e > 2600) DrawDeckRoads(e);
}

void DrawCarrierDeck() {
  const int c = sceneSubFrame;
  const int cy = Cy() - Dy();
  Piece(CarrierDeckImage, 0, 0, 230 + Dx(), cy, 640, cy < 48 ? 480 : 528 - cy);
  Piece(BowImage, -Dx() - 230, Dy() - Cy() + 528, 0, 0, 341, 331);
  DrawCatapult(c);
  DrawSpriteRect(311 - Kx(), 1047 - Ky() - Cy(), stageSpriteImages[CarrierMoveSprite], 310, 55, 440, 85);
  if (c >= 1161) DrawWakeLines(c);
  if (c > 200 && c < 800) DrawRainbow(c);
  UpdateCarrierDeckAircraft();
  if (c < 400) {
    const Real a = c < 250 ? Real(0.65) : Real(0.004333333333333334) * Real(400 - c);
    BlendedPiece(stageBackdropImages[CarrierDeckImage], Additive, TruncInt(Real(255) * a), 0, 0, 115 + Dx(), cy, 640,
                 480);
  }
}

void DrawStage5HullPass() {
  const int c = sceneSubFrame;
  if (c > 160 && c < 280) DrawHullShadow(c);
  if (c <= 17 || c >= 260) return;
  const int p = TruncInt(Real(-6.63) * Real(c - 17));
  Piece(FarSeaImage, 0, -TruncInt(Real(1000) - Real(0.13) * Real(55) * Real(c - 17)), 0, 0, 100, 214);
  Piece(HullSeaImage, 0, -p - Cy() - 555, 0, 0, 640, 491);
  paramRadius = c < 201 ? Real(0.55) : std::max(Real(0.01) * Real(255 - c), Real(0));
  DrawCV117Hull(-170, -1000 - p - Cy());
}

void DrawStage5Harbour() {
  const int f = sceneFrame;
  if (!(cameraX > Real(2580) && cameraX < Real(5180) && Sy() < 980 && sceneAuxCounter == 0)) return;
  Piece(HarbourEndImage, std::max(3220 - Sx(), -1020), 462 - Sy(), 0, Cy(), 1660, 560 - Cy());
  const int b = f % 120;
  if (b >= 6) return;
  const Real fade = Real(6 - b) / Real(6);
  const Real blink = Real(0.2) * Real(5 - b);
  LightGlow(TruncInt(Real(255) * fade * fade), Real(4436 - Sx()), Real(938 - Cy() - Sy()), 2, 1, 294, 14, Real(294),
            Real(14));
  LightGlow(TruncInt(Real(255) * blink * blink), Real(4571 - Sx()), Real(933 - Cy() - Sy()), 2, 16, 24, 24, Real(24),
            Real(24));
}
