// Explosions: the fireballs of destroyed enemies with their debris, sparks,
// base-point items and counter-fire, the scripted series of a boss's death,
// and the small ring burst of the stage-5 deck aircraft.
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/real.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/engine/bombs.h"
#include "game/engine/boss_state.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/score_items.h"
#include "game/engine/stage_clear.h"
#include "kit/kit.h"

namespace {

// There is one row per explosion kind. SpawnExplosion uses startState as the first state and
// scales debrisCount into the debris and spark counts. It passes debrisSize and second on to
// SpawnDebris and SpawnSpark.
struct KindRow {
  int startState;
  int debrisCount;
  int debrisSize;
  int second;
};
// Kinds 0..8; any other kind takes the last row.
constexpr KindRow ExplosionKinds[10] = {
    {3, 2, 76, 10}, {3, 3, 91, 14}, {6, 1, 46, 0}, {5, 3, 50, 0}, {4, 2, 100, 0},
    {1, 1, 100, 0}, {1, 1, 100, 0}, {6, 4, 114, 20}, {6, 4, 114, 20}, {1, 1, 100, 0},
};

// A kind outside 0..8 falls back to row 9. For example, kind -1 and kind 12 both get start state
// 1, one debris piece and size 100.
const KindRow& KindOf(int kind) { return ExplosionKinds[kind >= 0 && kind <= 8 ? kind : 9]; }

// A source rectangle in expl6Image, given as x, y, width and height.
struct Cell {
  int x, y, w, h;
};
// The 14 animation frames. UpdateExplosions frees an explosion before FrameOf can index past 13.
constexpr Cell AnimationCells[14] = {
    {508, 181, 88, 49},  {197, 114, 108, 67}, {163, 0, 129, 86},   {362, 181, 146, 103}, {197, 181, 165, 122},
    {0, 126, 197, 155},  {305, 0, 229, 181},  {0, 303, 259, 204},  {260, 303, 267, 208}, {0, 511, 271, 221},
    {271, 511, 281, 231}, {0, 742, 292, 247}, {292, 742, 317, 265}, {0, 1007, 318, 265},
};
// This cell is shown while an explosion's state is 1..5, and it is drawn at 0.16 scale as the boss
// burst's flashes.
constexpr Cell OpeningCell = {0, 0, 163, 126};

// The animation frame of a kind at state s (after this frame's increment).
int FrameOf(int kind, int s) {
  // Kind 1 starts at state 3 and reaches the animation at s = 7, giving frame (7 - 6) / 4 = 0. It
  // is freed at s = 62, where the frame becomes 14. Kind 6 always yields 14, so it ends on its
  // first animation update and only ever shows OpeningCell.
  switch (kind) {
    case 1:
    case 8: return (s - 6) / 4;
    case 4: return s - 6;
    case 5: return (s - 6) / 3;
    case 6: return 14;
    default: return (s - 4) / 2;
  }
}

// Converts degrees to radians, so 90 gives pi / 2.
Real Degrees(int degrees) { return Real(degrees) * Real(2) * kPi / Real(360); }

// Only slots with index 0 or 1 mod 8 and kinds 0..3 can fire. w mixes the slot into the state, and
// c lowers the last allowed state in stages 1, 2 and 5. Example: slot 8, kind 0, stage 1 gives 64
// % 7 = 1, so w % 7 == 0 at v = 6, 13 and 20, all within 5 < v <= 22, for up to three bullets.
bool CounterFireChance(int index, int kind, int v) {
  if (index % 8 != 0 && index % 8 != 1) return false;
  const int w = (index * index) % 7 + v;
  int c = 0;
  if (stageNumber == 1 || stageNumber == 2) c = 2;
  if (stageNumber == 5) c = 1;
  bool chance = false;
  if (kind == 0) chance = w % 7 == 0 && 5 < v && v <= 24 - c;
  if (kind == 1) chance = w % 8 == 0 && 5 < v && v <= 31 - c;
  if (kind == 2 || kind == 3) chance = w % 7 == 2 && 4 < v && v <= 19 - c;
  if (!chance) return false;
  // In stage 2, a mid-boss whose core in row 10 is older than 160 frames blocks every chance.
  if (stageNumber == 2 && midBossActive > 0 && enemy.age[10] > 160) return false;
  // In stage 5 there are two blocks. One applies while sceneSubFrame and bossCounters[4] are both
  // above 0. The other applies while the M958 flag is up and row 2's age is within 10011..10109.
  if (stageNumber == 5) {
    if (sceneSubFrame > 0 && bossCounters[4] > 0) return false;
    if (m958Active > 0 && enemy.age[2] >= 10011 && enemy.age[2] <= 10109) return false;
  }
  return true;
}

// One term of the counter-fire scatter: ((fa + qb) * c + zd + e) * i + t1 + t2,
// folded to -m/2 .. m/2 with C's remainder. Every term differs only in its
// constants and in which of its two tail terms comes first.
int32_t CounterFireScatter(int32_t fa, int32_t qb, int32_t c, int32_t zd, int32_t e, int32_t i, int32_t t1,
                           int32_t t2, int32_t m) {
  // The sum is built with WrapAdd and WrapMul, taken by ModTrunc against m, and then shifted by m
  // / 2. For m = 40, a sum of 57 gives 17 - 20 = -3.
  return ModTrunc(WrapAdd(WrapAdd(WrapMul(WrapAdd(WrapAdd(WrapMul(WrapAdd(fa, qb), c), zd), e), i), t1), t2), m) -
         m / 2;
}

// The revenge bullet of explosion i, aimed at the side its owner plays
// against (the first player when nobody owns it).
void FireCounterFire(int i) {
  const int owner = explosion.owner[i];
  int p = IsSide(owner) ? (playerCount - 1) * owner + (2 - playerCount) * firstPlayer : firstPlayer;
  if (!IsSide(p)) p = IsSide(firstPlayer) ? firstPlayer : SideOf(p);
  // The scatter depends on scratchInt10, sceneFrame, scoreSeed and the slot i. Two explosions
  // firing on the same frame therefore get different offsets.
  const int32_t q = scratchInt10, f = sceneFrame, z = scoreSeed;
  // ox and oy (ranges 40 and 60) shift the aim point around the target side. sx and sy (80 and 90)
  // shift the spawn point around the explosion.
  const int32_t ox = CounterFireScatter(ModTrunc(f, 833), WrapMul(445, q), 245, ModTrunc(z, 125), 26, i,
                                        WrapMul(ModTrunc(z, 74), 61), WrapMul(ModTrunc(f, 23), 74), 40);
  const int32_t oy = CounterFireScatter(ModTrunc(f, 1288), WrapMul(28, q), 77, ModTrunc(z, 1346), 346, i,
                                        WrapMul(ModTrunc(f, 457), 246), WrapMul(ModTrunc(z, 134), 85), 60);
  const int32_t sx = CounterFireScatter(ModTrunc(f, 118), WrapMul(67, q), 137, ModTrunc(z, 249), 126, i,
                                        WrapMul(ModTrunc(z, 278), 63), WrapMul(ModTrunc(f, 39), 109), 80);
  const int32_t sy = CounterFireScatter(ModTrunc(f, 16), WrapMul(24, q), 45, ModTrunc(z, 1256), 35, i,
                                        WrapMul(ModTrunc(z, 1116), 34), WrapMul(ModTrunc(f, 227), 57), 90);
  // bx is the play-field x that SpawnEnemyBullet takes, and by is a world y. dy subtracts cameraY
  // so it can be compared with player.y.
  const Real bx = Real(sx) + (explosion.x[i] - cameraX);
  const Real by = explosion.y[i] + Real(sy);
  const Real dx = bx - player.x[p];
  const Real dy = by - cameraY - player.y[p];
  // No bullet is fired within about 197.5 px of the target (39000 is that distance squared) or at
  // bx of 250 or less. Written with negations, the test also drops NaN values.
  if (!(dx * dx + dy * dy > Real(39000)) || !(bx > Real(250))) return;
  // The angle points from the spawn point to the target's position offset by (ox, oy), with both
  // in the frame of player.x and player.y.
  const Real angle = Atan2(Real(oy) + player.y[p] - (by - cameraY), Real(ox) + player.x[p] - bx);
  // For example, stage 3 on Very Hard gives 0.125 * 3 + 0.3 + 4.4 = 5.075, and stage 1 on Normal
  // gives 0.11 + 4.4 - 0.1 = 4.41.
  const Real speed = (Real(0.015) * Real(veryHardFlag) + Real(0.11)) * Real(stageNumber) +
                     Real(0.3) * Real(veryHardFlag) + Real(4.4) - Real(0.1) * Real(normalFlag) -
                     Real(0.2) * Real(easyFlag);
  // The type is 107, or 314 (CounterFireExtreme) when extremeFlag is 1. The returned index is not
  // used, so param keeps the entry's previous value.
  SpawnEnemyBullet(CounterFire + 207 * extremeFlag, bx, by, angle, speed);
}

void DrawAnimation(int i, int frame) {
  const Cell& cell = AnimationCells[frame];
  drawBlendCode = Alpha;
  KitSetTextureFilter(KitFilterNearest);
  drawAlpha = 255;
  const int kind = explosion.kind[i];
  // Kinds 2 and 3 are drawn at 0.588 scale around the centre from a cell inset by one pixel. Frame
  // 0's 88x49 cell becomes 51.744x28.812, placed 25.872 left of and 14.406 above the centre.
  if (kind == 2 || kind == 3) {
    DrawSpriteRectStretched(explosion.x[i] - Real(0.294) * Real(cell.w) - cameraX,
                            explosion.y[i] - Real(0.294) * Real(cell.h) - cameraY, expl6Image, cell.x + 1,
                            cell.y + 1, cell.x + cell.w - 1, cell.y + cell.h - 1, Real(0.588) * Real(cell.w),
                            Real(0.588) * Real(cell.h));
  } else {
    // The other kinds are drawn at full size, offset by the integer halves of width and height;
    // for frame 0, 49 / 2 gives 24.
    DrawSpriteRect(TruncInt(explosion.x[i] - Real(cell.w / 2) - cameraX),
                   TruncInt(explosion.y[i] - Real(cell.h / 2) - cameraY), expl6Image, cell.x, cell.y,
                   cell.x + cell.w, cell.y + cell.h);
  }
}

// One row of a boss's death series.
struct SeriesRow {
  // counter is the bossCounters value at which the row fires. dx and dy offset the explosion from
  // the centre, and anglePi and speed become its drift.
  int counter;
  int kind;
  int noByproducts;
  int dx, dy;
  Real anglePi;  // the drift direction in units of pi
  Real speed;
};
// Rows run by counter from 998 to 1029, and all rows sharing a counter spawn on the same call;
// 1008 has seven. Kind-6 rows only show the opening cell. The ones with noByproducts 0 can still
// drop base-point items.
const SeriesRow BossDeathSeries[] = {
    {998, 1, 1, 170, -80, 0.4, 2},      {999, 1, 1, 80, -130, 0.4, 1},      {1000, 6, 0, 145, -20, 0, 0},
    {1000, 6, 0, -113, 90, 0, 0},       {1001, 3, 1, -50, -5, -0.7, 3.8},   {1001, 2, 1, -40, 110, -0.4, 1.1},
    {1002, 6, 0, -37, -60, 0, 0},       {1002, 5, 1, -152, 30, 0.7, 2},     {1002, 4, 1, 60, -70, 0.2, 4.7},
    {1003, 1, 1, 50, 8, -0.03, 3.1},    {1004, 6, 0, 12, 50, 0, 0},         {1004, 6, 0, -67, 170, 0, 0},
    {1005, 0, 1, 40, -10, 0.7, 1.3},    {1005, 2, 1, 110, -40, -0.3, 3.9},  {1005, 3, 1, 51, 96, 0.16, 2.6},
    {1006, 6, 0, 252, -88, 0, 0},       {1006, 6, 0, 26, -60, 0, 0},        {1006, 3, 1, -80, 150, 0.8, 5},
    {1006, 2, 1, 61, 36, 0.16, 1.6},    {1007, 0, 1, 195, 80, 0.36, 1},     {1007, 5, 1, 90, 0, 0.4, 2},
    {1008, 6, 0, -239, 210, 0, 0},      {1008, 0, 1, -97, -100, 0.7, 1.3},  {1008, 2, 1, 20, -120, -0.3, 0.9},
    {1008, 4, 1, 150, -30, 0.2, 0.7},   {1008, 1, 1, -90, 28, -0.03, 1.1},  {1008, 0, 1, -30, 10, 0.7, 1.3},
    {1008, 4, 1, -40, 38, 0.3, 3.1},    {1009, 3, 1, -180, -25, -0.7, 0.8}, {1009, 0, 1, -177, -40, 0.7, 2.3},
    {1010, 6, 0, 102, -150, 0, 0},      {1010, 0, 1, -170, 150, 0.36, 1},   {1010, 5, 1, 177, 20, 0.3, 2.7},
    {1011, 6, 0, -58, 60, 0, 0},        {1011, 5, 1, 277, 90, 0.3, 0.7},    {1011, 2, 1, -5, 118, 0.36, 2.8},
    {1011, 3, 1, 51, 46, 0.16, 2.6},    {1012, 2, 1, -5, 158, 0.46, 1.1},   {1012, 1, 1, 30, 178, 0.54, 2},
    {1012, 0, 1, 97, -50, -0.1, 3.7},   {1013, 6, 1, 1, -30, 0, 0},         {1013, 1, 1, 90, 88, 0.54, 1},
    {1013, 1, 1, 30, 50, 0.3, 4},       {1013, 0, 1, -17, -10, 0.78, 1.4},  {1014, 5, 1, 180, 0, 0.4, 2},
    {1015, 4, 1, -60, -160, 0.67, 2},   {1015, 3, 1, -60, 60, -0.6, 0.5},   {1015, 4, 1, 80, 0, 0.4, 2},
    {1016, 6, 1, -37, -130, 0, 0},      {1017, 1, 1, 50, -120, -0.2, 4.5},  {1018, 3, 1, -10, 170, 0.4, 2.7},
    {1019, 0, 1, -110, -60, 0.3, 2.4},  {1019, 0, 1, -60, -95, 0.34, 3.1},  {1021, 1, 1, 86, -4, -0.04, 7.4},
    {1021, 1, 1, 180, 20, 0.1, 5.8},    {1021, 1, 1, -90, 18, -0.28, 3.3},  {1022, 0, 1, 0, -156, -0.14, 3.1},
    {1023, 2, 1, 120, 180, -0.27, 3},   {1023, 1, 1, 30, -116, -0.29, 1.2}, {1023, 0, 1, -27, -90, -0.64, 0},
    {1024, 4, 1, 63, -80, 0.8, 1.6},    {1024, 0, 1, -144, -149, -0.65, 4.5}, {1025, 0, 1, 150, -156, -0.22, 6.6},
    {1026, 5, 1, -30, -70, 0.16, 2},    {1027, 3, 1, -80, 80, 0.8, 3},      {1028, 2, 1, 0, -120, 0.2, 2.7},
    {1028, 1, 1, 40, 20, 0.24, 4},      {1029, 3, 1, 180, -40, 0.2, 3.7},
};

// The burst-piece store: setPieceEffect entries 100..119.
constexpr int BurstFirst = 100;
// Step 0 zeroes all 20 entries. The falling pieces use only the first 16, two per step for steps
// 0..7.
constexpr int BurstCount = 20;
constexpr int BurstPieceCount = 16;

}  // namespace

