// Valtier's explosions: the scripts of the eight frames after a section's
// end, the destruction sequence of 321 frames after the hull's end (blasts,
// sounds, shakes, white flashes, the rank rise and the explosions that carry
// items), and the sinking, in which the ship breaks in two, slows, its
// halves drift apart and the boss-death explosion series plays.
//
// Explosions are placed in the world: the ship's point (x, y) with cameraX
// added to x. Owners are named per script: a row's stored killer, or the
// engine's current killer as it stands when the script runs.
#include <initializer_list>
#include <iterator>

#include "game/core/audio.h"
#include "game/core/engine_scratch.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/shake.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/players.h"
#include "game/stages/stage4/valtier_parts.h"

namespace {

using namespace valtier_names;

constexpr int ScriptEnd = DyingAge + 7;
constexpr int SinkStart = 992;       // bossEndCounter at the sinking's start
constexpr int BreakFrame = 1000;     // the break in two
constexpr int SettleFrame = 1400;    // the wreck stops
constexpr int DestructionEnd = 320;  // the last frame of the destruction sequence
constexpr int ClearedExplosions = 50;


// A scripted explosion: kind, offset, angle, speed, paramCount and
// noByproducts (Sinking: 1 while the ship sinks, else 0).
constexpr int Sinking = 2;
struct Blast {
  int step;
  int kind;
  int dx, dy;
  Real angle, speed;
  int count;
  int noByproducts;
};

int NoByproducts(int value) {
  if (value != Sinking) return value;
  return bossEndCounter > 0 ? 1 : 0;
}

void Spawn(const Blast& b, Real x, Real y, int owner) {
  SpawnExplosionCounted(x + R(b.dx), y + R(b.dy), b.kind, b.count, b.angle, b.speed, owner, NoByproducts(b.noByproducts));
}

// Every entry of the list at the step, about (x, y) in the world.
template <int N>
void SpawnAt(const Blast (&list)[N], int step, Real x, Real y, int owner) {
  for (const Blast& b : list) {
    if (b.step == step) Spawn(b, x, y, owner);
  }
}

// ---- Section scripts ----

// The bow core's script; from age 20001 on the stern's and aft's too (see
// SternScript). The first explosion at 20002 is the bow core's own kill.
constexpr Blast kBowScript[] = {
    {20000, 1, -150, 50, Real(0.6283), Real(0.48), 1, Sinking},
    {20000, 0, 85, 93, Real(1.0996), Real(1.8), 1, Sinking},
    {20000, 0, -27, 94, Real(1.885), Real(2.0), 1, Sinking},
    {20000, 0, 63, 51, Real(-0.5341), Real(1.5), 1, Sinking},
    {20000, 0, -120, 80, Real(2.1991), Real(2.0), 0, 0},
    {20001, 1, 0, 0, Real(-1.2566), Real(1.0), 0, 0},
    {20001, 0, -27, -100, Real(2.4504), Real(0.4), 0, 0},
    {20001, 1, -150, 95, Real(2.1991), Real(0.5), 0, 0},
    {20002, 3, 110, -10, Real(0.6283), Real(2.7), 0, 0},
    {20002, 3, -50, 80, Real(2.5133), Real(1.0), 0, 0},
    {20002, 5, 110, 0, Real(1.2566), Real(2.0), 1, Sinking},
    {20003, 1, 139, -10, Real(0.9425), Real(2.2), 0, 1},
    {20003, 0, -50, 138, Real(-2.042), Real(1.1), 0, 0},
    {20004, 1, 90, 50, Real(1.2566), Real(1.0), 0, 0},
    {20004, 0, -77, -60, Real(-2.0106), Real(1.0), 0, 1},
    {20004, 0, 167, 20, Real(0.9425), Real(0.7), 1, Sinking},
    {20005, 3, -30, 77, Real(-1.2566), Real(1.7), 0, 0},
    {20005, 3, 41, 56, Real(0.5027), Real(0.6), 0, 1},
    {20006, 1, 130, -50, Real(1.2566), Real(1.0), 1, Sinking},
    {20006, 8, -30, -88, Real(-1.6965), Real(2.0), 0, 1},
    {20007, 1, -110, 68, Real(-0.9425), Real(1.3), 0, 0},
    {20007, 0, -35, 108, Real(1.4451), Real(1.1), 1, Sinking},
    {20007, 0, -180, -65, Real(-2.3876), Real(1.0), 0, 1},
};
constexpr int BowScriptOwnKill = 8;  // the entry credited to row 10's killer
constexpr int SternSlowEntry = 14;   // the entry the stern and aft fire at speed 0
constexpr int BowOnlyEntries = 4;    // the first four of age 20000

// The aft section's two extras, from the ship's point.
constexpr Blast kAftExtras[] = {
    {20000, 1, -302, -235, Real(-2.5133), Real(0.2), 0, 0},
    {20004, 0, -62, -360, Real(-0.9425), Real(0.3), 0, 0},
};

constexpr Blast kMidshipScript[] = {
    {20000, 0, -30, 60, Real(2.1991), Real(2.0), 0, 0},   {20001, 0, -27, -70, Real(2.4504), Real(0.4), 0, 0},
    {20003, 0, 39, -10, Real(0.9425), Real(0.2), 0, 1},   {20004, 1, 70, 50, Real(1.2566), Real(1.0), 0, 0},
    {20005, 3, 41, 56, Real(0.5027), Real(0.6), 0, 1},    {20006, 8, -30, -48, Real(-1.6965), Real(2.0), 0, 1},
    {20007, 1, 0, 78, Real(-0.9425), Real(0.3), 0, 0},
};

// Credited to row 11's killer (written only at the hull's end), which it
// leaves in the engine's killer for the scripts after it in the frame.
void BowScript(int age) {
  const Real cx = ValtierX() + R(230);
  const Real cy = ValtierY() + R(261);
  enemy.x[Hull] = cx;
  enemy.y[Hull] = cy;
  const Real wx = cx + cameraX;
  killer = enemy.killer[Hull];
  for (int i = 0; i < static_cast<int>(std::size(kBowScript)); ++i) {
    const Blast& b = kBowScript[i];
    if (b.step != age) continue;
    Spawn(b, wx, cy, i == BowScriptOwnKill ? enemy.killer[Bow] : killer);
  }
  if (age == DyingAge) {
    heavyShakeTimer = 30;
    bulletVanishTimer = 26;
  }
}

// The stern's and aft's script: the bow core's from 20001 on, one explosion
// slower, all credited to the engine's current killer.
void SternScript(int row, int age) {
  const Real cx = ValtierPointX(row);
  const Real cy = ValtierPointY(row);
  enemy.x[row] = cx;
  enemy.y[row] = cy;
  const Real wx = cx + cameraX;
  for (int i = BowOnlyEntries; i < static_cast<int>(std::size(kBowScript)); ++i) {
    Blast b = kBowScript[i];
    if (b.step != age) continue;
    if (i == SternSlowEntry) b.speed = Real(0);
    Spawn(b, wx, cy, killer);
  }
  if (row == Aft) SpawnAt(kAftExtras, age, ValtierX() + cameraX, ValtierY(), killer);
  if (age == DyingAge) {
    heavyShakeTimer = 20;
    bulletVanishTimer = 20;
  }
}

void RunSectionScript(int row) {
  const int age = enemy.age[row];
  if (age < DyingAge) return;
  if (age <= ScriptEnd) {
    if (row == Bow) {
      BowScript(age);
    } else if (row == Midship) {
      const Real cx = ValtierPointX(Midship);
      const Real cy = ValtierPointY(Midship);
      enemy.x[Midship] = cx;
      enemy.y[Midship] = cy;
      SpawnAt(kMidshipScript, age, cx + cameraX, cy, killer);
    } else {
      SternScript(row, age);
    }
    // The midship section's script has no sound, and its drawing follows its
    // lives: its hit points stay. The others are wrecks from the last frame.
    if (row != Midship && age == DyingAge + 1) PlayEnemySound(ValtierBlastSound);
    if (row != Midship && age == ScriptEnd) enemy.hitPoints[row] = ValtierWreckedHitPoints;
  }
  enemy.age[row] += 1;
}

// ---- The destruction sequence ----

// The explosions that carry items, at its first frame.
void StartDestruction() {
  const Real x = ValtierX();
  const Real y = ValtierY();
  for (int row = Bow; row <= Midship; ++row) {
    enemy.flashTimer[row] = 0;
    enemy.alive[row] = 0;
    ReleaseLockOnTarget(row);
    enemy.lockOnTarget[row] = -1;
  }
  bossCycleCount = bossIntensity = 0;
  bossGauge = 0;
  heavyShakeTimer = 30;
  const int side = SideOf(firstPlayer);
  dynamicRank += (playerCount == 1 && player.lives[side] > 4) ? 2 : 1;
  bossGaugeTimer = 10000000;
  PlayEnemySound(ValtierBlastSound);
  largeEnemyPresent = 0;
  const int owner = enemy.killer[Bow];
  const Real wx = x + cameraX;
  for (int j = 0; j < 2; ++j) {
    const int sign = 1 - 2 * j;
    SpawnExplosionCounted(wx - R(148 - 30 * sign), y - R(145), 3, 1, Real(-2.54), Real(1.9), owner, 0);
    SpawnExplosionCounted(wx - R(148 - 90 * sign), y - R(107), 0, 1, Real(-2.34), Real(1.2), owner, 0);
  }
  static constexpr Blast kPair[] = {
      {0, 0, 90, 90, Real(-0.4488), Real(1.5), 1, 0},  {0, 2, 160, 46, Real(0), Real(1.9), 1, 0},
      {0, 3, 250, 150, Real(2.0), Real(1.5), 1, 0},    {0, 1, 200, 95, Real(-0.3142), Real(4.9), 0, 1},
      {0, 4, 190, 92, Real(0.3927), Real(3.2), 0, 1},
  };
  for (int j = 0; j < 2; ++j) SpawnAt(kPair, 0, wx + R(-266 + 249 * j), y + R(-237 + 263 * j), owner);
  SpawnExplosionCounted(wx - R(96), y + R(22), 1, 1, Real(-0.5236), Real(3.6), owner, 0);
}

// Scripted explosions of frames 1 to 13 about (x, y + 40).
constexpr Blast kDestructionScript[] = {
    {1, 1, -150, 28, Real(-0.0942), Real(1.1), 0, 0},  {1, 4, -80, -20, Real(2.1049), Real(2.0), 0, 0},
    {2, 4, 250, -30, Real(0.6283), Real(0.7), 0, 0},   {2, 0, -27, -10, Real(2.4504), Real(1.4), 0, 0},
    {3, 0, -157, -20, Real(2.1991), Real(1.3), 0, 0},  {3, 1, 30, 138, Real(1.6965), Real(2.0), 0, 0},
    {4, 1, 50, 50, Real(0.9425), Real(4.0), 0, 1},     {5, 0, 40, -10, Real(2.1991), Real(1.3), 0, 0},
    {5, 2, -5, 108, Real(1.131), Real(2.8), 0, 1},     {6, 0, -200, 150, Real(1.131), Real(1.0), 0, 1},
    {6, 2, 20, -60, Real(-0.9425), Real(0.9), 0, 0},   {6, 5, 277, 90, Real(0.9425), Real(0.7), 0, 0},
    {6, 2, 61, 36, Real(0.5027), Real(1.6), 0, 1},     {7, 1, -230, 40, Real(-0.6283), Real(4.5), 0, 1},
    {8, 0, -70, 10, Real(2.1991), Real(1.3), 0, 1},    {8, 2, -5, 158, Real(1.4451), Real(1.1), 0, 1},
    {8, 5, 177, 20, Real(0.9425), Real(2.7), 0, 0},    {9, 3, -280, -25, Real(-2.1991), Real(0.8), 0, 1},
    {9, 1, 170, -60, Real(1.2566), Real(1.0), 0, 0},   {10, 5, 220, 0, Real(1.2566), Real(2.0), 0, 1},
    {13, 1, 130, 88, Real(1.6965), Real(1.0), 0, 1},
};

// The three big blasts at c = 80, 160, 240, over four frames each (step 0..3).
constexpr Blast kBigBlast[] = {
    {0, 1, 20, 60, Real(0.9425), Real(1.0), 0, 1},    {0, 0, 70, -4, Real(-0.3142), Real(1.4), 0, 1},
    {0, 2, 5, -30, Real(-0.7854), Real(0.7), 0, 0},   {0, 0, -5, 88, Real(2.0735), Real(1.8), 0, 0},
    {1, 5, 47, 5, Real(0.3142), Real(1.2), 0, 0},     {1, 1, -50, -20, Real(-2.3562), Real(1.2), 0, 0},
    {1, 5, 27, 42, Real(1.4137), Real(0.7), 0, 0},    {2, 1, -66, -60, Real(-2.5133), Real(1.5), 0, 1},
    {2, 0, -90, -85, Real(2.8274), Real(1.7), 0, 0},  {2, 0, -80, 14, Real(1.885), Real(1.7), 0, 1},
    {3, 1, -56, -60, Real(2.3562), Real(1.2), 0, 0},
};

void RunBigBlasts(int c) {
  if (c < 80 || c > 243) return;
  const int k = (c - 80) / 80;
  const int step = (c - 80) % 80;
  if (k > 2 || step > 3) return;
  if (step == 0) {
    SetEffectVolume(soundEffect[ValtierBlastSound], -6);
    PlayEnemySound(ValtierBlastSound);
    heavyShakeTimer = 30;
    whiteOverlayTimer = 10;
  }
  Real bx = ValtierX() + R(112 - 230 * k);
  Real by = ValtierY() + R(130 - 320 * k);
  if (k == 2) {
    bx = ValtierX();
    by = ValtierY();
  }
  SpawnAt(kBigBlast, step, bx + cameraX, by, killer);
}

// The scattered explosions over the wreck: three hashes of the frame
// counters, the score seed and the ship's point.
struct Scatter {
  int every, after;
  int kind;
  Real speed;
  int noByproducts;
  int top;  // h is added to y - top
};

void SpawnScatter(const Scatter& s, int r, int h) {
  const Real x = ValtierX();
  const Real y = ValtierY();
  SpawnExplosionCounted(x + R(r) + R(60) + cameraX, Real(0.88) * R(r) + R(h) + (y - R(s.top)), s.kind, 0, Real(-2.34),
                        s.speed, enemy.killer[Bow], s.noByproducts);
}

void RunScatter(int c) {
  const int b = bossCounters[ValtierFrameCounter];
  const int t = topMultiplier;
  const int f = sceneFrame;
  const int s = scoreSeed;
  const int x = TruncInt(sternDriftX);
  const int y = TruncInt(sternDriftY);
  if (c > 30 && c % 4 == 0) {
    const int r = ((b % 38) * (t % 345) + (f % 277) * (f % 143) + (t % 72) * (s % 38) + (f % 35) * b + x % 381 + y % 72) %
                      800 - 400;
    const int h = ((f % 217) * (f % 25) + (t % 45) * (s % 52) + x % 251 + y % 32) % 320;
    SpawnScatter({4, 30, 2, Real(2.6), 1, 120}, r, h);
  }
  if (c > 40 && c % 7 == 0) {
    const int r = ((b % 36) * (t % 465) + (f % 426) * (f % 125) + (t % 78) * (s % 76) + (f % 12) * b + x % 51 + y % 46) %
                      800 - 400;
    const int h = ((f % 66) * (f % 13) + (t % 800) * (s % 87) + x % 223 + y % 8) % 280;
    SpawnScatter({7, 40, 3, Real(2.0), 0, 100}, r, h);
  }
  if (c > 66 && c % 13 == 0) {
    const int r = ((b % 17) * (t % 417) + (f % 713) * (f % 26) + (s % 4631) * (t % 16) + (f % 35) * b + x % 81 + y % 46) %
                      640 - 320;
    const int h = ((f % 71) * (f % 61) + (t % 1240) * (s % 87) + x % 541 + y % 33) % 240;
    SpawnScatter({13, 66, 4, Real(3.5), 1, 90}, r, h);
  }
}

void RunDestruction() {
  int& c = bossCounters[ValtierDestructionCounter];
  if (c == 0) StartDestruction();
  SpawnAt(kDestructionScript, c, ValtierX() + cameraX, ValtierY() + R(40), killer);
  RunBigBlasts(c);
  sternDriftX = ValtierX();
  sternDriftY = ValtierY();
  bossCounters[ValtierFrameCounter] += 1;
  if (60 < c && c < 260 && c % 10 == 0) PlayEnemySound(ValtierRumbleSound);
  if (63 < c && c < 256) {
    const int m = c % 64;
    if (m == 0 || m == 44) PlayEnemySound(ValtierExplosion10Sound);
    if (m == 16 || m == 24) PlayEnemySound(ValtierExplosion9Sound);
  }
  RunScatter(c);
  enemy.speed[Bow] = Real(1.1);
  bulletVanishTimer = 20;
  if (c == DestructionEnd) {
    for (int i = 0; i < ClearedExplosions; ++i) explosion.state[i] = 0;
    bossEndCounter = SinkStart;
    whiteOverlayTimer = 80;
    bossPhase = ValtierSinking;
    dialogueTimer = 0;
  }
  c += 1;
}

// ---- The sinking ----

// About three centres P, Q and R (offsets from the ship's point).
constexpr int CentreP = 0;
constexpr int CentreQ = 1;
constexpr int CentreR = 2;
constexpr int kCentres[3][2] = {{-35, 0}, {-100, -100}, {-140, -70}};

struct SinkBlast {
  int centre;
  Blast blast;
};
constexpr SinkBlast kSinkScript[] = {
    {CentreP, {1000, 1, -205, -197, Real(-2.34), Real(1.8), 0, 1}},
    {CentreP, {1000, 0, -15, 23, Real(-2.5), Real(1.2), 0, 1}},
    {CentreP, {1000, 0, 102, 76, Real(-2.12), Real(1.2), 0, 1}},
    {CentreQ, {1000, 2, 20, -60, Real(-0.9425), Real(0.9), 0, 0}},
    {CentreR, {1000, 1, 170, 60, Real(1.2566), Real(1.0), 0, 1}},
    {CentreP, {1001, 0, -76, -61, Real(-2.42), Real(1.4), 0, 1}},
    {CentreP, {1001, 1, -92, -100, Real(-2.2), Real(0.4), 0, 1}},
    {CentreQ, {1001, 0, -107, -20, Real(2.1991), Real(1.3), 0, 0}},
    {CentreQ, {1001, 0, -120, 50, Real(1.131), Real(1.0), 0, 0}},
    {CentreQ, {1001, 3, -80, 45, Real(-2.1991), Real(0.8), 0, 0}},
    {CentreQ, {1001, 1, -100, -110, Real(2.8274), Real(1.1), 0, 1}},
    {CentreR, {1001, 3, -280, -255, Real(-2.1991), Real(0.8), 0, 0}},
    {CentreR, {1001, 1, -150, -98, Real(-0.0942), Real(1.1), 0, 0}},
    {CentreQ, {1002, 1, 170, -60, Real(1.2566), Real(1.0), 0, 0}},
    {CentreR, {1002, 4, 50, -30, Real(0.6283), Real(0.7), 0, 0}},
    {CentreP, {1003, 3, 25, -18, Real(-2.34), Real(2.1), 0, 1}},
    {CentreR, {1003, 0, -157, -190, Real(2.1991), Real(1.3), 0, 0}},
    {CentreR, {1004, 0, 40, -10, Real(2.1991), Real(1.3), 0, 0}},
    {CentreQ, {1005, 0, 40, -10, Real(2.1991), Real(1.3), 0, 1}},
    {CentreP, {1006, 1, 137, 91, Real(-2.42), Real(1.4), 0, 1}},
    {CentreQ, {1006, 0, -70, 10, Real(2.1991), Real(1.3), 0, 1}},
    {CentreR, {1006, 5, 67, 90, Real(0.9425), Real(0.7), 0, 0}},
    {CentreQ, {1007, 4, 50, -30, Real(0.6283), Real(0.7), 0, 0}},
    {CentreR, {1008, 0, -70, 10, Real(2.1991), Real(1.3), 0, 1}},
    {CentreR, {1008, 2, -5, 8, Real(1.4451), Real(1.1), 0, 1}},
    {CentreR, {1009, 2, 20, -60, Real(-0.9425), Real(0.9), 0, 0}},
    {CentreR, {1010, 5, 20, 0, Real(1.2566), Real(2.0), 0, 1}},
    {CentreR, {1013, 1, 130, 88, Real(1.6965), Real(1.0), 0, 1}},
};

void Break() {
  const Real x = ValtierX();
  const Real y = ValtierY();
  PlayEnemySound(ValtierBreakSound);
  runTally += 1;
  enemy.age[Stern] = enemy.age[Bow] = DyingAge;
  heavyShakeTimer = 60;
  heavyShakeSlowMotion = 2;
  whiteOverlayTimer = 67;
  whiteFlashTimer = 20;
  SetEffectVolume(soundEffect[ValtierBlastSound], 0);
  sternDriftX = sternDriftY = bowDriftX = bowDriftY = wakeDriftX = wakeDriftY = Real(0);
  for (int j = 0; j < 2; ++j) {
    SpawnValtierBowBlasts(x + R(-148 + 252 * j) + cameraX, y + R(-139 + 258 * j), killer, 0);
  }
  SpawnExplosionCounted(x - R(240) + cameraX, y - R(197), 1, 0, Real(-2.34), Real(1.8), killer, 1);
}

// Two rings at e 1011, then an arc of blasts on the even frames 1018 to 1032.
void RunSinkRings(int e, Real px, Real py) {
  if (e == 1011) {
    for (int i = 0; i < 6; ++i) {
      const Real a = kTwoPi * Real(0.1) * R(i) - Real(1.5079644737231006);
      const int rise = i < 5 - i ? i : 5 - i;
      SpawnExplosionCounted(px + R(50) + Real(170) * Cos(a), py + R(30) + Real(120) * Sin(a), 8 - i % 2, 0, a,
                            Real(2.4) + Real(1.5) * R(rise), killer, 1);
    }
    for (int i = 0; i < 4; ++i) {
      const Real a = kTwoPi * Real(0.1) * R(i) + Real(1.7592918860102842);
      SpawnExplosionCounted(px + R(20) + Real(170) * Cos(a), py + R(20) + Real(150) * Sin(a), 7 + i % 2, 0, a,
                            Real(1.4), killer, 1);
    }
  }
  if (1018 <= e && e <= 1032 && e % 2 == 0) {
    const int i = (e - 1018) / 2;
    const Real arc = Real(1.0367255756846319) - Real(0.45378560551852565) * R(i);
    SpawnExplosionCounted(px + R(90) + Real(210) * Cos(arc), py + R(-80 + 40 * (5 - i)), 1, 0,
                          Real(0.6911503837897545) - Real(0.17278759594743862) * R(i), Real(7.6) - Real(0.22) * R(i),
                          killer, 1);
  }
}

void RunSinking() {
  int& e = bossEndCounter;
  if (e == BreakFrame) Break();
  const Real wx = ValtierX() + cameraX;
  const Real y = ValtierY();
  for (const SinkBlast& s : kSinkScript) {
    if (s.blast.step != e) continue;
    Spawn(s.blast, wx + R(kCentres[s.centre][0]), y + R(kCentres[s.centre][1]), killer);
  }
  if (e == 1003 || e == 1006) heavyShakeTimer = 60;
  RunSinkRings(e, wx + R(kCentres[CentreP][0]), y + R(kCentres[CentreP][1]));
  currentSlot = Bow;
  paramCounterIndex = BossEndCounterIndex;
  paramCentreX = ValtierX() + cameraX - R(35);
  paramCentreY = y + R(30);
  enemy.killer[Bow] = killer;
  RunBossDeathExplosions();
  e += 1;
}

// The six explosions of the bow core's end (the first and last two without
// items).
constexpr Blast kBowBlasts[] = {
    {0, 1, 20, 30, Real(0.9425), Real(1.0), 0, 1},    {0, 5, 47, 5, Real(0.3142), Real(1.2), 0, 0},
    {0, 2, 5, -30, Real(-0.7854), Real(0.7), 0, 0},   {0, 0, -50, -20, Real(-2.3562), Real(1.2), 0, 1},
    {0, 0, -30, 14, Real(1.885), Real(1.7), 0, 1},    {0, 1, 56, -60, Real(2.3562), Real(1.2), 0, 0},
};

}  // namespace

