// The pilot selection: each active side chooses a pilot, a second player may
// join, a countdown confirms what is left, and 100 frames after the last
// confirmation the arcade game starts.
#include <algorithm>

#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/draw.h"
#include "game/core/game_state.h"
#include "game/core/input.h"
#include "game/core/pacing.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/engine/scene_state.h"
#include "game/frontend/frontend_state.h"
#include "game/frontend/scenes.h"
#include "game/frontend/start_select.h"
#include "game/frontend/title_state.h"
#include "kit/kit.h"

// Runs the pilot selection one frame per call. RunPilotSelect calls StartSelection on frame 1,
// reads input through ReadSelectionInput only until every active side has confirmed, and draws
// through DrawSelection on every frame. The per-side timers in pilotSelect are shared by input and
// drawing, and DrawPanels advances the panel, slide and confirmation timers after input is read.
// So the input gates always see the values left by the previous frame's drawing. Once all active
// sides are confirmed, sceneSubFrame starts counting, the chosen pilots go to pilotOfSide, the
// music and white fades run, and StartArcadeGame is called when sceneSubFrame reaches
// PilotSelectStartFrame.
PilotSelectSide pilotSelect;
SelectCloudTable selectCloud;

namespace {

PilotSelectSide& S = pilotSelect;

// Sound slots of the selection.
enum : int {
  SoundJoin = 0,
  SoundMove = 1,
  SoundConfirm = 2,
  SoundRefused = 43,
  SoundTakeBack = 44,
  SoundDoors = 54,
};
// Music slot of the selection.
constexpr int PlayerSelectMusic = 0;

void PlaySound(int slot) { RestartSound(soundEffect[slot]); }

// A press counts only on the first frame a button is held (hold count 1), so holding a direction
// never repeats a move.
int Pressed(int holdFrames) { return holdFrames == 1; }

// The active sides are the range that starts at firstPlayer: only firstPlayer with one player, and
// sides 0 and 1 once a join has set firstPlayer to 0.
bool IsActive(int side) { return side >= firstPlayer && side < firstPlayer + playerCount; }

// The cursor is an unbounded count, and its remainder by 3 is the pilot, so steps of ±1 wrap
// through the three pilots.
int PilotOf(int side) { return S.pilotCursor[side] % 3; }

// Gives a value 0..6 that steps every 21 ms; it varies the starting cursor.
int ClockStep() { return (KitGetMilliseconds(0) / 21) % 7; }

int LeftPressed(int device) {
  return device == Keyboard ? Pressed(keyboardState.leftFrames) : Pressed(padState[device].leftFrames);
}
int RightPressed(int device) {
  return device == Keyboard ? Pressed(keyboardState.rightFrames) : Pressed(padState[device].rightFrames);
}

// A move is allowed only from frame 56, once the panel is older than 30 frames, more than 7 frames
// after the last move or confirm, and while the side is unconfirmed. The slide timer of 7 drives
// the profile animation in DrawPilotPanel.
void TryMove(int side, int step, int f) {
  if (f < 56 || S.panelAge[side] <= 30 || S.moveCooldown[side] <= 7 || S.confirmTimer[side] > 0) return;
  S.pilotCursor[side] += step;
  PlaySound(SoundMove);
  S.moveCooldown[side] = 0;
  S.slideTimer[side] = 7;
  S.slideDirection[side] = step;
}

// A second player joins on the device; refused while joining is forbidden.
void TryJoin(int device) {
  if (twoPlayerForbidden != 0 || extremeFlag != 0) {
    PlaySound(SoundRefused);
    return;
  }
  if (device == Keyboard) keyboardTaken = 1;
  playerCount = 2;
  PlaySound(SoundJoin);
  const int first = firstPlayer;
  const int other = 1 - first;
  sideInputDevice[other] = device;
  const int p = PilotOf(first);
  // d offsets the joining cursor from the first side's pilot p. When side 0 was first, p 0, 1 and
  // 2 give d 0, 1 and 0; when side 1 was first, they give 1, 0 and 0. d is added to a fresh
  // ClockStep, so the two cursors are not tied to each other.
  const int d = first == 0 ? p % 2 : 1 - (p + 1) / 2;
  S.pilotCursor[other] = PilotCursorBase + ClockStep() + d;
  // With firstPlayer 0 and playerCount 2, the active range covers both sides, whichever side
  // joined.
  firstPlayer = 0;
}

// 1 when the side may not confirm because the other side holds its pilot.
bool PilotTaken(int side) {
  const int other = 1 - side;
  // Only a confirmed other side blocks; two unconfirmed sides may rest on the same pilot.
  return playerCount == 2 && S.confirmTimer[other] > 0 && PilotOf(side) == PilotOf(other);
}

void ReadSelectionInput(int f) {
  const KeyboardState& k = keyboardState;
  // Moves of the keyboard side.
  for (int side = firstPlayer; side < firstPlayer + playerCount; ++side) {
    if (sideInputDevice[side] != Keyboard) continue;
    if (RightPressed(Keyboard)) {
      TryMove(side, 1, f);
    } else if (LeftPressed(Keyboard)) {
      TryMove(side, -1, f);
    }
    // Only the first active side on the keyboard takes the keyboard move. Right is tested before
    // left here, while the pads below test left first.
    break;
  }
  // A join on the keyboard: exactly one of Enter and Z pressed.
  const bool enterOnly = k.enterFrames == 1 && k.zFrames == 0;
  const bool zOnly = k.zFrames == 1 && k.enterFrames == 0;
  // f > 40 keeps presses made as the screen opens from joining, and keyboardTaken stops a second
  // keyboard join.
  if ((enterOnly || zOnly) && playerCount == 1 && keyboardTaken == 0 && f > 40) TryJoin(Keyboard);
  // Moves of the pad sides.
  for (int pad = 0; pad < std::min(padCount, 2); ++pad) {
    for (int side = firstPlayer; side < firstPlayer + playerCount; ++side) {
      if (sideInputDevice[side] != pad) continue;
      if (LeftPressed(pad)) {
        TryMove(side, -1, f);
      } else if (RightPressed(pad)) {
        TryMove(side, 1, f);
      }
    }
  }
  // Joins on a pad.
  for (int pad = 0; pad < 2; ++pad) {
    // The first player's own pad can't join. A keyboard join earlier in the same frame has already
    // made playerCount 2, so at most one join happens per frame.
    if (Pressed(padState[pad].actionFrames[ShotAction]) && playerCount == 1 && f > 40 &&
        sideInputDevice[firstPlayer] != pad) {
      TryJoin(pad);
    }
  }
  // Confirmations and take-backs.
  for (int side = firstPlayer; side < firstPlayer + playerCount; ++side) {
    // Keeps the cursor non-negative after left moves, so PilotOf's remainder stays in 0..2.
    if (S.pilotCursor[side] < 0) S.pilotCursor[side] += PilotCursorRaise;
    int action = 0;
    const int device = sideInputDevice[side];
    if (device == Keyboard) {
      if (Pressed(k.enterFrames) || Pressed(k.zFrames)) action = 1;
      // When both buttons are pressed, this later assignment wins and action is 2.
      if (Pressed(k.xFrames)) action = 2;
    } else if (device == Pad1 || device == Pad2) {
      if (Pressed(padState[device].actionFrames[ShotAction])) action = 1;
      if (Pressed(padState[device].actionFrames[BombAction])) action = 2;
    }
    if (action > 0 && f > 50) {
      // Either action confirms an unconfirmed side once it has settled. If the confirmed other
      // side holds the pilot, the take-back sound plays instead. Both outcomes restart the
      // cooldown.
      if (S.confirmTimer[side] == 0 && S.moveCooldown[side] > 7 && S.panelAge[side] > 30) {
        if (PilotTaken(side)) {
          PlaySound(SoundTakeBack);
        } else {
          S.confirmTimer[side] = 1;
          PlaySound(SoundConfirm);
        }
        S.moveCooldown[side] = 0;
      }
      // Only action 2 takes a confirmation back. A confirm in this same frame has just set the
      // cooldown to 0, so it can't be undone for 8 more frames.
      if (action == 2 && S.confirmTimer[side] > 0 && S.moveCooldown[side] > 7) {
        S.confirmTimer[side] = 0;
        S.moveCooldown[side] = 0;
        PlaySound(SoundTakeBack);
      }
    }
    // The cooldown counts every frame for each active side, pressed or not.
    S.moveCooldown[side] += 1;
  }
  // The countdown has run out: every side left is confirmed where it stands,
  // moved on by one when the other side holds its pilot.
  if (f == PilotSelectTimeOut) {
    for (int side = firstPlayer; side < firstPlayer + playerCount; ++side) {
      if (S.confirmTimer[side] > 0) continue;
      // Adding 1 moves to the next of the three pilots, which can't equal the other side's, since
      // both had the same remainder.
      if (PilotTaken(side)) S.pilotCursor[side] += 1;
      S.confirmTimer[side] = 1;
    }
    PlaySound(SoundJoin);
  }
}

// Drawing ---------------------------------------------------------------------

void DrawBackdrop() {
  DrawWhiteBackdrop();
  for (int half = 0; half < 2; ++half) {
    const int x = 320 * half;
    for (int y : {30, 50, 70}) DrawSpriteRect(x, y, selFrameImage, 56, 121, 376, 141);
    DrawSpriteRect(x, 85, selFrameImage, 56, 121, 376, 281);
  }
}

void DrawClouds(int f) {
  if (f >= 21) {
    // Clouds are released one every 4 frames: f 23 gives one (last is SelectCloudBase), f 27 two.
    // There are at most 26, or 14 with simplifiedEffects at 1, and never more than
    // SelectCloudCount allows.
    const int last = SelectCloudBase + std::min((f - 19) / 4, 26 - 12 * simplifiedEffects) - 1;
    drawBlendCode = Alpha;
    drawAlpha = 90;
    for (int i = SelectCloudBase; i <= last && i < SelectCloudCount; ++i) {
      SelectCloudTable& c = selectCloud;
      // An age of 0, after the reset or the wrap at 41, respawns the cloud at (320, 380). Its
      // speed of 5..18 comes from the slot index alone, so each slot keeps its speed on every
      // respawn.
      if (c.age[i] == 0) {
        c.x[i] = Real(320);
        c.y[i] = Real(380);
        c.speed[i] = Real((((((4 * i + 3) * (i + 6)) % 47) + 45 + 292 * i) % 14) + 5);
        // Even slots head up and to the right, odd slots up and to the left, 1.33 rad off
        // vertical. A spread of at most ±0.108 rad that varies with the frame is added.
        const Real spread = Real((((176 * i + 308) * (6 * i + 5) + 69 * (f + 2) + 45 * i) % 240) - 120) * Real(0.0009);
        c.direction[i] = (i % 2 == 0 ? -kPi / Real(2) + Real(1.33) : -kPi / Real(2) - Real(1.33)) + spread;
      }
      // Clouds grow with age: scale 0.8 at age 0 and 0.8 + 1600 × 0.00032 = 1.312 at age 40.
      // Subtracting half the size centres the sprite on (x, y).
      const Real scale = Real(c.age[i] * c.age[i]) * Real(0.00032) + Real(0.8);
      const int kind = i % 3;
      const Real size = Real(64) * scale;
      DrawSpriteRotatedScaled(c.x[i] - size / Real(2), c.y[i] - size / Real(2), Real(0), cloud2Image, 64 * kind, 0,
                              64 * kind + 64, 64, size, size);
      c.x[i] += c.speed[i] * Cos(c.direction[i]);
      c.y[i] += c.speed[i] * Sin(c.direction[i]);
      // The speed rises by 0.9 every frame, so clouds accelerate away from the spawn point.
      c.speed[i] += Real(0.9);
      c.age[i] += 1;
      if (c.age[i] >= 41) c.age[i] = 0;
    }
  }
  drawBlendCode = Additive;
  drawAlpha = 12;
  // The overlay shows one 170×85 quarter of its sheet, stretched over the full 640×480 screen. The
  // quarter changes every 2 frames, and the sheet alternates between flow1 and flow2 on the same
  // beat.
  const int cell = (f / 2) % 4;
  DrawSpriteRectStretched(Real(0), Real(0), f % 4 < 2 ? flow1Image : flow2Image, 170 * (cell % 2),
                          85 * (cell / 2), 170 * (cell % 2) + 170, 85 * (cell / 2) + 85, Real(640), Real(480));
}

void DrawAircraft(int f) {
  // rock swings between −8 and 8 pixels and moves the frame strips and the aircraft image
  // together.
  const Real rock = Real(8) * Sin(Real(0.013) * Real(f));
  drawBlendCode = Additive;
  drawAlpha = 178;
  // The band grows slowly from scale 1.6 at frame 0; subtracting 169 × scale keeps its 338-pixel
  // source centred on x 320.
  const Real scale = Real(1.6) + Real(0.00022) * Real(f);
  DrawSpriteRectStretched(Real(320) - Real(169) * scale, Real(300) - Real(10) * scale, serif2Image, 1, 229, 339,
                          249, Real(338) * scale, Real(20) * scale);
  drawBlendCode = Alpha;
  drawAlpha = 114;
  for (int half = 0; half < 2; ++half) {
    DrawSpriteRectBlended(Real(320 * half), Real(85) + rock, selFrameImage, 56, 121, 376, 281);
  }
  KitSetBlendMode(KitBlendNone, 0);
  KitDrawImageRect(0, TruncInt(rock - Real(8)), 0, 0, 640, 493, deltaEagle2Image, 1, 0);
}

void DrawPilotPanel(int side, int f) {
  // pilotOfSide must be set before this call; DrawPanels stores PilotOf there just before calling.
  const int p = pilotOfSide[side];
  const int x0 = 320 * side;
  // Each pilot's row holds the source x, the source width and the x offset within the side's half.
  static const int kPortrait[3][3] = {{0, 404, -87}, {405, 351, -4}, {756, 287, 25}};
  KitSetBlendMode(KitBlendNone, 0);
  KitDrawImageRect(x0 + kPortrait[p][2], 43, kPortrait[p][0], 0, kPortrait[p][1], 440, selCharaImage, 1, 0);
  // The name plate, and its fading copy for 11 frames after a confirmation.
  drawBlendCode = Additive;
  drawAlpha = 255;
  DrawSpriteRectBlended(Real(x0 + 20), Real(240), selFrame2Image, 0, 40 + 20 * p, 200, 60 + 20 * p);
  const int c = S.confirmTimer[side];
  if (c > 0 && c <= 11) {
    // The copy fades from alpha 233 at c 1 to 21 at c 11. It grows 4 pixels wider and 2 taller per
    // frame around the plate.
    drawAlpha = (12 - c) * 255 / 12;
    DrawSpriteRectStretched(Real(x0 + 20 - 2 * c), Real(240 - c), selFrame2Image, 0, 40 + 20 * p, 200, 60 + 20 * p,
                            Real(200 + 4 * c), Real(20 + 2 * c));
  }
  // The profile, sliding on a move and closing after a confirmation.
  Real w = Real(1);
  // During a slide the timer runs from 7 down to 1, and the factor |t − 5.5| × 0.18 gives 0.27,
  // 0.09, 0.09, 0.27, 0.45, 0.63 and 0.81. So the profile narrows and then widens again.
  if (S.slideTimer[side] > 0) w = Fabs(Real(S.slideTimer[side]) - Real(5.5)) * Real(0.18);
  // After a confirmation the width loses a sixth per frame and is 0 from c 6 on.
  if (c > 0) w = std::max(Real(6 - std::min(c, 6)) / Real(6), Real(0)) * w;
  // The previous pilot is shown in the first two slide frames (7 and 6). Adding 30 keeps the
  // operand positive: p 0 after a +1 step gives 29 % 3 = 2.
  const int shown = S.slideTimer[side] > 5 ? (p - S.slideDirection[side] + 30) % 3 : p;
  const Real width = Real(219) * w;
  KitSetBlendMode(KitBlendNone, 0);
  // The right edge stays at 278 + x0, so a width change collapses the profile toward the right.
  KitDrawImageRectStretched(TruncInt(Real(278 + x0) - width), 280 + shown / 2, 278 + x0, 395 + shown / 2, 1,
                            140 * shown + 1, 219, 115, selProfImage, 1);
  // The shot pattern: three arrows per pilot fanning out at the bottom.
  drawBlendCode = Additive;
  drawAlpha = 200;
  // frame runs from 0 to 9, advancing every 3 frames, and picks a 64×64 cell of a 4-column sheet.
  const int frame = (f % 30) / 3;
  for (int n = 0; n < 3; ++n) {
    // The fan opens wider for higher pilots: ±0.12 rad for pilot 0, ±0.32 rad for pilot 2.
    const Real angle = Real(n - 1) * Real(0.12 + 0.1 * p);
    DrawSpriteRotatedScaled(Real(61 + x0 + 40 * n), Real(420 + 20 * (n % 2)), angle, arrow_1Image, 64 * (frame % 4),
                            64 * (frame / 4), 64 * (frame % 4) + 64, 64 * (frame / 4) + 64, Real(32), Real(32));
  }
  DrawSpriteRectStretched(Real(40 + x0), Real(440), circleImage, 0, 0, 64, 64, Real(48), Real(48));
  // The confirmation badge zooms down to its size.
  if (c > 0) {
    // The badge starts enlarged at c 1, about 303×370 (k 7), and settles at 232×284 from c 8 on.
    const int k = std::max(8 - c, 0);
    const Real bw = Real(232) + Real(10.087) * Real(k);
    const Real bh = Real(284) + Real(12.348) * Real(k);
    drawBlendCode = Alpha;
    drawAlpha = 230;
    DrawSpriteRectStretched(Real(160 + x0) - bw / Real(2), Real(250) - bh / Real(2), selFrameImage, 400, 0, 632, 284,
                            bw, bh);
  }
  // The barred badge: the other side has confirmed this pilot.
  const int other = 1 - side;
  // The same test as PilotTaken, limited to a side that is not confirmed.
  if (playerCount == 2 && c == 0 && S.confirmTimer[other] > 0 && PilotOf(other) == PilotOf(side)) {
    drawBlendCode = Alpha;
    drawAlpha = 132;
    DrawSpriteRectBlended(Real(44 + x0), Real(108), selFrameImage, 400, 0, 632, 284);
    drawAlpha = 178;
    DrawSpriteRectBlended(Real(44 + x0), Real(230), selFrameImage, 400, 290, 632, 330);
  }
}

void DrawPanels(int f) {
  // Two sides: side 1 first.
  for (int n = 0; n < 2; ++n) {
    // With two players, side 1 is drawn before side 0; with one, only firstPlayer is drawn.
    const int side = playerCount == 2 ? 1 - n : (n == 0 ? firstPlayer : -1);
    if (side < 0 || !IsActive(side)) continue;
    if (S.panelAge[side] > 20) {
      pilotOfSide[side] = PilotOf(side);
      DrawPilotPanel(side, f);
    }
  }
  // The timers advance here, after input was read: confirmTimer counts up from 1 as the age of a
  // confirmation, slideTimer counts down to 0, and panelAge counts from frame 9. They keep
  // advancing after every side is confirmed, which carries the badge and fade animations on.
  for (int side = 0; side < 2; ++side) {
    if (!IsActive(side)) continue;
    if (S.confirmTimer[side] > 0) S.confirmTimer[side] += 1;
    if (S.slideTimer[side] > 0) S.slideTimer[side] -= 1;
    if (f >= 9) S.panelAge[side] += 1;
  }
}

void DrawShuttersAndPrompts(int f) {
  for (int side = 0; side < 2; ++side) {
    const int x0 = 320 * side;
    const int age = std::min(S.panelAge[side], 30);
    // The shutters open quadratically with panel age, half = 160·(30−age)²/900: 160 (closed) at
    // age 0, 40 at age 15 and 0 from age 30. An inactive side stays closed.
    const int opening = IsActive(side) ? 900 - (30 - age) * (30 - age) : 0;
    const int half = 160 * (900 - opening) / 900;  // each shutter covers this much
    if (half > 0) {
      DrawSpriteRectStretched(Real(x0), Real(85), selFrameImage, 56, 290, 216, 450, Real(half), Real(320));
      DrawSpriteRectStretched(Real(x0 + 320 - half), Real(85), selFrameImage, 216, 290, 376, 450, Real(half),
                              Real(320));
    }
    // The join prompt blinks on inactive sides from frame 25, 20 frames on and 20 off, and is
    // hidden while extremeFlag is set.
    if (!IsActive(side) && f >= 25 && extremeFlag == 0 && (f / 20) % 2 == 0) {
      drawBlendCode = Additive;
      drawAlpha = 255;
      DrawSpriteRectBlended(Real(x0 + 90), Real(240), serif2Image, 1, 229, 141, 249);
    }
  }
}

void DrawCursorArrows(int f) {
  for (int side = firstPlayer; side < firstPlayer + playerCount; ++side) {
    if (S.confirmTimer[side] > 0 || S.slideTimer[side] > 0 || S.panelAge[side] <= 30) continue;
    // The arrows step 4 pixels outward on alternate pairs of frames. They are hidden while the
    // side is confirmed, while it slides and before its panel has settled.
    const int shift = 4 * ((f % 4) / 2);
    drawBlendCode = Additive;
    drawAlpha = 255;
    DrawSpriteRectBlended(Real(320 * side + 20 - shift), Real(330), selFrame2Image, 300, 0, 316, 32);
    DrawSpriteRectBlended(Real(320 * side + 284 + shift), Real(330), selFrame2Image, 316, 0, 332, 32);
  }
}

void DrawCountdown(int f) {
  // Shown from frame 60 to frame 3159, and only until every side is confirmed.
  if (f < 60 || f > 3159 || sceneSubFrame != 0) return;
  // One number per 100 frames: 30 at frame 60, 29 at frame 160, and so on down to 0 at frames
  // 3060..3159.
  const int number = 30 - (f - 60) / 100;
  const int phase = (f - 60) % 100;
  // Each new number pops in at scale 1.4 and settles to 1 over 20 frames.
  const Real scale = Real(1) + Real(std::max(20 - phase, 0)) * Real(0.02);
  drawBlendCode = Additive;
  // The ring of ticks with a sweeping highlight.
  for (int t = 0; t < 32; ++t) {
    const Real angle = Real(t) * kPi / Real(16) - kPi / Real(2);
    // One of the 32 ticks, phase·32/100, is lit, so the highlight goes round once per number.
    drawAlpha = t == (phase * 32 / 100) ? 255 : 90;
    DrawSpriteRotatedScaled(Real(320) + Real(30) * Cos(angle) - Real(2), Real(40) + Real(30) * Sin(angle) - Real(4),
                            angle, tex036Image, 0, 0, 8, 16, Real(4), Real(8));
  }
  drawAlpha = 255;
  const int digits[2] = {number / 10, number % 10};
  for (int n = 0; n < 2; ++n) {
    const Real w = Real(20) * scale;
    const Real h = Real(28) * scale;
    DrawSpriteRectStretched(Real(320) - w + Real(n) * w, Real(40) - h / Real(2), nameentry2Image, 20 * digits[n], 0,
                            20 * digits[n] + 20, 28, w, h);
  }
}

void DrawDoorsAndHeader(int f) {
  if (f == 30) PlaySound(SoundDoors);
  if (f < 60) {
    // The doors stay shut until frame 30, when their sound plays. They then part by 16 pixels a
    // frame and are fully off-screen from frame 50.
    const int open = f <= 30 ? 0 : 16 * (f - 30);
    KitSetBlendMode(KitBlendNone, 0);
    KitDrawImageRect(-open, 0, 0, 0, 320, 480, selFrame4Image, 1, 0);
    KitDrawImageRect(320 + open, 0, 0, 0, 320, 480, selFrame4Image, 1, 1);
  }
  // The header bar opens at y 208, then moves up to the top edge.
  int height = 66;
  // The bar's height opens quadratically, from 0 at frame 0 to 66 at frame 18.
  if (f < 19) height = 66 - (19 - f) * (19 - f) * 66 / 361;
  int y = 208;
  // From frame 31 the bar eases upward: y is 187 at frame 31 and −1 from frame 49 on.
  if (f >= 31) y = f < 50 ? (50 - f) * (50 - f) * 209 / 400 - 1 : -1;
  if (f >= 1) {
    drawBlendCode = Alpha;
    drawAlpha = 204;
    DrawSpriteRectStretched(Real(172), Real(y + 33 - height / 2), selFrame2Image, 0, 0, 296, 34, Real(296),
                            Real(height));
    // The word wipes in from its left edge over 22 frames.
    const int wipe = std::clamp(f * 622 / 22, 0, 622);
    drawBlendCode = Additive;
    drawAlpha = 255;
    DrawSpriteRectStretched(Real(170), Real(y + 20), selWordImage, 1, 1, 1 + wipe, 87, Real(wipe) * Real(0.48),
                            Real(86) * Real(0.48));
  }
  // Streaks flying across the opening.
  if (f < 32) {
    drawBlendCode = Additive;
    for (int i = 0; i < 16; ++i) {
      drawAlpha = 120;
      const int sx = (i * 173 + f * (40 + 7 * i)) % 900 - 130;
      const int sy = (i * 97 + 31) % 480;
      DrawSpriteRectStretched(Real(sx), Real(sy), serif2Image, 1, 273, 280, 300, Real(279), Real(6));
    }
  }
  // Fades in from black: alpha 231 at frame 1, falling to 23 at frame 10.
  if (f < 11) DrawScreenLayer(fadeBlackImage, KitBlendAlpha, (11 - f) * 255 / 11);
  // Holds the heavy shake at 20 for frames 35 to 41 and cuts it at frame 42.
  if (f >= 35 && f <= 41) heavyShakeTimer = 20;
  if (f == 42) heavyShakeTimer = 0;
}

void RunConfirmedFades() {
  const int s = sceneSubFrame;
  const KitSoundHandle track = music.handle[PlayerSelectMusic];
  if (s >= 9 && s <= 97) {
    // From s 9 to s 97 the music drops from level 50 to level 22, scaled by bgmVolume·255/5000. At
    // s 9 the integer division of −29 by 90 gives 0, so the level is 50; at s 97 it gives −28, so
    // the level is 22.
    KitSetSoundVolume(std::clamp(((8 - s) * 29 / 90 + 50) * bgmVolume * 255 / 5000, 0, 255), track);
  }
  if (s == 98) {
    KitStopSound(track);
    // After stopping the track, its volume goes back to the level 50 that s 9 began with (12750 =
    // 50·255).
    KitSetSoundVolume(std::clamp(bgmVolume * 12750 / 5000, 0, 255), track);
  }
  // White fades in over 60 frames from s 31 and is solid from s 90 on.
  if (s >= 31 && s <= 89) DrawScreenLayer(fadeWhiteImage, KitBlendAlpha, (s - 30) * 255 / 60);
  if (s >= 90) DrawScreenLayer(fadeWhiteImage, KitBlendNone, 255);
}

void DrawSelection(int f) {
  DrawBackdrop();
  DrawClouds(f);
  DrawAircraft(f);
  DrawPanels(f);
  DrawShuttersAndPrompts(f);
  DrawCursorArrows(f);
  // A white flash at the door opening: alpha 218 at frame 31, falling to 9 at frame 54.
  if (f >= 31 && f <= 54) DrawScreenLayer(fadeWhiteImage, KitBlendAlpha, (55 - f) * 255 / 28);
  DrawCountdown(f);
  DrawDoorsAndHeader(f);
  DrawFpsDisplay(1);
  RunConfirmedFades();
}

void StartSelection() {
  LoadSelectScreenImages();
  sceneSubFrame = 0;
  sceneAuxCounter = 0;
  SetMusicVolume(music.handle[PlayerSelectMusic], 0);
  KitPlaySound(music.handle[PlayerSelectMusic], KitPlayLoop, 1);
  pilotOfSide[0] = pilotOfSide[1] = 0;
  playerCount = 1;
  // The side tables are zeroed first, and then both cursors take the same clock-based start.
  pilotSelect = PilotSelectSide{};
  selectCloud = SelectCloudTable{};
  titleMenuCursor = 0;
  const int start = PilotCursorBase + ClockStep();
  S.pilotCursor[0] = S.pilotCursor[1] = start;
}

}  // namespace

void RunPilotSelect() {
  sceneFrame += 1;
  const int f = sceneFrame;
  if (f == 1) StartSelection();

  // Input stops once the confirmed sequence has begun; drawing continues every frame.
  if (sceneSubFrame == 0) ReadSelectionInput(f);
  DrawSelection(f);

  // This increment runs before the all-confirmed test, so the frame after the test succeeds
  // already sees sceneSubFrame 2.
  if (sceneSubFrame > 0) sceneSubFrame += 1;
  if (sceneSubFrame == 0) {
    bool allConfirmed = true;
    for (int side = firstPlayer; side < firstPlayer + playerCount; ++side) {
      if (S.confirmTimer[side] <= 0) allConfirmed = false;
    }
    if (allConfirmed) {
      sceneSubFrame = 1;
      startPlayerCount = playerCount;
      for (int side = firstPlayer; side < firstPlayer + playerCount; ++side) pilotOfSide[side] = PilotOf(side);
      // Returning skips the start check on the frame the sequence begins.
      return;
    }
  }
  if (sceneSubFrame == PilotSelectStartFrame) StartArcadeGame();
}
