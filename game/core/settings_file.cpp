// The layout, reading, writing and ranges of the settings and key files.
#include "game/core/settings_file.h"

#include <initializer_list>

#include "game/core/text_io.h"

namespace {

constexpr int LineCount = 4;
constexpr int LongestLine = 17;

// The values of line 0..3 of the file, in file order; returns their count.
int ValuesOfLine(ConfigValues& v, int line, int** out) {
  int n = 0;
  auto put = [&](int& value) { out[n++] = &value; };
  switch (line) {
    case 0:
      for (int* p :
           {&v.windowed, &v.twoPlayerForbidden, &v.simplifiedEffects, &v.loadAllAtStartup, &v.easyFlag, &v.normalFlag,
            &v.veryHardFlag, &v.extremeFlag, &v.thirtyFps, &v.noBossDialogue, &v.createReplays, &v.hitBoxDisplay,
            &v.showFps, &v.ignorePovHat, &v.noVsync, &v.noDamageFlash, &v.preDrawnFlashImages}) {
        put(*p);
      }
      break;
    case 1:
      for (int& flag : v.practiceUnlocks) put(flag);
      for (int& flag : v.modeUnlocks) put(flag);
      break;
    case 2:
      for (int* p :
           {&v.practiceLives, &v.practiceShotPower, &v.practiceBombs, &v.autoBomb, &v.counterFire, &v.simpleMode}) {
        put(*p);
      }
      break;
    default:
      put(v.seVolume);
      put(v.bgmVolume);
      break;
  }
  return n;
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
int Switch(int v) { return v > 0 ? 1 : 0; }

void WriteInts(FILE* file, const int* const* values, int count, const char* end) {
  for (int i = 0; i < count; ++i) std::fprintf(file, i == 0 ? "%d" : " %d", *values[i]);
  std::fputs(end, file);
}

}  // namespace

void ReadConfigValues(FILE* file, ConfigValues* values) {
  // Line by line, as one "%d" list a line: a line stops at its first value
  // that does not read, and the next line reads on from there. A character
  // that cannot start a number stays in the stream, so every later read
  // fails as well; a sign alone is taken by the failed read, so the next
  // line reads the numbers after it: a lone "-" in line 1 moves the rest of
  // line 1 into the unlock flags, and every later line along with it.
  for (int line = 0; line < LineCount; ++line) {
    int* slots[LongestLine];
    const int n = ValuesOfLine(*values, line, slots);
    ReadTextInts(file, slots, n);
  }
}

void WriteConfigValues(FILE* file, const ConfigValues& values) {
  ConfigValues copy = values;
  for (int line = 0; line < LineCount; ++line) {
    int* slots[LongestLine];
    const int n = ValuesOfLine(copy, line, slots);
    WriteInts(file, slots, n, line + 1 < LineCount ? "\n" : "");
  }
}

void ClampDifficultyFlags(int& easy, int& normal, int& veryHard, int& extreme) {
  easy = Clamp(easy, 0, 1);
  normal = Clamp(normal, 0, 1 - easy);
  int taken = easy + normal;
  veryHard = Clamp(veryHard, 0, 1 - (taken < 1 ? taken : 1));
  taken += veryHard;
  extreme = Clamp(extreme, 0, 1 - (taken < 1 ? taken : 1));
}

void ClampConfigValues(ConfigValues* values) {
  ConfigValues& v = *values;
  for (int* p : {&v.windowed, &v.twoPlayerForbidden, &v.simplifiedEffects, &v.loadAllAtStartup, &v.thirtyFps,
                 &v.noBossDialogue, &v.createReplays, &v.showFps, &v.ignorePovHat, &v.noVsync, &v.noDamageFlash,
                 &v.preDrawnFlashImages, &v.autoBomb, &v.counterFire, &v.simpleMode}) {
    *p = Switch(*p);
  }
  for (int& flag : v.practiceUnlocks) flag = Switch(flag);
  for (int& flag : v.modeUnlocks) flag = Switch(flag);
  v.hitBoxDisplay = Clamp(v.hitBoxDisplay, WhileSlow, Never);
  ClampDifficultyFlags(v.easyFlag, v.normalFlag, v.veryHardFlag, v.extremeFlag);
  if ((v.modeUnlocks[UnlockVeryHard] == 0 && v.veryHardFlag != 0) ||
      (v.modeUnlocks[UnlockExtreme] == 0 && v.extremeFlag != 0)) {
    v.easyFlag = v.normalFlag = v.veryHardFlag = v.extremeFlag = 0;
  }
  v.practiceLives = Clamp(v.practiceLives, 0, 9);
  v.practiceShotPower = Clamp(v.practiceShotPower, 0, 5);
  v.practiceBombs = Clamp(v.practiceBombs, 0, 6);
  v.seVolume = Clamp(v.seVolume, 0, 100);
  v.bgmVolume = Clamp(v.bgmVolume, 0, 100);
}

int DifficultyIndex(int easy, int normal, int veryHard, int extreme) {
  return 2 * (extreme - easy) + veryHard - normal + 2;
}

void ReadKeyValues(FILE* file, int* buttons) {
  int* const slots[ControlActionCount] = {&buttons[0], &buttons[1], &buttons[2], &buttons[3], &buttons[4]};
  ReadTextInts(file, slots, ControlActionCount);
}

void WriteKeyValues(FILE* file, const int* buttons) {
  std::fprintf(file, "%d %d %d %d %d", buttons[0], buttons[1], buttons[2], buttons[3], buttons[4]);
}

int HasDuplicateButtons(const int* buttons) {
  for (int i = 0; i < ControlActionCount; ++i) {
    for (int j = i + 1; j < ControlActionCount; ++j) {
      if (buttons[i] == buttons[j]) return 1;
    }
  }
  return 0;
}

void ClampKeyValues(int* buttons) {
  for (int a = 0; a < ControlActionCount; ++a) buttons[a] = Clamp(buttons[a], 0, PadButtonCount - 1);
  if (!HasDuplicateButtons(buttons)) return;
  for (int a = 0; a < ControlActionCount; ++a) buttons[a] = DefaultKeyConfig[a];
}
