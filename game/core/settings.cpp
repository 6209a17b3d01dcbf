/*
 * Keeps the settings and key assignments in memory and moves them to and from their files through
 * the readers, writers and clamps of settings_file.cpp. A read is followed by the clamps, so
 * out-of-range file values do not stay in memory, and ReadConfigFile then pushes the volumes to
 * the sound handles. Writes go through SafeWrite, so a failed write keeps the old file and is
 * reported on standard error.
 */
#include "game/core/settings.h"

#include <cstdio>

#include "game/core/audio.h"
#include "game/core/text_io.h"
#include "kit/kit.h"

constinit ConfigValues gameConfig = StartingConfigValues();

// A key file that is missing or reads short leaves the values already in memory in its unread
// slots.
int keyConfig[PadCount][ControlActionCount] = {
    {DefaultKeyConfig[0], DefaultKeyConfig[1], DefaultKeyConfig[2], DefaultKeyConfig[3], DefaultKeyConfig[4]},
    {DefaultKeyConfig[0], DefaultKeyConfig[1], DefaultKeyConfig[2], DefaultKeyConfig[3], DefaultKeyConfig[4]},
};

namespace {

// Every music handle takes bgmVolume x 255 / 100, then every effect handle
// seVolume x 255 / 100.
void ApplyVolumes() {
  ApplyMusicVolume(bgmVolume);
  // For example, 50 gives 50 * 255 / 100 = 127, because integer division drops the fraction.
  for (KitSoundHandle handle : soundEffect) KitSetSoundVolume(seVolume * 255 / 100, handle);
}

void ReadKeyConfig(int pad) {
  if (FILE* f = KitOpenFile(KeyFilePath[pad], "r")) {
    ReadKeyValues(f, keyConfig[pad]);
    std::fclose(f);
  }
  // The clamp runs even when no file opened, so values already in memory are brought to 0..9 and
  // fall back to the defaults on a shared button.
  ClampKeyValues(keyConfig[pad]);
}

void WriteKeyConfig(int pad) {
  SafeWrite w;
  if (BeginSafeWrite(&w, KeyFilePath[pad])) WriteKeyValues(w.file, keyConfig[pad]);
  ReportFailedWrite(&w, EndSafeWrite(&w));
}

}  // namespace

// Easy alone gives 2 * (0 - 1) + 0 - 0 + 2 = 0; no flag set gives 2, Hard.
int CurrentDifficulty() { return DifficultyIndex(easyFlag, normalFlag, veryHardFlag, extremeFlag); }

void ClampSettings() { ClampConfigValues(&gameConfig); }

void ReadConfigFile() {
  if (FILE* f = KitOpenFile(ConfigFilePath, "r")) {
    ReadConfigValues(f, &gameConfig);
    std::fclose(f);
  }
  ClampSettings();
  ApplyVolumes();
}

int WriteConfigFile() {
  SafeWrite w;
  if (BeginSafeWrite(&w, ConfigFilePath)) WriteConfigValues(w.file, gameConfig);
  return ReportFailedWrite(&w, EndSafeWrite(&w));
}

int PersistUnlocks() {
  ConfigValues stored = StartingConfigValues();
  if (FILE* f = KitOpenFile(ConfigFilePath, "r")) {
    ReadConfigValues(f, &stored);
    std::fclose(f);
  }
  // The file's settings as the game reads them, then the unlocks added.
  ClampConfigValues(&stored);
  // The "? 1 : 0" turns any positive memory value into 1, and OR keeps a flag the file already
  // had, so an unlock is never removed here.
  for (int i = 0; i < PracticeUnlockCount; ++i) stored.practiceUnlocks[i] |= practiceUnlocks[i] > 0 ? 1 : 0;
  for (int i = 0; i < ModeUnlockCount; ++i) stored.modeUnlocks[i] |= modeUnlocks[i] > 0 ? 1 : 0;
  SafeWrite w;
  if (BeginSafeWrite(&w, ConfigFilePath)) WriteConfigValues(w.file, stored);
  return ReportFailedWrite(&w, EndSafeWrite(&w));
}

void ReadKeyConfig1() { ReadKeyConfig(0); }
void ReadKeyConfig2() { ReadKeyConfig(1); }
void WriteKeyConfig1() { WriteKeyConfig(0); }
void WriteKeyConfig2() { WriteKeyConfig(1); }

void ValidateKeyConfig(int pad) {
  if (pad < 0 || pad >= PadCount) return;
  if (!HasDuplicateButtons(keyConfig[pad])) return;
  // Values outside 0..9 are not clamped here; only a shared button causes the reset.
  for (int a = 0; a < ControlActionCount; ++a) keyConfig[pad][a] = DefaultKeyConfig[a];
}
