#include "game/core/settings.h"

#include <cstdio>

#include "game/core/audio.h"
#include "game/core/text_io.h"
#include "kit/kit.h"

int windowed = 0;
int twoPlayerForbidden = 0;
int simplifiedEffects = 0;
int loadAllAtStartup = 0;
int easyFlag = 0;
int normalFlag = 0;
int veryHardFlag = 0;
int extremeFlag = 0;
int thirtyFps = 0;
int noBossDialogue = 0;
int createReplays = 0;
int hitBoxDisplay = WhileSlow;
int showFps = 1;
int ignorePovHat = 0;
int noVsync = 0;
int noDamageFlash = 0;
int preDrawnFlashImages = 0;

int practiceUnlocks[PracticeUnlockCount];
int modeUnlocks[ModeUnlockCount];

int practiceLives = 2;
int practiceShotPower = 4;
int practiceBombs = 3;
int autoBomb = 0;
int counterFire = 0;
int simpleMode = 0;

int seVolume = 0;
int bgmVolume = 0;

int keyConfig[2][ControlActionCount] = {
    {DefaultKeyConfig[0], DefaultKeyConfig[1], DefaultKeyConfig[2], DefaultKeyConfig[3], DefaultKeyConfig[4]},
    {DefaultKeyConfig[0], DefaultKeyConfig[1], DefaultKeyConfig[2], DefaultKeyConfig[3], DefaultKeyConfig[4]},
};

namespace {

const char* const ConfigPath = "data\\config.dat";
const char* const KeyConfigPath[2] = {"data\\keycon1.dat", "data\\keycon2.dat"};

int* const Line1[] = {&windowed,     &twoPlayerForbidden, &simplifiedEffects, &loadAllAtStartup, &easyFlag,
                      &normalFlag,   &veryHardFlag,       &extremeFlag,       &thirtyFps,        &noBossDialogue,
                      &createReplays, &hitBoxDisplay,     &showFps,           &ignorePovHat,     &noVsync,
                      &noDamageFlash, &preDrawnFlashImages};
int* const Line2[] = {&practiceUnlocks[0], &practiceUnlocks[1], &practiceUnlocks[2],  &practiceUnlocks[3],
                      &practiceUnlocks[4], &practiceUnlocks[5], &practiceUnlocks[6],  &practiceUnlocks[7],
                      &practiceUnlocks[8], &practiceUnlocks[9], &practiceUnlocks[10], &practiceUnlocks[11],
                      &modeUnlocks[0],     &modeUnlocks[1],     &modeUnlocks[2],      &modeUnlocks[3]};
int* const Line3[] = {&practiceLives, &practiceShotPower, &practiceBombs, &autoBomb, &counterFire, &simpleMode};
int* const Line4[] = {&seVolume, &bgmVolume};

// The 0..1 values of lines 1 and 3 (the difficulty flags and hitBoxDisplay
// have ranges of their own).
int* const Switches[] = {&windowed,     &twoPlayerForbidden, &simplifiedEffects, &loadAllAtStartup,
                         &thirtyFps,    &noBossDialogue,     &createReplays,     &showFps,
                         &ignorePovHat, &noVsync,            &noDamageFlash,     &preDrawnFlashImages,
                         &autoBomb,     &counterFire,        &simpleMode};

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
int Switch(int v) { return v > 0 ? 1 : 0; }

template <int N>
void WriteLine(FILE* f, int* const (&values)[N], const char* end) {
  for (int i = 0; i < N; ++i) std::fprintf(f, i == 0 ? "%d" : " %d", *values[i]);
  std::fputs(end, f);
}

template <int N>
int ReadLine(FILE* f, int* const (&values)[N]) {
  return ReadTextInts(f, values, N);
}

// Every music handle takes bgmVolume x 255 / 100, then every effect handle
// seVolume x 255 / 100.
void ApplyVolumes() {
  ApplyMusicVolume(bgmVolume);
  for (KitSoundHandle handle : soundEffect) KitSetSoundVolume(seVolume * 255 / 100, handle);
}

void ReadKeyConfig(int pad) {
  FILE* f = KitOpenFile(KeyConfigPath[pad], "r");
  if (f) {
    int* const values[] = {&keyConfig[pad][0], &keyConfig[pad][1], &keyConfig[pad][2], &keyConfig[pad][3],
                           &keyConfig[pad][4]};
    ReadTextInts(f, values, ControlActionCount);
    std::fclose(f);
  }
  for (int a = 0; a < ControlActionCount; ++a) keyConfig[pad][a] = Clamp(keyConfig[pad][a], 0, 9);
  ValidateKeyConfig(pad);
}

void WriteKeyConfig(int pad) {
  SafeWrite w;
  if (!BeginSafeWrite(&w, KeyConfigPath[pad])) return;
  const int* k = keyConfig[pad];
  std::fprintf(w.file, "%d %d %d %d %d", k[0], k[1], k[2], k[3], k[4]);
  EndSafeWrite(&w);
}

}  // namespace

