// The scripted pilots of the three tutorials: per page of each tutorial what
// the ship does, decided frame by frame from the game state.
#pragma once

#include <cstdio>

// The keys of one frame, as a replay frame line holds them.
struct PilotKeys {
  int directions;  // UpBit, DownBit, LeftBit, RightBit
  int buttons;     // ShotBit, AutoFireBit, BombBit, LockShotBit
};

// What a tutorial's file header sets.
struct TutorialSetting {
  int pilot;
  int shotPower;
  int bombs;
  int easy, normal, veryHard, extreme;
};
const TutorialSetting& TutorialSettingOf(int n);

// Forgets what the pilot of tutorial n remembers; before its first frame.
void ResetPilot(int n);
// The keys of the coming frame of tutorial n (1..3).
PilotKeys PilotFrame(int n);

// One line of what the pilot sees, for tracing a run.
void DescribeTutorialState(FILE* out);
