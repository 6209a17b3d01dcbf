// JetBlower's explosions and its end: the explosions of a phase ended by
// damage, the entries of phases 1 and 2 with their scripts, the death
// sequence (the wreck turns away under scripted, blasting and scattered
// explosions while its engines die, the dialogue window opens, the screen
// bursts) and the final explosion, whose plumes stand over the field until
// the stage clear begins.
//
// Explosions are placed in world coordinates at (X, Y) = (cameraX + x, y)
// plus their offsets; the decorative ones are credited to the side stored as
// the nose's killer (nobody when that is not a side).
#include <cstdint>
#include <iterator>

#include "game/core/audio.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/shake.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/lock_on.h"
#include "game/engine/stage_clear.h"
#include "game/engine/stage_state.h"
#include "game/stages/stage3/jetblower_parts.h"
#include "kit/kit.h"

namespace {

constexpr int Core = JetBlowerCoreRow;
constexpr int BossMusicSlot = 3;      // BossStage.ogg
constexpr int FinalBlastSound = 20;   // expl25.ogg
constexpr int DyingEngineSound = 36;  // engine10.ogg
constexpr int DeathCueDelay = 40;  // burst, final explosion and stage clear come 40 frames later than the common cues
constexpr int DecorCount = 0;      // the paramCount of the decorative explosions

Real WorldX() { return cameraX + enemy.x[Core]; }

// A decorative explosion at (X + dx, Y + dy): paramCount 0, the nose's
// stored killer.
void Boom(Real dx, Real dy, int kind, Real angle, Real speed, int noByproducts = 1) {
  SpawnExplosionCounted(WorldX() + dx, enemy.y[Core] + dy, kind, 0, angle, speed, CreditedSide(Core), noByproducts);
}

// A script: the entries whose step is the clock, at the base point.
void RunScript(const ScriptedExplosion* list, int count, int clock, Real baseX, Real baseY) {
  RunCountedExplosionsAt(clock, Core, list, count, baseX, baseY, Real(0), DecorCount);
}

// ---- Phase entries ----

// The two groups of five of an entry (phase 1, 2, or 3 for the death): in
// phases 1 and 2 the third and fifth leave byproducts.
void EntryGroups(int phase) {
  const bool first = phase == 1;
  const int by = phase <= 2 ? 0 : 1;
  for (int i = 0; i < 2; ++i) {
    const Real gx = Real(first ? -341 + 332 * i : -266 + 349 * i);
    const Real gy = Real(first ? 63 - 150 * i : 77 - 163 * i);
    Boom(gx + Real(90), gy + Real(90), 0, -PiTimes(1.0 / 7), Real(1.5));
    Boom(gx + Real(160), gy + Real(first ? 56 : 46), 2, Real(0), Real(1.9));
    Boom(gx + Real(250), gy + Real(150), 3, Real(2), Real(1.5), by);
    Boom(gx + Real(200), gy + Real(95), 1, PiTimes(-0.1), Real(4.9));
    Boom(gx + Real(190), gy + Real(92), 4, PiTimes(0.125), Real(3.2), by);
  }
}

// Phase 1's knock-back explosions by its clock a, round (X + 58, Y + 140).
const ScriptedExplosion kPhase1Script[] = {
    {1, 1, -90, 28, PiTimes(-0.03), 1.1, 1}, {2, 4, 150, -30, PiTimes(0.2), 0.7, 1},
    {3, 0, -97, -100, PiTimes(0.7), 1.3, 1}, {4, 1, 30, 50, PiTimes(0.3), 4.0, 1},
    {5, 0, 40, -10, PiTimes(0.7), 1.3, 1},   {6, 0, -170, 150, PiTimes(0.36), 1.0, 1},
    {6, 5, 277, 90, PiTimes(0.3), 0.7, 1},   {8, 0, -30, 10, PiTimes(0.7), 1.3, 1},
    {8, 2, -5, 158, PiTimes(0.46), 1.1, 1},  {9, 3, -180, -25, PiTimes(-0.7), 0.8, 1},
    {9, 1, 80, -130, PiTimes(0.4), 1.0, 1},  {10, 5, 180, 0, PiTimes(0.4), 2.0, 1},
    {13, 1, 90, 88, PiTimes(0.54), 1.0, 1},
};

// Phase 2's entry script by its clock b, round (X, Y).
const ScriptedExplosion kPhase2Script[] = {
    {1, 4, -100, -80, PiTimes(0.67), 2.0, 1}, {2, 0, -170, -10, PiTimes(0.78), 1.4, 1},
    {3, 1, 80, 98, PiTimes(0.54), 2.0, 1},    {5, 2, -5, 68, PiTimes(0.36), 2.8, 1},
    {5, 0, 40, -10, Real(-2.2), 1.3, 1},      {6, 2, 121, 36, PiTimes(0.16), 1.6, 1},
    {7, 1, 50, -60, PiTimes(-0.2), 4.5, 1},   {8, 5, 277, 20, PiTimes(0.3), 2.7, 1},
    {9, 0, 140, 25, PiTimes(-0.4), 0.8, 1},
};

// ---- Death ----

// The death's script by its clock d, round (X, Y).
const ScriptedExplosion kDeathScript[] = {
    {1, 1, -150, 28, PiTimes(-0.03), 1.1, 1}, {1, 4, -80, -20, PiTimes(0.67), 2.0, 1},
    {2, 4, 250, -30, PiTimes(0.2), 0.7, 1},   {2, 0, -27, -10, PiTimes(0.78), 1.4, 1},
    {3, 0, -157, -20, PiTimes(0.7), 1.3, 1},  {3, 1, 30, 138, PiTimes(0.54), 2.0, 1},
    {4, 1, 50, 50, PiTimes(0.3), 4.0, 1},     {5, 0, 40, -10, PiTimes(0.7), 1.3, 1},
    {5, 2, -5, 108, PiTimes(0.36), 2.8, 1},   {6, 0, -200, 150, PiTimes(0.36), 1.0, 1},
    {6, 2, 20, -60, PiTimes(-0.3), 0.9, 1},   {6, 5, 277, 90, PiTimes(0.3), 0.7, 1},
    {6, 2, 61, 36, PiTimes(0.16), 1.6, 1},    {7, 1, -230, 40, PiTimes(-0.2), 4.5, 1},
    {8, 0, -70, 10, PiTimes(0.7), 1.3, 1},    {8, 2, -5, 158, PiTimes(0.46), 1.1, 1},
    {8, 5, 177, 20, PiTimes(0.3), 2.7, 1},    {9, 3, -280, -25, PiTimes(-0.7), 0.8, 1},
    {9, 1, 170, -60, PiTimes(0.4), 1.0, 1},   {10, 5, 220, 0, PiTimes(0.4), 2.0, 1},
    {13, 1, 130, 88, PiTimes(0.54), 1.0, 1},
};

// The three blasts over the wreck: by the frame within the blast (d - 80k),
// round Q_k.
const ScriptedExplosion kBlastScript[] = {
    {0, 1, 20, 30, PiTimes(0.3), 1.0, 1},    {0, 0, 10, -4, PiTimes(-0.1), 1.4, 1},
    {0, 2, 5, -30, PiTimes(-0.25), 0.7, 1},  {0, 0, -5, 68, PiTimes(0.66), 1.8, 1},
    {1, 5, 47, 5, PiTimes(0.1), 1.2, 1},     {1, 0, -50, -20, PiTimes(-0.75), 1.2, 1},
    {1, 5, 27, 42, PiTimes(0.45), 0.7, 1},   {2, 1, -66, -60, PiTimes(-0.8), 1.5, 1},
    {2, 0, -90, -15, PiTimes(0.9), 1.7, 1},  {2, 0, -30, 14, PiTimes(0.6), 1.7, 1},
    {3, 1, -56, -60, PiTimes(0.75), 1.2, 1},
};

void StartDeath() {
  enemy.flashTimer[Core] = 0;
  enemy.alive[Core] = 0;
  bossCycleCount = bossIntensity = 0;
  bossGauge = 0;
  heavyShakeTimer = 30;
  for (int row = Core; row <= Core + 2; ++row) FreeTarget(row);
  bossGaugeTimer = 10000000;
  bossDefeated = 1;
  bossFightActive = 0;
  enemy.heading[Core] = bossTargetHeading = Atan2(Real(300) - enemy.y[Core], Real(345) - enemy.x[Core]);
  enemy.speed[Core] = Real(0);
  KitStopSound(music.handle[BossMusicSlot]);
  PlayEnemySound(JetBlowerBlastSound);
  for (int t = TimerA; t <= VolleyClock; ++t) bossAttackTimers[t] = 0;
  bossAttackTimers[RackTimer] = bossAttackTimers[BellyTimer] = 0;
  bulletVanishTimer += 50;
  for (int i = 0; i < 2; ++i) {
    const Real bx = Real(-344 + 644 * i);
    const Real by = Real(194 - 335 * i);
    Boom(bx + Real(30 - 60 * i), by - Real(6), 3, Real(-2.54), Real(1.9));
    Boom(bx + Real(90 - 180 * i), by + Real(32), 0, Real(-2.34), Real(1.2));
  }
  EntryGroups(3);
  Boom(Real(96), Real(22), 1, PiTimes(-1.0 / 6), Real(3.6));
}

// A value 0..n-1 for the scattered explosions: a reproducible mix of the
// frame counters, the scores and the wreck's position.
int Scatter(int salt, int n) {
  const auto u = [](int v) { return static_cast<uint32_t>(v); };
  uint32_t h = u(sceneFrame) * 7919u + u(bossCounters[Phase0Clock]) * 104729u + u(bossCounters[4]) * 1299709u +
               u(topMultiplier) * 15485863u + u(scoreSeed) * 2038074743u + u(salt) * 86028121u;
  h += u(TruncInt(enemy.x[Core])) * 179424673u + u(TruncInt(enemy.y[Core])) * 32452843u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return static_cast<int>(h % static_cast<uint32_t>(n));
}

// One scattered explosion: r1 in -half..half - 1, r2 in 0..depth - 1.
void ScatteredBoom(int salt, int kind, int half, int top, int depth, Real speed) {
  const int r1 = Scatter(salt, 2 * half) - half;
  const int r2 = Scatter(salt + 1, depth);
  Boom(Real(r1), Real(top + r2 - r1 / 2), kind, Real(-2.34), speed);
}

void DeathExplosions(int d) {
  RunScript(kDeathScript, static_cast<int>(std::size(kDeathScript)), d, WorldX(), enemy.y[Core]);
  for (int k = 0; k < 3; ++k) {
    const int step = d - 80 - 80 * k;
    if (step < 0 || step > 3) continue;
    if (step == 0) {
      heavyShakeTimer = 30;
      whiteOverlayTimer = 10;
    }
    const Real qx = WorldX() + Real(k == 2 ? 0 : -212 + 400 * k);
    const Real qy = enemy.y[Core] + Real(k == 2 ? 0 : 130 - 200 * k);
    RunScript(kBlastScript, static_cast<int>(std::size(kBlastScript)), step, qx, qy);
  }
  if (d >= 340) return;
  if (d > 30 && d % 4 == 0) ScatteredBoom(0, 2, 400, -120, 320, Real(2.6));
  if (d > 40 && d % 6 == 0) ScatteredBoom(2, 3, 400, -100, 280, Real(2));
  if (d > 66 && d % 20 == 0) ScatteredBoom(4, 4, 320, -90, 240, Real(3.5));
}

// The engines die: the whine of engine10 fading in and out, the pods' blasts
// and the hum of engine13 fading out.
void DeathSounds(int d) {
  if (25 <= d && d <= 69) SetEffectVolume(soundEffect[DyingEngineSound], (d - 70) * 14 / 45);
  if (d == 25) PlayEnemySound(DyingEngineSound);
  if (d == 80 || d == 160 || d == 240) {
    SetEffectVolume(soundEffect[JetBlowerBlastSound], -6);
    PlayEnemySound(JetBlowerBlastSound);
  }
  if (241 <= d && d <= 321) SetEffectVolume(soundEffect[JetBlowerHumSound], (240 - d) * 10 / 81);
  if (d == 351) KitStopSound(soundEffect[JetBlowerHumSound]);
}

// ---- The final explosion ----

// The end's script by e, round (X, Y) (from 1000) and round Q = (X - 35,
// Y - 50) (from 1009).
const ScriptedExplosion kEndScript[] = {
    {1000, 1, -340, 197, -2.34, 1.8, 1}, {1000, 0, -550, 323, -2.5, 1.2, 1}, {1000, 0, 347, -136, -2.12, 1.2, 1},
    {1001, 0, -411, 261, -2.42, 1.4, 1}, {1001, 1, 217, -100, -2.2, 0.4, 1}, {1003, 3, -410, 218, -2.34, 2.1, 1},
    {1006, 1, -282, 91, -2.42, 1.4, 1},
};
const ScriptedExplosion kEndScriptQ[] = {
    {1009, 5, 277, 90, PiTimes(0.3), 0.7, 1},
    {1012, 1, 170, -60, PiTimes(0.4), 1.0, 1},
    {1013, 2, -5, 158, PiTimes(0.46), 1.1, 1},
    {1014, 0, -107, -20, PiTimes(0.7), 1.3, 1},
    {1014, 4, 250, -30, PiTimes(0.2), 0.7, 1},
    {1014, 0, -70, 10, PiTimes(0.7), 1.3, 1},
    {1016, 0, 40, -10, PiTimes(0.7), 1.3, 1},
    {1016, 1, -150, 48, PiTimes(0.9), 1.1, 1},
    {1016, 2, 61, 36, PiTimes(0.16), 1.6, 1},
    {1017, 1, -230, 40, PiTimes(-0.2), 4.5, 1},
    {1018, 0, -180, 150, PiTimes(0.36), 1.0, 1},
    {1018, 1, 130, 88, PiTimes(0.54), 1.0, 1},
    {1018, 1, 20, 8, -2.31, 1.0, 1},
    {1019, 5, 220, 0, PiTimes(0.4), 2.0, 1},
    {1019, 0, -27, -10, PiTimes(0.78), 1.4, 1},
    {1020, 2, 20, -60, PiTimes(-0.3), 0.9, 1},
    {1021, 3, -180, 45, PiTimes(-0.7), 0.8, 1},
    {1021, 1, 50, 50, PiTimes(0.3), 0.9, 1},
    {1021, 2, -5, 108, PiTimes(0.36), 2.8, 1},
    {1022, 4, -80, -20, PiTimes(0.67), 2.0, 1},
    {1025, 5, 177, 20, PiTimes(0.3), 2.7, 1},
};

void EndExplosions(int e) {
  const Real qx = WorldX() - Real(35);
  const Real qy = enemy.y[Core] - Real(50);
  RunScript(kEndScript, static_cast<int>(std::size(kEndScript)), e, WorldX(), enemy.y[Core]);
  RunScript(kEndScriptQ, static_cast<int>(std::size(kEndScriptQ)), e, qx, qy);
  if (e == 1011) RunFinalExplosionRing(Core, qx, qy);
  if (1018 <= e && e <= 1032 && e % 2 == 0) {
    const int k = (e - 1018) / 2;
    const Real a = PiTimes(0.33) - PiTimes(13.0 / 90) * Real(k);
    Boom(Real(-35) + Real(10 * (12 - k)) * Cos(a), Real(-50 + 20 * (5 - k)), 1,
         PiTimes(0.22) - PiTimes(4.0 / 9) * Real(k), Real(2.6) - Real(0.2) * Real(k));
  }
}

}  // namespace

