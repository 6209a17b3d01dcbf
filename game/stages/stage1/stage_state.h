// The stage-level state that every stage shares. The state itself is
// declared with the engine: the boss state in game/engine/boss_state.h, the
// camera, scene flags and per-frame values in game/engine/scene_state.h.
#pragma once

#include "game/engine/boss_state.h"
#include "game/engine/scene_state.h"
