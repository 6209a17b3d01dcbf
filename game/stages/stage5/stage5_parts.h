// What the files of stage 5 share beyond the engine's stage state: the
// carrier view, the entries of the stage's own enemy types and set pieces
// that the driver, the scene and the schedule call, the flags they test, the
// stage's clocks and music slots, the scene's, schedule's, hull's, overlays'
// and deck aircraft's entries, the driver's test seam, and the clear and
// digest of each owner's values (stored in the owner's file, called from
// stage5_state.cpp). leo, Bale and CV-117 have faces of their own.
#pragma once

#include "game/core/real.h"
#include "game/engine/stage_frame.h"
#include "game/engine/stage_state.h"

class StateDigest;

// ---- The carrier view ----
// The scene owns these values and moves them along its boss timeline; the
// carrier boss and the deck aircraft read them, and the carrier moves itself
// by adding to them. The deck backdrop is drawn at (-deckScrollX,
// deckScrollY); the scene turns carrierShiftX/Y into the screen origin it
// passes to UpdateCV117; deckDriftX/Y are the wander accumulated so far and
// deckDriftHeading/Target its heading and aim (radians). Stored, cleared and
// hashed with the carrier's state (cv117.cpp).
extern Real deckScrollX;
extern Real deckScrollY;
extern Real carrierShiftX;
extern Real carrierShiftY;
extern Real deckDriftX;
extern Real deckDriftY;
extern Real deckDriftHeading;
extern Real deckDriftTarget;
// The carrier's two animation accumulators: the radar dish's turn (A) and the
// deck conveyor (B). The scene zeroes both when the WARNING starts.
extern int carrierAnimCounterA;
extern int carrierAnimCounterB;

// ---- SeaHound: a large two-life craft, two instances ----
// Instance i: its hull in row 5 + i (x screen, y world), its load (patterns
// 10 and 11) in row 15 + i and the whole hull's flash timer in row 17 + i.
// The schedule starts one with StartSeaHound (patterns 2, 10 and 11 at
// stage frames 1800, 5280 and 6130); the driver calls UpdateSeaHound while
// seaHoundActive is above 0, which it lowers after a frame with no hull.
constexpr int SeaHoundFirstRow = 5;
constexpr int SeaHoundLoadFirstRow = 15;
constexpr int SeaHoundFlashFirstRow = 17;
constexpr int SeaHoundCount = 2;
struct SeaHoundStateTable {
  // 0 in the first life; 1 at the first death, then + 1 a frame for good.
  int secondLifeTimer[SeaHoundCount];
  Real aimAngle[SeaHoundCount];     // the hull guns' tracking aim
  Real volleyAngle[SeaHoundCount];  // the row volley's aim, kept from one SeaHound to the next
  Real cableRestAngle[SeaHoundCount][3];
  Real cableAngle[SeaHoundCount][3];  // each cable's slack once the hull sinks
};
extern SeaHoundStateTable seaHoundState;
// Loads destroyed while no bomb ran; the second gives a OneUp. Reset by a
// SeaHound of pattern 0, 1, 2 or 10; pattern 11 counts on.
extern int seaHoundLoadKills;
extern int seaHoundActive;
// The schedule's row: alive 1, age 0, no lock-on target, the pattern, and
// seaHoundActive raised.
void StartSeaHound(int row, int pattern);
void UpdateSeaHound();
void ClearSeaHoundState();
void HashSeaHoundState(StateDigest& d);

// ---- Bustard: up to eight aircraft in rows 92 to 99 ----
// x screen, y world. The schedule starts one with StartBustard (patterns 0
// to 5 at its start point); the driver calls UpdateBustard while
// bustardActive is above 0, which it lowers after a frame with no Bustard.
constexpr int BustardFirstRow = 92;
constexpr int BustardCount = 8;
// Each instance's fan angle (0..2 pi), kept from one Bustard to the next.
extern Real bustardFanAngle[BustardCount];
extern int bustardActive;
// The schedule's row: alive 1, age 0, no lock-on target, pattern, x, y, and
// bustardActive raised.
void StartBustard(int row, int pattern, Real x, Real y);
void UpdateBustard();
void ClearBustardState();
void HashBustardState(StateDigest& d);

// ---- M958: the armoured crawler of the second area (row 2) ----
// The schedule starts it (twice) by writing row 2 (age 0, no lock-on target,
// alive 1, pattern 0, the scenery x and the y of its schedule row) and
// raising m958Active (game/engine/enemy_types.h); the driver calls
// UpdateM958 while that flag is above 0. It lowers the flag itself: 107
// frames after its second kill, or once it has scrolled 290 px above the top.
void UpdateM958();
// One volley of the turret in scratchInt10 at row 2's screen point: every
// shot offset by (offsetX, offsetY) (0, 0 the front row, 369, -180 the rear
// row); speedStep scales the shot speed, 0 adds the ring; stage 0 the front
// row, 1 the rear row. Flips row 2's targetPlayer in a two-player game.
void FireM958Pattern(int offsetX, int offsetY, int speedStep, int stage);
void ClearM958State();
void HashM958State(StateDigest& d);

// ---- Bandicoot: the ground vehicles of the second area (rows 40 to 49) ----
constexpr int BandicootFirstRow = 40;
constexpr int BandicootCount = 10;
// Raised by the schedule with each group it starts; lowered by
// UpdateBandicoot after a call that found no row alive.
extern int bandicootActive;
// One frame of every Bandicoot (updated and drawn).
void UpdateBandicoot();
// The scene's call, between its deck backdrops: UpdateBandicoot while
// bandicootActive is above 0 and the second timeline (sceneAuxCounter) lies
// between 2600 and 6035 (both excluded); outside that window a Bandicoot is
// neither moved nor drawn.
void RunBandicootOnDeck();
void ClearBandicootState();
void HashBandicootState(StateDigest& d);

