// Villago's flight and hit ring: the segments of each distance class with
// their thrust, the band choice with its retry bound, the death flight back
// to Mercurius with its slow motion and the docking; the hit ring's spread,
// clamp, smoothings and decay as golden values, and the barrier's glow.
#include <cmath>

#include "game/core/pacing.h"
#include "game/ending/mercurius.h"
#include "villago_fixture.h"

namespace {

using VillagoFlightTest = VillagoTest;

// A command flies to its target in c = 6v + 40 frames (v the distance
// class), landing on it exactly; the thrust is 0 for short or steep
// segments, 1 for class 0, else 2; commands 11 and 12 always fly class 3.
TEST_F(VillagoFlightTest, SegmentsPerDistanceClass) {
  struct Case {
    int command;
    double startX, startY;  // world
    double targetX, targetY;
    int distanceClass, frames, thrust;
  };
  const Case kCases[] = {
      {7, 490, 100, 610, 100, 0, 40, 1},   // 120 px
      {7, 410, 100, 610, 100, 1, 46, 2},   // 200 px
      {7, 310, 100, 610, 100, 2, 52, 2},   // 300 px
      {7, 210, 100, 610, 100, 3, 58, 2},   // 400 px
      {7, 520, 100, 610, 100, 0, 40, 0},   // 90 px: short
      {7, 610, 300, 610, 100, 1, 46, 0},   // 200 px straight up: steep
      {11, 600, 280, 620, 280, 3, 58, 0},  // waypoint 1 in phase 0, 20 px
      {12, 365, 280, 565, 280, 3, 58, 2},  // waypoint 2 in phase 0, 200 px
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "command " << c.command << " from " << c.startX << ", " << c.startY);
    enemy.x[Body] = Real(c.startX);
    enemy.y[Body] = Real(c.startY);
    CommandSegment(c.command);
    for (int f = 0; f < c.frames; ++f) FlyVillago();
    EXPECT_EQ(enemy.pattern[VgSegment], c.distanceClass);
    EXPECT_EQ(villagoThrust, c.thrust);
    EXPECT_NEAR(enemy.x[Body].Value(), c.targetX, 1e-3);
    EXPECT_NEAR(enemy.y[Body].Value(), c.targetY, 1e-3);
    EXPECT_EQ(villagoDriftX, Real(0)) << "braked to a stop";
    FlyVillago();
    EXPECT_NEAR(enemy.x[Body].Value(), c.targetX, 1e-3) << "the segment is over";
  }
}

// The default target's band (0..2, 100 px each from 80 below the top)
// avoids the body's band, retrying at most ten times.
TEST_F(VillagoFlightTest, BandChoiceRetriesAtMostTenTimes) {
  struct Case {
    int s, q;      // sceneFrame % 71, scoreSeed
    int bodyBand;  // where the body is
    int band;      // where the target goes
    int dx, dy;    // the target's offsets in its band
  };
  const Case kCases[] = {
      {0, 0, 1, 1, 44, 44},  // every retry gives band 1: accepted after ten
      {0, 1, 0, 2, 43, 60},  // band 0 twice, then band 2
      {0, 1, 2, 0, 43, 60},  // the first choice differs from the body's band
  };
  for (const Case& c : kCases) {
    sceneFrame = 71 * 200 + c.s;
    scoreSeed = c.q;
    enemy.x[Body] = Real(560);
    enemy.y[Body] = cameraY + Real(80 + 100 * c.bodyBand + 50);
    CommandSegment(0);
    FlyVillago();
    EXPECT_EQ(enemy.x[VgTarget], Real(500 + c.dx)) << c.q << " " << c.bodyBand;
    EXPECT_EQ(enemy.y[VgTarget], cameraY + Real(80 + 100 * c.band + c.dy)) << c.q << " " << c.bodyBand;
  }
}

