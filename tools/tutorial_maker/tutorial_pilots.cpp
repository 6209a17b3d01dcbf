// The scripted pilots. Each tutorial's script is a table of steps in page
// order: from a frame of a page on, until the next step, where the ship goes
// and what it fires. The pilot reads the ship, the enemies, the items and
// the bullets: it steers to a point, an enemy or an item, steps aside from
// the bullets that would hit it, and times its kills by the bullets round
// the enemy.
#include "tools/tutorial_maker/tutorial_pilots.h"

#include "game/core/game_state.h"
#include "game/core/run_state.h"
#include "game/enemies/enemies.h"
#include "game/engine/bombs.h"
#include "game/engine/controls.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/items.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/score_items.h"
#include "game/engine/scoring.h"

namespace {

// Where the ship goes. Every move but Await steps aside from the bullets
// that would hit the ship.
enum Move : int {
  Stay,     // nowhere
  Await,    // to the point (x, y), whatever comes
  To,       // to the point (x, y)
  Enemy,    // to the point (x, y) off the enemy in `row` (stays when it is gone)
  Collect,  // onto the power-up item that has come furthest, waiting for it
            // at most at x; with none to (x, y)
  Touch,    // to x, level with the chain revenge bullet ahead nearest to the
            // ship's height, to be hit by it (it sets off the automatic bomb);
            // with none to (x, y)
};

// What the ship fires.
enum Fire : int {
  Quiet,     // nothing
  Tap,       // the shot button tapped, a press every 10 frames
  Hold,      // the shot button held (the lock shot once held long enough)
  Bomb,      // the bomb button pressed once, on the step's first frame
  AutoFire,  // the auto-fire button held
  LockShot,  // the direct lock-shot button held
  // At the enemy in `row`, to shoot it down while at least `bullets` of its
  // bullets are inside its bullet-cancel range: the fire is held back once
  // the enemy is nearly down until they are, then kept up to the kill.
  LockKill,      // with the direct lock-shot button
  ShotKill,      // with the auto-fire button (the normal shot)
  LockKillHeld,  // with the lock-shot button held through the kill (the centre
                 // shot's hit at the kill makes a FULL LOCK BONUS)
  // The direct lock-shot button held while the enemy in `row` has more than
  // `arg` hit points: worn down, not shot down.
  Wear,
  // The auto-fire button held while an enemy is within `arg` pixels of the
  // ship.
  FireWithin,
};

struct Step {
  int page;
  int from;  // page frame
  Move move;
  int row;   // Enemy, the kills, Wear: the enemy row
  int x, y;  // the point, or its offset from the enemy
  Fire fire;
  int arg = 0;  // LockKill, ShotKill: the bullets wanted in range; Wear: the hit points
                // left; FireWithin: the distance
};

// Tutorial 1, the controls.
const Step kTutorialOne[] = {
    // 1: the direction keys, one after the other: right, down, left, up.
    {1, 30, To, 0, 250, 120, Quiet},
    {1, 80, To, 0, 250, 260, Quiet},
    {1, 130, To, 0, 100, 260, Quiet},
    {1, 180, To, 0, 100, 120, Quiet},
    {1, 230, To, 0, 120, 200, Quiet},
    // 2: the shot tapped.
    {2, 30, Stay, 0, 0, 0, Tap},
    {2, 290, Stay, 0, 0, 0, Quiet},
    // 3: the shot held: the lock shot; from the second line the ship moves,
    // slowly.
    {3, 20, Stay, 0, 0, 0, Hold},
    {3, 110, To, 0, 120, 110, Hold},
    {3, 170, To, 0, 120, 250, Hold},
    {3, 250, To, 0, 120, 120, Hold},
    {3, 290, To, 0, 100, 100, Quiet},
    // 4: outside the lock range the lock shot locks nothing; in front of the
    // carrier it locks; again outside, then inside the circle round it.
    {4, 90, Stay, 0, 0, 0, Hold},
    {4, 150, Enemy, 0, -480, 0, Hold},
    {4, 240, To, 0, 300, 70, Quiet},
    {4, 300, To, 0, 330, 70, Hold},
    {4, 320, Enemy, 0, -240, -180, Hold},
    {4, 400, Stay, 0, 0, 0, Quiet},
    // 5: a bomb.
    {5, 40, Stay, 0, 0, 0, Bomb},
    {5, 200, To, 0, 120, 200, Quiet},
    // 6: auto-fire.
    {6, 30, Stay, 0, 0, 0, AutoFire},
    {6, 290, Stay, 0, 0, 0, Quiet},
    // 7: the direct lock shot.
    {7, 30, Stay, 0, 0, 0, LockShot},
    {7, 290, Stay, 0, 0, 0, Quiet},
    // 8 to 12: the items, each picked up as it comes.
    {8, 0, Collect, 0, 300, 200, Quiet},
    // 13: the Sparrow's shot hits the ship, which waits in its way: a miss.
    {13, 0, Await, 0, 150, 200, Quiet},
    // 14: the ship touches the second carrier: another miss.
    {14, 0, Enemy, 0, -40, 30, Quiet},
    {14, 100, To, 0, 120, 150, Quiet},
    {15, 0, To, 0, 120, 200, Quiet},
    // 18: each Shark, once its bullet-cancel range has shown for a while,
    // shot down with the lock shot from clear of its body; its bullets in
    // range vanish.
    {18, 0, To, 0, 120, 290, Quiet},
    {18, 110, To, 51, 120, 290, LockKill, 2},
    {18, 190, To, 52, 120, 145, Quiet},
    {18, 250, To, 52, 120, 145, LockKill, 2},
};

// Tutorial 2, the score system.
const Step kTutorialTwo[] = {
    {1, 0, To, 0, 120, 240, Quiet},
    // 4: the Shark shot down with the lock shot among its bullets: the
    // destruction multiplier shows.
    {4, 0, To, 0, 120, 160, Quiet},
    {4, 60, Enemy, 51, -300, 8, LockKill, 8},
    // 8: again, and the erased bullets turn into cancel multipliers.
    {8, 0, To, 0, 120, 160, Quiet},
    {8, 60, Enemy, 51, -300, 8, LockKill, 12},
    // 10: the Sparrow, then the carrier shot down with the lock shot, each
    // with bullets in its cancel range: the bullet base points drop by a few
    // percent each time. The ship waits below the Sparrow's way, so that the
    // one shot it fires (at 120 frames of age, down at the ship) stays a few
    // frames in its small cancel range; the lock shot, let go before its shots
    // land, is timed to hit it then. The carrier is then shot down among the
    // fans of a later round.
    {10, 0, To, 0, 120, 120, Quiet},
    {10, 60, To, 0, 450, 440, Quiet},
    {10, 150, Enemy, 20, -60, 140, Quiet},
    {10, 170, Enemy, 20, -60, 140, LockShot},
    {10, 184, Enemy, 20, -60, 140, Quiet},
    {10, 190, Enemy, 0, -250, 8, LockKill, 3},
    // 12: the Shark shot down with the normal shot: its bullets turn into
    // +1 items.
    {12, 0, To, 0, 120, 160, Quiet},
    {12, 60, Enemy, 51, -300, 8, ShotKill, 8},
    // 13: the Sparrow shot down while firing drops base-point items.
    {13, 0, To, 0, 120, 190, Quiet},
    {13, 50, Stay, 0, 0, 0, AutoFire},
    {13, 110, Stay, 0, 0, 0, Quiet},
    // 14: three Sparrows shot down far off, at a middle distance and close.
    {14, 0, To, 0, 80, 80, FireWithin, 600},
    {14, 100, To, 0, 200, 170, FireWithin, 300},
    {14, 200, To, 0, 320, 260, FireWithin, 170},
    {14, 340, To, 0, 120, 240, Quiet},
    // 16: the ranges round the ship, with the normal shot, then the lock shot.
    {16, 0, To, 0, 120, 240, Quiet},
    {16, 30, Stay, 0, 0, 0, AutoFire},
    {16, 140, Stay, 0, 0, 0, Quiet},
    {16, 160, Stay, 0, 0, 0, LockShot},
    {16, 420, Stay, 0, 0, 0, Quiet},
    // 17: the Platon shot down once and worn down again from afar; then the
    // ship closes in and shoots it down with a fresh lock shot as it
    // explodes.
    {17, 0, To, 0, 120, 320, Quiet},
    {17, 60, Enemy, 7, -330, 150, LockKill, 0},
    {17, 200, Enemy, 7, -330, 150, Wear, 1200},
    {17, 260, Enemy, 7, -120, 120, Quiet},
    {17, 300, Enemy, 7, -120, 120, LockShot},
    {17, 390, To, 0, 120, 240, Quiet},
    // 18: in line with the Shark, so that every lock shot hits it: FULL LOCK
    // BONUS.
    {18, 0, To, 0, 120, 160, Quiet},
    {18, 60, Enemy, 51, -300, 8, LockKillHeld, 8},
    {19, 0, To, 0, 120, 240, Quiet},
};

// Tutorial 3, the rules of Extreme.
const Step kTutorialThree[] = {
    {1, 0, To, 0, 120, 240, Quiet},
    // 4: the Shark's masses of bullets, dodged.
    {4, 0, To, 0, 100, 300, Quiet},
    // 6: the second Shark shot down with the normal shot among its bullets:
    // +0.5 items.
    {6, 0, To, 0, 120, 160, Quiet},
    {6, 40, Enemy, 52, -330, 100, ShotKill, 20},
    // 8, 9: the Platon shot down with the lock shot among its bullets: the
    // erased bullets take nearby ones with them.
    {8, 0, To, 0, 120, 300, Quiet},
    {8, 60, Enemy, 7, -330, 120, LockKill, 20},
    {9, 0, To, 0, 120, 300, Quiet},
    {9, 60, Enemy, 7, -330, 120, LockKill, 20},
    // 11: again, and the chain sends revenge bullets from the right edge.
    {11, 0, To, 0, 120, 300, Quiet},
    {11, 60, Enemy, 7, -330, 120, LockKill, 20},
    {12, 0, To, 0, 120, 240, Quiet},
    // 13: the Shark shot down with the lock shot among its bullets; the ship
    // lets one of the revenge bullets hit it: the automatic bomb.
    {13, 0, To, 0, 120, 280, Quiet},
    {13, 60, Enemy, 51, -330, 120, LockKill, 30},
    {13, 180, Touch, 0, 320, 280, Quiet},
    {13, 460, To, 0, 120, 280, Quiet},
    // 14: revenge bullets erased with the normal shot.
    {14, 0, To, 0, 120, 300, Quiet},
    {14, 60, Enemy, 7, -330, 120, LockKill, 20},
    {14, 250, To, 0, 120, 240, AutoFire},
    {15, 0, To, 0, 120, 240, Quiet},
};

struct Script {
  const Step* steps;
  int count;
};
const Script kScripts[3] = {
    {kTutorialOne, sizeof kTutorialOne / sizeof kTutorialOne[0]},
    {kTutorialTwo, sizeof kTutorialTwo / sizeof kTutorialTwo[0]},
    {kTutorialThree, sizeof kTutorialThree / sizeof kTutorialThree[0]},
};

const TutorialSetting kSettings[3] = {
    // pilot, shot power, bombs, Easy, Normal, Very Hard, Extreme
    {Zozuve, 2, 3, 0, 1, 0, 0},
    {Zezu, 4, 3, 0, 0, 0, 0},
    {Zuro, 4, 3, 0, 0, 0, 1},
};

// The step in force: the last one that has begun. Page frames of 20,000 and
// more (the window closing) come after every listed frame of the page.
const Step* CurrentStep(const Script& s) {
  const Step* current = nullptr;
  for (int i = 0; i < s.count; ++i) {
    const Step& step = s.steps[i];
    if (step.page < stageEventFlag || (step.page == stageEventFlag && step.from <= sceneSubFrame)) current = &step;
  }
  return current;
}

// Whether this is the frame on which the step begins.
bool FirstFrameOf(const Step& step) { return step.page == stageEventFlag && step.from == sceneSubFrame; }

// The flying power-up item furthest on its way (smallest x), or -1.
int ItemToCollect() {
  int best = -1;
  for (int i = 0; i < ItemCapacity; ++i) {
    if (item.state[i] <= 0 || item.state[i] >= 5000) continue;
    if (best < 0 || item.x[i] < item.x[best]) best = i;
  }
  return best;
}

// The direction bits toward (tx, ty), stopping within 3 pixels across and
// nearY pixels up or down (at least half a step, or the ship would swing
// about the point).
int Toward(Real tx, Real ty, Real nearY = Real(3)) {
  constexpr Real NearX = Real(3);
  int d = 0;
  const Real dx = tx - player.x[0];
  const Real dy = ty - player.y[0];
  if (dx > NearX) d |= RightBit;
  if (dx < -NearX) d |= LeftBit;
  if (dy > nearY) d |= DownBit;
  if (dy < -nearY) d |= UpBit;
  return d;
}

bool RevengeBullet(int b) { return enemyBullet.type[b] % 100 == 99; }

// The live chain revenge bullet ahead of the ship (to its right, on the
// screen) that is closest to its height, or -1.
int RevengeAhead() {
  int best = -1;
  Real bestDy = Real(0);
  for (int b = 0; b < EnemyBulletCapacity; ++b) {
    if (enemyBullet.state[b] < 1 || enemyBullet.state[b] > 999 || !RevengeBullet(b)) continue;
    if (enemyBullet.x[b] < player.x[0] + Real(10) || enemyBullet.x[b] > Real(640)) continue;
    const Real dy = Fabs(enemyBullet.y[b] - player.y[0]);
    if (best < 0 || dy < bestDy) {
      best = b;
      bestDy = dy;
    }
  }
  return best;
}

int Directions(const Step& step) {
  switch (step.move) {
    case To:
    case Await:
      return Toward(Real(step.x), Real(step.y));
    case Enemy:
      if (enemy.alive[step.row] <= 0) return 0;
      return Toward(enemy.x[step.row] + Real(step.x), enemy.y[step.row] + Real(step.y));
    case Collect: {
      const int i = ItemToCollect();
      if (i < 0) return Toward(Real(step.x), Real(step.y));
      // Waits on the item's line, at most at x, for it to come.
      Real x = item.x[i] - Real(20);
      if (x > Real(step.x)) x = Real(step.x);
      return Toward(x, item.y[i]);
    }
    case Touch: {
      // Level with it to within 2.6 pixels (just over half a step of Zuro,
      // the pilot of that tutorial), it runs into the ship's centre.
      const int b = RevengeAhead();
      if (b < 0) return Toward(Real(step.x), Real(step.y));
      return Toward(Real(step.x), enemyBullet.y[b], Real(2.6));
    }
    default:
      return 0;
  }
}

// The ship's moves of one frame: the step of each direction bit set.
struct Motion {
  Real dx, dy;
};
Motion MotionOf(int d) {
  const Real fast = player.moveSpeedX[0];
  const int h = (d & RightBit ? 1 : 0) - (d & LeftBit ? 1 : 0);
  const int v = (d & DownBit ? 1 : 0) - (d & UpBit ? 1 : 0);
  Real k = h != 0 && v != 0 ? Real(0.7072) : Real(1);
  return {Real(h) * fast * k, Real(v) * fast * Real(0.857) * k};
}

// The bullets near the ship on their way over the next frames, each going
// on as it went over the last frame (its change of speed and of heading
// kept), so that the bullets that slow down or turn are foreseen too.
constexpr int Foresight = 14;  // frames
struct BulletPath {
  bool revenge;
  Real x[Foresight], y[Foresight];
};
BulletPath paths[EnemyBulletCapacity];
int pathCount = 0;
// Each bullet slot as the last frame left it.
struct BulletSeen {
  int state;
  Real speed, angle;
};
BulletSeen lastSeen[EnemyBulletCapacity];

void ForeseeBullets() {
  pathCount = 0;
  for (int b = 0; b < EnemyBulletCapacity; ++b) {
    const int state = enemyBullet.state[b];
    const BulletSeen before = lastSeen[b];
    lastSeen[b] = {state, enemyBullet.speed[b], enemyBullet.angle[b]};
    if (state < 1 || state > 999) continue;
    const Real far = enemyBullet.x[b] - player.x[0];
    if (far > Real(300) || far < Real(-300)) continue;
    Real speedStep = Real(0), turn = Real(0);
    if (before.state == state - 1) {
      speedStep = enemyBullet.speed[b] - before.speed;
      turn = enemyBullet.angle[b] - before.angle;
      if (turn > Real(0.5) || turn < Real(-0.5)) turn = Real(0);
    }
    BulletPath& path = paths[pathCount++];
    path.revenge = RevengeBullet(b);
    Real x = enemyBullet.x[b], y = enemyBullet.y[b];
    Real speed = enemyBullet.speed[b], angle = enemyBullet.angle[b];
    for (int t = 0; t < Foresight; ++t) {
      speed = speed + speedStep;
      if (speed < Real(0)) speed = Real(0);
      angle = angle + turn;
      x = x + Cos(angle) * speed;
      y = y + Sin(angle) * speed;
      path.x[t] = x;
      path.y[t] = y;
    }
  }
}

// The closest that a foreseen bullet comes to the ship when the ship takes
// the direction d for a few frames and then stays (squared pixels), leaving
// out the chain revenge bullets when spareRevenge is set.
Real ClosestApproach(int d, bool spareRevenge) {
  constexpr int Moving = 6;
  const Motion m = MotionOf(d);
  Real closest = Real(1000000);
  for (int i = 0; i < pathCount; ++i) {
    const BulletPath& path = paths[i];
    if (spareRevenge && path.revenge) continue;
    Real sx = player.x[0], sy = player.y[0];
    for (int t = 0; t < Foresight; ++t) {
      if (t < Moving) {
        sx = sx + m.dx;
        sy = sy + m.dy;
      }
      const Real ex = path.x[t] - sx, ey = path.y[t] - sy;
      const Real dist = ex * ex + ey * ey;
      if (dist < closest) closest = dist;
    }
  }
  return closest;
}

// A step aside is kept for a few frames while it stays safe, so that the
// ship moves off smoothly rather than twitching.
constexpr int DodgeHold = 8;
struct DodgeState {
  int direction;
  int frames;
};
DodgeState dodge = {};

// The wanted direction when it keeps the bullets at a safe distance; else
// the safe direction closest to it; else the one that keeps them furthest.
int Dodge(int wanted, bool spareRevenge) {
  constexpr Real Safe = Real(16 * 16);
  if (dodge.frames > 0) {
    dodge.frames -= 1;
    if (ClosestApproach(dodge.direction, spareRevenge) >= Safe) return dodge.direction;
  }
  const Real wantedApproach = ClosestApproach(wanted, spareRevenge);
  if (wantedApproach >= Safe) return wanted;
  static constexpr int kAll[9] = {
      0, UpBit, DownBit, LeftBit, RightBit, UpBit | LeftBit, UpBit | RightBit, DownBit | LeftBit, DownBit | RightBit};
  const Motion w = MotionOf(wanted);
  int safest = wanted, closest = -1;
  Real safestApproach = wantedApproach, closestLikeness = Real(0);
  for (const int d : kAll) {
    const Motion m = MotionOf(d);
    // Not into the edges of the play field.
    const Real x = player.x[0] + Real(6) * m.dx, y = player.y[0] + Real(6) * m.dy;
    if (x < Real(20) || x > Real(620) || y < Real(20) || y > Real(460)) continue;
    const Real a = ClosestApproach(d, spareRevenge);
    if (a > safestApproach) {
      safest = d;
      safestApproach = a;
    }
    const Real likeness = m.dx * w.dx + m.dy * w.dy;
    if (a >= Safe && (closest < 0 || likeness > closestLikeness)) {
      closest = d;
      closestLikeness = likeness;
    }
  }
  dodge = {closest >= 0 ? closest : safest, DodgeHold};
  return dodge.direction;
}

// The live bullets inside the bullet-cancel range of the enemy in row.
int BulletsInRange(int row) {
  Real left = Real(-206), top = Real(-102), right = Real(204), bottom = Real(93);  // the Sharks
  if (row == PlatonFirstRow) left = Real(-220), top = Real(-140), right = Real(190), bottom = Real(130);
  if (row == ItemCarrierFirstRow) left = Real(-130), top = Real(-70), right = Real(120), bottom = Real(90);
  const Real x = enemy.x[row], y = enemy.y[row];
  int n = 0;
  for (int b = 0; b < EnemyBulletCapacity; ++b) {
    if (enemyBullet.state[b] < 1 || enemyBullet.state[b] > 999) continue;
    const Real bx = enemyBullet.x[b], by = enemyBullet.y[b];
    if (x + left < bx && bx < x + right && y + top < by && by < y + bottom) ++n;
  }
  return n;
}

// A kill: the enemy is worn down, then, once nearly down, the fire waits
// for its bullets to be in range. The lock shot of LockKill then stops short
// of the kill so that the shots on their way finish it while the ship does
// not fire (a kill while firing also drops base-point items), and starts
// again when they do not; the normal shot, which goes on firing for a while
// after the button, and the lock shot of LockKillHeld are kept up to the
// kill. Below the mark where the lock shot stops (the shots of the wait can
// take it there), the fire goes on until a shot lands: the lock shot needs
// the button held for a while before it launches anything.
// Hit points at which the kill waits for the bullets, and at which the fire
// stops, by the shot.
constexpr int LockReserve = 600, LockCease = 150;
constexpr int ShotReserve = 600;
constexpr int KillRetry = 15;  // frames without damage before firing again
enum KillPhase : int { WearingDown, Finishing, Landing };
struct KillState {
  const Step* step;
  KillPhase phase;
  int hitPoints;
  int unchanged;
};
KillState kill = {};

bool FiresToKill(const Step& step) {
  const int row = step.row;
  if (enemy.alive[row] <= 0 || enemy.age[row] >= SecondLifeAge) return false;
  if (kill.step != &step) kill = {&step, WearingDown, enemy.hitPoints[row], 0};
  const int hp = enemy.hitPoints[row];
  kill.unchanged = hp == kill.hitPoints ? kill.unchanged + 1 : 0;
  kill.hitPoints = hp;
  switch (kill.phase) {
    case WearingDown:
      if (hp > (step.fire == ShotKill ? ShotReserve : LockReserve)) return true;
      if (BulletsInRange(row) < step.arg) return false;
      kill.phase = Finishing;
      [[fallthrough]];
    case Finishing:
      if (hp > (step.fire == LockKill ? LockCease : 0)) return true;
      if (kill.unchanged > 0) return true;
      kill.phase = Landing;
      kill.unchanged = 0;
      return false;
    case Landing:
      if (kill.unchanged < KillRetry) return false;
      kill.phase = Finishing;
      return true;
  }
  return false;
}

// Whether a live enemy is within d pixels of the ship.
bool EnemyWithin(int d) {
  for (int r = 0; r < EnemyCapacity; ++r) {
    if (enemy.alive[r] <= 0 || enemy.hitPoints[r] <= 0) continue;
    const Real dx = enemy.x[r] - player.x[0], dy = enemy.y[r] - player.y[0];
    if (dx * dx + dy * dy < Real(d) * Real(d)) return true;
  }
  return false;
}

int Buttons(const Step& step) {
  switch (step.fire) {
    case Tap:
      return sceneSubFrame % 10 < 2 ? ShotBit : 0;
    case Hold:
      return ShotBit;
    case Bomb:
      return FirstFrameOf(step) ? BombBit : 0;
    case AutoFire:
      return AutoFireBit;
    case LockShot:
      return LockShotBit;
    case LockKill:
      return FiresToKill(step) ? LockShotBit : 0;
    case ShotKill:
      return FiresToKill(step) ? AutoFireBit : 0;
    case LockKillHeld:
      return FiresToKill(step) ? LockShotBit : 0;
    case Wear:
      return enemy.alive[step.row] > 0 && enemy.hitPoints[step.row] > step.arg ? LockShotBit : 0;
    case FireWithin:
      return EnemyWithin(step.arg) ? AutoFireBit : 0;
    default:
      return 0;
  }
}

}  // namespace