void SpawnExplosion() {
  int slot = 0;
  while (slot < ExplosionCapacity && explosion.state[slot] != 0) ++slot;
  // spawnedSlot is left at the first slot with state 0, or at ExplosionCapacity when every slot is
  // taken.
  spawnedSlot = slot;
  if (slot >= ExplosionCapacity) return;
  const Real sx = paramX - cameraX;
  const Real sy = paramY - cameraY;
  // A point whose view-relative x is outside -150..790 or whose y is outside -130..610 spawns
  // nothing. The free slot then stays free, although spawnedSlot still names it.
  if (!(sx >= Real(-150) && sx <= Real(790) && sy >= Real(-130) && sy <= Real(610))) return;

  explosion.x[slot] = paramX;
  explosion.y[slot] = paramY;
  explosion.angle[slot] = paramAngle;
  explosion.speed[slot] = paramSpeed;
  explosion.kind[slot] = paramKind;
  explosion.owner[slot] = paramOwner;
  explosion.noByproducts[slot] = paramNoByproducts;
  explosion.state[slot] = 1;
  explosionsActive = 1;

  // Stage 2 forces noByproducts after the boss end counter has started outside a fight, and for
  // scene frames 15880..15910.
  if (stageNumber == 2) {
    if (bossFightActive == 0 && bossCounters[BossEndCounterIndex] > 0) explosion.noByproducts[slot] = 1;
    if (sceneFrame >= 15880 && sceneFrame <= 15910) explosion.noByproducts[slot] = 1;
  }

  const KindRow& row = KindOf(paramKind);
  explosion.state[slot] = row.startState;

  // Base-point items need byproducts on, no bomb active, and not both a practice run and simple
  // mode.
  if (explosion.noByproducts[slot] == 0 && bombActive == 0 && !(practiceRun > 0 && simpleMode > 0)) {
    SpawnBasePointItems();
  }

  // With simplifiedEffects at 1 and debrisCount 3, n = 1.5 gives debris for counters 0 and 1, and
  // m = 2.25 gives three sparks. At 0, the result is three debris pieces and five sparks.
  const Real n = (Real(1) - Real(0.5) * Real(simplifiedEffects)) * Real(row.debrisCount);
  for (currentPlayer = 0; Real(currentPlayer) < n; ++currentPlayer) {
    // spawnedSlot is set again before each call and after the loops, so each callee and the caller
    // find this explosion's slot whatever the previous call left there.
    spawnedSlot = slot;
    SpawnDebris(row.debrisSize, row.second);
  }
  const Real m = Real(1.5) * n;
  for (currentPlayer = 0; Real(currentPlayer) < m; ++currentPlayer) {
    spawnedSlot = slot;
    SpawnSpark(row.debrisSize, row.second);
  }
  spawnedSlot = slot;
}

