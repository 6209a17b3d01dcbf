// Stage 4's pictures: the lists of its loader (slot, file, colour key and
// marks per table) and the loader itself.
#include "game/core/assets.h"
#include "game/stages/stage4/stage4.h"

namespace {

using namespace stage_images;

// Backdrop slots 75 to 86, each used once, listed in file order rather than slot order; all are
// keyed on red. Only the last three entries ("stage4_4a/4b/4c") lack the FullStageOnly mark, and
// they are the boss-area backdrops that the layer pass draws near the boss.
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
// Each "_" file carries FlashImage and mostly takes the slot just after its plain picture.
// Valtier_2 and its flash picture are the only sprites keyed on black. From N_migrant (slot 154)
// down to the end, no entry has FullStageOnly, so these sprites differ in marks from those above.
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
// Every texture is keyed on black. Flash pictures do not always sit next to their plain one:
// Thruster2_ takes slot 67 against Thruster2's 13, and rotor_tex2 takes 22 against rotor_tex's 19.
// Slots 35 and 37 are the ones the light and rain code reads.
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

// The three tables are bound with their lengths taken by Count from the arrays themselves, so
// entries can be added or removed without editing any number here.
const StageImageSet kStage4Images = {kStage4Backdrops, Count(kStage4Backdrops), kStage4Sprites,
                                      Count(kStage4Sprites),   kStage4Textures, Count(kStage4Textures)};

}  // namespace

// Stage number 4 selects this stage in the shared loader, bossFightOnly is passed on unchanged,
// and nullptr is given as the final argument.
void LoadStage4Assets(int bossFightOnly) { LoadStageAssets(4, bossFightOnly, kStage4Images, nullptr); }
