// The ranking board: the high-score table of the current difficulty over the
// bobbing stage picture.
#include <algorithm>

#include "game/core/assets.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/real.h"
#include "game/core/records.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/core/ui_window.h"
#include "game/frontend/frontend_state.h"
#include "game/frontend/scenes.h"
#include "game/frontend/title_parts.h"
#include "game/frontend/title_state.h"
#include "kit/kit.h"

namespace {

// Draws the high-score ranking of the current difficulty over a bobbing stage picture, with all
// timing taken from sceneFrame. At frame 460 the rows are laid out and their score digits filled.
// Each row k slides in from alternating sides until frame 520+10k, the board scrolls down four
// rows from frame 700, and the difficulty caption opens after frame 490. The background,
// digit-filling and row-part functions are shared entry points that the records screen calls with
// its own timing. Scores pass through rankingDigits, so FillRankingDigits must run for a row
// before DrawScoreAndName draws it.
struct LabelCell {
  int x, y, width;
};

// The difficulty captions on uiSheetImage, by Difficulty index.
constexpr LabelCell DifficultyLabels[5] = {
    {346, 2, 44}, {394, 2, 63}, {461, 2, 44}, {254, 18, 85}, {343, 18, 74}};

// The caption's difficulty: the last set flag of Easy, Normal, Very Hard,
// Extreme; none set is Hard.
int CaptionDifficulty() {
  // Unlike DifficultyEntry, later flags override earlier ones here, so with Easy and Extreme both
  // set the caption shows Extreme.
  int d = Hard;
  if (easyFlag > 0) d = Easy;
  if (normalFlag > 0) d = Normal;
  if (veryHardFlag > 0) d = VeryHard;
  if (extremeFlag > 0) d = Extreme;
  return d;
}

void DrawNewEntryMarkers(int x, int y, int k, int f) {
  // Marks row k for each playing slot whose new rank is k; slots outside 0 and 1 are skipped. The
  // frame f picks one of three animation cells for both markers.
  for (int s = firstPlayer; s < firstPlayer + playerCount; ++s) {
    if (s < 0 || s > 1 || rankPosition[s] != k) continue;
    KitDrawImageRectStretched(x + 497, y + 24, x + 507, y + 104, 5 * (3 * s + f % 3) + 214, 2, 5, 40,
                              nameentry2Image, 1);
    KitDrawImageRect(x + 513, y + 58, 69 * (f % 3) + 1, 16 * s + 29, 68, 16, nameentry2Image, 1, 0);
  }
}

void DrawCaption(int f) {
  // The caption window opens over 12 frames up to frame 502; the label is drawn only once the
  // window is fully open.
  DrawUiWindow(2, 516, 84, 112, 39, f < 502 ? OpeningGrowth(502 - f, 12) : 100);
  KitSetTextureFilter(KitFilterBilinear);
  if (f >= 502) {
    const LabelCell& label = DifficultyLabels[CaptionDifficulty()];
    KitSetBlendMode(KitBlendAdd, 255);
    KitSetTextureFilter(KitFilterNearest);
    KitDrawImageRect(573 - label.width / 2, 103, label.x, label.y, label.width, 12, uiSheetImage, 1, 0);
  }
}

}  // namespace

void DrawRankingBackground(int withShake) {
  // Bobs 3 pixels around -440. Multiplying by 2π and 0.005 makes one full sine turn every 200
  // frames.
  const int bob = TruncInt(Real(3) * Sin(Real(frontEndFrame % 200) * Real(6.283185307179586) * Real(0.005)) -
                           Real(440));
  const int shakeX = withShake ? TruncInt(shakeOffsetX) : 0;
  const int shakeY = withShake ? TruncInt(shakeOffsetY) : 0;
  KitSetTextureFilter(KitFilterNearest);
  // With shake the picture is drawn opaque; without shake it is alpha-blended.
  if (withShake) {
    KitSetBlendMode(KitBlendNone, 0);
  } else {
    KitSetBlendMode(KitBlendAlpha, 255);
  }
  KitDrawImageRect(shakeX, bob + shakeY, 0, 0, 640, 967, stage1_5_4Image, 1, 0);

  // The haze cycles through 32 cells on two 3-column sheets. t 0..17 uses flow1 rows 0..5 and t
  // 18..31 uses flow2. For example, t 20 gives column 2 and row 6, which becomes flow2 row 0.
  const int t = frontEndFrame % 32;
  const int cx = t % 3;
  int cy = t / 3;
  KitImageHandle haze = flow1Image;
  if (cy >= 6) {
    haze = flow2Image;
    cy -= 6;
  }
  drawBlendCode = Alpha;
  drawAlpha = 49;
  KitSetTextureFilter(KitFilterBilinear);
  DrawSpriteRectStretched(Real(0), Real(bob + 380), haze, 170 * cx + 1, 85 * cy + 1, 169 * cx + 170, 84 * cy + 85,
                          Real(640), Real(600));
}