void RunJetBlowerPhaseEndExplosions(int owner) {
  struct Blast {
    int dx, dy, kind;
    Real angle, speed;
  };
  static constexpr Blast kBlasts[] = {
      {-119, 75, 0, -2.43, 2.0}, {-16, 151, 2, -2.33, 1.0}, {22, -23, 3, -2.23, 2.4}, {86, 32, 3, -2.0, 2.4}};
  for (const Blast& b : kBlasts) {
    SpawnExplosionCounted(WorldX() + Real(b.dx), enemy.y[Core] + Real(b.dy), b.kind, 1, b.angle, b.speed, owner, 0);
  }
}

void RunJetBlowerPhaseExplosions(int phase, int clock) {
  if (clock == 0) {
    EntryGroups(phase);
    if (phase == 1) Boom(Real(-26), Real(5), 3, Real(-2.34), Real(1.1), 0);
    if (phase == 2) Boom(Real(0), Real(0), 1, Real(-2.34), Real(1.1), 0);
    return;
  }
  if (phase == 1) {
    RunScript(kPhase1Script, static_cast<int>(std::size(kPhase1Script)), clock, WorldX() + Real(58),
              enemy.y[Core] + Real(140));
  } else {
    RunScript(kPhase2Script, static_cast<int>(std::size(kPhase2Script)), clock, WorldX(), enemy.y[Core]);
  }
}

