// The clear and the digest of stage 1's own tables: the mid-boss and its roe,
// the carrier Levia and the boss Karaburan.
#include "game/core/state_digest.h"
#include "game/stages/stage1/karaburan.h"
#include "game/stages/stage1/serpent.h"
#include "game/stages/stage1/stage1.h"
#include "game/stages/stage1/stage1_spawns.h"

void ClearStage1State() {
  ClearSerpentState();    // the mid-boss's motion and its roe's water lines
  ClearLeviaState();      // the carrier's reference point and gun aims
  ClearKaraburanState();  // the boss's position, guns, arm and tread prints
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
