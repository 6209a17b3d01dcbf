// Asset loading and boot: the render set-up, the boot sequence that loads
// the common sounds and images and prepares the ranking, the stage loaders
// behind the loading window, and the small loaders of the front end's own
// pictures. No load is tested: a missing file leaves an invalid handle that
// draws or plays nothing.
#pragma once

#include "game/core/common_images.h"
#include "kit/kit.h"

// Images made at start.
extern KitImageHandle fadeBlackImage;  // "blend_b.png"
extern KitImageHandle fadeWhiteImage;  // "blend_w.png"
extern KitImageHandle uiSheetImage;    // "config_tex.png"

// The stage image tables, filled by the stage loaders.
constexpr int StageBackdropSlotCount = 120;
constexpr int StageSpriteSlotCount = 230;
constexpr int StageTextureSlotCount = 72;
extern KitImageHandle stageBackdropImages[StageBackdropSlotCount];  // data\kx01
extern KitImageHandle stageSpriteImages[StageSpriteSlotCount];      // data\kx01
extern KitImageHandle stageTextureImages[StageTextureSlotCount];    // data\kx02

// StageImageBlock: per stage image table, above 0 while a loader's images are
// in it.
struct StageImageBlock {
  int backdropsLoaded;
  int spritesLoaded;
  int texturesLoaded;
};
extern StageImageBlock stageImageBlock;

// The stage asset set loaded: 10 x bossPractice + s for stage s, 95 +
// withExtraBoss for the final sequence, 98 for the tutorial, 0 none.
extern int loadedContentId;

// Images of their own beside the tables.
extern KitImageHandle boss2HubImage;  // the stage-2 hub, loaded by the stage-2 loader
extern KitImageHandle tutorialImage;  // "Tutorial.png", loaded by the tutorial loader
// Pilot selection's images (loaded once).
extern KitImageHandle selFrame4Image;
extern KitImageHandle selCharaImage;
extern KitImageHandle selFrameImage;
extern KitImageHandle deltaEagle2Image;
// The game-over scene's images (loaded each time it starts; it deletes them).
extern KitImageHandle goverImage;
extern KitImageHandle goverTex2Image;
extern KitImageHandle goverTexImage;
// The name entry's sheet "data\kx02\nameentry.png": loaded by the end of game
// on its first visit; -1 (draws nothing) until then.
extern KitImageHandle nameentryImage;

// Fonts, the screen-capture image, the fade images, gameMode = Attract.
void InitRender();
// The boot loop: loads the common assets, closes the loading window and runs
// the resets.
void RunBootSequence();
// Every sound effect, music slots 0 and 1, the common images, the ranking and
// the launch counter.
void LoadCommonAssets();
// The modal loading animation (13 frames) over a capture of the screen.
void RunLoadingOverlay();
// The loading window (kind 3, 128 x 39 at (256, 215)) grown to the percentage.
void DrawLoadingWindow(int growth);
void LoadStage1Assets(int bossFightOnly);
void LoadStage2Assets(int bossFightOnly);
void LoadStage3Assets(int bossFightOnly);
void LoadStage4Assets(int bossFightOnly);
void LoadStage5Assets(int bossFightOnly);
void LoadFinalSequenceAssets(int withExtraBoss);
void LoadTutorialAssets();
// Frees the stage image tables and music slots 3 to 12.
void ReleaseStageAssets();
void LoadSelectScreenImages();
void LoadGameOverImages();
