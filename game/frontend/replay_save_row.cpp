// The replay row of the end of game's replay dialogue: the chosen saved
// replay's pilot, plates, stage, difficulty, score, date and time, list
// number, its glow and flash, and the arrows while a row is being chosen.
#include <algorithm>
#include <cstdint>

#include "game/core/assets.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/engine/replay.h"
#include "game/frontend/end_of_game.h"
#include "game/frontend/title_state.h"
#include "kit/kit.h"

namespace {

// The row's date (YYYY.MM.DD) and time (HH:MM) in the digits of
// numbers.png: leading zeros of the year, a zero tens digit of the month or
// the day and a zero tens digit of the hour are left out.
void DrawReplayDate(int X, int r) {
  const int date = replayList.dateYearMonth[r] * 100 + replayList.dateDayTime[r] / 10000;
  int yearDigits = 0;  // the year's digits from the top that are drawn
  for (int year = date / 10000; year > 0; year /= 10) ++yearDigits;
  int v = date;
  for (int k = 0; k < 8; ++k, v /= 10) {
    const int d = v % 10;
    if (k >= 4 && k - 4 >= yearDigits) break;
    if ((k == 1 || k == 3) && d == 0) continue;
    DrawSpriteRect(X + 211 - 10 * k - 11 * std::min(k / 2, 2), 254, numbersImage, 10 * d, 0, 10 * d + 10, 12);
  }
  DrawSpriteRect(X + 161, 254, continueImage, 231, 337, 239, 349);
  DrawSpriteRect(X + 193, 254, continueImage, 231, 337, 239, 349);
  int time = replayList.dateDayTime[r] % 10000;
  for (int k = 0; k < 4; ++k, time /= 10) {
    const int d = time % 10;
    if (k == 3 && d == 0) continue;
    DrawSpriteRect(X + 211 - 10 * k - 11 * (k / 2), 268, numbersImage, 10 * d, 0, 10 * d + 10, 12);
  }
  DrawSpriteRect(X + 194, 268, continueImage, 243, 337, 246, 349);
}

// The arrows above and below the row while a row is being chosen, blinking
// every two frames.
void DrawReplayArrows(int X, int z) {
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
  for (int j = 0; j < 2; ++j) {
    const Real alpha = Real(0.82) - Real(0.5) * Real(j) - Real(0.34) * Real((z % 4) / 2);
    drawAlpha = std::max(TruncInt(alpha * Real(255)), 0);
    DrawSpriteRotated(X + 259, 243, -kPi / Real(2), uiSheetImage, 178, 42, 186, 53);
    DrawSpriteRotated(X + 259, 288, kPi / Real(2), uiSheetImage, 178, 42, 186, 53);
  }
}

}  // namespace

void DrawReplayRow(int z) {
  Real x = Real(57.5);
  constexpr int B = MessageLoopBase;
  if (endMessage == ChooseReplayToOverwrite && z < B + 12) x -= Real((B - z + 12) * (B - z + 12)) / Real(4);
  const int r = replayListCursor < 0 ? 0 : replayListCursor;
  const int X = TruncInt(x);
  const int pilot = replayList.pilot[r];
  DrawSpriteRect(X + 69, 242, continueImage, 414, 234 + 40 * pilot, 454, 274 + 40 * pilot);
  DrawSpriteRect(X + 67, 240, continueImage, 327, 264, 371, 307);
  drawBlendCode = Additive;
  drawAlpha = 219;
  DrawSpriteRectBlended(Real(X + 31), Real(242), replay1Image, 0, 0, 36, 41);
  DrawSpriteRectBlended(Real(X + 111), Real(242), replay1Image, 36, 0, 414, 41);
  const int stage = replayList.stageCode[r];
  DrawSpriteRect(X + 448, 264, ranking2Image, 29 * stage, 0, 29 * stage + 29, 12);
  const int diff = replayList.difficulty[r];
  DrawSpriteRect(X + 344, 264, continueImage, 231, 277 + 12 * diff, 322, 289 + 12 * diff);
  int64_t score = replayList.score[r];
  for (int k = 0; k < 10; ++k) {
    const int d = static_cast<int>(score % 10);
    DrawSpriteRect(X + 322 - 10 * k, 264, numbersImage, 10 * d, 0, 10 * d + 10, 12);
    score /= 10;
    if (score == 0) break;
  }
  int number = r + 1;
  const int b = r <= 8 ? 0 : r / 99 + 1;
  for (int k = 0; number > 0; ++k, number /= 10) {
    const int d = number % 10;
    DrawSpriteRect(X + 46 + 5 * b - 10 * k, 266, numbersImage, 10 * d, 0, 10 * d + 10, 12);
  }
  DrawReplayDate(X, r);
  auto glow = [&] {
    DrawSpriteRectBlended(Real(X + 67), Real(240), continueImage, 327, 309, 371, 352);
    DrawSpriteRectBlended(Real(X + 31), Real(242), replay1Image, 0, 88, 36, 129);
    DrawSpriteRectBlended(Real(X + 111), Real(242), replay1Image, 36, 88, 414, 129);
  };
  drawBlendCode = Additive;
  drawAlpha = 127;
  if (endMessage == ChooseReplayToOverwrite && z < 20000) glow();
  // A confirmed row flashes: the portrait once, the frame and the plates
  // three times and the glow twice more, additive at full alpha.
  const bool confirmed = endMessage == ChooseReplayToOverwrite && choiceCursor == 0;
  if (confirmed && z >= 20000 && z <= 20006 && (z - 20000) % 5 < 2) {
    drawAlpha = 255;
    DrawSpriteRectBlended(Real(X + 69), Real(242), continueImage, 414, 234 + 40 * pilot, 454, 274 + 40 * pilot);
    for (int i = 0; i < 3; ++i) {
      DrawSpriteRectBlended(Real(X + 67), Real(240), continueImage, 327, 264, 371, 307);
      DrawSpriteRectBlended(Real(X + 31), Real(242), replay1Image, 0, 0, 36, 41);
      DrawSpriteRectBlended(Real(X + 111), Real(242), replay1Image, 36, 0, 414, 41);
    }
    glow();
    glow();
  }
  if (z < 20000 && endMessage != ConfirmOverwrite) DrawReplayArrows(X, z);
  KitSetBlendMode(KitBlendNone, 0);
}
