// The options: their placing round the ship, the choice, keeping and
// dropping of lock-on targets, their turning, the full lock and their
// drawing.
#include "game/engine/lock_on.h"

#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/engine/effects.h"
#include "game/engine/frame_phases.h"
#include "game/engine/player_parts.h"
#include "game/engine/players.h"
#include "game/engine/stage_clear.h"

namespace {

// The pick constants of each pilot.
struct PickRule {
  int minAge;       // lock shot age the pick needs (strictly above)
  Real range;       // size² x range > squared ship distance: in range
  Real centreBand;  // squared pixels: the last centre-hit target level with the
                    // ship wins
  Real delayBase;   // D
  Real delayDiv;    // the distance term is (d - D) / delayDiv ...
  Real delayMul;    // ... or (d - D) x delayMul when delayDiv is 0
  int delayAdd;     // B
  int sizeDiv;      // H
  int delayMin;
  int delayMax;
};

// Rules is indexed by pilot, one row each. The third row has delayDiv 0, so its distance term uses
// delayMul.
const PickRule Rules[3] = {
    {4, Real(1.8), Real(2500), Real(180), Real(45), Real(0), 5, 200, 5, 14},
    {4, Real(2.7), Real(7500), Real(200), Real(38), Real(0), 6, 190, 6, 15},
    {5, Real(1.54), Real(4000), Real(160), Real(0), Real(0.04), 8, 200, 8, 38},
};

// The spread of the options at slow level s: 0 at full speed, 98 at 16.
int Spread(int s) {
  // Eased in at both ends, for example s = 5 gives 9, s = 8 gives 36 and s = 9 gives 98 - 49 = 49.
  if (s <= 2) return 0;
  if (s <= 8) return (s - 2) * (s - 2);
  return 98 - (16 - s) * (16 - s);
}

void DropLock(int side, int k) {
  // State 0 with target -1 is the unlocked form that steps 2 and 4 of UpdateOptionLocks test for.
  player.optionLockState[side][k] = 0;
  player.optionLockTarget[side][k] = -1;
}

// Chooses a target for option k; the pick of step 2 of the option step.
void PickTarget(int side, int pilot, int k) {
  const PickRule &rule = Rules[pilot];
  const Real shipX = player.x[side];
  const Real shipY = player.y[side];
  Real refX = player.optionX[side][k];
  Real refY = player.optionY[side][k];
  Real sX = shipX;
  // For Zezu the option's reference point is placed on a circle of radius 80 around a point 60
  // pixels ahead of the ship, at 0.67 pi * k. The ship reference also moves 50 pixels ahead.
  if (pilot == Zezu) {
    const Real turn = Real(0.67) * kPi * Real(k);
    refX = shipX + Real(60) + Real(80) * Cos(turn);
    refY = shipY + Real(80) * Sin(turn);
    sX = shipX + Real(50);
  }
  // The smallest reference distance among eligible targets wins. The comparison is strict, so on a
  // tie the earlier slot is kept.
  Real best = Real(9000000000.0);
  int bestIndex = -1;
  int delay = 0;
  for (int i = 0; i < LockOnTargetCapacity; ++i) {
    if (lockOnTarget.inUse[i] <= 0) continue;
    const Real tx = lockOnTarget.x[i];
    const Real ty = lockOnTarget.y[i];
    const int size = lockOnTarget.size[i];
    const Real rdx = tx - refX, rdy = ty - refY;
    Real dRef = rdx * rdx + rdy * rdy;
    const Real sdx = tx - sX, sdy = ty - shipY;
    const Real dShip = sdx * sdx + sdy * sdy;
    const Real level = (shipY - ty) * (shipY - ty);
    // A target counts when it is within range of the ship, or when it lies ahead of the ship
    // inside a level band half its size high. For example, size 40 with range 1.8 gives 2880,
    // about 54 pixels.
    bool eligible = Real(WrapMul(size, size)) * rule.range > dShip ||
                    (Real(DivTrunc(WrapMul(size, size), 4)) > level && tx > shipX);
    // The side's last centre-hit target is always eligible and has its distance halved. Within
    // centreBand of the ship's level its distance becomes 0, which beats every target above 0.
    if (i == player.lastCentreHitTarget[side]) {
      eligible = true;
      dRef = dRef * Real(0.5);
      if (level < rule.centreBand) dRef = 0;
    }
    if (dRef < best && eligible) {
      best = dRef;
      bestIndex = i;
    }
    const Real far = Sqrt(dShip) - rule.delayBase;
    const Real term = rule.delayDiv > Real(0) ? far / rule.delayDiv : far * rule.delayMul;
    // The delay grows with the ship distance and drops by one frame per sizeDiv of size above 250.
    // For example, pilot 0 with distance 360 and size 250: (360 - 180) / 45 + 5 = 9, within 5..14.
    int u = TruncInt(term + Real(rule.delayAdd) - Real(DivTrunc(size - 250, rule.sizeDiv)));
    if (u < rule.delayMin) u = rule.delayMin;
    if (u > rule.delayMax) u = rule.delayMax;
    delay = u;
  }
  if (bestIndex >= 0) {
    player.optionLockState[side][k] = 1;
    player.optionLockTarget[side][k] = bestIndex;
    // A nonzero lockDelay holds back step 2 for every option of the side until UpdateOptionLocks
    // has counted it down.
    player.lockDelay[side] = delay;
  } else {
    DropLock(side, k);
    // With no target found the delay is cleared, so the next option may try in the same frame.
    player.lockDelay[side] = 0;
  }
}

// Turns option k toward aim by at most 0.12 rad a frame.
void TurnOption(int side, int pilot, int k, Real aim) {
  const Real twoPi = kPi * Real(2);
  Real a = player.optionAngle[side][k];
  // a is moved by a full turn to within pi of aim, so the turn takes the short way round.
  if (aim - a > kPi) a = a + twoPi;
  if (a - aim > kPi) a = a - twoPi;
  if (aim + Real(0.12) < a) a = a - Real(0.12);
  if (a < aim - Real(0.12)) a = a + Real(0.12);
  if (pilot == Zozuve && player.slowLevel[side] == 0) {
    // Zozuve at full speed snaps onto the aim once within one step, instead of hovering up to 0.12
    // off it.
    if (aim - Real(0.12) <= a && a <= aim + Real(0.12)) a = aim;
  }
  if (pilot == Zuro && player.normalFireTimer[side] > 0) a = 0;
  // Adding 200 pi (100 turns) keeps the sum positive before truncation. For example, a = -0.1
  // gives 36000 - 5.73, truncated to 35994, which is 354 degrees.
  const int deg = ModTrunc(TruncInt((Real(200) * kPi + a) / twoPi * Real(360)), 360);
  // Within 8 degrees of a zero aim the option settles exactly at 0.
  if (aim == Real(0) && (deg < 8 || deg > 352)) a = 0;
  player.optionAngle[side][k] = a;
}

}  // namespace

