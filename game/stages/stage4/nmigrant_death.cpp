// N_migrant's explosions: those of a section that falls at a phase change,
// the break-up of that section in the first frames of the next phase, the
// destruction sequence after the main hull (the wreck falls forward under
// scripted and scattered explosions, the rotor fades, the dialogue window
// opens, the screen bursts, the wreck vanishes in a white overlay) and the
// final blast with its rings, which leads into the stage clear.
//
// Explosions are placed at world points (cameraX + a play-field x, a world
// y) and, unless the table says otherwise, carry no items and are credited
// to the side stored in row 10's killer, which this boss never writes.
#include <cstdint>
#include <initializer_list>

#include "game/core/audio.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/shake.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/stage_clear.h"
#include "game/engine/stage_state.h"
#include "game/stages/stage4/nmigrant_parts.h"
#include "kit/kit.h"

namespace {

constexpr int Core = MigrantCoreRow;
constexpr int BossMusicSlot = 3;     // BossStage.ogg
constexpr int FinalBlastSound = 20;  // expl25.ogg

Real WorldX() { return cameraX + enemy.x[Core]; }

// An explosion of the destruction: no items, count 0, credited to row 10's killer.
void Boom(Real x, Real y, int kind, Real angle, Real speed) {
  SpawnExplosionCounted(x, y, kind, 0, angle, speed, CreditedSide(Core), 1);
}

// ---- Phase changes ----

// The section explosions of phases 1 and 2 (owner the side of the last hit).
const CountedExplosion kSectionExplosions[] = {
    {1, 0, 2, -426, -55, PiTimes(-0.2), 3, 0},   {1, 1, 1, -158, -77, PiTimes(-0.3), 0.9, 0},
    {1, 3, 1, -339, -117, PiTimes(0.5), 2.4, 0}, {2, 0, 2, -226, 111, PiTimes(-0.2), 3, 0},
    {2, 2, 1, -94, 163, PiTimes(-0.8), 1, 0},    {2, 0, 1, -130, 200, PiTimes(0.8), 1.4, 0},
};

// The lower body's break-up at phase-1 clock b (the age field), round
// (cameraX + x - 287, y - 45).
const CountedExplosion kLowerBreakUp[] = {
    {0, 0, 0, -150, -86, PiTimes(-10.0 / 9), 0.5, 1},
    {0, 2, 0, 260, -6, -0.3, 1.9, 1},
    {0, 1, 0, -240, -10, -kPi, 1.4, 1},
    {0, 1, 0, 240, -25, PiTimes(-0.1), 1.9, 1},
    {0, 0, 0, 290, 42, PiTimes(-0.125), 1.2, 1},
    {0, 0, 0, -20, 60, PiTimes(0.36), 0.3, 1},
    {0, 1, 0, -200, -156, PiTimes(-0.7), 0.4, 0},
    {1, 0, 1, -122, -100, PiTimes(0.7), 0.3, 0},
    {1, 0, 0, -160, -10, PiTimes(0.7), 0.9, 0},
    {1, 0, 0, 100, 95, PiTimes(0.7), 0.3, 0},
    {1, 2, 0, -5, 58, PiTimes(0.46), 1.1, 0},
    {2, 4, 0, 150, -30, PiTimes(0.2), 0.7, 1},
    {2, 5, 0, 180, 0, PiTimes(0.4), 2.0, 0},
    {2, 4, 0, 150, -30, PiTimes(0.2), 0.7, 1},
    {3, 2, 0, 20, -120, PiTimes(-0.3), 0.9, 1},
    {3, 0, 0, -97, -100, PiTimes(0.7), 1.3, 1},
    {4, 3, 0, -180, -25, PiTimes(-0.7), 1.8, 0},
    {5, 1, 1, -109, 80, PiTimes(0.35), 3.5, 0},
    {6, 5, 0, 77, 90, PiTimes(0.3), 0.7, 1},
    {6, 0, 0, -170, 110, PiTimes(0.86), 0.2, 0},
    {6, 2, 0, 20, -70, PiTimes(-0.3), 0.9, 1},
    {7, 1, 1, 80, -130, PiTimes(-0.4), 1.0, 0},
    {7, 1, 0, -76, -70, PiTimes(-0.54), 1.8, 1},
    {9, 3, 0, -230, -25, PiTimes(-0.7), 0.8, 0},
    {9, 5, 0, 180, 0, PiTimes(0.4), 2.0, 0},
    {11, 0, 0, 40, -10, PiTimes(0.7), 1.3, 1},
    {11, 1, 0, -90, 28, PiTimes(-0.03), 1.1, 0},
    {12, 1, 0, 80, -130, PiTimes(0.4), 1.0, 1},
    {13, 1, 0, 90, 88, PiTimes(0.54), 1.0, 0},
    {14, 5, 0, 177, 50, PiTimes(0.3), 0.7, 1},
    {15, 0, 0, -30, 10, PiTimes(0.7), 1.3, 1},
    {16, 2, 0, -5, 128, PiTimes(0.46), 0.1, 1},
};

// The middle section's pairs above (s = +1) and below (s = -1) the craft at
// phase-2 clock b, round (cameraX + x, y - 26 s), offsets dy x s.
struct PairExplosion {
  int b;  // clock of the upper member; the lower member's is lowerB
  int lowerB;
  int kind, count, dx, dy, noByproducts;
  Real angle;  // x s
  Real speed;
};
const PairExplosion kMiddlePairs[] = {
    {0, 2, 0, 1, -50, -36, 0, PiTimes(-1.0 / 7), 1.5},
    {2, 2, 2, 0, 60, -6, 1, -0.3, 2.3},
    {8, 8, 1, 1, -40, -10, 0, -1, 1.4},
    {4, 4, 1, 0, 40, -25, 1, PiTimes(-0.1), 1.9},
    {6, 6, 0, 0, 90, 42, 1, PiTimes(-0.125), 1.2},
};

// The middle section's break-up round (cameraX + x, y + 70), all with items.
const CountedExplosion kMiddleBreakUp[] = {
    {0, 5, 0, 77, 30, PiTimes(0.3), 0.7, 0},     {1, 0, 0, 40, -10, PiTimes(0.7), 0.3, 0},
    {1, 3, 0, -180, -25, PiTimes(-0.7), 1.3, 0}, {1, 2, 0, -5, 58, PiTimes(0.46), 1.1, 0},
    {1, 0, 0, 219, 72, PiTimes(-0.05), 0.2, 0},  {2, 4, 0, 150, -30, PiTimes(0.2), 0.7, 0},
    {2, 5, 0, 180, 0, PiTimes(0.4), 1.0, 0},     {3, 0, 1, -122, -60, PiTimes(0.7), 0.3, 0},
    {3, 2, 0, 20, -50, PiTimes(-0.3), 0.9, 0},   {4, 0, 0, -30, 10, PiTimes(0.7), 0.3, 0},
    {4, 1, 0, -76, -70, PiTimes(-0.54), 1.8, 0}, {5, 1, 1, -109, 80, PiTimes(0.35), 3.5, 0},
    {6, 0, 0, -60, 80, PiTimes(0.36), 1.0, 0},   {7, 1, 1, 80, -70, PiTimes(-0.4), 1.0, 0},
};

template <int N>
constexpr int Count(const CountedExplosion (&)[N]) {
  return N;
}

void MiddlePairs(int b) {
  const Real x = WorldX();
  for (const int s : {1, -1}) {
    const Real yc = enemy.y[Core] - Real(26 * s);
    for (const PairExplosion& e : kMiddlePairs) {
      if (b != (s == 1 ? e.b : e.lowerB)) continue;
      SpawnExplosionCounted(x + Real(e.dx), yc + Real(e.dy * s), e.kind, e.count, e.angle * Real(s), e.speed,
                            CreditedSide(Core), e.noByproducts);
    }
  }
}

// ---- Destruction ----

// The first frame's pairs at the front (s = +1) and rear (s = -1) of the hull,
// round (cameraX + x + 350 + 290 s, y), offsets dy x s and angles x s.
struct DeathPair {
  int kind, dx, dy;
  Real angle, speed;
};
const DeathPair kDeathPairs[] = {
    {0, -50, -86, PiTimes(-1.0 / 7), 2.5},
    {2, 60, -6, -0.3, 4.9},
    {1, -40, -10, -1, 3.4},
    {1, 40, -25, PiTimes(-0.1), 4.9},
    {0, 90, 42, PiTimes(-0.125), 3.2},
};

void StartDestruction() {
  for (int row = Core; row <= MigrantHullRow; ++row) enemy.flashTimer[row] = 0;
  FreeMigrantTargets();
  enemy.alive[Core] = 0;
  bossCycleCount = bossIntensity = 0;
  bossGauge = 0;
  heavyShakeTimer = 30;
  enemy.speed[Core] = Real(1.8);
  enemy.heading[Core] = bossTargetHeading = Real(1.1);
  bossGaugeTimer = 10000000;
  bossDefeated = 1;
  bossFightActive = 0;
  KitStopSound(music.handle[BossMusicSlot]);
  SetEffectVolume(soundEffect[MigrantBlastSound], 0);
  PlayEnemySound(MigrantBlastSound);
  bulletVanishTimer += 50;
  for (int& t : bossAttackTimers) t = 0;
  RetireMigrantUnits();
  const Real x = WorldX();
  const Real y = enemy.y[Core];
  for (const int s : {1, -1}) {
    const Real cx = x + Real(350 + 290 * s);
    for (const DeathPair& e : kDeathPairs)
      Boom(cx + Real(e.dx), y + Real(e.dy * s), e.kind, e.angle * Real(s), e.speed);
  }
  Boom(x + Real(246), y + Real(22), 1, PiTimes(-1.0 / 6), Real(3.6));
}

// Script A round (cameraX + x + 385, y) and script B round (cameraX + x + 185, y).
const CountedExplosion kScriptA[] = {
    {1, 1, 0, -90, 28, PiTimes(-0.03), 1.1, 1},  {2, 4, 0, 150, -30, PiTimes(0.2), 0.7, 1},
    {3, 0, 0, -97, -100, PiTimes(0.7), 1.3, 1},  {5, 0, 0, 40, -10, PiTimes(0.7), 1.3, 1},
    {6, 0, 0, -170, 150, PiTimes(0.36), 1.0, 1}, {6, 2, 0, 20, -120, PiTimes(-0.3), 0.9, 1},
    {6, 5, 0, 77, 90, PiTimes(0.3), 0.7, 1},     {8, 0, 0, -30, 10, PiTimes(0.7), 1.3, 1},
    {8, 2, 0, -5, 158, PiTimes(0.46), 1.1, 1},   {9, 3, 0, -180, -25, PiTimes(-0.7), 0.8, 1},
    {9, 1, 0, 80, -130, PiTimes(0.4), 1.0, 1},   {10, 5, 0, 150, 0, PiTimes(0.4), 2.0, 1},
    {13, 1, 0, 90, 88, PiTimes(0.54), 1.0, 1},
};
const CountedExplosion kScriptB[] = {
    {1, 4, 0, -60, -160, PiTimes(0.67), 2.0, 1}, {2, 0, 0, -17, -10, PiTimes(0.78), 1.4, 1},
    {3, 1, 0, 30, 138, PiTimes(0.54), 2.0, 1},   {4, 1, 0, 30, 50, PiTimes(0.3), 4.0, 1},
    {5, 2, 0, -5, 108, PiTimes(0.36), 2.8, 1},   {6, 2, 0, 61, 36, PiTimes(0.16), 1.6, 1},
    {7, 1, 0, 50, -120, PiTimes(-0.2), 4.5, 1},  {8, 5, 0, 137, 20, PiTimes(0.3), 2.7, 1},
};

int M(int a, int b) { return ModTrunc(a, b); }
int Mul(int a, int b) { return WrapMul(a, b); }

// The scattered explosions of frames 31 to 299, at points hashed from the
// frame counters, the scores and the boss clock.
void ScatteredExplosions(int d) {
  const int f = sceneFrame, m = topMultiplier, s = scoreSeed, c = bossCounters[MigrantClock];
  const Real x = WorldX();
  const Real y = enemy.y[Core];
  if (d > 30 && d % 4 == 0) {
    const int h1 = M(WrapAdd(WrapAdd(Mul(M(f, 277), M(f, 143)), Mul(M(c, 38), M(m, 345))),
                             WrapAdd(Mul(M(m, 72), M(s, 38)), Mul(M(f, 35), c))),
                     480);
    const int h2 = M(WrapAdd(Mul(M(f, 217), M(f, 25)), Mul(M(m, 45), M(s, 52))), 240);
    Boom(x + Real(90 + h1), y - Real(120) + Real(h2), 2, kPi - Real(0.00281) * Real(h2 - 120), Real(3.8));
  }
  if (d > 40 && d % 7 == 0) {
    const int h3 = M(WrapAdd(WrapAdd(Mul(M(f, 426), M(f, 125)), Mul(M(c, 36), M(m, 465))),
                             WrapAdd(Mul(M(m, 78), M(s, 76)), Mul(M(f, 12), c))),
                     480);
    const int h4 = M(WrapAdd(Mul(M(f, 66), M(f, 13)), Mul(M(m, 800), M(s, 87))), 200);
    Boom(x + Real(90 + h3), y - Real(100) + Real(h4), 0, kPi - Real(0.00281) * Real(h4 - 100), Real(3.8));
  }
  if (d > 66 && d % 38 == 0) {
    const int h5 = M(WrapAdd(WrapAdd(Mul(M(f, 713), M(f, 26)), Mul(M(s, 4631), M(m, 16))),
                             WrapAdd(Mul(M(c, 17), M(m, 417)), Mul(M(f, 35), c))),
                     480);
    const int h6 = M(WrapAdd(Mul(M(f, 71), M(f, 61)), Mul(M(m, 1240), M(s, 87))), 170);
    Boom(x + Real(100 + h5), y - Real(85) + Real(h6), 4, kPi - Real(0.00281) * Real(h6 - 85), Real(4.9));
  }
}

}  // namespace

