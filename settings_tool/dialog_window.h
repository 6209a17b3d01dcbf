// A small dialog layer over GTK 3: a modal window that builds its controls,
// initialises them before it shows, and ends with a result.
#pragma once

#include <gtk/gtk.h>

namespace skarnel_config {

class DialogWindow {
 public:
  DialogWindow();
  virtual ~DialogWindow();
  DialogWindow(const DialogWindow&) = delete;
  DialogWindow& operator=(const DialogWindow&) = delete;

  // Builds the window and its controls, runs OnInitDialog and shows it.
  void Open(const char* title, GtkWindow* parent);
  // Open, then wait until the dialog ends. Returns its result: DialogOk, or
  // DialogCancel for Cancel, Escape and the close box.
  int RunModal(const char* title, GtkWindow* parent);
  // Ends the dialog with a result.
  void EndDialog(int result);
  // The result, 0 while the dialog is open.
  int Result() const { return result; }
  GtkWindow* Window() const { return GTK_WINDOW(window); }

 protected:
  // Adds the controls to the window's content area.
  virtual void BuildControls(GtkBox* content) = 0;
  virtual void OnInitDialog() {}
  // The dialog has ended (before RunModal returns).
  virtual void OnDialogEnded() {}
  // A modal message box with an OK button over this window.
  void MessageBox(const char* text);
  // Destroys the window; a derived class calls it first in its destructor,
  // so that no signal reaches it half destroyed.
  void DestroyWindow();

 private:
  static void OnResponse(GtkDialog* dialog, gint response, gpointer self);
  static gboolean OnDelete(GtkWidget* widget, GdkEvent* event, gpointer self);
  static void OnDestroy(GtkWidget* widget, gpointer self);
  GtkWidget* window;
  int result;
};

// The About box: the tool's icon, name and version, and an OK button.
void ShowAboutBox(GtkWindow* parent);

// The tool's icon, drawn at the size asked for.
GdkPixbuf* MakeToolIcon(int size);

}  // namespace skarnel_config
