// Shared working parts of the enemy bullet files: the spawners, the aiming
// and turning helpers, and the per-frame values that UpdateEnemyBullets
// computes once before it walks the pool. Only the enemy bullet files use
// this header.
#pragma once

#include "game/core/real.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_bullet_sprites.h"
#include "game/engine/trig_cache.h"

// Type codes are 0..400.
constexpr int BulletTypeCount = 401;

// Properties of the type codes, one bit each.
enum BulletTypeTrait : unsigned {
  kRevenge = 1u << 0,    // chain revenge bullet (code % 100 == 99)
  kLarge = 1u << 1,      // the large shells of bullets3.png
  kSturdy = 1u << 2,     // a hit or an invulnerable ship leaves it (343, 344, 384, 385)
  kFlashFirst = 1u << 3,
  kFlashSecond = 1u << 4,
  kFlashOrbit = 1u << 5,
  kFlashFifth = 1u << 6,  // 63 and 64: the first family in some slots only
  kMover = 1u << 7,       // a behaviour of RunMoverBehaviour
  kEmitter = 1u << 8,     // a behaviour of RunEmitterBehaviour
  kMayStay = 1u << 9,     // KeptInPlace may keep it
};
// The traits of a type code (none outside 0..400).
unsigned TraitsOf(int type);

// Values fixed for one pass of UpdateEnemyBullets: the difficulty as 0/1
// flags, the boss intensity and the camera.
struct BulletFrameValues {
  int E;   // Easy
  int N;   // Normal
  int VH;  // Very Hard
  int EX;  // Extreme
  int I;   // bossIntensity, 0 or 1
  Real camY;    // cameraY
  Real camYi;   // (int)cameraY
};
extern BulletFrameValues bulletFrame;

// Refreshes bulletFrame from the difficulty flags, the boss and the camera.
void RefreshBulletFrameValues();

// enemyBulletLimit bounded to 0..EnemyBulletCapacity.
int BulletLimit();

// The first free entry from `from` up to the limit: the bullet is placed at
// (x, y) + dist along angle, with state 1 (or startState), and the type,
// angle and speed; param is written only by SpawnChildBullet. Sets
// enemyBulletsActive and foundIndex (the limit when none is free). Returns
// the index or -1.
int SpawnBulletFrom(int from, int type, Real x, Real y, Real angle, Real speed);
// As SpawnBulletFrom(0, ...) with param and a distance out along the angle.
int SpawnChildBullet(int type, Real x, Real y, Real angle, Real speed, int param, Real dist);
// The free entry nearest the top: searched from the limit - 1 down to
// `downTo`; foundIndex is downTo - 1 when none is free. Param is written.
int SpawnBulletTopDown(int downTo, int type, Real x, Real y, Real angle, Real speed, int param);
// The first free entry at or above `from` without placing a bullet (-1 none);
// sets foundIndex as a search does.
int FindFreeBullet(int from);
// Frees entry i (state 0) inside the update, keeping the search floor.
void FreeBullet(int i);
// Forgets what the update knows of taken entries (after a call into other
// parts of the engine, which might free some).
void ForgetFreeBullets();
// Fills entry i found by FindFreeBullet.
void FillBullet(int i, int type, Real x, Real y, Real angle, Real speed, int param, int state);

// side(X): X in a two-player game, firstPlayer in a one-player game; always
// 0 or 1.
int SideFor(int x);
// aim(side): the angle from the bullet point (x play-field, y world) to the
// ship of that side.
Real AimAt(int side, Real x, Real y);
// Turns `angle` toward `target` by at most r (after bringing it within pi).
Real TurnToward(Real angle, Real target, Real r);
// The smaller / larger of two reals; a NaN picks the other operand.
Real MinReal(Real a, Real b);
Real MaxReal(Real a, Real b);
// An integer from a real: truncation, with 0 for NaN and a bound for values
// outside the int range.
inline int SafeTrunc(Real v) {
  // TruncInt gives the lowest int for NaN and for values outside the range
  // only (and for -2^31 itself, bounded here too).
  const int t = TruncInt(v);
  if (t != -2147483647 - 1) [[likely]] return t;
  if (!(v == v)) return 0;
  return v > Real(0) ? 2147483647 : -2147483647;
}
// a % b with a zero divisor counted as "never divisible" (returns -1).
int SafeMod(int a, int b);

// Behaviours and looks, by file.
// Speed, direction and position curves; returns false when the code has no
// such behaviour.
bool RunMoverBehaviour(int i, int s);
// Emitters and boss-bound bullets; returns false when the code has none.
bool RunEmitterBehaviour(int i, int s);
// Takes the frame's animation phases for the looks; at the start of a pass.
void RefreshLookSteps();
// The look of a live bullet (the shared drawing step); special looks may
// also act (59, 384, 385) or end the bullet (the ring and satellite
// families).
void DrawBulletLook(int i);
// The look-step actions of codes 59, 384 and 385 and the flame's burn.
void RunLookStepEmitter(int i);
// The self-drawn look of the chain revenge bullets.
void DrawRevengeBullet(int i, int s);
// The special look of code 383 (vanish cells and glow before state 100).
void DrawDelayedBulletGlow(int i);
// The bullets that stay whatever their position, this frame (only codes with
// kMayStay can).
bool KeptInPlace(int i);
// Code 38's single bounce (also used by 342).
void BounceOnce(int i);
// Code 65's swerve (the turning part; its volleys are the emitters').
void SwerveBullet(int i, int s);
// The sine and cosine of each entry's angle.
extern TrigCache<EnemyBulletCapacity> bulletTrigCache;
inline void BulletTrig(int i, Real& c, Real& s) { CachedTrig(bulletTrigCache, i, enemyBullet.angle[i], c, s); }
