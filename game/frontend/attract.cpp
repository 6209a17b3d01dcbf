// The attract sequence: the logos, the ranking board, the title menu on top
// and, when nothing is chosen, the demo replays.
#include <algorithm>

#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/common_images.h"
#include "game/core/demo_banner.h"
#include "game/core/draw.h"
#include "game/core/game_state.h"
#include "game/core/pacing.h"
#include "game/core/settings.h"
#include "game/core/upcalls.h"
#include "game/engine/controls.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/players.h"
#include "game/engine/replay.h"
#include "game/engine/scene_state.h"
#include "game/engine/score_items.h"
#include "game/frontend/frontend_state.h"
#include "game/frontend/scenes.h"
#include "game/frontend/title_parts.h"
#include "game/frontend/title_state.h"
#include "kit/kit.h"

namespace {

// The demo banner picture is loaded once per process, by the first demo.
int demoBannerLoaded = 0;

// Indexed by demoIndex - 1, so demo n plays file n.
const char* const DemoFiles[3] = {"data\\dmn1.dat", "data\\dmn2.dat", "data\\dmn3.dat"};

// f is the frame of the 1190-frame attract loop. Frames 1..39 fade in from black, 40..165 show the
// first logo, 211..399 the second, and 445..1089 the ranking board. Frames 166..210, 400..444 and
// 1090 onward stay cleared. Example: f = 20 gives a black alpha of 20 * 255 / 40 = 127.
void DrawTimeline(int f) {
  if (f >= 1 && f <= 39) {
    DrawWhiteBackdrop();
    DrawScreenLayer(fadeBlackImage, KitBlendAlpha, (40 - f) * 255 / 40);
  } else if (f >= 40 && f <= 165) {
    DrawWhiteBackdrop();
    KitSetBlendMode(KitBlendAlpha, 255);
    KitDrawImageRect(140, 218, 0, 0, 342, 55, logomarkImage, 1, 0);
    if (f < 70) DrawScreenLayer(fadeWhiteImage, KitBlendAlpha, (70 - f) * 255 / 30);
    if (f > 130) DrawScreenLayer(fadeBlackImage, KitBlendAlpha, (f - 130) * 255 / 36);
  } else if (f >= 211 && f <= 399) {
    DrawWhiteBackdrop();
    KitDrawImageRect(106, 190, 0, 0, 409, 86, logomark2Image, 1, 0);
    if (f < 246) DrawScreenLayer(fadeBlackImage, KitBlendAlpha, (246 - f) * 255 / 36);
    if (f > 364) DrawScreenLayer(fadeBlackImage, KitBlendAlpha, (f - 364) * 255 / 36);
  } else if (f >= 445 && f <= 1089) {
    if (f == 445) {
      // Done once as the board begins, so that no set-piece particle or effect timer carries into
      // it.
      for (int i = 0; i < SetPieceCapacity; ++i) {
        setPieceParticle.timer[i] = 0;
        setPieceEffect.timer[i] = 0;
      }
    }
    DrawRankingBoard(0);
    if (f < 480) DrawScreenLayer(fadeBlackImage, KitBlendAlpha, (480 - f) * 255 / 36);
    if (f > 1054) DrawScreenLayer(fadeBlackImage, KitBlendAlpha, (f - 1054) * 255 / 36);
  }
}

void SetPlaybackLimits() {
  // 280 normally, 370 on very hard and 1200 on extreme, capped by EnemyBulletCapacity. The score
  // item limit never exceeds the bullet limit.
  enemyBulletLimit = std::clamp(280 + 90 * veryHardFlag + 920 * extremeFlag, 0, EnemyBulletCapacity);
  scoreItemLimit = std::min(enemyBulletLimit, ScoreItemCapacity);
  extremeRules = extremeFlag;
}

// Starts demo demoIndex as a stage run in playback, or goes back to the
// title when its file is missing.
void StartDemo() {
  // The same resets as an arcade start, except that the playback flags are raised, shot power
  // stays at 0 and the launch intro is skipped.
  ResetNewGame();
  ResetObjectTables();
  StopAllSounds();

  recordedFrameCount = 0;
  counterFire = 0;
  autoBomb = 0;
  simpleMode = 0;
  tutorialPlayback = 0;
  practiceRun = 0;
  replayPlayback = 0;
  bossPractice = 0;
  runThroughPractice = 0;
  infiniteLives = 0;
  secondLoop = 0;
  startStageIndex = 0;
  stageNumber = 0;
  playFrame = 0;
  sceneFrame = 0;
  sceneSubFrame = 0;
  sceneAuxCounter = 0;
  extremeRules = extremeFlag;
  demoPlayback = 1;
  demoBannerFrame = 1;
  skipLaunchIntro = 1;

  KitClearDrawTarget(nullptr);
  // Loaded by the first demo only. The transparent colour is set before the load, which keys out
  // pure red.
  if (demoBannerLoaded == 0) {
    KitSetTransparentColor(255, 0, 0);
    demoBannerImage = KitLoadImage("data\\kx01\\demo1.png", 0);
    demoBannerLoaded = 1;
  }

  for (int side = 0; side < SideCount; ++side) {
    player.invulnerableTimer[side] = 0;
    player.x[side] = Real(100.0);
    player.bulletBasePoints[side] = Real(100.0);
    player.lives[side] = 2;
    player.bombs[side] = 3;
    player.shotPower[side] = 0;
    player.y[side] = Real(120 + 240 * side);
  }

  // The clamp makes a demoIndex outside 1..3 still pick a file.
  const int demo = std::clamp(demoIndex, 1, 3);
  if (OpenReplayPlayback(DemoFiles[demo - 1])) {
    ReadReplayHeader();
    // Copied after ReadReplayHeader, so the start counts take whatever the header read leaves in
    // playerCount and firstPlayer.
    startPlayerCount = playerCount;
    startFirstPlayer = firstPlayer;
    SetPlaybackLimits();
    startStageIndex = demo - 1;
    stageNumber = demo - 1;
    // Demo n starts on stage n, in mode Stage1 + n - 1.
    gameMode = Stage1 + demo - 1;
  } else {
    // The file did not open, so the game resets and the attract loop carries on.
    SoftReset();
    gameMode = Attract;
  }
}

}  // namespace

void RunAttractSequence() {
  // sceneAuxCounter is cleared at the top of each loop. Anything that sets it later in the loop
  // (nothing here does) stops the demo at frame 1120.
  if (sceneFrame == 1) sceneAuxCounter = 0;
  sceneFrame += 1;
  frontEndFrame += 1;
  KitClearDrawTarget(nullptr);
  const int f = sceneFrame;

  DrawTimeline(f);

  // Advances once per loop, cycling 1, 2, 3, so the loops play the three demos in turn.
  if (f == 10) {
    demoIndex += 1;
    if (demoIndex >= 4) demoIndex = 1;
  }
  if (f == 1120 && sceneAuxCounter == 0) StartDemo();
  // Restarts the timeline. A demo started at 1120 changes gameMode, so the loop continues only
  // when no demo took over.
  if (f == 1190) sceneFrame = 1;

  // demoIndex is 0 until frame 10 of the first loop, so the title menu appears from then on. It is
  // hidden while any playback runs.
  if (demoIndex >= 1 && demoPlayback + replayPlayback == 0) RunTitleMenu();
  DrawFpsDisplay(1);
}
