// Storage of the tables of stage 4, with their clear and their digest.
#include "game/core/state_digest.h"
#include "game/stages/stage4/nmigrant.h"
#include "game/stages/stage4/stage4.h"
#include "game/stages/stage4/stage4_parts.h"
#include "game/stages/stage4/valtier.h"

int bossBulletLevel = 0;
int bossSpareFlag = 0;

void ClearStage4State() {
  bossBulletLevel = bossSpareFlag = 0;
  ClearValtierState();  // the mid-boss's lives, cannons, drift and smoke
  ClearNmigrantState();  // the boss's hatch flashes and final blast centre
}

void HashStage4State(StateDigest& d) {
  d.Add(bossBulletLevel, bossSpareFlag);
  HashValtierState(d);
  HashNmigrantState(d);
}
