#include "game/core/game_state.h"

int gameMode = Attract;

int PlayModeOfStage(int n) {
  if (n >= 1 && n <= 5) return Stage1 + n - 1;
  if (n == 6 || n == 7) return FinalSequence;
  return Attract;
}
int stageNumber = 0;
int sceneFrame = 0;
int playFrame = 0;
int quitRequested = 0;
int playbackExitFade = 0;
int flipCounter = 0;
int ownFramePacing = 0;
int overlayFrame = 0;
int frontEndFrame = 0;
int continueFrame = 0;

KitImageHandle screenCaptureImage = -1;

const char* const WindowCaption = "Skarnel";
const char* const ArchiveKey = SKARNEL_ARCHIVE_KEY;  // the build setting
int sceneAuxCounter = 0;
