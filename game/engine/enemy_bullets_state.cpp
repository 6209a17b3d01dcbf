#include "game/engine/enemy_bullets.h"

int enemyBulletLimit = 280;
int scoreItemLimit = 280;
