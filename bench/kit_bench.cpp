// Kit drawing benchmark: 5,000 sprites a frame from a few textures with
// mixed blend modes, filters and draw kinds. Prints frames per second and
// renderer state changes (blend and filter) per frame.
//
// Usage: kit_bench [frames]   (default 120; run with SDL_VIDEODRIVER=offscreen
// when there is no display)
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/support/png_writer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSprites = 5000;
constexpr int kSide = 32;

// A 32x32 RGB sprite: a disc of colour on the key colour (red).
bool WriteSprite(const fs::path& path, int variant) {
  return WriteRgbPng(path, kSide, kSide, [variant](int x, int y) -> uint32_t {
    const int dx = x - kSide / 2, dy = y - kSide / 2;
    const bool inside = dx * dx + dy * dy < (kSide / 2 - 1) * (kSide / 2 - 1);
    if (!inside) return 0xFF0000;
    return static_cast<uint32_t>((40 + variant * 50) << 16 | (x * 8) << 8 | (y * 8));
  });
}

const int kModes[] = {KitBlendNone, KitBlendAlpha, KitBlendAdd, KitBlendSubtract, KitBlendMultiply,
                      KitBlendInvertedAlpha};

// Draws one frame. Sprites come in runs of `run` that share blend mode and
// filter (a game draws its layers that way); run 1 changes state on every
// sprite.
void DrawFrame(int frame, int run, const std::vector<int>& images) {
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
      case 0:
        KitDrawImageRect(x, y, 0, 0, kSide, kSide, image, 1, i % 2);
        break;
      case 1:
        KitDrawImageRectRotated(x, y, 0, 0, kSide, kSide, 0.75, (i + frame) * 0.01, image, 1, 0);
        break;
      default:
        KitDrawImageRectStretched(x, y, x + 24, y + 40, 0, 0, kSide, kSide, image, 1);
        break;
    }
  }
  KitFlipScreen();
}

void Run(const char* name, int frames, int run, const std::vector<int>& images) {
  DrawFrame(0, run, images);  // warm-up: texture variants, shaders
  KitTestTakeStateChanges();
  const auto start = std::chrono::steady_clock::now();
  for (int f = 1; f <= frames; ++f) DrawFrame(f, run, images);
  KitTestGetPixel(0, 0);  // waits for the renderer to finish
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double changes = static_cast<double>(KitTestTakeStateChanges()) / frames;
  std::printf("%-28s %5d frames  %8.1f fps  %7.2f ms/frame  %8.1f state changes/frame\n", name, frames,
              frames / seconds, 1000.0 * seconds / frames, changes);
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 120;
  char pattern[] = "/tmp/skarnel_bench_XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const fs::path dir = pattern;
  for (int v = 0; v < 4; ++v) {
    if (!WriteSprite(dir / ("sprite" + std::to_string(v) + ".png"), v)) return 1;
  }
  KitTestSetBaseDir(dir.c_str());
  KitSetWindowed(1);
  KitSetWaitForVSync(0);  // as fast as the renderer goes
  if (KitStart() != 0) {
    std::fprintf(stderr, "KitStart failed (no opengl renderer?)\n");
    return 1;
  }
  KitSetTransparentColor(255, 0, 0);
  std::vector<int> images;
  for (int v = 0; v < 4; ++v) images.push_back(KitLoadImage(("sprite" + std::to_string(v) + ".png").c_str(), 0));

  std::printf("%d sprites a frame, %d textures\n", kSprites, static_cast<int>(images.size()));
  Run("runs of 250 sprites", frames, 250, images);
  Run("runs of 50 sprites", frames, 50, images);
  Run("state change every sprite", std::max(1, frames / 12), 1, images);

  KitEnd();
  KitTestSetBaseDir(nullptr);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
