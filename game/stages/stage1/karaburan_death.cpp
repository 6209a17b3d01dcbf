// Karaburan's end: the death sequence with its hashed and scripted
// explosions, the damage smoke, the final explosion series and the stage
// clear; the scripted explosion sets of the phase entries; the drawing of
// the vehicle.
#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/boss_state.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/frame_phases.h"
#include "game/engine/overlays.h"
#include "game/engine/scene_state.h"
#include "game/engine/stage_clear.h"
#include "game/stages/stage1/karaburan_parts.h"
#include "kit/kit.h"

namespace {

constexpr int Core = KaraburanCoreRow;
constexpr int Turret = KaraburanTurretRow;
constexpr int BossMusicSlot = 3;
constexpr int BossSmokeSlots = 30;

// pi / d, exact at build time.
constexpr Real PiDiv(int d) { return Real(kPi.Value() / d); }

// Forwards to SpawnExplosionCounted, moving the count from last to fourth argument. Most callers
// pass count 0 and noByproducts 1.
void Boom(Real x, Real y, Real angle, Real speed, int kind, int owner, int noByproducts, int count) {
  SpawnExplosionCounted(x, y, kind, count, angle, speed, owner, noByproducts);
}

// ---- Hashed explosion points ----

int M(int a, int b) { return ModTrunc(a, b); }

// The points of hashes 1, 2 and 3 for the sequence counter t.
struct HashPoint {
  Real x, y;
};

// Hash 1's two values; t2 replaces t in the second products (the second
// form's entry uses the arm timer there).
struct HashValues {
  int h, k;
};

// Mixes the scene frame, topMultiplier, scoreSeed, the truncated position and the counters with
// wrapping adds and multiplies. There is no random source, so the same game state always yields
// the same h and k. Each operand is reduced by M before it is multiplied.
HashValues HashOneValues(int t, int t2) {
  const int f = sceneFrame;
  const int T = topMultiplier;
  const int S = scoreSeed;
  const int x0 = TruncInt(karaburanX);
  const int y0 = TruncInt(karaburanY);
  const int h = WrapAdd(WrapAdd(WrapAdd(WrapAdd(WrapAdd(WrapMul(M(f, 277), M(f, 143)), WrapMul(M(t2, 38), M(T, 345))),
                                                WrapMul(M(T, 72), M(S, 38))),
                                        WrapMul(M(f, 35), t)),
                                M(x0, 381)),
                        M(y0, 72));
  const int k = WrapAdd(WrapAdd(WrapAdd(WrapAdd(WrapAdd(WrapMul(M(f, 217), M(f, 25)), WrapMul(M(t2, 72), M(T, 602))),
                                                WrapMul(M(T, 45), M(S, 52))),
                                        WrapMul(M(f, 832), t)),
                                M(x0, 251)),
                        M(y0, 32));
  return {h, k};
}

HashPoint HashOne(int t) {
  const HashValues v = HashOneValues(t, t);
  // The point is (X - 160 + M(h, 480), Y - 110 + M(k, 270)). For example, h = 1000 gives M = 40,
  // so x = X - 120.
  return {karaburanX + Real(80) - Real(240) + Real(M(v.h, 480)), karaburanY - Real(110) + Real(M(v.k, 270))};
}

// Has the same spread as HashOne but different constants. Here t multiplies M(f, 372) in the
// fourth term of k.
HashPoint HashTwo(int t) {
  const int f = sceneFrame;
  const int T = topMultiplier;
  const int S = scoreSeed;
  const int x0 = TruncInt(karaburanX);
  const int y0 = TruncInt(karaburanY);
  const int h = WrapAdd(WrapAdd(WrapAdd(WrapAdd(WrapAdd(WrapMul(M(f, 426), M(f, 125)), WrapMul(M(t, 36), M(T, 465))),
                                                WrapMul(M(T, 78), M(S, 76))),
                                        WrapMul(M(f, 12), t)),
                                M(x0, 51)),
                        M(y0, 46));
  const int k = WrapAdd(WrapAdd(WrapAdd(WrapAdd(WrapAdd(WrapMul(M(f, 66), M(f, 13)), WrapMul(M(t, 86), M(T, 42))),
                                                WrapMul(M(T, 800), M(S, 87))),
                                        WrapMul(t, M(f, 372))),
                                M(x0, 223)),
                        M(y0, 8));
  return {karaburanX + Real(80) - Real(240) + Real(M(h, 480)), karaburanY - Real(110) + Real(M(k, 270))};
}

// Its x base is X + 90 - 240 = X - 150, ten pixels right of the other two hashes.
HashPoint HashThree(int t) {
  const int f = sceneFrame;
  const int T = topMultiplier;
  const int S = scoreSeed;
  const int x0 = TruncInt(karaburanX);
  const int y0 = TruncInt(karaburanY);
  const int h = WrapAdd(WrapAdd(WrapAdd(WrapAdd(WrapAdd(WrapMul(M(f, 713), M(f, 26)), WrapMul(M(t, 17), M(T, 417))),
                                                WrapMul(M(S, 4631), M(T, 16))),
                                        WrapMul(t, M(f, 35))),
                                M(x0, 81)),
                        M(y0, 46));
  const int k = WrapAdd(WrapAdd(WrapAdd(WrapAdd(WrapAdd(WrapMul(M(f, 71), M(f, 61)), WrapMul(M(t, 326), M(T, 55))),
                                                WrapMul(M(T, 1240), M(S, 87))),
                                        WrapMul(t, M(f, 232))),
                                M(x0, 541)),
                        M(y0, 33));
  return {karaburanX + Real(90) - Real(240) + Real(M(h, 480)), karaburanY - Real(110) + Real(M(k, 270))};
}

// Every hashed boom uses angle -pi/5, speed 2.4, no byproducts and count 0, credited to the core's
// side. Only the kind varies.
void HashBoom(HashPoint p, int kind) {
  Boom(p.x, p.y, -PiDiv(5), Real(2.4), kind, CreditedSide(Core), 1, 0);
}

// ---- Scripted sets ----

// An entry of a set whose base is the row-10 reference point rather than the
// set's centre, credited to the last hitter with a count of its own.
struct ReferenceExplosion {
  // The entry fires on the call whose step counter c equals step. Offsets are added to
  // karaburanX/Y, not to the set's centre.
  int step;
  Real dx, dy;
  Real angle;
  Real speed;
  int kind;
  int count;
};

// The second form's entry, centre (X + 80, Y).
const ScriptedExplosion kSecondFormSet[] = {
    {97, 1, 80, -130, 1.2566, 1, 0},     {100, 5, 277, 90, 0.9425, 0.7, 0},   {100, 5, 180, 0, 1.2566, 2, 0},
    {101, 0, 40, -10, 2.1991, 1.3, 0},   {101, 3, -180, -25, -2.1991, 0.8, 0}, {101, 2, -5, 158, 1.4451, 1.1, 0},
    {102, 7, 130, -10, 0.6283, 0.7, 0},  {102, 1, 90, 88, 1.6965, 1, 0},      {103, 2, 20, -120, -0.9425, 0.9, 0},
    {103, 1, -90, 28, -0.0942, 1.1, 0},  {104, 0, -97, -100, 2.1991, 1.3, 0}, {104, 7, -30, 10, 2.1991, 1.3, 0},
    {106, 0, -170, 150, 1.131, 1, 0},
};
// All five entries fire at step 100. Unlike the centred sets, they allow byproducts (noByproducts
// 0) and carry their own count of 0 or 1.
const ReferenceExplosion kSecondFormReferenceSet[] = {
    {100, 200, -60, PiDiv(8), 4.2, 1, 0},    {100, 330, -90, -PiDiv(4), 2.8, 0, 0},
    {100, -106, -2, PiDiv(8), 3.2, 0, 1},    {100, -156, -112, -PiDiv(9), 4.5, 1, 1},
    {100, -26, -163, -PiDiv(5), 3.4, 0, 1},
};

// The third form's entry, centre (X + 80, Y); the entries with byproducts
// have noByproducts 0.
const ScriptedExplosion kThirdFormSet[] = {
    {97, 1, 80, -130, 1.2566, 1, 0},      {100, 5, 277, 90, 0.9425, 0.7, 0},   {100, 0, -292, 34, -0.377, 0.9, 0},
    {101, 0, 40, -10, 2.1991, 1.3, 1},    {101, 3, -180, -25, -2.1991, 0.8, 1}, {101, 2, -5, 158, 1.4451, 1.1, 1},
    {102, 4, 150, -30, 0.6283, 0.7, 0},   {102, 1, 90, 88, 1.6965, 1, 0},      {103, 2, 20, -120, -0.9425, 0.9, 0},
    {103, 1, -90, 28, -0.0942, 1.1, 1},   {104, 0, -97, -100, 2.1991, 1.3, 1}, {104, 0, -30, 10, 2.1991, 1.3, 1},
    {104, 0, -234, 86, -0.3142, 0.8, 1},  {104, 1, -67, 130, -0.6, 5, 1},      {105, 0, 42, 50, 0.4, 2, 0},
    {106, 0, -170, 150, 1.131, 1, 0},     {106, 0, 252, -88, 0.1, 2, 0},       {106, 0, 26, -60, 2.1, 3, 1},
    {108, 1, -39, 110, -0.1, 5, 0},       {110, 2, 122, -150, -1.5, 2, 0},
};

// The death sequence's, centre (X + 135, Y + 25), without byproducts.
const ScriptedExplosion kDeathSet[] = {
    {1, 1, -90, 28, -0.0942, 1.1, 1},   {1, 4, -60, -160, 2.1049, 1.6, 1}, {2, 4, 150, -30, 0.6283, 0.7, 1},
    {2, 0, -17, -10, 2.4504, 1.6, 1},   {3, 0, -97, -100, 2.1991, 1.3, 1}, {3, 1, 30, 138, 1.6965, 1.6, 1},
    {4, 1, 30, 50, 0.9425, 1.6, 1},     {5, 0, 40, -10, 2.1991, 1.3, 1},   {5, 2, -5, 108, 1.131, 1.6, 1},
    {6, 0, -170, 150, 1.131, 1, 1},     {6, 2, 20, -120, -0.9425, 0.9, 1}, {6, 5, 277, 90, 0.9425, 0.7, 1},
    {6, 2, 61, 36, 0.5027, 1.6, 1},     {7, 1, 50, -120, -0.6283, 1.6, 1}, {8, 0, -30, 10, 2.1991, 1.3, 1},
    {8, 2, -5, 158, 1.4451, 1.1, 1},    {8, 5, 177, 20, 0.9425, 1.6, 1},   {9, 3, -180, -25, -2.1991, 0.8, 1},
    {9, 1, 80, -130, 1.2566, 1, 1},     {10, 5, 180, 0, 1.2566, 2, 1},     {13, 1, 90, 88, 1.6965, 1, 1},
};

// Gives a table's length at compile time, so rows can be added without touching the calls.
template <int N>
constexpr int CountOf(const ScriptedExplosion (&)[N]) {
  return N;
}

// The armour columns of the death (and of the third form's entry at 100):
// from (X - 229 + o, Y - 96 + r) for (o, r) = (0, 0) and (135, 103).
void ArmourColumnExplosions(bool fullSet, int owner) {
  // Column 1 is shifted (135, 103) from column 0. For example, column 0's first boom lands at (X -
  // 139, Y - 10).
  for (int column = 0; column < 2; ++column) {
    const Real bx = karaburanX - Real(229) + Real(135 * column);
    const Real by = karaburanY - Real(96) + Real(103 * column);
    Boom(bx + Real(90), by + Real(86), -PiDiv(7), Real(1.5), 0, owner, 1, 0);
    Boom(bx + Real(160), by + Real(6), Real(0), Real(1.9), 2, owner, 1, 0);
    Boom(bx + Real(340), by - Real(80), Real(2), Real(1.5), 3, owner, 1, 0);
    // With fullSet false each column gives three booms (six in all), used by the third form's
    // entry. The death gives five per column (ten).
    if (!fullSet) continue;
    Boom(bx + Real(240), by + Real(25), -PiDiv(10), Real(4.9), 1, owner, 1, 0);
    Boom(bx + Real(190), by + Real(142), PiDiv(8), Real(3.2), 4, owner, 1, 0);
  }
}

// ---- Death sequence ----

void StartDeath() {
  // Runs once, on the death counter's first step. It drops the core's targeting and lock-on before
  // the boss state is reset.
  ReleaseTarget(Core);
  enemy.flashTimer[Core] = 0;
  enemy.alive[Core] = 0;
  enemy.lockOnTarget[Core] = -1;
  bossCycleCount = bossIntensity = 0;
  bossGauge = 0;
  heavyShakeTimer = 30;
  bossGaugeTimer = 10000000;
  bossDefeated = 1;
  KitStopSound(music.handle[BossMusicSlot]);
  PlayEnemySound(16);
  bulletVanishTimer += 50;
  // Zeroes every attack timer from index 0 through RecoilLengthTimer inclusive, so this relies on
  // the timers' index order.
  for (int i = 0; i <= RecoilLengthTimer; ++i) bossAttackTimers[i] = 0;
  // BareCycleTimer may lie past that range and is cleared only when bossAuxValue is 0.
  if (bossAuxValue == 0) bossAttackTimers[BareCycleTimer] = 0;
  // The turret row is only released if it is still alive, so a turret destroyed earlier is not
  // released twice.
  if (enemy.alive[Turret] > 0) {
    ReleaseTarget(Turret);
    enemy.alive[Turret] = 0;
    enemy.flashTimer[Turret] = 0;
  }
  // Zeroes the ages of the first 30 smoke slots, which include the group at base 0 that the damage
  // smoke spawns into.
  for (int i = 0; i < BossSmokeSlots; ++i) smokeCloud.age[i] = 0;

  const int owner = CreditedSide(Core);
  ArmourColumnExplosions(true, owner);
  Boom(karaburanX + Real(96), karaburanY + Real(22), -PiDiv(6), Real(3.6), 1, owner, 1, 0);
  // These three are credited to killer, while the column set and the boom above go to the core's
  // side.
  Boom(karaburanX - Real(106), karaburanY - Real(2), PiDiv(8), Real(3.2), 0, killer, 1, 0);
  Boom(karaburanX - Real(156), karaburanY - Real(112), -PiDiv(9), Real(4.5), 0, killer, 1, 0);
  Boom(karaburanX - Real(26), karaburanY - Real(163), -PiDiv(5), Real(3.4), 0, killer, 1, 0);
}

void PlayDeathSounds(int g) {
  // For g from 201 to 281 the volume is (200 - g) * 10 / 81 with truncation. g = 241 gives -410 /
  // 81 = -5, and g = 281 gives -10, the same step on which the sound is stopped.
  if (200 < g && g <= 281) SetEffectVolume(soundEffect[39], (200 - g) * 10 / 81);
  if (g == 281) KitStopSound(soundEffect[39]);
}

// ---- Final explosions ----

void FinalRing(int b) {
  const Real x = karaburanX;
  const Real y = karaburanY;
  const int owner = CreditedSide(Core);
  // At b 1008, six booms fan out from -1.508 rad in pi/5 steps. edge is k's distance to the nearer
  // end (0, 1, 2, 2, 1, 0), so the middle two fly at 2.4 + 3 = 5.4. The kind alternates between 8
  // and 7.
  if (b == 1008) {
    for (int k = 0; k < 6; ++k) {
      const Real a = Real(k) * kPi / Real(5) - Real(1.5079645);
      const int edge = k < 5 - k ? k : 5 - k;
      Boom(x + Real(145) + Real(170) * Cos(a), y + Real(44) + Real(138) * Sin(a), a,
           Real(2.4) + Real(1.5) * Real(edge), 8 - k % 2, owner, 1, 0);
    }
    // Four more on a second arc from 1.759 rad, all at speed 1.4, alternating kinds 7 and 8.
    for (int k = 0; k < 4; ++k) {
      const Real a = Real(k) * kPi / Real(5) + Real(1.7592919);
      Boom(x + Real(115) + Real(170) * Cos(a), y + Real(34) + Real(150) * Sin(a), a, Real(1.4), 7 + k % 2,
           owner, 1, 0);
    }
  }
  // On each even b from 1018 to 1032, k = 0..7 walks one boom along an arc, from y + 164 at k = 0
  // up to y - 158 at k = 7. For example, b = 1022 gives k = 2, speed 7.6 - 0.44 = 7.16 and angle
  // 0.346. From b = 1028 (k >= 5) the speed is fixed at 4.7.
  if (b >= 1018 && b <= 1032 && b % 2 == 0) {
    const int k = (b - 1018) / 2;
    const Real px = x + Real(185) + Real(210) * Cos(Real(1.0367256) - Real(0.4537856) * Real(k));
    const Real py = y - Real(66) + Real(46 * (5 - k));
    const Real speed = b >= 1028 ? Real(4.7) : Real(7.6) - Real(0.22) * Real(k);
    Boom(px, py, Real(0.6911504) - Real(0.1727876) * Real(k), speed, 1, owner, 1, 0);
  }
  // Four single explosions at fixed offsets from the series' centre.
  struct Single {
    int b;
    int dx;
    int dy;
    Real anglePi;
    Real speed;
    int kind;
  };
  // Fire on b 1000 to 1004. x is taken from paramCentreX, y from karaburanY, and the angle is pi *
  // anglePi.
  static const Single kSingles[] = {
      {1000, -100, -86, -0.5, 1.2, 0}, {1002, -93, 67, 0.8, 1.1, 0},
      {1003, -120, -52, -0.7, 1.3, 0}, {1004, -80, 140, 0.7, 1.3, 1},
  };
  for (const Single& s : kSingles) {
    if (s.b != b) continue;
    Boom(paramCentreX + Real(s.dx), y + Real(s.dy), Real(kPi.Value() * s.anglePi.Value()), s.speed, s.kind, owner,
         1, 0);
  }
}

// ---- Drawing helpers ----

KitImageHandle Sheet(int slot, int row) {
  // A negative row means an unflashed sheet.
  const int flash = row >= 0 ? enemy.flashTimer[row] : 0;
  return FlashImage(stageSpriteImages[slot], stageSpriteImages[slot + 1], flash);
}

// 1 on odd flash-timer values, so a running timer makes the layer blink every other frame.
int FlashOf(int row) { return enemy.flashTimer[row] % 2; }

int ToInt(Real v) { return TruncInt(v); }

}  // namespace

