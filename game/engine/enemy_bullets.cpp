// The enemy bullet pool: the spawners, the frame of UpdateEnemyBullets (the
// behaviour and look of every live bullet, its flight, the hits on the ships,
// leaving the field, the end of the vanish animation) and the clear requests
// of ClearEnemyBullets.
#include <algorithm>

#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/engine/bombs.h"
#include "game/engine/boss_state.h"
#include "game/engine/deaths.h"
#include "game/engine/enemy_bullet_internal.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/stage_clear.h"

BulletFrameValues bulletFrame;
TrigCache<EnemyBulletCapacity> bulletTrigCache;

namespace {

struct TypeTraitTable {
  unsigned bits[BulletTypeCount] = {};
  constexpr TypeTraitTable() {
    for (int t = 0; t < BulletTypeCount; ++t) {
      if (t % 100 == 99) bits[t] |= kRevenge;
    }
    for (int t : {49, 57, 127, 349, 359, 372}) bits[t] |= kLarge;
    for (int t : {343, 344, 384, 385}) bits[t] |= kSturdy;
    for (int t : {23, 30, 34, 35, 36, 37, 38, 42, 43, 47, 48, 51, 52, 53, 54, 55, 57, 58, 62, 65, 66, 67, 68,
                  120, 121, 123, 124, 126, 128, 129, 130, 131, 134, 135, 136, 215}) {
      bits[t] |= kFlashFirst;
    }
    for (int t : {63, 64}) bits[t] |= kFlashFifth;
    for (int t : {318, 334, 350, 352, 353, 354, 355, 356, 357, 358, 360, 365, 366, 368, 372, 373, 374, 375,
                  380}) {
      bits[t] |= kFlashSecond;
    }
    for (int t : {212, 213}) bits[t] |= kFlashOrbit;
    for (int t : {11,  18,  19,  23,  24,  25,  30,  37,  38,  41,  43,  46,  52,  54,  55,  58,  63,  66,
                  67,  99,  111, 126, 133, 134, 135, 136, 199, 211, 215, 299, 310, 321, 322, 327, 334, 335,
                  338, 347, 348, 350, 353, 354, 356, 358, 362, 363, 364, 365, 367, 368, 382, 399}) {
      bits[t] |= kMover;
    }
    for (int t : {27,  39,  40,  44,  45,  57,  60,  62,  64,  65,  124, 125, 138, 212, 317, 319,
                  320, 326, 330, 331, 332, 333, 336, 337, 339, 340, 342, 343, 344, 349, 351, 352,
                  361, 369, 371, 372, 373, 374, 375, 376, 377, 378, 379, 380, 381, 383}) {
      bits[t] |= kEmitter;
    }
    for (int t : {32, 33, 39, 40, 41, 122, 214, 328, 329, 332, 340, 341, 343, 344, 345, 346, 348, 377, 378, 380}) {
      bits[t] |= kMayStay;
    }
  }
};
constexpr TypeTraitTable kTraits;

}  // namespace

unsigned TraitsOf(int type) { return (type >= 0 && type < BulletTypeCount) ? kTraits.bits[type] : 0u; }