void UpdateExplosions() {
  // The first pass runs states above 5: each update adds 1 to the state, maps it to a frame, and
  // frees the slot when the frame leaves 0..13.
  liveCount = 0;
  for (int i = 0; i < ExplosionCapacity; ++i) {
    if (explosion.state[i] <= 5) continue;
    currentSlot = i;
    ++liveCount;
    const int s = explosion.state[i] + 1;
    explosion.state[i] = s;
    const int frame = FrameOf(explosion.kind[i], s);
    if (frame >= 14 || frame < 0) {
      explosion.state[i] = 0;
      continue;
    }
    // The frame is drawn at the position before this update's drift is applied.
    DrawAnimation(i, frame);
    explosion.x[i] += Cos(explosion.angle[i]) * explosion.speed[i];
    explosion.y[i] += Sin(explosion.angle[i]) * explosion.speed[i];
    // Counter-fire also needs the counterFire setting on, byproducts allowed and no boss fight
    // running.
    if (CounterFireChance(i, explosion.kind[i], s) && counterFire > 0 && explosion.noByproducts[i] == 0 &&
        bossFightActive == 0) {
      FireCounterFire(i);
    }
  }
  // The second pass draws states 1..5 as the unmoving opening cell with the shake offset and then
  // advances them. A slot that reaches 6 here is first animated on the next update.
  for (int i = 0; i < ExplosionCapacity; ++i) {
    if (explosion.state[i] < 1 || explosion.state[i] > 5) continue;
    ++liveCount;
    explosion.state[i] += 1;
    KitSetTextureFilter(KitFilterNearest);
    KitSetBlendMode(KitBlendNone, 0);
    KitSetDrawBrightness(255, 255, 255);
    KitDrawImageRect(TruncInt(explosion.x[i] - Real(81) - cameraX) + TruncInt(shakeOffsetX),
                     TruncInt(explosion.y[i] - Real(63) - cameraY) + TruncInt(shakeOffsetY), OpeningCell.x,
                     OpeningCell.y, OpeningCell.w, OpeningCell.h, expl6Image, 1, 0);
  }
  // explosionsActive is lowered only when neither pass found a slot.
  if (liveCount == 0) explosionsActive = 0;
}

