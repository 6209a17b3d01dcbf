// The title menu: five rows sliding in at the right, a sparkling cursor, and
// the chosen row's action.
#include <algorithm>

#include "game/core/assets.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/game_state.h"
#include "game/core/input.h"
#include "game/core/real.h"
#include "game/core/shake.h"
#include "game/core/upcalls.h"
#include "game/engine/scene_state.h"
#include "game/frontend/frontend_state.h"
#include "game/frontend/scenes.h"
#include "game/frontend/title_parts.h"
#include "game/frontend/title_state.h"
#include "kit/kit.h"

namespace {

// Width in pixels of each row's label in tex001Image. DrawRows uses it both as the source width
// and to decide how far the plate and label slide left as the row's glow rises.
constexpr int LabelWidth[TitleMenuRowCount] = {139, 166, 147, 118, 76};
// How far each row's band moves left per glow level. For example, row 1 at full glow 13 sits at
// 549 - 13 * 8.1 = 443.7, truncated to 443.
const Real BandStep[TitleMenuRowCount] = {Real(5.5), Real(8.1), Real(7.2), Real(5.0), Real(2.5)};
// The x the cursor head eases toward for each row. The matching y is 168 + 44 * row.
constexpr int CursorTargetX[TitleMenuRowCount] = {576, 560, 570, 582, 595};
// Sparks fill cursorTrail entries 20..59, and 20 + 40 ends exactly at CursorTrailCapacity.
constexpr int SparkFirst = 20;
constexpr int SparkCount = 40;
// Cell indices wrap at this count. A cell is a 5-pixel-wide strip of colorsquareImage, so 102
// cells span source x 0..510.
constexpr int ColourCells = 102;

const Real TwoPi = Real(6.283185307179586);

// The horizontal offset of row r while it slides in on menu frame f.
int EntranceOffset(int r, int f) {
  // Row r finishes sliding on frame h, and the offset shrinks quadratically until then. Row 0 on
  // frame 1: (29 * 29) * 124 / 900 = 115. Row 4 on frame 1: (49 * 49) * 124 / 900 = 330. Later
  // rows therefore start further right and arrive later.
  const int h = 30 + 5 * r;
  return f < h ? (h - f) * (h - f) * 124 / 900 : 0;
}

// A triangle wave between 0 and period / 2. For example, Fold(50, 80) folds 50 back to 30.
int Fold(int value, int period) {
  const int v = value % period;
  return v >= period / 2 ? period - v : v;
}

void DrawColourCell(Real x, Real y, Real angle, int cell, Real size) {
  // Takes source cell `cell` (x 5 * cell .. 5 * cell + 5, y 11..16) and scales it by size on both
  // axes. Callers shift x and y back by half of size.
  DrawSpriteRotatedScaled(x, y, angle, colorsquareImage, 5 * cell, 11, 5 * cell + 5, 16, size, size);
}

void DrawBands(int f, int s[TitleMenuRowCount]) {
  for (int r = 0; r < TitleMenuRowCount; ++r) {
    // When the menu is entered, the cursor row starts fully lit instead of glowing up from its old
    // level.
    if (f == 1 && r == titleMenuCursor) menuRowGlow[r] = 13;
    // Each frame the cursor row's glow rises one step toward 13, and every other row's glow falls
    // one step toward 0.
    menuRowGlow[r] = std::clamp(menuRowGlow[r] + (r == titleMenuCursor ? 1 : -1), 0, 13);
    const int v = TruncInt(Real(549) - Real(menuRowGlow[r]) * BandStep[r] + Real(s[r]));
    KitSetTextureFilter(KitFilterNearest);
    KitSetBlendMode(KitBlendMultiply, 255);
    // The band is drawn with multiply blending, so drawing the cursor row twice darkens it
    // further.
    const int draws = r == titleMenuCursor ? 2 : 1;
    for (int d = 0; d < draws; ++d) {
      KitDrawImageRectStretched(v, 151 + 44 * r, v + 356, 186 + 44 * r, 0, 0, 512, 64, tex003Image, 1);
    }
  }
}

// Starts the first free spark at a tip.
void SpawnSpark(int f, Real tipX, Real tipY, Real tipAngle, int tipCell) {
  for (int i = 0; i < SparkCount; ++i) {
    const int e = SparkFirst + i;
    if (cursorTrail.age[e] != 0) continue;
    cursorTrail.age[e] = 1;
    // The offsets come from integer division by 100, so they are whole pixels from -12 to +11
    // around the tip. Speed runs from 1.2 to 2.99.
    cursorTrail.x[e] = tipX - Real(12) + Real(((((f % 34) + 21) * i + f % 356) % 2400) / 100);
    cursorTrail.y[e] = tipY - Real(12) + Real(((((f % 235) + 156) * i + f % 26) % 2400) / 100);
    cursorTrail.speed[e] = Real((((f % 12) + 2466) * i + f % 562) % 180) * Real(0.01) + Real(1.2);
    cursorTrail.cell[e] = tipCell;
    const int spread = ((((f % 125) + 626) * i + f % 126) % 2400) / 100 - 12;
    // Sparks head a quarter turn behind the tip's angle, spread by up to 12 steps of 2π / 80 on
    // either side. If all 40 slots are busy, no spark starts.
    cursorTrail.angle[e] = (tipAngle - kPi / Real(2)) + Real(spread) * TwoPi * Real(0.0125);
    return;
  }
}

void DrawCursor(int f) {
  drawBlendCode = Alpha;
  KitSetTextureFilter(KitFilterBilinear);
  const int cursor = titleMenuCursor;
  const Real tx = Real(CursorTargetX[cursor]);
  const Real ty = Real(168 + 44 * cursor);
  // On the first frame every entry collapses onto the target and every spark is freed.
  if (f == 1) {
    for (int e = 0; e < CursorTrailCapacity; ++e) {
      cursorTrail.x[e] = tx;
      cursorTrail.y[e] = ty;
      cursorTrail.age[e] = 0;
    }
  }
  // The head covers 1/6 of the remaining distance to the target each frame.
  cursorTrail.x[0] = (Real(5) * cursorTrail.x[0] + tx) / Real(6);
  cursorTrail.y[0] = (Real(5) * cursorTrail.y[0] + ty) / Real(6);
  const Real headX = cursorTrail.x[0];
  const Real headY = cursorTrail.y[0];

  const int a500 = Fold(f, 500);
  const int b320 = Fold(f, 320);
  // The radius starts at 30 + 2 * 39 = 108 on frame 1 and shrinks to 30 by frame 40. Once a row is
  // confirmed, sceneAuxCounter widens it again by 2 per frame.
  const int radius = 30 + 2 * (sceneAuxCounter + std::max(40 - f, 0));
  // Opacity is 0 before frame 3, ramps up toward 0.26 until frame 19, and is 0.3 from frame 20.
  Real opacity = Real(0.3);
  if (f < 3) {
    opacity = Real(0);
  } else if (f < 20) {
    opacity = Real(f - 3) * Real(0.26) / Real(17);
  }

  for (int a = 0; a < 3; ++a) {
    // Elements are drawn from j = 4 down to the tip, so the tip lands on top. A following element
    // reads element e - 1 before that element moves this frame.
    for (int j = 4; j >= 0; --j) {
      const int e = 5 * a + 1 + j;
      // The three arms are 120° apart and spin 0.07 rad per frame.
      Real angle = Real(2.094) * Real(a) + Real(0.07) * Real(f);
      // Before frame 30 each element orbits on its own angle, lagging 0.22 rad per step. From
      // frame 30 on, elements chase the one ahead of them and form a trail.
      if (j > 0 && f < 30) angle = angle - Real(0.22) * Real(j);
      // a500 / 15 (0..16) and b320 / 20 (0..8) make the orbit breathe unevenly in x and y.
      const Real orbitX = (Real(a500 / 15) + Real(radius)) * Cos(angle) + headX;
      const Real orbitY = (Real(b320 / 20) + Real(radius)) * Sin(angle) + headY;
      Real targetX = orbitX;
      Real targetY = orbitY;
      if (j > 0 && f >= 30) {
        targetX = cursorTrail.x[e - 1];
        targetY = cursorTrail.y[e - 1];
      }
      cursorTrail.x[e] = (Real(2) * cursorTrail.x[e] + targetX) / Real(3);
      cursorTrail.y[e] = (Real(2) * cursorTrail.y[e] + targetY) / Real(3);

      // Size runs from 15 at the tip down to 7 for j = 4.
      const int q = 15 - 2 * j;
      // Arms are offset by 34 cells, a third of the strip. Colours advance one cell every 3
      // frames.
      const int cell = (34 * a + 12 * j + f / 3) % ColourCells;
      drawAlpha = TruncInt((Real(0.72) - Real(0.1) * Real(j)) * opacity * Real(255));
      DrawColourCell(cursorTrail.x[e] - Real(q / 2), cursorTrail.y[e] - Real(q / 2),
                     Real(3) * angle + Real(2 * j), cell, Real(q));

      if (j != 0) continue;
      if (a == 0) {
        // Entries 1, 6 and 11 are the three tips, so their mean is the centre of the cursor.
        const Real meanX = (cursorTrail.x[1] + cursorTrail.x[6] + cursorTrail.x[11]) / Real(3);
        const Real meanY = (cursorTrail.y[1] + cursorTrail.y[6] + cursorTrail.y[11]) / Real(3);
        drawAlpha = TruncInt(opacity * Real(193.8));
        DrawColourCell(meanX - Real(21), meanY - Real(21), Real(-0.02) * Real(f), cell, Real(42));
      }
      // On every even frame each tip starts one spark, which is up to 3 sparks every two frames.
      if (f % 2 == 0) SpawnSpark(f, cursorTrail.x[e], cursorTrail.y[e], angle, cell);
    }
  }
}

void DrawSparks(int f) {
  drawBlendCode = Additive;
  Real factor = Real(0.5);
  if (f < 3) {
    factor = Real(0);
  } else if (f < 20) {
    factor = Real(f - 3) * Real(0.5) / Real(17);
  }
  for (int i = 0; i < SparkCount; ++i) {
    const int e = SparkFirst + i;
    // Age 0 marks a free slot.
    if (cursorTrail.age[e] <= 0) continue;
    cursorTrail.age[e] += 1;
    cursorTrail.x[e] += Cos(cursorTrail.angle[e]) * cursorTrail.speed[e];
    cursorTrail.y[e] += Sin(cursorTrail.angle[e]) * cursorTrail.speed[e];
    cursorTrail.speed[e] *= Real(0.95);
    const int age = cursorTrail.age[e];
    // The first drawn age is 2, which gives size 22 / 6 = 3. At age 24 the size reaches 0 and the
    // slot is freed.
    const int q = (24 - age) / 6;
    const int cell = (cursorTrail.cell[e] + age / 3) % ColourCells;
    drawAlpha = TruncInt(factor * Real(178.5));
    DrawColourCell(cursorTrail.x[e] - Real(q / 2), cursorTrail.y[e] - Real(q / 2),
                   Real(0.9) * Real(f) + Real(0.3) * Real(i), cell, Real(q));
    if (age >= 24) cursorTrail.age[e] = 0;
  }
}

void DrawRows(int f, int s[TitleMenuRowCount]) {
  // A pulse from 0 to 40 over 80 frames. At its peak the additive copy of the label reaches alpha
  // 89.
  const int pulse = Fold(f, 80);
  for (int r = 0; r < TitleMenuRowCount; ++r) {
    const int g = menuRowGlow[r];
    const int w = LabelWidth[r];
    KitSetTextureFilter(KitFilterBilinear);
    drawBlendCode = Additive;
    drawAlpha = 255;
    // At glow 13 the plate moves left by w + 7. For row 0 that puts it at 640 - 146 = 494, plus
    // the entrance offset.
    const int plateX = 640 - g * (w + 7) / 13 + s[r];
    DrawSpriteRectBlended(Real(plateX), Real(151 + 44 * r), tex002Image, 2, 5 + 48 * r, 2 + 179, 5 + 48 * r + 36);

    KitSetTextureFilter(KitFilterNearest);
    drawBlendCode = Alpha;
    // Label alpha is 0.09 + 0.07 * glow of 255: 22 when unlit and 255 at glow 13.
    drawAlpha = TruncInt((Real(0.09) + Real(0.07) * Real(g)) * Real(255));
    // While a row slides in, its alpha comes from the offset instead. An offset of 115 gives 20,
    // and offsets of 125 or more give 0.
    if (s[r] > 0) drawAlpha = std::max(TruncInt((Real(1) - Real(0.008) * Real(s[r])) * Real(255)), 0);
    // After a confirmation every label blinks, spending 4 of every 8 counts at alpha 76.
    if (sceneAuxCounter > 0 && sceneAuxCounter % 8 < 4) drawAlpha = 76;
    const int labelX = 646 - g * (w + 6) / 13 + s[r];
    const int labelY = 158 + 44 * r;
    DrawSpriteRectBlended(Real(labelX), Real(labelY), tex001Image, 2, 2 + 25 * r, 2 + w, 2 + 25 * r + 23);

    drawBlendCode = Additive;
    drawAlpha = TruncInt(Real(pulse) * Real(0.025) * Real(89.25));
    DrawSpriteRectBlended(Real(labelX), Real(labelY), tex001Image, 2, 2 + 25 * r, 2 + w, 2 + 25 * r + 23);
  }
}

void ReadMenuKeys(int f) {
  KitSetTextureFilter(KitFilterBilinear);
  const KeyboardState& k = keyboardState;
  // A key or button counts only on the first frame of its press, from either pad or the keyboard.
  const int up = IsPress(padState[0].upFrames) | IsPress(padState[1].upFrames) | IsPress(k.upFrames);
  const int down = IsPress(padState[0].downFrames) | IsPress(padState[1].downFrames) | IsPress(k.downFrames);
  const int confirm = IsPress(k.enterFrames) | IsPress(k.zFrames) | IsPress(padState[0].actionFrames[ShotAction]) |
                      IsPress(padState[1].actionFrames[ShotAction]);
  // No input is taken in the first frames of the menu or once a row has been confirmed.
  if (up && f > 12 && sceneAuxCounter == 0) {
    titleMenuCursor -= 1;
    // The sound plays only if the move stayed in range. Moving up from row 0 gives -1, which makes
    // no sound and is clamped back below.
    if (titleMenuCursor >= 0) PlayMenuSound(1);
  }
  if (down && f > 16 && sceneAuxCounter == 0) {
    titleMenuCursor += 1;
    if (titleMenuCursor <= TitleExit) PlayMenuSound(1);
  }
  titleMenuCursor = std::clamp(titleMenuCursor, 0, TitleMenuRowCount - 1);
  if (confirm && f > 12 && sceneAuxCounter == 0) {
    // Setting the counter to 1 makes RunTitleMenu start the chosen row's action on this same
    // frame. Arcade plays no sound 17 here.
    sceneAuxCounter = 1;
    if (titleMenuCursor != TitleArcade) PlayMenuSound(17);
  }
}

void LeaveTo(int mode) {
  // The mode is set last, after the game and object tables are reset. The scene counters are
  // zeroed so the next scene starts from frame 0.
  ResetNewGame();
  ResetObjectTables();
  sceneFrame = 0;
  sceneSubFrame = 0;
  gameMode = mode;
}

void RunChosenRow() {
  // Runs every frame once a row is confirmed. sceneAuxCounter counts those frames.
  switch (titleMenuCursor) {
    case TitleArcade:
      // Arcade hands over at once, with no fade and without LeaveTo's resets.
      sceneFrame = 0;
      sceneSubFrame = 0;
      frontEndFrame = 0;
      gameMode = StartScreen;
      break;
    case TitlePractice:
    case TitleRecords:
    case TitleOptions: {
      // The fade to black reaches full alpha 255 at count 30, and the mode changes on that same
      // count.
      DrawScreenLayer(fadeBlackImage, KitBlendAlpha, sceneAuxCounter * 255 / 30);
      if (sceneAuxCounter == 30) {
        const int modes[3] = {PracticeMenu, Records, Options};
        // Subtracting TitlePractice maps the three rows to indexes 0..2 of modes.
        LeaveTo(modes[titleMenuCursor - TitlePractice]);
      }
      break;
    }
    default:
      // Exit fades over 50 counts and then only raises quitRequested.
      DrawScreenLayer(fadeBlackImage, KitBlendAlpha, sceneAuxCounter * 255 / 50);
      if (sceneAuxCounter == 50) quitRequested = 1;
      break;
  }
  sceneAuxCounter += 1;
}

}  // namespace

void RunTitleMenu() {
  // At most two pads are read.
  padCount = std::clamp(KitGetPadCount(), 0, 2);
  sceneSubFrame += 1;
  KitSetTextureFilter(KitFilterBilinear);
  const int f = sceneSubFrame;
  // The cursor is clamped before any drawing in case the stored row is out of range.
  titleMenuCursor = std::clamp(titleMenuCursor, 0, TitleMenuRowCount - 1);

  int s[TitleMenuRowCount];
  for (int r = 0; r < TitleMenuRowCount; ++r) s[r] = EntranceOffset(r, f);

  // Bands are drawn first and rows on top. Keys are read after drawing, so a move shows on the
  // next frame. The chosen row's fade is drawn over everything.
  DrawBands(f, s);
  DrawCursor(f);
  DrawSparks(f);
  DrawRows(f, s);
  ReadMenuKeys(f);
  if (sceneAuxCounter >= 1) RunChosenRow();
}
