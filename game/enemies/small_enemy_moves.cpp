// The movement patterns of the small enemies (EnemySlot.pattern 0 to 36) and
// the windows in which a pattern hides its unit. A pattern sets its start
// values on the spawn frame and changes speed and heading at fixed ages; the
// common warped step then moves the unit. Headings: 0 right, pi left, 3 pi / 2
// up, growing clockwise. R below is the row's route time.
#include "game/core/game_state.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/enemies/small_enemy_parts.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/scene_state.h"

namespace {

// The row of the stage-2 fortress, whose age bounds the hiding of patterns
// 15 and 16.
constexpr int FortressRow = 19;

// A turn of TwoPi x fraction (computed at single precision, as each step).
Real Turn(Real fraction) { return kTwoPi * fraction; }

// Rule helpers: lo < age <= hi (Open-Closed) and lo <= age < hi (Closed-Open),
// in the bound convention of each rule.
AgeRule SpeedOC(int lo, int hi, Real step) { return {lo, hi + 1, step, Real(0)}; }
// OC raises only the upper bound by one and CO lowers only the lower bound by one, so
// HeadingOC(10, 50, s) stores {10, 51, 0, s} and HeadingCO(10, 50, s) stores {9, 50, 0, s}; the
// third field carries a speed step, the fourth a heading step.
AgeRule HeadingOC(int lo, int hi, Real step) { return {lo, hi + 1, Real(0), step}; }
AgeRule SpeedCO(int lo, int hi, Real step) { return {lo - 1, hi, step, Real(0)}; }
AgeRule HeadingCO(int lo, int hi, Real step) { return {lo - 1, hi, Real(0), step}; }

// N is deduced from the braced list, so each pattern passes its rules as a literal without
// counting them.
template <int N>
void Apply(int slot, int age, const AgeRule (&rules)[N]) {
  ApplyAgeRules(slot, age, rules, N);
}

// speed = value while age <= R.
void HoldSpeed(int slot, int age, int r, Real value) {
  // Speed is rewritten on every frame up to and including R, so a decay rule that begins at R
  // starts from this value whatever happened before.
  if (age <= r) enemy.speed[slot] = value;
}

// Turns down by step while age passes the start and the heading lies above
// the limit (patterns 5, 6 and 13, 14 share the shape; the clamp is the
// caller's).
void TurnDownAbove(int slot, bool active, Real limit, Real step) {
  // One step per call with no check against undershoot, so the heading can end up to one step
  // below the limit; patterns that need an exact floor call ClampHeadingBelow afterwards.
  if (active && enemy.heading[slot] > limit) enemy.heading[slot] = enemy.heading[slot] - step;
}

void ClampHeadingBelow(int slot, Real floor) {
  if (enemy.heading[slot] < floor) enemy.heading[slot] = floor;
}

// 5 pi / 8 and 3 pi / 2 (straight up in this file's headings).
constexpr Real kFiveEighthsPi = Real(1.9634954084936207);
constexpr Real kThreeHalvesPi = Real(4.71238898038469);

// Runs only on the spawn frame; a pattern with no case here keeps the x, y, heading and speed the
// slot already holds.
void SpawnValues(int n, int slot, int p) {
  Real& x = enemy.x[slot];
  Real& y = enemy.y[slot];
  Real& heading = enemy.heading[slot];
  Real& speed = enemy.speed[slot];
  switch (p) {
    case 1:
    case 11:
      // The spawn point is 688 to the right of the truncated camera x, and heading pi sends the
      // unit left.
      x = Real(TruncInt(cameraX) + 688);
      heading = kPi;
      speed = Real(1.2);
      break;
    case 3:
    case 4:
      // Integer division: only stageNumber 0 to 4 gets the placement; later stages set just the
      // speed. For example p 3 gives x = camera + 681 and y = 352, and p 4 gives camera + 688 and
      // 315.
      if (stageNumber / 5 == 0) {
        x = Real(TruncInt(cameraX) + 660 + 7 * p);
        y = Real(463 - 37 * p);
        heading = kPi;
        speed = Real(1.35);
      } else {
        speed = Real(1.0);
      }
      break;
    case 5:
    case 6:
      x = Real(p == 5 ? 4920 : 4838);
      y = Real(590);
      speed = Real(0.98);
      break;
    case 7:
    case 8:
      speed = Real(1.8);
      heading = kThreeHalvesPi;
      break;
    case 9:
    case 19:
    case 23:
      speed = Real(0);
      break;
    case 10:
      heading = kPi;
      speed = Real(1.2);
      break;
    case 12:
      heading = kPi - Turn(Real(0.0625));
      speed = Real(1.2);
      break;
    case 13:
    case 14:
      x = Real(TruncInt(cameraX) + (p == 13 ? 369 : 469));
      y = Real(p == 13 ? 974 : 1003);
      // This overrides the R that EveryFrame reads for this instance: 220 for 13 and 218 for 14.
      smallEnemy.routeTime[n] = p == 13 ? 220 : 218;
      // 0.0569444 of a turn is 20.5 degrees, so the unit starts about 20.5 degrees below straight
      // left.
      heading = kPi - Turn(Real(0.05694444444444444));
      speed = Real(1.2);
      break;
    case 21:
      speed = Real(1.2);
      heading = kPi - Turn(Real(0.05694444444444444));
      break;
    case 22:
      speed = Real(1.4);
      heading = kPi - Turn(Real(0.125));
      break;
    case 24:
      speed = Real(1.4);
      heading = Real(1.372);
      break;
    case 34:
      speed = Real(1.2);
      break;
    case 35: {
      const int row = SmallEnemyFirstRow + n;
      // Staggers the ages of the formation over 0 to 39; for example row 10 gives 160 % 40 = 0 and
      // row 11 gives 187 % 40 = 27. The age already passed to EveryFrame on this frame stays
      // unchanged.
      enemy.age[slot] = (row + 6) * row % 40;
      break;
    }
    default:
      break;
  }
}

// R is read after SpawnValues, so patterns 13 and 14 use their new route time on the spawn frame
// itself.
void EveryFrame(int n, int slot, int p, int age) {
  const int r = smallEnemy.routeTime[n];
  Real& heading = enemy.heading[slot];
  Real& speed = enemy.speed[slot];
  switch (p) {
    case 0:
    case 36:
      HoldSpeed(slot, age, r, Real(1.2));
      Apply(slot, age, {SpeedOC(r, r + 60, Real(-0.02))});
      break;
    case 1:
    case 11:
      // Turn(0.003125) is 1.125 degrees per step, clockwise because it is positive.
      Apply(slot, age, {SpeedOC(80, 140, Real(-0.02)), HeadingOC(10, 50, Turn(Real(0.003125)))});
      break;
    case 2:
    case 16:
      speed = Real(0);
      break;
    case 3:
    case 4: {
      const int late = stageNumber / 5;
      const Real limit = Real(0.9) * Real(late) + kFiveEighthsPi;
      // 0.0027778 is 1/360, so the step is (164 - 26p) degrees spread over 90·late + 60 frames.
      // With late 0, p 3 turns 86 degrees at about 1.43 degrees per step and p 4 turns 60 degrees
      // at 1 degree per step.
      const Real step = Real(164 - 26 * p) * kTwoPi * Real(0.002777777777777778) / Real(90 * late + 60);
      TurnDownAbove(slot, age > r, limit, step);
      // The clamp keeps the heading at or above 5 pi / 8 even when the last step of TurnDownAbove
      // goes past the limit.
      ClampHeadingBelow(slot, kFiveEighthsPi);
      break;
    }
    case 5:
    case 6:
      // Pattern 5 starts turning at age 210 and pattern 6 at 114, each at 1.5 degrees per step
      // toward pi.
      TurnDownAbove(slot, age >= (p == 5 ? 210 : 114), kPi, Turn(Real(0.004166666666666667)));
      ClampHeadingBelow(slot, kPi);
      break;
    case 7:
    case 8:
      Apply(slot, age,
            {SpeedOC(80, 140, Real(-0.03)), SpeedOC(r, r + 100, Real(0.016)),
             HeadingOC(r + 30 * p - 202, r + 30 * p - 132, -Turn(Real(0.003492063492063492)))});
      break;
    case 9:
      Apply(slot, age, {SpeedOC(20, 70, Real(0.02)), SpeedOC(r, r + 50, Real(-0.02))});
      break;
    case 10:
      Apply(slot, age, {SpeedOC(47, 107, Real(-0.02)), HeadingOC(30, 56, -Turn(Real(0.002403846153846154)))});
      break;
    case 12:
      Apply(slot, age, {HeadingOC(r, r + 60, Turn(Real(0.0028009259259259263))), SpeedOC(135, 195, Real(-0.02))});
      break;
    case 13:
    case 14:
      // The limit pi minus 3/16 of a turn equals 5 pi / 8, and the step is about 0.47 degrees. No
      // clamp follows, so the heading can end just below the limit.
      TurnDownAbove(slot, age > r, kPi - Turn(Real(0.1875)), Turn(Real(0.0012962962962962963)));
      break;
    case 15:
      // A raw AgeRule, so 680 and 720 are stored without the OC or CO adjustment.
      Apply(slot, age, {AgeRule{680, 720, Real(0), -Turn(Real(0.0012847222222222225))}});
      // Happens once, on exactly age 660.
      if (age == 660) {
        smallEnemy.drawGroup[n] = 0;
        smallEnemiesActive[0] = 1;
      }
      break;
    case 17:
      HoldSpeed(slot, age, r, Real(0.9));
      Apply(slot, age, {SpeedOC(r, r + 60, Real(-0.015))});
      break;
    case 19:
      Apply(slot, age, {SpeedOC(r, r + 60, Real(0.016)), SpeedOC(r + 100, r + 160, Real(-0.016))});
      break;
    case 20:
      HoldSpeed(slot, age, r, Real(0.6));
      Apply(slot, age, {SpeedOC(r, r + 60, Real(-0.01))});
      break;
    case 21:
      // 2.356 is 3 pi / 4; the turn runs only while the unit is still faster than 1.0.
      if (age >= 210 && heading > Real(2.356194490192345) && speed > Real(1.0)) {
        heading = heading - Turn(Real(0.001085858585858586));
      }
      Apply(slot, age, {SpeedCO(r + 310, r + 370, Real(-0.02))});
      break;
    case 22:
      // Turns counter-clockwise at 0.5625 degrees per step down to the spawn heading of pattern 24
      // (1.372), and only between ages 86 and 299.
      if (86 <= age && age < 300 && heading > Real(1.372)) heading = heading - Turn(Real(0.0015625));
      Apply(slot, age, {HeadingCO(585, 665, Real(-0.01675)), HeadingCO(709, 789, Real(0.01675))});
      break;
    case 23:
      Apply(slot, age, {SpeedOC(r, r + 60, Real(0.023))});
      break;
    case 24:
      Apply(slot, age,
            {HeadingCO(200, 280, Real(-0.008125)), HeadingCO(335, 415, Real(0.008125)),
             HeadingCO(660, 710, Turn(Real(0.001666666666666667)))});
      break;
    case 25:
    case 26:
      // Pattern 25 gets speed 1 and also rises 0.05 per frame; pattern 26 gets speed 0.55 and no
      // extra rise.
      speed = Real(1) - Real(0.45) * Real(p - 25);
      enemy.y[slot] = enemy.y[slot] - Real(0.05) * Real(26 - p);
      break;
    case 27:
      if (250 <= age && age < 310 && speed > Real(0.58)) heading = heading + Turn(Real(0.004236111111111111));
      Apply(slot, age, {SpeedOC(r, r + 50, Real(-0.02))});
      break;
    case 28:
    case 29: {
      // The speed-up age is 740 for p 28 and 620 for p 29.
      const int t = 4100 - 120 * p;
      HoldSpeed(slot, age, r, Real(1.0));
      Apply(slot, age, {SpeedOC(r, r + 50, Real(-0.02)), SpeedOC(t, t + 80, Real(0.01))});
      break;
    }
    case 30:
    case 31: {
      // The speed-up age is 740 for p 30 and 630 for p 31.
      const int t = 4040 - 110 * p;
      HoldSpeed(slot, age, r, Real(0.6));
      Apply(slot, age, {SpeedOC(r, r + 100, Real(-0.006)), SpeedOC(t, t + 80, Real(0.008))});
      break;
    }
    case 32:
      speed = Real(0.7);
      break;
    case 33:
      HoldSpeed(slot, age, r, Real(2.0));
      Apply(slot, age, {SpeedOC(r, r + 120, Real(-0.016666666666666666))});
      break;
    case 34:
      Apply(slot, age, {HeadingCO(r, r + 120, Real(0.017125))});
      break;
    case 35: {
      // A formation on a line that moves with the stage clock.
      const int t = sceneFrame - 8200;
      // The position is set outright from the scene clock, not stepped. Members are spaced 94
      // apart in x and 47 in y by n, and the line moves 1.62 per frame against the direction of
      // angle 0.823.
      enemy.x[slot] = Real(94 * n - TruncInt(Real(t) * Cos(Real(0.823)) * Real(1.62)) + 612 + TruncInt(cameraX));
      enemy.y[slot] = Real(-47 * n - TruncInt(Real(t) * Sin(Real(0.823)) * Real(1.62)) + 820 + TruncInt(sceneryY));
      break;
    }
    default:
      break;  // 18 and patterns outside 0..36: no rule of their own
  }
}

}  // namespace

