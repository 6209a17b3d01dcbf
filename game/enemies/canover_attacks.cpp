// Canover's fire control: a fire window that opens in bursts on a 210-frame
// cycle, a gun that swings toward the aimed player between bursts, and six
// families of bullets. In the first life the gun fires fans along its own
// direction (at the player in stage 5 on the harder difficulties) and the
// emitters on both flanks fire spinning spirals, crossing patterns in stage 5
// on Hard and Very Hard, and aimed streams on Extreme. In the second life the
// gun is gone: the craft fires rotating rings, and in stage 5 also wide aimed
// fans.
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/enemies/canover_parts.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/enemy_table.h"
#include "game/engine/scene_state.h"
#include "game/core/run_state.h"

namespace {

constexpr int FallAge = DyingAge;
// The gun's direction in instanceAimAngle[0] is clamped to GunLow..GunHigh on every frame, and it
// turns by GunStep a frame only while the fire window is shut.
constexpr Real GunLow = Real(1.15);
constexpr Real GunHigh = Real(2.25);
constexpr Real GunStep = Real(0.03);

// The frame's terms: the difficulty flags and the stage term s (1 in stage 5).
struct Terms {
  // VH is filled from the V member of SecondGenerationTerms and s from its F member. Every formula
  // below mixes these terms linearly, so a term of 0 drops its part out.
  int E, N, VH, X, s;
  int age, pattern, odd;  // odd: pattern mod 2
  int life;               // secondLifeTimer
};

// Both RunCanoverFireControl and FireCanoverFamilies build their own copy, so each sees the slot's
// age and pattern at the moment it runs. life always reads shared entry 0, not the slot.
Terms FrameTerms(int slot) {
  const DifficultyTerms d = SecondGenerationTerms();
  const int pattern = enemy.pattern[slot];
  return {d.E, d.N, d.V, d.X, d.F, enemy.age[slot], pattern, ModTrunc(pattern, 2), secondLifeTimer[0]};
}

// The angle from the point (x screen, y world) to the aimed side.
Real AimFrom(int slot, Real x, Real y) { return AimAngle(slot, x, y - cameraY); }

void Fire(Real x, Real y, Real r, Real angle, Real speed, int type) { FireBulletParam(x, y, r, angle, speed, type, 0); }

// ---- Gun ----

struct Muzzle {
  Real x, y;  // screen x, world y
};

// The muzzle sits 54 px along the gun's direction from a pivot at (-49, +176) from the craft's
// point. For example, a gun at pi/2 puts it at (x - 49, y + 218).
Muzzle GunMuzzle(int slot) {
  const Real g = instanceAimAngle[0];
  return {enemy.x[slot] - Real(49) + Real(54) * Cos(g), enemy.y[slot] + Real(176) + Real(42) * Sin(g)};
}

// Shots come every (6 - VH - X) frames of the phase within each period, only while the window is
// open and the first life lasts. With every term 0, that is a 7-bullet fan every 6th frame; VH = 1
// makes it 9 bullets every 5th.
void FireGunFans(int slot, const Terms& T, const CanoverWindow& w) {
  const int period = 40 + 120 * T.X;
  const int u = w.phase % period;
  if (T.life != 0 || w.open == 0 || u % (6 - T.VH - T.X) != 0) return;
  const int n = 7 + 2 * (T.VH - T.E - T.N);
  const Real plain = Real(1 - T.E - T.N);
  const Real s = Real(T.s);
  // h is FanAngle's last argument. With every term 0 it is 0.24; in stage 5 with only the stage
  // term set it is 0.20, and adding VH makes it 0.21.
  const Real h = Real(0.24) - Real(0.04) * Real(T.VH) - (Real(0.04) - Real(0.05) * Real(T.VH)) * plain * s +
                 (Real(0.08) - Real(0.08) * s) * Real(T.N) + (Real(0.12) - Real(0.06) * s) * Real(T.E);
  const Muzzle m = GunMuzzle(slot);
  // At u == 0, each period's burst latches one direction from the gun, so every volley of the
  // burst shares it.
  if (u == 0) {
    canoverGunAim = instanceAimAngle[0];
    if (T.s == 1 && T.E == 0 && T.N == 0) canoverGunAim = AimFrom(slot, m.x, m.y);
  }
  // With X, a point 650 px from the muzzle toward the player is stored at u == 0. Each volley then
  // re-aims from the moving muzzle at that point, overriding the latch above.
  if (T.X > 0) {
    if (u == 0) {
      const Real d = AimFrom(slot, m.x, m.y);
      canoverAimPointX = m.x + Real(650) * Cos(d);
      canoverAimPointY = m.y + Real(650) * Sin(d);
    }
    canoverGunAim = Atan2(canoverAimPointY - m.y, canoverAimPointX - m.x);
  }
  // In stage 5 with E and N at 0, the speed rises through the burst: 4.9 at u = 0 and 5.3 at u =
  // 10. With every term 0 it stays at 4.8.
  const Real speed = (Real(0.04) * Real(u) + Real(0.1)) * plain * s +
                     Real(T.X) * (Real(0.04) * Real(w.phase) - Real(2.8)) + Real(0.6) * Real(T.VH) + Real(4.8) -
                     Real(0.4) * (Real(1) - s) * Real(T.N) - Real(0.8) * Real(T.E);
  for (int i = 0; i < n; ++i) {
    // With X, each fan angle gets two shots at -0.044 and +0.044 rad. Without X, the single pass
    // has no offset.
    for (int j = 0; j <= T.X; ++j) {
      const Real angle = FanAngle(canoverGunAim, n, i, h) + Real(T.X) * (Real(j) - Real(0.5)) * Real(0.088);
      Fire(m.x, m.y, Real(16), angle, speed, 36 + 282 * T.X);
    }
  }
}

// ---- Emitters ----

// Emitter k (0..2) of the left (side 0) or right (side 1) group, 114 px below
// the craft's point.
Muzzle Emitter(int slot, int side, int k) {
  // k counts inward. The left group sits at -129, -113 and -97, and the right group at 98, 82 and
  // 66.
  const int dx = side == 0 ? -129 + 16 * k : 98 - 16 * k;
  return {enemy.x[slot] + Real(dx), enemy.y[slot] + Real(114)};
}

// Pattern 2 opens after age 60. Other patterns open at age 220 when odd is 0 and at age 180 when
// odd is 1.
bool EmittersOpen(const Terms& T) { return (T.pattern == 2 && T.age > 60) || T.age >= 220 - 40 * T.odd; }

void FireSpirals(int slot, const Terms& T) {
  if (T.life != 0 || T.X != 0 || stageNumber >= 5 + T.E + T.N || !EmittersOpen(T)) return;
  // The interval is 10 frames with every term 0 and 9 with VH. With N in a stage term of 0 it is
  // 22, and with the stage term set it is 16.
  if (T.age % ((6 * T.N + 8 * T.E) * (2 - T.s) - T.VH + 10) != 0) return;
  const int m = T.VH + 2;
  // The turn is 0 at age 200 and grows by 0.03 rad a frame, or 0.035 with VH.
  const Real turn = (Real(0.03) + Real(0.005) * Real(T.VH)) * Real(T.age - 200);
  for (int side = 0; side < 2; ++side) {
    // With E set, only the left group fires.
    if (side == 1 && T.E != 0) break;
    const Real dir = Real(1 - 2 * side);
    // The right group spins the other way and is offset by VH radians.
    const Real o = Real(side == 0 ? 0 : T.VH);
    for (int k = 0; k < 3; ++k) {
      const Muzzle e = Emitter(slot, side, k);
      const Real speed = Real(4) + Real(0.39) * Real(k) + Real(0.3) * Real(T.VH) - Real(0.3) * Real(T.N) -
                         Real(0.4) * Real(T.E);
      // There are m = 2 bullets per emitter, or 3 with VH, spread evenly round the turn. Speed
      // rises inward, from 4.0 at k = 0 to 4.78 at k = 2 with the other terms at 0.
      for (int i = 0; i < m; ++i) {
        const Real angle = turn * dir + kTwoPi * Real(i) / Real(m) + o + Real(0.122);
        Fire(e.x, e.y, Real(9), angle, speed, 119);
      }
    }
  }
}

void FireCrosses(int slot, const Terms& T) {
  if (T.life != 0 || T.s != 1 || T.E + T.N + T.X != 0 || !EmittersOpen(T)) return;
  if (T.age % (10 - 2 * T.VH) != 0) return;
  const Real h3 = Real(0.058) + Real(0.005) * Real(T.VH);
  // base is -0.3 at age 60 and turns back by about 0.0175 rad a frame after that.
  const Real base = (Real(0.0175) + Real(0.001) * Real(T.VH)) * Real(60 - T.age) - Real(0.3);
  // The two crosses sit at -113 and +82, the second turned by pi/2. The e loop adds pi for the
  // opposite arm, and row q holds q + 1 bullets 2*h3 apart, slower the farther out it is. That
  // makes 24 bullets a volley.
  for (int c = 0; c < 2; ++c) {
    const Real ex = enemy.x[slot] + Real(c == 0 ? -113 : 82);
    const Real ey = enemy.y[slot] + Real(114);
    for (int q = 0; q < 3; ++q) {
      const Real speed = Real(4.6) + Real(1.2) * Real(T.VH) - (Real(0.5) + Real(0.15) * Real(T.VH)) * Real(q);
      for (int k = 0; k <= q; ++k) {
        for (int e = 0; e < 2; ++e) {
          const Real angle = base + Real(e) * kPi + Real(c) * kPi / Real(2) - Real(q) * h3 + Real(2 * k) * h3;
          Fire(ex, ey, Real(15), angle, speed, 119);
        }
      }
    }
  }
}

void FireStreams(int slot, const Terms& T, const CanoverWindow& w) {
  if (T.life != 0 || T.X == 0) return;
  int c = -1;
  if (T.pattern == 2) {
    if (T.age >= 120) c = T.age - 120;
  } else if (T.age >= 220 - 40 * T.odd && w.phase < 160 && w.phase % 40 < 24) {
    c = T.age - 220 + 40 * T.odd;
  }
  // Volleys fall on r = 0, 3 and so on up to 39 of each 40-frame block. Outside pattern 2, the
  // window test above also limits them to phase % 40 < 24.
  if (c < 0 || (c % 40) % 3 != 0) return;
  const int r = c % 40;
  for (int side = 0; side < 2; ++side) {
    for (int k = 0; k < 3; ++k) {
      const Muzzle e = Emitter(slot, side, k);
      Real& aim = canoverPodAim[3 * side + k];
      // Each pod latches its own aim at r == 0 and keeps it for the block. The speed rises 0.18
      // per r, and odd k adds 0.7, giving 4.6 at r = 0 and k = 1.
      if (r == 0) aim = AimFrom(slot, e.x, e.y);
      Fire(e.x, e.y, Real(9), aim, Real(3.9) + Real(0.18) * Real(r) + Real(0.7) * Real(k % 2), 323);
    }
  }
}

// ---- Second life ----

// The second life's clock, offset so that the first ring comes at its zero.
int RingClock(const Terms& T) { return T.life + 20 * (1 - T.E - T.N) * T.s - 30; }

void FireRings(int slot, const Terms& T) {
  const int o = RingClock(T);
  // The ring interval is 12 frames with every term 0 and 9 in stage 5. With X it is 18, or 16 in
  // stage 5.
  const int R = 12 + 6 * T.X + 7 * T.E + 4 * T.N - (3 - T.X) * T.s - T.VH;
  if (T.life <= 0 || o < 0 || o % R != 0 || T.age >= FallAge) return;
  // There are 8 bullets per ring with every term 0, 13 in stage 5, and 15 in stage 5 with VH.
  const int n = (5 - 4 * T.X - 3 * T.E - 3 * T.N) * T.s + 2 * (T.VH - T.N) + 8 - 3 * T.E + 5 * T.X;
  const Real s = Real(T.s);
  const Real rho = s * (Real(0.014) + Real(0.0156) * Real(T.VH) - Real(0.0254) * Real(T.X)) +
                   Real(0.0034) * Real(T.VH) + Real(0.0074) * Real(T.X) + Real(0.0276);
  const Real speed = Real(4.8) + Real(0.5) * Real(T.VH) + s * (Real(0.55) - Real(0.3) * Real(T.X));
  const Real cx = enemy.x[slot] - Real(44);
  const Real cy = enemy.y[slot] + Real(19);
  // Two rings turn in opposite directions, driven by sceneFrame; E or X leaves only the first
  // ring. The second ring fires type 209 outside stage 5.
  for (int q = 0; q <= 1 - T.E - T.X; ++q) {
    const Real sign = Real(1 - 2 * q);
    for (int i = 0; i < n; ++i) {
      const Real angle = rho * sign * Real(sceneFrame) + kTwoPi * Real(i) / Real(n);
      Fire(cx, cy, Real(12), angle, speed, 9 + 200 * q * (1 - T.s) + 333 * T.X);
    }
  }
}

void FireSecondLifeFans(int slot, const Terms& T) {
  const int o = RingClock(T);
  // Fans come at o = 40, 92, 144 and so on. With two players, the target flips before each aim, so
  // successive fans alternate between players.
  if (T.s != 1 || T.X != 0 || T.life <= 0 || o <= 0 || o % 52 != 40 || T.age >= FallAge) return;
  if (playerCount == 2) enemy.targetPlayer[slot] = SideOf(1 - enemy.targetPlayer[slot]);
  const Real a = AimFrom(slot, enemy.x[slot], enemy.y[slot]);
  for (int b = 0; b <= 1 - T.E; ++b) {
    // With every term 0, b = 0 fires 16 bullets at 4.4 and b = 1 fires 21 at 4.0. E removes the
    // second fan.
    const int n = 16 + 4 * T.VH - 8 * T.N - 13 * T.E + 5 * b;
    const Real h = Real(0.0692) - Real(0.012) * Real(b) - Real(0.01) * Real(T.VH) + Real(0.05) * Real(T.N);
    const Real speed = Real(4.4) - Real(0.4) * Real(b) + Real(0.7) * Real(T.VH) - Real(0.5) * Real(T.E);
    for (int i = 0; i < n; ++i) {
      Fire(enemy.x[slot] - Real(44), enemy.y[slot] + Real(19), Real(12), FanAngle(a, n, i, h), speed, 209 - b);
    }
  }
}

}  // namespace