// ---- Shared with the body ----

void SpawnKaraburanEntryHashExplosion(int phase, int t, int kind, int noByproducts, Real speed) {
  // The second form (phase 1) feeds the arm timer into hash 1's second products instead of t.
  const HashValues v = HashOneValues(t, phase == 1 ? bossAttackTimers[ArmTimer] : t);
  // Phase 1 spreads over (X - 220 + M(h, 600), Y - 120 + M(k, 260)). Other phases use X - 200 and
  // Y - 140 as the base.
  const Real x = karaburanX - Real(phase == 1 ? 220 : 200) + Real(M(v.h, 600));
  const Real y = karaburanY - Real(phase == 1 ? 120 : 140) + Real(M(v.k, 260));
  Boom(x, y, -PiDiv(5), speed, kind, CreditedSide(Core), noByproducts, 0);
}

void RunKaraburanEntryExplosions(int phase, int c) {
  const Real qx = karaburanX + Real(80);
  const Real qy = karaburanY;
  // Zeroed before each RunScriptedExplosionsAt call, here and in the death sequence.
  paramCount = 0;
  if (phase == 1) {
    RunScriptedExplosionsAt(c, Core, kSecondFormSet, CountOf(kSecondFormSet), qx, qy);
    // Reference entries fire after the centred set of the same step, credited to killer.
    for (const ReferenceExplosion& e : kSecondFormReferenceSet) {
      if (e.step != c) continue;
      Boom(karaburanX + e.dx, karaburanY + e.dy, e.angle, e.speed, e.kind, killer, 0, e.count);
    }
    return;
  }
  RunScriptedExplosionsAt(c, Core, kThirdFormSet, CountOf(kThirdFormSet), qx, qy);
  // On step 100 the third form adds the six-boom armour columns.
  if (c == 100) ArmourColumnExplosions(false, CreditedSide(Core));
}

