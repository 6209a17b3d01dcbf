// CV-117's launches: the Belugas of its two hatches, one every 7 frames
// while a hatch stands fully open, and the waves of two craft that come in
// from the right edge on the drive clock. Launching fills a free row (age 0)
// with age 1, position, heading, speed and pattern and raises
// stageEventFlag; UpdateCarrierBelugas does the rest.
#include "game/core/audio.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/engine/players.h"
#include "game/stages/stage5/cv117_parts.h"

namespace {

using namespace cv117_names;

constexpr int HatchCloseEnd = 10031;  // the hatch timer returns to 0 after it
constexpr int WaveX = 800;

// A hatch craft: hatch k, its n-th launch slot of the open hatch.
void LaunchFromHatch(const CarrierOrigin& o, int k, int n) {
  const int first = HatchFirstRow + HatchRowCount * k;
  for (int row = first; row < first + HatchRowCount; ++row) {
    if (enemy.age[row] != 0) continue;
    enemy.x[row] = R(o.x + 736 - 95 * k + 12 * (n % 4));
    enemy.y[row] = R(o.y) + cameraY + R(-2 - 6 * k + n % 4 + 12 * ((n / 4) % 3));
    const int h = CarrierHash({sceneSubFrame, scoreSeed, topMultiplier});
    enemy.heading[row] = Real(-0.655) + Real(0.0005) * R(h);
    enemy.speed[row] = Real(12.4) + Real(0.6) * R(extremeFlag);
    enemy.pattern[row] = k + 1;
    enemy.age[row] = 1;
    stageEventFlag = 1;
    return;
  }
}

bool WaveDue(int c) {
  const DifficultyTerms d = SecondGenerationTerms();
  if (1 <= c && c <= 133 && (c - 1) % 15 == 0 && d.X == 0) return true;
  const int period = 6 * d.E + 3 * d.N - 4 * d.X - d.V + 9;
  return c >= 180 - 175 * d.X && c < 390 && ModTrunc(c, period) == 0;
}

// A wave craft g (0 in the even rows, 1 in the odd rows), coming in at a
// screen height that carries no camera offset.
void LaunchWaveCraft(int g) {
  for (int row = WaveFirstRow + g; row < CarrierBelugaEndRow; row += 2) {
    if (enemy.age[row] != 0) continue;
    int far = 0;
    for (int side = FirstActiveSide(); side < EndActiveSide(); ++side) far |= player.x[side] > R(500) ? 1 : 0;
    const int ax = TruncInt(Fabs(deckScrollX));
    const int ay = TruncInt(Fabs(deckScrollY));
    const uint32_t spread = 460u + 80u * static_cast<uint32_t>(far);
    const uint32_t h = CarrierMix({scoreSeed, sceneSubFrame, g, ax, ay, topMultiplier});
    const int h2 = CarrierHash({topMultiplier, g, ay, sceneSubFrame, ax, scoreSeed});
    enemy.x[row] = R(WaveX);
    enemy.y[row] = R(static_cast<int>(h % spread) - 40 * far + 50);
    enemy.heading[row] = kPi - Real(0.25) + Real(0.005) * R(h2) + Real(0.00085) * (enemy.y[Core] - R(280));
    enemy.speed[row] = Real(9.6);
    enemy.pattern[row] = 0;
    enemy.age[row] = 1;
    stageEventFlag = 1;
    return;
  }
}

bool BelugasRun() { return stageEventFlag > 0 && bossCounters[Phase3Clock] < BelugaCallsEnd; }

}  // namespace

int HatchOpening(int t, int k) {
  if (t < 15) return 0;
  if (t <= 25) return (80 * t - 1120) / 12;
  if (t <= 33) return TruncInt(R(100) - Real(0.4) * R((34 - t) * (34 - t)));
  if (t <= 35) return 4 * (61 - t);
  if (t <= 10004 + 2 * k) return 100;
  if (t <= 10019 + 2 * k) return (10020 + 2 * k - t) * 100 / 15;
  return 0;
}

void RunCarrierHatches(const CarrierOrigin& o) {
  int& t = bossAttackTimers[HatchTimer];
  const int lead = 42 + (5 * (bossPhase / 2) < 5 ? 5 * (bossPhase / 2) : 5);
  for (int k = 0; k < 2; ++k) {
    if (HatchOpening(t, k) < 100) continue;
    const int s = t - lead;
    if (s < 0) continue;
    if (s % 7 == 1 && k == 0) {
      const int quarter = o.x / 4;
      SetEffectVolume(soundEffect[HatchLaunchSound], quarter >= 1 ? -quarter : 0);
      PlayEnemySound(HatchLaunchSound);
    }
    if (s % 7 == 2) LaunchFromHatch(o, k, s / 7);
    if (BelugasRun()) {
      const int first = HatchFirstRow + HatchRowCount * k;
      UpdateCarrierBelugas(first, first + HatchRowCount);
    }
  }
  if (t > 0) t = t >= HatchCloseEnd ? 0 : t + 1;
}

void RunLaunchWaves() {
  if (WaveDue(bossCounters[DriveClock])) {
    LaunchWaveCraft(0);
    LaunchWaveCraft(1);
  }
  if (BelugasRun()) UpdateCarrierBelugas(WaveFirstRow, CarrierBelugaEndRow);
}
