// The stage-level state is stored with the engine (game/engine/boss_state.cpp
// and game/engine/scene_state.cpp).
#include "game/stages/stage1/stage_state.h"
