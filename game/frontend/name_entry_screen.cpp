// The name-entry screen of the end of game: the backdrop, the run's
// statistics with their leader lines, the entered letters, the cursor sparks,
// the character grid, the time limit with its ring of ticks and the scan
// stripe.
#include <algorithm>

#include "game/core/assets.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/game_state.h"
#include "game/engine/enemy_types.h"
#include "game/engine/scene_state.h"
#include "game/engine/scoring.h"
#include "game/frontend/end_of_game.h"
#include "game/frontend/frontend_state.h"
#include "kit/kit.h"

// Spark state for each side. ClearNameSparks zeroes it, and MoveSparks reseeds the circle and
// trail points on frame 1021.
NameSparkTable nameSparks = {};

// Value-initialising sets every square age to 0, which marks every slot free.
void ClearNameSparks() { nameSparks = NameSparkTable{}; }

namespace {

// The centre of grid cell (x, y) on the screen.
Real CellCentreX(int x, int y) { return Real(169 + 37 * x) + Real(2.7) * Real(y); }
// The grid slants. Each row down shifts x right by 2.7, and each column right lifts y by 2. For
// example, cell (3, 1) centres at (282.7, 391).
Real CellCentreY(int x, int y) { return Real(347 + 50 * y - 2 * x); }

// v mod period folded at half the period: 0 up to half, then back down.
int Folded(int v, int period) {
  // This gives a triangle wave. With period 500, v rises 0 to 250 and falls back; v 400 gives 100.
  const int m = v % period;
  return m <= period / 2 ? m : period - m;
}

// On even frames head k of side s drops a small square into the first free
// of the side's slots, near the head, flying off a quarter turn before the
// head's angle. Its offsets, speed and angle are hashes of the slot and the
// frame.
void DropSparkSquare(int s, int k, int f, Real headAngle) {
  NameSparkTable& n = nameSparks;
  for (int q = 0; q < NameSparkSquareCount; ++q) {
    if (n.squareAge[s][q] > 0) continue;
    // h % 25, h / 25 % 25 and h / 625 % 25 give the x offset, y offset and speed step, each 0 to
    // 24. h / 5 % 25 overlaps them to give the angle step. Offsets span -12 to 12 pixels, speed
    // spans 1.2 to 3.0, and the angle spreads up to 0.3 pi either side.
    const int h = (q * 7919 + f * 131 + k * 31 + s * 17) % 15625;
    n.squareAge[s][q] = 1;
    n.squareX[s][q] = n.pointX[s][k][0] + Real(h % 25 - 12);
    n.squareY[s][q] = n.pointY[s][k][0] + Real(h / 25 % 25 - 12);
    n.squareSpeed[s][q] = Real(1.2) + Real(0.075) * Real(h / 625 % 25);
    n.squareAngle[s][q] = headAngle - kPi / Real(2) + Real(h / 5 % 25 - 12) * Real(0.0125) * Real(2) * kPi;
    // Only the first free slot is filled. If every slot is busy, no square drops this frame.
    return;
  }
}

// The cursor sparks of side s: the circle follows the cursor cell, its three
// heads and their trailing copies ease toward their places, and the heads drop
// small squares on even frames.
void MoveSparks(int s, int f) {
  NameSparkTable& n = nameSparks;
  const NameEntryState& e = nameEntry[s];
  const int cx = e.cursor % 10;
  const int cy = e.cursor / 10;
  // On the first spark frame the circle starts at cell (s, 0), and below every trail point snaps
  // to its target. This keeps stale positions from easing in.
  if (f == 1021) {
    n.centreX[s] = CellCentreX(s, 0);
    n.centreY[s] = CellCentreY(s, 0);
  }
  // The circle closes two thirds of the gap each frame, so it nearly reaches a new cell within a
  // few frames.
  n.centreX[s] = n.centreX[s] + (CellCentreX(cx, cy) - n.centreX[s]) * Real(2) / Real(3);
  n.centreY[s] = n.centreY[s] + (CellCentreY(cx, cy) - n.centreY[s]) * Real(2) / Real(3);
  // Before frame 1040 the ellipse is widened by 2 pixels per remaining frame; at 1021 that is 38.
  // Folded adds 0 to 16 across and 0 to 8 down, and done grows both.
  const int early = 2 * (f < 1040 ? 1040 - f : 0);
  const Real across = Real(25 + Folded(f, 500) / 15 + e.done + early);
  const Real down = Real(25 + Folded(f, 320) / 20 + e.done + early);
  for (int k = 0; k < NameSparkCount; ++k) {
    // The heads are 2.094 radians apart and turn 0.07 radians per frame. Side 1 is offset by
    // 1.047.
    const Real head = Real(2.094) * Real(k) + Real(0.07) * Real(f) + Real(1.047) * Real(s);
    Real targetX[NameSparkTrail];
    Real targetY[NameSparkTrail];
    for (int j = 0; j < NameSparkTrail; ++j) {
      // Before frame 1030 each trail copy sits on the ellipse 0.22 radians behind the one before.
      // After that only the head follows the ellipse, and each copy chases where the point ahead
      // stood last frame, because the targets are taken before the update loop.
      if (j == 0 || f < 1030) {
        const Real a = head - Real(0.22) * Real(j);
        targetX[j] = n.centreX[s] + across * Cos(a);
        targetY[j] = n.centreY[s] + down * Sin(a);
      } else {
        targetX[j] = n.pointX[s][k][j - 1];
        targetY[j] = n.pointY[s][k][j - 1];
      }
    }
    for (int j = 0; j < NameSparkTrail; ++j) {
      Real& x = n.pointX[s][k][j];
      Real& y = n.pointY[s][k][j];
      if (f == 1021) {
        x = targetX[j];
        y = targetY[j];
      }
      // Each point moves a third of the way to its target per frame.
      x = x + (targetX[j] - x) / Real(3);
      y = y + (targetY[j] - y) / Real(3);
    }
    // Squares drop only on even frames. The head's angle is passed so each square flies off a
    // quarter turn behind it.
    if (f % 2 == 0) DropSparkSquare(s, k, f, head);
  }
}

void DrawSparks(int s, int f) {
  const NameSparkTable& n = nameSparks;
  const int done = nameEntry[s].done;
  // The source cell steps through three 16-pixel frames of the colour-square strip, and side 1
  // starts six frames further on.
  const int cell = 50 + 16 * (f % 3 + 6 * s);
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  for (int q = 0; q < NameSparkSquareCount; ++q) {
    if (n.squareAge[s][q] <= 0) continue;
    // Squares shrink linearly from 4 pixels to 0 over their life.
    const Real size = Real(4) * Real(NameSparkSquareLife - n.squareAge[s][q]) / Real(NameSparkSquareLife);
    // Alpha falls as done grows and is clamped at 0. It is 76 at done 0 and reaches 0 at done 30.
    drawAlpha = std::max(TruncInt((Real(0.3) - Real(0.01) * Real(done)) * Real(255)), 0);
    DrawSpriteRotatedScaled(n.squareX[s][q] - size / Real(2), n.squareY[s][q] - size / Real(2), n.squareAngle[s][q],
                            colorsquareImage, cell, 20, cell + 12, 32, size, size);
  }
  drawBlendCode = Alpha;
  Real meanX = Real(0);
  Real meanY = Real(0);
  for (int k = 0; k < NameSparkCount; ++k) {
    const Real head = Real(2.094) * Real(k) + Real(0.07) * Real(f) + Real(1.047) * Real(s);
    // Copies are drawn from the last to the head so the head lands on top. Copy j is 15 - 2j
    // pixels wide.
    for (int j = NameSparkTrail - 1; j >= 0; --j) {
      const Real size = Real(15 - 2 * j);
      // The head at done 0 gets 0.225, about 57 of 255. Each copy is 0.03 fainter, and any copy
      // whose alpha has reached 0 is skipped.
      const Real alpha = Real(0.3) * (Real(0.75) - Real(0.1) * Real(j)) - Real(0.01) * Real(done);
      drawAlpha = std::max(TruncInt(alpha * Real(255)), 0);
      if (drawAlpha == 0) continue;
      const Real angle = Real(3) * (head - Real(0.22) * Real(j)) + Real(2 * j);
      DrawSpriteRotatedScaled(n.pointX[s][k][j] - size / Real(2), n.pointY[s][k][j] - size / Real(2), angle,
                              colorsquareImage, cell, 20, cell + 12, 32, size, size);
    }
    meanX = meanX + n.pointX[s][k][0];
    meanY = meanY + n.pointY[s][k][0];
  }
  // The ring on the mean of the three heads.
  const Real ring = std::max(Real(44) - Real(0.8) * Real(done), Real(0));
  drawAlpha = std::max(TruncInt((Real(0.48) - Real(0.021) * Real(done)) * Real(255)), 0);
  // The ring shrinks by 0.8 per unit of done and would vanish at done 55. Its alpha reaches 0 from
  // done 23, so the ring is skipped from then on.
  if (ring > Real(0) && drawAlpha > 0) {
    // The ring's source column depends on the side, and its row cycles with f % 3.
    const int sx = 883 + 45 * s;
    const int sy = 123 + 45 * (f % 3);
    DrawSpriteRotatedScaled(meanX / Real(3) - ring / Real(2), meanY / Real(3) - ring / Real(2), Real(-0.02) * Real(f),
                            selWordImage, sx, sy, sx + 41, sy + 41, ring, ring);
  }
}

// The small squares of side s: each flies on, slowing, for its life.
void MoveSparkSquares(int s) {
  NameSparkTable& n = nameSparks;
  for (int q = 0; q < NameSparkSquareCount; ++q) {
    int& age = n.squareAge[s][q];
    if (age <= 0) continue;
    // Each square moves by its speed along its angle, and its speed then decays 5% per frame. The
    // age wraps to 0 at NameSparkSquareLife, which frees the slot.
    n.squareX[s][q] = n.squareX[s][q] + n.squareSpeed[s][q] * Cos(n.squareAngle[s][q]);
    n.squareY[s][q] = n.squareY[s][q] + n.squareSpeed[s][q] * Sin(n.squareAngle[s][q]);
    n.squareSpeed[s][q] = n.squareSpeed[s][q] * Real(0.95);
    age += 1;
    if (age >= NameSparkSquareLife) age = 0;
  }
}

void DrawCursorSparks(int f) {
  // Squares move before the sparks drop new ones. This frame's new squares are therefore drawn at
  // their start, at age 1.
  for (int s = NameSideBegin(); s < NameSideEnd(); ++s) {
    MoveSparkSquares(s);
    MoveSparks(s, f);
    DrawSparks(s, f);
  }
}

// One tick of the ring around the time limit: m of 32, turned by m / 32 of a
// full turn about (320, 77).
void DrawTick(int m, Real alpha, int blend) {
  // Ticks 0, 8, 16 and 24 use a different source column from the rest.
  const int sx = m % 8 == 0 ? 495 : 506;
  drawBlendCode = blend;
  drawAlpha = TruncInt(alpha * Real(255));
  // The top-left is offset by half the 4.8 x 83.2 size, which puts the sprite's centre at (320,
  // 77).
  DrawSpriteRotatedScaled(Real(320) - Real(2.4), Real(77) - Real(41.6), Real(2) * kPi * Real(m) / Real(32), serif2Image,
                          sx, 1, sx + 6, 105, Real(4.8), Real(83.2));
}

// The brightness b of tick m with the bright spot at g (0..99).
Real TickBrightness(int m, int g) {
  // Distance is measured on a loop of 320 units: tick m sits at 10m and the spot at 3.2g. The
  // shifts of -100 and +100 in g, which are 320 units, let the spot wrap across 0.
  int best = -1;
  for (int shift : {0, -100, 100}) {
    const int d = 10 * m - 32 * (g + shift) / 10;
    const int d2 = d * d;
    if (d2 < 2000 && (best < 0 || d2 < best)) best = d2;
  }
  // Brightness falls from 1 to 0 within a squared distance of 2000. For example, with g 50 the
  // spot is at 160, so tick 16 gets 1 and tick 12 (d2 1600) gets 0.2.
  return best < 0 ? Real(0) : Real(2000 - best) * Real(0.0005);
}

// The remaining count T, its three layers, and the ring of 32 ticks.
void DrawTimeLimit(int f) {
  // The count starts at 30 on frame 1040 and drops by one every 100 frames. q is the frame within
  // the current count.
  const int t = 30 - (f - 1040) / 100;
  const int q = (f - 1040) % 100;
  // The digit fades in over q 0 to 54 and out from q 60. For example, q 59 clamps to 1 and q 80
  // gives 0.525.
  Real a = q < 60 ? Real(q) / Real(54) : Real(100 - q) * Real(0.02625);
  if (a > Real(1)) a = Real(1);
  const int tens = t >= 10 ? 1 : 0;
  KitSetTextureFilter(KitFilterBilinear);
  // A count of 10 or more draws two layers, the tens at l 0 and the units at l 1. Below 10 only
  // the units are drawn.
  for (int l = 1 - tens; l < 2; ++l) {
    const int d = l == 0 ? t / 10 : t % 10;
    // x starts from a base, then takes small per-digit nudges. For example, a lone digit lands at
    // 3 - 16 + 317 + 1 = 305.
    Real x = Real(3 - 3 * tens) + Real(0.8) * Real(39 * l - 59) + Real(22 * tens + 317);
    if (tens && (t / 10 == 2 || t / 10 == 3)) x -= Real(1);
    if (tens && t / 10 == 1) x -= Real(6);
    if (!tens) x += Real(1);
    if (l == 0 && d == 1) x += Real(1);
    drawBlendCode = Alpha;
    drawAlpha = TruncInt(Real(135.15) * a);
    const Real s = Real(1.6);
    DrawSpriteRectStretched(x + Real(14) - Real(10) * s, Real(77) - Real(12) * s, nameentry2Image, 21 * d + 1, 2,
                            21 * d + 21, 26, Real(20) * s, Real(24) * s);
    drawBlendCode = Additive;
    // Two additive copies, scaled 1.68 and 1.76 against the base 1.6 and fainter, give the digit a
    // glow.
    const Real glows[2][2] = {{Real(38.25), Real(1.68)}, {Real(20.4), Real(1.76)}};
    for (const auto& glow : glows) {
      drawAlpha = TruncInt(glow[0] * a);
      DrawSpriteRectStretched(x + Real(14) - Real(11) * glow[1], Real(77) - Real(12) * glow[1], nameentry2Image,
                              21 * d + 1, 2, 21 * d + 21, 26, Real(22) * glow[1], Real(24) * glow[1]);
    }
  }
  // The bright spot goes once round the ring per count, starting 79 steps along.
  const int g = (q + 79) % 100;
  // The ring fades in over the first 60 frames of the limit and then stays full.
  Real shown = Real(f - 1040) / Real(60);
  if (shown > Real(1)) shown = Real(1);
  for (int m = 0; m < 32; ++m) {
    const Real alpha = (Real(0.4) * a + Real(0.6)) * (Real(0.48) * TickBrightness(m, g) + Real(0.23)) * shown;
    // Each tick is drawn twice at the same alpha, once alpha-blended and once additive.
    DrawTick(m, alpha, Alpha);
    DrawTick(m, alpha, Additive);
  }
}

// The name row moves down 5 pixels per player: 238 for one player and 243 for two.
int NameY() { return (10 * playerCount + 467) / 2; }

void DrawGridCell(Real x, Real y, int code, Real w, Real h, int alpha) {
  // code keeps the grid column in its units digit and the row in its tens, the same layout as the
  // cursor.
  const int c = code % 10;
  const int r = code / 10;
  drawBlendCode = Multiply;
  drawAlpha = alpha;
  DrawSpriteRectStretched(x, y, nameentryImage, 43 * c + 1, 39 * r + 118, 43 * c + 42, 39 * r + 155, w, h);
}

void DrawStatisticsRow(int r, int64_t value) {
  const int o = r == 0 ? 17 : 0;
  // Digits are counted against 10 up to 10^10, so a value gets 1 to 11 digits. For example, 12345
  // gives 5.
  int digits = 1;
  int64_t power = 10;
  for (int k = 1; k <= 10; ++k, power *= 10) {
    if (value >= power) digits += 1;
  }
  // Rows are 23.62 apart, and rows 3 and later are raised 3 pixels.
  const Real y = Real(44) + Real(23.62) * Real(r) - Real(3 * (r / 3));
  int64_t v = value;
  drawBlendCode = Multiply;
  drawAlpha = 255;
  // Digits are drawn from the lowest, each 9 pixels left of the last. After every third digit
  // there is an extra 5-pixel gap and a separator sprite.
  for (int l = 0; l < digits; ++l) {
    const int d = static_cast<int>(v % 10);
    v /= 10;
    DrawSpriteRectBlended(Real(495 - 9 * l - 5 * (l / 3) - o), y, nameentryImage, 11 * d + 2, 2, 11 * d + 12, 19);
    if (l > 0 && l % 3 == 0) {
      DrawSpriteRectBlended(Real(505 - 5 * (l / 3) - 9 * l - o), y + Real(1), nameentryImage, 112, 2, 122, 19);
    }
  }
  // Row 0 gets an extra mark at x 490, and its digits sit 17 pixels further left to make room.
  if (r == 0) DrawSpriteRectBlended(Real(490), Real(43), nameentryImage, 122, 1, 139, 18);
  // The leader line of rows 0 to 2, from x 183 up to the number.
  if (r <= 2) {
    // The line ends where the number starts, allowing 10 pixels per digit and 7 per separator. For
    // example, 5 digits make w 57, so on row 1 the line runs 260 pixels from 183.
    const int w = 10 * digits + 7 * ((digits - 1) / 3);
    drawBlendCode = Alpha;
    drawAlpha = 204;
    DrawSpriteRectStretched(Real(183), Real(52) + Real(23.62) * Real(r), fulllockImage, 442, 2, 451, 6,
                            Real(317 - w - o), Real(1));
  }
}

}  // namespace

