// The entry of the game and its main loop.
#include "game/shell/main_loop.h"

#include <cstdio>

#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/input.h"
#include "game/core/pacing.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/core/text_io.h"
#include "game/core/upcalls.h"
#include "game/ending/ending.h"
#include "game/engine/replay.h"
#include "game/frontend/scenes.h"
#include "game/stages/stage1/stage1.h"
#include "game/stages/stage2/stage2.h"
#include "game/stages/stage3/stage3.h"
#include "game/stages/stage4/stage4.h"
#include "game/stages/stage5/stage5.h"
#include "kit/kit.h"

ModeHandler modeHandlers[GameModeCount] = {
    RunAttractSequence,    // Attract
    RunStartScreen,        // StartScreen
    RunPilotSelect,        // PilotSelect
    RunRecordsScreen,      // Records
    RunOptionsScreen,      // Options
    RunPracticeMenu,       // PracticeMenu
    RunGameOver,           // GameOver
    RunEndOfGame,          // EndOfGame
    RunPauseMenu,          // PauseMenu
    RunContinueCountdown,  // ContinueCountdown
    RunStage1,             // Stage1
    RunStage2,             // Stage2
    RunStage3,             // Stage3
    RunStage4,             // Stage4
    RunStage5,             // Stage5
    RunFinalSequence,      // FinalSequence
    RunSecondLoopInterlude,  // SecondLoopInterlude
    RunTutorial,           // Tutorial
};

namespace {

// The screen is always 32-bit colour.
constexpr int colourDepthFlag = 1;

}  // namespace

int GameMain() {
  // What writes cut short by a kill or a stopped machine left behind.
  RemoveUnfinishedWrites("data");
  RemoveUnfinishedWrites(ReplayFolder);
  ReadConfigFile();
  ReadKeyConfig1();
  ReadKeyConfig2();
  if (noVsync > 0 && windowed <= 0) {
    KitSetWaitForVSync(0);
    ownFramePacing = 1;
  } else {
    ownFramePacing = 0;
  }
  if (windowed > 0) {
    KitSetWindowCaption(WindowCaption);
    KitSetWindowed(1);
  }
  if (KitStart() == -1) {
    std::fprintf(stderr, "Skarnel: %s\n", KitStartFailure());
    return -1;
  }
  if (!KitHasSoundDevice()) std::fprintf(stderr, "Skarnel: no sound device found; playing without sound\n");
  BootGame();
  RunMainLoop();
  // The window closed (or an interrupt came) without Escape: the kit still
  // holds its window and sound device.
  KitEnd();
  return 0;
}

void BootGame() {
  KitSetArchiveKey(ArchiveKey);
  KitSetImageCreationFlag(0);
  KitSetScreenMode(640, 480, (colourDepthFlag + 1) * 16, 60);
  KitSetRunWhileInactive(0);
  InitRender();
  RunBootSequence();
  StopAllSounds();
}

void RunMainLoop() {
  while (KitPumpMessages() == 0) RunMainPass();
}

void RunModeHandler(int mode) {
  if (mode < 1 || mode >= GameModeCount) mode = Attract;
  modeHandlers[mode]();
}

void RunMainPass() {
  KitSetDrawTarget(KitBackBuffer);
  PollInput();
  const int mode = gameMode;
  if (mode != PauseMenu) {
    if (heavyShakeTimer > 0 || heavyShakeSlowMotion > 0) UpdateHeavyShake();
    if (randomShakeTimer > 0) UpdateRandomShake();
    if (verticalShakeTimer > 0) UpdateVerticalShake();
  }
  RunModeHandler(mode);
  UpdateFpsMeter();
  if (thirtyFps == 0) {
    KitFlipScreen();
  } else {
    flipCounter += 1;
    if (flipCounter % 2 == 0) KitFlipScreen();
  }
  PaceFrame();
  // Both keys are read before the kit may end, so F1 held with Escape still
  // performs the soft reset in this pass.
  const bool escapeDown = KitIsKeyDown(KitKeyEscape) > 0;
  const bool f1Down = KitIsKeyDown(KitKeyF1) > 0;
  if (escapeDown || quitRequested > 0) {
    StopAllSounds();
    KitEnd();
  }
  if (f1Down || playbackExitFade == 61) {
    SoftReset();
    gameMode = Attract;
  }
}

void SoftReset() {
  ResetNewGame();
  StopAllSounds();
  ResetFrontEndState();
  ResetObjectTables();
  ResetFramePacing();
  RemoveReplayRecording();
  ReadConfigFile();
}

void EnterPauseMenu() {
  overlayFrame = 0;
  gameMode = PauseMenu;
  KitCaptureScreen(0, 0, 640, 480, screenCaptureImage, 1);
}
