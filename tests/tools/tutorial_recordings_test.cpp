// The tutorial recordings that ship in data/: each played through its
// tutorial from the practice menu's start, headless through the real main
// loop, with what its pages promise checked page by page (the freezes on
// their pages with what their pointers point at, and what the ship shows);
// and each made again by the maker and compared with the shipped file byte
// for byte, then played back, the state digests of the playback and of a
// making compared frame by frame. A change of the play rules that breaks a
// recording fails here; data/ is then made again (tools/tutorial_maker).
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/core/upcalls.h"
#include "game/enemies/enemies.h"
#include "game/engine/bombs.h"
#include "game/engine/boss_state.h"
#include "game/engine/controls.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/score_items.h"
#include "game/engine/scoring.h"
#include "game/shell/state_digest.h"
#include "tests/support/main_loop_game.h"
#include "tools/tutorial_maker/tutorial_maker.h"

namespace {

// What a page shows, as the observer below sees it from one pass to the next.
enum Event : int {
  MovedUp,
  MovedDown,
  MovedLeft,
  MovedRight,
  ShotTapped,          // the shot button tapped: the normal shot
  ShotHeldLockShot,    // the shot button held into the lock shot
  SlowMove,            // the ship moving at the lock shot's slow speed
  LockOnCarrier,       // an option locked on the item carrier
  BombLaunched,        // with the bomb button
  AutoBomb,            // without it: a chain revenge bullet hit the ship
  AutoFire,            // the auto-fire button keeps the normal shot going
  DirectLockShot,      // the lock shot from its own button
  PowerStep,           // the shot power one step up
  MaxPowerTaken,       // the shot power from below 3 to 4 at once
  BombTaken,           // the bomb stock one up
  LifeTaken,           // the lives one up
  Miss,                // the ship shot down
  SharkBulletsErased,  // a Shark destroyed turns the bullets round it into items
  MultiplierShown,     // a destruction multiplier above 1 pops up
  CancelItems,         // cancel-multiplier items (bullets erased by the lock shot)
  ItemsOf1,            // base-point items of +1 appear
  ItemsOf2,            // of +2
  ItemsOf3,            // of +3
  ItemsOfHalf,         // of +0.5
  BasePointItems,      // base-point items of +1, +2 or +3
  FullLockBonus,       // a FULL LOCK BONUS banner
  BasePointsDrop,      // the bullet base points fall
  BasePointsCut,       // by 2 % or more at once (a lock-shot kill among bullets, a miss)
  SparrowLockKill,     // a Sparrow shot down by the lock shot
  MassOfBullets,       // 200 and more live bullets
  ChainErase,          // a chain erase ran
  RevengeBullets,      // chain revenge bullets fly
  EventCount
};

const char* const kEventNames[EventCount] = {
    "MovedUp",          "MovedDown",      "MovedLeft",          "MovedRight",      "ShotTapped",
    "ShotHeldLockShot", "SlowMove",       "LockOnCarrier",      "BombLaunched",    "AutoBomb",
    "AutoFire",         "DirectLockShot", "PowerStep",          "MaxPowerTaken",   "BombTaken",
    "LifeTaken",        "Miss",           "SharkBulletsErased", "MultiplierShown", "CancelItems",
    "ItemsOf1",         "ItemsOf2",       "ItemsOf3",           "ItemsOfHalf",     "BasePointItems",
    "FullLockBonus",    "BasePointsDrop", "BasePointsCut",      "SparrowLockKill", "MassOfBullets",
    "ChainErase",       "RevengeBullets",
};

// Counts of each event by page, the page of each freeze and whether what
// the page's pointer points at during the freeze was there.
struct TutorialLog {
  std::map<std::pair<int, Event>, int> counts;
  std::vector<int> freezePages;
  std::vector<bool> freezeTargets;
  int lastPage = 0;
  bool exitFade = false;

