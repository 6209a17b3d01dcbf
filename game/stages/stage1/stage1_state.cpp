// The storage of stage 1's own tables (the mid-boss Serpent and its roe, the
// carrier Levia, the boss Karaburan), their clear (part of the object reset)
// and their part of the state digest.
#include "game/core/state_digest.h"
#include "game/stages/stage1/karaburan.h"
#include "game/stages/stage1/levia.h"
#include "game/stages/stage1/serpent.h"
#include "game/stages/stage1/stage1.h"

// The Serpent's motion and look, its fight and its roe's water lines.
Real serpentX;
Real serpentY;
Real serpentHeading;
Real serpentSpeed;
int serpentExhaust;
int serpentFinAdjusting;
Real serpentVelocityX;
Real serpentFinFore;
Real serpentFinAft;
Real serpentTargetHeading;
Real serpentAim;
int roeWaterLevel[RoeCount];

// The carrier's reference point and gun aims.
Real leviaX;
Real leviaY;
Real leviaGunAim[LeviaAimCount];

// The boss's position, guns, arm and tread prints.
Real karaburanX;
Real karaburanY;
Real karaburanTrackX;
int karaburanTrackStep;
Real karaburanGunAngle;
Real karaburanArmAngle;
Real karaburanArmSpread;
int karaburanArmSwing;
int karaburanAimFrozen;
Real karaburanSideAim;
TreadPrintTable treadPrint;

void ClearStage1State() {
  serpentX = serpentY = serpentHeading = serpentSpeed = Real(0);
  serpentExhaust = serpentFinAdjusting = 0;
  serpentVelocityX = serpentFinFore = serpentFinAft = Real(0);
  serpentTargetHeading = serpentAim = Real(0);
  for (int& level : roeWaterLevel) level = 0;

  leviaX = leviaY = Real(0);
  for (Real& a : leviaGunAim) a = Real(0);

  karaburanX = karaburanY = karaburanTrackX = Real(0);
  karaburanTrackStep = 0;
  karaburanGunAngle = karaburanArmAngle = karaburanArmSpread = Real(0);
  karaburanArmSwing = 0;
  karaburanAimFrozen = 0;
  karaburanSideAim = Real(0);
  treadPrint = TreadPrintTable{};
}

void HashStage1State(StateDigest& d) {
  d.Add(serpentX, serpentY, serpentHeading, serpentSpeed, serpentExhaust, serpentFinAdjusting,
        serpentVelocityX, serpentFinFore, serpentFinAft, serpentTargetHeading, serpentAim, roeWaterLevel);
  d.Add(leviaX, leviaY, leviaGunAim);
  d.Add(karaburanX, karaburanY, karaburanTrackX, karaburanTrackStep, karaburanGunAngle, karaburanArmAngle,
        karaburanArmSpread, karaburanArmSwing, karaburanAimFrozen, karaburanSideAim);
  const TreadPrintTable& tp = treadPrint;
  d.HashTable(tp, tp.active, tp.x, tp.y);
}
