// The engine scratch block: named cells through which enemies and the
// engine's helpers pass parameters and results. Any routine may use a cell
// that is not a parameter or result of the call in progress as working
// storage; currentSlot and instanceIndex survive every helper call.
#pragma once

#include "game/core/real.h"

// Integer cells.
extern int scratchInt0;        // working storage; UI window width
extern int scratchInt1;        // working storage; UI window height
extern int scratchInt2;        // working storage; UI window x
extern int scratchInt3;        // working storage; UI window y; boss burst age; cancel multiplier out
extern int scratchInt4;        // working storage; UI window growth percent
extern int scratchInt5;        // working storage; lock-on sight target
extern int hitResult;          // in/out of the hit helpers
extern int paramCounterIndex;  // bossCounters element of the boss death explosions
extern int currentSlot;        // the EnemySlot the hit helpers act on
extern int spawnedSlot;        // out: the slot a spawner filled
extern int scratchInt10;       // working storage
extern int instanceIndex;      // instance cursor of the current enemy type
extern int paramCount;         // in: bonus value of the full-lock bonus
extern int scratchInt13;       // working storage
extern int paramNoByproducts;  // in: 1 = an explosion without items and counter-fire
extern int paramOwner;         // in: owner side of an explosion; x of the puffs
extern int paramKind;          // in: kind of a spawned effect
extern int scratchInt17;       // working storage
extern int paramIntY;          // in: y of the puffs
extern int scratchInt19;       // working storage; banner slot out of AwardFullLockBonus
extern int scratchInt20;       // working storage
extern int damageOut;          // out: damage found by a hit helper
extern int hitSector;          // out: sector 0..19 of the hit ring

// Real cells.
extern Real paramSpeed;
extern Real paramRadius;  // circle radius of the hit helpers; glow alpha of the draw helpers
extern Real paramAngle;
extern Real paramScale;
extern Real paramX;
extern Real paramY;
extern Real paramX2;
extern Real paramY2;
extern Real scratchReal8;
extern Real scratchReal9;
extern Real paramCentreX;
extern Real paramCentreY;
extern Real scratchReal12;
extern Real scratchReal13;
extern Real scratchReal14;
extern Real scratchReal15;

// Shared cursors and results beside the block.
// The side credited with a kill, out of the hit helpers; outside 0..1 nobody.
extern int killer;
// The index found by the last first-free-slot search, or the search's end
// when none was free; read by some hashes later in the frame.
extern int foundIndex;
// Rows or entries alive in the current table walk.
extern int liveCount;

// Zeroes every cell of the block and the cursors beside it (the object reset).
void ClearEngineScratch();
