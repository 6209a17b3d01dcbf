// Villago's flight: the steering that keeps its slow drift pointed back at
// the target point with a wobble, the planning of a segment from a waypoint
// command (a pseudo-random band point, a waypoint, or a point near the first
// player or a missile), the segment's accelerate-cruise-brake glide, and
// attack F's vertical tracking of the first player.
//
// Row 21 holds the target (x, y) and the wanted heading; row 22 the segment:
// age (frames into it; 9999 and 10000 none), targetPlayer (the command),
// pattern (the distance class), alive (the distance travelled in
// hundredths), x and y (the start point).
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/ending/villago_parts.h"
#include "game/enemies/enemy_steps.h"

namespace {

using namespace villago_names;

constexpr int TargetBox = 5;

Real& TargetX() { return enemy.x[VgTarget]; }
Real& TargetY() { return enemy.y[VgTarget]; }
Real& WantedHeading() { return enemy.heading[VgTarget]; }

Real Units(int n) { return R(n) * kTwoPi / R(256); }

// The wanted heading is turned back toward the box round the target when the
// body lies beyond one of its sides while the heading points away from it.
void ChooseHeading() {
  const int f = sceneFrame;
  const int s = scoreSeed;
  const int t = topMultiplier;
  const int o = bossCounters[0];
  const int a = TruncInt((WantedHeading() + kTwoPi) / kTwoPi * R(256)) % 256;
  if (X() > TargetX() + R(TargetBox) && (a >= 192 || (a >= 0 && a <= 64))) {
    const int dev = ((f % 713 + 3 * t) * 5 + ((s % 128) * 27 + o) * 2) % 80 - 40;
    WantedHeading() = kPi + Units(dev);
  }
  if (X() < TargetX() - R(TargetBox) && a >= 64 && a <= 192) {
    const int dev = ((s % 128) * 573 + (f % 351) * 12 + 13 * o + 27 * t) % 80 - 40;
    WantedHeading() = Units(dev);
  }
  if (Y() > TargetY() + R(TargetBox) && a >= 0 && a <= 128) {
    const int dev = ((s % 643) * 213 + (f % 251) * 12 + 32 * o + 14 * t) % 80 - 40;
    WantedHeading() = PiTimes(Real(1.5)) + Units(dev);
  }
  if (Y() < TargetY() - R(TargetBox) && a >= 128 && a <= 256) {
    const int dev = ((s % 12) * 63 + (f % 241) * 12 + 61 * t + 45 * o) % 80 - 40;
    WantedHeading() = kHalfPi + Units(dev);
  }
}

void Steer() {
  ChooseHeading();
  Heading() = WrapUpThenDown(Heading(), WantedHeading());
  const Real turn = Real(0.05) + Real(0.03) * R(bossPhase / 2);
  Heading() = StepToward(Heading(), WantedHeading(), turn);
}

// The band 0..2 (100 px each, from 80 px below the top) of a new default
// target: a pseudo-random choice that avoids the band the body is in, with
// at most ten retries.
int ChooseBand(int s, int q) {
  const int cur = TruncInt((Y() - R(80) - cameraY) * Real(0.01));
  const int m = (q + 4 * s + 6) * ((q + s + 12) % 100);
  int a = 7 * (s + 3 * ((s % 2 + q) * (s + 4 * q)));
  int b = 14 * m;
  int band = ((a + b) % 30) / 10;
  for (int retries = 0; band == cur && retries < 10; ++retries) {
    a += 21 * (s + 4 * q);
    b += 17 * m * s;
    band = ((a + b) % 30) / 10;
  }
  return band;
}

void SetDefaultTarget() {
  const int s = sceneFrame % 71;
  const int q = scoreSeed % 121;
  const int band = ChooseBand(s, q);
  const int dx =
      (((s % 4 + q) * (7 * q + s) * 73 + s) * 7 + (15 * s + q + 6) * ((q + s + 16) % 100) * (17 * s + 14)) % 130;
  const int dy = ((5 * s + q + 6) * (32 * s + 7 * q + 3) * (s + 8) + (141 * s + 12) * s) % 100;
  TargetX() = R(500 + dx);
  TargetY() = cameraY + R(80 + 100 * band + dy);
}

Real Held(Real v, Real lo, Real hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The target of waypoint w (1..9); 0 keeps the default target.
void SetWaypointTarget(int w) {
  const Real px = FirstShipX();
  const Real py = FirstShipY();
  if ((w == 1 || w == 2) && bossPhase == 0) {
    TargetX() = R(675 - 55 * w);
    TargetY() = R(280);
  } else if (w == 1 || w == 2) {
    TargetX() = R(620 + (w - 1) * (extremeFlag - 2) * 35);
    TargetY() = R(280);
  } else if (w >= 3 && w <= 6) {
    const int i = w - 3;
    const int r =
        (TruncInt(Y()) % 19 + TruncInt(X()) % 27 + playFrame % 81 + scoreSeed % 39 + topMultiplier % 27) % (3 * i + 5);
    TargetX() = R(635 - 2 * (r + 5 * i));
    TargetY() = (TargetX() - R(540)) * Real(0.5) + enemy.y[MissileFirstRow + i] + R(240);
  } else if (w == 7) {
    TargetX() = R(610);
    TargetY() = R(100);
  } else if (w == 8) {
    TargetX() = Real(0.8) * px + Real(0.2) * X();
    if (TargetX() < R(500)) TargetX() = R(500);
    TargetY() = Real(0.87) * (cameraY + py) + Real(0.13) * Y();
  } else if (w == 9) {
    TargetX() = Held(R(100 * extremeFlag) + px + R(280), R(410), R(630));
    TargetY() = Held(cameraY + py, R(120 - 50 * extremeFlag), R(440 + 50 * extremeFlag));
  }
}

void PlanSegment() {
  const int command = enemy.targetPlayer[VgSegment];
  SetDefaultTarget();
  SetWaypointTarget(command % 10);
  enemy.x[VgSegment] = X();
  enemy.y[VgSegment] = Y();
  enemy.alive[VgSegment] = 0;
  const Real dx = TargetX() - X();
  const Real dy = TargetY() - Y();
  Heading() = WantedHeading() = Atan2(dy, dx);
  const Real d = Sqrt(dx * dx + dy * dy);
  int v = 0;
  if (d > R(160)) v = 1;
  if (d > R(250)) v = 2;
  if (d > R(340)) v = 3;
  if (command >= 10) v = 3;
  enemy.pattern[VgSegment] = v;
  if (d <= R(100) || Fabs(dx) <= R(50)) {
    villagoThrust = 0;
  } else {
    villagoThrust = v == 0 ? 1 : 2;
  }
}

// One frame of the segment: the distance travelled P (in hundredths of the
// whole T) rises by 100k while accelerating, 100a while cruising and falls
// off to 0 while braking; the body lies at P / T of the way.
void MoveAlongSegment() {
  int& age = enemy.age[VgSegment];
  const int v = enemy.pattern[VgSegment];
  const int a = 2 * v + 6;
  const int b = 6 * v + 20;
  const int c = 6 * v + 40;
  age += 1;
  const int k = age;
  int& p = enemy.alive[VgSegment];
  const int before = p;
  if (k < a) {
    p += 100 * k;
  } else if (k < b) {
    p += 100 * a;
  } else if (k <= c) {
    p += ((c - k) * a * 100) / (c - b);
  }
  if (k > c) return;
  const int total = (b - a) * a * 100 + ((c - b) * a * 100) / 2 + (a * a * 100) / 2;
  const Real sx = enemy.x[VgSegment];
  const Real sy = enemy.y[VgSegment];
  const Real tt = R(total);
  X() = (R(p) * TargetX() + R(total - p) * sx) / tt;
  Y() = (R(p) * TargetY() + R(total - p) * sy) / tt;
  villagoDriftX = X() - (R(before) * TargetX() + R(total - before) * sx) / tt;
  if (k >= b) villagoDriftX = R(c - k) * villagoDriftX / R(c - b > 1 ? c - b : 1);
}

}  // namespace

void FlyVillago() {
  Steer();
  const int age = enemy.age[VgSegment];
  if (age == 0) PlanSegment();
  if (age < NoSegmentPhase2) MoveAlongSegment();
}

void RunAttackF() {
  const Real dy = FirstShipY() - (Y() - cameraY);
  villagoTrackSpeed += R(extremeFlag + 1) * Held(Real(0.00043) * dy, Real(-0.08), Real(0.08));
  if (dy < R(36)) villagoTrackSpeed *= Real(0.955);
  villagoTrackSpeed = Held(villagoTrackSpeed, R(-2), R(2));
  int& counter = bossAttackTimers[AttackF];
  counter += 1;
  Y() += villagoTrackSpeed;
  TargetY() += villagoTrackSpeed;
  if (counter > 479) counter = 0;
}
