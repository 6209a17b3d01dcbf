// The stage-clear result screen: fades, the route map with its pins, the
// clear lines, the title and its effects, and per side the result row and
// the statistics table of the score items collected in the stage. All of it
// is display state, but for sceneStopped and the capped item counts.
#include <cstdint>

#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/engine/clear_table.h"
#include "game/engine/frame_phases.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/score_items.h"
#include "game/engine/stage_clear.h"

namespace {

// UpdateFigures clamps item counts to this cap and writes the clamped value back into
// scoreItemCounts. A count of 120000 is stored and shown as 99999.
constexpr int CountCap = 99999;

// Clamps n into low..high and assumes low <= high. Bounded(12, 0, 9) gives 9 and Bounded(-1, 0, 9)
// gives 0.
int Bounded(int n, int low, int high) { return n < low ? low : (n > high ? high : n); }
int Mod(int a, int b) {
  // When ModTrunc gives a negative remainder, adding b moves it into 0..b-1 for a positive b. A
  // remainder of -3 with b 40 becomes 37, so playFrame-based cycles never index below 0.
  int m = ModTrunc(a, b);
  return m < 0 ? m + b : m;
}

// Cells of the big digits of "numbers5.png" and the figures of
// "numbers10.png": x, width, advance.
constexpr int BigDigitX[10] = {153, 179, 200, 227, 254, 279, 305, 332, 356, 382};
constexpr int BigDigitW[10] = {25, 19, 26, 25, 24, 25, 25, 22, 24, 25};
constexpr int BigDigitAdvance[10] = {26, 20, 30, 29, 29, 29, 29, 26, 28, 28};
constexpr int FigureX[10] = {0, 33, 55, 87, 119, 154, 188, 222, 254, 286};
constexpr int FigureW[10] = {31, 22, 32, 32, 35, 34, 34, 32, 32, 32};
constexpr int FigureAdvance[10] = {26, 16, 28, 27, 29, 29, 29, 26, 28, 28};

KitImageHandle ClearLineImage(int k) {
  const KitImageHandle lines[10] = {clearline0Image, clearline1Image, clearline2Image, clearline3Image,
                                    clearline4Image, clearline5Image, clearline6Image, clearline7Image,
                                    clearline8Image, clearline9Image};
  // Clamping the frame index picks the nearest end image rather than reading outside the ten-entry
  // array.
  return lines[Bounded(k, 0, 9)];
}

int RouteMapOffset() {
  switch (stageNumber) {
    case 1: return -120;
    case 2: return -100;
    case 3: return -80;
    case 4: return -54;
    default: return -84;
  }
}

void SetBlend(int code, Real alpha) {
  drawBlendCode = code;
  // Alpha 0..1 becomes 0..255 by truncation: 0.5 gives 127 and 1 gives 255.
  drawAlpha = TruncInt(alpha * Real(255));
}

// A source rectangle drawn rotated about the centre (cx, cy) at a uniform
// scale.
void DrawRectRotated(Real cx, Real cy, KitImageHandle image, int x0, int y0, int x1, int y1, Real scale,
                     Real angle, int mirror) {
  // ApplyBlendCode is called first so that drawBlendCode and drawAlpha apply to this draw. The
  // source rectangle is passed as its corner plus width and height.
  ApplyBlendCode();
  KitDrawImageRectRotated(TruncInt(cx), TruncInt(cy), x0, y0, x1 - x0, y1 - y0, scale.Value(), angle.Value(),
                          image, 1, mirror);
}

// t is the frame of the clear screen. Frames from 10000 up form the exit stretch, reached by the
// caller.
void DrawFadesAndMap(int t) {
  // 1. Fades and field.
  if (t >= 25 && t < 80) DrawScreenLayer(fadeBlackImage, KitBlendAlpha, (t - 24) * 255 / 56);
  // Set on frame 80 only, when the screen is almost fully black. From then the draw target is
  // cleared each frame until 10120.
  if (t == 80) sceneStopped = 1;
  if (t >= 80 && t < 10120) KitClearDrawTarget(nullptr);
  // Closing fade: alpha 255 at t 10120 ((110 * 255) / 110) down to 2 at t 10229.
  if (t >= 10120 && t < 10230) DrawScreenLayer(fadeBlackImage, KitBlendAlpha, (10230 - t) * 255 / 110);

  // 2. Route map.
  const int o = RouteMapOffset();
  bool map = true;
  Real m = Real(1);
  if (t >= 41 && t < 255) {
    // The map brightens from 0.1 by 1/850 per frame and reaches 0.2 at t 125 (85 frames). It holds
    // 0.2 until t 255, then jumps to 1.
    m = Real(0.1) + Real(t - 40) * Real(0.0011764705882352942);
    if (m > Real(0.2)) m = Real(0.2);
  } else if (t >= 255 && t < 10110) {
    m = Real(1);
  } else if (t >= 10110 && t < 10190) {
    // Exit fade of the map: 1.0 at t 10110 down to 0.0125 at t 10189, then the map is hidden.
    m = Real(10190 - t) * Real(0.0125);
  } else {
    map = false;
  }
  if (map) {
    SetBlend(Alpha, m);
    DrawSpriteRectStretched(Real(0), Real(o), clearImage, 0, 0, 512, 512, Real(647), Real(647));
  }

  // 3. Stage pins.
  if (stageNumber >= 1 && stageNumber <= 4 && t >= 255 && t < 10160) {
    // Base pin brightness is 30. It falls from 30 at t 10100 to 0 at t 10160, two frames per step.
    const int a = t >= 10100 ? (10160 - t) / 2 : 30;
    const int p = Mod(playFrame, 40);
    // Triangle wave over 40 frames: k rises 0..20 and falls back, making the current stage's pin
    // pulse.
    const int k = p < 20 ? p : 40 - p;
    drawBlendCode = Additive;
    for (int j = 1; j <= stageNumber; ++j) {
      const bool current = j == stageNumber;
      const KitImageHandle image = current ? clear5_2Image : clear5Image;
      const Real factor = current ? Real(0.4) + Real(0.03) * Real(k) : Real(0.5);
      // Alpha = a * factor * 8.4915. With a 30, a past pin (factor 0.5) gets 127 and the current
      // pin swings from 101 (factor 0.4) to 254 (factor 1.0).
      drawAlpha = TruncInt(Real(a) * factor * Real(8.4915));
      switch (j) {
        case 1:
          DrawRectRotated(Real(165), Real(o + 491), image, 0, 0, 128, 64, Real(1), Real(-0.71399833036131655), 0);
          break;
        case 2:
          // Pin 2 is drawn with DrawSpriteQuad, which does not apply the blend itself, so the
          // blend is applied here first.
          ApplyBlendCode();
          DrawSpriteQuad(Real(213), Real(o + 325), Real(-0.91060656625791103), image, 0, 0, 0, 0, Real(150),
                         Real(65));
          break;
        case 3: DrawRectRotated(Real(381), Real(o + 229), image, 0, 0, 128, 64, Real(1), Real(-0.96962736), 0); break;
        default: DrawRectRotated(Real(488), Real(o + 118), image, 0, 0, 128, 64, Real(1), Real(-0.61599856), 0); break;
      }
    }
  }

  // 4. Clear lines.
  if (t >= 186 && t < 285) {
    // The zoom rises on a parabola, from 199 at t 186 (10000 - 99²) to 10000 at t 285. From t
    // 10100 it falls by a growing 2 * (t - 10100) each frame.
    clearLineZoom = Real(10000 - (285 - t) * (285 - t));
  } else if (t >= 285 && t < 10100) {
    clearLineZoom = Real(10000);
  } else if (t >= 10100) {
    clearLineZoom -= Real(2 * (t - 10100));
  }
  if (t >= 255 && t < 10200) {
    SetBlend(Additive, t < 10100 ? Real(1) : Real(10200 - t) * Real(0.01));
    // z is 0 at rest and negative while rising or leaving, which slides the two line quads along
    // their diagonals. At t 186, z is -9801 and the first quad's x is 236 - (-91) = 327.
    const int z = TruncInt(clearLineZoom - Real(10000));
    // k steps through images 0..9, two frames each, over 20 frames. The second quad uses 9 - k, so
    // its animation runs the other way.
    const int k = Mod(playFrame, 20) / 2;
    DrawSpriteQuad(Real(236 - 93 * z / 10000), Real(383 - 147 * z / 10000), Real(-0.533), ClearLineImage(k), 0, 0,
                   0, 0, Real(500), Real(200));
    DrawSpriteQuad(Real(104 * z / 10000 - 82), Real(141 * z / 10000 - 117), Real(2.608592654),
                   ClearLineImage(9 - k), 0, 0, 0, 0, Real(500), Real(200));
  }
}

void DrawTitle(int t) {
  // u counts frames after 70, and its square u2 sweeps the title and bars off-screen
  // quadratically.
  const int u = t > 70 ? t - 70 : 0;
  const Real u2 = Real(u * u);
  // 5. Title.
  if (t >= 1 && t < 120) {
    Real factor = Real(1);
    // The title fades in at 0.0833 per frame over the first 11 frames. From t 75 it fades as (155
    // - t) * 0.0125, from 1.0 down to 0.45 at t 119.
    if (t < 12) factor = Real(0.0833) * Real(t);
    if (t >= 75) factor = Real(155 - t) * Real(0.0125);
    if (factor > Real(1)) factor = Real(1);
    SetBlend(Additive, factor);
    DrawSpriteQuad(Real(-130) - Real(0.1929) * u2, Real(70) - Real(0.0902) * u2, Real(-0.7), clear2Image, 0, 0, 0,
                   0, Real(900), Real(340));
  }
  // 6. Title bars.
  if (t >= 21 && t < 120) {
    // clearBannerScroll accumulates across frames and is zeroed only by ResetClearScreen, so the
    // bars' position depends on every earlier frame having run. It adds 29 extra per frame at t
    // 21, falling to 1 by t 49, and accelerates after t 65.
    clearBannerScroll += Real(0.3);
    if (t < 50) clearBannerScroll += Real(50 - t);
    if (t > 65) clearBannerScroll += Real(0.08) * Real(t - 65);
    Real factor = Real(1);
    // The bars fade in from 1/30 at t 21, and fade out from 1.0 at t 80 to 0.025 at t 119.
    if (t < 50) factor = Real(t - 20) / Real(30);
    if (t >= 80) factor = Real(120 - t) * Real(0.025);
    SetBlend(Additive, factor);
    const Real angle = Real(-0.7);
    // These fixed values equal cos and sin of -0.7 to four places and place the boxes. The shine
    // strips below use Cos(angle) and Sin(angle) instead.
    const Real cosA = Real(0.7648);
    const Real sinA = Real(-0.6442);
    for (int i = 0; i < 2; ++i) {
      // The sign 1 - 2i makes the two bars travel in opposite directions along the same diagonal.
      const Real d = (Real(360) - clearBannerScroll) * Real(1 - 2 * i);
      const Real baseX = cosA * d + Real(200 * i) - Real(0.3) * u2;
      // Top-left corners of the two boxes, and their centres.
      const Real ax = baseX + Real(51);
      const Real ay = sinA * d + Real(205);
      const Real bx = baseX + Real(44);
      const Real by = sinA * d + Real(199.4);
      DrawRectRotated(ax + Real(168), ay + Real(35), clear4Image, 2, 64 * i + 2, 243, 64 * i + 50, Real(1.4), angle,
                      0);
      const Real bcx = bx + Real(175);
      const Real bcy = by + Real(40.6);
      DrawRectRotated(bcx, bcy, clear4Image, 251, 64 * i, 501, 64 * i + 58, Real(1.4), angle, 0);
      if (t >= 51 && t <= 63) {
        // The shine sweeps across the right cell, with w going from 19 at t 51 to 250 at t 63.
        const int w = (t - 50) * 250 / 13;
        for (int j = 0; j < 4; ++j) {
          // Four strips are centred on 251 + w with half-widths 40, 38, 36 and 34, clipped to the
          // cell 251..501. Narrower strips are brighter: alpha 40 for j 0 and 147 for j 3.
          int from = 251 + w - 2 * (20 - j);
          int to = 251 + w + 2 * (20 - j);
          if (from < 251) from = 251;
          if (to > 501) to = 501;
          if (to <= from) continue;
          drawAlpha = TruncInt(Real(35.7) * Real(j) + Real(40.8));
          // The strip's centre along the bar, from the centre of the cell.
          const Real along = (Real(from + to) * Real(0.5) - Real(376)) * Real(1.4);
          DrawRectRotated(bcx + along * Cos(angle), bcy + along * Sin(angle), clear4Image, from, 64 * i, to,
                          64 * i + 58, Real(1.4), angle, 0);
        }
        // The strips overwrote drawAlpha, so the bar's fade factor is restored for the next bar.
        SetBlend(Additive, factor);
      }
    }
  }
}

void DrawStreaks(int t) {
  ClearEffectTable& e = clearEffect;
  // 7. Streaks.
  if (t == 20) {
    // Zeroing the timers at t 20 makes each streak pick a fresh start position on its first drawn
    // frame.
    for (int& timer : e.timer) timer = 0;
  }
  if (t >= 20 && t < 70) {
    // One streak is added every two frames, up to 14 per group. Group g owns slots 20g..20g+n-1,
    // so the groups use slots 0..13 and 20..33.
    int n = (t - 20) / 2;
    if (n > 14) n = 14;
    drawBlendCode = Additive;
    drawAlpha = 153;
    for (int g = 0; g < 2; ++g) {
      // Group 1 adds pi to the angle and flies the opposite way.
      const Real a = Real(g) * kPi + Real(2.441592653589793);
      for (int j = 20 * g; j < 20 * g + n; ++j) {
        if (e.timer[j] == 0) {
          // A wrapping integer hash of j and t, so streak placement is the same on every run.
          // Mod(h, 200) - 100 spans -100..99, giving x 159..278 for group 0, mirrored to 360..479
          // for group 1.
          const int h = WrapAdd(WrapAdd(WrapAdd(WrapMul(3 * j + 4, 4 * t + 2), WrapMul(125 * j + 75, j + 3)),
                                        WrapMul(22 * t + 1, t)),
                                53 * (j + 1));
          e.y[j] = Real(240);
          e.x[j] = Real(319) + Real(1 - 2 * g) * (Real(Mod(h, 200) - 100) * Real(0.6) - Real(100));
        }
        // Position along the streak's direction: -750 at timer 0, advancing 50 px per frame.
        const Real f = Real(e.timer[j] - 15) * Real(50);
        DrawRectRotated(Cos(a) * f + e.x[j], Sin(a) * f + e.y[j], selWordImage, 314, 235, 514, 239, Real(1.5), a, 1);
        e.timer[j] += 1;
      }
    }
  }

  // 8. Speed lines.
  if (t == 70) {
    // At t 70 every effect and spark timer and the banner table are zeroed, so the speed lines and
    // banners start with empty slots.
    for (int k = 0; k < ClearEffectCapacity; ++k) e.timer[k] = e.sparkTimer[k] = 0;
    ClearTable(clearBanner);
  }
  if (t >= 70 && t < 255) {
    // The line count grows one per frame since t 70, up to 90 - 30 * simplifiedEffects, and is
    // then halved. At t 100 this gives 15 lines.
    int n = 90 - 30 * simplifiedEffects;
    if (t - 70 < n) n = t - 70;
    n /= 2;
    // Line length is 400 at t 70 and grows 2.5 per frame to the 600 cap at t 150. The speed grows
    // from 23 to 55 over the same span.
    const int length = (t - 50) * 250 / 100 + 350 > 600 ? 600 : (t - 50) * 250 / 100 + 350;
    Real move = Real(t - 50) * Real(0.4) + Real(15);
    if (move > Real(55)) move = Real(55);
    drawBlendCode = Additive;
    drawAlpha = 191;
    for (int j = 0; j < n && j < ClearEffectCapacity; ++j) {
      if (e.timer[j] == 0) {
        const int h = WrapAdd(WrapAdd(WrapAdd(WrapMul(3 * j + 2, 3 * t + 2), WrapMul(366 * j + 854, j + 3)),
                                      WrapMul(5 * t + 1, t)),
                              15 * (j + 1));
        e.x[j] = Real(840);
        // The hash picks the height, Mod(h, 1000) * 0.48, which is 0..479.5 across the screen.
        e.y[j] = Real(Mod(h, 1000)) * Real(0.48);
        e.timer[j] = 1;
      }
      DrawSpriteRectStretched(Real(TruncInt(e.x[j] - Real(length / 2))), Real(TruncInt(e.y[j] - Real(1))),
                              selWordImage, 817, 108, 951, 118, Real(length), Real(2));
      e.x[j] -= move;
      // A line leaving past -length / 2 jumps right by length + 640 and re-enters without being
      // reseeded, since its timer is no longer 0.
      if (e.x[j] < Real(-(length / 2))) e.x[j] += Real(length + 640);
      e.timer[j] += 1;
    }
  }
}

void DrawBanners(int t) {
  ClearEffectTable& e = clearEffect;
  ClearBannerTable& b = clearBanner;
  // 9. Streak banners and their sparks.
  if (t >= 70 && t < 285) {
    // One more banner every 5 frames, up to 5. Banner k first appears at t 75 + 5k, at y 130 + 30k
    // (6t - 320).
    int n = (t - 70) / 5;
    if (n > 5) n = 5;
    for (int k = 0; k < n; ++k) {
      // An age of 0 marks a slot not yet started, so each banner is seeded only once.
      if (b.age[k] == 0) {
        b.scale[k] = Real(4);
        b.x[k] = Real(-1096);
        b.y[k] = Real(6 * t - 320);
        b.velocity[k] = Real(0);
      }
      SetBlend(Additive, Real(1));
      const Real scale = b.scale[k];
      DrawSpriteRectStretched(b.x[k] - Real(254) * scale, b.y[k] - Real(26) * scale, selWordImage, 1, 196, 510, 249,
                              Real(509) * scale, Real(53) * scale);
      const int age = ++b.age[k];
      // Banners shrink by 0.4% per frame from scale 4 until they are at or below 1.8.
      if (b.scale[k] > Real(1.8)) b.scale[k] *= Real(0.996);
      const Real back = Real((16 - age) * (16 - age));
      // Velocity is 0.8 * (16 - age)² through age 15 (180 at age 1), a small negative kick for
      // ages 16..19, unchanged at age 20, and a growing acceleration for ages 21..243.
      if (age <= 15) {
        b.velocity[k] = Real(0.8) * back;
      } else if (age <= 19) {
        b.velocity[k] = Real(-0.68) * back;
      } else if (age >= 21 && age <= 243) {
        b.velocity[k] += Real(age - 20) * Real(0.0021428571428571425);
      }
      // After t 244 every banner gets an extra push growing by 1 per frame, which sends it
      // off-screen.
      if (t > 244) b.velocity[k] += Real(t - 244) + Real(1.2);
      b.x[k] += b.velocity[k];
      // Lower banners rise less: q is 0.3 for banner 0 and 0.06 for banner 4.
      const Real q = Real(0.3) - Real(0.06) * Real(k);
      if (age < 16) {
        b.y[k] += Real(0.2) * back;
      } else if (age <= 21) {
        b.y[k] -= back * q;
      } else if (age <= 229) {
        b.y[k] -= Real((230 - age) * (230 - age)) * q * Real(0.00036982248520710064);
      }
      // Spark count is age / 3, capped at 12 * (2 - simplifiedEffects) and at 24. Slot s = 24k +
      // m, so banner k owns spark slots 24k..24k+23.
      int sparks = age / 3;
      if (sparks > 12 * (2 - simplifiedEffects)) sparks = 12 * (2 - simplifiedEffects);
      if (sparks > 24) sparks = 24;
      for (int m = 0; m < sparks; ++m) {
        const int s = 24 * k + m;
        // A slot is reseeded only after its previous spark has expired to timer 0.
        if (e.sparkTimer[s] != 0) continue;
        const int hx = Mod(WrapAdd(Mod(WrapMul(WrapMul(4 * s + 1, t + 78), t + 5), 18), Mod(t, 5) * 4), 100);
        e.sparkX[s] = (Real(hx) * Real(0.7) + Real(180)) * b.scale[k] + b.x[k];
        const int hy = WrapAdd(Mod(WrapMul(WrapMul(WrapMul(k + 144, 4 * s + 13), s + 61), t), 123), Mod(t, 152));
        e.sparkY[s] = b.y[k] - Real(20) + Real(Mod(hy, 40));
        const int hs = WrapAdd(WrapAdd(Mod(WrapMul(t, t), 1546), WrapMul(1224 * k + 2, t)), WrapMul(51 * m, t));
        e.sparkSpeed[s] = Real(Mod(hs, 120)) * Real(0.0449) + Real(1.2);
        const int ha = WrapAdd(WrapMul(3, WrapAdd(WrapMul(WrapMul(21 * s, s), 100 + k), t)), Mod(WrapMul(t, t), 257));
        // Angle is pi - 1 plus 0..1.98, so sparks head mostly leftward.
        e.sparkAngle[s] = Real(Mod(ha, 100)) * Real(0.02) + kPi - Real(1);
        e.sparkTimer[s] = 1;
      }
    }
  }

  // 10. Sparks.
  drawBlendCode = Additive;
  // Sparks update in every slot on every call, outside the banner window too, so sparks alive at t
  // 285 finish their life.
  for (int k = 0; k < ClearEffectCapacity; ++k) {
    const int age = e.sparkTimer[k];
    if (age <= 0) continue;
    // Size shrinks from 63 at age 1 to 20 at age 34. Alpha ramps by about 0.0343 per frame and is
    // capped at 1 from age 30.
    const int size = TruncInt(Real(65) - Real(1.3) * Real(age));
    Real alpha = Real(age) * Real(0.03428571428571429);
    if (alpha > Real(1)) alpha = Real(1);
    drawAlpha = TruncInt(alpha * Real(255));
    if (size > 0) {
      // Each slot falls on its own parabola: age² divided by 14..20, chosen by k.
      const int fall = (age * age) / (Mod(91 * k * k, 7) + 14);
      const Real angle = Real(age) / Real(3) - Real(Mod(7 * k, 5)) * Real(age) * Real(0.10471975511965977);
      DrawSpriteRotatedScaled(e.sparkX[k] - Real(size / 2), e.sparkY[k] - Real(size / 2) + Real(fall), angle,
                              selWordImage, 816, 121, 879, 184, Real(size), Real(size));
    }
    // The extra -12 carries every spark 12 px left per frame on top of its own velocity.
    e.sparkX[k] += Cos(e.sparkAngle[k]) * e.sparkSpeed[k] - Real(12);
    e.sparkY[k] += Sin(e.sparkAngle[k]) * e.sparkSpeed[k];
    // A spark lives 34 frames, after which its slot returns to 0 and can be reseeded.
    e.sparkTimer[k] = age + 1 >= 35 ? 0 : age + 1;
  }
}

void DrawFlashes(int t) {
  // 11. Flash band.
  if (t >= 249 && t < 261) {
    SetBlend(Alpha, Real(1));
    // The band enters at x 385 at t 249 and moves 256 px left per frame.
    DrawSpriteRectStretched(Real(641 - 256 * (t - 248)), Real(-1), selWordImage, 625, 108, 815, 228, Real(2688),
                            Real(482));
  }
  // 12. Title slam.
  if (t >= 246 && t < 279) {
    Real h = Real(8.5);
    // Height factor h holds 8.5 until t 260, then shrinks cubically to about 1.27 at t 278 (18³ *
    // 0.00124 is about 7.23).
    if (t >= 261) h = Real(8.5) - Real((t - 260) * (t - 260) * (t - 260)) * Real(0.0012392477037469016);
    SetBlend(Additive, Real(1));
    // Subtracting 26 * h keeps the 53-px-high cell roughly centred on y 240 as h changes.
    const Real top = Real(240) - Real(26) * h;
    DrawSpriteRectStretched(Real(t - 246) * Real(68.396875), top, selWordImage, 471, 196, 511, 249, Real(40) * h,
                            Real(53) * h);
    DrawSpriteRectStretched((Real(t - 246) * Real(15.90625) - Real(470)) * Real(4.3), top, selWordImage, 1, 196, 471,
                            249, Real(2021), Real(53) * h);
  }
  // 13. White flash.
  if (t >= 255 && t < 305) DrawScreenLayer(fadeWhiteImage, KitBlendAlpha, (305 - t) * 255 / 110);
  // 14. The result rows slide.
  if (t >= 150 && t < 206) {
    // clearPanelX starts at 503. Moves of 14.33, 14.13, 13.93 and 13.73 bring it below 453 at t
    // 153, the first frame DrawClearResultRow draws.
    clearPanelX -= Real(3.33);
    if (t < 205) clearPanelX -= Real(0.2) * Real(205 - t);
  } else if (t >= 206 && t < 225) {
    clearPanelX -= Real(225 - t) / Real(6);
  }
  // The exit slide moves 0.1 * (t - 10050) per frame, accelerating right.
  if (t >= 10051) clearPanelX -= Real(0.1) * Real(t - 10050);
}

// The layout of the statistics table rows, side 0 at rest.
struct CancelRowLayout {
  // Positions are screen pixels for side 0. Side 1 is drawn 228 px lower through the s terms in
  // DrawRowLabels and DrawFigure.
  int signX, signY;
  int lowX, highX, numberY;  // first digit of each number
  int markX, markY;          // the dash, or the or-more sign on the last row
  int figureY;
  bool last;
};
struct BaseRowLayout {
  int ringX, ringY, labelX, labelY, figureY;
};
// Indexed by display row r.
constexpr CancelRowLayout CancelRows[2][5] = {
    {{0, 0, 0, 0, 0, 0, 0, 0, false},
     {201, 46, 217, 255, 42, 236, 53, 40, false},
     {198, 87, 213, 252, 83, 236, 94, 81, false},
     {195, 128, 209, 249, 124, 236, 135, 122, false},
     {212, 175, 225, 0, 169, 236, 189, 169, true}},
    {{201, 36, 218, 255, 32, 236, 43, 30, false},
     {198, 71, 214, 252, 67, 236, 78, 65, false},
     {195, 106, 210, 249, 102, 236, 113, 100, false},
     {192, 141, 206, 246, 137, 236, 148, 135, false},
     {209, 182, 222, 0, 176, 233, 196, 176, true}},
};
// Indexed by r - 5. The non-Extreme table has three base rows (5..7), so its fourth entry is zero.
constexpr BaseRowLayout BaseRows[2][4] = {
    {{424, 58, 425, 62, 59}, {420, 98, 425, 106, 103}, {416, 144, 425, 156, 153}, {0, 0, 0, 0, 0}},
    {{429, 55, 418, 54, 51}, {424, 86, 425, 90, 87}, {420, 118, 425, 126, 123}, {416, 156, 425, 168, 165}},
};

int ExtremeX() { return extremeFlag != 0 ? 1 : 0; }
int FirstCancelRow() { return 1 - ExtremeX(); }
int LastBaseRow() { return 7 + ExtremeX(); }
// Display row to scoreItemCounts index. Cancel rows map to themselves. Base rows skip item 5
// unless Extreme: r 5 reads item 6 normally and item 5 on Extreme.
int ItemIndex(int r) { return r <= 4 ? r : r + 1 - ExtremeX(); }
bool CancelRow(int r) { return r <= 4; }
int FigureY(int r) {
  const int x = ExtremeX();
  return CancelRow(r) ? CancelRows[x][r].figureY : BaseRows[x][r - 5].figureY;
}

// A number in the big digits: scaled to 0.8 (the range bounds) or not.
void DrawBigNumber(Real x, Real y, int value, int rowY, bool scaled) {
  // Only five digits are kept, so larger values lose their top digits, and negatives show as 0.
  // Digits are collected units first and drawn from the most significant.
  int digits[5];
  int n = 0;
  int v = value < 0 ? 0 : value;
  do {
    digits[n++] = v % 10;
    v /= 10;
  } while (v > 0 && n < 5);
  for (int k = n - 1; k >= 0; --k) {
    const int d = digits[k];
    if (scaled) {
      DrawSpriteRectStretched(x, y, numbers5Image, BigDigitX[d], rowY, BigDigitX[d] + BigDigitW[d], rowY + 32,
                              Real(BigDigitW[d]) * Real(0.8), Real(26));
      // The scaled advance truncates before scaling: digit 2 moves (30 * 60) / 100 = 18, times 0.8
      // = 14.4 px. Unscaled it moves 22.
      x += Real(BigDigitAdvance[d] * 60 / 100) * Real(0.8);
    } else {
      DrawSpriteRectStretched(x, y, numbers5Image, BigDigitX[d], rowY, BigDigitX[d] + BigDigitW[d], rowY + 32,
                              Real(BigDigitW[d]), Real(32));
      x += Real(BigDigitAdvance[d] * 75 / 100);
    }
  }
}

void DrawRowLabels(int s, int r, int t) {
  Real a = Real(1);
  int d = 0;
  int e = 0;
  // Row r enters at t 5r + 120. Over 30 frames alpha ramps from 0 to 0.99 and d falls from 60 to
  // 0, sliding the row in from the left and above (dy 45 at d 60).
  if (t < 5 * r + 120) {
    a = Real(0);
    d = 60;
  } else if (t <= 5 * r + 150) {
    a = Real(t - 5 * r - 120) * Real(0.033);
    d = 2 * (5 * r + 150 - t);
  }
  // Exit: alpha drops 0.0166 per frame and e pushes the row right quadratically, for example 28 px
  // at t 10088.
  if (t >= 10061) {
    a = Real(1) - Real(t - 10060) * Real(0.0166);
    e = (t - 10060) * (t - 10060) / 28;
  }
  if (a < Real(0)) a = Real(0);
  const Real dx = Real(e - d);
  const Real dy = Real(0.0125) * Real(d * d) + Real(228 * s);
  // f and f1 pick one of two animation cells per frame, and s selects each side's 128-px block of
  // the sheet.
  const int f = framePhase4 / 2;
  const int f1 = Mod(playFrame, 4) / 2;
  const int x = ExtremeX();
  SetBlend(Alpha, a);
  if (CancelRow(r)) {
    const CancelRowLayout& row = CancelRows[x][r];
    const int signY = 1 + 21 * f + 128 * s;
    DrawSpriteRectStretched(Real(row.signX) + dx, Real(row.signY) + dy, numbers5Image, 132, signY, 150, signY + 20,
                            Real(18), Real(20));
    const int digitY = 1 + 34 * f + 128 * s;
    if (row.last) {
      // Range labels are 5(r + x) - 4 to 5(r + x): 1-5, 6-10 and 11-15 on rows 1..3, then "16 or
      // more". On Extreme, rows 0..3 read 1-5 through 16-20, then "21 or more".
      DrawBigNumber(Real(row.lowX) + dx, Real(row.numberY) + dy, 5 * (r + x) - 4, digitY, false);
      const int markY = 44 + 14 * f + 128 * s;
      DrawSpriteRectStretched(Real(row.markX) + dx, Real(row.markY) + dy, numbers5Image, 27, markY, 71, markY + 13,
                              Real(44), Real(13));
    } else {
      DrawBigNumber(Real(row.lowX) + dx, Real(row.numberY) + dy, 5 * (r + x) - 4, digitY, true);
      DrawBigNumber(Real(row.highX) + dx, Real(row.numberY) + dy, 5 * (r + x), digitY, true);
      const int dashY = 44 + 5 * f + 128 * s;
      DrawSpriteRectStretched(Real(row.markX) + dx, Real(row.markY) + dy, numbers5Image, 10, dashY, 26, dashY + 5,
                              Real(16), Real(5));
    }
    return;
  }
  const BaseRowLayout& row = BaseRows[x][r - 5];
  // The size label: +0.5 only on Extreme's first base row.
  const int size = r - 5 - x;  // -1 for +0.5, 0 +1, 1 +2, 2 +3
  const int labelY = 1 + 21 * f1 + 128 * s;
  // The +0.5 label is a 40-px cell at x 91. The other labels are 26-px cells at 10, 37 and 64.
  const int labelX = size < 0 ? 91 : 10 + 27 * size;
  const int labelW = size < 0 ? 40 : 26;
  DrawSpriteRectStretched(Real(row.labelX) + dx, Real(row.labelY) + dy, numbers5Image, labelX, labelY,
                          labelX + labelW, labelY + 20, Real(labelW), Real(20));
  // The base-point icon: the multiplier ring of the head-up display.
  const int ring = ((r - x) * 2120 - 3392) / 256;
  const int ringY = 57 * (2 * s + f1) + 5;
  // The ring makes a full turn every 460 frames.
  const Real angle = Real(playFrame) * Real(2) * kPi / Real(460);
  // Bilinear filtering applies only to the rotated rings and is set back to nearest afterwards,
  // for the pixel digits.
  KitSetTextureFilter(KitFilterBilinear);
  DrawSpriteRotatedScaled(Real(row.ringX) + dx, Real(row.ringY) + dy, angle, bullpImage, 11, ringY, 64, ringY + 53,
                          Real(ring), Real(ring));
  drawBlendCode = Additive;
  // Additive glow pass at 81.6 * a, 32% of the row's alpha.
  drawAlpha = TruncInt(Real(81.6) * a);
  DrawSpriteRotatedScaled(Real(row.ringX) + dx, Real(row.ringY) + dy, angle, bullpImage, 139, ringY, 192,
                          ringY + 53, Real(ring), Real(ring));
  KitSetTextureFilter(KitFilterNearest);
}

void DrawFigure(int s, int r, int t) {
  const int value = clearStatRow.shown[s][r] < 0 ? 0 : clearStatRow.shown[s][r];
  const int timer = clearStatRow.timer[s][r];
  int p = 0;
  // p is the press offset: 0..7 while the timer is 54..69, then 8. The raised face moves from (-2,
  // -1) to (-10, -6) off its shadow.
  if (timer >= 54 && timer < 70) p = (timer - 54) / 2;
  if (timer >= 70) p = 8;
  int digits[6];
  int n = 0;
  int v = value;
  do {
    digits[n++] = v % 10;
    v /= 10;
  } while (v > 0 && n < 6);
  int cut = 0;
  int shift = 0;
  if (t >= 10061) {
    cut = 2 * (t - 10060);
    // On exit each digit loses 2 px from its left per frame while the number drifts right. By t
    // 10078 the cut reaches 36, wider than any figure, so nothing draws.
    shift = ((t - 10060) * (t - 10060) / 40) / 2;
  }
  // The number is right-aligned: the units digit is indented by (28 - advance) * 3 / 4, for
  // example 9 px for a 1 (advance 16).
  const int unitsX = (CancelRow(r) ? 376 : 556) + ((28 - FigureAdvance[digits[0]]) * 3) / 4 + shift;
  const int shadowY = FigureY(r) + 7 + 228 * s;
  // Pass 0 draws the shadow row of numbers10 (cell y 29). Pass 1 draws the face (cell y 0) at the
  // press offset.
  for (int pass = 0; pass < 2; ++pass) {
    const int cellY = pass == 0 ? 29 : 0;
    const int offX = pass == 0 ? 0 : -2 - p;
    const int offY = pass == 0 ? 0 : -1 - 2 * p / 3;
    int x = unitsX;
    for (int k = 0; k < n; ++k) {
      const int d = digits[k];
      // Each digit left of the units steps left by its own advance before it is drawn.
      if (k > 0) x -= FigureAdvance[d];
      const int w = FigureW[d] - cut;
      if (w > 0) {
        DrawSpriteRect(x + offX + cut, shadowY + offY, numbers10Image, FigureX[d] + cut, cellY, FigureX[d] + FigureW[d],
                       cellY + 29);
      }
    }
  }
}

// The figures of one side: started at 160, counted, chained row to row.
void UpdateFigures(int s, int t) {
  ClearStatRowTable& rows = clearStatRow;
  const int first = FirstCancelRow();
  const int last = LastBaseRow();
  // At t 160 each count is clamped and stored, and step is set so counting spans about 38 frames.
  // A count of 1000 steps by 26, reaching 988 and then snapping to 1000 at timer 54.
  if (t == 160) {
    for (int r = first; r <= last; ++r) {
      const int index = Bounded(ItemIndex(r), 0, ScoreItemClassCount - 1);
      int count = scoreItemCounts[s][index];
      if (count > CountCap) count = CountCap;
      scoreItemCounts[s][index] = count;
      rows.count[s][r] = count;
      rows.step[s][r] = count / 38 > 1 ? count / 38 : 1;
    }
    // Two chains start at once, at the first cancel row and at base row 5. Each row then starts
    // the next one.
    rows.timer[s][first] = 16;
    rows.timer[s][5] = 16;
  }
  // Outside 160..10089 nothing counts and no figure is drawn, so the exit cut is seen only up to t
  // 10089.
  if (t < 160 || t >= 10090) return;
  for (int r = first; r <= last; ++r) {
    bool completedEarly = false;
    int& timer = rows.timer[s][r];
    if (timer >= 16 && timer <= 53) {
      rows.shown[s][r] += rows.step[s][r];
      if (rows.shown[s][r] > rows.count[s][r]) {
        rows.shown[s][r] = rows.count[s][r];
        timer = 54;
        completedEarly = true;
      }
    } else if (timer >= 54) {
      rows.shown[s][r] = rows.count[s][r];
    }
    // The timer advances after drawing. A row started at 1 stays invisible for 15 frames, until it
    // reaches 16.
    if (timer > 15) DrawFigure(s, r, t);
    if (timer > 0) timer += 1;
    const bool lastOfGroup = r == 4 || r == last;
    // A row that snaps early goes to 54 and then to 55 in the same call, so completedEarly is what
    // lets it still start the next row. The == 0 test keeps a running row from being restarted.
    // Chains stop at row 4 and at the last row.
    if ((timer == 54 || completedEarly) && !lastOfGroup && rows.timer[s][r + 1] == 0) {
      rows.timer[s][r + 1] = 1;  // counts from 16, 15 frames on
    }
  }
}

}  // namespace

