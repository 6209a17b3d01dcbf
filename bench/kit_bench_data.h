// Game data of realistic sizes for the kit benchmark, made by the benchmark
// itself (never copied from anywhere): every picture and sound that the
// boot and the stage-1 loader ask for, found through the kit's load hook in
// an empty game folder, written as PNG sheets and Ogg Vorbis files.
//
// Sizes: pictures take the sizes their use in the game suggests (backdrops
// of the screen's size or taller, boss sheets of 512 or 1024 texels, small
// sheets for bullets, digits and glows), with the sizes the game's own
// drawing code names where it does; music tracks last two to three and a
// half minutes of stereo at 44.1 kHz (about 100 MB of samples for the four
// tracks of stage 1), effects a fraction of a second to ten seconds.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "game/core/assets.h"
#include "game/stages/stage1/stage1.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/support/media_writers.h"

namespace bench_data {

namespace fs = std::filesystem;

constexpr const char* kStamp = "made-by-kit-bench-1";

struct Size {
  const char* name;
  int w, h;
};

// Pictures whose size differs from their folder's usual one.
const Size kPictureSizes[] = {
    {"Archelon", 512, 256},   {"DeltaEagle", 706, 352},  {"DeltaEagle3", 512, 512}, {"Lrat", 256, 128},
    {"astral", 512, 256},     {"astral2", 512, 256},     {"boss1_shadow", 512, 256}, {"bulbreak", 256, 64},
    {"bull_ball_L", 128, 128}, {"bull_ball_M", 128, 64}, {"bull_ball_S", 64, 64},    {"bull_ball_S2", 64, 64},
    {"canon3", 256, 128},     {"canon4", 256, 128},      {"canon5", 256, 128},      {"cat1", 512, 256},
    {"cat1_2", 512, 256},     {"continue", 512, 512},    {"enemydie", 600, 704},    {"expl6", 512, 512},
    {"icarry", 256, 128},     {"item", 256, 128},        {"karaburan", 1024, 512},  {"karaburan2", 512, 512},
    {"karaburan3", 512, 512}, {"karaburan4", 512, 512},  {"karaburan5", 512, 512},  {"karaburan6", 512, 512},
    {"karaburan7", 512, 512}, {"karaburan8", 512, 512},  {"lev1a", 512, 512},       {"lev1b", 512, 512},
    {"lev1c", 512, 512},      {"logomark", 512, 256},    {"logomark2", 512, 256},   {"miss", 128, 128},
    {"miss2", 128, 128},      {"numbers", 256, 32},      {"numbers10", 256, 32},    {"numbers4", 256, 32},
    {"numbers8", 256, 32},    {"numbers9", 256, 32},     {"platon", 256, 128},      {"ranking", 640, 480},
    {"ranking2", 640, 480},   {"ranking3", 512, 256},    {"ranking4", 512, 256},    {"ranking5", 512, 256},
    {"replay1", 512, 256},    {"serpent", 512, 512},     {"serpent2", 512, 256},    {"shadow1", 452, 480},
    {"shotB", 128, 128},      {"shotC_1", 128, 128},     {"shotC_2", 128, 128},     {"shotC_3", 128, 128},
    {"splash", 512, 256},     {"stage1_1", 1280, 480},   {"stage1_1_6", 640, 480},  {"stage1_2", 640, 480},
    {"stage1_3", 566, 480},   {"stage1_5", 640, 480},    {"stage1_5_3", 640, 480},  {"stage1_5_4", 640, 967},
    {"stage1_6_4", 640, 480}, {"stage1_6_6", 640, 480},  {"status2", 640, 64},      {"status3", 640, 64},
    {"title", 640, 480},      {"title2", 640, 480},      {"waback", 484, 2085},     {"wawindow", 640, 480},
    {"Eshotl", 256, 128},     {"Eshotl2", 256, 128},     {"Eshotl3", 256, 128},     {"HPbar", 256, 32},
    {"Levia_shadow", 512, 256}, {"Sel_frame2", 640, 128}, {"Sel_prof", 512, 512},   {"Sel_word", 512, 256},
    {"Wave", 684, 225},       {"arrow_1", 64, 64},       {"bar2", 256, 32},         {"bird", 256, 128},
    {"blend_b", 64, 64},      {"blend_w", 64, 64},       {"bomber", 512, 512},      {"bomber2", 512, 512},
    {"bossHP", 256, 64},      {"bossname", 512, 256},    {"bullp", 128, 128},       {"burner", 128, 64},
    {"burner2", 128, 64},     {"burner3", 128, 64},      {"burner4", 128, 64},      {"burner5", 128, 64},
    {"burner6", 128, 64},     {"burner7", 128, 64},      {"burner8", 128, 64},      {"clear", 512, 128},
    {"clear2", 512, 256},     {"clear4", 512, 128},      {"clear5", 512, 128},      {"clear5_2", 512, 128},
    {"cloud2", 512, 512},     {"colorsquare", 64, 64},   {"config_tex", 512, 512},  {"flow1", 512, 512},
    {"flow2", 512, 512},      {"fulllock", 256, 64},     {"hitdeci", 64, 64},       {"iccan", 128, 128},
    {"item2", 256, 128},      {"nameentry2", 512, 256},  {"numbers11", 256, 32},    {"numbers3", 256, 32},
    {"numbers5", 256, 32},    {"pierceB", 256, 128},     {"pierceC", 256, 128},     {"pierceCl1", 256, 128},
    {"pierceCl2", 256, 128},  {"pierceCl3", 256, 128},   {"pierceCl4", 256, 128},   {"serif", 512, 512},
    {"serif2", 512, 512},     {"shot", 256, 128},        {"shotCl", 256, 128},      {"status12", 256, 128},
    {"tex011", 128, 128},     {"tex012", 64, 64},        {"tex013", 64, 64},        {"tex014", 64, 64},
    {"tex015", 32, 32},       {"tex016", 16, 16},        {"tex017", 4, 4},          {"numbersv", 256, 32},
};
constexpr int kUsualSide = 256;  // every other picture

// Music lengths in seconds; other tracks last two minutes.
const Size kTrackSeconds[] = {{"PlayerSelect", 150, 0}, {"StageClear", 60, 0}, {"BossStage", 150, 0},
                              {"Stage1", 200, 0}};
// Effect lengths in tenths of a second by the start of the name; 1.5 s
// otherwise. Voices ("V_") are mono.
const Size kEffectTenths[] = {{"expl", 25, 0},    {"shot", 6, 0},   {"engine", 40, 0}, {"machine", 15, 0},
                              {"missile", 12, 0}, {"count", 10, 0}, {"cursol", 3, 0},  {"rotor", 30, 0},
                              {"GOver", 30, 0},   {"charge", 20, 0}, {"Rain", 100, 0}, {"V_", 16, 0}};

inline std::string Stem(const std::string& gamePath) {
  std::string name = gamePath.substr(gamePath.find_last_of('\\') + 1);
  return name.substr(0, name.rfind('.'));
}

inline uint32_t Hash(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// A sheet of cells on the colour key (red in data\kx01, black elsewhere):
// in each cell a shaded disc, so the file compresses as a sprite sheet does.
inline bool WritePicture(const fs::path& path, const std::string& gamePath) {
  const std::string stem = Stem(gamePath);
  int w = kUsualSide, h = kUsualSide;
  for (const Size& s : kPictureSizes)
    if (stem == s.name) w = s.w, h = s.h;
  const bool redKey = gamePath.find("kx01") != std::string::npos;
  const int cell = std::max(4, std::min({w, h, 64}));
  const uint32_t seed = Hash(stem);
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 3];
      const int cx = x % cell - cell / 2, cy = y % cell - cell / 2;
      const int r2 = cx * cx + cy * cy, radius = cell / 2 - 1;
      if (r2 >= radius * radius) {
        p[0] = redKey ? 255 : 0;
        p[1] = p[2] = 0;
        continue;
      }
      const uint32_t n = (static_cast<uint32_t>(x / 3) * 73856093u) ^ (static_cast<uint32_t>(y / 3) * 19349663u) ^ seed;
      const int shade = 255 - r2 * 160 / (radius * radius);
      const int tint[3] = {static_cast<int>(seed & 255), static_cast<int>((seed >> 8) & 255),
                           static_cast<int>((seed >> 16) & 255)};
      p[0] = static_cast<uint8_t>(shade * tint[0] / 255);
      p[1] = static_cast<uint8_t>((shade * tint[1] / 255) ^ static_cast<int>(n & 7));
      p[2] = static_cast<uint8_t>(std::max(1, shade * tint[2] / 255));
    }
  return media_writers::WritePng(path, w, h, PNG_COLOR_TYPE_RGB, 8, px, {}, {}, PNG_INTERLACE_NONE, 3);
}

