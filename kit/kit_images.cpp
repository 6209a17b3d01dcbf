// Images: loaded pictures packed into atlas pages, images made to receive
// screen captures, and the variants of an image (the key colour drawn
// opaque, inverted colours).
//
// Shared pages: a loaded picture of up to kMaxPackedSide texels a side
// (bullets, particles, digits, glows: what a frame draws by the hundred)
// shares a page with others, so that their draws are one texture to the
// renderer. Packed pictures carry a one-texel border repeating their edge:
// a filtered draw then samples what a texture of the picture's own would
// give at its edge, never a neighbour. Each shared page has one texture
// filter, so that for packed pictures the filter is a property of each
// draw: a picture is uploaded into a nearest page, and the first draw with
// the bilinear filter copies it (on the GPU) into a bilinear page. Free
// space of a page is a list of rectangles: a picture takes the best fitting
// one and the rest is cut in two; freed rectangles merge with free
// neighbours of the same edge. A page without pictures is destroyed.
//
// Single textures: a larger picture, an image that receives captures and a
// variant each have a texture of their own, whose filter is switched when
// a draw asks for the other one; the renderer applies a filter at once, so
// draws of that texture still queued are sent first (rare: such textures
// are drawn a few times a frame). Variants are made on first use, and made
// again after a capture changed the image.
//
// Every texture that receives copies has one of a few fixed sizes where it
// can: the renderer keeps one framebuffer per size of render target, which
// holds on to the last texture it drew into.
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/kit_render.h"
#include "kit/kit_test.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace kit {

namespace {

constexpr int kMaxPageSide = 4096;
constexpr int kMaxPackedSide = 256;
constexpr int kFilterCount = 2;
// Rows of a shared page by filter: bilinear pages hold only the pictures
// drawn filtered.
constexpr int kPageRows[kFilterCount] = {2048, 512};

// Variants: bit 0 draws the key colour opaque (transparent flag 0), bit 1
// holds inverted colours (InvertedAlpha).
constexpr int kVariantOpaque = 1;
constexpr int kVariantInverted = 2;

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// A texture: a shared page, or a single texture with its current filter.
struct Page {
  SDL_Texture* texture = nullptr;  // null: a free slot
  int w = 0, h = 0;
  int filter = KitFilterNearest;
  bool shared = false;
  unsigned drawnAtFlush = 0;  // FlushCount() at its last draw (single textures)
  std::vector<Rect> freeRects;
  int users = 0;
};

// Where an image's texels are: a rectangle of a page (with the border
// around the texels).
struct Placement {
  int page = -1;
  Rect area;
  int border = 0;
};

struct Image {
  int width = 0;
  int height = 0;
  bool target = false;       // made by KitCreateImage: receives captures
  bool keyedTexels = false;  // some texel matched the colour key at load
  SDL_Color key{0, 0, 0, 255};
  Placement placed;     // the picture as loaded (or the capture target)
  Placement bilinear;   // packed pictures drawn filtered: a copy in a bilinear page
  int variants[4] = {-1, -1, -1, -1};  // pages of the variants
  unsigned variantVersion[4] = {};
  unsigned version = 0;  // bumped by every capture into the image
};

bool nullMode = false;
std::vector<std::unique_ptr<Image>> images;  // index = handle
std::vector<Page> pages;
int pageWidth = kMaxPageSide;
bool keyOn = false;
SDL_Color keyColour{0, 0, 0, 255};

SDL_ScaleMode ScaleOf(int filter) { return filter == KitFilterBilinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest; }

Image* FindImage(int handle) {
  if (!Running() || KindOf(handle) != HandleKind::Image) return nullptr;
  if (handle <= 0 || static_cast<size_t>(handle) >= images.size()) return nullptr;
  return images[static_cast<size_t>(handle)].get();
}

int StoreImage(std::unique_ptr<Image> image) {
  const int handle = NewHandle(HandleKind::Image);
  if (static_cast<size_t>(handle) >= images.size()) images.resize(static_cast<size_t>(handle) + 1);
  images[static_cast<size_t>(handle)] = std::move(image);
  return handle;
}

int BorderFor(int width, int height) { return width <= kMaxPackedSide && height <= kMaxPackedSide ? 1 : 0; }

Page& PageOf(int index) { return pages[static_cast<size_t>(index)]; }

// ---------------------------------------------------------------------------
// Pages

bool TakeRect(Page& page, int w, int h, Rect* out) {
  int best = -1;
  long long bestFit = LLONG_MAX;
  for (size_t i = 0; i < page.freeRects.size(); ++i) {
    const Rect& f = page.freeRects[i];
    if (f.w < w || f.h < h) continue;
    const long long fit = std::min(f.w - w, f.h - h) * 100000000LL + static_cast<long long>(f.w) * f.h;
    if (fit < bestFit) {
      bestFit = fit;
      best = static_cast<int>(i);
    }
  }
  if (best < 0) return false;
  const Rect f = page.freeRects[static_cast<size_t>(best)];
  page.freeRects.erase(page.freeRects.begin() + best);
  *out = Rect{f.x, f.y, w, h};
  // The rest in two: the cut runs along the shorter leftover.
  Rect right, below;
  if (f.w - w < f.h - h) {
    right = Rect{f.x + w, f.y, f.w - w, h};
    below = Rect{f.x, f.y + h, f.w, f.h - h};
  } else {
    right = Rect{f.x + w, f.y, f.w - w, f.h};
    below = Rect{f.x, f.y + h, w, f.h - h};
  }
  for (const Rect& r : {right, below})
    if (r.w > 0 && r.h > 0) page.freeRects.push_back(r);
  return true;
}

// Gives a rectangle back, merged with free neighbours that share a whole edge.
void GiveRect(Page& page, Rect r) {
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < page.freeRects.size(); ++i) {
      const Rect& f = page.freeRects[i];
      const bool column = f.x == r.x && f.w == r.w && (f.y + f.h == r.y || r.y + r.h == f.y);
      const bool row = f.y == r.y && f.h == r.h && (f.x + f.w == r.x || r.x + r.w == f.x);
      if (!column && !row) continue;
      r = column ? Rect{r.x, std::min(r.y, f.y), r.w, r.h + f.h} : Rect{std::min(r.x, f.x), r.y, r.w + f.w, r.h};
      page.freeRects.erase(page.freeRects.begin() + static_cast<std::ptrdiff_t>(i));
      merged = true;
      break;
    }
  }
  page.freeRects.push_back(r);
}

