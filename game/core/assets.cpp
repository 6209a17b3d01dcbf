// Asset loading and boot.
#include "game/core/assets.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "game/core/audio.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/pacing.h"
#include "game/core/play_values.h"
#include "game/core/records.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/ui_window.h"
#include "game/core/upcalls.h"

// Each named handle starts at -1 and keeps it until its own loader runs. ReportMissingPictures
// takes -1 to mean that no picture reached the handle.
KitImageHandle fadeBlackImage = -1;
KitImageHandle fadeWhiteImage = -1;
KitImageHandle uiSheetImage = -1;

// The stage tables are zero-filled, unlike the named handles. ReloadImage and DeleteTable pass
// whatever a slot holds to KitDeleteHandle, so a slot that has never been filled is passed as 0.
KitImageHandle stageBackdropImages[StageBackdropSlotCount] = {};
KitImageHandle stageSpriteImages[StageSpriteSlotCount] = {};
KitImageHandle stageTextureImages[StageTextureSlotCount] = {};
// LoadStageImageSet raises one flag per table it fills, and ReleaseStageAssets clears each flag as
// it empties that table. A table is deleted only while its flag is set.
StageImageBlock stageImageBlock = {};
// Set only after every load of a set has finished. For example, stage 3 played in full is 3, while
// its boss-fight practice is 10 x 1 + 3 = 13. ReleaseStageAssets puts it back to 0.
int loadedContentId = 0;

// Filled by LoadSelectScreenImages on its first call only.
KitImageHandle selFrame4Image = -1;
KitImageHandle selCharaImage = -1;
KitImageHandle selFrameImage = -1;
KitImageHandle deltaEagle2Image = -1;
// Replaced through ReloadImage on each call of LoadGameOverImages, so a handle left from an
// earlier visit is deleted first.
KitImageHandle goverImage = -1;
KitImageHandle goverTex2Image = -1;
KitImageHandle goverTexImage = -1;
KitImageHandle nameentryImage = -1;

