// What the files of stage 2 share: the scene, schedule, backdrop, overlay
// and launch entries, the rows, the frame numbers and music slots, the
// values that pass between the scene and the stage's bosses, and the
// driver's test seams. The bosses and the fortress have faces of their own
// (gadget.h, gartenzauber.h, fortress.h).
#pragma once

#include <span>

#include "game/core/real.h"
#include "game/engine/stage_frame.h"
#include "game/engine/stage_state.h"
#include "kit/kit.h"

// The hub of the boss's drones: an image of its own, loaded with the stage.
extern KitImageHandle boss2HubImage;

// ---- The hangar, the fortress and Gadget ----

// Stage 2's set-piece flag is stageEventFlag (game/engine/scene_state.h): 1
// while the hangar lies destroyed. Gadget's final explosion sets it, the
// boss's start clears it; the hangar overlays draw the wreck while it is set.

// The ground fortress of the second half holds this row (the last part row).
constexpr int Stage2FortressRow = BossPartLastRow;

// Gadget's wreck counter (a bossCounters element). Once Gadget has ended its
// fight (sceneAuxCounter > 0) and the scenery has reached the hangar, the
// scene sets it to GadgetWreckJump: the wreck then crashes 100 frames later.
constexpr int GadgetWreckCounter = 2;
constexpr int GadgetWreckJump = 1000;

// ---- Rows ----
// The boss launch keeps its animation in the position, heading and speed
// fields of rows 11 to 15 (never alive): the craft (heading: its tilt), its
// shadow (heading and speed: the climb), the craft's start height (y) and
// the two missiles.
constexpr int LaunchCraftRow = 11;
constexpr int LaunchShadowRow = 12;
constexpr int LaunchStartRow = 13;
constexpr int LaunchMissileRow = 14;  // and 15
// The Basilisk the scene places when Gadget escaped.
constexpr int Stage2EscapeBasiliskRow = 8;

// ---- Frames and music ----
// The stage frames (sceneFrame) that the scene, the schedule and the driver
// key on.
constexpr int Stage2HandOverFrame = 360;      // the first frame after stage 1
constexpr int Stage2DirectStartFrame = 500;   // the first frame of a direct start
constexpr int Stage2JoinFrame = 570;          // jumps to Stage2JoinTarget
constexpr int Stage2JoinTarget = 999;
constexpr int Stage2MusicFrame = 1000;        // the stage music starts
constexpr int Stage2GadgetFrame = 3330;       // the mid-boss starts
constexpr int Stage2SceneryFreeFrame = 3480;  // the scenery runs on its own from here
constexpr int Stage2ClimbFrame = 10000;       // the end of the slope jumps here
constexpr int Stage2SecondHalfFrame = 11640;  // the second half's scroll; the late buildings stand
constexpr int Stage2FarLayerRestartFrame = 14800;
constexpr int Stage2BossPracticeFrame = 15442;
constexpr int Stage2WarningFrame = 15480;
constexpr int Stage2LaunchFrame = 15760;      // the boss craft lifts off
constexpr int Stage2BossMusicFrame = 15772;
constexpr int Stage2BreakOutFirstFrame = 15880;
constexpr int Stage2BreakOutLastFrame = 15910;
constexpr int Stage2BossFrame = 15940;        // Gartenzauber starts
constexpr int Stage2WarningCloseFrame = 15980;
constexpr int Stage2OtherBuildingsFrame = 16005;  // the far layer shows the other building set

// The sub-frame (sceneSubFrame) at which the end of the slope jumps to
// Stage2ClimbFrame.
constexpr int Stage2SlopeEndSubFrame = 320;

// MusicTable slots.
constexpr int StageClearMusicSlot = 1;
constexpr int BossMusicSlot = 3;  // "BossStage.ogg"
constexpr int Stage2MusicSlot = 5;  // "Stage2.ogg"

// ---- The scene ----
// The start, timeline, scroll, camera, backdrop, music, WARNING, the boss's
// launch and break-out, and the boss's start. Not called once sceneStopped
// is set.
void RunStage2Scene();
// The Stage2.ogg volume (0..255) at stage frame f of the fade (15280 < f <
// 15500) for the music volume setting v (0..100).
int Stage2MusicFadeVolume(int f, int v);

// The backdrop pieces, in drawing order, each drawn from the camera and
// scenery positions as they stand: the city (under the slope loop), the
// slope, the far city of the second half (true when its last piece, under
// which the boss launch plays, was drawn), and the tower and hangar front.
void DrawStage2City();
void DrawStage2Slope();
bool DrawStage2FarCity();
void DrawStage2Tower();

// The boss launch, drawn over the far city: the craft parked in its hangar,
// then lifting off, firing its two missiles and climbing away.
void RunStage2BossLaunch();

// ---- The scenery overlays ----
// Drawn by the driver between the enemy layers: the hangar area with the
// buildings around it (the wreck and its smoke while stageEventFlag is set),
// the buildings of the second half, and the hangar's roof pieces flying
// during a final explosion.
void DrawStage2HangarArea();
void DrawStage2LateBuildings();
void UpdateHangarDebris();
// The roof pieces' gate: on two frames of every four while a final
// explosion (Gadget's, or the boss's break-out) runs bossEndCounter through
// 1000..1049 with the hangar destroyed.
bool HangarDebrisFlies();

// The three hash sums of the smoke of the ground fires (the wrecked hangar,
// the fortress's wreck) for emitter k at the stage frame: the place, turn
// and pace terms, which the emitters take modulo their own ranges.
struct GroundSmokeHash {
  int place, turn, pace;
};
GroundSmokeHash GroundSmokeHashOf(int k);

// ---- The schedule ----
// The per-frame shared values first, then the spawns of the stage frame.
void RunStage2Schedule();

// ---- Test seams ----
// What the driver calls each frame: the scene, the schedule and its table of
// gated calls. The game's own unless a test points them elsewhere;
// RestoreStage2Calls puts the game's own back.
using Stage2Routines = StageRoutines;
extern Stage2Routines stage2Routines;
void RestoreStage2Calls();
