// Mercurius, the extra boss's first body: an enormous flying carrier that
// overtakes the players, wanders over the right half of the screen, lets
// Villago rise out of its bay, fires its four missiles upward on Villago's
// request and breaks apart after Villago's destruction. It is never hit.
//
// What passes between it and Villago (villago.h):
// - at its timeline 305 (bossCounters[0]) it raises villagoActive and sets
//   Villago's age (row 20) to 0; at 280 it sets the 165000 gauge that
//   Villago depletes;
// - Villago sets the age of a carried missile (rows 90..93) to 1 to load it
//   and bossAttackTimers[MissileBayTimer] to 1 to start a missile cycle;
//   Mercurius launches each loaded missile and hands it to
//   UpdateMercuriusMissiles at age 1000;
// - Villago's destruction sets bossEndCounter to 1 and counts it up every
//   frame; Mercurius breaks apart on it (stageNumber 7 at 1000, Reynard back
//   at 1070, the stage clear at 1200) and makes it jump from 249 to 992;
// - docked on Mercurius, Villago takes its place from row 10's x and y and
//   mercuriusHover, this frame's hover offset.
#pragma once

#include "game/core/real.h"

class StateDigest;

// The missile-bay cycle's counter among the bossAttackTimers: 0 idle, 1
// starts a cycle, 1000 once the last missile has left, 0 again at 1100.
constexpr int MissileBayTimer = 5;
// The extra boss's gauge, over both bodies.
constexpr int MercuriusGauge = 165000;

// This frame's vertical hover of Mercurius (its bob, plus its sinking while
// it breaks apart), added to every vertical draw position of the hull.
extern Real mercuriusHover;

// One frame of Mercurius, its carried missiles and its destruction (while
// bossActive > 0).
void UpdateMercurius();
// One frame of the released missiles (while mercuriusMissilesActive > 0).
void UpdateMercuriusMissiles();

void ClearMercuriusState();
void HashMercuriusState(StateDigest& digest);
