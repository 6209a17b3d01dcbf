// The loader of each scene that loads pictures and music of its own, for the
// scenes that hand over to another folder's scene (a stage clear to the
// next stage, stage 5 to the final sequence) and for the boot's load of
// everything.
#include "game/core/game_state.h"
#include "game/core/upcalls.h"
#include "game/ending/ending.h"
#include "game/frontend/tutorial.h"
#include "game/stages/stage1/stage1.h"
#include "game/stages/stage2/stage2.h"
#include "game/stages/stage3/stage3.h"
#include "game/stages/stage4/stage4.h"
#include "game/stages/stage5/stage5.h"

void LoadSceneAssets(int mode, int variant) {
  switch (mode) {
    case Stage1: LoadStage1Assets(variant); break;
    case Stage2: LoadStage2Assets(variant); break;
    case Stage3: LoadStage3Assets(variant); break;
    case Stage4: LoadStage4Assets(variant); break;
    case Stage5: LoadStage5Assets(variant); break;
    case FinalSequence: LoadFinalSequenceAssets(variant); break;
    case Tutorial: LoadTutorialAssets(); break;
    default: break;
  }
}