void PlaceLaunchPoints() {
  // The side comes from currentPlayer, not from a parameter.
  const int side = currentPlayer;
  if (!IsSide(side)) return;
  const int pilot = PilotOf(side);
  // Zezu's options are placed by UpdateOptionLocks instead.
  if (pilot == Zezu) return;
  const int s = player.slowLevel[side];
  const int c = Spread(s);
  const Real x = player.x[side];
  const Real y = player.y[side];
  if (pilot == Zozuve) {
    // b drops by s / 16, that is 1 pixel at slow level 16.
    const Real b = y - Real(1) + Real(DivTrunc(s, 16));
    for (int n = 1; n >= -1; n -= 2) {
      // n = 1 places options 0 and 2 above b, and n = -1 mirrors them below as 1 and 3. DivTrunc(x
      // * c, 98) blends each offset from 0 to x as the spread grows. At c = 0 the inner options
      // sit at x + 26 with y offset 33 and the outer at x - 24 with y offset 57; at c = 98 they
      // are at x - 3 with offset 58 and at x - 16 with offset 100.
      const int inner = n == 1 ? 0 : 1;
      const int outer = n == 1 ? 2 : 3;
      player.optionX[side][inner] = x + Real(26) + Real(DivTrunc(-29 * c, 98));
      player.optionY[side][inner] = b - Real(n * (DivTrunc(25 * c, 98) + 33));
      player.optionX[side][outer] = x - Real(24) + Real(DivTrunc(8 * c, 98));
      player.optionY[side][outer] = b - Real(n * (DivTrunc(43 * c, 98) + 57));
    }
    return;
  }
  // The two options sit e = 55 to 80 pixels above and below base, with the lower one 3 pixels
  // higher. ox runs from x - 20 to x + 7 with the spread.
  const int e = DivTrunc(25 * c, 98) + 55;
  const Real ox = x - Real(20) + Real(DivTrunc(27 * c, 98));
  const Real base = y - Real(5) + Real(DivTrunc(5 * s, 16));
  player.optionX[side][0] = ox;
  player.optionX[side][1] = ox;
  player.optionY[side][0] = base - Real(e);
  player.optionY[side][1] = base + Real(e) - Real(3);
}

