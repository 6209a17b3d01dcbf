// The interlude before the second loop.
#include "game/frontend/second_loop_interlude.h"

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
#include "game/engine/enemy_bullets.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/frontend/frontend_state.h"
#include "game/frontend/scenes.h"
#include "game/frontend/title_parts.h"

int interludePage = 0;
KitImageHandle interludeImage = -1;

namespace {

constexpr int MessageWindowKind = 10;
constexpr int InterludeSound = 50;  // machine7.ogg

struct MessagePage {
  int time;                 // frames the page is shown
  const char* firstLine;
  int secondLineFrame;      // page frame from which the second line shows
  const char* secondLine;   // nullptr: none
};

const MessagePage kPages[InterludePageCount] = {
    {160, "お疲れ様です！", 70, "以上で本作戦のシミュレーションを終わります。"},
    {80, "攻略のコツは掴めましたか？", 0, nullptr},
    {200, "でも、これはあくまでシミュレーションです。", 80,
     "実戦では激しい攻撃が予想されますから、気をつけて下さいね。"},
    {80, "…そろそろ作戦空域ですね。", 0, nullptr},
    {160, "必ず、成功して戻ってきて下さいね。", 80, "では、健闘をお祈りしています！"},
};

// A fresh shot press of an active side: the Z key for the keyboard side, the
// pad's shot action for a pad that is in use.
bool ShotPressed() {
  for (int side = firstPlayer; side < firstPlayer + playerCount; ++side) {
    int device = sideInputDevice[side];
    if (device == Keyboard) {
      if (keyboardState.zFrames == 1) return true;
    } else if (device >= Pad1 && device < padCount) {
      if (padState[device].actionFrames[ShotAction] == 1) return true;
    }
  }
  return false;
}

// The shutter: the two opaque halves part by e pixels while the additive
// seams fade in and out.
void DrawShutter(int f) {
  int d = f - 60;
  int e = ((d * d * d * 350 / 60) / 60) / 60;
  Real a = Real(1);
  if (f < 65) {
    a = Real(0.4) + Real(0.12) * Real(d);
  } else if (f > 90) {
    a = Real(1) - Real(f - 90) / Real(37.5);
  }
  DrawSpriteRect(0, 254 + e, interludeImage, 0, 480, 640, 706);
  drawBlendCode = Additive;
  SetDrawAlpha(interludeImage, a);
  DrawSpriteRectBlended(Real(0), Real(254 + e), interludeImage, 0, 1050, 640, 1183);
  DrawSpriteRect(0, -e, interludeImage, 0, 706, 640, 1050);
  drawBlendCode = Additive;
  SetDrawAlpha(interludeImage, a);
  DrawSpriteRectBlended(Real(0), Real(191 - e), interludeImage, 0, 1183, 640, 1336);
}

// The run turns into the second loop and stage 1 starts again; score, lives,
// bombs and shot power carry over.
void BeginSecondLoop() {
  if (replayPlayback == 0) {
    KitDeleteHandle(interludeImage, 0);
    interludeImage = -1;
  }
  ResetObjectTables();
  ResetRunState();
  StopAllSounds();
  for (int side = 0; side < SideCount; ++side) {
    player.x[side] = Real(100);
    player.y[side] = Real(120 + 240 * side);
    player.invulnerableTimer[side] = 0;
  }
  veryHardFlag = 1;
  counterFire = 1;
  easyFlag = normalFlag = extremeFlag = 0;
  startPlayerCount = playerCount;
  startFirstPlayer = firstPlayer;
  bossPractice = startStageIndex = stageNumber = 0;
  enemyBulletLimit = scoreItemLimit = 280 + 90;  // the Very Hard pool
  extremeRules = 0;
  sceneSubFrame = sceneAuxCounter = sceneFrame = 0;
  gameMode = Stage1;
}

}  // namespace

void DrawInterludeMessages() {
  int f = sceneFrame;
  if (f < 130 || f >= InterludeClosingFrame + 13) return;
  int p = sceneSubFrame;

  int growth = 100;
  if (f < 143) growth = OpeningGrowth(143 - f, 13);
  if (interludePage == 2 && p > InterludePageDoneFrame) {
    growth = std::max(OpeningGrowth(p - InterludePageDoneFrame, 6), 0);
  }
  if (interludePage == 3 && p < 13) growth = OpeningGrowth(13 - p, 13);
  if (f > InterludeClosingFrame) {
    growth = std::max(std::min(growth, OpeningGrowth(f - InterludeClosingFrame, 6)), 0);
  }
  DrawUiWindow(MessageWindowKind, -1, 393, 642, 77, growth);

  if (interludePage < InterludePageCount) {
    const MessagePage& page = kPages[interludePage];
    if (p >= 9 && p < InterludePageDoneFrame + 6 && f < InterludeClosingFrame) {
      DrawTextWhite(50, 413, page.firstLine);
      if (page.secondLine != nullptr && p >= page.secondLineFrame) DrawTextWhite(50, 437, page.secondLine);
    }
    p += 1;
    if (p >= page.time + 9 && p < InterludePageDoneFrame) p = InterludePageDoneFrame;
    int next = InterludePageDoneFrame + (interludePage == 2 ? 30 : 10);
    if (p >= next && f < InterludeClosingFrame) {
      interludePage += 1;
      p = 0;
    }
  } else {
    p += 1;
  }
  sceneSubFrame = p;
  if (interludePage >= InterludePageCount && sceneFrame < InterludeClosingFrame) sceneFrame = InterludeClosingFrame;
}

void RunSecondLoopInterlude() {
  if (replayPlayback > 0) {
    BeginSecondLoop();
    return;
  }

  if (sceneFrame == 0) {
    KitSetTransparentColor(255, 0, 0);
    interludeImage = KitLoadImage("data\\kx01\\Round2.png", 0);
    interludePage = 0;
  }
  if (sceneFrame == 60) RestartSound(soundEffect[InterludeSound]);

  // The picture, with a flash while the shutter opens.
  int f = sceneFrame;
  DrawSpriteRect(0, 0, interludeImage, 0, 0, 640, 480);
  if (f >= 60 && f < 140) {
    drawBlendCode = Additive;
    drawAlpha = TruncInt(Real(140 - f) * Real(3.1875));
    DrawSpriteRectBlended(Real(0), Real(0), interludeImage, 0, 0, 640, 480);
    DrawScreenLayer(fadeWhiteImage, KitBlendAlpha, std::min(140 - f, 80) * 255 / 100);
  }

  DrawInterludeMessages();

  f = sceneFrame;
  if (f >= 60 && f < 120) DrawShutter(f);

  // A shot press skips to the closing once the messages have begun.
  bool skipped = false;
  if (f > 150 && f < InterludeClosingFrame && ShotPressed()) {
    sceneFrame = InterludeClosingFrame;
    skipped = true;
  }

  if (!skipped) {
    if (f < 100) DrawScreenLayer(fadeWhiteImage, KitBlendAlpha, std::min(100 - f, 40) * 255 / 40);
    if (f > InterludeClosingFrame) {
      DrawScreenLayer(fadeWhiteImage, KitBlendAlpha, (f - InterludeClosingFrame) * 255 / 50);
    }
  }

  sceneFrame += 1;
  if (sceneFrame >= InterludeEndFrame) BeginSecondLoop();
}