void DrawNameEntryScreen() {
  const int f = sceneFrame;
  const int y = NameY();
  // Blend and brightness are reset first; each helper below sets drawBlendCode and drawAlpha per
  // sprite.
  KitSetBlendMode(KitBlendNone, 0);
  KitSetDrawBrightness(255, 255, 255);
  DrawSpriteRect(40, 0, nameBackImage, 0, 0, 560, 480);
  // Statistics: destroyed percentage, firepower, best scores.
  DrawStatisticsRow(0, enemyKillCount);
  DrawStatisticsRow(1, firepowerTally);
  // One best-score row is drawn per player, indexed from firstPlayer.
  for (int r = 2; r < playerCount + 2; ++r) DrawStatisticsRow(r, bestGameScore[firstPlayer + r - 2]);
  // Ending caption and name label.
  drawBlendCode = Multiply;
  drawAlpha = 255;
  // endingClass selects the caption strip, 22 pixels per class.
  const int cy = 27 + 22 * endingClass;
  DrawSpriteRectBlended(Real(126), Real(10 * playerCount + 110), nameentryImage, 6, cy, 336, cy + 16);
  DrawSpriteRectBlended(Real(93), Real(y + 7), nameentryImage, 343, 64, 443, 88);
  KitSetTextureFilter(KitFilterBilinear);
  if (f >= 1021) {
    for (int s = NameSideBegin(); s < NameSideEnd(); ++s) {
      const NameEntryState& e = nameEntry[s];
      for (int k = 0; k < 3; ++k) {
        if (e.letters[k] < 30) {
          DrawGridCell(Real(200 + 155 * s + 36 * k), Real(y), e.letters[k], Real(36.9), Real(33.3), 204);
        }
      }
      // While a side is still entering, its next slot shows an animated underline and the letter
      // under its cursor.
      if (!e.done && e.length < 3) {
        KitSetTextureFilter(KitFilterNearest);
        drawBlendCode = Alpha;
        drawAlpha = 255;
        const int sx = 376 + 17 * (f % 3);
        DrawSpriteRectStretched(Real(200 + 155 * s + 36 * e.length), Real(y + 26), fulllockImage, sx, 79 + 25 * s,
                                sx + 15, 84 + 25 * s, Real(37), Real(11));
        KitSetTextureFilter(KitFilterBilinear);
        DrawGridCell(Real(200 + 155 * s + 36 * e.length), Real(y), e.cursor, Real(36.9), Real(33.3), 255);
      }
    }
  }
  if (f >= 1021) DrawCursorSparks(f);
  // The character grid.
  for (int c = 0; c < NameGridCellCount; ++c) {
    // From frame 1020 a cell grows by 0.08 per frame, up to about 1.3, while an unfinished side's
    // cursor is on it. Otherwise it shrinks back toward 1.
    if (f >= 1020) {
      int under = 0;
      for (int s = NameSideBegin(); s < NameSideEnd(); ++s) {
        if (!nameEntry[s].done && nameEntry[s].cursor == c) under = 1;
      }
      if (under && cellScale[c] < Real(1.3)) cellScale[c] += Real(0.08);
      if (!under && cellScale[c] > Real(1)) cellScale[c] -= Real(0.08);
    }
    const int gx = c % 10;
    const int gy = c / 10;
    const Real w = Real(33.62) * cellScale[c];
    const Real h = Real(30.34) * cellScale[c];
    // This is the same slant as CellCentreX, but 2 pixels further left.
    const Real cx = Real(167 + 37 * gx) + Real(2.7) * Real(gy);
    const Real ccy = Real(347 + 50 * gy - 2 * gx);
    drawBlendCode = Multiply;
    drawAlpha = 255;
    DrawSpriteRotatedScaled(cx - w / Real(2), ccy - h / Real(2), Real(-0.047), nameentryImage, 43 * gx + 1,
                            39 * gy + 118, 43 * gx + 42, 39 * gy + 155, w, h);
  }
  // Cursor pointers.
  if (f >= 1021) {
    KitSetTextureFilter(KitFilterNearest);
    for (int s = NameSideBegin(); s < NameSideEnd(); ++s) {
      if (nameEntry[s].done) continue;
      const int gx = nameEntry[s].cursor % 10;
      const int gy = nameEntry[s].cursor / 10;
      drawBlendCode = Alpha;
      drawAlpha = 255;
      const int sx = 376 + 17 * (f % 3);
      // The pointer sits below-left of the cursor's cell. Side 1's is 2 pixels lower and uses a
      // sprite row 25 pixels down.
      DrawSpriteRectBlended(Real(160 + 37 * gx) + Real(2.7) * Real(gy), Real(365 + 50 * gy + 2 * s - 2 * gx),
                            fulllockImage, sx, 66 + 25 * s, sx + 15, 77 + 25 * s);
    }
  }
  // The limit shows on frames 1040 to 4139, which is counts 30 down to 0, and only while
  // sceneAuxCounter is 0.
  if (f >= 1040 && f <= 4139 && sceneAuxCounter == 0) DrawTimeLimit(f);
  // Scan stripe.
  const int q = (f - 1000) % 600;
  // The stripe sweeps down from y -60 once every 600 frames. It is drawn for the first 540 frames
  // of each cycle and hidden for the rest.
  if (q < 540) {
    drawBlendCode = Alpha;
    drawAlpha = 15;
    DrawSpriteRectStretched(Real(40), Real(q - 60), nameentryImage, 432, 117, 485, 165, Real(560), Real(60));
  }
  // Leaves the blend mode reset for whatever draws next.
  KitSetBlendMode(KitBlendNone, 0);
}
