// The stage-1 driver: the Stage1 mode handler, one frame of stage 1 per call,
// and the stage-1 routines it calls once a frame.
#pragma once

#include "game/stages/stage1/stage1.h"
#include "game/stages/stage1/stage1_parts.h"

// The scene: timeline, scroll, camera, background, launch cinematic, music
// cues, the players' entry and the WARNING trigger. Not called once
// sceneStopped is set.
void RunStage1Scene();
// The opening overlay (lens flare, clouds, information windows), while
// sceneFrame is 1 to 433.
void DrawStage1Intro();
// The spawn schedule: the per-frame shared values first, then the spawns.
void RunStage1Schedule();
// The set pieces and bosses, each while its flag is up: the carrier Levia
// (stageEventFlag), the mid-boss's roe (dronesActive), the mid-boss Serpent
// (midBossActive) and the boss Karaburan (bossActive).
void UpdateLevia();
void UpdateSerpentRoe();
void UpdateSerpent();
void UpdateKaraburan();