void RunKaraburanDamageSmoke() {
  // With minimalEffects set, no smoke is spawned or updated. With simplifiedEffects set, smoke
  // only runs once the boss is dying (phase 3 or later).
  if (minimalEffects != 0) return;
  const bool dying = bossPhase >= 3;
  if (!dying && simplifiedEffects != 0) return;
  const int g = bossCounters[DeathCounter];
  // Level 2 begins when the death counter passes 139.
  const int level = (dying && g > 139) ? 2 : 1;
  const int f = sceneFrame;
  const int h = WrapAdd(WrapAdd(WrapMul(M(f, 78), M(f, 15)), WrapMul(M(f, 31), M(topMultiplier, 72))), M(f, 24));
  // drift lies in steps of 0.001 of M(h, 300), the same value for both smoke kinds on a frame.
  const Real drift = Real(0.001) * Real(M(h, 300));
  // The period is 9 - 2 * level: every 7th frame at level 1, every 5th at level 2.
  if (M(f, 9 - 2 * level) == 0) {
    paramX = karaburanX - Real(20);
    paramY = karaburanY - Real(40);
    paramKind = 0;
    paramAngle = Real(-2.4074) - Real(0.01) * Real(M(h, 180));
    // The speed is 1 + drift at level 1 and 1.8 + drift at level 2.
    paramSpeed = Real(1) + Real(0.8) * Real(level - 1) + drift;
    SpawnSmokeCloud(0, 15);
  }
  // From death counter 170 on, kind-10 smoke joins in every 4th frame, into the group at base 30.
  const bool blackSmoke = dying && g > 169 && simplifiedEffects == 0;
  if (blackSmoke && M(f, 4) == 0) {
    paramX = karaburanX + Real(10);
    paramY = karaburanY - Real(30);
    paramKind = 10;
    paramAngle = Real(-1.7791) - Real(0.01) * Real(M(h, 160));
    paramSpeed = Real(3.4) + drift;
    SpawnSmokeCloud(30, 15);
  }
  // Clouds keep updating on frames without a spawn. The second group only updates while black
  // smoke is on, so its clouds stop moving if that condition drops.
  UpdateSmokeClouds(0, 15);
  if (blackSmoke) UpdateSmokeClouds(30, 15);
}

