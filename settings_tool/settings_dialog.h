// The settings dialog's behaviour, apart from any widget toolkit: the values
// it exchanges with its controls, its handlers and the pad key captures. The
// controls are reached through a DialogView; the GTK window implements it,
// and tests use a recording one.
#pragma once

#include "settings_tool/pad_capture.h"
#include "settings_tool/tool_settings.h"

namespace skarnel_config {

// The volume of each slider position 0..4.
constexpr int VolumeSteps[5] = {0, 40, 68, 88, 100};
constexpr int SliderPositionCount = 5;

enum Slider : int { BgmSlider = 0, SeSlider = 1 };

// The list boxes: the ten pad lists (pad x 5 + ControlAction), then the five
// keyboard lists, which are never enabled.
constexpr int PadListCount = PadCount * ControlActionCount;
constexpr int KeyboardListFirst = PadListCount;
constexpr int ListBoxCount = PadListCount + ControlActionCount;
constexpr int PadList(int pad, int action) { return pad * ControlActionCount + action; }

enum DialogResult : int { DialogOk = 1, DialogCancel = 2 };

// The system-menu command of the About box.
constexpr int AboutCommandId = 16;

// Texts of the dialog.
extern const char* const FullEffectsNote;
extern const char* const SimpleEffectsNote;
extern const char* const KeyPromptText;
extern const char* const DuplicatePad1Message;
extern const char* const DuplicatePad2Message;
extern const char* const DuplicateBothMessage;
// The first line of the message of a failed save, above one line per file.
extern const char* const SaveFailedMessage;
extern const char* const KeyboardKeyTexts[ControlActionCount];
extern const char* const DifficultyItemTexts[5];

// The values exchanged with the controls. The handlers only ever copy them to
// the controls, never back, so every handler sets them itself first.
struct DialogMembers {
  const char* bgmLevelText;  // BGM slider position, "0".."4"
  const char* seLevelText;   // SE slider position, "0".."4"
  const char* effectsNote;   // note under the screen-effects radios
  int effectsRadio;          // 0 full, 1 simplified
  int screenModeRadio;       // 0 window, 1 full screen
  int directionRadio;        // 0 normal, 1 POV
  int frameRateRadio;        // 0 60 fps, 1 30 fps
  int hitBoxRadio;           // 0 while slow, 1 always, 2 never
  int noReplayCheck;
  int showFpsCheck;
  int noBossDialogueCheck;
  int vsyncCheck;
  int noDamageFlashCheck;
  int loadAllCheck;
  int forbidTwoPlayerCheck;
  const char* keyPrompt;  // shown while a key capture runs
};

// What the dialog's logic does to its controls.
class DialogView {
 public:
  virtual ~DialogView() = default;
  // Copies the members to their controls.
  virtual void PushMembers(const DialogMembers& members) = 0;
  // The difficulty combo box starts with "EASY", "NORMAL", "HARD".
  virtual void AppendDifficultyItem(const char* text) = 0;
  // Selects an item; an index that is not an item leaves no selection.
  virtual void SelectDifficultyItem(int index) = 0;
  // The selected item, -1 for none.
  virtual int SelectedDifficultyItem() = 0;
  virtual void SetSliderRange(int slider, int low, int high) = 0;
  virtual void SetSliderPosition(int slider, int position) = 0;
  virtual int SliderPosition(int slider) = 0;
  virtual void EnableListBox(int list, bool enabled) = 0;
  // Each list box holds one item; this replaces it.
  virtual void SetListBoxItem(int list, const char* text) = 0;
  virtual void SelectListBoxItem(int list, bool selected) = 0;
  virtual void FocusListBox(int list) = 0;
  virtual void FocusOkButton() = 0;
  virtual void ShowMessage(const char* text) = 0;
  virtual void ShowAbout() = 0;
  virtual void EndDialog(int result) = 0;
  // Asks for OnCaptureTimer every CapturePollMilliseconds until it answers
  // false; a call while the timer runs does nothing.
  virtual void StartCaptureTimer() = 0;
};

class SettingsDialog {
 public:
  explicit SettingsDialog(DialogView* view);
  ~SettingsDialog();
  SettingsDialog(const SettingsDialog&) = delete;
  SettingsDialog& operator=(const SettingsDialog&) = delete;

