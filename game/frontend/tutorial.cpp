// The tutorial mode: a recorded replay flies the ship through a short
// scripted scene while the text pages explain; the play can freeze on a
// captured frame. Ends in the pause menu.
#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/draw.h"
#include "game/core/game_state.h"
#include "game/core/pacing.h"
#include "game/core/settings.h"
#include "game/enemies/enemies.h"
#include "game/engine/bombs.h"
#include "game/engine/boss_state.h"
#include "game/engine/controls.h"
#include "game/engine/deaths.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/frame_phases.h"
#include "game/engine/hud.h"
#include "game/engine/items.h"
#include "game/engine/overlays.h"
#include "game/engine/players.h"
#include "game/engine/replay.h"
#include "game/engine/scene_state.h"
#include "game/engine/score_items.h"
#include "game/engine/scoring.h"
#include "game/engine/slowdown.h"
#include "game/engine/stage_frame.h"
#include "game/frontend/frontend_state.h"
#include "game/frontend/scenes.h"
#include "game/frontend/tutorial.h"
#include "kit/kit.h"

#include <cstdio>

TutorialPointerRequest tutorialPointer = {};
int tutorialDiagram = 0;

namespace {

constexpr int TutorialMusicSlot = 12;  // Beats_Loop
constexpr int MusicStartFrame = 25;
constexpr int PanelFrames = 40;

// Set once the player has been told that this tutorial plays without its
// recording (a message only: no part of the play).
bool recordingFaultSaid = false;

// Tells the player, once per tutorial started, that tutorial n plays on
// without (the rest of) its recording at path: "<file> <what>; <then>".
void SayRecordingFault(int n, const char* path, const char* what, const char* then) {
  if (recordingFaultSaid || path == nullptr) return;
  recordingFaultSaid = true;
  char host[512];
  KitHostPath(path, host, sizeof host);
  std::fprintf(stderr, "Skarnel: tutorial %d's recording %s %s; %s\n", n, host, what, then);
}

// The four translucent white panels, each withdrawn by the fraction l.
void DrawWhitePanels(Real l) {
  KitSetBlendMode(KitBlendAlpha, 102);
  const Real rest = Real(1) - l;
  KitDrawImageRectStretched(0, 0, TruncInt(rest * Real(640)), 480, 0, 0, 160, 120, fadeWhiteImage, 0);
  const int x0 = TruncInt(Real(640) * l);
  KitDrawImageRectStretched(x0, 0, x0 + TruncInt(rest * Real(640)), 480, 0, 0, 160, 120, fadeWhiteImage, 0);
  KitDrawImageRectStretched(0, 0, 640, TruncInt(rest * Real(480)), 0, 0, 160, 120, fadeWhiteImage, 0);
  const int y0 = TruncInt(Real(480) * l);
  KitDrawImageRectStretched(0, y0, 640, y0 + TruncInt(rest * Real(480)), 0, 0, 160, 120, fadeWhiteImage, 0);
}

void SetUpTutorial(int n) {
  sceneryX = scrollX = scrollY = cameraX = Real(0);
  secondLayerX = secondLayerY = thirdLayerX = thirdLayerY = Real(0);
  sceneryY = Real(20);
  sceneSubFrame = sceneAuxCounter = 0;
  stageNumber = 1;
  stageEventFlag = 0;
  infiniteLives = 0;

  const int s = firstPlayer;
  player.lives[s] = 2;
  player.bombs[s] = 3;
  player.shotPower[s] = n == 1 ? 2 : 4;
  if (n == 2) player.bulletBasePoints[s] = Real(500);
  if (n == 3) {
    player.bulletBasePoints[s] = Real(900);
    extremeFlag = 1;
  }

  easyFlag = normalFlag = veryHardFlag = 0;
  if (n != 3) extremeFlag = 0;
  simpleMode = counterFire = autoBomb = 0;
  tutorialFreezeTimer = tutorialFreezeLength = 0;
  enemy.x[1] = Real(0);
  enemy.y[1] = Real(0);

  if (loadAllAtStartup == 0) LoadTutorialAssets();

  tutorialPlayback = 1;
  recordingFaultSaid = false;
  CloseDataFile();
  const char* path = TutorialReplayPath(startStageIndex);
  const char* idle = "the ship stays idle";
  if (path != nullptr && OpenReplayPlayback(path) == 1) {
    // The header sets the run, but the tutorial keeps its own index: a
    // header naming another start would play another tutorial's pages. A
    // header that cannot be read leaves the set-up as it is and nothing to
    // replay: what follows it would be read as frame lines.
    const int tutorialIndex = startStageIndex;
    if (ReadWholeReplayHeader() == 0) {
      CloseDataFile();
      SayRecordingFault(n, path, "cannot be read", idle);
    }
    startStageIndex = tutorialIndex;
  } else if (path != nullptr) {
    SayRecordingFault(n, path, KitFileExists(path) ? "cannot be opened" : "is missing", idle);
  }

  startFirstPlayer = firstPlayer;
  startPlayerCount = playerCount;
  enemyBulletLimit = scoreItemLimit = 280 + 90 * veryHardFlag + 920 * extremeFlag;
  extremeRules = extremeFlag;
}

// With no recorded input to replay (no file, an unreadable header, or
// frame lines that ran out) the ship idles under the schedule's fire: it is
// kept in play, with the endless lives of a practice run, so that the pages
// and the schedule still run to their end.
void KeepIdleShipInPlay(int n) {
  if (replayLinesEnded == 0) return;
  SayRecordingFault(n, TutorialReplayPath(startStageIndex), "breaks off early", "the ship stays idle from there");
  infiniteLives = 1;
  for (int s = 0; s < SideCount; ++s) {
    if (s >= firstPlayer && s < firstPlayer + playerCount && player.lives[s] < 1) player.lives[s] = 1;
  }
}

void RunSmallEnemiesGroup0() { UpdateSmallEnemies(0); }
void RunDebris() { UpdateDebris(); }
void RunSparks() { UpdateSparks(); }

// The tutorial's enemy types and the effects, each while its gate is up, in
// drawing order.
const GatedCall kTutorialCalls[] = {
    {[] { return smallEnemiesActive[0]; }, RunSmallEnemiesGroup0},  // small enemies, group 0
    {[] { return platonActive; }, UpdatePlaton},                   // Platon
    {[] { return sharkActive; }, UpdateShark},                     // Shark
    {[] { return itemCarrierActive; }, UpdateItemCarrier},         // the item carrier
    {[] { return explosionsActive; }, UpdateExplosions},           // explosions
    {[] { return debrisActive; }, RunDebris},                       // debris
    {[] { return sparksActive; }, RunSparks},                      // sparks
    {[] { return sparrowActive; }, UpdateSparrow},                 // Sparrow
};

// One frame of play: the engine, the tutorial's enemy types, the HUD.
void RunTutorialPlay(int t) {
  UpdateFramePhases();
  UpdatePlayerControls();
  KeepIdleShipInPlay(t + 1);
  DrawTutorialBackdrop();
  RunTutorialSchedule(t);
  RunGatedCalls(kTutorialCalls);
  StepWhiteOverlay();
  RunEngineObjects();
  UpdatePlayers();
  StepWhiteFlash();
  if (enemyBulletsActive > 0) UpdateEnemyBullets();
  DrawHud();
  UpdateSlowdownAndJoinIn();
  DrawFpsDisplay(0);
}

}  // namespace