void RunKaraburanDeath() {
  // Advances one step per call. g is incremented last, so the first call sees g == 0 and runs
  // StartDeath.
  int& g = bossCounters[DeathCounter];
  const int owner = CreditedSide(Core);
  if (g == 0) StartDeath();
  if (g == 1) {
    // g == 1 gives a stationary boom (speed 0, count 1) and clears bossFightActive.
    Boom(karaburanX + Real(200), karaburanY, Real(-0.2199), Real(0), 0, owner, 1, 1);
    bossFightActive = 0;
  }
  if (g == 3) Boom(karaburanX + Real(189), karaburanY - Real(16), -PiDiv(3), Real(1), 1, owner, 1, 1);
  if (g == 4) Boom(karaburanX + Real(75), karaburanY + Real(94), -PiDiv(3), Real(1), 0, owner, 1, 1);
  // Steps 1 to 13 cover every step in kDeathSet, whose last entries are at 13.
  if (1 <= g && g <= 13) {
    paramCount = 0;
    RunScriptedExplosionsAt(g, Core, kDeathSet, CountOf(kDeathSet), karaburanX + Real(135), karaburanY + Real(25));
  }
  // The wreck's animation counter.
  int& wreck = bossAttackTimers[MortarTimer];
  // At 40 or below, the counter runs down to 0 and stays there. Between 41 and 204 it climbs until
  // it reaches 205.
  if (wreck <= 40) {
    if (wreck > 0) wreck -= 1;
  } else if (wreck < 205) {
    wreck += 1;
  }
  // At g 50 the counter is forced to 0, so it then stays at 0 for the rest of the sequence. For
  // example, 100 at g 1 climbs to 149 by g 50 and then drops to 0.
  if (g == 50) wreck = 0;
  PlayDeathSounds(g);
  // Over g 31 to 299: hash 1 fires every 4th step (kind 2), hash 2 every 7th from 42 (kind 0), and
  // hash 3 every 38th from 76, that is 76, 114, 152, 190, 228 and 266 (kind 4).
  if (31 <= g && g <= 299) {
    if (g % 4 == 0) HashBoom(HashOne(g), 2);
    if (g >= 42 && g % 7 == 0) HashBoom(HashTwo(g), 0);
    if (g >= 76 && g % 38 == 0) HashBoom(HashThree(g), 4);
  }
  RunBossDeathCues(g);
  RunKaraburanDamageSmoke();
  g += 1;
}