// The common images.
// data\kx01
KitImageHandle logomarkImage = -1;
KitImageHandle titleImage = -1;
KitImageHandle title2Image = -1;
KitImageHandle logomark2Image = -1;
KitImageHandle rankingImage = -1;
KitImageHandle ranking2Image = -1;
KitImageHandle ranking3Image = -1;
KitImageHandle ranking4Image = -1;
KitImageHandle numbers4Image = -1;
KitImageHandle ranking5Image = -1;
KitImageHandle numbers9Image = -1;
KitImageHandle stage1_5_4Image = -1;
KitImageHandle replay1Image = -1;
KitImageHandle continueImage = -1;
// data\kx02
KitImageHandle tex019Image = -1;
KitImageHandle tex001Image = -1;
KitImageHandle tex002Image = -1;
KitImageHandle tex003Image = -1;
KitImageHandle colorsquareImage = -1;
KitImageHandle cloud2Image = -1;
KitImageHandle tex011Image = -1;
KitImageHandle tex012Image = -1;
KitImageHandle tex013Image = -1;
KitImageHandle tex014Image = -1;
KitImageHandle tex015Image = -1;
KitImageHandle tex016Image = -1;
KitImageHandle tex017Image = -1;
KitImageHandle tex018Image = -1;
KitImageHandle sunImage = -1;
KitImageHandle flow1Image = -1;
KitImageHandle flow2Image = -1;
KitImageHandle numbers11Image = -1;
KitImageHandle nameentry2Image = -1;
KitImageHandle tex026Image = -1;
KitImageHandle selProfImage = -1;
KitImageHandle selFrame2Image = -1;
KitImageHandle arrow_1Image = -1;
KitImageHandle burner2Image = -1;
KitImageHandle burner4Image = -1;
KitImageHandle burner5Image = -1;
KitImageHandle burner6Image = -1;
KitImageHandle burner7Image = -1;
KitImageHandle burner3Image = -1;
KitImageHandle burner8Image = -1;
KitImageHandle clearline0Image = -1;
KitImageHandle clearline1Image = -1;
KitImageHandle clearline2Image = -1;
KitImageHandle clearline3Image = -1;
KitImageHandle clearline4Image = -1;
KitImageHandle clearline5Image = -1;
KitImageHandle clearline6Image = -1;
KitImageHandle clearline7Image = -1;
KitImageHandle clearline8Image = -1;
KitImageHandle clearline9Image = -1;
KitImageHandle circleImage = -1;
KitImageHandle tex036Image = -1;
KitImageHandle tex037Image = -1;
KitImageHandle clearImage = -1;
KitImageHandle clear2Image = -1;
KitImageHandle clear4Image = -1;
KitImageHandle clear5Image = -1;
KitImageHandle clear5_2Image = -1;
KitImageHandle selWordImage = -1;
// data\kx01
KitImageHandle wabackImage = -1;
KitImageHandle wawindowImage = -1;
KitImageHandle zezu3Image = -1;
KitImageHandle status2Image = -1;
KitImageHandle status3Image = -1;
KitImageHandle numbersImage = -1;
KitImageHandle numbers10Image = -1;
KitImageHandle numbers8Image = -1;
KitImageHandle shotC_1Image = -1;
KitImageHandle shotC_2Image = -1;
KitImageHandle shotC_3Image = -1;
KitImageHandle icarryImage = -1;
// The one common entry marked as a flash image. It stays -1 whenever FlashImagesWanted is false at
// boot.
KitImageHandle icarryFlashImage = -1;
KitImageHandle expl6Image = -1;
KitImageHandle bullBallSImage = -1;
KitImageHandle bullBallS2Image = -1;
KitImageHandle bullBallMImage = -1;
KitImageHandle bullBallLImage = -1;
KitImageHandle bullEneImage = -1;
KitImageHandle bulbreakImage = -1;
// Lies in data\kx01 but is keyed on black, unlike its neighbours there.
KitImageHandle itemImage = -1;
KitImageHandle sparrowImage = -1;
KitImageHandle rotor6_2Image = -1;
KitImageHandle enemydieImage = -1;
KitImageHandle rabbitImage = -1;
KitImageHandle canon4Image = -1;
KitImageHandle grndflameImage = -1;
KitImageHandle reindeerImage = -1;
KitImageHandle canon5Image = -1;
// This and miss2Image are the only common images keyed on green.
KitImageHandle missImage = -1;
KitImageHandle miss2Image = -1;
KitImageHandle vaduredi2Image = -1;
KitImageHandle nidaImage = -1;
KitImageHandle shotBImage = -1;
// data\kx02
KitImageHandle tex038Image = -1;
KitImageHandle bullpImage = -1;
KitImageHandle bossnameImage = -1;
KitImageHandle smokeImage = -1;
KitImageHandle bomberImage = -1;
KitImageHandle bomber2Image = -1;
KitImageHandle smoke2Image = -1;
KitImageHandle fireImage = -1;
KitImageHandle barrierImage = -1;
KitImageHandle barrier2Image = -1;
KitImageHandle barrier3_1Image = -1;
KitImageHandle barrier3_2Image = -1;
KitImageHandle barrier3_3Image = -1;
KitImageHandle barrier3_4Image = -1;
KitImageHandle shotClImage = -1;
KitImageHandle shotImage = -1;
KitImageHandle pierceCImage = -1;
KitImageHandle pierceCl1Image = -1;
KitImageHandle pierceCl2Image = -1;
KitImageHandle pierceCl3Image = -1;
KitImageHandle pierceCl4Image = -1;
KitImageHandle hitdeciImage = -1;
KitImageHandle nidaTexImage = -1;
KitImageHandle bulbreak2Image = -1;
KitImageHandle iccanImage = -1;
KitImageHandle lockonImage = -1;
KitImageHandle bulletsImage = -1;
KitImageHandle bossHPImage = -1;
KitImageHandle hpbarImage = -1;
KitImageHandle eshotlImage = -1;
// The table loads the same Eshotl.png file a second time into this handle, so it holds a separate
// handle from eshotlImage.
KitImageHandle eshotlCopyImage = -1;
KitImageHandle tex040Image = -1;
KitImageHandle fulllockImage = -1;
KitImageHandle bullets2Image = -1;
KitImageHandle fire2Image = -1;
KitImageHandle tex004Image = -1;
KitImageHandle tex041Image = -1;
KitImageHandle pierceBImage = -1;
KitImageHandle serifImage = -1;
KitImageHandle serif2Image = -1;
KitImageHandle bullets3Image = -1;
KitImageHandle status12Image = -1;
KitImageHandle bar2Image = -1;
KitImageHandle item2Image = -1;
KitImageHandle numbers5Image = -1;
KitImageHandle numbers3Image = -1;
// data\kx05
KitImageHandle numbersvImage = -1;