  int Count(int page, Event e) const {
    auto it = counts.find({page, e});
    return it == counts.end() ? 0 : it->second;
  }
  // The pages on which e happened.
  std::vector<int> PagesOf(Event e) const {
    std::vector<int> pages;
    for (const auto& [key, n] : counts) {
      if (key.second == e && n > 0) pages.push_back(key.first);
    }
    return pages;
  }
};

// The values of the game state that the events are read from.
struct Seen {
  Real x, y, basePoints;
  int power, bombs, lives, deathTimer, bombActive, freeze, banners, cancelItems;
  int items[4];  // base-point items of +0.5, +1, +2, +3
  int sharkAge[2];
  int scoreItems;
  int sparrows;  // a bit for each Sparrow row alive and not shot down
};

int ValueClass(Real v) {
  if (v == Real(0.5)) return 0;
  if (v == Real(1)) return 1;
  if (v == Real(2)) return 2;
  return v == Real(3) ? 3 : -1;
}

Seen Look() {
  Seen s = {};
  s.x = player.x[0];
  s.y = player.y[0];
  s.basePoints = player.bulletBasePoints[0];
  s.power = player.shotPower[0];
  s.bombs = player.bombs[0];
  s.lives = player.lives[0];
  s.deathTimer = player.deathTimer[0];
  s.bombActive = bombActive;
  s.freeze = tutorialFreezeTimer;
  for (int i = 0; i < FullLockBannerCapacity; ++i) s.banners += fullLockBanner.age[i] > 0 ? 1 : 0;
  for (int i = 0; i < ScoreItemCapacity; ++i) {
    const int state = scoreItem.state[i];
    if (state <= 0) continue;
    ++s.scoreItems;
    if (state >= 10001) ++s.cancelItems;
    const int c = ValueClass(scoreItem.value[i]);
    if (state <= 9999 && c >= 0) ++s.items[c];
  }
  for (int k = 0; k < 2; ++k)
    s.sharkAge[k] = enemy.alive[SharkFirstRow + 1 + k] > 0 ? enemy.age[SharkFirstRow + 1 + k] : 0;
  for (int k = 0; k < SparrowCount; ++k) {
    const int row = SmallCraftFirstRow + k;
    if (enemy.alive[row] > 0 && enemy.hitPoints[row] > 0) s.sparrows |= 1 << k;
  }
  return s;
}

// What the page of tutorial n shows during its freeze, with the pointer at
// it, is there when the freeze begins (pages without a pointer: true).
bool FreezeTargetThere(int n, int page) {
  auto anyItem = [](auto pick) {
    for (int k = 0; k < ScoreItemsPerSide; ++k) {
      if (scoreItem.state[ScoreItemIndex(k, 0)] > 0 && pick(k, ScoreItemIndex(k, 0))) return true;
    }
    return false;
  };
  auto basePoint = [](int i) { return scoreItem.state[i] >= 1 && scoreItem.state[i] <= 9999; };
  if (n == 2 && page == 4) {
    for (int i = 0; i < DestructionPopupCapacity; ++i) {
      if (destructionPopup.age[i] > 0) return destructionPopup.multiplier[i] > 1;
    }
    return false;
  }
  if (n == 2 && page == 8)
    return anyItem([](int, int i) { return scoreItem.state[i] >= 10001 && scoreItem.x[i] < Real(430); });
  if (n == 2 && page == 12) {
    return anyItem([&](int k, int i) {
      return basePoint(i) && scoreItem.value[i] == Real(1) && scoreItem.x[i] < Real(430) && k % 3 != 2;
    });
  }
  if (n == 2 && page == 13) return anyItem([](int, int) { return true; });
  if (n == 2 && page == 18) {
    for (int i = 0; i < FullLockBannerCapacity; ++i) {
      if (fullLockBanner.age[i] > 0) return true;
    }
    return false;
  }
  if (n == 3 && page == 6) {
    return anyItem([&](int k, int i) {
      return k % 2 == 0 && basePoint(i) && scoreItem.value[i] == Real(0.5) && scoreItem.y[i] >= Real(20) &&
             scoreItem.y[i] < Real(100);
    });
  }
  return true;
}

// The events of one pass, from the state before it and after it.
void Observe(int n, const Seen& a, const Seen& b, int page, TutorialLog& log) {
  auto note = [&](Event e) { log.counts[{page, e}] += 1; };
  const SideInput& in = sideInput[0];
  const bool flying = a.deathTimer == 0 && b.deathTimer == 0;
  if (b.freeze == 1) {
    log.freezePages.push_back(page);
    log.freezeTargets.push_back(FreezeTargetThere(n, page));
  }
  if (b.freeze > 0) return;  // a frozen pass changes nothing
  if (flying) {
    if (b.y < a.y) note(MovedUp);
    if (b.y > a.y) note(MovedDown);
    if (b.x < a.x) note(MovedLeft);
    if (b.x > a.x) note(MovedRight);
    if ((b.x != a.x || b.y != a.y) && player.slowLevel[0] == 16) note(SlowMove);
  }
  if (in.shotFrames >= 1 && in.shotFrames <= 3 && in.lockShotFrames == 0) note(ShotTapped);
  if (player.lockShotFrames[0] > 0 && in.lockShotFrames == 0) note(ShotHeldLockShot);
  if (player.lockShotFrames[0] > 0 && in.lockShotFrames > 0) note(DirectLockShot);
  if (in.autoFireFrames > 0 && in.shotFrames == 0 && player.normalFireTimer[0] > 0) note(AutoFire);
  const int carrierTarget = enemy.alive[ItemCarrierFirstRow] > 0 ? enemy.lockOnTarget[ItemCarrierFirstRow] : -1;
  for (int k = 0; k < OptionCount && carrierTarget >= 0; ++k) {
    if (player.optionLockTarget[0][k] == carrierTarget && player.optionLockState[0][k] > 0) {
      note(LockOnCarrier);
      break;
    }
  }
  if (a.bombActive == 0 && b.bombActive > 0 && b.bombs < a.bombs) note(in.bombFrames > 0 ? BombLaunched : AutoBomb);
  if (b.power == a.power + 1) note(PowerStep);
  if (a.power < 3 && b.power == 4) note(MaxPowerTaken);
  if (b.bombs == a.bombs + 1) note(BombTaken);
  if (b.lives == a.lives + 1) note(LifeTaken);
  if (a.deathTimer == 0 && b.deathTimer > 0 && b.deathTimer < 1000) note(Miss);
  for (int k = 0; k < 2; ++k) {
    if (a.sharkAge[k] < SecondLifeAge && b.sharkAge[k] >= SecondLifeAge && b.scoreItems > a.scoreItems) {
      note(SharkBulletsErased);
    }
  }
  for (int i = 0; i < DestructionPopupCapacity; ++i) {
    if (destructionPopup.age[i] == 2 && destructionPopup.multiplier[i] > 1) note(MultiplierShown);
  }
  if (b.cancelItems > a.cancelItems) note(CancelItems);
  static constexpr Event kItemEvents[4] = {ItemsOfHalf, ItemsOf1, ItemsOf2, ItemsOf3};
  for (int c = 0; c < 4; ++c) {
    if (b.items[c] > a.items[c]) note(kItemEvents[c]);
  }
  if (b.items[1] + b.items[2] + b.items[3] > a.items[1] + a.items[2] + a.items[3]) note(BasePointItems);
  if (b.banners > a.banners) note(FullLockBonus);
  if (b.basePoints < a.basePoints) note(BasePointsDrop);
  if (b.basePoints <= a.basePoints * Real(0.98)) note(BasePointsCut);
  for (int k = 0; k < SparrowCount; ++k) {
    const int row = SmallCraftFirstRow + k;
    // Shot down, not flown off the screen: the row is gone with no hit points.
    if ((a.sparrows >> k & 1) != 0 && enemy.alive[row] == 0 && enemy.hitPoints[row] < 1 &&
        player.killedByLockShot[0] == 1) {
      note(SparrowLockKill);
    }
  }
  if (liveBulletCount >= 200) note(MassOfBullets);
  if (player.chainTimer[0] == 5) note(ChainErase);
  if (revengeBulletCount > 0) note(RevengeBullets);
}

// What must show on a page: at least `least` passes (or events) of it.
struct Promise {
  int page;
  Event event;
  int least;
};

struct TutorialCase {
  int n;
  std::vector<int> freezePages;
  std::vector<Promise> promises;
  // Events that show on these pages and nowhere else.
  std::vector<std::pair<Event, std::vector<int>>> onlyOn;
};

const TutorialCase kCases[3] = {
    {1,
     {},
     {{1, MovedUp, 10},
      {1, MovedDown, 10},
      {1, MovedLeft, 10},
      {1, MovedRight, 10},
      {2, ShotTapped, 20},
      {3, ShotHeldLockShot, 60},
      {3, SlowMove, 30},
      {4, LockOnCarrier, 30},
      {5, BombLaunched, 1},
      {6, AutoFire, 100},
      {7, DirectLockShot, 100},
      {8, PowerStep, 1},
      {9, PowerStep, 4},
      {10, MaxPowerTaken, 1},
      {11, BombTaken, 1},
      {12, LifeTaken, 1},
      {13, Miss, 1},
      {14, Miss, 1},
      {18, SharkBulletsErased, 2}},
     {{Miss, {13, 14}}, {BombLaunched, {5}}, {PowerStep, {8, 9}}, {FullLockBonus, {}}}},
    {2,
     {4, 8, 12, 13, 18},
     {{4, MultiplierShown, 1},
      {8, CancelItems, 1},
      {10, SparrowLockKill, 1},
      {10, BasePointsCut, 2},
      {12, ItemsOf1, 1},
      {13, BasePointItems, 1},
      {14, ItemsOf1, 1},
      {14, ItemsOf2, 1},
      {14, ItemsOf3, 1},
      {16, AutoFire, 60},
      {16, DirectLockShot, 60},
      {17, ItemsOf3, 4},
      {18, FullLockBonus, 1}},
     {{Miss, {}}, {FullLockBonus, {18}}}},
    {3,
     {6, 8, 8, 9, 9, 14},
     {{4, MassOfBullets, 1},
      {6, ItemsOfHalf, 1},
      {8, ChainErase, 1},
      {9, ChainErase, 1},
      {9, BasePointsDrop, 1},
      {11, RevengeBullets, 1},
      {12, RevengeBullets, 1},
      {13, AutoBomb, 1},
      {14, RevengeBullets, 1},
      {14, ItemsOfHalf, 1}},
     {{Miss, {}}, {AutoBomb, {13}}, {RevengeBullets, {11, 12, 13, 14}}}},
};

std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string ShippedRecording(int n) {
  return ReadHostFile(std::string(SKARNEL_SOURCE_DIR) + "/data/tuto" + std::to_string(n) + ".dat");
}

class TutorialRecordingTest : public MainLoopGameTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    MainLoopGameTest::SetUp();
    Boot();
  }

  static std::string GamePath(int n) { return "data/tuto" + std::to_string(n) + ".dat"; }

  // The tutorial started as the practice menu starts it, played to its end;
  // digests (when given) receives the state digest after every pass.
  TutorialLog Play(int n, std::vector<uint64_t>* digests = nullptr) {
    SoftReset();
    gameMode = Attract;
    StartTutorialFromPracticeMenu(n);
    TutorialLog log;
    Seen before = Look();
    for (int pass = 0; pass < 20000 && gameMode == Tutorial; ++pass) {
      const int page = stageEventFlag;
      Pass();
      if (HasFatalFailure()) break;
      if (digests) digests->push_back(ComputeStateDigest());
      const Seen after = Look();
      Observe(n, before, after, page, log);
      before = after;
      log.lastPage = stageEventFlag > log.lastPage ? stageEventFlag : log.lastPage;
      log.exitFade = log.exitFade || playbackExitFade > 0;
    }
    return log;
  }
};

