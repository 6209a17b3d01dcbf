// The recording of the tutorials: the game's tutorial mode runs pass by pass
// through the main loop, and before each pass that steers the ship the pilot
// decides the frame's keys. They reach the game as one line of the replay
// stream (a stream fed from memory), exactly as a tutorial file feeds it,
// and are kept for the file.
#include "tools/tutorial_maker/tutorial_maker.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/core/game_state.h"
#include "game/core/run_state.h"
#include "game/core/upcalls.h"
#include "game/engine/boss_state.h"
#include "game/engine/controls.h"
#include "game/engine/players.h"
#include "game/engine/replay.h"
#include "game/engine/scene_state.h"
#include "game/frontend/practice_menu.h"
#include "game/frontend/tutorial.h"
#include "game/shell/main_loop.h"
#include "kit/kit.h"
#include "tools/tutorial_maker/tutorial_pilots.h"

namespace {

// A tutorial is far shorter; a run that takes longer went wrong.
constexpr int PassLimit = 20000;
// The date written into every recording (YYYYMM, then DDHHMM), fixed so that
// the files come out the same on every run.
constexpr int DateYearMonth = 202601;
constexpr int DateDayTime = 10000;

// The frame lines decided and not yet read by the game.
std::string pendingLines;
size_t pendingRead = 0;
bool readPastLines = false;

ssize_t ReadPendingLines(void*, char* buffer, size_t size) {
  if (pendingRead >= pendingLines.size()) {
    readPastLines = true;
    return 0;
  }
  const size_t n = std::min(size, pendingLines.size() - pendingRead);
  std::memcpy(buffer, pendingLines.data() + pendingRead, n);
  pendingRead += n;
  return static_cast<ssize_t>(n);
}

FILE* OpenPendingLines() {
  pendingLines.clear();
  pendingRead = 0;
  readPastLines = false;
  cookie_io_functions_t io = {};
  io.read = ReadPendingLines;
  return fopencookie(nullptr, "r", io);
}

std::string HeaderLine(const TutorialSetting& s, int n) {
  // playerCount, firstPlayer, the pilots, shot powers and bombs of both
  // sides, counterFire, startStageIndex, the four difficulty flags,
  // secondLoop, playFrame.
  char line[128];
  std::snprintf(line, sizeof line, "1 0 %d 0 %d 0 %d 0 0 %d %d %d %d %d 0 0\n", s.pilot, s.shotPower, s.bombs,
                TutorialFirstStageIndex + n - 1, s.easy, s.normal, s.veryHard, s.extreme);
  return line;
}

std::string FrameLine(const PilotKeys& k) {
  char line[32];
  std::snprintf(line, sizeof line, "%d %d\n", k.directions, k.buttons);
  return line;
}

// With SKARNEL_TUTORIAL_TRACE set, one line a pass on standard error: the
// page, the page frame, the freeze, the keys and what the pilot sees (for
// fitting a script to a change of the play rules).
void Trace(int n, int pass, const PilotKeys& k) {
  static const char* on = std::getenv("SKARNEL_TUTORIAL_TRACE");
  if (on == nullptr || *on == '\0') return;
  std::fprintf(stderr, "T%d pass %d F %d page %d sub %d frz %d keys %d %d ", n, pass, frontEndFrame, stageEventFlag,
               sceneSubFrame, tutorialFreezeTimer, k.directions, k.buttons);
  DescribeTutorialState(stderr);
  std::fputc('\n', stderr);
}

}  // namespace

void StartTutorialFromPracticeMenu(int n) {
  // The tile confirmed, then its pilot (each tutorial has its own).
  practiceSelection = PracticeTutorial1 + n - 1;
  firstPlayer = 0;
  pilotOfSide[0] = n - 1;
  playerCount = 1;
  sideInputDevice[0] = Keyboard;
  LaunchPractice();
}

std::string RecordTutorial(int n, std::string* error, const std::function<void()>& afterPass) {
  const TutorialSetting& setting = TutorialSettingOf(n);
  const std::string header = HeaderLine(setting, n);
  std::string frames;
  int frameCount = 0;

  SoftReset();
  gameMode = Attract;
  StartTutorialFromPracticeMenu(n);
  ResetPilot(n);

  // The first frame sets the tutorial up (its pages begin later): nothing is
  // pressed. It reads the file the game opens itself, the header and the
  // first frame line; from then on the lines come from memory.
  const PilotKeys first = {0, 0};
  {
    FILE* f = KitOpenFile(TutorialReplayPath(TutorialFirstStageIndex + n - 1), "w");
    if (f == nullptr) {
      *error = "cannot write the tutorial file in the game folder";
      return {};
    }
    std::fprintf(f, "0 0 1\n%s%d %d\n%s", header.c_str(), DateYearMonth, DateDayTime, FrameLine(first).c_str());
    std::fclose(f);
  }
  Trace(n, 0, first);
  RunMainPass();
  if (afterPass) afterPass();
  if (dataFile == nullptr) {
    *error = "the tutorial did not open its file";
    return {};
  }
  frames += FrameLine(first);
  frameCount = 1;
  CloseDataFile();
  dataFile = OpenPendingLines();

  for (int pass = 1; gameMode == Tutorial; ++pass) {
    if (pass >= PassLimit) {
      *error = "the tutorial did not end";
      return {};
    }
    const bool steers = tutorialFreezeTimer == 0;
    PilotKeys keys = {0, 0};
    const size_t before = pendingRead;
    if (steers) {
      keys = PilotFrame(n);
      pendingLines += FrameLine(keys);
    }
    Trace(n, pass, keys);
    RunMainPass();
    if (afterPass) afterPass();
    if (readPastLines || (steers && pendingRead == before)) {
      *error = "the game read another number of frame lines than the pilot decided, at pass " + std::to_string(pass);
      return {};
    }
    if (playbackExitFade > 0) {
      *error = "the ship was lost for good at pass " + std::to_string(pass);
      return {};
    }
    if (steers) {
      frames += FrameLine(keys);
      ++frameCount;
    }
  }
  if (gameMode != PauseMenu || bossDefeated != 1) {
    *error = "the tutorial ended elsewhere than in the pause menu";
    return {};
  }
  char top[64];
  std::snprintf(top, sizeof top, "%" PRId64 " 0 %d\n", player.score[0], frameCount);
  char date[32];
  std::snprintf(date, sizeof date, "%d %d\n", DateYearMonth, DateDayTime);
  return top + header + date + frames;
}
