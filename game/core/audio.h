// The sound tables and the audio helpers. Effects are played by slot of the
// SoundEffectTable, music by slot of the MusicTable.
#pragma once

#include "kit/kit.h"

// SoundEffectTable: 87 effect handles by slot. Slot 40 has no file and stays 0.
constexpr int SoundEffectSlotCount = 87;
extern KitSoundHandle soundEffect[SoundEffectSlotCount];
// File of each effect slot under data\kx04 (null for slot 40).
extern const char* const SoundEffectFiles[SoundEffectSlotCount];

// MusicTable: 13 tracks; loaded is 1 while the handle holds a loaded track.
constexpr int MusicSlotCount = 13;
struct MusicTable {
  KitSoundHandle handle[MusicSlotCount];
  int loaded[MusicSlotCount];
};
extern MusicTable music;
// File of each music slot under data\kx03, and its loop point in ms (-1 none).
extern const char* const MusicFiles[MusicSlotCount];
extern const int MusicLoopPoints[MusicSlotCount];

// Loads every effect slot with 3 voices (slot 69 between 39 and 41).
void LoadSoundEffects();
// Loads the music slot with 3 voices (freeing a track it still holds), sets
// its loop point when it has one, and marks it loaded.
void LoadMusicTrack(int slot);

// Stops every effect but slots 0, 60 and 62 (resetting their pitch) and
// every loaded track, then applies both volume settings to every handle.
void StopAllSounds();
// Stops the sound and plays it again from its start in the background.
void RestartSound(KitSoundHandle handle);
// Volume relative to seVolume: -50 silence, 0 the plain volume, +50 twice it
// (at most 255).
void SetEffectVolume(KitSoundHandle handle, int level);
// The same relative to bgmVolume.
void SetMusicVolume(KitSoundHandle handle, int level);
// Sets every music handle to volume x 255 / 100.
void ApplyMusicVolume(int volume);