namespace {

// The last distance test of a frame that was decided without computing the
// distance (the ship far away in x): paramSpeed is filled in at the end from
// the positions of that test (the entry may be reused by then).
struct DeferredTest {
  bool pending;
  Real bulletX;
  Real bulletY;
  Real shipX;
  Real shipY;
};
DeferredTest deferred;

void DeferTest(int i, int side) {
  deferred.pending = true;
  deferred.bulletX = enemyBullet.x[i];
  deferred.bulletY = enemyBullet.y[i];
  deferred.shipX = player.x[side];
  deferred.shipY = player.y[side];
}

// While UpdateEnemyBullets runs (and only then: other code may free entries
// between its calls), every entry below freeSearchFloor is known to be taken,
// so a search from 0 may start there. Every free made by the update lowers
// it; a call into other parts of the engine resets it.
bool freeSearchHint = false;
int freeSearchFloor = 0;

// Per frame: x bounds per side beyond which a bullet is certainly at least
// 71 px from the ship in x, and the screen band in world y inside which a
// bullet is certainly on the field. Each is used only while the values are
// small enough for the rounding of the bounds to stay far below a pixel.
struct FastBounds {
  bool sideValid[SideCount];
  Real farLeft[SideCount];
  Real farRight[SideCount];
  bool bandValid;
  Real bandTop;
  Real bandBottom;
};
FastBounds fast;

bool Moderate(Real v) { return v > Real(-1000000) && v < Real(1000000); }

void RefreshFastBounds() {
  for (int side = 0; side < SideCount; ++side) {
    const Real px = player.x[side];
    fast.sideValid[side] = Moderate(px);
    fast.farLeft[side] = px - Real(72);
    fast.farRight[side] = px + Real(72);
  }
  fast.bandValid = Moderate(cameraY);
  fast.bandTop = cameraY - Real(18);
  fast.bandBottom = cameraY + Real(498);
}

Real DeferredDistanceSquared() {
  Real dx = deferred.bulletX - deferred.shipX;
  Real dy = deferred.bulletY - bulletFrame.camYi - deferred.shipY;
  return dx * dx + dy * dy;
}

// The muzzle flash of a bullet in state 1 or 2 of a flashing type.
void DrawMuzzleFlash(int i, int state) {
  const int type = enemyBullet.type[i];
  const unsigned traits = TraitsOf(type);
  bool shown = false;
  bool tall = false;
  if (traits & (kFlashFirst | kFlashFifth)) {
    if ((traits & kFlashFifth) && i % 5 < 3 + simplifiedEffects) return;
    shown = i % 2 == 0;
    tall = i % 4 == 0;
  } else if (traits & kFlashSecond) {
    const int v = (i % 3) * i;
    shown = i % 2 < 2 - simplifiedEffects && v % 2 == 0;
    tall = v % 4 == 0;
  } else if (traits & kFlashOrbit) {
    shown = i % 2 == 0 && i % 2 < 2 - simplifiedEffects;
    tall = i % 4 == 0;
  }
  if (!shown) return;
  const int x0 = tall ? 145 : 0;
  const int y0 = tall ? 2 : 16;
  const int w = tall ? 95 : 144;
  const int h = tall ? 123 : 95;
  const Real ahead = tall ? Real(16) : Real(32);
  const Real angle = enemyBullet.angle[i];
  Real left;
  Real top;
  if (traits & kFlashOrbit) {
    const Real p = Real(enemyBullet.param[i]) * kTwoPi / Real(1000);
    const Real cx = bossX - Real(125) - cameraX + Real(24) * Cos(p);
    const Real cy = bossY - Real(141) + Real(33.6) * Sin(p);
    left = cx - Real(w) / Real(2);
    top = cy - bulletFrame.camYi - Real(h) / Real(2);
  } else {
    left = enemyBullet.x[i] - Real(w) / Real(2) + Cos(angle) * ahead;
    top = enemyBullet.y[i] - bulletFrame.camYi - Real(h) / Real(2) + Sin(angle) * ahead;
  }
  drawBlendCode = Additive;
  drawAlpha = TruncInt(Real(5 - state) * Real(0.25) * Real(255));
  AddBulletSpriteRotated(SafeTrunc(left), SafeTrunc(top), angle - kPi, eshotlImage, x0, y0, x0 + w, y0 + h);
}

// The vanish animation: a cell of the vanish sheet, opaque.
void DrawVanishing(int i) {
  const int column = (enemyBullet.state[i] - 1000) / 2 + 5;
  const int row = enemyBullet.type[i] / 100;
  AddBulletSprite(SafeTrunc(enemyBullet.x[i] - Real(14)), SafeTrunc(enemyBullet.y[i] - Real(14) - bulletFrame.camYi),
                  bulbreakImage, column * 28, row * 28, column * 28 + 28, row * 28 + 28);
}

// Hits on the ships, the bomb or death they cause, and the bullets that an
// invulnerable ship dissolves.
void CollideWithShips(int i, unsigned traits) {
  const int type = enemyBullet.type[i];
  const bool revenge = (traits & kRevenge) != 0;
  const int ex = bulletFrame.EX;
  const Real smallRadius = Real(16 - 7 * ex);
  const int first = firstPlayer;
  const int last = firstPlayer + playerCount;
  for (int side = first; side < last; ++side) {
    if (!IsSide(side)) continue;
    currentPlayer = side;
    const Real x = enemyBullet.x[i];
    if (fast.sideValid[side] && (x > fast.farRight[side] || x < fast.farLeft[side])) {
      DeferTest(i, side);
      continue;
    }
    const Real dx = x - player.x[side];
    if (!(Fabs(dx) < Real(71))) {
      // d is at least 71 x 71 = 5041, beyond every test below.
      DeferTest(i, side);
      continue;
    }
    deferred.pending = false;
    const Real dy = enemyBullet.y[i] - bulletFrame.camYi - player.y[side];
    const Real d = dx * dx + dy * dy;
    paramSpeed = d;
    const int t = enemyBullet.state[i];
    bool hit = false;
    if (t >= 1 && t <= 1000) {
      if (!revenge) {
        if (!(type == 383 && t < 100) && d < smallRadius) hit = true;
        if ((traits & kLarge) && d < Real(46 - 29 * ex)) hit = true;
        if (type == 56 && ex == 0 && d < Real(225)) hit = true;
        if (type == 369 && ex == 1 && d < Real(200)) hit = true;
        if (type == 378 && d < Real(200)) hit = true;
      } else {
        if (t >= 33 && d < smallRadius) hit = true;
        if (t == 30 && d < Real(5000)) enemyBullet.state[i] = 1001;
      }
    }
    if (hit && player.deathTimer[side] == 0) {
      if (!(traits & kSturdy)) FreeBullet(i);
      if ((autoBomb > 0 || revenge) && player.bombs[side] > 0 && player.invulnerableTimer[side] == 0 &&
          bombActive == 0) {
        LaunchBomb(side);
        ForgetFreeBullets();
        player.invulnerableTimer[side] = 100;
      }
      if (player.invulnerableTimer[side] == 0) {
        currentPlayer = side;
        ShootDownPlayer();
        ForgetFreeBullets();
      }
    }
    const int now = enemyBullet.state[i];
    if (player.invulnerableTimer[side] > 0 && now >= 1 && now <= 999 && d < Real(4096) && !(traits & kSturdy)) {
      enemyBullet.state[i] = 1000;
    }
  }
}

}  // namespace