// ---- The stage's clocks ----
// Stage 5 runs on three timelines: the stage frame (sceneFrame, counted by
// the driver; the scene jumps it on the first frame and at the join), the
// second timeline (sceneAuxCounter: 0 until the mid-boss's end or stage
// frame 11201 starts it, then counted by the scene; leo's end raises it to
// 100000, the boss approach) and the boss timeline (sceneSubFrame: 0 until
// the WARNING, then counted by the scene).
constexpr int Stage5HandOverFrame = 41;        // the first frame after stage 4
constexpr int Stage5DirectStartFrame = 184;    // the first frame of a direct start
constexpr int Stage5BossPracticeFrame = 18000;
constexpr int Stage5MusicFrame = 280;          // the stage music starts
constexpr int Stage5JoinFrame = 310;           // jumps to Stage5JoinTarget: the stage proper
constexpr int Stage5JoinTarget = 999;
constexpr int BaleStartFrame = 7070;           // the schedule starts the mid-boss
constexpr int Stage5LatestSecondFrame = 11200;  // the second timeline starts after it at the latest
constexpr int Stage5ApproachAux = 100000;      // leo's end: the boss approach
constexpr int Stage5BossPracticeAux = 100392;
constexpr int Stage5WarningAux = 100430;       // the WARNING starts the boss timeline
constexpr int Cv117FirstSubFrame = 301;        // the carrier's first call

// MusicTable slots.
constexpr int Stage5ClearMusicSlot = 1;  // "StageClear.ogg"
constexpr int Stage5MusicSlot = 8;       // the stage-5 track
constexpr int Stage5BossMusicSlot = 9;   // the last-boss track

// The truncated camera and layer values every screen position of the
// stage's scenery is built from.
inline int TruncSceneryX() { return TruncInt(sceneryX); }
inline int TruncSceneryY() { return TruncInt(sceneryY); }
inline int TruncCameraY() { return TruncInt(cameraY); }

// ---- The scene ----
// The starts, the three timelines, the camera path, the backdrops, the
// carrier's approach and the view's wander over it, the music and sound
// cues, the dialogue and the WARNING, and the calls of what is drawn under
// the enemy families: Bandicoot, the deck aircraft, the hull, the carrier
// and Belcraft. Not called once sceneStopped is set.
void RunStage5Scene();
// The volume (0..255) of the stage music on second-timeline frame e of its
// fade before the WARNING (100000 < e < 100330, or 100430 without the
// dialogue) for the music volume setting v (0..100).
int Stage5MusicFadeVolume(int e, int v);
// The scene's pictures (stage5_background.cpp), each drawn by the scene at
// its place in the frame: the first area's far backdrops (stage frame f)
// and, from f 3051, its near ones; the second area's (second timeline e,
// boss timeline c), the carrier deck with the deck aircraft (c from 211),
// the hull's pass and its sea (c 18..279), and the harbour picture with its
// lights at the end of every frame.
void DrawStage5FirstArea();
void DrawStage5FirstAreaNear();
void DrawStage5SecondArea();
void DrawCarrierDeck();
void DrawStage5HullPass();
void DrawStage5Harbour();

// ---- The carrier hull and the overlays ----
// The hull of CV-117 as it passes under the players, its top-left on screen
// at (x, y); each piece opaque with an additive copy at paramRadius x 255
// (the glow the caller sets). Its bars and belts stand at a fixed phase.
void DrawCV117Hull(int x, int y);
// Pieces of the second area's scenery above some enemies: the driver calls
// A after M958 and B after the second group of small enemies, both while the
// second timeline runs.
void DrawStage5OverlayA();
void DrawStage5OverlayB();

// ---- The deck aircraft ----
// The scenery traffic of the boss fight over the sea and the deck: five
// flights in rows 1, 2, 3, 5 and 6 (their age, pattern, x, y, heading and
// speed; alive is left alone), the streaks of flights 1 and 2 and five jets.
// The scene calls it in the deck drawing from boss timeline 211 on.
void UpdateCarrierDeckAircraft();
// The streaks of flights 1 (records 0..9) and 2 (10..19): timer 0 idle, 1
// live; screen positions.
constexpr int DeckStreakCount = 20;
struct DeckStreakTable {
  int timer[DeckStreakCount];
  Real x[DeckStreakCount];
  Real y[DeckStreakCount];
  Real heading[DeckStreakCount];
  Real speed[DeckStreakCount];
};
extern DeckStreakTable deckStreak;
// Flight 5's burst point on screen, fixed at its step 71.
extern int rollOffBurstX;
extern int rollOffBurstY;
void ClearDeckAircraftState();
void HashDeckAircraftState(StateDigest& d);

// ---- The schedule ----
// The per-frame shared values first, then the fixed starts on the stage
// frame and the second timeline and the mid-boss (stage5_schedule.cpp),
// then the waves and formations (stage5_waves.cpp).
void RunStage5Schedule();
void RunStage5Waves();
// Gate A (the Bustards and Sparrows after the mid-boss): the mid-boss is
// gone, or it ran out of time without being destroyed. Gate B (those past
// the Scorpion): no Scorpion, or its row's age past 10000.
bool Stage5GateA();
bool Stage5GateB();

// ---- Test seam ----
// What the driver calls each frame: the scene, the schedule and its table of
// gated calls. The game's own unless a test points them elsewhere;
// RestoreStage5Calls puts the game's own back.
extern StageRoutines stage5Routines;
void RestoreStage5Calls();
