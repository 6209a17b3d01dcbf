// Fuzz target: the kit's mapping of game paths ('\' or '/' separated names
// under the game's folder, found regardless of case) checked against a
// plain reference: a mapped path never leaves the game folder, holds no
// empty, "." or ".." name, and names each existing entry by its own name.
//
// Seeds: paths of the game's own shape, and paths that try to climb out.
#include <dirent.h>
#include <strings.h>

#include <cstring>
#include <fstream>

#include "fuzz_support.h"

namespace {

using namespace fuzz_support;

// The entry of `dir` named `name` regardless of case (the exact name
// first), or `name` as given.
std::string EntryName(const fs::path& dir, const std::string& name) {
  std::error_code ec;
  if (name.size() < 256 && fs::exists(dir / name, ec)) return name;
  DIR* d = opendir(dir.c_str());
  if (!d) return name;
  std::string found = name;
  while (dirent* e = readdir(d))
    if (strcasecmp(e->d_name, name.c_str()) == 0) {
      found = e->d_name;
      break;
    }
  closedir(d);
  return found;
}

std::string Reference(const std::string& gamePath) {
  std::string host = GameFolder().string();
  std::string name;
  for (size_t i = 0; i <= gamePath.size(); ++i) {
    if (i < gamePath.size() && gamePath[i] != '\\' && gamePath[i] != '/') {
      name += gamePath[i];
      continue;
    }
    if (!name.empty() && name != "." && name != "..") host += "/" + EntryName(host, name);
    name.clear();
  }
  return host;
}

void MakeSeeds(const fs::path& dir) {
  const char* seeds[] = {"data\\save\\score.dat", "DATA/SAVE/SCORE.DAT", "..\\..\\etc\\passwd",
                         "data\\..\\..\\x",      ".\\data\\.\\kx01",      "\\\\data\\\\\\",
                         "data/Kx01/Ship.PNG",   "a/b/c/d/e/f/g",         "..."};
  int n = 0;
  for (const char* s : seeds) std::ofstream(dir / ("seed" + std::to_string(n++))) << s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  WriteSeeds(argc, argv, MakeSeeds);
  const fs::path& base = GameFolder();
  fs::create_directories(base / "Data" / "Save");
  fs::create_directories(base / "Data" / "Kx01");
  std::ofstream(base / "Data" / "Save" / "Score.DAT") << "x";
  std::ofstream(base / "Data" / "Kx01" / "Ship.PNG") << "x";
  KitTestSetBaseDir(base.c_str());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string gamePath(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
  std::vector<char> host(gamePath.size() + GameFolder().string().size() + 64);
  const int n = KitTestMapPath(gamePath.c_str(), host.data(), static_cast<int>(host.size()));
  FUZZ_CHECK(n >= 0, "mapping of %zu bytes did not fit", gamePath.size());
  const std::string mapped(host.data(), static_cast<size_t>(n));
  const std::string base = GameFolder().string();
  FUZZ_CHECK(mapped == base || mapped.compare(0, base.size() + 1, base + "/") == 0, "left the folder: %s",
             mapped.c_str());
  for (size_t at = base.size(); at < mapped.size();) {
    const size_t next = mapped.find('/', at + 1);
    const std::string name = mapped.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
    FUZZ_CHECK(!name.empty() && name != "." && name != "..", "name \"%s\" in %s", name.c_str(), mapped.c_str());
    at = next == std::string::npos ? mapped.size() : next;
  }
  FUZZ_CHECK(mapped == Reference(gamePath), "%s, reference %s", mapped.c_str(), Reference(gamePath).c_str());
  return 0;
}
