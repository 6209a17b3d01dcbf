// The regular enemy types shared by several stages: their update-and-draw
// routines, the rows they own and their per-instance state, and the splash
// drawers of the set pieces.
//
// Each routine takes no arguments, is called once a frame by the stage
// driver while its active flag (game/engine/enemy_types.h) is above 0, runs
// its live rows of the EnemyTable and lowers its flag after a call that
// found no row alive.
#pragma once

#include "game/core/real.h"

// ---- Item carrier: rows 0 and 1 ----
constexpr int ItemCarrierFirstRow = 0;
constexpr int ItemCarrierCount = 2;
// Direction of both guns of each row, kept within pi/2 .. 3 pi/2.
extern Real itemCarrierGunAngle[ItemCarrierCount];
void UpdateItemCarrier();

// ---- Sparrow (alive 1 or 2) and RoadRunner (alive 3): rows 20 to 39 ----
constexpr int SmallCraftFirstRow = 20;
constexpr int SparrowCount = 20;
constexpr int SparrowKind = 1;      // alive values of the Sparrow rows: 1 and 2
constexpr int SparrowKindAlt = 2;
constexpr int RoadRunnerKind = 3;
// Written by the schedules with the row (instance n = row - 20).
extern int sparrowRoute[SparrowCount];         // 0..6
extern int sparrowTier[SparrowCount];          // 0 Sparrow, 1 Spitray
extern int sparrowTurnTarget[SparrowCount];    // heading turned to after the aim phase; route 1: fire phase
extern int sparrowFireInterval[SparrowCount];  // frames between shots
// The heading shown by the sprite and aimed with (256ths of a turn).
extern int sparrowAimHeading[SparrowCount];
void UpdateSparrow();

constexpr int RoadRunnerCount = 20;
extern int roadRunnerRouteTimer[RoadRunnerCount];   // the route's own timeline
extern int roadRunnerFireCounter[RoadRunnerCount];  // + 1 a frame; phase of the fire test
void UpdateRoadRunner();

// ---- Archelon: rows 40 to 49 ----
constexpr int ArchelonFirstRow = 40;
constexpr int ArchelonCount = 10;
constexpr int ArchelonSplashCount = 6;
// Six splash steps per instance: 0 free, 1..53 running (started at 40).
extern int archelonSplash[ArchelonCount][ArchelonSplashCount];
// The slant of the stage-4 sea (radians): the boats run and their splashes
// drift along it.
constexpr Real SeaLine = Real(0.823);
// The sea-drift angle of the stage-4 scene (radians), kept by that scene; the
// stage-4 boats drift with it.
extern Real seaDriftAngle;
void UpdateArchelon();        // stage 1: world x and y
void UpdateArchelonStage4();  // stage 4: screen x, called by the stage-4 scene
// Draws and advances the splashes of the instance in instanceIndex for the
// row in currentSlot.
void DrawArchelonSplashes();

// ---- Lrat: rows 5 and 6 ----
constexpr int LratFirstRow = 5;
constexpr int LratCount = 2;
extern Real lratMainGunAngle[LratCount];
void UpdateLrat();

// ---- Splash drawers of the set pieces ----
// The six splash timers of each Serpent roe instance (0 free).
constexpr int RoeSplashRows = 20;
constexpr int RoeSplashesPerRow = 6;
extern int roeSplash[RoeSplashRows][RoeSplashesPerRow];
// The stage-1 carrier's leftward drift in world pixels a frame, written by the
// carrier; its camera splashes move with it.
extern Real leviaSpeed;

// Entries start .. start + 9 of the SetPieceParticleTable.
void DrawSplashBlock(int start);
// Entries start .. start + count - 1, each frame shown for two steps (four from step 64).
void DrawSlowSplashRange(int start, int count);
// Entries start .. start + count - 1, drifting along the stage-4 sea.
void DrawSplashRange(int start, int count, int spread);
// Entries start + 60 .. start + 79, moving with the carrier, without the scenery term.
void DrawCameraSplashBlock(int start);
// The six splashes of a roe instance at the row's point.
void DrawRoeSplashes(int instance, int slot);

// Zeroes the per-instance state of these types and the splash tables (the
// object reset).
void ClearEnemyInstanceTables();
