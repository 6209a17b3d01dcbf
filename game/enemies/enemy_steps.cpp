// The shared steps of the enemy types.
#include "game/enemies/enemy_steps.h"

#include "game/core/audio.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/engine_scratch.h"
#include "game/engine/lock_on.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/scoring.h"
#include "game/core/run_state.h"

// ---- Sides ----

int SideFromHash(int32_t hash) {
  if (playerCount >= 2) return SideOf(hash);
  return SideOf(firstPlayer);
}

int AimSide(int slot) {
  if (playerCount >= 2) return SideOf(enemy.targetPlayer[slot]);
  return SideOf(firstPlayer);
}

Real AimAngle(int slot, Real fromX, Real fromY) { return AngleToSide(AimSide(slot), fromX, fromY); }

int OtherSide(int slot) {
  if (playerCount >= 2) return SideOf(1 - enemy.targetPlayer[slot]);
  return SideOf(firstPlayer);
}

Real AngleToSide(int side, Real fromX, Real fromY) {
  side = SideOf(side);
  return Atan2(player.y[side] - fromY, player.x[side] - fromX);
}

int CreditedSide(int slot) { return IsSide(enemy.killer[slot]) ? enemy.killer[slot] : NobodySide; }

int FirstActiveSide() { return firstPlayer < 0 ? 0 : firstPlayer; }

int EndActiveSide() {
  const int end = firstPlayer + playerCount;
  return end > SideCount ? SideCount : end;
}

// ---- Difficulty ----

DifficultyTerms SecondGenerationTerms() { return {easyFlag, normalFlag, veryHardFlag, extremeFlag, stageNumber / 5}; }

// ---- Walk ----

int BeginRow(int first, int n) {
  instanceIndex = n;
  currentSlot = first + n;
  return currentSlot;
}

void AdvanceAge(int slot) {
  enemy.age[slot] += 1;
  liveCount += 1;
}

void AgeRow(int slot) {
  AdvanceAge(slot);
  if (enemy.age[slot] == SecondLifeAge + 1) enemy.lockOnTarget[slot] = -1;
  if (enemy.age[slot] == DyingAge + 1) enemy.alive[slot] = 0;
}

void DropRow(int slot) {
  enemy.alive[slot] = 0;
  enemy.age[slot] = 0;
  ReleaseTarget(slot);
}

void SettleFreeRow(int slot) {
  if (enemy.alive[slot] == 0) enemy.age[slot] = 0;
}

void EndWalk(int& activeFlag) {
  if (liveCount == 0) activeFlag = 0;
}

void WalkRows(int first, int count, int minAlive, int maxAlive, void (*run)(int), int& activeFlag) {
  liveCount = 0;
  // The cursors move over every row, the skipped ones too, and the instance
  // cursor ends one past the last row.
  for (int n = 0; n < count; ++n) {
    BeginRow(first, n);
    const int alive = enemy.alive[first + n];
    if (minAlive <= alive && alive <= maxAlive) run(n);
  }
  instanceIndex = count;
  EndWalk(activeFlag);
}

// ---- Lock-on ----

void TakeLockOnTarget(int slot, int size) {
  if (enemy.lockOnTarget[slot] != -1) return;
  for (int t = 0; t < LockOnTargetCapacity; ++t) {
    if (lockOnTarget.inUse[t] != 0) continue;
    lockOnTarget.inUse[t] = 1;
    enemy.lockOnTarget[slot] = t;
    lockOnTarget.size[t] = size;
    return;
  }
}

void RefreshLockPoint(int slot, Real x, Real y) {
  const int t = enemy.lockOnTarget[slot];
  if (!IsLockOnTarget(t)) return;
  lockOnTarget.seenThisFrame[t] = 1;
  lockOnTarget.x[t] = x;
  lockOnTarget.y[t] = y;
}

void ReleaseTarget(int slot) { ReleaseLockOnTarget(slot); }

// ---- Hit tests ----

