// Shared state of the kit's drawing modules: the renderer, its blends and
// its counters (kit_video.cpp), images and their atlas pages
// (kit_images.cpp) and PNG decoding (kit_png.cpp). Only the kit includes
// this header.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace kit {

constexpr int kScreenW = 640;
constexpr int kScreenH = 480;
// The largest picture the kit takes: no side above 4096 texels and no more
// texels than 2048 x 2048 (the game's largest pictures are well inside).
constexpr int kMaxImageSide = 4096;
constexpr int64_t kMaxImageTexels = 2048 * 2048;

// ---------------------------------------------------------------------------
// Renderer (kit_video.cpp)

// The composed blends. Textures hold premultiplied colour, so None, Alpha
// and InvertedAlpha share one blend.
struct Blends {
  SDL_BlendMode premultiplied;
  SDL_BlendMode add;
  SDL_BlendMode subtract;
  SDL_BlendMode multiply;
  SDL_BlendMode alphaToColour;  // building inverted copies: d = d * source alpha
};
extern Blends blends;

SDL_Texture* BackBuffer();
// Draws go to the back buffer again (after drawing into another target).
void RestoreBackBufferTarget();
// A new render-target texture (ARGB) with the given filter.
SDL_Texture* NewTargetTexture(int w, int h, int filter);
// The renderer sends consecutive geometry of one texture and one blend to
// GL as one draw call; anything else in between ends the batch. These keep
// the kit's counters of blend changes, texture switches and draw calls:
// one geometry draw (texture null for shapes) ...
void NoteGeometry(SDL_Texture* texture, SDL_BlendMode blend);
// ... a draw call of another kind (a copy, a filled rectangle) ...
void NoteOtherDraw();
// ... and a change that ends the batch without drawing.
void NoteBatchEnd();
// The renderer sends its queue to GL at a change of target, a present, a
// read-back and an explicit flush: FlushCount() counts those, so a texture
// last drawn at the current count may still have draws queued.
unsigned FlushCount();
void NoteFlush();
// Sends the queued draws before a texture's filter changes (the renderer
// applies a filter at once, to queued draws too).
void FlushForFilterChange();

// ---------------------------------------------------------------------------
// Images (kit_images.cpp)

void ImagesStart(bool nullVideo);
void ImagesEnd();
bool ImageSize(int handle, int* width, int* height);
// Where the texels of an image are for one draw: texel (0, 0) of the
// image is at (originX, originY) of a texture of textureW x textureH.
struct ImageSource {
  SDL_Texture* texture;
  double originX, originY;
  double textureW, textureH;
};
// The source of a draw of an image with its transparent flag, plain or
// with inverted colours, with a texture filter. False when unavailable.
bool FindImageSource(int handle, int transparent, bool inverted, int filter, ImageSource* out);

// ---------------------------------------------------------------------------
// PNG decoding (kit_png.cpp)

// A decoded picture: premultiplied RGBA rows of (width + 2 border) texels,
// the picture at (border, border), the border repeating its edge texels.
struct DecodedImage {
  int width = 0;
  int height = 0;
  int border = 0;
  bool keyedTexels = false;  // some texel matched the colour key
  std::vector<uint8_t> texels;
  int Stride() const { return (width + 2 * border) * 4; }
};
// Decodes a PNG file of fileSize bytes. The colour key (when keyOn) makes
// matching texels (0, 0, 0, 0) in pictures without alpha of their own.
// borderFor(width, height) gives the border. False for anything that is not
// a whole PNG within the size limits; nothing large is allocated before the
// size is known to fit the limits and the file.
bool DecodePng(FILE* file, long fileSize, int (*borderFor)(int, int), bool keyOn, SDL_Color key,
               DecodedImage& out);

}  // namespace kit