void RunMigrantSectionExplosions(int newPhase, int killerSide) {
  const Real x = WorldX();
  const Real y = enemy.y[Core];
  for (const CountedExplosion& e : kSectionExplosions) {
    if (e.age != newPhase) continue;
    SpawnExplosionCounted(x + e.dx, y + e.dy, e.kind, e.count, e.angle, e.speed, killerSide, e.noByproducts);
  }
}

void RunMigrantBreakUp(int phase, int b) {
  const Real x = WorldX();
  const Real y = enemy.y[Core];
  if (phase == 1) {
    if (b == 0) {
      PlayEnemySound(MigrantBlastSound);
      heavyShakeTimer = 20;
    }
    RunCountedScriptAt(b, Core, kLowerBreakUp, Count(kLowerBreakUp), x - Real(287), y - Real(45));
    return;
  }
  MiddlePairs(b);
  if (b == 0) {
    PlayEnemySound(MigrantBlastSound);
    heavyShakeTimer = 30;
  }
  RunCountedScriptAt(b, Core, kMiddleBreakUp, Count(kMiddleBreakUp), x, y + Real(70));
}

void RunMigrantDeath() {
  int& d = bossCounters[MigrantDeathClock];
  if (d == 0) StartDestruction();
  if (60 < d && d < 92) enemy.speed[Core] += Real(0.0333);
  const Real x = WorldX();
  const Real y = enemy.y[Core];
  RunCountedScriptAt(d, Core, kScriptA, Count(kScriptA), x + Real(385), y);
  RunCountedScriptAt(d, Core, kScriptB, Count(kScriptB), x + Real(185), y);
  // Script B runs on frames 1 to 8, where nothing below has a cue.
  if (d < 1 || d > 8) {
    if (180 < d && d <= 281) SetEffectVolume(soundEffect[MigrantRotorSound], (30 * (180 - d)) / 101);
    if (d == 281) KitStopSound(soundEffect[MigrantRotorSound]);
    if (240 < d && d < 290) enemy.y[Core] += Real(d - 240) * Real(0.02);
    ScatteredExplosions(d < 300 ? d : 0);
    RunBossDeathCues(d);  // the rumble, the dialogue, the burst, the final blast's counter, the stage clear
  }
  d += 1;
}

