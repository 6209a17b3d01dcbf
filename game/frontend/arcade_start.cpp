// The start of an arcade game, the last step of the pilot selection.
#include "game/core/audio.h"
#include "game/core/demo_banner.h"
#include "game/core/game_state.h"
#include "game/core/records.h"
#include "game/core/settings.h"
#include "game/core/upcalls.h"
#include "game/engine/controls.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/players.h"
#include "game/engine/replay.h"
#include "game/engine/scene_state.h"
#include "game/frontend/frontend_state.h"
#include "game/frontend/start_select.h"

void StartArcadeGame() {
  ResetNewGame();
  ResetObjectTables();
  enemyBulletLimit = scoreItemLimit = 280 + 90 * veryHardFlag + 920 * extremeFlag;
  startPlayerCount = playerCount;
  startFirstPlayer = firstPlayer;
  extremeRules = extremeFlag;
  StopAllSounds();

  // Both sides, active or not, so that a side joining later starts alike.
  for (int side = 0; side < SideCount; ++side) {
    player.invulnerableTimer[side] = 0;
    player.x[side] = Real(100.0);
    player.bulletBasePoints[side] = Real(100.0);
    player.lives[side] = 2;
    player.bombs[side] = 3;
    player.shotPower[side] = 4 * (veryHardFlag + extremeFlag);
    player.y[side] = Real(120 + 240 * side);
  }

  recordedFrameCount = 0;
  counterFire = autoBomb = simpleMode = 0;  // restored by the next settings read
  tutorialPlayback = practiceRun = replayPlayback = demoPlayback = 0;
  recordingReplay = 0;
  demoBannerFrame = 0;
  sceneSubFrame = sceneAuxCounter = playFrame = sceneFrame = 0;
  startStageIndex = 0;
  stageNumber = 0;
  bossPractice = skipLaunchIntro = runThroughPractice = infiniteLives = secondLoop = 0;

  MakeDateStamp();
  replaySaveSlot = -1;

  // Only a one-player game is recorded. The scan leaves a free file number
  // or NoFreeReplaySlot (the end of game then offers to overwrite one).
  if (createReplays > 0 && startPlayerCount == 1) {
    ScanReplayDirectory();
    if (replaySaveSlot >= 0 && OpenReplayRecording()) {
      WriteReplayHeader();
      // Raised only with the file open: without it nothing is recorded and
      // the end of game has no recording to save.
      recordingReplay = 1;
    }
  }

  stageNumber = 0;
  gameMode = Stage1;
}
