// Mercurius's body: its entry from the left at twelve pixels a frame,
// slowing to a slow wander in a small box over the right half of the screen,
// its hover, and the events of its timeline (the bay opening, the gauge,
// Villago's launch). Its drawing, its bay and its destruction are in
// mercurius_draw.cpp, mercurius_bay.cpp and mercurius_death.cpp.
#include <cstdint>

#include "game/core/audio.h"
#include "game/core/intmath.h"
#include "game/core/state_digest.h"
#include "game/ending/mercurius_parts.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/effects.h"
#include "game/engine/hud.h"

Real mercuriusHover = Real(0);

void ClearMercuriusState() { mercuriusHover = Real(0); }

void HashMercuriusState(StateDigest& d) { d.Add(mercuriusHover); }

namespace {

constexpr int BaySoundSlot = 46;  // engine12.ogg
constexpr int SideRowsFirst = 10;
constexpr int SideRowsEnd = 20;
constexpr WanderBox kWanderBox = {Real(463), Real(480), Real(170), Real(190)};
constexpr Real TurnStep = Real(0.01);

// The first call: far off to the left, level, the spray tables cleared.
void StartMercurius() {
  MercuriusX() = Real(-715);
  enemy.heading[MercuriusRow] = Real(0);
  bossTargetHeading = Real(0);
  for (int i = 0; i < SetPieceCapacity; ++i) {
    setPieceParticle.timer[i] = 0;
    setPieceEffect.timer[i] = 0;
  }
  bossCounters[1] = 0;
  for (int row = SideRowsFirst; row < SideRowsEnd; ++row) {
    enemy.flashTimer[row] = 0;
    enemy.lockOnTarget[row] = -1;
    enemy.alive[row] = 0;
  }
  MercuriusY() = Real(120);
  enemy.speed[MercuriusRow] = Real(12.12);
}

// The entry's deceleration and the base height e of this frame: a slow
// climb while it slows, then a rise of about 13 pixels over 190..339.
Real BaseHeight(int o) {
  Real& speed = enemy.speed[MercuriusRow];
  Real e = MercuriusY();
  if (o < SettleFrom) {
    speed -= Real(0.0681818);
    e = MercuriusY() + Real(0.231);
  } else if (o < WanderFrom) {
    speed -= Real(0.0409091);
    e = MercuriusY() + speed * Real(0.05);
  }
  if (o >= 190 && o <= 259) e += Real(o - 190) * Real(0.0025714);
  if (o >= 260 && o <= 339) e += Real(340 - o) * Real(0.00225);
  return e;
}

// The wander inside the box: a new target heading at an edge, turned toward
// by at most 0.01 rad a frame.
void Wander(Real e, int o) {
  ChooseWanderHeading(MercuriusX(), e, kWanderBox, o);
  Real& heading = enemy.heading[MercuriusRow];
  heading = WrapNear(heading, bossTargetHeading, kTwoPi, kPi);
  heading = StepTowardAtMost(heading, bossTargetHeading, TurnStep);
}

// The bob, and the sinking of the wreck from bossEndCounter 211 on.
Real Hover(int v) {
  Real m = Sin(Real(sceneFrame) * Real(0.075) + Real(0.45)) * Real(2);
  if (v > WreckStopsAt && v < 233) m += Real(20 - (233 - v) * (233 - v) * 15 / 529);
  if (v >= 233) m += Real(20) + Real(0.3) * Real(v - 232);
  return m;
}

void RunTimelineEvents(int o) {
  if (o == BaySoundAt) RestartSound(soundEffect[BaySoundSlot]);
  if (o == GaugeAt) {
    bossGaugeTimer = 1;
    bossGaugeMax = bossGauge = MercuriusGauge;
  }
  if (o == VillagoLaunchAt) {
    villagoActive = 1;
    enemy.age[VillagoRow] = 0;
  }
}

}  // namespace

Real HullScreenY(Real dy) {
  return MercuriusY() + mercuriusHover + dy - Real(TruncInt(sceneryY)) - Real(TruncInt(cameraY));
}

int MercuriusHash(int i, int salt) {
  const int h = WrapAdd(WrapAdd(WrapMul(i + 7, 131), WrapMul(ModTrunc(sceneFrame, 977), 17 + salt)),
                        WrapAdd(ModTrunc(playFrame, 613) * 29, ModTrunc(scoreSeed, 1013)));
  return static_cast<int>(static_cast<uint32_t>(h) & 0x7fffffffu);
}

void UpdateMercurius() {
  const int o = bossCounters[MercuriusClock];
  const int v = bossEndCounter;
  if (o == 0) StartMercurius();
  const Real e = BaseHeight(o);
  if (o >= WanderFrom && v == 0) Wander(e, o);
  const Real heading = enemy.heading[MercuriusRow];
  const Real speed = enemy.speed[MercuriusRow];
  MercuriusX() += Cos(heading) * speed;
  MercuriusY() = e + speed * Sin(heading) * Real(0.18);
  mercuriusHover = Hover(v);
  if (v < WreckGoneAt) DrawMercurius(o);
  if (bossAttackTimers[MissileBayTimer] > 0) RunMissileBay();
  RunTimelineEvents(o);
  if (v >= 1) RunMercuriusDestruction(v);
  bossCounters[MercuriusClock] += 1;
}
