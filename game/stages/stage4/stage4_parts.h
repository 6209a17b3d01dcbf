// What the files of stage 4 share beyond the engine's stage state.
#pragma once

// Two values of the stage-4 bosses' own (both bosses clear them at their
// start): bossBulletLevel is N_migrant's second hatch flash (0 off, started
// by writing 1); bossSpareFlag is a spare flag. Stored and hashed with the
// stage's state.
extern int bossBulletLevel;
extern int bossSpareFlag;
