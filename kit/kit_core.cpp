// Start-up, shutdown, handles, the message pump and the clock.
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/kit_test.h"

#include <SDL.h>
#include <sys/prctl.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace kit {

int lifeState = 0;
StartSettings startSettings;

namespace {
std::vector<HandleKind> handleKinds(1, HandleKind::None);  // index = handle
bool quitReceived = false;
bool windowActive = true;
bool manualClock = false;
uint32_t manualMs = 0;
bool videoUp = false, textUp = false, soundUp = false, inputUp = false;

// The precise wait sleeps until a margin before the end, then finishes on
// the clock. The margin follows how late the system's sleeps wake: the
// kLateRank-th latest of the last kLateHistory sleeps (plus a little),
// within these bounds, so that the occasional long delay of a busy machine
// (which makes its own frame a little late, while the schedule of the
// frames holds) does not turn every later wait into a spin.
constexpr double kMinMargin = 0.0002;
constexpr double kMaxMargin = 0.002;
constexpr double kMarginPad = 0.0001;
constexpr int kLateHistory = 32;
constexpr int kLateRank = 4;
// Longest single sleep: a long wait answers the window system this often.
constexpr double kMaxNap = 0.010;
constexpr double kFirstMargin = 0.001;
double sleepMargin = kFirstMargin;
double lateness[kLateHistory] = {};
int latenessNext = 0;
double (*testWaitNow)() = nullptr;
void (*testWaitSleep)(double) = nullptr;
KitTestWaitStats waitStats{};

void SystemSleep(double seconds) {
  timespec ts;
  ts.tv_sec = static_cast<time_t>(seconds);
  ts.tv_nsec = static_cast<long>((seconds - static_cast<double>(ts.tv_sec)) * 1e9);
  nanosleep(&ts, nullptr);  // a signal ends it early: the caller sleeps again
}

double ThreadCpuSeconds() {
  timespec ts;
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) != 0) return 0;
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Notes how late a sleep woke and sets the margin from the history.
void NoteLateness(double late) {
  lateness[latenessNext] = late;
  latenessNext = (latenessNext + 1) % kLateHistory;
  double latest[kLateRank] = {};  // the latest ones, latest first
  for (double l : lateness) {
    for (int i = 0; i < kLateRank; ++i) {
      if (l <= latest[i]) continue;
      for (int j = kLateRank - 1; j > i; --j) latest[j] = latest[j - 1];
      latest[i] = l;
      break;
    }
  }
  sleepMargin = std::clamp(latest[kLateRank - 1] + kMarginPad, kMinMargin, kMaxMargin);
}

void ResetLateness() {
  for (double& l : lateness) l = kFirstMargin;
  sleepMargin = kFirstMargin;
}

// The key of the data archives, as the game gave it.
std::string archiveKey;
bool archiveKeySet = false;

// Why the last KitStart failed, empty when it did not.
char startFailure[512] = "";
constexpr const char* kNoDisplay = "no display found; set DISPLAY or run it in a desktop session";

int FailStart(const char* what, const char* reason) {
  if (reason && *reason)
    std::snprintf(startFailure, sizeof startFailure, "%s: %s", what, reason);
  else
    std::snprintf(startFailure, sizeof startFailure, "%s", what);
  return -1;
}

bool Named(const char* value) { return value && *value; }

// SDL_VIDEODRIVER (or its hint) names the driver to use: it is used as named.
bool VideoDriverNamed() { return Named(SDL_GetHint(SDL_HINT_VIDEODRIVER)); }

// An X11 or Wayland display to open the window on.
bool DisplayNamed() { return Named(SDL_getenv("DISPLAY")) || Named(SDL_getenv("WAYLAND_DISPLAY")); }

// Why no window opens on a display: none is named, or the ones named did not
// answer (then they are named, as set).
std::string NoDisplay() {
  std::string named;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = SDL_getenv(variable);
    if (Named(value)) named += (named.empty() ? " at " : " or ") + std::string(variable) + "=" + value;
  }
  if (named.empty()) return kNoDisplay;
  return "no display found" + named + "; set DISPLAY to a running display or run it in a desktop session";
}