void RunMigrantFinalExplosions() {
  int& e = bossEndCounter;
  enemy.x[Core] += Real(1);
  const Real x = WorldX();
  const Real y = enemy.y[Core];
  if (e == 1000) {
    PlayEnemySound(FinalBlastSound);
    heavyShakeTimer = 60;
    heavyShakeSlowMotion = 2;
    whiteOverlayTimer = 67;
    whiteFlashTimer = 20;
    runTally += 1;
  }
  const int j = (e - 1011) / 3;
  if (e >= 1011 && (e - 1011) % 3 == 0 && j <= 5) {
    const Real a = PiTimes(0.2) * Real(j) - PiTimes(0.48);
    const Real speed = Real(1.2) + Real(0.5) * Real(j < 5 - j ? j : 5 - j);
    for (const int left : {405, 205}) {
      Boom(x + Real(left) + Real(170) * Cos(a) + Real(50), y + Real(30) + Real(120) * Sin(a), 8 - j % 2, a, speed);
    }
    migrantBlastCentreX = x + Real(205);
    migrantBlastCentreY = y;
  }
  const Real P = migrantBlastCentreX;
  const Real Q = migrantBlastCentreY;
  const int i = (e - 1015) / 3;
  if (e >= 1015 && (e - 1015) % 3 == 0 && i <= 3) {
    const Real a = PiTimes(0.2) * Real(i) + PiTimes(0.56);
    Boom(P + Real(170) * Cos(a) + Real(20), Q + Real(150) * Sin(a) + Real(20), 7 + i % 2, a, Real(1.4));
  }
  if (1018 <= e && e < 1034 && e % 2 == 0) {
    const int n = (e - 1018) / 2;
    Boom(P + Real(50) * Cos(PiTimes(0.33) - PiTimes(0.14444) * Real(n)) + Real(90), Q - Real(80) + Real(40 * (5 - n)),
         1 - n % 2, PiTimes(1.2) - Real(n) * kTwoPi / Real(3), Real(1.8) + Real(0.15) * Real(n) - Real(n % 2));
  }
  currentSlot = Core;
  paramCounterIndex = BossEndCounterIndex;
  paramCentreX = x + Real(250);
  paramCentreY = y;
  migrantBlastCentreX = paramCentreX;
  migrantBlastCentreY = paramCentreY;
  RunBossDeathExplosions();
  e += 1;
}
