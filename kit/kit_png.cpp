// PNG decoding: any PNG colour type and depth to premultiplied RGBA with the
// colour key applied, into rows with a border for atlas packing.
//
// Bounds: libpng refuses sides above kMaxImageSide while it reads the
// header; the texel count is checked next; and a picture whose data could
// not fit the file even at deflate's largest ratio (1032:1) is refused
// before its texels are allocated, since its data is certainly missing.
#include "kit/kit_render.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace kit {

namespace {

constexpr int64_t kDeflateMaxRatio = 1032;

void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

// Applies the colour key (texel (0, 0, 0, 0)) and premultiplies the
// picture's texels. Returns whether any texel matched the key.
bool KeyAndPremultiply(DecodedImage& image, bool applyKey, SDL_Color key) {
  bool keyed = false;
  const size_t stride = static_cast<size_t>(image.Stride());
  for (int y = 0; y < image.height; ++y) {
    uint8_t* p = image.texels.data() + (static_cast<size_t>(y + image.border)) * stride + image.border * 4;
    for (int x = 0; x < image.width; ++x, p += 4) {
      if (applyKey && p[0] == key.r && p[1] == key.g && p[2] == key.b) {
        p[0] = p[1] = p[2] = p[3] = 0;
        keyed = true;
        continue;
      }
      const unsigned a = p[3];
      if (a == 255) continue;
      for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((p[c] * a + 127) / 255);
    }
  }
  return keyed;
}

// Copies the picture's edge texels into its border (corners included).
void FillBorder(DecodedImage& image) {
  const int b = image.border;
  if (b == 0) return;
  const size_t stride = static_cast<size_t>(image.Stride());
  uint8_t* data = image.texels.data();
  for (int y = b; y < b + image.height; ++y) {
    uint8_t* row = data + static_cast<size_t>(y) * stride;
    for (int x = 0; x < b; ++x) {
      std::memcpy(row + x * 4, row + b * 4, 4);
      std::memcpy(row + (b + image.width + x) * 4, row + (b + image.width - 1) * 4, 4);
    }
  }
  for (int y = 0; y < b; ++y) {
    std::memcpy(data + static_cast<size_t>(y) * stride, data + static_cast<size_t>(b) * stride, stride);
    std::memcpy(data + static_cast<size_t>(b + image.height + y) * stride,
                data + static_cast<size_t>(b + image.height - 1) * stride, stride);
  }
}

}  // namespace

bool DecodePng(FILE* file, long fileSize, int (*borderFor)(int, int), bool keyOn, SDL_Color key,
               DecodedImage& out) {
  png_byte signature[8];
  if (std::fread(signature, 1, 8, file) != 8 || png_sig_cmp(signature, 0, 8) != 0) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  // Declared before setjmp so that no destructor is skipped by a longjmp.
  std::vector<png_bytep> rows;
  out.texels.clear();
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    out.texels = std::vector<uint8_t>();
    return false;
  }
  png_init_io(png, file);
  png_set_sig_bytes(png, 8);
  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (width == 0 || height == 0 || static_cast<int64_t>(width) * height > kMaxImageTexels) png_longjmp(png, 1);
  // Filtered rows as stored (one filter byte each) against the file.
  const int64_t storedBytes = static_cast<int64_t>(height) * (1 + static_cast<int64_t>(png_get_rowbytes(png, info)));
  if (storedBytes > kDeflateMaxRatio * static_cast<int64_t>(fileSize)) png_longjmp(png, 1);
  const int colourType = png_get_color_type(png, info);
  const int bitDepth = png_get_bit_depth(png, info);
  const bool trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  const bool ownAlpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || trns;
  if (bitDepth == 16) png_set_strip_16(png);
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (trns) png_set_tRNS_to_alpha(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (!ownAlpha) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != width * 4) png_longjmp(png, 1);
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.border = borderFor(out.width, out.height);
  const size_t stride = static_cast<size_t>(out.Stride());
  out.texels.resize(stride * (height + 2 * static_cast<size_t>(out.border)));
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y)
    rows[y] = out.texels.data() + (y + static_cast<size_t>(out.border)) * stride + out.border * 4;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  out.keyedTexels = KeyAndPremultiply(out, keyOn && !ownAlpha, key);
  FillBorder(out);
  return true;
}

}  // namespace kit
