// Asset loading and boot.
#include "game/core/assets.h"

#include <cstdint>
#include <cstdio>

#include "game/core/audio.h"
#include "game/core/draw.h"
#include "game/core/game_state.h"
#include "game/core/pacing.h"
#include "game/core/records.h"
#include "game/core/resets.h"
#include "game/core/settings.h"
#include "game/core/ui_window.h"
#include "game/engine/engine_scratch.h"
#include "game/engine/stage_clear.h"
#include "game/core/run_state.h"

KitImageHandle fadeBlackImage = -1;
KitImageHandle fadeWhiteImage = -1;
KitImageHandle uiSheetImage = -1;

KitImageHandle stageBackdropImages[StageBackdropSlotCount] = {};
KitImageHandle stageSpriteImages[StageSpriteSlotCount] = {};
KitImageHandle stageTextureImages[StageTextureSlotCount] = {};
StageImageBlock stageImageBlock = {};
int loadedContentId = 0;

KitImageHandle boss2HubImage = -1;
KitImageHandle tutorialImage = -1;
KitImageHandle selFrame4Image = -1;
KitImageHandle selCharaImage = -1;
KitImageHandle selFrameImage = -1;
KitImageHandle deltaEagle2Image = -1;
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
KitImageHandle icarryFlashImage = -1;
KitImageHandle expl6Image = -1;
KitImageHandle bullBallSImage = -1;
KitImageHandle bullBallS2Image = -1;
KitImageHandle bullBallMImage = -1;
KitImageHandle bullBallLImage = -1;
KitImageHandle bullEneImage = -1;
KitImageHandle bulbreakImage = -1;
KitImageHandle itemImage = -1;
KitImageHandle sparrowImage = -1;
KitImageHandle rotor6_2Image = -1;
KitImageHandle enemydieImage = -1;
KitImageHandle rabbitImage = -1;
KitImageHandle canon4Image = -1;
KitImageHandle grndflameImage = -1;
KitImageHandle reindeerImage = -1;
KitImageHandle canon5Image = -1;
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

enum ColourKey : uint8_t { KeyRed, KeyBlack, KeyGreen };

// Marks of the stage images.
enum ImageMark : uint8_t {
  FullStageOnly = 1,  // not loaded for the practice of a boss fight only
  FlashImage = 2,     // a pre-drawn flash image
  ExtraBossOnly = 4,  // only with the extra boss
};

struct CommonImageEntry {
  KitImageHandle* image;
  const char* path;
  uint8_t key;
  uint8_t flash;  // 1: a pre-drawn flash image
};

