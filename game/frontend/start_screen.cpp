// The start screen: the title picture with its opening animation and the
// difficulty windows; a start press fixes the first side and its device and
// passes to the pilot selection, a cancel fades back to the title.
#include <algorithm>

#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/input.h"
#include "game/core/pacing.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/core/ui_window.h"
#include "game/core/upcalls.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/replay.h"
#include "game/engine/scene_state.h"
#include "game/frontend/frontend_state.h"
#include "game/frontend/scenes.h"
#include "game/frontend/start_select.h"
#include "game/frontend/title_state.h"
#include "kit/kit.h"

// Shared particle state for the start screen; it lives across frames, so each effect continues
// from where the previous frame left it.
StartScreenParticles startParticles;

// Puts every particle field back to its default-constructed state.
void ClearStartScreenParticles() { startParticles = StartScreenParticles{}; }

namespace {

// Every draw helper below reads and writes the shared particles through this alias.
StartScreenParticles& P = startParticles;

const Real kTwoPi = Real(2) * kPi;

// A colour cell of the particle sheet, size x size at (x, y), rotated.
void DrawColourCell(Real x, Real y, int cell, int size, Real angle) {
  // Takes the 5x5 source cell at column 5*cell, rows 11..16, and scales it to size x size. For
  // example, cell 3 reads x 15..20; callers keep cell in 0..101 with % 102.
  DrawSpriteRotatedScaled(x, y, angle, colorsquareImage, 5 * cell, 11, 5 * cell + 5, 16, Real(size), Real(size));
}

void DrawPictureAndLogo(int f) {
  DrawSpriteRect(0, 0, titleImage, 0, 0, 640, 480);
  // The logo strip, subtitle and small digits appear from frame 27, the same frame the orbit
  // trails begin and the opening flash starts to fade.
  if (f < 27) return;
  DrawSpriteRect(0, 86, titleImage, 0, 480, 640, 572);
  DrawSpriteRect(182, 195, titleImage, 0, 572, 256, 596);
  DrawSpriteRect(589, 170, titleImage, 257, 573, 291, 580);
  DrawSpriteRect(625, 170, numbersvImage, 76, 0, 83, 7);
  DrawSpriteRect(631, 170, numbersvImage, 21, 0, 28, 7);
}

void ShedSpark(int f, Real headX, Real headY, Real t, int cell) {
  for (int j = 0; j < StartSparkCount; ++j) {
    if (P.sparkAge[j] != 0) continue;
    P.sparkX[j] = headX - Real(12) + Real((((f % 34 + 21) * j + f % 356) % 2400) / 100);
    P.sparkY[j] = headY - Real(12) + Real((((f % 235 + 156) * j + f % 26) % 2400) / 100);
    P.sparkSpeed[j] = Real(((f % 12 + 2466) * j + f % 562) % 180) * Real(0.01) + Real(1.2);
    P.sparkDirection[j] = t - kPi / Real(2) +
                          Real((((f % 125 + 626) * j + f % 126) % 2400) / 100 - 12) * Real(2) * kPi * Real(0.0125);
    P.sparkCell[j] = cell;
    P.sparkAge[j] = 1;
    // Only one spark is shed per call; if all StartSparkCount slots are busy, none is shed.
    return;
  }
}

// Three heads circle an ellipse about (320, 259), 2.094 rad apart, and each drags four tail cells.
// The radii breathe on triangle waves of 500 and 320 frames, and g widens them until frame 40. For
// example, at f = 27: g = 13, a = 27, so rx = 27/15 + 30 + 26 = 57.
void DrawOrbitTrails(int f) {
  int a = f % 500;
  if (a > 249) a = 500 - a;
  int b = f % 320;
  if (b > 159) b = 320 - b;
  const int g = std::max(40 - f, 0);
  const Real rx = Real(a / 15 + 30 + 2 * g);
  const Real ry = Real(b / 20 + 30 + 2 * g);
  const Real cx = Real(320), cy = Real(259);
  Real strength = Real(0.3);
  if (f < 3) {
    strength = Real(0);
  } else if (f < 20) {
    strength = Real(f - 3) * Real(0.0152941);
  }
  drawBlendCode = Alpha;
  for (int k = 0; k < 3; ++k) {
    const Real t = Real(2.094) * Real(k) + Real(0.04) * Real(f);
    // e runs downward so that each tail cell reads its predecessor (index - 1) before that cell
    // moves this frame, which gives the one-frame lag of the chase.
    for (int e = 4; e >= 0; --e) {
      // The slots are 1..5, 6..10 and 11..15, so the heads sit at 1, 6 and 11, which the core
      // average below relies on.
      const int index = 5 * k + 1 + e;
      // On the first trail frame every cell snaps to the centre, so the trails unfold outward from
      // the middle.
      if (f == 27) {
        P.trailX[index] = cx;
        P.trailY[index] = cy;
      }
      Real aimX, aimY;
      if (e == 0) {
        P.lastTrailAngle = t;
        aimX = cx + rx * Cos(t);
        aimY = cy + ry * Sin(t);
      } else if (f < 30) {
        const Real te = t - Real(0.3) * Real(e);
        P.lastTrailAngle = te;
        aimX = cx + rx * Cos(te);
        aimY = cy + ry * Sin(te);
      } else {
        aimX = P.trailX[index - 1];
        aimY = P.trailY[index - 1];
      }
      // Each cell moves a third of the way toward its aim per frame.
      P.trailX[index] = (Real(2) * P.trailX[index] + aimX) / Real(3);
      P.trailY[index] = (Real(2) * P.trailY[index] + aimY) / Real(3);
      const int cell = (34 * k + 12 * e + f / 3) % 102;
      const int s = 15 - 2 * e;
      // Opacity drops by 0.1 per tail step. At full strength the head gets 0.72 * 0.3 = 0.216.
      SetDrawAlpha(-1, (Real(0.72) - Real(0.1) * Real(e)) * strength);
      DrawColourCell(P.trailX[index] - Real(s / 2), P.trailY[index] - Real(s / 2), cell, s,
                     Real(3) * P.lastTrailAngle + Real(2 * e));
      if (e != 0) continue;
      if (k == 0) {
        // A 42 px core is drawn at the mean of the three head positions, at alpha 0.3 * 193.8 =
        // 58.
        const Real mx = (P.trailX[1] + P.trailX[6] + P.trailX[11]) / Real(3);
        const Real my = (P.trailY[1] + P.trailY[6] + P.trailY[11]) / Real(3);
        drawAlpha = TruncInt(strength * Real(193.8));
        DrawColourCell(mx - Real(21), my - Real(21), cell, 42, Real(-0.012) * Real(f));
      }
      // On even frames each head sheds a spark, so up to three sparks are added per such frame.
      if (f % 2 == 0) ShedSpark(f, P.trailX[index], P.trailY[index], t, cell);
    }
  }
}

// Each spark moves along its direction with speed decaying 5% per frame, and its cell steps every
// 3 frames of age. Its size is (24 - age)/6, so a spark drawn at age 2 is 3 px. At age 24 the slot
// is freed.
void DrawSparks(int f) {
  Real strength = Real(0.5);
  if (f < 3) {
    strength = Real(0);
  } else if (f < 20) {
    strength = Real(f - 3) * Real(0.0294118);
  }
  drawBlendCode = Additive;
  for (int j = 0; j < StartSparkCount; ++j) {
    if (P.sparkAge[j] <= 0) continue;
    P.sparkAge[j] += 1;
    P.sparkX[j] += P.sparkSpeed[j] * Cos(P.sparkDirection[j]);
    P.sparkY[j] += P.sparkSpeed[j] * Sin(P.sparkDirection[j]);
    P.sparkSpeed[j] *= Real(0.95);
    drawAlpha = TruncInt(strength * Real(178.5));
    DrawColourCell(P.sparkX[j], P.sparkY[j], (P.sparkCell[j] + P.sparkAge[j] / 3) % 102, (24 - P.sparkAge[j]) / 6,
                   Real(0.9) * Real(f) + Real(0.3) * Real(j));
    if (P.sparkAge[j] >= 24) P.sparkAge[j] = 0;
  }
}

void DrawStartPrompt(int f) {
  drawBlendCode = Additive;
  drawAlpha = 255;
  DrawSpriteRectStretched(Real(181.42), Real(250.8), serif2Image, 1, 229, 339, 249, Real(277.16), Real(16.4));
  // A faint extra copy on 8 frames of every 16 makes the prompt pulse.
  if (f % 16 < 8) {
    drawAlpha = 38;
    DrawSpriteRectStretched(Real(181.42), Real(250.8), serif2Image, 1, 229, 339, 249, Real(277.16), Real(16.4));
  }
}

// Seeds each sparkle deterministically from its index. It starts on an ellipse around (307, 123)
// with radii 282 and 30, plus up to 19.8 px x and 11.9 px y of jitter, and moves outward along
// that angle at 1.7..4.37 px per frame.
void StartRingSparkles() {
  for (int i = 0; i < RingSparkleCount; ++i) {
    P.sparkleAge[i] = 1;
    P.sparkleSpeed[i] = Real(((i + 3) * (4 + 5 * i) * (3 + 2 * i) + (2 + 541 * i) * i) % 100) * Real(0.027) +
                        Real(1.7);
    const int d = (((i + 2) * (16 + 15 * i) * 7 + (i % 6) * 5711) * (i + 6) + 7 * i) % 100;
    P.sparkleDirection[i] = Real(d) * kTwoPi / Real(100);
    P.sparkleX[i] = Real(((196 + 65 * i) * i) % 100) * Real(0.2) + Real(282) * Cos(P.sparkleDirection[i]) +
                    Real(307);
    P.sparkleY[i] = Real(((15 + 122 * i) * i) % 100) * Real(0.12) + Real(30) * Sin(P.sparkleDirection[i]) +
                    Real(123);
  }
}

void DrawRingSparkles(int f) {
  // Sparkles start on frame 25; DrawScreen calls this only for frames 24..89.
  if (f == 25) StartRingSparkles();
  drawBlendCode = Additive;
  for (int i = 0; i < RingSparkleCount; ++i) {
    const int age = P.sparkleAge[i];
    if (age <= 0 || age >= 35) continue;
    // A sparkle is 26 px until age 20 and then shrinks linearly to age 35. For example, age 27
    // gives 8 * 26 / 15 = 13 px.
    const int size = age < 20 ? 26 : (35 - age) * 26 / 15;
    // Drawing only on even ages makes the sparkles twinkle, while they still move every frame.
    if (age % 2 == 0) {
      const Real sign = Real(i % 2 == 0 ? 1 : -1);
      const int spin = (i + 4) * (i + 2) * 14 % 5;
      const Real angle = sign * (Real(age / 3) - Real(spin * age) * kPi / Real(30));
      DrawSpriteRotatedScaled(P.sparkleX[i] + Real((16 - size) / 2), P.sparkleY[i] + Real((16 - size) / 2), angle,
                              tex018Image, 0, 0, 17, 17, Real(size), Real(size));
    }
    P.sparkleAge[i] = age + 1;
    P.sparkleX[i] += P.sparkleSpeed[i] * Cos(P.sparkleDirection[i]);
    P.sparkleY[i] += P.sparkleSpeed[i] * Sin(P.sparkleDirection[i]);
    if (age + 1 >= 20) P.sparkleSpeed[i] *= Real(0.91);
  }
}

// The growth in percent of a difficulty window that finishes opening on
// frame full.
int WindowGrowth(int f, int full) { return f < full ? OpeningGrowth(full - f, 12) : 100; }

// CurrentDifficulty indexes five-row tables, so it must lie in 0..4. The label window opens over
// frames 35..46 and shows its label from 46. The settings window opens over 45..56 and fills in
// from 56.
void DrawDifficultyWindows(int f) {
  const int difficulty = CurrentDifficulty();
  if (f >= 35) {
    DrawUiWindow(5, 60, 375, 112, 39, WindowGrowth(f, 46));
  }
  if (f >= 46) {
    static const int kLabel[5][4] = {
        {346, 2, 44, 12}, {394, 2, 63, 12}, {461, 2, 44, 12}, {254, 18, 85, 12}, {343, 18, 74, 12}};
    // Each kLabel row is {x, y, width, height} on uiSheetImage; the label is centred on x = 117.
    const int* l = kLabel[difficulty];
    drawBlendCode = Additive;
    drawAlpha = 255;
    DrawSpriteRectBlended(Real(117 - l[2] / 2), Real(394), uiSheetImage, l[0], l[1], l[0] + l[2], l[1] + l[3]);
  }
  static const int kWindowWidth[5] = {168, 172, 172, 172, 184};
  static const int kValueCell[5][4] = {
      {2, 380, 2, 448}, {2, 414, 2, 431}, {2, 448, 2, 465}, {2, 397, 113, 380}, {113, 397, 113, 414}};
  if (f >= 45) {
    DrawUiWindow(4, 60, 419, kWindowWidth[difficulty], 55, WindowGrowth(f, 56));
  }
  if (f >= 56) {
    drawBlendCode = Additive;
    drawAlpha = 255;
    DrawSpriteRectBlended(Real(76), Real(436), serif2Image, 113, 465, 155, 478);
    DrawSpriteRectBlended(Real(76), Real(454), serif2Image, 159, 465, 201, 478);
    // Each kValueCell row holds two (x, y) origins of 108x14 cells, one per value line.
    const int* v = kValueCell[difficulty];
    DrawSpriteRectBlended(Real(122), Real(436), serif2Image, v[0], v[1], v[0] + 108, v[1] + 14);
    DrawSpriteRectBlended(Real(122), Real(454), serif2Image, v[2], v[3], v[2] + 108, v[3] + 14);
  }
}

// Draws trailing copies of the title word, copy k delayed by k frames. Scale s falls from (27 -
// t)/9 + 1 to 1 at t = 27; for example, t = 9 gives 3. Alpha climbs 0.0080769 per frame up to
// 0.17, and from frame 27 it is scaled by (60 - f)/34, reaching zero at 60.
void DrawTitleGlow(int f) {
  const int copies = simplifiedEffects > 0 ? 4 : 5;
  for (int k = 0; k < copies; ++k) {
    const int t = f - k;
    if (t <= 0) continue;
    const Real s = std::max(Real(27 - t) / Real(9) + Real(1), Real(1));
    Real alpha = std::min(Real(0.0080769) * Real(t), Real(0.17));
    if (f >= 27) alpha = std::max(alpha * (Real(60 - f) * Real(0.0294118)), Real(0));
    drawAlpha = TruncInt(alpha * Real(255));
    DrawSpriteRectStretched(Real(317) - Real(311) * s,
                            Real(129) - Real(43) * s - Real(0.2) * (Real(86) * s - Real(86)), selWordImage, 1, 108,
                            623, 194, Real(622) * s, Real(86) * s);
  }
}

// The number of slots looked at grows by 2 per frame up to 30, or 20 with simplified effects; for
// example, f = 5 gives 8. A streak is reseeded whenever its age is 1.
void DrawRadialStreaks(int f) {
  const int n = std::min(2 * f - 2, simplifiedEffects > 0 ? 20 : 30);
  for (int i = 0; i < n; ++i) {
    if (P.streakAge[i] <= 0) continue;
    if (P.streakAge[i] == 1) {
      P.streakAngle[i] =
          Real(((3 * i + 4) * (i + 1) * i * 463 + (284 * f + 789) * f) % 100) * kTwoPi / Real(100);
      P.streakSpeed[i] = Real(0.05) * Real(f) + Real((((i + 3) * f + 2) * f + 1141 * i * i) % 500) * Real(0.006) +
                         Real(0.5);
      P.streakRadius[i] =
          Real(((((5 * f + 86) * (i + 1) + (9 * i + 54) * 2) * i + 42 * f) % 500)) * Real(0.1) + Real(20);
    }
    const Real r = P.streakRadius[i];
    const Real h = Real(0.08) * r + Real(9);
    const Real w = (Real(0.255) * r + Real(108)) * h * Real(0.05);
    // Alpha is 0.1 + 0.001875 * r, so a streak reaching r = 400 is at 0.85.
    drawAlpha = TruncInt(std::min(Real(0.001875) * r + Real(0.1), Real(1)) * Real(255));
    DrawSpriteRotatedScaled(Real(320) + r * Cos(P.streakAngle[i]) - w / Real(2),
                            Real(240) + r * Sin(P.streakAngle[i]) - h / Real(2), P.streakAngle[i], serif2Image, 1,
                            273, 280, 300, w, h);
    P.streakAge[i] += 1;
    P.streakRadius[i] += Real(3) * P.streakSpeed[i];
    P.streakSpeed[i] += Real(0.2) * Real(P.streakAge[i]) + Real(0.45);
    // A streak past radius 400 restarts before frame 30 and retires after that.
    if (P.streakRadius[i] > Real(400)) P.streakAge[i] = f < 30 ? 1 : 0;
  }
}

void DrawFlares(int f) {
  // (f - 23)/3 gives one flare from frame 26 and two from frame 29.
  const int count = std::clamp((f - 23) / 3, 0, 2);
  for (int m = 0; m < count; ++m) {
    const int i = FlareSlotBase + m;
    // A retired flare restarts only before frame 40.
    if (P.streakAge[i] == 0) {
      if (f >= 40) continue;
      P.streakAge[i] = 1;
    }
    if (P.streakAge[i] == 1) {
      P.streakAngle[i] = Real(((5 * i + 6) * (3 * i + 1) * i * 46 + (57 * f + 32) * f) % 100) * Real(0.008) +
                         Real(0.6);
      P.streakSpeed[i] = Real(0.1) * Real(f) + Real((((i + 3) * f + 2) * f + 1141 * i * i) % 500) * Real(0.012) +
                         Real(0.8);
      P.streakX[i] = Real((((i + 6) * (i + 2) * 52 + (7 * i + 9) * (f + 4) * (i + 5)) * 3 + 5 * f) % 100) + Real(140);
      P.streakY[i] =
          Real(((63 * i + 24) * (i + 1) + (17 * i + 7) * (f + 4) * (i + 5) * 16 + 123 * f) % 200) - Real(140);
    }
    // Alpha is (7 - age)/17.5, capped at 0.4, so age 1 gives 0.343. From frame 29 it is scaled by
    // (50 - f)/22.
    Real a = std::min(Real(7 - P.streakAge[i]) * Real(0.0571429), Real(0.4));
    if (f >= 29) a = std::max(a * (Real(50 - f) * Real(0.0454545)), Real(0));
    drawAlpha = TruncInt(a * Real(255));
    DrawSpriteRotatedScaled(P.streakX[i] - Real(450), P.streakY[i] - Real(225), P.streakAngle[i] + kPi / Real(2),
                            serif2Image, 1, 302, 280, 348, Real(900), Real(450));
    P.streakX[i] += Real(15) * P.streakSpeed[i] * Cos(P.streakAngle[i]);
    P.streakY[i] += Real(15) * P.streakSpeed[i] * Sin(P.streakAngle[i]);
    P.streakAge[i] += 1;
    if (P.streakAge[i] >= 7) P.streakAge[i] = f < 40 ? 1 : 0;
  }
}

void DrawOpeningBurst(int f) {
  drawBlendCode = Additive;
  DrawTitleGlow(f);
  // Frame 1 arms every radial streak and clears the two flare slots, so DrawFlares starts them
  // itself.
  if (f == 1) {
    for (int i = 0; i < RadialStreakCount; ++i) P.streakAge[i] = 1;
    P.streakAge[FlareSlotBase] = P.streakAge[FlareSlotBase + 1] = 0;
  }
  DrawRadialStreaks(f);
  DrawFlares(f);
  // A full-screen flash holds at 0.4 through frame 26, then falls by 1/87.5 per frame to zero at
  // 96.
  const Real flash = f <= 26 ? Real(0.4) : std::max(Real(96 - f) * Real(0.0114286), Real(0));
  drawAlpha = TruncInt(flash * Real(255));
  DrawSpriteRectStretched(Real(-1), Real(-1), serif2Image, 1, 302, 280, 348, Real(642), Real(482));
  // The heavy shake runs 45 - f times 1.3 frames, from 23 at frame 27 down to 1 at frame 44.
  if (f >= 27 && f <= 44) heavyShakeTimer = TruncInt(Real(45 - f) * Real(1.3));
}

// The draw order sets the layering: the picture, trails and sparks, prompt, sparkles, windows,
// then the burst on top. The final white fade-in lasts 43 frames; for example, f = 1 gives 42 *
// 255 / 43 = 249.
void DrawScreen(int f) {
  DrawPictureAndLogo(f);
  if (f >= 27) {
    DrawOrbitTrails(f);
    DrawSparks(f);
  }
  if (f >= 51) DrawStartPrompt(f);
  if (f >= 24 && f <= 89) DrawRingSparkles(f);
  DrawDifficultyWindows(f);
  if (f >= 1 && f <= 99) DrawOpeningBurst(f);
  if (f >= 81) {
    drawBlendCode = Alpha;
    drawAlpha = TruncInt((Real(0.06) - Real(0.013) * Real((f % 4) / 2)) * Real(255));
    // The band slides left one pixel per frame from x = 640 and wraps every 810 frames.
    DrawSpriteRectStretched(Real(640 - (f - 80) % 810), Real(0), nameentryImage, 432, 117, 485, 165, Real(150),
                            Real(480));
  }
  if (f % 6 < 3) DrawScreenLayer(fadeWhiteImage, KitBlendAlpha, 2);
  if (f < 43) DrawScreenLayer(fadeWhiteImage, KitBlendAlpha, (43 - f) * 255 / 43);
}

// True only on the first held frame of an input.
int Pressed(int holdFrames) { return holdFrames == 1; }

// A bomb press or X requests a cancel; that sets sceneAuxCounter, which blocks a start in the same
// frame. Among the start inputs, later checks win, so pad 1 overrides pad 0, which overrides the
// keyboard. The action minus one becomes the side's device. Holding key 2 picks side 1.
void ReadStartInput() {
  const KeyboardState& k = keyboardState;
  if (Pressed(k.xFrames) || Pressed(padState[0].actionFrames[BombAction]) ||
      Pressed(padState[1].actionFrames[BombAction])) {
    sceneAuxCounter = 1;
    titleMenuCursor = 1;
  }
  int action = 0;
  if (Pressed(k.enterFrames)) {
    action = 3;
    keyboardTaken = 1;
  }
  if (Pressed(k.zFrames)) {
    action = 3;
    keyboardTaken = 1;
  }
  if (Pressed(padState[0].actionFrames[ShotAction])) {
    action = 1;
    keyboardTaken = 0;
  }
  if (Pressed(padState[1].actionFrames[ShotAction])) {
    action = 2;
    keyboardTaken = 0;
  }
  if (sceneAuxCounter != 0 || action <= 0) return;
  const int side = KitIsKeyDown(KitKey2) > 0 ? 1 : 0;
  sceneAuxCounter = 1;
  titleMenuCursor = 0;
  playerCount = 1;
  firstPlayer = side;
  sideInputDevice[side] = action - 1;
  ResetNewGame();
  ResetObjectTables();
  startPlayerCount = playerCount;
  // The bullet pool is 280, plus 90 on Very Hard and 920 on Extreme; for example, Very Hard gives
  // 370.
  enemyBulletLimit = scoreItemLimit = 280 + 90 * veryHardFlag + 920 * extremeFlag;
  startFirstPlayer = side;
  extremeRules = extremeFlag;
  sceneFrame = 0;
  gameMode = PilotSelect;
}

void ReturnToTitle() {
  SoftReset();
  titleMenuCursor = 0;
  sceneFrame = 0;
  gameMode = Attract;
}

}  // namespace

void RunStartScreen() {
  // sceneFrame is incremented first, so the setup block runs on the first call.
  sceneFrame += 1;
  const int f = sceneFrame;
  if (f == 1) {
    ResetNewGame();
    ResetObjectTables();  // with the particles
    RestartSound(soundEffect[0]);
    sceneSubFrame = 0;
    scoreSeed = 0;
    topMultiplier = 0;
    titleMenuCursor = 0;
  }
  sceneSubFrame += 1;

  DrawScreen(f);

  // Input is read from frame 43, once the white fade-in has gone.
  if (sceneAuxCounter == 0 && f > 42) ReadStartInput();

  // Only a cancel fades here, because a start sets titleMenuCursor to 0 and leaves StartScreen.
  // The black fade takes 30 frames, sceneAuxCounter * 255 / 30, before returning to the title.
  if (gameMode == StartScreen && sceneAuxCounter > 0 && titleMenuCursor == 1) {
    DrawScreenLayer(fadeBlackImage, KitBlendAlpha, sceneAuxCounter * 255 / 30);
    sceneAuxCounter += 1;
    if (sceneAuxCounter >= 30) ReturnToTitle();
  }

  DrawFpsDisplay(1);
}
