// Test seams of the kit. Game code never includes this header.
#pragma once

#include <cstdint>

// Folder that stands for the game's folder in file paths (default: the
// program's folder). Null restores the default.
void KitTestSetBaseDir(const char* dir);

// Null video: no window and no renderer; every draw is accepted and ignored.
// Set before KitStart. For full-game tests that must run fast.
void KitTestSetNullVideo(int on);

// Manual clock: KitGetMilliseconds returns the set value and
// KitWaitMilliseconds advances it instead of sleeping.
void KitTestUseManualClock(int on);
void KitTestSetClock(uint32_t ms);
void KitTestAdvanceClock(uint32_t ms);

// Read-back of the back buffer: 640x480 pixels, 0xAARRGGBB, row by row.
// Returns 0 on success, -1 without a renderer.
int KitTestReadBackBuffer(uint32_t* pixels);
// One pixel of the back buffer, 0xAARRGGBB (0 when unavailable).
uint32_t KitTestGetPixel(int x, int y);
// Number of renderer state changes (blend, filter) since the last call.
int KitTestTakeStateChanges();

// Sound: with the loopback device on (set before KitStart) the kit renders
// sound only when asked, deterministically; stereo 16-bit 44100 Hz.
void KitTestUseLoopbackAudio(int on);
int KitTestRenderAudio(int16_t* samples, int frames);
struct KitTestVoiceState {
  int playing;   // 1 while the voice sounds
  int looping;   // 1 when the voice loops
  int offset;    // play position in sample frames
  double gain;   // linear gain of the voice
};
// voice 0..voices-1 of a sound handle; -1 for an invalid handle or voice.
int KitTestGetVoiceState(int sound, int voice, KitTestVoiceState* state);
int KitTestSoundIsSilent();  // 1 when the kit runs without a sound device

// Keyboard: an injected key goes through the same event path as a real one.
void KitTestInjectKey(int kitKey, int down);
// Virtual pads, added before KitStart (pads are counted at start). Return
// the pad number counted from 1, or -1.
int KitTestAddVirtualPad(int axes, int buttons, int hats);
void KitTestSetPadAxis(int pad, int axis, int value);
void KitTestSetPadButton(int pad, int button, int down);
void KitTestSetPadHat(int pad, int hat, int sdlHatValue);

// Asks the program to end, as closing the window does.
void KitTestRequestQuit();

// Called at the end of every KitFlipScreen (also in null video), so a test
// can inject input or end the program at a chosen frame. Null removes it.
void KitTestSetFlipHook(void (*hook)());
// Number of KitFlipScreen calls since KitStart.
int KitTestFlipCount();
