// The game kit: window, drawing, sound, input, clock and files.
//
// Every operation is safe to call at any time: before KitStart and after
// KitEnd, and on an invalid, deleted or never-valid handle, an operation does
// nothing and returns -1 (or 0 where a value is read). Handles of images,
// sounds and fonts come from one counter that starts at 1 and never reuses a
// number; -1 and 0 are never valid.
#pragma once

#include <cstdint>
#include <cstdio>

using KitImageHandle = int;
using KitSoundHandle = int;
using KitFontHandle = int;

// Draw target of the screen.
constexpr int KitBackBuffer = -2;

// Blend modes of KitSetBlendMode.
enum KitBlendMode : int {
  KitBlendNone = 0,
  KitBlendAlpha = 1,
  KitBlendAdd = 2,
  KitBlendSubtract = 3,
  KitBlendMultiply = 4,
  KitBlendInvertedAlpha = 10,
};

// Texture filters of KitSetTextureFilter.
enum KitFilter : int {
  KitFilterNearest = 0,
  KitFilterBilinear = 1,
};

// Play types of KitPlaySound.
enum KitPlayType : int {
  KitPlayBackground = 1,  // once, in the background
  KitPlayLoop = 3,        // looping from the loop point
};

// Keyboard scan codes.
enum KitKeyCode : int {
  KitKeyEscape = 1,
  KitKey2 = 3,
  KitKeyEnter = 28,
  KitKeyZ = 44,
  KitKeyX = 45,
  KitKeyC = 46,
  KitKeyV = 47,
  KitKeySpace = 57,
  KitKeyF1 = 59,
  KitKeyUp = 200,
  KitKeyLeft = 203,
  KitKeyRight = 205,
  KitKeyDown = 208,
};

// Bits of KitGetPadState. Button b (from 0) is 16 << b.
enum KitPadBit : int {
  KitPadDown = 1,
  KitPadLeft = 2,
  KitPadRight = 4,
  KitPadUp = 8,
};

// Raw state of a pad. pov: hat direction in hundredths of a degree clockwise
// from up (0..35999), -1 when centred or absent.
struct KitPadRawState {
  int x, y, z;
  int rx, ry, rz;
  int slider[2];
  int pov[4];
  unsigned char buttons[32];
};

// Start-up and frame
int KitSetWaitForVSync(int flag);
int KitSetWindowCaption(const char* caption);
int KitSetWindowed(int flag);
// Without SDL_VIDEODRIVER (or with it empty) the window opens only on an X11
// or Wayland display: with neither DISPLAY nor WAYLAND_DISPLAY set, or with
// no display answering, KitStart fails.
int KitStart();
// Why the last KitStart failed, one line without a line end; empty when it
// did not fail.
const char* KitStartFailure();
int KitEnd();
int KitSetArchiveKey(const char* key);
int KitSetImageCreationFlag(int flag);
int KitSetScreenMode(int width, int height, int colourBits, int refreshRate);
int KitSetRunWhileInactive(int flag);
int KitPumpMessages();
int KitSetDrawTarget(int target);
int KitClearDrawTarget(const void* rect);  // null: the whole target, black
int KitFlipScreen();

// Clock
int KitGetMilliseconds(int unused);  // masked to 31 bits; -1 before KitStart
int KitWaitMilliseconds(int ms);

// Drawing state and drawing
int KitSetBlendMode(int mode, int parameter);
int KitSetDrawBrightness(int r, int g, int b);
int KitSetTextureFilter(int filter);
unsigned KitGetColorValue(int r, int g, int b);
int KitDrawImageRect(int x, int y, int srcX, int srcY, int width, int height, KitImageHandle image,
                     int transparent, int mirror);
int KitDrawImageRectStretched(int x1, int y1, int x2, int y2, int srcX, int srcY, int width, int height,
                              KitImageHandle image, int transparent);
int KitDrawImageStretched(int x1, int y1, int x2, int y2, KitImageHandle image, int transparent);
int KitDrawImageMirrored(int x, int y, KitImageHandle image, int transparent);
int KitDrawImageRectRotated(int x, int y, int srcX, int srcY, int width, int height, double scale, double angle,
                            KitImageHandle image, int transparent, int mirror);
