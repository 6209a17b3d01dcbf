// Storage of the destruction popups, the full-lock banners and the tallies.
#include "game/engine/clear_table.h"
#include "game/engine/scoring.h"

DestructionPopupTable destructionPopup;
int destructionPopupsActive = 0;
FullLockBannerTable fullLockBanner;
int fullLockBannersActive = 0;
int fullLockBonusValue = 0;
int64_t firepowerTally = 0;

void ClearScoringTables() {
  ClearTable(destructionPopup);
  ClearTable(fullLockBanner);
  destructionPopupsActive = fullLockBannersActive = fullLockBonusValue = 0;
}
