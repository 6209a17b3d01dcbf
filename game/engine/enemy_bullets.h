// The enemy bullet pool.
#pragma once

// Bullets of the pool in use this run: 280 + 90 on Very Hard + 920 on
// Extreme; the score items use the same bound.
extern int enemyBulletLimit;
extern int scoreItemLimit;
