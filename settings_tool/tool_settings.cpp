/*
 * Holds the tool's settings and both pads' key assignments in globals. Each load reads through the
 * game's readers and then clamps, so a missing or bad file still leaves values in range. Saves go
 * through BeginSafeWrite and EndSafeWrite. FinishWrite appends one line per failed file to a
 * caller buffer, which SaveAllFiles empties first so the three saves collect their failures in
 * order.
 */
#include "settings_tool/tool_settings.h"

#include <cstdio>
#include <cstring>

#include "game/core/text_io.h"
#include "kit/kit.h"

namespace skarnel_config {

constinit ConfigValues config = StartingConfigValues();

int keyConfig[PadCount][ControlActionCount] = {
    {DefaultKeyConfig[0], DefaultKeyConfig[1], DefaultKeyConfig[2], DefaultKeyConfig[3], DefaultKeyConfig[4]},
    {DefaultKeyConfig[0], DefaultKeyConfig[1], DefaultKeyConfig[2], DefaultKeyConfig[3], DefaultKeyConfig[4]},
};

int duplicateKeys;

namespace {

void LoadKeyConfig(int pad) {
  if (FILE* f = KitOpenFile(KeyFilePath[pad], "r")) {
    ReadKeyValues(f, keyConfig[pad]);
    std::fclose(f);
  }
  // Clamping runs even when the file does not open, so the pad's values are brought into range
  // either way.
  ClampKeyValues(keyConfig[pad]);
}

// Ends the write; a failure adds its line to `failure`. Returns 1 when the
// file was written.
int FinishWrite(SafeWrite* w, char* failure, int failureSize) {
  const int written = EndSafeWrite(w);
  // A message is built only when the write failed and a buffer with room was given.
  if (written || !failure || failureSize <= 0) return written;
  char line[640];
  DescribeFailedWrite(w, line, sizeof line);
  const size_t used = std::strlen(failure);
  // Appends after the text already there, with a newline between lines. With failureSize 100 and
  // 30 bytes used, at most 69 characters plus the terminator fit, and snprintf cuts the rest.
  std::snprintf(failure + used, static_cast<size_t>(failureSize) - used, "%s%s", used > 0 ? "\n" : "", line);
  return written;
}

int SaveKeyConfig(int pad, char* failure, int failureSize) {
  SafeWrite w;
  if (BeginSafeWrite(&w, KeyFilePath[pad])) WriteKeyValues(w.file, keyConfig[pad]);
  return FinishWrite(&w, failure, failureSize);
}

}  // namespace

int ConfigDifficulty() {
  return DifficultyIndex(config.easyFlag, config.normalFlag, config.veryHardFlag, config.extremeFlag);
}

void LoadConfigFile() {
  if (FILE* f = KitOpenFile(ConfigFilePath, "r")) {
    ReadConfigValues(f, &config);
    std::fclose(f);
  }
  ClampConfigValues(&config);
}

void LoadKeyConfig1() { LoadKeyConfig(0); }
void LoadKeyConfig2() { LoadKeyConfig(1); }

// An out-of-range pad clears the flag instead of indexing past keyConfig.
void HasDuplicateKeys(int pad) { duplicateKeys = pad >= 0 && pad < PadCount ? HasDuplicateButtons(keyConfig[pad]) : 0; }

int SaveConfigFile(char* failure, int failureSize) {
  SafeWrite w;
  if (BeginSafeWrite(&w, ConfigFilePath)) WriteConfigValues(w.file, config);
  return FinishWrite(&w, failure, failureSize);
}

int SaveKeyConfig1(char* failure, int failureSize) { return SaveKeyConfig(0, failure, failureSize); }
int SaveKeyConfig2(char* failure, int failureSize) { return SaveKeyConfig(1, failure, failureSize); }

int SaveAllFiles(char* failure, int failureSize) {
  if (failure && failureSize > 0) failure[0] = '\0';
  KitMakeDirectory("data");
  // All three saves run even after a failure, so each failing file gets its line; the results are
  // combined only afterward.
  const int settings = SaveConfigFile(failure, failureSize);
  const int pad1 = SaveKeyConfig1(failure, failureSize);
  const int pad2 = SaveKeyConfig2(failure, failureSize);
  return settings && pad1 && pad2;
}

void ResetToolSettings() {
  config = StartingConfigValues();
  for (auto& pad : keyConfig) {
    for (int a = 0; a < ControlActionCount; ++a) pad[a] = DefaultKeyConfig[a];
  }
  // Cleared so the flag does not describe the assignments replaced above.
  duplicateKeys = 0;
}

}  // namespace skarnel_config
