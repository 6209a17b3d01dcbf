// CV-117's scripted explosions: the loss of its bridge (start of phase 2),
// of its deck (start of phase 3), of its first hull (start of phase 4), and
// its sinking: the death clock that ends the fight and starts the stage
// clear.
//
// Every explosion is placed at a carrier point plus the camera, credited to
// row 10's killer and without by-products unless said. The pseudo-random
// points and the cascades of single explosions at fixed offsets are pure
// functions of the counters (scoreSeed, topMultiplier, sceneFrame, the
// phase-0 clock and the script's clock) and of the entry's index.
#include <iterator>

#include "game/core/audio.h"
#include "game/core/engine_scratch.h"
#include "game/core/intmath.h"
#include "game/core/pacing.h"
#include "game/core/shake.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/overlays.h"
#include "game/engine/stage_clear.h"
#include "game/stages/stage5/cv117_parts.h"
#include "kit/kit.h"

namespace {

using namespace cv117_names;

constexpr int BossMusicSlot = 9;
constexpr int FreedExplosions = 50;
constexpr int FinalSeriesStart = 992;
constexpr int StageClearCounter = 1210;

// ---- Five-explosion clusters ----

// A cluster's kinds, speeds and by-products (0 gives items) of its five.
struct ClusterLook {
  int kind[5];
  Real speed[5];
  int noByproducts[5];
};
constexpr int kClusterDx[5] = {-50, 60, -40, 40, 90};
constexpr int kClusterDy[5] = {-86, -6, -10, -25, 42};
constexpr Real kClusterAngle[5] = {Real(-0.4488), Real(-0.3), Real(-1), Real(-0.3142), Real(-0.1963)};

constexpr ClusterLook kBridgeCluster = {
    {0, 2, 1, 1, 0}, {Real(2.5), Real(2.9), Real(1.4), Real(2.9), Real(2.2)}, {0, 0, 0, 0, 0}};
constexpr ClusterLook kDeckCluster = {
    {0, 2, 5, 4, 1}, {Real(2.5), Real(2.9), Real(1.4), Real(1.9), Real(1.2)}, {0, 0, 0, 1, 0}};
constexpr ClusterLook kDeckClusterLate = {
    {0, 2, 5, 4, 1}, {Real(2.5), Real(2.9), Real(1.4), Real(1.9), Real(1.2)}, {1, 1, 1, 1, 1}};
constexpr ClusterLook kHullCluster = {
    {0, 2, 1, 1, 0}, {Real(2.2), Real(1.9), Real(3), Real(2.9), Real(2.2)}, {1, 1, 1, 1, 1}};
constexpr ClusterLook kDeathCluster = {
    {0, 2, 1, 1, 0}, {Real(0.5), Real(1.9), Real(1.4), Real(1.9), Real(2)}, {1, 1, 1, 1, 1}};

// One row of a cluster at centre (cx, cy): s +1 for its first row, -1 for
// its second.
void ClusterRow(const CarrierOrigin& o, int cx, int cy, int s, const ClusterLook& look) {
  for (int i = 0; i < 5; ++i) {
    CarrierExplosion(o, R(cx + kClusterDx[i]), R(cy + kClusterDy[i] * s), look.kind[i], kClusterAngle[i] * R(s),
                     look.speed[i], look.noByproducts[i]);
  }
}

// ---- Cascades and scattered points ----

struct Offset {
  int dx, dy;
};

// A cascade of count single explosions spread evenly over the clock values
// first .. last about (cx, cy): entry j sits on a golden-angle spiral within
// rx, ry, flies outward, takes kind j x 5 + 2 (mod kinds) and a speed within
// its range; the first withItems entries give items.
struct Cascade {
  int first, last, count;
  int cx, cy, rx, ry;
  int kinds;
  Real minSpeed, maxSpeed;
  int withItems;
};

Offset SpiralOffset(int j, int rx, int ry) {
  const Real a = R(j) * Real(2.399963229728653);
  const Real reach = R((j * 7) % 10 + 3) / R(12);
  return {TruncInt(R(rx) * reach * Cos(a)), TruncInt(R(ry) * reach * Sin(a))};
}

void RunCascade(const CarrierOrigin& o, const Cascade& c, int k) {
  if (k < c.first || k > c.last) return;
  for (int j = 0; j < c.count; ++j) {
    if (c.first + j * (c.last - c.first) / (c.count - 1) != k) continue;
    const Offset d = SpiralOffset(j, c.rx, c.ry);
    const Real speed = c.minSpeed + (c.maxSpeed - c.minSpeed) * R((j * 3) % 10) / R(9);
    CarrierExplosion(o, R(c.cx + d.dx), R(c.cy + d.dy), (j * 5 + 2) % c.kinds, Atan2(R(d.dy), R(d.dx)), speed,
                     j < c.withItems ? 0 : 1);
  }
}

// A pseudo-random offset within -rx .. rx - 1, -ry .. ry - 1, mixed from the
// counters, the clock k and a salt that tells the streams of one frame apart.
Offset ScatterOffset(int k, int salt, int rx, int ry) {
  const uint32_t h = CarrierMix({scoreSeed, topMultiplier, sceneFrame, bossCounters[Phase0Clock], k, salt});
  const uint32_t w = static_cast<uint32_t>(2 * rx);
  const uint32_t v = static_cast<uint32_t>(2 * ry);
  return {static_cast<int>(h % w) - rx, static_cast<int>((h / w) % v) - ry};
}

// One scattered explosion about (cx, cy), drifting left and tilted by its
// height: angle pi - 0.00281 x its y offset.
void Scatter(const CarrierOrigin& o, int k, int salt, int cx, int cy, int rx, int ry, int kind, Real speed,
             int noByproducts) {
  const Offset d = ScatterOffset(k, salt, rx, ry);
  CarrierExplosion(o, R(cx + d.dx), R(cy + d.dy), kind, kPi - Real(0.00281) * R(d.dy), speed, noByproducts);
}

// ---- The bridge ----

struct Single {
  int dx, dy;
  int kind;
  Real angle, speed;
};
constexpr Single kBridgeFall[5] = {{-150, -86, 0, Real(-3.4907), Real(0.5)},
                                   {260, -6, 2, Real(-0.3), Real(1.9)},
                                   {-240, -10, 1, -kPi, Real(1.4)},
                                   {240, -25, 1, Real(-0.3142), Real(1.9)},
                                   {290, 42, 0, Real(-0.3927), Real(1.2)}};
constexpr Cascade kBridgeCascades[2] = {
    {160, 176, 16, 340, 210, 260, 90, 6, Real(0.1), Real(3.5), 3},
    {161, 176, 14, 340, 330, 220, 80, 6, Real(0.1), Real(3.5), 0},
};

// ---- The deck ----

constexpr Cascade kDeckCascades[3] = {
    {1, 15, 12, 586, 96, 120, 60, 6, Real(0.3), Real(2.8), 0},
    {121, 135, 12, 696, 11, 120, 60, 6, Real(0.3), Real(2.8), 0},
    {0, 8, 10, 634, 403, 100, 50, 6, Real(0.4), Real(2.4), 0},
};

// ---- The first hull ----

constexpr Cascade kHullCascades[2] = {
    {1, 20, 20, 675, 273, 160, 90, 6, Real(0.3), Real(3), 0},
    {101, 120, 20, 725, 178, 160, 90, 6, Real(0.3), Real(3), 0},
};

// ---- The death ----

// Clock values 1 to 10 and 13: one to four explosions a frame about (705, 178).
void RunDeathOpening(const CarrierOrigin& o, int c) {
  if (!((1 <= c && c <= 10) || c == 13)) return;
  const int n = 1 + (c * 7) % 4;
  for (int m = 0; m < n; ++m) {
    const int j = 4 * c + m;
    const Offset d = SpiralOffset(j, 150, 90);
    const Real speed = Real(0.8) + Real(3.7) * R((j * 3) % 10) / R(9);
    CarrierExplosion(o, R(705 + d.dx), R(178 + d.dy), (j * 5 + 2) % 6, Atan2(R(d.dy), R(d.dx)), speed, 1);
  }
  if (c == 13) StepTargetFps(60);
}

void RunDeathRumble(const CarrierOrigin& o, int c) {
  if (c < 14 || c > 391) return;
  if (61 <= c && c <= 371 && c % 10 == 0) PlayEnemySound(Expl13Sound);
  if (64 <= c && c <= 383) {
    const int m = c % 64;
    if (m == 0 || m == 44) PlayEnemySound(Expl10Sound);
    if (m == 16 || m == 24) PlayEnemySound(Expl9Sound);
  }
  if (c >= 31 && (c - 31) % 4 == 0) Scatter(o, c, 0, 705, 178, 240, 120, 2, Real(0.8), 1);
  if (c >= 41 && (c - 41) % 7 == 0) Scatter(o, c, 1, 705, 178, 240, 200, 0, Real(0.6), 1);
  if (c >= 67 && (c - 67) % 38 == 0) Scatter(o, c, 2, 705, 178, 240, 85, 4, Real(0.2), 1);
  if (c == 215) dialogueTimer = 1;
  if (c == 371) screenBurstTimer = 20;
}

void StartDeath(const CarrierOrigin& o) {
  bulletVanishTimer += 12;
  bulletVanishTimer += 50;
  enemy.flashTimer[Core] = 0;
  enemy.alive[Core] = 0;
  bossCycleCount = bossIntensity = bossGauge = 0;
  heavyShakeTimer = 30;
  for (const int row : {Core, Bridge, Cv117SpareRow}) FreeTarget(row);
  KitStopSound(music.handle[BossMusicSlot]);
  bossGaugeTimer = 10000000;
  bossDefeated = 1;
  bossFightActive = 0;
  ClusterRow(o, 705, 208, 1, kDeathCluster);
  ClusterRow(o, 705, 208, -1, kDeathCluster);
  CarrierExplosion(o, R(705), R(208), 1, Real(-0.5236), Real(3.6), 1);
}

// c = 1000: the big flash; its three explosions go to the engine's killer.
void RunDeathFlash(const CarrierOrigin& o, int c) {
  if (c == 1000) {
    PlayEnemySound(Expl25Sound);
    PlayEnemySound(Expl19Sound);
    heavyShakeTimer = 70;
    whiteOverlayTimer = 70;
    heavyShakeSlowMotion = 2;
    whiteFlashTimer = 25;
    runTally += 1;
    CarrierExplosionFor(killer, o, R(420), R(47), 1, Real(-2.042), R(1), 1);
  }
  if (c == 1003) CarrierExplosionFor(killer, o, R(462), R(57), 2, Real(-1.885), Real(0.5), 1);
  if (c == 1005) CarrierExplosionFor(killer, o, R(428), R(90), 0, Real(2.8274), Real(1.4), 1);
}

constexpr Single kDeathLate[6] = {{725, 113, 0, Real(-0.6), Real(1.2)}, {540, 40, 3, Real(-2.2), Real(0.9)},
                                  {725, 113, 2, Real(-1.1), Real(1.6)}, {540, 40, 1, Real(-2.6), Real(1.3)},
                                  {725, 113, 4, Real(-0.3), Real(0.7)}, {540, 40, 0, Real(-1.9), Real(1.8)}};
constexpr int kDeathLateClock[6] = {1012, 1022, 1023, 1024, 1025, 1027};

void RunDeathSeries(const CarrierOrigin& o, int c) {
  if (1011 <= c && c <= 1026 && (c - 1011) % 3 == 0) {
    const int j = (c - 1011) / 3;
    const Real a = PiTimes(Real(0.2)) * R(j) - Real(1.508);
    const Real speed = Real(1.2) + Real(0.5) * R(j < 3 ? j : 5 - j);
    for (int m = 0; m < 2; ++m) {
      CarrierExplosion(o, R(655 - 280 * m) + R(170) * Cos(a), R(238) + R(120) * Sin(a), 8 - j % 2, a, speed, 1);
    }
  }
  if (1015 <= c && c <= 1026 && (c - 1015) % 3 == 0) {
    const int j = (c - 1015) / 3;
    const Real a = PiTimes(Real(0.2)) * R(j) + Real(1.7593);
    CarrierExplosion(o, R(575) + R(90) * Cos(a), R(308) + R(80) * Sin(a), 7 + j % 2, a, Real(1.4), 1);
  }
  if (1018 <= c && c <= 1032 && c % 2 == 0) {
    const int j = (c - 1018) / 2;
    const Real x = R(565) + R(50) * Cos(Real(1.0367) - Real(0.4538) * R(j));
    CarrierExplosion(o, x, R(388 - 40 * j), 1 - j % 2, Real(3.7699) - kTwoPi * R(j) / R(3),
                     Real(1.8) + Real(0.15) * R(j) - R(j % 2), 1);
  }
  for (int i = 0; i < 6; ++i) {
    if (kDeathLateClock[i] != c) continue;
    const Single& s = kDeathLate[i];
    CarrierExplosion(o, R(s.dx), R(s.dy), s.kind, s.angle, s.speed, 1);
  }
}

// The fires' looping sound: from 1010, loudest about 1130, stopped at 1270.
void RunDeathSound(int c) {
  const KitSoundHandle fire = soundEffect[FireRemainSound];
  if (c == 1010) {
    SetEffectVolume(fire, -30);
    KitPlaySound(fire, KitPlayLoop, 1);
  }
  if (1038 <= c && c <= 1129) SetEffectVolume(fire, (c - 1130) * 27 / 92);
  if (1130 <= c && c <= 1269) SetEffectVolume(fire, (1150 - c) * 25 / 140);
  if (c == 1270) KitStopSound(fire);
}

}  // namespace