// Music: a slow chord with a beat; effects: a falling tone in noise.
inline bool WriteSound(const fs::path& path, const std::string& gamePath) {
  const std::string stem = Stem(gamePath);
  const bool music = gamePath.find("kx03") != std::string::npos;
  double seconds = music ? 120 : 1.5;
  int channels = 2;
  if (music) {
    for (const Size& s : kTrackSeconds)
      if (stem == s.name) seconds = s.w;
  } else {
    for (const Size& s : kEffectTenths)
      if (stem.rfind(s.name, 0) == 0) seconds = s.w / 10.0;
    if (stem.rfind("V_", 0) == 0) channels = 1;
  }
  const int rate = 44100;
  const double base = 110.0 * (1 + Hash(stem) % 5);
  uint32_t noise = Hash(stem);
  return media_writers::WriteOgg(path, channels, rate, static_cast<long>(seconds * rate), 0.1f, [&](long f, int c) {
    const double t = static_cast<double>(f) / rate;
    noise = noise * 1664525u + 1013904223u;
    const double hiss = (static_cast<double>(noise >> 8) / 16777216.0 - 0.5) * 0.1;
    if (music) {
      const double beat = 0.6 + 0.4 * std::sin(2 * M_PI * 2 * t);
      return static_cast<float>(0.25 * beat *
                                    (std::sin(2 * M_PI * base * t) + std::sin(2 * M_PI * base * 1.25 * t + c) +
                                     std::sin(2 * M_PI * base * 1.5 * t)) +
                                hiss);
    }
    const double fall = std::exp(-3 * t / seconds);
    return static_cast<float>(fall * (0.5 * std::sin(2 * M_PI * base * 4 * t * fall) + 4 * hiss));
  });
}