// After the kill the wreck drifts right, then flies back to Mercurius from
// death clock 41 to 209 in slow motion (40 fps from 120, 26 from 145, 60
// again at 209) and docks from 210, following Mercurius's hover.
TEST_F(VillagoFlightTest, DeathFlightSlowMotionAndDocking) {
  PastEntry();
  mercuriusHover = Real(2.7);
  bossPhase = 3;
  enemy.alive[Body] = 0;
  targetFps = requestedFps = 60;
  VillagoOnly();  // the frame of the kill's death sequence
  ASSERT_EQ(bossEndCounter, 1);
  EXPECT_EQ(enemy.speed[Body], Real(0));
  struct Step {
    int e;  // the death clock the frame reads
    int fps;
  };
  const Step kSteps[] = {{119, 60}, {120, 40}, {144, 40}, {145, 26}, {208, 26}, {209, 60}};
  for (const Step& s : kSteps) {
    while (bossEndCounter < s.e) VillagoOnly();
    VillagoOnly();
    EXPECT_EQ(targetFps, s.fps) << "death clock " << s.e;
  }
  // The flight ends close to the docking point ...
  EXPECT_NEAR(enemy.x[Body].Value(), MercuriusX.Value() - 60, 3);
  EXPECT_NEAR(enemy.y[Body].Value(), MercuriusY.Value() - 56 - sceneryY.Value(), 3);
  EXPECT_EQ(requestedFps, 60);
  // ... and from 210 the wreck sits on it.
  VillagoOnly();
  EXPECT_EQ(enemy.x[Body], Real(std::trunc(MercuriusX.Value()) - 60));
  EXPECT_EQ(enemy.y[Body], Real(2 - 20 + std::trunc(MercuriusY.Value()) - 56));
  EXPECT_EQ(bossAuxRealA, enemy.x[Body] - Real(33)) << "drawn in the wreck's pose 95";
}

class VillagoRingTest : public VillagoTest {
 protected:
  void SetUp() override {
    VillagoTest::SetUp();
    currentSlot = Body;
    PlaceBody(Real(500), Real(240));
  }
  static std::vector<int> Ring() { return std::vector<int>(hitRing, hitRing + HitRingSectorCount); }
};

// One hit in sector 5 (a shot at 99 degrees, below and left): the three
// sectors set to 70 and clamped to 40, the spread of the full sectors, two
// smoothings and the decay, then a fade by the smoothings and 1 a frame.
TEST_F(VillagoRingTest, OneHitSpreadsSmoothsAndFades) {
  paramX = enemy.x[Body];
  paramY = enemy.y[Body] - cameraY;
  paramRadius = Real(200);
  const double a = 99 * 3.141592653589793 / 180;
  NormalShot(0, 500 + 100 * std::cos(a), 240 + 100 * std::sin(a));
  HitByNormalShotsCircle();
  ASSERT_EQ(hitSector, 5);
  struct Golden {
    int frames;
    std::vector<int> ring;
  };
  const Golden kGolden[] = {
      {1, {0, 1, 6, 14, 23, 28, 29, 25, 21, 17, 13, 8, 4, 0, 0, 0, 0, 0, 0, 1}},
      {2, {0, 3, 7, 13, 18, 22, 23, 22, 19, 15, 11, 7, 3, 1, 0, 0, 0, 0, 0, 0}},
      {5, {0, 1, 4, 6, 9, 11, 12, 11, 10, 8, 6, 3, 1, 0, 0, 0, 0, 0, 0, 0}},
      {9, {0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {10, std::vector<int>(20, 0)},
  };
  int frames = 0;
  for (const Golden& g : kGolden) {
    while (frames < g.frames) {
      UpdateHitRing();
      ++frames;
    }
    EXPECT_EQ(Ring(), g.ring) << "after " << g.frames << " frames";
  }
}

// Hits all round: every spread adds up, and the smoothings cap the ring at
// 40 (39 after the decay).
TEST_F(VillagoRingTest, FullRingIsCapped) {
  for (int& level : hitRing) level = 70;
  UpdateHitRing();
  EXPECT_EQ(Ring(), std::vector<int>(20, 39));
}

// The barrier's glow: the first player's invulnerability in phase 2 (at most
// 40), a player's bomb in phases 0 and 1 ((200 - state) x 2, at most 40),
// nothing during Villago's own bomb or from the kill on.
TEST_F(VillagoRingTest, BarrierGlow) {
  struct Case {
    int phase, invulnerable, bombRunning, bombState, ownBomb;
    int glow;
  };
  const Case kCases[] = {
      {2, 25, 0, 0, 0, 25},  {2, 90, 0, 0, 0, 40},  {2, 0, 1, 150, 0, 0}, {0, 60, 0, 0, 0, 0},
      {0, 0, 1, 190, 0, 20}, {1, 0, 1, 100, 0, 40}, {0, 0, 1, 190, 1, 0}, {1, 0, 1, 0, 0, 0},
  };
  for (const Case& c : kCases) {
    bossPhase = c.phase;
    player.invulnerableTimer[0] = c.invulnerable;
    bombActive = c.bombRunning;
    bomb.state[0] = c.bombState;
    bossInvulnerable = c.ownBomb;
    UpdateHitRing();
    EXPECT_EQ(barrierGlow, c.glow) << c.phase << " " << c.invulnerable << " " << c.bombState << " " << c.ownBomb;
  }
  bombActive = bossInvulnerable = 0;
  bomb.state[0] = 0;
}

}  // namespace
