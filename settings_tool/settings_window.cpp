/*
 * Builds the GTK settings window and implements DialogView for a SettingsDialog it owns. Every
 * control signal carries a Binding that names the SettingsDialog handler to run, or for pad lists
 * the list number. The pushing counter is raised while the dialog writes values into controls, so
 * the toggled, changed and value-changed signals that GTK raises then are ignored. Once ended is
 * set, no handler, focus move or timer reaches the dialog. Key captures are polled by a GLib
 * timeout that OnCaptureTick keeps alive while the dialog reports captures.
 */
#include "settings_tool/settings_window.h"

#include <cmath>

namespace skarnel_config {

namespace {

// The dialog is laid out compactly, in the small type of a settings box.
const char* const WindowStyle =
    "* { font-size: 9pt; }\n"
    "list.pad-key { border: 1px solid alpha(currentColor, 0.4); }\n"
    "list.pad-key row { padding: 0 6px; min-height: 0; }\n"
    "frame > border { border-radius: 0; }\n";

// The border width goes on the child, not the frame, which pads the contents inside the frame.
GtkWidget* Frame(const char* title, GtkWidget* child) {
  GtkWidget* frame = gtk_frame_new(title);
  gtk_container_set_border_width(GTK_CONTAINER(child), 4);
  gtk_container_add(GTK_CONTAINER(frame), child);
  return frame;
}

// xalign 0 aligns the text left and 0.5 centres it.
GtkWidget* Label(const char* text, float xalign = 0.0f) {
  GtkWidget* label = gtk_label_new(text);
  gtk_label_set_xalign(GTK_LABEL(label), xalign);
  return label;
}

// Lets a long check box caption take several lines.
void WrapCaption(GtkWidget* button, int widthChars) {
  // Only a check box whose child is a label is wrapped; any other child is left as it is.
  GtkWidget* child = gtk_bin_get_child(GTK_BIN(button));
  if (!GTK_IS_LABEL(child)) return;
  gtk_label_set_line_wrap(GTK_LABEL(child), TRUE);
  gtk_label_set_max_width_chars(GTK_LABEL(child), widthChars);
}

// Indexed by ControlAction, so the order must match the action values used by PadList.
const char* const ActionCaptions[ControlActionCount] = {"ショット/決定", "ボム/\nｷｬﾝｾﾙ", "ｵｰﾄ連射", "ﾛｯｸｼｮｯﾄ直発射",
                                                          "ポーズ/ ｺﾝﾃｨﾆｭｰ"};

}  // namespace

// dialog(this) hands over the view before the window is fully built. SettingsDialog's constructor
// only stores the pointer, so nothing is called on it yet.
SettingsWindow::SettingsWindow()
    : dialog(this), controls{}, bindings{}, bindingCount(0), comboItems(0), pushing(0), ended(false),
      captureTimer(0) {}

SettingsWindow::~SettingsWindow() {
  // ended is set first so that signals raised during teardown are ignored. The timer is stopped
  // before the captures are ended so that no tick polls them, and the window goes last.
  ended = true;
  StopCaptureTimer();
  dialog.AbandonCaptures();
  DestroyWindow();
}

SettingsWindow::Binding* SettingsWindow::Bind(Handler handler, int list) {
  // Bindings live in a fixed array because their addresses are passed to GTK as signal data and
  // must stay valid. Running out aborts through g_error.
  if (bindingCount >= MaxBindings) g_error("too many control bindings");
  Binding* b = &bindings[bindingCount++];
  *b = Binding{this, handler, list};
  return b;
}

GtkWidget* SettingsWindow::AddRadio(GtkWidget* box, GtkWidget* groupOf, const char* text, Handler handler) {
  // A null groupOf starts a new radio group; otherwise the radio joins groupOf's group.
  GtkWidget* radio = groupOf ? gtk_radio_button_new_with_label_from_widget(GTK_RADIO_BUTTON(groupOf), text)
                             : gtk_radio_button_new_with_label(nullptr, text);
  g_signal_connect(radio, "toggled", G_CALLBACK(OnRadioToggled), Bind(handler));
  gtk_box_pack_start(GTK_BOX(box), radio, FALSE, FALSE, 0);
  return radio;
}

GtkWidget* SettingsWindow::AddCheck(GtkWidget* box, const char* text, Handler handler) {
  GtkWidget* check = gtk_check_button_new_with_label(text);
  g_signal_connect(check, "toggled", G_CALLBACK(OnToggled), Bind(handler));
  gtk_box_pack_start(GTK_BOX(box), check, FALSE, FALSE, 0);
  return check;
}

GtkWidget* SettingsWindow::AddListBox(int list) {
  GtkWidget* box = gtk_list_box_new();
  gtk_list_box_set_selection_mode(GTK_LIST_BOX(box), GTK_SELECTION_SINGLE);
  // A single click does not activate the row, so the box only selects its one row.
  gtk_list_box_set_activate_on_single_click(GTK_LIST_BOX(box), FALSE);
  gtk_style_context_add_class(gtk_widget_get_style_context(box), "pad-key");
  GtkWidget* label = gtk_label_new("");
  GtkWidget* row = gtk_list_box_row_new();
  gtk_container_add(GTK_CONTAINER(row), label);
  gtk_list_box_insert(GTK_LIST_BOX(box), row, -1);
  gtk_widget_set_valign(box, GTK_ALIGN_CENTER);
  // Keyboard lists are drawn wider (44 against 30).
  gtk_widget_set_size_request(box, list >= KeyboardListFirst ? 44 : 30, -1);
  // Only pad lists get focus handlers. Their binding has no handler and carries the list number
  // instead. The signals are on the row because FocusListBox gives the focus to the row.
  if (list < PadListCount) {
    Binding* b = Bind(nullptr, list);
    g_signal_connect(row, "focus-in-event", G_CALLBACK(OnListFocusIn), b);
    g_signal_connect(row, "focus-out-event", G_CALLBACK(OnListFocusOut), b);
  }
  // The box, the row and the label are kept per list so that SelectListBoxItem, FocusListBox and
  // SetListBoxItem can reach each one.
  controls.listBoxes[list] = box;
  controls.listRows[list] = row;
  controls.listLabels[list] = label;
  return box;
}

GtkWidget* SettingsWindow::BuildLeftColumn() {
  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);