void RunKaraburanFinalExplosions() {
  // b is expected to run from 1000 upward, since every event below is keyed to values from 1000 to
  // 1032.
  int& b = bossEndCounter;
  // The wreck drifts one pixel right per call, and every centre below follows it.
  karaburanX += Real(1);
  paramCounterIndex = BossEndCounterIndex;
  currentSlot = Core;
  paramCentreX = karaburanX + Real(95);
  paramCentreY = karaburanY + Real(14);
  RunBossDeathExplosions();
  if (b == 1000) {
    PlayEnemySound(20);
    // The b == 1000 step adds a long heavy shake with slow motion, a white overlay and flash, and
    // 5 to runTally.
    heavyShakeTimer = 60;
    heavyShakeSlowMotion = 2;
    whiteOverlayTimer = 55;
    whiteFlashTimer = 20;
    runTally += 5;
  }
  // Debris stays suppressed through b 1016 and is allowed from 1017 on.
  debrisSuppressed = b <= 1016 ? 1 : 0;
  // Recomputed after RunBossDeathExplosions, so FinalRing's singles use karaburanX + 95 whatever
  // that call leaves in paramCentreX.
  paramCentreX = karaburanX + Real(95);
  FinalRing(b);
  b += 1;
}

// ---- Drawing ----

