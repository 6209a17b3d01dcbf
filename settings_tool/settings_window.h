// The settings dialog's window: GTK controls over SettingsDialog.
#pragma once

#include <gtk/gtk.h>

#include "settings_tool/dialog_window.h"
#include "settings_tool/settings_dialog.h"

namespace skarnel_config {

// The window's controls.
struct SettingsControls {
  GtkWidget* difficultyCombo;
  GtkWidget* screenModeRadios[2];  // window, full screen
  GtkWidget* directionRadios[2];   // normal, POV
  GtkWidget* frameRateRadios[2];   // 60 fps, 30 fps
  GtkWidget* effectsRadios[2];     // full, simplified
  GtkWidget* hitBoxRadios[3];      // while slow, always, never
  GtkWidget* effectsNote;
  GtkWidget* sliders[2];      // BGM, SE
  GtkWidget* levelLabels[2];  // BGM, SE
  GtkWidget* noReplayCheck;
  GtkWidget* showFpsCheck;
  GtkWidget* noBossDialogueCheck;
  GtkWidget* vsyncCheck;
  GtkWidget* noDamageFlashCheck;
  GtkWidget* loadAllCheck;
  GtkWidget* forbidTwoPlayerCheck;
  GtkWidget* listBoxes[ListBoxCount];  // each holds one row
  GtkWidget* listRows[ListBoxCount];
  GtkWidget* listLabels[ListBoxCount];
  GtkWidget* keyPrompt;
  GtkWidget* okButton;
  GtkWidget* cancelButton;
  GtkWidget* defaultsButton;
  GtkWidget* keyDefaultsButton;
  GtkWidget* sysMenu;
};

class SettingsWindow : public DialogWindow, public DialogView {
 public:
  SettingsWindow();
  ~SettingsWindow() override;

  // Opens the window as the tool's main window.
  void Open() { DialogWindow::Open("SkarnelConfig", nullptr); }
  int RunModal() { return DialogWindow::RunModal("SkarnelConfig", nullptr); }

  SettingsDialog dialog;
  SettingsControls controls;

  // DialogView.
  void PushMembers(const DialogMembers& members) override;
  void AppendDifficultyItem(const char* text) override;
  void SelectDifficultyItem(int index) override;
  int SelectedDifficultyItem() override;
  void SetSliderRange(int slider, int low, int high) override;
  void SetSliderPosition(int slider, int position) override;
  int SliderPosition(int slider) override;
  void EnableListBox(int list, bool enabled) override;
  void SetListBoxItem(int list, const char* text) override;
  void SelectListBoxItem(int list, bool selected) override;
  void FocusListBox(int list) override;
  void FocusOkButton() override;
  void ShowMessage(const char* text) override;
  void ShowAbout() override;
  void EndDialog(int result) override { DialogWindow::EndDialog(result); }
  void StartCaptureTimer() override;

 protected:
  void BuildControls(GtkBox* content) override;
  void OnInitDialog() override;
  void OnDialogEnded() override;

 private:
  using Handler = void (SettingsDialog::*)();
  // The handler a control's signal calls.
  struct Binding {
    SettingsWindow* window;
    Handler handler;
    int list;  // the list box of a focus binding
  };
  Binding* Bind(Handler handler, int list = -1);
  GtkWidget* AddRadio(GtkWidget* box, GtkWidget* groupOf, const char* text, Handler handler);
  GtkWidget* AddCheck(GtkWidget* box, const char* text, Handler handler);
  GtkWidget* AddListBox(int list);
  GtkWidget* BuildLeftColumn();
  GtkWidget* BuildRightColumn();
  GtkWidget* BuildKeyFrame();
  void StopCaptureTimer();

  static void OnToggled(GtkToggleButton* button, gpointer binding);
  static void OnRadioToggled(GtkToggleButton* button, gpointer binding);
  static void OnClicked(GtkButton* button, gpointer binding);
  static void OnComboChanged(GtkComboBox* combo, gpointer binding);
  static void OnSliderChanged(GtkRange* range, gpointer binding);
  static gboolean OnListFocusIn(GtkWidget* row, GdkEvent* event, gpointer binding);
  static gboolean OnListFocusOut(GtkWidget* row, GdkEvent* event, gpointer binding);
  static gboolean OnButtonPress(GtkWidget* widget, GdkEvent* event, gpointer self);
  static void OnAboutActivated(GtkMenuItem* item, gpointer self);
  static gboolean OnCaptureTick(gpointer self);

  static constexpr int MaxBindings = 64;
  Binding bindings[MaxBindings];
  int bindingCount;
  int comboItems;   // items of the difficulty combo box
  int pushing;      // > 0 while the window sets its own controls
  bool ended;       // no handler runs once the dialog has ended
  guint captureTimer;
};

}  // namespace skarnel_config