namespace detail {
inline std::vector<std::string>* asked = nullptr;
inline void NoteAsked(const char* gamePath) { asked->push_back(gamePath); }
}  // namespace detail

// The game paths of every file the boot and the stage-1 loader load, found
// in a child process (which runs them headless in an empty folder).
inline std::vector<std::string> FilesAskedFor(const fs::path& emptyDir) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::vector<std::string> names;
    detail::asked = &names;
    KitTestSetLoadHook(detail::NoteAsked);
    KitTestSetBaseDir(emptyDir.c_str());
    KitTestSetNullVideo(1);
    KitTestUseManualClock(1);
    if (KitStart() != 0) _exit(1);
    InitRender();
    RunBootSequence();
    LoadStage1Assets(0);
    KitEnd();
    std::string all;
    for (const std::string& n : names) all += n + "\n";
    const bool written = write(fds[1], all.data(), all.size()) == static_cast<ssize_t>(all.size());
    _exit(written ? 0 : 1);
  }
  close(fds[1]);
  std::string all;
  char buf[4096];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) all.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  std::set<std::string> unique;
  for (size_t at = 0, end; (end = all.find('\n', at)) != std::string::npos; at = end + 1)
    unique.insert(all.substr(at, end - at));
  return {unique.begin(), unique.end()};
}

// Makes the game data in `dir` unless it is there already. Returns false
// when it cannot be made.
inline bool EnsureGameData(const fs::path& dir) {
  if (fs::exists(dir / kStamp)) return true;
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir / "empty");
  const std::vector<std::string> files = FilesAskedFor(dir / "empty");
  fs::remove_all(dir / "empty", ec);
  if (files.empty()) return false;
  std::fprintf(stderr, "kit_bench: making %zu data files in %s\n", files.size(), dir.c_str());
  std::atomic<size_t> next{0};
  std::atomic<bool> ok{true};
  std::vector<std::thread> workers;
  const unsigned count = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
  for (unsigned t = 0; t < count; ++t)
    workers.emplace_back([&] {
      for (size_t i; (i = next++) < files.size();) {
        std::string rel = files[i];
        std::replace(rel.begin(), rel.end(), '\\', '/');
        const fs::path path = dir / rel;
        std::error_code e;
        fs::create_directories(path.parent_path(), e);
        const bool done =
            path.extension() == ".png" ? WritePicture(path, files[i]) : WriteSound(path, files[i]);
        if (!done) ok = false;
      }
    });
  for (std::thread& t : workers) t.join();
  if (!ok) return false;
  std::ofstream(dir / kStamp) << files.size() << " files\n";
  return true;
}

}  // namespace bench_data