int KitDrawImageQuad(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                     KitImageHandle image, int transparent);
// One sprite of KitDrawSprites: the part (srcX, srcY, width, height) of an
// image, drawn with the colour key, with its own blend mode and parameter and
// texture filter (the brightness is the current one). rotated 0: the part's
// top-left corner at (x, y), as KitDrawImageRect; rotated 1: its centre at
// (x, y), scaled by scale and turned by angle, as KitDrawImageRectRotated.
struct KitSprite {
  KitImageHandle image;
  int rotated;
  int blendMode;
  int blendParameter;
  int filter;
  int x, y;
  int srcX, srcY, width, height;
  double scale;
  double angle;
};
// Draws the sprites in order, each as its single-sprite call would after
// setting its blend mode and filter; those of the last one stay set. Returns
// -1 when a sprite could not be drawn.
int KitDrawSprites(const KitSprite* sprites, int count);
int KitDrawCircle(int x, int y, int radius, unsigned colour, int filled);
int KitDrawBox(int x1, int y1, int x2, int y2, unsigned colour, int filled);
// text: UTF-8. An empty text draws nothing.
int KitDrawText(int x, int y, const char* text, unsigned colour, KitFontHandle font, unsigned edgeColour,
                int vertical);

// Images and fonts
int KitSetTransparentColor(int r, int g, int b);
KitImageHandle KitLoadImage(const char* path, int unused);
KitImageHandle KitCreateImage(int width, int height, int alpha);
int KitCaptureScreen(int x1, int y1, int x2, int y2, KitImageHandle image, int unused);
int KitDeleteHandle(int handle, int unused);
// face null: the kit's default (a Japanese sans-serif face).
KitFontHandle KitCreateFont(const char* face, int size, int thickness, int fontType, int charSet, int edgeSize,
                            int italic, int reuseHandle);
// Converts Shift-JIS (code page 932) text to UTF-8 for KitDrawText. Invalid
// or truncated bytes are skipped; out is always NUL-terminated (when
// outSize > 0). Returns the number of bytes written, without the NUL.
int KitShiftJisToUtf8(const char* sjis, char* out, int outSize);

// Sound
// 1 while the kit plays through a sound device, 0 when it runs silent (no
// device opened at KitStart: the sound operations still work, unheard) or
// is not running.
int KitHasSoundDevice();
KitSoundHandle KitLoadSound(const char* path, int voices, int unused);
int KitSetSoundLoopPoint(int ms, KitSoundHandle sound);
int KitSetSoundVolume(int volume, KitSoundHandle sound);
int KitSetSoundFrequency(int frequency, KitSoundHandle sound);
int KitPlaySound(KitSoundHandle sound, int playType, int restart);
int KitStopSound(KitSoundHandle sound);

// Keyboard and pads
int KitIsKeyDown(int key);
int KitGetPadCount();
int KitGetPadState(int pad);  // pad counted from 1
int KitGetPadRawState(int pad, KitPadRawState* state);

// Files. Paths are the game's: relative to the game's folder, with '\'
// separators; every name along the path is found regardless of letter case.
// The game's folder is the folder of the program.
FILE* KitOpenFile(const char* path, const char* mode);
int KitRemoveFile(const char* path);
// Writes an open file's buffered data out and waits until the disk holds it
// (before it replaces another, so that a power loss cannot leave it empty).
// Returns 0, or -1 when either step fails.
int KitSyncFile(FILE* file);
// Replaces `path` with `tempPath` in one step (both in the same folder), then
// flushes the folder so that the replacement itself is on the disk. Returns
// 0 once replaced, -1 when the rename fails.
int KitReplaceFile(const char* tempPath, const char* path);
// Deletes the regular files directly in `folder` whose names end in `suffix`
// (exactly, letter case included). Returns how many were deleted.
int KitRemoveFilesEndingIn(const char* folder, const char* suffix);
int KitMakeDirectory(const char* path);
int KitFileExists(const char* path);
// The path on this machine of a game path (the game's folder for null or an
// empty path), NUL-terminated in out (cut to outSize - 1 bytes). Returns its
// length.
int KitHostPath(const char* path, char* out, int outSize);
