// The ships: banking, the pilot's head, the pieces of each ship with its
// engine flames and muzzle flashes, the explosion of a lost ship, the
// invulnerability shield and the hit-box sprite.
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/engine/controls.h"
#include "game/engine/effects.h"
#include "game/engine/frame_phases.h"
#include "game/engine/player_parts.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"

namespace {

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The banked-piece steps of the ship.
struct BankSteps {
  // Steps fills these from the bank: u and v are the bank divided by 6 and by 9 with the quotient
  // cut to ±2 and ±1, and w is the bank divided by 6 rounded half away from zero and then cut to
  // ±2.
  int u, v, w;
};

// Banking: levels without horizontal input, leans into the held direction.
void UpdateBank(int side, int pilot) {
  // A reference, so each change below is kept in player.bank and carries on into the next frame.
  int &bank = player.bank[side];
  const SideInput &in = sideInput[side];
  // Levelling applies when neither horizontal direction is held, or while controlsLocked is
  // positive, whatever is held.
  const bool levels = in.leftFrames + in.rightFrames == 0 || controlsLocked > 0;
  const Real x = player.x[side];
  const int frame = player.animationFrame[side];
  // Each levelling step moves the bank 2 toward zero. A positive bank also loses 2 at the right
  // edge (x at least 630) even while right is held, and the left edge does the same for a negative
  // bank.
  if (bank > 0 && levels) bank -= 2;
  if (bank > 0 && x >= Real(630)) bank -= 2;
  if (bank < 0 && levels) bank += 2;
  if (bank < 0 && x <= Real(10)) bank += 2;
  // Without input this frame, the levelling above is the only change and no lean is added.
  if (levels) return;
  int limit = 12;
  // Zezu's bank stays frozen in pose frames 6 and 7, even against held input, and is limited to
  // ±10 from frame 8 on.
  if (pilot == Zezu) {
    if (frame == 6 || frame == 7) return;
    if (frame >= 8) limit = 10;
  }
  // The lean grows one step per frame, so going from level to a full right lean of 12 takes 12
  // frames. If both directions are held, the two lines cancel.
  if (in.rightFrames > 0 && bank < limit && x < Real(630)) bank += 1;
  if (in.leftFrames > 0 && bank > -limit && x > Real(10)) bank -= 1;
}

// Worked example: a bank of 12 gives u 2, v 1 and w 15/6 = 2. A bank of -7 gives u -1 and v 0 by
// truncating division, and w -10/6 = -1.
BankSteps Steps(int side, int pilot) {
  const int bank = player.bank[side];
  const int frame = player.animationFrame[side];
  BankSteps s;
  s.u = Clamp(bank / 6, -2, 2);
  s.v = Clamp(bank / 9, -1, 1);
  s.w = bank > 0 ? (bank + 3) / 6 : (bank - 3) / 6;
  // Zezu's cruising poses use divisors 7 and 8, with u held to ±1. A bank of 10, for example,
  // gives u 1, v 1 and w 14/7 = 2.
  if (pilot == Zezu && frame < 6) {
    s.u = Clamp(bank / 7, -1, 1);
    s.v = Clamp(bank / 8, -1, 1);
    s.w = bank > 0 ? (bank + 4) / 7 : (bank - 4) / 7;
  } else if (pilot == Zezu && frame >= 8) {
    s.v = Clamp(bank / 7, -1, 1);
  }
  // Keeping w within ±2 keeps w + 2 within 0..4, the wing cell column used by DrawZozuve and
  // DrawOtherShip.
  s.w = Clamp(s.w, -2, 2);
  return s;
}

// The head frame from the pilot's clock: a turn every 260 frames, a second
// one in every seventh cycle. Zezu's bounds are 80 lower.
int HeadFrame(int side, int pilot) {
  const int clock = player.pilotClock[side];
  // Worked example for a pilot other than Zozuve or Zezu: clock 350 gives h 90 and c 1, which
  // falls in the 84..94 window, so the result is frame 4; Zozuve would show 3. Zozuve uses head
  // frames 0..3, the others 0..4.
  const int h = ModTrunc(clock, 260) + (pilot == Zezu ? 80 : 0);
  const int c = ModTrunc(DivTrunc(clock, 260), 7);
  const bool z = pilot == Zozuve;
  int frame = 0;
  if (82 < h && h < 85) frame = z ? 1 : 2;
  if (84 < h && h < 94) frame = z ? 3 : 4;
  if (93 < h && h < 96) frame = z ? 2 : 3;
  if (95 < h && h < 98) frame = 1;
  // Only in the cycle where c is 6 does the animation run on past h 98, adding a second turn that
  // ends at h 110.
  if (c == 6) {
    if (96 < h && h < 99) frame = 1;
    if (98 < h && h < 101) frame = z ? 2 : 3;
    if (100 < h && h < 107) frame = z ? 3 : 4;
    if (106 < h && h < 109) frame = z ? 2 : 3;
    if (108 < h && h < 111) frame = 1;
  }
  return frame;
}

// The two engine flames of a pose class; flame 0 also draws a second,
// longer flame.
struct FlameSet {
  // Flame j starts at (X + cx + cxStep·j, Y + cyBase + cyStep·j) and points at angle −
  // angleStep·j. The longer flame starts at (X + sx, Y + sy) and points at secondAngle.
  int cx, cyBase,
      cyStep;  // centre before the push: (X + cx + step x j, Y + cy...)
  int cxStep;
  Real angle, angleStep;
  int sx, sy;
  Real secondAngle;
};

void DrawFlames(int X, int Y, KitImageHandle image, int poseClass) {
  // Indexed by PoseClass, so poseClass must be 0..3.
  static const FlameSet Sets[4] = {
      {-30, 13, 0, 45, Real(1.77), Real(0.45), -3, 1, Real(1.67)},
      {-29, 14, -1, 35, Real(1.81), Real(0.36), -8, 5, Real(1.65)},
      {-27, 15, -3, 25, Real(1.85), Real(0.27), -14, 9, Real(1.62)},
      {-26, 16, -5, 16, Real(1.9), Real(0.18), -20, 13, Real(1.6)},
  };
  const FlameSet &f = Sets[poseClass];
  // The flame length flickers with playFrame modulo 3. Residues 0, 1 and 2 give 5000/140 = 35,
  // 3600/140 = 25 and 2200/140 = 15.
  const int L = (50 - 14 * ModTrunc(playFrame, 3)) * 100 / 140;
  UseBilinear();
  SetBlend(Additive, 255);
  for (int j = 0; j < 2; ++j) {
    const Real a = f.angle - f.angleStep * Real(j);
    // The centre lies half a length out along the angle, so the flame begins at its anchor. The
    // draw call gets that centre moved back by half the length and by half the 13-pixel height.
    const Real cx = Real(X + f.cx + f.cxStep * j) + Real(L) / Real(2) * Cos(a);
    const Real cy = Real(Y + f.cyBase + f.cyStep * j) + Real(L) / Real(2) * Sin(a);
    DrawSpriteRotatedScaled(cx - Real(L) / Real(2), cy - Real(6.5), a, image, 0, 1, 63, 25, Real(L), Real(13));
    if (j == 0) {
      // The second flame is 1.5 times as long and 19.5 high (1.5 × 13). Its centre sits 0.75 L
      // out, which is half its own length, so it too begins at its anchor.
      const Real len = Real(1.5) * Real(L);
      const Real b = f.secondAngle;
      const Real sx = Real(X + f.sx) + Real(0.75) * Real(L) * Cos(b);
      const Real sy = Real(Y + f.sy) + Real(0.75) * Real(L) * Sin(b);
      DrawSpriteRotatedScaled(sx - len / Real(2), sy - Real(9.75), b, image, 0, 1, 63, 25, len, Real(19.5));
    }
  }
}

// Maps frames below 6 to 0, frame 6 to 1, frame 7 to 2 and every later frame to 3. The result
// indexes the flame sets and the hull row.
int PoseClass(int frame) {
  if (frame < 6) return 0;
  if (frame == 6) return 1;
  if (frame == 7) return 2;
  return 3;
}

// A source rectangle given as x, y, width, height, drawn opaque at (x, y).
void Piece(int x, int y, KitImageHandle image, int sx, int sy, int w, int h) {
  // DrawSpriteRect takes the far corner of the source, so the width and height are added to the
  // start.
  DrawSpriteRect(x, y, image, sx, sy, sx + w, sy + h);
}

void DrawZozuve(int side, int X, int Y) {
  const int frame = player.animationFrame[side];
  // The engine cell cycles 0..5 with the animation frame. In the cruising poses it equals the
  // frame, and frame 8, for example, gives 2.
  const int e = ModTrunc(frame, 6);
  const BankSteps b = Steps(side, Zozuve);
  const int head = HeadFrame(side, Zozuve);
  // The wing moves at most one pixel, opposite to the lean.
  const int wingShift = Clamp(b.u, -1, 1);
  // The flames are drawn first so the hull pieces drawn after them cover their roots.
  DrawFlames(X, Y, burner7Image, PoseClass(frame));
  if (frame < 6) {
    Piece(X - 43, Y - 30, nidaImage, 0, 0, 158, 57);
    Piece(X - 24, Y - 9, nidaImage, 184 + 16 * e, 45, 16, 12);
  } else if (frame == 6) {
    Piece(X - 40, Y - 38, nidaImage, 160, 257, 158, 89);
  } else if (frame == 7) {
    Piece(X - 38, Y - 38, nidaImage, 0, 254, 159, 90);
  } else {
    Piece(X - 43, Y - 35, nidaImage, 320, 135, 37, 63);
    Piece(X - 43, Y - 30, nidaImage, 0, 0, 158, 57);
  }
  // The charge poses 6 and 7 draw only their hull piece. The other poses add the canopy and head,
  // shifted by v, and the wing and its engine cell.
  if (frame < 6 || frame >= 8) {
    Piece(X - 17 + b.v, Y - 39, nidaImage, 158 + 34 * e, 0, 34, 33);
    Piece(X - 4 + b.v, Y - 20, nidaImage, 159 + 6 * head, 45, 6, 4);
    // Wing column 47 × (w + 2): a full left lean (w = -2) uses column 0, and a full right lean
    // uses 188.
    Piece(X - 26 - wingShift, Y + 13, nidaImage, 47 * (b.w + 2), 58, 47, 37);
    Piece(X - 12 - wingShift, Y + 9, nidaImage, 159 + 22 * e, 34, 22, 10);
  }
  // Called at this point of the drawing order: after the ship's pieces and before the flash or
  // lock piece.
  UpdateHitSparks();
  if (frame >= 8) {
    // g is 0, 0, 1, 1 over each four frames of lockShotAge, so each of the two cells is held for
    // two frames.
    const int g = ModTrunc(player.lockShotAge[side], 4) / 2;
    Piece(X - 35, Y - 16, nidaImage, 160 * g, 134, 159, 43);
  } else {
    // flashFrame only advances in DrawMuzzleFlashes while a Zozuve flash runs. The cell (0..3, two
    // frames each) therefore stands still between shots.
    const int f = ModTrunc(player.flashFrame[side], 8) / 2;
    Piece(X - 8, Y - 8, nidaImage, 43 * f, 96, 43, 38);
  }
}

// A piece of a ship: its offset from the ship's position and its cell (x, y,
// width, height), with cell n of its row stepX x n further right and row m
// stepY x m lower.
struct ShipPieceCell {
  int dx, dy, x, y, w, h, stepX, stepY;
};

// Zezu's and Zuro's pieces (zezu3.png, vaduredi2.png; the same layout on both
// sheets), which the drawing rules leave to the sheets: guessed, and to be
// checked against the image sheets when these are at hand. Zozuve's charge
// poses draw their hull only; their canopy, head and wing cells are left to
// the sheet as well.
struct OtherShipCells {
  ShipPieceCell hull;    // row m: the pose class
  ShipPieceCell canopy;  // cell n: the engine frame
  ShipPieceCell head;    // cell n: the head frame
  ShipPieceCell wing;    // cell n: the bank step + 2
};
// The hull steps 64 rows down per pose class, while the canopy, head and wing step right by their
// own widths. Canopy cell 3, for example, starts at x 160 + 102 = 262.
constexpr OtherShipCells kUncheckedShipCells = {
    {-45, -30, 0, 0, 160, 60, 0, 64},
    {-17, -36, 160, 0, 34, 30, 34, 0},
    {-4, -20, 160, 32, 6, 4, 6, 0},
    {-26, 12, 160, 40, 47, 30, 47, 0},
};

// Piece c of the ship at (X, Y) moved by (shiftX, 0): cell n of row m.
void OtherShipPiece(int X, int Y, int shiftX, KitImageHandle sheet, const ShipPieceCell &c, int n, int m) {
  Piece(X + c.dx + shiftX, Y + c.dy, sheet, c.x + c.stepX * n, c.y + c.stepY * m, c.w, c.h);
}

// Zezu's and Zuro's ships: the same scheme (flames, hull by pose class,
// canopy by engine frame, the pilot's head, banked wing pieces) on their
// own sheets.
void DrawOtherShip(int side, int pilot, int X, int Y) {
  const int frame = player.animationFrame[side];
  const int e = ModTrunc(frame, 6);
  const BankSteps b = Steps(side, pilot);
  const int head = HeadFrame(side, pilot);
  const KitImageHandle sheet = pilot == Zezu ? zezu3Image : vaduredi2Image;
  DrawFlames(X, Y, pilot == Zezu ? burner5Image : burner6Image, PoseClass(frame));
  // Zezu and Zuro share one cell table; only the sheet and burner image differ.
  const OtherShipCells &cells = kUncheckedShipCells;
  // The hull is picked by row (the pose class) with column 0, giving source rows starting at 0,
  // 64, 128 and 192.
  OtherShipPiece(X, Y, 0, sheet, cells.hull, 0, PoseClass(frame));
  OtherShipPiece(X, Y, b.v, sheet, cells.canopy, e, 0);
  OtherShipPiece(X, Y, b.v, sheet, cells.head, head, 0);
  OtherShipPiece(X, Y, -Clamp(b.u, -1, 1), sheet, cells.wing, b.w + 2, 0);
  if (pilot == Zuro && frame >= 8) {
    // The laser's two barrels firing in turn.
    const int a = player.lockShotAge[side];
    // r1 is 1 only when a modulo 12 is 5 or 6, and r2 only when it is 11 or 0. Each barrel's beam
    // therefore moves up and left by a pixel for two frames.
    const int r1 = ModTrunc(a + 5, 12) / 10;
    const int r2 = ModTrunc(a + 11, 12) / 10;
    UseBilinear();
    for (int barrel = 0; barrel < 2; ++barrel) {
      // The two barrels' phases are six frames apart, so they fire alternately.
      const int m = ModTrunc(barrel == 0 ? a + 8 : a + 2, 12);
      // The beam narrows as its phase ages: m 0 gives a height of 98, and m 11 gives 98 − 6050/100
      // = 38.
      const int h = 98 - (50 * m * m) / 100;
      // Strength 1.5 − 0.1m is capped at 1, so the beam is fully opaque through m 5 and then fades
      // to 0.4 (alpha 102) at m 11.
      Real strength = Real(1.5) - Real(0.1) * Real(m);
      if (strength > Real(1)) strength = 1;
      int alpha = TruncInt(Real(255) * strength);
      // At the start of a lock shot, barrel 0 stays hidden for the first four frames, while barrel
      // 1 fades in by 5% a frame. For example, a 6 gives 255 × 0.3, which truncates to 76.
      if (barrel == 0 && a < 4) alpha = 0;
      if (barrel == 1 && a < 10) alpha = TruncInt(Real(255) * Real(0.05) * Real(a));
      SetBlend(Additive, alpha);
      const int r = barrel == 0 ? r1 : r2;
      const int left = barrel == 0 ? X - r + 19 : X - r + 3;
      const int middle = barrel == 0 ? Y - r - 5 : Y - r;
      DrawSpriteRectStretched(Real(left), Real(middle) - Real(h) / Real(2), pierceBImage, 1, 37, 203, 135, Real(202),
                              Real(h));
    }
    // A muzzle spark appears for 7 of every 12 frames, and only once the shot is older than 7
    // frames.
    if (ModTrunc(a + 3, 12) < 7 && a > 7) {
      // g cycles 0..2, giving spark widths of 22, 30 and 38. The second sprite's alpha runs from
      // (0.35 × 255 →) 89 up to (0.85 × 255 →) 216.
      const int g = ModTrunc(ModTrunc(a + 6, 12), 3);
      const int width = 8 * g + 22;
      SetBlend(Additive, 178);
      DrawSpriteRectStretched(Real(X - r2 + 33 - width), Real(Y - r2 - 5), pierceBImage, 138, 2, 177, 12, Real(width),
                              Real(10));
      SetBlend(Additive, TruncInt((Real(0.25) * Real(g) + Real(0.35)) * Real(255)));
      DrawSpriteRectBlended(Real(X - r2 + 35), Real(Y - r2 - 4), pierceBImage, 177, 2, 188, 11);
    }
  }
}

// The muzzle flashes on the ship; both timers count down here.
void DrawMuzzleFlashes(int side, int pilot) {
  // Both flags are read before the countdown, so a timer of 1 still draws its last frame on the
  // frame it reaches 0.
  const bool normalRuns = player.normalFlashTimer[side] > 0;
  const bool lockRuns = player.lockFlashTimer[side] > 0;
  if (normalRuns) player.normalFlashTimer[side] -= 1;
  if (lockRuns) player.lockFlashTimer[side] -= 1;
  const Real x = player.x[side];
  const Real y = player.y[side];
  const int p = player.shotPower[side];
  const int frame = player.animationFrame[side];
  UseBilinear();
  if (pilot == Zozuve) {
    if (normalRuns || lockRuns) {
      player.flashFrame[side] += 1;
      // Hit sparks are spawned on one scene frame in five: one kind for the normal flash, one for
      // the lock flash.
      if (ModTrunc(sceneFrame, 5) == 2) {
        if (normalRuns) SpawnHitSpark(0);
        if (lockRuns) SpawnHitSpark(1);
      }
    }
    if (normalRuns && frame < 7) {
      const int f = ModTrunc(playFrame, 4);
      // The normal flash grows with shotPower. Power 0 gives 65 × 43, and power 4 gives 93 × 65.
      const Real w = Real(7 * p + 65);
      const Real h = Real(65) - Real(5.5) * Real(4 - p);
      SetBlend(Additive, TruncInt(Real(71.4) * Real(framePhaseHalf4) + Real(178.5)));
      DrawSpriteRectStretched(x + Real(130) - w / Real(2), y - Real(3) - h / Real(2), nidaTexImage, 64 * f + 1, 1,
                              64 * f + 64, 60, w, h);
    }
    if (lockRuns) {
      // The lock flash follows its timer modulo 3. A residue of 0 draws nothing this frame, 2
      // draws the large flash at full alpha, and 1 draws the single small flare at 0.6 × 255 =
      // 153.
      const int c = ModTrunc(player.lockFlashTimer[side], 3);
      if (c == 0) return;
      SetBlend(Additive, TruncInt((Real(1) - Real(0.4) * Real(2 - c)) * Real(255)));
      if (c == 2) {
        // The large flash keeps a height of 20/49 of its width. Power 0 gives a width of 157 and a
        // height of about 64.
        const Real P = Real(22 * p + 157);
        DrawSpriteRectStretched(x + Real(122) - Real(23) / Real(246) * P, y - Real(6) - Real(10) / Real(49) * P,
                                nidaTexImage, 1, 403, 246, 503, P, Real(20) / Real(49) * P);
        const Real Q = Real(12 * p + 62);
        const Real H = Real(27) / Real(67) * Q;
        const Real D = Real(57) / Real(134) * Q;
        // Two flares are tilted ±1.42 radians, each centred D out along its own angle. The lower
        // flare also drops p/3 pixels by integer division.
        const Real up = Real(-1.42), down = Real(1.42);
        DrawSpriteRotatedScaled(x + Real(117) + D * Cos(up) - Q / Real(2), y - Real(9) + D * Sin(up) - H / Real(2), up,
                                nidaTexImage, 97, 340, 230, 393, Q, H);
        DrawSpriteRotatedScaled(x + Real(117) + D * Cos(down) - Q / Real(2),
                                y + Real(2) + Real(p / 3) + D * Sin(down) - H / Real(2), down, nidaTexImage, 97, 340,
                                230, 393, Q, H);
      } else {
        const Real R = Real(12 * p + 86);
        DrawSpriteRectStretched(x + Real(125) - Real(5) / Real(67) * R, y - Real(4) - Real(27) / Real(134) * R,
                                nidaTexImage, 97, 340, 230, 393, R, Real(27) / Real(67) * R);
      }
    }
    return;
  }
  if (pilot == Zezu) {
    SetBlend(Additive, 255);
    if (normalRuns && frame < 7) {
      // The cell (128 wide) steps with the remaining flash time halved, and each step moves the
      // sprite 11 pixels left.
      const int q = player.normalFlashTimer[side] / 2;
      DrawSpriteRectBlended(x + Real(48) - Real(11 * q), y - Real(68), shotClImage, 128 * q, 0, 128 * q + 128, 128);
    }
    if (lockRuns) {
      // q alternates every two frames. q 0 draws pierceCl1 at 256 pixels and a 128-pixel
      // pierceCl4. q 1 draws pierceCl2 at 128, moved by (88, 65), and a 28-pixel pierceCl4 moved
      // by 50 each way.
      const int q = (player.lockFlashTimer[side] / 2) % 2;
      const Real big = Real(128 * (2 - q));
      if (q == 0) {
        DrawSpriteRectStretched(x - Real(103), y - Real(131), pierceCl1Image, 0, 0, 128, 128, big, big);
      } else {
        DrawSpriteRectStretched(x - Real(103) + Real(88), y - Real(131) + Real(65), pierceCl2Image, 0, 0, 64, 64, big,
                                big);
      }
      const Real small = Real(128 - 100 * q);
      DrawSpriteRectStretched(x - Real(4) + Real(50 * q), y - Real(68) + Real(50 * q), pierceCl4Image, 0, 0, 96, 96,
                              small, small);
    }
    return;
  }
  // The remaining pilot's normal flash is pivoted 100 pixels right of the ship's whole-pixel
  // position. Poses 6 and 7 tilt it slightly upward and move it up and left.
  if (normalRuns) {
    const int g = framePhaseHalf4;
    const Real w = Real(120 + 40 * g);
    const Real h = Real(55 - 16 * g);
    Real turn = 0;
    int dx = 0, dy = 0;
    if (frame == 6) {
      turn = Real(-0.0982);
      dx = -5;
      dy = -9;
    } else if (frame == 7) {
      turn = Real(-0.0491);
      dx = -3;
      dy = -3;
    }
    // Alpha runs 0.7 + 0.3 g. It rises with the same framePhaseHalf4 that widens the flash and
    // flattens its height.
    SetBlend(Additive, TruncInt((Real(0.7) + Real(0.3) * Real(g)) * Real(255)));
    const Real cx = Real(TruncInt(x) + 100 + dx);
    const Real cy = Real(TruncInt(y) - 6 + dy);
    DrawSpriteRotatedScaled(cx - w / Real(2), cy - h / Real(2), turn, pierceBImage, 73, 133, 214, 188, w, h);
  }
}

// The explosion of a lost ship, with its options turned into explosions.
void DrawExplosion(int side, int pilot) {
  const int d = player.deathTimer[side];
  const Real x = player.x[side];
  const Real y = player.y[side];
  // Only on the frame the death timer reads 2, each option of a pilot other than Zezu becomes an
  // explosion. Drift has four entries, so OptionsUsed must not exceed 4.
  if (d == 2 && pilot != Zezu) {
    static const int Drift[4] = {1, -1, -3, -5};
    for (int k = 0; k < OptionsUsed(pilot); ++k) {
      int slot = 0;
      while (slot < ExplosionCapacity && explosion.state[slot] != 0) ++slot;
      if (slot >= ExplosionCapacity) continue;
      explosion.state[slot] = 5;
      explosion.kind[slot] = 3;
      // Option positions are offset by the camera here to give the explosion's position.
      explosion.x[slot] = cameraX + player.optionX[side][k];
      explosion.y[slot] = cameraY + player.optionY[side][k];
      // Each option flies off near angle π. Drift 1 gives π − 0.3 for the first option, and −5
      // gives π + 1.5 for the fourth.
      explosion.angle[slot] = kPi - Real(0.3) * Real(Drift[k]);
      explosion.speed[slot] = 1;
      explosion.owner[slot] = 0;
      explosion.noByproducts[slot] = 1;
      explosionsActive = 1;
    }
  }
  UseBilinear();
  if (d >= 1 && d <= 22) {
    // Timer 1..12 walks cells 0..11 of missImage, and 13..22 walks cells 0..9 of miss2Image. Each
    // sheet is a two-column grid of half-size cells; n 3, for example, is source (116, 124)..(232,
    // 247).
    const int n = d <= 12 ? d - 1 : d - 13;
    const int x0 = (n % 2) * 233 / 2, y0 = (n / 2) * 248 / 2;
    const int x1 = ((n % 2) * 233 + 233) / 2 - 1, y1 = ((n / 2) * 248 + 248) / 2 - 1;
    SetBlend(Alpha, 255);
    DrawSpriteRectStretched(x - Real(98), y - Real(139), d <= 12 ? missImage : miss2Image, x0, y0, x1, y1, Real(232),
                            Real(247));
  }
  // The additive flash shrinks from 234 pixels at timer 1 to 74 at timer 11, then stops.
  if (d < 12) {
    const Real size = Real(250 - 16 * d);
    SetBlend(Additive, 255);
    DrawSpriteRectStretched(x - size / Real(2), y - size / Real(2), tex004Image, 0, 0, 64, 64, size, size);
  }
  // There are six fire tongues, each starting two frames after the last. Tongue j lives while the
  // timer is strictly between 2j and 2j + 19, an age n of 0..17.
  for (int j = 0; j < 6; ++j) {
    if (!(2 * j < d && d < 2 * j + 19)) continue;
    const int n = d - 2 * j - 1;
    // The angle is quadratic in j, spreading the tongues around the ship: j 0 points at −0.4 and j
    // 1 at 1.93.
    const Real a = Real(0.23) * Real(j * j) + Real(2.1) * Real(j) - Real(0.4);
    const Real w = Real(8 * n + 80);
    const Real h = Real(60 - (58 * n) / 19);
    // Fading starts after age 11, at 7% per frame. Age 17 leaves 58%, an alpha of 147.
    Real fade = Real(0.07) * Real(d - 2 * j - 12);
    if (fade < Real(0)) fade = 0;
    SetBlend(Additive, TruncInt(Real(255) * (Real(1) - fade)));
    // The tongue's centre lies half its width plus 10 out, so its inner end stays 10 pixels from
    // the ship.
    const Real reach = Real(10) + w / Real(2);
    const Real cx = x + reach * Cos(a);
    const Real cy = y + reach * Sin(a);
    // Source cells are six per column, 85 wide, each half of a 41-pixel row below y 128. Column
    // n/6 and row n modulo 6 pick the cell.
    const int sx = 85 * (n / 6);
    DrawSpriteRotatedScaled(cx - w / Real(2), cy - h / Real(2), a, fire2Image, sx, 128 + (41 * (n % 6) + 1) / 2,
                            sx + 85, 128 + (41 * (n % 6) + 41) / 2, w, h);
  }
}

void DrawShieldUnder(int side, int dy1) {
  const Real x = player.x[side];
  const Real y = player.y[side];
  UseBilinear();
  SetBlend(Additive, 255);
  DrawSpriteRectStretched(x - Real(60), y - Real(60) + Real(dy1), barrierImage, 0, 0, 64, 64, Real(120), Real(120));
  // The outer ring grows over 36 of every 40 frames and is hidden for the last 4. Since 0.0007716
  // is about 1/36², its alpha falls from 255 to about 13 at m 35.
  const int m = ModTrunc(sceneFrame, 40);
  if (m < 36) {
    const Real size = Real((128 * m) / 36);
    SetBlend(Additive, TruncInt((Real(1) - Real(0.0007716) * Real(m * m)) * Real(255)));
    DrawSpriteRectStretched(x - Real((128 * m) / 72), y + Real(dy1) - Real((128 * m) / 72), barrier2Image, 0, 0, 64, 64,
                            size, size);
  }
}

void DrawShieldOver(int side, int dy2) {
  // Fold plays the four frames 0, 1, 2, 3, 2, 1, each held three frames, over an 18-frame loop.
  static const int Fold[6] = {0, 1, 2, 3, 2, 1};
  const KitImageHandle frames[4] = {barrier3_1Image, barrier3_2Image, barrier3_3Image, barrier3_4Image};
  int step = ModTrunc(sceneFrame, 18);
  if (step < 0) step += 18;  // a negative frame counter never picks outside the table
  const int f = Fold[step / 3];
  const int m = ModTrunc(sceneFrame, 80);
  // a rises 120..199 over 80 frames and falls 200..121 over the next 80. At 1.275 × a, the alpha
  // swings between 153 and 255.
  const int a = ModTrunc(sceneFrame, 160) < 80 ? 120 + m : 200 - m;
  UseBilinear();
  SetBlend(Additive, TruncInt(Real(1.275) * Real(a)));
  DrawSpriteRectStretched(player.x[side] - Real(64), player.y[side] - Real(64) + Real(dy2), frames[f], 0, 0, 64, 64,
                          Real(128), Real(128));
}

void DrawHitBox(int side) {
  if (hitBoxDisplay == Never) return;
  // Never hides the hit box, Always shows it, and WhileSlow shows it only while the side's
  // slowLevel is positive. Any other setting shows nothing.
  if (hitBoxDisplay != Always && !(hitBoxDisplay == WhileSlow && player.slowLevel[side] > 0)) return;
  // k grows by 0.0626 per slow level: level 8 gives about 0.5, and level 16 would exceed 1 and is
  // held at 1. Always forces 1 at once.
  Real k = Real(0.0626) * Real(player.slowLevel[side]);
  if (k > Real(1) || hitBoxDisplay == Always) k = 1;
  const Real spin = Real(0.03) * Real(playFrame);
  // The box is snapped to whole pixels so it doesn't shimmer when the ship moves by fractions.
  const Real x = Real(TruncInt(player.x[side]));
  const Real y = Real(TruncInt(player.y[side]));
  UseBilinear();
  // Two squares of the same cell turn in opposite directions at 0.03 radians per play frame, sized
  // 12.5 k and 11 k.
  SetBlend(Alpha, TruncInt(Real(51) * k));
  Real s = Real(12.5) * k;
  DrawSpriteRotatedScaled(x - Real(6.5) * k + Real(0.5), y - Real(6.5) * k - Real(0.5), -spin, hitdeciImage, 1, 33, 23,
                          55, s, s);
  SetBlend(Alpha, TruncInt(Real(96.9) * k));
  s = Real(11) * k;
  DrawSpriteRotatedScaled(x - Real(5.5) * k + Real(0.5), y - Real(5.5) * k - Real(0.5), spin, hitdeciImage, 1, 33, 23,
                          55, s, s);
  SetBlend(Alpha, TruncInt(Real(255) * k));
  // The centre dot stays still until k reaches 1. At full size it cycles six cells, three frames
  // each.
  if (k < Real(1)) {
    DrawSpriteRectBlended(x - Real(4), y - Real(4), hitdeciImage, 31, 34, 39, 42);
  } else {
    const int f = ModTrunc(DivTrunc(playFrame, 3), 6);
    DrawSpriteRectBlended(x - Real(4), y - Real(4), hitdeciImage, 8 * f + 2, 56, 8 * f + 10, 64);
  }
  // wave is a triangle over 60 frames: 30 at the start of each period, 0 halfway, and back to 29.
  // It brightens the outer glows by up to 45% (first) and 30% (second).
  const int swing = ModTrunc(playFrame, 60) - 30;
  const Real wave = Real(swing < 0 ? -swing : swing);
  SetBlend(Additive, TruncInt((Real(0.015) * wave + Real(0.25)) * k * Real(255)));
  DrawSpriteRectStretched(x - Real(9), y - Real(9), hitdeciImage, 30, 0, 60, 31, Real(18), Real(18));
  SetBlend(Additive, TruncInt((Real(0.01) * wave + Real(0.25)) * k * Real(255)));
  s = Real(14) * k;
  DrawSpriteRotatedScaled(x - Real(7) * k + Real(0.5), y - Real(7) * k - Real(0.5), -spin, hitdeciImage, 1, 1, 23, 23,
                          s, s);
}

}  // namespace

