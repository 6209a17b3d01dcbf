// What Villago's own files share: its rows of the EnemyTable, the names of
// its bossAttackTimers and bossCounters, its own values, its sound slots,
// its bullet and bomber helpers and the steps that one file runs for another.
//
// Villago keeps x in play-field coordinates and y in world coordinates (the
// screen y is y - cameraY), as every enemy does; its bullets start at world
// points, its explosions at world points with cameraX added.
#pragma once

#include "game/core/real.h"
#include "game/ending/ending_parts.h"
#include "game/ending/mercurius.h"
#include "game/ending/villago.h"
#include "game/engine/stage_state.h"

// ---- Rows ----
constexpr int VgTarget = 21;        // x, y: the flight target; heading: the wanted heading
constexpr int VgSegment = 22;       // the flight segment (age, command, class, progress, start)
constexpr int VgDeathSpeed = 23;    // x, y: the wreck's start speeds
constexpr int VgDeathAccel = 24;    // x, y: its accelerations
constexpr int VgDeathJerk = 25;     // x, y: its jerks
constexpr int VgDeathGoal = 26;     // x, y: the point the wreck flies to
constexpr int VgBlastPoint = 3;     // x, y: the blast's point
constexpr int VgFragmentFirst = 4;  // rows 4..9: the blast's fragments
constexpr int VgFragmentCount = 6;
constexpr int VgRingRowFirst = 30;  // rows 30..49: x the ring's spread, y its levels
constexpr int VgPieceRow = 65;      // the piece that breaks off the wreck
constexpr int VgSplashFirst = 66;   // rows 66..69: its splashes
constexpr int VgSplashCount = 4;
constexpr int VgBitFirst = 70;  // rows 70..75: the six bits
constexpr int VgBitCount = 6;
constexpr int VgBomberFirst = 80;  // rows 80..89: the laser bombers
constexpr int VgBomberCount = 10;

// Ages of row 22 that mean "no segment".
constexpr int NoSegmentAfterSpawn = 10000;
constexpr int NoSegmentPhase2 = 9999;

// bossAttackTimers elements: 0 off, 1 starts, counted up while running.
enum VillagoTimer : int {
  AttackA = 0,                // phase 0: the core's burst and aimed fans
  AttackI = 1,                // phase 2: the spiral (the cage on Extreme)
  AttackJ = 2,                // phase 0: the sweeping walls
  AttackB = 3,                // phase 0: the diagonal fans and bombers
  AttackF = 4,                // phase 1: the vertical tracking
  AttackH = MissileBayTimer,  // phase 1: Mercurius's missiles (Mercurius counts it)
  AttackE = 6,                // phase 1: the fans with flight commands
  AttackD = 7,                // phase 1: aimed shots and the sweep
  AttackG = 8,                // phase 1: the tracking streams
};

// bossCounters elements (6 is bossEndCounter, the death clock).
enum VillagoCounter : int {
  VillagoClock = 1,  // frames since the spawn: the entry runs on it
  Phase0Clock = 3,
  Phase1Clock = 4,
  Phase2Clock = 5,
};

// The life: one gauge of 165000 points, phase 0 the part above 105000,
// phase 1 the part above 35000, phase 2 the rest.
constexpr int Phase1GaugeTop = 105000;
constexpr int Phase2GaugeTop = 35000;
// bossPhase once Villago is destroyed.
constexpr int VillagoDestroyed = 3;
// Death-clock values: the wreck is drawn above the explosions from 40,
// flies back from 41, docks from 210 and is no longer drawn from 990.
constexpr int WreckFallsAt = 40;
constexpr int WreckDocksAt = 210;
constexpr int WreckHiddenAt = 990;

// SoundEffectTable slots.
constexpr int VgExpl6Sound = 11;     // expl6.ogg: a phase change or start
constexpr int VgExpl23Sound = 19;    // expl23.ogg: the blast
constexpr int VgExpl15Sound = 29;    // expl15.ogg: the blast
constexpr int VgBombFireSound = 30;  // bombfire.ogg: the blast's charge
constexpr int VgGameOverSound = 66;  // GOver3.ogg: a phase change
constexpr int VgShot7Sound = 69;     // shot7.ogg: the phase-2 fans
constexpr int VgEngineSound = 74;    // engine14B.ogg: stopped by the blast
constexpr int VgShot8Sound = 77;     // shot8.ogg: the large fans
constexpr int VgMissileSound = 79;   // missile4.ogg: a hatch opens
constexpr int VgBomberSound = 81;    // shot9.ogg: a laser bomber leaves

