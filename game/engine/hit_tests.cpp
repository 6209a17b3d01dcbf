// The engine's side of every enemy's frame: the hit tests against the
// players' normal shots, lock shots and bombs, the body contact with the
// ships, the release of a lock-on target and the switch of the target side.
//
// Inputs and results pass through the EngineScratch cells. The shot helpers
// keep their side, row and shot cursors in scratchInt0, scratchInt1 and
// scratchInt2; TouchPlayers keeps its contact flag in scratchInt0 and its
// circle flag in scratchInt5; HitByBombs counts its bombs in scratchInt10.
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/real.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/engine/bombs.h"
#include "game/engine/boss_state.h"
#include "game/engine/deaths.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_table.h"
#include "game/engine/lock_on.h"
#include "game/engine/player_shots.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/stage_clear.h"

namespace {

bool IsEnemySlot(int slot) { return slot >= 0 && slot < EnemyCapacity; }

int PilotOf(int side) {
  int pilot = pilotOfSide[side];
  if (pilot < Zozuve) return Zozuve;
  if (pilot > Zuro) return Zuro;
  return pilot;
}

// The sector 0..19 of the hit ring in which (px, py) lies seen from
// (cx, cy); the remainder is kept non-negative.
int RingSector(Real px, Real py, Real cx, Real cy) {
  Real turns = (Atan2(py - cy, px - cx) + kTwoPi) / kTwoPi;
  int s = TruncInt(turns * Real(HitRingSectorCount)) % HitRingSectorCount;
  if (s < 0) s += HitRingSectorCount;
  return s;
}

void SetHitRing(int s, int value) {
  hitRing[s] = value;
  hitRing[(s + HitRingSectorCount - 1) % HitRingSectorCount] = value;
  hitRing[(s + HitRingSectorCount + 1) % HitRingSectorCount] = value;
  hitSector = s;
}

// Whether the shot helpers test for an enemy row (currentSlot) or, for a
// hazard that is no enemy, for no row at all.
enum class ShotTarget { Row, NoRow };

// A shot hit the enemy: damage, hit flag, the boss-hit flag; reports whether
// the running damage destroys currentSlot, and then names the killer. For no
// row only the damage and the hit flag.
bool CountHit(int side, int damage, int lockShot, ShotTarget target = ShotTarget::Row) {
  damageOut += damage;
  hitResult = 1;
  if (target == ShotTarget::NoRow) return false;
  if (bossHitScoring > 0) player.hitBossThisFrame[side] = 1;
  if (enemy.hitPoints[currentSlot] - damageOut < 1) {
    killer = side;
    player.killedByLockShot[side] = lockShot;
    return true;
  }
  return false;
}

bool NormalShotInBox(int side, int row, int index) {
  int sp = player.shotPower[side];
  int mx = PilotOf(side) == Zozuve ? sp + 1 : 0;
  int my = row == 0 ? 2 * sp + 5 : 0;
  int h = 5 * mx + 3 * sp + my - 4;
  Real x = playerShot.x[index];
  Real y = playerShot.y[index];
  return x + Real(mx) + Real(2 * sp) > paramX - Real(12) && x - Real(mx) - Real(2 * sp) < paramX2 &&
         y + Real(h) > paramY && y - Real(h) < paramY2;
}

bool ShotInCircle(int index) {
  Real dx = playerShot.x[index] - paramX;
  Real dy = playerShot.y[index] - paramY;
  return dx * dx + dy * dy < paramRadius * paramRadius;
}

bool LockShotInBox(int side, int index) {
  int sp = player.shotPower[side];
  Real x = playerShot.x[index];
  Real y = playerShot.y[index];
  return paramX - Real(9) - Real(2 * sp) < x && x < paramX2 + Real(2 * sp) && paramY - Real(5) - Real(3 * sp) < y &&
         y < paramY2 + Real(5) + Real(3 * sp);
}

void NormalShotsHelper(bool circle, ShotTarget target = ShotTarget::Row) {
  hitResult = 0;
  damageOut = 0;
  if (target == ShotTarget::Row && !IsEnemySlot(currentSlot)) return;
  for (scratchInt0 = firstPlayer; scratchInt0 < firstPlayer + playerCount; ++scratchInt0) {
    int side = scratchInt0;
    if (!IsSide(side)) continue;
    for (scratchInt1 = 0; scratchInt1 < ShotRowsPerShooter; ++scratchInt1) {
      for (scratchInt2 = 0; scratchInt2 < ShotsPerRow; ++scratchInt2) {
        int index = PlayerShotIndex(side, scratchInt1, scratchInt2);
        int state = playerShot.state[index];
        if (state < 1 || state > 199) continue;
        if (!(circle ? ShotInCircle(index) : NormalShotInBox(side, scratchInt1, index))) continue;
        playerShot.state[index] = ShotHitState;
        bool killed = CountHit(side, player.normalShotDamage[side], 0, target);
        if (circle) SetHitRing(RingSector(playerShot.x[index], playerShot.y[index], paramX, paramY), 70);
        if (killed) break;
      }
    }
  }
}

// The hit spark of a centre-shot hit of Zozuve or Zuro at shot (x, y); the
// slot cursor runs in paramCount, the distance is left in paramSpeed.
void SpawnHitSpark(int side, Real x, Real y) {
  int pilot = PilotOf(side);
  int usable = 5 * pilot + 30;
  int slot = -1;
  for (paramCount = 0; paramCount < usable; ++paramCount) {
    if (hitSpark.state[side * HitSparksPerSide + paramCount] == 0) {
      slot = paramCount;
      break;
    }
  }
  if (slot < 0) return;
  int n = slot;
  int f = sceneFrame;
  int p = playFrame;
  int a100 = (n + f % 16 + (f % 56) * (p % 23) + TruncInt(Real(265) * x) % 331 + scoreSeed % 67 + p % 36) % 100 - 50;
  Real a = Real(a100) * Real(0.02);
  int r = (TruncInt(Real(72) * y) % 87 + p % 123 + f % 63) % 30 + 24;
  paramSpeed = Real(r);
  int e = side * HitSparksPerSide + slot;
  hitSpark.x[e] = x + Cos(a) * Real(r);
  hitSpark.y[e] = y + Sin(a) * Real(r) + cameraY;
  hitSpark.speed[e] = Real((TruncInt(Real(43) * y) % 47 + f % 36 + p % 43) % 100) * Real(0.016) + Real(1.1);
  hitSpark.angle[e] = a;
  hitSpark.state[e] = 1;
  if (pilot == Zozuve) {
    hitSpark.speed[e] = hitSpark.speed[e] + (Real(2 * player.shotPower[side]) + Real(8.1));
    hitSpark.angle[e] = hitSpark.angle[e] * Real(0.4);
  }
}

void LockShotsHelper(bool circle, ShotTarget target = ShotTarget::Row) {
  hitResult = 0;
  damageOut = 0;
  if (target == ShotTarget::Row && !IsEnemySlot(currentSlot)) return;
  const int rowTarget = target == ShotTarget::Row ? enemy.lockOnTarget[currentSlot] : -1;
  for (scratchInt0 = firstPlayer; scratchInt0 < firstPlayer + playerCount; ++scratchInt0) {
    int side = scratchInt0;
    if (!IsSide(side)) continue;
    int pilot = PilotOf(side);
    for (scratchInt1 = 0; scratchInt1 <= 4 - pilot; ++scratchInt1) {
      int row = scratchInt1;
      for (scratchInt2 = 0; scratchInt2 < ShotsPerRow; ++scratchInt2) {
        int index = PlayerShotIndex(side + 2, row, scratchInt2);
        int s = playerShot.state[index];
        int lastLive = (pilot == Zuro && row == 0) ? 206 : 199;
        if (s < 1 || s > lastLive) continue;
        if (pilot == Zezu && row >= 1 && s < 8) continue;
        if (!(circle ? ShotInCircle(index) : LockShotInBox(side, index))) continue;
        Real sx = playerShot.x[index];
        Real sy = playerShot.y[index];
        bool killed;
        if (row == 0) {
          int d0 = player.lockCentreShotDamage[side];
          int d = (24 - s) * d0 / 20;
          if (d <= d0) d = d0;
          d = d / ((s / 200) * 7 + 1);
          killed = CountHit(side, d, 1, target);
          if (rowTarget > -1) player.lastCentreHitTarget[side] = rowTarget;
          if (s < 196) playerShot.state[index] = ShotHitState;
          if (pilot == Zozuve || pilot == Zuro) SpawnHitSpark(side, sx, sy);
        } else {
          int option = row - 1;
          bool full = player.optionLockTarget[side][option] == rowTarget ||
                      bossFightActive > 0 || (stageNumber >= 4 && midBossActive > 0);
          int d0 = player.lockShotDamage[side];
          int d = (25 - s + 6 * (pilot % 2)) * d0 / 20;
          if (d <= d0) d = d0;
          if (!full) d = 3 * d / 4;
          killed = CountHit(side, d, 1, target);
          playerShot.state[index] = ShotHitState;
        }
        if (circle) SetHitRing(RingSector(sx, sy, paramX, paramY), 70);
        if (killed) break;
      }
    }
  }
}

}  // namespace