void SpawnValtierBowBlasts(Real cx, Real cy, int owner, int count) {
  for (const Blast& b : kBowBlasts) {
    SpawnExplosionCounted(cx + R(b.dx), cy + R(b.dy), b.kind, count, b.angle, b.speed, owner, b.noByproducts);
  }
}

void RunValtierExplosions() {
  for (const int row : {Bow, Stern, Aft, Midship}) RunSectionScript(row);
  if (bossPhase > 2 && bossEndCounter == 0) RunDestruction();
  if (bossEndCounter > 0) {
    RunSinking();
    DrawValtierGlows();
  }
}

// The halves drift apart and settle; the wreck slows and stops at e 1400.
void DriftValtierWreck() {
  const int e = bossEndCounter;
  Real& speed = enemy.speed[Bow];
  if (e > BreakFrame) speed *= Real(0.99);
  // w fades each drift out over its last 30 frames.
  auto fade = [e](int end) {
    const Real w = R(end - e) / R(30);
    return w < Real(1) ? w : Real(1);
  };
  if (e < SettleFrame) {
    const Real w = fade(SettleFrame);
    sternDriftX += Real(0.0252) * w;
    sternDriftY += Real(0.3773) * w;
  }
  if (e < 1436) {
    const Real w = fade(1436);
    bowDriftX += Real(0.099) * w;
    bowDriftY += Real(0.41403) * w;
  }
  if (e < 1415) {
    const Real w = fade(1415);
    wakeDriftX += Real(0.1672) * w;
    wakeDriftY -= Real(0.027) * w;
  }
  if (SettleFrame < e && e < 1430) heavyShakeTimer = 6;
  if (e == SettleFrame) {
    SetEffectVolume(soundEffect[ValtierSettleSound], -10);
    PlayEnemySound(ValtierSettleSound);
    speed = Real(0);
  }
}
