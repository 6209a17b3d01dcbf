// What the files of stage 5 share beyond the engine's stage state: the
// carrier view, the entries of the stage's own enemy types and set pieces
// that the driver, the scene and the schedule call, the flags they test, and
// the clear and digest of each owner's values (stored in the owner's file,
// called from stage5_state.cpp). leo, Bale and CV-117 have faces of their own.
#pragma once

#include "game/core/real.h"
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
