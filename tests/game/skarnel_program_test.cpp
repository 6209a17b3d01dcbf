// Runs the real Skarnel program headless (offscreen video, no sound device)
// in a fresh folder for 5 seconds, then ends it as the window system would.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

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

TEST(SkarnelProgram, RunsFiveSecondsInAFreshFolderAndWritesTheBootFiles) {
  char pattern[] = "/tmp/skarnel-run-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path root = pattern;
  const fs::path program = root / "Skarnel";
  fs::copy_file(SKARNEL_BINARY, program);
  const fs::path log = root / "stderr.txt";
  // What writes cut short by a kill left behind, and files that only look
  // alike.
  const fs::path stale[] = {root / "data" / (std::string("keycon2.dat") + SafeWriteSuffix),
                            root / "data" / "replay" / (std::string("rep03.dat") + SafeWriteSuffix)};
  const fs::path kept[] = {root / "data" / "notes.tmp", root / "data" / "replay" / "rep03.dat.new"};
  fs::create_directories(root / "data" / "replay");
  for (const auto& list : {&stale, &kept})
    for (const fs::path& p : *list) std::ofstream(p) << "x";

  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (chdir(root.c_str()) != 0) _exit(120);
    FILE* err = std::freopen(log.c_str(), "w", stderr);
    if (!err) _exit(121);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(122);
  }
  int status = 0;
  bool endedEarly = WaitFor(pid, 5, &status);
  // On a loaded machine (or in a sanitizer build) the boot may take longer:
  // it is given up to a minute more to write its files.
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
  EXPECT_TRUE(WIFEXITED(status)) << "status " << status << "\n" << ReadText(log);
  EXPECT_EQ(WEXITSTATUS(status), 0) << ReadText(log);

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

}  // namespace