const char* TutorialReplayPath(int stageIndex) {
  switch (stageIndex) {
    case 7: return "data\\tuto1.dat";
    case 8: return "data\\tuto2.dat";
    case 9: return "data\\tuto3.dat";
    default: return nullptr;
  }
}

void RunTutorial() {
  const int n = startStageIndex - (TutorialFirstStageIndex - 1);

  sceneFrame += 1;
  if (tutorialFreezeTimer == 0) {
    frontEndFrame += 1;
    playFrame += 1;
  }
  tutorialPointer = TutorialPointerRequest{};
  tutorialDiagram = 0;

  if (frontEndFrame == 1 && tutorialFreezeTimer == 0) SetUpTutorial(n);
  if (frontEndFrame == MusicStartFrame && tutorialFreezeTimer == 0) {
    KitPlaySound(music.handle[TutorialMusicSlot], KitPlayLoop, 1);
  }

  if (tutorialFreezeTimer == 0) {
    RunTutorialPlay(n - 1);
  } else {
    if (tutorialFreezeTimer == 1) {
      KitCaptureScreen(0, 0, 640, 480, screenCaptureImage, 0);
    } else {
      KitSetBlendMode(KitBlendNone, 0);
      KitDrawImageStretched(0, 0, 640, 480, screenCaptureImage, 0);
    }
    tutorialFreezeTimer += 1;
    if (tutorialFreezeTimer >= tutorialFreezeLength) tutorialFreezeTimer = tutorialFreezeLength = 0;
  }

  UpdateDeathsAndPause();
  DrawTutorialText(n - 1);
  if (tutorialDiagram > 0) DrawControllerDiagram(tutorialDiagram);
  if (tutorialPointer.on > 0) DrawTutorialPointer(tutorialPointer.x, tutorialPointer.y, tutorialPointer.angle);

  if (sceneFrame < PanelFrames) {
    DrawWhitePanels(Real(0.025) * Real(sceneFrame));
    if (sceneFrame < 17) DrawScreenLayer(fadeWhiteImage, KitBlendAlpha, (17 - sceneFrame) * 15);
  }
  if (sceneFrame >= TutorialClosingFrame) {
    DrawWhitePanels(Real(0.025) * Real(TutorialClosingFrame + PanelFrames - sceneFrame));
    if (sceneFrame > TutorialClosingFrame + 23) DrawScreenLayer(fadeWhiteImage, KitBlendAlpha, (sceneFrame - (TutorialClosingFrame + 23)) * 15);
    if (sceneFrame >= TutorialClosingFrame + PanelFrames) {
      CloseDataFile();
      bossDefeated = 1;
      overlayFrame = 0;
      gameMode = PauseMenu;
      KitCaptureScreen(0, 0, 640, 480, screenCaptureImage, 0);
    }
  }
}
