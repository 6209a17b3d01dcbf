// M958: the long tracked crawler of stage 5's second area, in row 2. It
// crawls in along the scenery from the upper right toward the lower left
// (x world, y world with the scenery: screen y = y - cameraY - sceneryY),
// stops, and opens a diagonal row of six turrets whose volleys leave upward
// and bend toward the ships. Its first kill blows the front section apart
// (age 10000): it moves on, cannot be hurt for 150 frames, gets a second life
// at 10080 and opens five rear turrets. The second kill (age 20000) ends in a
// chain of explosions, a large wreck at 20090 and the end at 20107. Left
// alone it scrolls off the top with the scenery.
//
// The cycle of the turrets is L frames (Hard 90, Normal 100, Easy 120, Very
// Hard 85, Extreme 75; 11 less in the second life); turret i of a row fires
// 4 frames after turret i + 1.
#include <initializer_list>

#include "game/core/assets.h"
#include "game/core/audio.h"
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
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/frame_phases.h"
#include "game/engine/players.h"
#include "game/stages/stage5/stage5_parts.h"
#include "kit/kit.h"

namespace {

constexpr int Row = 2;
// StageSpriteImages slots, and the StageTextureImages slot of the glows.
constexpr int BodySprite = 190;       // M958.png
constexpr int BodyFlashSprite = 191;  // M958_.png
constexpr int ShadowSprite = 192;     // M958_shadow.png
constexpr int LightTexture = 40;      // st5_light.png
// SoundEffectTable slots.
constexpr int EngineLoopSound = 33;   // engine7.ogg
constexpr int EngineStartSound = 34;  // engine8.ogg
constexpr int Blast5Sound = 10;       // expl5.ogg
constexpr int BreakSound = 12;        // expl7.ogg
constexpr int Blast9Sound = 13;       // expl9.ogg
constexpr int Blast10Sound = 14;      // expl10.ogg
constexpr int Blast11Sound = 15;      // expl11.ogg
constexpr int FinalSound = 20;        // expl25.ogg

constexpr int LifeHitPoints = 7500;
constexpr int LockSize = 600;
constexpr int FrontGone = SecondLifeAge;  // 10000: the first kill
constexpr int Wrecked = DyingAge;         // 20000: the second kill
constexpr int SecondLifeFrame = 10080;
constexpr int GuardEnd = 10149;           // no damage from FrontGone to here
constexpr int BombFrom = 251;
constexpr int FinalBlastFrame = 20090;
constexpr int LastFrame = 20107;
constexpr int LeaveScreenY = -290;

// The flat crawl direction per unit of speed.
constexpr Real CrawlX = Real(-0.898);
constexpr Real CrawlY = Real(0.4403);

// Track distance of the treads: + trunc(speed x 20.1) a frame; its value %
// 400 / 100 is the tread frame.
int m958TrackDistance = 0;

}  // namespace

void ClearM958State() { m958TrackDistance = 0; }

void HashM958State(StateDigest& d) { d.Add(m958TrackDistance); }