void RunBossDeathExplosions() {
  // A counter index outside the boss counters falls back to 0, and a currentSlot outside the table
  // uses row 0 for the killer.
  int k = paramCounterIndex;
  if (k < 0 || k >= BossCounterCount) k = 0;
  const int c = bossCounters[k];
  const int row = currentSlot >= 0 && currentSlot < EnemyCapacity ? currentSlot : 0;
  const Real centreX = paramCentreX;
  const Real centreY = paramCentreY;
  for (const SeriesRow& r : BossDeathSeries) {
    if (r.counter != c) continue;
    paramX = centreX + Real(r.dx);
    paramY = centreY + Real(r.dy);
    paramKind = r.kind;
    paramNoByproducts = r.noByproducts;
    paramAngle = r.anglePi * kPi;
    paramSpeed = r.speed;
    // The boss row's killer becomes each explosion's owner, which FireCounterFire uses to choose
    // its target side.
    paramOwner = enemy.killer[row];
    SpawnExplosion();
  }

  // The white flash, darker one frame in two.
  const int q = stageNumber / 5;
  // r alternates 0 and 1 from 1000 on. For odd counters below 1000, C's remainder gives -1, which
  // brightens that frame instead of dimming it.
  const int r = (c - 1000) % 2;
  Real a = 0;
  // Before defeat: c = 998 gives a = 0.594 (alpha 151), c = 999 gives 0.572 + 0.18 = 0.752 (alpha
  // 191), and c = 1001 gives 0.528 - 0.18 = 0.348 (alpha 88).
  if (bossDefeated == 0 && c < 1025) {
    a = Real(0.022) * Real(1025 - c) - Real(0.18) * Real(r);
  } else if (bossDefeated > 0 && c < 1041 + 10 * q) {
    a = (Real(0.022) - Real(0.003) * Real(q)) * Real(1041 + 10 * q - c) - Real(0.28) * Real(r);
  }
  drawAlpha = TruncInt(Real(255) * a);
  drawBlendCode = Additive;
  KitSetTextureFilter(KitFilterBilinear);
  // The full-screen flash is skipped when a is not above 0 or while the M958 flag is up, although
  // drawAlpha has already been set.
  if (a > Real(0) && m958Active == 0) {
    DrawSpriteRectStretched(Real(0), Real(0), numbers11Image, 4, 189, 50, 222, Real(640), Real(480));
  }
}