namespace {

using namespace stage_images;

// One row of kCommonImages. LoadCommonAssets writes the loaded handle through image, reads path as
// the full path, and sets key as the transparent colour first. A flash value of 1 makes the row
// depend on FlashImagesWanted.
struct CommonImageEntry {
  KitImageHandle* image;
  const char* path;
  uint8_t key;
  uint8_t flash;  // 1: a pre-drawn flash image
};

// The common images, group by group in load order.
const CommonImageEntry kCommonImages[] = {
    {&logomarkImage, "data\\kx01\\logomark.png", KeyRed, 0},
    {&titleImage, "data\\kx01\\title.png", KeyRed, 0},
    {&title2Image, "data\\kx01\\title2.png", KeyRed, 0},
    {&logomark2Image, "data\\kx01\\logomark2.png", KeyRed, 0},
    {&rankingImage, "data\\kx01\\ranking.png", KeyRed, 0},
    {&ranking2Image, "data\\kx01\\ranking2.png", KeyRed, 0},
    {&ranking3Image, "data\\kx01\\ranking3.png", KeyRed, 0},
    {&ranking4Image, "data\\kx01\\ranking4.png", KeyRed, 0},
    {&numbers4Image, "data\\kx01\\numbers4.png", KeyRed, 0},
    {&ranking5Image, "data\\kx01\\ranking5.png", KeyRed, 0},
    {&numbers9Image, "data\\kx01\\numbers9.png", KeyRed, 0},
    {&stage1_5_4Image, "data\\kx01\\stage1_5_4.png", KeyRed, 0},
    {&replay1Image, "data\\kx01\\replay1.png", KeyRed, 0},
    {&continueImage, "data\\kx01\\continue.png", KeyRed, 0},
    {&tex019Image, "data\\kx02\\tex019.png", KeyBlack, 0},
    {&tex001Image, "data\\kx02\\tex001.png", KeyBlack, 0},
    {&tex002Image, "data\\kx02\\tex002.png", KeyBlack, 0},
    {&tex003Image, "data\\kx02\\tex003.png", KeyBlack, 0},
    {&colorsquareImage, "data\\kx02\\colorsquare.png", KeyBlack, 0},
    {&cloud2Image, "data\\kx02\\cloud2.png", KeyBlack, 0},
    {&tex011Image, "data\\kx02\\tex011.png", KeyBlack, 0},
    {&tex012Image, "data\\kx02\\tex012.png", KeyBlack, 0},
    {&tex013Image, "data\\kx02\\tex013.png", KeyBlack, 0},
    {&tex014Image, "data\\kx02\\tex014.png", KeyBlack, 0},
    {&tex015Image, "data\\kx02\\tex015.png", KeyBlack, 0},
    {&tex016Image, "data\\kx02\\tex016.png", KeyBlack, 0},
    {&tex017Image, "data\\kx02\\tex017.png", KeyBlack, 0},
    {&tex018Image, "data\\kx02\\tex018.png", KeyBlack, 0},
    {&sunImage, "data\\kx02\\sun.png", KeyBlack, 0},
    {&flow1Image, "data\\kx02\\flow1.png", KeyBlack, 0},
    {&flow2Image, "data\\kx02\\flow2.png", KeyBlack, 0},
    {&numbers11Image, "data\\kx02\\numbers11.png", KeyBlack, 0},
    {&nameentry2Image, "data\\kx02\\nameentry2.png", KeyBlack, 0},
    {&tex026Image, "data\\kx02\\tex026.png", KeyBlack, 0},
    {&selProfImage, "data\\kx02\\Sel_prof.png", KeyBlack, 0},
    {&selFrame2Image, "data\\kx02\\Sel_frame2.png", KeyBlack, 0},
    {&arrow_1Image, "data\\kx02\\arrow_1.png", KeyBlack, 0},
    {&burner2Image, "data\\kx02\\burner2.png", KeyBlack, 0},
    {&burner4Image, "data\\kx02\\burner4.png", KeyBlack, 0},
    {&burner5Image, "data\\kx02\\burner5.png", KeyBlack, 0},
    {&burner6Image, "data\\kx02\\burner6.png", KeyBlack, 0},
    {&burner7Image, "data\\kx02\\burner7.png", KeyBlack, 0},
    {&burner3Image, "data\\kx02\\burner3.png", KeyBlack, 0},
    {&burner8Image, "data\\kx02\\burner8.png", KeyBlack, 0},
    {&clearline0Image, "data\\kx02\\clearline0.png", KeyBlack, 0},
    {&clearline1Image, "data\\kx02\\clearline1.png", KeyBlack, 0},
    {&clearline2Image, "data\\kx02\\clearline2.png", KeyBlack, 0},
    {&clearline3Image, "data\\kx02\\clearline3.png", KeyBlack, 0},
    {&clearline4Image, "data\\kx02\\clearline4.png", KeyBlack, 0},
    {&clearline5Image, "data\\kx02\\clearline5.png", KeyBlack, 0},
    {&clearline6Image, "data\\kx02\\clearline6.png", KeyBlack, 0},
    {&clearline7Image, "data\\kx02\\clearline7.png", KeyBlack, 0},
    {&clearline8Image, "data\\kx02\\clearline8.png", KeyBlack, 0},
    {&clearline9Image, "data\\kx02\\clearline9.png", KeyBlack, 0},
    {&circleImage, "data\\kx02\\circle.png", KeyBlack, 0},
    {&tex036Image, "data\\kx02\\tex036.png", KeyBlack, 0},
    {&tex037Image, "data\\kx02\\tex037.png", KeyBlack, 0},
    {&clearImage, "data\\kx02\\clear.png", KeyBlack, 0},
    {&clear2Image, "data\\kx02\\clear2.png", KeyBlack, 0},
    {&clear4Image, "data\\kx02\\clear4.png", KeyBlack, 0},
    {&clear5Image, "data\\kx02\\clear5.png", KeyBlack, 0},
    {&clear5_2Image, "data\\kx02\\clear5_2.png", KeyBlack, 0},
    {&selWordImage, "data\\kx02\\Sel_word.png", KeyBlack, 0},
    {&wabackImage, "data\\kx01\\waback.png", KeyRed, 0},
    {&wawindowImage, "data\\kx01\\wawindow.png", KeyRed, 0},
    {&zezu3Image, "data\\kx01\\zezu3.png", KeyRed, 0},
    {&status2Image, "data\\kx01\\status2.png", KeyRed, 0},
    {&status3Image, "data\\kx01\\status3.png", KeyRed, 0},
    {&numbersImage, "data\\kx01\\numbers.png", KeyRed, 0},
    {&numbers10Image, "data\\kx01\\numbers10.png", KeyRed, 0},
    {&numbers8Image, "data\\kx01\\numbers8.png", KeyRed, 0},
    {&shotC_1Image, "data\\kx01\\shotC_1.png", KeyRed, 0},
    {&shotC_2Image, "data\\kx01\\shotC_2.png", KeyRed, 0},
    {&shotC_3Image, "data\\kx01\\shotC_3.png", KeyRed, 0},
    {&icarryImage, "data\\kx01\\icarry.png", KeyRed, 0},
    {&icarryFlashImage, "data\\kx01\\icarry_.png", KeyRed, 1},
    {&expl6Image, "data\\kx01\\expl6.png", KeyRed, 0},
    {&bullBallSImage, "data\\kx01\\bull_ball_S.png", KeyRed, 0},
    {&bullBallS2Image, "data\\kx01\\bull_ball_S2.png", KeyRed, 0},
    {&bullBallMImage, "data\\kx01\\bull_ball_M.png", KeyRed, 0},
    {&bullBallLImage, "data\\kx01\\bull_ball_L.png", KeyRed, 0},
    {&bullEneImage, "data\\kx01\\bull_ene.png", KeyRed, 0},
    {&bulbreakImage, "data\\kx01\\bulbreak.png", KeyRed, 0},
    {&itemImage, "data\\kx01\\item.png", KeyBlack, 0},
    {&sparrowImage, "data\\kx01\\Sparrow.png", KeyRed, 0},
    {&rotor6_2Image, "data\\kx01\\rotor6_2.png", KeyRed, 0},
    {&enemydieImage, "data\\kx01\\enemydie.png", KeyRed, 0},
    {&rabbitImage, "data\\kx01\\rabbit.png", KeyRed, 0},
    {&canon4Image, "data\\kx01\\canon4.png", KeyRed, 0},
    {&grndflameImage, "data\\kx01\\grndflame.png", KeyRed, 0},
    {&reindeerImage, "data\\kx01\\reindeer.png", KeyRed, 0},
    {&canon5Image, "data\\kx01\\canon5.png", KeyRed, 0},
    {&missImage, "data\\kx01\\miss.png", KeyGreen, 0},
    {&miss2Image, "data\\kx01\\miss2.png", KeyGreen, 0},
    {&vaduredi2Image, "data\\kx01\\vaduredi2.png", KeyRed, 0},
    {&nidaImage, "data\\kx01\\nida.png", KeyRed, 0},
    {&shotBImage, "data\\kx01\\shotB.png", KeyRed, 0},
    {&tex038Image, "data\\kx02\\tex038.png", KeyBlack, 0},
    {&bullpImage, "data\\kx02\\bullp.png", KeyBlack, 0},
    {&bossnameImage, "data\\kx02\\bossname.png", KeyBlack, 0},
    {&smokeImage, "data\\kx02\\smoke.png", KeyBlack, 0},
    {&bomberImage, "data\\kx02\\bomber.png", KeyBlack, 0},
    {&bomber2Image, "data\\kx02\\bomber2.png", KeyBlack, 0},
    {&smoke2Image, "data\\kx02\\smoke2.png", KeyBlack, 0},
    {&fireImage, "data\\kx02\\fire.png", KeyBlack, 0},
    {&barrierImage, "data\\kx02\\barrier.png", KeyBlack, 0},
    {&barrier2Image, "data\\kx02\\barrier2.png", KeyBlack, 0},
    {&barrier3_1Image, "data\\kx02\\barrier3_1.png", KeyBlack, 0},
    {&barrier3_2Image, "data\\kx02\\barrier3_2.png", KeyBlack, 0},
    {&barrier3_3Image, "data\\kx02\\barrier3_3.png", KeyBlack, 0},
    {&barrier3_4Image, "data\\kx02\\barrier3_4.png", KeyBlack, 0},
    {&shotClImage, "data\\kx02\\shotCl.png", KeyBlack, 0},
    {&shotImage, "data\\kx02\\shot.png", KeyBlack, 0},
    {&pierceCImage, "data\\kx02\\pierceC.png", KeyBlack, 0},
    {&pierceCl1Image, "data\\kx02\\pierceCl1.png", KeyBlack, 0},
    {&pierceCl2Image, "data\\kx02\\pierceCl2.png", KeyBlack, 0},
    {&pierceCl3Image, "data\\kx02\\pierceCl3.png", KeyBlack, 0},
    {&pierceCl4Image, "data\\kx02\\pierceCl4.png", KeyBlack, 0},
    {&hitdeciImage, "data\\kx02\\hitdeci.png", KeyBlack, 0},
    {&nidaTexImage, "data\\kx02\\nida_tex.png", KeyBlack, 0},
    {&bulbreak2Image, "data\\kx02\\bulbreak2.png", KeyBlack, 0},
    {&iccanImage, "data\\kx02\\iccan.png", KeyBlack, 0},
    {&lockonImage, "data\\kx02\\lockon.png", KeyBlack, 0},
    {&bulletsImage, "data\\kx02\\bullets.png", KeyBlack, 0},
    {&bossHPImage, "data\\kx02\\bossHP.png", KeyBlack, 0},
    {&hpbarImage, "data\\kx02\\HPbar.png", KeyBlack, 0},
    {&eshotlImage, "data\\kx02\\Eshotl.png", KeyBlack, 0},
    {&eshotlCopyImage, "data\\kx02\\Eshotl.png", KeyBlack, 0},
    {&tex040Image, "data\\kx02\\tex040.png", KeyBlack, 0},
    {&fulllockImage, "data\\kx02\\fulllock.png", KeyBlack, 0},
    {&bullets2Image, "data\\kx02\\bullets2.png", KeyBlack, 0},
    {&fire2Image, "data\\kx02\\fire2.png", KeyBlack, 0},
    {&tex004Image, "data\\kx02\\tex004.png", KeyBlack, 0},
    {&tex041Image, "data\\kx02\\tex041.png", KeyBlack, 0},
    {&pierceBImage, "data\\kx02\\pierceB.png", KeyBlack, 0},
    {&serifImage, "data\\kx02\\serif.png", KeyBlack, 0},
    {&serif2Image, "data\\kx02\\serif2.png", KeyBlack, 0},
    {&bullets3Image, "data\\kx02\\bullets3.png", KeyBlack, 0},
    {&status12Image, "data\\kx02\\status12.png", KeyBlack, 0},
    {&bar2Image, "data\\kx02\\bar2.png", KeyBlack, 0},
    {&item2Image, "data\\kx02\\item2.png", KeyBlack, 0},
    {&numbers5Image, "data\\kx02\\numbers5.png", KeyBlack, 0},
    {&numbers3Image, "data\\kx02\\numbers3.png", KeyBlack, 0},
    {&numbersvImage, "data\\kx05\\numbersv.png", KeyRed, 0},
};



// The key is set just before each load, so each file gets its own entry's key rather than
// whichever was set last. KeyRed and any value not listed both fall to pure red.
void SetColourKey(int key) {
  switch (key) {
    case KeyBlack: KitSetTransparentColor(0, 0, 0); break;
    case KeyGreen: KitSetTransparentColor(0, 255, 0); break;
    default: KitSetTransparentColor(255, 0, 0); break;
  }
}

// Joins folder and file into a 96-byte buffer. For example, Kx01 and "Sel_chara.png" make
// "data\kx01\Sel_chara.png". snprintf cuts a longer result short instead of overrunning the
// buffer.
KitImageHandle LoadImageFile(const char* folder, const char* file, int key) {
  char path[96];
  std::snprintf(path, sizeof path, "%s%s", folder, file);
  SetColourKey(key);
  return KitLoadImage(path, 0);
}

// True only when pre-drawn flash images are turned on and the no-damage-flash setting is 0.
bool FlashImagesWanted() { return preDrawnFlashImages > 0 && noDamageFlash == 0; }

// Loads the entries of one list into their slots. The handle a slot held is
// freed first: it is either already released or a load of the same file by
// another stage.
void LoadImageList(KitImageHandle* table, const char* folder, const StageImageEntry* list, int count,
                   int bossFightOnly, int withExtraBoss) {
  // The marks skip entries one by one. With bossFightOnly 1, a FullStageOnly entry is skipped. A
  // FlashImage entry follows FlashImagesWanted. An ExtraBossOnly entry loads only when
  // withExtraBoss is exactly 1, and LoadStageAssets always passes 0.
  for (int i = 0; i < count; ++i) {
    const StageImageEntry& entry = list[i];
    if ((entry.marks & FullStageOnly) && bossFightOnly == 1) continue;
    if ((entry.marks & FlashImage) && !FlashImagesWanted()) continue;
    if ((entry.marks & ExtraBossOnly) && withExtraBoss != 1) continue;
    // The table index comes from entry.slot, not from i. A list may therefore leave slots out or
    // name them in any order.
    ReloadImage(&table[entry.slot], folder, entry.file, entry.key);
  }
}

}  // namespace