// A layer's cell (x0, y0)-(x1, y1) on its sheet and its offset (dx, dy) from
// the point it is drawn from.
struct LayerCell {
  int dx, dy, x0, y0, x1, y1;
};

// Karaburan's hull, armour, turret, cannon, arm, gun, burner and highlight
// layers, whose cells and offsets the drawing rules leave to the sprite
// sheets: guessed, and to be checked against the image sheets when these are
// at hand.
struct KaraburanLayerCells {
  LayerCell hull;         // sheets 40 and 55, from the centre (the body's top-left)
  LayerCell bareHull;     // sheet 57, from the body's top-left
  LayerCell lowerArmour;  // sheet 42, from its row's position
  LayerCell upperArmour;  // sheet 42, from its row's position
  LayerCell cannon;       // sheet 46, from the centre before lift and recoil
  LayerCell turret;       // sheet 44, from the turret row's position
  LayerCell armBase;      // sheet 46, from the centre, turned by the reach
  LayerCell armFist;      // sheet 46, from the centre, turned by the arm's angle
  LayerCell gun;          // sheet 46, from the centre; three copies (10, 7) apart
  LayerCell burner;       // texture 17, from the centre; a step further 6 right
  LayerCell highlight;    // texture 11, from the centre; cell n of five by two
};
// Initialised in the field order of KaraburanLayerCells, so a row must move with its field.
constexpr KaraburanLayerCells kUncheckedLayerCells = {
    {-286, -94, 0, 0, 612, 240},   {0, 60, 0, 0, 612, 200},     {0, 0, 0, 200, 580, 400},   {0, 0, 0, 0, 580, 200},
    {-157, -145, 0, 0, 230, 56},   {-270, -40, 0, 0, 470, 130}, {34, -72, 0, 60, 180, 120}, {34, -72, 0, 120, 180, 170},
    {-145, -63, 0, 170, 120, 194}, {300, -20, 0, 0, 64, 64},    {-64, -48, 0, 0, 129, 97},
};

KaraburanRock KaraburanRocking() {
  // Holds three offsets: h (horizontal), v (vertical) and bob (used by the front gun).
  KaraburanRock r = {0, 0, 0};
  const int t = setPieceTimer;
  // Once the tracks move, v follows framePhase8 / 3 from 1 downward.
  if (karaburanTrackStep > 0) r.v = 1 - framePhase8 / 3;
  // Past track step 8, all three offsets come from framePhase12 instead. bob runs 0,0,0,1,1,1 then
  // 3,2,2,2,1,1.
  if (karaburanTrackStep > 8) {
    r.h = framePhase12 / 6;
    r.v = framePhase12 / 4;
    r.bob = framePhase12 < 6 ? framePhase12 / 3 : (12 - framePhase12) / 3 + 1;
  }
  // Before timer 850 the body sits 8 lower plus a framePhase6 wobble. Between 850 and 873 the
  // shift ramps down: t = 862 takes 4 off v and 3 off bob.
  if (t < 850) {
    r.bob -= 6;
    r.v = r.v - 8 - framePhase6 / 3;
  } else if (t < 874) {
    r.v -= (874 - t) * 8 / 24;
    r.bob -= (874 - t) * 6 / 24;
  }
  if (t < 880) r.v -= framePhase10 / 5;
  return r;
}

// The cell of layer l at (x, y) with the flash.
void DrawLayer(int x, int y, KitImageHandle sheet, int flash, const LayerCell& l) {
  DrawSpriteRectFlash(x, y, sheet, flash, l.x0, l.y0, l.x1, l.y1);
}