// ---- Villago's own values (cleared by the object reset) ----
extern int villagoPose;         // the pose of the next draw; 0 after each draw
extern Real villagoDriftX;      // x moved by this frame's segment (the bank follows it)
extern int villagoThrust;       // 0..2: the engine level of the current segment
extern Real villagoTrackSpeed;  // attack F's vertical speed
extern int missilesOpened;      // attack H's opened hatches
extern int bitShieldCounter;    // 10000 x the shield formation + its frames
extern Real villagoAimAngle;    // attack G's tracking angle (the bits read it)
extern int barrierGlow;         // 0..40: the whole ring's glow of this frame
extern int sweepSide;           // attack D's sweep direction (0 or 1)
extern int villagoBitsActive;   // the bits run while above 0
extern Real bitOrbitAngle;      // the angle of the bits' ring
extern Real bitAimAngles[6];    // the wing attack's aim of bit i (element k + 3s)
extern Real bitSweepAngle;      // the twin-shot sweep's common aim

// ---- Short names of the body ----
namespace villago_names {
inline Real& X() { return enemy.x[VillagoRow]; }
inline Real& Y() { return enemy.y[VillagoRow]; }
inline Real& Heading() { return enemy.heading[VillagoRow]; }
inline Real& Speed() { return enemy.speed[VillagoRow]; }
constexpr Real R(int v) { return Real(v); }
// bossOriginX and bossOriginY: the sprite origin of this frame's pose,
// where every bullet of the body starts (world y).
inline Real& OriginX() { return bossAuxRealA; }
inline Real& OriginY() { return bossAuxRealB; }
}  // namespace villago_names

// ---- Helpers of Villago's files ----

// The first player's ship (play field).
Real FirstShipX();
Real FirstShipY();
// The angle from the point (x play field, y world) to the first player's ship.
Real AimAtFirst(Real x, Real y);
// The angle brought into 0 .. 2 pi (one turn added when negative).
Real IntoTurn(Real angle);

// Bullets that search downward: the first free bullet from
// enemyBulletLimit - 1 down to lowest (0 takes entry 0 too), the bullet
// starting r pixels out from (x play field, y world) along its angle. A full
// pool drops the bullet: -1. (Upward searches are FireBulletParam.)
int VgFireDown(Real x, Real y, Real r, Real angle, Real speed, int type, int param, int lowest);

// The first player's invulnerability.
int FirstInvulnerable();
// The live enemy bullets (state 1..999) within the distance of the point
// (x play field, y world) start vanishing (state 1000).
void VanishBulletsNear(Real x, Real y, Real distance);

// A laser bomber from (x play field, y world) into the first of rows 80..89
// whose age is 0, linked to a missile row (90..93) or -1. Returns false
// when no row is free (no bomber).
bool LaunchLaserBomber(Real x, Real y, int linkedRow);
// The first of rows 80..89 whose age is 0, or -1.
int FreeBomberRow();
// The launch point code of a bomber leaving (x, y).
int LaunchPointCode(Real x, Real y);

// A flight command: a new segment toward waypoint w next frame.
void CommandSegment(int w);
// Villago's own bomb at the end of a cycle: the bomb, or with a bomb already
// running the next phase at once (no score, no explosions).
void FireVillagoBomb();

// ---- Steps run by one file for another ----

// The flight of the frame (steering, a new segment, the segment's motion),
// and attack F's vertical tracking (phase-1 sequencer).
void FlyVillago();
void RunAttackF();

// The phase sequencer (the timelines with their attacks, the phase starts,
// the death sequence's first frame) and the death clock of the movement
// step (the wreck's drift, explosions, flight, slow motion and docking).
void RunVillagoSequencer();
void RunDeathClock();

// Drawing: the body with its pose (sets the origin), the phase-burst effects
// and the breaking piece of the death sequence, the hit ring and barrier.
void DrawVillagoBody();
void RunPhaseBurstEffects();
void RunBreakingPiece();
void UpdateHitRing();

// The weapons of phases 0, 1 and 2 (each runs its attacks in order), and the
// blast's charge (while its counter is above 0).
void RunPhase0Attacks();
void RunPhase1Attacks();
void RunPhase2Attack();
void RunBlastCharge();

// The bits (rows 70..75): their frame, and their drawing by layer (0 behind
// the body, 1 in front of it).
void UpdateVillagoBits();
void DrawVillagoBits(int layer);

// The cells of the pictures the laser bombers and the blast share
// (bomber.png's flare, bomber2.png's spark).
constexpr int FlareCellX0 = 407, FlareCellY0 = 292, FlareCellX1 = 487, FlareCellY1 = 372;
constexpr int SparkCellX0 = 260, SparkCellY0 = 196, SparkCellX1 = 320, SparkCellY1 = 256;
