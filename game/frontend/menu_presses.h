// The presses of the front end's list menus: a press is a hold counter equal
// to 1 (the first frame of the press), so holding a key never repeats.
#pragma once

struct MenuPresses {
  int up;  // cursor up on the keyboard or either pad
  int down;
  int left;
  int right;
  int confirm;  // Enter, Z, or the shot button of either pad
  int cancel;   // X, or the bomb button of either pad
};

// The six presses of this frame from KeyboardState and both PadStates.
MenuPresses ReadMenuPresses();

// Plays the effect of the SoundEffectTable slot once from its start.
void PlayMenuSound(int slot);

// Sets the volume of every MusicTable handle to music x 255 / 100 and of
// every SoundEffectTable handle to effects x 255 / 100.
void SetAllMusicVolumes(int music);
void SetAllEffectVolumes(int effects);