// Deletes first and then loads, so calling it again on the same variable leaves one handle, not
// two.
void ReloadImage(KitImageHandle* image, const char* folder, const char* file, int key) {
  KitDeleteHandle(*image, 0);
  *image = LoadImageFile(folder, file, key);
}

// A table's flag is raised whenever its list is non-empty, even if the marks skipped every entry.
// Tables with no list keep both their contents and their flag.
void LoadStageImageSet(const StageImageSet& set, int bossFightOnly, int withExtraBoss) {
  if (set.backdropCount > 0) {
    LoadImageList(stageBackdropImages, Kx01, set.backdrops, set.backdropCount, bossFightOnly, withExtraBoss);
    stageImageBlock.backdropsLoaded = 1;
  }
  if (set.spriteCount > 0) {
    LoadImageList(stageSpriteImages, Kx01, set.sprites, set.spriteCount, bossFightOnly, withExtraBoss);
    stageImageBlock.spritesLoaded = 1;
  }
  if (set.textureCount > 0) {
    LoadImageList(stageTextureImages, Kx02, set.textures, set.textureCount, bossFightOnly, withExtraBoss);
    stageImageBlock.texturesLoaded = 1;
  }
}

namespace {

// Drawn at (271, 233) from the UI sheet with nearest filtering and additive blending at full
// strength. It is called on the last frame of the loading window.
void DrawLoadingLabel() {
  KitSetTextureFilter(KitFilterNearest);
  KitSetBlendMode(KitBlendAdd, 255);
  KitDrawImageRect(271, 233, 84, 488, 100, 15, uiSheetImage, 1, 0);
}

// Deletes every slot of the table whether or not the current set used it. Callers clear the
// matching flag afterwards.
void DeleteTable(KitImageHandle* table, int count) {
  for (int slot = 0; slot < count; ++slot) KitDeleteHandle(table[slot], 0);
}

}  // namespace

