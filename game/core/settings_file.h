// The settings file data\config.dat and the key files data\keycon1.dat and
// data\keycon2.dat: their layout, how they are read and written, and the
// ranges applied after every read. The game and SkarnelConfig both use this
// code, so the two programs read and write the files alike. It needs neither
// the kit nor the game's state: the caller opens the file and keeps the
// values.
#pragma once

#include <cstdio>

inline constexpr const char* ConfigFilePath = "data\\config.dat";
constexpr int PadCount = 2;
inline constexpr const char* KeyFilePath[PadCount] = {"data\\keycon1.dat", "data\\keycon2.dat"};

enum HitBoxDisplay : int { WhileSlow = 0, Always = 1, Never = 2 };

// The 16 unlock flags of line 2.
constexpr int PracticeUnlockCount = 12;
constexpr int ModeUnlockCount = 4;
// Entries of practiceUnlocks: 0..9 the stage and boss practice items.
enum PracticeUnlockId : int { UnlockTutorial3 = 10, UnlockRunThrough = 11 };
// Entries of modeUnlocks.
enum ModeUnlockId : int {
  UnlockVeryHard = 0,
  UnlockExtreme = 1,
  UnlockCounterFire = 2,
  UnlockSimpleMode = 3,
};

// The values of the settings file, in file order.
struct ConfigValues {
  // Line 1, 17 values.
  int windowed;            // 1 = play in a window
  int twoPlayerForbidden;  // 1 = a second player may not join
  int simplifiedEffects;   // 1 = simplified screen effects
  int loadAllAtStartup;    // 1 = load every stage's assets at boot
  int easyFlag;            // difficulty flags: at most one is set,
  int normalFlag;          // none set means Hard
  int veryHardFlag;
  int extremeFlag;
  int thirtyFps;            // 1 = present every other frame
  int noBossDialogue;       // 1 = no boss captions and dialogue windows
  int createReplays;        // 1 = arcade runs are recorded
  int hitBoxDisplay;        // a HitBoxDisplay
  int showFps;              // 1 = draw the frame-rate meter
  int ignorePovHat;         // 1 = pad directions never come from the hat
  int noVsync;              // 1 = full screen paced by the game's own timer
  int noDamageFlash;        // 1 = no flash when an enemy is damaged
  int preDrawnFlashImages;  // 1 = load the pre-drawn flash images
  // Line 2: the unlock flags.
  int practiceUnlocks[PracticeUnlockCount];
  int modeUnlocks[ModeUnlockCount];
  // Line 3: the practice settings.
  int practiceLives;      // 0..9, 9 = infinite
  int practiceShotPower;  // 0..5, 5 = automatic by stage
  int practiceBombs;      // 0..6
  int autoBomb;           // 1 = a bomb fires by itself at a miss
  int counterFire;        // 1 = destroyed enemies fire revenge bullets
  int simpleMode;         // 1 = simple mode
  // Line 4: the volumes, 0..100.
  int seVolume;
  int bgmVolume;
};

// The values before any file is read, the same for the game and SkarnelConfig:
// full screen, Hard, no recording, the frame-rate meter on, practice lives 2,
// shot power 4, bombs 3, both volumes 0, everything locked.
constexpr ConfigValues StartingConfigValues() {
  ConfigValues v{};
  v.hitBoxDisplay = WhileSlow;
  v.showFps = 1;
  v.practiceLives = 2;
  v.practiceShotPower = 4;
  v.practiceBombs = 3;
  return v;
}

// Reads the four lines from the file. A value that does not read ends its
// line there (it and the rest of the line keep their contents); the next
// line reads on from where it stopped (see ReadTextInt for what a failed
// read leaves).
void ReadConfigValues(FILE* file, ConfigValues* values);
// Writes the four lines; the fourth has no line end.
void WriteConfigValues(FILE* file, const ConfigValues& values);
// The ranges of the settings file, applied after every read: the on/off
// values and the unlock flags 0 or 1, hitBoxDisplay 0..2, the difficulty
// flags one-hot with a locked Very Hard or Extreme falling back to Hard,
// practice lives 0..9, shot power 0..5, bombs 0..6, volumes 0..100.
void ClampConfigValues(ConfigValues* values);
// Clamps the four difficulty flags to one-hot in the order Easy, Normal,
// Very Hard, Extreme: the first set flag wins.
void ClampDifficultyFlags(int& easy, int& normal, int& veryHard, int& extreme);

// The Difficulty index of the four flags: Easy 0, Normal 1, Hard 2,
// VeryHard 3, Extreme 4.
enum Difficulty : int { Easy = 0, Normal = 1, Hard = 2, VeryHard = 3, Extreme = 4 };
int DifficultyIndex(int easy, int normal, int veryHard, int extreme);

// A key file: the pad button number (0..9) of each ControlAction.
enum ControlAction : int {
  ShotAction = 0,
  BombAction = 1,
  AutoFireAction = 2,
  LockShotAction = 3,
  PauseAction = 4,
};
constexpr int ControlActionCount = 5;
constexpr int PadButtonCount = 10;
constexpr int DefaultKeyConfig[ControlActionCount] = {0, 1, 3, 7, 8};

// Reads the five buttons (a value that does not read ends the reading).
void ReadKeyValues(FILE* file, int* buttons);
// Writes the five buttons, without a line end.
void WriteKeyValues(FILE* file, const int* buttons);
// 1 when two of the five buttons are equal.
int HasDuplicateButtons(const int* buttons);
// The ranges of a key file, applied after every read: each button 0..9,
// then DefaultKeyConfig when two actions share a button.
void ClampKeyValues(int* buttons);
