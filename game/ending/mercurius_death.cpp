// Mercurius breaking apart after Villago's destruction, on bossEndCounter
// (which Villago counts up): the music stops and the screen blinks white;
// at 210 its glass bursts, it stops dead and starts to sink; at 249 the
// counter jumps to the final explosions, which end with the wreck gone at
// 1000 (stageNumber 7), ringed by a scripted series of explosions; Reynard
// flies back at 1070 and the stage clear starts at 1200.
//
// The glass shards take the debris entries of the particle table (the glass
// look), which the engine's debris update moves, draws and fades with the
// explosions' debris; both bursts clear those entries as they start.
#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/intmath.h"
#include "game/core/shake.h"
#include "game/ending/mercurius_parts.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/effects.h"
#include "game/engine/hud.h"
#include "game/engine/stage_clear.h"
#include "kit/kit.h"

namespace {

constexpr int BreakSound = 12;               // expl7.ogg
constexpr int GlassSound = 80;               // Glass.ogg
constexpr int FinalSounds[] = {20, 32, 16};  // expl25, expl19, expl14
constexpr int ShardsPerFrame = 10;
constexpr int ShardBurstFrames = 10;
constexpr int FreedExplosions = 50;
constexpr int BlinkOverlay = 200;

// The wreck's centre (world), where its explosions burst.
Real WreckX() { return MercuriusX() - Real(200) + cameraX; }
Real WreckY() { return MercuriusY() + Real(90) - sceneryY; }

void Blink(int phase) { whiteOverlayTimer = phase % 8 < 4 ? BlinkOverlay : 0; }

// ---- Glass shards ----

void ClearDebrisEntries() {
  for (int i = 0; i < DebrisSlotCount; ++i) particle.state[i] = 0;
}

void SpawnShards() {
  const Real x = MercuriusX() - Real(145) + cameraX;
  const Real y = MercuriusY() - Real(41);
  int spawned = 0;
  for (int i = 0; i < DebrisSlotCount && spawned < ShardsPerFrame; ++i) {
    if (particle.state[i] != 0) continue;
    const int h = MercuriusHash(i, 11);
    particle.state[i] = 10000;  // debris, age 0
    particle.kindLife[i] = 1000 * DebrisGlassLook + 40 + h % 50;
    particle.x[i] = x;
    particle.y[i] = y;
    particle.angle[i] = Real(h % 360) * kTwoPi / Real(360);
    particle.speed[i] = Real(2) + Real(h / 360 % 60) * Real(0.1);
    particle.spin[i] = Real(h % 628);
    particle.spinSpeed[i] = Real(h / 7 % 41 - 20) * Real(0.02);
    particle.scale[i] = Real(6 + i % 5) / Real(22);
    debrisActive = 1;
    ++spawned;
  }
}

// ---- The scripted series round the wreck (counts 1004..1034) ----

void Burst(Real dx, Real dy, int kind, Real speed) {
  SpawnExplosionAt(WreckX() + dx, WreckY() + dy, kind, Atan2(dy, dx), speed, enemy.killer[MercuriusRow], 1);
}

// Explosion i of an arc: at angle (36 i + first) degrees on the ellipse.
void ArcBurst(int i, Real firstDegrees, Real rx, Real ry, Real shiftX, int kind) {
  const Real a = (Real(36 * i) + firstDegrees) * kPi / Real(180);
  Burst(rx * Cos(a) + shiftX, ry * Sin(a), kind, Real(0.8));
}

// The single explosions of the series, at fixed offsets from the centre.
struct SingleBurst {
  int count;
  int dx, dy;
  int kind;
};
constexpr SingleBurst kSingles[] = {
    {1004, -60, 10, 0},   {1005, 80, -30, 1}, {1006, -150, 40, 3}, {1007, 130, 20, 5},   {1008, 0, -60, 8},
    {1009, -220, -10, 1}, {1010, 210, 50, 0}, {1012, -90, 70, 3},  {1013, 60, -80, 5},   {1016, -260, 30, 8},
    {1019, 250, -40, 1},  {1022, -30, 90, 0}, {1025, 170, -70, 3}, {1027, -190, -60, 5}, {1029, 90, 60, 8},
    {1030, -110, -90, 1}, {1031, 230, 10, 0}, {1033, -40, -30, 3}, {1034, 20, 40, 5},
};

void RunScriptedSeries(int v) {
  if (v == 1011) {
    for (int i = 0; i < 6; ++i) ArcBurst(i, Real(-86.4), Real(170), Real(90), Real(0), 3);
    for (int i = 0; i < 4; ++i) ArcBurst(i, Real(100.8), Real(215), Real(110), Real(0), 5);
  }
  if (v >= 1011 && v <= 1026 && (v - 1011) % 3 == 0) {
    const int i = (v - 1011) / 3;
    ArcBurst(i, Real(-86.4), Real(120), Real(100), Real(-40), 0);
    ArcBurst(i, Real(-86.4), Real(120), Real(100), Real(40), 1);
  }
  if (v >= 1015 && v <= 1024 && (v - 1015) % 3 == 0)
    ArcBurst((v - 1015) / 3, Real(100.8), Real(140), Real(100), Real(0), 8);
  if (v >= 1020 && v <= 1032 && (v - 1020) % 4 == 0) Burst(Real(-60), Real(-30 * ((v - 1020) / 4)), 0, Real(0.5));
  if (v >= 1020 && v <= 1032 && (v - 1020) % 6 == 0) Burst(Real(60), Real(-40 * ((v - 1020) / 6)), 1, Real(0.5));
  for (const SingleBurst& s : kSingles) {
    if (s.count == v) Burst(Real(s.dx), Real(s.dy), s.kind, Real(0.6));
  }
}

// ---- The timeline ----

void BreakApart() {
  KitStopSound(music.handle[ExtraBossMusicSlot]);
  RestartSound(soundEffect[BreakSound]);
  heavyShakeTimer = 24;
  bossDefeated = 1;
  bossFightActive = 0;
  bossGaugeTimer = 10000000;
  enemy.alive[VillagoRow] = 0;
}

void StopTheWreck() {
  RestartSound(soundEffect[GlassSound]);
  enemy.speed[MercuriusRow] = Real(0);
  heavyShakeTimer = 24;
  ClearDebrisEntries();
}

void JumpToFinalExplosions() {
  for (int e = 0; e < FreedExplosions; ++e) explosion.state[e] = 0;
  bossEndCounter = WreckJumpTo;
  whiteOverlayTimer = 240;
  bossPhase = 10;
  dialogueTimer = 0;
}

void WreckGone() {
  for (const int s : FinalSounds) RestartSound(soundEffect[s]);
  heavyShakeTimer = 63;
  heavyShakeSlowMotion = 2;
  whiteOverlayTimer = 70;
  whiteFlashTimer = 20;
  runTally += 1;
  stageNumber = 7;
  ClearDebrisEntries();
}

void RunFinalExplosions() {
  paramCentreX = WreckX();
  paramCentreY = WreckY();
  paramCounterIndex = BossEndCounterIndex;
  currentSlot = MercuriusRow;
  RunBossDeathExplosions();
}

}  // namespace

void RunMercuriusDestruction(int v) {
  if (v == 1) BreakApart();
  if (v <= 15) Blink(v - 1);
  if (v == WreckStopsAt) StopTheWreck();
  if (v >= WreckStopsAt && v <= 230) Blink(v - WreckStopsAt);
  if (v >= WreckStopsAt && v < WreckStopsAt + ShardBurstFrames) SpawnShards();
  if (v == WreckBurstAt) screenBurstTimer = 20;
  if (v == WreckJumpAt) JumpToFinalExplosions();
  if (v >= WreckJumpTo) RunFinalExplosions();
  if (v == WreckGoneAt) WreckGone();
  if (v >= WreckGoneAt && v < WreckGoneAt + ShardBurstFrames) SpawnShards();
  if (v >= 1004 && v <= 1034) RunScriptedSeries(v);
  if (v == ReynardBackAt) {
    reynardActive = 1;
    enemy.age[ReynardRow] = ReynardReturnAge;
  }
  if (v == FinalClearAt) stageClearTimer = StageClearStart;
}
