// SeaHound: a large stage-5 craft with two lives, two instances. In its first
// life only the forward section takes damage; when that is gone the section
// is no longer drawn, and after 22 frames without damage the whole hull
// fights on with heavier weapons. Patterns 10 and 11 carry a load under the
// hull on three cables: a target of its own with ring volleys; shooting down
// two loads of the stage while no bomb runs gives a OneUp and raises
// dynamicRank. The second death sinks the hull under a long string of
// explosions; the cables go slack and the load, if still alive, sinks with it.
//
// Rows of instance i: the hull 5 + i, the load 15 + i, and 17 + i whose flash
// timer is the whole hull's flash (the hull row's own flash timer is the
// forward section's). x is a screen x, y a world y.
#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/core/state_digest.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/bombs.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/items.h"
#include "game/engine/players.h"
#include "game/engine/stage_state.h"
#include "game/stages/stage5/stage5_parts.h"

// Runs each SeaHound instance once a frame, in a fixed order. RunSeaHound spawns on age 0, moves
// the hull by its pattern, and runs the hanging load for patterns 10 and 11. It then tests hits,
// draws, tracks the aim and fires, advances the age, and plays the change to the second life or
// the sinking. seaHoundState keeps per-instance timers and angles across frames; seaHoundLoadKills
// is shared by both instances. Life is read from secondLifeTimer, so it is re-read after Spawn and
// again after TestHull, because DestroyHull can change it within the frame.
SeaHoundStateTable seaHoundState;
// Counts loads shot down while bombActive is 0 and the hull has not died the second time. Spawn
// resets it only for patterns below 11, so a pattern 11 craft keeps the count left by a pattern 10
// one.
int seaHoundLoadKills;
// Set to 1 by StartSeaHound and handed to WalkRows with the row range.
int seaHoundActive;

void ClearSeaHoundState() {
  seaHoundState = SeaHoundStateTable{};
  seaHoundLoadKills = 0;
  seaHoundActive = 0;
}

void HashSeaHoundState(StateDigest& d) {
  const SeaHoundStateTable& s = seaHoundState;
  // Only the fields listed here, plus the two globals, go into the digest.
  d.HashTable(s, s.secondLifeTimer, s.aimAngle, s.volleyAngle, s.cableRestAngle, s.cableAngle);
  d.Add(seaHoundLoadKills, seaHoundActive);
}

void StartSeaHound(int row, int pattern) {
  // A row outside the SeaHound range does nothing. Age 0 is what makes RunSeaHound call Spawn on
  // the instance's first frame.
  if (row < SeaHoundFirstRow || row >= SeaHoundFirstRow + SeaHoundCount) return;
  enemy.alive[row] = 1;
  enemy.age[row] = 0;
  enemy.lockOnTarget[row] = -1;
  enemy.pattern[row] = pattern;
  seaHoundActive = 1;
}

