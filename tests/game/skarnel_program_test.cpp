// Runs the real Skarnel program in a fresh folder: headless (offscreen video,
// a silent sound device) for 5 seconds, then ends it as the window system
// would; without a sound device, where it plays on silent; and without a
// display, where it stops at once.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/core/text_io.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Waits up to `seconds` for the child; returns true with its status when it ended.
bool WaitFor(pid_t pid, int seconds, int* status) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (waitpid(pid, status, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// Starts a copy of the program in `root`, standard error into `log`, with the
// test's environment changed by `setEnvironment` (in the child).
pid_t StartProgram(const fs::path& root, const fs::path& log, const std::function<void()>& setEnvironment) {
  const fs::path program = root / "Skarnel";
  if (!fs::exists(program)) fs::copy_file(SKARNEL_BINARY, program);
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(root.c_str()) != 0) _exit(120);
    FILE* err = std::freopen(log.c_str(), "w", stderr);
    if (!err) _exit(121);
    setEnvironment();
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(122);
  }
  return pid;
}

std::string FreshFolder() {
  char pattern[] = "/tmp/skarnel-run-XXXXXX";
  return mkdtemp(pattern) ? pattern : "";
}

// Lets the program started in `root` run for `seconds`, and on until it has
// written its boot files (on a loaded machine, or in a sanitizer build, the
// boot may take longer: it is given up to a minute more), then ends it as the
// window system would. Returns its status.
int RunThenInterrupt(pid_t pid, const fs::path& root, const fs::path& log, int seconds) {
  int status = 0;
  bool endedEarly = WaitFor(pid, seconds, &status);
  for (int i = 0; i < 60 && !endedEarly && !fs::exists(root / "data" / "ranking.dat"); ++i)
    endedEarly = WaitFor(pid, 1, &status);
  EXPECT_FALSE(endedEarly) << "the program ended by itself, status " << status << "\n" << ReadText(log);
  if (!endedEarly) {
    kill(pid, SIGINT);  // SDL turns it into a quit event
    if (!WaitFor(pid, 60, &status)) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ADD_FAILURE() << "the program did not end after SIGINT\n" << ReadText(log);
    }
  }
  return status;
}

TEST(SkarnelProgram, RunsFiveSecondsInAFreshFolderAndWritesTheBootFiles) {
  const fs::path root = FreshFolder();
  ASSERT_FALSE(root.empty());
  const fs::path log = root / "stderr.txt";
  // What writes cut short by a kill left behind, and files that only look
  // alike.
  const fs::path stale[] = {root / "data" / (std::string("keycon2.dat") + SafeWriteSuffix),
                            root / "data" / "replay" / (std::string("rep03.dat") + SafeWriteSuffix)};
  const fs::path kept[] = {root / "data" / "notes.tmp", root / "data" / "replay" / "rep03.dat.new"};
  fs::create_directories(root / "data" / "replay");
  for (const auto& list : {&stale, &kept})
    for (const fs::path& p : *list) std::ofstream(p) << "x";

  // The driver named is used, display or not.
  const pid_t pid = StartProgram(root, log, [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
  });
  ASSERT_GE(pid, 0);
  const int status = RunThenInterrupt(pid, root, log, 5);
  EXPECT_TRUE(WIFEXITED(status)) << "status " << status << "\n" << ReadText(log);
  EXPECT_EQ(WEXITSTATUS(status), 0) << ReadText(log);
  EXPECT_EQ(ReadText(log).find("not closed"), std::string::npos) << "the sound device is closed at the end\n"
                                                                  << ReadText(log);

  // The boot of a first launch: the counter 1 and the default ranking.
  EXPECT_EQ(ReadText(root / "data" / "gct.dat"), "1");
  const std::string ranking = ReadText(root / "data" / "ranking.dat");
  EXPECT_EQ(ranking.rfind("3 800000 1 ", 0), 0u) << ranking;
  int lines = 0;
  for (char c : ranking) lines += c == '\n';
  EXPECT_EQ(lines, 46);

  for (const fs::path& p : stale) EXPECT_FALSE(fs::exists(p)) << p << " is cleared at the start";
  for (const fs::path& p : kept) EXPECT_TRUE(fs::exists(p)) << p;

  std::error_code ec;
  fs::remove_all(root, ec);
}

