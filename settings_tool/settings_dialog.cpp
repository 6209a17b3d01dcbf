/*
 * Keeps the settings dialog's state and rules apart from any toolkit. The config and keyConfig
 * values are the settings, members is the copy shown in the controls, and every handler updates
 * both and then pushes members through the DialogView. OnInitDialog must run first: it loads the
 * files, builds the difficulty list, sets the sliders and fills the pad lists. Pad key captures
 * form a stack polled by OnCaptureTimer. A capture that finishes moves the focus to the next box,
 * and that box's focus handler starts the next capture.
 */
#include "settings_tool/settings_dialog.h"

#include <cstdio>

namespace skarnel_config {

// The effects note follows effectsRadio: this text for 0, the next one for 1.
const char* const FullEffectsNote = "煙などの画面演出を簡略化しません";
const char* const SimpleEffectsNote = "煙などの画面演出を簡略化します";
const char* const KeyPromptText = "キーを入力してください";
// OnOkClicked picks one of the three duplicate messages from the two pads' results.
const char* const DuplicatePad1Message = "キーコンフィグが重複しています(PAD1)。設定を見直してください。";
const char* const DuplicatePad2Message = "キーコンフィグが重複しています(PAD2)。設定を見直してください。";
const char* const DuplicateBothMessage = "キーコンフィグが重複しています(PAD1,PAD2)。設定を見直してください。";
const char* const SaveFailedMessage = "設定を保存できませんでした。";
// Indexed by ControlAction and shown as the fixed texts of the five keyboard list boxes.
const char* const KeyboardKeyTexts[ControlActionCount] = {"Z", "X", "C", "V", "ｽﾍﾟｰｽ"};
// Indexed by difficulty value, so the enum values of Easy through Extreme must stay 0..4 in this
// order.
const char* const DifficultyItemTexts[5] = {"EASY", "NORMAL", "HARD", "VERY HARD", "EXTREME"};

namespace {

const char* const DigitTexts[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
const char* const NoText = "";

// Slider position of a volume.
int SliderPositionOf(int volume) {
  if (volume <= 0) return 0;
  if (volume <= 55) return 1;
  if (volume <= 80) return 2;
  if (volume <= 95) return 3;
  return 4;
}

}  // namespace

// members{} zeroes every radio and check value. A difficultyItemCount of 3 matches the three items
// the combo box is built with. The constructor only stores the view and never calls it, so the
// view may pass itself while still being constructed.
SettingsDialog::SettingsDialog(DialogView* dialogView)
    : members{},
      buttonDigitText(DigitTexts[0]),
      padsFound(0),
      difficultyOfItem{Easy, Normal, Hard},
      difficultyItemCount(3),
      view(dialogView),
      captures{},
      captureDepth(0) {
  // The controls' texts before the dialog fills them.
  members.bgmLevelText = DigitTexts[2];
  members.seLevelText = DigitTexts[2];
  members.effectsNote = "テキスト";
  // The prompt stays set until OnInitDialog clears it after the pad boxes are set up.
  members.keyPrompt = KeyPromptText;
}

SettingsDialog::~SettingsDialog() { AbandonCaptures(); }

void SettingsDialog::PushMembers() { view->PushMembers(members); }

// Any value outside 1..9, including 0 and negatives, shows "0".
void SettingsDialog::SelectButtonDigitText(int n) { buttonDigitText = n >= 1 && n <= 9 ? DigitTexts[n] : DigitTexts[0]; }

// Radios and checks whose meaning is the opposite of their config field are flipped with 1 -
// value. For example, windowed 1 gives screenModeRadio 0 (window). This assumes the config fields
// hold only 0 or 1.
void SettingsDialog::SetMembersFromSettings() {
  members.effectsRadio = config.simplifiedEffects;
  members.effectsNote = members.effectsRadio == 0 ? FullEffectsNote : SimpleEffectsNote;
  members.screenModeRadio = 1 - config.windowed;
  members.directionRadio = 1 - config.ignorePovHat;
  members.frameRateRadio = config.thirtyFps;
  members.hitBoxRadio = config.hitBoxDisplay;
  members.noReplayCheck = 1 - config.createReplays;
  members.showFpsCheck = config.showFps;
  members.noBossDialogueCheck = config.noBossDialogue;
  members.vsyncCheck = 1 - config.noVsync;
  members.noDamageFlashCheck = config.noDamageFlash;
  members.loadAllCheck = config.loadAllAtStartup;
  members.forbidTwoPlayerCheck = config.twoPlayerForbidden;
}

// Both sliders get the range 0..4 and then the position nearest below each volume. The volume
// itself is only snapped when the slider draw handlers run afterwards.
void SettingsDialog::PositionSliders() {
  view->SetSliderRange(BgmSlider, 0, SliderPositionCount - 1);
  view->SetSliderRange(SeSlider, 0, SliderPositionCount - 1);
  view->SetSliderPosition(BgmSlider, SliderPositionOf(config.bgmVolume));
  view->SetSliderPosition(SeSlider, SliderPositionOf(config.seVolume));
}

void SettingsDialog::OnInitDialog() {
  // The three loads come before anything below reads config or keyConfig.
  LoadConfigFile();
  LoadKeyConfig1();
  LoadKeyConfig2();

  // Items are appended in this order, so if only Extreme is unlocked it becomes item 3.
  if (config.modeUnlocks[UnlockVeryHard] > 0) AddDifficultyItem(VeryHard);
  if (config.modeUnlocks[UnlockExtreme] > 0) AddDifficultyItem(Extreme);
  SelectDifficulty(ConfigDifficulty());

  PositionSliders();
  SetMembersFromSettings();

  JoystickSlot slots[PadCount];
  FindJoysticks(slots, PadCount);
  padsFound = 0;
  // present is added as a count. With one pad found, only the pad 1 lists are enabled.
  for (const JoystickSlot& slot : slots) padsFound += slot.present;
  ReleaseJoysticks(slots, PadCount);
  for (int pad = 0; pad < PadCount; ++pad) {
    // Pad p is usable only when more than p pads were found.
    const bool enabled = padsFound > pad;
    for (int a = 0; a < ControlActionCount; ++a) view->EnableListBox(PadList(pad, a), enabled);
  }
  // Cleared before the push below, so no prompt shows until a capture runs.
  members.keyPrompt = NoText;

  for (int pad = 0; pad < PadCount; ++pad) {
    for (int a = 0; a < ControlActionCount; ++a) {
      SelectButtonDigitText(keyConfig[pad][a]);
      view->SetListBoxItem(PadList(pad, a), buttonDigitText);
    }
  }
  for (int a = 0; a < ControlActionCount; ++a) {
    view->EnableListBox(KeyboardListFirst + a, false);
    view->SetListBoxItem(KeyboardListFirst + a, KeyboardKeyTexts[a]);
  }
  PushMembers();

  // The sliders' first painting.
  OnBgmSliderDraw();
  OnSeSliderDraw();
}

void SettingsDialog::OnWindowModeClicked() {
  members.screenModeRadio = 0;
  config.windowed = 1;
  PushMembers();
}

void SettingsDialog::OnFullScreenClicked() {
  members.screenModeRadio = 1;
  config.windowed = 0;
  PushMembers();
}

void SettingsDialog::OnFullEffectsClicked() {
  members.effectsNote = FullEffectsNote;
  config.simplifiedEffects = 0;
  members.effectsRadio = 0;
  PushMembers();
}

void SettingsDialog::OnSimpleEffectsClicked() {
  members.effectsNote = SimpleEffectsNote;
  config.simplifiedEffects = 1;
  members.effectsRadio = 1;
  PushMembers();
}

void SettingsDialog::OnNormalDirectionClicked() {
  members.directionRadio = 0;
  config.ignorePovHat = 1;
  PushMembers();
}

void SettingsDialog::OnPovDirectionClicked() {
  members.directionRadio = 1;
  config.ignorePovHat = 0;
  PushMembers();
}

void SettingsDialog::OnFrameRate60Clicked() {
  members.frameRateRadio = 0;
  config.thirtyFps = 0;
  PushMembers();
}

void SettingsDialog::OnFrameRate30Clicked() {
  members.frameRateRadio = 1;
  config.thirtyFps = 1;
  PushMembers();
}

void SettingsDialog::OnHitBoxWhileSlowClicked() {
  members.hitBoxRadio = 0;
  config.hitBoxDisplay = WhileSlow;
  PushMembers();
}

void SettingsDialog::OnHitBoxAlwaysClicked() {
  members.hitBoxRadio = 1;
  config.hitBoxDisplay = Always;
  PushMembers();
}

void SettingsDialog::OnHitBoxNeverClicked() {
  members.hitBoxRadio = 2;
  config.hitBoxDisplay = Never;
  PushMembers();
}

void SettingsDialog::OnNoReplayClicked() {
  // Each check handler flips its member and derives the config field from it. Inverted checks use
  // 1 - member.
  members.noReplayCheck = !members.noReplayCheck;
  config.createReplays = 1 - members.noReplayCheck;
  PushMembers();
}

void SettingsDialog::OnShowFpsClicked() {
  members.showFpsCheck = !members.showFpsCheck;
  config.showFps = members.showFpsCheck;
  PushMembers();
}

void SettingsDialog::OnNoBossDialogueClicked() {
  members.noBossDialogueCheck = !members.noBossDialogueCheck;
  config.noBossDialogue = members.noBossDialogueCheck;
  PushMembers();
}

void SettingsDialog::OnVsyncClicked() {
  members.vsyncCheck = !members.vsyncCheck;
  config.noVsync = 1 - members.vsyncCheck;
  PushMembers();
}

void SettingsDialog::OnLoadAllClicked() {
  members.loadAllCheck = !members.loadAllCheck;
  config.loadAllAtStartup = members.loadAllCheck;
  PushMembers();
}

void SettingsDialog::OnNoDamageFlashClicked() {
  members.noDamageFlashCheck = !members.noDamageFlashCheck;
  config.noDamageFlash = members.noDamageFlashCheck;
  PushMembers();
}

void SettingsDialog::OnForbidTwoPlayerClicked() {
  members.forbidTwoPlayerCheck = !members.forbidTwoPlayerCheck;
  config.twoPlayerForbidden = members.forbidTwoPlayerCheck;
  PushMembers();
}

void SettingsDialog::AddDifficultyItem(int difficulty) {
  // The combo box holds at most five items, so further calls are ignored.
  if (difficultyItemCount >= 5) return;
  difficultyOfItem[difficultyItemCount++] = difficulty;
  view->AppendDifficultyItem(DifficultyItemTexts[difficulty]);
}

void SettingsDialog::SelectDifficulty(int difficulty) {
  // When no item has the difficulty, the fallback is index Hard, which is HARD's position among
  // the first three items. If two items match, the last one wins.
  int item = Hard;
  for (int i = 0; i < difficultyItemCount; ++i) {
    if (difficultyOfItem[i] == difficulty) item = i;
  }
  view->SelectDifficultyItem(item);
}

// Each item carries its difficulty; no selection leaves Hard.
void SettingsDialog::OnDifficultyChanged() {
  const int item = view->SelectedDifficultyItem();
  // With no selection (-1) or an index that is not an item, the difficulty is Hard, which clears
  // all four flags below. Hard is the state where none of the flags is set.
  const int difficulty = item >= 0 && item < difficultyItemCount ? difficultyOfItem[item] : Hard;
  config.easyFlag = difficulty == Easy ? 1 : 0;
  config.normalFlag = difficulty == Normal ? 1 : 0;
  config.veryHardFlag = difficulty == VeryHard ? 1 : 0;
  config.extremeFlag = difficulty == Extreme ? 1 : 0;
}

void SettingsDialog::SliderDraw(int slider, int* volume, const char** levelText) {
  const int p = view->SliderPosition(slider);
  // A position outside 0..4 leaves the volume and the level text unchanged, but the members are
  // still pushed.
  if (p >= 0 && p < SliderPositionCount) {
    *volume = VolumeSteps[p];
    *levelText = DigitTexts[p];
  }
  PushMembers();
}

void SettingsDialog::OnBgmSliderDraw() { SliderDraw(BgmSlider, &config.bgmVolume, &members.bgmLevelText); }
void SettingsDialog::OnSeSliderDraw() { SliderDraw(SeSlider, &config.seVolume, &members.seLevelText); }

void SettingsDialog::OnKeyDefaultsClicked() {
  for (int pad = 0; pad < PadCount; ++pad) {
    for (int a = 0; a < ControlActionCount; ++a) {
      // Both pads get the same default for each action.
      keyConfig[pad][a] = DefaultKeyConfig[a];
      SelectButtonDigitText(keyConfig[pad][a]);
      view->SetListBoxItem(PadList(pad, a), buttonDigitText);
    }
  }
  PushMembers();
}

void SettingsDialog::OnDefaultsClicked() {
  config.hitBoxDisplay = WhileSlow;
  config.noBossDialogue = 0;
  config.thirtyFps = 0;
  // The flags are cleared here directly, which makes the difficulty Hard. SelectDifficulty below
  // only moves the view's selection and does not run OnDifficultyChanged.
  config.easyFlag = config.normalFlag = config.veryHardFlag = config.extremeFlag = 0;
  config.showFps = 1;
  config.createReplays = 1;
  // 88 is step 3 of VolumeSteps, so the slider draw below keeps it at 88 and shows "3".
  config.bgmVolume = 88;
  config.seVolume = 88;
  config.twoPlayerForbidden = 0;
  config.noDamageFlash = 0;
  config.loadAllAtStartup = 0;
  config.simplifiedEffects = 0;
  config.windowed = 0;
  config.ignorePovHat = 1;
  config.noVsync = 1;

  SelectDifficulty(Hard);
  PositionSliders();
  SetMembersFromSettings();
  PushMembers();
  OnBgmSliderDraw();
  OnSeSliderDraw();
}

void SettingsDialog::OnOkClicked() {
  // duplicateKeys is read after each call, so pad 1's result is copied before pad 2 is checked.
  HasDuplicateKeys(0);
  const int pad1 = duplicateKeys;
  HasDuplicateKeys(1);
  const int pad2 = duplicateKeys;
  if (pad1 || pad2) {
    // When both pads have duplicates, the combined message is shown and the dialog stays open
    // without saving.
    view->ShowMessage(pad1 && pad2 ? DuplicateBothMessage : (pad1 ? DuplicatePad1Message : DuplicatePad2Message));
    return;
  }
  // The files are written here, so that a failed write can keep the dialog
  // open with the values as they are.
  char failure[2048];
  if (!SaveAllFiles(failure, sizeof failure)) {
    char message[2200];
    // The save error text is cut to fit the 2200-byte buffer by snprintf.
    std::snprintf(message, sizeof message, "%s\n\n%s", SaveFailedMessage, failure);
    view->ShowMessage(message);
    return;
  }
  // The dialog closes only after both duplicate checks pass and the save succeeds.
  view->EndDialog(DialogOk);
}

void SettingsDialog::OnSysCommand(int id) {
  // The low four bits are masked off, so for example 0x13 matches AboutCommandId 16 (0x10).
  if ((id & ~0xF) == AboutCommandId) view->ShowAbout();
}

void SettingsDialog::CapturePad1ShotKey() { CaptureKey(0, ShotAction); }
void SettingsDialog::CapturePad1BombKey() { CaptureKey(0, BombAction); }
void SettingsDialog::CapturePad1AutoFireKey() { CaptureKey(0, AutoFireAction); }
void SettingsDialog::CapturePad1LockShotKey() { CaptureKey(0, LockShotAction); }
void SettingsDialog::CapturePad1PauseKey() { CaptureKey(0, PauseAction); }
void SettingsDialog::CapturePad2ShotKey() { CaptureKey(1, ShotAction); }
void SettingsDialog::CapturePad2BombKey() { CaptureKey(1, BombAction); }
void SettingsDialog::CapturePad2AutoFireKey() { CaptureKey(1, AutoFireAction); }
void SettingsDialog::CapturePad2LockShotKey() { CaptureKey(1, LockShotAction); }
void SettingsDialog::CapturePad2PauseKey() { CaptureKey(1, PauseAction); }

void SettingsDialog::OnPad1ShotListKillFocus() { OnPadListKillFocus(PadList(0, ShotAction)); }
void SettingsDialog::OnPad1BombListKillFocus() { OnPadListKillFocus(PadList(0, BombAction)); }
void SettingsDialog::OnPad1AutoFireListKillFocus() { OnPadListKillFocus(PadList(0, AutoFireAction)); }
void SettingsDialog::OnPad1LockShotListKillFocus() { OnPadListKillFocus(PadList(0, LockShotAction)); }
void SettingsDialog::OnPad1PauseListKillFocus() { OnPadListKillFocus(PadList(0, PauseAction)); }
void SettingsDialog::OnPad2ShotListKillFocus() { OnPadListKillFocus(PadList(1, ShotAction)); }
void SettingsDialog::OnPad2BombListKillFocus() { OnPadListKillFocus(PadList(1, BombAction)); }
void SettingsDialog::OnPad2AutoFireListKillFocus() { OnPadListKillFocus(PadList(1, AutoFireAction)); }
void SettingsDialog::OnPad2LockShotListKillFocus() { OnPadListKillFocus(PadList(1, LockShotAction)); }
void SettingsDialog::OnPad2PauseListKillFocus() { OnPadListKillFocus(PadList(1, PauseAction)); }

// Routes a pad list's focus to its capture. Any list number that is not a pad list is ignored.
void SettingsDialog::OnPadListSetFocus(int list) {
  switch (list) {
    case PadList(0, ShotAction): CapturePad1ShotKey(); break;
    case PadList(0, BombAction): CapturePad1BombKey(); break;
    case PadList(0, AutoFireAction): CapturePad1AutoFireKey(); break;
    case PadList(0, LockShotAction): CapturePad1LockShotKey(); break;
    case PadList(0, PauseAction): CapturePad1PauseKey(); break;
    case PadList(1, ShotAction): CapturePad2ShotKey(); break;
    case PadList(1, BombAction): CapturePad2BombKey(); break;
    case PadList(1, AutoFireAction): CapturePad2AutoFireKey(); break;
    case PadList(1, LockShotAction): CapturePad2LockShotKey(); break;
    case PadList(1, PauseAction): CapturePad2PauseKey(); break;
    default: break;
  }
}

void SettingsDialog::OnPadListKillFocus(int list) {
  // Losing the focus only clears the box's selection and the prompt. A running capture goes on.
  if (list < 0 || list >= PadListCount) return;
  view->SelectListBoxItem(list, false);
  members.keyPrompt = NoText;
  PushMembers();
}

void SettingsDialog::CaptureKey(int pad, int action) {
  // Captures nest only as deep as focus changes during captures go; past
  // the bound a box's focus starts nothing.
  if (captureDepth >= MaxNestedCaptures) return;
  const int list = PadList(pad, action);
  members.keyPrompt = KeyPromptText;
  view->SelectListBoxItem(list, true);
  PushMembers();
  // The new capture goes on top of the stack, and only the top one is polled.
  BeginPadCapture(&captures[captureDepth], pad, action);
  ++captureDepth;
  // If the timer already runs for an outer capture, this call does nothing and the same timer
  // polls the new top.
  view->StartCaptureTimer();
}

bool SettingsDialog::OnCaptureTimer() {
  if (captureDepth == 0) return false;
  // Only the top capture is stepped. The ones below wait until it finishes.
  if (StepPadCapture(&captures[captureDepth - 1])) {
    // Taken off the stack first: moving the focus starts the next capture.
    PadCapture done = captures[captureDepth - 1];
    --captureDepth;
    EndPadCapture(&done);
    FinishCapture(done);
  }
  // Reports whether captures remain, so the timer stops once the stack is empty.
  return captureDepth > 0;
}

void SettingsDialog::FinishCapture(const PadCapture& capture) {
  const int list = PadList(capture.pad, capture.action);
  // The box shows keyConfig's current button for the action, whether or not a key was captured.
  SelectButtonDigitText(keyConfig[capture.pad][capture.action]);
  view->SetListBoxItem(list, buttonDigitText);
  view->SelectListBoxItem(list, false);
  PushMembers();
  // A captured key moves on to the same pad's next action box (list + 1, for example pad 1 Bomb to
  // pad 1 AutoFire). Pause has no next box, and so does a capture that took no key; in both cases
  // the focus goes to the OK button.
  if (capture.action < PauseAction && capture.captured) {
    view->FocusListBox(list + 1);
  } else {
    view->FocusOkButton();
  }
}

void SettingsDialog::AbandonCaptures() {
  // Ends the captures from the top down without FinishCapture, so no box, member or focus changes.
  while (captureDepth > 0) {
    --captureDepth;
    EndPadCapture(&captures[captureDepth]);
  }
}

}  // namespace skarnel_config
