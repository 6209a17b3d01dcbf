// The bombs: launch, flight, braking, blast, the trail puffs, rings and blast
// debris, and the clearing of enemy bullets round them. Their damage to
// enemies is dealt by HitByBombs, from the positions and radii kept here.
#include "game/engine/bombs.h"

#include "game/core/audio.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/frame_phases.h"
#include "game/engine/lock_on.h"
#include "game/engine/overlays.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/scoring.h"
#include "game/engine/stage_clear.h"
#include "kit/kit.h"

namespace {

// Heading limit for the top and bottom edge tests in SteerPlayerBomb: a bomb brakes there only
// when heading up or down more steeply than this.
constexpr Real PiOver34 = Real(0.09239978392911156);

constexpr int SoundBlast = 19;
constexpr int SoundBlastRumble = 29;
constexpr int SoundBombFire = 30;

// Clamps the side's pilot into Zozuve..Zuro, so LaunchBomb's slot count and LaunchSlot's pilot
// branches use the nearest end pilot for a value outside that range.
int PilotOf(int side) {
  int pilot = pilotOfSide[side];
  if (pilot < Zozuve) return Zozuve;
  if (pilot > Zuro) return Zuro;
  return pilot;
}

// The source rectangles of the ten frames of the blast debris in smoke2.png:
// x, y, width, height.
constexpr int DebrisFrames[10][4] = {
    {0, 0, 89, 60},     {90, 0, 101, 73},   {192, 0, 112, 84},   {305, 0, 123, 95},   {0, 95, 131, 103},
    {132, 95, 142, 113}, {275, 96, 153, 122}, {0, 217, 163, 129}, {164, 217, 171, 135}, {336, 218, 176, 135},
};

// Pass 1: the five debris particles of a bomb in states 100..150.
void UpdateBlastDebris(int b) {
  int e = sceneFrame;
  int bi = bossInvulnerable;
  for (int k = 0; k < BombDebrisPerBomb; ++k) {
    int d = BombDebrisPerBomb * b + k;
    // Seeding happens on the first pass-1 frame that sees state 100. UpdateBombs sets 100 in pass
    // 2, and pass 1 runs before pass 2 on the next frame.
    if (bomb.state[b] == 100) {
      // Starting age is 0..2. For example, k = 0 gives (e % 15) / 7.
      bombDebris.age[d] = ((WrapMul(WrapMul(k, b), e) % 137 + k * (k + 7) + e % 15) % 20) / 7;
      // Speed is 26..31 and the start distance from the bomb centre is 34..45. A boss's bomb
      // (bossInvulnerable 1) adds 5 and 70.
      bombDebris.speed[d] = Real(((k * k * b) % 18 + WrapMul(k, e) % 37 + e % 42) % 6 + 5 * bi + 26);
      int distance = ((k * k + WrapMul(WrapMul(k, b), e) % 123 + e % 12) % 12) + 70 * bi + 34;
      int steps = (k * (51 * b + k + 2) + WrapMul(k, e) % 1546 + 2 * e) % 120;
      // 120 steps of 0.0083 turns cover just under one full turn (120 × 0.0083 = 0.996).
      bombDebris.angle[d] = Real(steps) * kTwoPi * Real(0.0083);
      // Spin falls in -0.5..0.49; the sprite is turned by age × spin.
      bombDebris.spin[d] = Real((63 * k * k * b + 3 * e + WrapMul(e, e) % 257) % 100) * Real(0.01) - Real(0.5);
      bombDebris.x[d] = bomb.x[b] + Cos(bombDebris.angle[d]) * Real(distance);
      bombDebris.y[d] = bomb.y[b] + Sin(bombDebris.angle[d]) * Real(distance);
    }
    bombDebris.x[d] = bombDebris.x[d] + Cos(bombDebris.angle[d]) * bombDebris.speed[d];
    bombDebris.y[d] = bombDebris.y[d] + Sin(bombDebris.angle[d]) * bombDebris.speed[d];
    int age = bombDebris.age[d];
    // For ages up to 9, speed loses a quarter and spin a sixth each frame, so the burst slows fast
    // and then drifts at its last speed.
    if (age <= 9) {
      bombDebris.speed[d] = bombDebris.speed[d] * Real(0.75);
      bombDebris.spin[d] = bombDebris.spin[d] * Real(0.8333333333333333);
    }
    // Alpha is full (102) up to age 11, then fades. Age 30 gives 20 × 0.0263 ≈ 0.53, alpha 53, and
    // age 50 gives 0. Frames change every five ages, so f ≤ 9 also holds up to age 49.
    Real factor = age >= 12 ? Real(50 - age) * Real(0.0263) : Real(1);
    int f = age / 5;
    Real size = Real(age) * Real(1.1) + Real(100);
    if (factor > Real(0) && f <= 9) {
      drawBlendCode = Additive;
      drawAlpha = TruncInt(factor * Real(102));
      const int* r = DebrisFrames[f];
      Real half = size / Real(2);
      // Subtracting half the size centres the square sprite on the particle; cameraY turns world y
      // into screen y.
      DrawSpriteRotatedScaled(bombDebris.x[d] - half, bombDebris.y[d] - cameraY - half,
                              Real(age) * bombDebris.spin[d], smoke2Image, r[0], r[1], r[0] + r[2], r[1] + r[3], size,
                              size);
    }
    // Age advances only while pass 1 calls this, in states 100..150.
    bombDebris.age[d] = age + 1;
  }
}

// The start of a bomb (state 1): position, heading, speed and radius by the
// owner's pilot, or from the boss's bomb point.
void LaunchSlot(int b) {
  // flightAge restarts at 1 and braking clears, so a reused slot starts fresh.
  bomb.flightAge[b] = 1;
  bomb.braking[b] = 0;
  bool playerBomb = IsSide(bombOwner);
  // Only slot 0 restarts the fire sound, so it sounds once per launch however many slots start.
  if (playerBomb && b == 0) RestartSound(soundEffect[SoundBombFire]);
  // Clears the whole puff table, not just this bomb's block; rings are cleared only for this bomb.
  for (int i = 0; i < BombTrailPuffCapacity; ++i) bombTrailPuff.state[i] = 0;
  for (int k = 0; k < BombRingsPerBomb; ++k) bombRing.state[BombRingsPerBomb * b + k] = 0;
  if (playerBomb) {
    int side = bombOwner;
    int pilot = PilotOf(side);
    if (pilot == Zezu) {
      Real x = player.x[side] + Real(42);
      Real y = player.y[side] + Real(1);
      // The heading points at option b, fanned by -0.45, 0 and +0.45 rad for slots 0, 1 and 2.
      Real heading = Atan2(player.optionY[side][b] - y, player.optionX[side][b] - x) +
                     (Real(-0.45) + Real(0.45) * Real(b));
      bomb.x[b] = x;
      // Player and option positions are on screen; adding cameraY stores world y, as every bomb
      // table y is.
      bomb.y[b] = y + cameraY;
      bomb.angle[b] = heading;
      bomb.blastRadius[b] = 480;
    } else {
      // Other pilots launch from option b itself, 15 or 20 pixels out along the option's angle.
      Real reach = Real(pilot == Zozuve ? 15 : 20);
      Real heading = player.optionAngle[side][b];
      bomb.x[b] = player.optionX[side][b] + Cos(heading) * reach;
      bomb.y[b] = player.optionY[side][b] + Sin(heading) * reach + cameraY;
      bomb.angle[b] = heading;
      bomb.blastRadius[b] = pilot == Zozuve ? 380 : 560;
    }
    bomb.speed[b] = Real(26.5);
  } else {
    // A boss's own bomb, from off the field toward its point (as the boss
    // gives it).
    if (stageNumber == 2) {
      bomb.x[b] = bossBombX - Real(500);
      bomb.y[b] = bossBombY - Real(100);
    } else {
      bomb.x[b] = bossBombX - Real(100);
      bomb.y[b] = bossBombY - Real(340);
    }
    bomb.angle[b] = Atan2(bossBombY - bomb.y[b], bossBombX - bomb.x[b]);
    // A boss's bomb flies faster than a player's (26.5). UpdateBombs places it exactly on the boss
    // point at state 32.
    bomb.speed[b] = Real(38);
    bomb.blastRadius[b] = 780;
  }
  // The muzzle point stays where the bomb started; DrawLaunchFlash draws there, not at the moving
  // bomb.
  bomb.muzzleX[b] = bomb.x[b] + Cos(bomb.angle[b]) * Real(30);
  bomb.muzzleY[b] = bomb.y[b] + Sin(bomb.angle[b]) * Real(30);
}

// Braking and the players' invulnerability while a player's bomb flies.
void SteerPlayerBomb(int b) {
  // Re-armed to 100 on every frame while the state is below 199.
  if (bomb.state[b] < 199) {
    for (int side = firstPlayer; side < firstPlayer + playerCount; ++side) {
      if (IsSide(side)) player.invulnerableTimer[side] = 100;
    }
  }
  // Braking is latched: once set, it stays until LaunchSlot clears it.
  if (bomb.braking[b] == 0) {
    Real x = bomb.x[b];
    Real y = bomb.y[b];
    Real angle = bomb.angle[b];
    bool brake = false;
    // The distances compare the bomb's stored coordinates with the target's.
    for (int t = 0; t < LockOnTargetCapacity && !brake; ++t) {
      // Only in-use targets of size 245 or more brake the bomb, within a squared distance of 18000
      // (about 134 pixels).
      if (lockOnTarget.inUse[t] == 0 || lockOnTarget.size[t] < 245) continue;
      Real dx = x - lockOnTarget.x[t];
      Real dy = y - lockOnTarget.y[t];
      if (dx * dx + dy * dy < Real(18000)) brake = true;
    }
    int core = bossCoreLockTarget;
    if (!brake && IsLockOnTarget(core)) {
      Real dx = x - lockOnTarget.x[core];
      Real dy = y - lockOnTarget.y[core];
      // The boss core brakes from farther: about 224 pixels, or about 332 after stage 5.
      if (dx * dx + dy * dy < Real(stageNumber > 5 ? 110000 : 50000)) brake = true;
    }
    Real screenY = y - cameraY;
    // Edges brake only a bomb still heading outward: left of x 120 moving left, right of 470
    // moving right, within 15 of the screen top heading up, or below 465 heading down.
    if (x < Real(120) && (angle < -kHalfPi || angle > kHalfPi)) brake = true;
    if (x > Real(470) && -kHalfPi <= angle && angle <= kHalfPi) brake = true;
    if (screenY < Real(15) && angle < -PiOver34) brake = true;
    if (screenY > Real(465) && angle > PiOver34) brake = true;
    if (brake) bomb.braking[b] = 1;
  }
  if (bomb.braking[b] != 0) {
    // From 26.5, seven braking frames leave 4.1 and the eighth would give 0.9, so speed is held at
    // 1.3. UpdateTrail then adds no puffs (below 2) and UpdateRings adds no rings (below 6).
    bomb.speed[b] = bomb.speed[b] - Real(3.2);
    if (bomb.speed[b] < Real(1.3)) bomb.speed[b] = Real(1.3);
  }
}

// Called after flightAge was raised, so the first drawing uses k = 2; drawing stops at 30.
void DrawLaunchFlash(int b) {
  int k = bomb.flightAge[b];
  if (k >= 30) return;
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  drawAlpha = 255;
  // Height eases from 157 at k = 2 (784 × 280 / 900 = 243) toward 400; width is 40 percent of it.
  int s = 400 - (30 - k) * (30 - k) * 280 / 900;
  Real w = Real(0.4) * Real(s);
  Real h = Real(s);
  // Cells are 64×96 on bomber2: a new column every two ages, a new row every 16.
  int cx = 64 * ((k / 2) % 8);
  int cy = 96 * (k / 16);
  Real mx = bomb.muzzleX[b];
  Real my = bomb.muzzleY[b] - cameraY;
  DrawSpriteRotatedScaled(mx - w / Real(2), my - h / Real(2), bomb.angle[b], bomber2Image, cx, cy, cx + 64, cy + 96,
                          w, h);
  // The burner flare lasts while k < 13. At k = 2 the factor is 11 × 0.0769 ≈ 0.85, giving alpha
  // 215.
  Real a = Real(13 - k) * Real(0.0769);
  if (a > Real(0)) {
    drawAlpha = TruncInt(a * Real(255));
    Real qx = mx - Cos(bomb.angle[b]) * Real(18);
    Real qy = my - Sin(bomb.angle[b]) * Real(18);
    Real qw = Real(22 * k + 80);
    Real qh = Real(150 - 10 * k);
    // Two additive copies, at 80 percent and full size, overlap, so the flare's middle is
    // brighter.
    for (int pass = 0; pass < 2; ++pass) {
      Real scale = pass == 0 ? Real(0.8) : Real(1);
      Real pw = qw * scale;
      Real ph = qh * scale;
      DrawSpriteQuad(qx - pw / Real(2), qy - ph / Real(2), bomb.angle[b], burner8Image, 0, 0, 0, 0, pw, ph);
    }
  }
}

void UpdateTrail(int b) {
  int first = BombTrailPuffsPerBomb * b;
  int f = sceneFrame;
  int bi = bossInvulnerable;
  // Bomb b owns puff slots 30b..30b+29. Only the first 2 × flightAge of them may take a new puff,
  // so the trail fills in over the first frames.
  int n = 2 * bomb.flightAge[b];
  if (n > BombTrailPuffsPerBomb) n = BombTrailPuffsPerBomb;
  // At most one puff is added per frame (the break), and none at speed 2 or lower.
  if (bomb.speed[b] > Real(2.0)) {
    for (int k = 0; k < n; ++k) {
      int i = first + k;
      if (bombTrailPuff.state[i] != 0) continue;
      bombTrailPuff.state[i] = 1;
      int hx = WrapMul(WrapMul(4 * i + 1, i + 78), b + 5) % 18;
      int hy = WrapMul(WrapMul(WrapMul(4 * i + 13, i + 61), b + 44), f) % 123;
      // The start point jitters within a 40-pixel square round the bomb (offsets -20..19).
      bombTrailPuff.x[i] = bomb.x[b] - Real(20) + Real((hx + f % 1242) % 40);
      bombTrailPuff.y[i] = bomb.y[b] - Real(20) + Real((hy + f % 152) % 40);
      // Speed is 1.2..6.54; the angle points back along the flight, spread ±0.5 rad.
      bombTrailPuff.speed[i] = Real(1.2) + Real(0.0449) * Real((51 * i * b + WrapMul(f, f) % 1546 + 2 * f) % 120);
      bombTrailPuff.angle[i] = bomb.angle[b] + kPi - Real(0.5) +
                               Real(0.01) * Real((WrapMul(63 * i * i, b) + 3 * f + WrapMul(f, f) % 257) % 100);
      break;
    }
  }
  drawBlendCode = Additive;
  for (int k = 0; k < BombTrailPuffsPerBomb; ++k) {
    int i = first + k;
    int t = bombTrailPuff.state[i];
    if (t <= 0) continue;
    // Size is 16 below age 20, then shrinks by one a frame to 0 at age 35, where drawing stops. A
    // boss's bomb draws puffs 2.5 times larger. At s = 16, alpha is 255.
    int s = TruncInt(Real(t < 20 ? 16 : 35 - t) * (Real(1) + Real(1.5) * Real(bi)));
    if (s > 0) {
      drawAlpha = TruncInt(Real(s) * Real(11.15625) + Real(76.5));
      // o keeps a shrinking puff centred on its 16-pixel box; sink drops it by age squared over
      // 14..20.
      int o = (16 - s) / 2;
      int sink = WrapMul(t, t) / ((91 * i * i) % 7 + 14);
      Real angle = Real(t / 3) - Real(((7 * i * b) % 5) * t) * kPi / Real(30);
      DrawSpriteRotatedScaled(bombTrailPuff.x[i] + Real(o), bombTrailPuff.y[i] + Real(sink) + Real(o) - cameraY, angle,
                              bomber2Image, 260, 196, 320, 256, Real(s), Real(s));
    }
    // Age and motion go on after the puff stops drawing; a slot becomes free again only when
    // LaunchSlot clears the table.
    bombTrailPuff.state[i] = t + 1;
    bombTrailPuff.x[i] = bombTrailPuff.x[i] + Cos(bombTrailPuff.angle[i]) * bombTrailPuff.speed[i];
    bombTrailPuff.y[i] = bombTrailPuff.y[i] + Sin(bombTrailPuff.angle[i]) * bombTrailPuff.speed[i];
  }
}

void UpdateRings(int b) {
  int first = BombRingsPerBomb * b;
  int bi = bossInvulnerable;
  // Ring slots are 8b..8b+7. A player's bomb adds a ring on odd flightAge values; a boss's bomb
  // (modulus 1) adds one every frame. Neither adds a ring at speed 6 or below.
  if (ModTrunc(bomb.flightAge[b], 2 - bi) == 1 - bi && bomb.speed[b] > Real(6)) {
    for (int k = 0; k < BombRingsPerBomb; ++k) {
      int i = first + k;
      if (bombRing.state[i] != 0) continue;
      bombRing.state[i] = 1;
      bombRing.x[i] = bomb.x[b];
      bombRing.y[i] = bomb.y[b];
      break;
    }
  }
  drawBlendCode = Additive;
  for (int k = 0; k < BombRingsPerBomb; ++k) {
    int i = first + k;
    int a = bombRing.state[i];
    if (a <= 0) continue;
    // For a player's bomb, height grows from 40 at age 1 (100 - 70 × 196 / 225) to 100 at age 14,
    // and width is 32 percent of height. Alpha fades from 1.0 at age 11 to 0.4 at age 14.
    if (a < 15 + 7 * bi) {
      int frame = TruncInt(Real(a - 1) * (Real(0.5) * Real(bi) + Real(1)));
      Real alpha = a >= 11 ? Real(16 - a) * Real(0.2) : Real(1);
      drawAlpha = TruncInt(alpha * Real(255));
      int hh = 15 - 7 * bi - a;
      int height = 90 * bi - DivTrunc((50 * bi + 70) * hh * hh, 225 - 161 * bi) + 100;
      Real h = Real(height);
      Real w = (Real(0.1) * Real(bi) + Real(0.32)) * h;
      int cx = 64 * (frame % 8);
      int cy = 96 * (frame / 8);
      DrawSpriteRotatedScaled(bombRing.x[i] - w / Real(2), bombRing.y[i] - cameraY - h / Real(2), bomb.angle[b],
                              bomber2Image, cx, cy, cx + 64, cy + 96, w, h);
    }
    // A player's ring frees at age 15, a boss-bomb ring at age 7.
    if (a + 8 * bi == 15) {
      bombRing.state[i] = 0;
    } else {
      bombRing.state[i] = a + 1;
    }
  }
}

// Removes the enemy bullets within radius r of the bomb (a player's bomb).
void ClearBulletsNear(int b, int r) {
  int limit = enemyBulletLimit;
  // Only the first enemyBulletLimit slots are scanned, capped at the table size.
  if (limit > EnemyBulletCapacity) limit = EnemyBulletCapacity;
  Real r2 = Real(r) * Real(r);
  for (int i = 0; i < limit; ++i) {
    int state = enemyBullet.state[i];
    // Only states 1..999 count as live, and these four bullet types are never cleared.
    if (state < 1 || state > 999) continue;
    int type = enemyBullet.type[i];
    if (type == 343 || type == 344 || type == 384 || type == 385) continue;
    Real dx = enemyBullet.x[i] - bomb.x[b];
    Real dy = enemyBullet.y[i] - bomb.y[b];
    // The test is strictly inside: a bullet exactly at distance r stays.
    if (dx * dx + dy * dy < r2) enemyBullet.state[i] = BulletVanishState;
  }
}

// The blast of a bomb in states 100..200; returns its size.
Real DrawBlast(int b) {
  int f6 = framePhase6;
  // The blast is at full blastRadius when framePhase6 is 0 and shrinks in integer fortieths as it
  // rises.
  Real size = Real((40 - f6) * bomb.blastRadius[b] / 40);
  // After state 180 the blast shrinks to nothing: state 190 halves it and state 200 gives 0.
  if (bomb.state[b] > 180) size = size * Real(200 - bomb.state[b]) * Real(0.05);
  if (size > Real(0)) {
    KitSetTextureFilter(KitFilterBilinear);
    drawBlendCode = Additive;
    drawAlpha = 255;
    int cx = 256 * ((f6 / 2) % 2);
    int cy = 256 * (f6 / 4);
    Real half = size / Real(2);
    DrawSpriteRectStretched(bomb.x[b] - half, bomb.y[b] - cameraY - half, bomberImage, cx, cy, cx + 256, cy + 256,
                            size, size);
  }
  if (stageNumber > 5) {
    // The blast strikes the extra boss's core and the laser bombers.
    Real turns = (Atan2(bomb.y[b] - enemy.y[20], bomb.x[b] - enemy.x[20]) + kTwoPi) / kTwoPi;
    int q = TruncInt(turns * Real(HitRingSectorCount)) % HitRingSectorCount;
    if (q < 0) q += HitRingSectorCount;
    // Marks sector q, the next sector, and sector (q + 19) modulo the count with 70.
    hitRing[(q + 19) % HitRingSectorCount] = 70;
    hitRing[q] = 70;
    hitRing[(q + 1) % HitRingSectorCount] = 70;
    Real reach = Real(TruncInt(Real(0.6) * size));
    for (int slot = 80; slot <= 89; ++slot) {
      if (enemy.age[slot] <= 0 || enemy.flashTimer[slot] != 0) continue;
      // Live, non-flashing enemies 80..89 are tested from a point 150 left of each, within 60
      // percent of the blast size.
      Real dx = enemy.x[slot] - Real(150) - bomb.x[b];
      Real dy = enemy.y[slot] - bomb.y[b];
      if (dx * dx + dy * dy < reach * reach) enemy.flashTimer[slot] = 1;
    }
  }
  // UpdateBombs uses the returned size as the bullet-clearing radius.
  return size;
}

}  // namespace

