// The tutorial's pictures and music: its list, its own picture and its
// loader.
#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/frontend/tutorial.h"

// Holds -1 until the loader runs. ReloadImage is given its address.
KitImageHandle tutorialImage = -1;

namespace {

using namespace stage_images;

// The entries with an underscore in their file names carry FlashImage, and the others carry 0.
const StageImageEntry kTutorialSprites[] = {
    {21, "platon.png", KeyRed, 0},
    {22, "platon_.png", KeyRed, FlashImage},
    {34, "Shark.png", KeyRed, 0},
    {35, "Shark_.png", KeyRed, FlashImage},
};

}  // namespace

void LoadTutorialAssets() {
  const int id = 98;
  // If BeginSceneLoad refuses id 98, nothing is loaded. Music track 12 is the slot that
  // tutorial.cpp plays as TutorialMusicSlot.
  if (!BeginSceneLoad(id)) return;
  LoadMusicTrack(12);
  ReloadImage(&tutorialImage, Kx01, "Tutorial.png", KeyBlack);
  const StageImageSet set = {nullptr, 0, kTutorialSprites, Count(kTutorialSprites), nullptr, 0};
  LoadStageImageSet(set, 0, 0);
  FinishSceneLoad(id);
}
