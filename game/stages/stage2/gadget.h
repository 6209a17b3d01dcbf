// Gadget, the stage-2 mid-boss: a rotor craft in EnemyTable rows 10 (core)
// to 12 (its two rotor pods) that fights in two forms over the slope, then
// either climbs away when its time runs out or crashes as a wreck into the
// hangar and blows it up.
//
// What the stage reads back:
// - midBossActive: the driver calls UpdateGadget while it is above 0; Gadget
//   lowers it (with largeEnemyPresent) when it has flown off or its final
//   explosion has ended.
// - sceneAuxCounter: 1 once the fight is over (escape begun, or the wreck
//   drifting toward the hangar); the scene waits for it to end the slope.
// - bossCounters[GadgetWreckCounter]: the scene sets it to GadgetWreckJump
//   (stage2_parts.h) when the scenery reaches the hangar.
// - enemy.hitPoints[10] above 0 after the fight: Gadget escaped (the scene
//   then places a Basilisk).
// - stageEventFlag = 1 from the hangar explosion (bossEndCounter 1000), and
//   bossEndCounter 1000..1039 during it (the hangar-debris gate).
#pragma once

#include "game/core/real.h"
#include "game/stages/stage2/stage2_parts.h"

class StateDigest;

// The schedule's row at Gadget's frame: midBossActive = 1 and the core's row
// readied (age 0, no lock-on target). Gadget sets up its rows itself on its
// first call.
void StartGadget();
// One frame of Gadget: moves, tests, draws and fires the whole craft.
void UpdateGadget();

// ---- Gadget's own state (cleared by the object reset) ----

// The frame's vertical bob of the craft (added to its drawing, pod boxes,
// lock-on points and bullet origins), the core's age when the wreck began,
// and the rise and tilt of the hull pieces that the second form moves.
extern Real gadgetBob;
extern int gadgetWreckAge;
extern Real gadgetRise;
extern Real gadgetTilt;

void ClearGadgetState();
void HashGadgetState(StateDigest& d);