TEST_P(TutorialRecordingTest, ShippedRecordingShowsWhatEachPageSays) {
  const TutorialCase& c = kCases[GetParam() - 1];
  const std::string shipped = ShippedRecording(c.n);
  ASSERT_FALSE(shipped.empty()) << "data/tuto" << c.n << ".dat of the source tree";
  WriteFile(GamePath(c.n), shipped);

  testing::internal::CaptureStderr();
  const TutorialLog log = Play(c.n);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a good recording says nothing";
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(gameMode, PauseMenu) << "the tutorial ends in the pause menu";
  EXPECT_EQ(bossDefeated, 1) << "with no resume row";
  EXPECT_FALSE(log.exitFade) << "the ship was lost for good: the playback exit fade";
  EXPECT_EQ(log.lastPage, c.n == 1 ? 18 : (c.n == 2 ? 26 : 15));
  EXPECT_EQ(log.freezePages, c.freezePages) << "the pages of the freezes";
  EXPECT_EQ(log.freezeTargets, std::vector<bool>(log.freezePages.size(), true))
      << "what the pointers of the freezes point at";
  for (const Promise& p : c.promises) {
    EXPECT_GE(log.Count(p.page, p.event), p.least) << "page " << p.page << ": " << kEventNames[p.event];
  }
  for (const auto& [event, pages] : c.onlyOn) {
    EXPECT_EQ(log.PagesOf(event), pages) << "the pages of " << kEventNames[event];
  }
}