  // Loads the three files and fills every control.
  void OnInitDialog();

  void OnWindowModeClicked();
  void OnFullScreenClicked();
  void OnFullEffectsClicked();
  void OnSimpleEffectsClicked();
  void OnNormalDirectionClicked();
  void OnPovDirectionClicked();
  void OnFrameRate60Clicked();
  void OnFrameRate30Clicked();
  void OnHitBoxWhileSlowClicked();
  void OnHitBoxAlwaysClicked();
  void OnHitBoxNeverClicked();
  void OnNoReplayClicked();
  void OnShowFpsClicked();
  void OnNoBossDialogueClicked();
  void OnVsyncClicked();
  void OnLoadAllClicked();
  void OnNoDamageFlashClicked();
  void OnForbidTwoPlayerClicked();
  void OnDifficultyChanged();
  // Run whenever the slider shows a position: the volume snaps to its step.
  void OnBgmSliderDraw();
  void OnSeSliderDraw();
  void OnKeyDefaultsClicked();
  void OnDefaultsClicked();
  void OnOkClicked();
  void OnSysCommand(int id);

  // Key captures, one per pad list box, started when the box gets the focus.
  void CapturePad1ShotKey();
  void CapturePad1BombKey();
  void CapturePad1AutoFireKey();
  void CapturePad1LockShotKey();
  void CapturePad1PauseKey();
  void CapturePad2ShotKey();
  void CapturePad2BombKey();
  void CapturePad2AutoFireKey();
  void CapturePad2LockShotKey();
  void CapturePad2PauseKey();
  void OnPad1ShotListKillFocus();
  void OnPad1BombListKillFocus();
  void OnPad1AutoFireListKillFocus();
  void OnPad1LockShotListKillFocus();
  void OnPad1PauseListKillFocus();
  void OnPad2ShotListKillFocus();
  void OnPad2BombListKillFocus();
  void OnPad2AutoFireListKillFocus();
  void OnPad2LockShotListKillFocus();
  void OnPad2PauseListKillFocus();
  // The set-focus and kill-focus notifications of pad list `list`.
  void OnPadListSetFocus(int list);
  void OnPadListKillFocus(int list);

  // One poll of the running capture. A capture started while another runs
  // runs to its end first; the other then goes on. Returns true while a
  // capture remains.
  bool OnCaptureTimer();
  // Stops every capture without changing anything (the dialog has ended).
  void AbandonCaptures();
  int RunningCaptures() const { return captureDepth; }

  // Sets buttonDigitText to the digit of button n ("0" for any number
  // outside 1..9).
  void SelectButtonDigitText(int n);

  DialogMembers members;
  const char* buttonDigitText;
  int padsFound;  // pads found when the dialog opened
  // The Difficulty of each item of the difficulty combo box: EASY, NORMAL,
  // HARD, then VERY HARD and EXTREME as far as they are unlocked.
  int difficultyOfItem[5];
  int difficultyItemCount;

 private:
  void PushMembers();
  void SetMembersFromSettings();
  void PositionSliders();
  void SliderDraw(int slider, int* volume, const char** levelText);
  void AddDifficultyItem(int difficulty);
  // Selects the item of the difficulty (HARD when it has none).
  void SelectDifficulty(int difficulty);
  void CaptureKey(int pad, int action);
  void FinishCapture(const PadCapture& capture);

  // Captures started inside other captures, the running one on top.
  static constexpr int MaxNestedCaptures = 16;
  DialogView* view;
  PadCapture captures[MaxNestedCaptures];
  int captureDepth;
};

}  // namespace skarnel_config
