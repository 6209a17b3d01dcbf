// Karaburan, the stage-1 boss: a tracked land vehicle with four target parts
// in EnemyTable rows 10 to 13 (core, upper armour, lower armour, main cannon
// turret; row 14 only flags the turret still shown mounted). It fights in up
// to three phases, plays a death sequence and starts the stage clear.
#pragma once

#include "game/core/real.h"
#include "game/stages/stage1/stage1_parts.h"

// One frame of the boss (while bossActive is up).
void UpdateKaraburan();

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
