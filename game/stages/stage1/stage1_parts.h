// What the files of stage 1 share: its rows, frame numbers and music slot.
#pragma once

#include "game/core/real.h"
#include "game/engine/stage_state.h"

// Rows of the EnemyTable with a stage-1 role.
constexpr int LeviaTargetFirstRow = 2;  // the stage-1 carrier's three target parts: rows 2 to 4
constexpr int LeviaTargetCount = 3;
constexpr int RoeFirstRow = 20;         // the stage-1 mid-boss's roe: rows 20 to 39
constexpr int RoeCount = 20;

// The stage-1 launch cinematic's props (x, y, heading and speed only; never
// alive) before stage frame 520: the sun, the cloud-deck view, the centre of
// the flock, the carrier aircraft and the three craft (craft k = pilot k).
constexpr int SunPropRow = 10;
constexpr int CloudDeckPropRow = 11;
constexpr int FlockPropRow = 12;
constexpr int CarrierPropRow = 15;
constexpr int CraftPropFirstRow = 90;
constexpr int CraftPropCount = 3;

// The stage-1 frames that the scene and the driver key on.
constexpr int Stage1OpeningHoldSubFrame = 275;  // sceneFrame is held at 1 before this sub-frame
constexpr int Stage1PlayersEnterFrame = 520;
constexpr int Stage1BossPracticeFrame = 5841;
constexpr Real Stage1BossPracticeScrollX = Real(4730);
constexpr int Stage1DirectStartSubFrame = 1000;
constexpr int Stage1WarningFrame = 6440;
constexpr int Stage1IntroLastFrame = 433;  // the opening overlay runs for sceneFrame 1..433

// The stage-1 music track of the MusicTable.
constexpr int Stage1MusicSlot = 4;