// The id joins the stage and the practice mode, so practice and the full stage count as different
// sets. Stage 2 in full (2) and its boss fight (12) therefore each trigger a load when the other
// is in.
void LoadStageAssets(int stage, int bossFightOnly, const StageImageSet& set, void (*loadOwnImages)()) {
  const int id = 10 * bossFightOnly + stage;
  // The loading window appears only when the set changes. In load-all mode it never appears,
  // because everything came in at boot.
  if (loadedContentId != id && loadAllAtStartup == 0) {
    // Only from stage 2 on, while the stage-clear timer still runs. A stretched 102-alpha draw
    // over the whole 640 x 480 screen dims the clear screen before RunLoadingOverlay captures it.
    if (stage >= 2 && stageClearTimer > 0) {
      // Wash the screen before it is captured for the loading window.
      KitSetTextureFilter(KitFilterBilinear);
      drawAlpha = 102;
      drawBlendCode = Alpha;
      DrawSpriteRectStretched(Real(0), Real(0), numbers11Image, 307, 145, 353, 175, Real(640), Real(480));
    }
    RunLoadingOverlay();
  }
  // The set is already in, so only the pacing restarts. The music and the images stay as they are.
  if (loadedContentId == id && loadAllAtStartup == 0) {
    ResetFramePacing();
    return;
  }
  // In normal mode the previous set, music slots 3 and above included, is freed before the new one
  // loads. In load-all mode nothing is released, so earlier loads stay in.
  if (loadedContentId > 0 && loadAllAtStartup == 0) ReleaseStageAssets();
  // Stages 1 to 4 use music slot 3 plus slot 3 + stage. For example, stage 2 loads slot 5, and
  // slot 3 loads again only if a release emptied it. Stage 5 instead loads slots 8 and 9.
  if (stage <= 4) {
    if (music.loaded[3] <= 0) LoadMusicTrack(3);
    LoadMusicTrack(3 + stage);
  } else {
    LoadMusicTrack(8);
    LoadMusicTrack(9);
  }
  // Applied after the tracks load, so the new tracks take the current BGM volume.
  ApplyMusicVolume(bgmVolume);
  // The extra-boss images are never loaded through this path. The final sequence loads them
  // through its own loader.
  LoadStageImageSet(set, bossFightOnly, 0);
  if (loadOwnImages != nullptr) loadOwnImages();
  // Stored only after the lists and loadOwnImages have run, so the already-in check above cannot
  // match a set that is only half loaded.
  loadedContentId = id;
  ResetFramePacing();
}