void ResetClearScreen() {
  // 503 puts the result rows off-screen. DrawClearResultRow only draws once the slide takes
  // clearPanelX below 453.
  clearPanelX = Real(503);
  clearBannerScroll = Real(0);
  clearLineZoom = Real(0);
}

void ResetClearStatRows() { ClearTable(clearStatRow); }

void DrawClearScreen(int t) {
  // Call order sets the layering: later steps draw over earlier ones.
  DrawFadesAndMap(t);
  DrawTitle(t);
  DrawStreaks(t);
  DrawBanners(t);
  DrawFlashes(t);
  // Blend is left at Alpha for whatever draws after the clear screen.
  drawBlendCode = Alpha;
}

void DrawClearResultRow(int s) {
  if (!IsSide(s) || !(clearPanelX < Real(453))) return;
  const Real x0 = clearPanelX;
  const int y = 224 + 225 * s;
  DrawSpriteRect(TruncInt(x0 + Real(230)), 226 + 225 * s, status3Image, 0, 0, 23, 17);
  // Lives and bombs are clamped to a single digit, 0..9, to index the numbers4 strip.
  const int lives = Bounded(player.clearLivesFigure[s], 0, 9);
  DrawSpriteRect(TruncInt(x0 + Real(255)), y, numbers4Image, 15 * lives, 0, 15 * lives + 15, 21);
  DrawSpriteRect(TruncInt(x0 + Real(273)), 226 + 225 * s, status3Image, 93, 0, 116, 17);
  const int bombs = Bounded(player.bombs[s], 0, 9);
  DrawSpriteRect(TruncInt(x0 + Real(299)), y, numbers4Image, 15 * bombs, 0, 15 * bombs + 15, 21);
  DrawSpriteRect(TruncInt(x0 + Real(324)), y, numbers4Image, 168, 0, 181, 21);
  // The bonus is drawn units first, at column bonusDigitsMax, moving 14 px left per digit for up
  // to nine digits. A bonus of 0 still draws one 0, because the break comes after the draw.
  int64_t bonus = player.stageBonus[s] < 0 ? 0 : player.stageBonus[s];
  for (int p = 0; p < 9; ++p) {
    const int d = static_cast<int>(bonus % 10);
    DrawSpriteRect(TruncInt(x0 + Real(335 + 14 * (bonusDigitsMax - p))), 224 + 227 * s, numbers4Image, 15 * d, 0,
                   15 * d + 15, 21);
    bonus /= 10;
    if (bonus == 0) break;
  }
}

void DrawClearStatistics(int s, int t) {
  if (!IsSide(s)) return;
  // Labels show only for t 80..10119, while UpdateFigures runs on its own schedule every frame.
  if (t >= 80 && t < 10120) {
    for (int r = FirstCancelRow(); r <= LastBaseRow(); ++r) DrawRowLabels(s, r, t);
  }
  UpdateFigures(s, t);
  drawBlendCode = Alpha;
}

void CompleteClearStatRows(int s) {
  if (!IsSide(s)) return;
  for (int r = 0; r < ClearStatRowCount; ++r) {
    // Raising every timer to at least 54 makes the next UpdateFigures call show full counts. Rows
    // still at 0 become 54 and start drawing, and since the timer moves on to 55 without
    // completedEarly, no chain step fires.
    if (clearStatRow.timer[s][r] < 54) clearStatRow.timer[s][r] = 54;
  }
}