void LaunchBomb(int side) {
  if (!IsSide(side)) return;
  player.bombs[side] -= 1;
  bombActive = 1;
  bombOwner = side;
  // The first BombCount - pilot slots start at state 1; the next UpdateBombs sets them up through
  // LaunchSlot.
  int count = BombCount - PilotOf(side);
  for (int b = 0; b < count; ++b) bomb.state[b] = 1;
  firepowerTally += 5000000;
}

void LaunchBossBomb() {
  // bossInvulnerable also serves as bi in the effect code, enlarging debris, puffs and rings.
  // UpdateBombs clears it once no bomb runs.
  bossInvulnerable = 1;
  bombActive = 1;
  bombOwner = 2;
  bomb.state[0] = 1;
}

void UpdateBombs() {
  // Pass 1: blast debris.
  for (int b = 0; b < BombCount; ++b) {
    // Debris runs first for every bomb, so a bomb set to 100 in pass 2 gets its debris seeded on
    // the next frame.
    if (bomb.state[b] >= 100 && bomb.state[b] <= 150) UpdateBlastDebris(b);
  }
  // Pass 2: every bomb in slot order.
  liveCount = 0;
  for (int b = 0; b < BombCount; ++b) {
    if (bomb.state[b] <= 0) continue;
    bool playerBomb = IsSide(bombOwner);
    // The launch frame also moves the bomb once and raises its state to 2.
    if (bomb.state[b] == 1) LaunchSlot(b);
    bomb.x[b] = bomb.x[b] + Cos(bomb.angle[b]) * bomb.speed[b];
    bomb.y[b] = bomb.y[b] + Sin(bomb.angle[b]) * bomb.speed[b];
    bomb.state[b] += 1;
    bomb.flightAge[b] += 1;
    liveCount += 1;
    if (playerBomb) SteerPlayerBomb(b);
    DrawLaunchFlash(b);
    // The blast starts.
    if (playerBomb && bomb.state[b] == 27) {
      bomb.state[b] = 100;
      bomb.x[b] = bomb.x[b] - Cos(bomb.angle[b]) * Real(50);
      bomb.y[b] = bomb.y[b] - Sin(bomb.angle[b]) * Real(50);
    } else if (!playerBomb && bomb.state[b] == 32) {
      bomb.state[b] = 100;
      bomb.x[b] = bossBombX;
      bomb.y[b] = bossBombY;
      bomb.speed[b] = Real(1.3);
      bossPhase += 1;
      if (stageNumber == 3 && bossFightActive == 0) bossCounters[5] = 1;
    }
    // Trail and rings keep updating into the blast until state 130, so they fade out.
    if (bomb.state[b] < 130) {
      UpdateTrail(b);
      UpdateRings(b);
    }
    // Sounds, shake and, for a boss's bomb only, the white flash fire once, on slot 0's first
    // blast frame.
    if (bomb.state[b] == 100 && b == 0) {
      RestartSound(soundEffect[SoundBlast]);
      KitSetSoundVolume(seVolume * 255 / 100, soundEffect[SoundBlastRumble]);
      RestartSound(soundEffect[SoundBlastRumble]);
      randomShakeTimer = 45;
      whiteFlashTimer = 9 * bossInvulnerable;
    }
    Real size = Real(0);
    if (bomb.state[b] >= 100 && bomb.state[b] <= 200) size = DrawBlast(b);
    // Bullets are cleared within 66 pixels in flight and within 60 percent of the blast size
    // during the blast. At state 200 that radius is 0.
    if (playerBomb) ClearBulletsNear(b, bomb.state[b] < 100 ? 66 : TruncInt(Real(0.6) * size));
    // The blast covers states 100..200, 101 updates, before the slot is freed.
    if (bomb.state[b] >= 200) bomb.state[b] = 0;
  }
  // Pass 3.
  if (liveCount == 0) {
    bombActive = 0;
    bossInvulnerable = 0;
  }
  // Restores nearest filtering and alpha blending for whatever draws next.
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
}
