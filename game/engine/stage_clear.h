// The stage-clear sequence and the boss fight flag.
#pragma once

// The stage-clear counter: 1 when a boss's death sequence ends, 10048 when
// the stage is left; 0 while no stage clear runs.
extern int stageClearTimer;
// 1 from the start of a boss fight until the boss is destroyed.
extern int bossFightActive;