// A new page. Textures that receive copies or captures are render targets.
int NewPage(int w, int h, int filter, bool shared, bool target) {
  SDL_Texture* texture = SDL_CreateTexture(Renderer(), SDL_PIXELFORMAT_RGBA32,
                                           target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, w, h);
  if (!texture) return -1;
  SDL_SetTextureScaleMode(texture, ScaleOf(filter));
  SDL_SetTextureBlendMode(texture, blends.premultiplied);
  size_t slot = 0;
  while (slot < pages.size() && pages[slot].texture) ++slot;
  if (slot == pages.size()) pages.emplace_back();
  Page& page = pages[slot];
  page = Page{};
  page.texture = texture;
  page.w = w;
  page.h = h;
  page.filter = filter;
  page.shared = shared;
  page.freeRects.push_back(Rect{0, 0, w, h});
  return static_cast<int>(slot);
}

// Finds room for w x h texels (border included): in a shared page of the
// filter when the picture has a border, else in a page of its own.
bool Place(int w, int h, int border, int filter, bool target, Placement* out) {
  Rect area;
  int page = -1;
  if (border > 0) {
    for (size_t i = 0; i < pages.size() && page < 0; ++i) {
      Page& p = pages[i];
      if (p.texture && p.shared && p.filter == filter && TakeRect(p, w, h, &area)) page = static_cast<int>(i);
    }
    // Bilinear pages receive copies; nearest pages receive uploads.
    if (page < 0) page = NewPage(pageWidth, kPageRows[filter], filter, true, filter == KitFilterBilinear);
  } else {
    page = NewPage(w, h, filter, false, target);
  }
  if (page < 0 || (area.w == 0 && !TakeRect(PageOf(page), w, h, &area))) return false;
  ++PageOf(page).users;
  *out = Placement{page, area, border};
  return true;
}

void Unplace(Placement& placement) {
  if (placement.page < 0) return;
  Page& page = PageOf(placement.page);
  GiveRect(page, placement.area);
  if (--page.users <= 0) {
    SDL_DestroyTexture(page.texture);
    page = Page{};
  }
  placement = Placement{};
}

SDL_Texture* PageTexture(const Placement& placement) { return PageOf(placement.page).texture; }

