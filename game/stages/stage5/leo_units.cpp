// leo's units: carried under its body, dropped on the launch clock, then
// each glides to a point near leo and from there all run one shared
// 132-frame laser cycle: a formation is picked, each unit in turn takes its
// place and aims at a ship (the lock marker shows where), turns its nose to
// the aim and fires its laser in the difficulty's window (a burst of bullets
// on Extreme, more for each unit destroyed). Units give no score; they
// cannot be hurt before age 25, bombs do them half damage, and they leave
// with leo and die with it.
#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/frame_phases.h"
#include "game/engine/players.h"
#include "game/stages/stage5/leo_parts.h"
#include "kit/kit.h"

namespace {

// Release gives each unit this many hit points on its age-1 frame; bomb hits take off half of
// damageOut.
constexpr int HitPoints = 8000;
constexpr int LockSize = 240;
// Below this age TestUnitHits passes false to TestShotBox, takes no bomb damage and never starts
// the death, so a fresh drop cannot be shot down at once.
constexpr int HurtFromAge = 25;
// In EndUnitFrame this is also the line past which a unit leaving after leo's time limit is
// retired: its age goes to 0 and its lock-on target is released.
constexpr int LockRefreshRightX = 710;  // the target is refreshed only left of this
constexpr Real AimEdge = Real(2.241592653589793);  // pi - 0.9

KitImageHandle Parts() { return stageTextureImages[LeoPartsTexture]; }
// World coordinates as Reals, unlike the truncated screen values of the drawing file.
Real LeoX() { return enemy.x[LeoRow]; }
Real LeoY() { return enemy.y[LeoRow]; }

// ---- The launch and the drop (leo's frame, before the launch clock is 60) ----

constexpr int kRideX[LeoUnitCount] = {-31, -12, 34, 54, 55};
// With kRideX, unit u's offset from leo's point. DropUnit applies it every frame while L is 0, so
// the carried units stay with leo until the launch.
constexpr int kRideY[LeoUnitCount] = {5, 15, 39, 48, 11};

// Unit u while the launch clock L is below 60. At L 0 it uses leo's flash image and timer, so it
// flashes with the body. g rises by 0.05 a frame from L 41. The first cell is drawn at full alpha
// while g is below 1, and the second fades in with g. Both stop at L 49. From L 45 an extra cell
// steps down the sheet every 5 frames: L 45 to 59 give frames 0 to 2. For example, at L 47 g is
// 0.35 and the second cell's alpha is 89.
void DrawCarriedUnit(int u, int L) {
  const int row = LeoUnitRow(u);
  const Real tilt = leoUnitTilt[u];
  const Real g = L > 40 ? Real(L - 40) * Real(0.05) : Real(0);
  const int leoFlash = enemy.flashTimer[LeoRow];
  const int flash = L == 0 ? leoFlash % 2 : 0;
  const KitImageHandle image =
      L == 0 ? FlashImage(Parts(), stageTextureImages[LeoPartsFlashTexture], leoFlash) : Parts();
  const int x = TruncInt(enemy.x[row]) - 68;
  const int y = TruncInt(enemy.y[row]) - TruncInt(cameraY) - 16;
  drawBlendCode = Alpha;
  if (L < 49 && g < Real(1)) {
    drawAlpha = 255;
    DrawSpriteRotatedFlash(x, y, tilt, image, flash, 142, 135, 279, 168);
  }
  if (L < 49 && g > Real(0)) {
    drawAlpha = TruncInt((g < Real(1) ? g : Real(1)) * Real(255));
    DrawSpriteRotatedFlash(x, y, tilt, image, flash, 1, 135, 138, 168);
  }
  if (L >= 45) {
    const int frame = (L - 45) / 5;
    drawAlpha = 255;
    ApplyBlendCode();
    KitDrawImageRectRotated(TruncInt(enemy.x[row] + Real(1)) + TruncInt(shakeOffsetX),
                            TruncInt(enemy.y[row]) - TruncInt(cameraY) + TruncInt(shakeOffsetY), 311, 85 * frame,
                            138, 85, 1.0, tilt.Value(), Parts(), 1, 0);
  }
}

// At L 0 the unit is pinned under leo with tilt -0.21. From L 1 it falls on its own: the heading
// fans out by unit, the speed grows each frame, and the tilt eases toward 0, never above it. On L
// 59 the unit gets age 1, which RunUnit picks up from the next frame.
void DropUnit(int u, int L) {
  const int row = LeoUnitRow(u);
  if (L == 0) {
    leoUnitTilt[u] = Real(-0.21);
    enemy.x[row] = LeoX() + Real(kRideX[u]);
    enemy.y[row] = LeoY() + Real(kRideY[u]);
  } else {
    // Headings are spread 0.09 apart around the middle unit. Unit 0 gets pi/2 + 0.225 - 0.08,
    // which is pi/2 + 0.145. Unit 4 gets pi/2 - 0.215.
    enemy.heading[row] = kHalfPi - Real(90 + u - 92.5) * Real(0.09) - Real(0.08);
    enemy.speed[row] = enemy.speed[row] + Real(0.00007) * Real(L * L) + Real(0.015);
    // For the first 24 frames, leo's vertical velocity on the launch frame (plus 0.2) is added,
    // tapering linearly to nothing. For example, at L 12 half of it is added.
    if (L < 24) enemy.y[row] = enemy.y[row] + (leoLaunchVelocityY + Real(0.2)) * Real(24 - L) / Real(24);
    leoUnitTilt[u] = leoUnitTilt[u] + Real(0.0000008) * Real(L * L);
    if (leoUnitTilt[u] > Real(0)) leoUnitTilt[u] = Real(0);
    MoveByHeading(row);
  }
  DrawCarriedUnit(u, L);
  if (L == 59) {
    enemy.age[row] = 1;
    SetEffectVolume(soundEffect[LeoReleaseSound], -9);
    RestartSound(soundEffect[LeoReleaseSound]);
  }
}

// ---- Formations ----

struct Point {
  Real x, y;
};

// Unit u's place in formation F (y a world y).
Point FormationPoint(int F, int u, int p) {
  // J pairs the units (0, 0, 1, 1, 2) and M alternates them (0, 1). theta places them on an arc
  // for formations 9 and 0. half is 0, 1, 1, 0, 1 for units 0 to 4.
  const int group = u >= 2 ? 1 : 0;
  const int J = u / 2, M = u % 2, s = LeoUnitRow(u);
  const int S = scoreSeed, P = playFrame;
  const Real theta = Real(0.45) * Real(group) + Real(0.25) * Real(u) - Real(0.6) - Real(0.12) * Real(p);
  const int half = (u % 3 + 1) / 2;
  // On the second appearance, unit 4 takes a point of its own in formations 5 to 8, mixed from
  // playFrame and scoreSeed.
  if (p == 1 && u == 4 && 5 <= F && F <= 8) {
    return {Real(ModTrunc(s * (ModTrunc(P, 8) * s + 5 * ModTrunc(S, 4)), 160) + 390),
            Real(ModTrunc(s * (ModTrunc(P, 5) * (s % 6) + 28 * ModTrunc(S, 81)), 200) + 180)};
  }
  switch (F) {
    // Two columns, placed by J, with M choosing the top or bottom. With p 0, units 0 to 4 get x
    // 400, 400, 590, 590, 780 and y 140, 400, 221, 481, 302. With p 1 the columns are 140 apart
    // instead of 190.
    case 1: return {Real((190 - 50 * p) * J + 400), Real(260 * M + 81 * J + 140)};
    case 2: return {Real((190 - 50 * p) * J + 360), Real(420 - 81 * J - 260 * M)};
    // A stair: unit 0 is at (340, 120) and unit 4 at (580, 520) with p 0. Formation 4 mirrors it
    // in x.
    case 3: return {Real(240 * half + 340), Real(20 * ((5 - p) * u + 6))};
    case 4: return {Real(560 - 210 * half), Real(20 * ((5 - p) * u + 8))};
    case 5:
      return {Real(ModTrunc(s * (ModTrunc(S, 3) * (u + 5) + s * ModTrunc(P, 8)), 160) + 160 * M + 310),
              Real(ModTrunc(s * (ModTrunc(S, 9) * (5 * u + 4) + ModTrunc(P, 7) * (s % 6)), 170) + 170 * J + 110)};
    case 6:
      return {Real(ModTrunc(s * (ModTrunc(S, 9) * (u * u + 1) + s * ModTrunc(P, 12)), 160) - 160 * J + 470),
              Real(ModTrunc(s * (ModTrunc(S, 81) * (34 * u + 4) + ModTrunc(P, 5) * (s % 6)), 170) + 170 * M + 110)};
    case 7:
      return {Real(ModTrunc(s * (ModTrunc(S, 6) * (u + 3) + s * ModTrunc(P, 72)), 160) - 160 * M + 470),
              Real(ModTrunc(s * (ModTrunc(S, 13) * (6 * u + 5) + ModTrunc(P, 67) * (s % 6)), 170) - 170 * J + 280)};
    case 8:
      return {Real(ModTrunc(s * (ModTrunc(S, 4) * (u + 67) + s * ModTrunc(P, 4)), 160) + 160 * J + 310),
              Real(ModTrunc(s * (ModTrunc(S, 45) * (75 * u + 26) + (s % 7) * ModTrunc(P, 4)), 170) - 170 * M + 280)};
    // Formation 9 and every other value, 0 included, are arcs mirrored about each other, centred
    // at (250, 261) and (780, 281).
    case 9: return {Real(250) + Real(280) * Cos(theta), Real(261) + Real(345) * Sin(theta)};
    default: return {Real(780) - Real(280) * Cos(theta), Real(281) - Real(345) * Sin(theta)};
  }
}

// The first unit at phase 1 of a cycle picks the cycle's formation, never
// the previous cycle's.
void PickFormation() {
  // The value is mixed from the frame counters, scoreSeed and leo's position, then reduced to
  // 0..9. A repeat of the last formation steps on by one, so 9 after 9 becomes 0.
  const int f = sceneFrame, S = scoreSeed, P = playFrame;
  int F = ModTrunc(ModTrunc(f, 7) * ModTrunc(S, 11) + ModTrunc(TruncInt(LeoY()), 15) + ModTrunc(TruncInt(LeoX()), 17) +
                       ModTrunc(P, 11) + ModTrunc(S, 6),
                   10);
  if (F == leoLastFormation) F = (F + 1) % 10;
  leoFormation = leoLastFormation = F;
}

// Converts the world y to screen y before asking AngleToSide.
Real AimFrom(int side, Real x, Real worldY) { return AngleToSide(side, x, worldY - cameraY); }

// On phase 4u + 1: the unit's place, its aim at its ship, its lock marker.
void TakePosition(int u, int p) {
  const int row = LeoUnitRow(u);
  const int dest = LeoDestinationRow(u);
  const Point to = FormationPoint(leoFormation, u, p);
  Real& dx = enemy.x[dest];
  Real& dy = enemy.y[dest];
  dx = to.x;
  dy = to.y;
  const int side = AimSide(row);
  const Real px = player.x[side];
  const Real py = player.y[side];
  // The aim is measured from the destination, not from the unit's current point.
  Real aim = AimFrom(side, dx, dy);
  // Aims inside (-AimEdge, AimEdge) would turn the nose past the ±0.9 tilt clamp. Instead the
  // destination is moved onto a line through the ship at a per-unit angle. For example, unit 0
  // with p 0 uses AimEdge itself, and unit 4 uses AimEdge + 2.4.
  if (-AimEdge < aim && aim < AimEdge) {
    // Not within 0.9 rad of straight left: a point on the slant through the
    // ship, at least 100 px to its right.
    aim = AimEdge + Real(u) * (Real(0.6) - Real(0.15) * Real(p));
    const Real slant = (Real(2) * (Real(655) + Real(20) * Cos(aim + kPi)) + px) / Real(3);
    dx = px + Real(100) > slant ? px + Real(100) : slant;
    dy = Tan(aim + kPi) * (dx - px) + py + cameraY;
    aim = AimFrom(side, dx, dy);
  }
  // The heading points at the destination. RunCycle's speed ramp then carries the unit along it.
  enemy.heading[row] = Atan2(dy - enemy.y[row], dx - enemy.x[row]);
  enemy.heading[dest] = aim + kPi;  // the tilt target
  leoUnitLaserOn[u] = 1;
  LeoMarkerTimer(u) = 1;
  const Real ex = dx - enemy.x[row];
  const Real ey = dy - enemy.y[row];
  // The path length, kept in the destination row's speed. RunCycle scales its ramp by it.
  enemy.speed[dest] = Sqrt(ex * ex + ey * ey);
  // These are the ship's coordinates at this moment. The lock marker stays here even as the ship
  // moves.
  leoUnitAimX[u] = px;
  leoUnitAimY[u] = py;
}

// First the stored target is unwrapped to within pi of the tilt. For example, an aim of 3.0 gives
// a target of 6.14, rewritten to -0.14. The tilt then moves a quarter of the way each frame (0 →
// 0.2 → 0.35 toward 0.8), snaps within 0.03, and is clamped to ±0.9.
void TurnToAim(int u) {
  Real& target = enemy.heading[LeoDestinationRow(u)];
  Real& tilt = leoUnitTilt[u];
  if (target - tilt > kPi) target = target - kTwoPi;
  if (tilt - target > kPi) target = target + kTwoPi;
  tilt = Real(0.25) * target + Real(0.75) * tilt;
  if (Fabs(tilt - target) < Real(0.03)) tilt = target;
  if (tilt < Real(-0.9)) tilt = Real(-0.9);
  if (tilt > Real(0.9)) tilt = Real(0.9);
}

// The Extreme burst at the window's start: 1 bullet, or 2n - 1 once n units
// are destroyed (n of 2 or more), at the unit's aim point.
void FireBurst(int u, Real cx, Real cy) {
  const int row = LeoUnitRow(u);
  RestartSound(soundEffect[LeoBurstSound]);
  // bossPhase rises by one for each unit destroyed in TestUnitHits.
  const int n = bossPhase > 1 ? 2 * bossPhase - 1 : 1;
  const Real t = leoUnitTilt[u];
  // The muzzle is 52 px along the nose and 3 px to its side; the hover wobble and a 14 px ring
  // offset are added for each bullet.
  const Real ox = enemy.x[row] + Real(3) * Cos(t + kHalfPi) + Real(52) * Cos(t + kPi);
  const Real oy = enemy.y[row] + Real(3) * Sin(t + kHalfPi) + Real(52) * Sin(t + kPi);
  const Real b = Real(0.351);
  for (int k = 0; k < n; ++k) {
    const int i = FindFreeLeoBullet(enemyBulletLimit - 10);
    if (i < 0) continue;
    // Spreads are symmetric about the nose. With n 3 they are -0.702, 0 and 0.702.
    const Real spread = Real(2 * k) * b - Real(n - 1) * b;
    const Real sx = ox + cx + Real(14) * Cos(t + kPi + spread);
    const Real sy = oy + cy + Real(14) * Sin(t + kPi + spread);
    const Real ex = leoUnitAimX[u] - sx;
    const Real ey = leoUnitAimY[u] - (sy - cameraY);
    // Speed is the distance to the aim point divided by 67.5. A bullet finding no free slot from
    // enemyBulletLimit - 10 up is skipped.
    const Real speed = Sqrt(ex * ex + ey * ey) * Real(0.014814814814814815);
    PlaceBullet(i, sx, sy, Atan2(ey, ex) + spread, speed, 369);
    enemyBullet.param[i] = TruncInt(speed * Real(2222.222222222222));
  }
}

// The laser cycle (64 < a < 10000 while leo is within its time limit).
void RunCycle(int u, int a, int p, Real cx, Real cy) {
  const int row = LeoUnitRow(u);
  // The first cycling age, 65, gives phase 1. The phase repeats every 132 ages, so age 197 gives 1
  // again.
  const int c = (a + 68) % LeoCycleLength;
  // Whichever unit runs first at phase 1 picks. The others see a formation already set.
  if (c == 1 && leoFormation < 0) PickFormation();
  // The units take their places 4 phases apart: unit 0 at phase 1, unit 4 at 17.
  if (c == 4 * u + 1) TakePosition(u, p);
  // This is a triangle ramp from 4u to 34. The ramps sum to exactly Q², so dividing by Q² makes
  // the unit cover the path length and stop at phase 34. For example, unit 0 has Q 17 and a peak
  // on phase 17.
  if (4 * u < c && c <= 34) {
    const int Q = (34 - 4 * u) / 2;
    const int ramp = c < 4 * u + Q ? c - 4 * u : 34 - c;
    enemy.speed[row] = Real(ramp) * enemy.speed[LeoDestinationRow(u)] / Real(Q * Q);
  }
  if (c > 4 * u) TurnToAim(u);
  const int K = LeoLaserFadeFrames();
  const int W = LeoLaserWindowStart();
  // With only normalFlag set, W is 38 and K is 47. The counter then runs 1 to 47 over phases 38 to
  // 84, and the fade starts at 85.
  const int counter = (W <= c && c < LeoCycleLength - K) ? c - W + 1 : 0;
  if (extremeFlag > 0 && c == W) FireBurst(u, cx, cy);
  // At the fade's start the marker is cleared, the formation is freed for the next cycle's pick,
  // and the laser-sound count is reset.
  if (c == LeoCycleLength - K) {
    LeoMarkerTimer(u) = 0;
    leoFormation = -1;
    leoLaserStartCount = 0;
  }
  // UpdateLeoLaser reads this record later in the frame.
  leoLaserRecord.phase[u] = c;
  leoLaserRecord.laserCounter[u] = counter;
  leoLaserRecord.cycleLength[u] = LeoCycleLength;
  leoLaserRecord.fadeFrames[u] = K;
}

// ---- One unit ----

void Release(int u) {
  // Runs on age 1 only. The two units of a pair target different sides, and the laser stays off
  // until the unit's first TakePosition.
  const int row = LeoUnitRow(u);
  enemy.lockOnTarget[row] = -1;
  enemy.targetPlayer[row] = u % 2;
  enemy.flashTimer[row] = 0;
  enemy.hitPoints[row] = HitPoints;
  leoUnitLaserOn[u] = 0;
}

void TestUnitHits(int u, int a) {
  const int row = LeoUnitRow(u);
  const Real x = enemy.x[row];
  const Real y = enemy.y[row];
  // The lock point is refreshed only while the unit is left of LockRefreshRightX.
  if (x <= Real(LockRefreshRightX)) RefreshLockPoint(row, x, y - cameraY);
  const bool hurt = a >= HurtFromAge;
  scratchInt5 = 0;
  // The shot box is 164 by 132 around the unit's point, in screen y.
  TestShotBox(row, x - Real(82), y - Real(66) - cameraY, x + Real(82), y + Real(66) - cameraY, hurt);
  paramX = x;
  paramY = y - cameraY;
  paramSpeed = Real(21);
  hitResult = -1;
  TouchPlayers();
  if (hitResult == 1) StartFlash(row);
  // Bombs do half damage.
  currentSlot = row;
  hitResult = 0;
  paramX = x;
  paramY = y;
  // A bomb hit flashes the unit even before HurtFromAge, but takes no hit points.
  if (enemy.hitPoints[row] > 0) {
    HitByBombs();
    if (hitResult == 1 && hurt) enemy.hitPoints[row] -= damageOut / 2;
    if (hitResult == 1) StartFlash(row);
  }
  CountDownFlash(row);
  // The age guard makes this run once. The unit becomes LeoUnitDying here, and EndUnitFrame lifts
  // it to LeoUnitDying + 1 later the same frame.
  if (enemy.hitPoints[row] < 1 && hurt && a < LeoUnitDying) {
    enemy.age[row] = LeoUnitDying;
    enemy.flashTimer[row] = 0;
    enemy.killer[row] = killer;
    RestartSound(soundEffect[LeoDownSound]);
    LeoMarkerTimer(u) = 0;
    bossPhase += 1;
  }
}

// Steers the unit from the drop to a point near leo. v and H are 31 and 46 on the first
// appearance, and 1 and 76 on the second.
void Approach(int u, int a, int p) {
  const int row = LeoUnitRow(u);
  const int dest = LeoDestinationRow(u);
  const int v = 31 - 30 * p;
  const int H = 46 + 30 * p;
  // On the first appearance, the falling speed left from the drop decays by 8% a frame until age
  // 34.
  if (a < 34 && p == 0) enemy.speed[row] = enemy.speed[row] * Real(0.92);
  if (a == v) {
    const int k = u - 2;
    // Units 0 and 1 go above and to the left of leo. Units 2 to 4 go below it, 72 px apart. For
    // example, unit 4 goes to leo + (136, 140).
    enemy.x[dest] = u < 2 ? LeoX() - Real(160 - 41 * u) : LeoX() - Real(8) + Real(72 * k);
    enemy.y[dest] = u < 2 ? LeoY() - Real(90 - 60 * u) : LeoY() + Real(90 + 25 * k);
    const Real ex = enemy.x[dest] - enemy.x[row];
    const Real ey = enemy.y[dest] - enemy.y[row];
    enemy.heading[row] = Atan2(ey, ex);
    enemy.speed[dest] = Sqrt(ex * ex + ey * ey);
  }
  if (!(v < a && a <= 64)) return;
  const Real length = enemy.speed[dest];
  const Real halfH = Real(H / 2);
  if (p == 1) {
    // The second appearance uses only a falling ramp, from age 2 to 64.
    enemy.speed[row] = Real(H + v - a) / halfH * length / Real(H);
    return;
  }
  // With p 0, G is 30. The speed rises over ages 32 to 60, then falls over a third of H. The
  // integer division makes halfH 23.
  const int G = 2 * H / 3;
  enemy.speed[row] =
      a < v + G ? Real(a - v) / halfH * length / Real(G) : Real(H + v - a) / halfH * length / Real(H / 3);
}

// A thruster flame: the long cell on frames with framePhase3 0, the short
// one with 1, none with 2; scale z, at radius r along A from the drawn point,
// rotated by R.
struct FlameCells {
  int longCell[4];
  int shortCell[4];
};
void DrawFlame(int X, int Y, const FlameCells& cells, Real z, Real A, Real r, Real R, int alpha) {
  // Nothing is drawn on frames with framePhase3 2, so each flame flickers.
  if (framePhase3 == 2) return;
  const int* c = framePhase3 == 0 ? cells.longCell : cells.shortCell;
  const Real w = Real(c[2] - c[0]) * z;
  const Real h = Real(c[3] - c[1]) * z;
  drawBlendCode = Additive;
  drawAlpha = alpha;
  DrawSpriteRotatedScaled(Real(X) + r * Cos(A) - w / Real(2), Real(Y) + r * Sin(A) - h / Real(2), R, Parts(), c[0],
                          c[1], c[2], c[3], w, h);
}

constexpr FlameCells kFlameA = {{1, 171, 78, 303}, {226, 1, 268, 85}};
constexpr FlameCells kFlameB = {{80, 171, 157, 303}, {268, 1, 310, 85}};

// X and Y include the hover wobble cx, cy, which only shifts the drawing. The flames are drawn in
// order: two before the body and two after it.
void DrawUnit(int u, int a, Real cx, Real cy, Real vx, Real vy) {
  const int row = LeoUnitRow(u);
  const Real t = leoUnitTilt[u];
  const int X = TruncInt(enemy.x[row] + cx);
  const int Y = TruncInt(enemy.y[row] + cy) - TruncInt(cameraY);
  // The rear flames shrink with the tilt; below 0.4 they fade.
  Real zTilt = Real(0.85) * Fabs(t) + Real(0.07) * vy;
  int tiltAlpha = 255;
  if (zTilt < Real(0.4)) {
    const Real fade = (zTilt - Real(0.2)) * Real(5);
    tiltAlpha = TruncInt((fade > Real(0) ? fade : Real(0)) * Real(255));
    zTilt = Real(0.4);
  }
  const Real turnA = t + kPi - Real(0.12) * vx;
  const Real turnB = t - Real(0.12) * vx;
  const Real lean = Real(0.6) * t;
  // The tilt-scaled flames appear only after age 40; the other two show from the release on.
  if (a > 40) DrawFlame(X, Y, kFlameA, zTilt, t - Real(1.88), Real(14), turnA + lean, tiltAlpha);
  DrawFlame(X, Y, kFlameB, Real(1), t + Real(3.7) - Real(0.1) * vy, Real(13), turnA - lean, 255);
  const int flash = enemy.flashTimer[row];
  drawBlendCode = Alpha;
  drawAlpha = 255;
  DrawSpriteRotatedFlash(X - 68, Y - 42, t, FlashImage(Parts(), stageTextureImages[LeoPartsFlashTexture], flash),
                         flash % 2, 160, 172, 297, 257);
  if (a > 40) DrawFlame(X, Y, kFlameB, zTilt, t - Real(1.19), Real(4), turnB + lean, tiltAlpha);
  DrawFlame(X, Y, kFlameA, Real(1) - Real(0.1) * vy, t + Real(1.471), Real(14.6), turnB - lean, 255);
}

Real Clamp3(Real v) { return v < Real(-3) ? Real(-3) : (v > Real(3) ? Real(3) : v); }

void EndUnitFrame(int u, Real cx, Real cy) {
  const int row = LeoUnitRow(u);
  enemy.age[row] += 1;
  // The laser's point includes the wobble, matching where the unit is drawn.
  leoLaserRecord.x[u] = TruncInt(enemy.x[row] + cx);
  leoLaserRecord.y[u] = TruncInt(enemy.y[row] + cy);
  const int leoAge = enemy.age[LeoRow];
  // Once leo is dying, every unit still in play jumps straight to LeoUnitDying + 1. Its first
  // explosion then fires below on the same frame.
  if (leoAge >= LeoDying && enemy.age[row] < LeoUnitDying) {
    enemy.age[row] = LeoUnitDying + 1;
    enemy.flashTimer[row] = 0;
    LeoMarkerTimer(u) = 0;
  }
  const int owner = CreditedSide(row);
  // A downed unit explodes on this frame, again at + 3, and is then freed with alive 0 and age 0.
  if (enemy.age[row] == LeoUnitDying + 1) {
    SpawnExplosionCounted(enemy.x[row] - Real(20) + cameraX, enemy.y[row], 0, 1, Real(-1.7), Real(0.5), owner, 0);
    ReleaseLockOnTarget(row);
  }
  if (enemy.age[row] == LeoUnitDying + 3) {
    SpawnExplosionCounted(enemy.x[row] + Real(20) + cameraX, enemy.y[row], 1, 1, Real(-0.7), Real(0.3), owner, 0);
    enemy.alive[row] = 0;
    enemy.age[row] = 0;
  }
  // After the time limit, a unit past x 710 is retired without an explosion. With age 0, RunUnit
  // returns at once from then on.
  if (leoAge >= bossTimeLimit && enemy.x[row] > Real(LockRefreshRightX) && enemy.age[row] < LeoUnitDying) {
    enemy.age[row] = 0;
    ReleaseLockOnTarget(row);
  }
}

void RunUnit(int u) {
  const int row = LeoUnitRow(u);
  // An age of 0 means the unit is not yet released or has been retired.
  const int a = enemy.age[row];
  if (a < 1) return;
  const int p = enemy.pattern[LeoRow];
  const int leoAge = enemy.age[LeoRow];
  if (a == 1) Release(u);
  TakeLockOnTarget(row, LockSize);
  if (enemy.hitPoints[row] > 0) TestUnitHits(u, a);
  const Real s2 = Real(row * row);
  // The hover wobble has a phase from row², so the units bob out of step. It never enters enemy.x
  // or enemy.y.
  const Real cx = Real(1.2) * Cos(Real(0.11) * s2 + Real(0.02) * Real(a));
  const Real cy = Real(2.1) * Cos(Real(0.09) * s2 + Real(0.094) * Real(a));
  Approach(u, a, p);
  if (64 < a && a < LeoUnitDying && leoAge < bossTimeLimit) RunCycle(u, a, p, cx, cy);
  // A cycle cut off by leo's time limit never reaches its end: its marker
  // goes with it.
  if (leoAge >= bossTimeLimit) LeoMarkerTimer(u) = 0;
  // After leo's time limit, a drift toward the upper right is added and grows each frame. For
  // example, 100 frames past the limit it adds (+6, -2.6) a frame on top of the velocity.
  if (bossTimeLimit <= leoAge && leoAge < LeoDying) {
    const Real late = Real(leoAge - bossTimeLimit);
    enemy.x[row] = enemy.x[row] + Real(0.06) * late;
    enemy.y[row] = enemy.y[row] - Real(0.026) * late;
  }
  // The heading and speed set by Approach or RunCycle are integrated here. Once the cycle stops,
  // the last speed stays.
  const Real vx = Cos(enemy.heading[row]) * enemy.speed[row];
  const Real vy = Sin(enemy.heading[row]) * enemy.speed[row];
  enemy.x[row] = enemy.x[row] + vx;
  enemy.y[row] = enemy.y[row] + vy;
  DrawUnit(u, a, cx, cy, Clamp3(vx), Clamp3(vy));
  EndUnitFrame(u, cx, cy);
}

}  // namespace

