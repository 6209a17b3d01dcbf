// The tutorial recordings data/tuto1.dat .. tuto3.dat, made by playing each
// tutorial headless through the game's own tutorial mode, started as the
// practice menu starts it, while a scripted pilot (tutorial_pilots.cpp)
// decides every frame's keys from what it sees. The keys reach the game as
// the frame lines of the replay stream, exactly as the file feeds them, and
// go into the file, which therefore replays the run.
//
// Making them again after a change of the play rules is one command, from
// the source folder with a test build configured (or any build configured
// with -DSKARNEL_BUILD_TUTORIAL_MAKER=ON):
//
//     cmake --build build --target remake_tutorials
//
// It rewrites data/tuto1.dat .. tuto3.dat of the source tree; the tools
// tests then check them against the maker and play them through.
#pragma once

#include <functional>
#include <string>

// The practice menu's hand-over to tutorial n (1..3): its tile and its pilot
// confirmed by one player on the keyboard, then the launch. The kit must be
// running and the game booted; the next main-loop pass is the tutorial's
// first frame.
void StartTutorialFromPracticeMenu(int n);

// Plays tutorial n (1..3) from the practice menu's start to the pause menu
// at its end with the scripted pilot and returns the recording's text;
// empty when the run went wrong, with the reason in *error. Needs the kit
// running on the manual clock and the game booted, in a game folder whose
// data/tutoN.dat it overwrites. afterPass, when given, is called after
// every main-loop pass of the tutorial.
std::string RecordTutorial(int n, std::string* error, const std::function<void()>& afterPass = nullptr);
