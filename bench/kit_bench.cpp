// Kit benchmarks. Each figure is one line "kit_bench <figure> key=value ...".
//
//   kit_bench [draw [frames]]   sprites through the renderer: 5,000 sprites
//       a frame in runs of shared state, then the play engine's heavy frame
//       (bullet pool, effects, HUD: bench/heavy_frame.h) drawn with the
//       game's pictures: draws, blend changes, texture switches and GL draw
//       calls a frame. Goal: at most 200 GL draw calls in the heavy frame.
//   kit_bench pacing [seconds]  the game on the real clock at 60 frames a
//       second: the idle title, then stage 1 with the shot held; frames a
//       second, main-thread processor time a frame and the part of it spent
//       in the frame wait, and the process's share of one core.
//   kit_bench memory            resident memory of stage 1 loaded (boot,
//       stage-1 loader, the stage's music playing), from the game's data and
//       from an empty folder, each in a process of its own. Goal: at most
//       100 MB above the run without data.
//   --data DIR  where the game data is kept (default
//       /tmp/skarnel_kit_bench_data); made by the benchmark on first use
//       (bench/kit_bench_data.h).
//
// Run headless with SDL_VIDEODRIVER=offscreen (software GL) and
// ALSOFT_DRIVERS=null (a silent device mixing in real time).
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/heavy_frame.h"
#include "bench/kit_bench_data.h"
#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/settings.h"
#include "game/engine/controls.h"
#include "game/frontend/frontend_state.h"
#include "game/shell/main_loop.h"
#include "game/stages/stage1/stage1.h"
#include "kit/kit.h"
#include "kit/kit_test.h"

namespace {

namespace fs = std::filesystem;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

double ThreadCpu() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double ProcessCpu() {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Kilobytes of a field of /proc/self/status.
long StatusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const size_t n = std::strlen(field);
  while (std::getline(in, line))
    if (line.compare(0, n, field) == 0) return std::atol(line.c_str() + n + 1);
  return -1;
}

KitTestDrawCounts TakeCounts() {
  KitTestDrawCounts c{};
  KitTestTakeDrawCounts(&c);
  return c;
}

// ---------------------------------------------------------------------------
// draw

constexpr int kSprites = 5000;
constexpr int kSide = 32;
const int kModes[] = {KitBlendNone, KitBlendAlpha, KitBlendAdd, KitBlendSubtract, KitBlendMultiply,
                      KitBlendInvertedAlpha};

// A 32x32 RGB sprite: a disc of colour on the key colour (red).
bool WriteSprite(const fs::path& path, int variant) {
  std::vector<uint8_t> px(kSide * kSide * 3);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const int dx = x - kSide / 2, dy = y - kSide / 2;
      const bool inside = dx * dx + dy * dy < (kSide / 2 - 1) * (kSide / 2 - 1);
      uint8_t* p = &px[static_cast<size_t>(y * kSide + x) * 3];
      p[0] = inside ? static_cast<uint8_t>(40 + variant * 50) : 255;
      p[1] = inside ? static_cast<uint8_t>(x * 8) : 0;
      p[2] = inside ? static_cast<uint8_t>(y * 8) : 0;
    }
  return media_writers::WritePng(path, kSide, kSide, PNG_COLOR_TYPE_RGB, 8, px);
}

// One frame of sprites in runs of `run` that share blend mode and filter (a
// game draws its layers that way); run 1 changes state on every sprite.
void DrawSprites(int frame, int run, const std::vector<int>& images) {
  KitSetBlendMode(KitBlendNone, 0);
  KitClearDrawTarget(nullptr);
  for (int i = 0; i < kSprites; ++i) {
    const int group = i / run;
    if (i % run == 0) {
      KitSetBlendMode(kModes[group % 6], 96 + (group * 37) % 160);
      KitSetTextureFilter((group / 3) % 2 ? KitFilterBilinear : KitFilterNearest);
    }
    const int image = images[static_cast<size_t>(group) % images.size()];
    const int x = (i * 97 + frame * 3) % 640, y = (i * 53 + frame) % 480;
    switch (i % 3) {
      case 0: KitDrawImageRect(x, y, 0, 0, kSide, kSide, image, 1, i % 2); break;
      case 1: KitDrawImageRectRotated(x, y, 0, 0, kSide, kSide, 0.75, (i + frame) * 0.01, image, 1, 0); break;
      default: KitDrawImageRectStretched(x, y, x + 24, y + 40, 0, 0, kSide, kSide, image, 1); break;
    }
  }
  KitFlipScreen();
}

void PrintCounts(const char* figure, const char* what, int frames, double seconds, const KitTestDrawCounts& c) {
  std::printf("kit_bench %s case=%s frames=%d ms_per_frame=%.2f draws=%.1f blend_changes=%.1f "
              "texture_switches=%.1f filter_flushes=%.1f gl_draw_calls=%.1f\n",
              figure, what, frames, 1000.0 * seconds / frames, static_cast<double>(c.draws) / frames,
              static_cast<double>(c.blendChanges) / frames, static_cast<double>(c.textureSwitches) / frames,
              static_cast<double>(c.filterFlushes) / frames, static_cast<double>(c.drawCalls) / frames);
}