// libwayland finds a compositor through WAYLAND_SOCKET, an absolute
// WAYLAND_DISPLAY or the folder XDG_RUNTIME_DIR (absolute); with none of
// them (under sudo, in containers) SDL's try of its Wayland driver only
// prints libwayland's complaint about XDG_RUNTIME_DIR.
bool WaylandReachable() {
  if (Named(SDL_getenv("WAYLAND_SOCKET"))) return true;
  const char* display = SDL_getenv("WAYLAND_DISPLAY");
  const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
  return (display && display[0] == '/') || (runtime && runtime[0] == '/');
}

// SDL tries its video drivers in its own order, but the Wayland one.
void SkipWaylandDriver() {
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    if (!name || std::strcmp(name, "wayland") == 0) continue;
    if (!drivers.empty()) drivers += ',';
    drivers += name;
  }
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
}

// The drivers SDL falls back to when no display answers show nothing.
bool ShowsOnScreen(const char* driver) {
  return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}
}  // namespace

int NewHandle(HandleKind kind) {
  handleKinds.push_back(kind);
  return static_cast<int>(handleKinds.size() - 1);
}

HandleKind KindOf(int handle) {
  if (handle <= 0 || static_cast<size_t>(handle) >= handleKinds.size()) return HandleKind::None;
  return handleKinds[static_cast<size_t>(handle)];
}

void ForgetHandle(int handle) {
  if (KindOf(handle) != HandleKind::None) handleKinds[static_cast<size_t>(handle)] = HandleKind::None;
}

bool ManualClock() { return manualClock; }

double RealSeconds() {
  static const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  return static_cast<double>(SDL_GetPerformanceCounter()) / freq;
}

static void DrainEvents();

double WaitClockSeconds() { return testWaitNow ? testWaitNow() : RealSeconds(); }

void WaitUntil(double when, bool answerWindowSystem) {
  const double cpuStart = ThreadCpuSeconds();
  double now = WaitClockSeconds();
  const double start = now;
  while (when - now > sleepMargin) {
    const double nap = std::min(when - now - sleepMargin, kMaxNap);
    (testWaitSleep ? testWaitSleep : SystemSleep)(nap);
    const double woke = WaitClockSeconds();
    NoteLateness(woke - now - nap);
    now = woke;
    if (answerWindowSystem && lifeState == 1) {
      DrainEvents();
      now = WaitClockSeconds();
    }
  }
  const double finishStart = now;
  while (now < when) {
    CpuRelax();
    now = WaitClockSeconds();
  }
  ++waitStats.waits;
  waitStats.waitedSeconds += now - start;
  waitStats.finishSeconds += now - finishStart;
  waitStats.cpuSeconds += ThreadCpuSeconds() - cpuStart;
}

uint32_t NowMilliseconds() {
  if (manualClock) return manualMs;
  return static_cast<uint32_t>(SDL_GetTicks64());
}

// Handles one event of the window system.
static void DispatchEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quitReceived = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) windowActive = true;
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) windowActive = false;
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) quitReceived = true;
      break;
    default:
      break;
  }
  if (videoUp) VideoHandleEvent(event);
  if (inputUp) InputHandleEvent(event);
}

static void DrainEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) DispatchEvent(event);
}

}  // namespace kit

using namespace kit;

int KitSetWaitForVSync(int flag) {
  if (lifeState == 1) return -1;
  startSettings.waitForVSync = flag ? 1 : 0;
  return 0;
}

int KitSetWindowCaption(const char* caption) {
  if (!caption) return -1;
  startSettings.caption = caption;
  return 0;
}

int KitSetWindowed(int flag) {
  if (lifeState == 1) return -1;
  startSettings.windowed = flag ? 1 : 0;
  return 0;
}

int KitStart() {
  startFailure[0] = '\0';
  if (lifeState == 1) return FailStart("the kit is already running", nullptr);
  Uint32 flags = SDL_INIT_EVENTS | SDL_INIT_TIMER | SDL_INIT_JOYSTICK;
  const bool driverNamed = VideoDriverNamed();
  bool waylandSkipped = false;
  if (!startSettings.nullVideo) {
    if (!driverNamed && !DisplayNamed()) return FailStart(kNoDisplay, nullptr);
    if (!driverNamed && !WaylandReachable()) {
      if (!Named(SDL_getenv("DISPLAY"))) return FailStart(NoDisplay().c_str(), nullptr);
      SkipWaylandDriver();
      waylandSkipped = true;
    }
    flags |= SDL_INIT_VIDEO;
  }
  // Pads are read whatever window has the focus; an inactive game stands
  // still in the pump anyway.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  const int initialised = SDL_Init(flags);
  if (waylandSkipped) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (initialised != 0) {
    FailStart(driverNamed ? "the video driver did not start" : NoDisplay().c_str(), SDL_GetError());
    SDL_Quit();
    return -1;
  }
  if (!startSettings.nullVideo && !driverNamed && !ShowsOnScreen(SDL_GetCurrentVideoDriver())) {
    // A display was named but none answered, and SDL fell back to a driver
    // that shows nothing.
    SDL_Quit();
    return FailStart(NoDisplay().c_str(), nullptr);
  }
  quitReceived = false;
  windowActive = true;
  // The waits' sleeps wake when asked, not up to 50 us later.
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  ResetLateness();
  videoUp = VideoStart();
  if (!videoUp) {
    FailStart("the window did not open", SDL_GetError());
    SDL_Quit();
    return -1;
  }
  textUp = TextStart();
  soundUp = SoundStart();  // without a sound device the kit runs silent
  inputUp = InputStart();
  lifeState = 1;
  return 0;
}

