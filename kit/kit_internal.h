// Shared state of the kit's modules. Only the kit includes this header.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace kit {

// Life cycle: 0 before KitStart, 1 while running, 2 after KitEnd.
extern int lifeState;
inline bool Running() { return lifeState == 1; }

// Settings given before KitStart.
struct StartSettings {
  int waitForVSync = 1;
  int windowed = 0;
  int runWhileInactive = 1;
  std::string caption = "Skarnel";
  bool nullVideo = false;
  bool loopbackAudio = false;
};
extern StartSettings startSettings;

// Handles: one counter for every kind, from 1, never reused.
enum class HandleKind { None, Image, Sound, Font };
int NewHandle(HandleKind kind);
HandleKind KindOf(int handle);
void ForgetHandle(int handle);

// Video (kit_video.cpp)
bool VideoStart();
void VideoEnd();
void VideoHandleEvent(const SDL_Event& event);
bool VideoIsNull();
// In full screen on an X server where no window manager answers the
// full-screen request, places the window over its display (kit_window_x11.cpp).
void CoverDisplayWhereNoWindowManagerRuns(SDL_Window* window);
SDL_Renderer* Renderer();
bool DeleteImage(int handle);
// Draws a texture holding white premultiplied text, tinted with (r, g, b),
// at (x, y) with its size, in the current blend mode and brightness.
void DrawTintedTexture(SDL_Texture* texture, int x, int y, int w, int h, uint8_t r, uint8_t g, uint8_t b);

// Text (kit_text.cpp)
bool TextStart();
void TextEnd();
bool DeleteFont(int handle);

// Sound (kit_sound.cpp)
bool SoundStart();
void SoundEnd();
bool DeleteSound(int handle);

// Input (kit_input.cpp)
bool InputStart();
void InputEnd();
void InputHandleEvent(const SDL_Event& event);

// Clock (kit_core.cpp)
uint32_t NowMilliseconds();

// Files (kit_files.cpp): the host path of a game path. For reading, every
// name is matched regardless of case; for writing, existing folders and
// files are matched the same way and a missing last name is kept as given.
std::string HostPath(const char* gamePath);
std::string BaseDir();
// Opens a host file with an fopen mode ("r", "rb", "w", "a+" ...): regular
// files only, opened without blocking, so that a named pipe, a folder or a
// device in place of a data file behaves as a missing file. A "w" mode
// empties the file only once it is known to be a regular one.
FILE* OpenRegularFile(const std::string& hostPath, const char* mode);
// Tells the test hook about a load of a data file (KitTestSetLoadHook).
void NoteLoad(const char* gamePath);
// Gives the memory that loads since the last call freed back to the system
// (decoded files pass through the heap on their way to textures and sound
// buffers, and the allocator keeps what they left). Called once a frame.
void ReturnLoadingMemory();

}  // namespace kit

namespace kit {
// True while the manual test clock replaces the real one.
bool ManualClock();
// Seconds of the high-resolution counter.
double RealSeconds();
// Seconds of the clock of the kit's waits (the high-resolution counter
// unless a test replaces it).
double WaitClockSeconds();
// Waits until WaitClockSeconds() reaches `when`: asleep for the bulk of the
// wait, then finishing on the clock. answerWindowSystem: drain the window
// system's events between sleeps.
void WaitUntil(double when, bool answerWindowSystem);
}  // namespace kit
