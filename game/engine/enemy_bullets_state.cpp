// Storage of the enemy bullet pool and the score items.
#include "game/engine/clear_table.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/score_items.h"

// Both limits start at 280, the bound of a run with neither Very Hard nor Extreme.
EnemyBulletPool enemyBullet;
int enemyBulletLimit = 280;
int scoreItemLimit = 280;
int enemyBulletsActive = 0;
int liveBulletCount = 0;
int revengeBulletCount = 0;
int escapedBulletCount = 0;
int bulletVanishTimer = 0;
int bulletSuppressTimer = 0;
int chainCancelActive = 0;

ScoreItemTable scoreItem;
int scoreItemsActive = 0;
// scoreItemCounts has two rows of ScoreItemClassCount counters, and ClearScoreItemTable leaves
// them as they are.
int scoreItemCounts[2][ScoreItemClassCount];

void ClearEnemyBulletPool() {
  ClearTable(enemyBullet);
  // escapedBulletCount and the two limits are left untouched, so the run's totals and bounds
  // outlast a stage clear.
  enemyBulletsActive = liveBulletCount = revengeBulletCount = 0;
  bulletVanishTimer = bulletSuppressTimer = chainCancelActive = 0;
}

void ClearScoreItemTable() {
  ClearTable(scoreItem);
  scoreItemsActive = 0;
}
