// Karaburan, the stage-1 boss: a tracked land vehicle with four target parts
// in EnemyTable rows 10 to 13 (core, upper armour, lower armour, main cannon
// turret; row 14 only flags the turret still shown mounted). It fights in up
// to three phases, plays a death sequence and starts the stage clear.
#pragma once

#include "game/core/real.h"
#include "game/stages/stage1/stage1_driver.h"  // UpdateKaraburan

// ---- The boss's own state (cleared by the object reset) ----

// World position of the reference point (row 10, the core, sits there) and
// of the crawler tracks; walk steps taken.
extern Real karaburanX;
extern Real karaburanY;
extern Real karaburanTrackX;
extern int karaburanTrackStep;
// The front gun's direction; the swivel arm's angle, spread (also its
// remembered angle while it folds) and swing count.
extern Real karaburanGunAngle;
extern Real karaburanArmAngle;
extern Real karaburanArmSpread;
extern int karaburanArmSwing;
// 1 while the front gun holds its direction.
extern int karaburanAimFrozen;
// The direction last aimed by the side guns.
extern Real karaburanSideAim;

// The prints the tracks leave on the ground: 3 rows of 35.
constexpr int TreadPrintRows = 3;
constexpr int TreadPrintsPerRow = 35;
struct TreadPrintTable {
  int active[TreadPrintRows][TreadPrintsPerRow];
  Real x[TreadPrintRows][TreadPrintsPerRow];  // world
  Real y[TreadPrintRows][TreadPrintsPerRow];
};
extern TreadPrintTable treadPrint;

// Zeroes the state above (the object reset).
void ClearKaraburanState();

// ---- Shared between the boss's own files ----

constexpr int KaraburanCoreRow = 10;
constexpr int KaraburanUpperArmourRow = 11;
constexpr int KaraburanLowerArmourRow = 12;
constexpr int KaraburanTurretRow = 13;
constexpr int KaraburanTurretMountRow = 14;

// bossAttackTimers elements.
enum KaraburanTimer : int {
  FrontGunTimer = 0,
  ArmTimer = 1,
  SideGunTimer = 2,
  MortarTimer = 3,
  BurstTimer = 4,
  RingTimer = 5,
  ThirdFormTimer = 6,
  RecoilLengthTimer = 7,
  CannonTimer = 8,
  BareCycleTimer = 9,
};

// bossCounters elements.
enum KaraburanCounter : int {
  CycleCounter = 0,
  SecondFormCounter = 1,
  ThirdFormCounter = 2,
  DriftXCounter = 3,
  DriftYCounter = 4,
  DeathCounter = 5,
};

// The rocking of the body (Part of the drawing): horizontal and vertical
// rock and the body bob B, from the track rhythm and the entry.
struct KaraburanRock {
  int h, v, bob;
};
KaraburanRock KaraburanRocking();

// The main cannon's lift (pixels) and barrel extension (0..1) by its timer;
// lowering is the factor of the lowering ramp (0.02857, the core's boxes
// 0.025).
int KaraburanCannonLift(int t8);
Real KaraburanBarrelExtension(int t8, Real lowering);

// The boss's own bomb (the time-outs): with no bomb running it drops one and
// returns true; with one running it returns false.
bool DropKaraburanBomb();

// Attacks: the front gun's aim and the arm (with the body), the phase blocks.
void AimKaraburanFrontGun();
void RunKaraburanArm();
void RunKaraburanPhase0Attacks();
void RunKaraburanPhase1Attacks();
void RunKaraburanPhase2Attack();

// The death sequence, the final explosions, the scripted sets of the phase
// entries, the entries' hashed explosions and the drawing.
void RunKaraburanDeath();
void RunKaraburanFinalExplosions();
void RunKaraburanEntryExplosions(int phase, int c);
void SpawnKaraburanEntryHashExplosion(int phase, int t, int kind, int noByproducts, Real speed);
void RunKaraburanDamageSmoke();
void DrawKaraburan();
