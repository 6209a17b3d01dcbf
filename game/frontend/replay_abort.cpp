// The yes/no panel over a running replay that asks whether to stop the
// playback. The replay keeps running underneath.
#include <algorithm>

#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/input.h"
#include "game/core/real.h"
#include "game/core/settings.h"
#include "game/core/ui_window.h"
#include "game/core/upcalls.h"
#include "game/frontend/frontend_state.h"
#include "game/frontend/menu_presses.h"
#include "game/frontend/pause_menu.h"
#include "game/frontend/scenes.h"
#include "game/frontend/title_state.h"
#include "kit/kit.h"

namespace {

// Runs a two-row question window over replay playback, driven by the frame counter
// replayAbortPrompt. Each call to RunReplayAbortPrompt draws the window, text and rows for the
// current frame, takes input only from frame 13 to Held - 1, then advances the counter and clears
// it to 0 once the close ends. Confirm and cancel both jump the counter to Held, so every closing
// timing is measured from Held plus playbackExitFade. pauseCursor picks the row and is shared by
// TakeInput and DrawRows.
constexpr int Held = 10000000;

Real MaxR(Real a, Real b) { return a < b ? b : a; }
Real MinR(Real a, Real b) { return a < b ? a : b; }

void DrawCell(Real x, Real y, int cx, int cy, int w, int h, Real alpha) {
  drawAlpha = std::clamp(TruncInt(alpha), 0, 255);
  DrawSpriteRectBlended(x, y, uiSheetImage, cx, cy, cx + w, cy + h);
}

// The window opens over frames 0 to 11 and closes from Held + 6 + fade on, both through
// OpeningGrowth with 6 as its second argument. In between it stays at full growth, 100.
int WindowGrowth(int f) {
  const int fade = playbackExitFade;
  if (f < 12) return OpeningGrowth(12 - f, 6);
  if (f > Held + 5 + fade) return OpeningGrowth(f - fade - (Held + 5), 6);
  return 100;
}

void TakeInput() {
  const KeyboardState& k = keyboardState;
  const PadState& p1 = padState[0];
  const PadState& p2 = padState[1];
  const bool up = k.upFrames == 1 || p1.upFrames == 1 || p2.upFrames == 1;
  const bool down = k.downFrames == 1 || p1.downFrames == 1 || p2.downFrames == 1;
  const bool confirm = k.enterFrames == 1 || k.zFrames == 1 || p1.actionFrames[ShotAction] == 1 ||
                       p2.actionFrames[ShotAction] == 1;
  const bool cancel = k.xFrames == 1 || p1.actionFrames[BombAction] == 1 || p2.actionFrames[BombAction] == 1;
  if (down) {
    if (pauseCursor == 0) {
      pauseCursor = 1;
      PlayMenuSound(57);
    }
  } else if (up && pauseCursor == 1) {
    pauseCursor = 0;
    PlayMenuSound(57);
  }
  // Cancel wins over confirm when both arrive on the same frame. It parks the cursor on the second
  // row so the closing blink lands there, and it leaves playbackExitFade alone.
  if (cancel) {
    PlayMenuSound(44);
    replayAbortPrompt = Held;
    pauseCursor = 1;
  } else if (confirm) {
    replayAbortPrompt = Held;
    PlayMenuSound(60);
    if (pauseCursor == 0 && playbackExitFade == 0) playbackExitFade = 2;
  }
}

void DrawRows(int f) {
  const int fade = playbackExitFade;
  static const int LabelX[2] = {392, 431};
  static const int LabelY[2] = {488, 194};
  static const int LabelW[2] = {32, 23};
  drawBlendCode = Additive;
  for (int n = 0; n < 2; ++n) {
    Real x = Real(243.5);
    const Real y = Real(40 * n + 222);
    Real r = Real(1);
    // Row n slides in from the left until frame 14 + 2n. For n = 0 and f = 4, d = -10, so x =
    // 243.5 - 20 = 223.5 and r = 2/12. The second row runs two frames behind the first.
    if (f < 2 * n + 14) {
      const Real d = Real(f - 2 * n - 14);
      x = Real(243.5) - Real(0.2) * d * d;
      r = MaxR(Real(f - 2 * n - 2) / Real(12), Real(0));
    }
    if (f > Held + 7 + fade) {
      const Real d = Real(f - fade - (Held + 7));
      x = x + Real(0.2) * d * d;
      r = MaxR(Real(Held + 18 + fade - f) / Real(11), Real(0));
    }
    const bool selected = n == pauseCursor;
    DrawCell(x, y, 92, 56, 153, 25, selected ? Real(255) * r : Real(0.7) * Real(255) * r);
    DrawCell(x + Real(77) - Real(LabelW[n]) / Real(2), y + Real(7), LabelX[n], LabelY[n], LabelW[n], 12,
             Real(255) * r * r);
    if (!selected) continue;
    Real h = Real(0.4);
    if (f > 7) h = MinR(Real(f - 7) * Real(0.0875), Real(0.7));
    // On frames Held, Held + 1, Held + 5 and Held + 6 the glow goes to full strength and is drawn
    // twice.
    const bool blink = f >= Held && f < Held + 7 && (f - Held) % 5 < 2;
    if (blink) h = Real(1);
    const Real alpha = Real(255) * (h * r + Real(0.009) * Real(overlayFrame % 3));
    for (int i = 0; i < (blink ? 2 : 1); ++i) DrawCell(x, y, 92, 84, 153, 25, alpha);
  }
}

}  // namespace

void RunReplayAbortPrompt() {
  const int f = replayAbortPrompt;
  if (f == 1) {
    for (int& glow : menuRowGlow) glow = 0;
    pauseCursor = 0;
    pauseRowCount = 2;
    PlayMenuSound(63);
  }
  const int growth = WindowGrowth(f);
  if (growth > 0) DrawUiWindow(6, 170, 165, 300, 140, growth);
  if (f > 16 && f < Held + 7 + playbackExitFade) DrawTextWhite(226, 190, "リプレイ再生を中止しますか？");
  if (f > 12 && f < Held) TakeInput();
  DrawRows(f);
  replayAbortPrompt += 1;
  if (replayAbortPrompt > Held + 18 + playbackExitFade) replayAbortPrompt = 0;
}