void DrawShipPass(int side) {
  const int pilot = PilotOf(side);
  const int death = player.deathTimer[side];
  // A death timer of 1..999 draws only the explosion for that frame. 1000, which AcceptJoin sets,
  // and higher draw the ship.
  if (death > 0 && death < 1000) {
    DrawExplosion(side, pilot);
    return;
  }
  // Indexed by pilot, so PilotOf must return 0..2. The values are the vertical offsets of the
  // under and over shield.
  static const int ShieldUnder[3] = {0, 6, 2};
  static const int ShieldOver[3] = {2, 2, 6};
  // The bank is updated before any drawing, so Steps sees this frame's value.
  UpdateBank(side, pilot);
  if (player.invulnerableTimer[side] > 0) DrawShieldUnder(side, ShieldUnder[pilot]);
  const int X = TruncInt(player.x[side]);
  const int Y = TruncInt(player.y[side]);
  if (pilot == Zozuve) {
    DrawZozuve(side, X, Y);
  } else {
    // Zuro's shot puffs are updated before the ship is drawn, and only while Zuro has lock shots
    // alive.
    if (pilot == Zuro && player.liveLockShots[side] > 0) UpdateShotPuffs();
    DrawOtherShip(side, pilot, X, Y);
  }
  DrawMuzzleFlashes(side, pilot);
  // On the first frame of a lock shot, every shot puff is freed after the ship has drawn.
  if (pilot == Zuro && player.lockShotAge[side] == 1) {
    for (int i = 0; i < ShotPuffCapacity; ++i) shotPuff.state[i] = 0;
  }
  // The pilot clock driving HeadFrame runs only on stages above 0.
  if (stageNumber > 0) player.pilotClock[side] += 1;
  if (player.invulnerableTimer[side] > 0) {
    DrawShieldOver(side, ShieldOver[pilot]);
    // Invulnerability counts down after the over-shield has drawn, so a timer of 1 still shows
    // both shields once.
    player.invulnerableTimer[side] -= 1;
  }
  DrawHitBox(side);
}