  GtkWidget* difficulty = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
  gtk_box_pack_start(GTK_BOX(difficulty), Label("難易度"), FALSE, FALSE, 0);
  controls.difficultyCombo = gtk_combo_box_text_new();
  for (int i = Easy; i <= Hard; ++i) {
    gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(controls.difficultyCombo), DifficultyItemTexts[i]);
  }
  // The combo box starts with three items, matching the dialog's starting difficultyItemCount.
  // AppendDifficultyItem counts the items added later.
  comboItems = Hard + 1;
  g_signal_connect(controls.difficultyCombo, "changed", G_CALLBACK(OnComboChanged),
                   Bind(&SettingsDialog::OnDifficultyChanged));
  gtk_box_pack_start(GTK_BOX(difficulty), controls.difficultyCombo, FALSE, FALSE, 0);
  gtk_container_set_border_width(GTK_CONTAINER(difficulty), 4);
  gtk_box_pack_start(GTK_BOX(column), difficulty, FALSE, FALSE, 0);

  GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
  controls.screenModeRadios[0] = AddRadio(row, nullptr, "ウィンドウ", &SettingsDialog::OnWindowModeClicked);
  controls.screenModeRadios[1] =
      AddRadio(row, controls.screenModeRadios[0], "フルスクリーン(推奨)", &SettingsDialog::OnFullScreenClicked);
  gtk_box_pack_start(GTK_BOX(column), Frame("画面モード (解像度：640×480)", row), FALSE, FALSE, 0);

  row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
  controls.directionRadios[0] = AddRadio(row, nullptr, "通常", &SettingsDialog::OnNormalDirectionClicked);
  controls.directionRadios[1] =
      AddRadio(row, controls.directionRadios[0], "POV", &SettingsDialog::OnPovDirectionClicked);
  gtk_box_pack_start(GTK_BOX(column), Frame("ゲームパッドの方向キー入力", row), FALSE, FALSE, 0);

  row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
  controls.frameRateRadios[0] = AddRadio(row, nullptr, "60fps（推奨）", &SettingsDialog::OnFrameRate60Clicked);
  controls.frameRateRadios[1] =
      AddRadio(row, controls.frameRateRadios[0], "30fps", &SettingsDialog::OnFrameRate30Clicked);
  gtk_box_pack_start(GTK_BOX(column), Frame("フレームレート", row), FALSE, FALSE, 0);

  GtkWidget* effects = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
  row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
  controls.effectsRadios[0] = AddRadio(row, nullptr, "完全", &SettingsDialog::OnFullEffectsClicked);
  controls.effectsRadios[1] = AddRadio(row, controls.effectsRadios[0], "簡易", &SettingsDialog::OnSimpleEffectsClicked);
  gtk_box_pack_start(GTK_BOX(effects), row, FALSE, FALSE, 0);
  controls.effectsNote = Label("テキスト", 0.5f);
  gtk_box_pack_start(GTK_BOX(effects), controls.effectsNote, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(column), Frame("画面演出", effects), FALSE, FALSE, 0);

  row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
  controls.hitBoxRadios[0] = AddRadio(row, nullptr, "低速時のみ", &SettingsDialog::OnHitBoxWhileSlowClicked);
  controls.hitBoxRadios[1] = AddRadio(row, controls.hitBoxRadios[0], "常に", &SettingsDialog::OnHitBoxAlwaysClicked);
  controls.hitBoxRadios[2] = AddRadio(row, controls.hitBoxRadios[0], "なし", &SettingsDialog::OnHitBoxNeverClicked);
  gtk_box_pack_start(GTK_BOX(column), Frame("自機当たり判定の表示", row), FALSE, FALSE, 0);

  GtkWidget* volume = gtk_grid_new();
  gtk_grid_set_column_spacing(GTK_GRID(volume), 4);
  const Handler sliderHandlers[2] = {&SettingsDialog::OnBgmSliderDraw, &SettingsDialog::OnSeSliderDraw};
  for (int s = BgmSlider; s <= SeSlider; ++s) {
    GtkWidget* caption;
    if (s == BgmSlider) {
      caption = Label("BGM");
    } else {
      caption = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
      gtk_box_pack_start(GTK_BOX(caption), Label("SE"), FALSE, FALSE, 0);
      gtk_box_pack_start(GTK_BOX(caption), Label("音声"), FALSE, FALSE, 0);
    }
    gtk_widget_set_valign(caption, GTK_ALIGN_CENTER);
    // The range is 0..4 with step 1 and round digits 0, so the values a user sets stay on whole
    // positions, with a mark under each.
    GtkWidget* slider = gtk_scale_new_with_range(GTK_ORIENTATION_HORIZONTAL, 0, SliderPositionCount - 1, 1);
    gtk_scale_set_draw_value(GTK_SCALE(slider), FALSE);
    gtk_range_set_round_digits(GTK_RANGE(slider), 0);
    gtk_range_set_increments(GTK_RANGE(slider), 1, 1);
    for (int p = 0; p < SliderPositionCount; ++p) gtk_scale_add_mark(GTK_SCALE(slider), p, GTK_POS_BOTTOM, nullptr);
    gtk_widget_set_size_request(slider, 130, -1);
    gtk_widget_set_hexpand(slider, TRUE);
    g_signal_connect(slider, "value-changed", G_CALLBACK(OnSliderChanged), Bind(sliderHandlers[s]));
    // Starts at "2", the same level text the dialog's constructor sets.
    GtkWidget* level = Label("2", 0.5f);
    gtk_label_set_width_chars(GTK_LABEL(level), 2);
    gtk_grid_attach(GTK_GRID(volume), caption, 0, s, 1, 1);
    gtk_grid_attach(GTK_GRID(volume), slider, 1, s, 1, 1);
    gtk_grid_attach(GTK_GRID(volume), level, 2, s, 1, 1);
    controls.sliders[s] = slider;
    controls.levelLabels[s] = level;
  }
  gtk_box_pack_start(GTK_BOX(column), Frame("音量", volume), FALSE, FALSE, 0);
  return column;
}