void HitByNormalShots() { NormalShotsHelper(false); }
void HitByNormalShotsCircle() { NormalShotsHelper(true); }
void HitByLockShots() { LockShotsHelper(false); }
void HitByLockShotsCircle() { LockShotsHelper(true); }
void HitByNormalShotsNoRow() { NormalShotsHelper(false, ShotTarget::NoRow); }
void HitByLockShotsNoRow() { LockShotsHelper(false, ShotTarget::NoRow); }

void TouchPlayers() {
  scratchInt5 = hitResult == -1 ? 1 : 0;
  hitResult = 0;
  for (currentPlayer = firstPlayer; currentPlayer < firstPlayer + playerCount; ++currentPlayer) {
    int side = currentPlayer;
    if (!IsSide(side) || player.deathTimer[side] != 0) continue;
    Real x = player.x[side];
    Real y = player.y[side];
    if (scratchInt5 == 1) {
      Real dx = x - paramX;
      Real dy = y - paramY;
      scratchInt0 = dx * dx + dy * dy < paramSpeed * paramSpeed ? 1 : 0;
      if (scratchInt0 == 1 && stageNumber >= 6 && currentSlot == 20) SetHitRing(RingSector(x, y, paramX, paramY), 90);
    } else {
      scratchInt0 = (paramX < x && x < paramX2 && paramY < y && y < paramY2) ? 1 : 0;
    }
    if (scratchInt0 == 0) continue;
    hitResult = 1;
    if (autoBomb > 0 && player.bombs[side] > 0) {
      if (player.invulnerableTimer[side] > 0) continue;
      if (bombActive == 0) {
        LaunchBomb(side);
        player.invulnerableTimer[side] = 100;
      } else {
        ShootDownPlayer();
      }
    } else if (player.invulnerableTimer[side] <= 0) {
      ShootDownPlayer();
    }
  }
}

