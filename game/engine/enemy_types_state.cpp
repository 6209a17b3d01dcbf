// Storage of the enemy types' active flags and the game's statistics.
#include "game/engine/enemy_types.h"

int itemCarrierActive = 0;
int sparrowActive = 0;
int roadRunnerActive = 0;
int archelonActive = 0;
int lratActive = 0;
int platonActive = 0;
int sharkActive = 0;
int lobsterActive = 0;
int groundWrecksActive = 0;
// smallEnemiesActive has one flag per draw group, and each group's flag is raised and lowered on
// its own.
int smallEnemiesActive[2] = {0, 0};
int braeActive = 0;
int scorpionActive = 0;
int alligatorActive = 0;
int grizzlyActive = 0;
int griffonActive = 0;
int marlinActive = 0;
int basiliskActive = 0;
int breamActive = 0;
int belcraftActive = 0;
int canoverActive = 0;
int m958Active = 0;
int stage2FortressActive = 0;
int goatActive = 0;
int hawkActive = 0;
int weevilActive = 0;
int belugaActive = 0;
int gurnardActive = 0;
int gargoyleActive = 0;
int enemySpawnCount = 0;
int enemyKillCount = 0;
int runTally = 0;

// Every active flag in the header is zeroed here, including both smallEnemiesActive entries. After
// this, the drivers call no enemy type until a schedule raises its flag again.
void ClearEnemyTypeFlags() {
  itemCarrierActive = sparrowActive = roadRunnerActive = archelonActive = lratActive = 0;
  platonActive = sharkActive = lobsterActive = groundWrecksActive = 0;
  smallEnemiesActive[0] = smallEnemiesActive[1] = 0;
  braeActive = scorpionActive = alligatorActive = grizzlyActive = 0;
  griffonActive = marlinActive = basiliskActive = 0;
  breamActive = belcraftActive = canoverActive = m958Active = stage2FortressActive = 0;
  goatActive = hawkActive = weevilActive = 0;
  belugaActive = gurnardActive = gargoyleActive = 0;
}

// These counters are kept apart from ClearEnemyTypeFlags, so the object reset leaves the spawn and
// kill counts of the game standing.
void ClearEnemyStatistics() { enemySpawnCount = enemyKillCount = runTally = 0; }