GtkWidget* SettingsWindow::BuildKeyFrame() {
  GtkWidget* grid = gtk_grid_new();
  gtk_grid_set_column_spacing(GTK_GRID(grid), 6);
  gtk_grid_set_row_spacing(GTK_GRID(grid), 3);
  const char* const heads[3] = {"PAD1", "PAD2", "ｷｰﾎﾞｰﾄﾞ"};
  // Column 0 holds the captions, columns 1 and 2 the pad lists, and column 3 the keyboard lists.
  // Action a sits on grid row a + 1 under the header row.
  for (int c = 0; c < 3; ++c) gtk_grid_attach(GTK_GRID(grid), Label(heads[c], 0.5f), c + 1, 0, 1, 1);
  for (int a = 0; a < ControlActionCount; ++a) {
    GtkWidget* caption = Label(ActionCaptions[a]);
    gtk_label_set_line_wrap(GTK_LABEL(caption), TRUE);
    gtk_label_set_max_width_chars(GTK_LABEL(caption), 7);
    gtk_widget_set_hexpand(caption, TRUE);
    gtk_grid_attach(GTK_GRID(grid), caption, 0, a + 1, 1, 1);
    // Each list box is created through AddListBox, which also records it under its list number.
    gtk_grid_attach(GTK_GRID(grid), AddListBox(PadList(0, a)), 1, a + 1, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), AddListBox(PadList(1, a)), 2, a + 1, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), AddListBox(KeyboardListFirst + a), 3, a + 1, 1, 1);
  }
  controls.keyDefaultsButton = gtk_button_new_with_label("デフォルト");
  g_signal_connect(controls.keyDefaultsButton, "clicked", G_CALLBACK(OnClicked),
                   Bind(&SettingsDialog::OnKeyDefaultsClicked));
  gtk_grid_attach(GTK_GRID(grid), controls.keyDefaultsButton, 0, ControlActionCount + 1, 1, 1);
  controls.keyPrompt = Label("キーを入力してください", 0.5f);
  // The prompt spans the three list columns under the last action row.
  gtk_grid_attach(GTK_GRID(grid), controls.keyPrompt, 1, ControlActionCount + 1, 3, 1);
  return Frame("キーコンフィグ", grid);
}

