// The stage-1 driver's call table: the scene, the schedule, the opening
// overlay and the enemy types and set pieces in their fixed order (earlier
// entries are drawn below later ones), each with its gate. The driver calls
// through this table; tests may point an entry at a recorder.
#pragma once

// A gated call: run while gate() is above 0.
struct Stage1GatedCall {
  int (*gate)();
  void (*run)();
};

constexpr int Stage1TypeCallCount = 18;
// 1 ground wrecks, 2 Karaburan, 3 small enemies group 0, 4 Lobster, 5 small
// enemies group 1, 6 Archelon, 7 Levia, 8 Serpent roe, 9 Serpent, 10 Platon,
// 11 Shark, 12 item carrier, 13 Lrat, 14 explosions, 15 debris, 16 sparks,
// 17 Sparrow, 18 stage clear.
extern Stage1GatedCall stage1TypeCalls[Stage1TypeCallCount];

struct Stage1Routines {
  void (*scene)();
  void (*schedule)();
  void (*intro)();
};
extern Stage1Routines stage1Routines;

// Puts every entry back to the game's own routines.
void RestoreStage1Calls();
