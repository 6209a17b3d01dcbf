// The state of the one boss or mid-boss on screen, written by the bosses and
// read by the engine (hit tests, bullets, bombs, scoring, head-up display,
// players, explosions).
#pragma once

#include "game/core/play_values.h"  // setPieceTimer, bossDefeated
#include "game/core/real.h"

constexpr int BossCounterCount = 7;
constexpr int BossEndCounterIndex = 6;
constexpr int BossAttackTimerCount = 11;
constexpr int BossAimCount = 8;

extern int bossPhase;       // 0 at the start, + 1 each time the core falls while not invulnerable
// Frame counters of the owner's phases; element 6 is bossEndCounter. Not
// cleared by the object reset (the front-end reset clears them).
extern int bossCounters[BossCounterCount];
extern int& bossEndCounter;  // bossCounters[6]: the final-explosion counter
extern int bossAuxValue;     // an auxiliary value of the owner
extern int bossTimeLimit;    // the mid-boss's time limit in setPieceTimer frames
extern int bossInvulnerable;  // above 0 while a boss's own bomb runs or the boss is in a transition
extern int bossAttackTimers[BossAttackTimerCount];  // 0 off, counted up from 1
extern int bossCycleCount;
extern int bossIntensity;   // 0 or 1
extern int bossHitScoring;  // above 0: a shot hit sets Player.hitBossThisFrame
extern int bossActive;      // the stage's boss runs while above 0
extern int midBossActive;   // the stage's mid-boss runs while above 0
extern int dronesActive;    // the drones of the current boss or mid-boss run while above 0

// The boss gauge, written by the fighting boss and drawn by the head-up
// display: the life left over all phases, its full value, and the display
// timer (0 hidden, 1 at the entry, 10,000,000 at the destruction).
extern int bossGauge;
extern int bossGaugeMax;
extern int bossGaugeTimer;

// The point a boss's own bomb flies to and bursts at (as the boss gives it).
extern Real bossBombX;
extern Real bossBombY;

// Values the bullet behaviours read, written by the bosses before their
// volleys: the boss centre (world), two channels of reals and a flag (a side
// or turn direction; it may hold other values, so it is not assumed 0 or 1;
// a side taken from it goes through SideOf).
extern Real bossX;
extern Real bossY;
extern Real bossAuxRealA;
extern Real bossAuxRealB;
extern int bossAuxFlag;
// Aim points of the splitting bullet types 124 and 349 (k = param % 10,
// bounded to 0..7): no enemy row is written for aiming.
extern Real bossAimPointX[BossAimCount];
extern Real bossAimPointY[BossAimCount];
// Gun directions and the target heading of the current boss.
extern Real bossAimAngles[BossAimCount];
extern Real bossTargetHeading;
// The stage-3 approach phase (not bossAuxRealA).
extern Real bossAuxReal;

// The boss hit score, run by every boss and mid-boss around its hit tests.
// A flag lives for two frames: it is cleared only on frames with
// framePhaseHalf4 0, so a hit keeps paying until the next clearing frame.
//
// Player.hitBossThisFrame of the active sides (firstPlayer .. firstPlayer +
// playerCount - 1) back to 0.
void ClearBossHitFlags();
// Before the hit tests: bossHitScoring = 1, and the flags cleared when
// framePhaseHalf4 is 0.
void BeginBossHitScoring();
// After the hit tests: bossHitScoring = 0, and 10 points (the score rule) to
// each active side whose flag is set. A side whose flag is 0 keeps its score
// as it stands: adding 0 at single precision would round a large score.
void EndBossHitScoring();

// Zeroes the boss state that the object reset clears: everything above but
// bossCounters.
void ClearBossState();
// Zeroes the seven bossCounters (the front-end reset).
void ClearBossCounters();
