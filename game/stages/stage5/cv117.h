// CV-117, the stage-5 boss: an aircraft carrier that sails in under the
// players, fights in five phases (phase 0 the core behind a floor of 10000,
// phase 1 the bridge tower, phases 2 to 4 the core again), launches Belugas
// through its two hatches and in waves from the right edge, and sinks. Its
// rows keep screen positions, placed every frame from the origin the scene
// passes; its life is the boss gauge.
//
// What the stage-5 scene and driver do with it:
// - UpdateCV117(originX, originY): the scene calls it every frame in which
//   sceneSubFrame is above 300, with the carrier's screen top-left
//   (-170 - trunc(carrierShiftX), 560 - trunc(carrierShiftY) - trunc(cameraY)),
//   after the hull and the deck aircraft. Its first call (sceneSubFrame 301)
//   starts the fight by itself (StartCV117), in a full run and in the boss
//   practice alike; it is never gated by an active flag, and it is called
//   until the driver leaves the stage.
// - What the scene and the deck aircraft read back: bossPhase (0..4 fighting,
//   5 destroyed, 10 sunk: the view's wander stops at 10, the flights stop at
//   5), bossCounters[0] (the phase-0 clock, an input of the wander),
//   bossCounters[3] and [4] (the phase-2 and phase-3 clocks, the launch
//   window of the deck flights).
// - What the driver reads back: bossDefeated (1 from the death: the driver
//   shows DrawBossDialogue in place of the two-speaker dialogue),
//   dialogueTimer (1 at death clock 215, 0 at 391), whiteOverlayTimer,
//   whiteFlashTimer, screenBurstTimer, bulletVanishTimer, and stageClearTimer
//   (1 when the death clock reaches 1210; the driver then runs
//   UpdateStageClear and its own stage end).
// - The carrier moves itself by adding to the carrier view of
//   stage5_parts.h, which the scene turns into the next origin.
#pragma once

class StateDigest;

// One frame of the carrier: its start on the frame sceneSubFrame is 301,
// then the rows placed from the origin, lock-on, hit tests, phase changes
// and gauge, drawing, launches and their Belugas, the weapons of the current
// phase, the scripted explosions and the death clock up to the stage clear.
void UpdateCV117(int originX, int originY);
// The carrier's start (what UpdateCV117 runs itself at sceneSubFrame 301):
// timers and counters zeroed, the target side and pattern value, its smoke,
// particle and set-piece ranges cleared, every enemy row emptied, the bridge
// at 80000, bossActive 1.
void StartCV117();

// The carrier's own values and the carrier view, cleared by the object reset
// and hashed with the stage's state.
void ClearCv117State();
void HashCv117State(StateDigest& d);