SDL_Rect TexelRect(const Placement& placement, int width, int height) {
  return SDL_Rect{placement.area.x + placement.border, placement.area.y + placement.border, width, height};
}

// A single texture set to a filter for a draw: draws of it still queued with
// the other filter are sent first.
void SetFilter(Page& page, int filter) {
  if (page.filter != filter) {
    if (page.drawnAtFlush == FlushCount()) FlushForFilterChange();
    SDL_SetTextureScaleMode(page.texture, ScaleOf(filter));
    page.filter = filter;
  }
  page.drawnAtFlush = FlushCount();
}

// Copies texels from one page rectangle to another of the same size.
void CopyTexels(SDL_Texture* from, const SDL_Rect& fromRect, SDL_Texture* to, const SDL_Rect& toRect) {
  SDL_SetRenderTarget(Renderer(), to);
  SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(Renderer(), from, &fromRect, &toRect);
  SDL_SetTextureBlendMode(from, blends.premultiplied);
  NoteOtherDraw();
  RestoreBackBufferTarget();
}

// The placement of an image for a draw with a filter: a packed picture's
// bilinear copy is made on its first filtered draw; a single texture is set
// to the filter.
const Placement* Placed(Image& image, int filter) {
  Placement& placed = image.placed;
  if (placed.page < 0) return nullptr;
  if (placed.border == 0) {
    SetFilter(PageOf(placed.page), filter);
    return &placed;
  }
  if (filter == KitFilterNearest) return &placed;
  Placement& copy = image.bilinear;
  if (copy.page < 0) {
    if (!Place(placed.area.w, placed.area.h, placed.border, KitFilterBilinear, true, &copy)) return nullptr;
    const SDL_Rect from{placed.area.x, placed.area.y, placed.area.w, placed.area.h};
    const SDL_Rect to{copy.area.x, copy.area.y, copy.area.w, copy.area.h};
    CopyTexels(PageTexture(placed), from, PageTexture(copy), to);
  }
  return &copy;
}

// The texels of an image as they are, for copying (a single texture's
// filter is set to nearest).
SDL_Texture* Texels(Image& image, SDL_Rect* rect) {
  const Placement* placed = Placed(image, KitFilterNearest);
  if (!placed) return nullptr;
  *rect = TexelRect(*placed, image.width, image.height);
  return PageTexture(*placed);
}

// Makes a variant of texels in a new page of their own: the key colour
// under keyed texels (opaque), or inverted premultiplied colour
// ((1 - s) * alpha, alpha).
int DeriveVariant(SDL_Texture* source, const SDL_Rect& sourceRect, int w, int h, bool invert, SDL_Color keyFill) {
  const int page = NewPage(w, h, KitFilterNearest, false, true);
  if (page < 0) return -1;
  PageOf(page).users = 1;
  SDL_Renderer* renderer = Renderer();
  SDL_SetRenderTarget(renderer, PageOf(page).texture);
  if (!invert) {
    SDL_SetRenderDrawColor(renderer, keyFill.r, keyFill.g, keyFill.b, 255);
    SDL_RenderClear(renderer);
    SDL_SetTextureBlendMode(source, blends.premultiplied);
    SDL_RenderCopy(renderer, source, &sourceRect, nullptr);
  } else {
    // White minus the premultiplied colour, over a base of the source alpha.
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    SDL_SetTextureBlendMode(source, blends.alphaToColour);
    SDL_RenderCopy(renderer, source, &sourceRect, nullptr);
    SDL_SetTextureBlendMode(source, blends.subtract);
    SDL_RenderCopy(renderer, source, &sourceRect, nullptr);
    NoteOtherDraw();
  }
  SDL_SetTextureBlendMode(source, blends.premultiplied);
  NoteOtherDraw();
  RestoreBackBufferTarget();
  return page;
}

// A variant of an image, made on first use (and again after a capture
// changed the image): opaque from the plain texels, inverted from the
// texels of the same keying.
int Variant(Image& image, int variant) {
  int& slot = image.variants[variant];
  if (slot >= 0 && image.variantVersion[variant] == image.version) return slot;
  SDL_Rect rect{0, 0, image.width, image.height};
  SDL_Texture* source = nullptr;
  if (variant == (kVariantOpaque | kVariantInverted)) {
    const int opaque = Variant(image, kVariantOpaque);
    if (opaque >= 0) {
      SetFilter(PageOf(opaque), KitFilterNearest);
      source = PageOf(opaque).texture;
    }
  } else {
    source = Texels(image, &rect);
  }
  if (!source) return -1;
  if (slot >= 0) {
    Placement old{slot, Rect{0, 0, image.width, image.height}, 0};
    Unplace(old);
  }
  slot = DeriveVariant(source, rect, image.width, image.height, (variant & kVariantInverted) != 0, image.key);
  image.variantVersion[variant] = image.version;
  return slot;
}

