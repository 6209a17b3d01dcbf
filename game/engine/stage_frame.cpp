// The blocks that every stage frame shares.
#include "game/engine/stage_frame.h"

#include <algorithm>
#include <cstdint>

#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/draw.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/upcalls.h"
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

// Each gate is read just before its call, so an earlier call can open or close a later one.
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
  // The cast through uint32_t keeps each score's low 32 bits before WrapAdd adds them.
  scoreSeed = WrapAdd(static_cast<int32_t>(static_cast<uint32_t>(player.score[0])),
                      static_cast<int32_t>(static_cast<uint32_t>(player.score[1])));
}

namespace {

// The y the camera follows for side s: its ship, eased from
// Player.respawnStartY toward the side's respawn point while it respawns.
Real EasedSideY(int s) {
  const int t = player.respawnTimer[s];
  // Take s = 1, t = 10 and a start y of 400: (10 x 400 + 10 x 320) / 20 = 360. At t = 20 the
  // result is exactly the respawn point, 320.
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
    // A weight of 0.025 is 1/40, so at d = 20 the side sits halfway to the other ship. From frame
    // 40 to 999 it is on that ship; otherwise it keeps its own y.
    if (d >= 1 && d <= 39) {
      y = (Real(40 - d) * y + Real(d) * other) * Real(0.025);
    } else if (d >= 40 && d <= 999) {
      y = other;
    }
  }
  return y;
}

}  // namespace

bool PlayersCameraY(Real* y) {
  if (playerCount == 1) {
    *y = EasedSideY(SideOf(firstPlayer));
  } else if (playerCount == 2) {
    *y = (TwoPlayerSideY(0) + TwoPlayerSideY(1)) / Real(2);
  } else {
    return false;
  }
  return true;
}

// (y0 + y1) / 2 is exact, so Y / 6 is (y0 + y1) / 12 to the last bit.
bool PlayersCameraShare(Real* share) {
  Real y;
  if (!PlayersCameraY(&y)) return false;
  *share = y / Real(6);
  return true;
}

int MusicFadeExponent(int v) {
  // v / 96 is integer division, so that term is 0.47 only for volumes 96 to 100. For v = 50: 0 + 2
  // + 1.52 gives k = 3. For v = 0: 5.52 gives 5.
  return TruncInt(Real(0.47) * Real(v / 96) + Real(0.04) * Real(100 - v) + Real(1.52));
}

int64_t MusicFadePower(int n, int k) {
  int64_t p = 1;
  // The loop stops at 5 factors whatever k is.
  for (int i = 0; i < k && i < 5; ++i) p *= n;
  return p;
}

int MusicFadeVolume(int n, int v, Real scale) {
  const int k = MusicFadeExponent(v);
  const int64_t full = MusicFadePower(220, k);
  const int64_t part = MusicFadePower(n, k);
  // With v = 100 (k = 1), n = 110 and scale 2.55: 110 / 220 x 100 x 2.55 = 127.5, which truncates
  // to 127.
  return TruncInt(Real(full - part) / Real(full) * Real(v) * scale);
}

int MusicFadeVolumeOver(int n, int length, int v) {
  const int k = MusicFadeExponent(v);
  const int64_t full = MusicFadePower(length, k);
  // The product (full - n^k) x v is formed in 64 bits before the division, so rounding differs
  // from MusicFadeVolume.
  return TruncInt(Real((full - MusicFadePower(n, k)) * v) * Real(2.55) / Real(full));
}

// v = 100 gives 1275000 / 100 / 50 = 255. v = 50 gives 6375 / 50 = 127.
int MusicRestoreVolume(int v) { return std::clamp(v * 12750 / 100 / 50, 0, 255); }

void StartStageMusic(int trackSlot) {
  constexpr int StageClearMusic = 1;  // "StageClear.ogg"
  KitStopSound(music.handle[StageClearMusic]);
  SetMusicVolume(music.handle[StageClearMusic], 0);
  SetMusicVolume(music.handle[trackSlot], 0);
  KitPlaySound(music.handle[trackSlot], KitPlayLoop, 1);
}

void DrawWhiteLayer(int alpha) { DrawScreenLayer(fadeWhiteImage, KitBlendAlpha, alpha); }

void StepWhiteOverlay() {
  if (whiteOverlayTimer <= 0) return;
  // The overlay starts at alpha 255 when the timer is 80 and ends at 3 when it is 1.
  DrawWhiteLayer(whiteOverlayTimer * 255 / 80);
  whiteOverlayTimer -= 1;
}

void StepWhiteFlash() {
  if (whiteFlashTimer <= 0) return;
  // The flash starts at alpha 255 when the timer is 20 and ends at 12 when it is 1.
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
  // The test is for equality, so only the single frame at exactly 10048 hands over.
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
