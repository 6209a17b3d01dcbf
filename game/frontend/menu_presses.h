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

// SoundEffectTable slots of the list menus.
enum MenuSound : int {
  SoundCancel = 1,
  SoundRefuse = 44,
  SoundMove = 57,
  SoundAmbience = 58,
  SoundChime = 59,
  SoundConfirm = 60,
  SoundLeave = 61,
  SoundLaunch = 62,
};

// Plays the effect of the SoundEffectTable slot once from its start.
void PlayMenuSound(int slot);

// Sets the volume of every MusicTable handle to music x 255 / 100 and of
// every SoundEffectTable handle to effects x 255 / 100.
void SetAllMusicVolumes(int music);
void SetAllEffectVolumes(int effects);