void UpdateOptionLocks(int side) {
  const int pilot = PilotOf(side);
  const int used = OptionsUsed(pilot);
  // Options the pilot does not use lose their target but keep their state.
  for (int k = used; k < OptionCount; ++k) player.optionLockTarget[side][k] = -1;
  // The delay counts down once a frame, before any pick, so a delay of 1 allows a pick in the next
  // frame.
  if (player.lockDelay[side] > 0) player.lockDelay[side] -= 1;
  const Real shipX = player.x[side];
  const Real shipY = player.y[side];
  for (int k = 0; k < used; ++k) {
    // 1. No lock shot alive: every lock drops.
    if (player.lockShotAge[side] == 0) DropLock(side, k);
    // 2. Pick.
    if (player.liveLockShots[side] > 0 && player.optionLockState[side][k] == 0 && player.lockDelay[side] == 0 &&
        player.lockShotAge[side] > Rules[pilot].minAge) {
      // Each option in turn may pick. Because a successful pick sets lockDelay, the later options
      // then wait out that delay.
      PickTarget(side, pilot, k);
    }
    // 3. Hold.
    Real aim = 0;
    if (player.optionLockState[side][k] > 0) {
      const int t = player.optionLockTarget[side][k];
      // Only a target index inside the table can be held.
      if (t < 0 || t >= LockOnTargetCapacity) {
        // A number outside the table: the lock cannot be held.
        DropLock(side, k);
        player.lockDelay[side] = 0;
      } else {
        const Real tx = lockOnTarget.x[t];
        const Real ty = lockOnTarget.y[t];
        if (pilot == Zezu) {
          // Zezu's option sits on its target rather than turning toward it.
          player.optionX[side][k] = tx;
          player.optionY[side][k] = ty;
        } else {
          aim = Atan2(ty - player.optionY[side][k], tx - player.optionX[side][k]);
        }
        if (player.lockShotFrames[side] > 0) {
          // DrawLockOnSights takes its side, option and target through currentPlayer, currentSlot
          // and scratchInt5. Only currentPlayer is restored afterwards.
          const int savedPlayer = currentPlayer;
          currentPlayer = side;
          currentSlot = k;
          scratchInt5 = t;
          DrawLockOnSights();
          currentPlayer = savedPlayer;
        }
        // A held lock's state counts the frames it has been held.
        player.optionLockState[side][k] += 1;
        // A freed target is dropped after its position has been used this frame.
        if (lockOnTarget.inUse[t] <= 0) {
          DropLock(side, k);
          player.lockDelay[side] = 0;
        }
        // A locked target far behind asks for a look back. One above the ship and not far ahead of
        // it asks for a look up; during a boss fight that window reaches 100 pixels farther ahead.
        if (tx < shipX - Real(150)) lookBackRequest[side] = 1;
        if (ty < shipY - Real(20) && tx - shipX < shipY - ty + Real(100 * bossFightActive)) lookUpRequest[side] = 1;
      }
    }
    // 4. Unlocked aim.
    if (player.optionLockState[side][k] == 0) {
      if (pilot == Zozuve) {
        // Even options take the plus sign and odd ones the minus. The size grows with shot power
        // and shrinks with slow level above 6. For example, k = 0 at power 4 and slow 0 gives 100,
        // so aim = -0.14 rad; k = 3 gives -100 * -0.315 * 0.01 = 0.315 rad.
        const int spread = (1 - 2 * (k % 2)) * (player.shotPower[side] + 6) *
                           (16 - (player.slowLevel[side] > 6 ? player.slowLevel[side] : 6));
        aim = Real(spread) * (Real(-0.14) - Real(0.175) * Real(k / 2)) * Real(0.01);
      } else if (pilot == Zuro) {
        aim = 0;
      } else {
        // Any other pilot's unlocked option is parked 800 pixels ahead of the ship.
        player.optionX[side][k] = shipX + Real(800);
        player.optionY[side][k] = shipY;
      }
    }
    // 5. Turn.
    if (pilot != Zezu) TurnOption(side, pilot, k, aim);
  }
  // Full lock: the counted options all on one target, the last one locked.
  const int first = player.optionLockTarget[side][0];
  const int last = pilot == Zezu ? 2 : 1;
  bool full = first >= 0;
  // Option 0's target must be shared by options 1..last: up to 2 for Zezu and 1 for the others.
  // The last option must also have a held lock, or the side's fullLockTarget is -2.
  for (int k = 1; k <= last && full; ++k) full = player.optionLockTarget[side][k] == first;
  if (full && player.optionLockState[side][last] <= 0) full = false;
  player.fullLockTarget[side] = full ? first : -2;
}

