// The final sequence's pictures and music: the lists of its loader and the
// loader itself.
#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/settings.h"
#include "game/ending/ending.h"

namespace {

using namespace stage_images;

// Each entry pairs an image slot with its file, its colour key and flags; the entries flagged
// ExtraBossOnly belong to the extra boss's part.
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

}  // namespace

void LoadFinalSequenceAssets(int withExtraBoss) {
  // The two variants use different scene ids, 95 without the extra boss and 96 with it, so each is
  // a scene load of its own.
  const int id = 95 + withExtraBoss;
  // When BeginSceneLoad refuses, nothing is loaded at all, neither the music nor the images, and
  // FinishSceneLoad is not called.
  if (!BeginSceneLoad(id)) return;
  LoadMusicTrack(10);
  LoadMusicTrack(11);
  // The volume setting is applied once both tracks have been loaded.
  ApplyMusicVolume(bgmVolume);
  const StageImageSet set = {kFinalSequenceBackdrops, Count(kFinalSequenceBackdrops),
                             kFinalSequenceSprites,   Count(kFinalSequenceSprites),
                             kFinalSequenceTextures,  Count(kFinalSequenceTextures)};
  // The withExtraBoss flag is passed on so that the image loader can select entries by their
  // ExtraBossOnly flag.
  LoadStageImageSet(set, 0, withExtraBoss);
  // This closes the load opened by BeginSceneLoad, using the same scene id.
  FinishSceneLoad(id);
}