GtkWidget* SettingsWindow::BuildRightColumn() {
  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
  GtkWidget* options = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
  controls.noReplayCheck = AddCheck(options, "リプレイデータを作成しない", &SettingsDialog::OnNoReplayClicked);
  controls.showFpsCheck = AddCheck(options, "FPSを表示する", &SettingsDialog::OnShowFpsClicked);
  controls.noBossDialogueCheck =
      AddCheck(options, "ボスの字幕、セリフ演出を行わない", &SettingsDialog::OnNoBossDialogueClicked);
  controls.vsyncCheck =
      AddCheck(options, "画面更新をディスプレイに同期させる(垂直同期をとる)", &SettingsDialog::OnVsyncClicked);
  controls.noDamageFlashCheck = AddCheck(options, "敵ダメージ時に点滅画像を表示しない（描画負荷低減）",
                                         &SettingsDialog::OnNoDamageFlashClicked);
  controls.loadAllCheck = AddCheck(options, "起動時に全データをロードする　　(グラフィクスメモリ2GB以上必要)",
                                   &SettingsDialog::OnLoadAllClicked);
  controls.forbidTwoPlayerCheck =
      AddCheck(options, "2人プレイを禁止する", &SettingsDialog::OnForbidTwoPlayerClicked);
  GtkWidget* checks[] = {controls.noReplayCheck,      controls.showFpsCheck, controls.noBossDialogueCheck,
                         controls.vsyncCheck,         controls.noDamageFlashCheck,
                         controls.loadAllCheck,       controls.forbidTwoPlayerCheck};
  for (GtkWidget* check : checks) WrapCaption(check, 18);
  gtk_box_pack_start(GTK_BOX(column), Frame("オプション", options), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(column), BuildKeyFrame(), TRUE, TRUE, 0);
  return column;
}