void RunBridgeDestruction(const CarrierOrigin& o, int k) {
  if (k == 0) {
    for (int& s : particle.state) s = 0;
    puffRangeActive[0] = puffRangeActive[1] = 0;
    ClusterRow(o, 440, 176, 1, kBridgeCluster);
    ClusterRow(o, 440, 176, -1, kBridgeCluster);
  }
  if (1 <= k && k <= 159 && k % 4 == 0) Scatter(o, k, 0, 400, 240, 150, 100, k % 8 < 4 ? 1 : -1, Real(1.1), 0);
  if (k % 10 == 7 && k < 130) PlayEnemySound(Expl11Sound);
  if (k == 160) {
    PlayEnemySound(Expl14Sound);
    heavyShakeTimer = 28;
    for (const Single& s : kBridgeFall) CarrierExplosion(o, R(340 + s.dx), R(210 + s.dy), s.kind, s.angle, s.speed, 0);
  }
  for (const Cascade& c : kBridgeCascades) RunCascade(o, c, k);
  if (k == 178) bossAttackTimers[SideGunCoverTimer] = 0;
}

void RunDeckDestruction(const CarrierOrigin& o, int k) {
  if (k == 0) ClusterRow(o, 566, 96, 1, kDeckCluster);
  if (k == 9) ClusterRow(o, 566, 96, -1, kDeckCluster);
  if (k == 120) ClusterRow(o, 696, 11, 1, kDeckClusterLate);
  if (k == 139) ClusterRow(o, 696, 11, -1, kDeckClusterLate);
  for (const Cascade& c : kDeckCascades) RunCascade(o, c, k);
  if (k == 120) {
    PlayEnemySound(Expl14Sound);
    PlayEnemySound(Expl19Sound);
    whiteOverlayTimer = 25;
    StepTargetFps(30);
  }
  if (120 <= k && k <= 155) verticalShakeTimer = 46;
  if (120 <= k && k <= 149) bossGauge -= 2666;
  if (k == 144) StepTargetFps(60);
}