void DrawOptions(int side) {
  const int pilot = PilotOf(side);
  if (pilot == Zezu) return;
  const int used = OptionsUsed(pilot);
  const int p = player.shotPower[side];
  const int q = 4 - p;
  const bool normalFlash = player.normalFlashTimer[side] > 0;
  const bool lockFlash = player.lockFlashTimer[side] > 0;
  const bool lockRuns = player.lockShotAge[side] > 0;
  const int glowFrame = ModTrunc(playFrame, 4);
  // The flame length cycles 50, 36, 22 every two frames, scaled by 0.6 for Zozuve and 0.5
  // otherwise. For example, frame 3 gives 36 * 0.6 = 21.6.
  const Real flameLength = Real(50 - 14 * (ModTrunc(playFrame, 6) / 2)) * Real(pilot == Zozuve ? 0.6 : 0.5);
  for (int k = 0; k < used; ++k) {
    // The final sequence pulls the options onto the ship.
    if (stageNumber == 6 && sceneAuxCounter >= 650 && sceneAuxCounter <= 670) {
      const Real pull = Real(sceneAuxCounter - 650);
      const Real stay = Real(670 - sceneAuxCounter);
      // This moves pull / 20 of the way from the stored position to the ship and writes it back,
      // so the option lands on the ship by count 670.
      player.optionX[side][k] = (pull * player.x[side] + stay * player.optionX[side][k]) * Real(0.05);
      player.optionY[side][k] = (pull * player.y[side] + stay * player.optionY[side][k]) * Real(0.05);
    }
    const Real ox = player.optionX[side][k];
    const Real oy = player.optionY[side][k];
    const int X = TruncInt(ox);
    const int Y = TruncInt(oy);
    const Real a = player.optionAngle[side][k];
    const Real ca = Cos(a), sa = Sin(a);
    if (pilot == Zozuve) {
      // Flame behind the option.
      UseBilinear();
      SetBlend(Additive, 255);
      const Real fx = ox - Real(16) * ca;
      const Real fy = oy - Real(16) * sa - Real(1);
      DrawSpriteRotatedScaled(fx - flameLength / Real(2), fy - Real(8), a + kPi, burner7Image, 0, 1, 63, 25,
                              flameLength, Real(16));
      // Body.
      UseNearest();
      SetBlend(Alpha, 255);
      int f = ModTrunc(playFrame, 15) / 3;
      // Even options play the body animation backwards, so each pair runs mirrored.
      if (k % 2 == 0) f = 4 - f;
      DrawSpriteRotated(X + 1 - 13, Y - 12, a, nidaTexImage, 114 + 28 * f, 61, 141 + 28 * f, 85);
      // Muzzle glow.
      const bool locked = player.optionLockState[side][k] > 0;
      // A lock flash lights only options holding a lock; a normal flash lights all of them. q = 4
      // - power shrinks the glow, for example 80 by 62 at power 4 and 54 by 36 at power 0.
      if (normalFlash || (lockFlash && locked)) {
        Real w = Real(80) - Real(6.5) * Real(q);
        Real h = Real(62) - Real(6.5) * Real(q);
        if (lockRuns) {
          w = Real(2 * p + 60);
          h = Real(54) - Real(4.5) * Real(q);
        }
        UseBilinear();
        // The alpha is 163 plus 71.4 per step of framePhaseHalf4.
        SetBlend(Additive, TruncInt(Real(71.4) * Real(framePhaseHalf4) + Real(163.2)));
        // The glow centre moves further ahead along the angle as it widens, for example 25 pixels
        // at width 80.
        const Real ahead = Real(0.1) * (w - Real(40)) + Real(21);
        const Real cx = ox + ahead * ca;
        const Real cy = oy + ahead * sa + Real(1);
        DrawSpriteRotatedScaled(cx - w / Real(2), cy - h / Real(2), a, nidaTexImage, 64 * glowFrame + 1, 1,
                                64 * glowFrame + 64, 60, w, h);
      }
      continue;
    }
    // Zuro.
    UseNearest();
    SetBlend(Alpha, 255);
    // The layers are drawn in order: lower body, flame behind, a part spinning at -0.3 rad a frame
    // whatever the aim, and upper body.
    DrawSpriteRotated(TruncInt(ox - Real(25)), TruncInt(oy - Real(15)), a, pierceBImage, 1, 168, 54, 201);
    UseBilinear();
    SetBlend(Additive, 255);
    const Real fx = ox - Real(21) * ca;
    const Real fy = oy - Real(21) * sa;
    DrawSpriteRotatedScaled(fx - flameLength / Real(2), fy - Real(8), a + kPi, burner6Image, 0, 1, 63, 25, flameLength,
                            Real(16));
    UseNearest();
    SetBlend(Alpha, 255);
    DrawSpriteRotated(TruncInt(ox - Real(7)), TruncInt(oy - Real(7)), Real(-0.3) * Real(playFrame), pierceBImage, 55,
                      135, 69, 149);
    DrawSpriteRotated(TruncInt(ox - Real(27)), TruncInt(oy - Real(17)), a, pierceBImage, 1, 134, 54, 167);
    // Unlike Zozuve, Zuro's glow shows on either flash, locked or not.
    if (normalFlash || lockFlash) {
      Real w = Real(50) - Real(1.5) * Real(q);
      Real h = Real(4 * p + 35);
      if (lockRuns) {
        w = Real(2 * p + 60);
        h = Real(5 * p + 40);
      }
      UseBilinear();
      SetBlend(Additive, TruncInt(Real(76.5) * Real(framePhaseHalf4) + Real(127.5)));
      // The glow sits 30 pixels ahead plus an eighth of the width over 40, for example 31.25 at
      // width 50.
      const Real ahead = Real(0.125) * (w - Real(40)) + Real(30);
      const Real cx = ox + ahead * ca;
      const Real cy = oy + ahead * sa;
      DrawSpriteRotatedScaled(cx - w / Real(2), cy - h / Real(2), a, tex041Image, 64 * glowFrame + 1, 1,
                              64 * glowFrame + 64, 55, w, h);
    }
  }
}
