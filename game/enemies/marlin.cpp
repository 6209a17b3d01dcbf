// The Marlin: a large craft of stages 2 and 3 in rows 95 to 98 with a turning
// gun turret. It crosses the field on one of five routes, or flies in as one
// of a four-craft formation steered by the stage frame that waits untouchable
// until frame 9566 and then rocks on the spot while it fires. x is a screen x,
// y a world y.
#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"

namespace {

constexpr int MarlinSpriteSlot = 101;
constexpr int MarlinFlashSlot = 102;
constexpr int MarlinLockSize = 310;
constexpr int MarlinHitPoints = 1700;
constexpr int MarlinScore = 680;
// Patterns from 10 up fly in formation; RunMarlin holds them until HoldUntilFrame.
constexpr int FormationPattern = 10;  // patterns from here fly in formation
constexpr int HoldUntilFrame = 9566;
// Destroy sets the age to this; RunDying matches kDying ages and FreeAge exactly against the age
// that follows.
constexpr int DeathAge = SecondLifeAge;
constexpr int FreeAge = 10005;

// The burning explosions after the destruction, at (x + cameraX + dx, y + oy + dy).
const ScriptedExplosion kDying[] = {
    {10001, 1, Real(-60), Real(-60), PiTimes(-0.8), Real(1.7), 0},
    {10002, 0, Real(57), Real(20), PiTimes(0.3), Real(0.9), 0},
    {10002, 2, Real(0), Real(-90), PiTimes(-0.7), Real(0.7), 0},
    {10003, 0, Real(-30), Real(50), PiTimes(0.8), Real(0.5), 0},
    {10004, 3, Real(103), Real(-80), PiTimes(-0.8), Real(0.6), 0},
    {10005, 0, Real(-20), Real(-40), PiTimes(-0.7), Real(0.4), 0},
};

// What one instance's step carries from part to part within a frame.
struct Frame {
  int i;         // instance
  int slot;      // row
  bool hold;     // untouchable, unlocked and silent
  Real ox, oy;   // rocking offsets
};

// ---- Route ----

// Patterns 0 and 2: in from the top, a turn, out to the right.
void TopRoute(int slot, int t) {
  // Pattern 0 gives q=0 and pattern 2 gives q=1: start x 450 or 150, and turn about 1.37 or 0.57.
  const int q = enemy.pattern[slot] / 2;
  const Real turn = kHalfPi - (Real(0.2) + Real(0.8) * Real(q));
  if (t == 0) {
    enemy.x[slot] = Real(450 - 300 * q);
    enemy.y[slot] = -124;
    enemy.heading[slot] = turn;
    enemy.speed[slot] = Real(1.5) + Real(0.1) * Real(q);
  }
  // Over these 40 frames q=0 loses 40*0.03=1.2 of speed (1.5 down to 0.3) and half its starting
  // heading.
  if (160 + 100 * q <= t && t < 200 + 100 * q) {
    enemy.speed[slot] = enemy.speed[slot] - (Real(1.2) + Real(0.1) * Real(q)) * Real(0.025);
    enemy.heading[slot] = enemy.heading[slot] - turn * Real(0.0125);
  }
  // For 60 frames the speed gains 2.4 while the heading shrinks by a tenth each frame toward 0.
  if (480 <= t && t < 540) {
    enemy.speed[slot] = enemy.speed[slot] + Real(0.04);
    enemy.heading[slot] = enemy.heading[slot] * Real(0.9);
  }
}

// Patterns 1 and 3: the mirror from the bottom.
void BottomRoute(int slot, int t) {
  // Pattern 1 gives q=0 and pattern 3 gives q=1; the heading starts as the negative of TopRoute's.
  const int q = (enemy.pattern[slot] - 1) / 2;
  const Real turn = kHalfPi - (Real(0.2) + Real(0.8) * Real(q));
  if (t == 0) {
    enemy.x[slot] = Real(470 - 320 * q);
    enemy.y[slot] = 684;
    enemy.heading[slot] = (Real(0.2) + Real(0.8) * Real(q)) - kHalfPi;
    enemy.speed[slot] = Real(1.5) + Real(0.1) * Real(q);
  }
  if (170 + 90 * q <= t && t < 210 + 90 * q) {
    enemy.speed[slot] = enemy.speed[slot] - (Real(1.2) + Real(0.1) * Real(q)) * Real(0.025);
    enemy.heading[slot] = enemy.heading[slot] + turn * Real(0.0125);
  }
  if (440 <= t && t < 500) {
    enemy.speed[slot] = enemy.speed[slot] + Real(0.04);
    enemy.heading[slot] = enemy.heading[slot] * Real(0.9);
  }
}

// Pattern 4: up from the bottom, a stop, out to the right.
void SlowRoute(int slot, int t) {
  if (t == 0) {
    enemy.x[slot] = 450;
    enemy.y[slot] = 684;
    enemy.heading[slot] = Real(-1.3707963267948966);
    enemy.speed[slot] = Real(1.4);
  }
  // Speed 1.4 loses 1.2 over 40 frames, down to 0.2, then gains 2.2 over the next 60.
  if (260 <= t && t < 300) enemy.speed[slot] = enemy.speed[slot] - Real(0.03);
  if (480 <= t && t < 540) {
    enemy.speed[slot] = enemy.speed[slot] + Real(0.03666666666666667);
    enemy.heading[slot] = enemy.heading[slot] * Real(0.9);
  }
}

// The formation: steered by the stage frame; the even craft of a pair backs
// off to its line when its partner is gone; rocking once in place.
void FormationRoute(Frame& f, int t) {
  const int slot = f.slot;
  // k is the pair index. The odd craft of a pair starts 414 px further left: for k=0, x -726 and
  // -1140.
  const int k = f.i / 2;
  const int sf = sceneFrame;
  if (t == 0) {
    enemy.x[slot] = Real(118 * k - 414 * (f.i % 2) - 726);
    enemy.y[slot] = Real(110 * k - 18);
    enemy.heading[slot] = 0;
    enemy.speed[slot] = Real(8.0);
  }
  // Between frames 9341 and 9379 the craft sinks by an amount that shrinks to zero.
  if (9340 < sf && sf < 9380) enemy.y[slot] = enemy.y[slot] + Real(9380 - sf) * Real(0.08);
  if (9460 < sf && sf < 9480) enemy.y[slot] = enemy.y[slot] - Real(1.2);
  // Over 120 frames the speed of 8 falls by 8, so the craft stops at about frame 9470.
  if (9350 <= sf && sf < 9470) enemy.speed[slot] = enemy.speed[slot] - Real(0.06666666666666667);
  Real v = 0;
  // v ramps from 0 to 1.2 over 30 frames, holds, then falls back to 0 at frame 9600; pairs further
  // down drift faster in x and less in y.
  if (9460 <= sf && sf < 9490) v = Real(sf - 9460) * Real(0.04);
  if (9490 <= sf && sf < 9560) v = Real(1.2);
  if (9560 <= sf && sf < 9600) v = Real(9600 - sf) * Real(0.03);
  enemy.x[slot] = enemy.x[slot] + (Real(2) + Real(0.4) * Real(k)) * v;
  enemy.y[slot] = enemy.y[slot] + (Real(0.27) - Real(0.09) * Real(k)) * v;
  // The odd partner sits in the next row. Once it is gone, the even craft slows to at most -2
  // while right of its line and speeds back toward 0 when left of it.
  if (f.i % 2 == 0 && enemy.alive[MarlinFirstRow + f.i + 1] <= 0) {
    const Real line = Real(500 + 140 * k);
    if (enemy.x[slot] > line && enemy.speed[slot] > Real(-2)) {
      enemy.speed[slot] = enemy.speed[slot] - Real(0.08);
    } else if (enemy.x[slot] <= line && enemy.speed[slot] < Real(0)) {
      enemy.speed[slot] = enemy.speed[slot] + Real(0.04);
    }
  }
  // Each pair starts rocking 20 frames after the one before it.
  if (sf >= 9580 + 20 * k) {
    const int u = sf - (9580 + 20 * k);
    f.ox = Real(10) * Sin(Real(0.02) * Real(u));
    f.oy = Real(3) * Sin(Real(0.04) * Real(u));
  }
}

// Patterns 5 to 9 get no route steering and keep their heading and speed.
void Route(Frame& f, int t) {
  const int p = enemy.pattern[f.slot];
  if (p == 0 || p == 2) TopRoute(f.slot, t);
  if (p == 1 || p == 3) BottomRoute(f.slot, t);
  if (p == 4) SlowRoute(f.slot, t);
  if (p >= FormationPattern) FormationRoute(f, t);
}

// ---- Hits and death ----

void Destroy(const Frame& f) {
  const int slot = f.slot;
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  const Real sy = y + f.oy - cameraY;
  DestroyRowAt(slot,
               {2, 11, {x - Real(230), sy - Real(115), x + Real(180), sy + Real(115)}, MarlinScore, x + Real(8),
                y - Real(15) + f.oy},
               DeathAge, 0);
  const int owner = CreditedSide(slot);
  const Real Y = y + f.oy;
  SpawnExplosionCounted(x + cameraX + Real(80), Y + Real(20), 0, 1, Real(-1.0995574287564276), Real(2.5), owner, 0);
  SpawnExplosionCounted(x + cameraX - Real(130), Y + Real(20), 2, 1, PiTimes(0.8), Real(1.0), owner, 0);
  SpawnExplosionCounted(x + cameraX + Real(10), Y - Real(20), 1, 1, PiTimes(-0.64), Real(2.0), owner, 0);
}

void TestHits(const Frame& f) {
  const int slot = f.slot;
  const int age = enemy.age[slot];
  const Real x = enemy.x[slot];
  const Real sy = enemy.y[slot] + f.oy - cameraY;
  // The shot boxes count only after age 59 and bombs after age 39; destruction waits until age 49
  // has passed.
  const bool window = age > 59;
  TestShotBox(slot, x - Real(180), sy - Real(42), x + Real(180), sy + Real(16), window);
  TestShotBox(slot, x - Real(140), sy - Real(110), x + Real(26), sy + Real(54), window);
  TestShotBox(slot, x - Real(44), sy + Real(5), x + Real(130), sy + Real(85), window);
  TestContactBox(x - Real(127), sy - Real(46), x - Real(10), sy + Real(36), slot);
  TestContactBox(x - Real(23), sy - Real(15), x + Real(113), sy + Real(59), slot);
  TestBombs(slot, x, enemy.y[slot], age > 39);
  CountDownFlash(slot);
  if (enemy.hitPoints[slot] < 1 && age > 49) Destroy(f);
}

// ---- Drawing ----

void Draw(const Frame& f) {
  const int slot = f.slot;
  const int age = enemy.age[slot];
  const int bx = TruncInt(enemy.x[slot]) + TruncInt(f.ox);
  const int by = TruncInt(enemy.y[slot]) - TruncInt(cameraY) + TruncInt(f.oy);
  const KitImageHandle image = FlashImage(stageSpriteImages[MarlinSpriteSlot], stageSpriteImages[MarlinFlashSlot],
                                          enemy.flashTimer[slot]);
  const int flash = enemy.flashTimer[slot] % 2;
  DrawSpriteRectFlash(bx - 172, by - 77, image, flash, 0, 0, 345, 154);
  int pose = 3;
  // Ages 116 to 127 step through poses 0 to 2, four frames each; later ages show pose 3.
  if (age < 116) pose = 0;
  else if (age < 128) pose = (age - 116) / 4;
  DrawSpriteRectFlash(bx - 95, by + 10, image, flash, 346 + 28 * pose, 1, 373 + 28 * pose, 12);
  // Two independently animated cells, each cycling through values 2 to 8 of a grid three cells
  // wide.
  const int cells[2] = {playFrame % 7 + 2, (playFrame + 3) % 7 + 2};
  const int at[2][2] = {{-156, -124}, {-57, -34}};
  for (int w = 0; w < 2; ++w) {
    const int col = cells[w] % 3;
    const int row = cells[w] / 3;
    DrawSpriteRectFlash(bx + at[w][0], by + at[w][1], image, flash, 209 * col, 56 + 98 * row, 209 * col + 209,
                        154 + 98 * row);
  }
}

void RunDying(const Frame& f) {
  const int slot = f.slot;
  const int age = enemy.age[slot];
  const Real X = enemy.x[slot] + cameraX;
  const Real Y = enemy.y[slot] + f.oy;
  for (const ScriptedExplosion& e : kDying) {
    if (e.age == age) SpawnExplosionCounted(X + e.dx, Y + e.dy, e.kind, 0, e.angle, e.speed, CreditedSide(slot), 0);
  }
  if (age == FreeAge) enemy.alive[slot] = 0;
}

// ---- Gun and fire ----

void AimAndFire(Frame& f, const DifficultyTerms& T) {
  const int slot = f.slot;
  const int i = f.i;
  const int age = enemy.age[slot];
  const bool formation = enemy.pattern[slot] >= FormationPattern;
  // With all terms 0 the cycle is 120 frames, or 180 in formation.
  int Lc = 30 * (4 + T.N + 2 * T.E) - 20 * T.V;
  if (formation) {
    Lc = 60 * (3 - T.V) + 80 * T.N;
    if (T.E > 0) f.hold = true;
  }
  // p is 0 at age 130 and every Lc frames after it.
  int p = (age - 130 + Lc) % Lc;
  // With T.X the cycle is replaced by a 200-frame one whose offset depends on the stage and the
  // instance.
  if (T.X > 0) p = (30 * (9 - (stageNumber - 2) * i) + age) % 200;
  if (p == 0 && playerCount >= 2) enemy.targetPlayer[slot] = 1 - enemy.targetPlayer[slot];
  const Real ox = enemy.x[slot] - Real(89) + f.ox;
  const Real oy = enemy.y[slot] + Real(12) + f.oy;
  Real& gun = marlinGunAngle[i];
  // At p=0 the gun snaps to the target; between snaps it turns at most 0.01 per frame.
  if (p == 0) gun = AimAngle(slot, ox, oy - cameraY);
  if (T.X == 0) {
    const Real a = AimAngle(slot, ox, oy - cameraY);
    gun = WrapUpThenDown(gun, a);
    gun = StepToward(gun, a, Real(0.01));
  }
  // With all terms 0, volleys fire at p 0, 5, 10 and 15 from age 130, unless held or past
  // SecondLifeAge.
  if (T.X == 0 && age >= 130 && p % 5 == 0 && p < 5 * (4 + 2 * T.V - T.E - T.N) && age < SecondLifeAge && !f.hold) {
    // With all terms 0, stage 2 fires 3 shots and stage 3 fires 5.
    const int n = 3 + 2 * ((1 - T.E - T.N) * (stageNumber / 3) - T.E);
    // With all terms 0 and n=3 the spread is 6*0.225/4, about 0.34.
    const Real s = Real(6) * (Real(0.225) - Real(0.075) * Real(T.V) + Real(0.06) * Real(T.N)) / Real(n + 1);
    const Real speed = Real(3.7) + Real(0.15) * Real(stageNumber / 3) + Real(0.2) * Real(T.V);
    for (int m = 0; m < n; ++m) FireBullet(ox, oy, Real(7), FanAngle(gun, n, m, s), speed, 7);
  }
  // The T.X stream fires every 4 phases below 170, starting later for higher instances on stage 3.
  if (age >= 30 * (stageNumber - 2) * i + 130 && p % 4 == 0 && p < 170 && age < SecondLifeAge && T.X > 0 && !f.hold) {
    const int b = FireBullet(ox, oy, Real(10), gun, Real(7.0), 304);
    if (b >= 0) enemyBullet.param[b] = enemy.targetPlayer[slot];
  }
}

void RunMarlin(int i) {
  const int slot = BeginRow(MarlinFirstRow, i);
  const DifficultyTerms T = SecondGenerationTerms();
  Frame f{i, slot, false, Real(0), Real(0)};

  if (enemy.age[slot] == 0) {
    enemy.hitPoints[slot] = MarlinHitPoints;
    enemy.flashTimer[slot] = 0;
    enemySpawnCount += 1;
    enemy.targetPlayer[slot] = SideFromHash(playFrame % 37 + scoreSeed % 38 + i);
  }
  // A held formation craft has its age capped at 115, so it never reaches age 130 and cannot fire;
  // hits are skipped as well.
  if (sceneFrame < HoldUntilFrame && enemy.pattern[slot] > 9) {
    f.hold = true;
    if (enemy.age[slot] > 116) enemy.age[slot] = 115;
  }
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  // The lock needs age 50, live hit points, and the craft inside x<665 and 10<y<550.
  if (enemy.age[slot] >= 50 && enemy.hitPoints[slot] > 0 && x < Real(665) && Real(10) < y && y < Real(550) &&
      !f.hold) {
    TakeLockOnTarget(slot, MarlinLockSize);
  }
  Route(f, enemy.age[slot]);
  MoveByHeading(slot);
  if (enemy.age[slot] >= 50) {
    RefreshLockPoint(slot, enemy.x[slot] - Real(3) + f.ox, enemy.y[slot] + f.oy + Real(1) - cameraY);
  }
  if (enemy.hitPoints[slot] > 0 && !f.hold) TestHits(f);
  Draw(f);
  RunDying(f);
  // Runs after the drawing on every frame, dying included; the fire tests themselves stop at
  // SecondLifeAge.
  AimAndFire(f, T);

  if (enemy.alive[slot] > 0) {
    AdvanceAge(slot);
    if (enemy.x[slot] >= Real(665) || enemy.y[slot] <= Real(10) || enemy.y[slot] >= Real(550)) ReleaseTarget(slot);
    const int p = enemy.pattern[slot];
    // A route craft is dropped past x 812, a formation craft above y -280.
    if ((enemy.x[slot] > Real(812) && p < FormationPattern) || (enemy.y[slot] < Real(-280) && p >= FormationPattern)) {
      DropRow(slot);
    }
  }
  SettleFreeRow(slot);
}

}  // namespace

void UpdateMarlin(int first, int last) {
  liveCount = 0;
  if (first < 0) first = 0;
  if (last > MarlinCount) last = MarlinCount;
  for (int i = first; i < last; ++i) {
    BeginRow(MarlinFirstRow, i);
    if (enemy.alive[MarlinFirstRow + i] > 0) RunMarlin(i);
  }
  // Records last after the loop whether or not the range ended there.
  instanceIndex = last;
  // marlinActive is cleared only when every Marlin row is dead, not just the updated range.
  for (int i = 0; i < MarlinCount; ++i) {
    if (enemy.alive[MarlinFirstRow + i] != 0) return;
  }
  marlinActive = 0;
}
