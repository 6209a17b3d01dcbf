// Villago's weapon in its last phase, attack I, which never stops: a
// rotating five-way spiral with a swinging pair of fast bullets, or on
// Extreme a cage of eighteen lines and an arc drawn across the screen,
// re-emitted every 26 frames and restarted whenever the first player's
// invulnerability ends, with large slow fans on the phase clock.
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/ending/villago_parts.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/bombs.h"
#include "game/engine/boss_state.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/players.h"

namespace {

using namespace villago_names;

// The cage: its lines start at the right edge and its arc is centred at
// (585, 280), in screen coordinates; points beyond x 0..640, y 0..560 are
// left out.
constexpr int CageLines = 9;
constexpr int ArcBullets = 37;
constexpr int CageGrowth = 26;  // px a frame while it is drawn, and its re-emission period
constexpr int CageDrawnUntil = 41;
constexpr int CageBullet = 383;
constexpr Real kArcX = Real(585);
constexpr Real kArcY = Real(280);
constexpr Real kArcRadius = Real(140);

bool OnCageScreen(Real x, Real y) { return x >= R(0) && x <= R(640) && y >= R(0) && y <= R(560); }

// A cage bullet at the screen point (its world y adds the camera).
void PlaceCageBullet(Real x, Real y, Real angle, int param) {
  FireBulletParam(x, y + cameraY, R(0), angle, Real(0.5), CageBullet, param);
}

// ---- Without Extreme ----

void SpiralAndPair(int a1) {
  if (a1 % 6 == 0) {
    for (int i = 0; i < 5; ++i) {
      const Real angle = R(sceneFrame) * Real(0.017) + R(i) * kTwoPi / R(5);
      FireBulletParam(OriginX(), OriginY(), R(10), angle, Real(7.6), 209, 0);
    }
  }
  if (a1 % 6 == 2) {
    const int g = (a1 + 50) / 200;
    const int m = (a1 + 50) % 200;
    const Real swing = Real(0.009) * R(m <= 99 ? m : 200 - m);
    for (int i = 0; i < 2; ++i) {
      const Real angle = R(i) * kPi + R(g % 2) * kHalfPi + swing + kPi - Real(0.45);
      VgFireDown(OriginX(), OriginY(), R(6), angle, Real(10.2), 62, (a1 / 6) % 6, 1);
    }
  }
}

// ---- Extreme ----

// Line i of side sigma: its start height and its angle toward the left edge.
void CageLine(int i, int sigma, Real* y, Real* angle) {
  *y = R(sigma > 0 ? 173 - 18 * i : 387 + 18 * i);
  const Real edgeY = R(280) - R(585) * Tan(kPi + R((2 * i - 7) * sigma) * Real(0.05));
  *angle = Atan2(edgeY - *y, R(-640));
  if (i == CageLines - 1) *angle -= Real(0.032) * R(sigma);
}

void Cage(int a1) {
  const int h = a1 - 1;
  const bool drawing = a1 < CageDrawnUntil;
  const bool heads = a1 > 25 && (a1 - CageGrowth) % CageGrowth == 1;
  if (drawing) {
    for (int i = 0; i < CageLines; ++i) {
      for (int sigma = 1; sigma >= -1; sigma -= 2) {
        Real y, phi;
        CageLine(i, sigma, &y, &phi);
        const Real px = R(640) + R(CageGrowth * h) * Cos(phi);
        const Real py = y + R(CageGrowth * h) * Sin(phi);
        if (OnCageScreen(px, py)) PlaceCageBullet(px, py, phi, 1);
      }
    }
  }
  if (heads) {
    for (int i = 0; i < CageLines; ++i) {
      for (int sigma = 1; sigma >= -1; sigma -= 2) {
        Real y, phi;
        CageLine(i, sigma, &y, &phi);
        PlaceCageBullet(R(640), y, phi, 0);
      }
    }
  }
  const Real radius = R(CageGrowth * h) + kArcRadius;
  for (int i = 0; i < ArcBullets; ++i) {
    const Real beta = kPi - R(i - 18) * Real(0.1);
    if (drawing) {
      const Real px = kArcX + radius * Cos(beta);
      const Real py = kArcY + radius * Sin(beta);
      if (OnCageScreen(px, py)) PlaceCageBullet(px, py, beta, 1);
    }
    if (heads) PlaceCageBullet(kArcX + kArcRadius * Cos(beta), kArcY + kArcRadius * Sin(beta), beta, 0);
  }
}

// The large slow fans on the phase clock, whatever the player's state.
void ClockFans(int c) {
  const Real psi = AimAtFirst(OriginX(), OriginY());
  if (c >= 200 && c < 360 && (c - 200) % 40 == 0) {
    PlayEnemySound(VgShot7Sound);
    const int q = ((c - 200) / 40) % 2;
    const int n = 5 - q;
    const Real step = Real(0.35) + Real(0.025) * R(q);
    for (int j = 0; j < n; ++j) {
      VgFireDown(OriginX(), OriginY(), R(0), psi - R(n - 1) * step + R(2 * j) * step, Real(0.5), 384, 60, 0);
    }
  }
  if (c >= 400 && (c - 400) % 41 == 0) {
    PlayEnemySound(VgShot8Sound);
    verticalShakeTimer = c == 400 ? 17 : 10;
    const int g = (c - 400) / 41;
    const int e0 = 2 * (g / 2);
    const int n = (e0 < 2 ? e0 : 2) - g % 2 + 3;
    for (int j = 0; j < n; ++j) {
      VgFireDown(OriginX(), OriginY(), R(0), psi - R(n - 1) * Real(0.35) + Real(0.7) * R(j), R(1), 385, 130, 0);
    }
  }
}

void ExtremeCage(int& a1) {
  if (bombActive > 0 && bomb.state[0] == 100) bulletVanishTimer = 1;
  const int side = IsSide(firstPlayer) ? firstPlayer : 0;
  if (player.invulnerableTimer[side] == 1) {
    // The invulnerability ends a frame early and the cage starts again.
    a1 = 1;
    player.invulnerableTimer[side] = 0;
    bulletSuppressTimer = 0;
    bulletVanishTimer = 0;
  }
  if (player.invulnerableTimer[side] < 2) Cage(a1);
  ClockFans(bossCounters[Phase2Clock]);
}

}  // namespace

void RunPhase2Attack() {
  int& a1 = bossAttackTimers[AttackI];
  if (a1 <= 0) return;
  if (extremeFlag == 0) {
    SpiralAndPair(a1);
  } else {
    ExtremeCage(a1);
  }
  a1 += 1;
}