void FreeImage(Image& image) {
  Unplace(image.placed);
  Unplace(image.bilinear);
  for (int& v : image.variants) {
    Placement p{v, Rect{0, 0, image.width, image.height}, 0};
    Unplace(p);
    v = -1;
  }
}

// Uploads decoded texels into a new placement.
bool Upload(Image& image, const DecodedImage& px) {
  const int w = px.width + 2 * px.border, h = px.height + 2 * px.border;
  if (!Place(w, h, px.border, KitFilterNearest, false, &image.placed)) return false;
  const SDL_Rect area{image.placed.area.x, image.placed.area.y, w, h};
  if (SDL_UpdateTexture(PageTexture(image.placed), &area, px.texels.data(), px.Stride()) != 0) {
    Unplace(image.placed);
    return false;
  }
  NoteBatchEnd();
  return true;
}

}  // namespace

void ImagesStart(bool nullVideo) {
  nullMode = nullVideo;
  images.clear();
  pages.clear();
  keyOn = false;
  keyColour = SDL_Color{0, 0, 0, 255};
  pageWidth = kMaxPageSide;
  SDL_RendererInfo info;
  if (!nullMode && SDL_GetRendererInfo(Renderer(), &info) == 0 && info.max_texture_width > 0)
    pageWidth = std::min(pageWidth, info.max_texture_width);
}

void ImagesEnd() {
  for (auto& image : images)
    if (image) FreeImage(*image);
  images.clear();
  for (Page& page : pages)
    if (page.texture) SDL_DestroyTexture(page.texture);
  pages.clear();
}

bool ImageSize(int handle, int* width, int* height) {
  const Image* image = FindImage(handle);
  if (!image) return false;
  *width = image->width;
  *height = image->height;
  return true;
}

bool FindImageSource(int handle, int transparent, bool inverted, int filter, ImageSource* out) {
  Image* image = FindImage(handle);
  if (!image || nullMode) return false;
  filter = filter == KitFilterBilinear ? KitFilterBilinear : KitFilterNearest;
  const int variant = (transparent == 0 && image->keyedTexels ? kVariantOpaque : 0) | (inverted ? kVariantInverted : 0);
  if (variant != 0) {
    const int page = Variant(*image, variant);
    if (page < 0) return false;
    SetFilter(PageOf(page), filter);
    *out = ImageSource{PageOf(page).texture, 0, 0, static_cast<double>(image->width),
                       static_cast<double>(image->height)};
    return true;
  }
  const Placement* placement = Placed(*image, filter);
  if (!placement) return false;
  const Page& page = PageOf(placement->page);
  *out = ImageSource{page.texture, static_cast<double>(placement->area.x + placement->border),
                     static_cast<double>(placement->area.y + placement->border), static_cast<double>(page.w),
                     static_cast<double>(page.h)};
  return true;
}

bool DeleteImage(int handle) {
  if (handle <= 0 || static_cast<size_t>(handle) >= images.size() || !images[static_cast<size_t>(handle)]) return false;
  FreeImage(*images[static_cast<size_t>(handle)]);
  images[static_cast<size_t>(handle)].reset();
  return true;
}

}  // namespace kit

using namespace kit;

int KitSetTransparentColor(int r, int g, int b) {
  if (!Running()) return -1;
  keyOn = true;
  auto clamp = [](int c) { return static_cast<Uint8>(std::clamp(c, 0, 255)); };
  keyColour = SDL_Color{clamp(r), clamp(g), clamp(b), 255};
  return 0;
}

