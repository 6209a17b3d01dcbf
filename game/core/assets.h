// Asset loading and boot: the render set-up, the boot sequence that loads
// the common sounds and images and prepares the ranking, the machinery of
// the stage loaders behind the loading window, and the small loaders of the
// front end's own pictures. Each stage, the final sequence and the tutorial
// list their own pictures and define their own loader beside their code
// (LoadStage3Assets in game/stages/stage3, behind the stage's face header);
// scenes that load another folder's assets go through LoadSceneAssets
// (game/core/upcalls.h). No load is tested: a missing file leaves an invalid
// handle that draws or plays nothing.
#pragma once

#include <cstdint>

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
// Frees the stage image tables and music slots 3 to 12.
void ReleaseStageAssets();
void LoadSelectScreenImages();
void LoadGameOverImages();

// ---- The lists of the stage loaders ----

// The words of the lists: each loader's file says `using namespace
// stage_images;`.
namespace stage_images {
enum ColourKey : uint8_t { KeyRed, KeyBlack, KeyGreen };
// Marks of the stage images.
enum ImageMark : uint8_t {
  FullStageOnly = 1,  // not loaded for the practice of a boss fight only
  FlashImage = 2,     // a pre-drawn flash image
  ExtraBossOnly = 4,  // only with the extra boss
};
inline constexpr const char* Kx01 = "data\\kx01\\";
inline constexpr const char* Kx02 = "data\\kx02\\";
template <int N, typename T>
constexpr int Count(const T (&)[N]) {
  return N;
}
}  // namespace stage_images

// One image of a list: its slot of the table, its file (in data\kx01 for
// backdrops and sprites, data\kx02 for textures), colour key and marks.
struct StageImageEntry {
  int16_t slot;
  const char* file;
  uint8_t key;
  uint8_t marks;
};

// The image lists of one loader.
struct StageImageSet {
  const StageImageEntry* backdrops;
  int backdropCount;
  const StageImageEntry* sprites;
  int spriteCount;
  const StageImageEntry* textures;
  int textureCount;
};

// Loads an image into a variable of its own, freeing what it held.
void ReloadImage(KitImageHandle* image, const char* folder, const char* file, int key);
// Loads the lists of a set into the stage image tables. The handle a slot
// held is freed first: it is either already released or a load of the same
// file by another stage.
void LoadStageImageSet(const StageImageSet& set, int bossFightOnly, int withExtraBoss);
// The loader of stage 1..5 with its lists: the loading window (over a
// washed screen when a stage clear hands over), the release of the set
// loaded before, the stage's music, the lists, then loadOwnImages (null for
// none) for images the stage keeps in variables of its own. Nothing is
// loaded again when the set is already in.
void LoadStageAssets(int stage, int bossFightOnly, const StageImageSet& set, void (*loadOwnImages)());
// The frame of the other scene loaders (the final sequence, the tutorial),
// set by its content id (loadedContentId): BeginSceneLoad returns false when
// that set is already in (the pacing restarted, nothing to load); else it
// runs the loading window and releases the set before, unless everything was
// loaded at the start. FinishSceneLoad marks the set as in.
bool BeginSceneLoad(int id);
void FinishSceneLoad(int id);
