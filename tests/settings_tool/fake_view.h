// A DialogView that keeps the controls' state in plain values, and moves the
// focus the way a window does: the old pad list hears of losing it, the new
// enabled one of getting it.
#pragma once

#include <string>
#include <vector>

#include "settings_tool/settings_dialog.h"

class FakeView : public skarnel_config::DialogView {
 public:
  static constexpr int FocusOk = -2;
  static constexpr int FocusElsewhere = -1;

  skarnel_config::SettingsDialog* dialog = nullptr;
  skarnel_config::DialogMembers pushed{};
  int pushes = 0;
  std::vector<std::string> comboItems = {"EASY", "NORMAL", "HARD"};
  int comboSelection = -1;
  int sliderLow[2] = {0, 0};
  int sliderHigh[2] = {100, 100};
  int sliderPosition[2] = {0, 0};
  bool listEnabled[skarnel_config::ListBoxCount];
  std::string listText[skarnel_config::ListBoxCount];
  bool listSelected[skarnel_config::ListBoxCount] = {};
  int focus = FocusElsewhere;
  std::vector<std::string> messages;
  int aboutShown = 0;
  int endResult = 0;
  bool timerRunning = false;

  FakeView() {
    for (bool& e : listEnabled) e = true;
  }

  void PushMembers(const skarnel_config::DialogMembers& m) override {
    pushed = m;
    ++pushes;
  }
  void AppendDifficultyItem(const char* text) override { comboItems.push_back(text); }
  void SelectDifficultyItem(int index) override {
    comboSelection = index >= 0 && index < static_cast<int>(comboItems.size()) ? index : -1;
  }
  int SelectedDifficultyItem() override { return comboSelection; }
  void SetSliderRange(int slider, int low, int high) override {
    sliderLow[slider] = low;
    sliderHigh[slider] = high;
  }
  void SetSliderPosition(int slider, int position) override {
    sliderPosition[slider] =
        position < sliderLow[slider] ? sliderLow[slider] : (position > sliderHigh[slider] ? sliderHigh[slider] : position);
  }
  int SliderPosition(int slider) override { return sliderPosition[slider]; }
  void EnableListBox(int list, bool enabled) override { listEnabled[list] = enabled; }
  void SetListBoxItem(int list, const char* text) override { listText[list] = text; }
  void SelectListBoxItem(int list, bool selected) override { listSelected[list] = selected; }
  void FocusListBox(int list) override { MoveFocus(list); }
  void FocusOkButton() override { MoveFocus(FocusOk); }
  void ShowMessage(const char* text) override { messages.push_back(text); }
  void ShowAbout() override { ++aboutShown; }
  void EndDialog(int result) override { endResult = result; }
  void StartCaptureTimer() override { timerRunning = true; }

  // A click or Tab onto `target` (a list, FocusOk or FocusElsewhere).
  void MoveFocus(int target) {
    if (target >= 0 && !listEnabled[target]) return;
    const int old = focus;
    focus = target;
    if (old == target) return;
    if (old >= 0 && old < skarnel_config::PadListCount) dialog->OnPadListKillFocus(old);
    if (target >= 0 && target < skarnel_config::PadListCount) dialog->OnPadListSetFocus(target);
  }

  // Runs the capture timer `ticks` times or until it stops; returns the
  // ticks run.
  int Tick(int ticks) {
    int n = 0;
    while (timerRunning && n < ticks) {
      ++n;
      timerRunning = dialog->OnCaptureTimer();
    }
    return n;
  }
};
