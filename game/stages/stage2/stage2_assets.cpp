// Stage 2's pictures: the lists of its loader (slot, file, colour key and
// marks per table) and the loader itself.
#include "game/core/assets.h"
#include "game/stages/stage2/stage2.h"
#include "game/stages/stage2/stage2_parts.h"

// Filled by LoadStage2OwnImages through ReloadImage; the boss launch's rotors draw it as the
// larger hub square under each cap.
KitImageHandle boss2HubImage = -1;

namespace {

using namespace stage_images;

// Slots are listed out of numeric order but must match the slot constants in
// stage2_background.cpp. For example, CityTileA + k % 2 reads 14 and 15, and the roofs read Roof1
// + k, so 28 to 32 must stay consecutive. Entries with mark 0 are not marked FullStageOnly.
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
// Each picture with the "_" suffix takes the slot right after its plain picture and carries
// FlashImage. The shadow pictures (92, 100, 105) have no such partner. The launch's CapSprite is
// slot 78, which has no FullStageOnly mark.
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
// Texture slots are keyed on black instead of red. The launch reads slot 19 as its RotorTexture
// and slot 23 as its CraftSheet, and neither is marked FullStageOnly. The Alligator's flash
// picture sits at 66, not at the next slot.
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

// Count ties each table to its own length, so an entry can be added to a table without touching
// this set.
const StageImageSet kStage2Images = {kStage2Backdrops, Count(kStage2Backdrops), kStage2Sprites,
                                      Count(kStage2Sprites),   kStage2Textures, Count(kStage2Textures)};

// The hub of the boss's drones, in a variable of its own.
void LoadStage2OwnImages() { ReloadImage(&boss2HubImage, Kx02, "boss2_hub.png", KeyBlack); }

}  // namespace

// Hands stage number 2, the three tables and the hub loader to the shared LoadStageAssets, which
// also receives bossFightOnly unchanged. The hub picture is loaded through the callback because it
// goes into its own variable rather than a table slot.
void LoadStage2Assets(int bossFightOnly) { LoadStageAssets(2, bossFightOnly, kStage2Images, LoadStage2OwnImages); }
