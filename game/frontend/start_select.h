// The state of the start screen and the pilot selection, and the start of
// an arcade game that ends the pilot selection.
#pragma once

#include "game/core/real.h"

// Start screen ---------------------------------------------------------------

// The start screen's particles, cleared with the object tables.
constexpr int TrailElementCount = 16;  // 3 trails x 5 elements at 1..15
constexpr int StartSparkCount = 40;
constexpr int RingSparkleCount = 120;
constexpr int RadialStreakCount = 120;  // the first 30 are used
constexpr int FlareSlotBase = 40;       // the flares use streak slots 40 and 41
struct StartScreenParticles {
  Real trailX[TrailElementCount];
  Real trailY[TrailElementCount];
  Real lastTrailAngle;  // the orbit angle computed last
  int sparkAge[StartSparkCount];  // 0 free
  int sparkCell[StartSparkCount];
  Real sparkX[StartSparkCount];
  Real sparkY[StartSparkCount];
  Real sparkSpeed[StartSparkCount];
  Real sparkDirection[StartSparkCount];
  int sparkleAge[RingSparkleCount];
  Real sparkleX[RingSparkleCount];
  Real sparkleY[RingSparkleCount];
  Real sparkleSpeed[RingSparkleCount];
  Real sparkleDirection[RingSparkleCount];
  int streakAge[RadialStreakCount];  // 0 ended
  Real streakAngle[RadialStreakCount];
  Real streakRadius[RadialStreakCount];
  Real streakSpeed[RadialStreakCount];
  Real streakX[RadialStreakCount];  // the flares' positions
  Real streakY[RadialStreakCount];
};
extern StartScreenParticles startParticles;
void ClearStartScreenParticles();

// Pilot selection ------------------------------------------------------------

// The pilot cursors start near this multiple of 3, so that moves to the left
// never make them negative; below 0 a cursor is raised by PilotCursorRaise.
constexpr int PilotCursorBase = 33333333;
constexpr int PilotCursorRaise = 333333;
// The selection's countdown runs out on this frame.
constexpr int PilotSelectTimeOut = 3160;
// The arcade game starts on this frame of the confirmed phase.
constexpr int PilotSelectStartFrame = 101;

// Per side (index = side), cleared on the selection's first frame.
struct PilotSelectSide {
  int pilotCursor[2];   // the side's pilot is pilotCursor mod 3
  int moveCooldown[2];  // frames since the last move, confirmation or take-back
  int panelAge[2];      // frames the side's panel has been shown
  int confirmTimer[2];  // 0 not confirmed, else frames since the confirmation + 1
  int slideTimer[2];    // 7 after a move, down to 0
  int slideDirection[2];  // +1 after a move right, -1 after a move left
};
extern PilotSelectSide pilotSelect;

// The cloud puffs rising behind the selection (slots 50..75 in use).
constexpr int SelectCloudCount = 76;
constexpr int SelectCloudBase = 50;
struct SelectCloudTable {
  int age[SelectCloudCount];
  Real x[SelectCloudCount];
  Real y[SelectCloudCount];
  Real speed[SelectCloudCount];
  Real direction[SelectCloudCount];
};
extern SelectCloudTable selectCloud;

// Puts the game into the state of a new arcade game for the sides and pilots
// chosen, stamps the run's date, starts the recording of a one-player game
// and hands over to stage 1.
void StartArcadeGame();
