// The blocks that every stage frame shares.
#include "game/engine/stage_frame.h"

#include "game/core/draw.h"

#include <cstdint>

#include "game/core/assets.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/main_loop.h"
#include "game/core/resets.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/engine/bombs.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/items.h"
#include "game/engine/overlays.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/score_items.h"
#include "game/engine/scoring.h"
#include "game/engine/stage_clear.h"
#include "kit/kit.h"

void RunGatedCalls(std::span<const GatedCall> calls) {
  for (const GatedCall& call : calls) {
    if (call.gate() > 0) call.run();
  }
}

void ComputeSharedFrameValues() {
  topMultiplier = TruncInt(player.bulletBasePoints[0] > player.bulletBasePoints[1] ? player.bulletBasePoints[0]
                                                                                    : player.bulletBasePoints[1]);
  lockShotsAlive = player.liveLockShots[0] + player.liveLockShots[1];
  normalShotsAlive = player.liveNormalShots[0] + player.liveNormalShots[1];
  scoreSeed = WrapAdd(static_cast<int32_t>(static_cast<uint32_t>(player.score[0])),
                      static_cast<int32_t>(static_cast<uint32_t>(player.score[1])));
}

namespace {

// The y the camera follows for side s: its ship, eased from
// Player.respawnStartY toward the side's respawn point while it respawns.
Real EasedSideY(int s) {
  const int t = player.respawnTimer[s];
  if (t > 0) return Real(((20 - t) * player.respawnStartY[s] + t * (s + 1) * 160) / 20);
  return player.y[s];
}

// Side s's y in two-player play: eased while it respawns, and slid over to
// the other side while it is shot down with no lives left.
Real TwoPlayerSideY(int s) {
  Real y = EasedSideY(s);
  const Real other = player.y[1 - s];
  const int d = player.deathTimer[s];
  if (player.lives[s] <= 0) {
    if (d >= 1 && d <= 39) {
      y = (Real(40 - d) * y + Real(d) * other) * Real(0.025);
    } else if (d >= 40 && d <= 999) {
      y = other;
    }
  }
  return y;
}

}  // namespace

bool PlayersCameraShare(Real* share) {
  if (playerCount == 1) {
    *share = EasedSideY(SideOf(firstPlayer)) / Real(6);
  } else if (playerCount == 2) {
    *share = (TwoPlayerSideY(0) + TwoPlayerSideY(1)) / Real(12);
  } else {
    return false;
  }
  return true;
}

int MusicFadeExponent(int v) {
  return TruncInt(Real(0.47) * Real(v / 96) + Real(0.04) * Real(100 - v) + Real(1.52));
}

int64_t MusicFadePower(int n, int k) {
  int64_t p = 1;
  for (int i = 0; i < k && i < 5; ++i) p *= n;
  return p;
}

int MusicFadeVolume(int n, int v, Real scale) {
  const int k = MusicFadeExponent(v);
  const int64_t full = MusicFadePower(220, k);
  const int64_t part = MusicFadePower(n, k);
  return TruncInt(Real(full - part) / Real(full) * Real(v) * scale);
}

void DrawWhiteLayer(int alpha) { DrawScreenLayer(fadeWhiteImage, KitBlendAlpha, alpha); }

void StepWhiteOverlay() {
  if (whiteOverlayTimer <= 0) return;
  DrawWhiteLayer(whiteOverlayTimer * 255 / 80);
  whiteOverlayTimer -= 1;
}

void StepWhiteFlash() {
  if (whiteFlashTimer <= 0) return;
  DrawWhiteLayer(whiteFlashTimer * 255 / 20);
  whiteFlashTimer -= 1;
}

void RunEngineObjects() {
  if (itemsActive > 0) UpdateItems();
  if (bombActive > 0) UpdateBombs();
  if (scoreItemsActive > 0) UpdateScoreItems();
  if (fullLockBannersActive > 0) UpdateFullLockBanners();
  if (destructionPopupsActive > 0) UpdateDestructionPopups();
  if (bulletVanishTimer + bulletSuppressTimer > 0) ClearEnemyBullets();
}

bool HandOverAtStageClear(void (*loadNext)(int bossFightOnly), int nextMode) {
  if (stageClearTimer != StageClearLeave) return false;
  if (practiceRun > 0 && runThroughPractice == 0) {
    EnterPauseMenu();
    return true;
  }
  ResetObjectTables();
  sceneFrame = 0;
  if (loadAllAtStartup == 0) loadNext(bossPractice);
  gameMode = nextMode;
  return true;
}
