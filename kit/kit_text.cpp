// Text: fonts found through fontconfig and opened with SDL_ttf; each
// (font, string) pair is rendered once in white, kept as a premultiplied
// texture and drawn tinted with the caller's colour.
//
// Notes on the classic font parameters:
// - thickness: 0..6 is a normal weight (the game passes 3); 7 and above ask
//   for bold, synthesised by SDL_ttf when the face has no bold style.
// - font type, character set, edge size, italic and the handle to reuse are
//   accepted and ignored: every font is an anti-aliased face without edge.
// - KitDrawText ignores the edge colour (no font has an edge) and draws
//   vertical text the same as horizontal text.
#include "kit/kit.h"
#include "kit/kit_internal.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace kit {

namespace {

struct Font {
  TTF_Font* ttf = nullptr;  // null in null video: the font is never drawn
};

struct CachedText {
  SDL_Texture* texture = nullptr;  // null when the string rendered to nothing
  int w = 0, h = 0;
};

constexpr size_t kMaxCachedTexts = 512;

bool ttfUp = false;
std::unordered_map<int, Font> fonts;
// Key: the font handle's four bytes, then the UTF-8 string.
std::unordered_map<std::string, CachedText> textCache;
SDL_Renderer* cacheRenderer = nullptr;  // the renderer that owns the cached textures

// Font files found by fontconfig, by requested face ("" = the default).
// Kept across restarts of the kit: the answer does not change.
std::unordered_map<std::string, std::pair<std::string, int>> fontFiles;

std::string CacheKey(int font, const char* text) {
  std::string key(reinterpret_cast<const char*>(&font), sizeof font);
  key += text;
  return key;
}

void DropCache() {
  for (auto& entry : textCache) {
    if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
  }
  textCache.clear();
}

void DropCachedTextsOf(int font) {
  for (auto it = textCache.begin(); it != textCache.end();) {
    int owner;
    std::memcpy(&owner, it->first.data(), sizeof owner);
    if (owner == font) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = textCache.erase(it);
    } else {
      ++it;
    }
  }
}

// Asks fontconfig for the file of a face. Every request also asks for
// Japanese coverage, so an unknown face falls back to a Japanese face.
bool FindFontFile(const char* face, std::string* file, int* index) {
  const std::string name = face ? face : "";
  auto known = fontFiles.find(name);
  if (known != fontFiles.end()) {
    *file = known->second.first;
    *index = known->second.second;
    return !file->empty();
  }
  std::string found;
  int foundIndex = 0;
  if (FcInit()) {
    FcPattern* pattern = FcPatternCreate();
    if (pattern) {
      const char* family = name.empty() ? "sans-serif" : name.c_str();
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
      FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
      FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
      FcDefaultSubstitute(pattern);
      FcResult result = FcResultNoMatch;
      FcPattern* match = FcFontMatch(nullptr, pattern, &result);
      if (match) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
          found = reinterpret_cast<const char*>(path);
          if (FcPatternGetInteger(match, FC_INDEX, 0, &foundIndex) != FcResultMatch) foundIndex = 0;
        }
        FcPatternDestroy(match);
      }
      FcPatternDestroy(pattern);
    }
  }
  fontFiles[name] = {found, foundIndex};
  *file = found;
  *index = foundIndex;
  return !found.empty();
}

// Renders a string in white and uploads it premultiplied (every texel is
// (a, a, a, a)). Returns an entry without texture when nothing can be drawn.
CachedText RenderText(SDL_Renderer* renderer, TTF_Font* ttf, const char* text) {
  CachedText out;
  const SDL_Color white = {255, 255, 255, 255};
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(ttf, text, white);
  if (!rendered) return out;
  SDL_Surface* surface = rendered;
  if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
    surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return out;
  }
  const int w = surface->w, h = surface->h;
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  SDL_LockSurface(surface);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                        static_cast<size_t>(y) * static_cast<size_t>(surface->pitch));
    for (int x = 0; x < w; ++x) {
      const uint32_t a = row[x] >> 24;
      pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
          (a << 24) | (a << 16) | (a << 8) | a;
    }
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  if (w <= 0 || h <= 0) return out;
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!texture) return out;
  if (SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4) != 0) {
    SDL_DestroyTexture(texture);
    return out;
  }
  out.texture = texture;
  out.w = w;
  out.h = h;
  return out;
}

}  // namespace