void HitByBombs() {
  if (!IsEnemySlot(currentSlot)) return;
  int damage = damageOut;
  int target = enemy.lockOnTarget[currentSlot];
  // An enemy without a (valid) target counts as small.
  bool small = target < 0 || target >= LockOnTargetCapacity || lockOnTarget.size[target] < 260;
  for (scratchInt10 = 0; scratchInt10 < BombCount; ++scratchInt10) {
    int b = scratchInt10;
    int state = bomb.state[b];
    Real dx = bomb.x[b] - paramX;
    Real dy = bomb.y[b] - paramY;
    paramSpeed = dx * dx + dy * dy;
    if (state >= 1 && state <= 99) {
      if (small && paramSpeed < Real(4000)) {
        damage = 90;
        hitResult = 1;
      }
    } else if (state >= 100 && state <= 190) {
      int r = bomb.blastRadius[b];
      if (paramSpeed < Real(r * r * 5 / 8)) {
        damage = 90;
        hitResult = 1;
      }
    }
    if (bossInvulnerable > 0) damage = 0;
    if (enemy.hitPoints[currentSlot] - damage < 1) {
      killer = bombOwner;
      // A boss's own bomb (owner 2) credits nobody.
      if (IsSide(bombOwner)) player.killedByLockShot[bombOwner] = 0;
    }
  }
  damageOut = damage;
}

void ReleaseLockOnTarget(int slot) {
  if (slot < 0 || slot > EnemyCapacity) return;
  int t = enemy.lockOnTarget[slot];
  if (!IsLockOnTarget(t)) return;
  lockOnTarget.inUse[t] = 0;
  for (currentPlayer = firstPlayer; currentPlayer < firstPlayer + playerCount; ++currentPlayer) {
    int side = currentPlayer;
    if (!IsSide(side)) continue;
    int options = 4 - PilotOf(side);
    for (int option = 0; option < options; ++option) {
      if (player.optionLockTarget[side][option] == t) {
        player.optionLockState[side][option] = 0;
        player.optionLockTarget[side][option] = -1;
      }
    }
  }
  enemy.lockOnTarget[slot] = -1;
}

void FlipEnemyTargetPlayer(int slot) {
  if (!IsEnemySlot(slot) || playerCount != 2) return;
  enemy.targetPlayer[slot] = SideOf(1 - enemy.targetPlayer[slot]);
}