const char* KitStartFailure() { return startFailure; }

int KitEnd() {
  if (lifeState != 1) return -1;
  if (inputUp) InputEnd();
  if (soundUp) SoundEnd();
  if (textUp) TextEnd();
  if (videoUp) VideoEnd();
  inputUp = soundUp = textUp = videoUp = false;
  for (auto& kind : handleKinds) kind = HandleKind::None;
  SDL_Quit();
  lifeState = 2;
  return 0;
}

int KitDeleteHandle(int handle, int) {
  if (lifeState != 1) return -1;
  bool done = false;
  switch (KindOf(handle)) {
    case HandleKind::Image: done = DeleteImage(handle); break;
    case HandleKind::Sound: done = DeleteSound(handle); break;
    case HandleKind::Font: done = DeleteFont(handle); break;
    case HandleKind::None: return -1;
  }
  ForgetHandle(handle);
  return done ? 0 : -1;
}

int KitSetArchiveKey(const char* key) {
  // No data archive is read: the key is only kept.
  if (!key) return -1;
  archiveKey = key;
  archiveKeySet = true;
  return 0;
}

const char* KitTestArchiveKey() { return archiveKeySet ? archiveKey.c_str() : nullptr; }

int KitSetImageCreationFlag(int flag) { return 0; }

int KitSetScreenMode(int width, int height, int colourBits, int refreshRate) {
  // The screen is always 640x480 in 32-bit colour at 60 Hz.
  return (width == 640 && height == 480) ? 0 : -1;
}

int KitSetRunWhileInactive(int flag) {
  startSettings.runWhileInactive = flag ? 1 : 0;
  return 0;
}

int KitPumpMessages() {
  if (lifeState != 1) return -1;
  DrainEvents();
  // An inactive window holds the program here until it is active again.
  while (!startSettings.runWhileInactive && !windowActive && !quitReceived && lifeState == 1) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, 100)) DispatchEvent(event);
  }
  if (lifeState != 1) return -1;
  return quitReceived ? -1 : 0;
}

int KitGetMilliseconds(int) {
  if (lifeState != 1) return -1;
  return static_cast<int>(NowMilliseconds() & 0x7fffffffu);
}

int KitWaitMilliseconds(int ms) {
  if (ms <= 0) return 0;
  if (manualClock) {
    manualMs += static_cast<uint32_t>(ms);
    return 0;
  }
  WaitUntil(WaitClockSeconds() + ms / 1000.0, true);
  return 0;
}

// Test seams of the clock and the window system.
void KitTestUseManualClock(int on) { manualClock = on != 0; }
void KitTestSetClock(uint32_t ms) { manualMs = ms; }
void KitTestAdvanceClock(uint32_t ms) { manualMs += ms; }

void KitTestSetWaitClock(double (*now)(), void (*sleep)(double)) {
  testWaitNow = now && sleep ? now : nullptr;
  testWaitSleep = now && sleep ? sleep : nullptr;
  ResetLateness();
}

void KitTestTakeWaitStats(KitTestWaitStats* stats) {
  if (stats) *stats = waitStats;
  waitStats = KitTestWaitStats{};
}
void KitTestSetNullVideo(int on) { startSettings.nullVideo = on != 0; }
void KitTestUseLoopbackAudio(int on) { startSettings.loopbackAudio = on != 0; }

void KitTestRequestQuit() {
  if (lifeState != 1) return;
  SDL_Event event;
  std::memset(&event, 0, sizeof event);
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}
