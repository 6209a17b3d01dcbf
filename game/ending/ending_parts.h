// What the files of the final sequence share: the rows it keeps in the enemy
// table, the frame numbers of its timelines, its music slots, the active
// flags that only its driver reads, the epilogue's counters and the entry
// points of the backdrop, the overlays and the escort aircraft Reynard.
// Mercurius has a face of its own (mercurius.h); Villago's entries are in
// villago.h.
#pragma once

#include "game/core/real.h"
#include "game/engine/stage_state.h"

// ---- Rows of the EnemyTable ----
constexpr int ReynardRow = 0;          // Reynard: position, age, heading, speed
constexpr int ReynardVelocityRow = 1;  // x, y: Reynard's velocity (the controls steer it)
constexpr int SavedShipRow = 2;        // x, y: the first ship's position when the ships glide into place
constexpr int MercuriusRow = BossCoreRow;
constexpr int VillagoRow = 20;       // Villago's body
constexpr int MissileFirstRow = 90;  // Mercurius's four missiles, rows 90..93
constexpr int MissileCount = 4;

// Reynard's age from which it flies back in after the extra boss (and
// from which the controls no longer steer it).
constexpr int ReynardReturnAge = 1000000;

// ---- The main timeline (sceneFrame) ----
constexpr int FinalMusicFrame = 20;        // the Ending music starts
constexpr int FinalFadeInFrames = 60;      // the white fade-in lasts frames 1..59
constexpr int FinalPressFrame = 60;        // a shot press counts from the frame after this one
constexpr int ExtraBossFrame = 10000;      // the extra boss's part starts after this frame
constexpr int ClosingFadeFrame = 1000000;  // the closing fade (no extra boss)
constexpr int ClosingFadeFrames = 120;     // ... then the end of game
constexpr int EpilogueEndDelay = 300;      // frames the last picture stays before the closing fade

// ---- The extra boss's timeline (sceneAuxCounter, "steps") ----
constexpr int StepLockControls = 1;
constexpr int StepMusicFadeEnd = 300;  // the Ending music fades over steps 1..299 and stops here
constexpr int StepRadio = 60;          // the radio window opens
constexpr int StepExtraBossMusic = 206;
constexpr int StepEngineSound = 430;
constexpr int StepMercurius = 440;      // bossActive: Mercurius enters
constexpr int StepEpilogueStops = 630;  // sceneSubFrame starts counting
constexpr int StepShipsPlaced = 650;    // the ships glide 650..670 to (170, 200)
constexpr int StepShipsGlideEnd = 670;
constexpr int StepControlsFreed = 710;
// sceneSubFrame values: the play engine runs from 20, the bullets, HUD and
// supervision from 22; at 180 Reynard is switched off and the counter jumps
// to 10000 (Villago sets 20000 at the end of its entry).
constexpr int SubFramePlay = 20;
constexpr int SubFrameHud = 22;
constexpr int SubFrameReynardGone = 180;
constexpr int SubFrameFight = 10000;

// Where the ships glide to and are placed at step 710.
constexpr int ShipsPlaceX = 170;
constexpr int ShipsPlaceY = 200;

// ---- Music slots ----
constexpr int StageClearMusicSlot = 1;
constexpr int ExtraBossMusicSlot = 10;
constexpr int EndingMusicSlot = 11;

// ---- Flags that only the driver reads ----
extern int reynardActive;            // Reynard is updated and drawn
extern int mercuriusMissilesActive;  // a missile of Mercurius has been released and falls or explodes
extern int villagoActive;            // Villago runs (Mercurius raises it; nothing lowers it)
extern int laserBombersActive;       // the laser bombers fly

// ---- The epilogue and the end ----
// epilogueLine: 0 not started, 10..20 the text lines, 99 the gap after
// them, 100..106 the pictures, 107 the last picture, held.
extern int epilogueLine;
// Frames into the current step; a text line jumps to 20137 when its time
// is over (the blank before the next).
extern int epilogueLineTimer;
// 0 while the window is open; 10000 starts closing it, 10013 closed.
extern int epilogueCloseTimer;
// Frames of the closing white fade during the stage clear's hold.
extern int endFadeCounter;

// Last values of the epilogue's steps.
constexpr int EpilogueFirstLine = 10;
constexpr int EpilogueLastLine = 20;
constexpr int EpilogueGap = 99;
constexpr int EpilogueFirstPicture = 100;
constexpr int EpilogueSecondPicture = 101;
constexpr int EpilogueLastPicture = 107;
constexpr int EpilogueLineCount = 11;
constexpr int PilotCount = 3;

// ---- Entry points ----
// The per-frame shared values, the ships kept with Reynard during the
// epilogue, the camera's height and the sky.
void UpdateFinalBackdrop();
// The epilogue window, its text lines and pictures; it paces itself and,
// with the extra boss, starts the extra boss's part (sceneFrame 10000).
void DrawEpilogue();
// One frame of the radio window of the extra boss's transition.
void DrawFinalRadioWindow();
// The epilogue text of a pilot's line (pilot and line bounded).
const char* EpilogueText(int pilot, int line);
// Reynard: the movement, shadow, tail light, rear rotor and tail; then the
// fuselage, front and main rotors, body and lamp (and its age + 1).
void UpdateReynard();
void DrawReynard();
// Step 13 of the frame: the extra boss's timeline while it runs.
void RunExtraBossTransition();