void SettingsWindow::BuildControls(GtkBox* content) {
  // The CSS provider is added to the default screen once per process, however many windows are
  // built. The screen keeps its own reference, so the local one is released.
  static bool styled = false;
  if (!styled) {
    styled = true;
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, WindowStyle, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);
  }

  GtkWindow* window = Window();
  GdkPixbuf* small = MakeToolIcon(16);
  GdkPixbuf* big = MakeToolIcon(32);
  // The window takes its own references to the icons, so the list and both pixbufs are released
  // right after.
  GList* icons = g_list_append(g_list_append(nullptr, small), big);
  gtk_window_set_icon_list(window, icons);
  g_list_free(icons);
  g_object_unref(small);
  g_object_unref(big);

  GtkWidget* columns = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
  gtk_container_set_border_width(GTK_CONTAINER(columns), 6);
  gtk_box_pack_start(GTK_BOX(columns), BuildLeftColumn(), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(columns), BuildRightColumn(), TRUE, TRUE, 0);
  gtk_box_pack_start(content, columns, TRUE, TRUE, 0);

  GtkWidget* buttons = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
  gtk_container_set_border_width(GTK_CONTAINER(buttons), 6);
  controls.okButton = gtk_button_new_with_label("OK");
  controls.cancelButton = gtk_button_new_with_label("キャンセル");
  controls.defaultsButton = gtk_button_new_with_label("デフォルト(キーコンフィグ以外)");
  g_signal_connect(controls.okButton, "clicked", G_CALLBACK(OnClicked), Bind(&SettingsDialog::OnOkClicked));
  // Cancel's binding has no handler, and OnClicked ends the dialog with DialogCancel for it.
  g_signal_connect(controls.cancelButton, "clicked", G_CALLBACK(OnClicked), Bind(nullptr));
  g_signal_connect(controls.defaultsButton, "clicked", G_CALLBACK(OnClicked),
                   Bind(&SettingsDialog::OnDefaultsClicked));
  gtk_widget_set_size_request(controls.okButton, 80, -1);
  gtk_widget_set_size_request(controls.cancelButton, 80, -1);
  gtk_box_pack_start(GTK_BOX(buttons), controls.okButton, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(buttons), controls.cancelButton, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(buttons), controls.defaultsButton, FALSE, FALSE, 0);
  gtk_box_pack_start(content, buttons, FALSE, FALSE, 0);
  // Setting OK as the default makes it the button that activation of the window's default widget
  // presses.
  gtk_widget_set_can_default(controls.okButton, TRUE);
  gtk_window_set_default(window, controls.okButton);

  // The window menu's About item, offered by a right click on the dialog.
  controls.sysMenu = gtk_menu_new();
  GtkWidget* about = gtk_menu_item_new_with_mnemonic("バージョン情報 SkarnelConfig(_A)...");
  g_signal_connect(about, "activate", G_CALLBACK(OnAboutActivated), this);
  gtk_menu_shell_append(GTK_MENU_SHELL(controls.sysMenu), about);
  gtk_widget_show_all(controls.sysMenu);
  // The menu is attached to the window and is popped up by OnButtonPress on a context-menu press.
  gtk_menu_attach_to_widget(GTK_MENU(controls.sysMenu), GTK_WIDGET(window), nullptr);
  gtk_widget_add_events(GTK_WIDGET(window), GDK_BUTTON_PRESS_MASK);
  g_signal_connect(window, "button-press-event", G_CALLBACK(OnButtonPress), this);
}

void SettingsWindow::OnInitDialog() {
  // The dialog fills the controls while they exist but before any of them has the focus.
  dialog.OnInitDialog();
  // The first control of the tab order starts with the focus, never a pad
  // list (its focus would start a key capture).
  GtkWidget* first = controls.screenModeRadios[dialog.members.screenModeRadio ? 1 : 0];
  gtk_window_set_focus(Window(), first);
}

void SettingsWindow::OnDialogEnded() {
  // Does the same as the destructor, but keeps the window.
  ended = true;
  StopCaptureTimer();
  dialog.AbandonCaptures();
}

