// What every enemy type shares: the active flags that the stage drivers test
// and the statistics of the game.
#pragma once

// Active flags: a schedule raises the flag of a type when it fills one of
// its rows; the driver calls the type while the flag is above 0; the type
// lowers it after a call that found no row alive.
extern int itemCarrierActive;
extern int sparrowActive;
extern int roadRunnerActive;
extern int archelonActive;
extern int lratActive;
extern int platonActive;
extern int sharkActive;
extern int lobsterActive;
extern int groundWrecksActive;
extern int smallEnemiesActive[2];  // one per draw group
// The second-generation types, met from stage 2 on. The Scorpion's flag may
// be 2, which one stage driver runs at a second place of its order.
extern int braeActive;
extern int scorpionActive;
extern int alligatorActive;
extern int grizzlyActive;
extern int griffonActive;
extern int marlinActive;
extern int basiliskActive;
// Flags of later stages' types that the engine reads (look poses, counter-fire).
extern int breamActive;
extern int belcraftActive;
extern int canoverActive;
extern int m958Active;
extern int stage2FortressActive;
// The types of stage 4 (the Goat also in stage 5; canoverActive above).
extern int goatActive;
extern int hawkActive;
extern int weevilActive;

// The large craft of stage 3 (also met in stages 4 and 5); breamActive and
// belcraftActive stand above.
extern int belugaActive;
extern int gurnardActive;
extern int gargoyleActive;

// Statistics of the game: spawns, final destructions, and the stage-clear
// tally that nothing reads.
extern int enemySpawnCount;
extern int enemyKillCount;
extern int runTally;

// Zeroes every active flag (the object reset).
void ClearEnemyTypeFlags();
// Zeroes the statistics (the new-game reset).
void ClearEnemyStatistics();