int DifficultyIndex(int easy, int normal, int veryHard, int extreme) {
  return 2 * (extreme - easy) + veryHard - normal + 2;
}

int CurrentDifficulty() { return DifficultyIndex(easyFlag, normalFlag, veryHardFlag, extremeFlag); }

void ClampDifficultyFlags(int& easy, int& normal, int& veryHard, int& extreme) {
  easy = Clamp(easy, 0, 1);
  normal = Clamp(normal, 0, 1 - easy);
  int taken = easy + normal;
  veryHard = Clamp(veryHard, 0, 1 - (taken < 1 ? taken : 1));
  taken += veryHard;
  extreme = Clamp(extreme, 0, 1 - (taken < 1 ? taken : 1));
}

void ClampSettings() {
  for (int* v : Switches) *v = Switch(*v);
  for (int& v : practiceUnlocks) v = Switch(v);
  for (int& v : modeUnlocks) v = Switch(v);
  hitBoxDisplay = Clamp(hitBoxDisplay, 0, 2);
  ClampDifficultyFlags(easyFlag, normalFlag, veryHardFlag, extremeFlag);
  if (modeUnlocks[UnlockVeryHard] == 0 && veryHardFlag != 0) easyFlag = normalFlag = veryHardFlag = extremeFlag = 0;
  if (modeUnlocks[UnlockExtreme] == 0 && extremeFlag != 0) easyFlag = normalFlag = veryHardFlag = extremeFlag = 0;
  practiceLives = Clamp(practiceLives, 0, 9);
  practiceShotPower = Clamp(practiceShotPower, 0, 5);
  practiceBombs = Clamp(practiceBombs, 0, 6);
  for (int* v : Line4) {
    if (*v > 99) *v = 100;
    if (*v < 1) *v = 0;
  }
}

void ReadConfigFile() {
  FILE* f = KitOpenFile(ConfigPath, "r");
  if (f) {
    // A read that fails leaves the rest of the file unread, as the
    // following lines would fail at the same character.
    ReadLine(f, Line1);
    ReadLine(f, Line2);
    ReadLine(f, Line3);
    ReadLine(f, Line4);
    std::fclose(f);
  }
  ClampSettings();
  ApplyVolumes();
}

void WriteConfigFile() {
  SafeWrite w;
  if (!BeginSafeWrite(&w, ConfigPath)) return;
  WriteLine(w.file, Line1, "\n");
  WriteLine(w.file, Line2, "\n");
  WriteLine(w.file, Line3, "\n");
  WriteLine(w.file, Line4, "");
  EndSafeWrite(&w);
}

void ReadKeyConfig1() { ReadKeyConfig(0); }
void ReadKeyConfig2() { ReadKeyConfig(1); }
void WriteKeyConfig1() { WriteKeyConfig(0); }
void WriteKeyConfig2() { WriteKeyConfig(1); }

void ValidateKeyConfig(int pad) {
  if (pad < 0 || pad > 1) return;
  int* k = keyConfig[pad];
  for (int i = 0; i < ControlActionCount; ++i) {
    for (int j = i + 1; j < ControlActionCount; ++j) {
      if (k[i] == k[j]) {
        for (int a = 0; a < ControlActionCount; ++a) k[a] = DefaultKeyConfig[a];
        return;
      }
    }
  }
}