// Mirrors the first half of LoadStageAssets for the other scene loaders. A true result obliges the
// caller to load its images and then call FinishSceneLoad with the same id.
bool BeginSceneLoad(int id) {
  if (loadedContentId == id && loadAllAtStartup == 0) {
    ResetFramePacing();
    return false;
  }
  // Unlike LoadStageAssets, this releases without checking loadedContentId. ReleaseStageAssets
  // deletes only the tables whose flags are set.
  if (loadAllAtStartup == 0) {
    RunLoadingOverlay();
    ReleaseStageAssets();
  }
  return true;
}

// Must follow the caller's loads. Until then, loadedContentId still holds the 0 left by the
// release, so the next BeginSceneLoad loads again.
void FinishSceneLoad(int id) {
  loadedContentId = id;
  ResetFramePacing();
}

void DrawLoadingWindow(int growth) { DrawUiWindow(3, 256, 215, 128, 39, growth); }

// The red key is set before the three start images load. The 640 x 480 capture image made here is
// the one RunLoadingOverlay later copies the screen into, so this must run before any loading
// window.
void InitRender() {
  KitSetTransparentColor(255, 0, 0);
  screenCaptureImage = KitCreateImage(640, 480, 0);
  fadeBlackImage = KitLoadImage("data\\kx02\\blend_b.png", 0);
  fadeWhiteImage = KitLoadImage("data\\kx02\\blend_w.png", 0);
  uiSheetImage = KitLoadImage("data\\kx02\\config_tex.png", 0);
  KitSetDrawTarget(KitBackBuffer);
  largeTextFont = KitCreateFont(nullptr, 13, 3, -1, -1, -1, 0, -1);
  smallTextFont = KitCreateFont(nullptr, 10, 3, -1, -1, -1, 0, -1);
  highlightTextFont = KitCreateFont(nullptr, 10, 3, -1, -1, -1, 0, -1);
  gameMode = Attract;
  frontEndFrame = 0;
  sceneFrame = 0;
}

