// Enemy bullet movers: the codes that only change their own speed, direction
// or position (speed curves, homing, bouncing, drifting, the chain revenge
// bullets).
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/engine/boss_state.h"
#include "game/engine/enemy_bullet_internal.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/stage_clear.h"

namespace {

Real Sign(int v) { return v < 0 ? Real(-1) : Real(1); }

// The homing missiles 55 and 368.
void SteerMissile(int i, int s) {
  // Does nothing once s passes L. Through stage 5 it aims at the ship picked by param / 100 and
  // raises speed each frame. Later stages aim at a point offset from the ship by a jitter fixed
  // per slot. Either way, TurnToward then turns the angle by at most r toward the target.
  const int code = enemyBullet.type[i];
  const int N = bulletFrame.N, E = bulletFrame.E, EX = bulletFrame.EX;
  Real& speed = enemyBullet.speed[i];
  Real& angle = enemyBullet.angle[i];
  int& param = enemyBullet.param[i];
  // L is the last state that still steers: 100 on stage 4 with EX, 131 otherwise.
  const int L = (EX == 1 && stageNumber == 4) ? 100 : 131;
  if (s > L) return;
  if (code == 368 && bossFightActive > 0) return;
  const int side = SideFor(param / 100);
  const Real x = enemyBullet.x[i];
  const Real y = enemyBullet.y[i];
  Real target;
  Real r;
  if (stageNumber <= 5) {
    target = AimAt(side, x, y);
    // heavy is 1 for code 368 (368 / 300) and 0 for code 55, so code 368 gains speed at 0.6 of the
    // rate.
    const int heavy = code / 300;
    // Example: code 55 with param % 100 = 1 gains (2 - 0.4) / 115 ≈ 0.0139 speed per frame.
    speed += (Real(2) - Real(param % 100) * Real(0.4)) * (Real(1) - Real(heavy) * Real(0.4)) / Real(115);
    // bend is 16 except for code 368 from stage 5 on: (5 / 5) * 1 * 9000 + 16 = 9016, so that
    // missile's turn rate only ever rises (capped at 0.05 below).
    const int bend = (stageNumber / 5) * heavy * 9000 + 16;
    if (s < bend) {
      // Rises from 0 at s = 1 to 0.0421875 at s = 16; after bend it falls linearly from 0.045 to
      // 0.009 at s = L.
      r = Real(s - 1) * Real(0.0028125);
    } else {
      r = Real(0.045) - Real(s - 16) * Real(0.036) / Real(L - 16);
    }
    // Each difficulty flag scales the turn rate down, e.g. N = 1 alone leaves 0.87 of it.
    r = r * (Real(1) - Real(0.13) * Real(N) - Real(0.26) * Real(E) - Real(0.3) * Real(EX));
    if (code == 368 && stageNumber == 5) {
      r = MinReal(r, Real(0.05));
      // Phase is (param % 100) * 9 against s % 18, so only param % 100 of 0 or 1 ever matches; a
      // match emits every 18 frames.
      if (s < 170 && s % 18 == (param % 100) * 9) {
        // The child starts 17 units ahead along the missile's heading, at speed 5.
        SpawnChildBullet(360, x, y, angle, Real(5.0), 0, Real(17));
      }
      // From state 171 the speed is pinned at 0.02 each frame.
      if (s >= 171) speed = Real(0.02);
    }
  } else {
    speed += Real(1.0 / 60);
    if (param > 9 && param < 65) speed += Real(0.11818);
    // The turn rate falls from 0.11 at param 0 to about 0.01 at 49, then stays at 0.008.
    r = param < 50 ? Real(0.11) - Real(0.00204) * Real(param) : Real(0.008);
    const int c = i;
    // The offsets depend only on the slot index c, so each slot aims at its own fixed point near
    // the ship. Example c = 0: ox = 48, giving offX = 12 - 18 = -6; oy = 24, giving offY = 11.
    const int ox = WrapMul(WrapMul(c % 7, c) + 4, c) + WrapMul(WrapMul(c + 2, c + 8), 3);
    const int oy = WrapMul(WrapMul(c % 11, c) + 9, c) + WrapMul(c + 3, c + 8);
    const Real offX = Real(ModTrunc(ox, 36) - 18);
    const Real offY = Real(ModTrunc(oy, 26) - 13);
    const int sd = SideOf(side);
    // Like AimAt, this compares the ship with the bullet's screen y (world y minus camera).
    target = Atan2(player.y[sd] + offY - (y - bulletFrame.camY), player.x[sd] + offX - x);
    // On stage 6, param counts the frames the missile spends within 1.7 rad of its target. Since
    // param sets speed and turn rate above, the missile's schedule only advances while it is
    // roughly on course.
    if (stageNumber == 6 && Fabs(target - angle) < Real(1.7)) param += 1;
  }
  angle = TurnToward(angle, target, r);
}

// The chain revenge bullets: slow down near a ship, speed up once past it.
void MoveRevengeBullet(int i, int s) {
  Real& speed = enemyBullet.speed[i];
  // At state 30 speed resets to 0.75; from 32 on it adapts each frame.
  if (s == 30) speed = Real(0.75);
  if (s >= 32) {
    bool near = false;
    const Real x = enemyBullet.x[i];
    const Real ys = enemyBullet.y[i] - bulletFrame.camY;
    for (int side = firstPlayer; side < firstPlayer + playerCount; ++side) {
      if (!IsSide(side)) continue;
      // A ship counts only when the bullet's x is past that ship's x minus 10.
      if (!(player.x[side] - Real(10) < x)) continue;
      const Real dy = ys - player.y[side];
      const Real dx = x - player.x[side];
      // An ellipse stretched in x: with dx = 0 it reaches |dy| < about 88, with dy = 0 it reaches
      // |dx| < about 114.
      if (dy * dy + Real(0.6) * (dx * dx) < Real(7800)) near = true;
    }
    // Near a ship the bullet slows by 0.1 per frame down to 1; otherwise it speeds up by 0.05 per
    // frame to 2.5.
    if (near) {
      if (speed > Real(1)) {
        speed -= Real(0.1);
        if (speed < Real(1.0)) speed = Real(1.0);
      }
    } else if (speed < Real(2.5)) {
      speed += Real(0.05);
      if (speed > Real(2.5)) speed = Real(2.5);
    }
  }
  ++revengeBulletCount;
  // liveCount counts only young revenge bullets (s < 23); UpdateEnemyBullets ends the chain cancel
  // when this stays 0.
  if (s < 23) ++liveCount;
}

}  // namespace