void StartFlash(int slot) {
  if (enemy.flashTimer[slot] == 100 * noDamageFlash) enemy.flashTimer[slot] = 4;
}

void TakeHit(int slot, bool damageWindow) {
  if (hitResult != 1) return;
  if (damageWindow) enemy.hitPoints[slot] -= damageOut;
  StartFlash(slot);
}

void TestShotBox(int slot, Real x0, Real y0, Real x1, Real y1, bool damageWindow) {
  currentSlot = slot;
  paramX = x0;
  paramY = y0;
  paramX2 = x1;
  paramY2 = y1;
  hitResult = 0;
  if (lockShotsAlive > 0 && enemy.hitPoints[slot] > 0) {
    HitByLockShots();
    TakeHit(slot, damageWindow);
  }
  hitResult = 0;
  if (normalShotsAlive > 0 && enemy.hitPoints[slot] > 0) {
    HitByNormalShots();
    TakeHit(slot, damageWindow);
  }
}

void TestContactBox(Real x0, Real y0, Real x1, Real y1, int flashSlot) {
  paramX = x0;
  paramY = y0;
  paramX2 = x1;
  paramY2 = y1;
  hitResult = 0;
  TouchPlayers();
  if (hitResult == 1 && flashSlot >= 0) StartFlash(flashSlot);
}

void TestBombs(int slot, Real x, Real y, bool damageWindow) {
  currentSlot = slot;
  hitResult = 0;
  paramX = x;
  paramY = y;
  if (enemy.hitPoints[slot] <= 0) return;
  HitByBombs();
  TakeHit(slot, damageWindow);
}

void CountDownFlash(int slot) {
  if (enemy.flashTimer[slot] > 0) enemy.flashTimer[slot] -= 1;
}

bool ShipWithin(Real x, Real y, Real d2) {
  for (int side = FirstActiveSide(); side < EndActiveSide(); ++side) {
    const Real dx = player.x[side] - x;
    const Real dy = player.y[side] - y;
    if (dx * dx + dy * dy < d2) return true;
  }
  return false;
}

void ApplyPointBlankRule(int slot, Real x, Real screenY) {
  for (int side = FirstActiveSide(); side < EndActiveSide(); ++side) {
    if (enemy.hitPoints[slot] <= 0) return;
    const bool ahead = player.x[side] - Real(10) < x && x < player.x[side] + Real(130) &&
                       player.y[side] - Real(80) < screenY && screenY < player.y[side] + Real(80);
    if (!ahead) continue;
    if (player.normalFireTimer[side] > 0) {
      enemy.hitPoints[slot] = 0;
      killer = side;
      player.killedByLockShot[side] = 0;
    }
    if (player.lockShotFrames[side] > 0) {
      enemy.hitPoints[slot] = 0;
      killer = side;
      player.killedByLockShot[side] = 1;
    }
  }
}

// ---- Destruction ----

namespace {

// The row's target when it is the killer's full lock and last centre hit, else -1.
int FullLockedTarget(int slot) {
  if (!IsSide(killer)) return -1;
  const int t = enemy.lockOnTarget[slot];
  if (t < 0 || t >= LockOnTargetCapacity) return -1;
  if (player.fullLockTarget[killer] != t || player.lastCentreHitTarget[killer] != t) return -1;
  return t;
}

void AwardFullLockAt(int t, int bonus) {
  paramX = lockOnTarget.x[t];
  paramY = lockOnTarget.y[t] + cameraY;
  paramCount = bonus;
  AwardFullLockBonus();
}

}  // namespace

void TestFullLock(int slot, int bonus) {
  const int t = FullLockedTarget(slot);
  if (t >= 0) AwardFullLockAt(t, bonus);
}

void TestFullLockHanded(int slot, int bonus) {
  const int t = FullLockedTarget(slot);
  if (t < 0) return;
  scratchInt0 = t;
  AwardFullLockAt(t, bonus);
}