int RunSprites(int frames) {
  char pattern[] = "/tmp/skarnel_bench_XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const fs::path dir = pattern;
  for (int v = 0; v < 4; ++v)
    if (!WriteSprite(dir / ("sprite" + std::to_string(v) + ".png"), v)) return 1;
  KitTestSetBaseDir(dir.c_str());
  KitTestUseManualClock(1);  // as fast as the renderer goes
  if (KitStart() != 0) return 1;
  KitSetTransparentColor(255, 0, 0);
  std::vector<int> images;
  for (int v = 0; v < 4; ++v) images.push_back(KitLoadImage(("sprite" + std::to_string(v) + ".png").c_str(), 0));
  const struct {
    const char* name;
    int run, frames;
  } cases[] = {{"runs_of_250", 250, frames}, {"runs_of_50", 50, frames}, {"change_every_sprite", 1,
                                                                          std::max(1, frames / 12)}};
  for (const auto& c : cases) {
    DrawSprites(0, c.run, images);  // warm-up: texture variants, shaders
    TakeCounts();
    const auto start = Clock::now();
    for (int f = 1; f <= c.frames; ++f) DrawSprites(f, c.run, images);
    KitTestGetPixel(0, 0);  // waits for the renderer to finish
    PrintCounts("sprites", c.name, c.frames, Seconds(start), TakeCounts());
  }
  KitEnd();
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}

// The play engine's heavy frame, drawn with the game's pictures.
int RunHeavyFrame(const fs::path& data, int frames) {
  KitTestSetBaseDir(data.c_str());
  KitTestUseManualClock(1);
  KitTestUseLoopbackAudio(1);  // sound plays no part here
  if (KitStart() != 0) return 1;
  InitRender();
  RunBootSequence();
  heavy_frame::StartHeavyFight();
  for (int f = 0; f < 30; ++f) {  // warm-up: copies for the bilinear filter, variants
    heavy_frame::FillHeavyFrame(f);
    heavy_frame::RunTestStageFrame();
    KitFlipScreen();
  }
  KitTestGetPixel(0, 0);
  KitTestDrawCounts total{};
  double seconds = 0;
  for (int f = 0; f < frames; ++f) {
    heavy_frame::FillHeavyFrame(f);
    TakeCounts();
    const auto start = Clock::now();
    heavy_frame::RunTestStageFrame();
    KitFlipScreen();
    KitTestGetPixel(0, 0);
    seconds += Seconds(start);
    const KitTestDrawCounts c = TakeCounts();
    total.draws += c.draws;
    total.blendChanges += c.blendChanges;
    total.textureSwitches += c.textureSwitches;
    total.drawCalls += c.drawCalls;
    total.filterFlushes += c.filterFlushes;
  }
  PrintCounts("heavy_frame", "bullet_pool_effects_hud", frames, seconds, total);
  std::printf("kit_bench heavy_frame_goal gl_draw_calls_at_most=200 met=%s\n",
              total.drawCalls <= 200LL * frames ? "yes" : "no");
  KitEnd();
  KitTestUseLoopbackAudio(0);
  return 0;
}

// ---------------------------------------------------------------------------
// pacing

// A new arcade run of stage 1, one ship, as the front end starts one; the
// stage's loader runs at its first frame.
void StartStage1Run() {
  easyFlag = normalFlag = veryHardFlag = extremeFlag = 0;
  practiceRun = runThroughPractice = bossPractice = simpleMode = 0;
  demoPlayback = replayPlayback = tutorialPlayback = recordingReplay = skipLaunchIntro = 0;
  loadAllAtStartup = 0;
  firstPlayer = 0;
  playerCount = startPlayerCount = 1;
  startFirstPlayer = 0;
  pilotOfSide[0] = Zozuve;
  ResetNewGame();
  ResetRunState();
  ResetObjectTables();
  gameMode = Stage1;
  stageNumber = 0;
  sceneFrame = 0;
}

// Runs passes of the main loop for `frames` frames after `warmUp`, and
// prints the figures of the stretch.
void MeasurePasses(const char* scene, int warmUp, int frames, void (*eachPass)()) {
  for (int i = 0; i < warmUp && KitPumpMessages() == 0; ++i) {
    if (eachPass) eachPass();
    RunMainPass();
  }
  KitTestTakeWaitStats(nullptr);
  TakeCounts();
  const double cpu0 = ThreadCpu(), process0 = ProcessCpu();
  const auto start = Clock::now();
  int done = 0;
  for (; done < frames && KitPumpMessages() == 0; ++done) {
    if (eachPass) eachPass();
    RunMainPass();
  }
  const double wall = Seconds(start), cpu = ThreadCpu() - cpu0, process = ProcessCpu() - process0;
  KitTestWaitStats wait{};
  KitTestTakeWaitStats(&wait);
  const KitTestDrawCounts draws = TakeCounts();
  std::printf("kit_bench pacing scene=%s frames=%d fps=%.1f main_cpu_ms_per_frame=%.2f wait_cpu_ms_per_frame=%.2f "
              "wait_ms_per_frame=%.2f wait_finish_ms_per_frame=%.2f main_core_percent=%.1f "
              "process_core_percent=%.1f draws_per_frame=%.1f gl_draw_calls_per_frame=%.1f rss_mb=%.1f\n",
              scene, done, done / wall, 1000 * cpu / done, 1000 * wait.cpuSeconds / done,
              1000 * wait.waitedSeconds / done, 1000 * wait.finishSeconds / done, 100 * cpu / wall,
              100 * process / wall, static_cast<double>(draws.draws) / done,
              static_cast<double>(draws.drawCalls) / done, StatusKb("VmRSS:") / 1024.0);
}