CanoverWindow RunCanoverFireControl(int slot) {
  const Terms T = FrameTerms(slot);
  const int start = T.pattern == 2 ? 90 : 260 - 80 * T.odd;
  // Adding 420 keeps the argument non-negative for any age from start - 420 up, and phase is 0 at
  // age == start. For pattern 0, age 260 gives phase 0, and so does age 470.
  const int phase = ModTrunc(T.age - start + 420, 210);
  const int period = 40 + 120 * T.X;
  // The burst is 24 frames with every term 0, 26 in stage 5, and 144 with X (146 in stage 5).
  const int burst = 2 * ((1 - T.E - T.N) * T.s + 6 * (10 * T.X - T.E - T.N + 2));
  CanoverWindow w{0, phase};
  // With every term 0, there are four 24-frame openings in phases 0..159 of each 210-frame cycle.
  // X gives one opening in 0..159.
  if (T.age >= start && phase < (4 - 2 * T.E - 3 * T.X - T.N) * period && phase % period < burst) w.open = 1;
  if (T.age >= start && phase == 150 && playerCount == 2) {
    enemy.targetPlayer[slot] = SideOf(1 - enemy.targetPlayer[slot]);
  }

  // The target angle is taken from the point (x - 18, y + 184), converted to screen y. An angle
  // below -pi/2 is raised by 2pi so it compares with the clamp range on the same side of the wrap.
  Real a = AimAngle(slot, enemy.x[slot] - Real(18), enemy.y[slot] + Real(184) - cameraY);
  if (a < -kHalfPi) a = a + kTwoPi;
  Real& gun = instanceAimAngle[0];
  // The gun turns only while the window is shut, so during a burst the muzzle and the latched aim
  // stay put. It moves only when the target lies more than one step away, which keeps it from
  // jittering.
  if (w.open == 0) {
    if (a + GunStep < gun) gun = gun - GunStep;
    if (a - GunStep > gun) gun = gun + GunStep;
  }
  if (gun < GunLow) gun = GunLow;
  if (gun > GunHigh) gun = GunHigh;
  return w;
}

// window must come from this frame's RunCanoverFireControl. Each family tests its own gate, and
// the call order sets the order in which bullets are created.
void FireCanoverFamilies(int slot, const CanoverWindow& window) {
  const Terms T = FrameTerms(slot);
  FireGunFans(slot, T, window);
  FireSpirals(slot, T);
  FireCrosses(slot, T);
  FireStreams(slot, T, window);
  FireRings(slot, T);
  FireSecondLifeFans(slot, T);
}
