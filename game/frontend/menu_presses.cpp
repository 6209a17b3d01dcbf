/*
 * Turns the keyboard and both pads into the menus' one-frame presses, plays menu effects by slot,
 * and sets the global music and effect volumes. A press is set only when some source's hold
 * counter is exactly 1, with the keyboard and both pads ORed together.
 */
#include "game/frontend/menu_presses.h"

#include "game/core/audio.h"
#include "game/core/input.h"
#include "game/core/settings.h"
#include "kit/kit.h"

MenuPresses ReadMenuPresses() {
  const KeyboardState& k = keyboardState;
  const PadState& p1 = padState[0];
  const PadState& p2 = padState[1];
  MenuPresses m;
  m.up = (p1.upFrames == 1 || p2.upFrames == 1 || k.upFrames == 1) ? 1 : 0;
  m.down = (p1.downFrames == 1 || p2.downFrames == 1 || k.downFrames == 1) ? 1 : 0;
  m.left = (p1.leftFrames == 1 || p2.leftFrames == 1 || k.leftFrames == 1) ? 1 : 0;
  m.right = (p1.rightFrames == 1 || p2.rightFrames == 1 || k.rightFrames == 1) ? 1 : 0;
  m.confirm =
      (k.enterFrames == 1 || k.zFrames == 1 || p1.actionFrames[ShotAction] == 1 || p2.actionFrames[ShotAction] == 1)
          ? 1
          : 0;
  m.cancel = (k.xFrames == 1 || p1.actionFrames[BombAction] == 1 || p2.actionFrames[BombAction] == 1) ? 1 : 0;
  return m;
}

void PlayMenuSound(int slot) {
  // Slots outside the effect table are ignored instead of indexing past it.
  if (slot < 0 || slot >= SoundEffectSlotCount) return;
  RestartSound(soundEffect[slot]);
}

void SetAllMusicVolumes(int music) {
  // Volumes are percentages scaled to 0 to 255: 100 gives 255 and 50 gives 127. The global music
  // is written with :: because the parameter shadows it.
  for (KitSoundHandle handle : ::music.handle) KitSetSoundVolume(music * 255 / 100, handle);
}

void SetAllEffectVolumes(int effects) {
  for (KitSoundHandle handle : soundEffect) KitSetSoundVolume(effects * 255 / 100, handle);
}
