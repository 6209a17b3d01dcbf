// The ground target of the climb: a structure on the scenery in row 19 (x
// world, y on the scenery layer: screen y = y - cameraY - sceneryY) that the
// players can lock on, hit and destroy while it is in the upper screen
// (screen y below 530). Destroyed, it blows up in a short series of blasts
// and leaves a wreck that keeps paying base-point items to the side that
// destroyed it while that side's ship stays close; a kill while a bomb runs
// credits nobody (killer 2), so that wreck pays nothing. Once it has
// scrolled past screen y 700 it frees its row and clears stageEventFlag,
// which ends the scene's calls.
#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/bombs.h"
#include "game/engine/lock_on.h"
#include "game/engine/players.h"
#include "game/engine/score_items.h"
#include "game/stages/stage3/stage3_parts.h"

namespace {

constexpr int Row = Stage3GroundTargetRow;
// StageBackdropImages slot of its sheet: the body (its pre-drawn flash one
// cell lower), the upper structure and the wreck.
constexpr int Sheet = 57;  // "stage3_3p.png"
constexpr int DestroyedSound = 10;  // "expl5.ogg"
constexpr int LastBlastSound = 9;   // "expl4.ogg"

constexpr int HitPoints = 1000;
constexpr int LockSize = 80;
constexpr int DeathAge = 10000;
constexpr Real ReachY = Real(530);  // lockable, damageable and destructible above this screen y
constexpr Real GoneY = Real(700);   // removed below this screen y

// The blasts of its end: by age, at (x, y) plus the offset less sceneryY, with
// no byproducts; the first three credited to the killer the hit reported,
// the later ones to the row's stored killer.
constexpr ScriptedExplosion kBlasts[] = {
    {10000, 0, Real(0), Real(0), Real(-0.6283185307179586), Real(3.0), 1},
    {10000, 2, Real(-40), Real(-20), Real(-2.5132741228718345), Real(1.0), 1},
    {10000, 3, Real(-60), Real(20), Real(1.5707963267948966), Real(2.4), 1},
    {10004, 1, Real(10), Real(0), Real(-1.2566370614359172), Real(1.2), 1},
    {10006, 0, Real(10), Real(40), Real(1.2566370614359172), Real(1.7), 1},
    {10009, 2, Real(-17), Real(-20), Real(-2.0106192982974678), Real(0.4), 1},
};

Real ScreenY() { return enemy.y[Row] - cameraY - sceneryY; }

void TakeHits(Real ys) {
  const Real x = enemy.x[Row] - cameraX;
  const Real y = enemy.y[Row] - cameraY - sceneryY;
  const bool window = ys < ReachY;
  TestShotBox(Row, x - Real(80), y - Real(50), x + Real(95), y + Real(50), window);
  if (window) TestBombs(Row, x, enemy.y[Row] - sceneryY, true);
  CountDownFlash(Row);
}

// The kill: no score, no full-lock bonus and no bullet cancel. The killer
// is the side the hit reported, or nobody while a bomb runs.
void Destroy() {
  enemy.flashTimer[Row] = 0;
  ReleaseLockOnTarget(Row);
  enemy.lockOnTarget[Row] = -1;
  PlayEnemySound(DestroyedSound);
  enemy.age[Row] = DeathAge;
  enemy.killer[Row] = bombActive > 0 ? NobodySide : killer;
}

void RunBlasts() {
  const int age = enemy.age[Row];
  const int reported = killer;
  for (const ScriptedExplosion& b : kBlasts) {
    if (b.age != age) continue;
    const int owner = age == DeathAge ? reported : enemy.killer[Row];
    SpawnExplosionCounted(enemy.x[Row] + b.dx, enemy.y[Row] + b.dy - sceneryY, b.kind, 0, b.angle, b.speed, owner,
                          b.noByproducts);
  }
  if (age == 10006) {
    PlayEnemySound(LastBlastSound);
    enemy.alive[Row] = 0;
  }
}

// The wreck's items: on every few play frames (7 on Hard and below, 6 on
// Very Hard, 5 on Extreme) one item for the side that destroyed it, worth
// more the closer its ship is to the wreck's anchor.
void PayWreckItems() {
  const int side = enemy.killer[Row];
  if (!IsSide(side)) return;
  if (playFrame % (7 - 2 * extremeFlag - veryHardFlag) != 0) return;
  if (practiceRun > 0 && simpleMode > 0) return;
  const Real ax = enemy.x[Row] - Real(50) - cameraX;
  const Real ay = enemy.y[Row] + Real(10) - cameraY - sceneryY;
  const Real dx = ax - player.x[side];
  const Real dy = ay - player.y[side];
  const Real d2 = dx * dx + dy * dy;
  int value = 0;
  if (d2 < Real(30000)) {
    value = 3;
  } else if (d2 < Real(48400)) {
    value = 2;
  } else if (d2 < Real(62500)) {
    value = 1;
  }
  if (value > 0) SpawnRisingItem(side, ax, ay, Real(value));
}

void Draw() {
  const int sx = TruncInt(enemy.x[Row]) - TruncInt(sceneryX);
  const int sy = TruncInt(enemy.y[Row]) - TruncInt(sceneryY) - TruncInt(cameraY);
  const KitImageHandle sheet = stageBackdropImages[Sheet];
  if (enemy.alive[Row] > 0) {
    const int flash = enemy.flashTimer[Row] % 2;
    const int e = 84 * flash * preDrawnFlashImages;
    DrawSpriteRectFlash(sx - 94, sy - 46, sheet, flash, 0, e, 186, e + 84);
    DrawSpriteRect(sx - 141, sy - 34, sheet, 186, 0, 456, 72);
  } else {
    DrawSpriteRect(sx - 143, sy - 47, sheet, 186, 72, 457, 157);
    PayWreckItems();
  }
}

}  // namespace

void UpdateStage3GroundTarget() {
  currentSlot = Row;
  const Real ys = ScreenY();
  if (enemy.age[Row] == 0) {
    enemy.hitPoints[Row] = HitPoints;
    enemy.flashTimer[Row] = 0;
    enemy.alive[Row] = 1;
  }
  if (enemy.lockOnTarget[Row] == -1 && enemy.age[Row] < DeathAge && ys < ReachY) TakeLockOnTarget(Row, LockSize);
  RefreshLockPoint(Row, enemy.x[Row] - Real(30) - cameraX, enemy.y[Row] - Real(10) - cameraY - sceneryY);
  if (enemy.hitPoints[Row] > 0) TakeHits(ys);
  if (enemy.hitPoints[Row] < 1 && ys < ReachY && enemy.age[Row] < DeathAge) Destroy();
  RunBlasts();
  Draw();
  enemy.age[Row] += 1;
  liveCount += 1;
  if (ys >= ReachY) {
    ReleaseLockOnTarget(Row);
    enemy.lockOnTarget[Row] = -1;
  }
  if (ys > GoneY) {
    liveCount = 0;
    enemy.alive[Row] = enemy.age[Row] = enemy.flashTimer[Row] = 0;
    stageEventFlag = 0;
  }
}
