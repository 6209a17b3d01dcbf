// What Karaburan's own files share: its rows, the enums naming its
// bossAttackTimers and bossCounters, and the pieces each file builds for the
// others.
#pragma once

#include "game/core/real.h"
#include "game/stages/stage1/karaburan.h"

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
