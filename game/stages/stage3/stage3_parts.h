// What the files of stage 3 share: the scene, backdrop, ground-target,
// overlay and schedule entries, the stage's frame numbers on its three
// timelines, its rows and music slots, and the driver's test seam. The
// bosses have faces of their own (camelo.h, jetblower.h).
//
// The stage runs on three clocks: the stage frame (sceneFrame, counted by
// the driver; the scene jumps it on the first frame and at the join), the
// run after the mid-boss (sceneAuxCounter, 0 until Camelo's death sets 1,
// then counted by the scene) and the descent and corridor (sceneSubFrame, 0
// until the run ends, then counted by the scene).
#pragma once

#include "game/core/real.h"
#include "game/engine/stage_frame.h"
#include "game/engine/stage_state.h"

// ---- Stage frames (sceneFrame) ----
constexpr int Stage3HandOverFrame = 330;     // the first frame after stage 2
constexpr int Stage3DirectStartFrame = 500;  // the first frame of a direct start
constexpr int Stage3JoinFrame = 570;         // jumps to Stage3JoinTarget: the stage proper
constexpr int Stage3JoinTarget = 2610;
constexpr int Stage3GroundTargetFrame = 8280;  // the ground target is placed
// The stage frame on which the schedule starts Camelo (StartCamelo, after
// the four carrier Marlins in rows 95 to 98 with patterns 10 to 13).
constexpr int CameloStartFrame = 9240;
// The boss practice starts the stage frame and the run's counter here, past
// every entry of both timelines.
constexpr int Stage3BossPracticeFrame = 30000;

// ---- The run after the mid-boss (sceneAuxCounter) ----
constexpr int Stage3BrakeAux = 10000;    // the run brakes from here (it may jump here)
constexpr int Stage3DescentAux = 10300;  // the descent begins: sceneSubFrame 1

// ---- The descent and the corridor (sceneSubFrame) ----
constexpr int Stage3BossPracticeSubFrame = 4930;
constexpr int Stage3WarningSubFrame = 4970;
constexpr int Stage3BossBackdropSubFrame = 5000;  // the boss backdrop is drawn above this
constexpr int Stage3BossMusicSubFrame = 5280;
constexpr int Stage3BossSubFrame = 5360;  // JetBlower starts

// ---- Rows ----
// The ground target of the climb (x world, y on the scenery layer).
constexpr int Stage3GroundTargetRow = 19;

// ---- Music (MusicTable slots) ----
constexpr int Stage3ClearMusicSlot = 1;  // "StageClear.ogg": stage 2's clear, still playing at the join
constexpr int Stage3BossMusicSlot = 3;   // "BossStage.ogg"
constexpr int Stage3MusicSlot = 6;       // "Stage3.ogg"

// ---- The scene ----
// The starts, the three timelines, scroll, camera, the backdrop with the
// ground target between its layers, the scripted sounds, the music, the
// pause lockout, the WARNING and the boss's start. Not called once
// sceneStopped is set.
void RunStage3Scene();
// The Stage3.ogg volume (0..255) at sub-frame s of its fade (4770 < s <
// 4990) for the music volume setting v (0..100).
int Stage3MusicFadeVolume(int s, int v);

// The backdrop, drawn by the scene from the positions it has just set: the
// scenery pass (far layer, middle strips, glow, low clouds, ground tiles,
// the ground's loop while the mid-boss fights, the shaft and the corridor),
// and above sub-frame 5000 the boss pass (the corridor picture, ground
// bands, jet streaks in set-piece particles 0 to 39, the fly-past and the
// boss's approach, which advances bossAuxReal).
void DrawStage3Scenery();
void DrawStage3BossBackdrop();

// ---- The ground target ----
// Row 19, placed by the scene at Stage3GroundTargetFrame with stageEventFlag
// 1 and run by it while the flag stands: lockable and damageable in the
// upper screen, its wreck pays base-point items to the side that destroyed
// it; it clears the flag once it has scrolled off the bottom.
void UpdateStage3GroundTarget();

// ---- The foreground overlays ----
// Pieces of scenery between the enemy layers, each while sceneryX lies in
// its window: A after the Lobsters, B after the second group of small
// enemies. The driver calls both on every frame.
void DrawStage3OverlayA();
void DrawStage3OverlayB();

// ---- The schedule ----
// The per-frame shared values first, then the starts of the stage frame,
// of the run's counter and of the sub-frame.
void RunStage3Schedule();

// ---- Test seam ----
// What the driver calls each frame: the scene, the schedule and its table of
// gated calls. The game's own unless a test points them elsewhere;
// RestoreStage3Calls puts the game's own back.
extern StageRoutines stage3Routines;
void RestoreStage3Calls();