void PlayEnemySound(int soundSlot) {
  if (soundSlot < 0 || soundSlot >= SoundEffectSlotCount) return;
  RestartSound(soundEffect[soundSlot]);
}

int CancelOnKill(Real x0, Real y0, Real x1, Real y1) { return CancelOnKillWhen(true, x0, y0, x1, y1); }

int CancelOnKillWhen(bool cancels, Real x0, Real y0, Real x1, Real y1) {
  hitResult = 1;
  paramX = x0;
  paramY = y0;
  paramX2 = x1;
  paramY2 = y1;
  if (cancels) CancelBulletsOnKill();
  return hitResult;
}

void ScoreKill(int base, int count, Real popupX, Real popupY) { ScoreKillSplit(base, base, count, popupX, popupY); }

void ScoreKillSplit(int lockBase, int plainBase, int count, Real popupX, Real popupY) {
  if (!IsSide(killer)) return;
  if (player.killedByLockShot[killer] == 1) {
    player.score[killer] = AddToScore(player.score[killer], Real(lockBase) * Real(count));
    if (count > 1) {
      paramX = popupX;
      paramY = popupY;
      hitResult = count;
      SpawnDestructionPopup();
    }
  } else {
    player.score[killer] = AddToScore(player.score[killer], Real(plainBase));
  }
}

int DestroyRow(int slot, const Destruction& d, bool countKill) {
  TestFullLock(slot, d.bonus);
  enemy.killer[slot] = killer;
  ReleaseTarget(slot);
  PlayEnemySound(d.sound);
  enemy.flashTimer[slot] = 0;
  if (countKill) enemyKillCount += 1;
  const int count = CancelOnKill(d.box[0], d.box[1], d.box[2], d.box[3]);
  ScoreKill(d.base, count, d.popupX, d.popupY);
  return count;
}

int DestroyRowAt(int slot, const Destruction& d, int deathAge, int tallyWeight) {
  TestFullLockHanded(slot, d.bonus);
  enemy.killer[slot] = killer;
  enemy.age[slot] = deathAge;
  ReleaseTarget(slot);
  enemy.lockOnTarget[slot] = -1;
  PlayEnemySound(d.sound);
  enemy.flashTimer[slot] = 0;
  enemyKillCount += 1;
  runTally += tallyWeight;
  const int count = CancelOnKill(d.box[0], d.box[1], d.box[2], d.box[3]);
  ScoreKill(d.base, count, d.popupX, d.popupY);
  return count;
}

// ---- Explosions ----

void SpawnExplosionAt(Real x, Real y, int kind, Real angle, Real speed, int owner, int noByproducts) {
  paramX = x;
  paramY = y;
  paramKind = kind;
  paramAngle = angle;
  paramSpeed = speed;
  paramOwner = IsSide(owner) ? owner : NobodySide;
  paramNoByproducts = noByproducts;
  SpawnExplosion();
}

void SpawnExplosionCounted(Real x, Real y, int kind, int count, Real angle, Real speed, int owner,
                           int noByproducts) {
  paramCount = count;
  SpawnExplosionAt(x, y, kind, angle, speed, owner, noByproducts);
}

void RunScriptedExplosions(int slot, const ScriptedExplosion* list, int count, Real baseX, Real baseY) {
  RunScriptedExplosionsAt(enemy.age[slot], slot, list, count, baseX, baseY);
}

void RunScriptedExplosionsAt(int step, int slot, const ScriptedExplosion* list, int count, Real baseX, Real baseY) {
  RunScriptedExplosionsFor(CreditedSide(slot), step, list, count, baseX, baseY);
}

void RunScriptedExplosionsFor(int owner, int step, const ScriptedExplosion* list, int count, Real baseX, Real baseY) {
  for (int i = 0; i < count; ++i) {
    const ScriptedExplosion& e = list[i];
    if (step != e.age) continue;
    SpawnExplosionAt(baseX + e.dx, baseY + e.dy, e.kind, e.angle, e.speed, owner, e.noByproducts);
  }
}

