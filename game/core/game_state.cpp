#include "game/core/game_state.h"

int gameMode = Attract;
int stageNumber = 0;
int sceneFrame = 0;
int playFrame = 0;
int quitRequested = 0;
int playbackExitFade = 0;
int flipCounter = 0;
int ownFramePacing = 0;
int overlayFrame = 0;
