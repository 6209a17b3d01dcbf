// Gartenzauber's explosions: the scripts of its phase entries, the death
// sequence (the wreck drifts off to the left under scripted and scattered
// explosions, the dialogue window opens, the screen bursts) and the final
// blast, after which the stage clear begins.
//
// Explosions are placed at (cameraX + x + dx, y + dy) and credited to the
// side stored as the core's killer.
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
#include "game/stages/stage2/gartenzauber_parts.h"
#include "game/stages/stage2/stage2_parts.h"
#include "kit/kit.h"

namespace {

constexpr int Core = GartenzauberCoreRow;
constexpr int FinalBlastSound = 20;  // expl25.ogg

Real WorldX() { return cameraX + enemy.x[Core]; }

// ---- Phase entries ----

// An entry of a phase's explosion script; pod -1 or +1 moves it up or down
// by the pods' last extension e' (phase 2).
struct EntryExplosion {
  int phase, c, kind, count, dx, dy, pod;
  Real angle, speed;
};

const EntryExplosion kEntryExplosions[] = {
    {1, 0, 0, 1, -122, -100, 0, 2.199114857512855, 2.3},
    {1, 0, 5, 0, 77, 90, 0, 0.9424777960769379, 0.7},
    {1, 0, 1, 0, -76, -70, 0, -0.9424777960769379, 2.8},
    {1, 1, 0, 0, 40, -10, 0, 2.199114857512855, 2.3},
    {1, 1, 3, 0, -180, -25, 0, -2.199114857512855, 1.8},
    {1, 1, 2, 0, -5, 158, 0, 1.4451326206513049, 3.1},
    {1, 2, 4, 0, 150, -30, 0, 0.6283185307179586, 0.7},
    {1, 2, 5, 0, 180, 0, 0, 1.2566370614359172, 2},
    {1, 3, 2, 0, 20, -120, 0, -0.9424777960769379, 2.9},
    {1, 4, 0, 0, -30, 10, 0, 2.199114857512855, 2.3},
    {1, 5, 1, 1, -109, 80, 0, 1.0995574287564276, 3.5},
    {1, 6, 0, 0, -170, 150, 0, 1.1309733552923256, 3},
    {1, 7, 1, 1, 80, -130, 0, -1.2566370614359172, 1},
    {2, 0, 0, 1, -122, -100, 0, 2.199114857512855, 2.3},
    {2, 0, 0, 0, -102, -163, -1, -0.21991148575128555, 1.9},
    {2, 0, 0, 0, -102, 165, 1, 0.21991148575128555, 1.9},
    {2, 1, 3, 0, -10, -25, 0, -2.199114857512855, 1.8},
    {2, 1, 2, 0, -5, 158, 0, 1.4451326206513049, 4.1},
    {2, 2, 4, 0, 150, -30, 0, 0.6283185307179586, 0.7},
    {2, 2, 5, 0, 180, 0, 0, 1.2566370614359172, 2},
    {2, 2, 1, 1, -124, -215, -1, 0.3141592653589793, 2.3},
    {2, 2, 1, 1, -124, 217, 1, -0.3141592653589793, 2.3},
    {2, 3, 2, 0, 20, -120, 0, -0.9424777960769379, 2.9},
    {2, 3, 5, 0, 77, 90, 0, 0.9424777960769379, 0.7},
    {2, 4, 0, 0, -30, 10, 0, 2.199114857512855, 2.3},
    {2, 5, 0, 0, 40, -10, 0, 2.199114857512855, 2.3},
    {2, 5, 1, 1, -99, 80, 0, 1.0995574287564276, 3.5},
    {2, 5, 0, 0, -52, -165, -1, 0.6283185307179586, 2},
    {2, 5, 0, 0, -52, 167, 1, -0.6283185307179586, 2},
    {2, 6, 0, 0, -100, 150, 0, 1.1309733552923256, 3},
    {2, 6, 1, 0, -76, -70, 0, -0.7539822368615503, 2.8},
    {2, 7, 1, 1, 80, -130, 0, -0.9424777960769379, 2},
};

// ---- Death sequence ----

// The scripted explosions of death frames 1 to 13.
struct DeathExplosion {
  int c, dx, dy, kind;
  Real angle, speed;
};

const DeathExplosion kDeathExplosions[] = {
    {1, -90, 28, 1, -0.09424777960769379, 1.1}, {1, -60, -160, 4, 2.1048670779051615, 2},
    {2, 150, -30, 4, 0.6283185307179586, 0.7},  {2, -17, -10, 0, 2.4504422698000385, 1.4},
    {3, -97, -100, 0, 2.199114857512855, 1.3},  {3, 30, 138, 1, 1.6964600329384885, 2},
    {4, 30, 50, 1, 0.9424777960769379, 4},      {5, 40, -10, 0, 2.199114857512855, 1.3},
    {5, -5, 108, 2, 1.1309733552923256, 2.8},   {6, -170, 150, 0, 1.1309733552923256, 1},
    {6, 20, -120, 2, -0.9424777960769379, 0.9}, {6, 277, 90, 5, 0.9424777960769379, 0.7},
    {6, 61, 36, 2, 0.5026548245743669, 1.6},    {7, 50, -120, 1, -0.6283185307179586, 4.5},
    {8, -30, 10, 0, 2.199114857512855, 1.3},    {8, -5, 158, 2, 1.4451326206513049, 1.1},
    {8, 177, 20, 5, 0.9424777960769379, 2.7},   {9, -180, -25, 3, -2.199114857512855, 0.8},
    {9, 80, -130, 1, 1.2566370614359172, 1},    {10, 180, 0, 5, 1.2566370614359172, 2},
    {13, 90, 88, 1, 1.6964600329384885, 1},
};

// A death explosion: no byproducts, count 0, credited to the core's killer.
void DeathBoom(Real x, Real y, int kind, Real angle, Real speed) {
  GartenzauberBoom(x, y, kind, 0, angle, speed, CreditedSide(Core), 1);
}

void StartDeath() {
  const Real x = enemy.x[Core];
  const Real y = enemy.y[Core];
  enemy.flashTimer[Core] = 0;
  enemy.alive[Core] = 0;
  bossCycleCount = bossIntensity = 0;
  bossGauge = 0;
  heavyShakeTimer = 30;
  ReleaseGartenzauberTargets();
  bossGaugeTimer = 10000000;
  bossDefeated = 1;
  bossFightActive = 0;
  enemy.heading[Core] = bossTargetHeading = Atan2(Real(280) - y, Real(-300) - x);
  enemy.speed[Core] = Real(0);
  KitStopSound(music.handle[BossMusicSlot]);
  SetEffectVolume(soundEffect[GartenzauberBlastSound], 0);
  PlayEnemySound(GartenzauberBlastSound);
  for (int i = 0; i < BossAttackTimerCount; ++i) bossAttackTimers[i] = 0;
  bulletVanishTimer += 50;
  const Real wx = WorldX();
  for (const int g : {1, -1}) {
    const Real s = Real(g);
    const Real b = y - Real(96 * g);
    DeathBoom(wx - Real(50), b - Real(86 * g), 0, Real(-0.4487989505128276) * s, Real(2.5));
    DeathBoom(wx + Real(60), b - Real(6 * g), 2, Real(-0.3) * s, Real(4.9));
    DeathBoom(wx - Real(40), b - Real(10 * g), 1, -s, Real(3.4));
    DeathBoom(wx + Real(40), b - Real(25 * g), 1, Real(-0.3141592653589793) * s, Real(4.9));
    DeathBoom(wx + Real(90), b + Real(42 * g), 0, Real(-0.39269908169872414) * s, Real(3.2));
  }
  DeathBoom(wx + Real(96), y + Real(22), 1, Real(-0.5235987755982988), Real(3.6));
}

// The rotor fades out and stops.
void FadeRotor(int c) {
  if (181 <= c && c <= 281) SetEffectVolume(soundEffect[GartenzauberRotorSound], (200 - c) * 30 / 101);
  if (c == 281) KitStopSound(soundEffect[GartenzauberRotorSound]);
}

// A value 0..n-1 for a scattered explosion: a hash of the frame counters,
// the scores and the boss's position, kept non-negative.
int ScatterHash(int salt, int n) {
  const uint32_t x = static_cast<uint32_t>(TruncInt(enemy.x[Core]));
  const uint32_t y = static_cast<uint32_t>(TruncInt(enemy.y[Core]));
  uint32_t h = static_cast<uint32_t>(sceneFrame) * 2654435761u;
  h ^= static_cast<uint32_t>(bossCounters[ClockCounter]) * 40503u + static_cast<uint32_t>(topMultiplier) * 97u;
  h ^= static_cast<uint32_t>(scoreSeed) * 2246822519u + x * 131u + y * 193u;
  h ^= static_cast<uint32_t>(salt) * 3266489917u;
  h ^= h >> 13;
  h *= 668265263u;
  h ^= h >> 16;
  return static_cast<int>(h % static_cast<uint32_t>(n));
}

// One scattered explosion: x in [x + left, x + left + width), y in
// [y - half, y + half), drifting away from the boss's y.
void ScatteredBoom(int salt, int kind, int left, int width, int half, Real speed) {
  const Real y0 = enemy.y[Core];
  const Real px = WorldX() + Real(left + ScatterHash(salt, width));
  const Real py = y0 - Real(half) + Real(ScatterHash(salt + 1, 2 * half));
  DeathBoom(px, py, kind, kPi - (py - y0) * Real(0.00281), speed);
}

void ScatteredExplosions(int c) {
  if (c >= 300) return;
  if (c > 30 && c % 4 == 0) ScatteredBoom(0, 2, -160, 480, 120, Real(3.8));
  if (c > 40 && c % 7 == 0) ScatteredBoom(2, 0, -160, 480, 100, Real(3.8));
  if (c > 66 && c % 38 == 0) ScatteredBoom(4, 4, -150, 480, 85, Real(4.9));
}

}  // namespace

