// The players' frame: the frame phases, the entry glide, the look poses,
// the ship drawing through the kit, and a long scripted run of both sides
// that keeps every table index in range.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/core/common_images.h"
#include "game/core/input.h"
#include "game/core/shake.h"
#include "tests/support/media_writers.h"
#include "tests/support/shell_support.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_types.h"
#include "game/engine/scene_state.h"
#include "player_fixture.h"

namespace {

// Each column is sceneFrame % N with C++'s truncating remainder, so negative frames give zero or
// negative phases: -7 % 4 = -3 and -7 % 7 = 0. For frame 43, 43 % 24 = 19 and 43 % 12 = 7. The
// half4 column is not a plain remainder: 43 gives 1, 961 gives 0 and -7 gives -1.
TEST(FramePhasesTest, PhasesAreTheRemaindersOfTheSceneFrame) {
  struct Case {
    int frame;
    int p3, p4, p5, p6, p7, p8, p10, p12, p16, p20, p24, p32, p40, half4;
  } cases[] = {
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {43, 1, 3, 3, 1, 1, 3, 3, 7, 11, 3, 19, 11, 3, 1},
      {961, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 0},
      {-7, -1, -3, -2, -1, 0, -7, -7, -7, -7, -7, -7, -7, -7, -1},
  };
  for (const Case &c : cases) {
    sceneFrame = c.frame;
    UpdateFramePhases();
    const int got[] = {framePhase3,  framePhase4,  framePhase5,  framePhase6,    framePhase7,
                       framePhase8,  framePhase10, framePhase12, framePhase16,   framePhase20,
                       framePhase24, framePhase32, framePhase40, framePhaseHalf4};
    const int want[] = {c.p3, c.p4, c.p5, c.p6, c.p7, c.p8, c.p10, c.p12, c.p16, c.p20, c.p24, c.p32, c.p40, c.half4};
    for (int i = 0; i < 14; ++i) EXPECT_EQ(got[i], want[i]) << "frame " << c.frame << " phase #" << i;
  }
  // sceneFrame is a global shared by every test, so the last case's -7 is cleared here.
  sceneFrame = 0;
}

// UpdateFramePhases takes one off the cooldown on each call and holds it at 0 once it gets there.
TEST(FramePhasesTest, TheHitSoundCooldownRunsOutAndStaysAtZero) {
  hitSoundCooldown = 4;
  const int expected[] = {3, 2, 1, 0, 0, 0};
  for (int want : expected) {
    UpdateFramePhases();
    EXPECT_EQ(hitSoundCooldown, want);
  }
}

using PlayersTest = PlayerFrameTest;

// Side 1's deathTimer from 1000 to 1024 is the entry glide: x starts at -100, gains 8 on the first
// step and then about 7 a frame, reaching 73 by 1024. From 1025 on, and with no death at all, the
// ship keeps the fixture's x of 200.
TEST_F(PlayersTest, AnEnteringShipGlidesInFromTheLeft) {
  struct Case {
    int deathTimer;
    double x;
  } cases[] = {{1000, -100}, {1001, -92}, {1012, -13}, {1024, 73}, {1025, 200}, {0, 200}};
  for (const Case &c : cases) {
    SetUp();
    player.deathTimer[1] = c.deathTimer;
    UpdatePlayers();
    EXPECT_EQ(player.x[1].Value(), c.x) << "deathTimer " << c.deathTimer;
  }
}

// With belcraftActive set and a request, the pose goes up by one a frame until it holds at 13. For
// Zozuve the clock becomes 82 plus the new pose (0 to 1 gives 83, 5 to 6 gives 88); for Zezu it is
// 80 less (pose 3 gives 5). At 13 the clock is left at 500. With no request, or with
// belcraftActive off, pose 4 winds back to 3 and the clock becomes 97.
TEST_F(PlayersTest, LookPosesFollowTheRequestWhereAllowed) {
  struct Case {
    int pilot, belcraft;
    int poseBefore;
    bool request;
    int poseAfter, clock;
  } cases[] = {
      {Zozuve, 1, 0, true, 1, 83},                                   // first frame: the head starts turning
      {Zozuve, 1, 5, true, 6, 88},  {Zozuve, 1, 13, true, 13, 500},  // held at 13, the clock runs free
      {Zezu, 1, 2, true, 3, 5},                                      // Zezu's head table lies 80 lower
      {Zozuve, 1, 4, false, 3, 97},                                  // the pose winds back
      {Zozuve, 0, 4, true, 3, 97},                                   // not allowed without the enemy present
  };
  for (const Case &c : cases) {
    SetUp();
    pilotOfSide[0] = c.pilot;
    belcraftActive = c.belcraft;
    player.lookBackPose[0] = c.poseBefore;
    // The clock starts at 500 so that any other value afterwards shows the pose update wrote it.
    player.pilotClock[0] = 500;
    lookBackRequest[0] = c.request ? 1 : 0;
    UpdateLookPoses(0);
    EXPECT_EQ(player.lookBackPose[0], c.poseAfter) << "before " << c.poseBefore;
    EXPECT_EQ(player.pilotClock[0], c.clock) << "before " << c.poseBefore;
  }
  // The fixture does not reset belcraftActive, so it is cleared here for later tests.
  belcraftActive = 0;
}

// Option 0 holds target 2, 180 pixels behind the ship, with the lock shot held and a positive
// lockDelay. With belcraftActive set, one UpdatePlayers both raises the request and takes the
// pose's first step.
TEST_F(PlayersTest, ATargetFarBehindRaisesTheLookBackRequest) {
  playerCount = 1;
  PlaceAll();
  Target(2, 20, 140, 300);  // 180 pixels behind the ship at x 200
  player.optionLockTarget[0][0] = 2;
  player.optionLockState[0][0] = 4;
  player.lockShotAge[0] = 10;
  player.lockShotFrames[0] = 10;
  player.liveLockShots[0] = 1;
  player.lockDelay[0] = 20;
  belcraftActive = 1;
  UpdatePlayers();
  EXPECT_EQ(lookBackRequest[0], 1);
  EXPECT_EQ(player.lookBackPose[0], 1);
  belcraftActive = 0;
}

// A solid RGB PNG under the game folder, loaded through the kit.
KitImageHandle SolidImage(const std::string &folder, const std::string &name, int r, int g, int b, int w, int h) {
  // Channels are packed as 0xRRGGBB. A failed write returns -1, which the caller's ASSERT_GE
  // catches for the hull image.
  const uint32_t colour = static_cast<uint32_t>(r << 16 | g << 8 | b);
  if (!media_writers::WriteRgbPng(folder + "/data/" + name, w, h, [colour](int, int) { return colour; })) return -1;
  return KitLoadImage(("data\\" + name).c_str(), 0);
}

class ShipDrawingTest : public KitSessionTest {
 protected:
  // The offscreen renderer treats pure red as transparent, and none of the test colours use it.
  // Shake offsets are zeroed so pixels land at the ship's own coordinates.
  void SetUp() override {
    KitSessionTest::SetUp();
    StartKit(false);
    KitSetTransparentColor(255, 0, 0);
    ResetPlayerFrame();
    shakeOffsetX = shakeOffsetY = 0;
  }
  void TearDown() override {
    // The image globals are set back to -1 so no later test draws with handles from this kit
    // session.
    nidaImage = nidaTexImage = barrierImage = lockonImage = -1;
    LeavePlayerFrame();
    KitSessionTest::TearDown();
  }

