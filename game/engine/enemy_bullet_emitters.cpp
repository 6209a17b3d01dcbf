// Enemy bullet emitters and boss-bound bullets: bullets that split, leave
// trails, open into fans and rings, orbit a boss or sit on a figure around an
// enemy, and the flame jets.
#include <algorithm>

#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/shake.h"
#include "game/engine/boss_state.h"
#include "game/engine/deaths.h"
#include "game/engine/enemy_bullet_internal.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/frame_phases.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/stage_clear.h"

namespace {

// Index into stageTextureImages of the sheet that RunLookStepEmitter draws for the flame jets,
// codes 384 and 385.
constexpr int kFlameTexture = 63;  // Villago_tex3.png

// A child at the parent's position (dist px out along its angle).
int Child(int i, int type, Real angle, Real speed, int param = 0, Real dist = Real(0)) {
  // Passes the parent's current x and y from the table. No caller in this file uses the returned
  // index.
  return SpawnChildBullet(type, enemyBullet.x[i], enemyBullet.y[i], angle, speed, param, dist);
}

// Side of the player that enemy row slot targets. Callers here pass rows 10, 11 and 13.
int BossSlotSide(int slot) { return SideFor(enemy.targetPlayer[slot]); }

Real AimFrom(int i, int side) { return AimAt(side, enemyBullet.x[i], enemyBullet.y[i]); }

// Brings an angle into -pi..pi (a few steps at most).
Real WrapPi(Real a) {
  // Each loop is capped at four turns, so only inputs within about 9π of zero come out inside
  // -π..π. For example, 7 becomes 7 - 2π ≈ 0.72.
  for (int n = 0; n < 4 && a > kPi; ++n) a = a - kTwoPi;
  for (int n = 0; n < 4 && a < -kPi; ++n) a = a + kTwoPi;
  return a;
}

// Codes 212 and 320: the orbit that opens around the boss.
void OrbitBoss(int i, int s) {
  // param holds the orbit phase in thousandths of a turn. The orbit centres on a point 125 px left
  // of and 141 px above the boss, with cameraX already taken off x.
  const int code = enemyBullet.type[i];
  const int VH = bulletFrame.VH;
  Real& speed = enemyBullet.speed[i];
  Real& angle = enemyBullet.angle[i];
  Real& x = enemyBullet.x[i];
  Real& y = enemyBullet.y[i];
  int& param = enemyBullet.param[i];
  if (code == 212) {
    // f picks the turning direction. When param is below 1 it steps down by 5, so it stays below 1
    // and f stays 1; otherwise it steps up by 4. T is then 30 for f = 0 or 36 for f = 1.
    const int f = param < 1 ? 1 : 0;
    const int T = (3 * f + 15) * 2;
    const Real drift = Real(1.6) - Real(0.15) * Real(f);
    if (s < T) {
      if (s < 6 * f + 22) {
        param += (1 - 2 * f) * (f + 4);
      } else {
        param += ((T - s) * (f + 4) / 8) * (1 - 2 * f);
      }
      // The radius rises as s nears T. At s = T it is 900 × 0.02222 × speed + 12, about 52 px for
      // speed 2. The ellipse is stretched 1.4 vertically and 0.65 horizontally, and the whole
      // orbit slides left by drift px per step.
      const Real r = Real(900 - (T - s) * (T - s)) * speed * Real(0.02222) + Real(12);
      const Real p = Real(param) * kTwoPi / Real(1000);
      y = bossY - Real(141) + Sin(p) * r * Real(1.4);
      x = bossX - Real(125) - cameraX + Cos(p) * r * Real(0.65) - drift * Real(s);
    }
    // Speed drops to zero one step before the orbit ends, at 29 or 35. From T to 46 the bullet
    // slides left at the drift rate. Over 47..66 the slide tapers from drift down to 0.05 × drift.
    if (s == 6 * f + 29) speed = Real(0);
    if (s >= T && s <= 46) x -= drift;
    if (s >= 47 && s <= 66) x -= Real(67 - s) * drift * Real(0.05);
    // At step 36 or 40 the bullet aims at a point 22 - 10 × VH px from the ship, along its own
    // orbit phase, not at the ship itself. Bullets of different phases therefore close in on a
    // ring around the ship. y - camY brings the bullet's y into the ship's frame.
    if (s == 4 * f + 36) {
      const int side = BossSlotSide(13);
      const Real p = Real(param) * kTwoPi / Real(1000);
      const Real off = Real(22 - 10 * VH);
      const Real tx = player.x[side] + off * Cos(p);
      const Real ty = player.y[side] + off * Sin(p);
      angle = Atan2(ty - (y - bulletFrame.camY), tx - x);
    }
    // From the aim step until 65 the speed climbs 0.24 per step. It climbs 0.06 more when f is 0
    // and VH is 1.
    if (4 * f + 35 < s && s < 66) speed += Real((1 - f) * VH) * Real(0.06) + Real(0.24);
    return;
  }
  // 320
  if (s < 30) {
    // Code 320's phase step is 4 until step 22, then (30 - s) × 4 / 8 in integers: 3 at step 23,
    // falling to 0 at 29. Its radius factor 0.0068882 gives about 6.2 × speed + 12 px at step 30.
    if (s <= 22) {
      param += 4;
    } else {
      param += (30 - s) * 4 / 8;
    }
    const Real r = Real(900 - (30 - s) * (30 - s)) * speed * Real(0.0068882) + Real(12);
    const Real p = Real(param) * kTwoPi / Real(1000);
    y = bossY - Real(141) + Sin(p) * r * Real(1.2);
    x = bossX - Real(125) - cameraX + Cos(p) * r * Real(0.8) - Real(1.2) * Real(s);
  }
  // At step 30 the original aims 8 px off the ship and resets param to 0. It then spawns three
  // code-320 copies at its spot, at aim and aim ± 0.9, with speed 1, param 1 and state 31. A copy
  // starting at 31 never meets s < 30 or s == 30, so it neither orbits nor spawns copies.
  if (s == 30) {
    speed = Real(0);
    const int side = BossSlotSide(13);
    const Real p = Real(param) * kTwoPi / Real(1000);
    const Real tx = player.x[side] + Real(8) * Cos(p);
    const Real ty = player.y[side] + Real(8) * Sin(p);
    const Real aim = Atan2(ty - (y - bulletFrame.camY), tx - x);
    angle = aim;
    param = 0;
    enemyBullet.state[i] = 31;
    const Real px = x;
    const Real py = y;
    for (const Real a : {aim, aim - Real(0.9), aim + Real(0.9)}) {
      const int c = FindFreeBullet(0);
      if (c >= 0) FillBullet(c, 320, px, py, a, Real(1.0), 1, 31);
    }
    return;
  }
  // param now tells the original from a copy. The original (param 0) slides left 1.2 px per step
  // over 30..46 and accelerates from step 40. A copy (param 1) slides 1.7 px and accelerates from
  // step 36.
  if (s >= 30 && s < 47) x -= Real(param) * Real(0.5) + Real(1.2);
  if (s >= 47 && s < 67) x -= Real(67 - s) * Real(0.06);
  if (39 - 4 * param < s && s < 66) speed += Real(0.3);
}

// Codes 343 and 344: the ring around the boss core in slot 10.
void RunBossRing(int i, int s) {
  // The ring is centred 89 px right of and 166 px below enemy row 10. param is the phase in
  // 1/18000 of a turn, negated to give the angle.
  const int code = enemyBullet.type[i];
  Real& x = enemyBullet.x[i];
  Real& y = enemyBullet.y[i];
  int& param = enemyBullet.param[i];
  const Real x10 = enemy.x[10];
  const Real y10 = enemy.y[10];
  const Real cx = x10 + Real(89);
  const Real cy = y10 + Real(166);
  const int t1 = bossAttackTimers[1];
  const int t2 = bossAttackTimers[2];
  const bool oddSlot = i % 2 == 1;
  if (bossPhase >= 2) {
    // From boss phase 2 the radius grows 2 px per step up to 195. e eases from 0 to 200: 48 at
    // step 48, 152 at 100, 200 from 148. v stays 0 until step 80, reaches 100 at 150, then grows 3
    // per step. e shifts the centre up-left and shrinks the horizontal radius to 0.45 of its size;
    // v slides the ring left 2.2 px per unit.
    const int k = code - 343;
    const Real a = -Real(param) * kTwoPi / Real(18000);
    const int R = std::min(2 * s, 195);
    int e;
    if (s < 48) {
      e = s * s / 48;
    } else if (s < 100) {
      e = 2 * s - 48;
    } else if (s < 148) {
      e = 200 - (148 - s) * (148 - s) / 48;
    } else {
      e = 200;
    }
    int v;
    if (s < 80) {
      v = 0;
    } else if (s < 150) {
      v = (s - 80) * (s - 80) * 100 / 4900;
    } else {
      v = 3 * s - 350;
    }
    x = cx - Real(89 * e / 200) + Cos(a) * Real(R + 8) * (Real(200) - Real(0.55) * Real(e)) * Real(0.005) -
        Real(2.2) * Real(v);
    y = cy - Real(94 * e / 200) + Sin(a) * Real(R + 8);
    // The phase advances by up to 56 per step, upward for 343 and downward for 344.
    param += (1 - 2 * k) * std::min(2 * s, 56);
    // For a between -2π and 0 this folds the phase into -π/2..π/2, so for such a the pairs below
    // leave rightward.
    Real delta = a;
    if (a >= -kPi * Real(1.5) && a <= -kHalfPi) {
      delta = -a - kPi;
    } else if (a < -kPi * Real(1.5)) {
      delta = a + kTwoPi;
    }
    if (s > 90 && s % 2 == 0 && x > Real(20)) {
      Child(i, 345, delta - Real(1), Real(5.6), 0, Real(3));
      Child(i, 345, delta + Real(1), Real(5.6), 0, Real(3));
    }
    // Left of x = -40 the entry takes state 1000, the same value the one-shot emitters below set
    // once they are done.
    if (x < Real(-40)) enemyBullet.state[i] = 1000;
    return;
  }

  int R;
  // Before phase 2 the radius grows 4.6 px per step to 322 at step 70, then eases out to about 391
  // by step 100.
  if (s < 70) {
    R = SafeTrunc(Real(4.6) * Real(s));
  } else if (s < 100) {
    const int k = s - 70;
    R = SafeTrunc(Real(30 * k - k * (k - 1) / 2) * Real(0.153333) + Real(322));
  } else {
    R = 391;
  }
  // Attack timer 1 then shrinks the radius linearly from 391 to 331 over 170..269. It is pinned at
  // 330 from timer 270, or from step 720. Odd entries shrink further from timer-2 step 750, by 50
  // px per 120 steps, down to 280 at 870.
  if (t1 >= 170 && t1 <= 269) R = (170 - t1) * 61 / 100 + 391;
  if (t1 >= 270 || s >= 720) R = 330;
  if (oddSlot && t2 >= 750) R = std::max((750 - t2) * 50 / 120 + 330, 280);

  const Real a = -Real(param) * kTwoPi / Real(18000);
  // The centre moves in proportion to R (R × 89 / 391 and R × 94 / 391). The radii are scaled by
  // bossAuxRealA and bossAuxRealB as percentages. Speed is zeroed because the position is written
  // directly.
  x = cx - Real(R * 89 / 391) + Cos(a) * Real(R + 8) * bossAuxRealA * Real(0.01);
  y = cy - Real(R * 94 / 391) + Sin(a) * Real(R + 8) * bossAuxRealB * Real(0.01);
  enemyBullet.speed[i] = Real(0);
  int d;
  // d is the spin per step. It is 50, eases to 8 over timer-2 steps 15..55, holds there until 114,
  // and returns to 50 by 165. From 750 it rises 1 every 2 steps, up to 68.
  if (t2 < 15) {
    d = 50;
  } else if (t2 < 55) {
    d = (15 - t2) * 42 / 40 + 50;
  } else if (t2 < 115) {
    d = 8;
  } else if (t2 < 165) {
    d = (t2 - 115) * 42 / 50 + 8;
  } else if (t2 <= 749) {
    d = 50;
  } else {
    d = std::min((t2 - 750) / 2 + 50, 68);
  }
  param += d;
  // An entry at state 960 is set back to 720. Any step of 720 or more already holds R at 330
  // above.
  if (enemyBullet.state[i] == 960) enemyBullet.state[i] = 720;

  // Only 344 fires here, every 14 steps while attack timer 1 is 1..459. Two 316s leave at a ± 0.18
  // and two 345s at the opposite side, a + π ± 0.18.
  if (code == 344 && s % 14 == 0 && t1 > 0 && t1 < 460) {
    Child(i, 316, a - Real(0.18), Real(3.9), 0, Real(6));
    Child(i, 316, a + Real(0.18), Real(3.9), 0, Real(6));
    Child(i, 345, a + kPi - Real(0.18), Real(3.9), 0, Real(6));
    Child(i, 345, a + kPi + Real(0.18), Real(3.9), 0, Real(6));
  }

  // theta is the phase in 0..2π. C++ % keeps the sign, so a negative param gives a negative theta,
  // which none of the theta windows below admit.
  const Real theta = Real(param % 18000) * kTwoPi / Real(18000);
  const Real wy = y;
  const int k = t2 - 52;
  // Over timer-2 steps 52..105 there are 18 volleys, one every 3 steps. An entry on screen and on
  // the ring's left arc (theta 1.7..4.58) drops three 347s turned -0.1, 0 and 0.1, at speed 0.1.
  // Their param counts down from 54 to 3.
  if (k >= 0 && k <= 53 && k % 3 == 0 && wy > Real(-10) && wy < Real(570) && theta > Real(1.7) &&
      theta < Real(4.58)) {
    for (const Real turn : {Real(-0.1), Real(0), Real(0.1)}) Child(i, 347, turn, Real(0.1), 54 - k);
  }
  // From timer-2 step 360, w counts 40-step waves and u is the step within an 80-step cycle. Wave
  // w fires fans of 1, 3, 5, 5 and 5 bullets spaced 2g, with g falling from 0.24 to 0.09. A fan
  // fires every 5 steps while u stays under 45, 57, 69, 81 and 53 for w = 0..4.
  if (t2 >= 360) {
    const int w = (t2 - 360) / 40;
    const int u = (t2 - 360) % 80;
    const int c = std::min(w, 3);
    const int n = std::min(2 * c + 1, 5);
    const Real g = Real(0.24) - Real(0.05) * Real(c);
    if (w < 5 && u % 5 == 0 && u < 12 * w - 40 * (w / 4) + 45 && wy > Real(0) && wy < Real(560) &&
        theta > Real(1.8) && theta < Real(4.48)) {
      // Even c uses the side from bossAuxFlag and odd c uses the other side. The fan aims at a
      // point 9% beyond the ship as seen from row 10's origin. camY moves the ship's y into world
      // space.
      const int flag = c % 2 == 0 ? bossAuxFlag : 1 - bossAuxFlag;
      const int side = SideFor(flag);
      const Real shipY = player.y[side] + bulletFrame.camY;
      const Real px = x10 + (player.x[side] - x10) * Real(1.09);
      const Real py = y10 + (shipY - y10) * Real(1.09);
      const Real toPoint = Atan2(py - y, px - x);
      // bend peaks near theta = π at about 1.14 and falls to -0.2 at both arc ends, 1.8 and 4.48.
      // The fans leaving the far left of the ring are therefore the fastest.
      const Real bend = theta < Real(3.14) ? theta - Real(2) : Real(4.28) - theta;
      const Real speed = Real(80 * (w / 4) + u) * Real(0.0525) + Real(0.9) * Real(c) + Real(2.2) * bend + Real(5.2);
      for (int j = 0; j < n; ++j) {
        Child(i, 323, toPoint - Real(n - 1) * g + Real(2 * j) * g, speed, 0, Real(10));
      }
    }
  }
  // Odd entries fire every 24 steps from timer-2 750 to 1439: four 324s at -theta ± 0.5 and -theta
  // ± 1.5.
  if (oddSlot && t2 >= 750 && t2 < 1440 && t2 % 24 == 0) {
    for (int m = -3; m <= 3; m += 2) Child(i, 324, -theta + Real(0.5) * Real(m), Real(2.0), 0, Real(10));
  }
  // Even entries fire at timer-2 steps 931, 1066, 1201, 1336 and 1471. b is the angle from row
  // 10's origin to the ship, in 0..2π. q is the phase's offset from b, folded into -π/2..π/2.
  // Eight 348s line up along b + q/3 at speeds 3.4 to 7.6, with param 7 down to 0.
  if (!oddSlot && t2 >= 931 && t2 < 1500 && (t2 - 931) % 135 == 0) {
    const int side = BossSlotSide(10);
    Real b = Atan2(player.y[side] - (y10 - bulletFrame.camY), player.x[side] - x10);
    if (b < Real(0)) b = b + kTwoPi;
    Real q = WrapPi(-theta - b);
    if (q > kHalfPi) q = kPi - q;
    if (q < -kHalfPi) q = -kPi - q;
    for (int j = 0; j < 8; ++j) {
      Child(i, 348, b + q / Real(3), Real(3.4) + Real(0.6) * Real(j), 7 - j, Real(8));
    }
  }
}

// Code 374: the fountain.
void RunFountain(int i, int s) {
  // c is the entry's own index and seeds every hash here, so each entry keeps its own spray angle
  // and launch variety.
  Real& speed = enemyBullet.speed[i];
  Real& angle = enemyBullet.angle[i];
  int& param = enemyBullet.param[i];
  const int c = i;
  // From step 20, in each 28-step cycle, the even steps among the first 16 spray a 309, 8 per
  // cycle. The base angle is c³ mod 36 in 36ths of a turn, turning 0.01 rad per step.
  if (s > 19 && (s - 20) % 28 < 16 && s % 2 == 0) {
    const int cube = ModTrunc(WrapMul(WrapMul(c, c), c), 36);
    Child(i, 309, Real(s) * Real(0.01) + Real(cube) * kTwoPi / Real(36), Real(3.1), 0, Real(10));
  }
  // param is a vertical velocity in thousandths of a px. It grows by 62 to 80 per step depending
  // on c % 4 (68 for c % 4 == 1), and y moves by param / 1000.
  param = WrapAdd(param, (c % 4) * 6 + 62);
  enemyBullet.y[i] += Real(param) * Real(0.001);
  const int state = enemyBullet.state[i];
  // The entry is thrown back up once it is below screen y 480, falling, and under state 240. For
  // h1 of 0..99, param becomes -4100 to -9545, that is 4.1 to 9.5 px per step upward. For h2 of
  // 0..99, speed becomes 1 to 4.96.
  if (state < 240 && enemyBullet.y[i] - bulletFrame.camY > Real(480) && param >= 0) {
    const int pf = playFrame;
    const int h1 = ModTrunc(WrapMul(pf % 9, 15 * c + 21) + WrapMul(pf % 7 + 11, c + 4) +
                                ModTrunc(WrapMul(2014 * c + 63954, c), 277) + WrapMul(scoreSeed % 42, c) +
                                topMultiplier % 6,
                            100);
    const int h2 = ModTrunc(ModTrunc(WrapMul(186 * (c + 3) + 124 * c, c), 157) + WrapMul(pf % 5 + 9, 5 * c + 2) +
                                WrapMul(scoreSeed % 31, c) + WrapMul(pf % 15, c + 1) + topMultiplier % 61,
                            100);
    param = -55 * h1 - 4100;
    speed = Real(0.04) * Real(h2) + Real(1);
    // Before state 80 the angle flips by π when the entry is left of row 10's target ship, or when
    // its truncated x % 8 is 6 or 7.
    if (state < 80) {
      const int side = BossSlotSide(10);
      const int xi = SafeTrunc(enemyBullet.x[i]) % 8;
      if (enemyBullet.x[i] < player.x[side] || xi == 6 || xi == 7) angle = angle - kPi;
    }
    // From state 201 the speed is squeezed into 4.2..4.99.
    if (state >= 201) speed = speed * Real(0.2) + Real(4);
  }
}

// Code 376: the roaming emitter.
void RunRoamer(int i, int s) {
  Real& speed = enemyBullet.speed[i];
  Real& angle = enemyBullet.angle[i];
  int& param = enemyBullet.param[i];
  const int c = i;
  // p, the cycle length, is 65..94 and fixed per entry. Step 1 jumps the state to 31, and j =
  // state % p is the phase within the cycle.
  const int p = ModTrunc(WrapMul(7 * c + 8, c + 6), 30) + 65;
  if (s == 1) enemyBullet.state[i] = 31;
  const int S = enemyBullet.state[i];
  const int j = S % p;
  // The last 25 steps of each cycle brake, by a factor of 0.97 at j = p - 25 down to 0.874 at j =
  // p - 1.
  if (j >= p - 25) speed *= Real(0.97) - Real(0.004) * Real(j - p + 25);
  // Once state reaches p, j = 0 picks a hashed target at x 250..606 and y 100..496. From state 401
  // the target y is -100 or 640 instead, off screen. param keeps reach = distance × 97 / (p - 30),
  // capped at 500 up to state 300, and over j = 0..30 speed ramps to reach / 100. For distance 300
  // and p = 65, reach is 831, capped to 500, giving speed 5 at j = 30.
  if (S >= p) {
    if (j == 0) {
      const int pf = playFrame;
      const int h1 = ModTrunc(WrapMul(pf % 7 + 11, 15 * c + 21) + WrapMul(pf % 9, c + 4) + WrapMul(scoreSeed % 42, c),
                              100);
      const int h2 = ModTrunc(WrapMul(pf % 5 + 9, 5 * c + 2) + WrapMul(pf % 15, c + 1) + WrapMul(scoreSeed % 31, c) +
                                  topMultiplier % 61,
                              100);
      const int tx = SafeTrunc(Real(3.6) * Real(h1) + Real(250));
      int ty = 4 * h2 + 100;
      if (S >= 401) ty = ty <= 280 ? -100 : 640;
      const Real dx = Real(tx) - enemyBullet.x[i];
      const Real dy = Real(ty) - enemyBullet.y[i];
      angle = Atan2(dy, dx);
      int reach = SafeTrunc(Sqrt(dx * dx + dy * dy) * Real(97) / Real(p - 30));
      if (S <= 300) reach = std::min(reach, 500);
      param = reach;
    }
    if (j <= 30) speed = Real(param) * Real(j) / Real(3000);
  }
  const int half = p / 2;
  // Aimed stream: the first 11 steps of each half cycle fire a 366 at row 10's target, except at j
  // = p - 1. Each entry has a fixed aim offset of -0.07..+0.0686, and speed is 4.7 rising by 1/7
  // per step.
  if (j < p - 1 && j % half < 11) {
    const int side = BossSlotSide(10);
    const Real aim = AimFrom(i, side) + Real(ModTrunc(WrapMul(c + 3, c), 100)) * Real(0.0014) - Real(0.07);
    Child(i, 366, aim, Real(4.7) + Real(j % half) / Real(7));
  }
  // At j = 38 a 10-way fan of 308s fires, spaced 0.188 rad across ±0.846 around the aim. The aim
  // gets a jitter of -0.1..+0.098.
  if (j == 38) {
    const int side = BossSlotSide(10);
    const int hash = ModTrunc((sceneFrame % 27) * (sceneFrame % 17) + scoreSeed % 254, 100);
    const Real b = AimFrom(i, side) + Real(hash) * Real(0.002) - Real(0.1);
    for (int k = 0; k < 10; ++k) Child(i, 308, b - Real(0.846) + Real(0.188) * Real(k), Real(4.4), 0, Real(5));
  }
}

// The enemy row of a satellite (377) or dot (378): param % 100, or -1 when
// it names no row.
int SatelliteRow(int param) {
  // A negative param gives a negative remainder, and so also -1.
  const int row = param % 100;
  return (row >= 0 && row < EnemyCapacity) ? row : -1;
}

// param / 100 picks one of five vertices. row² mod 21 adds a per-enemy offset in 21sts of a turn.
// The whole figure turns -0.02 rad per play frame.
Real FigureAngle(int figureParam, int row) {
  return Real(figureParam / 100) * kTwoPi / Real(5) + Real(ModTrunc(row * row, 21)) * kTwoPi / Real(21) -
         Real(playFrame) * Real(0.02);
}

// Code 377: a satellite on a five-point figure around an enemy.
void RunSatellite(int i, int s) {
  const int param = enemyBullet.param[i];
  const int row = SatelliteRow(param);
  if (row < 0) return;
  // The angle field holds this satellite's radius, not a direction. RunSatelliteDot reads it from
  // the owner.
  Real& radius = enemyBullet.angle[i];
  // The radius grows linearly from 0 to 72 px over 30 steps and eases to 108 by step 60. After
  // that it grows by (s - 50) × 0.01 per step, capped at 0.3 from step 80.
  if (s < 30) {
    radius = Real(72 * s) / Real(30);
  } else if (s < 60) {
    radius = Real(108) - Real((60 - s) * (60 - s) * 36) / Real(900);
  } else {
    radius += MinReal(Real(s - 50) * Real(0.01), Real(0.3));
  }
  const Real pa = FigureAngle(param, row);
  enemyBullet.x[i] = enemy.x[row] + Cos(pa) * radius;
  enemyBullet.y[i] = enemy.y[row] + Sin(pa) * radius;
  // From step 60 it fires 316s outward on 6 steps of every 14, only while x > 50.
  if (s >= 60 && (s - 50) % 14 < 6 && enemyBullet.x[i] > Real(50)) Child(i, 316, pa, Real(3.8), 0, Real(3));
  // Each step while the state is under 31, it drops a 378 dot. The dot's param packs this entry's
  // index × 1000 plus this entry's own param.
  if (enemyBullet.state[i] < 31) {
    const int link = WrapAdd(WrapMul(i, 1000), param);
    Child(i, 378, enemyBullet.angle[i], Real(0), link);
  }
}

// Code 378: a dot sliding along a chord of its satellite's figure.
void RunSatelliteDot(int i, int s) {
  const int param = enemyBullet.param[i];
  // param / 1000 names the owning satellite and param % 1000 carries its figure param. The radius
  // is read live from the owner's angle field.
  const int owner = param / 1000;
  if (owner < 0 || owner >= EnemyBulletCapacity) return;
  const int figure = param % 1000;
  const int row = SatelliteRow(figure);
  if (row < 0) return;
  const Real radius = enemyBullet.angle[owner];
  const Real a = FigureAngle(figure, row);
  // The chord joins a vertex to the one 0.4 turn ahead, which is an edge of the five-point star.
  // The dot crosses it in 30 steps and jumps back to the start each cycle.
  const Real b = a + Real(0.4) * kTwoPi;
  const Real x1 = enemy.x[row] + Cos(a) * radius;
  const Real y1 = enemy.y[row] + Sin(a) * radius;
  const Real x2 = enemy.x[row] + Cos(b) * radius;
  const Real y2 = enemy.y[row] + Sin(b) * radius;
  const Real f = Real(s % 30) / Real(30);
  enemyBullet.x[i] = x1 + (x2 - x1) * f;
  enemyBullet.y[i] = y1 + (y2 - y1) * f;
}

// Code 371: the two-armed emitter.
void RunTwoArms(int i, int s) {
  Real& angle = enemyBullet.angle[i];
  const int param = enemyBullet.param[i];
  // param 0 or 1 sets sigma to +1 or -1, mirroring the whole pattern.
  const Real sigma = Real(1 - 2 * param);
  const int t = s - 2;
  if (s >= 2 && s < 120) {
    // Arm 1 keeps a fixed offset from angle, since arm / 2 is 0 for it. Arm 2 also drifts back
    // 0.03 rad per step and gets an extra swing: 2.32 at step 8, rising to 4.82 at 33 and 4.92 at
    // 34.
    auto armAngle = [&](int arm) {
      Real a = angle + sigma * (Real(arm) * kTwoPi / Real(3) - Real(1.5287963267948965) -
                                Real(0.03) * Real(arm / 2) * Real(t));
      if (arm == 2) {
        if (s < 34) {
          a = a + sigma * (Real(4.92) - Real(0.1) * Real(34 - s));
        } else {
          a = a + sigma * (Real(0.16) * Real(s + 3) - Real(1));
        }
      }
      return a;
    };
    if (s % 2 == 0) {
      // Arm 1's child param rises from 391 at step 2 to 486 at step 46 and stays there.
      const int p = 486 - 100 * std::max(46 - s, 0) / 46;
      Child(i, 367, armAngle(1), Real(2.1), p);
    }
    // Arm 2 fires 2 children on even steps from step 8, then 3 every step from step 34. They are
    // slow (0.4), start 18 px out, and their params are stacked 16 apart: at step 34 they are
    // 10358, 10342 and 10326.
    if ((s % 2 == 0 && s >= 8) || s >= 34) {
      const int count = s >= 34 ? 3 : 2;
      const Real a2 = armAngle(2);
      for (int j = 0; j < count; ++j) {
        Child(i, 367, a2, Real(0.4), 10486 - (120 * t / 100 + 16 * j + 90), Real(18));
      }
    }
  }
  // The base angle turns 0.014σ per step from step 10. From step 46 the net turn is -0.004σ per
  // step.
  if (s >= 10) angle += sigma * Real(0.014);
  if (s >= 46) angle -= sigma * Real(0.018);
}

// Code 380: the warping missile.
void RunWarpingMissile(int i, int s) {
  Real& speed = enemyBullet.speed[i];
  const int param = enemyBullet.param[i];
  // Under step 300, passing x = 680 frees this entry, and with param > 0 a fresh code-380 copy
  // appears. For hash 0..199, h is 0..0.995. param 1 re-enters at x 658 at any height. Larger
  // params re-enter on the top edge (even) or bottom edge (odd), in 180 px bands moving left;
  // param 3, for example, comes in at x 422..601, y 498 + cameraY.
  if (s < 300 && enemyBullet.x[i] > Real(680)) {
    if (param > 0) {
      const int c = i;
      const int inner = ModTrunc(WrapMul(c, c) + 57 * (c % 35) + scoreSeed % 873, 35);
      const int hash = ModTrunc(inner + (3 * (c % 5) + 37) * (playFrame % 57) + (16 * (c % 5) + 17) * (sceneFrame % 25) +
                                    (c + 33) * (c + 31) + scoreSeed % 73,
                                200);
      const Real h = Real(hash) * Real(0.005);
      Real ex;
      Real ey;
      if (param == 1) {
        ex = Real(658);
        ey = Real(480) * h + cameraY;
      } else {
        ex = Real(422 - ((param - 2) / 2) * 180) + Real(180) * h;
        ey = Real(516 * ((param - 2) % 2) - 18) + cameraY;
      }
      const int side = BossSlotSide(11);
      const Real aim = Atan2(player.y[side] - (ey - bulletFrame.camY), player.x[side] - ex);
      // The copy is made while this entry is still taken; then it is freed.
      const int copy = SpawnBulletTopDown(1, 380, ex, ey, aim, speed, 0);
      // The copy keeps this entry's speed and aims at the ship of row 11's target. It starts at
      // state 300, past the warp window, so it only brakes.
      if (copy >= 0) enemyBullet.state[copy] = 300;
      FreeBullet(i);
    } else {
      FreeBullet(i);
    }
    return;
  }
  // After step 300 the speed drops 0.03 per step while it is above 2.6.
  if (s >= 300 && speed > Real(2.6)) speed -= Real(0.03);
}

// Code 381: the homing trail layer.
void RunTrailLayer(int i, int s) {
  Real& speed = enemyBullet.speed[i];
  // Loses 0.025 speed per step over the first 60 steps, 1.5 in all.
  if (s < 60) speed -= Real(0.025);
  if (s < 300) {
    // Until step 300 it turns in 0.008 rad steps toward the first player's ship. A param above 7
    // instead targets 1000 px above the ship when y < 280, or 1000 px below it otherwise.
    const int side = IsSide(firstPlayer) ? firstPlayer : SideOf(firstPlayer);
    Real tx = player.x[side];
    Real ty = player.y[side];
    if (enemyBullet.param[i] > 7) ty = enemyBullet.y[i] < Real(280) ? ty - Real(1000) : ty + Real(1000);
    const Real target = Atan2(ty - (enemyBullet.y[i] - bulletFrame.camY), tx - enemyBullet.x[i]);
    enemyBullet.angle[i] = TurnToward(enemyBullet.angle[i], target, Real(0.008));
    // Every 4 steps it leaves a 307 at its position, heading at π with speed 1.2 and starting at
    // state 760.
    if (s % 4 == 0) {
      const int c = FindFreeBullet(0);
      if (c >= 0) FillBullet(c, 307, enemyBullet.x[i], enemyBullet.y[i], kPi, Real(1.2), 0, 760);
    }
  }
}

}  // namespace

