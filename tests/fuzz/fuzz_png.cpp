// Fuzz target: PNG files loaded through the kit (KitLoadImage on the
// offscreen renderer), checked against a plain reference decode: the kit
// takes exactly the files the reference decodes within the size limits,
// and holds exactly the reference's texels (colour key applied to pictures
// without alpha of their own, colour premultiplied).
//
// Seeds: small pictures of every colour type and depth, interlaced or not,
// with palettes, transparency chunks and keyed texels.
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "fuzz_support.h"
#include "tests/support/media_writers.h"

namespace {

using namespace fuzz_support;

constexpr uint32_t kMaxSide = 4096;
constexpr uint64_t kMaxTexels = 2048 * 2048;
constexpr uint8_t kKey[3] = {255, 0, 0};

struct Reference {
  bool ok = false;
  int w = 0, h = 0;
  std::vector<uint32_t> argb;  // premultiplied 0xAARRGGBB
};

struct Source {
  const uint8_t* data;
  size_t size, at;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t n) {
  Source* s = static_cast<Source*>(png_get_io_ptr(png));
  if (n > s->size - s->at) png_error(png, "short");
  std::memcpy(out, s->data + s->at, n);
  s->at += n;
}

void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void Quiet(png_structp, png_const_charp) {}

// libpng's high-level read with its own expansions, then the key and the
// premultiplication as the kit defines them. Pictures of more texels than
// the limit (read from the header's fields) are refused unread.
Reference Decode(const uint8_t* data, size_t size) {
  Reference ref;
  auto field = [&](size_t at) {
    return static_cast<uint64_t>(data[at]) << 24 | data[at + 1] << 16 | data[at + 2] << 8 | data[at + 3];
  };
  if (size >= 24 && field(16) * field(20) > kMaxTexels) return ref;
  Source src{data, size, 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Quiet);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Reference{};
  }
  png_set_read_fn(png, &src, ReadBytes);
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_read_png(png, info,
               PNG_TRANSFORM_STRIP_16 | PNG_TRANSFORM_PACKING | PNG_TRANSFORM_EXPAND | PNG_TRANSFORM_GRAY_TO_RGB,
               nullptr);
  ref.w = static_cast<int>(png_get_image_width(png, info));
  ref.h = static_cast<int>(png_get_image_height(png, info));
  const int channels = png_get_channels(png, info);
  png_bytepp rows = png_get_rows(png, info);
  ref.argb.resize(static_cast<size_t>(ref.w) * ref.h);
  for (int y = 0; y < ref.h; ++y)
    for (int x = 0; x < ref.w; ++x) {
      const png_bytep p = rows[y] + x * channels;
      uint32_t r = p[0], g = p[1], b = p[2], a = channels == 4 ? p[3] : 255;
      if (channels == 3 && r == kKey[0] && g == kKey[1] && b == kKey[2]) r = g = b = a = 0;
      r = (r * a + 127) / 255;
      g = (g * a + 127) / 255;
      b = (b * a + 127) / 255;
      ref.argb[static_cast<size_t>(y) * ref.w + x] = a << 24 | r << 16 | g << 8 | b;
    }
  png_destroy_read_struct(&png, &info, nullptr);
  ref.ok = true;
  return ref;
}

void MakeSeeds(const fs::path& dir) {
  using media_writers::WritePng;
  auto texels = [](int w, int h, int channels, int depth) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * channels * (depth == 16 ? 2 : 1));
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 37 + (i / 5) * 11);
    return px;
  };
  std::vector<uint8_t> keyed = texels(5, 3, 3, 8);
  keyed[0] = 255, keyed[1] = 0, keyed[2] = 0;  // one texel of the key
  int n = 0;
  auto name = [&] { return dir / ("seed" + std::to_string(n++) + ".png"); };
  WritePng(name(), 5, 3, PNG_COLOR_TYPE_RGB, 8, keyed);
  WritePng(name(), 4, 4, PNG_COLOR_TYPE_RGBA, 8, texels(4, 4, 4, 8));
  WritePng(name(), 3, 2, PNG_COLOR_TYPE_RGB, 16, texels(3, 2, 3, 16));
  WritePng(name(), 7, 3, PNG_COLOR_TYPE_GRAY, 8, texels(7, 3, 1, 8));
  WritePng(name(), 3, 3, PNG_COLOR_TYPE_GRAY_ALPHA, 8, texels(3, 3, 2, 8));
  WritePng(name(), 16, 2, PNG_COLOR_TYPE_GRAY, 2, texels(4, 2, 1, 8));
  WritePng(name(), 4, 2, PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2, 0, 1, 2, 0, 1}, {{10, 20, 30}, {255, 0, 0}, {40, 50, 60}},
           {255, 0});
  WritePng(name(), 9, 9, PNG_COLOR_TYPE_RGBA, 8, texels(9, 9, 4, 8), {}, {}, PNG_INTERLACE_ADAM7);
  WritePng(name(), 300, 2, PNG_COLOR_TYPE_RGB, 8, texels(300, 2, 3, 8));  // a texture of its own
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  WriteSeeds(argc, argv, MakeSeeds);
  StartKit(false);
  KitSetTransparentColor(kKey[0], kKey[1], kKey[2]);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteFile(GameFolder() / "in.png", data, size);
  const int image = KitLoadImage("in.png", 0);
  const Reference ref = Decode(data, size);
  FUZZ_CHECK((image > 0) == ref.ok, "kit handle %d, reference %s", image, ref.ok ? "decodes" : "refuses");
  if (image > 0) {
    std::vector<uint32_t> texels(ref.argb.size());
    int w = 0, h = 0;
    FUZZ_CHECK(KitTestReadImage(image, texels.data(), static_cast<int>(texels.size()), &w, &h) == 0, "read-back");
    FUZZ_CHECK(w == ref.w && h == ref.h, "size %dx%d, reference %dx%d", w, h, ref.w, ref.h);
    for (size_t i = 0; i < texels.size(); ++i)
      FUZZ_CHECK(texels[i] == ref.argb[i], "texel %zu: %08x, reference %08x", i, texels[i], ref.argb[i]);
    KitDeleteHandle(image, 0);
  }
  KitFlipScreen();  // lets the renderer free what was deleted
  return 0;
}