void RunJetBlowerDeath() {
  int& d = bossCounters[JetBlowerDeathClock];
  if (d == 0) StartDeath();
  if (41 <= d && d <= 71) enemy.speed[Core] += Real(0.016);
  if (271 <= d && d <= 319) enemy.y[Core] += Real(d - 270) * Real(0.045);
  DeathExplosions(d);
  DeathSounds(d);
  RunBossDeathCues(d, DeathCueDelay);  // the rumble, the dialogue, the burst, the final explosion, the stage clear
  d += 1;
}

void RunJetBlowerEnd() {
  int& e = bossEndCounter;
  enemy.x[Core] += Real(1);
  paramCounterIndex = BossEndCounterIndex;
  paramCentreX = WorldX() - Real(35);
  paramCentreY = enemy.y[Core] - Real(50);
  if (e == 1000) {
    PlayEnemySound(FinalBlastSound);
    enemy.speed[Core] = Real(0);
    runTally += 1;
    heavyShakeTimer = 64;
    heavyShakeSlowMotion = 2;
    whiteOverlayTimer = 67;
    whiteFlashTimer = 20;
  }
  if (e == 1003 || e == 1006) heavyShakeTimer = 60;
  EndExplosions(e);
  currentSlot = Core;
  RunBossDeathExplosions();
  DrawJetBlowerPlumes();
  e += 1;
}
