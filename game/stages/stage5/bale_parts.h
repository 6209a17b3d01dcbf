// What Bale's own files share: its rows, the names of its bossAttackTimers
// and bossCounters, its own values, its images and sounds, and the steps that
// one file runs for another.
//
// Bale's point is row 10: x and y are screen coordinates. Bullets, smoke and
// explosions are placed at world points (x + cameraX for explosions and
// smoke, y + cameraY); the bob b (scratchReal13, 0 until Bale is in place)
// is added to every drawn y and to most fire points.
#pragma once

#include "game/core/audio.h"
#include "game/core/engine_scratch.h"
#include "game/core/real.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/stage_state.h"
#include "game/stages/stage5/bale.h"
#include "kit/kit.h"

// Rows: the body, the holders of the wing targets, the missiles.
constexpr int BaleBodyRow = BossCoreRow;
constexpr int BaleLeftTargetRow = 11;  // its speed holds the burners' thrust
constexpr int BaleRightTargetRow = 12;
constexpr int BaleMissileFirstRow = 18;
constexpr int BaleMissileLastRow = 39;

// The short names of Bale's own files (each says `using namespace
// bale_names;` inside its own unnamed namespace).
namespace bale_names {
constexpr int Body = BaleBodyRow;
inline Real R(int v) { return Real(v); }
}  // namespace bale_names

// bossAttackTimers elements (0 off, counted up from 1).
enum BaleTimer : int {
  AimedFanTimer = 0,
  BarrelSpiralTimer = 1,
  GunFanTimer = 2,  // the gun fans of the first life, the curtain of the second
  LauncherTimer = 4,
  ReturnFanTimer = 5,
  SalvoTimer = 7,        // also opens the salvo bays; 10000 keeps them open
  RadarLengthTimer = 9,  // the radar run's length E
  RadarTimer = 10,       // the radar run's clock D
};

// bossCounters elements (bossEndCounter, 6, counts the final explosions).
enum BaleCounter : int {
  ChargeClock = 0,       // c0: the first life's attack cycle
  SecondLifeClock = 1,   // c1
  DestructionClock = 2,  // c2
  EscapeClock = 3,       // frames since the time limit, from 1
};

// bossPhase values.
constexpr int BaleFirstLife = 0;
constexpr int BaleSecondLife = 1;
constexpr int BaleDestroyed = 2;

constexpr int BaleSecondLifeGauge = 48000;  // the part of the gauge kept for the second life

// The clock c0 jumps to these at the charge's turns.
constexpr int ChargeTurnRight = 10000;
constexpr int ChargeTurnLeft = 20000;

// Images: StageSpriteImages sheets 1..3 (each flash image in the next slot)
// and StageTextureImages slots.
constexpr int BaleSheet1 = 177;      // Bale.png
constexpr int BaleSheet2 = 179;      // Bale2.png
constexpr int BaleSheet3 = 181;      // Bale3.png
constexpr int BaleGlowTexture = 35;  // st4_light.png
constexpr int BaleTexture = 39;      // Bale_tex.png: nacelles, exhaust, fire puffs

// SoundEffectTable slots.
constexpr int BaleSplashSound = 10;    // expl5.ogg
constexpr int BaleLifeSound = 11;      // expl6.ogg
constexpr int BaleBreakSound = 14;     // expl10.ogg
constexpr int BaleBlastSound = 16;     // expl14.ogg
constexpr int BaleChangeSound = 19;    // expl23.ogg
constexpr int BaleFinalSound = 20;     // expl25.ogg
constexpr int BaleBurnerSound = 24;    // engine16.ogg, looped
constexpr int BaleSettleSound = 32;    // expl19.ogg
constexpr int BaleEngineSound = 36;    // engine11.ogg
constexpr int BaleDropSound = 49;      // missile3.ogg
constexpr int BaleApproachSound = 55;  // engine14.ogg
constexpr int BaleIgnitionSound = 79;  // missile4.ogg

// ---- Bale's own values (cleared at Bale's start and by the reset) ----

extern Real chargeTargetX;  // 550 during a charge
extern Real bossDriftX;     // the sideways drift added to x during the charge
extern Real burnerTilt;     // the burner nacelles' tilt, within +-0.2
extern Real burnerAlpha;    // the burner flames' strength, 0.55 at the start
extern int radarSpin;       // the radar dish's turn
extern int radarFrame;      // the radar hatch frame, 0..4

// ---- The point, the clock and the bob ----

inline Real BaleX() { return enemy.x[BaleBodyRow]; }
inline Real BaleY() { return enemy.y[BaleBodyRow]; }
inline int BaleAge() { return enemy.age[BaleBodyRow]; }
inline Real BaleBob() { return scratchReal13; }
inline Real& BurnerThrust() { return enemy.speed[BaleLeftTargetRow]; }
// True while the time limit is not reached: Bale fires, locks and is hit.
inline bool BaleInTime() { return BaleAge() < bossTimeLimit; }
// The image of sheet 1, 2 or 3 for the body's flash.
KitImageHandle BaleSheet(int sheet);

// ---- Sounds ----

// Stop, set the volume (offset from the effect volume) and play again from the start.
void RestartBaleSound(int slot, int volume);
// Set the volume and play looping.
void LoopBaleSound(int slot, int volume);
void SetBaleSoundVolume(int slot, int volume);
void StopBaleSound(int slot);

// ---- Steps run by one file for another ----

// A burner flare on its own clock e: at e 0 the roar loops (the ignition
// first when ignite), the flames rise by rise a frame for 12 frames, and from
// fallStart they fall by fall a frame for 15 frames while the roar fades.
void RunBaleFlare(int e, bool ignite, Real rise, int fallStart, Real fall);

// The phase-0 and phase-1 attacks of the frame.
void RunBaleFirstLifeAttacks();
void RunBaleSecondLifeAttacks();
// Bale's whole picture (while bossEndCounter is 0), with its burners, smoke
// and the missiles it runs.
void DrawBale();
// A pair of burner nacelles on each side at the offset, level 0..2.
void DrawBaleBurners(int dx, int dy, int level);
// Moves, tests, explodes and draws the missiles and their fire puffs.
void UpdateBaleMissiles();
// Empties the missiles' fire puffs (the set-piece particles).
void ClearBaleMissileFlames();
// Sends every missile in flight into its explosion (pattern 0).
void DetonateBaleMissiles();
// The second life, the destruction and the final explosions of the frame.
void RunBaleSecondLife();
void RunBaleDestruction();
void RunBaleFinalExplosions();
// Row 10's killer, or nobody.
inline int BaleCredit() { return CreditedSide(BaleBodyRow); }
// The remainder r of a cosmetic mix of the counters (0 .. range - 1).
int BaleMix(int a, int b, int range);
// a mod b taken in 0 .. b - 1 (b above 0), for the indices of missile rows.
inline int BaleRowRemainder(int a, int b) {
  const int r = a % b;
  return r < 0 ? r + b : r;
}
