// What the files of N_migrant share: its rows, the roles of its
// bossAttackTimers and bossCounters, its own values, and the steps each file
// runs for the others.
//
// Row 10 is the craft (x play field, y world; every explosion and smoke
// cloud is placed at cameraX + x); rows 10, 11 and 12 carry the damage
// flashes of the lower body, the middle section and the main hull. Rows 13
// to 26 are the units: they run on age (above 0), their pattern mod 10 is
// their layer and their alive is data (a formation index that may be 0), so
// no "alive above 0" scan may be applied to them.
#pragma once

#include "game/core/real.h"
#include "game/stages/stage4/stage4_parts.h"

constexpr int MigrantCoreRow = 10;    // the lower body (phase 0)
constexpr int MigrantMiddleRow = 11;  // the middle section and rear rotor (phase 1)
constexpr int MigrantHullRow = 12;    // the main hull and front rotor (phase 2)
constexpr int MigrantPartLastRow = 19;
constexpr int MigrantUnitFirstRow = 13;
constexpr int MigrantUnitLastRow = 26;
constexpr int MigrantUnitAge = 10000;  // a unit destroyed (it explodes at 10001)

// The gauge over the three phases and the shares of the later phases.
constexpr int MigrantGauge = 229000;
constexpr int MigrantLaterShare = 118000;  // phases 1 and 2: 76000 + 42000
constexpr int MigrantHullShare = 42000;    // phase 2

// Sound effect slots.
constexpr int MigrantRotorSound = 38;      // rotor2.ogg, looped
constexpr int MigrantLaunchSound = 49;     // missile2.ogg
constexpr int MigrantBlastSound = 16;      // expl14.ogg
constexpr int MigrantUnitDeathSound = 15;  // expl11.ogg

// bossAttackTimers: 0 off, started at 1; an attack that closes jumps to
// 10000 and counts on until it returns to 0 (the hatches draw from those
// values).
enum MigrantTimer : int {
  MigrantFanTimer = 0,     // phase 0: aimed fans, the Extreme ring, sweeping fans
  MigrantLaunchTimer = 2,  // phases 0 and 1: unit launches (phase 1: the Extreme barrage)
  MigrantStreamTimer = 3,  // phase 0: tracking streams and the wide fan; the lower hatch slides
  MigrantSpiralTimer = 4,  // phase 0: spirals and aimed fans; phase 1: fans and twin rings
  MigrantHeavyTimer = 5,   // phase 2: heavy units, divers and aimed fans
  MigrantLowerHatch = 9,   // hatch animation
  MigrantUpperHatch = 10,  // hatch animation
};

// bossCounters.
enum MigrantCounter : int {
  MigrantClock = 0,        // phase 0's timeline: 1 at setPieceTimer 563, counted in every phase
  MigrantPhase1Clock = 1,  // 0 at the phase start; 1000 = at the post
  MigrantPhase2Clock = 2,
  MigrantDeathClock = 3,
};
// The phase clocks' value on arrival at the post.
constexpr int MigrantAtPost = 1000;

// ---- The boss's own values (cleared by the object reset) ----

// The flash of the middle launch hatch: 0 off, 1..19 its frames; started by
// the heavy attack and by phase-1 units.
extern int migrantHatchFlash;
// The centre of the final explosions' last ring or series (world x, y),
// where the following rings and the column are placed.
extern Real migrantBlastCentreX;
extern Real migrantBlastCentreY;

// ---- Shared between the boss's files ----

// The side a number picks for aiming: the side itself (0 or 1) with two
// players, firstPlayer with one.
int MigrantSide(int side);
// atan2 from the origin (play-field x, world y) to the ship of the side.
Real MigrantAim(int side, Real ox, Real oy);
// A fan of count bullets round the centre angle, half the step apart on
// each side: bullet i at centre - (count - 1) step + 2 i step, each start
// r pixels from the origin along its angle.
void MigrantFan(Real ox, Real oy, Real r, Real centre, int count, Real step, Real speed, int type);
// A ring of count bullets: bullet i at i x 2 pi / count + offset.
void MigrantRing(Real ox, Real oy, Real r, int count, Real offset, Real speed, int type);
// bossIntensity = min(1, veryHardFlag + extremeFlag + bossCycleCount), set
// by each phase's timeline.
void SetMigrantIntensity();
// The boss's own bomb at a time-out: with a bomb running the phase ends at
// once; otherwise the boss fires its own.
void MigrantTimeOut();
// Starts a unit in the first row of 13 .. lastRow whose age is 0 (age 1, no
// lock-on target, heading and speed 0). Returns the row, or -1 when none is
// free.
int LaunchMigrantUnit(int lastRow, int alive, int pattern, Real x, Real y);
// The hash of the phase-1 and diver formation indices (0..99).
int MigrantFormationHash();
// Every unit with 0 < age < 10000 is destroyed (it explodes on its next
// call, without a death ring) and its lock-on target released.
void RetireMigrantUnits();
// Frees the lock-on targets of rows 10 to 12 (the options' locks lapse).
void FreeMigrantTargets();

// The attacks of the three phases (each with its schedule), from the phase
// step.
void RunMigrantPhase0Attacks();
void RunMigrantPhase1Attacks();
void RunMigrantPhase2Attacks();

// The drawing pass with the smoke, the rain and the two unit-family calls.
void DrawMigrant();
// Its rotors with the rain they throw: the front rotor (with its rain), the
// rear rotor (with its hub and rain), and the rain splashing on the hull.
void DrawMigrantFrontRotor();
void DrawMigrantRearRotor();
void DrawMigrantHullSplashes();

// The explosions of the section that fell at a phase change (owner the
// side that struck it), the break-up of the lost section in the first
// frames of phases 1 and 2 (at the phase clock), the destruction sequence
// and the final explosions.
void RunMigrantSectionExplosions(int newPhase, int killerSide);
void RunMigrantBreakUp(int phase, int clock);
void RunMigrantDeath();
void RunMigrantFinalExplosions();

// One call of a unit family: liveCount = 0, then run(row, layer) for every
// row 13 .. 26 whose age is above 0 and whose pattern mod 10 is the layer,
// in row order; currentSlot is 10 again at the end.
void WalkMigrantUnits(int layer, void (*run)(int row, int layer));
// The steps both unit families share: the body contact as a circle of the
// radius round the row's point (a contact flashes it); a trail puff back
// pixels behind it on the layer's puff range; the destruction once its hit
// points are spent from the age fromAge on (age 10000, the killer stored,
// the death sound; true when it happened); freeing the row; the
// explosion at age 10001 (credited to the row's killer) that frees it.
void TouchMigrantUnit(int row, Real radius);
void PuffMigrantTrail(int layer, int back, int row, Real speed, Real scale);
bool DestroyMigrantUnit(int row, int fromAge);
void FreeMigrantUnit(int row);
void ExplodeMigrantUnit(int row);

// The units' bullets: a phase-0 or phase-1 unit's fire after its age has
// advanced, and the ring a phase-1 unit throws at its destruction.
void FireMigrantUnit(int row);
void ThrowMigrantDeathRing(int row);