void DrawBossBurst() {
  // e is the burst step, and (scratchReal8, scratchReal9) is the centre. The ring and the flashes
  // depend only on e. The pieces live in setPieceEffect 100..115 and advance one frame per call.
  const int e = scratchInt3;
  const Real cx = scratchReal8;
  const Real cy = scratchReal9;
  drawBlendCode = Alpha;
  KitSetTextureFilter(KitFilterNearest);

  // Step 0 clears the burst entries, so pieces left over from an earlier burst are not drawn
  // again.
  if (e == 0) {
    for (int j = BurstFirst; j < BurstFirst + BurstCount; ++j) {
      setPieceEffect.timer[j] = 0;
      setPieceEffect.x[j] = setPieceEffect.y[j] = 0;
      setPieceEffect.angle[j] = setPieceEffect.speed[j] = 0;
    }
  }

  // The ring of small explosions.
  drawAlpha = 209;
  // Ring explosion 2 gets d = (12 * 9 + 14 + 4) % 10 = 6, so it starts at step 10 and advances one
  // frame every four steps. Those with i % 4 == 0 have no delay.
  for (int i = 0; i < 12; ++i) {
    int d = ((5 * i + 2) * (2 * i + 5) + 7 * i + 4) % 10;
    if (i % 4 == 0) d = 0;
    if (e <= d + 3) continue;
    // Directions stay within 0..179 degrees, so Sin is never negative. Explosion 0 lies at 21
    // degrees.
    const Real direction = Degrees(((156 * i + 90) * (4 * i + 9) * (i + 6) + 71 * i + 21) % 180);
    const int h = e - d - 4;
    int frame = h / 2;
    if (i % 4 == 2) frame = h / 4;
    if (i % 4 == 3) frame = h / 3;
    if (frame < 0 || frame > 13) continue;
    // Explosion 0 starts at radius 48 and grows by 60 * 0.16 = 9.6 per frame. The offset is scaled
    // by 0.16 again when the explosion is placed.
    const Real radius = Real(((6 * i + 2) * (4 * i + 10) + 5 * i + 5) % 20 * 8 + 8) +
                        Real((((55 * i + 40) * (i + 3) + 3 * i + 66) % 10) * 9 + 6) * Real(0.16) * Real(frame);
    const Cell& cell = AnimationCells[frame];
    // Each explosion is drawn at 0.16 of its cell size, minus the one-pixel inset on each side.
    const Real w = Real(0.16) * Real(cell.w - 2);
    const Real h2 = Real(0.16) * Real(cell.h - 2);
    DrawSpriteRectStretched(cx + Real(0.16) * radius * Cos(direction) - w / Real(2),
                            cy + Real(0.16) * radius * Sin(direction) - h2 / Real(2), expl6Image, cell.x + 1,
                            cell.y + 1, cell.x + cell.w - 1, cell.y + cell.h - 1, w, h2);
  }

  // The falling pieces.
  if (e >= 0 && e < 8) {
    // Steps 0..7 each launch two pieces into entries 100 + 2e + n. Angles are multiples of 6
    // degrees, speeds lie in 0.5..2.4 and lengths in 12..16.
    for (int n = 0; n < 2; ++n) {
      const int j = BurstFirst + 2 * e + n;
      const int f = 50 * e + 2500 + 25 * n;
      const int g = 10 * e + 500 + 5 * n;
      const Real angle =
          Real(2) * kPi * Real((((30 * e + 15 * n + 1513) * (186 * e + 93 * n + 9318)) + f + 52) % 60) / Real(60);
      const Real speed =
          Real((((8 * e + 4 * n + 410) * (12 * e + 6 * n + 602)) + g + 5) % 20) * Real(0.1) + Real(0.5);
      const int length = ((4 * e + 2 * n + 205) * (g + 2) + 14 * e + 7 * n + 704) % 5 + 12;
      // A timer of 10000 marks a piece as live, and its age a is the timer minus 10000.
      setPieceEffect.timer[j] = 10000;
      setPieceEffect.angle[j] = angle;
      setPieceEffect.speed[j] = speed;
      // The starting offset uses half the length on x and the full length on y.
      setPieceEffect.x[j] = Real(0.5) * Real(length) * Cos(angle);
      setPieceEffect.y[j] = Real(length) * Sin(angle);
    }
  }
  for (int j = BurstFirst; j < BurstFirst + BurstPieceCount; ++j) {
    const int v = setPieceEffect.timer[j];
    if (v < 10000) continue;
    const int a = v - 10000;
    Real fade = 1;
    // Fading starts after age 50: age 51 gives 0.98 and age 100 gives 0. Past that the piece is no
    // longer drawn but still moves and ages.
    if (a > 50) fade = Real(1) - Real(0.02) * Real(v - 10050);
    setPieceEffect.x[j] += Real(0.8) * setPieceEffect.speed[j] * Cos(setPieceEffect.angle[j]);
    Real fall = setPieceEffect.speed[j] * Sin(setPieceEffect.angle[j]);
    // From timer 10009 on, the fall gains 0.0056 for every frame past 10008.
    if (v >= 10009) fall = fall + Real(0.0056) * Real(v - 10008);
    setPieceEffect.y[j] += fall;
    // Speed decays by 6% per frame.
    setPieceEffect.speed[j] *= Real(0.94);
    setPieceEffect.timer[j] = v + 1;
    // t rises from 0.7 at age 0 to exactly 1.0 at age 100. This moves the base point from 70% of
    // the way from (scratchInt0, scratchInt1) toward the centre to the centre itself.
    const Real t = Real(0.00003) * Real(a) * Real(a) + Real(0.7);
    if (fade > Real(0)) {
      drawAlpha = TruncInt(Real(81.6) * fade);
      // u picks one of 30 cells in a 15x2 grid of 30x44 cells at (2, 69) on smokeImage, changing
      // every two frames.
      const int u = (j * j + a / 2) % 30;
      DrawSpriteRotatedScaled((Real(1) - t) * Real(scratchInt0) + t * cx + setPieceEffect.x[j] - Real(1.2),
                              (Real(1) - t) * Real(scratchInt1) + t * cy + setPieceEffect.y[j] - Real(1.76),
                              setPieceEffect.angle[j] + kPi, smokeImage, (u % 15) * 30 + 2, (u / 15) * 44 + 69,
                              (u % 15) * 30 + 32, (u / 15) * 44 + 113, Real(2.4), Real(3.52));
    }
  }

  // The flashes.
  drawAlpha = 255;
  for (int j = 0; j < 12; ++j) {
    // The delays use 3j instead of the ring's 7i, so the flashes keep their own timing.
    int d = ((5 * j + 2) * (2 * j + 5) + 3 * j + 4) % 10;
    if (j % 4 == 0) d = 0;
    // Each flash shows for the three steps d + 1..d + 3. Skipping j % 3 == 2 leaves 8 of the 12
    // flashes.
    if (!(d < e && e < d + 4) || j % 3 == 2) continue;
    // Radii lie in 25..196 and are scaled by 0.16 when placed.
    const int radius = (((6 * j + 2) * (4 * j + 10) + 5 * j + 5) % 20) * 9 + 25;
    const Real direction = Degrees(((15 * j + 12) * (4 * j + 3) + 13 * j + 52) % 180);
    // This is the 163x126 opening cell drawn at 0.16 scale, giving 26.08x20.16.
    DrawSpriteRectStretched(cx + Real(0.16) * Real(radius) * Cos(direction) - Real(12.96),
                            cy + Real(0.16) * Real(radius) * Sin(direction) - Real(10.08), expl6Image,
                            OpeningCell.x, OpeningCell.y, OpeningCell.x + OpeningCell.w,
                            OpeningCell.y + OpeningCell.h, Real(26.08), Real(20.16));
  }
}