// Frame 1 loads the common assets, which runs its own loading window inside this frame. Frames 2
// to 10 shrink the window by (85 - 85 x f) / 10 + 100, which gives 92 at frame 2 and 24 at frame
// 10 with integer division. The resets run only at frame 10. If KitPumpMessages reports non-zero
// before then, the loop returns without them.
void RunBootSequence() {
  while (KitPumpMessages() == 0) {
    sceneFrame += 1;
    KitSetDrawTarget(KitBackBuffer);
    KitClearDrawTarget(nullptr);
    if (sceneFrame == 1) LoadCommonAssets();
    if (sceneFrame >= 2 && sceneFrame <= 10) DrawLoadingWindow((85 - 85 * sceneFrame) / 10 + 100);
    KitFlipScreen();
    UpdateFpsMeter();
    PaceFrame();
    if (sceneFrame == 10) {
      ResetNewGame();
      ResetFrontEndState();
      ResetObjectTables();
      return;
    }
  }
}

// Captures the current screen once and then redraws it under the window for 13 frames, i = 0 to
// 12.
void RunLoadingOverlay() {
  // In a practice run begun past the first stage but not run through practice, the screen is first
  // painted with the white backdrop. The loading window then grows over that backdrop instead of
  // the play screen.
  if (practiceRun > 0 && runThroughPractice == 0 && stageNumber > 0) DrawWhiteBackdrop();
  KitCaptureScreen(0, 0, 640, 480, screenCaptureImage, 1);
  ResetFramePacing();
  // Frames 0 to 11 pass 12 - i to OpeningGrowth, and frame 12 uses 100 and adds the label. After
  // frame 12's flip the function returns without pacing. A non-zero KitPumpMessages also ends it
  // at once.
  for (int i = 0; i <= 12; ++i) {
    if (KitPumpMessages() != 0) return;
    KitClearDrawTarget(nullptr);
    KitSetBlendMode(KitBlendNone, 0);
    KitDrawImageRect(0, 0, 0, 0, 640, 480, screenCaptureImage, 0, 0);
    DrawLoadingWindow(i < 12 ? OpeningGrowth(12 - i, 12) : 100);
    if (i == 12) DrawLoadingLabel();
    KitFlipScreen();
    if (i == 12) return;
    UpdateFpsMeter();
    PaceFrame();
  }
}

