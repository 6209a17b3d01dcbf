// Camelo, the stage-3 mid-boss: an armoured land vehicle about 975 pixels
// long that three carrier Marlins bring in on cables and drop onto the
// ground. It crawls at the right of the play field while its sections (two
// arms, four decks, a cannon and a tower), twelve turrets and two side pods
// fight; the tower's fall wrecks what is left and bares the core, whose
// death (or the time limit with a bomb in the air) starts a destruction
// sequence of about 260 frames.
//
// Rows of the EnemyTable: 10 the core, 11 and 12 the arms, 13 to 16 the
// decks, 17 the tower, 18 and 19 the side pods, 70 to 79 the small turrets,
// 80 and 81 the large ones, 82 the cannon (x play field, y world).
//
// What the stage reads back:
// - midBossActive: the driver calls UpdateCamelo once a frame while it is
//   above 0; Camelo lowers it (with largeEnemyPresent) when its final
//   explosion ends (bossEndCounter 1040).
// - sceneAuxCounter: 1 at destruction tick 20; the scene runs its section
//   after the mid-boss from then on.
// - bossEndCounter: 997..1039 during the final explosions, then 0.
#pragma once

#include "game/core/real.h"
#include "game/stages/stage3/stage3_parts.h"

class StateDigest;

// The schedule's row at CameloStartFrame, after the carriers: the rows of
// the core, its parts and the turrets cleared (alive and flash 0),
// midBossActive = 1, setPieceTimer = 0 and the core's row readied (age 0,
// no lock-on target, alive 0). Camelo sets up its rows on its first call,
// in the same frame.
void StartCamelo();
// One frame of Camelo: moves, tests, fires and draws the whole vehicle with
// its turrets and pods.
void UpdateCamelo();

// ---- Camelo's own state (cleared by the object reset) ----

// The tread counter (+5 a frame once landed).
extern int sceneAnimCounter;
// The aim of the tower's six emitters (row k + 3 x column), taken at the
// start of each volley cycle.
constexpr int CameloTowerEmitterCount = 6;
extern Real cameloTowerAim[CameloTowerEmitterCount];

void ClearCameloState();
void HashCameloState(StateDigest& d);