// Made, then played from the file, then made again: the playback and the
// second making start alike, where a run of this tutorial left the game (the
// engine's working storage keeps what the last frame put there), and must
// agree frame by frame.
TEST_P(TutorialRecordingTest, MakerMakesTheShippedRecordingAndItPlaysBackAlike) {
  const int n = GetParam();
  std::string error;
  const std::string text = RecordTutorial(n, &error);
  ASSERT_FALSE(text.empty()) << error;
  EXPECT_TRUE(text == ShippedRecording(n)) << "data/tuto" << n << ".dat is not what the maker makes; make it again";

  WriteFile(GamePath(n), text);
  std::vector<uint64_t> played;
  Play(n, &played);
  ASSERT_FALSE(HasFatalFailure());

  std::vector<uint64_t> made;
  EXPECT_TRUE(RecordTutorial(n, &error, [&made] { made.push_back(ComputeStateDigest()); }) == text)
      << "the maker makes another recording after a run";
  ASSERT_EQ(played.size(), made.size());
  for (size_t f = 0; f < made.size(); ++f) {
    if (played[f] != made[f]) {
      ADD_FAILURE() << "the playback parts from the making at pass " << f + 1;
      break;
    }
  }
}

// A tutorial with no recorded input, or less than it needs, still runs its
// pages and schedule to the end and closes into the pause menu; its ship is
// not lost; one line on standard error names the file and what is wrong
// with it: tutorial 1's file of random bytes (an unreadable header),
// tutorial 2's file missing, tutorial 3's file cut in half (its frame lines
// run out on page 8 or so).
TEST_P(TutorialRecordingTest, DamagedRecordingStillRunsToTheEndAndSaysSoOnce) {
  const int n = GetParam();
  if (n == 1) {
    std::string noise;
    uint32_t h = 2463534242u;
    for (int i = 0; i < 60000; ++i) {
      h ^= h << 13;
      h ^= h >> 17;
      h ^= h << 5;
      noise.push_back(static_cast<char>(h >> 24));
    }
    WriteFile(GamePath(n), noise);
  } else if (n == 3) {
    const std::string shipped = ShippedRecording(n);
    WriteFile(GamePath(n), shipped.substr(0, shipped.size() / 2));
  }
  testing::internal::CaptureStderr();
  const TutorialLog log = Play(n);
  const std::string said = testing::internal::GetCapturedStderr();
  const char* what[] = {"cannot be read; the ship stays idle", "is missing; the ship stays idle",
                        "breaks off early; the ship stays idle from there"};
  EXPECT_EQ(said, "Skarnel: tutorial " + std::to_string(n) + "'s recording " + HostPath(GamePath(n)).string() + " " +
                      what[n - 1] + "\n");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(gameMode, PauseMenu) << "the tutorial ends in the pause menu";
  EXPECT_EQ(bossDefeated, 1);
  EXPECT_FALSE(log.exitFade) << "the ship was lost for good: the playback exit fade";
  EXPECT_EQ(log.lastPage, n == 1 ? 18 : (n == 2 ? 26 : 15));
}

INSTANTIATE_TEST_SUITE_P(Tutorials, TutorialRecordingTest, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Tutorial" + std::to_string(info.param);
                         });

}  // namespace