void RunHullDestruction(const CarrierOrigin& o, int k) {
  const int L = bossTimeLimit;
  if (0 <= k && k < L) {
    if (k % 10 == 7 && k < 72) PlayEnemySound(Expl11Sound);
    if (k % 4 == 0) Scatter(o, k, 0, 745, 178, 240, 120, 2, Real(1.5), 1);
    if (k % 7 == 0) Scatter(o, k, 1, 745, 178, 240, 200, 0, Real(0.8), 0);
  }
  if (k == 0) ClusterRow(o, 675, 273, 1, kHullCluster);
  if (k == 12) ClusterRow(o, 675, 273, -1, kHullCluster);
  if (k == 100) ClusterRow(o, 725, 178, 1, kHullCluster);
  if (k == 112) ClusterRow(o, 725, 178, -1, kHullCluster);
  for (const Cascade& c : kHullCascades) RunCascade(o, c, k);
  if (k == L) {
    PlayEnemySound(Expl14Sound);
    SetEffectVolume(soundEffect[Expl15Sound], -12);
    PlayEnemySound(Expl15Sound);
    heavyShakeTimer = 44;
    heavyShakeSlowMotion = 0;
    whiteOverlayTimer = 38;
  }
  if (k == L + 2) CarrierExplosion(o, R(650), R(0), 1, Real(-1.885), R(1), 1);
}

void RunCv117Death(const CarrierOrigin& o) {
  const int c = bossEndCounter;
  if (c == 0) StartDeath(o);
  RunDeathOpening(o, c);
  RunDeathRumble(o, c);
  if (c == 391) {
    bossEndCounter = FinalSeriesStart;
    whiteOverlayTimer = 80;
    bossPhase = Cv117Sunk;
    dialogueTimer = 0;
    for (int i = 0; i < FreedExplosions; ++i) explosion.state[i] = 0;
  }
  if (c >= FinalSeriesStart) {
    paramCounterIndex = BossEndCounterIndex;
    currentSlot = Core;
    paramCentreX = R(o.x + 685) + cameraX;
    paramCentreY = R(o.y + 150) + cameraY;
    RunBossDeathExplosions();
  }
  RunDeathFlash(o, c);
  RunDeathSeries(o, c);
  RunDeathSound(c);
  bossEndCounter += 1;
  if (bossEndCounter == StageClearCounter) stageClearTimer = 1;
}