// The bullets that stay whatever their position, this frame.
bool KeptInPlace(int i) {
  const int type = enemyBullet.type[i];
  const int s = enemyBullet.state[i];
  const int ex = bulletFrame.EX;
  switch (type) {
    case 32: case 33: return ex == 0 && s < 50;
    case 328: case 329: return ex == 1 && s < 50;
    case 122: case 214: case 332: return s < 50;
    case 340: case 341: return s < 70;
    case 39: case 40: return enemyBullet.x[i] >= Real(0) && enemyBullet.x[i] <= Real(640) && s < 1000;
    case 41: return s < 80;
    case 343: case 344: return s < 1000;
    case 345: case 346: return s < 80;
    case 348: return s < 40;
    case 377: case 378: {
      const int row = enemyBullet.param[i] % 100;
      return row >= 0 && row < EnemyCapacity && enemy.age[row] > 0;
    }
    case 380: return enemyBullet.param[i] > 0 && s < 350;
    default: return false;
  }
}

namespace {

// Deletes a bullet that has left the field by its margins; true when it did.
bool LeaveField(int i) {
  const int type = enemyBullet.type[i];
  const Real x = enemyBullet.x[i];
  // Inside the plain field, which every margin but those of 383, 384 and 385
  // only widens.
  if (fast.bandValid && type < 383 && x > Real(-18) && x < Real(678) && enemyBullet.y[i] > fast.bandTop &&
      enemyBullet.y[i] < fast.bandBottom) {
    return false;
  }
  const unsigned traits = TraitsOf(type);
  const int s = enemyBullet.state[i];
  const int ex = bulletFrame.EX;
  int b = 0;
  if ((traits & kRevenge) || type == 55 || type == 132 || type == 368) b = 1;
  if ((type == 56 && ex == 0) || (type == 369 && ex == 1)) b = 5;
  int h = 0;
  if (type == 18 || type == 19 || (type == 55 && s < 110)) h = 1;
  int m = 0;
  if (traits & kLarge) m = 12;
  if (type == 384 || type == 385) m = enemyBullet.param[i];
  int e = 0;
  if ((type == 37 && ex == 0) || (type == 334 && ex == 1) || (type == 354 && sceneFrame <= 11300)) e = 10000;
  const Real ys = enemyBullet.y[i] - bulletFrame.camY;
  bool gone;
  if (b == 0 && h == 0 && m == 0 && e == 0 && type != 383) {
    gone = x < Real(-19) || x > Real(679) || ys < Real(-19) || ys > Real(499);
  } else {
    const Real mr = Real(m);
    Real top = Real(-19 - 1000 * h - 20 * b) - mr;
    Real bottom = Real(499 + 20 * b + e) + mr;
    if (type == 383) {
      top = top - bulletFrame.camY;
      bottom = bottom + (Real(80) - bulletFrame.camY);
    }
    gone = x < Real(-19 - 6 * b) - mr || x > Real(679 + 50 * b + e) + mr || ys < top || ys > bottom;
  }
  if (!gone) return false;
  FreeBullet(i);
  if (type != CounterFire && type != 302 && !(traits & kRevenge) && bossFightActive <= 0) ++escapedBulletCount;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Helpers shared by the bullet files.

void RefreshBulletFrameValues() {
  bulletFrame.E = easyFlag > 0 ? 1 : 0;
  bulletFrame.N = normalFlag > 0 ? 1 : 0;
  bulletFrame.VH = veryHardFlag > 0 ? 1 : 0;
  bulletFrame.EX = extremeFlag > 0 ? 1 : 0;
  bulletFrame.I = bossIntensity > 0 ? 1 : 0;
  bulletFrame.camY = cameraY;
  bulletFrame.camYi = Real(TruncInt(cameraY));
}

int BulletLimit() { return std::clamp(enemyBulletLimit, 0, EnemyBulletCapacity); }

int FindFreeBullet(int from) {
  const int limit = BulletLimit();
  int i = std::max(from, 0);
  const bool belowFloor = freeSearchHint && i <= freeSearchFloor;
  if (belowFloor) i = std::max(i, std::min(freeSearchFloor, limit));
  while (i < limit && enemyBullet.state[i] != 0) ++i;
  if (belowFloor) freeSearchFloor = i;
  foundIndex = i;
  return i < limit ? i : -1;
}

void FreeBullet(int i) {
  enemyBullet.state[i] = 0;
  if (freeSearchHint && i < freeSearchFloor) freeSearchFloor = i;
}

void ForgetFreeBullets() {
  freeSearchFloor = 0;
  RefreshFastBounds();
  RefreshBulletShake();
}

void FillBullet(int i, int type, Real x, Real y, Real angle, Real speed, int param, int state) {
  enemyBullet.type[i] = type;
  enemyBullet.x[i] = x;
  enemyBullet.y[i] = y;
  enemyBullet.angle[i] = angle;
  enemyBullet.speed[i] = speed;
  enemyBullet.param[i] = param;
  enemyBullet.state[i] = state;
  enemyBulletsActive = 1;
}

int SpawnBulletFrom(int from, int type, Real x, Real y, Real angle, Real speed) {
  const int i = FindFreeBullet(from);
  if (i < 0) return -1;
  enemyBullet.type[i] = type;
  enemyBullet.x[i] = x;
  enemyBullet.y[i] = y;
  enemyBullet.angle[i] = angle;
  enemyBullet.speed[i] = speed;
  enemyBullet.state[i] = 1;
  enemyBulletsActive = 1;
  return i;
}

int SpawnChildBullet(int type, Real x, Real y, Real angle, Real speed, int param, Real dist) {
  const int i = FindFreeBullet(0);
  if (i < 0) return -1;
  if (dist != Real(0)) {
    x = x + Cos(angle) * dist;
    y = y + Sin(angle) * dist;
  }
  FillBullet(i, type, x, y, angle, speed, param, 1);
  return i;
}

int SpawnBulletTopDown(int downTo, int type, Real x, Real y, Real angle, Real speed, int param) {
  const int low = std::max(downTo, 0);
  int i = BulletLimit() - 1;
  while (i >= low && enemyBullet.state[i] != 0) --i;
  foundIndex = i;
  if (i < low) return -1;
  FillBullet(i, type, x, y, angle, speed, param, 1);
  return i;
}

int SideFor(int x) {
  return SideOf(WrapAdd(WrapMul(playerCount - 1, x), WrapMul(2 - playerCount, firstPlayer)));
}

Real AimAt(int side, Real x, Real y) {
  const int s = SideOf(side);
  return Atan2(player.y[s] - (y - bulletFrame.camY), player.x[s] - x);
}

Real TurnToward(Real angle, Real target, Real r) {
  if (angle > target + kPi) {
    angle = angle - kTwoPi;
  } else if (angle < target - kPi) {
    angle = angle + kTwoPi;
  }
  if (angle > target + r) {
    angle = angle - r;
  } else if (angle < target - r) {
    angle = angle + r;
  }
  return angle;
}

Real MinReal(Real a, Real b) {
  if (!(a == a)) return b;
  return b < a ? b : a;
}

Real MaxReal(Real a, Real b) {
  if (!(a == a)) return b;
  return b > a ? b : a;
}

int SafeMod(int a, int b) {
  if (b == 0) return -1;
  return ModTrunc(a, b);
}

// ---------------------------------------------------------------------------
// The pool.

int SpawnEnemyBullet(int type, Real x, Real y, Real angle, Real speed) {
  return SpawnBulletFrom(0, type, x, y, angle, speed);
}

void UpdateEnemyBullets() {
  RefreshBulletFrameValues();
  revengeBulletCount = 0;
  liveBulletCount = 0;
  liveCount = 0;
  deferred.pending = false;
  freeSearchHint = true;
  freeSearchFloor = 0;
  RefreshFastBounds();
  RefreshLookSteps();
  BeginBulletSprites();
  const int limit = BulletLimit();
  for (currentSlot = 0; currentSlot < limit; ++currentSlot) {
    const int i = currentSlot;
    if (enemyBullet.state[i] == 0) {
      enemyBullet.chainCount[i] = 0;
      continue;
    }
    // The type stays for the whole step: an entry that its own step frees is
    // left at once.
    const int type = enemyBullet.type[i];
    const unsigned traits = TraitsOf(type);
    SetBulletFilter(KitFilterNearest);
    drawBlendCode = Alpha;
    if (enemyBullet.state[i] < 1000) {
      const int s = enemyBullet.state[i];
      if (traits & kMover) {
        RunMoverBehaviour(i, s);
      } else if (traits & kEmitter) {
        RunEmitterBehaviour(i, s);
      }
      if (enemyBullet.state[i] == 0) continue;  // deleted by its own behaviour
      if (enemyBullet.state[i] < 1000) {
        // The filter is still the nearest one set above: no behaviour draws.
        drawBlendCode = Alpha;
        drawAlpha = 255;
        DrawBulletLook(i);
        const int now = enemyBullet.state[i];
        if (now == 1 || now == 2) DrawMuzzleFlash(i, now);
      }
    }
    if (enemyBullet.state[i] >= 1000) DrawVanishing(i);

    // Flight; the orbiting types hold still while they open their orbit.
    Real c;
    Real sn;
    BulletTrig(i, c, sn);
    const Real speed = enemyBullet.speed[i];
    const Real mx = c * speed;
    const Real my = sn * speed;
    enemyBullet.x[i] = enemyBullet.x[i] + mx;
    enemyBullet.y[i] = enemyBullet.y[i] + my;
    if (type == 212 || type == 320) {
      const int hold = enemyBullet.param[i] < 0 ? 36 : 30;
      if (enemyBullet.state[i] < hold) {
        enemyBullet.x[i] = enemyBullet.x[i] - mx;
        enemyBullet.y[i] = enemyBullet.y[i] - my;
      }
    }

    ++liveBulletCount;
    enemyBullet.state[i] += 1;

    CollideWithShips(i, traits);
    if (enemyBullet.state[i] == 0) continue;

    if ((traits & kMayStay) && KeptInPlace(i)) continue;
    if (LeaveField(i)) continue;
    if (enemyBullet.state[i] >= 1018 && bossDefeated <= 0) FreeBullet(i);
  }
  freeSearchHint = false;
  FlushBulletSprites();
  if (deferred.pending) paramSpeed = DeferredDistanceSquared();
  if (liveBulletCount == 0) enemyBulletsActive = 0;
  if (liveCount == 0 && chainCancelActive > 0) {
    chainCancelActive = 0;
    player.chainLength[0] = 0;
    player.chainLength[1] = 0;
  }
}

void ClearEnemyBullets() {
  const int limit = BulletLimit();
  const bool coreAlive = enemy.alive[10] > 0;
  const bool extraCoreAlive = enemy.alive[20] > 0;
  for (int i = 0; i < limit; ++i) {
    const int type = enemyBullet.type[i];
    if (coreAlive && (type == 343 || type == 344 || type == 376)) continue;
    if (extraCoreAlive && (type == 384 || type == 385)) continue;
    if (enemyBullet.state[i] == 1 && bulletSuppressTimer > 0) enemyBullet.state[i] = 0;
    const int s = enemyBullet.state[i];
    if (s >= 1 && s <= 999 && bulletVanishTimer > 0) enemyBullet.state[i] = 1000;
  }
  if (bulletSuppressTimer > 0) --bulletSuppressTimer;
  if (bulletVanishTimer > 0) --bulletVanishTimer;
}
