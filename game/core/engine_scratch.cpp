#include "game/core/engine_scratch.h"

int scratchInt0 = 0;
int scratchInt1 = 0;
int scratchInt2 = 0;
int scratchInt3 = 0;
int scratchInt4 = 0;
int scratchInt5 = 0;
int hitResult = 0;
int paramCounterIndex = 0;
int currentSlot = 0;
int spawnedSlot = 0;
int scratchInt10 = 0;
int instanceIndex = 0;
int paramCount = 0;
int scratchInt13 = 0;
int paramNoByproducts = 0;
int paramOwner = 0;
int paramKind = 0;
int scratchInt17 = 0;
int paramIntY = 0;
int scratchInt19 = 0;
int scratchInt20 = 0;
int damageOut = 0;
int hitSector = 0;

Real paramSpeed;
Real paramRadius;
Real paramAngle;
Real paramScale;
Real paramX;
Real paramY;
Real paramX2;
Real paramY2;
Real scratchReal8;
Real scratchReal9;
Real paramCentreX;
Real paramCentreY;
Real scratchReal12;
Real scratchReal13;
Real scratchReal14;
Real scratchReal15;

int killer = 0;
int foundIndex = 0;
int liveCount = 0;

// The block, and the cursors beside it.
void ClearEngineScratch() {
  scratchInt0 = scratchInt1 = scratchInt2 = scratchInt3 = scratchInt4 = scratchInt5 = 0;
  hitResult = paramCounterIndex = currentSlot = spawnedSlot = scratchInt10 = instanceIndex = 0;
  paramCount = scratchInt13 = paramNoByproducts = paramOwner = paramKind = scratchInt17 = 0;
  paramIntY = scratchInt19 = scratchInt20 = damageOut = hitSector = 0;
  paramSpeed = paramRadius = paramAngle = paramScale = 0;
  paramX = paramY = paramX2 = paramY2 = 0;
  scratchReal8 = scratchReal9 = paramCentreX = paramCentreY = 0;
  scratchReal12 = scratchReal13 = scratchReal14 = scratchReal15 = 0;
  killer = foundIndex = liveCount = 0;
}