void SettingsWindow::PushMembers(const DialogMembers& m) {
  // A counter rather than a flag, so nested pushes (for example a push inside another push) keep
  // the signals ignored until the outermost one returns.
  ++pushing;
  gtk_label_set_text(GTK_LABEL(controls.levelLabels[BgmSlider]), m.bgmLevelText);
  gtk_label_set_text(GTK_LABEL(controls.levelLabels[SeSlider]), m.seLevelText);
  gtk_label_set_text(GTK_LABEL(controls.effectsNote), m.effectsNote);
  auto radio = [](GtkWidget* const* radios, int count, int value) {
    // Values outside the group are ignored. Turning one radio on turns the others of its group
    // off, which raises toggled signals that the pushing check and OnRadioToggled both drop.
    if (value >= 0 && value < count) gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(radios[value]), TRUE);
  };
  radio(controls.effectsRadios, 2, m.effectsRadio);
  radio(controls.screenModeRadios, 2, m.screenModeRadio);
  radio(controls.directionRadios, 2, m.directionRadio);
  radio(controls.frameRateRadios, 2, m.frameRateRadio);
  radio(controls.hitBoxRadios, 3, m.hitBoxRadio);
  auto check = [](GtkWidget* button, int value) {
    // Any nonzero value checks the box.
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(button), value != 0);
  };
  check(controls.noReplayCheck, m.noReplayCheck);
  check(controls.showFpsCheck, m.showFpsCheck);
  check(controls.noBossDialogueCheck, m.noBossDialogueCheck);
  check(controls.vsyncCheck, m.vsyncCheck);
  check(controls.noDamageFlashCheck, m.noDamageFlashCheck);
  check(controls.loadAllCheck, m.loadAllCheck);
  check(controls.forbidTwoPlayerCheck, m.forbidTwoPlayerCheck);
  gtk_label_set_text(GTK_LABEL(controls.keyPrompt), m.keyPrompt);
  --pushing;
}

void SettingsWindow::AppendDifficultyItem(const char* text) {
  gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(controls.difficultyCombo), text);
  ++comboItems;
}

void SettingsWindow::SelectDifficultyItem(int index) {
  ++pushing;
  // Any index that is not an item becomes -1, which leaves no selection. pushing keeps the changed
  // signal from running OnDifficultyChanged.
  gtk_combo_box_set_active(GTK_COMBO_BOX(controls.difficultyCombo), index >= 0 && index < comboItems ? index : -1);
  --pushing;
}

int SettingsWindow::SelectedDifficultyItem() { return gtk_combo_box_get_active(GTK_COMBO_BOX(controls.difficultyCombo)); }

void SettingsWindow::SetSliderRange(int slider, int low, int high) {
  ++pushing;
  gtk_range_set_range(GTK_RANGE(controls.sliders[slider]), low, high);
  --pushing;
}

void SettingsWindow::SetSliderPosition(int slider, int position) {
  ++pushing;
  gtk_range_set_value(GTK_RANGE(controls.sliders[slider]), position);
  --pushing;
}

int SettingsWindow::SliderPosition(int slider) {
  // GTK range values are doubles, so the value is rounded to a position, for example 2.6 gives 3.
  return static_cast<int>(std::lround(gtk_range_get_value(GTK_RANGE(controls.sliders[slider]))));
}

void SettingsWindow::EnableListBox(int list, bool enabled) { gtk_widget_set_sensitive(controls.listBoxes[list], enabled); }

void SettingsWindow::SetListBoxItem(int list, const char* text) {
  gtk_label_set_text(GTK_LABEL(controls.listLabels[list]), text);
}

void SettingsWindow::SelectListBoxItem(int list, bool selected) {
  GtkListBox* box = GTK_LIST_BOX(controls.listBoxes[list]);
  if (selected) {
    // Selecting the row highlights the box while its capture runs.
    gtk_list_box_select_row(box, GTK_LIST_BOX_ROW(controls.listRows[list]));
  } else {
    gtk_list_box_unselect_all(box);
  }
}

void SettingsWindow::FocusListBox(int list) {
  // Grabbing the focus raises the row's focus-in, which starts that list's capture through
  // OnListFocusIn.
  if (!ended) gtk_widget_grab_focus(controls.listRows[list]);
}

