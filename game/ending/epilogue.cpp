// The epilogue: a message window along the bottom of the screen with the
// first player's pilot's portrait and eleven lines of text, one at a time
// (138 frames shown, 30 blank), then eight ending pictures that slide and
// fade in and out, the last one held. It paces itself through epilogueLine
// and epilogueLineTimer; with the extra boss it hands over to the extra
// boss's part on the first frame of the second picture, after which nothing
// advances, the window closes and the pictures fade out.
#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/ending/ending_parts.h"
#include "kit/kit.h"

namespace {

constexpr int SkyBackdrop = 108;     // stage6.png: the pilots' portraits and their frame
constexpr int EndingTexture = 69;    // Ending.png: the pictures
constexpr int WindowOpenFrame = 47;  // the window grows over frames 47..59
constexpr int WindowClosedAt = 10013;
constexpr int LineShownFrames = 137;   // a line is shown while its timer is 0..137
constexpr int LineBlankStart = 20137;  // then its timer jumps here
constexpr int LineAdvanceAfter = 20167;
constexpr int TextX = 170, TextY = 378;

// The lines of each pilot (Zozuve, Zezu, Zuro), in the game's own words.
const char* const kEpilogueText[PilotCount][EpilogueLineCount] = {
    {
        "空母の撃沈を確認。これより作戦空域を離脱する。",
        "レイナードが右につく。燃料はなんとか持ちそうだ。",
        "長い一日だった。海がやっと青く見える。",
        "落とした敵の数は、数えないことにしている。",
        "数えるのは、帰ってこなかった仲間の数だけだ。",
        "基地に戻ったら、まず機体の整備を頼もう。",
        "この翼には、もう少しだけ飛んでもらう。",
        "雲の切れ間に、遠く陸地が見えてきた。",
        "戦いが終わる日は、まだ遠いのかもしれない。",
        "それでも今日は、帰る場所がある。",
        "一番機、これより帰投する。",
    },
    {
        "やった! あの大きな空母を沈めてやった!",
        "レイナードさん、ちゃんとついてきてね。",
        "おなかすいた。帰ったら何を食べようかな。",
        "整備班のみんな、また怒るだろうなあ。",
        "だって機体、穴だらけなんだもん。",
        "でも、ちゃんと帰ってきたから許してね。",
        "海がきらきらしてる。こんなにきれいだったんだ。",
        "怖くなかったって言ったら、うそになるけど。",
        "みんなが待ってると思ったら、がんばれた。",
        "次の出撃まで、少しだけ休ませてもらおう。",
        "ただいま帰還中! みんな、待っててね!",
    },
    {
        "目標、沈黙。……これで終わりか。",
        "レイナード、随伴に感謝する。",
        "若い連中はよくやった。俺は運がよかっただけだ。",
        "この空で、何度同じ夕日を見たことか。",
        "次に飛ぶ理由を、まだ見つけられずにいる。",
        "だが、翼を降ろすにはまだ早いらしい。",
        "帰ったら、古い友の墓に報告に行こう。",
        "あいつなら、笑って酒でも注いでくれるだろう。",
        "計器は正常。機体も俺も、まだ飛べる。",
        "高度を下げる。基地まであと少しだ。",
        "……帰投する。通信終わり。",
    },
};

// The pictures of steps 100..107 on Ending.png: the main piece and the
// second piece (step 105 has four more rows below its second piece).
struct PieceRect {
  int x, y, w, h;
};
struct EndingPicture {
  PieceRect main;
  PieceRect second;  // w 0: none
};
constexpr EndingPicture kEndingPictures[] = {
    {{6, 0, 319, 26}, {0, 0, 0, 0}},        {{6, 26, 82, 26}, {6, 130, 248, 26}},
    {{6, 286, 141, 26}, {229, 52, 54, 26}}, {{6, 52, 152, 26}, {229, 52, 54, 26}},
    {{6, 78, 102, 26}, {7, 260, 238, 26}},  {{6, 104, 224, 26}, {229, 52, 54, 26}},
    {{6, 312, 90, 26}, {6, 338, 160, 26}},  {{229, 78, 65, 26}, {120, 26, 255, 26}},
};
constexpr int RowsPicture = 105;  // its rows i = 1..4: (6, 130 + 26 i, 373, 26)
constexpr int RowCount = 5;

int PilotShown() {
  const int p = pilotOfSide[SideOf(firstPlayer)];
  return p >= 0 && p < PilotCount ? p : 0;
}

bool ExtraBossFollows() { return stageEventFlag > 0; }

// ---- The window ----

// The window's size in percent: growing in, and shrinking while it closes.
int WindowGrowth(int f) {
  int g = 100;
  if (f < FinalPressFrame) g = 100 - (60 - f) * (60 - f) * 85 / 169;
  const int c = epilogueCloseTimer;
  if (c > 10000) {
    int closing = 100 - (c - 10000) * (c - 10000) * 85 / 144;
    if (closing < 0) closing = 0;
    if (closing < g) g = closing;
  }
  return g;
}

void DrawWindowBox(int g) {
  const int w = g * 642 / 100;
  const int h = g * 50 / 100;
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
  drawAlpha = TruncInt((Real(0.2) + Real(0.0073) * Real(g)) * Real(255));
  DrawSpriteRectStretched(Real(-1), Real(360), uiSheetImage, 91, 15, 250, 39, Real(w), Real(h));
  drawAlpha = 255;
  DrawSpriteRectStretched(Real(-1), Real(360), uiSheetImage, 89, 12, 251, 14, Real(w + 1), Real(1));
  DrawSpriteRectStretched(Real(-1), Real(360 + h), uiSheetImage, 89, 12, 251, 14, Real(w + 1), Real(1));
  DrawSpriteRectStretched(Real(-1), Real(360), uiSheetImage, 88, 17, 93, 149, Real(1), Real(h));
  DrawSpriteRectStretched(Real(w - 1), Real(360), uiSheetImage, 88, 17, 93, 149, Real(1), Real(h));
}

void DrawPortrait(int g, int p) {
  const int b = TruncInt(Sin(Real(playFrame) * Real(0.03)) * Real(2.8));
  drawBlendCode = Alpha;
  const Real a = Real(0.5) + Real(0.0055) * Real(g);
  drawAlpha = TruncInt((a < Real(1) ? a : Real(1)) * Real(255));
  DrawSpriteRectStretched(Real(11), Real(288 + (100 - g) * 186 / 200), stageBackdropImages[SkyBackdrop], 141 * p,
                          577 - b, 141 * p + 140, 764 - b, Real(140), Real(g * 186 / 100));
  if (g == 100) DrawSpriteRect(11, 288, stageBackdropImages[SkyBackdrop], 423, 575, 563, 761);
}

void DrawWindow(int f, int p) {
  if (ExtraBossFollows() && f >= ExtraBossFrame && epilogueCloseTimer < 10000) epilogueCloseTimer = 10000;
  const int g = WindowGrowth(f);
  DrawWindowBox(g);
  if (g > 24) {
    const Real a = Real(g - 24) / Real(56);
    KitSetBlendMode(KitBlendAlpha, TruncInt((a < Real(1) ? a : Real(1)) * Real(255)));
  }
  KitSetTextureFilter(KitFilterBilinear);
  if (epilogueCloseTimer >= 10000) epilogueCloseTimer += 1;
  DrawPortrait(g, p);
}

// ---- The text ----

void RunTextStep(int f, int p) {
  int& t = epilogueLineTimer;
  if (t < 20000 && epilogueCloseTimer == 0) {
    DrawTextWhite(TextX, TextY, EpilogueText(p, epilogueLine - EpilogueFirstLine));
    if (t >= LineShownFrames) {
      t = LineBlankStart;
      if (epilogueLine == EpilogueLastLine) {
        epilogueCloseTimer = 10000;
        epilogueLine = EpilogueGap;
      }
    }
  }
  t += 1;
  if (t > LineAdvanceAfter && !(ExtraBossFollows() && f >= ExtraBossFrame)) {
    epilogueLine += 1;
    t = 0;
  }
}

// ---- The pictures ----

// A piece's slide o and strength k at timer t: it slides and fades in over
// r .. r + 30 and out from `out` on.
struct Slide {
  Real o, k;
};
Slide SlideAt(int t, int r, int out, int f) {
  Slide s = {Real(0), Real(1)};
  if (t < r + 30) {
    const Real o = Real((r + 30 - t) * (r + 30 - t)) / Real(9);
    s.o = -(o < Real(100) ? o : Real(100));
    s.k = Real(t - r > 0 ? t - r : 0) / Real(30);
  }
  if (t > out) {
    const Real o = Real((t - out) * (t - out)) / Real(9);
    s.o = o < Real(100) ? o : Real(100);
    s.k = Real(out + 30 - t > 0 ? out + 30 - t : 0) / Real(30);
  }
  if (ExtraBossFollows() && f > ExtraBossFrame + 80) {
    const Real k = Real(ExtraBossFrame + 115 - f) * s.k / Real(35);
    s.k = k > Real(0) ? k : Real(0);
  }
  return s;
}

// A piece at (x + o / 2, y), with its bright echo while it comes in.
void DrawPiece(const PieceRect& r, int x, int y, const Slide& s, int t, int echoFrom, int echoEnd, int echoMid) {
  const KitImageHandle image = stageTextureImages[EndingTexture];
  const Real px = Real(x) + s.o / Real(2);
  drawAlpha = TruncInt(s.k * Real(255));
  DrawSpriteRectBlended(px, Real(y), image, r.x, r.y, r.x + r.w, r.y + r.h);
  if (t > echoFrom && t < echoEnd) {
    drawAlpha = TruncInt(Real(t < echoMid ? t - (echoMid - 30) : echoEnd - t) * s.k * Real(7.65));
    DrawSpriteRectBlended(px, Real(y), image, r.x, r.y, r.x + r.w, r.y + r.h);
  }
}

void RunPictureStep(int f) {
  const int step = epilogueLine < EpilogueLastPicture ? epilogueLine : EpilogueLastPicture;
  const EndingPicture& picture = kEndingPictures[step - EpilogueFirstPicture];
  const int t = epilogueLineTimer;
  const int length = step == EpilogueLastPicture ? 100141 : 141;
  const int stagger = step == EpilogueLastPicture ? 65 : 5;
  drawBlendCode = Additive;
  KitSetTextureFilter(KitFilterBilinear);
  DrawPiece(picture.main, 79, 322, SlideAt(t, 0, length, f), t, -1, 60, 30);
  if (picture.second.w > 0) {
    const int n = step == RowsPicture ? RowCount : 1;
    for (int i = 0; i < n; ++i) {
      const int r = stagger * (i + 1);
      const PieceRect piece = i == 0 ? picture.second : PieceRect{6, 130 + 26 * i, 373, 26};
      DrawPiece(piece, 90, 350 + 22 * i, SlideAt(t, r, length + i + 1, f), t, r, r + 60, r + 30);
    }
  }
  epilogueLineTimer += 1;
  if (epilogueLineTimer > stagger + length + 60 && step < EpilogueLastPicture &&
      !(ExtraBossFollows() && f >= ExtraBossFrame)) {
    epilogueLine += 1;
    epilogueLineTimer = 0;
  }
}

}  // namespace

const char* EpilogueText(int pilot, int line) {
  if (pilot < 0 || pilot >= PilotCount || line < 0 || line >= EpilogueLineCount) return "";
  return kEpilogueText[pilot][line];
}

void DrawEpilogue() {
  const int f = sceneFrame;
  const int p = PilotShown();
  if (f >= WindowOpenFrame && epilogueCloseTimer < WindowClosedAt) DrawWindow(f, p);
  if (f == FinalPressFrame) {
    epilogueLine = EpilogueFirstLine;
    epilogueLineTimer = 0;
  }
  if (epilogueLine == 0) return;
  if (epilogueLine < EpilogueFirstPicture) {
    RunTextStep(f, p);
  } else {
    RunPictureStep(f);
  }
  if (ExtraBossFollows() && epilogueLine == EpilogueSecondPicture && epilogueLineTimer == 1 && f < ExtraBossFrame) {
    sceneFrame = ExtraBossFrame;
  }
}
