// What the files of Gartenzauber share: its rows, the roles of its
// bossAttackTimers and bossCounters, its own state, and the steps each file
// runs for the others.
//
// The core (row 10) keeps a play-field x and a world y; every explosion and
// smoke cloud is placed at cameraX + x. Rows 11 and 12 only hold the lock-on
// targets of the two side pods (their other fields belong to the scene's
// launch cinematic); rows 20 to 29 are the drones.
#pragma once

#include "game/core/real.h"

constexpr int GartenzauberCoreRow = 10;
constexpr int GartenzauberUpperPodRow = 11;
constexpr int GartenzauberLowerPodRow = 12;
constexpr int GartenzauberLastRow = 19;
constexpr int GartenzauberDroneFirstRow = 20;
constexpr int GartenzauberDroneCount = 10;

// The gauge over the three phases and the share of the later phases.
constexpr int GartenzauberGauge = 196000;
constexpr int GartenzauberPhase1Share = 131000;  // phases 1 and 2: 93000 + 38000
constexpr int GartenzauberPhase2Share = 38000;

// Sound effect slots.
constexpr int GartenzauberRotorSound = 38;   // rotor2.ogg, looped
constexpr int GartenzauberBlastSound = 16;   // expl14.ogg
constexpr int GartenzauberSpinUpSound = 35;  // engine9.ogg
constexpr int GartenzauberFanSound = 69;     // shot7.ogg
constexpr int GartenzauberLaunchSound = 53;  // missile3.ogg
constexpr int GartenzauberDroneSound = 15;   // expl11.ogg

// bossAttackTimers: 0 idle, counted up from 1; their roles change with the
// phase.
enum GartenzauberTimer : int {
  // Phase 0.
  BarrageTimer = 0,   // attack A and the turret bursts
  FrontFanTimer = 1,  // attack B
  StreamTimer = 2,    // attack C
  RecoilTimer = 4,    // the front launchers' recoil (100 upper, 200 lower, 300 both)
  // Phase 1.
  GatlingTimer = 0,  // attack D with the drone launches E and the fan F; the turret bursts
  MoveTimer = 1,     // dive 1.., sweep 1000.., approach 2000..; attacks G, H and I
  HStreamTimer = 2,  // frames of attack H
  SweepTimer = 3,    // attack J
  ReturnTimer = 4,   // the return move
  JawTimer = 5,      // attack K, the jaws and the turret spreads
  PodTimer = 6,      // the side pods (10000 on: retracting)
  // Phase 2.
  DriftTimer = 0,       // the drift speed-up
  SpinUpTimer = 1,      // the rotors' spin-up
  RingTimer = 4,        // attack P
  SprayTimer = 5,       // attack Q, or R on Extreme
  SprayCountTimer = 6,  // frames of Q or R
  // Phases 0 and 1.
  DoorTimer = 7,   // launcher doors (1000 on: closing)
  SlideTimer = 8,  // front launcher slide (1000 on: back in)
  HatchTimer = 9,  // belly hatch (1000 on: closing)
};

// bossCounters.
enum GartenzauberCounter : int {
  ClockCounter = 0,   // the boss clock (cycles 139..1140 in phase 0)
  Phase1Counter = 1,  // phase 1's clock
  Phase2Counter = 2,  // phase 2's clock
  DeathCounter = 3,   // the death sequence's clock
};

// The boss's own values (the drift, heading and speed are row 10's).
struct GartenzauberState {
  Real sideExtension;    // 0..27 px, how far the side pods stand out
  Real moveSpeed;        // speed of the scripted moves
  Real travelHeading;    // heading of the scripted moves
  Real approachY;        // the approach's target y (screen)
  Real bossAnchorX;      // the centre of the phase-1 wander box (play field)
  Real bossAnchorY;      // (world)
  int gatlingSpinSpeed;  // 0..60
  int gatlingSpinAngle;  // degrees
  int muzzleExtension;   // 0..8
  int bossSpinRequest;   // 1: the rotary guns spin up on their next draw
};
extern GartenzauberState gartenzauber;

// The drones' own values beside their rows; headings in 256ths of a turn.
struct GartenzauberDroneTable {
  int launchTurnTarget[GartenzauberDroneCount];  // swung to in ages 7..19
  int launchTurnOffset[GartenzauberDroneCount];  // added to the homing in ages 20..79
  int aimDirection[GartenzauberDroneCount];      // the burst's direction
};
extern GartenzauberDroneTable gartenzauberDrone;

// ---- Shared between the boss's files ----

// trunc(sideExtension), the pods' offset in the boxes and pieces.
int GartenzauberPodOffset();
// The boss's own bomb at a time-out: with a bomb running the phase ends at
// once (bossPhase = nextPhase); otherwise the boss fires its own bomb.
void GartenzauberTimeOut(int nextPhase);
// Frees the lock-on targets of rows 10 to 12.
void ReleaseGartenzauberTargets();
// An explosion owned by the side, at the world point.
void GartenzauberBoom(Real x, Real y, int kind, int count, Real angle, Real speed, int owner, int noByproducts);

// Bullets: the angle from the origin (play-field x, world y) to the ship of
// the side; a bullet of the type r pixels from the origin along its angle in
// the first free entry, with its param (KeepParam leaves the entry's); the
// same in the last free entry. Each returns the entry or -1.
constexpr int KeepParam = -1;
Real GartenzauberAim(int side, Real ox, Real oy);
int GartenzauberShot(Real ox, Real oy, Real r, Real angle, Real speed, int type, int param = KeepParam);
int GartenzauberLastShot(Real ox, Real oy, Real angle, Real speed, int type);
// The side the boss aims at (row 10's target side) and the other one.
int GartenzauberTargetSide();
int GartenzauberOtherSide();

// Attacks, in the timeline step of their phase; the gun turret g's bursts
// and aim, from the turret loop of the drawing (G = its play-field x and
// world y).
void RunGartenzauberPhase0Attacks();
void RunGartenzauberPhase1Attacks();
void RunGartenzauberPhase2Attacks();
void RunGartenzauberTurret(int g, int gx, int gy);

// The drones: move, test, fire and draw every live drone (from the drawing).
void UpdateGartenzauberDrones();
// A drone launched from the lower (k = 1) or upper (k = 0) bay at attack
// frame t0 into the first free drone row.
void LaunchGartenzauberDrone(int k, int t0);

// The drawing pass with the smoke and the animation timers.
void DrawGartenzauber();

// The explosions of the phase entries at phase clock c, the death sequence
// and the final explosions.
void RunGartenzauberEntryExplosions(int phase, int c);
void RunGartenzauberDeath();
void RunGartenzauberFinalExplosions();
