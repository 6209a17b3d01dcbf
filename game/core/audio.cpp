// The sound tables and the audio helpers.
#include "game/core/audio.h"

#include <cstdio>

#include "game/core/settings.h"

KitSoundHandle soundEffect[SoundEffectSlotCount] = {};
MusicTable music = {};

const char* const SoundEffectFiles[SoundEffectSlotCount] = {
    "entry.ogg",     "cursol.ogg",     "bomber.ogg",     "entry3.ogg",     "warning.ogg",      // 0
    "V_warning.ogg", "shot6.ogg",      "hit.ogg",        "shot5.ogg",      "expl4.ogg",        // 5
    "expl5.ogg",     "expl6.ogg",      "expl7.ogg",      "expl9.ogg",      "expl10.ogg",       // 10
    "expl11.ogg",    "expl14.ogg",     "machine.ogg",    "engine5.ogg",    "expl23.ogg",       // 15
    "expl25.ogg",    "count.ogg",      "powerup.ogg",    "broach.ogg",     "engine16.ogg",     // 20
    "engine4.ogg",   "shot2.ogg",      "shot4.ogg",      "engine2.ogg",    "expl15.ogg",       // 25
    "bombfire.ogg",  "fireremain.ogg", "expl19.ogg",     "engine7.ogg",    "engine8.ogg",      // 30
    "engine9.ogg",   "engine10.ogg",   "rotor.ogg",      "rotor2.ogg",     "engine11.ogg",     // 35
    nullptr,         "missile.ogg",    "count2.ogg",     "count3.ogg",     "count4.ogg",       // 40
    "damage.ogg",    "engine12.ogg",   "cannon3.ogg",    "engine13.ogg",   "missile2.ogg",     // 45
    "machine7.ogg",  "V_powerup.ogg",  "rotor3.ogg",     "missile3.ogg",   "door.ogg",         // 50
    "engine14.ogg",  "expl13.ogg",     "cursol4.ogg",    "PC2.ogg",        "PC1.ogg",          // 55
    "cursol6.ogg",   "machine2.ogg",   "count5.ogg",     "Pause.ogg",      "GOver.ogg",        // 60
    "GOver2.ogg",    "GOver3.ogg",     "cursol7.ogg",    "machine4.ogg",   "shot7.ogg",        // 65
    "machine5.ogg",  "machine6.ogg",   "engine15.ogg",   "engine15.ogg",   "engine14B.ogg",    // 70
    "engine14B.ogg", "engine17.ogg",   "shot8.ogg",      "charge3.ogg",    "missile4.ogg",     // 75
    "Glass.ogg",     "shot9.ogg",      "Rain.ogg",       "V_bomber.ogg",   "V_continue.ogg",   // 80
    "V_extend.ogg",  "a_laser.ogg",                                                            // 85
};

const char* const MusicFiles[MusicSlotCount] = {
    "PlayerSelect.ogg", "StageClear.ogg", "NameEntry.ogg", "BossStage.ogg", "Stage1.ogg",
    "Stage2.ogg",       "Stage3.ogg",     "Stage4.ogg",    "Stage5.ogg",    "LastBoss.ogg",
    "ExtraBoss.ogg",    "Ending.ogg",     "Beats_Loop.ogg",
};

const int MusicLoopPoints[MusicSlotCount] = {
    18111, 8336, -1, 6316, 19466, 26250, 6188, 13235, 6722, 19470, 24241, 0, -1,
};

namespace {

constexpr int SoundVoices = 3;

KitSoundHandle LoadSoundFile(const char* folder, const char* file) {
  char path[64];
  std::snprintf(path, sizeof path, "%s%s", folder, file);
  return KitLoadSound(path, SoundVoices, -1);
}

void LoadEffectSlot(int slot) {
  if (SoundEffectFiles[slot] == nullptr) return;
  soundEffect[slot] = LoadSoundFile("data\\kx04\\", SoundEffectFiles[slot]);
}

int RelativeVolume(int level, int setting) {
  const int volume = (level + 50) * setting * 255 / 5000;
  if (volume >= 255) return 255;
  if (volume <= 0) return 0;
  return volume;
}

}  // namespace

void LoadSoundEffects() {
  for (int slot = 0; slot <= 39; ++slot) LoadEffectSlot(slot);
  LoadEffectSlot(69);
  for (int slot = 41; slot < SoundEffectSlotCount; ++slot) {
    if (slot != 69) LoadEffectSlot(slot);
  }
}

void LoadMusicTrack(int slot) {
  if (slot < 0 || slot >= MusicSlotCount) return;
  if (music.loaded[slot] > 0) KitDeleteHandle(music.handle[slot], 0);
  music.handle[slot] = LoadSoundFile("data\\kx03\\", MusicFiles[slot]);
  if (MusicLoopPoints[slot] >= 0) KitSetSoundLoopPoint(MusicLoopPoints[slot], music.handle[slot]);
  music.loaded[slot] = 1;
}

void StopAllSounds() {
  for (int slot = 0; slot < SoundEffectSlotCount; ++slot) {
    if (slot == 0 || slot == 60 || slot == 62) continue;
    KitStopSound(soundEffect[slot]);
    KitSetSoundFrequency(-1, soundEffect[slot]);
  }
  for (int slot = 0; slot < MusicSlotCount; ++slot) {
    if (music.loaded[slot] > 0) KitStopSound(music.handle[slot]);
  }
  for (int slot = 0; slot < MusicSlotCount; ++slot) KitSetSoundVolume(bgmVolume * 255 / 100, music.handle[slot]);
  for (int slot = 0; slot < SoundEffectSlotCount; ++slot) {
    KitSetSoundVolume(seVolume * 255 / 100, soundEffect[slot]);
  }
}

void RestartSound(KitSoundHandle handle) {
  KitStopSound(handle);
  KitPlaySound(handle, KitPlayBackground, 1);
}

void SetEffectVolume(KitSoundHandle handle, int level) {
  KitSetSoundVolume(RelativeVolume(level, seVolume), handle);
}

void SetMusicVolume(KitSoundHandle handle, int level) {
  KitSetSoundVolume(RelativeVolume(level, bgmVolume), handle);
}

void ApplyMusicVolume(int volume) {
  for (int slot = 0; slot < MusicSlotCount; ++slot) KitSetSoundVolume(volume * 255 / 100, music.handle[slot]);
}
