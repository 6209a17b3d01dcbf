#include "settings_tool/tool_settings.h"

#include <cstdio>

#include "game/core/text_io.h"
#include "kit/kit.h"

namespace skarnel_config {

int windowed;
int twoPlayerForbidden;
int simplifiedEffects;
int loadAllAtStartup;
int easyFlag;
int normalFlag;
int veryHardFlag;
int extremeFlag;
int thirtyFps;
int noBossDialogue;
int createReplays;
int hitBoxDisplay;
int showFps;
int ignorePovHat;
int noVsync;
int noDamageFlash;
int preDrawnFlashImages;

int practiceUnlocks[PracticeUnlockCount];
int modeUnlocks[ModeUnlockCount];

int practiceLives;
int practiceShotPower;
int practiceBombs;
int autoBomb;
int counterFire;
int simpleMode;

int seVolume;
int bgmVolume;

int keyConfig[PadCount][ControlActionCount] = {
    {DefaultKeyConfig[0], DefaultKeyConfig[1], DefaultKeyConfig[2], DefaultKeyConfig[3], DefaultKeyConfig[4]},
    {DefaultKeyConfig[0], DefaultKeyConfig[1], DefaultKeyConfig[2], DefaultKeyConfig[3], DefaultKeyConfig[4]},
};

int duplicateKeys;

namespace {

const char* const ConfigPath = "data\\config.dat";
const char* const KeyConfigPath[PadCount] = {"data\\keycon1.dat", "data\\keycon2.dat"};

int* const Line1[] = {&windowed,      &twoPlayerForbidden, &simplifiedEffects, &loadAllAtStartup, &easyFlag,
                      &normalFlag,    &veryHardFlag,       &extremeFlag,       &thirtyFps,        &noBossDialogue,
                      &createReplays, &hitBoxDisplay,      &showFps,           &ignorePovHat,     &noVsync,
                      &noDamageFlash, &preDrawnFlashImages};
int* const Line2[] = {&practiceUnlocks[0], &practiceUnlocks[1], &practiceUnlocks[2],  &practiceUnlocks[3],
                      &practiceUnlocks[4], &practiceUnlocks[5], &practiceUnlocks[6],  &practiceUnlocks[7],
                      &practiceUnlocks[8], &practiceUnlocks[9], &practiceUnlocks[10], &practiceUnlocks[11],
                      &modeUnlocks[0],     &modeUnlocks[1],     &modeUnlocks[2],      &modeUnlocks[3]};
int* const Line3[] = {&practiceLives, &practiceShotPower, &practiceBombs, &autoBomb, &counterFire, &simpleMode};
int* const Line4[] = {&seVolume, &bgmVolume};

// The on/off values: <= 0 becomes 0, anything above 0 becomes 1.
int* const Switches[] = {&windowed,     &twoPlayerForbidden, &simplifiedEffects, &loadAllAtStartup,
                         &thirtyFps,    &noBossDialogue,     &createReplays,     &showFps,
                         &ignorePovHat, &noVsync,            &noDamageFlash,     &preDrawnFlashImages,
                         &autoBomb,     &counterFire,        &simpleMode};
// The difficulty flags in the order in which the first set one wins.
int* const DifficultyFlags[] = {&easyFlag, &normalFlag, &veryHardFlag, &extremeFlag};

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
int Switch(int v) { return v > 0 ? 1 : 0; }

template <int N>
void WriteLine(FILE* f, int* const (&values)[N], const char* end) {
  for (int i = 0; i < N; ++i) std::fprintf(f, i == 0 ? "%d" : " %d", *values[i]);
  std::fputs(end, f);
}

void LoadKeyConfig(int pad) {
  int* k = keyConfig[pad];
  if (FILE* f = KitOpenFile(KeyConfigPath[pad], "r")) {
    int* const values[] = {&k[0], &k[1], &k[2], &k[3], &k[4]};
    ReadTextInts(f, values, ControlActionCount);
    std::fclose(f);
  }
  for (int a = 0; a < ControlActionCount; ++a) k[a] = Clamp(k[a], 0, PadButtonCount - 1);
  HasDuplicateKeys(pad);
  if (duplicateKeys) {
    for (int a = 0; a < ControlActionCount; ++a) k[a] = DefaultKeyConfig[a];
  }
}

void SaveKeyConfig(int pad) {
  SafeWrite w;
  if (!BeginSafeWrite(&w, KeyConfigPath[pad])) return;
  const int* k = keyConfig[pad];
  std::fprintf(w.file, "%d %d %d %d %d", k[0], k[1], k[2], k[3], k[4]);
  EndSafeWrite(&w);
}

}  // namespace

int DifficultyIndex() { return 2 * (extremeFlag - easyFlag) + veryHardFlag - normalFlag + 2; }

void ClampSettings() {
  for (int* v : Switches) *v = Switch(*v);
  for (int& v : practiceUnlocks) v = Switch(v);
  for (int& v : modeUnlocks) v = Switch(v);
  hitBoxDisplay = Clamp(hitBoxDisplay, WhileSlow, Never);
  practiceLives = Clamp(practiceLives, 0, 9);
  practiceShotPower = Clamp(practiceShotPower, 0, 5);
  practiceBombs = Clamp(practiceBombs, 0, 6);
  seVolume = Clamp(seVolume, 0, 100);
  bgmVolume = Clamp(bgmVolume, 0, 100);

  int taken = 0;
  for (int* flag : DifficultyFlags) {
    *flag = taken ? 0 : Switch(*flag);
    taken |= *flag;
  }
  if ((veryHardFlag && !modeUnlocks[UnlockVeryHard]) || (extremeFlag && !modeUnlocks[UnlockExtreme])) {
    for (int* flag : DifficultyFlags) *flag = 0;
  }
}

void LoadConfigFile() {
  if (FILE* f = KitOpenFile(ConfigPath, "r")) {
    // A value that does not read stops the reading: the character that
    // stopped it stays in the stream, so every later read fails as well and
    // the rest of memory keeps its values.
    ReadTextInts(f, Line1, 17);
    ReadTextInts(f, Line2, 16);
    ReadTextInts(f, Line3, 6);
    ReadTextInts(f, Line4, 2);
    std::fclose(f);
  }
  ClampSettings();
}

void SaveConfigFile() {
  SafeWrite w;
  if (!BeginSafeWrite(&w, ConfigPath)) return;
  WriteLine(w.file, Line1, "\n");
  WriteLine(w.file, Line2, "\n");
  WriteLine(w.file, Line3, "\n");
  WriteLine(w.file, Line4, "");
  EndSafeWrite(&w);
}

void LoadKeyConfig1() { LoadKeyConfig(0); }
void LoadKeyConfig2() { LoadKeyConfig(1); }
void SaveKeyConfig1() { SaveKeyConfig(0); }
void SaveKeyConfig2() { SaveKeyConfig(1); }

void HasDuplicateKeys(int pad) {
  duplicateKeys = 0;
  if (pad < 0 || pad >= PadCount) return;
  const int* k = keyConfig[pad];
  for (int i = 0; i < ControlActionCount; ++i) {
    for (int j = i + 1; j < ControlActionCount; ++j) {
      if (k[i] == k[j]) duplicateKeys = 1;
    }
  }
}

void ResetToolSettings() {
  for (int* v : Line1) *v = 0;
  for (int* v : Line2) *v = 0;
  for (int* v : Line3) *v = 0;
  for (int* v : Line4) *v = 0;
  for (auto& pad : keyConfig) {
    for (int a = 0; a < ControlActionCount; ++a) pad[a] = DefaultKeyConfig[a];
  }
  duplicateKeys = 0;
}

}  // namespace skarnel_config
