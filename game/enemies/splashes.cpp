// The water splashes: one sprite sheet ("splash.png", 106-pixel cells in
// five columns; frames 0..34 151 pixels high, later frames 91) and one rule:
// a timer of 1 or more picks the frame, the drawer adds 1 each call and frees
// the timer after its last frame.
#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/enemy_table.h"
#include "game/engine/scene_state.h"

namespace {

constexpr int SplashSpriteSlot = 15;
constexpr int SplashWidth = 106;
constexpr int SplashBlockSize = 10;
constexpr int CameraSplashOffset = 60;
constexpr int CameraSplashCount = 20;

// The frame of a timer: one frame per step up to the knee, then each frame
// for `hold` steps, counted from `later` at `step`.
struct FrameRule {
  int knee;   // steps 1..knee show frame step / firstHold
  int firstHold;
  int later;  // first frame after the knee
  int from;   // step the later frames count from
  int hold;
  int freeAt;
};
// DrawSplashBlock, DrawCameraSplashBlock and the Archelon's splashes.
constexpr FrameRule kFastRule = {32, 1, 33, 33, 2, 54};
constexpr FrameRule kSlowRule = {63, 2, 32, 65, 4, 113};
constexpr FrameRule kDriftRule = {32, 1, 32, 33, 2, 54};
constexpr FrameRule kRoeRule = {32, 1, 33, 33, 3, 66};

int FrameOf(const FrameRule& rule, int step) {
  if (step <= rule.knee) return step / rule.firstHold;
  return rule.later + (step - rule.from) / rule.hold;
}

int CellHeight(int frame) { return frame >= 35 ? 91 : 151; }

// Draws the cell of the frame with its top-left at (x, y).
void DrawSplashCell(int frame, int x, int y) {
  const int sx = SplashWidth * (frame % 5);
  const int sy = frame >= 35 ? 1057 + 91 * ((frame - 35) / 5) : 151 * (frame / 5);
  DrawSpriteRect(x, y, stageSpriteImages[SplashSpriteSlot], sx, sy, sx + SplashWidth, sy + CellHeight(frame));
}

// Draws and advances one timer at the foot point (world x, world y); returns
// true when the timer ran.
bool DrawParticleSplash(int i, const FrameRule& rule, bool withScenery) {
  int& timer = setPieceParticle.timer[i];
  if (timer <= 0) return false;
  const int frame = FrameOf(rule, timer);
  const int h = CellHeight(frame);
  Real top = setPieceParticle.y[i] - Real(h) - Real(TruncInt(cameraY));
  if (withScenery) top = top - Real(TruncInt(sceneryY));
  DrawSplashCell(frame, TruncInt(setPieceParticle.x[i] - Real(53) - Real(TruncInt(cameraX))), TruncInt(top));
  timer += 1;
  return true;
}

void FreeWhenDone(int& timer, const FrameRule& rule) {
  if (timer >= rule.freeAt) timer = 0;
}

bool InTable(int i) { return i >= 0 && i < SetPieceCapacity; }

}  // namespace

void DrawSplashBlock(int start) {
  for (int i = start; i < start + SplashBlockSize; ++i) {
    if (!InTable(i) || !DrawParticleSplash(i, kFastRule, true)) continue;
    FreeWhenDone(setPieceParticle.timer[i], kFastRule);
  }
}

void DrawSlowSplashRange(int start, int count) {
  for (int i = start; i < start + count; ++i) {
    if (!InTable(i) || !DrawParticleSplash(i, kSlowRule, true)) continue;
    FreeWhenDone(setPieceParticle.timer[i], kSlowRule);
  }
}

void DrawSplashRange(int start, int count, int spread) {
  for (int i = start; i < start + count; ++i) {
    if (!InTable(i) || !DrawParticleSplash(i, kDriftRule, true)) continue;
    const Real phi = Real(0.15) * Real(spread) + SeaLine - Real(0.1) + setPieceParticle.angle[i];
    setPieceParticle.x[i] = setPieceParticle.x[i] - Real(5) * Cos(phi);
    setPieceParticle.y[i] = setPieceParticle.y[i] - Real(5) * Sin(phi);
    FreeWhenDone(setPieceParticle.timer[i], kDriftRule);
  }
}

void DrawCameraSplashBlock(int start) {
  for (int i = start + CameraSplashOffset; i < start + CameraSplashOffset + CameraSplashCount; ++i) {
    if (!InTable(i) || !DrawParticleSplash(i, kFastRule, false)) continue;
    setPieceParticle.x[i] = setPieceParticle.x[i] + Real(10) * leviaSpeed;
    FreeWhenDone(setPieceParticle.timer[i], kFastRule);
  }
}

void DrawRoeSplashes(int instance, int slot) {
  if (instance < 0 || instance >= RoeSplashRows || slot < 0 || slot >= EnemyCapacity) return;
  for (int& timer : roeSplash[instance]) {
    if (timer <= 0) continue;
    const int frame = FrameOf(kRoeRule, timer);
    const int h = CellHeight(frame);
    DrawSplashCell(frame, TruncInt(enemy.x[slot] - Real(53) - Real(TruncInt(cameraX))),
                   TruncInt(enemy.y[slot] + Real(36) - Real(h) - Real(TruncInt(cameraY))));
    timer += 1;
    FreeWhenDone(timer, kRoeRule);
  }
}

void DrawArchelonSplashes() {
  const int n = instanceIndex;
  const int slot = currentSlot;
  if (n < 0 || n >= ArchelonCount || slot < 0 || slot >= EnemyCapacity) return;
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  for (int& step : archelonSplash[n]) {
    if (step <= 0) continue;
    const int frame = FrameOf(kFastRule, step);
    const Real h = Real(CellHeight(frame));
    if (stageNumber == 1) {
      DrawSplashCell(frame, TruncInt(x - Real(1) + Real(4 * step) - Real(160) - Real(TruncInt(cameraX))),
                     TruncInt(y + Real(31) - h - Real(TruncInt(cameraY))));
    } else {
      const Real run = Real(4 * (step - 40));
      DrawSplashCell(frame, TruncInt(x - Real(78) - run * Cos(SeaLine)),
                     TruncInt(y + Real(23) - run * Sin(SeaLine) - h - Real(TruncInt(cameraY))));
    }
    step += 1;
    FreeWhenDone(step, kFastRule);
  }
}
