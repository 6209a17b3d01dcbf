// The settings file data\config.dat and the key files data\keycon1.dat and
// data\keycon2.dat, shared with SkarnelConfig in exactly this layout.
#pragma once

// Line 1 of the settings file, 17 values.
extern int windowed;             // 1 = play in a window
extern int twoPlayerForbidden;   // 1 = a second player may not join
extern int simplifiedEffects;    // 1 = simplified screen effects
extern int loadAllAtStartup;     // 1 = load every stage's assets at boot
extern int easyFlag;             // difficulty flags: at most one is set,
extern int normalFlag;           // none set means Hard
extern int veryHardFlag;
extern int extremeFlag;
extern int thirtyFps;            // 1 = present every other frame
extern int noBossDialogue;       // 1 = no boss captions and dialogue windows
extern int createReplays;        // 1 = arcade runs are recorded
extern int hitBoxDisplay;        // a HitBoxDisplay
extern int showFps;              // 1 = draw the frame-rate meter
extern int ignorePovHat;         // 1 = pad directions never come from the hat
extern int noVsync;              // 1 = full screen paced by the game's own timer
extern int noDamageFlash;        // 1 = no flash when an enemy is damaged
extern int preDrawnFlashImages;  // 1 = load the pre-drawn flash images

enum HitBoxDisplay : int { WhileSlow = 0, Always = 1, Never = 2 };

// Line 2: the 16 unlock flags.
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
extern int practiceUnlocks[PracticeUnlockCount];
extern int modeUnlocks[ModeUnlockCount];

// Line 3: the practice settings.
extern int practiceLives;      // 0..9, 9 = infinite
extern int practiceShotPower;  // 0..5, 5 = automatic by stage
extern int practiceBombs;      // 0..6
extern int autoBomb;           // 1 = a bomb fires by itself at a miss
extern int counterFire;        // 1 = destroyed enemies fire revenge bullets
extern int simpleMode;         // 1 = simple mode

// Line 4: the volumes, 0..100.
extern int seVolume;
extern int bgmVolume;

// The key files: pad button number (0..9) of each ControlAction, per pad.
enum ControlAction : int {
  ShotAction = 0,
  BombAction = 1,
  AutoFireAction = 2,
  LockShotAction = 3,
  PauseAction = 4,
};
constexpr int ControlActionCount = 5;
constexpr int DefaultKeyConfig[ControlActionCount] = {0, 1, 3, 7, 8};
extern int keyConfig[2][ControlActionCount];

// The Difficulty index of the four flags: Easy 0, Normal 1, Hard 2,
// VeryHard 3, Extreme 4.
enum Difficulty : int { Easy = 0, Normal = 1, Hard = 2, VeryHard = 3, Extreme = 4 };
int DifficultyIndex(int easy, int normal, int veryHard, int extreme);
int CurrentDifficulty();

// Reads data\config.dat (a missing file leaves memory as it is), then applies
// the ranges and the volumes.
void ReadConfigFile();
// Rewrites data\config.dat from memory.
void WriteConfigFile();
// Applies the ranges of the settings file to the values in memory (without
// touching the sound volumes).
void ClampSettings();
// Clamps the four difficulty flags to one-hot in the order Easy, Normal,
// Very Hard, Extreme: the first set flag wins.
void ClampDifficultyFlags(int& easy, int& normal, int& veryHard, int& extreme);

void ReadKeyConfig1();
void ReadKeyConfig2();
void WriteKeyConfig1();
void WriteKeyConfig2();
// Resets the pad (0 or 1) to DefaultKeyConfig when two of its actions share a
// button.
void ValidateKeyConfig(int pad);