const TutorialSetting& TutorialSettingOf(int n) { return kSettings[n - 1]; }

void ResetPilot(int) {
  kill = {};
  dodge = {};
  for (BulletSeen& b : lastSeen) b = {};
}

PilotKeys PilotFrame(int n) {
  ForeseeBullets();
  const Step* step = CurrentStep(kScripts[n - 1]);
  if (step == nullptr || player.deathTimer[0] != 0) return {0, 0};
  int d = Directions(*step);
  if (step->move != Await) d = Dodge(d, step->move == Touch);
  return {d, Buttons(*step)};
}

void DescribeTutorialState(FILE* out) {
  std::fprintf(out, "ship %.1f,%.1f lives %d bombs %d power %d base %.1f death %d score %lld |", player.x[0].Value(),
               player.y[0].Value(), player.lives[0], player.bombs[0], player.shotPower[0],
               player.bulletBasePoints[0].Value(), player.deathTimer[0], static_cast<long long>(player.score[0]));
  for (int r = 0; r < EnemyCapacity; ++r) {
    if (enemy.alive[r] <= 0) continue;
    std::fprintf(out, " row%d %.0f,%.0f age %d hp %d", r, enemy.x[r].Value(), enemy.y[r].Value(), enemy.age[r],
                 enemy.hitPoints[r]);
  }
  std::fprintf(out, " |");
  for (int i = 0; i < ItemCapacity; ++i) {
    if (item.state[i] > 0 && item.state[i] < 5000) {
      std::fprintf(out, " item%d %.0f,%.0f", item.kind[i], item.x[i].Value(), item.y[i].Value());
    }
  }
  int bullets = 0, revenge = 0;
  for (int b = 0; b < EnemyBulletCapacity; ++b) {
    if (enemyBullet.state[b] < 1 || enemyBullet.state[b] > 999) continue;
    ++bullets;
    if (RevengeBullet(b)) ++revenge;
  }
  int values[4] = {}, cancel = 0;  // base-point items of +0.5, +1, +2, +3
  for (int i = 0; i < ScoreItemCapacity; ++i) {
    if (scoreItem.state[i] >= 10001) ++cancel;
    if (scoreItem.state[i] < 1 || scoreItem.state[i] > 9999) continue;
    const Real v = scoreItem.value[i];
    values[v == Real(0.5) ? 0 : (v == Real(1) ? 1 : (v == Real(2) ? 2 : 3))] += 1;
  }
  int popups = 0, banners = 0;
  for (int i = 0; i < DestructionPopupCapacity; ++i) popups += destructionPopup.age[i] > 0 ? 1 : 0;
  for (int i = 0; i < FullLockBannerCapacity; ++i) banners += fullLockBanner.age[i] > 0 ? 1 : 0;
  std::fprintf(out,
               " | bullets %d revenge %d items .5:%d 1:%d 2:%d 3:%d cancel %d popups %d banners %d locks %d,%d,%d,%d"
               " slow %d lock %d chain %d bomb %d",
               bullets, revenge, values[0], values[1], values[2], values[3], cancel, popups, banners,
               player.optionLockTarget[0][0], player.optionLockTarget[0][1], player.optionLockTarget[0][2],
               player.optionLockTarget[0][3], player.slowLevel[0], player.lockShotAge[0], player.chainTimer[0],
               bombActive);
}