// Runs one step of an emitter code and returns true for every code in the cases below. It returns
// false for any other code.
bool RunEmitterBehaviour(int i, int s) {
  const int code = enemyBullet.type[i];
  // x and y are copies taken at entry. param, state, speed and angle are references, so writes to
  // them go straight into the entry.
  const int E = bulletFrame.E, N = bulletFrame.N, VH = bulletFrame.VH, EX = bulletFrame.EX, I = bulletFrame.I;
  Real& speed = enemyBullet.speed[i];
  Real& angle = enemyBullet.angle[i];
  const Real x = enemyBullet.x[i];
  const Real y = enemyBullet.y[i];
  int& param = enemyBullet.param[i];
  int& state = enemyBullet.state[i];
  switch (code) {
    // Splitting and delayed shots.
    case 27:
      // A single 28 aimed at row 10's target when s reaches param.
      if (s == param) Child(i, 28, AimFrom(i, BossSlotSide(10)), Real(3.8), 0, Real(5));
      return true;
    case 45:
      // One 118 at speed 4.2 + 0.5 × VH + 0.2 × (param - 10), which is 5.2 for param 15 and VH 0.
      if (s == param) {
        Child(i, 118, AimFrom(i, BossSlotSide(10)),
              Real(0.5) * Real(VH) + Real(param - 10) * Real(0.2) + Real(4.2), 0, Real(5));
      }
      return true;
    case 39: {
      // Slows 10% per step and acts only once, at step param % 1000.
      speed *= Real(0.9);
      if (s != param % 1000) return true;
      const int p = i;
      const int x10 = SafeTrunc(enemy.x[10]);
      const int y10 = SafeTrunc(enemy.y[10]);
      const int hash = WrapMul(y10 % 55, playFrame % 326) + WrapMul(x10 % 61, sceneFrame % 71) +
                       WrapMul(playFrame % 232, setPieceTimer);
      const int high = param / 1000;
      // (high × 250 + VH) × 4 puts high in the thousands digit, which case 40 reads back as param
      // / 1000. That leaves ModTrunc(hash, 7) + 4 × VH - I + 10 as case 40's firing period.
      const int childParam = ModTrunc(hash, 7) + (high * 250 + VH) * 4 - I + 10;
      const int startState = ModTrunc((p * 3 + 4) * (p + 2) + p, 10) + 1;
      // Two code-40 children leave at 0 and π with speed 12.4..20.8, set by the child's own index
      // % 8, and start at a hashed state of 1..10. A 41 goes at +π/2 for high 0 or -π/2 for high
      // 1, and this entry then ends with state 1000.
      for (const Real a : {Real(0), kPi}) {
        const int c = FindFreeBullet(0);
        if (c >= 0) FillBullet(c, 40, x, y, a, Real(c % 8) * Real(1.2) + Real(12.4), childParam, startState);
      }
      Child(i, 41, Real(1 - 2 * high) * kHalfPi, Real(0), high);
      state = 1000;
      return true;
    }
    case 40: {
      const int every = param % 1000;
      if (SafeMod(s, every) == 0) {
        const int high = param / 1000;
        // Fires VH + 1 children: with VH 0, one at the base angle; with VH 1, two at ±0.2 from it.
        for (int k = 0; k <= VH; ++k) {
          Child(i, 41, Real(1 - 2 * high) * kHalfPi + (Real(0.2) - Real(0.4) * Real(k)) * Real(VH), Real(0), high,
                Real(5));
        }
      }
      return true;
    }
    case 64: {
      const Real over = MaxReal(bossAuxRealA - Real(80), Real(0));
      // The fire delay is 0..3 steps, one step per 41 units that bossAuxRealA exceeds 80. A value
      // of 170 gives 2.
      const int delay = SafeTrunc(MinReal(over / Real(41), Real(3)));
      if (s == param + delay) Child(i, 119, angle, Real(4.55));
      return true;
    }
    case 317:
      // Sheds 5.25 speed over steps 5..39. At step 50 it releases five 310s on one line at speeds
      // 4.2 to 5.48, then ends.
      if (s > 4 && s < 40) speed -= Real(0.15);
      if (s == 50) {
        for (int k = 0; k < 5; ++k) Child(i, 310, angle + Real(param) * Real(0.01), Real(4.2) + Real(0.32) * Real(k));
        state = 1000;
      }
      return true;
    case 319:
      if (s == 14) {
        // Three 304s at aim - 0.01 × param, aim and aim + 0.01 × param.
        const Real aim = AimFrom(i, BossSlotSide(10));
        for (int k = 0; k < 3; ++k) {
          Child(i, 304, aim - Real(param) * Real(0.01) + Real(param) * Real(k) * Real(0.01), Real(9.6), 0, Real(5));
        }
      }
      return true;
    case 326:
      // From step 11, every param steps it fires a 327 whose param shrinks with age, for example
      // 22 at step 20.
      if (s >= 11 && SafeMod(s, param) == 0) Child(i, 327, angle, Real(0.4), 46 - 6 * s / 5);
      return true;
    case 336:
      // Loses 3.24 speed over steps 1..24 and 3.8 over 26..44, then regains 3.8 over 76..94. On
      // steps 96..99 it aims at the side named by param / 1000. At step 100 with EX 1 it fires
      // eleven 324s from aim - 1.5 to aim + 1.5 at param % 1000 tenths of a px per step, then
      // ends; 1045 gives side 1 at 4.5.
      if (s > 0 && s < 25) speed -= Real(0.135);
      if (s > 25 && s < 45) speed -= Real(0.2);
      if (s > 75 && s < 95) speed += Real(0.2);
      if (s > 95 && s < 100) angle = AimFrom(i, SideFor(param / 1000));
      if (s == 100 && EX == 1) {
        const Real aim = AimFrom(i, SideFor(param / 1000));
        for (int k = 0; k <= 20; k += 2) {
          Child(i, 324, aim - Real(1.5) + Real(0.15) * Real(k), Real(param % 1000) * Real(0.1), 0, Real(8));
        }
        state = 1000;
      }
      return true;
    case 337:
      // Brakes 5% per step over steps 5..29. At step 40 it fires a line of six 304s at speeds 4.2
      // to 7.2, then ends.
      if (s > 4 && s < 30) speed *= Real(0.95);
      if (s == 40) {
        const Real aim = AimFrom(i, SideFor(param));
        for (int k = 0; k < 6; ++k) Child(i, 304, aim, Real(4.2) + Real(0.6) * Real(k));
        state = 1000;
      }
      return true;
    case 339:
      if (s == param) {
        // Two 340s leave at right angles, each carrying its own angle in whole degrees as param.
        for (const Real a : {angle + Real(1.56), angle - Real(1.56)}) {
          Child(i, 340, a, Real(4.9), SafeTrunc(a * Real(360) / kTwoPi));
        }
      }
      return true;
    case 340:
      // Fires along the stored degree angle, not its current angle, on every 3rd step inside steps
      // 20..43 and 60..83.
      if (s > 9 && s < 89 && s % 3 == 0 && (s + 20) % 40 < 24) {
        Child(i, 341, Real(param) * kTwoPi / Real(360), Real(3.4));
      }
      return true;
    case 124:
    case 349: {
      // param packs a start step, a = param / 10, and a boss aim point, param % 10, clamped. The
      // entry brakes 6% per step for 16 steps, then accelerates until step a + 43 - 13 × EX.
      const int a = param / 10;
      const int c = std::clamp(param % 10, 0, BossAimCount - 1);
      if (a <= s && s < a + 16) speed *= Real(0.94);
      if (a + 16 <= s && s < a + 43 - 13 * EX) speed += Real(0.28) - Real(0.06) * Real(N) - Real(0.1) * Real(E);
      // With EX 0 it ends at step a + 16 by firing 2(2 - N) - 3E - VH 130s at the aim point, 4
      // when all are 0, with speeds stacked upward. Otherwise it drops a 327 every 4th step from a
      // + 16, with its param taken from the entry's state.
      if (EX == 0) {
        if (s == a + 16) {
          state = 1000;
          const Real aim = Atan2(bossAimPointY[c] - y, bossAimPointX[c] - x);
          const int count = 2 * (2 - N) - 3 * E - VH;
          for (int k = 0; k < count; ++k) {
            const Real v = Real(1.4) * Real(VH) + (Real(0.1) * Real(VH) + Real(0.6)) * Real(k) + Real(5.8) -
                           Real(0.5) * Real(N) - Real(E);
            Child(i, 130, aim, v);
          }
        }
      } else if (s >= a + 16 && s % 4 == 0) {
        SpawnBulletTopDown(0, 327, x, y, angle, Real(0.4), 46 - 6 * state / 5);
      }
      return true;
    }
    case 125:
    case 351:
      // Both codes brake over steps 20..35. 125 then turns ±1.2 at step 36 by param and speeds up
      // over 46..68. 351 instead splits at step 34 into two 352s at angle and angle - 0.72.
      if (s > 19 && s < 36) speed *= Real(0.94);
      if (code == 125) {
        if (s > 45 && s < 69) speed += Real(0.2);
        if (s == 36) angle += Real(1 - 2 * param) * Real(1.2);
      } else if (s == 34) {
        for (int k = 0; k < 2; ++k) {
          Child(i, 352, angle - Real(0.72) * Real(k), Real(param) * Real(0.033) + Real(4.9), param);
        }
        state = BulletQuietEndState;
      }
      return true;
    case 352:
      // Brakes 6% per step. At step 13 it splits into three 353s 0.56 apart, at its current speed
      // plus 0.026 × param, and ends the same way as 351.
      if (s > 0 && s < 17) speed *= Real(0.94);
      if (s == 13) {
        for (int k = 0; k < 3; ++k) {
          Child(i, 353, angle - Real(0.56) + Real(0.56) * Real(k), Real(param) * Real(0.026) + speed);
        }
        state = BulletQuietEndState;
      }
      return true;
    case 373:
      // Later triggers fire slower: three 360s at aim and aim ± 0.3, at speed 3 + 0.065 × (65 -
      // param), which is 5.6 for param 25.
      if (s == param) {
        const Real aim = AimFrom(i, BossSlotSide(10));
        for (int k = 0; k < 3; ++k) {
          Child(i, 360, aim - Real(k - 1) * Real(0.3), Real(65 - param) * Real(0.065) + Real(3.0), 0, Real(5));
        }
      }
      return true;
    case 369:
      // Brakes by param / 100000 per step over steps 45..90. At step 90 it bursts into four rings
      // of 20, 18, 16 and 14 366s, placed 6 px out.
      if (s > 44 && s < 91) speed -= Real(param) * Real(0.00001);
      if (s == 90) {
        RestartSound(soundEffect[29]);
        ForgetFreeBullets();
        heavyShakeTimer = 12;
        const int p = i;
        for (int j = 0; j < 4; ++j) {
          const int n = 20 - 2 * j;
          for (int k = 0; k < n; ++k) {
            // Each ring is turned by the angle still stored in the free entry it finds, read
            // before FillBullet. A failed search ends only the current ring, and the next ring
            // searches again.
            const int c = FindFreeBullet(0);
            if (c < 0) break;
            const Real a = Real(k) * kTwoPi / Real(n) + enemyBullet.angle[c];
            const int hash = ModTrunc((c % 7) * (p % 8) + 31 + (3 * c + 2) * p, 53);
            // Speed is 0.9 plus 0.55 per ring, plus a hash of 0..0.52.
            const Real v = Real(0.55) * Real(j) + Real(hash) * Real(0.01) + Real(0.9);
            FillBullet(c, 366, x + Cos(a) * Real(6), y + Sin(a) * Real(6), a, v, 0, 1);
          }
        }
      }
      return true;

    // Streams, fans and trails.
    case 44: {
      // Turns every step by dir × (0.013 + 0.001 I - 0.005 N - 0.009 E). Every 2nd step a 119
      // leaves behind the turn, 2.6 rad off at step 0, narrowing to 1.4 at step 60.
      const Real dir = Real(1 - 2 * param);
      angle += dir * (Real(0.013) + Real(0.001) * Real(I) - Real(0.005) * Real(N) - Real(0.009) * Real(E));
      if (s % 2 == 0) {
        Child(i, 119, angle - dir * (Real(60 - s) * Real(0.02) + Real(1.4)), Real(6.8));
      }
      return true;
    }
    case 57:
      // Over the first 20 steps, on steps where s mod (3E + 2 + N) is 1 and no boss fight is
      // running, it fires a mirrored pair of 58s at ±spread. The spread starts at -2.85 - 0.0145 ×
      // param and grows 0.14 per step; speed falls as s rises.
      if (s < 20 && SafeMod(s, 3 * E + 2 + N) == 1 && bossFightActive <= 0) {
        const Real spread = (Real(s) * Real(0.14) - Real(2.85)) - Real(param) * Real(0.0145);
        const int childParam = (s * 10) / 40 + param * 10;
        const Real v = Real(VH) * Real(0.4) + Real(20 - s) * (Real(VH) * Real(0.05) + Real(0.06)) + Real(3.56) -
                       Real(0.3) * Real(N) - Real(0.6) * Real(E);
        for (const Real a : {angle + spread, angle - spread}) {
          const int c = FindFreeBullet(80);
          if (c >= 0) FillBullet(c, 58, x + Cos(a) * Real(10), y + Sin(a) * Real(10), a, v, childParam, 1);
        }
      }
      return true;
    case 60: {
      // n is the braking length. For VH 0 and param 0 it is 2 × 15 + 20 = 50, so speed drops 2.5
      // over steps 10..59 and then rises 0.075 per step for 60 steps. At step n + 10 it turns
      // ±0.47, with the sign from bossAuxFlag.
      const int n = ((VH - param) + 2) * (15 - VH) + (4 - VH) * 5;
      if (s > 9 && s < n + 10) speed -= Real(2.5) / Real(n);
      if (n + 10 <= s && s < n + 70) speed += Real(0.012) * Real(VH) + Real(0.075);
      if (s == n + 10) angle -= (Real(0.1) * Real(VH) + Real(0.47)) * Real(1 - 2 * bossAuxFlag);
      // The 28s spawn 9 px behind (dist -9), every 6 steps, speeding up as s rises.
      if (n + 40 - 6 * VH <= s && s < (VH - N) * 12 - 18 * E + 86 + n && s % 6 == 0) {
        Child(i, 28, angle, Real(0.3) * Real(VH) + Real(s - 10 - n) * Real(0.018333) + Real(3.8), 0, Real(-9));
      }
      return true;
    }
    case 62:
      if (s % 4 == 3) {
        // Every 4 steps a pair of 52s leaves at right angles, one to each side.
        Child(i, 52, angle + kHalfPi, Real(5.0), 4500, Real(5));
        Child(i, 52, angle - kHalfPi, Real(5.0), 4500, Real(5));
      }
      return true;
    case 65:
      SwerveBullet(i, s);
      if (s % 6 == 0) {
        // Three 29s on one line, at speeds 5, 5.55 and 6.1.
        for (int k = 0; k < 3; ++k) {
          Child(i, 29, angle - Real(param) * Real(0.7), Real(5) + Real(0.55) * Real(k), 0, Real(5));
        }
      }
      return true;
    case 138: {
      // Starts at step 4 × VH + 14 and fires every 2nd step for (VH - E) × 2 - N + 5 shots, 5 when
      // all are 0. Each shot is faster than the last and aims at the side of param % 2.
      const int k = s - (4 * VH + 14);
      if (k >= 0 && k / 2 < (VH - E) * 2 - N + 5 && k % 2 == 0) {
        const Real v = Real(0.8) * Real(VH) +
                       (Real(0.12) + Real(0.024) * Real(VH) - Real(0.02) * Real(N) - Real(0.04) * Real(E)) * Real(k) +
                       Real(5.1) - Real(0.2) * Real(N) - Real(0.4) * Real(E);
        Child(i, 130, AimFrom(i, SideFor(param % 2)), v, 30, Real(5));
      }
      return true;
    }
    case 330:
      if (s % 20 == 0) {
        const Real aim = AimFrom(i, SideFor(param));
        // A 17-way fan spaced 0.12 across ±0.96 of the aim.
        for (int k = 0; k < 17; ++k) Child(i, 324, aim - Real(0.96) + Real(0.12) * Real(k), Real(3.6), 0, Real(5));
      }
      return true;
    case 331:
      if (s % 6 == 0) {
        // param / 10 of 0 sweeps the 325 by -0.007 × s, and 1 by +0.007 × s. param % 10 of 1 or 2
        // adds a 310 at +1.9 or -1.9 from angle.
        Child(i, 325, angle + Real(2 * (param / 10) - 1) * Real(s) * Real(0.007), Real(2.8), 0, Real(5));
        if (param % 10 > 0) Child(i, 310, angle + Real(3 - 2 * (param % 10)) * Real(1.9), Real(3.4), 0, Real(5));
      }
      return true;
    case 332: {
      const int t5 = bossAttackTimers[5];
      // Runs on attack timer 5, not on its own step: one 305 at each of 120, 180, ... 480, 7 shots
      // in all. The angle is +π/2 for param / 10 of 0 and -π/2 for 1, at speed 3.8 + 0.2 × (param
      // % 10).
      if (t5 % 60 == 0 && t5 >= 120 && t5 <= 480) {
        Child(i, 305, Real(1 - 2 * (param / 10)) * kHalfPi, Real(param % 10) * Real(0.2) + Real(3.8), 0, Real(5));
      }
      return true;
    }
    case 333:
      // A one-off grid at step param % 1000, with p + 1 columns and c × p + 5 rows, laid on both
      // sides (m = ±1). c is 1..3 from attack timer 5. For p = 1 and timer 250, c is 2, giving 2 ×
      // 7 × 2 = 28 bullets.
      if (s == param % 1000) {
        const int p = param / 1000;
        const int c = std::min((bossAttackTimers[5] - 100) / 100 + 1, 3);
        const int rows = c * p + 5;
        const Real base = angle;
        Real bc;
        Real bs;
        BulletTrig(i, bc, bs);
        // full stops all three loops at the first failed FindFreeBullet.
        bool full = false;
        for (int m = 1; m >= -1 && !full; m -= 2) {
          for (int row = 0; row < rows && !full; ++row) {
            for (int col = 0; col <= p && !full; ++col) {
              const Real a = base -
                             ((Real(p) * Real(0.035) + Real(0.018)) * Real(s) + Real(0.32) -
                              Real(1 - p) * Real(row) * Real(0.05)) *
                                 Real(m) -
                             Real(p) * Real(0.1) + Real(col) * Real(0.4);
              const Real px = x + Cos(a) * Real(8) + bc * ((Real(p) * Real(0.5) - Real(col)) * Real(15));
              const Real py = y + Sin(a) * Real(8) + bs * (Real(p / 2 - col) * Real(15));
              const int ch = FindFreeBullet(0);
              if (ch < 0) {
                full = true;
                break;
              }
              // Each row is 0.13 × p + 0.2 slower than the one before, so later rows trail behind.
              // The bc and bs terms spread the columns 15 px apart.
              FillBullet(ch, 316, px, py, a, Real(6.9) - (Real(p) * Real(0.13) + Real(0.2)) * Real(row), 0, 1);
            }
          }
        }
      }
      return true;
    case 342:
      BounceOnce(i);
      if (s % 9 == 0) Child(i, 324, angle, Real(3.62));
      return true;
    case 361: {
      // Speeds up by (bossPhase + 1) × 0.007 per step and fires every 4th step. With param > 0 it
      // fires only in the first 16 steps of each 30, and only while bossCounters[0] is at most
      // 20199.
      speed += Real(bossPhase + 1) * Real(0.007);
      bool fire = s % 4 == 0;
      if (param > 0 && !(s % 30 <= 15 && bossCounters[0] <= 20199)) fire = false;
      if (fire) {
        const int c = param > 0 ? 2 : 0;
        for (int k = 0; k <= c; ++k) {
          // (1 - bossPhase) keeps the angle in phase 0, drops it in phase 1 and mirrors it in
          // phase 2. With c = 2 there are three children, at +π/2, +π and +3π/2 from that.
          const Real a = Real(1 - bossPhase) * angle + (Real(1) - Real(0.25) * Real(c)) * Real(k) * kPi + kHalfPi;
          Child(i, 316, a, Real(1.9), 0, Real(5));
        }
      }
      return true;
    }
    case 372:
      // Every 5 steps a 310 whose angle drifts 0.0054 rad per step of age, with the sign set by
      // param.
      if (s % 5 == 0) Child(i, 310, angle + Real(s) * Real(0.0054) * Real(1 - 2 * param), Real(3.6));
      return true;
    case 374:
      RunFountain(i, s);
      return true;
    case 375:
      // Gains 0.0675 speed per step for 120 steps, 8.1 in all. Once past x = 30 and step param /
      // 1000 + 9, on 7 of every 10 steps it fires two opposite children: 324 on even steps, 355 on
      // odd. Their spin is seeded by the entry's index and turns ±0.04 per step by index parity.
      if (s < 120) speed += Real(0.0675);
      if (x > Real(30) && s >= param / 1000 + 9 && s % 10 < 7) {
        const int slot = i;
        const Real spin = Real(ModTrunc(WrapMul(slot, slot), 21)) / Real(14) +
                          Real(1 - 2 * (slot % 2)) * Real(s) * Real(0.04) + angle;
        const int type = s % 2 == 0 ? 324 : 355;
        const Real v = speed * Real(0.1) + Real(3.0);
        for (int k = 0; k < 2; ++k) Child(i, type, Real(k) * kPi + spin, v, 180 - s / 2, Real(5));
      }
      return true;
    case 379: {
      const int dir = 1 - 2 * (param / 1000);
      // dir comes from param / 1000, and t grows 0.00007 per step from 0.01, reaching about 0.0162
      // at step 89. The turn per step holds at 20 × t × 0.05 until step 70, then tapers to step
      // 89.
      const Real t = MinReal(Real(s) * Real(0.00007) + Real(0.01), Real(0.03)) * Real(dir);
      if (s < 90) {
        speed += Real(0.082);
        angle += Real(90 - s < 20 ? 90 - s : 20) * t * Real(0.05);
      }
      // On every 3rd step of 3..45, 15 shots in all, a 316 leaves beside it at angle + (s/280 +
      // 0.003 × (param % 1000) + 0.55) × dir. Its speed is 5.7 + 0.0371 × s, about 7.37 at step
      // 45.
      if (s > 0 && s < 48 && s % 3 == 0) {
        const Real a = angle + (Real(s) / Real(280) + Real(param % 1000) * Real(0.003) + Real(0.55)) * Real(dir);
        const int c = FindFreeBullet(700);
        if (c >= 0) {
          FillBullet(c, 316, x + Cos(a) * Real(5), y + Sin(a) * Real(5), a, Real(s) * Real(0.0371429) + Real(5.7), 0,
                     1);
        }
      }
      return true;
    }
    case 380:
      RunWarpingMissile(i, s);
      return true;
    case 381:
      RunTrailLayer(i, s);
      return true;

    // Bullets bound to a boss or an enemy.
    case 212:
    case 320:
      OrbitBoss(i, s);
      return true;
    case 343:
    case 344:
      RunBossRing(i, s);
      return true;
    case 376:
      RunRoamer(i, s);
      return true;
    case 377:
      RunSatellite(i, s);
      return true;
    case 378:
      RunSatelliteDot(i, s);
      return true;
    case 371:
      RunTwoArms(i, s);
      return true;
    case 383:
      // At step 24 the state jumps to 100 and the speed to 1.
      if (s == 24) {
        state = 100;
        speed = Real(1.0);
      }
      return true;
    default:
      return false;
  }
}