bool TextStart() {
  fonts.clear();
  textCache.clear();
  cacheRenderer = nullptr;
  ttfUp = TTF_Init() == 0;
  return ttfUp;
}

void TextEnd() {
  DropCache();
  for (auto& entry : fonts) {
    if (entry.second.ttf) TTF_CloseFont(entry.second.ttf);
  }
  fonts.clear();
  cacheRenderer = nullptr;
  if (ttfUp) TTF_Quit();
  ttfUp = false;
}

bool DeleteFont(int handle) {
  auto it = fonts.find(handle);
  if (it == fonts.end()) return false;
  DropCachedTextsOf(handle);
  if (it->second.ttf) TTF_CloseFont(it->second.ttf);
  fonts.erase(it);
  return true;
}

}  // namespace kit

using namespace kit;

KitFontHandle KitCreateFont(const char* face, int size, int thickness, int, int, int, int, int) {
  if (!Running() || !ttfUp) return -1;
  if (size <= 0) size = 16;  // the classic default size
  Font font;
  if (!VideoIsNull()) {
    std::string file;
    int index = 0;
    if (!FindFontFile(face, &file, &index)) return -1;
    font.ttf = TTF_OpenFontIndex(file.c_str(), size, index);
    if (!font.ttf) return -1;
    if (thickness >= 7) TTF_SetFontStyle(font.ttf, TTF_STYLE_BOLD);
  }
  const int handle = NewHandle(HandleKind::Font);
  fonts[handle] = font;
  return handle;
}

int KitDrawText(int x, int y, const char* text, unsigned colour, KitFontHandle font, unsigned, int) {
  if (!Running() || !text || KindOf(font) != HandleKind::Font) return -1;
  auto it = fonts.find(font);
  if (it == fonts.end()) return -1;
  if (text[0] == '\0') return 0;  // SDL_ttf refuses empty strings; nothing to draw
  SDL_Renderer* renderer = Renderer();
  if (VideoIsNull() || !renderer || !it->second.ttf) return 0;
  if (renderer != cacheRenderer) {
    // Textures of another renderer went with it: forget them unseen.
    textCache.clear();
    cacheRenderer = renderer;
  }
  std::string key = CacheKey(font, text);
  auto cached = textCache.find(key);
  if (cached == textCache.end()) {
    if (textCache.size() >= kMaxCachedTexts) DropCache();
    cached = textCache.emplace(std::move(key), RenderText(renderer, it->second.ttf, text)).first;
  }
  const CachedText& entry = cached->second;
  if (!entry.texture) return -1;
  DrawTintedTexture(entry.texture, x, y, entry.w, entry.h, static_cast<uint8_t>(colour >> 16),
                    static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour));
  return 0;
}

int KitShiftJisToUtf8(const char* sjis, char* out, int outSize) {
  if (!out || outSize <= 0) return 0;
  out[0] = '\0';
  if (!sjis) return 0;
  static iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // reset the shift state

  char* in = const_cast<char*>(sjis);
  size_t inLeft = std::strlen(sjis);
  char* dst = out;
  size_t dstLeft = static_cast<size_t>(outSize) - 1;  // room for the NUL
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
    if (errno == EILSEQ) {
      // An invalid character becomes '?'. A lead byte takes its trail byte
      // with it, so the trail byte never shows up as a stray ASCII letter.
      const auto lead = static_cast<unsigned char>(*in);
      const bool isLead = (lead >= 0x81 && lead <= 0x9f) || (lead >= 0xe0 && lead <= 0xfc);
      const size_t skip = (isLead && inLeft >= 2) ? 2 : 1;
      in += skip;
      inLeft -= skip;
      if (dstLeft == 0) break;
      *dst++ = '?';
      --dstLeft;
    } else {
      // EINVAL: a lead byte cut off at the end is dropped.
      // E2BIG: the output is full; iconv wrote whole characters only.
      break;
    }
  }
  *dst = '\0';
  return static_cast<int>(dst - out);
}