  static uint32_t Rgb(int x, int y) { return KitTestGetPixel(x, y) & 0xffffffu; }
  // The pixel is the colour within 2 in each channel.
  static bool Near(int x, int y, uint32_t want) {
    const uint32_t got = Rgb(x, y);
    // Each of the three 8-bit channels (shifts 0, 8 and 16) may differ by up to 2 either way.
    for (int shift = 0; shift < 24; shift += 8) {
      const int a = static_cast<int>((got >> shift) & 0xff), b = static_cast<int>((want >> shift) & 0xff);
      if (a - b > 2 || b - a > 2) return false;
    }
    return true;
  }
  void Clear() {
    // Blending is turned off and brightness set to full first, since drawing may leave them
    // changed; an undrawn pixel then reads 0.
    KitSetBlendMode(KitBlendNone, 0);
    KitSetDrawBrightness(255, 255, 255);
    KitClearDrawTarget(nullptr);
  }
};

TEST_F(ShipDrawingTest, ShipsOptionsShieldsAndSightsDrawThroughTheKit) {
  const std::string folder = root_.string();
  nidaImage = SolidImage(folder, "nida.png", 40, 200, 90, 400, 360);
  nidaTexImage = SolidImage(folder, "nida_tex.png", 30, 60, 220, 260, 520);
  barrierImage = SolidImage(folder, "barrier.png", 120, 120, 120, 64, 64);
  lockonImage = SolidImage(folder, "lockon.png", 200, 200, 30, 260, 260);
  ASSERT_GE(nidaImage, 0);
  playerCount = 1;
  player.x[0] = 300;
  player.y[0] = 240;
  currentPlayer = 0;
  PlaceLaunchPoints();

  Clear();
  UpdatePlayers();
  // 0x28c85a is nida.png's (40, 200, 90), sampled 2 pixels inside the corner at the ship minus
  // (43, 30). The option body's 0x1e3cdc is nida_tex.png's (30, 60, 220).
  EXPECT_TRUE(Near(300 - 43 + 2, 240 - 30 + 2, 0x28c85au)) << "the hull";
  const int ox = static_cast<int>(player.optionX[0][0].Value());
  const int oy = static_cast<int>(player.optionY[0][0].Value());
  EXPECT_TRUE(Near(ox + 1, oy, 0x1e3cdcu)) << "option 0's body";
  // The point 58 pixels up and left of the ship stays black until invulnerability draws the shield
  // there.
  EXPECT_EQ(Rgb(300 - 58, 240 - 58), 0u) << "no shield";

  // Invulnerable: the shield's lower layer shows round the ship.
  Clear();
  player.invulnerableTimer[0] = 30;
  UpdatePlayers();
  EXPECT_NE(Rgb(300 - 58, 240 - 58), 0u) << "the shield";
  // Each UpdatePlayers also takes one frame off the invulnerable timer.
  EXPECT_EQ(player.invulnerableTimer[0], 29);

  // A locked option draws its sights on the target while the shot is held.
  Clear();
  // Target 3 is in use and refreshed this frame, so UpdatePlayers keeps option 0's lock and draws
  // its sight at (500, 100).
  lockOnTarget.inUse[3] = lockOnTarget.seenThisFrame[3] = 1;
  lockOnTarget.x[3] = 500;
  lockOnTarget.y[3] = 100;
  lockOnTarget.size[3] = 300;
  player.optionLockTarget[0][0] = 3;
  player.optionLockState[0][0] = 30;
  player.lockShotAge[0] = 10;
  player.lockShotFrames[0] = 10;
  player.liveLockShots[0] = 1;
  player.lockDelay[0] = 20;
  UpdatePlayers();
  EXPECT_NE(Rgb(500, 100), 0u) << "the sight's core";

  // A lost ship shows only its explosion (whose images are missing here).
  Clear();
  player.deathTimer[0] = 5;
  UpdatePlayers();
  // With the death timer running, the hull pixel that was green above now reads black.
  EXPECT_EQ(Rgb(300 - 43 + 2, 240 - 30 + 2), 0u);
}

// What a side holds on one frame of a script.
struct Held {
  bool up, down, left, right, shot, bomb, autoFire, lockShot;
};

uint32_t Hash(uint32_t x) {
  // Xor-shifts and odd multipliers spread every input bit over the output. The script and the fake
  // enemies are therefore fixed for a given frame yet vary from frame to frame.
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

Held Script(int f, int side) {
  // Directions and the shot change every 19 frames, with side 1's segments shifted by 13 frames;
  // the segment number times 2 plus the side keeps the two sides' hashes apart. A 90-frame charge
  // block holds the lock shot for its first 60 frames when charge % 3 is 0, then releases it for
  // 30, so lock shots both charge and fly. The shot is also held whenever charge is even, and
  // bombs are never pressed.
  const uint32_t seg = Hash(static_cast<uint32_t>((f + 13 * side) / 19) * 2 + static_cast<uint32_t>(side));
  const uint32_t charge = Hash(static_cast<uint32_t>(f / 90) + 7000u * static_cast<uint32_t>(side + 1));
  Held h{};
  h.up = seg & 1;
  h.down = seg & 2;
  h.left = seg & 4;
  h.right = seg & 8;
  h.shot = (seg >> 4) % 3 != 0 || charge % 2 == 0;
  h.autoFire = (seg >> 8) % 4 == 0;
  h.lockShot = charge % 3 == 0 && f % 90 < 60;
  h.bomb = false;
  return h;
}

// A counter holds the number of consecutive frames a control is down and drops to 0 on release.
void Count(int &counter, bool held) { counter = held ? counter + 1 : 0; }

void FeedPad(int device, const Held &h) {
  PadState &pad = padState[device];
  Count(pad.upFrames, h.up);
  Count(pad.downFrames, h.down);
  Count(pad.leftFrames, h.left);
  Count(pad.rightFrames, h.right);
  Count(pad.actionFrames[ShotAction], h.shot);
  Count(pad.actionFrames[BombAction], h.bomb);
  Count(pad.actionFrames[AutoFireAction], h.autoFire);
  Count(pad.actionFrames[LockShotAction], h.lockShot);
}

// Enemies that hold lock-on targets: each takes the first free target, moves
// across the field, refreshes it every frame, takes hits from the lock
// shots' centre shots, and dies or leaves.
struct FakeEnemy {
  // target is the lock-on slot this enemy refreshes; life counts down in frames, and 0 or less
  // means the enemy is gone.
  int target = -1;
  double x = 0, y = 0, vx = 0, vy = 0;
  int life = 0;
};

// A gone enemy comes back with a 1-in-40 chance each frame, taking the lowest free target slot, or
// waiting if none is free. It enters at x 660 with y in 20..459, vx from -1 to -5, vy from -1 to 1
// in steps of 0.5, life in 80..379 and size in 80..979, all taken from one hash.
void RunEnemies(std::vector<FakeEnemy> &enemies, int f) {
  for (size_t e = 0; e < enemies.size(); ++e) {
    FakeEnemy &en = enemies[e];
    if (en.life <= 0) {
      if ((Hash(static_cast<uint32_t>(f * 31 + static_cast<int>(e))) % 40) != 0) continue;
      int t = 0;
      while (t < LockOnTargetCapacity && lockOnTarget.inUse[t] != 0) ++t;
      if (t >= LockOnTargetCapacity) continue;
      const uint32_t h = Hash(static_cast<uint32_t>(f * 7 + static_cast<int>(e) * 1000));
      en.target = t;
      en.x = 660;
      en.y = 20.0 + static_cast<double>(h % 440);
      en.vx = -1.0 - static_cast<double>(h % 5);
      en.vy = (static_cast<int>((h >> 8) % 5) - 2) * 0.5;
      en.life = 80 + static_cast<int>((h >> 12) % 300);
      lockOnTarget.inUse[t] = 1;
      lockOnTarget.size[t] = 80 + static_cast<int>((h >> 16) % 900);
    }
    en.x += en.vx;
    en.y += en.vy;
    en.life -= 1;
    // Once below x -40 or out of life, the enemy stops refreshing its slot, and the players' frame
    // then frees it, as the lock-on tests show for a target that is not refreshed.
    if (en.life <= 0 || en.x < -40) {
      en.life = 0;
      continue;  // not refreshed: the players' frame frees the target
    }
    lockOnTarget.seenThisFrame[en.target] = 1;
    lockOnTarget.x[en.target] = en.x;
    lockOnTarget.y[en.target] = en.y;
  }
  // Shots near an enemy hit it, as the hit tests would mark them.
  for (int i = 0; i < PlayerShotCapacity; ++i) {
    // Live shots have states from 1 up to, but not including, ShotHitState. A shot within 30
    // pixels of an enemy on both axes is marked hit.
    if (playerShot.state[i] < 1 || playerShot.state[i] >= ShotHitState) continue;
    for (const FakeEnemy &en : enemies) {
      if (en.life <= 0) continue;
      if (std::fabs(playerShot.x[i].Value() - en.x) < 30 && std::fabs(playerShot.y[i].Value() - en.y) < 30) {
        playerShot.state[i] = ShotHitState;
        // Shot slots come in blocks of 30 per shooter, and blocks 2 and 3 belong to sides 0 and 1.
        // Within a block, the first six slots ((i / 6) % 5 == 0) count as centre shots: slot 60
        // records a centre hit for side 0, while slot 66 does not.
        const int shooter = i / 30;
        if (shooter >= 2 && (i / 6) % 5 == 0) player.lastCentreHitTarget[shooter - 2] = en.target;
        break;
      }
    }
  }
}

class ScriptedRunTest : public KitSessionTest {};

TEST_F(ScriptedRunTest, TwoSidesFlyForThousandsOfFramesWithEveryIndexInRange) {
  StartKit(true);  // null video: every draw goes to the kit and is accepted
  struct Run {
    int pilot0, pilot1, power;
  } runs[] = {{Zozuve, Zuro, 4}, {Zezu, Zozuve, 1}, {Zuro, Zezu, 0}};
  for (const Run &run : runs) {
    ResetPlayerFrame();
    gameMode = Stage1;
    stageNumber = 1;
    playerCount = 2;
    firstPlayer = 0;
    pilotOfSide[0] = run.pilot0;
    pilotOfSide[1] = run.pilot1;
    sideInputDevice[0] = Pad1;
    sideInputDevice[1] = Pad2;
    padCount = 2;
    demoPlayback = replayPlayback = tutorialPlayback = recordingReplay = 0;
    controlsLocked = 0;
    for (int s = 0; s < 2; ++s) {
      player.x[s] = 100;
      player.y[s] = 120 + 240 * s;
      player.shotPower[s] = run.power;
      player.deathTimer[s] = 0;
      player.bombs[s] = 0;
      player.lastCentreHitTarget[s] = -1;
      // -2 is the fullLockTarget value for no full lock, as the lock-on tests expect.
      player.fullLockTarget[s] = -2;
      padState[s] = PadState{};
    }
    std::vector<FakeEnemy> enemies(24);
    int locksSeen = 0, fullLocksSeen = 0, lockShotsFlown = 0;
    for (int f = 0; f < 3000; ++f) {
      // Scene and play frames count on from the fixture's 600.
      sceneFrame = 600 + f;
      playFrame = 600 + f;
      for (int s = 0; s < 2; ++s) FeedPad(s, Script(f, s));
      // A ship is lost now and then and enters again after a continue.
      if (f % 700 == 350) player.deathTimer[1] = 1;
      if (player.deathTimer[1] > 0 && player.deathTimer[1] < 1000 && ++player.deathTimer[1] > 60)
        player.deathTimer[1] = 1000;
      if (player.deathTimer[1] >= 1000 && ++player.deathTimer[1] > 1024) player.deathTimer[1] = 0;
      // pickupFlash cycles through 1, 2, 3 and 4 at frames 250, 750, 1250 and 1750, and back to 1
      // at 2250. Invulnerability is renewed every 300 frames.
      if (f % 500 == 250) player.pickupFlash[0] = 1 + (f / 500) % 4;
      if (f % 300 == 0) player.invulnerableTimer[0] = 120;
      UpdateFramePhases();
      UpdatePlayerControls();
      // Enemies run after the controls and before UpdatePlayers, so their targets are refreshed in
      // the same frame that checks them.
      RunEnemies(enemies, f);
      UpdatePlayers();
      for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < OptionCount; ++k) {
          const int t = player.optionLockTarget[s][k];
          // On each of the 3000 frames, every lock must be -1 or a table slot, a full lock -2 or a
          // slot, lockDelay never negative, bank within ±12, and every shot state in 0..215.
          ASSERT_TRUE(t >= -1 && t < LockOnTargetCapacity) << "frame " << f;
          if (t >= 0) ++locksSeen;
          ASSERT_TRUE(std::isfinite(player.optionX[s][k].Value()));
        }
        const int full = player.fullLockTarget[s];
        ASSERT_TRUE(full == -2 || (full >= 0 && full < LockOnTargetCapacity)) << "frame " << f;
        if (full >= 0) ++fullLocksSeen;
        if (player.lockShotAge[s] > 0) ++lockShotsFlown;
        ASSERT_GE(player.lockDelay[s], 0);
        ASSERT_TRUE(player.bank[s] >= -12 && player.bank[s] <= 12);
      }
      for (int i = 0; i < PlayerShotCapacity; ++i) ASSERT_TRUE(playerShot.state[i] >= 0 && playerShot.state[i] < 216);
    }
    // Without these counts, the range checks could pass on a run that never locked, never fully
    // locked or never flew a lock shot.
    EXPECT_GT(locksSeen, 0) << "pilots " << run.pilot0 << ", " << run.pilot1;
    EXPECT_GT(fullLocksSeen, 0) << "pilots " << run.pilot0 << ", " << run.pilot1;
    EXPECT_GT(lockShotsFlown, 0);
  }
  // padCount and the frame globals are put back for later tests.
  padCount = 0;
  LeavePlayerFrame();
}

}  // namespace