// Uses the entry's own state as its step. Only code 59 and the flame jets 384 and 385 do anything
// here; other codes return at once.
void RunLookStepEmitter(int i) {
  const int code = enemyBullet.type[i];
  const int s = enemyBullet.state[i];
  const int E = bulletFrame.E, N = bulletFrame.N, VH = bulletFrame.VH;
  Real& speed = enemyBullet.speed[i];
  Real& angle = enemyBullet.angle[i];
  const int param = enemyBullet.param[i];
  if (code == 59) {
    const Real sigma = Real(1 - 2 * param);
    // First stream: within each 28-step cycle it fires on every P-th step, with q counting the
    // shots. For N = E = VH = 0 the window is steps 8..33 with P = 2, giving 13 shots, q 0..12.
    // Their offset from angle narrows from 1.54 to 0.46 while speed rises from 3.82 to 5.12.
    if (s >= 8 && s < 2 * (E - N + VH) + 34) {
      const int m = (s - 8) % 28;
      const int P = N + 2 * E + 2;
      const int q = m / P;
      if (m % P == 0) {
        const Real a = angle - sigma * (Real(0.55) + (Real(0.09) - Real(0.01) * Real(VH)) * Real(11 - 3 * N - 5 * E - q));
        const Real v = Real(3.82) + Real(0.108) * Real(q) + Real(0.7) * Real(VH) - Real(0.1) * Real(N) -
                       Real(0.33) * Real(E);
        Child(i, 29, a, v, 0, Real(12));
      }
    }
    // Second stream, only with E 0: even cycle steps from step 10. With all values 0 it runs steps
    // 10..19 for 5 shots, sweeping 0.012σ per shot at 5.95 plus 0.4 per shot.
    if (E == 0 && s >= 10 && s < 2 * (VH - 3 * N) + 20) {
      const int m = (s - 10) % 28;
      if (m % 2 == 0) {
        const Real v = Real(0.2) * Real(m) + Real(0.7) * Real(VH) + Real(5.95) - Real(0.35) * Real(N);
        Child(i, 29, angle - sigma * Real(0.012) * Real(m / 2), v, 0, Real(12));
      }
    }
    // From step 20 it accelerates 0.055 per step, and it turns 0.015σ per step until step 3 × VH +
    // 57.
    if (s >= 20) {
      speed += Real(0.055);
      if (s < 3 * VH + 57) angle += sigma * Real(0.015);
    }
    return;
  }
  if (code != 384 && code != 385) return;

  // The flame jets.
  const int k = code - 384;
  // k is 0 for 384 and 1 for 385. The jet grows over T = 20 or 60 steps, with g going from 0.006 ×
  // param to 0.01 × param, which is 0.6 to 1 for param 100. Before step T + 40 it gains (k + 3) /
  // (T + 40) speed per step.
  const int T = 40 * k + 20;
  const Real g = s < T ? Real(param) * (Real(0.006) + Real(0.004) * Real(s) / Real(T)) : Real(param) * Real(0.01);
  if (s < T + 40) speed += Real(k + 3) / Real(T + 40);

  const Real x = enemyBullet.x[i];
  const Real y = enemyBullet.y[i];
  const KitImageHandle flame = stageTextureImages[kFlameTexture];
  // The 369 × 165 sprite region is scaled by g and centred on the entry; subtracting camY turns
  // its world y into screen y.
  const Real w = Real(369) * g;
  const Real h = Real(165) * g;
  const Real left = x - Real(184.5) * g;
  const Real top = y - Real(82.5) * g - bulletFrame.camY;
  // Drawn twice, first alpha-blended and then additive, with both passes fading as framePhase3
  // rises.
  SetBulletFilter(KitFilterBilinear);
  drawBlendCode = Alpha;
  SetDrawAlpha(-1, Real(1) - Real(0.03) * Real(framePhase3));
  AddBulletSpriteRotatedScaled(left, top, angle, flame, 0, 0, 369, 165, w, h);
  drawBlendCode = Additive;
  SetDrawAlpha(-1, Real(0.66) - Real(0.18) * Real(framePhase3));
  AddBulletSpriteRotatedScaled(left, top, angle, flame, 0, 0, 369, 165, w, h);
  if (s < 40) {
    // For the first 40 steps a square flash from bomberImage shrinks to nothing. At step 0 with k
    // 0 on an even frame it is 110 × 40 × 2 / 40 = 220 px; odd frames use 190 in place of 110.
    const int n = (110 + 80 * (playFrame % 2)) * (40 - s) * (k + 2) / 40;
    SetDrawAlpha(-1, Real(1));
    FlushBulletSprites();  // a stretched part is drawn directly, in its place
    DrawSpriteRectStretched(x - Real(n) / Real(2), y - Real(n) / Real(2) - bulletFrame.camY, bomberImage, 383, 383,
                            511, 511, Real(n), Real(n));
  }

  // The burn, against the first player's ship only.
  const int side = IsSide(firstPlayer) ? firstPlayer : SideOf(firstPlayer);
  // dx and dy run from the jet to the ship, with the ship's y moved into world space. A negative
  // cosine means the ship is behind the jet, so it is skipped.
  const Real dx = player.x[side] - x;
  const Real dy = player.y[side] + bulletFrame.camY - y;
  const Real reach = Real(180) * g;
  if (Cos(Atan2(dy, dx) - angle) >= Real(0)) {
    // v is the distance off the jet's axis and u the distance along it. The burn zone is a wedge,
    // 5/12 of the reach wide at the nozzle and narrowing to 0 at its tip. At g 1 the reach is 180,
    // so a ship 60 px along must be under 50 px off the axis to burn.
    const Real v = Fabs(Sin(angle) * dx - Cos(angle) * dy);
    const Real along = MaxReal(dx * dx + dy * dy - v * v, Real(0));
    const Real u = Sqrt(along);
    if (u < reach && v < (reach - u) * Real(5) / Real(12)) {
      // Only a ship that is neither dying nor invulnerable is shot down. currentPlayer is set
      // first because ShootDownPlayer acts on it.
      if (player.deathTimer[side] == 0 && player.invulnerableTimer[side] == 0) {
        currentPlayer = side;
        ShootDownPlayer();
        ForgetFreeBullets();
      }
    }
  }
}
