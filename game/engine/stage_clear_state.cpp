#include "game/engine/stage_clear.h"

int stageClearTimer = 0;
int bossFightActive = 0;
