// The head-up display: the boss gauge and, per active side, the top panel
// (score, label, stocks) and the bottom panel (the multiplier ring with the
// side's bulletBasePoints). It also keeps four rules of play that run
// nowhere else: the score cap, the extends, and the wear and bounds of
// bulletBasePoints.
#include "game/engine/hud.h"

#include <cstdint>

#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/draw.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/engine/boss_state.h"
#include "game/engine/enemy_table.h"
#include "game/engine/frame_phases.h"
#include "game/engine/players.h"
#include "game/engine/stage_clear.h"
#include "game/core/run_state.h"

namespace {

// From GaugeDestroyed on, the gauge slides out. When the timer reaches GaugeHiddenAgain it wraps
// to 0 and DrawHud stops drawing the gauge.
constexpr int GaugeHiddenAgain = 10000070;
constexpr int GaugeDestroyed = 10000000;
// The largest ten-digit value, matching the ten score digits built per side.
constexpr int64_t ScoreCap = 9999999999LL;

int ShakeX() { return TruncInt(shakeOffsetX); }
int ShakeY() { return TruncInt(shakeOffsetY); }

// Clamps a count to one cell of a ten-cell digit strip.
int Digit(int n) { return n < 0 ? 0 : (n > 9 ? 9 : n); }

bool SideActive(int side) {
  return side >= firstPlayer && side < firstPlayer + playerCount && IsSide(side);
}

// The triangle wave of period 60 between 0 and 30.
int Triangle60() {
  // The remainder is kept non-negative: frame 45 gives m 45 and a result of 15.
  int m = sceneFrame % 60;
  if (m < 0) m += 60;
  return m < 30 ? m : 60 - m;
}

// A cell of an image, opaque, at a position that already holds the shake.
void DrawCellOpaque(int x, int y, KitImageHandle image, int sx, int sy, int w, int h) {
  KitDrawImageRect(x, y, sx, sy, w, h, image, 1, 0);
}

void DrawBossGauge() {
  const int t = bossGaugeTimer;

  // 1. Slide.
  if (t < 60) {
    // The gauge slides in over 60 frames; t 30 gives a slide of 15.
    bossGaugeSlide = Real((t * 30) / 60);
    bossGaugeOpacity = Real(1.0);
  } else if (t == 60) {
    bossGaugeSlide = Real(30);
  } else if (t >= GaugeDestroyed && t < GaugeHiddenAgain) {
    // Once destroyed, the slide eases toward 0 by 0.5 per frame.
    if (bossGaugeSlide > Real(0)) bossGaugeSlide -= Real(0.5);
    if (bossGaugeSlide < Real(0)) bossGaugeSlide += Real(0.5);
  }

  // 2. Opacity: lowered while a ship flies under the gauge.
  bool shipUnder = false;
  if (t < GaugeDestroyed) {
    for (int s = firstPlayer; s < firstPlayer + playerCount; ++s) {
      if (!IsSide(s)) continue;
      if (player.x[s] > Real(50) && player.x[s] < Real(590) && player.y[s] < Real(100)) shipUnder = true;
    }
  }
  // Opacity moves by 0.03 per frame only after frame 130, and it stays within 0.4..1.0.
  if (t > 130) bossGaugeOpacity += shipUnder ? Real(-0.03) : Real(0.03);
  if (bossGaugeOpacity < Real(0.4)) bossGaugeOpacity = Real(0.4);
  if (bossGaugeOpacity > Real(1.0)) bossGaugeOpacity = Real(1.0);

  // 3. Bar geometry (64-bit; no life bar without a positive maximum).
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Alpha;
  int64_t srcWidth = 0;
  int64_t width = 0;
  bool bar = false;
  if (t > 65 && t < 125) {
    // Grow-in animation: t 95 gives srcWidth 64 and width 195.
    srcWidth = (int64_t{t} - 65) * 128 / 60;
    width = (int64_t{t} - 65) * 391 / 60;
    bar = true;
  } else if (t >= 125 && bossGauge > 0 && bossGaugeSlide > Real(0) && bossGaugeMax > 0) {
    int64_t gauge = bossGauge > bossGaugeMax ? bossGaugeMax : bossGauge;
    // The gauge is clamped to the maximum first. A half-full gauge also gives srcWidth 63 + 1 = 64
    // and width 195.
    srcWidth = gauge * 127 / bossGaugeMax + 1;
    width = gauge * 391 / bossGaugeMax;
    bar = true;
  }

  // 4. The bar, twice.
  const int k = Triangle60();
  const int barY = TruncInt(bossGaugeSlide) - 23;
  if (bar) {
    const int row = (bossGauge < 14000 && bossFightActive > 0) ? 1 : 0;
    // The source window scrolls left over 300 frames, so x0 runs from 210 down to 1.
    int frame = sceneFrame % 300;
    if (frame < 0) frame += 300;
    const int x0 = 210 - frame * 210 / 300;
    const int x1 = x0 + static_cast<int>(srcWidth);
    drawAlpha = TruncInt(bossGaugeOpacity * Real(140.25));
    DrawSpriteRectStretched(Real(125), Real(barY), bossHPImage, x0, 16 * row + 1, x1, 16 * row + 15,
                            Real(static_cast<int>(width)), Real(12));
    drawBlendCode = Additive;
    // An additive pass over the first, pulsing with the triangle wave: k 0 gives 0.44 of the
    // opacity and k 30 gives 0.64.
    drawAlpha = TruncInt((Real(k) / Real(150) + Real(0.44)) * bossGaugeOpacity * Real(255));
    DrawSpriteRectStretched(Real(125), Real(barY), bossHPImage, x0, 16 * row + 1, x1, 16 * row + 15,
                            Real(static_cast<int>(width)), Real(12));
    drawBlendCode = Alpha;
  }

  // 5. The highlight of the core's present hit points.
  int core = 10;
  if (stageNumber == 5 && bossFightActive > 0 && bossPhase == 1) core = 11;
  if (stageNumber >= 6) core = 20;
  const int aliveSlot = stageNumber >= 6 ? 20 : 10;
  const int h = enemy.hitPoints[core];
  if (h > 0 && h < 9000 && bossGauge > 9000 && enemy.alive[aliveSlot] > 0 && midBossActive * stageNumber != 4 &&
      bossGaugeMax > 0) {
    const int64_t max = bossGaugeMax;
    const int64_t gauge = bossGauge;
    drawBlendCode = Alpha;
    drawAlpha = TruncInt((Real(0.02) * Real(k) + Real(0.2)) * bossGaugeOpacity * Real(255));
    // The highlight covers the last h points of the bar, ending at the gauge's right end. Example:
    // max 20000, gauge 10000, h 2000 gives x 156 + 124 = 280 and w -156 + 1 + 195 = 40.
    const int64_t x = (gauge - h) * 391 / max + 124;
    const int64_t w = (int64_t{h} - gauge) * 391 / max + 1 + gauge * 391 / max;
    DrawSpriteRectStretched(Real(static_cast<int>(x)), Real(barY), fadeWhiteImage, 2, 2, 34, 14,
                            Real(static_cast<int>(w)), Real(12));
  }

  // 6. The frame.
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
  drawAlpha = TruncInt(bossGaugeOpacity * Real(255));
  ApplyBlendCode();
  KitDrawImageRect(90 + ShakeX(), TruncInt(bossGaugeSlide) - 30 + ShakeY(), 26, 1, 460, 30, hpbarImage, 1, 0);

  // 7. The timer.
  bossGaugeTimer = t + 1;
  // Wrapping to 0 ends the gauge until the timer is set again.
  if (bossGaugeTimer == GaugeHiddenAgain) bossGaugeTimer = 0;
}

void SlidePanels(int s) {
  // a mirrors x for side 1. There, ax < 220 - 640 means x > 420, so each side watches its own
  // corner.
  const int a = 1 - 2 * s;
  bool nearTop = false;
  bool nearBottom = false;
  // Ship detection runs only when tutorialPlayback is even. After a boss defeat the panels are
  // forced to show, and once a side is finally downed they are forced to hide.
  if (tutorialPlayback % 2 == 0) {
    for (int j = firstPlayer; j < firstPlayer + playerCount; ++j) {
      if (!IsSide(j)) continue;
      const Real ax = Real(a) * player.x[j];
      if (ax < Real(220 - 640 * s) && player.y[j] < Real(75)) nearTop = true;
      if (ax < Real(160 - 640 * s) && player.y[j] > Real(400)) nearBottom = true;
    }
  }
  if (bossDefeated > 0) nearTop = nearBottom = false;
  if (player.deathTimer[s] > 0 && player.lives[s] <= 0) nearTop = nearBottom = true;

  Real& top = player.hudTopPanelY[s];
  // The panels move 2.5 per frame, so hiding fully takes 36 frames for the top panel and 28 for
  // the bottom.
  top += nearTop ? Real(2.5) : Real(-2.5);
  if (top < Real(0)) top = Real(0);
  if (top > Real(90)) top = Real(90);
  Real& bottom = player.hudPanelY[s];
  bottom += nearBottom ? Real(2.5) : Real(-2.5);
  if (bottom < Real(0)) bottom = Real(0);
  if (bottom > Real(70)) bottom = Real(70);
}

void BuildScoreDigits(int s) {
  const int64_t score = player.score[s];
  // Digits are rebuilt only when the score differs from the last one built. Example 1234: digit 3
  // is 1, above becomes 10; digit 2 is 12 - 10 = 2, and so on.
  if (score == player.shownScore[s]) return;
  int64_t power = 1000000000LL;
  int64_t above = 0;  // the digits above p times their powers of ten, in units of 10^p
  for (int p = 9; p >= 0; --p) {
    const int64_t digit = score / power - above;
    player.scoreDigits[s][p] = static_cast<int>(digit);
    above = (above + digit) * 10;
    power /= 10;
  }
  player.shownScore[s] = score;
}

void DrawScore(int s, int g) {
  KitSetTextureFilter(KitFilterNearest);
  KitSetBlendMode(KitBlendNone, 0);
  KitSetDrawBrightness(255, 255, 255);
  const int y = -TruncInt(player.hudTopPanelY[s] - Real(13)) + ShakeY();
  int count = 0;
  for (int p = 9; p >= 0; --p) {
    const int digit = player.scoreDigits[s][p];
    // Leading zeros are skipped once counting starts at the first nonzero digit. Digit 0 always
    // counts, so a zero score shows a single 0.
    if (digit > 0 || p == 0) ++count;
    if (count <= 0) continue;
    // Digit p sits at 106 - 10p for side 0 and 620 - 10p for side 1. Only side 0 also moves left
    // by half the gauge slide.
    const int x = 106 + 514 * s - 10 * p - ((1 - s) * g) / 2 + ShakeX();
    DrawCellOpaque(x, y, numbersImage, 10 * Digit(digit), 0, 10, 12);
  }
}

void GiveExtends(int s) {
  const ExtendPair pair = CurrentExtendThresholds();
  bool extend = false;
  // Each threshold grants at most once per side through its flag. Crossing both in one frame still
  // adds a single life.
  if (player.score[s] >= pair.first && player.extendsGiven[s][0] == 0) {
    player.extendsGiven[s][0] = 1;
    extend = true;
  }
  if (player.score[s] >= pair.second && player.extendsGiven[s][1] == 0) {
    player.extendsGiven[s][1] = 1;
    extend = true;
  }
  if (!extend) return;
  // Both flags are already set, so an extend reached while finally downed is lost for good.
  if (player.deathTimer[s] > 0 && player.lives[s] == 0) return;  // dropped: the flags stay set
  player.lives[s] += 1;
  KitStopSound(soundEffect[3]);
  KitPlaySound(soundEffect[3], KitPlayBackground, 1);
  KitStopSound(soundEffect[85]);
  KitPlaySound(soundEffect[85], KitPlayBackground, 1);
  // The cap is applied after the increment, so lives never show above 9.
  if (player.lives[s] > 9) player.lives[s] = 9;
}

void DrawLabelAndStocks(int s, int g, int g1) {
  const int sx = ShakeX();
  const int sy = ShakeY();
  const Real top = player.hudTopPanelY[s];
  const int shift = ((1 - 2 * s) * g) / 2;
  DrawCellOpaque(26 + 518 * s - shift + sx, -TruncInt(top - Real(2)) + sy, status2Image, 75 * s, 260, 75, 10);
  // The label strip animates through 26 rows, advancing one row every 2 frames.
  int strip = (playFrame / 2) % 26;
  if (strip < 0) strip += 26;
  DrawCellOpaque(25 + 518 * s - shift + sx, -TruncInt(top - Real(1)) + sy, status2Image, 75 * s, 10 * strip, 75, 10);

  const int x0 = 131 + 349 * s;
  // The stock rows drop with the gauge slide g1, keeping them below the gauge.
  const int yL = TruncInt(Real(1) - top + Real(g1)) + sy;
  const int yB = TruncInt(Real(20) - top + Real(g1)) + sy;
  DrawCellOpaque(x0 + sx, yL, status3Image, 0, 0, 23, 17);
  if (infiniteLives != 0 && practiceRun != 0) {
    DrawCellOpaque(x0 + 25 + sx, TruncInt(Real(3) - top + Real(g1)) + sy, continueImage, 231, 264, 15, 13);
  } else {
    DrawCellOpaque(x0 + 26 + sx, yL, status3Image, 23 + 7 * Digit(player.lives[s]), 0, 7, 17);
  }
  DrawCellOpaque(x0 + sx, yB, status3Image, 93, 0, 23, 17);
  DrawCellOpaque(x0 + 26 + sx, yB, status3Image, 116 + 7 * Digit(player.bombs[s]), 0, 7, 17);
}

// The two rings of the multiplier: cells cellA and cellB (normal or glow).
void DrawRings(int s, int cellA, int cellB) {
  const int a = 1 - 2 * s;
  // Rows are 57 px apart. The side picks a pair of rows, and framePhase4 / 2 alternates between
  // them every 2 frames.
  const int ringY = 57 * (2 * s + framePhase4 / 2) + 5;
  const int cx = 28 + 584 * s + ShakeX();
  const int cy = TruncInt(player.hudPanelY[s] + Real(430)) + 26 + ShakeY();
  // One revolution per 460 frames, reversed for side 1. The second ring turns the opposite way.
  const Real angle = Real(a) * Real(playFrame) * Real(2) * kPi / Real(460);
  ApplyBlendCode();
  KitDrawImageRectRotated(cx, cy, cellA, ringY, 53, 53, 1.0, angle.Value(), bullpImage, 1, 0);
  KitDrawImageRectRotated(cx, cy, cellB, ringY, 53, 53, 1.0, (-angle).Value(), bullpImage, 1, 0);
}

void DrawMultiplier(int s) {
  // 10. The rings, normal pass.
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Alpha;
  drawAlpha = 255;
  DrawRings(s, 11, 67);
  KitSetTextureFilter(KitFilterNearest);

  // 11. Wear and bounds.
  ApplyBasePointRules(s);

  // 12. The pulse row.
  const int pulse = player.multiplierPulse[s];
  int row = 0;
  if (pulse > 0) {
    // Pulses below 22 give row pulse / 2 (0..10). While the pulse stays above 21 over consecutive
    // calls, every 4th frame flashes row 10.
    row = pulse < 22 ? pulse / 2 : 0;
    if (player.multiplierPulseLast[s] > 21 && pulse > 21 && sceneFrame % 4 == 0) row = 10;
    player.multiplierPulseLast[s] = pulse;
  }
  if (row > 10) row = 10;

  // 13. The digits.
  KitSetTextureFilter(KitFilterNearest);
  KitSetBlendMode(KitBlendNone, 0);
  KitSetDrawBrightness(255, 255, 255);
  int value = TruncInt(player.bulletBasePoints[s]);
  if (value < 0) value = 0;
  int n = 1;
  for (int v = value; v >= 10; v /= 10) ++n;
  const int y = TruncInt(player.hudPanelY[s] + Real(455)) + ShakeY();
  int v = value;
  for (int k = 0; k < n; ++k) {
    // Side 0 is left-aligned, with its first digit at x 51. Side 1 is right-aligned, with its ones
    // digit at x 575. Value 250 gives n 3.
    const int x = 38 + 13 * (n - k) + (537 - 13 * n) * s + ShakeX();
    DrawCellOpaque(x, y, numbers8Image, 15 * (v % 10), 20 * row, 15, 20);
    v /= 10;
  }

  // 14. The pulse countdown.
  if (player.multiplierPulse[s] > 0) {
    player.multiplierPulse[s] -= 1;
    // Clearing the last value at zero keeps the next long pulse from flashing on its first call.
    if (player.multiplierPulse[s] == 0) player.multiplierPulseLast[s] = 0;
  }

  // 15. The glow pass.
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  // Row 10 gives 1.12, which is clamped to full alpha.
  Real strength = Real(0.32) + Real(0.08) * Real(row);
  if (strength > Real(1)) strength = Real(1);
  drawAlpha = TruncInt(strength * Real(255));
  DrawRings(s, 139, 195);
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
}

void DrawSide(int s) {
  currentPlayer = s;
  // Both gauge offsets are clamped at 0 so the panels move only while the gauge is shown.
  int g = TruncInt(bossGaugeSlide);
  if (g < 0) g = 0;
  int g1 = TruncInt(bossGaugeSlide - Real(1));
  if (g1 < 0) g1 = 0;

  SlidePanels(s);
  // The cap is applied before the digits are built, so the display never needs an eleventh digit.
  if (player.score[s] > ScoreCap) player.score[s] = ScoreCap;
  BuildScoreDigits(s);
  DrawScore(s, g);
  GiveExtends(s);
  DrawLabelAndStocks(s, g, g1);
  // In simple practice this return also skips ApplyBasePointRules, so base points are not worn or
  // bounded here.
  if (practiceRun != 0 && simpleMode != 0) return;  // no multiplier in simple practice
  DrawMultiplier(s);
}

}  // namespace

