// The Bustard: a stage-5 aircraft in rows 92 to 99 that comes in from the
// right edge, glides, makes two short dashes, then turns toward the left edge
// and leaves at speed. It rams ships from its first frame wherever it is,
// fires aimed streams from two guns (four from Hard on) once every 85
// frames, and twin fans in its first three fan cycles; the fans' aim is kept
// per instance from one Bustard to the next. Shot down, it vanishes at once
// and three more explosions follow, credited to whoever made the latest kill
// of the frame. x is a screen x, y a world y.
#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/core/state_digest.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/stage_state.h"
#include "game/stages/stage5/stage5_parts.h"

Real bustardFanAngle[BustardCount];
int bustardActive;

void ClearBustardState() {
  for (Real& a : bustardFanAngle) a = Real(0);
  bustardActive = 0;
}

void HashBustardState(StateDigest& d) { d.Add(bustardFanAngle, bustardActive); }

void StartBustard(int row, int pattern, Real x, Real y) {
  if (row < BustardFirstRow || row >= BustardFirstRow + BustardCount) return;
  enemy.alive[row] = 1;
  enemy.age[row] = 0;
  enemy.lockOnTarget[row] = -1;
  enemy.pattern[row] = pattern;
  enemy.x[row] = x;
  enemy.y[row] = y;
  bustardActive = 1;
}