void RunGartenzauberEntryExplosions(int phase, int c) {
  const int lastExtension = 27 - TruncInt(Real(27) - gartenzauber.sideExtension);
  const Real wx = WorldX();
  const Real y = enemy.y[Core];
  for (const EntryExplosion& e : kEntryExplosions) {
    if (e.phase != phase || e.c != c) continue;
    const int dy = e.dy + e.pod * lastExtension;
    GartenzauberBoom(wx + Real(e.dx), y + Real(dy), e.kind, e.count, e.angle, e.speed, CreditedSide(Core), 0);
  }
}

void RunGartenzauberDeath() {
  int& c = bossCounters[DeathCounter];
  if (c == 0) StartDeath();
  if (61 <= c && c <= 91) enemy.speed[Core] += Real(0.0333);
  const Real wx = WorldX();
  const Real y = enemy.y[Core];
  for (const DeathExplosion& e : kDeathExplosions) {
    if (e.c == c) DeathBoom(wx + Real(e.dx), y + Real(e.dy), e.kind, e.angle, e.speed);
  }
  FadeRotor(c);
  ScatteredExplosions(c);
  RunBossDeathCues(c);  // the rumble, the dialogue, the burst, the final blast's counter, the stage clear
  c += 1;
}

void RunGartenzauberFinalExplosions() {
  int& b = bossEndCounter;
  enemy.x[Core] += Real(1);
  const Real cx = WorldX() - Real(35);
  const Real cy = enemy.y[Core];
  if (b == 1000) {
    PlayEnemySound(FinalBlastSound);
    runTally += 1;
    heavyShakeTimer = 60;
    heavyShakeSlowMotion = 2;
    whiteOverlayTimer = 67;
    whiteFlashTimer = 20;
  }
  if (b == 1011) RunFinalExplosionRing(Core, cx, cy);
  if (1018 <= b && b <= 1032 && b % 2 == 0) {
    const int n = (b - 1018) / 2;
    const Real a = Real(1.0367255756846319) - Real(0.45378560551852565) * Real(n);
    DeathBoom(cx + Real(90) + Real(210) * Cos(a), cy - Real(80) + Real((5 - n) * 40), 1,
              Real(0.6911503837897545) - Real(0.17278759594743862) * Real(n), Real(7.6) - Real(0.22) * Real(n));
  }
  currentSlot = Core;
  paramCounterIndex = BossEndCounterIndex;
  paramCentreX = cx;
  paramCentreY = cy;
  RunBossDeathExplosions();
  b += 1;
}