// Later flags override earlier ones, so with several set the extreme pair wins; with none, the
// Hard pair stands.
ExtendPair CurrentExtendThresholds() {
  if (practiceRun != 0 && simpleMode != 0) return {100000, 300000};
  ExtendPair pair{8000000, 25000000};  // Hard
  if (easyFlag != 0) pair = {3000000, 8000000};
  if (normalFlag != 0) pair = {5000000, 14000000};
  if (veryHardFlag != 0) pair = {15000000, 40000000};
  if (extremeFlag != 0) pair = {100000000, 400000000};
  return pair;
}

void ApplyBasePointRules(int s) {
  if (!IsSide(s)) return;
  Real& points = player.bulletBasePoints[s];
  // One point is lost per 30 frames of a boss fight. The 100..1000 bounds apply on every call,
  // boss or not.
  if (bossFightActive > 0 && sceneFrame % 30 == 0) points -= Real(1);
  if (points < Real(100)) points = Real(100);
  if (points > Real(1000)) points = Real(1000);
}

void DrawHud() {
  // The gauge is drawn before the side panels, which read the bossGaugeSlide it has just updated.
  if (bossGaugeTimer > 0) DrawBossGauge();
  for (int s = firstPlayer; s < firstPlayer + playerCount; ++s) {
    if (!SideActive(s)) continue;
    DrawSide(s);
  }
}
