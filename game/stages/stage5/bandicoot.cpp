// Bandicoot: the ground vehicles of stage 5's second area, up to ten in rows
// 40 to 49 (x world, y world with the scenery: screen y = y - cameraY -
// sceneryY). They have no body contact; from a first-fire age they open a
// launcher twice a cycle and fire aimed volleys from four points around it
// (turning fans on Extreme), and on Normal, Hard and Very Hard a slow ring;
// nothing is fired while a Bandicoot is within 160 px of the left edge.
// Patterns 0 to 6 drive in along a slant under a fading white silhouette and
// cannot be hit before age 105; patterns 10 to 13 and 14 to 22 drift in from
// the sides. Destroyed, a Bandicoot leaves a large wreck (when an entry is
// free) and burns out until age 10011. The scene runs them only inside a
// window of its second timeline.
#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/core/state_digest.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/players.h"
#include "game/stages/stage5/stage5_parts.h"
#include "kit/kit.h"

int bandicootActive = 0;

void ClearBandicootState() { bandicootActive = 0; }

void HashBandicootState(StateDigest& d) { d.Add(bandicootActive); }

namespace {

constexpr int FirstRow = BandicootFirstRow;
constexpr int RowCount = BandicootCount;
// StageSpriteImages slots.
constexpr int BodySprite = 183;       // Bandicoot.png
constexpr int BodyFlashSprite = 184;  // Bandicoot_.png
constexpr int ShadowSprite = 185;     // Bandi_shadow.png: shadow, exhaust, silhouettes
constexpr int DeathSound = 10;        // expl5.ogg

constexpr int HitPoints = 1660;
constexpr int LockSize = 320;
constexpr int Dying = SecondLifeAge;
constexpr int BurntOut = 10011;
constexpr int FireEdge = 160;  // no fire at or left of this screen x
constexpr Real SlantHeading = Real(0.80546);
constexpr Real FanHeading = Real(0.60546);

// The deck window of the second timeline (both ends excluded).
constexpr int DeckFrom = 2600;
constexpr int DeckTo = 6035;

bool Slant(int p) { return 0 <= p && p <= 6; }
bool Drift(int p) { return 10 <= p && p <= 13; }
bool Fan(int p) { return 14 <= p && p <= 22 && p != 19; }

Real ScreenX(int slot) { return enemy.x[slot] - cameraX; }
Real ScreenY(int slot) { return enemy.y[slot] - cameraY - sceneryY; }

// ---- Spawn and movement ----

void Spawn(int slot, int i, int p) {
  const int r = slot;
  enemy.targetPlayer[slot] = SideOf(ModTrunc(scoreSeed, 35) + firstPlayer + i);
  enemySpawnCount += 1;
  enemy.hitPoints[slot] = HitPoints;
  enemy.flashTimer[slot] = 0;
  if (Slant(p)) {
    enemy.heading[slot] = SlantHeading;
    enemy.speed[slot] = Real(7.4) + Real(0.12) * Real(((r * r + i + 2) * (i + 5) * 3 + (i + 4) * r) % 13);
    const Real d = Real(7.5) * Real(((r + 24) * (r + 9) + 8 * (r + 6) * (i + 2)) % 10);
    enemy.x[slot] = enemy.x[slot] - Cos(SlantHeading) * d;
    enemy.y[slot] = enemy.y[slot] - Sin(SlantHeading) * d;
  }
  if (Drift(p)) {
    enemy.heading[slot] = SlantHeading;
    enemy.speed[slot] = Real(7.4);
  }
  if (Fan(p)) {
    enemy.heading[slot] = FanHeading;
    enemy.speed[slot] = Real(p >= 20 ? 9.3 : 8.3);
  }
}

void Shift(int slot, Real dx, Real dy) {
  enemy.x[slot] = enemy.x[slot] + dx;
  enemy.y[slot] = enemy.y[slot] + dy;
}

void MoveSlant(int slot, int age, int p) {
  Real& h = enemy.heading[slot];
  Real& v = enemy.speed[slot];
  if (60 <= age && age < 210) v = Real(0.992) * v + Real(0.056);
  if (p <= 1) {
    if (130 <= age && age < 190) {
      h = h - (Real(0.02) + Real(0.04) * Real(p)) / Real(60);
      v = v + Real(0.02) + Real(0.008) * Real(p);
    }
    if (330 <= age && age < 410) {
      h = h - Real(0.0125) * (Real(0.16) - Real(0.04) * Real(p));
      v = v - (Real(0.004) + Real(0.008) * Real(p));
    }
  } else if (p <= 3) {
    if (100 <= age && age < 160) {
      h = h - (Real(0.1) + Real(0.05) * Real(p - 2)) / Real(60);
      v = v + Real(0.012);
    }
    if (p == 2 && 260 <= age && age < 360) h = h - Real(0.001);
  } else if (p == 4) {
    if (90 <= age && age < 150) {
      h = h - Real(1) / Real(300);
      v = v + Real(0.015);
    }
    if (150 <= age && age < 220) v = v - Real(0.012);
  } else {
    // Patterns 5 and 6 hop down at age 150 and then climb back.
    if (age == 150) Shift(slot, Real(30 * p - 20), Real(120));
    if (150 <= age && age < 190) {
      const Real u = Real(4.5) * Real(age - 150);
      Shift(slot, Real(0.025) * u, -(Real(0.00625) * u));
    }
    if (190 <= age && age < 50 * p - 20) Shift(slot, Real(4.5), Real(-1.125));
    if (50 * p - 20 <= age && age < 50 * p + 160) {
      const Real u = Real(4.5) * Real(50 * p + 160 - age);
      Shift(slot, u / Real(180), -(u / Real(720)));
      v = v + Real(0.29) / Real(180);
      h = h - Real(0.001);
    }
  }
}

void MoveDrift(int slot, int age, int p) {
  const bool early = p == 10 || p == 12;  // the drift fades from 55, else from 50
  const int j = p >= 12 ? 1 : 0;
  Real g = Real(1);
  if (early && age >= 55) g = Real(125 - age) / Real(70);
  if (!early && age >= 50) g = Real(120 - age) / Real(70);
  const Real floor = early ? Real(-0.9) : Real(-0.6);
  if (g < floor) g = floor;
  if (age >= 170) {
    Real f = Real(age - 170) / Real(70);
    if (f > Real(1)) f = Real(1);
    if (early) {
      Shift(slot, -(Real(0.6) * f), -(Real(0.8) * f));
    } else {
      Shift(slot, -f, -(Real(0.8) * f));
    }
  }
  if (early) {
    Shift(slot, -(Real(1.76) * g - Real(0.5) - Real(2.3) * Real(j)), Real(1.07) * g + Real(2 * j) + Real(0.53));
  } else {
    Shift(slot, Real(2) * g + Real(2.3) * Real(j) + Real(3.0), -(Real(1.8) * g + Real(1.4) - Real(2 * j)));
  }
  if (j == 1 && sceneAuxCounter > 5922) {
    Real z = Real(sceneAuxCounter - 5922) * Real(0.0125);
    if (z > Real(1)) z = Real(1);
    if (early) {
      Shift(slot, -(Real(2.4) * z), -(Real(3.2) * z));
    } else {
      Shift(slot, -(Real(4.8) * z), -(Real(3.84) * z));
    }
  }
}

void MoveFan(int slot, int age, int p) {
  const int late = p >= 20 ? 20 : 0;  // patterns 20 to 22 turn off 20 frames later
  Real g = Real(1);
  if (age >= 20) {
    // The fade of the drift: 0.92 over 70 frames.
    g = Real(0.08) + Real(90 - age) * Real(0.013142857142857144);
    if (g < Real(0.08)) g = Real(0.08);
  }
  if (age >= 200 + late) {
    g = Real(260 + late - age) / Real(750);
    if (g < Real(0)) g = Real(0);
    if (age < 280 + late) enemy.speed[slot] = enemy.speed[slot] - Real(0.024);
  }
  if (late > 0 && 20 <= age && age < 90) enemy.speed[slot] = enemy.speed[slot] + Real(1.8) / Real(70);
  if (p == 17 || p == 21) return;
  const int j = (p == 15 || p == 18 || p == 22) ? 1 : 0;
  const Real k = p <= 15 ? Real(0.65) : Real(0.54);
  const Real A = kPi * Real(j) - Real(0.46);
  const Real R = Real(9.5) - Real(5.5) * Real(j);
  Shift(slot, Cos(A) * R * g * k, Sin(A) * R * g * k);
}

// ---- Lock-on, hits and destruction ----

bool OnScreen(Real sx, Real sy) {
  return Real(-20) <= sx && sx < Real(640) && Real(-20) <= sy && sy <= Real(480);
}

// The explosions of the destruction, about (x, y - sceneryY).
struct DeathBlast {
  int kind, dx, dy, count;
  Real angle, speed;
};
const DeathBlast kDeathBlasts[] = {
    {0, 0, 0, 1, PiTimes(-0.2), Real(3.0)},   {2, -10, -10, 1, PiTimes(-0.8), Real(1.0)},
    {3, 40, -40, 1, PiTimes(0.5), Real(2.4)}, {0, 50, 7, 1, PiTimes(-0.3), Real(1.4)},
    {0, -83, -5, 0, PiTimes(-0.4), Real(0.3)},
};

void Destroy(int slot) {
  const Real sx = ScreenX(slot);
  const Real sy = ScreenY(slot);
  const Real x = enemy.x[slot];
  const Real y = enemy.y[slot];
  DestroyRowAt(slot, {2, DeathSound, {sx - Real(100), sy - Real(90), sx + Real(100), sy + Real(85)}, 950, sx,
                      y - sceneryY},
               Dying, 1);
  PlaceLargeWreck(Real(TruncInt(x) + 8) + (cameraX - Real(TruncInt(cameraX))),
                  Real(TruncInt(y) + 43) + (sceneryY - Real(TruncInt(sceneryY))), WreckSmallerLook);
  for (const DeathBlast& b : kDeathBlasts) {
    SpawnExplosionCounted(x + Real(b.dx), y - sceneryY + Real(b.dy), b.kind, b.count, b.angle, b.speed, killer, 0);
  }
}

// Lock-on and hits, from age m0 + 15.
void Fight(int slot) {
  const Real sx = ScreenX(slot);
  const Real sy = ScreenY(slot);
  if (OnScreen(sx, sy) && enemy.hitPoints[slot] > 0) TakeLockOnTarget(slot, LockSize);
  RefreshLockPoint(slot, sx, sy);
  if (enemy.hitPoints[slot] <= 0) return;
  TestShotBox(slot, sx - Real(110), sy - Real(45), sx + Real(140), sy + Real(90), true);
  TestShotBox(slot, sx + Real(16), sy - Real(77), sx + Real(104), sy - Real(29), true);
  TestBombs(slot, sx, enemy.y[slot] - sceneryY, true);
  CountDownFlash(slot);
  if (enemy.hitPoints[slot] < 1) Destroy(slot);
}

// ---- Weapons ----

// The launcher's timing at an age: first-fire age a0, cycle P, sub-phase u
// of the two openings, volley step s and volleys per opening.
struct LauncherClock {
  int a0, P, u, s, volleys;
};

LauncherClock ClockAt(int slot, int age) {
  const int E = easyFlag, N = normalFlag, VH = veryHardFlag, EX = extremeFlag;
  const int p = enemy.pattern[slot];
  const int r = slot;
  const int i = slot - FirstRow;
  LauncherClock c;
  c.a0 = Slant(p) ? 90 + (3 * r * r + 23 * i * i) % 40 : (p <= 15 ? 40 : 70);
  c.P = 20 * (10 + 8 * (E + N) - VH + 1500 * EX);
  c.u = ModTrunc(ModTrunc(2 * c.P - c.a0 + age, c.P), c.P / 2);
  c.s = 11 - 4 * VH - 7 * EX;
  c.volleys = 2 * (5000 * EX - E + VH) - N + 3;
  return c;
}

// The launcher's drawn frame 0 (closed) .. 4 (open).
int LauncherFrame(int slot, int age) {
  const LauncherClock c = ClockAt(slot, age);
  if (age < c.a0) return 0;
  const int open = (c.volleys + 1) * c.s + 16;
  if (c.u < 16) return 1 + c.u / 4;
  if (c.u < open) return 4;
  if (c.u < open + 16) return (open + 16 - c.u) / 4;
  return 0;
}

void FireVolley(int slot, int age) {
  const int N = normalFlag, E = easyFlag, VH = veryHardFlag, EX = extremeFlag;
  const Real mx = enemy.x[slot] - Real(3) - cameraX;
  const Real my = enemy.y[slot] - Real(21) - sceneryY;
  const Real aim = AimAngle(slot, mx, my - cameraY);
  const Real sigma = Real(0.4) - Real(0.375) * Real(EX);
  static constexpr int kPointX[4][2] = {{-12, -19}, {9, 13}, {12, 17}, {-8, -13}};
  static constexpr int kPointY[4][2] = {{5, 10}, {9, 14}, {-4, -5}, {-8, -10}};
  for (int k = 0; k < 4; ++k) {
    for (int m = EX; m <= 1; ++m) {
      const Real px = mx + Real(kPointX[k][m]);
      const Real py = my + Real(kPointY[k][m]);
      const Real b = EX > 0 ? Real(-0.036) * Real(age) - Real(k) * kHalfPi : aim;
      const Real speed = Real(5.3) + Real(0.6) * Real(VH) - Real(0.2) * Real(m) - Real(0.5) * Real(N) -
                         Real(0.8) * Real(E) - Real(0.2) * Real(EX);
      for (int n = 0; n <= 4 * EX; ++n) {
        const Real angle = b + Real(2 * n - 4 * EX) * sigma;
        FireBulletParam(px, py, Real(1 + 5 * EX), angle, speed, EX > 0 ? 316 : 7, 0);
      }
    }
  }
}

void FireRing(int slot, int age) {
  const int N = normalFlag, VH = veryHardFlag;
  const Real x = enemy.x[slot] - Real(35) - cameraX;
  const Real y = enemy.y[slot] - Real(51) - sceneryY;
  const int count = 11 + 8 * VH;
  for (int n = 0; n < count; ++n) {
    for (int m = 0; m <= 1 - N; ++m) {
      const Real angle = Real(0.034) * Real(age) + kTwoPi * Real(n) / Real(count) +
                         (Real(0.1) - Real(0.03) * Real(VH)) * Real(m);
      FireBulletParam(x, y, Real(10), angle, Real(3.3) + Real(0.5) * Real(VH) - Real(0.4) * Real(N), 131, 0);
    }
  }
}

void Fire(int slot, int age) {
  const LauncherClock c = ClockAt(slot, age);
  // The age at the start of the frame: one shot down on a firing frame still fires.
  if (age < c.a0 || age >= Dying || ScreenX(slot) <= Real(FireEdge)) return;
  if (16 <= c.u && c.u < c.volleys * c.s + 16 && (c.u - 16) % c.s == 0) FireVolley(slot, age);
  if (easyFlag + extremeFlag == 0 && age >= c.a0 + 30 && c.u == 3 * c.P / 8) FireRing(slot, age);
}

// ---- Drawing ----

void DrawBandicoot(int slot, int age) {
  const int X = TruncInt(enemy.x[slot]) - TruncInt(cameraX);
  const int Y = TruncInt(enemy.y[slot]) - TruncInt(sceneryY) - TruncInt(cameraY);
  const int shakeX = TruncInt(shakeOffsetX);
  const int shakeY = TruncInt(shakeOffsetY);
  const int w = (age % 4) / 2;
  Real f = Real(0);
  if (Slant(enemy.pattern[slot]) && age < 48) {
    f = Real(48 - age) / Real(30);
    if (f > Real(1)) f = Real(1);
  }
  const bool fading = f > Real(0);
  // The silhouettes are additive (the blend the head-up display leaves).
  const auto silhouette = [&]() {
    drawBlendCode = Additive;
    drawAlpha = TruncInt(Real(255) * f);
  };
  const KitImageHandle shadow = stageSpriteImages[ShadowSprite];
  const KitImageHandle body =
      stageSpriteImages[FlashImage(BodySprite, BodyFlashSprite, enemy.flashTimer[slot])];
  const int flash = enemy.flashTimer[slot] % 2;
  DrawSpriteRect(X - 72, Y - 26, shadow, 0, 0, 147, 104);
  if (fading) {
    silhouette();
    DrawSpriteRectBlended(Real(X - 72), Real(Y - 26), shadow, 147, 0, 294, 104);
  }
  KitSetTextureFilter(KitFilterNearest);
  KitSetBlendMode(KitBlendNone, 0);
  KitSetDrawBrightness(255, 255, 255);
  for (int k = 0; k < 2; ++k) {
    const int e = (age + k) % 5;
    KitDrawImageRect(X + 68 * k - 86 + shakeX, Y - 20 * k - 35 + shakeY, 538 + 25 * (e / 3), 24 * (e % 3), 25, 24,
                     shadow, 1, 0);
  }
  DrawSpriteRectFlash(X - 72, Y - w - 29, body, flash, 104, 0, 244, 104);
  if (fading) {
    silhouette();
    ApplyBlendCode();
    KitDrawImageRect(X - 72 + shakeX, Y - w - 29 + shakeY, 398, 0, 140, 104, shadow, 1, 0);
  }
  DrawSpriteRectFlash(X - 60, Y - 67, body, flash, 0, 0, 104, 114);
  const int h = LauncherFrame(slot, age);
  DrawSpriteRectFlash(X - 44, Y - 51, body, flash, 77 * (h % 3), 114 + 63 * (h / 3), 77 * (h % 3) + 77,
                      177 + 63 * (h / 3));
  if (fading) {
    silhouette();
    ApplyBlendCode();
    KitDrawImageRect(X - 60 + shakeX, Y - 67 + shakeY, 294, 0, 104, 114, shadow, 1, 0);
  }
}

// ---- One row ----

// The burning wreck's explosions, about (x, y - sceneryY), by age.
const ScriptedExplosion kWreckBlasts[] = {
    {10004, 1, Real(40), Real(0), PiTimes(-0.4), Real(1.2), 0},
    {10008, 0, Real(60), Real(40), PiTimes(0.4), Real(1.7), 0},
    {BurntOut, 0, Real(27), Real(-20), PiTimes(-0.64), Real(0.4), 0},
};

void RunBandicoot(int n) {
  const int slot = FirstRow + n;
  const int age = enemy.age[slot];
  const int p = enemy.pattern[slot];
  if (age == 0) Spawn(slot, n, p);
  if (Slant(p)) MoveSlant(slot, age, p);
  if (Drift(p)) MoveDrift(slot, age, p);
  if (Fan(p)) MoveFan(slot, age, p);
  MoveByHeading(slot);
  const int guard = Slant(p) ? 90 : 0;
  if (age >= guard + 15) Fight(slot);
  Fire(slot, age);
  DrawBandicoot(slot, age);
  enemy.age[slot] += 1;
  RunScriptedExplosions(slot, kWreckBlasts, 3, enemy.x[slot], enemy.y[slot] - sceneryY);
  if (enemy.age[slot] == BurntOut) enemy.alive[slot] = 0;
  if (enemy.y[slot] - sceneryY < Real(-100) && enemy.age[slot] >= 200) DropRow(slot);
  if (!OnScreen(ScreenX(slot), ScreenY(slot))) {
    ReleaseLockOnTarget(slot);
    enemy.lockOnTarget[slot] = -1;
  }
  SettleFreeRow(slot);
  if (enemy.alive[slot] > 0) liveCount += 1;
}

}  // namespace

void UpdateBandicoot() { WalkRows(FirstRow, RowCount, 1, AnyAlive, RunBandicoot, bandicootActive); }

void RunBandicootOnDeck() {
  if (bandicootActive > 0 && DeckFrom < sceneAuxCounter && sceneAuxCounter < DeckTo) UpdateBandicoot();
}
