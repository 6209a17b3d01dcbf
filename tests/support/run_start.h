// The start of a headless arcade run as the front end makes it, before a
// stage driver's first call: Hard (or the difficulty given, 0 Easy .. 4
// Extreme), no practice, playback or recording, the
// launch intro and the dialogue on, everything counted as loaded at start
// (so no loader runs), sides 0 .. sides - 1 with the pilot on side 0 and
// Zuro on side 1, the new-game, run and object resets, then two lives and
// three bombs a side and infinite lives.
#pragma once

#include "game/core/game_state.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/upcalls.h"
#include "game/engine/players.h"
#include "game/frontend/frontend_state.h"

inline void StartHeadlessRun(int sides, int pilot, int difficulty = 2) {
  easyFlag = difficulty == 0 ? 1 : 0;
  normalFlag = difficulty == 1 ? 1 : 0;
  veryHardFlag = difficulty == 3 ? 1 : 0;
  extremeFlag = difficulty == 4 ? 1 : 0;
  practiceRun = runThroughPractice = bossPractice = simpleMode = 0;
  demoPlayback = replayPlayback = tutorialPlayback = recordingReplay = skipLaunchIntro = 0;
  secondLoop = counterFire = noBossDialogue = 0;
  loadAllAtStartup = 1;
  firstPlayer = 0;
  playerCount = startPlayerCount = sides;
  startFirstPlayer = 0;
  pilotOfSide[0] = pilot;
  pilotOfSide[1] = Zuro;
  ResetNewGame();
  ResetRunState();
  ResetObjectTables();
  for (int s = 0; s < SideCount; ++s) {
    player.lives[s] = 2;
    player.bombs[s] = 3;
  }
  infiniteLives = 1;
}