namespace {

constexpr int SeaHoundSprite = 186;  // SeaHound.png, its flash image in 187
constexpr int LightTexture = 40;     // st5_light.png: cables and lights
constexpr int Sound9 = 9;            // expl4.ogg
constexpr int Sound10 = 10;          // expl5.ogg
constexpr int Sound11 = 11;          // expl6.ogg
constexpr int Sound12 = 12;          // expl7.ogg
constexpr int Sound14 = 14;          // expl10.ogg
constexpr int Sound16 = 16;          // expl14.ogg
// The forward section starts with these points; when they fall below 1, DestroyHull refills the
// row with SecondLifeHitPoints.
constexpr int FirstLifeHitPoints = 5800;
constexpr int SecondLifeHitPoints = 7600;
constexpr int LoadHitPoints = 1600;
constexpr int DeadAge = 20000;  // the second death; the load's death
constexpr int LoadScore = 500;

inline Real R(int v) { return Real(v); }

// The working values of the instance in hand.
struct Hound {
  int i;     // instance
  int hull;  // rows
  int load;
  int flash;  // the whole hull's flash timer row
  int life;   // L: 0 first life, 1 second
};

// Life is fixed when this is called, so callers call it again, or recompute life, after anything
// that sets secondLifeTimer.
Hound Of(int n) {
  return {n, SeaHoundFirstRow + n, SeaHoundLoadFirstRow + n, SeaHoundFlashFirstRow + n,
          seaHoundState.secondLifeTimer[n] > 0 ? 1 : 0};
}

bool CarriesLoad(int pattern) { return pattern == 10 || pattern == 11; }

// An odd timer gives 1, so a counting-down flash blinks every other frame.
int FlashOf(int row) { return enemy.flashTimer[row] % 2 != 0 ? 1 : 0; }

KitImageHandle Sheet(int row) {
  // Chooses between the normal sheet and the flash sheet at SeaHoundSprite + 1 from the row's
  // flash timer.
  return stageSpriteImages[FlashImage(SeaHoundSprite, SeaHoundSprite + 1, enemy.flashTimer[row])];
}

void Blast(Real x, Real y, int kind, int count, Real angle, Real speed, int owner, int noByproducts = 0) {
  SpawnExplosionCounted(x, y, kind, count, angle, speed, owner, noByproducts);
}

// ---- The start and the flight ----

// Where each cable hangs from and the point it first leans toward.
constexpr int kCableFrom[3][2] = {{-49, 166}, {-3, 195}, {72, 143}};
// Used only by Spawn for each cable's starting angle. For cable 0, Atan2(34 - 166, -35 - (-49)) =
// Atan2(-132, 14), about -1.465 rad, so it leans steeply up.
constexpr int kCableTo[3][2] = {{-35, 34}, {-35, 34}, {83, 7}};

void Spawn(const Hound& h) {
  const int p = enemy.pattern[h.hull];
  enemy.hitPoints[h.hull] = FirstLifeHitPoints;
  // Adds 2 for each spawn.
  enemySpawnCount += 2;
  enemy.flashTimer[h.flash] = enemy.flashTimer[h.hull] = 0;
  seaHoundState.secondLifeTimer[h.i] = 0;
  enemy.lockOnTarget[h.load] = -1;
  enemy.age[h.load] = 0;
  enemy.flashTimer[h.load] = 0;
  enemy.alive[h.load] = 0;
  // The score seed is mixed with the hull row, so the two instances can start on different sides.
  enemy.targetPlayer[h.hull] = SideFromHash(ModTrunc(scoreSeed, 10) + h.hull);
  // Patterns below 11 start a new count; pattern 11 carries on so that the loads of a 10 and an 11
  // can add up to two.
  if (p < 11) seaHoundLoadKills = 0;
  // Rest and current angles start equal; DrawLoad moves only cableAngle, and only during the
  // sinking.
  for (int k = 0; k < 3; ++k) {
    const Real a = Atan2(R(kCableTo[k][1] - kCableFrom[k][1]), R(kCableTo[k][0] - kCableFrom[k][0]));
    seaHoundState.cableRestAngle[h.i][k] = seaHoundState.cableAngle[h.i][k] = a;
  }
}

void Fly(const Hound& h, int age) {
  const int p = enemy.pattern[h.hull];
  Real& speed = enemy.speed[h.hull];
  Real& heading = enemy.heading[h.hull];
  // j is 0 for pattern 10 and 1 for pattern 11. It delays each phase by 10 frames and changes the
  // heading and speeds slightly. The craft enters low on the left at x 180, world y 705.
  if (CarriesLoad(p)) {
    const int j = p - 10;
    if (age == 0) {
      enemy.x[h.hull] = Real(180);
      enemy.y[h.hull] = Real(705);
      heading = Real(-0.96) - Real(0.03) * R(j);
      speed = Real(1.42) + Real(0.08) * R(j);
    }
    // The checks are strict, so this runs on frames 305 to 483 (179 frames) for j 0. Speed drops
    // from 1.42 by 1.25 × 179/180, to about 0.18.
    if (304 + 10 * j < age && age < 484 + 10 * j) speed -= (Real(1.25) + Real(0.08) * R(j)) / Real(180);
    // Once the stop phase is over, the craft gains 1/90 speed a frame until its second death. For
    // 70 frames it also turns by 0.4134 + 0.1j in total.
    if (age >= 634 + 10 * j && age < DeadAge) {
      speed += Real(1) / Real(90);
      if (age < 704 + 10 * j) heading += (Real(0.4134) + Real(0.1) * R(j)) / Real(70);
    }
  } else {
    // Pattern 1 has its own numbers. Other patterns wait k = 70 × (p / 2) frames and aim 0.11 rad
    // more per step of p / 2. For example, p = 2 gives k = 70, heading 1.155, slowing on frames
    // 193 to 371, and the turn at 572.
    const bool one = p == 1;
    const int k = one ? 0 : 70 * (p / 2);
    if (age == 0) {
      enemy.x[h.hull] = Real(one ? 372 : 354);
      enemy.y[h.hull] = Real(-120);
      heading = one ? Real(1.325) : Real(1.045) + Real(0.11) * R(p / 2);
      speed = Real(one ? 1.9 : 1.4);
    }
    const int from = one ? 193 : 122 + k;
    // Over the 179 slowing frames, pattern 1 loses about 1.84 from 1.9, and the others lose about
    // 1.34 from 1.4. Both end near 0.06.
    if (from < age && age < from + 180) speed -= one ? Real(0.37) / Real(36) : Real(0.0075);
    // The exit phase sets the heading to -0.3866 every frame and accelerates. The age check stops
    // it during the sinking.
    if (age >= (one ? 523 : 502 + k) && age < DeadAge) {
      heading = Real(-0.3866);
      speed += Real(1) / Real(90);
    }
  }
  MoveByHeading(h.hull);
}

// ---- Hit tests ----

// The shots against a box; a hit flashes flashRow.
void ShotBox(int row, int flashRow, Real x0, Real y0, Real x1, Real y1, bool window) {
  // The hit routines read currentSlot, the param box and hitResult as globals, so these are set
  // before each call.
  currentSlot = row;
  // Pass 0 tests lock shots and pass 1 normal shots. Each pass is skipped when no such shots are
  // alive or the row has no points left.
  for (int pass = 0; pass < 2; ++pass) {
    paramX = x0;
    paramY = y0;
    paramX2 = x1;
    paramY2 = y1;
    hitResult = 0;
    const bool lock = pass == 0;
    if ((lock ? lockShotsAlive : normalShotsAlive) <= 0 || enemy.hitPoints[row] <= 0) continue;
    if (lock) {
      HitByLockShots();
    } else {
      HitByNormalShots();
    }
    if (hitResult != 1) continue;
    // Outside the window a hit only flashes. Damage, read from damageOut, is taken only while
    // window holds.
    if (window) enemy.hitPoints[row] -= damageOut;
    StartFlash(flashRow);
  }
}

// Same rule as ShotBox for bombs, tested at a single point. Callers pass the world y here, but
// screen y to the boxes.
void BombPoint(int row, int flashRow, Real x, Real y, bool window) {
  currentSlot = row;
  hitResult = 0;
  paramX = x;
  paramY = y;
  HitByBombs();
  if (hitResult != 1) return;
  if (window) enemy.hitPoints[row] -= damageOut;
  StartFlash(flashRow);
}

// ---- The load ----

void DestroyLoad(const Hound& h) {
  const int load = h.load;
  const Real x = enemy.x[load];
  const Real y = enemy.y[load];
  const Real sy = y - cameraY;
  PlayEnemySound(Sound10);
  // DeadAge marks the load dead. RunLoad keeps advancing its age, plays kLoadEnd at DeadAge + 4, +
  // 8 and + 11, and clears alive at DeadAge + 11.
  enemy.age[load] = DeadAge;
  TestFullLock(load, 2);
  ReleaseLockOnTarget(load);
  runTally += 1;
  enemy.flashTimer[load] = 0;
  enemy.killer[load] = killer;
  // A kill counts only without a running bomb and before the hull's second death.
  if (bombActive == 0 && enemy.age[h.hull] < DeadAge) {
    seaHoundLoadKills += 1;
    // The reward comes only when the count reaches exactly 2; a third kill gives nothing.
    if (seaHoundLoadKills == 2) {
      dynamicRank += 1;
      // When no item slot is free, dynamicRank is still raised but no OneUp appears.
      const int it = FindFirstFree(item.state, ItemCapacity);
      if (it >= 0) {
        item.state[it] = 1;
        item.kind[it] = OneUp;
        item.x[it] = x;
        // The OneUp starts no lower than y 460.
        item.y[it] = y < Real(460) ? y : Real(460);
        item.speed[it] = Real(0.6);
        item.angle[it] = kPi;
        itemsActive = 1;
      }
    }
  }
  // The CancelOnKill box is 200 by 130, centred on the load in screen y. Its count goes to
  // ScoreKill with the 500 base.
  const int count = CancelOnKill(x - Real(100), sy - Real(65), x + Real(100), sy + Real(65));
  ScoreKill(LoadScore, count, x, y);
  // x is a screen x, so the explosions add cameraX to get a world x.
  const Real wx = cameraX + x;
  Blast(wx, y, 0, 1, PiTimes(-0.2), Real(3.0), killer);
  Blast(wx - Real(40), y - Real(20), 2, 1, PiTimes(-0.8), Real(1.0), killer);
  Blast(wx - Real(60), y + Real(20), 3, 1, PiTimes(0.5), Real(2.4), killer);
}

void TestLoad(const Hound& h) {
  const int load = h.load;
  if (enemy.hitPoints[load] <= 0) return;
  const Real x = enemy.x[load];
  const Real sy = enemy.y[load] - cameraY;
  const int age = enemy.age[load];
  // During its first 90 frames, or past x 740, the load flashes when hit but loses nothing.
  const bool shots = x < Real(740) && age >= 90;
  ShotBox(load, load, x - Real(100), sy - Real(35), x + Real(70), sy + Real(45), shots);
  ShotBox(load, load, x - Real(60), sy - Real(57), x + Real(40), sy + Real(67), shots);
  TestContactBox(x - Real(60), sy - Real(48), x + Real(55), sy + Real(51), load);
  BombPoint(load, load, x, enemy.y[load], x < Real(720) && age >= 90);
  CountDownFlash(load);
  // This fires once: on the next frame, the early return on points at or below 0 skips the whole
  // test.
  if (enemy.hitPoints[load] < 1 && age >= 90) DestroyLoad(h);
}

// The sink of the load and the slack cables while the hull goes down.
int SinkOffset(int hullAge) {
  // SinkOffset is 0 until 52 frames after the hull's second death, then grows as 0.03 × t². For
  // example, hull age 20062 gives t = 10 and 100 × 0.03 = 3 px, and age 20066 gives 5.88,
  // truncated to 5.
  if (hullAge <= 20052) return 0;
  return TruncInt(R((hullAge - 20052) * (hullAge - 20052)) * Real(0.03));
}

void DrawLoad(const Hound& h, int x, int y) {
  const int age = enemy.age[h.hull];
  const int s = SinkOffset(age);
  const int f = FlashOf(h.load);
  for (int k = 0; k < 3; ++k) {
    // Three parts of the load's sheet, 57 px apart, all shifted down by the sink offset.
    DrawSpriteRectFlash(x - 70 + 57 * k, y + 113 + s, Sheet(h.load), f, 350, 377 + 123 * k, 407, 499 + 123 * k);
  }
  drawBlendCode = Alpha;
  drawAlpha = 255;
  KitSetTextureFilter(KitFilterNearest);
  // When flashing with pre-drawn flash images, the cable link image is taken 7 px lower on the
  // light texture.
  const int cell = f != 0 && preDrawnFlashImages > 0 ? 1 : 0;
  const bool sinking = age > 20052;
  for (int k = 0; k < 3; ++k) {
    const Real rest = seaHoundState.cableRestAngle[h.i][k];
    Real& slack = seaHoundState.cableAngle[h.i][k];
    // While sinking, each frame moves the slack angle 10% of the way toward -1.05π for the first
    // two cables and 0.14π for the third.
    if (sinking) slack = Real(0.9) * slack + Real(0.1) * (k < 2 ? PiTimes(-1.05) : PiTimes(0.14));
    Real px = R(kCableFrom[k][0]);
    Real py = R(kCableFrom[k][1]);
    // Sinking cables draw 43 two-pixel links instead of 70, so they look shorter.
    const int links = sinking ? 43 : 70;
    for (int n = 0; n < links; ++n) {
      Real angle = rest;
      // Link n starts to leave its rest angle at hull age 20052 + n and blends over 22 frames. At
      // age 20062, link 0 has u = 10, giving (12 × rest + 10 × slack) / 22, while links 10 and
      // beyond still hang at rest. The slack therefore travels down the cable one link a frame.
      if (age > 20052 + n) {
        const int u = age - 20052 - n < 22 ? age - 20052 - n : 22;
        angle = (R(22 - u) * rest + R(u) * slack) / Real(22);
      }
      DrawSpriteRotatedFlash(x + TruncInt(px) - 2, y + s + TruncInt(py) - 5, angle, stageTextureImages[LightTexture], f,
                             300, 19 + 7 * cell, 304, 22 + 7 * cell);
      // Each link is placed from the previous one, 2 px along x and 2.5 px along y at its own
      // angle.
      px += Real(2) * Cos(angle);
      py += Real(2.5) * Sin(angle);
    }
  }
}

// The load's rings: ellipses below the hull, on a cycle of the hull's age.
void FireLoadRings(const Hound& h, const DifficultyTerms& d) {
  const int age = enemy.age[h.hull];
  // With all four terms 0, the period is 90 frames and each ring has 19 points.
  const int period = 6 * (15 + 10 * d.N + 30 * d.E - 7 * d.X - d.V);
  const int size = 19 + 17 * d.X + 2 * d.V - 6 * d.N - 12 * d.E;
  const int q = age % period;
  const int parity = (age / period) % 2;
  // Only frames where q is a multiple of 4 and at most 12 × d.X fire. With d.X 0 that is q = 0,
  // once a period; with d.X 1 it is q = 0, 4, 8 and 12.
  if (q > 12 * d.X || q % 4 != 0) return;
  const Real c = Cos(Real(-0.51));
  const Real s = Sin(Real(-0.51));
  for (int j = 0; j < 2; ++j) {
    // With d.X set, only the ring matching parity fires, so the two rings alternate from one cycle
    // to the next.
    if (d.X != 0 && j != parity) continue;
    const Real cx = enemy.x[h.load] + R(j == 0 ? -33 : 4);
    const Real cy = enemy.y[h.load] + R(j == 0 ? -37 : -16);
    for (int i = 0; i < size; ++i) {
      for (int v = 0; v <= d.V; ++v) {
        // Points lie on an ellipse 22 wide and 10 (ring 0) or 8 (ring 1) tall, tilted by -0.51
        // rad. The ellipse turns 0.018 rad a frame, and the second ring is offset by π. Each
        // bullet flies outward along its own parameter e, not the tilted direction.
        const Real e = kTwoPi * R(i) / R(size) + Real(0.018) * R(age) + kPi * R(j) - Real(0.018) * R(d.X * q);
        const Real ox = Real(22) * Cos(e);
        const Real oy = R(10 - 2 * j) * Sin(e);
        const Real speed = Real(3.5) + Real(0.2) * R(v) - Real(0.3) * R(d.N) - Real(0.5) * R(d.E) + Real(0.5) * R(d.X);
        FireBulletParam(cx + c * ox - s * oy, cy + s * ox + c * oy, Real(0), e, speed, d.X != 0 ? 366 : 130, 0);
      }
    }
  }
}

// Load ages for the death explosions, with offsets from the load. RunLoad clears alive at the last
// one.
constexpr ScriptedExplosion kLoadEnd[3] = {
    {DeadAge + 4, 1, Real(10), Real(0), PiTimes(-0.4), Real(1.2), 0},
    {DeadAge + 8, 0, Real(10), Real(40), PiTimes(0.4), Real(1.7), 0},
    {DeadAge + 11, 0, Real(-17), Real(-20), PiTimes(-0.64), Real(0.4), 0},
};

void RunLoad(const Hound& h, int x, int y, const DifficultyTerms& d) {
  const int load = h.load;
  // On the hull's spawn frame, Spawn has just cleared the load; this revives it with full points.
  if (enemy.age[h.hull] == 0) {
    enemy.hitPoints[load] = LoadHitPoints;
    enemy.alive[load] = 1;
  }
  if (enemy.alive[load] <= 0) return;
  // The load is pinned each frame at (23, 168) from the hull, so it follows the hull through the
  // sinking.
  enemy.x[load] = enemy.x[h.hull] + Real(23);
  enemy.y[load] = enemy.y[h.hull] + Real(168);
  const Real lx = enemy.x[load];
  const Real ly = enemy.y[load];
  if (enemy.age[load] < DeadAge && Real(-5) <= lx && lx <= Real(645) && ly <= Real(565)) TakeLockOnTarget(load, 270);
  if (enemy.age[load] < DeadAge) RefreshLockPoint(load, lx, ly - cameraY);
  TestLoad(h);
  DrawLoad(h, x, y);
  // The rings stop 50 frames after the hull's second death, or when the load dies.
  if (enemy.age[h.hull] < 20050 && enemy.age[load] < DeadAge) FireLoadRings(h, d);
  if (enemy.age[load] < DeadAge) {
    // A living load is cleared once it sinks below y 630 after the hull's second death. RunSinking
    // waits for this before freeing the hull.
    if (ly > Real(630) && enemy.age[h.hull] > DeadAge) enemy.alive[load] = 0;
    if (lx < Real(-5) || lx > Real(645) || ly > Real(565)) {
      ReleaseLockOnTarget(load);
      enemy.lockOnTarget[load] = -1;
    }
  }
  RunCountedExplosionsAt(enemy.age[load], load, kLoadEnd, 3, cameraX + lx, ly, Real(0), 0);
  if (enemy.age[load] == DeadAge + 8) PlayEnemySound(Sound9);
  if (enemy.age[load] == DeadAge + 11) enemy.alive[load] = 0;
  // The age advances every frame the load is alive, including after its death, which drives the
  // kLoadEnd timeline.
  enemy.age[load] += 1;
}

// ---- The hull's hits and deaths ----

struct Box {
  int x0, y0, x1, y1;
};
// Box offsets are from the hull's screen position. The first life tests only these two forward
// boxes; the second life tests four, and kContact applies in both.
constexpr Box kFirstLifeShots[2] = {{-230, -35, 24, 60}, {-165, -55, 20, 120}};
constexpr Box kSecondLifeShots[4] = {
    {-130, -35, 15, 50}, {-165, -55, 20, 120}, {-55, -110, 190, 76}, {-40, 65, 150, 120}};
constexpr Box kContact[3] = {{-231, -40, 176, 32}, {-47, -100, 160, 93}, {-120, 2, 166, 82}};

void DestroyHull(const Hound& h) {
  const int row = h.hull;
  const bool second = h.life != 0;
  const Real x = enemy.x[row];
  const Real y = enemy.y[row];
  const Real sy = y - cameraY;
  // The second death sets DeadAge, which starts RunSinking, and sets bulletVanishTimer to 70. The
  // first death only plays a sound here and, below, refills the points and starts the change
  // timer.
  if (second) {
    runTally += 3;
    enemy.age[row] = DeadAge;
    bulletVanishTimer = 70;
  } else {
    PlayEnemySound(Sound12);
  }
  TestFullLock(row, second ? 5 : 3);
  ReleaseLockOnTarget(row);
  enemy.flashTimer[h.flash] = enemy.flashTimer[row] = 0;
  PlayEnemySound(Sound9);
  runTally += 1;
  enemyKillCount += 3;
  enemy.killer[row] = killer;
  // The second death uses a larger CancelOnKill box and scores 2210 instead of 390.
  const int count = second ? CancelOnKill(x - Real(250), sy - Real(90), x + Real(170), sy + Real(152))
                           : CancelOnKill(x - Real(165), sy - Real(25), x - Real(15), sy + Real(105));
  ScoreKill(second ? 2210 : 390, count, x, y);
  const Real wx = cameraX + x;
  Blast(wx - Real(89), y + Real(14), 1, 1, PiTimes(-0.38), second ? Real(0.7) : Real(0.4), killer);
  Blast(wx - Real(118), y + Real(10), 0, 1, PiTimes(-0.48), Real(1.8), killer);
  Blast(wx - Real(176), y + Real(12), 0, 1, PiTimes(-0.9), Real(0.1), killer);
  Blast(wx - Real(118), y + Real(55), 0, 1, PiTimes(0.7), Real(1.5), killer);
  if (!second) {
    enemy.hitPoints[row] = SecondLifeHitPoints;
    // A timer of 1 makes Of report life 1 and starts RunChange, which advances the timer each
    // frame from then on.
    seaHoundState.secondLifeTimer[h.i] = 1;
  }
}

void TestHull(const Hound& h, int age) {
  const int row = h.hull;
  if (enemy.hitPoints[row] <= 0) return;
  const int timer = seaHoundState.secondLifeTimer[h.i];
  // Closed while the change timer is 1 to 23. DestroyHull sets 1 and RunChange raises it to 2 in
  // the same frame, so 22 later frames take no shot or bomb damage.
  const bool open = !(0 < timer && timer < 24);
  const Real x = enemy.x[row];
  const Real sy = enemy.y[row] - cameraY;
  // Shots need hull age 150 and x below 740; bombs need age 120 and x below 770.
  const bool shots = x < Real(740) && age >= 150 && open;
  // In the first life, shots flash the hull row, which is the forward section's timer. In the
  // second life, and for contact and bombs in both, they flash the whole-hull row.
  const int shotFlash = h.life != 0 ? h.flash : row;
  const Box* boxes = h.life != 0 ? kSecondLifeShots : kFirstLifeShots;
  for (int b = 0; b < (h.life != 0 ? 4 : 2); ++b) {
    ShotBox(row, shotFlash, x + R(boxes[b].x0), sy + R(boxes[b].y0), x + R(boxes[b].x1), sy + R(boxes[b].y1), shots);
  }
  for (const Box& b : kContact) TestContactBox(x + R(b.x0), sy + R(b.y0), x + R(b.x1), sy + R(b.y1), h.flash);
  BombPoint(row, h.flash, x, enemy.y[row], x < Real(770) && age >= 120 && open);
  CountDownFlash(row);
  // The whole-hull timer counts down here and is copied into the hull row, so the forward section
  // flashes along with the whole.
  int& whole = enemy.flashTimer[h.flash];
  if (whole > 0) {
    whole -= 1;
    enemy.flashTimer[row] = whole;
  }
  // After the first death the points are refilled, so this can fire again only for the second
  // death. After that, the points at or below 0 stop TestHull at its top.
  if (enemy.hitPoints[row] < 1 && age >= 120) DestroyHull(h);
}

// ---- Drawing the hull ----

void DrawHull(const Hound& h, int x, int y, int age) {
  // Three animations on a 6-frame cycle, two frames apart.
  const int a = age % 6;
  const int b = (age + 2) % 6;
  const int c = (age + 4) % 6;
  const int whole = FlashOf(h.flash);
  const KitImageHandle image = Sheet(h.flash);
  DrawSpriteRectFlash(x - 247, y - 66, image, whole, 0, 227, 174, 361);
  DrawSpriteRectFlash(x - 339, y - 119, image, whole, 0, 376 + 95 * a, 349, 471 + 95 * a);
  // The second life draws the body from the sheet's left edge. The first life starts the body at x
  // 74 and adds the forward section with its own flash timer, so that section blinks alone.
  if (h.life != 0) {
    DrawSpriteRectFlash(x - 141, y - 111, image, whole, 0, 0, 370, 227);
  } else {
    DrawSpriteRectFlash(x - 67, y - 111, image, whole, 74, 0, 370, 227);
    DrawSpriteRectFlash(x - 235, y - 60, Sheet(h.hull), FlashOf(h.hull), 174, 227, 415, 376);
  }
  DrawSpriteRectFlash(x - 107, y - 154, image, whole, 415, 89 * b, 762, 89 * b + 89);
  DrawSpriteRectFlash(x - 74, y - 24, image, whole, 415, 534 + 69 * c, 758, 603 + 69 * c);
}

void Light(const Hound& h, int dx, int dy, int sx, int sy, int w, int hgt, int alpha) {
  drawAlpha = alpha;
  ApplyBlendCode();
  const int px = TruncInt(enemy.x[h.hull] + R(dx + TruncInt(shakeOffsetX)));
  // cameraY and the shake are truncated separately before they are added.
  const int py = TruncInt(enemy.y[h.hull] + R(dy) - R(TruncInt(cameraY)) + R(TruncInt(shakeOffsetY)));
  KitDrawImageRect(px, py, sx, sy, w, hgt, stageTextureImages[LightTexture], 1, 0);
}

void DrawLights(const Hound& h, int age) {
  // An 80-frame cycle. On its first 6 frames the strip light fades with fade², for example 255 at
  // p 0 and about 63 at p 3. The second light's glow reaches 0 at p 5.
  const int p = age % 80;
  drawBlendCode = Additive;
  KitSetTextureFilter(KitFilterBilinear);
  if (p < 6 && age < DeadAge) {
    const Real fade = R(6 - p) / Real(6);
    Light(h, 5, 54, 2, 179, 294, 14, TruncInt(Real(255) * fade * fade));
    const Real glow = Real(0.2) * R(5 - p);
    Light(h, 140, 49, 28, 16, 24, 24, TruncInt(Real(255) * glow * glow));
    // The first-life forward light shows only on p 0 and 1.
    if (h.life == 0 && p < 2) {
      drawAlpha = 255;
      DrawSpriteRectBlended(enemy.x[h.hull] - Real(207), enemy.y[h.hull] + Real(2) - R(TruncInt(cameraY)),
                            stageTextureImages[LightTexture], 89, 17, 111, 39);
    }
  }
  // A first-life light on frames 16 and 17 of the cycle.
  if (h.life == 0 && (p == 16 || p == 17)) Light(h, -147, -69, 59, 17, 22, 22, 255);
  drawAlpha = 255;
}

// ---- The hull's weapons ----

struct Sweep {
  int q, cycle;
  Real w;  // the sweep offset of the frame
  int step;
};

Sweep SweepOf(const Hound& h, int age, const DifficultyTerms& d) {
  // The period is 140, or 32 in the first life when d.X is set.
  const int period = 140 - 108 * d.X * (1 - h.life);
  // The quarter-period shift makes w start at 0 on age 0. With period 140, q = 35, u = 35, and w =
  // 2 × 35 × amp / 70 − amp = 0. The value of w then moves as a triangle wave between −amp at q 0
  // and +amp at q 70.
  const int q = (age + period / 4) % period;
  const Real amplitude =
      Real(1.5372) + Real(0.4) * R(d.V) + R(h.life) * (Real(0.25) + Real(0.2) * R(d.N) + Real(0.32) * R(d.X));
  const int u = q < period / 2 ? q : period - q;
  const Real w = Real(2) * R(u) * amplitude / R(period / 2) - amplitude;
  // With all terms 0, the step is 5 frames.
  return {q, (age + period / 4) / period, w, 5 + 2 * d.E + d.N - d.X - h.life * d.V};
}

void TrackAim(const Hound& h, int age) {
  const int row = h.hull;
  const Real a = AimAngle(row, enemy.x[row] - Real(89), enemy.y[row] + Real(45) - cameraY);
  Real& aim = seaHoundState.aimAngle[h.i];
  // The aim snaps to the target for the first 50 frames, then turns at a limited rate.
  if (age < 50) aim = a;
  // Shifts aim by 2π so the difference stays within π and the turn goes the short way.
  if (a - aim > kPi) aim += kTwoPi;
  if (aim - a > kPi) aim -= kTwoPi;
  // The aim turns 0.0055 rad a frame (0.011 in the second life). Inside a dead zone of 0.006
  // (0.012) it holds still.
  const Real turn = Real(0.0055) * R(h.life + 1);
  const Real slack = Real(0.006) * R(h.life + 1);
  if (aim > a + slack) {
    aim -= turn;
  } else if (aim < a - slack) {
    aim += turn;
  }
}

void FireSweepFan(const Hound& h, int age, const Sweep& s, const DifficultyTerms& d) {
  const int row = h.hull;
  // p / 10 is 1 for the load patterns, so with d.V 0 they fire at once. Other patterns, or d.V
  // set, wait 130 + 30 × d.V frames.
  const int delay = (1 - (enemy.pattern[row] / 10) * (1 - d.V)) * (130 + 30 * d.V);
  // First life only. The fan fires every step frames of the cycle; with d.X set, only on the first
  // 5 steps.
  if (h.life != 0 || s.q % s.step != 0 || s.q / s.step >= 100 - 95 * d.X || age <= delay) return;
  const int n = 7 - 4 * d.E - 3 * d.N + 43 * d.X;
  const Real sigma = Real(1.12) * (Real(0.114) + Real(0.06) * R(d.E));
  const Real speed = Real(4.0) + Real(0.72) * R(d.V) - Real(0.4) * R(d.N) - Real(0.8) * R(d.E) + R(d.X);
  const Real aim = seaHoundState.aimAngle[h.i];
  for (int m = 0; m < n; ++m) {
    const Real angle =
        d.X != 0 ? kTwoPi * R(m) / R(n) - Real(0.012) * R(s.cycle) : aim + s.w + R(2 * m - (n - 1)) * sigma;
    FireBulletParam(enemy.x[row] - Real(89), enemy.y[row] + Real(45), Real(12), angle, speed, d.X != 0 ? 316 : 53, 0);
  }
}

void FireSideFans(const Hound& h, int age, const Sweep& s, const DifficultyTerms& d) {
  const int row = h.hull;
  // This needs the change timer above 32, so it fires in the second life only, starting 9 frames
  // after damage reopens.
  if (s.q % (s.step + d.N + 5 * d.E) != 0 || seaHoundState.secondLifeTimer[h.i] <= 32 || age >= DeadAge) return;
  const Real aim = seaHoundState.aimAngle[h.i];
  // Mirrored fans swing to either side of the aim by the same sweep offset. With all terms 0, each
  // side sends 3 bullets at 4.05, 4.43 and 4.81.
  for (int side = 1; side >= -1; side -= 2) {
    for (int g = 0; g <= d.X; ++g) {
      for (int v = 0; v <= 2 + d.V - d.E - d.N; ++v) {
        const Real angle = aim + R(side) * (s.w + Real(0.56) * R(g) - Real(0.28) * R(d.X));
        const Real speed = Real(4.05) + Real(0.38) * R(v) - Real(0.2) * R(d.N) - Real(0.4) * R(d.E) + R(d.V);
        FireBulletParam(enemy.x[row] - Real(73), enemy.y[row] + Real(15), Real(12), angle, speed, d.X != 0 ? 304 : 35,
                        0);
      }
    }
  }
}

// The row volley's Extreme scatter for the bullet filled at index b.
int Scatter(int row, int b) {
  const int side = firstPlayer == 1 ? 1 : 0;
  const int f = sceneFrame;
  int j = WrapMul(ModTrunc(TruncInt(player.y[side]), 38), ModTrunc(f, 17));
  j = WrapAdd(j, WrapMul(ModTrunc(TruncInt(enemy.x[row]), 35), ModTrunc(f, 37)));
  j = WrapAdd(j, ModTrunc(WrapMul(TruncInt(enemy.y[row]), b), 26));
  j = WrapSub(j, TruncInt(Real(-3) * player.x[side]));
  j = WrapAdd(j, ModTrunc(f, 14));
  // The result mixes the first player's position, the hull position, the bullet index and the
  // frame, and is reduced by ModTrunc modulo 100. The caller turns it into an offset of 0.02 ×
  // value − 1 rad.
  return ModTrunc(j, 100);
}

void FireRowVolley(const Hound& h, int age, const DifficultyTerms& d) {
  const int row = h.hull;
  const int timer = seaHoundState.secondLifeTimer[h.i];
  // This never fires with d.E set, and needs the change timer, so it fires in the second life
  // only.
  if (d.E != 0 || timer < 32 - 20 * d.X || age >= DeadAge) return;
  const int period = 5 * (13 + 5 * d.N - d.X) - 12 * d.V;
  const int step = 4 - d.V;
  const int q = (timer - 32) % period;
  // With all terms 0, the period is 65 and the step 4, so bursts come at q 0, 4, 8 and 12, four
  // every 65 frames.
  if (q >= step * (4 - d.N + 110 * d.X) || q % step != 0) return;
  Real& v = seaHoundState.volleyAngle[h.i];
  // The angle is taken once a period, at q 0, then FlipEnemyTargetPlayer is called; the later
  // bursts of the period reuse v.
  if (q == 0) {
    v = AimAngle(row, enemy.x[row] - Real(57), enemy.y[row] + Real(45) - cameraY);
    FlipEnemyTargetPlayer(row);
  }
  const Real omega = Real(1.1) + Real(0.3) * Sin(v);
  const Real rho = omega * (Real(0.4) + Real(0.2) * R(d.X) + Real(0.02) * R(d.V));
  const Real phi = omega * (Real(0.2) + Real(0.05) * R(d.X) + Real(0.01) * R(d.V));
  for (int r = 0; r < 3; ++r) {
    // With d.N 0, the rows carry 2, 3 + 2 × d.V and 2 bullets, and the middle row gets extra
    // speed. For example, v 0 gives omega 1.1, rows at −0.44, 0 and 0.44 rad, and bullets within a
    // row 0.44 rad apart.
    const int count = d.N != 0 ? 1 : (r == 1 ? 3 + 2 * d.V : 2);
    const Real mx = enemy.x[row] - Real(57);
    const Real my = enemy.y[row] + R(39 + 6 * r);
    const Real speed = Real(4.4) + Real(0.7) * R(d.V) + (Real(1.4) - Real(0.9) * R(d.X)) * R(r == 1 ? 1 : 0) -
                       Real(0.4) * R(d.N) - Real(1.4) * R(d.X);
    for (int n = 0; n < count; ++n) {
      const int b = FindFreeEnemyBullet();
      // When the bullet pool is full, that bullet is skipped.
      if (b < 0) continue;
      const Real angle =
          v + R(r - 1) * rho + R(2 * n - (count - 1)) * phi + R(d.X) * (Real(0.02) * R(Scatter(row, b)) - Real(1));
      PlaceBullet(b, mx + Real(7) * Cos(angle), my + Real(7) * Sin(angle), angle, speed, d.X != 0 ? 306 : 116);
      enemyBullet.param[b] = 0;
    }
  }
}

// ---- The second life's start and the sinking ----

constexpr CountedExplosion kChange[8] = {
    {1, 0, 1, Real(-130), Real(50), PiTimes(0.9), Real(0), 0},
    {2, 3, 0, Real(-60), Real(0), PiTimes(-0.6), Real(0.5), 0},
    {3, 0, 0, Real(-10), Real(100), PiTimes(0.8), Real(0.5), 1},
    {5, 2, 0, Real(10), Real(-30), PiTimes(-0.7), Real(0.7), 0},
    {6, 0, 0, Real(0), Real(-60), PiTimes(-0.4), Real(0.4), 0},
    {7, 4, 0, Real(120), Real(-20), PiTimes(-0.8), Real(0.6), 0},
    {8, 0, 0, Real(-80), Real(20), PiTimes(-0.7), Real(0.4), 0},
    {9, 2, 0, Real(20), Real(50), PiTimes(-0.1), Real(0.7), 1},
};

void RunChange(const Hound& h) {
  int& timer = seaHoundState.secondLifeTimer[h.i];
  // Lock-on restarts for the second life.
  if (timer == 1) enemy.lockOnTarget[h.hull] = -1;
  if (timer <= 0) return;
  const Real bx = cameraX + enemy.x[h.hull] - Real(93);
  for (const CountedExplosion& e : kChange) {
    if (timer != e.age) continue;
    SpawnExplosionCounted(bx + e.dx, enemy.y[h.hull] + e.dy, e.kind, e.count, e.angle, e.speed, CreditedSide(h.hull),
                          e.noByproducts);
  }
  if (timer == 9) PlayEnemySound(Sound11);
  // The timer keeps counting for the rest of the second life; the side fans and row volley read
  // it.
  timer += 1;
}

constexpr CountedExplosion kSinking[] = {
    {46, 0, 0, Real(-60), Real(-40), PiTimes(0.7), Real(1.8), 0},
    {48, 2, 0, Real(120), Real(90), PiTimes(-0.22), Real(2.0), 0},
    {49, 1, 0, Real(80), Real(-40), PiTimes(-0.3), Real(0.7), 0},
    {50, 0, 0, Real(-120), Real(80), PiTimes(0.7), Real(2.0), 0},
    {50, 1, 0, Real(90), Real(50), PiTimes(0.4), Real(1.0), 0},
    {52, 3, 0, Real(110), Real(-10), PiTimes(0.2), Real(2.7), 0},
    {52, 3, 0, Real(-50), Real(80), PiTimes(0.8), Real(1.0), 0},
    {53, 1, 0, Real(139), Real(-10), PiTimes(0.3), Real(2.2), 0},
    {53, 0, 0, Real(-35), Real(108), PiTimes(0.46), Real(1.1), 0},
    {54, 4, 0, Real(80), Real(0), PiTimes(0.4), Real(2.0), 0},
    {54, 0, 0, Real(-77), Real(-60), PiTimes(-0.64), Real(0), 1},
    {54, 0, 0, Real(167), Real(20), PiTimes(0.3), Real(0.7), 0},
    {55, 3, 0, Real(-30), Real(77), PiTimes(-0.4), Real(1.7), 0},
    {55, 0, 0, Real(-27), Real(-100), PiTimes(0.78), Real(0.4), 0},
    {56, 8, 0, Real(-30), Real(-88), PiTimes(-0.54), Real(2.0), 0},
    {56, 5, 0, Real(110), Real(0), PiTimes(0.4), Real(2.0), 0},
    {56, 1, 0, Real(-150), Real(95), PiTimes(0.7), Real(0.5), 0},
    {57, 1, 0, Real(-110), Real(68), PiTimes(-0.3), Real(1.3), 0},
    {57, 1, 0, Real(130), Real(-50), PiTimes(0.4), Real(1.0), 0},
    {57, 0, 0, Real(-180), Real(-65), PiTimes(-0.76), Real(1.0), 0},
    {57, 0, 0, Real(-50), Real(138), PiTimes(-0.65), Real(1.1), 0},
    {58, 0, 0, Real(61), Real(26), PiTimes(0.16), Real(0.6), 0},
    {58, 0, 0, Real(117), Real(-50), PiTimes(-0.1), Real(0.7), 0},
    {59, 3, 0, Real(41), Real(56), PiTimes(0.16), Real(0.6), 1},
    {61, 1, 0, Real(0), Real(0), PiTimes(-0.4), Real(1.0), 0},
    {62, 3, 0, Real(-50), Real(80), PiTimes(0.8), Real(1.0), 0},
    {63, 0, 0, Real(-77), Real(-60), PiTimes(-0.64), Real(0), 1},
    {63, 0, 0, Real(-50), Real(138), PiTimes(-0.65), Real(1.1), 0},
    {64, 1, 0, Real(90), Real(50), PiTimes(0.4), Real(1.0), 0},
    {64, 0, 1, Real(167), Real(20), PiTimes(0.3), Real(0.7), 0},
    {65, 3, 0, Real(41), Real(56), PiTimes(0.16), Real(0.6), 1},
    {66, 8, 0, Real(-30), Real(-88), PiTimes(-0.54), Real(2.0), 1},
    {66, 1, 0, Real(10), Real(35), PiTimes(0.7), Real(0.5), 0},
    {67, 0, 0, Real(-180), Real(-65), PiTimes(-0.76), Real(1.0), 1},
};

void RunSinking(const Hound& h) {
  const int row = h.hull;
  // RunSinking runs only after the age has passed DeadAge, so t starts at 1.
  const int t = enemy.age[row] - DeadAge;
  Real& y = enemy.y[row];
  // The hull sinks with growing speed, at 0.04 × t a frame, reduced to 0.02 × t before t 52.
  y += Real(0.04) * R(t);
  if (t < 52) y -= Real(0.02) * R(t);
  enemy.speed[row] *= Real(0.9);
  if (t == 1) PlayEnemySound(Sound10);
  if (t % 6 == 0 && 6 <= t && t <= 30) PlayEnemySound(Sound14);
  const int owner = CreditedSide(row);
  const Real x = cameraX + enemy.x[row];
  const int f = sceneFrame;
  if (t % 8 == 0 && 8 <= t && t <= 40) {
    // From t 8 to 40, every 8 frames, a blast lands inside a 300 by 120 area. Its place is derived
    // from the frame and scoreSeed.
    const int dx = ModTrunc(ModTrunc(f, 636) * 23 + ModTrunc(scoreSeed, 7554), 300);
    const int dy = ModTrunc(ModTrunc(f, 336) * 134 + ModTrunc(scoreSeed, 3178), 120);
    Blast(x - Real(150) + R(dx), y - Real(70) + R(dy), 3, 0, PiTimes(-0.38), Real(2.8), owner);
  }
  if (t == 4 || t == 16 || t == 28) {
    const int mix = ModTrunc(scoreSeed, 468) + ModTrunc(f, 256) * 643;
    Blast(x - Real(150) + R(ModTrunc(mix, 300)), y - Real(70) + R(ModTrunc(mix, 120)), 2, 0, PiTimes(-0.44), Real(3.0),
          owner, 1);
  }
  for (const CountedExplosion& e : kSinking) {
    if (t != e.age) continue;
    Blast(x + e.dx, y + e.dy, e.kind, e.count, e.angle, e.speed, owner, e.noByproducts);
  }
  if (t == 46) PlayEnemySound(Sound9);
  if (t == 53) {
    PlayEnemySound(Sound16);
    heavyShakeTimer = 30;
    whiteOverlayTimer = 30;
  }
  // From t 67, the hull frees its row only once the load is gone. For patterns without a load,
  // Spawn left the load dead from the start.
  if (t >= 67 && enemy.alive[h.load] == 0) {
    enemy.alive[row] = 0;
    enemy.age[row] = 0;
  }
}

// ---- The instance ----

void RunSeaHound(int n) {
  Hound h = Of(n);
  const int row = h.hull;
  const DifficultyTerms d = SecondGenerationTerms();
  if (enemy.age[row] == 0) Spawn(h);
  // Spawn resets the change timer, so life is read again after it.
  h.life = seaHoundState.secondLifeTimer[n] > 0 ? 1 : 0;
  int age = enemy.age[row];
  const Real x = enemy.x[row];
  const Real sy = enemy.y[row] - cameraY;
  // The hull is a lock target from age 70 while inside the screen bounds. The right edge narrows
  // by 58 px in the second life.
  if (age >= 70 && age < DeadAge && Real(-70) <= x && x <= R(698 - 58 * h.life) && sy <= Real(510)) {
    TakeLockOnTarget(row, 280 + 100 * h.life);
  }
  if (age >= 45 && age < DeadAge) {
    // The lock point moves from (x − 59, y + 22) in the first life to the hull position itself in
    // the second.
    RefreshLockPoint(row, x - Real(59) + R(59 * h.life), enemy.y[row] + R(22 - 22 * h.life) - cameraY);
  }
  Fly(h, age);
  const int dx = TruncInt(enemy.x[row]);
  const int dy = TruncInt(enemy.y[row]) - TruncInt(cameraY);
  // The load is tested and drawn before the hull, so the hull is drawn over the cables.
  if (CarriesLoad(enemy.pattern[row])) RunLoad(h, dx, dy, d);
  TestHull(h, age);
  // TestHull may have started the second life or the sinking, so life and age are read again.
  h.life = seaHoundState.secondLifeTimer[n] > 0 ? 1 : 0;
  age = enemy.age[row];
  // The hull stops being drawn at 66 frames into the sinking.
  if (age < 20066) {
    DrawHull(h, dx, dy, age);
    DrawLights(h, age);
  }
  TrackAim(h, age);
  const Sweep s = SweepOf(h, age, d);
  FireSweepFan(h, age, s, d);
  FireSideFans(h, age, s, d);
  FireRowVolley(h, age, d);
  // The age stops advancing once the row is freed.
  if (enemy.alive[row] > 0) AdvanceAge(row);
  RunChange(h);
  if (enemy.age[row] > DeadAge) RunSinking(h);
  if (enemy.age[row] < DeadAge) {
    // A hull leaving past x 977 before its second death frees its row.
    if (enemy.x[row] > Real(977)) {
      enemy.alive[row] = 0;
      enemy.age[row] = 0;
    }
    const Real nx = enemy.x[row];
    if (nx < Real(-70) || nx > R(698 - 58 * h.life) || enemy.y[row] - cameraY > Real(510)) {
      ReleaseLockOnTarget(row);
      enemy.lockOnTarget[row] = -1;
    }
  }
  SettleFreeRow(row);
}

}  // namespace

void UpdateSeaHound() { WalkRows(SeaHoundFirstRow, SeaHoundCount, 1, AnyAlive, RunSeaHound, seaHoundActive); }
