// What the files of JetBlower share: its rows, the roles of its
// bossAttackTimers and bossCounters, its own state, its difficulty terms and
// the steps each file runs for the others.
//
// Row 10 is the nose: a play-field x and a world y (the boss does not scroll
// with the camera), heading and speed; explosions and smoke are placed at
// cameraX + x. Rows 11 to 15 hold the units of group 0, rows 16 to 19 those
// of group 1; the alive fields of rows 11 and 12 are the two groups' flags.
#pragma once

#include "game/core/real.h"
#include "game/stages/stage3/jetblower.h"

constexpr int JetBlowerCoreRow = 10;
constexpr int JetBlowerUnitFirstRow = 11;
constexpr int JetBlowerUnitEndRow = 20;      // one past the last unit row
constexpr int JetBlowerGroup1FirstRow = 16;  // group 0: rows 11..15, group 1: 16..19
constexpr int JetBlowerLockSize = 1000;

// The gauge over the three phases and the share of the later phases.
constexpr int JetBlowerGauge = 235000;
constexpr int JetBlowerPhase1Share = 160000;  // phases 1 and 2: 115000 + 45000
constexpr int JetBlowerPhase2Share = 45000;

// Sound effect slots.
constexpr int JetBlowerEngineSound = 18;    // engine5.ogg
constexpr int JetBlowerHumSound = 48;       // engine13.ogg, looped (started by the scene)
constexpr int JetBlowerLaunchSound = 49;    // missile2.ogg
constexpr int JetBlowerBlastSound = 16;     // expl14.ogg
constexpr int JetBlowerPhaseEndSound = 11;  // expl6.ogg
constexpr int JetBlowerUnitDownSound = 15;  // expl11.ogg
constexpr int JetBlowerGunSound = 27;       // shot4.ogg
constexpr int JetBlowerHeavyGunSound = 69;  // shot7.ogg

// bossAttackTimers (T0..T10): 0 idle, counted up from 1; their roles change
// with the phase.
enum JetBlowerTimer : int {
  TimerA = 0,       // phase 0: attack A; phase 1: waypoints and attack A; phase 2: the attack clock
  TimerB = 1,       // phase 0: attack B (launches, unit rings); phase 1: attack B
  TimerC = 2,       // phase 0: attack C; phase 1: the approach and attack C
  TimerD = 3,       // attack D of phases 0 and 1
  TimerE = 4,       // phase 1: attack E
  SpareTimer = 5,   // cleared at the phase entries only
  PodTimer = 6,     // the pod cover (1.. opening, 10000.. closing)
  VolleyClock = 7,  // phase 1: the sub-clock of attack A's bursts
  DoorTimer = 8,    // the bay doors (1.. opening, 10000.. closing)
  RackTimer = 9,    // group 0's launch sequence on the racks
  BellyTimer = 10,  // group 1's launch sequence
};

// bossCounters (the flare and death clocks are in the face).
enum JetBlowerCounter : int {
  Phase0Clock = 0,  // + 1 a frame while the nose is alive
  Phase2Clock = 2,  // phase 2's clock
};

// The boss's own state beside the shared boss values.
struct JetBlowerState {
  int scriptedMove;  // 1 while a scripted move steers the boss (the wander box is off)
};
extern JetBlowerState jetBlower;

// The difficulty terms: the flags (none set is Hard), bossIntensity and
// bossCycleCount.
struct JetBlowerTerms {
  int E, N, VH, EX;
  int I, K;
};
JetBlowerTerms JetBlowerDifficulty();

// ---- Shared between the boss's files ----

// The frame's boss position: trunc(x) and trunc(y) - trunc(cameraY).
int JetBlowerScreenX();
int JetBlowerScreenY();
// The boss's own bomb at a time-out: with a bomb running the phase advances
// at once; otherwise the boss fires its own bomb.
void JetBlowerTimeOut();
// In a two-player game, the aimed side (row 10's target side) switches.
void ToggleJetBlowerSide();

// Bullets. Origins are offsets from the boss (play-field x, world y). The
// angle from the origin to the aimed side's ship; a bullet r pixels out
// along its angle with its param, or keeping the entry's param; a volley's
// sound (silent while bulletSuppressTimer runs). Each shot returns the entry
// or -1.
Real JetBlowerAim(int dx, int dy);
int JetBlowerShot(int dx, int dy, Real r, Real angle, Real speed, int type, int param);
int JetBlowerShotKeep(int dx, int dy, Real r, Real angle, Real speed, int type);
void JetBlowerVolleySound(int soundSlot);
// The same in the highest free pool entry from top - 1 down to bottom; none
// free: skipped.
int JetBlowerTopShot(int top, int bottom, int dx, int dy, Real r, Real angle, Real speed, int type, int param);

// The volleys of each phase (after its timeline) and the units' own fire.
void RunJetBlowerPhase0Attacks();
void RunJetBlowerPhase1Attacks();
void RunJetBlowerPhase2Attacks();

// Units: the group's call under its condition (the group flag or its smoke
// still alive), and the launch of a group's pair from the boss point plus the
// two offsets.
void RunJetBlowerUnitGroup(int group);
void LaunchJetBlowerUnits(int group, const int offsets[2][2]);
void UpdateJetBlowerUnits(int first, int last, int key);

// Drawing: the body pass of the frame (the air-flow overlay, then while
// bossEndCounter is 0 the aircraft with its smoke, racks, launches and
// units), and the four plumes of the final explosion.
void DrawJetBlower();
void DrawJetBlowerPlumes();
// The screen-fixed effects of the body pass: the air-flow overlay (first,
// every frame), the lens flare and the full-screen flash (last).
void DrawJetBlowerAirFlow();
void DrawJetBlowerFlare();

// The drawing's animation values. The bay-door frame 0..5 from the door
// timer, and the lid's slide 0..1 from the timer after its step; the rack
// frame 0..5 from the rack timer (while it runs); the levels (0 = not drawn)
// of the air-flow overlay at setPieceTimer t and flare clock c, of the lens
// flare and of the full-screen flash; the level and base size of plume p
// (0..3) at the final explosion's counter e.
int JetBlowerDoorFrame(int doorTimer);
Real JetBlowerLidSlide(int doorTimerAfter);
int JetBlowerRackFrame(int rackTimer);
Real JetBlowerAirFlowLevel(int t, int c);
Real JetBlowerFlareLevel(int c);
Real JetBlowerFlashLevel(int c);
struct JetBlowerPlumeShape {
  Real level;
  int width, height;
};
JetBlowerPlumeShape JetBlowerPlumeAt(int p, int e);

// Explosions: the phase entries and their scripts at the phase clock, the
// explosions of the phase change by damage, the death step and the end step.
void RunJetBlowerPhaseExplosions(int phase, int clock);
void RunJetBlowerPhaseEndExplosions(int owner);
void RunJetBlowerDeath();
void RunJetBlowerEnd();