// Spawn values are set first, so the EveryFrame rules already apply on frame 0.
void RunSmallEnemyPattern(int n, int slot, int age) {
  const int p = enemy.pattern[slot];
  if (age == 0) SpawnValues(n, slot, p);
  EveryFrame(n, slot, p, age);
}

bool SmallEnemyHidden(int slot, int age) {
  const int p = enemy.pattern[slot];
  switch (p) {
    case 13:
      return age < 68;
    case 14:
      return age < 112;
    case 18:
      return age < 100;
    case 15:
    case 16: {
      // Patterns 15 and 16 hide only while the stage-2 fortress is active and that row is younger
      // than 10050.
      if (!(stage2FortressActive > 0 && enemy.age[FortressRow] < 10050)) return false;
      // A ground position: the screen x shifted out of camera space into scenery space, compared
      // with a fixed band for each pattern.
      const Real ground = enemy.x[slot] - cameraX + sceneryX;
      return p == 15 ? (Real(8128) < ground && ground < Real(8312)) : (Real(9310) < ground && ground < Real(9441));
    }
    case 24:
      // Hidden before age 233, then again from 344 to 427.
      return age < 233 || (343 < age && age < 428);
    case 34:
      // With sceneryY at 0, the unit is hidden while its y is below 1590.
      return enemy.y[slot] - sceneryY < Real(1590) - Real(1.6666666666666665) * sceneryY;
    default:
      return false;
  }
}
