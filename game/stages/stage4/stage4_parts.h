// What the files of stage 4 share: the scene, layer, lighting, rain,
// schedule and wave entries, the stage's frame numbers and music and sound
// slots, the values that pass between the scene, the schedule and the
// stage's bosses, and the driver's test seams. The bosses have faces of
// their own (valtier.h, nmigrant.h).
#pragma once

#include <span>

#include "game/engine/stage_frame.h"
#include "game/engine/stage_state.h"

// ---- Values both stage-4 bosses use ----
// Both bosses clear them at their start; stored and hashed with the stage's
// state (stage4_state.cpp).

// N_migrant's second hatch flash (0 off, 1..19 its frames, started by
// writing 1).
extern int bossBulletLevel;
// A spare flag, read by nothing.
extern int bossSpareFlag;

// ---- Frames ----
// The stage frames (sceneFrame) that the scene, the schedule and the driver
// key on.
constexpr int Stage4HandOverFrame = 360;        // the first frame after stage 3
constexpr int Stage4DirectStartFrame = 500;     // the first frame of a direct start
constexpr int Stage4JoinFrame = 570;            // jumps to Stage4JoinTarget
constexpr int Stage4JoinTarget = 999;
constexpr int Stage4MusicFrame = 1000;          // the stage music starts
constexpr int Stage4CanoverDriverFrom = 3800;   // the driver runs Canover in 3800..4999,
constexpr int Stage4CanoverDriverTo = 5000;     // the scene outside them
constexpr int Stage4ValtierFrame = 6410;        // the mid-boss starts
constexpr int Stage4DescentFrame = 6908;        // the scroll turns down to the right after it
constexpr int Stage4CoverEndFrame = 10000;      // Canover's cover is drawn below it
constexpr int Stage4ClimbFrame = 10778;         // the scroll turns up to the right after it
constexpr int Stage4RunFrom = 11378;            // the foreground run, 11378..13777
constexpr int Stage4RunTo = 13778;
constexpr int Stage4LevelFrame = 14226;         // level again; the boss area's layers
constexpr int Stage4RainFrame = 14730;          // the rain begins
constexpr int Stage4BossPracticeFrame = 15698;
constexpr int Stage4WarningFrame = 15740;
constexpr int Stage4MusicStopFrame = 15760;
constexpr int Stage4BossMusicFrame = 16032;

// MusicTable slots and the rain's SoundEffectTable slot.
constexpr int Stage4ClearMusicSlot = 1;  // "StageClear.ogg"
constexpr int Stage4BossMusicSlot = 3;   // "BossStage.ogg"
constexpr int Stage4MusicSlot = 7;       // "Stage4.ogg"
constexpr int Stage4RainSound = 82;      // "Rain.ogg"

// Image slots that the layer pass and the lighting both draw from:
// StageBackdropImages and StageTextureImages.
constexpr int Stage4DiagonalImage = 76;   // "stage4_3a.png"
constexpr int Stage4PieceImage = 78;      // "stage4_3c.png"
constexpr int Stage4RunImage = 85;        // "stage4_3d.png"
constexpr int Stage4LightTexture = 35;    // "st4_light.png"
constexpr int Stage4RunLightTexture = 36; // "lev2_tex.png"

// ---- The scene ----
// The start, scroll and camera, the layer pass, the pause lock, the music
// and the WARNING. Not called once sceneStopped is set.
void RunStage4Scene();
// The layer pass: the backdrops and scenery from the farthest to the
// nearest, with the rain's back layer, the boss, the mid-boss, the
// Archelons, the searchlights and Canover run between them.
void RunStage4Layers();

// ---- Lights, rain and the foreground ----
// The searchlights over the opening backdrop (the scene, while
// simplifiedEffects is 0) and the beams and lamps over the ground enemies
// (the driver, likewise).
void DrawStage4Searchlights();
void DrawStage4SearchlightBeams();
// One frame of the rain's layer 0 (the scene) or 1 (the driver), from
// Stage4RainFrame on while the scene runs; layer 0 also plays its sound.
// Their drops are entries 0..19 (layer 0) and 20..59 (layer 1) of the
// SetPieceParticleTable.
void UpdateStage4Rain(int layer);
// The front half of the foreground run (11378..13777; it moves the second
// layer) and the moving row of pieces (8200..9139), over the ground enemies;
// and the piece row under them. Both run every frame.
void DrawStage4ForegroundRun();
void DrawStage4PieceRow();

// ---- The schedule ----
// The per-frame shared values first, then the fixed spawns, the mid-boss
// and the boss, then the waves and the formations.
void RunStage4Schedule();
// The waves of Sparrows and RoadRunners and the formations of small
// enemies, run by the schedule after its fixed spawns.
void RunStage4Waves();

// ---- Test seams ----
// What the driver calls each frame: the scene, the schedule and its table of
// gated calls. The game's own unless a test points them elsewhere;
// RestoreStage4Calls puts the game's own back.
struct Stage4Routines {
  void (*scene)();
  void (*schedule)();
  std::span<const GatedCall> calls;
};
extern Stage4Routines stage4Routines;
void RestoreStage4Calls();
