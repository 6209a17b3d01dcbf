#include "game/stages/stage1/stage_state.h"

int bossDefeated = 0;
int setPieceTimer = 0;
int scoreSeed = 0;
int topMultiplier = 0;