// Reflects at most once: param 0 means not yet bounced, 1 means done. The top or bottom screen
// edge mirrors the angle vertically; with EX, x ≥ 640 mirrors it horizontally. Both can apply in
// the same frame.
void BounceOnce(int i) {
  int& param = enemyBullet.param[i];
  if (param != 0) return;
  Real& angle = enemyBullet.angle[i];
  bool bounced = false;
  const Real ys = enemyBullet.y[i] - bulletFrame.camY;
  if (ys <= Real(0) || ys >= Real(480)) {
    angle = -angle;
    bounced = true;
  }
  if (bulletFrame.EX == 1 && enemyBullet.x[i] >= Real(640)) {
    angle = kPi - angle;
    bounced = true;
  }
  if (bounced) param = 1;
}

// r = param * min(min(640 - x, 640) * 0.00001 + s * 0.0003 + 0.018, 0.04). It applies for s < 60
// with weight min(60 - s, 20) * 0.05: full until s = 40, then tapering. Example: x = 640, s = 0
// turns 0.018 * param per frame.
void SwerveBullet(int i, int s) {
  const int param = enemyBullet.param[i];
  const Real x = enemyBullet.x[i];
  const Real r = Real(param) * MinReal(MinReal(Real(640) - x, Real(640)) * Real(0.00001) + Real(s) * Real(0.0003) +
                                           Real(0.018),
                                       Real(0.04));
  if (s < 60) enemyBullet.angle[i] += Real(60 - s < 20 ? 60 - s : 20) * r * Real(0.05);
}