namespace {

KitSoundHandle Sound(int slot) { return soundEffect[slot]; }

int Age() { return enemy.age[Row]; }
Real ScreenX() { return enemy.x[Row] - cameraX; }
Real ScreenY() { return enemy.y[Row] - cameraY - sceneryY; }
// The screen point of the drawing, built from integer parts.
int BaseX() { return TruncInt(enemy.x[Row]) - TruncInt(cameraX); }
int BaseY() { return TruncInt(enemy.y[Row]) - TruncInt(cameraY) - TruncInt(sceneryY); }

// The turret cycle L of the life that age t is in.
int CycleLength(int t) {
  const int E = easyFlag, N = normalFlag, V = veryHardFlag, X = extremeFlag;
  return 5 * (3 * (2 * E + 6 - X) + 2 * N - V) - 11 * (t / FrontGone);
}
// The one-pixel wobble of every hull piece, from age 233.
int Wobble(int t) { return t >= 233 ? (t % 6) / 3 : 0; }

// ---- Start, engines and crawl ----

void Start() {
  const int side = SideFromHash(ModTrunc(scoreSeed, 42) + ModTrunc(playFrame, 26));
  enemy.targetPlayer[Row] = side;
  bossAuxFlag = ModTrunc(TruncInt(player.y[side]) + ModTrunc(TruncInt(cameraX), 48) + ModTrunc(sceneFrame, 38), 2);
  enemySpawnCount += 1;
  enemy.hitPoints[Row] = LifeHitPoints;
  m958TrackDistance = 0;
  enemy.flashTimer[Row] = 0;
  enemy.speed[Row] = Real(3.8);
  SetEffectVolume(Sound(EngineStartSound), -26);
  RestartSound(Sound(EngineStartSound));
  SetEffectVolume(Sound(EngineLoopSound), -26);
  KitPlaySound(Sound(EngineLoopSound), KitPlayLoop, 1);
}

void FadeInEngines(int t) {
  if (71 <= t && t <= 150) SetEffectVolume(Sound(EngineStartSound), (t - 150) * 26 / 80);
  if (121 <= t && t <= 190) SetEffectVolume(Sound(EngineLoopSound), (t - 190) * 26 / 70);
}

void SetSpeed(int t) {
  Real& v = enemy.speed[Row];
  if (160 <= t && t <= 249) v = Real(249 - t) * Real(0.03777777777777778) + Real(0.4);
  if (250 <= t && t <= 279) v = Real(279 - t) * Real(0.013333333333333334);
  if (t == FrontGone) RestartSound(Sound(EngineStartSound));
  if (FrontGone <= t && t <= 10079) v = v + Real(0.035);
  if (10120 <= t && t <= 10199) v = v - Real(0.035);
  if (t >= 10200) v = Real(0);
}

void Crawl() {
  const Real v = enemy.speed[Row];
  enemy.x[Row] = enemy.x[Row] + CrawlX * v;
  enemy.y[Row] = enemy.y[Row] + CrawlY * v;
  m958TrackDistance = WrapAdd(m958TrackDistance, TruncInt(v * Real(20.1)));
}

// ---- Hits and kills ----

// The hit tests of a frame; a life that ends in them ends in Kill.
void Kill(int t);
void TestHits(int t) {
  if (enemy.hitPoints[Row] <= 0) return;
  const bool window = !(FrontGone <= t && t <= GuardEnd);
  const Real X = ScreenX();
  const Real Y = ScreenY();
  for (int j = 0; j < 5; ++j) {
    const Real cx = X - Real(309) + Real(478 * j / 4);
    const Real cy = Y + Real(142) - Real(221 * j / 4);
    TestShotBox(Row, cx - Real(135), cy - Real(110), cx + Real(154), cy + Real(100), window);
  }
  TestShotBox(Row, X + Real(121), Y - Real(236), X + Real(322), Y + Real(15), window);
  TestBombs(Row, X, enemy.y[Row] - sceneryY, window && t >= BombFrom);
  CountDownFlash(Row);
  if (enemy.hitPoints[Row] < 1) Kill(t);
}

// The explosions of either kill, about (x, y - sceneryY).
struct Blast {
  int dx, dy, kind;
  Real angle, speed;
};
constexpr Blast kKillBlasts[] = {
    {-387, 75, 2, Real(3.3615926535897933), Real(0)},    {-309, 136, 3, Real(2.4), Real(1.2)},
    {-250, 16, 1, Real(-1.0471975511965976), Real(1.9)}, {-184, 155, 0, Real(-1.0471975511965976), Real(1.8)},
    {-150, 66, 0, Real(0.1), Real(0.3)},                 {-418, 114, 1, Real(-2.827433388230814), Real(0.4)},
};

void Kill(int t) {
  const int second = t >= FrontGone ? 1 : 0;
  if (second == 1) {
    runTally += 4;
    bulletVanishTimer += 93;
    enemy.alive[Row] = 0;
    enemy.age[Row] = Wrecked;
    largeEnemyPresent = 0;
  } else {
    enemy.age[Row] = FrontGone;
  }
  const Real X = ScreenX();
  const Real Y = ScreenY();
  const Real shiftX = Real(374 * second);
  const Real shiftY = Real(175 * second);
  DestroyRow(Row,
             {4 + second, -1,
              {X - Real(458) + shiftX, Y - Real(75) - shiftY, X - Real(32) + shiftX, Y + Real(242) - shiftY},
              3120, X, enemy.y[Row] - sceneryY},
             second == 1);
  enemy.lockOnTarget[Row] = -1;
  const Real gx = enemy.x[Row];
  const Real gy = enemy.y[Row] - sceneryY;
  for (const Blast& b : kKillBlasts) {
    SpawnExplosionCounted(gx + Real(b.dx), gy + Real(b.dy), b.kind, 1, b.angle, b.speed, CreditedSide(Row), 0);
  }
}

// ---- The break-up after each kill ----

// The final explosions, about (x + 150, G - 80), by age.
const CountedExplosion kFinalBlasts[] = {
    {20090, 0, 0, Real(87), Real(90), Real(0.9424777960769379), Real(0.7), 0},
    {20090, 5, 1, Real(50), Real(0), Real(1.2566370614359172), Real(2), 0},
    {20090, 6, 0, Real(-150), Real(40), Real(0.6283185307179586), Real(0.7), 0},
    {20090, 1, 0, Real(-71), Real(38), Real(1.8849555921538759), Real(0.1), 0},
    {20091, 3, 0, Real(-130), Real(-5), Real(-2.199114857512855), Real(0.8), 0},
    {20091, 0, 0, Real(-5), Real(108), Real(1.4451326206513049), Real(1.1), 0},
    {20091, 2, 0, Real(-80), Real(100), Real(-1.2566370614359172), Real(1.1), 0},
    {20091, 0, 0, Real(-262), Real(120), Real(-2.5132741228718345), Real(0.4), 0},
    {20091, 0, 0, Real(-230), Real(45), Real(-2.199114857512855), Real(0.8), 0},
    {20091, 0, 0, Real(63), Real(-75), Real(1.4451326206513049), Real(0.1), 0},
    {20092, 1, 0, Real(-126), Real(34), Real(-1.7592918860102844), Real(0.2), 0},
    {20092, 1, 0, Real(-82), Real(80), Real(2.199114857512855), Real(1), 0},
    {20092, 4, 0, Real(70), Real(-80), Real(0.6283185307179586), Real(0.7), 0},
    {20092, 0, 0, Real(-30), Real(30), Real(0.6283185307179586), Real(0.7), 0},
    {20093, 2, 0, Real(70), Real(-40), Real(-0.9424777960769379), Real(0.9), 0},
    {20093, 0, 0, Real(-180), Real(-8), Real(-2.827433388230814), Real(1.8), 0},
    {20093, 0, 0, Real(-17), Real(-10), Real(-1.6650441064025905), Real(1.8), 0},
    {20093, 0, 0, Real(-237), Real(70), Real(-1.2566370614359172), Real(0.4), 0},
    {20093, 1, 0, Real(-182), Real(70), Real(2.199114857512855), Real(1), 0},
    {20094, 7, 0, Real(-87), Real(-40), Real(2.199114857512855), Real(1.3), 0},
    {20094, 3, 0, Real(-60), Real(90), Real(2.5132741228718345), Real(1), 0},
    {20094, 1, 0, Real(-180), Real(110), Real(2.858849314766712), Real(1.3), 0},
    {20095, 0, 0, Real(-60), Real(-100), Real(2.1048670779051615), Real(1), 0},
    {20095, 0, 0, Real(61), Real(96), Real(0.5026548245743669), Real(0.6), 0},
    {20095, 6, 0, Real(66), Real(-70), Real(0.6283185307179586), Real(0.7), 0},
    {20097, 8, 0, Real(90), Real(-80), Real(1.2566370614359172), Real(1), 0},
    {20098, 6, 0, Real(-81), Real(-87), Real(0.6283185307179586), Real(0.7), 0},
    {20099, 1, 0, Real(-20), Real(-54), Real(-1.382300767579509), Real(2), 0},
};
constexpr int FinalBlastCount = sizeof kFinalBlasts / sizeof kFinalBlasts[0];

// The three death series of the final blast: the counter lag and the centre
// offset from (x, G).
struct DeathSeries {
  int lag, dx, dy;
};
constexpr DeathSeries kDeathSeries[] = {{19087, 78, -45}, {19084, -15, 1}, {19080, -85, 17}};

void BreakUpSounds(int t, int d) {
  if (t == FrontGone) {
    RestartSound(Sound(BreakSound));
    heavyShakeTimer = 17;
  }
  for (const int step : {0, 6, 12, 18, 30, 36, 48, 54}) {
    if (d == step) RestartSound(Sound(Blast10Sound));
  }
  if (d == 24 || d == 42) {
    RestartSound(Sound(Blast9Sound));
    RestartSound(Sound(Blast5Sound));
  }
  if (d < 66 && d % 10 == 0) RestartSound(Sound(Blast11Sound));
}

void BreakUpExplosions(int t, int d, int u) {
  const Real x = enemy.x[Row] - Real(370) + Real(347 * u);
  const Real G = enemy.y[Row] - sceneryY;
  const int owner = CreditedSide(Row);
  if (d <= 79 && t % 4 == 0) {
    const int hx = ModTrunc(ModTrunc(sceneFrame, 636) * 23 + ModTrunc(scoreSeed, 7554), 340);
    const int hy = ModTrunc(ModTrunc(sceneFrame, 336) * 134 + ModTrunc(scoreSeed, 3178), 260);
    SpawnExplosionCounted(x + Real(hx), G - Real(50) - Real(164 * u) + Real(hy), 3, 0, Real(-1.1938052083641213),
                          Real(2.8), owner, 0);
  }
  if (d <= 65 && t % 14 == 0) {
    const int h = ModTrunc(sceneFrame, 256) * 643 + ModTrunc(scoreSeed, 468);
    SpawnExplosionCounted(x + Real(ModTrunc(h, 340)), G - Real(30) - Real(164 * u) + Real(ModTrunc(h, 220)), 0, 0,
                          Real(-1.382300767579509), Real(3), owner, 0);
  }
}

void FinalBlast(int t) {
  const Real x = enemy.x[Row];
  const Real G = enemy.y[Row] - sceneryY;
  if (t == FinalBlastFrame) {
    RestartSound(Sound(FinalSound));
    KitStopSound(Sound(EngineLoopSound));
    KitStopSound(Sound(EngineStartSound));
    heavyShakeTimer = 35;
    heavyShakeSlowMotion = 1;
    whiteOverlayTimer = 36;
    whiteFlashTimer = 10;
    PlaceLargeWreck(Real(TruncInt(x) + 35) + (cameraX - Real(TruncInt(cameraX))),
                    Real(TruncInt(G) + 56) + sceneryY, WreckPiecesLook);
  }
  if (t < FinalBlastFrame) return;
  currentSlot = Row;
  paramCounterIndex = BossEndCounterIndex;
  for (const DeathSeries& s : kDeathSeries) {
    bossEndCounter = t - s.lag;
    paramCentreX = x + Real(s.dx);
    paramCentreY = G + Real(s.dy);
    RunBossDeathExplosions();
  }
  RunCountedScriptAt(t, Row, kFinalBlasts, FinalBlastCount, x + Real(150), G - Real(80));
}

void BreakUp(int t) {
  if (t < FrontGone) return;
  const int u = t / Wrecked;
  const int d = t - FrontGone * (1 + u);
  BreakUpSounds(t, d);
  BreakUpExplosions(t, d, u);
  FinalBlast(t);
}

// ---- Drawing ----

int ShakeX() { return TruncInt(shakeOffsetX); }
int ShakeY() { return TruncInt(shakeOffsetY); }

void DrawShadow() {
  const KitImageHandle image = stageSpriteImages[ShadowSprite];
  const int x = BaseX() + ShakeX();
  const int y = BaseY() + ShakeY();
  KitSetBlendMode(KitBlendNone, 0);
  KitSetDrawBrightness(255, 255, 255);
  KitSetTextureFilter(KitFilterNearest);
  KitDrawImageRect(x - 393, y + 206, 0, 0, 205, 95, image, 1, 0);
  for (int m = 0; m < 8; ++m) KitDrawImageRect(x - 188 + 59 * m, y + 151 - 29 * m, 205, 0, 59, 124, image, 1, 0);
  KitDrawImageRect(x + 276, y - 62, 264, 0, 117, 109, image, 1, 0);
}

// A cell of M958.png at the offset from the screen point, with the flash.
void Piece(int dx, int dy, int x0, int y0, int x1, int y1) {
  const int flash = enemy.flashTimer[Row] % 2;
  const KitImageHandle image =
      stageSpriteImages[FlashImage(BodySprite, BodyFlashSprite, enemy.flashTimer[Row])];
  DrawSpriteRectFlash(BaseX() + dx, BaseY() + dy, image, flash, x0, y0, x1, y1);
}

void DrawHull(int t, int w) {
  const int f = m958TrackDistance % 400 / 100;
  const int h = t >= 10007 ? 1 : 0;
  for (int o = 0; o < 2; ++o) {
    Piece(155 * o - 210, 141 - 75 * o + w, 548, 307, 615, 362);
    const int c = 65 * ((o + f) % 4);
    Piece(155 * o - 210, 145 - 75 * o, c, 280, c + 65, 364);
  }
  for (int o = 0; o < 2; ++o) {
    Piece(155 * o + 28, 26 - 75 * o + w, 548, 307, 615, 362);
    const int c = 65 * ((f - o + 3) % 4);
    Piece(155 * o + 28, 30 - 75 * o, c, 280, c + 65, 364);
  }
  Piece(20 * h - 442, 186 * h - 31 + w, 20 * h, 186 * h, 260, 280);
  if (h == 1) {
    for (int o = 0; o < 2; ++o) Piece(129 * o - 440, w - 37, 772, 192 * o, 901, 192 * o + 192);
  }
  Piece(-182, w - 171, 260, 0, 547, 364);
  if (h == 1) Piece(-182, w - 39, 616, 308, 739, 461);
  Piece(105, w - 235, 547, 0, 772, 307);
}

// The additive, bilinear state of the glows at alpha g.
void BeginGlow(Real g) {
  drawBlendCode = Additive;
  drawAlpha = TruncInt(Real(255) * g);
  ApplyBlendCode();
  KitSetTextureFilter(KitFilterBilinear);
}

void GlowRect(int dx, int dy, int srcX, int srcY, int width, int height) {
  KitDrawImageRect(BaseX() + dx + ShakeX(), BaseY() + dy + ShakeY(), srcX, srcY, width, height,
                   stageTextureImages[LightTexture], 1, 0);
}

// Turret k of group j (0 the rear row, 1 the front row).
void DrawTurret(int t, int w, int L, int j, int k) {
  int q = 0;
  Real g = Real(0);
  const int openFrom = j == 1 ? 199 : 10060;
  if (t > openFrom - 4 * k) {
    q = (t + 4 * k - openFrom) / 2;
    if (q > 7) q = 7;
    const int c = (t + 4 * k - openFrom - 16 + L) % L;
    g = Real(0.01) * Real(256 - (c - 15) * (c - 15));
    const Real cap = Real(1) - Real(0.2) * Real(framePhaseHalf4);
    if (cap < g) g = cap;
  }
  if (g > Real(0) && t < Wrecked) {
    BeginGlow(g);
    const int p3 = framePhase3;
    GlowRect(273 - 370 * j - 41 * k - 3 * p3, 20 * k + 181 * j + w - 9 * p3 - 137, 324, 54, 51, 87);
    const Real z = Real(1) - Real(0.15) * Real(p3);
    DrawSpriteRectStretched(Real(BaseX() + 291 - 370 * j - 41 * k) - Real(21) * z,
                            Real(BaseY() + 181 * j + 20 * k + w - 128) - Real(23) * z,
                            stageTextureImages[LightTexture], 376, 54, 418, 100, Real(42) * z, Real(46) * z);
  }
  const int ox = -369 * j - 41 * k;
  const int oy = 180 * j + 20 * k + w;
  if (q >= 1) Piece(139 + ox, oy - 227, 385 - 55 * q, 426, 440 - 55 * q, 465);
  Piece(153 - 2 * q + ox, oy - q - 220, 537, 23 * j + 365, 579, 23 * j + 387);
  Piece(254 - 370 * j - 41 * k, 181 * j + 20 * k + w - 176, 67 * q, 364, 67 * q + 67, 426);
}

void DrawM958(int t) {
  const int w = Wobble(t);
  const int L = CycleLength(t);
  DrawShadow();
  DrawHull(t, w);
  for (int j = 0; j < 2; ++j) {
    if (j == 1 && t >= 10010) break;
    for (int k = 0; k <= 4 + j; ++k) DrawTurret(t, w, L, j, k);
  }
  if (t < 10007) Piece(-437, w + 79, 385, 426, 397, 449);
  Piece(-29, w - 124, 413, 47, 432, 65);
}

// ---- Turret fire ----

// One turret's muzzle glows and, on its firing frame, its volley.
struct TurretRow {
  int first, last;      // ages of the row's fire
  int turrets;          // turrets in the row
  int phaseLead;        // c = (t - 4 (turrets - i) - phaseLead) % L
  int glowX[2], glowY[2];  // the two glows of turret 0
  int fireDy;           // the firing point's y from (int)y
  int offsetX, offsetY;  // FireM958Pattern's offsets
  int stage;
};
constexpr TurretRow kFrontRow = {199, FrontGone - 1, 6, 191, {-138, -242}, {-42, -84}, 60, 0, 0, 0};
constexpr TurretRow kRearRow = {10074, Wrecked - 1, 5, 10066, {232, 127}, {-223, -264}, -120, 369, -180, 1};

void RunTurretRow(const TurretRow& r, int t, int w, int L) {
  if (t < r.first || t > r.last) return;
  for (int i = 0; i < r.turrets; ++i) {
    const int c = (t - 4 * (r.turrets - i) - r.phaseLead) % L;
    Real g = Real(0.006) * Real(256 - (c - 15) * (c - 15));
    const Real cap = Real(1) - Real(0.1) * Real(framePhase3);
    if (cap < g) g = cap;
    if (g > Real(0)) {
      BeginGlow(g);
      GlowRect(r.glowX[0] - 41 * i, 20 * i + w + r.glowY[0], 419, 54, 88, 112);
      GlowRect(r.glowX[1] - 41 * i, 20 * i + w + r.glowY[1], 422, 168, 89, 87);
    }
    const int fireY = TruncInt(enemy.y[Row]) + 20 * i + r.fireDy - TruncInt(cameraY) - TruncInt(sceneryY);
    if (c == 5 && fireY > 5) {
      scratchInt10 = i;
      FireM958Pattern(r.offsetX, r.offsetY, r.turrets - 1 - i, r.stage);
    }
  }
}

// ---- The end of a frame ----

void Leave() {
  liveCount = 0;
  enemy.alive[Row] = 0;
  enemy.age[Row] = 0;
  largeEnemyPresent = 0;
  m958Active = 0;
  enemy.flashTimer[Row] = 0;
  KitStopSound(Sound(EngineLoopSound));
}

void EndFrame() {
  enemy.age[Row] += 1;
  const Real s = ScreenY();
  if (s <= Real(20)) SetEffectVolume(Sound(EngineLoopSound), TruncInt((s - Real(20)) * Real(0.08064516129032258)));
  if (enemy.age[Row] >= Wrecked) return;
  if (s <= Real(0)) {
    ReleaseLockOnTarget(Row);
    enemy.lockOnTarget[Row] = -1;
  }
  if (s < Real(LeaveScreenY)) Leave();
}

// Shoots one bullet at the point, with the param.
void Shoot(Real x, Real y, Real angle, Real speed, int type, int param) {
  const int i = FindFreeEnemyBullet();
  if (i < 0) return;
  PlaceBullet(i, x, y, angle, speed, type);
  enemyBullet.param[i] = param;
}

}  // namespace

