// Full screen on an X session without a window manager.
//
// On X11, SDL's full screen is a request to the window manager
// (_NET_WM_STATE_FULLSCREEN). Where no window manager runs (a machine that
// runs the game alone from xinit, a cabinet, a bare X server), nobody answers
// it: the window keeps its 640x480 while SDL takes it for the whole screen,
// so the picture is drawn for a screen the window does not cover. There the
// kit places the window over its display itself. A running window manager
// that keeps the EWMH check window is left to do it, as it does.
//
// Xlib's names (None, Status, ...) clash with the kit's, hence a file of
// its own.
#include "kit/kit_internal.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace kit {

namespace {

bool badWindow = false;

int NoteBadWindow(Display*, XErrorEvent*) {
  badWindow = true;
  return 0;
}

// The window that a window property names, or 0.
Window WindowProperty(Display* display, Window window, Atom property) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  Window named = 0;
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &left, &data) ==
          Success &&
      type == XA_WINDOW && format == 32 && count == 1 && data) {
    named = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
  }
  if (data) XFree(data);
  return named;
}

// An EWMH window manager runs: the root names its check window, and that
// window (still there: a manager that died leaves the root's property
// behind) names itself.
bool WindowManagerRuns(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == 0) return false;
  const Window wm = WindowProperty(display, DefaultRootWindow(display), check);
  if (wm == 0) return false;
  XSync(display, False);
  badWindow = false;
  int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(NoteBadWindow);
  const Window self = WindowProperty(display, wm, check);
  XSync(display, False);
  XSetErrorHandler(previous);
  return !badWindow && self == wm;
}

}  // namespace

void CoverDisplayWhereNoWindowManagerRuns(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  if (WindowManagerRuns(display)) return;
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) return;
  // The server applies it at once; its ConfigureNotify tells SDL the
  // window's place and size, which from then on follow the real window.
  XMoveResizeWindow(display, info.info.x11.window, bounds.x, bounds.y, static_cast<unsigned>(bounds.w),
                    static_cast<unsigned>(bounds.h));
  XRaiseWindow(display, info.info.x11.window);
  XSync(display, False);
}

}  // namespace kit