void RunCountedExplosions(int slot, const ScriptedExplosion* list, int count, Real baseX, Real baseY, Real shiftX,
                          int paramCountValue) {
  for (int i = 0; i < count; ++i) {
    const ScriptedExplosion& e = list[i];
    if (enemy.age[slot] != e.age) continue;
    SpawnExplosionCounted(baseX + e.dx + shiftX, baseY + e.dy, e.kind, paramCountValue, e.angle, e.speed,
                          CreditedSide(slot), e.noByproducts);
  }
}

// ---- Bullets ----

int FindFreeEnemyBullet() {
  int limit = enemyBulletLimit;
  if (limit > EnemyBulletCapacity) limit = EnemyBulletCapacity;
  if (limit < 0) limit = 0;
  return FindFirstFree(enemyBullet.state, limit);
}

int FindFirstFree(const int* state, int end) {
  for (int i = 0; i < end; ++i) {
    if (state[i] == 0) {
      foundIndex = i;
      return i;
    }
  }
  foundIndex = end;
  return -1;
}

void PlaceBullet(int i, Real x, Real y, Real angle, Real speed, int type) {
  WriteBullet(i, x, y, angle, speed, type);
  LaunchBullet(i);
}

void WriteBullet(int i, Real x, Real y, Real angle, Real speed, int type) {
  if (i < 0 || i >= EnemyBulletCapacity) return;
  enemyBullet.angle[i] = angle;
  enemyBullet.x[i] = x;
  enemyBullet.y[i] = y;
  enemyBullet.speed[i] = speed;
  enemyBullet.type[i] = type;
}

void LaunchBullet(int i) {
  if (i < 0 || i >= EnemyBulletCapacity) return;
  enemyBullet.state[i] = 1;
  enemyBulletsActive = 1;
}

int FireBullet(Real muzzleX, Real muzzleY, Real r, Real angle, Real speed, int type) {
  const int i = FindFreeEnemyBullet();
  if (i >= 0) PlaceBullet(i, muzzleX + r * Cos(angle), muzzleY + r * Sin(angle), angle, speed, type);
  return i;
}

Real FanAngleHalved(Real centre, int count, int k, Real spread) {
  return centre - Real((count - 1) / 2) * spread + Real(k) * spread;
}

Real FanAngle(Real centre, int count, int k, Real half) {
  return centre - Real(count - 1) * half + Real(2 * k) * half;
}

Real FanAngleSpread(Real centre, int count, int k, Real spread) {
  return centre - spread * Real(count - 1) / Real(2) + Real(k) * spread;
}

// ---- Routes ----

void ApplyAgeRules(int slot, int age, const AgeRule* rules, int count) {
  for (int i = 0; i < count; ++i) {
    const AgeRule& r = rules[i];
    if (!(r.from < age && age < r.to)) continue;
    if (r.speedStep != Real(0)) enemy.speed[slot] = enemy.speed[slot] + r.speedStep;
    if (r.headingStep != Real(0)) enemy.heading[slot] = enemy.heading[slot] + r.headingStep;
  }
}

void MoveByHeading(int slot) {
  enemy.x[slot] = enemy.x[slot] + enemy.speed[slot] * Cos(enemy.heading[slot]);
  enemy.y[slot] = enemy.y[slot] + enemy.speed[slot] * Sin(enemy.heading[slot]);
}

// ---- Turning ----

Real StepTowardAtMost(Real h, Real t, Real step) {
  const Real moved = StepToward(h, t, step);
  return moved == h ? t : moved;
}

Real WrapUpThenDown(Real h, Real t) {
  if (t - h > kPi) h = h + kTwoPi;
  if (h - t > kPi) h = h - kTwoPi;
  return h;
}

// ---- Drawing ----

int FlashImage(int image, int flashImage, int flashTimer) {
  return (preDrawnFlashImages > 0 && flashTimer % 2 != 0) ? flashImage : image;
}
