// What Valtier's own files share: its rows, the names of its
// bossAttackTimers and bossCounters, its own values, its sound slots and the
// steps that one file runs for another.
//
// The ship's reference point is row 10: x a play-field x, y a world y. Every
// section row takes that point each frame; the lock-on point rows 15 to 19
// hold their points (x play field, y world).
#pragma once

#include "game/core/real.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/stage_state.h"
#include "game/stages/stage4/stage4_parts.h"
#include "game/stages/stage4/valtier.h"

// Rows of the sections; each section's lock-on point is row + PointRowOffset.
constexpr int ValtierBowRow = BossCoreRow;  // the bow core, the reference point
constexpr int ValtierHullRow = 11;          // the hull: hit points = the shared life
constexpr int ValtierSternRow = 12;
constexpr int ValtierAftRow = 13;
constexpr int ValtierMidshipRow = 14;
constexpr int ValtierPointRowOffset = 5;

// The short names of Valtier's own files (each says `using namespace
// valtier_names;` inside its own unnamed namespace).
namespace valtier_names {
constexpr int Bow = ValtierBowRow;
constexpr int Hull = ValtierHullRow;
constexpr int Stern = ValtierSternRow;
constexpr int Aft = ValtierAftRow;
constexpr int Midship = ValtierMidshipRow;
// An integer as a Real, for the long sums of the ship's offsets.
inline Real R(int v) { return Real(v); }
}  // namespace valtier_names

// bossAttackTimers elements (0 closed; 1.. opening; 10000.. closing).
enum ValtierTimer : int {
  MidshipHatchTimer = 0,  // advanced by the drawing
  BowHatchTimer = 1,      // advanced by the drawing
  AftHatchTimer = 3,
  BowSpareTimerA = 5,  // cleared when the bow core falls
  HullAttackClock = 6,
  SternHatchTimer = 7,
  BowSpareTimerB = 10,  // cleared when the bow core falls
};

// bossCounters elements (bossEndCounter, 6, is the sinking's counter).
enum ValtierCounter : int {
  ValtierFrameCounter = 0,        // + 1 a frame, + 1 more in the destruction
  ValtierDestructionCounter = 3,  // frames of the destruction sequence
};

// bossPhase: 0 while it fights, 3 destroyed, 4 sinking.
constexpr int ValtierDestroyed = 3;
constexpr int ValtierSinking = 4;

// A section whose explosion script has ended holds these hit points; the
// drawing shows it wrecked from WreckedLimit down.
constexpr int ValtierWreckedHitPoints = -15000;
constexpr int ValtierWreckedLimit = -10000;
constexpr int ValtierTimeLimit = 10810;  // stage frame
constexpr int ValtierSwitchOffFrame = 11449;  // stage frame; off on the frame after

// SoundEffectTable slots.
constexpr int ValtierMidshipDownSound = 11;  // expl6.ogg
constexpr int ValtierExplosion9Sound = 13;   // expl9.ogg
constexpr int ValtierExplosion10Sound = 14;  // expl10.ogg
constexpr int ValtierBlastSound = 16;        // expl14.ogg
constexpr int ValtierBreakSound = 20;        // expl25.ogg
constexpr int ValtierSettleSound = 32;       // expl19.ogg
constexpr int ValtierRumbleSound = 56;       // expl13.ogg

// ---- Valtier's own values (cleared at the ship's start and by the reset) ----

// 0 in the midship section's first life, 1 after its first end, 2 in its
// second life, 3 after its second end.
extern int midshipLife;
// Directions of the midship cannon (0) and the bow cannon (1), radians.
extern Real cannonAngle[2];
// The drift of the stern half, the bow half and the wake while the wreck
// sinks; during the destruction sequence sternDriftX/Y hold the ship's point.
extern Real sternDriftX;
extern Real sternDriftY;
extern Real bowDriftX;
extern Real bowDriftY;
extern Real wakeDriftX;
extern Real wakeDriftY;
// The stern's animated piece (an accumulator), and the frame counter value
// after which the next funnel smoke puff is made.
extern int sternAnimPhase;
extern int nextSmokeFrame;

// ---- The ship's point and timeline ----

inline Real ValtierX() { return enemy.x[ValtierBowRow]; }
inline Real ValtierY() { return enemy.y[ValtierBowRow]; }
inline Real ValtierSpeed() { return enemy.speed[ValtierBowRow]; }
// The lock-on point of a section row (x play field, y world).
inline Real ValtierPointX(int row) { return enemy.x[row + ValtierPointRowOffset]; }
inline Real ValtierPointY(int row) { return enemy.y[row + ValtierPointRowOffset]; }
// True while the stage frame is below the time limit: sections take lock-on
// targets and hits.
inline bool ValtierInTime() { return sceneFrame < bossTimeLimit; }
// True once a section's explosion script has ended (drawn as a wreck).
inline bool ValtierWrecked(int row) { return enemy.hitPoints[row] <= ValtierWreckedLimit; }

// Sends the midship hatches closing from their current opening: a timer of
// 1..16 becomes 10016 minus it, 17..9999 becomes 10000, others stay.
void CloseMidshipHatches();

// ---- Steps run by one file for another ----

// The cannon i (0 midship, 1 bow) of the frame: turns, fires and returns its
// direction frame 0..23 for the drawing, or -1 when it does not work.
int RunValtierCannon(int i);
// The six attacks of the frame (while bossPhase is 0).
void RunValtierAttacks();
// The intact ship (bossEndCounter 0) with the cannons, and the sinking ship.
void DrawValtier();
void DrawSinkingValtier();
// The blast glows of the sinking, drawn after its explosions.
void DrawValtierGlows();
// The drift of the sinking halves (run by the drawing before it draws them).
void DriftValtierWreck();
// The section scripts, the destruction sequence and the sinking.
void RunValtierExplosions();
// The six explosions of the bow core's end about the world point (cx, cy).
void SpawnValtierBowBlasts(Real cx, Real cy, int owner, int count);
