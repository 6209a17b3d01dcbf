// The GTK window of the settings dialog: built from the files, driven through
// its widgets, closed. Runs on a private X server (Xvfb) when one can be
// started, else on $DISPLAY, else is skipped.
#include <SDL.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "settings_tool/settings_window.h"
#include "tests/support/private_x_server.h"
#include "tool_fixture.h"

namespace cfg = skarnel_config;

// GTK, its fonts and its type system keep caches for the life of the process;
// the leak checker of sanitizer builds is told so.
extern "C" const char* __lsan_default_suppressions() {
  // LeakSanitizer reads this list, one "leak:" pattern per line, each matching a library named in
  // a leak's stack.
  return "leak:libgtk-3\nleak:libgdk-3\nleak:libgdk_pixbuf\nleak:libgio-2\nleak:libgobject-2\n"
         "leak:libglib-2\nleak:libpango\nleak:libharfbuzz\nleak:libcairo\nleak:libfreetype\n"
         "leak:libfontconfig\nleak:libatk\n";
}

namespace {

// Starts Xvfb on a free display for the rest of the test program and points
// DISPLAY at it.
bool StartPrivateXServer() {
  // Being static, the server starts once and lives until the test program exits. An empty name
  // means it could not be started.
  static PrivateXServer server(1024, 768);
  if (server.Name().empty()) return false;
  setenv("DISPLAY", server.Name().c_str(), 1);
  // Forces GTK onto the X server set in DISPLAY, rather than any other backend it might choose.
  setenv("GDK_BACKEND", "x11", 1);
  return true;
}

bool DisplayReady() {
  static const bool ready = [] {
    // The lambda runs once. These two settings keep GTK from using the session's accessibility bus
    // and stored desktop settings.
    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
    // Falls back to an existing DISPLAY. Only when neither is available is the display reported as
    // not ready.
    if (!StartPrivateXServer() && !std::getenv("DISPLAY")) return false;
    // gtk_init_check returns FALSE when no display opens, instead of ending the process.
    return gtk_init_check(nullptr, nullptr) != FALSE;
  }();
  return ready;
}

// Handles pending events without blocking, so that shown, clicked or closed windows reach their
// final state before they are checked.
void Pump() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

bool Active(GtkWidget* toggle) { return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(toggle)); }
std::string Text(GtkWidget* label) { return gtk_label_get_text(GTK_LABEL(label)); }

int ShownMessageBoxes() {
  int n = 0;
  GList* windows = gtk_window_list_toplevels();
  for (GList* w = windows; w; w = w->next) {
    if (GTK_IS_MESSAGE_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data))) ++n;
  }
  // Only the list is freed. The windows in it stay owned by GTK.
  g_list_free(windows);
  return n;
}

class WindowTest : public ToolFolderTest {
 protected:
  void SetUp() override {
    // Skipping here also keeps the fixture from making its folder.
    if (!DisplayReady()) GTEST_SKIP() << "no X display";
    ToolFolderTest::SetUp();
  }
};

TEST_F(WindowTest, BuildsFromTheFilesAndEndsWithOkOnlyWithoutDuplicates) {
  WriteFile("data/config.dat", ConfigText("1 0 0 0 0 0 1 0 0 0 1 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0",
                                          "2 4 3 0 0 0", "50 90"));
  WriteFile("data/keycon1.dat", "9 8 7 6 5");
  cfg::SettingsWindow window;
  window.Open();
  Pump();
  const cfg::SettingsControls& c = window.controls;

  EXPECT_STREQ(gtk_window_get_title(window.Window()), "SkarnelConfig");
  EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(c.difficultyCombo)), 3) << "VERY HARD";
  EXPECT_TRUE(Active(c.screenModeRadios[0]));
  EXPECT_TRUE(Active(c.showFpsCheck) == false && Active(c.noReplayCheck) == false);
  // Opening moves each volume to its slider step. The BGM volume of 90 becomes step 3, stored as
  // 88, and the SE volume of 50 becomes step 1, stored as 40.
  EXPECT_EQ(gtk_range_get_value(GTK_RANGE(c.sliders[cfg::BgmSlider])), 3);
  EXPECT_EQ(gtk_range_get_value(GTK_RANGE(c.sliders[cfg::SeSlider])), 1);
  EXPECT_EQ(Text(c.levelLabels[cfg::BgmSlider]), "3");
  EXPECT_EQ(cfg::config.bgmVolume, 88);
  EXPECT_EQ(cfg::config.seVolume, 40);
  EXPECT_EQ(Text(c.listLabels[cfg::PadList(0, 0)]), "9");
  EXPECT_EQ(Text(c.listLabels[cfg::KeyboardListFirst + 4]), "ｽﾍﾟｰｽ");
  // With no game pad connected, every list box starts insensitive, the keyboard lists included.
  for (int list = 0; list < cfg::ListBoxCount; ++list) EXPECT_FALSE(gtk_widget_get_sensitive(c.listBoxes[list]));
  EXPECT_EQ(Text(c.keyPrompt), "");

  // Clicks go to the values at once.
  gtk_button_clicked(GTK_BUTTON(c.showFpsCheck));
  EXPECT_EQ(cfg::config.showFps, 1);
  EXPECT_TRUE(Active(c.showFpsCheck));
  gtk_button_clicked(GTK_BUTTON(c.hitBoxRadios[2]));
  EXPECT_EQ(cfg::config.hitBoxDisplay, Never);
  gtk_button_clicked(GTK_BUTTON(c.effectsRadios[1]));
  EXPECT_EQ(cfg::config.simplifiedEffects, 1);
  EXPECT_EQ(Text(c.effectsNote), cfg::SimpleEffectsNote);
  gtk_range_set_value(GTK_RANGE(c.sliders[cfg::SeSlider]), 4);
  EXPECT_EQ(cfg::config.seVolume, 100);
  EXPECT_EQ(Text(c.levelLabels[cfg::SeSlider]), "4");
  gtk_combo_box_set_active(GTK_COMBO_BOX(c.difficultyCombo), 0);
  // The sum is 1 only when Easy is set and Very Hard is cleared.
  EXPECT_EQ(cfg::config.easyFlag + cfg::config.veryHardFlag * 10, 1);

  // Restoring the defaults resets the controls to Hard, the second screen mode, the first
  // direction and vsync off, but leaves the keys alone.
  gtk_button_clicked(GTK_BUTTON(c.defaultsButton));
  EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(c.difficultyCombo)), 2);
  EXPECT_EQ(cfg::config.easyFlag, 0);
  EXPECT_EQ(gtk_range_get_value(GTK_RANGE(c.sliders[cfg::SeSlider])), 3);
  EXPECT_TRUE(Active(c.screenModeRadios[1]));
  EXPECT_TRUE(Active(c.directionRadios[0]));
  EXPECT_FALSE(Active(c.vsyncCheck));
  EXPECT_EQ(Text(c.listLabels[cfg::PadList(0, 0)]), "9") << "keys are kept";

  // A repeated button on pad 1 makes OK show one message box and leaves the result unset.
  cfg::keyConfig[1][3] = cfg::keyConfig[1][4];
  gtk_button_clicked(GTK_BUTTON(c.okButton));
  Pump();
  EXPECT_EQ(ShownMessageBoxes(), 1);
  EXPECT_EQ(window.Result(), 0);

  // Resetting the keys removes the repeated button, so the next OK ends the dialog.
  gtk_button_clicked(GTK_BUTTON(c.keyDefaultsButton));
  EXPECT_EQ(Text(c.listLabels[cfg::PadList(0, 0)]), "0");
  gtk_button_clicked(GTK_BUTTON(c.okButton));
  EXPECT_EQ(window.Result(), cfg::DialogOk);
}

