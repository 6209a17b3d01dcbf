// Stage 1's pictures: the lists of its loader (slot, file, colour key and
// marks per table) and the loader itself.
#include "game/core/assets.h"
#include "game/stages/stage1/stage1.h"

namespace {

using namespace stage_images;

// Slots need not be contiguous: backdrop slots 2, 6, 8 and 9 are absent. The stage code indexes by
// slot number, not by list position; the background file reads slots 1, 3, 4, 5, 7 and 10.
const StageImageEntry kStage1Backdrops[] = {
    {1, "stage1_1_6.png", KeyRed, FullStageOnly},
    {3, "stage1_1.png", KeyRed, FullStageOnly},
    {4, "stage1_3.png", KeyRed, FullStageOnly},
    {5, "stage1_2.png", KeyRed, 0},
    {7, "stage1_6_6.png", KeyRed, FullStageOnly},
    {10, "stage1_6_4.png", KeyRed, FullStageOnly},
};
// Each FlashImage entry is the underscore-suffixed copy of a picture and sits in the slot right
// after it, as 3 after 2 or 9 after 8. Most sheets are keyed on red; several karaburan sheets are
// keyed on black.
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
// The list is not in slot order (11 and 15 follow 14), so array position carries no slot meaning.
// Slot 12 is the picture serpent_roe.cpp reads through RoeTextureSlot.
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

// Count supplies each array's length, so adding or removing an entry in a list above needs no
// change here.
const StageImageSet kStage1Images = {kStage1Backdrops, Count(kStage1Backdrops), kStage1Sprites,
                                      Count(kStage1Sprites),   kStage1Textures, Count(kStage1Textures)};

}  // namespace

// The driver calls this on stage 1's first frame only when loadAllAtStartup is 0, passing
// bossPractice as the flag.
void LoadStage1Assets(int bossFightOnly) { LoadStageAssets(1, bossFightOnly, kStage1Images, nullptr); }