void KeepShipAlive() {
  KitTestInjectKey(KitKeyZ, 1);
  player.invulnerableTimer[0] = 60;
  player.lives[0] = 2;
}

int RunPacing(const fs::path& data, int seconds) {
  KitTestSetBaseDir(data.c_str());
  // The boot as the program's entry performs it, windowed.
  ReadConfigFile();
  ReadKeyConfig1();
  ReadKeyConfig2();
  ownFramePacing = 0;
  KitSetWindowed(1);
  if (KitStart() != 0) return 1;
  KitSetRunWhileInactive(0);
  InitRender();
  RunBootSequence();
  StopAllSounds();
  MeasurePasses("title", 120, 60 * seconds, nullptr);
  StartStage1Run();
  MeasurePasses("stage1", 120, 60 * seconds, KeepShipAlive);
  KitEnd();
  return 0;
}

// ---------------------------------------------------------------------------
// memory

// In a child process: stage 1 loaded from `dir`, its music playing; returns
// the resident and peak kilobytes.
bool MeasureStage1Memory(const fs::path& dir, long* rssKb, long* peakKb) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    KitTestSetBaseDir(dir.c_str());
    KitTestUseManualClock(1);
    KitSetWindowed(1);
    if (KitStart() != 0) _exit(1);
    InitRender();
    RunBootSequence();
    LoadStage1Assets(0);
    KitPlaySound(music.handle[4], KitPlayLoop, 1);  // the stage's track
    for (int i = 0; i < 30; ++i) {
      KitFlipScreen();
      usleep(10000);
    }
    const long kb[2] = {StatusKb("VmRSS:"), StatusKb("VmHWM:")};
    const bool written = write(fds[1], kb, sizeof kb) == static_cast<ssize_t>(sizeof kb);
    _exit(written ? 0 : 1);
  }
  close(fds[1]);
  long kb[2] = {-1, -1};
  const bool got = read(fds[0], kb, sizeof kb) == static_cast<ssize_t>(sizeof kb);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  *rssKb = kb[0];
  *peakKb = kb[1];
  return got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int RunMemory(const fs::path& data) {
  const fs::path empty = data.string() + "_empty";
  fs::create_directories(empty);
  long rss[2], peak[2];
  if (!MeasureStage1Memory(empty, &rss[0], &peak[0]) || !MeasureStage1Memory(data, &rss[1], &peak[1])) return 1;
  const double above = (rss[1] - rss[0]) / 1024.0, peakAbove = (peak[1] - peak[0]) / 1024.0;
  std::printf("kit_bench memory without_data_mb=%.1f with_data_mb=%.1f above_mb=%.1f peak_without_data_mb=%.1f "
              "peak_with_data_mb=%.1f peak_above_mb=%.1f goal_above_at_most_mb=100 met=%s\n",
              rss[0] / 1024.0, rss[1] / 1024.0, above, peak[0] / 1024.0, peak[1] / 1024.0, peakAbove,
              above <= 100 ? "yes" : "no");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = "draw";
  fs::path data = "/tmp/skarnel_kit_bench_data";
  int number = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--data" && i + 1 < argc) {
      data = argv[++i];
    } else if (arg == "draw" || arg == "pacing" || arg == "memory") {
      mode = arg;
    } else if (std::atoi(arg.c_str()) > 0) {
      number = std::atoi(arg.c_str());
    } else {
      std::fprintf(stderr, "usage: kit_bench [draw [frames] | pacing [seconds] | memory] [--data DIR]\n");
      return 2;
    }
  }
  if (!bench_data::EnsureGameData(data)) {
    std::fprintf(stderr, "kit_bench: cannot make the game data in %s\n", data.c_str());
    return 1;
  }
  int result = 0;
  if (mode == "draw") {
    const int frames = number > 0 ? number : 120;
    result = RunSprites(frames);
    if (result == 0) result = RunHeavyFrame(data, frames);
  } else if (mode == "pacing") {
    result = RunPacing(data, number > 0 ? number : 10);
  } else {
    result = RunMemory(data);
  }
  if (result != 0) std::fprintf(stderr, "kit_bench: %s failed (no opengl renderer?)\n", mode.c_str());
  return result;
}