TEST_F(WindowTest, CancelAndTheCloseBoxEndWithCancel) {
  {
    cfg::SettingsWindow window;
    window.Open();
    Pump();
    gtk_button_clicked(GTK_BUTTON(window.controls.cancelButton));
    EXPECT_EQ(window.Result(), cfg::DialogCancel);
  }
  {
    cfg::SettingsWindow window;
    window.Open();
    Pump();
    gtk_window_close(window.Window());
    // Closing is delivered as an event, so the pump is needed before the result is read.
    Pump();
    EXPECT_EQ(window.Result(), cfg::DialogCancel);
  }
  Pump();
}

TEST_F(WindowTest, FocusOnAPadListCapturesAPressedButton) {
  // SDL is kept from installing its own signal handlers. Joystick events are ignored, so the
  // button state is polled rather than queued.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  ASSERT_EQ(SDL_Init(SDL_INIT_JOYSTICK), 0);
  SDL_JoystickEventState(SDL_IGNORE);
  // A real pad would change which index the virtual pad gets and which lists are enabled.
  if (SDL_NumJoysticks() != 0) {
    SDL_Quit();
    GTEST_SKIP() << "a real game pad is connected";
  }
  // The virtual pad is a game controller with 2 axes, 10 buttons and no hats.
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 10, 0);
  SDL_Joystick* pad = SDL_JoystickOpen(index);
  ASSERT_NE(pad, nullptr);
  {
    cfg::SettingsWindow window;
    window.Open();
    Pump();
    const cfg::SettingsControls& c = window.controls;
    // With one pad connected, only pad 0's list is enabled.
    EXPECT_TRUE(gtk_widget_get_sensitive(c.listBoxes[cfg::PadList(0, 0)]));
    EXPECT_FALSE(gtk_widget_get_sensitive(c.listBoxes[cfg::PadList(1, 0)]));

    GtkWidget* row = c.listRows[cfg::PadList(0, 0)];
    // A focus-in event is sent straight to the row, and it runs the row's focus handler.
    // gdk_event_free drops the window reference taken for it.
    GdkEvent* focus = gdk_event_new(GDK_FOCUS_CHANGE);
    focus->focus_change.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(row)));
    focus->focus_change.in = TRUE;
    gtk_widget_send_focus_change(row, focus);
    gdk_event_free(focus);
    EXPECT_EQ(window.dialog.RunningCaptures(), 1);
    EXPECT_EQ(Text(c.keyPrompt), cfg::KeyPromptText);
    EXPECT_TRUE(gtk_list_box_row_is_selected(GTK_LIST_BOX_ROW(row)));

    SDL_JoystickSetVirtualButton(pad, 6, SDL_PRESSED);
    // The loop waits at most 200 times 5 ms, about one second. Each pump gives the capture timer a
    // chance to run and read button 6.
    for (int i = 0; i < 200 && cfg::keyConfig[0][0] != 6; ++i) {
      g_usleep(5000);
      Pump();
    }
    EXPECT_EQ(cfg::keyConfig[0][0], 6);
    EXPECT_EQ(Text(c.listLabels[cfg::PadList(0, 0)]), "6");
    // Once the button is captured, the row is deselected and the new key shows in its label.
    EXPECT_FALSE(gtk_list_box_row_is_selected(GTK_LIST_BOX_ROW(row)));
    gtk_button_clicked(GTK_BUTTON(c.cancelButton));
    EXPECT_EQ(window.dialog.RunningCaptures(), 0) << "the dialog's end stops the captures";
  }
  Pump();
  // The window is destroyed and pumped before the pad is closed and detached, and SDL is shut down
  // last.
  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(index);
  SDL_Quit();
}

}  // namespace