void DrawKaraburan() {
  const int t = setPieceTimer;
  const KaraburanRock rock = KaraburanRocking();
  const Real sx = karaburanX - cameraX;
  const Real sy = karaburanY - cameraY;
  const KaraburanLayerCells& layer = kUncheckedLayerCells;
  // bx and by already include the rocking, so every layer placed from them moves with it.
  const int bx = ToInt(sx) + layer.hull.dx + rock.h;  // top-left of the body's sheets
  const int by = ToInt(sy) + layer.hull.dy + rock.v;

  // Tread prints.
  if (minimalEffects == 0 && t >= 880) {
    for (int r = 0; r < TreadPrintRows; ++r) {
      for (int i = 0; i < TreadPrintsPerRow; ++i) {
        if (treadPrint.active[r][i] == 0) continue;
        const Real px = treadPrint.x[r][i] - cameraX;
        if (px <= Real(-45)) {
          treadPrint.active[r][i] = 0;
          continue;
        }
        DrawSpriteRect(ToInt(px), ToInt(treadPrint.y[r][i] - cameraY), stageSpriteImages[52], 532, 128, 577, 161);
      }
    }
  }
  // Shadow.
  if (minimalEffects == 0) {
    const KitImageHandle shadow = stageSpriteImages[52];
    DrawSpriteRect(bx - 110, by + 60, shadow, 0, 0, 110, 127);
    DrawSpriteRect(bx + 460, by + 200, shadow, 384, 127, 531, 150);
    DrawSpriteRect(bx + 370, by + 110, shadow, 145, 127, 383, 212);
    DrawSpriteRect(bx - 40, by + 150, shadow, 0, 127, 144, 198);
    DrawSpriteRect(bx, by + 60, shadow, 0, 0, 612, 127);
  }
  // Tracks.
  const int half = ModTrunc(karaburanTrackStep, 6) >= 3 ? 1 : 0;
  const int cell = ModTrunc(karaburanTrackStep, 3);
  const KitImageHandle track = Sheet(half != 0 ? 50 : 48, Core);
  const int tx = ToInt(sx) - 279;
  const int ty = ToInt(sy) - 40 + rock.v;
  for (int j = 0; j < 4; ++j) {
    DrawSpriteRectFlash(tx + 150 * j, ty, track, FlashOf(Core), 150 * j, 136 * cell, 150 * j + 150,
                        136 * cell + 136);
  }
  bool flashing = false;
  // Checks every row from Core to Turret inclusive, so any flashing part in between also hides the
  // multiply shade.
  for (int row = Core; row <= Turret; ++row) flashing = flashing || enemy.flashTimer[row] % 2 != 0;
  if (minimalEffects == 0 && !flashing) {
    drawBlendCode = Multiply;
    drawAlpha = 255;
    DrawSpriteRectStretched(Real(tx), Real(ty + 20), stageTextureImages[15], 0, 0, 128, 128, Real(600), Real(110));
  }
  // Hull and armour.
  const bool armourGone = bossPhase >= 1;
  // From phase 1 on, the hull comes from sheet 55 and the bare hull layer is added on top of the
  // armour.
  DrawLayer(bx, by, Sheet(armourGone ? 55 : 40, Core), FlashOf(Core), layer.hull);
  if (enemy.alive[KaraburanLowerArmourRow] > 0) {
    DrawLayer(ToInt(enemy.x[KaraburanLowerArmourRow] - cameraX),
              ToInt(enemy.y[KaraburanLowerArmourRow] - cameraY) + rock.v, Sheet(42, KaraburanLowerArmourRow),
              FlashOf(KaraburanLowerArmourRow), layer.lowerArmour);
  }
  if (enemy.alive[KaraburanUpperArmourRow] > 0) {
    DrawLayer(ToInt(enemy.x[KaraburanUpperArmourRow] - cameraX),
              ToInt(enemy.y[KaraburanUpperArmourRow] - cameraY) + rock.v, Sheet(42, KaraburanUpperArmourRow),
              FlashOf(KaraburanUpperArmourRow), layer.upperArmour);
  }
  if (armourGone)
    DrawLayer(bx + layer.bareHull.dx, by + layer.bareHull.dy, Sheet(57, Core), FlashOf(Core), layer.bareHull);
  // Turret and cannon.
  const int t8 = bossAttackTimers[CannonTimer];
  const bool turretShown = enemy.alive[Turret] > 0 || enemy.alive[KaraburanTurretMountRow] > 0;
  const int lift = KaraburanCannonLift(t8);
  const Real g = KaraburanBarrelExtension(t8, Real(0.02857));
  Real recoil = Real(0);
  const int length = bossAttackTimers[RecoilLengthTimer];
  // The recoil is a parabola over the length's frames after 1000. With length 20, t8 = 1000 gives
  // u = -10 and recoil 0, and t8 = 1010 gives the peak of 6.
  if (t8 >= 1000 && t8 < 1000 + length && length > 0) {
    const Real u = Real(t8 - 1000) - Real(length) / Real(2);
    recoil = Real(6) - Real(6) * u * u / (Real(length) * Real(length) / Real(4));
  }
  // The barrel extension g pulls the cannon left by 30 * g, recoil pushes it right, and lift
  // raises it.
  const int cannonX = ToInt(sx) + layer.cannon.dx - ToInt(Real(30) * g) + ToInt(recoil);
  const int cannonY = ToInt(sy) + layer.cannon.dy - lift + rock.v;
  // The cannon flashes with the turret while it lives, then with the core.
  const int turretRow = enemy.alive[Turret] > 0 ? Turret : Core;
  DrawLayer(cannonX, cannonY, Sheet(46, turretRow), FlashOf(turretRow), layer.cannon);
  if (turretShown) {
    DrawLayer(ToInt(enemy.x[Turret] - cameraX) + layer.turret.dx,
              ToInt(enemy.y[Turret] - cameraY) + layer.turret.dy + rock.v, Sheet(44, Turret), FlashOf(Turret),
              layer.turret);
  }
  // Arm.
  const int t1 = bossAttackTimers[ArmTimer];
  // The arm is drawn only in phase 0, and only while the upper armour lives or the timer is below
  // 970.
  const bool armMounted = bossPhase == 0 && (enemy.alive[KaraburanUpperArmourRow] > 0 || t < 970);
  if (armMounted) {
    // The reach grows 0.02 per frame to 0.58 at t1 = 29, then holds at 0.6.
    const Real reach = t1 < 30 ? Real(0.02) * Real(t1) : Real(0.6);
    KitSetTextureFilter(KitFilterBilinear);
    drawBlendCode = Alpha;
    drawAlpha = 255;
    const LayerCell& base = layer.armBase;
    const LayerCell& fist = layer.armFist;
    DrawSpriteRotatedFlash(ToInt(sx) + base.dx, ToInt(sy) + base.dy + rock.v, reach, Sheet(46, KaraburanUpperArmourRow),
                           FlashOf(KaraburanUpperArmourRow), base.x0, base.y0, base.x1, base.y1);
    DrawSpriteRotatedFlash(ToInt(sx) + fist.dx, ToInt(sy) + fist.dy + rock.v, karaburanArmAngle - kPi,
                           Sheet(46, KaraburanUpperArmourRow), FlashOf(KaraburanUpperArmourRow), fist.x0, fist.y0,
                           fist.x1, fist.y1);
  }
  // Front gun with its two offset copies.
  if (bossPhase <= 1) {
    drawBlendCode = Alpha;
    drawAlpha = 255;
    const LayerCell& gun = layer.gun;
    const int gx = ToInt(sx) + gun.dx;
    const int gy = ToInt(sy) + gun.dy - rock.bob;
    for (int copy = 0; copy < 3; ++copy) {
      DrawSpriteRotatedFlash(gx + 10 * copy, gy + 7 * copy, karaburanGunAngle - kPi, Sheet(46, Core), FlashOf(Core),
                             gun.x0, gun.y0, gun.x1, gun.y1);
    }
  }
  // Engine burner and exhaust of the later forms.
  const int phaseFrame = bossPhase == 1 ? bossCounters[SecondFormCounter] : bossCounters[ThirdFormCounter];
  // The flame appears from form frame 140 with one 48-pixel stamp per 6 pixels. Frame 165 gives 25
  // * 16 / 50 = 8 stamps, and from 190 on there are 16.
  if ((bossPhase == 1 || bossPhase == 2) && phaseFrame >= 140 && minimalEffects == 0) {
    const int flame = phaseFrame < 190 ? (phaseFrame - 140) * 16 / 50 : 16;
    drawBlendCode = Additive;
    drawAlpha = 255;
    for (int s = 0; s < flame; ++s) {
      const LayerCell& burner = layer.burner;
      DrawSpriteRectStretched(sx + Real(burner.dx + 6 * s), sy + Real(burner.dy), stageTextureImages[17], burner.x0,
                              burner.y0, burner.x1, burner.y1, Real(48), Real(48));
    }
  }
  // Sound and shake are triggered from the draw pass, once, on second-form frame 210.
  if (bossPhase == 1 && phaseFrame == 210) {
    PlayEnemySound(28);
    heavyShakeTimer = 10;
  }
  // Highlights on the core.
  if (bossPhase >= 1 && bossPhase <= 2) {
    // n steps every 4 frames through 0 to 9. Cell column n % 5 and row n / 5 tile the highlight
    // sheet five across and two down.
    const int n = ModTrunc(sceneFrame / 4, 10);
    drawBlendCode = Additive;
    drawAlpha = 255;
    const LayerCell& shine = layer.highlight;
    const int cx = shine.x0 + (shine.x1 - shine.x0) * (n % 5);
    const int cy = shine.y0 + (shine.y1 - shine.y0) * (n / 5);
    DrawSpriteRectBlended(sx + Real(shine.dx), sy + Real(shine.dy), stageTextureImages[11], cx, cy,
                          cx + shine.x1 - shine.x0, cy + shine.y1 - shine.y0);
  }
}