// Where no sound device opens, the program says so in one line of its own,
// without the sound libraries' lines, and plays on, silent. ALSA is the
// driver that fails here (no sound card); a user's own OpenAL log level is
// kept. A machine with sound devices would open one: not tried there.
TEST(SkarnelProgram, WithoutASoundDeviceSaysSoInItsOwnLineAndPlaysSilent) {
  if (fs::exists("/dev/snd")) GTEST_SKIP() << "this machine has sound devices";
  struct Case {
    const char* what;
    const char* logLevel;     // ALSOFT_LOGLEVEL; null: unset
    const char* openalError;  // a line OpenAL prints, null: none
  };
  const Case cases[] = {
      {"the libraries' lines quieted", nullptr, nullptr},
      {"OpenAL's errors asked for", "1", "AL lib: (EE) "},
  };
  const std::string own = "Skarnel: no sound device found; playing without sound\n";
  for (const Case& c : cases) {
    const fs::path root = FreshFolder();
    ASSERT_FALSE(root.empty());
    const fs::path log = root / "stderr.txt";
    const pid_t pid = StartProgram(root, log, [&] {
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      setenv("ALSOFT_DRIVERS", "alsa", 1);
      if (c.logLevel)
        setenv("ALSOFT_LOGLEVEL", c.logLevel, 1);
      else
        unsetenv("ALSOFT_LOGLEVEL");
    });
    ASSERT_GE(pid, 0);
    const int status = RunThenInterrupt(pid, root, log, 0);
    EXPECT_TRUE(WIFEXITED(status)) << c.what << ": status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << c.what;

    const std::string text = ReadText(log);
    const size_t at = text.find(own);
    EXPECT_NE(at, std::string::npos) << c.what << "\n" << text;
    EXPECT_EQ(text.find(own, at + 1), std::string::npos) << c.what << ": one line\n" << text;
    // Every other line is the game's too (here: no data found), but the
    // OpenAL error asked for.
    std::istringstream lines(text);
    int openalErrors = 0;
    for (std::string line; std::getline(lines, line);) {
      if (c.openalError && line.rfind(c.openalError, 0) == 0)
        ++openalErrors;
      else
        EXPECT_EQ(line.rfind("Skarnel: ", 0), 0u) << c.what << ": " << line;
    }
    EXPECT_EQ(openalErrors > 0, c.openalError != nullptr) << c.what << "\n" << text;
    std::error_code ec;
    fs::remove_all(root, ec);
  }
}

// Without a driver named in SDL_VIDEODRIVER and without a display the
// program says so in one line and ends at once with a failure, rather than
// playing unseen; a display named where none answers is named in the line.
TEST(SkarnelProgram, WithoutADisplayStopsAtOnceSayingSo) {
  struct Case {
    const char* what;
    const char* display;  // null: unset
    const char* videoDriver;
    const char* waylandDisplay;  // null: unset
    std::string line;
    bool runtimeDir = true;  // XDG_RUNTIME_DIR set (to a folder of the test's own)
  };
  const std::string unnamed = "Skarnel: no display found; set DISPLAY or run it in a desktop session\n";
  std::vector<Case> cases = {
      {"DISPLAY unset", nullptr, nullptr, nullptr, unnamed},
      {"DISPLAY empty", "", nullptr, nullptr, unnamed},
      {"DISPLAY and SDL_VIDEODRIVER empty", "", "", nullptr, unnamed},
  };
  // Displays named where no X server or Wayland compositor answers. Where
  // the machine has a graphics device, SDL may open a screen on it instead:
  // not tried there.
  std::string unanswered;
  for (int n = 4000; n < 4100 && unanswered.empty(); ++n)
    if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) unanswered = ":" + std::to_string(n);
  if (!fs::exists("/dev/dri") && !unanswered.empty()) {
    const std::string advice = "; set DISPLAY to a running display or run it in a desktop session\n";
    cases.push_back({"no server at DISPLAY", unanswered.c_str(), "", nullptr,
                     "Skarnel: no display found at DISPLAY=" + unanswered + advice});
    cases.push_back({"no compositor at WAYLAND_DISPLAY", nullptr, nullptr, "wayland-skarnel",
                     "Skarnel: no display found at WAYLAND_DISPLAY=wayland-skarnel" + advice});
    cases.push_back({"neither answers", unanswered.c_str(), nullptr, "wayland-skarnel",
                     "Skarnel: no display found at DISPLAY=" + unanswered + " or WAYLAND_DISPLAY=wayland-skarnel" +
                         advice});
    // Without XDG_RUNTIME_DIR (under sudo, in containers) no Wayland
    // compositor can answer: the line is the game's alone.
    cases.push_back({"no server at DISPLAY, XDG_RUNTIME_DIR unset", unanswered.c_str(), nullptr, nullptr,
                     "Skarnel: no display found at DISPLAY=" + unanswered + advice, false});
    cases.push_back({"WAYLAND_DISPLAY alone, XDG_RUNTIME_DIR unset", nullptr, nullptr, "wayland-skarnel",
                     "Skarnel: no display found at WAYLAND_DISPLAY=wayland-skarnel" + advice, false});
  }

  for (const Case& c : cases) {
    const fs::path root = FreshFolder();
    ASSERT_FALSE(root.empty());
    const fs::path log = root / "stderr.txt";
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = StartProgram(root, log, [&] {
      if (c.videoDriver)
        setenv("SDL_VIDEODRIVER", c.videoDriver, 1);
      else
        unsetenv("SDL_VIDEODRIVER");
      if (c.display)
        setenv("DISPLAY", c.display, 1);
      else
        unsetenv("DISPLAY");
      if (c.waylandDisplay)
        setenv("WAYLAND_DISPLAY", c.waylandDisplay, 1);
      else
        unsetenv("WAYLAND_DISPLAY");
      // An own runtime folder, where no Wayland compositor is found either.
      if (c.runtimeDir)
        setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
      else
        unsetenv("XDG_RUNTIME_DIR");
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      setenv("ALSOFT_DRIVERS", "null", 1);
    });
    ASSERT_GE(pid, 0);
    int status = 0;
    if (!WaitFor(pid, 30, &status)) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ADD_FAILURE() << c.what << ": the program did not end by itself\n" << ReadText(log);
    } else {
      EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << c.what;
      EXPECT_TRUE(WIFEXITED(status)) << c.what << ": status " << status;
      EXPECT_NE(WEXITSTATUS(status), 0) << c.what;
      EXPECT_EQ(ReadText(log), c.line) << c.what;
    }
    std::error_code ec;
    fs::remove_all(root, ec);
  }
}

}  // namespace