void RunLeoUnitLaunch(int t) {
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Alpha;
  int& L = bossAttackTimers[LeoLaunchTimer];
  const int p = enemy.pattern[LeoRow];
  // The launch comes at t 270 on the first appearance and t 70 on the second.
  if (t == 270 - 200 * p) {
    L = 1;
    RestartSound(soundEffect[LeoLaunchSound]);
    leoLaunchVelocityY = Sin(enemy.heading[LeoRow]) * enemy.speed[LeoRow];
  }
  if (L < 60) {
    // Four units drop on the first appearance and five on the second.
    for (int u = 0; u <= 3 + p && u < LeoUnitCount; ++u) DropUnit(u, L);
  }
  if (L >= 60) {
    UpdateLeoUnits(0);
    // Units 2 to 4 run here only while L is below 110.
    if (L < 110) UpdateLeoUnits(1);
    // The units changed currentSlot, so it is restored to leo's row for the rest of leo's frame.
    currentSlot = LeoRow;
  }
  // L stays 0 until the launch. On the launch frame it runs at 1 and then becomes 2.
  if (L > 0) L += 1;
}

void UpdateLeoUnits(int group) {
  const int first = group == 0 ? 0 : 2;
  const int last = group == 0 ? 1 : 4;
  for (int u = first; u <= last; ++u) {
    // The engine-wide instance and slot are set to the unit before its frame runs.
    instanceIndex = u;
    currentSlot = LeoUnitRow(u);
    RunUnit(u);
  }
}

// With one flag set, K is 47 for normal, 59 for easy and 25 for very hard; with none it is 35.
int LeoLaserFadeFrames() { return 12 * normalFlag + 24 * easyFlag - 10 * veryHardFlag + 35; }

// With one flag set, W is 38 for normal, 48 for easy and 31 for very hard; with none it is 33.
int LeoLaserWindowStart() { return 5 * (normalFlag + 3 * easyFlag) - 2 * veryHardFlag + 33; }

int FindFreeLeoBullet(int start) {
  // The search stops at the smaller of enemyBulletLimit and the table's capacity. A negative start
  // begins at 0, and a state of 0 marks a free bullet.
  int limit = enemyBulletLimit < EnemyBulletCapacity ? enemyBulletLimit : EnemyBulletCapacity;
  for (int i = start < 0 ? 0 : start; i < limit; ++i) {
    if (enemyBullet.state[i] == 0) return i;
  }
  return -1;
}