// Returns false only for codes without a branch here. Each branch changes speed, angle or position
// for state s; UpdateEnemyBullets applies the flight afterwards.
bool RunMoverBehaviour(int i, int s) {
  const int code = enemyBullet.type[i];
  const int E = bulletFrame.E, N = bulletFrame.N, VH = bulletFrame.VH, EX = bulletFrame.EX, I = bulletFrame.I;
  Real& speed = enemyBullet.speed[i];
  Real& angle = enemyBullet.angle[i];
  Real& x = enemyBullet.x[i];
  Real& y = enemyBullet.y[i];
  int& param = enemyBullet.param[i];
  switch (code) {
    case 11:
    case 111:
      if (s < 35) {
        // The divisor (10 - stageNumber) * 5 makes later stages accelerate faster, e.g. 25 on
        // stage 5.
        speed += (Real(0.1) - Real(0.015) * Real(N)) * Real(param) / Real((10 - stageNumber) * 5);
      }
      return true;
    case 18:
    case 19:
      if (s < 140) {
        // Moves y directly on top of the normal flight, easing up to 2 * speed by s = 140.
        y += speed * Real(s) / Real(70);
      } else {
        y += Real(2) * speed;
      }
      x += Real(param) * Real(0.1);
      return true;
    case 23:
      // From stage 5 the window opens at s = 2 instead of 34.
      if (s >= 34 - 32 * (stageNumber / 5) && s < 50 + 5 * VH - 4 * N) {
        speed += (Real(0.005) - Real(0.0005) * Real(I)) * Real(param);
      }
      return true;
    case 25:
      if (s < (stageNumber / 6) * 36 + 24) speed += Real(param) * Real(0.01);
      return true;
    case 30:
      if (s < 30) speed += Real(param) / Real(300);
      return true;
    case 41:
      if (s < 31) {
        // Speed is set rather than added: a linear ramp that reaches its final value at s = 30,
        // spread per slot by i % 8.
        speed = Real(s) * (Real(i % 8) * Real(0.18) + Real(4) - Real(0.4) * Real(N) - Real(1.1) * Real(E)) /
                Real(30);
      }
      return true;
    case 43:
      // param is the start delay; the bullet then accelerates for 89 frames.
      if (param < s && s < param + 90) speed += Real(0.1) - Real(0.02) * Real(N) - Real(0.045) * Real(E);
      return true;
    case 46:
      if (s > 10 && speed < Real(5.5) - Real(0.4) * Real(N) - Real(0.8) * Real(E)) speed += Real(0.08);
      return true;
    case 52:
      if (s < 125) speed += Real(param) / Real(60000);
      return true;
    case 54:
      if (s > 19 && s < 60) speed += Real(param / 100) * Real(0.001) + Real(0.0162);
      if (s > 14 && s < 45) {
        // param % 10 and VH set the turn size, e.g. 1.96 for both 0, which is 0.026 rad per frame.
        // The tens digit of param picks the direction.
        const Real turn = (Real(1.2) - Real(0.26) * Real(VH)) + Real(VH - 2 * (param % 10) + 2) * Real(0.38);
        angle -= Real(1 - 2 * ((param % 100) / 10)) * turn / Real(75);
      }
      return true;
    case 58:
      if (s > 1 && s < 60) speed += Real(0.04) + Real(0.02) * Real(VH);
      return true;
    case 66: {
      const int a = param / 10;
      const int b = param % 10;
      const Real k = Real(1) - Real(0.25) * Real(N) - Real(0.5) * Real(E);
      if (a > 0) {
        if (s >= 16 && s < 42) speed -= k * Real(0.18);
        if (s >= 42 && s < 101) speed += k * Real(0.1);
      }
      // With a = 3, b = 0 the angle turns 10 frames × 3 / 375 = 0.08 rad.
      if (s > 36 && s < 47) angle += Real(WrapMul(1 - 2 * b, a)) / Real(375);
      return true;
    }
    case 126:
      if (s > 0 && s < 100) speed += Real(param) * Real(0.001);
      return true;
    case 133:
      // The window lasts 5 * (N + 2 * (2E + 6 - VH)) frames, e.g. 60 with no flags.
      if (s < (N + (2 * E + 6 - VH) * 2) * 5) {
        speed += (Real(0.11) * Real(VH) + Real(1) - Real(0.15) * Real(N) - Real(0.3) * Real(E)) * Real(param) *
                 Real(0.017);
      }
      return true;
    case 134:
      if (s > 2 && s < 23) speed -= Real(0.175);
      if (s > 23 && s < 99) {
        speed += (Real(0.6) * Real(VH) + Real(4.9) - Real(0.4) * Real(N) - Real(0.8) * Real(E)) / Real(60);
      }
      return true;
    case 135:
      if (s < 132) {
        speed += (Real((param / 10) % 1000) * Real(0.2) + Real(4.5) - Real(0.3) * Real(N) - Real(0.6) * Real(E)) /
                 Real(115);
      }
      return true;
    case 136:
      if (s >= 8 && s < 20) speed -= Real(0.24375);
      if (s >= 20 && s < 81) speed += Real(0.08);
      if (s > 14 && s < 31) angle -= Real(param) * Real(0.0000625);
      return true;
    case 211: {
      // With k = 0 the bullet slows by 0.25 for 14 frames; with k = 1 it gains 0.025 for 39
      // frames. param drops by 3 on each of those frames.
      const int k = (stageNumber / 5) * bossFightActive;
      if (s > 0 && s < 25 * k + 15) {
        param -= 3;
        speed -= Real(0.25) - Real(0.275) * Real(k);
      }
      return true;
    }
    case 215:
      if (s > 0 && s < 25) speed -= Real(0.135);
      // Re-aims at the ship chosen by param between the slow-down and the acceleration.
      if (s > 25 && s < 30) angle = AimAt(SideFor(param), x, y);
      if (s > 30 && s < 62 + 5 * VH) speed += Real(0.2);
      return true;
    case 321:
    case 322: {
      const int k = code - 321;
      if (s >= (2 - k) * 12 && s < (4 - k) * 12) speed += Real(param) * Real(0.005);
      return true;
    }
    case 327:
      if (s >= param && speed < Real(7)) speed += Real(0.14);
      return true;
    case 338:
      // Damps by 5% for 27 frames before param and accelerates for 39 frames after; at s == param
      // neither applies.
      if (param - 28 < s && s < param) speed *= Real(0.95);
      if (param < s && s < param + 40) speed += Real(0.1525);
      return true;
    case 347:
      if (param < s && s < param + 150) speed += Real(0.07);
      return true;
    case 348:
      if (s > 19 && s < 60) speed += Real(param) * Real(0.01);
      return true;
    case 350:
      if (s >= param && speed < Real(5)) speed += Real(0.06);
      return true;
    case 353:
      if (s > 0 && s < 7) speed *= Real(0.94);
      return true;
    case 354:
      if (s == 60) {
        // Mirrors the angle about a fixed axis, offsets it by param * 0.03 - 0.3 and relaunches at
        // 7.2.
        angle = Real(4.487592653589793) - angle + Real(param) * Real(0.03) - Real(0.3);
        speed = Real(7.2);
      }
      return true;
    case 356:
      if (s > 0 && s < 200) speed += Real(0.033);
      return true;
    case 358:
      if (s > 0 && s < 200) {
        speed += Real(0.05);
        angle += Real(0.008);
      }
      return true;
    case 362:
    case 363:
    case 364:
      if (s > 10 && s < 41) angle += Real(0.039);
      // Both variants first turn 30 × 0.039 = 1.17 rad; param 0 then slows toward 1.8, param 1
      // speeds up toward 5.8.
      if (param == 0 && s >= 50 && speed > Real(1.8)) speed -= Real(0.02);
      if (param == 1 && s >= 30 && speed < Real(5.8)) speed += Real(0.04);
      return true;
    case 365: {
      // Example param = -2050: a = 2, b = 50. It slows for s 2..23, speeds up for 24..53, and
      // turns by -142 × 2π / 5760 per frame for s 18..33.
      const int ap = param < 0 ? WrapSub(0, param) : param;
      const int a = ap / 1000;
      const int b = ap % 1000;
      if (a <= s && s < a + 22) speed -= Real(0.45);
      if (a + 22 <= s && s < a + 52) speed += Real(0.21333);
      if (a + 16 <= s && s < a + 32) angle += Real(b + 92) * Sign(param) * kTwoPi / Real(5760);
      return true;
    }
    case 367:
      // In a boss fight, param / 10000 stretches the window by 90 frames each, and param % 10000
      // gives the step in units of 0.0001.
      if (bossFightActive <= 0) {
        if (param + 30 <= s && s < 100) speed += Real(0.2);
      } else if (s > 4 && s < (param / 10000) * 90 + 75) {
        speed += Real(param % 10000) * Real(0.0001);
      }
      return true;
    case 382:
      if (s > 30 && s < 90) angle -= Real(1 - 2 * param) * Real(0.018333);
      return true;
    case 310:
      param += 1;  // its look's spin, counted before the look draws
      return true;

    // Homing and aimed bullets.
    case 24:
      if (s < 49) {
        if (s < 39) speed += Real(1.7 / 19);
        angle = TurnToward(angle, AimAt(SideFor(param), x, y), Real(0.008));
      }
      return true;
    case 67:
      if (s < 132) {
        // param's units digit parity picks the ship, param / 10000 shifts the aim by (n - 4) ×
        // 0.06 rad, and (param / 10) % 1000 adds speed.
        const Real target = AimAt(SideFor((param % 10) % 2), x, y) + Real(param / 10000 - 4) * Real(0.06);
        speed += (Real(0.7) * Real(VH) + Real((param / 10) % 1000) * Real(0.2) + Real(4.5) - Real(0.1) * Real(N) -
                  Real(0.2) * Real(E)) /
                 Real(115);
        // Rises to 0.0125 at s = 25, restarts at 0.013 on s = 26, then loses 1/10500 per frame.
        Real r = s < 26 ? Real(s - 1) * Real(0.0005) : Real(0.013) - Real(s - 26) / Real(10500);
        r = r * (Real(1) - Real(0.2) * Real(N) - Real(0.7) * Real(E) - Real(0.3) * Real(EX));
        angle = TurnToward(angle, target, r);
      }
      return true;
    case 55:
    case 368:
      SteerMissile(i, s);
      return true;
    case 63: {
      const Real over = MaxReal(bossAuxRealA - Real(80), Real(0));
      // v (0..3) grows by 1 for each 36 of bossAuxRealA over 80, delaying the turn window. Example
      // param 5, v 0: it turns -0.02 per frame for s 34..48.
      const int v = SafeTrunc(MinReal(over / Real(36), Real(3)));
      const int ap = param < 0 ? WrapSub(0, param) : param;
      const int a2 = WrapMul(2, param) < 0 ? WrapSub(0, WrapMul(2, param)) : WrapMul(2, param);
      if (ap + 29 + v <= s && s < a2 + 39 + v) angle -= Real(param) * Real(0.004);
      return true;
    }

    // Bouncing and drifting.
    case 38:
      BounceOnce(i);
      return true;
    case 37:
    case 334: {
      // param is a direction in 3600ths of a turn. The bullet moves against it directly: a ramp
      // from s = 53, then a fixed step, capped at 7 on stage 4.
      const Real a = Real(param) * kTwoPi / Real(3600);
      Real v = Real(0);
      if (s > 52 && s < 202 + 60 * EX) {
        v = Real(s - 52) * (Real(0.006) * Real(I) + Real(0.076));
      } else if (s > 52) {
        v = Real(4.92) * Real(EX) + Real(0.9) * Real(I) + Real(11.4);
        if (stageNumber == 4) v = MinReal(v, Real(7));
      }
      x -= Cos(a) * v;
      y -= Sin(a) * v;
      return true;
    }
    case 335:
      if (s < 20) {
        const Real g = Sign(param);
        const Real a = Real(param) * kTwoPi / Real(3600) + Real(s) * g * Real(0.08);
        angle = a + Real(1.2) * g;
        const Real far = Real(3 * s + 30);
        const Real nearR = Real(3 * s + 27);
        const Real a2 = a + Real(0.08) * g;
        // Moves by the difference of two points on a spiral whose radius grows 3 per frame and
        // whose angle steps 0.08 per frame toward param's sign. The heading stays 1.2 rad ahead of
        // that arc until the launch at s = 20.
        x += Cos(a2) * far - Cos(a) * nearR;
        y += Sin(a2) * far - Sin(a) * nearR;
      }
      if (s == 20) speed = Real(7.2);
      return true;

    case 99:
    case 199:
    case 299:
    case 399:
      MoveRevengeBullet(i, s);
      return true;
    default:
      return false;
  }
}
