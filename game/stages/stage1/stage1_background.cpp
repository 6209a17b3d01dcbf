// The background layers of stage 1: the launch tower, the sky band and the
// animated sea over the launch area, the open water, the coast, the shore and
// the repeating sea tiles. Drawn straight through the kit at integer
// positions plus the screen shake.
#include "game/core/assets.h"
#include "game/core/shake.h"
#include "game/stages/stage1/stage1_parts.h"
#include "kit/kit.h"

namespace {

// Slots of the stage-1 images in the stage tables.
constexpr int CoastSeaBackdrop = 1;   // "stage1_1_6.png": the coast's sea, 560-pixel frames
constexpr int CoastBackdrop = 3;      // "stage1_1.png": the coast's band, 560 wide
constexpr int ShoreBackdrop = 4;      // "stage1_3.png": 566 x 480
constexpr int SeaTileBackdrop = 5;    // "stage1_2.png": 404-pixel sea tiles
constexpr int OpenSeaBackdrop = 7;    // "stage1_6_6.png": twelve 640 x 360 frames
constexpr int SkyBandBackdrop = 10;   // "stage1_6_4.png": the band above the horizon
constexpr int LaunchTowerSprite = 7;  // "stage1_5.png"

constexpr int HorizonY = 200;  // world y of the sea's top edge
constexpr int SeaFrameHeight = 360;

int shakeX = 0;
int shakeY = 0;

void Blit(int x, int y, int srcX, int srcY, int w, int h, KitImageHandle image) {
  if (w <= 0 || h <= 0) return;
  KitDrawImageRect(x + shakeX, y + shakeY, srcX, srcY, w, h, image, 1, 0);
}

// The band rows from the camera's top (or the band's) down to the horizon.
void DrawBand(int screenX, int width, int srcX, KitImageHandle image) {
  const int top = TruncInt(cameraY);
  const int first = top > 0 ? top : 0;
  Blit(screenX, first - top, srcX, first, width, HorizonY - first, image);
}

// The animated sea below the horizon: frame n of a sheet of frames (column
// n / 4, row n % 4), the next frame cross-faded over it.
void DrawSea(int screenX, int width, int f, KitImageHandle image) {
  const int y = HorizonY - TruncInt(cameraY);
  const int h = TruncInt(cameraY) + 280;
  if (h <= 0) return;
  const int height = h < SeaFrameHeight ? h : SeaFrameHeight;
  const int n = (f % 120) / 10;
  const int next = ((f + 10) % 120) / 10;
  KitSetBlendMode(KitBlendNone, 0);
  Blit(screenX, y, (n / 4) * width, (n % 4) * SeaFrameHeight, width, height, image);
  KitSetBlendMode(KitBlendAlpha, TruncInt(Real(f % 10) * Real(25.5)));
  Blit(screenX, y, (next / 4) * width, (next % 4) * SeaFrameHeight, width, height, image);
  KitSetBlendMode(KitBlendNone, 0);
}

}  // namespace

void DrawStage1Background(int f) {
  KitSetTextureFilter(KitFilterNearest);
  KitSetBlendMode(KitBlendNone, 0);
  KitSetDrawBrightness(255, 255, 255);
  shakeX = TruncInt(shakeOffsetX);
  shakeY = TruncInt(shakeOffsetY);
  const int camX = TruncInt(cameraX);
  const int camY = TruncInt(cameraY);

  // The launch tower: its leftmost column repeated across the top.
  if (f > 369 && scrollY < Real(0) && scrollX < Real(640)) {
    const int row = TruncInt(scrollY + Real(746));
    for (int i = 0; i < 5; ++i) Blit(128 * i, 0, 0, row, 128, 746 - row, stageSpriteImages[LaunchTowerSprite]);
  }

  // The sky band and the sea over the launch area.
  if (scrollY < Real(0) && cameraY >= Real(-480)) {
    if (cameraY <= Real(-280)) {
      Blit(0, -camY, 0, 0, 640, 480 + camY, stageBackdropImages[SkyBandBackdrop]);
    } else {
      DrawBand(0, 640, 0, stageBackdropImages[SkyBandBackdrop]);
      DrawSea(0, 640, f, stageBackdropImages[OpenSeaBackdrop]);
    }
  }

  // Open water.
  if (scrollY >= Real(0) && cameraX < Real(2560)) {
    for (int piece = 0; piece < 4; ++piece) {
      const int x = 640 * piece - camX;
      if (x <= -640 || x >= 640) continue;
      DrawBand(x, 640, 0, stageBackdropImages[SkyBandBackdrop]);
      DrawSea(x, 640, f, stageBackdropImages[OpenSeaBackdrop]);
      if (piece == 3) Blit(x, 185 - camY, 0, 185, 640, 15, stageBackdropImages[SkyBandBackdrop]);
    }
  }

  // The coast.
  if (cameraX >= Real(1920) && cameraX < Real(3120)) {
    const int x = 2560 - camX;
    DrawBand(x, 560, 0, stageBackdropImages[CoastBackdrop]);
    DrawSea(x, 560, f, stageBackdropImages[CoastSeaBackdrop]);
  }

  // The shore.
  if (cameraX >= Real(2380) && cameraX < Real(3686)) {
    Blit(3120 - camX, -camY, 0, 0, 566, 480, stageBackdropImages[ShoreBackdrop]);
    Blit(3062 - camX, 172 - camY, 500, 172, 58, 28, stageBackdropImages[CoastBackdrop]);
    Blit(3039 - camX, 185 - camY, 479, 185, 81, 15, stageBackdropImages[CoastBackdrop]);
  }

  // The repeating sea tiles; sceneryX counts the passed 808-pixel periods.
  if (Real(808) * sceneryX + Real(4500) < scrollX) sceneryX += Real(1);
  const Real period = Real(808) * sceneryX;
  const Real local = cameraX - period;
  for (int i = 0; i < 5; ++i) {
    if (local >= Real(404 * i + 3046) && local < Real(404 * i + 4090)) {
      const int x = TruncInt(Real(3686 + 404 * i) + period) - camX;
      Blit(x, -camY, 0, 0, 404, 480, stageBackdropImages[SeaTileBackdrop]);
    }
  }
}
