// The radio window after a boss: a white box unfolds, the speaker's portrait
// shows, and a balloon with pre-drawn text strips pops up on the left. Stage 5
// also has a two-speaker exchange before its boss falls.
#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/draw.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/engine/overlays.h"
#include "game/engine/scene_state.h"
#include "game/core/run_state.h"

namespace {

// Backdrop slot scrolled behind the first Stage 5 portrait.
constexpr int Stage5DialogueBackdropSlot = 103;  // "stage5_5c.png"

int Abs(int v) { return v < 0 ? -v : v; }
// Caps at 1 only; negative values pass through.
Real MinOne(Real v) { return v > Real(1) ? Real(1) : v; }

void WhiteBox(int x1, int y1, int x2, int y2, int alpha) {
  drawBlendCode = Alpha;
  drawAlpha = alpha;
  ApplyBlendCode();
  KitDrawImageStretched(x1, y1, x2, y2, fadeWhiteImage, 0);
}

// The opening box round the centre x for the age t.
void DrawOpeningBox(int x, int t) {
  // The box is 150 wide round x and opens about rows 240..241.
  const int left = x - 75;
  // Ages 1..9: a one-pixel line opens from the centre with half-width 75t/10 (t = 5 gives 37).
  if (t >= 1 && t <= 9) {
    const int o = 75 * t / 10;
    WhiteBox(x - o, 240, x + o, 241, 255);
  }
  if (t >= 10 && t <= 25) {
    // Ages 10..25: the box opens vertically. s is 0 at t = 10 and 0.75 at t = 18 (rows 174..307).
    const Real s = MinOne(Real(256 - (t - 26) * (t - 26)) / Real(256));
    WhiteBox(left, TruncInt(Real(240) - Real(88) * s), left + 150, TruncInt(Real(241) + Real(88) * s), 255);
  }
  // On even ages 2..24, up to four faint echoes (alpha 76) trail the opening, each three ages
  // behind the last.
  if (t % 2 == 0 && t >= 2 && t <= 24) {
    int n = (t - 1) / 3 + 1;
    if (n > 4) n = 4;
    for (int i = 0; i < n; ++i) {
      const int u = t - 3 * i;
      const Real s = MinOne(Real(256 - (u - 16) * (u - 16)) / Real(256));
      WhiteBox(TruncInt(Real(x) - Real(75) * s), TruncInt(Real(240) - Real(88) * s), TruncInt(Real(x) + Real(75) * s),
               TruncInt(Real(241) + Real(88) * s), 76);
    }
  }
  // Ages 26..39: the full box fades from alpha 255 down to 18.
  if (t >= 26 && t <= 39) WhiteBox(left, 152, left + 150, 328, TruncInt(Real(40 - t) * Real(18.21428571428571)));
}

// Source rectangle x0, y0, x1, y1 on serifImage, then screen point x, y.
struct Strip {
  int x0, y0, x1, y1, x, y;
};

// The balloon: fill then outline, base at (baseX, 241) for the fill.
void DrawBalloon(bool small, int percent, Real s, int baseX, int dx, int dy, int width, int heightLarge) {
  const int f = small ? 1 : 0;
  // percent scales both sides. The small balloon uses a fixed 101-row cell that is 22 narrower.
  // For example, percent 50 of width 334 gives a large balloon 167 wide.
  const int w = percent * (small ? width - 22 : width) / 100;
  const int h = percent * (small ? 101 : heightLarge) / 100;
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Alpha;
  // The fill is drawn at 72 percent of s and the outline at full s, both centred on baseX + dx.
  drawAlpha = TruncInt(s * Real(183.6));
  const int x = baseX + 3 * f - w / 2 + dx;
  if (small) {
    DrawSpriteRectStretched(Real(x), Real(241 + 2 * f - h / 2 + dy), serif2Image, 1, 124, width - 21, 225, Real(w),
                            Real(h));
  } else {
    DrawSpriteRectStretched(Real(x), Real(241 + 2 * f - h / 2 + dy), serif2Image, 1, 1, width + 1, 123, Real(w),
                            Real(h));
  }
  drawAlpha = TruncInt(s * Real(255));
  if (small) {
    DrawSpriteRectStretched(Real(x), Real(242 + 2 * f - h / 2 + dy), serifImage, 1, 123, width - 21, 224, Real(w),
                            Real(h));
  } else {
    DrawSpriteRectStretched(Real(x), Real(242 + 2 * f - h / 2 + dy), serifImage, 1, 1, width + 1, 122, Real(w),
                            Real(h));
  }
}

void DrawTextStrip(const Strip& strip, int alpha, int dx, int dy) {
  drawAlpha = alpha;
  DrawSpriteRectBlended(Real(strip.x + dx), Real(strip.y + dy), serifImage, strip.x0, strip.y0, strip.x1, strip.y1);
}

// The line set of DrawBossDialogue for a stage.
struct LineSet {
  int smallMode;  // 0 never, 1 while t < smallUntil, 2 always
  int smallUntil;
  bool hasText;
  Strip first;
  bool hasSecond;
  Strip second;
  int secondFrom;   // strip 2 when t > secondFrom
  int factor;       // balloon factor in percent
  int bouncePeak;   // 0 none
};

// Each stage returns its strips, timings and balloon size; other stages draw a balloon with no
// text.
LineSet LinesOfStage() {
  switch (stageNumber) {
    case 1: return {0, 0, true, {1, 269, 222, 287, 150, 232}, false, {}, 0, 94, 0};
    case 2: return {1, 90, true, {339, 23, 506, 41, 154, 218}, true, {1, 313, 227, 331, 154, 246}, 90, 100, 92};
    case 3: return {2, 0, true, {339, 45, 457, 63, 195, 232}, false, {}, 0, 85, 0};
    case 4: return {1, 90, true, {1, 226, 72, 244, 174, 217}, true, {90, 226, 240, 244, 175, 246}, 90, 100, 92};
    case 5:
      // This case swaps Stage 5 to one strip with no small phase or bounce.
      if (extremeFlag + secondLoop > 0 && startPlayerCount == 1 && practiceRun == 0) {
        return {0, 0, true, {1, 357, 208, 375, 159, 231}, false, {}, 0, 100, 0};
      }
      return {1, 100, true, {220, 379, 305, 397, 170, 217}, true, {1, 379, 218, 397, 170, 246}, 100, 100, 102};
    default: return {0, 0, false, {}, false, {}, 0, 100, 0};
  }
}

// Portrait cells are 150×176 on enemydie, at column c and row r.
void DrawPortrait(int x, int y, int c, int r) {
  DrawSpriteRect(x, y, enemydieImage, 150 * c, 176 * r, 150 * c + 150, 176 * r + 176);
}

int Jitter(int q, int d, bool vertical) {
  // Returns 0 for d of 0 or less. Otherwise, for a non-negative value, the offset lies in 0.8 ×
  // (-d/2 .. d/2 - 1); for example, d = 20 gives -8..7.
  if (d <= 0) return 0;
  const int h = d / 2;
  int value;
  if (!vertical) {
    value = WrapAdd(WrapMul(WrapAdd(ModTrunc(q, 6) * 21, 13), ModTrunc(q, 243)),
                    WrapMul(WrapMul(ModTrunc(q, 831), ModTrunc(q, 46)), 122));
  } else {
    value = WrapAdd(WrapMul(WrapAdd(ModTrunc(q, 74) * 125, 754), ModTrunc(q, 61)),
                    WrapMul(WrapMul(ModTrunc(q, 131), ModTrunc(q, 68)), 25));
  }
  return TruncInt(Real(0.8) * Real(ModTrunc(value, d) - h));
}

void DrawStage5Pass(int p) {
  // Pass 1 runs 810 frames behind pass 0; until then its t is 0 or below, and nothing here draws.
  const int t = dialogueTimer - 810 * p;
  const int end = p == 0 ? 260 : 140;
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Alpha;
  int dx = 0;
  int dy = 0;
  // The shake lasts from t 191 to 219 and shrinks as 220 - t falls; q changes every four
  // sceneFrames.
  if (p == 0 && t > 190 && t < 220) {
    const int q = (sceneFrame - 191) / 4;
    dx = Jitter(q, 220 - t, false);
    dy = Jitter(q, 220 - t, true);
  }
  if (t == 1) RestartSound(soundEffect[63]);
  if (p == 0 && t == 190) {
    SetEffectVolume(soundEffect[23], -13);
    RestartSound(soundEffect[23]);
  }
  // Pass 0 switches to portrait column 2 after t 190, the same moment its balloon leaves the small
  // form.
  const int column = (p == 0 && t <= 190) ? 1 : 2;
  if (t > 25 && t < end - 10) {
    if (p == 0 && column == 1) {
      // Rows 0..214 loop: g falls from 214 to 1 over 642 frames, and once the 88-row window passes
      // row 214, v rows from row 0 are drawn below. For example, g = 200 draws rows 200..214 at y
      // 152 and rows 0..74 from y 180.
      int frame = playFrame % 642;
      if (frame < 0) frame += 642;
      const int g = 214 - frame / 3;
      const int v = g - 126 > 0 ? g - 126 : 0;
      const KitImageHandle backdrop = stageBackdropImages[Stage5DialogueBackdropSlot];
      drawBlendCode = Alpha;
      drawAlpha = 255;
      DrawSpriteRectStretched(Real(405), Real(152), backdrop, 330, g, 405, g + 88 - v, Real(150), Real(2 * (88 - v)));
      if (v > 0) {
        DrawSpriteRectStretched(Real(405), Real(328 - 2 * v), backdrop, 330, 0, 405, v, Real(150), Real(2 * v));
      }
    }
    DrawPortrait(405 + dx, 152 + dy, column, 1);
  }
  // In the last ten ages the portrait collapses about y 240, with s going from 1.0 down to 0.1.
  if (t >= end - 10 && t < end) {
    const Real s = Real(end - t) * Real(0.1);
    drawBlendCode = Alpha;
    drawAlpha = TruncInt(s * Real(255));
    DrawSpriteRectStretched(Real(405), Real(240) - Real(88) * s, enemydieImage, 150 * column, 176, 150 * column + 150,
                            352, Real(150), Real(176) * s);
  }
  DrawOpeningBox(480, t);
  if (t >= 14 && t < end) {
    const bool small = p == 0 && t <= 190;
    int percent = 100;
    Real s = Real(1);
    // Opening pop: percent is 67 at t = 14 while s starts at 0, so the first visible frame is t =
    // 15.
    if (t > 0 && t < 30) {
      percent = 100 + ((30 - t) * (t - 30) * 100) / 756;
      s = Real(t - 14) * Real(0.0625);
    }
    // Closing: percent is 10k and s is k/16 for the k = end - t frames left.
    if (t >= end - 10) {
      const int k = end - t;
      percent = 10 * k;
      s = Real(0.0625) * Real(k);
    }
    // Around t 192 the balloon swells to 115 percent as it changes form.
    if (p == 0 && t > 188 && t < 196) percent = 115 - 4 * Abs(192 - t);
    if (s > Real(0)) DrawBalloon(small, percent, s, 254, dx, dy, 335, 122);
  }
  if (t >= 30) {
    KitSetTextureFilter(KitFilterNearest);
    drawBlendCode = Multiply;
    // Text reaches full alpha near t 37 and is drawn with multiply blending.
    const int alpha = TruncInt(MinOne(Real(t - 30) * Real(0.16)) * Real(255));
    if (p == 0) {
      if (t < 185) DrawTextStrip({1, 401, 258, 428, 120, 213}, alpha, 0, 0);
      if (t > 110 && t < 185) DrawTextStrip({1, 431, 264, 449, 120, 246}, 255, 0, 0);
      if (t > 190 && t < 250) DrawTextStrip({270, 403, 391, 425, 193, 229}, alpha, dx, dy);
    } else if (t < 130) {
      DrawTextStrip({229, 491, 404, 510, 160, 220}, alpha, 0, 0);
      DrawTextStrip({404, 491, 504, 510, 160, 246}, alpha, 0, 0);
    }
  }
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
}

}  // namespace

