// Storage of the play values that core's services read.
#include "game/core/play_values.h"

int setPieceTimer = 0;
int bossDefeated = 0;
int stageClearTimer = 0;
int bossFightActive = 0;
int scoreSeed = 0;
int topMultiplier = 0;
Real bossGaugeSlide;
