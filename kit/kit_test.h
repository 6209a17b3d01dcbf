// Test seams of the kit. Game code never includes this header.
#pragma once

#include <cstdint>

// Folder that stands for the game's folder in file paths (default: the
// program's folder). Null restores the default.
void KitTestSetBaseDir(const char* dir);
// The host path the kit opens for a game path, NUL-terminated in out.
// Returns its length, or -1 when it does not fit.
int KitTestMapPath(const char* gamePath, char* out, int outSize);
// Called with the game path of every image and sound load, before the file
// is opened. Null removes it.
void KitTestSetLoadHook(void (*hook)(const char* gamePath));
// The steps of a file written whole, in order: KitSyncFile called (the data
// may still be in the program's buffer), the data on the disk, the file
// closed and KitReplaceFile called, the target replaced, its folder flushed.
// The hook is called at each, so a test can stop the program there (as a
// kill or a power loss would). Null removes it.
enum KitTestWriteStep : int {
  KitTestWriteUnflushed,
  KitTestWriteSynced,
  KitTestWriteClosed,
  KitTestWriteRenamed,
  KitTestWriteFolderSynced,
  KitTestWriteStepCount
};
void KitTestSetWriteStepHook(void (*hook)(int step));

// Null video: no window and no renderer; every draw is accepted and ignored.
// Set before KitStart. For full-game tests that must run fast.
void KitTestSetNullVideo(int on);

// Manual clock: KitGetMilliseconds returns the set value and
// KitWaitMilliseconds advances it instead of sleeping.
void KitTestUseManualClock(int on);
void KitTestSetClock(uint32_t ms);
void KitTestAdvanceClock(uint32_t ms);

// Clock of the kit's real waits (the flip's pacing and KitWaitMilliseconds
// off the manual clock): now() in seconds, sleep(s) the system's sleep. The
// kit sleeps for the bulk of a wait and finishes it on the clock. Null
// restores the real clock.
void KitTestSetWaitClock(double (*now)(), void (*sleep)(double seconds));
struct KitTestWaitStats {
  int waits;             // waits since the last call
  double waitedSeconds;  // time waited, on the wait clock
  double finishSeconds;  // of that, time spent finishing on the clock (not asleep)
  double cpuSeconds;     // processor time of the waiting thread inside the waits
};
void KitTestTakeWaitStats(KitTestWaitStats* stats);

// Read-back of the back buffer: 640x480 pixels, 0xAARRGGBB, row by row.
// Returns 0 on success, -1 without a renderer.
int KitTestReadBackBuffer(uint32_t* pixels);
// One pixel of the back buffer, 0xAARRGGBB (0 when unavailable).
uint32_t KitTestGetPixel(int x, int y);
// Number of renderer state changes (blend changes, texture switches and
// filter flushes) since the last call.
int KitTestTakeStateChanges();
struct KitTestDrawCounts {
  int blendChanges;     // changes of the blend state between draws
  int textureSwitches;  // draws with another texture than the draw before
  int drawCalls;        // draw calls the renderer sends to GL
  int draws;            // draws handed to the renderer (images, shapes, texts)
  int filterFlushes;    // queued draws sent early for a change of texture filter
};
// The counts since the last call of either take function.
void KitTestTakeDrawCounts(KitTestDrawCounts* counts);
// The texels of an image as the kit holds them (premultiplied 0xAARRGGBB,
// row by row); width and height are set when given. Returns 0, or -1 for an
// invalid handle, without a renderer or when capacity (in pixels) is short.
int KitTestReadImage(int image, uint32_t* pixels, int capacity, int* width, int* height);
// Images loaded, created or captured and not yet deleted.
int KitTestLiveImageCount();

// The key last given to KitSetArchiveKey (null before the first).
const char* KitTestArchiveKey();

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
struct KitTestSoundInfo {
  int frames;    // sample frames
  int channels;  // 1 or 2
  int rate;      // sample frames a second
  int streamed;  // 1 when decoded while it plays
};
int KitTestGetSoundInfo(int sound, KitTestSoundInfo* info);
// Sounds whose samples take more bytes than this are streamed while they
// play; shorter ones are decoded at load. -1 restores the default.
void KitTestSetStreamingBytes(int bytes);
// Called with every block of samples handed to the sound device
// (interleaved 16-bit), at loads and stream refills. Null removes it.
void KitTestSetSampleTap(void (*tap)(int sound, const int16_t* samples, int frames, int channels));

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
