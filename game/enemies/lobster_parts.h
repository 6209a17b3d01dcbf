// The Lobster's pieces shared by its body routine and its weapons.
#pragma once

#include "game/core/real.h"

// The difficulty and stage terms of one frame: each 0 or 1.
struct LobsterTerms {
  int easy, normal, veryHard, extreme;
  int s3;     // stage 3 on Hard and above
  int late3;  // stage 3 with its second timeline running
  int k3;     // both
};
LobsterTerms LobsterTermsNow();

// The weapon cycles of the row this frame.
struct LobsterPhases {
  int gun;           // phase of the side guns
  bool gunOpen;      // the side guns hold still and may fire
  int turret;        // phase of the top turret
  bool turretOpen;   // the top turret holds still and may fire
};

// The side weapons of instance n: 0 the far gun, 1 the near gun, 2 the top turret.
constexpr int LobsterFarGun = 0;
constexpr int LobsterNearGun = 1;
constexpr int LobsterTopTurret = 2;

// The cycles of the row's age, and the target side's flip of a two-player
// game; every frame before the drawing.
LobsterPhases UpdateLobsterPhases(int slot, const LobsterTerms& terms);
// Turns the weapon toward its ship (unless its window is open) and draws
// its barrel at the screen point; first life only.
void DrawLobsterBarrel(int n, int slot, int weapon, int x, int y, const LobsterPhases& phases);
// The volleys of the frame, after the drawing (before the instance's
// secondLifeFrames advances).
void FireLobsterWeapons(int n, int slot, const LobsterTerms& terms, const LobsterPhases& phases);
