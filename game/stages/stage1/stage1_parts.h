// What the files of stage 1 share: the scene, schedule and opening-overlay
// entries and their pieces, the rows, frame numbers and music slot, and the
// driver's test seams. The bosses and the carrier have faces of their own
// (serpent.h, levia.h, karaburan.h).
#pragma once

#include <span>

#include "game/core/real.h"
#include "game/engine/stage_frame.h"
#include "game/engine/stage_state.h"

// ---- Rows ----
// Rows of the EnemyTable with a stage-1 role.
constexpr int LeviaTargetFirstRow = 2;  // the stage-1 carrier's three target parts: rows 2 to 4
constexpr int LeviaTargetCount = 3;
constexpr int RoeFirstRow = 20;         // the stage-1 mid-boss's roe: rows 20 to 39
constexpr int RoeCount = 20;

// The stage-1 launch cinematic's props (x, y, heading and speed only; never
// alive) before stage frame 520: the sun, the cloud-deck view, the centre of
// the flock, the carrier aircraft and the three craft (craft k = pilot k).
constexpr int SunPropRow = 10;
constexpr int CloudDeckPropRow = 11;
constexpr int FlockPropRow = 12;
constexpr int CarrierPropRow = 15;
constexpr int CraftPropFirstRow = 90;
constexpr int CraftPropCount = 3;

// ---- Frames and music ----
// The stage-1 frames that the scene and the driver key on.
constexpr int Stage1OpeningHoldSubFrame = 275;  // sceneFrame is held at 1 before this sub-frame
constexpr int Stage1PlayersEnterFrame = 520;
constexpr int Stage1BossPracticeFrame = 5841;
constexpr Real Stage1BossPracticeScrollX = Real(4730);
constexpr int Stage1DirectStartSubFrame = 1000;
constexpr int Stage1WarningFrame = 6440;
constexpr int Stage1IntroLastFrame = 433;  // the opening overlay runs for sceneFrame 1..433

// The stage-1 music track of the MusicTable.
constexpr int Stage1MusicSlot = 4;

// ---- The scene ----
// Timeline, scroll, camera, background, launch cinematic, music cues, the
// players' entry and the WARNING trigger. Not called once sceneStopped is set.
void RunStage1Scene();

// The scroll speed of stage frame f with boss counter c (element 1 of
// bossCounters) while the boss runs (bossRunning above 0).
Real Stage1ScrollSpeed(int f, int c, int bossRunning);
// The stage-1 track's volume (0..255) at stage frame f of the fade
// (6240 < f < 6460) for the music volume setting v (0..100).
int Stage1MusicFadeVolume(int f, int v);
// Sets cameraX from scrollX and cameraY from the sides' positions at stage
// frame f.
void UpdateStage1Camera(int f);
// The background layers of the sea stage at stage frame f.
void DrawStage1Background(int f);

// The launch cinematic. The opening views (the backdrop, the cloud deck, the
// carrier aircraft, the sun, the birds and the narration), before the
// background layers.
void RunStage1OpeningViews();
// The craft's launch from the carrier and the sky effects, over the
// background layers.
void RunStage1Launch();
// 1 when one player plays Zuro (element 3 of bossCounters during the opening).
int Stage1ZuroVariant();
// Where craft k (a pilot) flies to by stage frame 420.
void Stage1CraftTarget(int craft, Real* x, Real* y);

// ---- The schedule ----
// The spawn schedule: the per-frame shared values first, then the spawns.
void RunStage1Schedule();

// ---- The opening overlay ----
// The lens flare, clouds and information windows, while sceneFrame is 1 to
// Stage1IntroLastFrame.
void DrawStage1Intro();

// The lens flare's intensity on sub-frame s (0: nothing drawn).
Real Stage1FlareIntensity(int s);
// A window's growth in percent at stage frame f: opening until openEnd,
// closing from closeStart (the window shows from openEnd - 12 on).
int Stage1WindowGrowth(int f, int openEnd, int closeStart);

// The difficulty label of window A: width and source corner in "config_tex.png".
struct Stage1DifficultyLabel {
  int width;
  int srcX;
  int srcY;
};
Stage1DifficultyLabel Stage1DifficultyLabelOf();
// The run's value labels of window B: the source corners in "serif2.png" and
// the window's offset o.
struct Stage1RunLabels {
  int firstX;
  int firstY;
  int secondX;
  int secondY;
  int offset;
};
Stage1RunLabels Stage1RunLabelsOf();

// ---- Test seams ----
// What the driver calls each frame: the scene, the schedule, the opening
// overlay and its table of gated calls. The game's own unless a test points
// them elsewhere; RestoreStage1Calls puts the game's own back.
struct Stage1Routines {
  void (*scene)();
  void (*schedule)();
  void (*intro)();
  std::span<const GatedCall> calls;
};
extern Stage1Routines stage1Routines;
void RestoreStage1Calls();
