/*
 * Implements the dialog layer: Open builds a GTK dialog and ties its response, delete-event and
 * destroy signals to static handlers that reach the DialogWindow through the user-data pointer. It
 * then lets the derived class build and initialise its controls before showing the window. Every
 * ending, including the close box through OnDelete and EndDialog, arrives as a response, and
 * OnResponse keeps only the first one. RunModal blocks in gtk_dialog_run until that response, but
 * the window lives on until DestroyWindow or the destructor. The file also builds the About box
 * and draws the tool's icon with cairo.
 */
#include "settings_tool/dialog_window.h"

#include "settings_tool/settings_dialog.h"

namespace skarnel_config {

namespace {

// Title of each message box and first word of the About box's name line.
const char* const ToolName = "SkarnelConfig";
const char* const ToolVersion = "Version 1.0";

// Lets a message or About box remove itself on its one response, so no caller has to keep or wait
// for it.
void DestroyOnResponse(GtkDialog* dialog, gint, gpointer) { gtk_widget_destroy(GTK_WIDGET(dialog)); }

}  // namespace

DialogWindow::DialogWindow() : window(nullptr), result(0) {}

DialogWindow::~DialogWindow() { DestroyWindow(); }

// The member is cleared before the destroy so that OnDestroy and any handler run during
// destruction already see no window.
void DialogWindow::DestroyWindow() {
  if (!window) return;
  GtkWidget* w = window;
  window = nullptr;
  gtk_widget_destroy(w);
}

void DialogWindow::Open(const char* title, GtkWindow* parent) {
  // A second Open on a live window does nothing and keeps the current result.
  if (window) return;
  result = 0;
  window = gtk_dialog_new();
  gtk_window_set_title(GTK_WINDOW(window), title);
  gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
  gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
  if (parent) {
    gtk_window_set_transient_for(GTK_WINDOW(window), parent);
    gtk_window_set_modal(GTK_WINDOW(window), TRUE);
  }
  // `this` is the user data, so the object must outlive the window or destroy it first, as the
  // destructor does.
  g_signal_connect(window, "response", G_CALLBACK(OnResponse), this);
  g_signal_connect(window, "delete-event", G_CALLBACK(OnDelete), this);
  g_signal_connect(window, "destroy", G_CALLBACK(OnDestroy), this);
  GtkBox* content = GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(window)));
  BuildControls(content);
  OnInitDialog();
  gtk_widget_show_all(window);
}

int DialogWindow::RunModal(const char* title, GtkWindow* parent) {
  Open(title, parent);
  // A result already set, for example by EndDialog inside OnInitDialog, skips the wait; otherwise
  // gtk_dialog_run returns when OnResponse has run.
  if (result == 0) gtk_dialog_run(GTK_DIALOG(window));
  return result;
}

void DialogWindow::EndDialog(int dialogResult) {
  // Only the first ending counts. Any value other than DialogOk maps to Cancel.
  if (!window || result != 0) return;
  gtk_dialog_response(GTK_DIALOG(window), dialogResult == DialogOk ? GTK_RESPONSE_OK : GTK_RESPONSE_CANCEL);
}

void DialogWindow::OnResponse(GtkDialog*, gint response, gpointer self) {
  auto* dialog = static_cast<DialogWindow*>(self);
  // Later responses after the first are ignored, so OnDialogEnded runs once per Open.
  if (dialog->result != 0) return;
  dialog->result = response == GTK_RESPONSE_OK ? DialogOk : DialogCancel;
  dialog->OnDialogEnded();
}

// The close box ends the dialog as Cancel does; the window stays until its
// owner destroys it.
gboolean DialogWindow::OnDelete(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<DialogWindow*>(self)->EndDialog(DialogCancel);
  // TRUE stops GTK's default handler from destroying the window.
  return TRUE;
}

// Keeps the member from pointing at a destroyed widget when GTK destroys the window itself.
void DialogWindow::OnDestroy(GtkWidget*, gpointer self) { static_cast<DialogWindow*>(self)->window = nullptr; }

void DialogWindow::MessageBox(const char* text) {
  // Returns at once; the box is not run, and it destroys itself when OK is pressed.
  if (!window) return;
  GtkWidget* box = gtk_message_dialog_new(GTK_WINDOW(window), static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                          GTK_MESSAGE_WARNING, GTK_BUTTONS_OK, "%s", text);
  gtk_window_set_title(GTK_WINDOW(box), ToolName);
  g_signal_connect(box, "response", G_CALLBACK(DestroyOnResponse), nullptr);
  gtk_widget_show_all(box);
}

void ShowAboutBox(GtkWindow* parent) {
  GtkWidget* box = gtk_dialog_new_with_buttons("バージョン情報 SkarnelConfig", parent,
                                               static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL |
                                                                           GTK_DIALOG_DESTROY_WITH_PARENT),
                                               "OK", GTK_RESPONSE_OK, nullptr);
  gtk_window_set_resizable(GTK_WINDOW(box), FALSE);
  GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
  gtk_container_set_border_width(GTK_CONTAINER(row), 12);
  // The image keeps its own reference, so the caller's one is dropped at once.
  GdkPixbuf* icon = MakeToolIcon(32);
  gtk_box_pack_start(GTK_BOX(row), gtk_image_new_from_pixbuf(icon), FALSE, FALSE, 0);
  g_object_unref(icon);
  GtkWidget* text = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
  // Holds "SkarnelConfig Version 1.0" (25 characters); g_snprintf truncates anything longer than
  // 63.
  char nameAndVersion[64];
  g_snprintf(nameAndVersion, sizeof nameAndVersion, "%s %s", ToolName, ToolVersion);
  GtkWidget* name = gtk_label_new(nameAndVersion);
  gtk_label_set_xalign(GTK_LABEL(name), 0.0f);
  gtk_box_pack_start(GTK_BOX(text), name, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(row), text, TRUE, TRUE, 0);
  gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(box))), row, TRUE, TRUE, 0);
  g_signal_connect(box, "response", G_CALLBACK(DestroyOnResponse), nullptr);
  gtk_widget_show_all(box);
}

// Returns a new pixbuf that the caller must unref.
GdkPixbuf* MakeToolIcon(int size) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  const double s = size;
  // A dark blue tile with a light pad outline and two buttons.
  cairo_set_source_rgb(cr, 0.10, 0.16, 0.36);
  cairo_rectangle(cr, 0, 0, s, s);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.85, 0.88, 0.95);
  cairo_set_line_width(cr, s / 16);
  cairo_rectangle(cr, s * 0.12, s * 0.30, s * 0.76, s * 0.40);
  cairo_stroke(cr);
  // These two bars cross at (0.31, 0.50) of the tile: 0.22 to 0.40 wide by 0.46 to 0.54 high, then
  // 0.27 to 0.35 wide by 0.41 to 0.59 high.
  cairo_rectangle(cr, s * 0.22, s * 0.46, s * 0.18, s * 0.08);
  cairo_fill(cr);
  cairo_rectangle(cr, s * 0.27, s * 0.41, s * 0.08, s * 0.18);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.95, 0.45, 0.25);
  cairo_arc(cr, s * 0.62, s * 0.50, s * 0.06, 0, 6.2832);
  cairo_fill(cr);
  cairo_arc(cr, s * 0.76, s * 0.50, s * 0.06, 0, 6.2832);
  cairo_fill(cr);
  cairo_destroy(cr);
  GdkPixbuf* pixbuf = gdk_pixbuf_get_from_surface(surface, 0, 0, size, size);
  cairo_surface_destroy(surface);
  return pixbuf;
}

}  // namespace skarnel_config