namespace {

// Without any of the common pictures the screen stays black: one line on
// standard error says where the data is looked for and how to leave.
void ReportMissingPictures() {
  // Speaks only when all three start images and every common entry are still -1. A single loaded
  // picture is enough to stay silent.
  if (fadeBlackImage != -1 || fadeWhiteImage != -1 || uiSheetImage != -1) return;
  for (const CommonImageEntry& entry : kCommonImages) {
    if (*entry.image != -1) return;
  }
  // KitHostPath writes where the data folder is looked for into a 512-byte buffer, and that path
  // is printed.
  char folder[512];
  KitHostPath("data", folder, sizeof folder);
  std::fprintf(stderr,
               "Skarnel: none of the game's pictures are in %s, so the screen stays black "
               "(see the README on the data); Escape quits\n",
               folder);
}

}  // namespace

// Sounds, music slots 0 and 1, and then the common images, in table order, all load behind a
// single loading window.
void LoadCommonAssets() {
  RunLoadingOverlay();
  LoadSoundEffects();
  LoadMusicTrack(0);
  LoadMusicTrack(1);
  for (const CommonImageEntry& entry : kCommonImages) {
    // A skipped flash entry keeps its -1 handle.
    if (entry.flash && !FlashImagesWanted()) continue;
    SetColourKey(entry.key);
    *entry.image = KitLoadImage(entry.path, 0);
  }
  ReportMissingPictures();
  // Load-all mode loads every stage in turn and then the final sequence with its extra boss (1).
  // With loadAllAtStartup set, the stage and scene loaders skip both their loading windows and
  // their releases.
  if (loadAllAtStartup > 0) {
    for (const int mode : {Stage1, Stage2, Stage3, Stage4, Stage5}) LoadSceneAssets(mode, 0);
    LoadSceneAssets(FinalSequence, 1);
    LoadSceneAssets(Tutorial, 0);
  }
  // The full window and its label are left in the back buffer. RunBootSequence's flip on frame 1
  // shows them after this returns.
  ResetFramePacing();
  KitClearDrawTarget(nullptr);
  DrawLoadingWindow(100);
  DrawLoadingLabel();
  // The ranking files live in data\, which a fresh installation may lack.
  KitMakeDirectory("data");
  LoadRankingAtBoot();
}

// loadedContentId drops to 0 first, so the next loader finds no set in. Music slots 0 to 2 are
// kept. Slots 3 and above are freed only where loaded is above 0, and each freed slot's flag is
// cleared.
void ReleaseStageAssets() {
  loadedContentId = 0;
  if (stageImageBlock.backdropsLoaded > 0) {
    DeleteTable(stageBackdropImages, StageBackdropSlotCount);
    stageImageBlock.backdropsLoaded = 0;
  }
  if (stageImageBlock.spritesLoaded > 0) {
    DeleteTable(stageSpriteImages, StageSpriteSlotCount);
    stageImageBlock.spritesLoaded = 0;
  }
  if (stageImageBlock.texturesLoaded > 0) {
    DeleteTable(stageTextureImages, StageTextureSlotCount);
    stageImageBlock.texturesLoaded = 0;
  }
  for (int slot = 3; slot < MusicSlotCount; ++slot) {
    if (music.loaded[slot] > 0) {
      KitDeleteHandle(music.handle[slot], 0);
      music.loaded[slot] = 0;
    }
  }
}

// The static flag makes this load once per process. Later calls return at once whatever the four
// handles now hold.
void LoadSelectScreenImages() {
  static int loaded = 0;
  if (loaded) return;
  loaded = 1;
  selFrame4Image = LoadImageFile(Kx01, "Sel_frame4.png", KeyRed);
  selCharaImage = LoadImageFile(Kx01, "Sel_chara.png", KeyRed);
  selFrameImage = LoadImageFile(Kx01, "Sel_frame.png", KeyRed);
  deltaEagle2Image = LoadImageFile(Kx01, "DeltaEagle2.png", KeyRed);
}

// A game over cut short (a soft reset) leaves its pictures loaded: they are
// replaced, not loaded beside them.
void LoadGameOverImages() {
  // Both texture files come from data\kx02 but are keyed on red, like the kx01 picture.
  ReloadImage(&goverImage, Kx01, "Gover.png", KeyRed);
  ReloadImage(&goverTex2Image, Kx02, "Gover_tex2.png", KeyRed);
  ReloadImage(&goverTexImage, Kx02, "Gover_tex.png", KeyRed);
}