namespace {

constexpr int BustardSprite = 188;  // Bustard.png, its flash image in 189
constexpr int DeathSound = 10;      // expl5.ogg
constexpr int HitPoints = 1400;
constexpr int LockSize = 330;
constexpr int LockAge = 16;      // locked and killed only above this age
constexpr int ShotAge = 17;      // shot damage from here, while x < 670
constexpr int BombAge = 21;      // bomb damage from here, while x < 700
constexpr int WreckAge = 10000;  // destroyed: no longer drawn
constexpr int Score = 620;

inline Real R(int v) { return Real(v); }

// ---- Flight ----

// A dash: from its start the heading is set and the speed rises by gain/14
// a frame for 14 frames; from its braking age it falls back as fast.
struct Dash {
  int start, brake;
  Real heading, gain;
};

void RunDash(int slot, int age, const Dash& d) {
  if (d.start <= age && age < d.start + 14) {
    enemy.heading[slot] = d.heading;
    enemy.speed[slot] += d.gain / Real(14);
  }
  if (d.brake <= age && age < d.brake + 14) enemy.speed[slot] -= d.gain / Real(14);
}

// Patterns 0 to 3: dashes k = h and h + 1 from ages 131 and 216.
Dash LowDash(int k, int h, int start, Real mirror) {
  const Real heading = (R(k % 2) * Real(0.23) + Real(1.38) - R(k / 2) * Real(3.44)) * mirror;
  const Real gain = Real(3.5) - Real(0.2) * R(k / 2);
  return {start, start + 34 - 14 * h * ((3 - k) / 2), heading, gain};
}

// Patterns 4 to 7: dashes k = 1 and 2, each from 24 frames before its braking age.
Dash HighDash(int k, int brake, Real mirror) {
  const Real heading = (Real(1.8) - R(k % 2) * Real(3.42) - R(k / 2) * Real(2.8)) * mirror;
  return {brake - 24, brake, heading, Real(3.5) - Real(0.2) * R(k / 2)};
}

void Fly(int slot, int age) {
  const int p = enemy.pattern[slot];
  const int e = p % 2;
  const Real mirror = R(1 - 2 * e);
  const bool low = p < 4;
  Real& speed = enemy.speed[slot];
  if (age == 0) {
    speed = Real(3.8);
    enemy.heading[slot] = mirror * (low ? Real(2.541592653589793) : Real(2.8415926535897933));
  }
  if (60 <= age && age < 95) speed -= Real(0.1);
  if (low) {
    const int h = p / 2;
    RunDash(slot, age, LowDash(h, h, 131, mirror));
    RunDash(slot, age, LowDash(h + 1, h, 216, mirror));
  } else {
    RunDash(slot, age, HighDash(1, 155, mirror));
    RunDash(slot, age, HighDash(2, 240, mirror));
  }
  if (age == 301) enemy.heading[slot] = Real(0.24) * R(e) - Real(3.25);
  if (301 <= age && age < 361) speed += Real(0.15);
  if (331 <= age && age < 396) enemy.heading[slot] += Real(0.00425);
  if (enemy.x[slot] < Real(100) && speed < Real(2.5)) speed += Real(0.018);
  MoveByHeading(slot);
}

// ---- Hits and destruction ----

void Destroy(int slot) {
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  const Real sy = y - cameraY;
  const Destruction d = {1, DeathSound, {x - Real(110), sy - Real(65), x + Real(110), sy + Real(95)}, Score, x, y};
  DestroyRow(slot, d);
  enemy.age[slot] = WreckAge;
  SpawnExplosionCounted(cameraX + x - Real(10), y + Real(20), 1, 1, Real(-0.4), Real(0.1), killer, 0);
  SpawnExplosionCounted(cameraX + x + Real(23), y + Real(44), 0, 1, PiTimes(0.4), Real(0.4), killer, 0);
}

void TestHits(int slot, int age) {
  if (enemy.hitPoints[slot] <= 0) return;
  const Real x = enemy.x[slot];
  const Real sy = enemy.y[slot] - cameraY;
  const bool shots = age >= ShotAge && x < Real(670);
  TestShotBox(slot, x - Real(105), sy - Real(40), x + Real(115), sy + Real(60), shots);
  TestShotBox(slot, x - Real(135), sy + Real(7), x + Real(95), sy + Real(75), shots);
  TestShotBox(slot, x - Real(53), sy - Real(86), x + Real(49), sy + Real(95), shots);
  TestContactBox(x - Real(86), sy - Real(30), x + Real(95), sy + Real(54), slot);
  TestContactBox(x - Real(42), sy - Real(59), x + Real(34), sy + Real(65), slot);
  TestBombs(slot, x, enemy.y[slot], age >= BombAge && x < Real(700));
  CountDownFlash(slot);
  if (age > LockAge && enemy.hitPoints[slot] < 1) Destroy(slot);
}

void Draw(int slot, int age) {
  const int a = age % 5;
  const int flash = enemy.flashTimer[slot] % 2 != 0 ? 1 : 0;
  const KitImageHandle image = stageSpriteImages[FlashImage(BustardSprite, BustardSprite + 1, enemy.flashTimer[slot])];
  DrawSpriteRectFlash(TruncInt(enemy.x[slot] - Real(110)), TruncInt(enemy.y[slot] - Real(74) - R(TruncInt(cameraY))),
                      image, flash, 0, 149 * a, 221, 149 * a + 149);
}

// ---- Weapons ----

// The aimed streams: guns 0 and 1 (and 2 and 3 from Hard on) on phases g of
// an 85-frame cycle; on Extreme each shot is a line of 33 bullets.
void FireGuns(int slot, int age, const DifficultyTerms& d) {
  if (age < 30 || enemy.x[slot] <= Real(290) || age >= WreckAge) return;
  const int g = (age + 140) % 85;
  if (g % 3 != 0) return;
  static constexpr int kGunX[4] = {-67, -24, -78, -7};
  static constexpr int kGunY[4] = {28, 53, 17, 63};
  const int shots = 4 - 3 * d.X - d.E;
  const int side = AimSide(slot);
  for (int u = 0; u < 2 * (2 - d.E - d.N); ++u) {
    const int w = (1 - d.X) * (shots + 1) * (u / 2);
    if (g < 3 * w || g >= 3 * (w + shots)) continue;
    const Real px = enemy.x[slot] + R(kGunX[u]);
    const Real py = enemy.y[slot] + R(kGunY[u]);
    const Real turn =
        R(1 - 2 * (u % 2)) * (Real(0.004) * R(g) + (Real(0.12) + Real(0.01) * R(d.V) - Real(0.1) * R(d.X)) * R(u / 2));
    const Real angle = AngleToSide(side, px, py - cameraY) + turn;
    for (int n = 0; n <= 32 * d.X; ++n) {
      const Real speed = Real(5.8) + Real(0.38) * R(d.V) + (Real(0.48) * R(n) - Real(5)) * R(d.X) -
                         Real(0.75) * R(u / 2) - Real(0.3) * R(d.N) - Real(0.5) * R(d.E);
      FireBulletParam(px, py, Real(6), angle, speed, d.X != 0 ? 367 : 131, n);
    }
  }
}

// The twin fans of the first three fan cycles, aimed at each cycle's first
// volley; a skipped first volley leaves the angle of before.
void FireFans(int slot, int age, const DifficultyTerms& d) {
  const int f = (age + 97) % 85;
  const int step = 2 + d.X;
  const int volleys = 2 * (2 - d.X) - d.E - d.N;
  const Real sy = enemy.y[slot] - cameraY;
  if (age < 73 || (age - 73) / 85 >= 3 || f >= step * volleys || f % step != 0) return;
  if (enemy.x[slot] <= Real(280) || !(Real(0) < sy && sy < Real(480)) || age >= WreckAge) return;
  Real& phi = bustardFanAngle[slot - BustardFirstRow];
  if (f == 0) {
    phi = AimAngle(slot, enemy.x[slot] - Real(9), enemy.y[slot] + Real(2) - cameraY);
    if (phi < Real(0)) phi += kTwoPi;
    FlipEnemyTargetPlayer(slot);
  }
  const int size = 3 + d.V + 10 * d.X;
  const Real spacing = Real(0.045) + Real(0.02) * R(d.X);
  const Real speed = Real(4.9) + Real(0.4) * R(d.V) - Real(0.3) * R(d.N) - Real(0.5) * R(d.E) - Real(0.9) * R(d.X);
  for (int j = 0; j < 2; ++j) {
    const int sigma = j == 0 ? 1 : -1;
    const Real px = enemy.x[slot] - Real(15) + R(13 * j);
    const Real py = enemy.y[slot] - Real(4) + R(10 * j);
    for (int b = d.E + d.N; b <= size - d.E - 1; ++b) {
      const Real out = R(2 * b + 1 - size) * spacing + Real(0.72) * R(1 - d.X) - Real(0.13) * R(d.N);
      const int param = b + 10 * j + 100 * (4 - d.V) * (step * volleys - f);
      FireBulletParam(px, py, Real(8), phi + R(sigma) * out, speed, d.X != 0 ? 309 : 54, param);
    }
  }
}

// ---- The row ----

constexpr ScriptedExplosion kAfterDeath[3] = {
    {WreckAge + 1, 0, Real(76), Real(-30), PiTimes(-0.3), Real(2.3), 0},
    {WreckAge + 2, 3, Real(36), Real(20), PiTimes(0.5), Real(0), 0},
    {WreckAge + 4, 0, Real(-40), Real(-20), PiTimes(-0.4), Real(2.0), 0},
};

// The late explosions of a destroyed Bustard go to the side of the frame's
// latest kill of any enemy; the row is freed with the last.
void RunAfterDeath(int slot, int age) {
  for (const ScriptedExplosion& e : kAfterDeath) {
    if (age != e.age) continue;
    SpawnExplosionCounted(cameraX + enemy.x[slot] + e.dx, enemy.y[slot] + e.dy, e.kind, 1, e.angle, e.speed, killer, 0);
  }
  if (age == WreckAge + 4) {
    enemy.alive[slot] = 0;
    enemy.age[slot] = 0;
  }
}

void RunBustard(int n) {
  const int slot = BustardFirstRow + n;
  const int age = enemy.age[slot];
  if (age == 0) {
    enemy.hitPoints[slot] = HitPoints;
    enemySpawnCount += 1;
    enemy.targetPlayer[slot] = SideFromHash(ModTrunc(topMultiplier, 6) + ModTrunc(scoreSeed, 32) + n);
  }
  if (age > LockAge && enemy.x[slot] < Real(700) && enemy.hitPoints[slot] > 0) TakeLockOnTarget(slot, LockSize);
  Fly(slot, age);
  if (age > LockAge && enemy.x[slot] < Real(700)) {
    RefreshLockPoint(slot, enemy.x[slot] - Real(6), enemy.y[slot] + Real(17) - cameraY);
  }
  TestHits(slot, age);
  if (age < WreckAge) Draw(slot, age);
  const DifficultyTerms d = SecondGenerationTerms();
  FireGuns(slot, age, d);
  FireFans(slot, age, d);
  RunAfterDeath(slot, age);
  AdvanceAge(slot);
  if (enemy.x[slot] < Real(-117)) DropRow(slot);
  SettleFreeRow(slot);
}

}  // namespace

void UpdateBustard() { WalkRows(BustardFirstRow, BustardCount, 1, AnyAlive, RunBustard, bustardActive); }
