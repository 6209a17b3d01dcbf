// The pad key configuration panel of the options screen: the pad that chose
// the row assigns one of its buttons to each action; the result goes into
// keyConfig when stored.
#include <algorithm>

#include "game/core/input.h"
#include "game/core/settings.h"
#include "game/frontend/menu_presses.h"
#include "game/frontend/options_screen.h"
#include "game/frontend/practice_menu.h"

int keyConfigPad = 0;
int keyConfigEdit[ControlActionCount] = {0, 0, 0, 0, 0};
int keyConfigCursor = 0;
int keyConfigTimer = 0;
int keyHoldFrames = 0;
int keyConfigDuplicate = 0;

namespace {

// 16 frames after a capture the cursor goes on to the next row.
constexpr int AdvanceTimer = 10000015;

// The panel closes and the options list takes the cursor again.
void ClosePanel(int timer) {
  optionsList.editTimer = keyConfigTimer = timer;
  optionsList.rowTimer = 1;
  optionsList.editing = 0;
}

}  // namespace

void AdvancePadKeyConfig() {
  if (keyConfigTimer > AdvanceTimer) {
    keyConfigTimer = 16;
    if (keyConfigCursor < KeyConfigStoreRow) keyConfigCursor += 1;
  }
}

void RunPadKeyConfig() {
  if (optionsList.editing != 2 || keyConfigTimer <= 12 || keyConfigTimer >= MenuTimerHeld) return;
  if (keyConfigPad < 0 || keyConfigPad > 1) return;
  const int p = keyConfigPad;
  const PadState& pad = padState[p];

  if (pad.upFrames == 1 && keyConfigCursor > 0) {
    keyConfigCursor -= 1;
    PlayMenuSound(SoundMove);
    keyConfigDuplicate = 0;
  }
  if (pad.downFrames == 1 && keyConfigCursor < KeyConfigDefaultsRow) {
    keyConfigCursor += 1;
    PlayMenuSound(SoundMove);
    keyConfigDuplicate = 0;
  }

  // A held button is captured once, on the first frame it is seen.
  if (pad.lastButton > 0 && keyConfigCursor < KeyConfigStoreRow) {
    keyHoldFrames += 1;
    if (keyHoldFrames == 1) {
      keyConfigEdit[keyConfigCursor] = std::clamp(pad.lastButton - 1, 0, 9);
      keyConfigTimer = MenuTimerHeld;
      PlayMenuSound(SoundConfirm);
    }
  } else {
    keyHoldFrames = 0;
  }

  const int shot = pad.actionFrames[ShotAction] == 1;
  const int bomb = pad.actionFrames[BombAction] == 1;
  if (shot && keyConfigCursor == KeyConfigStoreRow) {
    if (HasDuplicateButtons(keyConfigEdit)) {
      PlayMenuSound(SoundRefuse);
      keyConfigTimer = 16;
      keyConfigDuplicate = 1;
    } else {
      for (int a = 0; a < ControlActionCount; ++a) keyConfig[p][a] = keyConfigEdit[a];
      ClosePanel(MenuTimerHeld);
      PlayMenuSound(SoundConfirm);
    }
  }
  if (shot && keyConfigCursor == KeyConfigLeaveRow) {
    ClosePanel(MenuTimerCancelled);
    PlayMenuSound(SoundRefuse);
  }
  if (shot && keyConfigCursor == KeyConfigDefaultsRow) {
    PlayMenuSound(SoundConfirm);
    keyConfigTimer = MenuTimerHeld;
    for (int a = 0; a < ControlActionCount; ++a) keyConfigEdit[a] = DefaultKeyConfig[a];
  }
  if (bomb && keyConfigCursor >= KeyConfigStoreRow) {
    ClosePanel(MenuTimerCancelled);
    PlayMenuSound(SoundRefuse);
  }
}
