// Shared working parts of the enemy bullet files: the spawners, the aiming
// and turning helpers, and the per-frame values that UpdateEnemyBullets
// computes once before it walks the pool. Only the enemy bullet files use
// this header.
#pragma once

#include "game/core/real.h"
#include "game/engine/enemy_bullets.h"
#include "kit/kit.h"

// 2 pi and pi / 2 as the game writes them (constants, not computed).
inline constexpr Real kTwoPi = Real(6.283185307179586);
inline constexpr Real kHalfPi = Real(1.5707963267948966);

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
  if (v > Real(-2147483647) && v < Real(2147483647)) [[likely]] return TruncInt(v);
  if (!(v == v)) return 0;
  return v > Real(0) ? 2147483647 : -2147483647;
}
// a % b with a zero divisor counted as "never divisible" (returns -1).
int SafeMod(int a, int b);

// The sprites of the pass: every draw of a bullet is kept as a record with
// the state its draw helper would set (the shake offset added), and the
// records go to the kit in one call. The brightness stays full, as every draw
// helper leaves it.
// Starts the records of a pass (the shake offset is taken).
void BeginBulletSprites();
// Takes the shake offset again (after a call into other parts of the engine).
void RefreshBulletShake();
// The texture filter of the blended sprites that follow.
void SetBulletFilter(int filter);
// As DrawSpriteRect: opaque, filter nearest.
void AddBulletSprite(int x, int y, KitImageHandle image, int x0, int y0, int x1, int y1);
// As DrawSpriteRotated and DrawSpriteRotatedScaled: drawBlendCode at
// drawAlpha, the filter as last set.
void AddBulletSpriteRotated(int x, int y, Real angle, KitImageHandle image, int x0, int y0, int x1, int y1);
void AddBulletSpriteRotatedScaled(Real x, Real y, Real angle, KitImageHandle image, int x0, int y0, int x1, int y1,
                                  Real w, Real h);
// Hands the records to the kit and leaves the kit's filter as the draws
// would: before a draw helper is called directly, and at the end of the pass.
void FlushBulletSprites();

// Behaviours and looks, by file.
// Speed, direction and position curves; returns false when the code has no
// such behaviour.
bool RunMoverBehaviour(int i, int s);
// Emitters and boss-bound bullets; returns false when the code has none.
bool RunEmitterBehaviour(int i, int s);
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
// Code 38's single bounce (also used by 342).
void BounceOnce(int i);
// Code 65's swerve (the turning part; its volleys are the emitters').
void SwerveBullet(int i, int s);
// The sine and cosine of each entry's angle, kept while the angle stands.
struct BulletTrigCache {
  Real angle[EnemyBulletCapacity];
  Real cosine[EnemyBulletCapacity];
  Real sine[EnemyBulletCapacity];
  bool valid[EnemyBulletCapacity];
};
extern BulletTrigCache bulletTrigCache;
// Fills the cache of entry i from its angle.
void RefreshBulletTrig(int i);
// The sine and cosine of entry i's angle.
inline void BulletTrig(int i, Real& c, Real& s) {
  if (!bulletTrigCache.valid[i] || !(bulletTrigCache.angle[i] == enemyBullet.angle[i])) RefreshBulletTrig(i);
  c = bulletTrigCache.cosine[i];
  s = bulletTrigCache.sine[i];
}
