// SkarnelConfig: edits the game's settings file and pad key files in one
// dialog. The files are data\config.dat, data\keycon1.dat and
// data\keycon2.dat in the folder of the program.
#include <SDL.h>
#include <gtk/gtk.h>

#include <cstdio>

#include "settings_tool/settings_window.h"
#include "settings_tool/tool_settings.h"

namespace {

class SettingsToolApp {
 public:
  // Runs the dialog, whose OK writes the settings, then pad 1's keys, then
  // pad 2's. Returns the program's exit status.
  int InitInstance(int argc, char** argv);
};

int SettingsToolApp::InitInstance(int argc, char** argv) {
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "SkarnelConfig: no display to open the dialog on\n");
    return 1;
  }
  // Pads only; Ctrl+C keeps ending the program.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_JOYSTICK) == 0) SDL_JoystickEventState(SDL_IGNORE);

  {
    // OK writes the three files before the dialog ends (and keeps it open
    // when a write fails); Cancel writes nothing.
    skarnel_config::SettingsWindow window;
    window.RunModal();
  }
  SDL_Quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  SettingsToolApp app;
  return app.InitInstance(argc, argv);
}
