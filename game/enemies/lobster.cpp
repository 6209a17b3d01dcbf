// The Lobster: a heavy tracked tank of rows 91 and 92 that crawls along the
// ground in steps. Its first destruction blows away its front parts and its
// weapons and leaves it firing from its deck hatches, smoking; the second
// starts a chain of explosions, leaves a large ground wreck and frees the
// row. Both coordinates are world coordinates; it moves only by its treads.
#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/enemies/lobster_parts.h"
#include "game/engine/bombs.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/scene_state.h"

namespace {

constexpr int BodySpriteSlot = 61;  // "Lobster.png" and its flash twin
constexpr int BodyFlashSlot = 62;
constexpr int ShadowSpriteSlot = 63;
constexpr int TreadSpriteSlot = 64;  // "catB.png" and its flash twin
constexpr int TreadFlashSlot = 65;
constexpr int LobsterLockSize = 420;
// Lock-on needs this age and the row's left edge on screen; damage from shots and bombs and
// destruction have their own, earlier ages below.
constexpr int LockAge = 95;
constexpr int ShotDamageAge = 80;
constexpr int BombDamageAge = 60;
constexpr int DestructionAge = 40;
constexpr int FinalLife = 10000;  // secondLifeFrames from the final destruction
// Sixteen frames after the final destruction, the same frame as the last wreck blast, which fires
// first.
constexpr int FreedAt = 10016;
// Instance n owns the smoke clouds 15n to 15n + 14.
constexpr int SmokeCloudsPerInstance = 15;
constexpr int SmokeAfter = 50;
// x moves by this times heading on each step frame; heading 1 crawls left, -1 crawls right.
constexpr Real TreadStep = Real(1.755555);

// ---- Tread steps ----

// The step rates: a step in two frames of three, one in two, three, five, ten.
enum TreadRate { TwoInThree, OneInTwo, OneInThree, OneInFive, OneInTen };

// Returns 1 on a step frame. TwoInThree: f % 3 = 0, 1, 2 gives 1, 1, 0; OneInTwo: f % 4 / 2 gives
// 0, 0, 1, 1; OneInTen steps only when f % 10 is 9.
int StepOfRate(TreadRate rate) {
  const int f = sceneFrame;
  switch (rate) {
    case TwoInThree: return 1 - ModTrunc(f, 3) / 2;
    case OneInTwo: return ModTrunc(f, 4) / 2;
    case OneInThree: return ModTrunc(f, 3) / 2;
    case OneInFive: return ModTrunc(f, 5) / 4;
    case OneInTen: return ModTrunc(f, 10) / 9;
  }
  return 0;
}

// A window of age from <= age < below (below 0: no end) at a rate.
struct TreadWindow {
  int from, below;
  TreadRate rate;
};
constexpr int NoEnd = -1;
constexpr int MaxWindows = 14;

// Ages between windows are stops: StepTreads then returns false and the tank neither moves nor
// vibrates. The first window holding the age decides the rate.
struct TreadPlan {
  TreadWindow windows[MaxWindows];
  int count;
  int backAt, forwardAt;  // ages of the direction changes (-1 none)
};

// Stops from age 200 to 309, then speeds back up to one step in two.
const TreadPlan kPlanOne = {{{0, 130, TwoInThree}, {130, 150, OneInTwo}, {150, 170, OneInThree},
                             {170, 190, OneInFive}, {190, 200, OneInTen}, {310, 335, OneInTen},
                             {335, 360, OneInFive}, {360, 385, OneInThree}, {385, NoEnd, OneInTwo}},
                            9, -1, -1};
// Crawls right from 280 to 499 and turns left again at 570.
const TreadPlan kPlanTwo = {{{0, 130, TwoInThree}, {130, 150, OneInTwo}, {150, 170, OneInThree},
                             {170, 190, OneInFive}, {190, 200, OneInTen}, {280, 305, OneInTen},
                             {305, 330, OneInFive}, {330, 470, OneInThree}, {470, 490, OneInFive},
                             {490, 500, OneInTen}, {570, 595, OneInTen}, {595, 620, OneInFive},
                             {620, 645, OneInThree}, {645, NoEnd, OneInTwo}},
                            14, 280, 570};
// Backs up from 220 to 339, then stops for good.
const TreadPlan kPlanThree = {{{0, 92, TwoInThree}, {92, 112, OneInTwo}, {112, 132, OneInThree},
                               {132, 152, OneInFive}, {152, 220, OneInTen}, {220, 245, OneInTen},
                               {245, 320, OneInFive}, {320, 340, OneInTen}},
                              8, 220, -1};

// Patterns 0 and 4: the entry, a stop, and from M on a slow restart.
TreadPlan EntryPlan(int pattern) {
  // Pattern 0 slows from age 130 and restarts at 540; pattern 4 slows from 118 and its restart
  // waits until 40540.
  const int l = 130 - 3 * pattern;
  const int m = 540 + 10000 * pattern;
  return {{{0, l, TwoInThree}, {l, l + 20, OneInTwo}, {l + 20, l + 40, OneInThree},
           {l + 40, l + 60, OneInFive}, {l + 60, l + 70, OneInTen}, {m, m + 25, OneInTen},
           {m + 25, m + 50, OneInFive}, {m + 50, NoEnd, OneInThree}},
          8, -1, -1};
}

// Returns true while the tank crawls (its age inside a window of its plan).
bool StepTreads(int n, int slot) {
  const int pattern = enemy.pattern[slot];
  // Patterns outside 0..4 keep an empty plan and never crawl.
  TreadPlan plan = {};
  if (pattern == 0 || pattern == 4) plan = EntryPlan(pattern);
  if (pattern == 1) plan = kPlanOne;
  if (pattern == 2) plan = kPlanTwo;
  if (pattern == 3) plan = kPlanThree;
  const int age = enemy.age[slot];
  // Direction changes only on the exact age; the heading then stays in the row.
  if (age == plan.backAt) enemy.heading[slot] = Real(-1.0);
  if (age == plan.forwardAt) enemy.heading[slot] = Real(1.0);
  for (int w = 0; w < plan.count; ++w) {
    const TreadWindow& window = plan.windows[w];
    if (age < window.from || (window.below != NoEnd && age >= window.below)) continue;
    if (StepOfRate(window.rate) == 1) {
      enemy.x[slot] = enemy.x[slot] - TreadStep * enemy.heading[slot];
      // Counts ±1 per step by heading, so crawling right runs the tread animation backward and the
      // counter may go negative.
      lobsterInstance.treadCounter[n] += TruncInt(enemy.heading[slot]);
    }
    return true;
  }
  return false;
}

// ---- Drawing ----

// A cell of a body layer: the image, the source corners, the offset from the
// layer's base, and how the source row moves.
enum CellImage { Body, Tread, Barrel };
enum CellShift { Fixed, TreadFrame, HatchFrame };
struct LobsterCell {
  CellImage image;
  int x0, y0, x1, y1;  // Barrel: x0 is the weapon
  int dx, dy;
  bool firstLifeOnly;
  CellShift shift;
};

const LobsterCell kFarSide[] = {
    {Body, 202, 112, 228, 126, 49, 136, false, Fixed},
    {Tread, 0, 260, 66, 312, 51, 121, false, TreadFrame},
    {Body, 0, 0, 221, 112, 0, 61, false, Fixed},
    {Body, 137, 112, 202, 161, -43, 107, true, Fixed},
    {Barrel, LobsterFarGun, 0, 0, 0, -38, 135, true, Fixed},
    {Body, 137, 161, 216, 227, -40, 105, true, Fixed},
    {Body, 0, 112, 121, 128, 120, 78, false, Fixed},
    {Body, 207, 0, 353, 25, 188, 59, false, Fixed},
    {Body, 0, 128, 137, 233, 215, -3, false, Fixed},
    {Body, 361, 0, 442, 67, 197, -16, false, HatchFrame},
};
const LobsterCell kUpperBody[] = {
    {Body, 228, 112, 303, 130, 22, 50, true, Fixed},
    {Body, 0, 233, 325, 361, 0, 0, false, Fixed},
    {Body, 228, 112, 303, 130, 50, 80, true, Fixed},
    {Body, 217, 161, 344, 227, 140, -6, true, Fixed},
    {Barrel, LobsterTopTurret, 0, 0, 0, 88, 15, true, Fixed},
    {Body, 303, 112, 329, 147, 147, 5, true, Fixed},
};
const LobsterCell kNearSide[] = {
    {Body, 202, 112, 228, 126, 49, 136, false, Fixed},
    {Tread, 0, 260, 236, 312, 51, 121, false, TreadFrame},
    {Body, 0, 0, 353, 112, 0, 61, false, Fixed},
    {Body, 137, 112, 202, 161, -43, 107, true, Fixed},
    {Barrel, LobsterNearGun, 0, 0, 0, -38, 135, true, Fixed},
    {Body, 137, 161, 216, 227, -40, 105, true, Fixed},
    {Body, 0, 128, 137, 233, 234, -1, false, Fixed},
    {Body, 361, 0, 442, 67, 216, -14, false, HatchFrame},
};

// The frame of the opening hatch, 0 (shut) to 4 (open).
int HatchFrameOf(int s, int vh) {
  // With vh 0: shut up to s 30, then (s − 30)/4, reaching 4 at s 49 (s 41 gives 2); very hard
  // opens 30 frames earlier.
  if (s <= 30 - 30 * vh) return 0;
  if (s < 50 - 30 * vh) return (s + 30 * vh - 30) / 4;
  return 4;
}

struct LayerContext {
  int n, slot;
  int h;          // the vibration
  bool firstLife;
  int treadFrame;  // 0..5
  int hatchFrame;  // 0..4
  const LobsterPhases* phases;
};

void DrawLayer(const LobsterCell* cells, int count, int baseX, int baseY, const LayerContext& c) {
  const int flashTimer = enemy.flashTimer[c.slot];
  const KitImageHandle body =
      FlashImage(stageSpriteImages[BodySpriteSlot], stageSpriteImages[BodyFlashSlot], flashTimer);
  const KitImageHandle tread =
      FlashImage(stageSpriteImages[TreadSpriteSlot], stageSpriteImages[TreadFlashSlot], flashTimer);
  for (int i = 0; i < count; ++i) {
    const LobsterCell& cell = cells[i];
    // Front parts and weapons marked firstLifeOnly vanish after the first destruction.
    if (cell.firstLifeOnly && !c.firstLife) continue;
    const int x = baseX + cell.dx;
    int y = baseY + cell.dy;
    if (cell.image == Barrel) {
      // Barrel cells carry a weapon id in x0 and are drawn by DrawLobsterBarrel with the shared
      // phases.
      DrawLobsterBarrel(c.n, c.slot, cell.x0, x, y, *c.phases);
      continue;
    }
    int shift = 0;
    if (cell.shift == TreadFrame) {
      // The six tread frames are stacked upward: d 0 reads rows 260..312 and d 5 reads 0..52.
      // Taking h back off y leaves the tread still while the body vibrates.
      shift = -52 * c.treadFrame;
      y -= c.h;
    }
    // Hatch frames sit 67 px apart; frame 4 reads rows 268..335.
    if (cell.shift == HatchFrame) shift = 67 * c.hatchFrame;
    DrawSpriteRectFlash(x, y, cell.image == Tread ? tread : body, flashTimer % 2, cell.x0, cell.y0 + shift, cell.x1,
                        cell.y1 + shift);
  }
}

void DrawShadows(int x, int y, int h, bool firstLife, int late3) {
  const KitImageHandle shadow = stageSpriteImages[ShadowSpriteSlot];
  // late3 moves to the second shadow block 175 px down; the two small shadows of the front parts
  // show only in the first life.
  const int row = 175 * late3;
  DrawSpriteRect(x - 50, y - h + 109, shadow, 0, row, 452, row + 120);
  if (!firstLife) return;
  DrawSpriteRect(x - 100, y - h + 93, shadow, 0, row + 120, 104, row + 175);
  DrawSpriteRect(x - 49, y - h + 154, shadow, 0, row + 120, 104, row + 175);
}

// The smoke from the open hatch, second life and wreck sequence.
void RunSmoke(int n, int slot) {
  const int s = lobsterInstance.secondLifeFrames[n];
  // Smoke begins 50 frames into the second life; with simplifiedEffects set, clouds are neither
  // spawned nor updated.
  if (s < SmokeAfter || simplifiedEffects != 0) return;
  const int first = SmokeCloudsPerInstance * n;
  const int f = sceneFrame;
  // A new cloud every fourth frame until the final destruction; after it, existing clouds still
  // move.
  if (s < FinalLife && ModTrunc(f, 4) == 0) {
    const int v = ModTrunc(WrapAdd(WrapAdd(WrapMul(ModTrunc(topMultiplier, 72), ModTrunc(f, 31)),
                                           WrapMul(ModTrunc(f, 78), ModTrunc(f, 15))),
                                   ModTrunc(f, 24)),
                           60);
    const int w = ModTrunc(WrapAdd(WrapAdd(WrapMul(ModTrunc(topMultiplier, 35), ModTrunc(f, 16)),
                                           WrapMul(ModTrunc(f, 188), ModTrunc(f, 23))),
                                   ModTrunc(f, 165)),
                           300);
    paramX = enemy.x[slot] + Real(196);
    paramY = enemy.y[slot] + Real(46);
    paramKind = 11;
    // For non-negative terms v is 0..59 and w 0..299, so the cloud heads up to 0.59 rad less than
    // the base angle at 3.5 to 3.98 px a frame.
    paramAngle = Real(-0.7995574287564275) - Real(0.01) * Real(v);
    paramSpeed = Real(3.5) + Real(0.0016) * Real(w);
    SpawnSmokeCloud(first, SmokeCloudsPerInstance);
  }
  UpdateSmokeClouds(first, SmokeCloudsPerInstance);
}

void DrawLobster(int n, int slot, int h, const LobsterTerms& k, const LobsterPhases& phases) {
  const int x = TruncInt(enemy.x[slot]) - TruncInt(cameraX);
  const int y = TruncInt(enemy.y[slot]) - TruncInt(cameraY);
  const int s = lobsterInstance.secondLifeFrames[n];
  // treadCounter can be negative after crawling right; this wraps it into 0..5.
  int d = lobsterInstance.treadCounter[n] % 6;
  if (d < 0) d += 6;
  const LayerContext c = {n, slot, h, s == 0, d, HatchFrameOf(s, k.veryHard), &phases};
  // Drawing order sets the depth: shadows, far side, upper body, smoke, then the near side over
  // the smoke.
  DrawShadows(x, y, h, c.firstLife, k.late3);
  DrawLayer(kFarSide, sizeof kFarSide / sizeof kFarSide[0], x - 57, y + h - 48, c);
  DrawLayer(kUpperBody, sizeof kUpperBody / sizeof kUpperBody[0], x, y + h, c);
  RunSmoke(n, slot);
  DrawLayer(kNearSide, sizeof kNearSide / sizeof kNearSide[0], x - 6, y + h + 13, c);
}

// ---- Destruction ----

// The blasts of the first destruction (all at once: key 0), credited to the killer.
const ScriptedExplosion kFirstDestruction[] = {
    {0, 0, Real(199), Real(24), PiTimes(-0.3), Real(0.5), 0},
    {0, 3, Real(140), Real(18), PiTimes(-0.6), Real(1.4), 0},
    {0, 2, Real(-46), Real(89), PiTimes(-0.9), Real(0.7), 0},
    {0, 2, Real(69), Real(64), PiTimes(-0.7), Real(0.4), 0},
    {0, 0, Real(207), Real(135), PiTimes(0.27), Real(0.4), 0},
    {0, 5, Real(-16), Real(147), PiTimes(-0.78), Real(0.7), 0},
};
// The blasts of the second life's first frames, by secondLifeFrames.
const ScriptedExplosion kSecondLifeBlasts[] = {
    {3, 5, Real(100), Real(137), PiTimes(0.4), Real(1.0), 0},
    {6, 1, Real(230), Real(70), PiTimes(-0.12), Real(0.5), 0},
    {8, 2, Real(28), Real(72), PiTimes(-0.67), Real(1.2), 0},
};
// The wreck sequence after the ring of explosions, by secondLifeFrames.
const ScriptedExplosion kWreckBlasts[] = {
    {10006, 5, Real(100), Real(137), PiTimes(0.4), Real(1.0), 0},
    {10008, 1, Real(230), Real(70), PiTimes(-0.12), Real(0.5), 0},
    {10011, 2, Real(28), Real(72), PiTimes(-0.67), Real(1.2), 0},
    {10013, 5, Real(218), Real(-9), PiTimes(-0.33), Real(1.0), 0},
    {10014, 1, Real(125), Real(80), PiTimes(-0.76), Real(0.5), 0},
    {10016, 0, Real(57), Real(128), PiTimes(-0.8), Real(0.8), 0},
};

void DestroyLobster(int n, int slot, const LobsterTerms& k) {
  int& s = lobsterInstance.secondLifeFrames[n];
  const int last = s == 0 ? 0 : 1;
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  if (last == 0) {
    // First destruction: hit points refill for the second life, 4800 late in stage 3, else 2400,
    // or 3800 with s3.
    enemy.hitPoints[slot] = k.late3 > 0 ? 4800 : 2400 + 1400 * k.s3;
  } else {
    s = FinalLife;
    // The wreck goes into scenery coordinates: integer x + 126 plus the camera's fraction, and y +
    // 143 + sceneryY.
    PlaceLargeWreck(Real(TruncInt(x) + 126) + (cameraX - Real(TruncInt(cameraX))),
                    Real(TruncInt(y) + 143) + sceneryY, WreckNormalLook);
  }
  // Every value grows with last; the box spans −80..360 by −46..230 around the row's point in
  // screen space.
  const Destruction d = {2 + last,
                         11 + 5 * last,
                         {x - Real(80) - cameraX, y - Real(46) - cameraY, x + Real(360) - cameraX,
                          y + Real(230) - cameraY},
                         400 * (2 + last),
                         x + Real(131) - cameraX,
                         y + Real(77)};
  DestroyRow(slot, d, last == 1);
  if (last == 0) {
    RunScriptedExplosionsAt(0, slot, kFirstDestruction, 6, x, y);
    // s is raised to 2 later this frame, so the second-life keys 3, 6 and 8 fire one, four and six
    // frames after this one.
    s = 1;
  }
}

void SpawnLobster(int n, int slot, const LobsterTerms& k) {
  // A negative scoreSeed would give side -1 here; the side helper keeps it 0 or 1.
  enemy.targetPlayer[slot] = SideOf(ModTrunc(scoreSeed, 27) + firstPlayer + n);
  lobsterInstance.secondLifeFrames[n] = 0;
  lobsterInstance.treadCounter[n] = 0;
  for (Real& t : lobsterInstance.turretAngle[n]) t = kPi;
  // 5000 hit points, 5900 with s3; heading 1 starts the crawl leftward.
  enemy.hitPoints[slot] = 5000 + 900 * k.s3;
  enemy.flashTimer[slot] = 0;
  enemy.heading[slot] = Real(1.0);
  enemy.speed[slot] = Real(0);
  enemySpawnCount += 1;
}

// The damage gate of the second life: open once it has run 40 frames (20
// while a bomb is active).
bool DamageGateOpen(int s) { return s == 0 || s > 40 || (s > 20 && bombActive > 0); }

void TakeHits(int n, int slot) {
  const int s = lobsterInstance.secondLifeFrames[n];
  const int age = enemy.age[slot];
  const bool gate = DamageGateOpen(s);
  const Real sx = enemy.x[slot] - cameraX;
  const Real sy = enemy.y[slot] - cameraY;
  const bool shotWindow = age >= ShotDamageAge && gate;
  const int boxes[5][4] = {{-36, 25, 352, 129}, {4, 129, 306, 195}, {144, -56, 301, 26},
                           {-88, 54, -30, 120}, {-56, 119, 6, 186}};
  // The last two boxes, left of the row's point, cover the front parts and are dropped in the
  // second life.
  const int boxCount = s == 0 ? 5 : 3;
  for (int b = 0; b < boxCount; ++b) {
    TestShotBox(slot, sx + Real(boxes[b][0]), sy + Real(boxes[b][1]), sx + Real(boxes[b][2]),
                sy + Real(boxes[b][3]), shotWindow);
  }
  // Bombs get a screen x but a world y.
  TestBombs(slot, sx, enemy.y[slot], age >= BombDamageAge && gate);
}

void RunLobster(int n) {
  const int slot = BeginRow(LobsterFirstRow, n);
  const LobsterTerms k = LobsterTermsNow();
  if (enemy.age[slot] == 0) SpawnLobster(n, slot, k);
  const bool crawling = StepTreads(n, slot);
  // The body vibrates 1 px for five frames in ten, and only while crawling.
  const int h = crawling ? ModTrunc(sceneFrame, 10) / 5 : 0;

  // The lock point is refreshed even with no hit points left; only taking a new lock needs them.
  if (enemy.age[slot] >= LockAge && enemy.x[slot] - cameraX >= Real(0)) {
    if (enemy.hitPoints[slot] > 0) TakeLockOnTarget(slot, LobsterLockSize);
    RefreshLockPoint(slot, enemy.x[slot] + Real(119) - cameraX, enemy.y[slot] + Real(70) - cameraY);
  }

  // Sampled before the hits, so only a row that began the frame with hit points can be destroyed;
  // the age check blocks a destruction before age 40.
  const bool tested = enemy.hitPoints[slot] > 0;
  if (tested) TakeHits(n, slot);
  CountDownFlash(slot);
  if (tested && enemy.hitPoints[slot] <= 0 && enemy.age[slot] >= DestructionAge) DestroyLobster(n, slot, k);

  const LobsterPhases phases = UpdateLobsterPhases(slot, k);
  DrawLobster(n, slot, h, k, phases);
  FireLobsterWeapons(n, slot, k, phases);

  int& s = lobsterInstance.secondLifeFrames[n];
  // s counts only once a destruction has set it; the final destruction sets 10000, so this same
  // frame already reads 10001.
  if (s > 0) s += 1;
  RunScriptedExplosionsAt(s, slot, kSecondLifeBlasts, 3, enemy.x[slot], enemy.y[slot]);

  AdvanceAge(slot);
  largeEnemyPresent = 1;

  if (s > FinalLife) {
    const Real x = enemy.x[slot];
    const Real y = enemy.y[slot];
    // Eight ring blasts over s 10001..10008, π/4 apart from −0.44π, on an ellipse about (x + 158,
    // y + 77) whose x radius grows 8 px a ring.
    if (s <= FinalLife + 8) {
      const int ring = s - (FinalLife + 1);
      const Real a = Real(ring) * kPi / Real(4) - PiTimes(0.44);
      SpawnExplosionAt(x + Real(158) + Real(110 + 8 * ring) * Cos(a), y + Real(77) + Real(110) * Sin(a), 0,
                       Real(ring) * kPi / Real(4) + PiTimes(0.44), Real(0.7), CreditedSide(slot), 0);
    }
    RunScriptedExplosionsAt(s, slot, kWreckBlasts, 6, x, y);
  }

  bool freed = false;
  if (s == FreedAt) {
    enemy.alive[slot] = 0;
    enemy.age[slot] = 0;
    freed = true;
  }
  // Once 403 px past the left edge the row is dropped, even mid-sequence.
  if (enemy.x[slot] - cameraX < Real(-403)) {
    DropRow(slot);
    freed = true;
  }
  // Freeing also clears largeEnemyPresent and ends this instance's smoke clouds.
  if (freed) {
    enemy.age[slot] = 0;
    largeEnemyPresent = 0;
    for (int i = 0; i < SmokeCloudsPerInstance; ++i) smokeCloud.age[SmokeCloudsPerInstance * n + i] = 0;
  }
  // Left of the screen the lock is released every frame.
  if (enemy.x[slot] - cameraX < Real(0)) {
    ReleaseTarget(slot);
    enemy.lockOnTarget[slot] = -1;
  }
}

}  // namespace

LobsterTerms LobsterTermsNow() {
  LobsterTerms k;
  k.easy = easyFlag > 0 ? 1 : 0;
  k.normal = normalFlag > 0 ? 1 : 0;
  k.veryHard = veryHardFlag > 0 ? 1 : 0;
  k.extreme = extremeFlag > 0 ? 1 : 0;
  // s3 marks stage 3 on a setting above normal, late3 stage 3 once sceneSubFrame is positive; the
  // flags are squashed to 0 or 1.
  k.s3 = (stageNumber == 3 && k.easy == 0 && k.normal == 0) ? 1 : 0;
  k.late3 = (stageNumber == 3 && sceneSubFrame > 0) ? 1 : 0;
  k.k3 = k.s3 * k.late3;
  return k;
}

void UpdateLobster() { WalkRows(LobsterFirstRow, LobsterCount, 1, AnyAlive, RunLobster, lobsterActive); }