void FireM958Pattern(int offsetX, int offsetY, int speedStep, int stage) {
  const int E = easyFlag, N = normalFlag, V = veryHardFlag, X = extremeFlag;
  const int i = scratchInt10;
  const int X0 = TruncInt(enemy.x[Row]) - TruncInt(cameraX);
  const int Y0 = TruncInt(enemy.y[Row]) - TruncInt(sceneryY) - TruncInt(cameraY);
  const int ring = (23 - 11 * N - 13 * V) * (1 - E - X) * stage + 18 * V;
  const int type = X > 0 ? 368 : 55;
  const Real a = Real(offsetX);
  const Real b = Real(offsetY);
  const Real speedBase = Real(5.3) + Real(0.3) * Real(V) - Real(0.6) * Real(E) - Real(2.6) * Real(X);
  for (int q = 0; q < 2; ++q) {
    const Real gx = Real(X0 - 199 - 41 * i + 104 * q);
    const Real gy = Real(Y0 + 12 + 20 * i + 47 * q);
    for (int k = 0; k <= X + 1; ++k) {
      // Straight up and a little left; three directions 120 degrees apart on Extreme.
      const Real theta = Real(X) * (kTwoPi * Real(k) / Real(3) - Real(1)) -
                         (Real(1.5207963267948965) + Real(0.1) * Real(q));
      for (int m = 0; m <= 1 - E - N; ++m) {
        const Real x = gx + Real((16 * k - 8) * (1 - X)) + Real(5) * Cos(theta) + a;
        const Real y = gy + Real((4 - 8 * k) * (1 - X)) + Real(5) * Sin(theta) + b;
        const Real speed =
            ((Real(0.6) - Real(0.3) * Real(X)) * Real(m) + speedBase) * Real(speedStep + 20) * Real(0.04);
        Shoot(x, y, theta, speed, type, 100 * enemy.targetPlayer[Row] + m);
      }
    }
    if (speedStep != 0) continue;
    const Real ringSpeed = Real(2.7) + Real(stage) + Real(0.5) * Real(V) - Real(0.4) * Real(N);
    for (int j = 0; j < ring; ++j) {
      const Real angle = kTwoPi * Real(j) / Real(ring) + kPi * Real(q) / Real(ring) + Real(0.09) * Real(sceneFrame);
      Shoot(gx + Real(8) * Cos(angle) + a, gy + Real(8) * Sin(angle) + b, angle, ringSpeed, 132, 0);
    }
  }
  FlipEnemyTargetPlayer(Row);
}

void UpdateM958() {
  currentSlot = Row;
  const int t0 = Age();
  if (t0 == 0) Start();
  if (enemy.lockOnTarget[Row] == -1 && t0 > 160 && enemy.hitPoints[Row] > 0 && ScreenY() > Real(0)) {
    TakeLockOnTarget(Row, LockSize);
  }
  FadeInEngines(t0);
  SetSpeed(t0);
  Crawl();
  const int k = t0 / FrontGone;
  RefreshLockPoint(Row, ScreenX() - Real(196) + Real(246 * k), ScreenY() + Real(74) - Real(121 * k));
  if (t0 == SecondLifeFrame) enemy.hitPoints[Row] = LifeHitPoints;
  TestHits(t0);
  const int t = Age();
  BreakUp(t);
  if (t >= LastFrame) {
    enemy.alive[Row] = 0;
    m958Active = 0;
  } else {
    DrawM958(t);
  }
  const int w = Wobble(t);
  const int L = CycleLength(t);
  RunTurretRow(kFrontRow, t, w, L);
  RunTurretRow(kRearRow, t, w, L);
  EndFrame();
}