struct StageImageEntry {
  int16_t slot;
  const char* file;
  uint8_t key;
  uint8_t marks;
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

// The stage images: slot, file, colour key and marks per table.
const StageImageEntry kStage1Backdrops[] = {
    {1, "stage1_1_6.png", KeyRed, FullStageOnly},
    {3, "stage1_1.png", KeyRed, FullStageOnly},
    {4, "stage1_3.png", KeyRed, FullStageOnly},
    {5, "stage1_2.png", KeyRed, 0},
    {7, "stage1_6_6.png", KeyRed, FullStageOnly},
    {10, "stage1_6_4.png", KeyRed, FullStageOnly},
};
const StageImageEntry kStage1Sprites[] = {
    {1, "lev1a.png", KeyRed, FullStageOnly},
    {2, "lev1b.png", KeyRed, FullStageOnly},
    {3, "lev1b_.png", KeyRed, FullStageOnly|FlashImage},
    {4, "lev1c.png", KeyRed, FullStageOnly},
    {5, "DeltaEagle3.png", KeyRed, FullStageOnly},
    {6, "stage1_5_3.png", KeyRed, FullStageOnly},
    {7, "stage1_5.png", KeyRed, FullStageOnly},
    {8, "astral.png", KeyRed, FullStageOnly},
    {9, "astral_.png", KeyRed, FullStageOnly|FlashImage},
    {10, "astral2.png", KeyRed, FullStageOnly},
    {11, "astral2_.png", KeyRed, FullStageOnly|FlashImage},
    {15, "splash.png", KeyRed, FullStageOnly},
    {17, "Lrat.png", KeyRed, FullStageOnly},
    {18, "Lrat_.png", KeyRed, FullStageOnly|FlashImage},
    {19, "DeltaEagle.png", KeyRed, FullStageOnly},
    {21, "platon.png", KeyRed, 0},
    {22, "platon_.png", KeyRed, FlashImage},
    {25, "Archelon.png", KeyRed, FullStageOnly},
    {27, "canon3.png", KeyRed, FullStageOnly},
    {29, "serpent2.png", KeyRed, FullStageOnly},
    {30, "serpent.png", KeyRed, FullStageOnly},
    {31, "serpent_.png", KeyRed, FullStageOnly|FlashImage},
    {34, "Shark.png", KeyRed, FullStageOnly},
    {35, "Shark_.png", KeyRed, FullStageOnly|FlashImage},
    {40, "karaburan.png", KeyBlack, 0},
    {41, "karaburan_.png", KeyBlack, FlashImage},
    {42, "karaburan2.png", KeyRed, 0},
    {43, "karaburan2_.png", KeyRed, FlashImage},
    {44, "karaburan3.png", KeyRed, 0},
    {45, "karaburan3_.png", KeyRed, FlashImage},
    {46, "karaburan4.png", KeyBlack, 0},
    {47, "karaburan4_.png", KeyBlack, FlashImage},
    {48, "cat1.png", KeyRed, 0},
    {49, "cat1_.png", KeyRed, FlashImage},
    {50, "cat1_2.png", KeyRed, 0},
    {51, "cat1_2_.png", KeyRed, FlashImage},
    {52, "boss1_shadow.png", KeyRed, 0},
    {53, "karaburan5.png", KeyRed, 0},
    {55, "karaburan6.png", KeyBlack, 0},
    {56, "karaburan6_.png", KeyBlack, FlashImage},
    {57, "karaburan7.png", KeyRed, 0},
    {58, "karaburan7_.png", KeyRed, FlashImage},
    {59, "karaburan8.png", KeyBlack, 0},
    {60, "karaburan8_.png", KeyBlack, FlashImage},
    {61, "Lobster.png", KeyRed, FullStageOnly},
    {62, "Lobster_.png", KeyRed, FullStageOnly|FlashImage},
    {63, "shadow1.png", KeyRed, FullStageOnly},
    {64, "catB.png", KeyRed, FullStageOnly},
    {65, "catB_.png", KeyRed, FullStageOnly|FlashImage},
};
const StageImageEntry kStage1Textures[] = {
    {1, "Levia_shadow.png", KeyBlack, FullStageOnly},
    {2, "smoke3.png", KeyBlack, FullStageOnly},
    {3, "bird.png", KeyBlack, FullStageOnly},
    {8, "Eshotl2.png", KeyBlack, 0},
    {9, "Eshotl3.png", KeyBlack, 0},
    {10, "serpent_tex.png", KeyBlack, FullStageOnly},
    {12, "serpentroe.png", KeyBlack, FullStageOnly},
    {14, "Wave.png", KeyBlack, FullStageOnly},
    {11, "karaburan_tex2.png", KeyBlack, 0},
    {15, "karaburan_tex.png", KeyBlack, 0},
    {17, "burner.png", KeyBlack, 0},
    {18, "hl_tex.png", KeyBlack, FullStageOnly},
};
const StageImageEntry kStage2Backdrops[] = {
    {14, "stage2_1a.png", KeyRed, 0},
    {15, "stage2_1b.png", KeyRed, 0},
    {16, "stage2_2a.png", KeyRed, FullStageOnly},
    {17, "stage2_2b.png", KeyRed, FullStageOnly},
    {18, "stage2_2c.png", KeyRed, FullStageOnly},
    {19, "stage2_3.png", KeyRed, FullStageOnly},
    {20, "stage2_4a.png", KeyRed, FullStageOnly},
    {21, "stage2_4b.png", KeyRed, FullStageOnly},
    {22, "stage2_4c.png", KeyRed, FullStageOnly},
    {23, "stage2_5a.png", KeyRed, FullStageOnly},
    {24, "stage2_5b.png", KeyRed, 0},
    {25, "stage2_5c.png", KeyRed, FullStageOnly},
    {26, "stage2_4d.png", KeyRed, FullStageOnly},
    {36, "stage2_4e.png", KeyRed, FullStageOnly},
    {27, "stage2_6a.png", KeyRed, FullStageOnly},
    {28, "stage2_6b.png", KeyRed, FullStageOnly},
    {29, "stage2_6c.png", KeyRed, FullStageOnly},
    {30, "stage2_6d.png", KeyRed, FullStageOnly},
    {31, "stage2_6e.png", KeyRed, 0},
    {32, "stage2_6f.png", KeyRed, 0},
    {40, "stage2_6g.png", KeyRed, 0},
    {33, "stage2_7a.png", KeyRed, 0},
    {34, "stage2_7b.png", KeyRed, 0},
    {35, "stage2_7c.png", KeyRed, 0},
    {37, "stage2_7e.png", KeyRed, 0},
    {38, "stage2_7f.png", KeyRed, 0},
    {39, "stage2_8b.png", KeyRed, 0},
    {41, "stage2_7g.png", KeyRed, 0},
    {42, "stage2_7h.png", KeyRed, 0},
    {43, "stage2_7d.png", KeyRed, 0},
};
const StageImageEntry kStage2Sprites[] = {
    {8, "astral.png", KeyRed, FullStageOnly},
    {9, "astral_.png", KeyRed, FullStageOnly|FlashImage},
    {10, "astral2.png", KeyRed, FullStageOnly},
    {11, "astral2_.png", KeyRed, FullStageOnly|FlashImage},
    {70, "stage2_8a.png", KeyRed, FullStageOnly},
    {71, "stage2_8a_.png", KeyRed, FullStageOnly|FlashImage},
    {72, "Gartenzauber.png", KeyRed, 0},
    {73, "Gartenzauber_.png", KeyRed, FlashImage},
    {74, "Gartenzauber2.png", KeyRed, 0},
    {75, "Gartenzauber2_.png", KeyRed, FlashImage},
    {76, "Gartenzauber3.png", KeyRed, 0},
    {77, "Gartenzauber3_.png", KeyRed, FlashImage},
    {78, "Gartenzauber4.png", KeyRed, 0},
    {80, "boss2_4.png", KeyRed, 0},
    {81, "boss2_4_.png", KeyRed, FlashImage},
    {84, "gadget.png", KeyRed, FullStageOnly},
    {85, "gadget_.png", KeyRed, FullStageOnly|FlashImage},
    {86, "gadget2.png", KeyRed, FullStageOnly},
    {87, "gadget2_.png", KeyRed, FullStageOnly|FlashImage},
    {88, "rotor16.png", KeyRed, FullStageOnly},
    {89, "rotor16_.png", KeyRed, FullStageOnly|FlashImage},
    {90, "grizzly.png", KeyRed, FullStageOnly},
    {91, "grizzly_.png", KeyRed, FullStageOnly|FlashImage},
    {92, "griz_shadow.png", KeyRed, FullStageOnly},
    {93, "Brae.png", KeyRed, FullStageOnly},
    {94, "Brae_.png", KeyRed, FullStageOnly|FlashImage},
    {96, "Griffon.png", KeyRed, FullStageOnly},
    {97, "Griffon_.png", KeyRed, FullStageOnly|FlashImage},
    {98, "Scorpion.png", KeyRed, FullStageOnly},
    {99, "Scorpion_.png", KeyRed, FullStageOnly|FlashImage},
    {100, "Scp_shadow.png", KeyRed, FullStageOnly},
    {101, "Marlin.png", KeyRed, FullStageOnly},
    {102, "Marlin_.png", KeyRed, FullStageOnly|FlashImage},
    {103, "basilisk.png", KeyRed, FullStageOnly},
    {104, "basilisk_.png", KeyRed, FullStageOnly|FlashImage},
    {105, "basi_shadow.png", KeyRed, FullStageOnly},
};
const StageImageEntry kStage2Textures[] = {
    {19, "rotor_tex.png", KeyBlack, 0},
    {22, "rotor_tex2.png", KeyBlack, FlashImage},
    {20, "boss2_tex.png", KeyBlack, 0},
    {21, "boss2_tex2.png", KeyBlack, 0},
    {23, "boss2_tex4.png", KeyBlack, 0},
    {24, "gadget_tex.png", KeyBlack, FullStageOnly},
    {25, "gadget_tex2.png", KeyBlack, FullStageOnly},
    {26, "hanger.png", KeyBlack, FullStageOnly},
    {27, "Alligator.png", KeyBlack, FullStageOnly},
    {66, "Alligator_.png", KeyBlack, FullStageOnly|FlashImage},
};
const StageImageEntry kStage3Backdrops[] = {
    {46, "stage3_2.png", KeyRed, FullStageOnly},
    {48, "stage3_2b.png", KeyRed, FullStageOnly},
    {49, "stage3_1d.png", KeyRed, FullStageOnly},
    {50, "stage3_3a.png", KeyRed, FullStageOnly},
    {51, "stage3_3b.png", KeyRed, FullStageOnly},
    {52, "stage3_3c.png", KeyRed, FullStageOnly},
    {53, "stage3_3d.png", KeyRed, FullStageOnly},
    {54, "stage3_3e.png", KeyRed, FullStageOnly},
    {55, "stage3_3f.png", KeyRed, FullStageOnly},
    {56, "stage3_3g.png", KeyRed, FullStageOnly},
    {57, "stage3_3p.png", KeyRed, FullStageOnly},
    {58, "stage3_4a.png", KeyRed, FullStageOnly},
    {59, "stage3_4b.png", KeyRed, FullStageOnly},
    {60, "stage3_5a.png", KeyRed, FullStageOnly},
    {61, "stage3_5b.png", KeyRed, FullStageOnly},
    {62, "stage3_3h.png", KeyRed, FullStageOnly},
    {63, "stage3_5c.png", KeyRed, FullStageOnly},
    {64, "stage3_6.png", KeyRed, FullStageOnly},
    {65, "stage3_5d.png", KeyRed, FullStageOnly},
    {66, "stage3_5e.png", KeyRed, FullStageOnly},
    {67, "stage3_7a.png", KeyRed, FullStageOnly},
    {68, "stage3_7b.png", KeyRed, FullStageOnly},
    {69, "stage3_7c.png", KeyRed, FullStageOnly},
    {70, "stage3_7d.png", KeyRed, 0},
    {71, "stage3_8.png", KeyRed, 0},
    {72, "stage3_9.png", KeyRed, 0},
    {73, "stage3_9b.png", KeyRed, 0},
    {74, "stage3_4c.png", KeyRed, 0},
};
const StageImageEntry kStage3Sprites[] = {
    {61, "Lobster.png", KeyRed, FullStageOnly},
    {62, "Lobster_.png", KeyRed, FullStageOnly|FlashImage},
    {63, "shadow1.png", KeyRed, FullStageOnly},
    {64, "catB.png", KeyRed, FullStageOnly},
    {65, "catB_.png", KeyRed, FullStageOnly|FlashImage},
    {90, "grizzly.png", KeyRed, FullStageOnly},
    {91, "grizzly_.png", KeyRed, FullStageOnly|FlashImage},
    {92, "griz_shadow.png", KeyRed, FullStageOnly},
    {96, "Griffon.png", KeyRed, FullStageOnly},
    {97, "Griffon_.png", KeyRed, FullStageOnly|FlashImage},
    {101, "Marlin.png", KeyRed, FullStageOnly},
    {102, "Marlin_.png", KeyRed, FullStageOnly|FlashImage},
    {108, "JetBlower.png", KeyRed, 0},
    {109, "JetBlower2.png", KeyRed, 0},
    {110, "JetBlower2_.png", KeyRed, FlashImage},
    {112, "camelo.png", KeyRed, FullStageOnly},
    {113, "camelo_.png", KeyRed, FullStageOnly|FlashImage},
    {114, "camelo2.png", KeyRed, FullStageOnly},
    {115, "camelo2_.png", KeyRed, FullStageOnly|FlashImage},
    {116, "camelo3.png", KeyRed, FullStageOnly},
    {117, "camelo3_.png", KeyRed, FullStageOnly|FlashImage},
    {118, "camelo4.png", KeyRed, FullStageOnly},
    {119, "camelo4_.png", KeyRed, FullStageOnly|FlashImage},
    {120, "camelo_shadow.png", KeyRed, FullStageOnly},
    {121, "camelo5.png", KeyRed, FullStageOnly},
    {122, "camelo5_.png", KeyRed, FullStageOnly|FlashImage},
    {123, "jacaranda.png", KeyRed, FullStageOnly},
    {124, "jacaranda_.png", KeyRed, FullStageOnly|FlashImage},
    {125, "jacaranda2.png", KeyRed, FullStageOnly},
    {126, "jacaranda2_.png", KeyRed, FullStageOnly|FlashImage},
    {127, "RoadRunner.png", KeyRed, FullStageOnly},
    {128, "bream.png", KeyRed, FullStageOnly},
    {129, "bream_.png", KeyRed, FullStageOnly|FlashImage},
    {130, "beluga.png", KeyRed, FullStageOnly},
    {131, "beluga_.png", KeyRed, FullStageOnly|FlashImage},
    {132, "Spitray.png", KeyRed, FullStageOnly},
    {133, "Spitray_.png", KeyRed, FullStageOnly|FlashImage},
    {134, "gurnard.png", KeyRed, FullStageOnly},
    {135, "gurnard_.png", KeyRed, FullStageOnly|FlashImage},
    {136, "Gargoyle.png", KeyRed, FullStageOnly},
    {137, "Gargoyle_.png", KeyRed, FullStageOnly|FlashImage},
    {138, "camelo6.png", KeyRed, FullStageOnly},
    {139, "camelo6_.png", KeyRed, FullStageOnly|FlashImage},
    {140, "camelo7.png", KeyRed, FullStageOnly},
    {141, "camelo7_.png", KeyRed, FullStageOnly|FlashImage},
    {142, "Belcraft.png", KeyRed, FullStageOnly},
    {143, "Belcraft_.png", KeyRed, FullStageOnly|FlashImage},
};
const StageImageEntry kStage3Textures[] = {
    {18, "hl_tex.png", KeyBlack, FullStageOnly},
    {19, "rotor_tex.png", KeyBlack, FullStageOnly},
    {22, "rotor_tex2.png", KeyBlack, FullStageOnly|FlashImage},
    {28, "tex042.png", KeyBlack, 0},
    {29, "XB-7A_tex3.png", KeyBlack, 0},
    {30, "XB-7A_tex.png", KeyBlack, 0},
    {54, "JetBlower3_0.png", KeyBlack, 0},
    {55, "JetBlower3_1.png", KeyBlack, 0},
    {56, "JetBlower3_2.png", KeyBlack, 0},
    {57, "JetBlower3_3.png", KeyBlack, 0},
    {58, "JetBlower3_4.png", KeyBlack, 0},
    {59, "JetBlower3_5.png", KeyBlack, 0},
    {60, "JetBlower3_6.png", KeyBlack, 0},
    {61, "JetBlower3_7.png", KeyBlack, 0},
    {31, "XB-7A_tex2.png", KeyBlack, 0},
    {32, "camelo_tex.png", KeyBlack, FullStageOnly},
    {68, "camelo_tex2.png", KeyBlack, FullStageOnly|FlashImage},
    {33, "bream_tex.png", KeyBlack, FullStageOnly},
    {34, "beluga_tex.png", KeyBlack, FullStageOnly},
};
const StageImageEntry kStage4Backdrops[] = {
    {75, "stage4_1a.png", KeyRed, FullStageOnly},
    {77, "stage4_1d.png", KeyRed, FullStageOnly},
    {79, "stage4_2a.png", KeyRed, FullStageOnly},
    {80, "stage4_2b.png", KeyRed, FullStageOnly},
    {81, "stage4_2c.png", KeyRed, FullStageOnly},
    {76, "stage4_3a.png", KeyRed, FullStageOnly},
    {78, "stage4_3c.png", KeyRed, FullStageOnly},
    {84, "stage4_3b.png", KeyRed, FullStageOnly},
    {85, "stage4_3d.png", KeyRed, FullStageOnly},
    {86, "stage4_4a.png", KeyRed, 0},
    {83, "stage4_4b.png", KeyRed, 0},
    {82, "stage4_4c.png", KeyRed, 0},
};
const StageImageEntry kStage4Sprites[] = {
    {8, "astral.png", KeyRed, FullStageOnly},
    {9, "astral_.png", KeyRed, FullStageOnly|FlashImage},
    {10, "astral2.png", KeyRed, FullStageOnly},
    {11, "astral2_.png", KeyRed, FullStageOnly|FlashImage},
    {15, "splash.png", KeyRed, FullStageOnly},
    {25, "Archelon.png", KeyRed, FullStageOnly},
    {27, "canon3.png", KeyRed, FullStageOnly},
    {17, "Lrat.png", KeyRed, FullStageOnly},
    {18, "Lrat_.png", KeyRed, FullStageOnly|FlashImage},
    {103, "basilisk.png", KeyRed, FullStageOnly},
    {104, "basilisk_.png", KeyRed, FullStageOnly|FlashImage},
    {105, "basi_shadow.png", KeyRed, FullStageOnly},
    {123, "jacaranda.png", KeyRed, FullStageOnly},
    {124, "jacaranda_.png", KeyRed, FullStageOnly|FlashImage},
    {125, "jacaranda2.png", KeyRed, FullStageOnly},
    {126, "jacaranda2_.png", KeyRed, FullStageOnly|FlashImage},
    {127, "RoadRunner.png", KeyRed, FullStageOnly},
    {132, "Spitray.png", KeyRed, FullStageOnly},
    {133, "Spitray_.png", KeyRed, FullStageOnly|FlashImage},
    {136, "Gargoyle.png", KeyRed, FullStageOnly},
    {137, "Gargoyle_.png", KeyRed, FullStageOnly|FlashImage},
    {146, "Valtier_1.png", KeyRed, FullStageOnly},
    {147, "Valtier_1_.png", KeyRed, FullStageOnly|FlashImage},
    {148, "Valtier_cannon.png", KeyRed, FullStageOnly},
    {149, "Valtier_cannon_.png", KeyRed, FullStageOnly|FlashImage},
    {150, "Valtier_3.png", KeyRed, FullStageOnly},
    {151, "Valtier_3_.png", KeyRed, FullStageOnly|FlashImage},
    {152, "Valtier_2.png", KeyBlack, FullStageOnly},
    {153, "Valtier_2_.png", KeyBlack, FullStageOnly|FlashImage},
    {162, "Valtier_4.png", KeyRed, FullStageOnly},
    {154, "N_migrant.png", KeyRed, 0},
    {155, "N_migrant_.png", KeyRed, FlashImage},
    {156, "N_migrant2.png", KeyRed, 0},
    {157, "N_migrant2_.png", KeyRed, FlashImage},
    {158, "N_migrant3.png", KeyRed, 0},
    {159, "N_migrant3_.png", KeyRed, FlashImage},
    {160, "N_migrant4.png", KeyRed, 0},
    {161, "N_migrant4_.png", KeyRed, FlashImage},
    {163, "Canover.png", KeyRed, 0},
    {164, "Canover_.png", KeyRed, FlashImage},
    {165, "rotor21.png", KeyRed, 0},
    {166, "rotor21_.png", KeyRed, FlashImage},
    {167, "weevil.png", KeyRed, 0},
    {168, "weevil_.png", KeyRed, FlashImage},
    {169, "weecat.png", KeyRed, 0},
    {170, "weecat_.png", KeyRed, FlashImage},
    {171, "weeshadow.png", KeyRed, 0},
    {172, "goat.png", KeyRed, 0},
    {173, "goat_.png", KeyRed, FlashImage},
    {174, "goatshadow.png", KeyRed, 0},
    {175, "Hawk.png", KeyRed, 0},
    {176, "Hawk_.png", KeyRed, FlashImage},
};
const StageImageEntry kStage4Textures[] = {
    {13, "Thruster2.png", KeyBlack, FullStageOnly},
    {67, "Thruster2_.png", KeyBlack, FullStageOnly|FlashImage},
    {14, "Wave.png", KeyBlack, FullStageOnly},
    {31, "XB-7A_tex2.png", KeyBlack, FullStageOnly},
    {35, "st4_light.png", KeyBlack, 0},
    {36, "lev2_tex.png", KeyBlack, FullStageOnly},
    {19, "rotor_tex.png", KeyBlack, 0},
    {22, "rotor_tex2.png", KeyBlack, FlashImage},
    {37, "migrant_tex.png", KeyBlack, 0},
    {38, "st4_light2.png", KeyBlack, 0},
    {64, "migrant_rain.png", KeyBlack, 0},
};
const StageImageEntry kStage5Backdrops[] = {
    {87, "stage5_1.png", KeyRed, FullStageOnly},
    {88, "stage5_2a.png", KeyRed, FullStageOnly},
    {89, "stage5_2b.png", KeyRed, FullStageOnly},
    {90, "stage5_2c.png", KeyRed, FullStageOnly},
    {91, "stage5_3a.png", KeyRed, FullStageOnly},
    {92, "stage5_3b.png", KeyRed, FullStageOnly},
    {93, "stage5_3c.png", KeyRed, FullStageOnly},
    {94, "stage5_3d.png", KeyRed, FullStageOnly},
    {95, "stage5_3e.png", KeyRed, FullStageOnly},
    {96, "stage5_3f.png", KeyRed, FullStageOnly},
    {97, "stage5_4a.png", KeyRed, FullStageOnly},
    {98, "stage5_4b.png", KeyRed, FullStageOnly},
    {99, "stage5_4d.png", KeyRed, FullStageOnly},
    {100, "stage5_4e.png", KeyRed, FullStageOnly},
    {102, "stage5_5b.png", KeyRed, FullStageOnly},
    {101, "stage5_6a.png", KeyRed, 0},
    {103, "stage5_5c.png", KeyRed, 0},
    {104, "stage5_5d.png", KeyRed, 0},
    {105, "stage5_5e.png", KeyRed, 0},
    {106, "stage5_6b.png", KeyRed, 0},
    {107, "stage5_6c.png", KeyRed, 0},
};
const StageImageEntry kStage5Sprites[] = {
    {21, "platon.png", KeyRed, FullStageOnly},
    {22, "platon_.png", KeyRed, FullStageOnly|FlashImage},
    {93, "Brae.png", KeyRed, FullStageOnly},
    {94, "Brae_.png", KeyRed, FullStageOnly|FlashImage},
    {98, "Scorpion.png", KeyRed, FullStageOnly},
    {99, "Scorpion_.png", KeyRed, FullStageOnly|FlashImage},
    {100, "Scp_shadow.png", KeyRed, FullStageOnly},
    {123, "jacaranda.png", KeyRed, FullStageOnly},
    {124, "jacaranda_.png", KeyRed, FullStageOnly|FlashImage},
    {125, "jacaranda2.png", KeyRed, FullStageOnly},
    {126, "jacaranda2_.png", KeyRed, FullStageOnly|FlashImage},
    {127, "RoadRunner.png", KeyRed, FullStageOnly},
    {130, "beluga.png", KeyRed, 0},
    {131, "beluga_.png", KeyRed, FlashImage},
    {132, "Spitray.png", KeyRed, FullStageOnly},
    {133, "Spitray_.png", KeyRed, FullStageOnly|FlashImage},
    {142, "Belcraft.png", KeyRed, FullStageOnly},
    {143, "Belcraft_.png", KeyRed, FullStageOnly|FlashImage},
    {163, "Canover.png", KeyRed, FullStageOnly},
    {164, "Canover_.png", KeyRed, FullStageOnly|FlashImage},
    {165, "rotor21.png", KeyRed, FullStageOnly},
    {166, "rotor21_.png", KeyRed, FullStageOnly|FlashImage},
    {172, "goat.png", KeyRed, FullStageOnly},
    {173, "goat_.png", KeyRed, FullStageOnly|FlashImage},
    {174, "goatshadow.png", KeyRed, FullStageOnly},
    {177, "Bale.png", KeyRed, 0},
    {178, "Bale_.png", KeyRed, FlashImage},
    {179, "Bale2.png", KeyRed, FullStageOnly},
    {180, "Bale2_.png", KeyRed, FullStageOnly|FlashImage},
    {181, "Bale3.png", KeyRed, FullStageOnly},
    {182, "Bale3_.png", KeyRed, FullStageOnly|FlashImage},
    {183, "Bandicoot.png", KeyRed, FullStageOnly},
    {184, "Bandicoot_.png", KeyRed, FullStageOnly|FlashImage},
    {185, "Bandi_shadow.png", KeyRed, FullStageOnly},
    {186, "SeaHound.png", KeyRed, FullStageOnly},
    {187, "SeaHound_.png", KeyRed, FullStageOnly|FlashImage},
    {188, "Bustard.png", KeyRed, FullStageOnly},
    {189, "Bustard_.png", KeyRed, FullStageOnly|FlashImage},
    {190, "M958.png", KeyRed, FullStageOnly},
    {191, "M958_.png", KeyRed, FullStageOnly|FlashImage},
    {192, "M958_shadow.png", KeyRed, FullStageOnly},
    {193, "leo.png", KeyRed, FullStageOnly},
    {194, "leo_.png", KeyRed, FullStageOnly|FlashImage},
    {195, "CV-117.png", KeyRed, 0},
    {196, "CV-117_move.png", KeyRed, 0},
    {197, "CV-117_move2.png", KeyRed, 0},
    {198, "CV-117_move2_.png", KeyRed, FlashImage},
    {199, "CV-117_cannon.png", KeyRed, 0},
    {200, "CV-117_cannon_.png", KeyRed, FlashImage},
    {201, "CV-117_plane3.png", KeyRed, 0},
    {202, "CV-117_move3.png", KeyRed, 0},
    {203, "CV-117_move3_.png", KeyRed, FlashImage},
    {204, "CV-117_plane1.png", KeyRed, 0},
    {205, "CV-117_plane2.png", KeyRed, 0},
    {206, "CV-117_move4.png", KeyRed, 0},
    {207, "CV-117_move4_.png", KeyRed, FlashImage},
    {208, "CV-117_plane4.png", KeyRed, 0},
    {209, "CV-117_plane5.png", KeyRed, 0},
    {210, "CV-117_plane7.png", KeyRed, 0},
    {211, "CV-117_plane6.png", KeyRed, 0},
    {212, "CV-117_plane8.png", KeyRed, 0},
};
const StageImageEntry kStage5Textures[] = {
    {13, "Thruster2.png", KeyBlack, FullStageOnly},
    {67, "Thruster2_.png", KeyBlack, FullStageOnly|FlashImage},
    {19, "rotor_tex.png", KeyBlack, FullStageOnly},
    {22, "rotor_tex2.png", KeyBlack, FullStageOnly|FlashImage},
    {27, "Alligator.png", KeyBlack, FullStageOnly},
    {66, "Alligator_.png", KeyBlack, FullStageOnly|FlashImage},
    {34, "beluga_tex.png", KeyBlack, 0},
    {35, "st4_light.png", KeyBlack, 0},
    {39, "Bale_tex.png", KeyBlack, 0},
    {40, "st5_light.png", KeyBlack, FullStageOnly},
    {43, "rotor_tex3.png", KeyBlack, FullStageOnly},
    {44, "rotor_tex4.png", KeyBlack, FullStageOnly|FlashImage},
    {45, "leo_tex2.png", KeyBlack, FullStageOnly},
    {65, "leo_tex2_.png", KeyBlack, FullStageOnly|FlashImage},
    {46, "leo_tex3.png", KeyBlack, 0},
    {41, "smoke4.png", KeyBlack, 0},
    {42, "Rainbow.png", KeyBlack, 0},
    {47, "CV-117_tex.png", KeyBlack, 0},
    {48, "CV-117_tex2.png", KeyBlack, 0},
    {49, "CV-117_tex3.png", KeyBlack, 0},
    {70, "Alpha_laser.png", KeyBlack, 0},
    {71, "Alpha_laser2.png", KeyBlack, 0},
};
const StageImageEntry kFinalSequenceBackdrops[] = {
    {108, "stage6.png", KeyRed, 0},
};
const StageImageEntry kFinalSequenceSprites[] = {
    {15, "splash.png", KeyRed, 0},
    {213, "Reynard.png", KeyRed, 0},
    {215, "Reynard_shadow.png", KeyRed, 0},
    {214, "Mercurius.png", KeyRed, ExtraBossOnly},
    {216, "Mercurius_shadow.png", KeyRed, ExtraBossOnly},
    {217, "Villago.png", KeyRed, ExtraBossOnly},
    {218, "Mercurius_mssl.png", KeyRed, ExtraBossOnly},
    {219, "Mercurius_mssl2.png", KeyRed, ExtraBossOnly},
    {220, "Mercurius_mssl2_.png", KeyRed, FlashImage|ExtraBossOnly},
    {221, "Villago_bit.png", KeyBlack, ExtraBossOnly},
    {222, "Villago_bit_.png", KeyBlack, FlashImage|ExtraBossOnly},
    {223, "Villago2.png", KeyRed, ExtraBossOnly},
};
const StageImageEntry kFinalSequenceTextures[] = {
    {19, "rotor_tex.png", KeyBlack, 0},
    {29, "XB-7A_tex3.png", KeyBlack, 0},
    {69, "Ending.png", KeyBlack, 0},
    {50, "Mer_splash.png", KeyBlack, ExtraBossOnly},
    {31, "XB-7A_tex2.png", KeyBlack, ExtraBossOnly},
    {42, "Rainbow.png", KeyBlack, ExtraBossOnly},
    {51, "Mer_splash2.png", KeyBlack, ExtraBossOnly},
    {52, "Villago_tex.png", KeyBlack, ExtraBossOnly},
    {53, "Villago_lsr.png", KeyBlack, ExtraBossOnly},
    {62, "Villago_tex2.png", KeyBlack, ExtraBossOnly},
    {63, "Villago_tex3.png", KeyBlack, ExtraBossOnly},
};
const StageImageEntry kTutorialSprites[] = {
    {21, "platon.png", KeyRed, 0},
    {22, "platon_.png", KeyRed, FlashImage},
    {34, "Shark.png", KeyRed, 0},
    {35, "Shark_.png", KeyRed, FlashImage},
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

template <int N>
constexpr int Count(const StageImageEntry (&)[N]) {
  return N;
}

const StageImageSet kStageImageSets[5] = {
    {kStage1Backdrops, Count(kStage1Backdrops), kStage1Sprites, Count(kStage1Sprites), kStage1Textures,
     Count(kStage1Textures)},
    {kStage2Backdrops, Count(kStage2Backdrops), kStage2Sprites, Count(kStage2Sprites), kStage2Textures,
     Count(kStage2Textures)},
    {kStage3Backdrops, Count(kStage3Backdrops), kStage3Sprites, Count(kStage3Sprites), kStage3Textures,
     Count(kStage3Textures)},
    {kStage4Backdrops, Count(kStage4Backdrops), kStage4Sprites, Count(kStage4Sprites), kStage4Textures,
     Count(kStage4Textures)},
    {kStage5Backdrops, Count(kStage5Backdrops), kStage5Sprites, Count(kStage5Sprites), kStage5Textures,
     Count(kStage5Textures)},
};

void SetColourKey(int key) {
  switch (key) {
    case KeyBlack: KitSetTransparentColor(0, 0, 0); break;
    case KeyGreen: KitSetTransparentColor(0, 255, 0); break;
    default: KitSetTransparentColor(255, 0, 0); break;
  }
}

KitImageHandle LoadImageFile(const char* folder, const char* file, int key) {
  char path[96];
  std::snprintf(path, sizeof path, "%s%s", folder, file);
  SetColourKey(key);
  return KitLoadImage(path, 0);
}

// Loads an image into a variable of its own, freeing what it held.
void ReloadImage(KitImageHandle* image, const char* folder, const char* file, int key) {
  KitDeleteHandle(*image, 0);
  *image = LoadImageFile(folder, file, key);
}

bool FlashImagesWanted() { return preDrawnFlashImages > 0 && noDamageFlash == 0; }

// Loads the entries of one list into their slots. The handle a slot held is
// freed first: it is either already released or a load of the same file by
// another stage.
void LoadImageList(KitImageHandle* table, const char* folder, const StageImageEntry* list, int count,
                   int bossFightOnly, int withExtraBoss) {
  for (int i = 0; i < count; ++i) {
    const StageImageEntry& entry = list[i];
    if ((entry.marks & FullStageOnly) && bossFightOnly == 1) continue;
    if ((entry.marks & FlashImage) && !FlashImagesWanted()) continue;
    if ((entry.marks & ExtraBossOnly) && withExtraBoss != 1) continue;
    ReloadImage(&table[entry.slot], folder, entry.file, entry.key);
  }
}

constexpr const char* Kx01 = "data\\kx01\\";
constexpr const char* Kx02 = "data\\kx02\\";

void LoadImageSet(const StageImageSet& set, int bossFightOnly, int withExtraBoss) {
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


void DrawLoadingLabel() {
  KitSetTextureFilter(KitFilterNearest);
  KitSetBlendMode(KitBlendAdd, 255);
  KitDrawImageRect(271, 233, 84, 488, 100, 15, uiSheetImage, 1, 0);
}

void DeleteTable(KitImageHandle* table, int count) {
  for (int slot = 0; slot < count; ++slot) KitDeleteHandle(table[slot], 0);
}

// A stage loader: stage 1..5.
void LoadStageAssets(int stage, int bossFightOnly) {
  const int id = 10 * bossFightOnly + stage;
  if (loadedContentId != id && loadAllAtStartup == 0) {
    if (stage >= 2 && stageClearTimer > 0) {
      // Wash the screen before it is captured for the loading window.
      KitSetTextureFilter(KitFilterBilinear);
      drawAlpha = 102;
      drawBlendCode = Alpha;
      DrawSpriteRectStretched(Real(0), Real(0), numbers11Image, 307, 145, 353, 175, Real(640), Real(480));
    }
    RunLoadingOverlay();
  }
  if (loadedContentId == id && loadAllAtStartup == 0) {
    ResetFramePacing();
    return;
  }
  if (loadedContentId > 0 && loadAllAtStartup == 0) ReleaseStageAssets();
  if (stage <= 4) {
    if (music.loaded[3] <= 0) LoadMusicTrack(3);
    LoadMusicTrack(3 + stage);
  } else {
    LoadMusicTrack(8);
    LoadMusicTrack(9);
  }
  ApplyMusicVolume(bgmVolume);
  LoadImageSet(kStageImageSets[stage - 1], bossFightOnly, 0);
  if (stage == 2) ReloadImage(&boss2HubImage, Kx02, "boss2_hub.png", KeyBlack);
  loadedContentId = id;
  ResetFramePacing();
}

}  // namespace

void DrawLoadingWindow(int growth) { DrawUiWindow(3, 256, 215, 128, 39, growth); }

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

void RunLoadingOverlay() {
  if (practiceRun > 0 && runThroughPractice == 0 && stageNumber > 0) DrawWhiteBackdrop();
  KitCaptureScreen(0, 0, 640, 480, screenCaptureImage, 1);
  ResetFramePacing();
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
  if (fadeBlackImage != -1 || fadeWhiteImage != -1 || uiSheetImage != -1) return;
  for (const CommonImageEntry& entry : kCommonImages) {
    if (*entry.image != -1) return;
  }
  char folder[512];
  KitHostPath("data", folder, sizeof folder);
  std::fprintf(stderr,
               "Skarnel: none of the game's pictures are in %s, so the screen stays black "
               "(see the README on the data); Escape quits\n",
               folder);
}

}  // namespace

void LoadCommonAssets() {
  RunLoadingOverlay();
  LoadSoundEffects();
  LoadMusicTrack(0);
  LoadMusicTrack(1);
  for (const CommonImageEntry& entry : kCommonImages) {
    if (entry.flash && !FlashImagesWanted()) continue;
    SetColourKey(entry.key);
    *entry.image = KitLoadImage(entry.path, 0);
  }
  ReportMissingPictures();
  if (loadAllAtStartup > 0) {
    LoadStage1Assets(0);
    LoadStage2Assets(0);
    LoadStage3Assets(0);
    LoadStage4Assets(0);
    LoadStage5Assets(0);
    LoadFinalSequenceAssets(1);
    LoadTutorialAssets();
  }
  ResetFramePacing();
  KitClearDrawTarget(nullptr);
  DrawLoadingWindow(100);
  DrawLoadingLabel();
  // The ranking files live in data\, which a fresh installation may lack.
  KitMakeDirectory("data");
  LoadRankingAtBoot();
}

void LoadStage1Assets(int bossFightOnly) { LoadStageAssets(1, bossFightOnly); }
void LoadStage2Assets(int bossFightOnly) { LoadStageAssets(2, bossFightOnly); }
void LoadStage3Assets(int bossFightOnly) { LoadStageAssets(3, bossFightOnly); }
void LoadStage4Assets(int bossFightOnly) { LoadStageAssets(4, bossFightOnly); }
void LoadStage5Assets(int bossFightOnly) { LoadStageAssets(5, bossFightOnly); }

void LoadFinalSequenceAssets(int withExtraBoss) {
  const int id = 95 + withExtraBoss;
  if (loadedContentId == id && loadAllAtStartup == 0) {
    ResetFramePacing();
    return;
  }
  if (loadAllAtStartup == 0) {
    RunLoadingOverlay();
    ReleaseStageAssets();
  }
  LoadMusicTrack(10);
  LoadMusicTrack(11);
  ApplyMusicVolume(bgmVolume);
  const StageImageSet set = {kFinalSequenceBackdrops, Count(kFinalSequenceBackdrops),
                             kFinalSequenceSprites,   Count(kFinalSequenceSprites),
                             kFinalSequenceTextures,  Count(kFinalSequenceTextures)};
  LoadImageSet(set, 0, withExtraBoss);
  loadedContentId = id;
  ResetFramePacing();
}

void LoadTutorialAssets() {
  const int id = 98;
  if (loadedContentId == id && loadAllAtStartup == 0) {
    ResetFramePacing();
    return;
  }
  if (loadAllAtStartup == 0) {
    RunLoadingOverlay();
    ReleaseStageAssets();
  }
  LoadMusicTrack(12);
  ReloadImage(&tutorialImage, Kx01, "Tutorial.png", KeyBlack);
  const StageImageSet set = {nullptr, 0, kTutorialSprites, Count(kTutorialSprites), nullptr, 0};
  LoadImageSet(set, 0, 0);
  loadedContentId = id;
  ResetFramePacing();
}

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

void LoadSelectScreenImages() {
  static int loaded = 0;
  if (loaded) return;
  loaded = 1;
  selFrame4Image = LoadImageFile(Kx01, "Sel_frame4.png", KeyRed);
  selCharaImage = LoadImageFile(Kx01, "Sel_chara.png", KeyRed);
  selFrameImage = LoadImageFile(Kx01, "Sel_frame.png", KeyRed);
  deltaEagle2Image = LoadImageFile(Kx01, "DeltaEagle2.png", KeyRed);
}

void LoadGameOverImages() {
  goverImage = LoadImageFile(Kx01, "Gover.png", KeyRed);
  goverTex2Image = LoadImageFile(Kx02, "Gover_tex2.png", KeyRed);
  goverTexImage = LoadImageFile(Kx02, "Gover_tex.png", KeyRed);
}
