// Storage of the stage-clear sequence and its result screen.
#include "game/engine/clear_table.h"
#include "game/engine/players.h"
#include "game/engine/stage_clear.h"

int bonusDigitsMax = 0;
ClearStatRowTable clearStatRow;
Real clearPanelX;
Real clearBannerScroll;
Real clearLineZoom;
ClearEffectTable clearEffect;
ClearBannerTable clearBanner;

// Resets the result screen's display state, including the effect and banner pools.
// ClearStageClearGame leaves those pools alone.
void ClearStageClearResult() {
  bonusDigitsMax = 0;
  clearPanelX = clearBannerScroll = clearLineZoom = Real(0);
  ClearTable(clearStatRow);
  ClearTable(clearEffect);
  ClearTable(clearBanner);
}

void ClearStageClearGame() {
  for (int side = 0; side < SideCount; ++side) {
    player.stageBonus[side] = 0;
    player.bonusStep[side] = 0;
    player.glideStartX[side] = 0;
    player.glideStartY[side] = 0;
  }
  ClearTable(clearStatRow);
}
