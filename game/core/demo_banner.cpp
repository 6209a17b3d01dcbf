// The attract demo banner.
#include "game/core/demo_banner.h"

#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/game_state.h"

int demoBannerFrame = 0;
KitImageHandle demoBannerImage = -1;

void DrawDemoBanner() {
  const int frame = demoBannerFrame;
  if (frame < 1) return;
  const int caption = (frame % 16) / 2;
  KitSetTextureFilter(KitFilterNearest);
  KitSetBlendMode(KitBlendNone, 0);
  KitDrawImageRect(68, 230, 0, 272, 518, 34, demoBannerImage, 1, 0);
  KitDrawImageRect(61, 223, 0, 34 * caption, 518, 34, demoBannerImage, 1, 0);
  if (frame < 60) {
    DrawScreenLayer(fadeBlackImage, KitBlendAlpha, (60 - frame) * 255 / 60);
  }
  if (frame == 3800 && playbackExitFade == 0) playbackExitFade = 1;
  demoBannerFrame = frame + 1;
}