KitImageHandle KitLoadImage(const char* path, int) {
  if (!Running() || !path) return -1;
  NoteLoad(path);
  FILE* file = OpenRegularFile(HostPath(path), "rb");
  if (!file) return -1;
  struct stat st;
  DecodedImage px;
  const bool decoded =
      fstat(fileno(file), &st) == 0 && DecodePng(file, static_cast<long>(st.st_size), BorderFor, keyOn, keyColour, px);
  std::fclose(file);
  if (!decoded) return -1;
  auto image = std::make_unique<Image>();
  image->width = px.width;
  image->height = px.height;
  image->key = keyColour;
  image->keyedTexels = px.keyedTexels;
  if (!nullMode && !Upload(*image, px)) return -1;
  return StoreImage(std::move(image));
}

KitImageHandle KitCreateImage(int width, int height, int alpha) {
  if (!Running() || width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide ||
      static_cast<int64_t>(width) * height > kMaxImageTexels)
    return -1;
  auto image = std::make_unique<Image>();
  image->width = width;
  image->height = height;
  image->target = true;
  if (!nullMode) {
    if (!Place(width, height, 0, KitFilterNearest, true, &image->placed)) return -1;
    SDL_SetRenderTarget(Renderer(), PageTexture(image->placed));
    // Blank: opaque black, or fully transparent when asked for alpha.
    SDL_SetRenderDrawColor(Renderer(), 0, 0, 0, alpha ? 0 : 255);
    SDL_RenderClear(Renderer());
    RestoreBackBufferTarget();
  }
  return StoreImage(std::move(image));
}

int KitCaptureScreen(int x1, int y1, int x2, int y2, KitImageHandle handle, int) {
  Image* image = FindImage(handle);
  if (!image || !image->target) return -1;
  if (nullMode) return 0;
  // The rectangle of the draw target, clipped to it and to the image; it
  // lands at the image's top-left.
  const int sx = std::max(std::min(x1, x2), 0), sy = std::max(std::min(y1, y2), 0);
  const int ex = std::min(std::max(x1, x2), kScreenW), ey = std::min(std::max(y1, y2), kScreenH);
  const SDL_Rect src{sx, sy, std::min(ex - sx, image->width), std::min(ey - sy, image->height)};
  if (src.w <= 0 || src.h <= 0) return 0;
  const SDL_Rect dst{0, 0, src.w, src.h};
  SDL_Renderer* renderer = Renderer();
  SDL_SetRenderTarget(renderer, PageTexture(image->placed));
  SDL_SetTextureScaleMode(BackBuffer(), SDL_ScaleModeNearest);
  SDL_RenderCopy(renderer, BackBuffer(), &src, &dst);
  NoteOtherDraw();
  RestoreBackBufferTarget();
  ++image->version;
  return 0;
}

int KitTestLiveImageCount() {
  int count = 0;
  for (const auto& image : images) count += image ? 1 : 0;
  return count;
}

int KitTestReadImage(int handle, uint32_t* pixels, int capacity, int* width, int* height) {
  Image* image = FindImage(handle);
  if (!image || nullMode) return -1;
  if (width) *width = image->width;
  if (height) *height = image->height;
  if (!pixels || static_cast<int64_t>(image->width) * image->height > capacity) return -1;
  SDL_Rect rect;
  SDL_Texture* texels = Texels(*image, &rect);
  if (!texels) return -1;
  // Read through one small target in tiles: a target of the image's own
  // size would stay held by the renderer's framebuffer of that size.
  constexpr int kTile = 256;
  SDL_Texture* tile = NewTargetTexture(kTile, kTile, KitFilterNearest);
  if (!tile) return -1;
  int result = 0;
  std::vector<uint32_t> part(static_cast<size_t>(kTile) * kTile);
  for (int y = 0; y < image->height && result == 0; y += kTile)
    for (int x = 0; x < image->width && result == 0; x += kTile) {
      const SDL_Rect from{rect.x + x, rect.y + y, std::min(kTile, image->width - x), std::min(kTile, image->height - y)};
      const SDL_Rect to{0, 0, from.w, from.h};
      CopyTexels(texels, from, tile, to);
      SDL_SetRenderTarget(Renderer(), tile);
      result = SDL_RenderReadPixels(Renderer(), &to, SDL_PIXELFORMAT_ARGB8888, part.data(), kTile * 4) == 0 ? 0 : -1;
      RestoreBackBufferTarget();
      for (int row = 0; row < to.h; ++row)
        std::copy_n(part.data() + static_cast<size_t>(row) * kTile, to.w,
                    pixels + static_cast<size_t>(y + row) * image->width + x);
    }
  SDL_DestroyTexture(tile);
  return result;
}