void FillRankingDigits(int row, int64_t score) {
  // Negative scores show as zero. Digits are stored least significant first, and digits beyond
  // RankingDigitCount are dropped.
  if (score < 0) score = 0;
  for (int j = 0; j < RankingDigitCount; ++j) {
    rankingDigits[row][j] = static_cast<int>(score % 10);
    score /= 10;
  }
}

void DrawRankingRowParts(int x, int y, int category, int k) {
  // Pilot and stage codes are clamped to the picture strips (3 pilot cells, 11 stage cells) before
  // they pick a cell.
  const int pilot = std::clamp(ranking.pilot[category][k], 0, 2);
  const int stage = std::clamp(ranking.stageCode[category][k], 0, 10);
  KitDrawImageRect(x + 74, y + 2, pilot * 80, 0, 80, 80, ranking5Image, 1, 0);
  KitDrawImageRect(x, y, 0, 0, 495, 115, rankingImage, 1, 0);
  KitDrawImageRect(x + 19, y + 48, 54 * k, 0, 54, 42, ranking3Image, 1, 0);
  KitDrawImageRect(x + 430, y + 30, 29 * stage, 0, 29, 12, ranking2Image, 1, 0);
}

namespace {

void DrawScoreAndName(int x, int y, int category, int k) {
  int started = 0;
  // Leading zeros are skipped from the most significant digit down, but digit 0 is always drawn,
  // so a zero score shows a single 0.
  for (int j = RankingDigitCount - 1; j >= 0; --j) {
    const int d = rankingDigits[k][j];
    if (d != 0) started = 1;
    if (started || j == 0) KitDrawImageRect(x + 460 - 14 * j, y + 68, 15 * d, 0, 15, 21, numbers4Image, 1, 0);
  }
  // Three name characters are packed two decimal digits each, first character lowest. For example,
  // 51203 draws 3, 12 and then 5; codes outside 0..29 leave a gap.
  int packed = ranking.packedName[category][k];
  for (int i = 0; i < 3; ++i) {
    const int n = packed % 100;
    packed /= 100;
    if (n < 0 || n >= 30) continue;
    KitDrawImageRect(x + 184 + 36 * i, y + 47, (n % 10) * 43 + 1, (n / 10) * 39 + 1, 42, 38, ranking4Image, 1, 0);
  }
}

}  // namespace

void DrawRankingRowScoreAndName(int x, int y, int category, int k) { DrawScoreAndName(x, y, category, k); }

void DrawRankingBoard(int highlight) {
  const int f = sceneFrame;
  DrawRankingBackground(0);

  const int c = std::clamp(CurrentDifficulty(), 0, RankingCategoryCount - 1);
  if (f >= 460) {
    // Frame 460 places the rows 118 pixels apart from y 11 and fills their digits.
    if (f == 460) {
      rankingScroll[c] = 0;
      for (int k = 0; k < RankingRowCount; ++k) {
        rankingRowY[k] = 11 + 118 * k;
        FillRankingDigits(k, ranking.score[c][k]);
      }
    }
    // At frame 700 the targets move up by 4 rows (480 pixels). Rows step 2 pixels a frame toward
    // their target, so the scroll takes 240 frames.
    if (f == 700) rankingScroll[c] = 4;
    for (int k = 0; k < RankingRowCount; ++k) {
      const int target = 11 + 118 * k - 120 * rankingScroll[c];
      if (rankingRowY[k] > target) rankingRowY[k] -= 2;
      if (rankingRowY[k] < target) rankingRowY[k] += 2;
      const int h = 520 + 10 * k;
      // Quadratic ease-in: 30 frames before its arrival a row is offset by 30*30*635/3600 = 158
      // pixels.
      const int slide = f < h ? (h - f) * (h - f) * 635 / 3600 : 0;
      const int x = k % 2 == 0 ? 5 - slide : 5 + slide;
      const int y = rankingRowY[k];
      // Rows wholly above or below the 480-pixel screen are skipped.
      if (y <= -115 || y >= 480) continue;
      KitSetTextureFilter(KitFilterNearest);
      KitSetBlendMode(KitBlendAlpha, 255);
      DrawRankingRowParts(x, y, c, k);
      if (highlight > 0) DrawNewEntryMarkers(x, y, k, f);
      DrawScoreAndName(x, y, c, k);
    }
  }
  if (f > 490) DrawCaption(f);
}