void SettingsWindow::FocusOkButton() {
  if (!ended) gtk_widget_grab_focus(controls.okButton);
}

void SettingsWindow::ShowMessage(const char* text) { MessageBox(text); }

void SettingsWindow::ShowAbout() { ShowAboutBox(Window()); }

void SettingsWindow::StartCaptureTimer() {
  // At most one timer runs at a time, and none is started after the dialog has ended.
  if (captureTimer == 0 && !ended) captureTimer = g_timeout_add(CapturePollMilliseconds, OnCaptureTick, this);
}

void SettingsWindow::StopCaptureTimer() {
  // Zeroing the id afterwards lets the destructor and OnDialogEnded both call this.
  if (captureTimer != 0) g_source_remove(captureTimer);
  captureTimer = 0;
}

gboolean SettingsWindow::OnCaptureTick(gpointer self) {
  auto* window = static_cast<SettingsWindow*>(self);
  // Returning REMOVE destroys the source, so the id is zeroed to keep StopCaptureTimer from
  // removing it again and to let StartCaptureTimer add a new one.
  if (!window->ended && window->dialog.OnCaptureTimer()) return G_SOURCE_CONTINUE;
  window->captureTimer = 0;
  return G_SOURCE_REMOVE;
}

void SettingsWindow::OnToggled(GtkToggleButton*, gpointer data) {
  auto* b = static_cast<Binding*>(data);
  // Ignored while the dialog is pushing values, so only user toggles reach the dialog.
  if (b->window->pushing || b->window->ended) return;
  (b->window->dialog.*(b->handler))();
}

void SettingsWindow::OnRadioToggled(GtkToggleButton* button, gpointer data) {
  // A click switches two radios; the handler is the one of the radio turned on.
  if (gtk_toggle_button_get_active(button)) OnToggled(button, data);
}

void SettingsWindow::OnClicked(GtkButton*, gpointer data) {
  auto* b = static_cast<Binding*>(data);
  // There is no pushing check because PushMembers never clicks buttons.
  if (b->window->ended) return;
  if (b->handler) {
    (b->window->dialog.*(b->handler))();
  } else {
    b->window->EndDialog(DialogCancel);
  }
}

void SettingsWindow::OnComboChanged(GtkComboBox*, gpointer data) {
  auto* b = static_cast<Binding*>(data);
  if (b->window->pushing || b->window->ended) return;
  (b->window->dialog.*(b->handler))();
}

void SettingsWindow::OnSliderChanged(GtkRange*, gpointer data) {
  auto* b = static_cast<Binding*>(data);
  if (b->window->pushing || b->window->ended) return;
  (b->window->dialog.*(b->handler))();
}

gboolean SettingsWindow::OnListFocusIn(GtkWidget*, GdkEvent*, gpointer data) {
  auto* b = static_cast<Binding*>(data);
  if (!b->window->ended) b->window->dialog.OnPadListSetFocus(b->list);
  // FALSE lets GTK's own focus handling go on.
  return FALSE;
}

gboolean SettingsWindow::OnListFocusOut(GtkWidget*, GdkEvent*, gpointer data) {
  auto* b = static_cast<Binding*>(data);
  if (!b->window->ended) b->window->dialog.OnPadListKillFocus(b->list);
  return FALSE;
}

gboolean SettingsWindow::OnButtonPress(GtkWidget*, GdkEvent* event, gpointer self) {
  auto* window = static_cast<SettingsWindow*>(self);
  // A press that does not ask for a context menu, or any press after the end, is passed on
  // unhandled.
  if (window->ended || !gdk_event_triggers_context_menu(event)) return FALSE;
  gtk_menu_popup_at_pointer(GTK_MENU(window->controls.sysMenu), event);
  // TRUE stops further handling of the press that opened the menu.
  return TRUE;
}

void SettingsWindow::OnAboutActivated(GtkMenuItem*, gpointer self) {
  auto* window = static_cast<SettingsWindow*>(self);
  // The About item sends AboutCommandId, which passes OnSysCommand's masked comparison.
  if (!window->ended) window->dialog.OnSysCommand(AboutCommandId);
}

}  // namespace skarnel_config
