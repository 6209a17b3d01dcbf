// skarnel_make_tutorials <folder>: makes the three tutorial recordings and
// writes them into <folder> as tuto1.dat .. tuto3.dat (see tutorial_maker.h).
// The game runs headless in a scratch game folder of its own.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/core/settings.h"
#include "game/shell/main_loop.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tools/tutorial_maker/tutorial_maker.h"

namespace {

// Writes text into path through a temporary file beside it.
bool WriteWhole(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder for tuto1.dat .. tuto3.dat>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  char scratch[] = "/tmp/skarnel-tutorials-XXXXXX";
  if (mkdtemp(scratch) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  std::filesystem::create_directory(std::filesystem::path(scratch) / "data");

  // The boot of the program, headless: null video, the manual clock.
  KitTestSetBaseDir(scratch);
  ReadConfigFile();
  ReadKeyConfig1();
  ReadKeyConfig2();
  KitTestSetNullVideo(1);
  KitTestUseManualClock(1);
  KitTestSetClock(1000);
  KitSetWindowed(1);
  int status = 0;
  if (KitStart() != 0) {
    std::fprintf(stderr, "the kit did not start\n");
    status = 1;
  } else {
    BootGame();
    for (int n = 1; n <= 3 && status == 0; ++n) {
      std::string error;
      const std::string text = RecordTutorial(n, &error);
      const std::filesystem::path path = out / ("tuto" + std::to_string(n) + ".dat");
      if (text.empty()) {
        std::fprintf(stderr, "tutorial %d: %s\n", n, error.c_str());
        status = 1;
      } else if (!WriteWhole(path, text)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        status = 1;
      }
    }
    KitEnd();
  }
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  return status;
}