void DrawBossDialogue() {
  const int t = dialogueTimer;
  drawBlendCode = Alpha;
  // Portraits sit three to a row by stage; Stage 5 uses column 0, row 2, and rows past 2 are
  // capped.
  int index = stageNumber - 1;
  if (index < 0) index = 0;
  int c = index % 3;
  int r = index / 3;
  if (stageNumber == 5) {
    c = 0;
    r = 2;
  }
  if (r > 2) r = 2;
  if (t >= 30) DrawPortrait(400, 152, c, r);
  DrawOpeningBox(475, t);

  if (t >= 27) {
    const LineSet lines = LinesOfStage();
    const bool small = lines.smallMode == 2 || (lines.smallMode == 1 && t < lines.smallUntil);
    int percent = 100;
    Real s = Real(1);
    // The small balloon pops from 67 percent at t 27 to 100 at t 43, while s rises from 0 to 1.
    if (small && t < 43) {
      percent = 100 + (-(t - 43) * (t - 43) * 100) / 756;
      s = Real(t - 27) * Real(0.0625);
    } else if (!small && t < 45) {
      percent = (55 - Abs(39 - t)) * 2;
      s = Real(t - 35) * Real(0.1);
      if (s < Real(0)) s = Real(0);
    }
    // For example, stage 2 leaves the small form at t 90 and swells to 115 percent at t 92.
    if (lines.bouncePeak > 0 && t > lines.bouncePeak - 4 && t < lines.bouncePeak + 4) {
      percent = 115 - 4 * Abs(lines.bouncePeak - t);
    }
    // factor then sets the stage's size, for example 94 for stage 1.
    percent = percent * lines.factor / 100;
    DrawBalloon(small, percent, s, 259, 0, 0, 334, 122);

    if (lines.hasText) {
      KitSetTextureFilter(KitFilterNearest);
      drawBlendCode = Multiply;
      // The first strip fades in from t 43 over about seven frames; the second fades in after
      // secondFrom over about four.
      if (t >= 43) DrawTextStrip(lines.first, TruncInt(MinOne(Real(t - 43) * Real(0.16)) * Real(255)), 0, 0);
      if (lines.hasSecond && t > lines.secondFrom) {
        DrawTextStrip(lines.second, TruncInt(MinOne(Real(t - lines.secondFrom) * Real(0.3)) * Real(255)), 0, 0);
      }
    }
  }
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
  // The timer advances here, so each call draws one age.
  dialogueTimer = t + 1;
}

void DrawStage5BossDialogue() {
  DrawStage5Pass(0);
  // dialogueTimer restarts at 0 when sceneSubFrame is 900.
  if (secondLoop == 0) DrawStage5Pass(1);
  dialogueTimer += 1;
  if (sceneSubFrame == 900) dialogueTimer = 0;
}
