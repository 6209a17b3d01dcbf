// The tutorials' text pages, the arrow pointer, the pad diagram and the
// plain backdrop.
#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/ui_window.h"
#include "game/enemies/enemies.h"
#include "game/engine/enemy_table.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/score_items.h"
#include "game/engine/scoring.h"
#include "game/frontend/frontend_state.h"
#include "game/frontend/tutorial.h"
#include "kit/kit.h"

namespace {

// A page's sub-frame counts from 0 while its text shows. Once the page's duration has passed, it
// jumps to WindowClosing, so the window closes over the next 16 sub-frames. At NextPageFrame the
// next page starts, and on the last page EndFrame ends the tutorial.
constexpr int TextStartFrame = 56;
constexpr int WindowClosing = 20000;
constexpr int NextPageFrame = 20050;
constexpr int EndFrame = 20080;
constexpr int PageSound = 63;

// duration is counted in sub-frames of text after the 9-frame window opening. A null line is not
// drawn.
struct TutorialPage {
  int duration;
  const char* first;
  int secondFrom;  // page frame from which the second line shows
  const char* second;
};

// Index 0 is the title page, with no text lines. The index is the clamped stageEventFlag.
const TutorialPage kTutorialOne[] = {
    {100, nullptr, 0, nullptr},
    {300, "方向キーを押すと、プレイヤーが移動します。", 0, nullptr},
    {300, "ショットボタン(ボタン1)を連打すると、ノーマルショットを撃ちます。", 0,
     "（ボタンの割り当てはコンフィグ画面で設定できます）"},
    {300, "ショットボタン(ボタン1)を長押しすると、ロックショットを撃ちます。", 100,
     "ロックショット中は移動速度が低下します。"},
    {400, "ロックショットを撃っている状態で、敵の正面か、敵を中心とした", 0,
     "一定半径の円に入ると、自動的にロックします。"},
    {300, "ボムボタン(ボタン2)を押すと、強力なボムを撃ちます。", 0,
     "プレイヤーにバリアが張られ、一定時間無敵状態となります。"},
    {300, "オート連射ボタン(ボタン3)を押すと、ノーマルショットを撃ち続けます。", 0, "連打の必要はありません。"},
    {300, "ロックショット直発射ボタン(ボタン4)を押すと、ノーマルショットを介さずに", 0,
     "ロックショットを直接撃ちます。"},
    {240, "パワーアップアイテムを取得すると、パワーが1段階上がります。", 0, nullptr},
    {400, "パワーは5段階あります。", 0, nullptr},
    {240, "MAXパワーアイテムを取得すると、最大パワーになります。", 0, nullptr},
    {240, "ボムアイテムを取得すると、ボムストックが1個増えます。", 0, "ボムは6個までストックすることができます。"},
    {240, "1UPアイテムを取得すると、ライフが1増えます。", 0, nullptr},
    {300, "敵の弾に当たるとミスになります。", 0,
     "プレイヤーの当たり判定は胸付近にあり、設定によって表示することができます。"},
    {240, "空中の敵は本体にも当たり判定があり、接触するとミスになります。", 0, nullptr},
    {350, "なお、次のものには当たり判定はありません。", 100,
     "　　地上の敵　　　ヘリコプタのローター　　　爆風　　　バーニア"},
    {180, "例外として、3面ボスは空中の敵ですが、当たり判定は機首部分のみです。", 0, nullptr},
    {350, "ミスをすると、ライフを1消費し、パワー最低、ボムストック3の状態で復活します。", 150,
     "ライフ0の状態でミスをすると、コンティニュー画面に移行します。"},
    {500, "敵を破壊すると、一定範囲の弾を巻き込んで消すことができます。", 200,
     "この時に出現するアイテムや倍率の意味は、チュートリアル２で解説します。"},
};

const TutorialPage kTutorialTwo[] = {
    {100, nullptr, 0, nullptr},
    {180, "スコアを稼ぐには、主に4種類の方法があります。", 0, nullptr},
    {280, "①敵本体の素点に『破壊倍率』をかける      ③『弾素点アイテム』を回収する", 0,
     "②弾の素点に『弾消し倍率』をかける        ④クリアボーナス"},
    {120, "-スコア上昇方法①　敵本体の素点に『破壊倍率』をかける-", 0, nullptr},
    {360, "ロックショットで敵を破壊すると、青色で『破壊倍率』が表示されます。", 0,
     "倍率の大きさは、『消した弾の数+1』です。"},
    {280, "破壊倍率×敵本体の素点 がスコアに加算されます。", 121, "敵本体の素点は、敵の種類ごとに決められています。"},
    {240, "弾を1発も消していない場合や、ノーマルショットで敵を破壊した場合は、", 0,
     "破壊倍率は1となり、数字は表示されません。"},
    {120, "-スコア上昇方法②　弾の素点に『弾消し倍率』をかける-", 0, nullptr},
    {300, "ロックショットで弾を消すと、金色(2Pでは緑色)の『弾消し倍率』に変化します。", 0,
     "弾消し倍率は、一度に消した数が多いほど高くなります。"},
    {360, "消した弾の数×弾消し倍率×弾素点 がスコアに加算されます。", 151,
     "『弾素点』は、画面下に表示されています。最小値は100で、最大値は1000です。"},
    {450, "ロックショットで敵を倒したり、ミスをすると、弾素点が減ります。", 301,
     "また、ボス戦では時間とともに減っていきます。"},
    {300, "一方、弾素点を増やすには、星型の『弾素点アイテム』を回収します。", 121,
     "弾素点アイテムには+1(小)、+2(中)、+3(大)があり、全て自動回収されます。"},
    {270, "ノーマルショットで弾を消すと、弾素点アイテム+1(小)に変化します。", 0, nullptr},
    {240, "敵を倒した時にショットを撃っていると、敵から弾素点アイテムが出現します。", 0, nullptr},
    {360, "敵との距離が遠いと+1(小)、中間だと+2(中)、近いと+3(大)になります。", 0, nullptr},
    {100, "+1～+3の出方について、ショット別に次の特徴があります。", 0, nullptr},
    {450, "ノーマルショット：+2の範囲が広い", 151,
     "ロックショット　：撃ち始めは+3の範囲が広く、その後+3,+2の範囲が狭くなる"},
    {450, "これを利用し、敵の爆発時に接近してタイミング良くロックショットを撃つと", 0, "+3が多く出現します。"},
    {360, "同じ敵にロックショット(中央の直進ショットも含む)を全て当てた状態で倒すと", 0,
     "『FULL LOCK BONUS』が発動し、表示値×弾消し倍率×弾素点 がスコアに加算されます。"},
    {120, "FULL LOCK BONUSの値は、敵の種類ごとに決められています。", 0, nullptr},
    {120, "-スコア上昇方法③　弾素点アイテムを回収する-", 0, nullptr},
    {240, "弾素点アイテムの回収時、+1(小)だと100点、+2(中)だと200点、", 0, "+3(大)だと300点が加算されます。"},
    {120, "-スコア上昇方法④　クリアボーナス-", 0, nullptr},
    {360, "ステージクリア毎に、次の式で計算されるボーナス点がスコアに加算されます。", 101,
     "[(ライフ(画面上の表示値)+1)×100 + ボムストック×20] × 2000"},
    {120, "-その他の得点方法-", 0, nullptr},
    {330, "その他の得点方法には次がありますが、影響はわずかです。", 101,
     "パワー／ボム最大時にパワーアップ／ボムアイテム取得　 ボス／中ボスへの撃ちこみ点"},
    {310, "最も効果的な得点方法は、弾素点が高い状態で、高い弾消し倍率をかける", 0,
     "（ロックショットで可能な限り多くの弾を巻き込んで消す）ことです。"},
};

const TutorialPage kTutorialThree[] = {
    {100, nullptr, 0, nullptr},
    {120, "難易度EXTREMEでは、次のことが通常と異なります。", 0, nullptr},
    {280, "　①敵弾の傾向　　　　　　　　　　　　③連鎖消しの発生", 0,
     "　②弾素点アイテムの大きさ　　　　　　④連鎖撃ち返し弾の発生"},
    {120, "-①敵弾の傾向-", 0, nullptr},
    {360, "敵弾が大量に撃ち出されるようになります。", 151, "弾数が多くなるとスローがかかります。"},
    {120, "-②弾素点アイテムの大きさ-", 0, nullptr},
    {360, "ノーマルショットで弾を消した場合に出現する弾素点アイテムが、", 0, "+0.5(極小)になります。"},
    {120, "-③連鎖消しの発生-", 0, nullptr},
    {380, "ロックショットで弾を消すと、通常の弾消しに加え、消した弾が近くの弾を巻き込む", 0, "『連鎖消し』が起こります。"},
    {400, "連鎖消しが起こると、弾素点が追加で消費されます。", 0, nullptr},
    {120, "-④連鎖撃ち返し弾の発生-", 0, nullptr},
    {300, "連鎖消しを行うと、消した分だけ、画面右側から『連鎖撃ち返し弾』が発生します。", 0, nullptr},
    {360, "連鎖撃ち返し弾は左に直進し、プレイヤーの周囲では遅くなります。", 0, nullptr},
    {500, "連鎖撃ち返し弾に当たるとオートボムが作動します。", 351,
     "ボムストックが0の場合や、通常弾に当たった場合はミスになります。"},
    {440, "ノーマルショットで連鎖撃ち返し弾を消すと、近くの連鎖撃ち返し弾を次々に巻き込み、", 0,
     "弾素点アイテム+0.5(極小)に変えていきます。"},
    {130, "これを利用して、弾素点を常に高い値に保ちましょう。", 0, nullptr},
};

// lastPage is the last index of pages: 18, 26 and 15 for the three tables. DrawTutorialText clamps
// the page to it before indexing.
struct TutorialScript {
  const TutorialPage* pages;
  int lastPage;
  const char* title;
  int titleX;
};

const TutorialScript kScripts[3] = {
    {kTutorialOne, 18, "チュートリアル１『基本操作』", 225},
    {kTutorialTwo, 26, "チュートリアル２『スコアシステム』", 210},
    {kTutorialThree, 15, "チュートリアル３『難易度EXTREMEのシステム』", 175},
};

// This only records the request in tutorialPointer, with the angle in radians. Nothing is drawn
// here.
void RequestPointer(int x, int y, Real angle) {
  tutorialPointer.on = 1;
  tutorialPointer.x = Real(x);
  tutorialPointer.y = Real(y);
  tutorialPointer.angle = angle;
}

// The score items of a side: slot k of its rows.
int SideItem(int k) { return ScoreItemIndex(k, firstPlayer < 0 || firstPlayer > 1 ? 0 : firstPlayer); }
// Score-item state splits into ranges: 0 is an empty slot, 1..9999 counts as a base-point item,
// and 10001 and above as a cancel-multiplier item.
bool CancelMultiplierItem(int i) { return scoreItem.state[i] >= 10001; }
bool BasePointItem(int i) { return scoreItem.state[i] >= 1 && scoreItem.state[i] <= 9999; }

// A pointer at score item i, from where it was a frame ago, shifted by (dx, dy).
void PointAtItem(int i, int dx, Real dy) {
  // dx is subtracted and dy added. Only the page-8 caller puts -cameraY into dy.
  const Real x = scoreItem.x[i] - scoreItem.speed[i] * Cos(scoreItem.angle[i]) - Real(dx);
  const Real y = scoreItem.y[i] - scoreItem.speed[i] * Sin(scoreItem.angle[i]) + dy;
  DrawTutorialPointer(x, y, Real(0));
}

// The pointers that follow game objects, drawn as the page asks for them.
void PointAtObjects(int t, int page) {
  // Each block below belongs to one tutorial and page, and waits until the freeze timer passes
  // that block's threshold.
  const int frozen = tutorialFreezeTimer;
  if (t == 1 && page == 4 && frozen > 10) {
    // Only the first live destruction popup gets a pointer, so later popups are ignored.
    for (int i = 0; i < DestructionPopupCapacity; ++i) {
      if (destructionPopup.age[i] <= 0) continue;
      DrawTutorialPointer(destructionPopup.x[i] - Real(86), destructionPopup.y[i] - Real(2) - cameraY, Real(0));
      break;
    }
  }
  if (t == 1 && page == 8 && frozen > 10) {
    // Without a break, every cancel-multiplier item left of x = 430 gets a pointer, so several can
    // show at once.
    for (int k = 0; k < ScoreItemsPerSide; ++k) {
      const int i = SideItem(k);
      if (CancelMultiplierItem(i) && scoreItem.x[i] < Real(430)) PointAtItem(i, 27, Real(-2) - cameraY);
    }
  }
  if (t == 1 && page == 12 && frozen > 15) {
    for (int k = 0; k < ScoreItemsPerSide; ++k) {
      const int i = SideItem(k);
      // Only +1 base-point items left of 430 count, and slots with k % 3 == 2 are skipped, so at
      // most two of any three consecutive slots are marked.
      if (BasePointItem(i) && scoreItem.value[i] == Real(1) && scoreItem.x[i] < Real(430) && k % 3 != 2) {
        PointAtItem(i, 24, Real(-1));
      }
    }
  }
  // This points at the first non-empty score item of the side, whatever its state.
  if (t == 1 && page == 13 && frozen > 0) {
    for (int k = 0; k < ScoreItemsPerSide; ++k) {
      const int i = SideItem(k);
      if (scoreItem.state[i] == 0) continue;
      PointAtItem(i, 30, Real(0));
      break;
    }
  }
  if (t == 1 && page == 18 && frozen > 0) {
    for (int i = 0; i < FullLockBannerCapacity; ++i) {
      if (fullLockBanner.age[i] <= 0) continue;
      // Banner coordinates are taken from element 1. cameraY is truncated before it is subtracted
      // here.
      DrawTutorialPointer(fullLockBanner.x[i][1] - Real(100),
                          fullLockBanner.y[i][1] + Real(29) - Real(TruncInt(cameraY)), Real(0));
      break;
    }
  }
  if (t == 2 && page == 6 && frozen > 10) {
    // Only even slots are checked, and among them only +0.5 items with y in 20..99.
    for (int k = 0; k < ScoreItemsPerSide; k += 2) {
      const int i = SideItem(k);
      if (BasePointItem(i) && scoreItem.value[i] == Real(0.5) && scoreItem.y[i] >= Real(20) &&
          scoreItem.y[i] < Real(100)) {
        PointAtItem(i, 21, Real(-1));
      }
    }
  }
  if (t == 2 && page == 9) {
    const int life = platonInstance.secondLifeFrames[0];
    const int age = enemy.age[PlatonFirstRow];
    // The pointer is requested while Platon's second-life count is 1..29, or while its age is in
    // 20000..20029, so it shows for under 30 frames in each case.
    if ((life >= 1 && life <= 29) || (age >= 20000 && age <= 20029)) RequestPointer(105, 465, kPi);
  }
}

// The three star items (+1, +2, +3) with their value labels (tutorial 2,
// pages 11 and 21).
void DrawItemIcons() {
  // u alternates 0, 0, 1, 1 with the frame and selects the sprite row 57 pixels down and the digit
  // row 21 pixels down.
  const int u = (frontEndFrame % 4) / 2;
  KitSetTextureFilter(KitFilterBilinear);
  for (int k = 5; k <= 7; ++k) {
    // For k = 5, 6 and 7, the size h is 28, 36 and 44 and the base y0 is 250, 300 and 352. The
    // stars are drawn at y = 130, 176 and 224 and their digits at 134, 184 and 236.
    const int h = (2120 * k - 3392) / 256;
    const int r = h / 2;
    const int y0 = 2 * (25 * k + k / 7);
    // One full turn every 460 frames.
    const Real turn = Real(frontEndFrame) * Real(2) * kPi / Real(460);
    drawBlendCode = Alpha;
    drawAlpha = 255;
    // Each star is drawn twice at the same spot: opaque, then an additive layer at alpha 81 from
    // the cell 128 pixels to the right.
    DrawSpriteRotatedScaled(Real(404 - r), Real(y0 - r - 106), turn, bullpImage, 11, 57 * u + 5, 64, 57 * u + 58,
                            Real(h), Real(h));
    drawBlendCode = Additive;
    drawAlpha = TruncInt(Real(81.6));
    DrawSpriteRotatedScaled(Real(404 - r), Real(y0 - r - 106), turn, bullpImage, 139, 57 * u + 5, 192, 57 * u + 58,
                            Real(h), Real(h));
    drawBlendCode = Alpha;
    drawAlpha = 255;
    // The blend is reset to opaque before each digit. The source cells are 27 pixels apart, one
    // per value.
    DrawSpriteRectBlended(Real(426), Real(y0 - 116), numbers5Image, 27 * k - 125, 21 * u + 1, 27 * k - 99, 21 * u + 21);
  }
}

void DrawPageWindow(int page, int b) {
  int growth = 100;
  // While opening (b = 1..12) the growth argument counts down from 12 to 1. While closing (b =
  // 20005..20015) it counts up from 1 to 11. Otherwise it stays at 100.
  if (b < 13) growth = OpeningGrowth(13 - b, 13);
  if (b > 20004) growth = OpeningGrowth(b - 20004, 6);
  // The title page gets its own window placement, matching its single title line.
  DrawUiWindow(8, -1, page == 0 ? 199 : 362, 642, page == 0 ? 80 : 63, growth);
}

// The page's own requests (diagram, pointers, labels, freeze and settings).
void RunPageRequests(int t, int page, int b) {
  const int s = firstPlayer;
  if (t == 0) {
    // Pages 0..7 of tutorial 1 choose tutorialDiagram. From page 8 on, the value set by page 7 (4)
    // stays in place.
    static const int kDiagrams[8] = {0, 5, 11, 1, 0, 2, 3, 4};
    if (page < 8) tutorialDiagram = kDiagrams[page];
    if (page == 11) RequestPointer(178, 28, kPi);
    if (page == 12) RequestPointer(178, 9, kPi);
  } else if (t == 1) {
    if (page == 1) {
      RequestPointer(110, 38, -kPi / Real(2));
      DrawTextGold(96, 51, "スコア");
    }
    // The pointer starts at sub-frame 151, the same sub-frame at which that page's second line
    // appears.
    if (page == 9 && b >= 151) RequestPointer(105, 464, kPi);
    if (page == 10) RequestPointer(105, 465, kPi);
    if (page == 11) {
      DrawItemIcons();
      DrawTextGold(389, 269, "弾素点アイテム");
      // The power is held at 4 on every frame that page 11 shows.
      player.shotPower[s] = 4;
    }
    // This fires once, at sub-frame 120 of page 13, and starts a 70-frame freeze.
    if (page == 13 && b == 120) {
      tutorialFreezeTimer = 1;
      tutorialFreezeLength = 70;
    }
    if (page == 21) {
      DrawItemIcons();
      DrawTextWhite(460, 138, "→ 100点");
      DrawTextWhite(460, 188, "→ 200点");
      DrawTextWhite(460, 240, "→ 300点");
    }
  } else {
    // hudCounterSnap is 1 for sub-frame 9 only and cleared on the next.
    if (page == 15 && b == 9) player.hudCounterSnap[s] = 1;
    if (page == 15 && b == 10) player.hudCounterSnap[s] = 0;
  }
  // This runs on every page. Each block inside tests its own tutorial and page.
  PointAtObjects(t, page);
}

// Whether the second line of the page waits for the freeze (tutorial 2).
bool SecondLineHeld(int t, int page) {
  // The second lines of pages 4 and 8 both start at sub-frame 0, so in tutorial 2 the freeze timer
  // alone decides when they appear.
  if (t != 1) return false;
  if (page == 4) return tutorialFreezeTimer <= 70;
  if (page == 8) return tutorialFreezeTimer <= 75;
  return false;
}

}  // namespace

// The page is stageEventFlag clamped to 0..lastPage, and b is its sub-frame. Each call draws one
// frame of the page and then advances the sub-frame, the page or the scene.
void DrawTutorialText(int t) {
  if (frontEndFrame < TextStartFrame || t < 0 || t > 2) return;
  const TutorialScript& script = kScripts[t];
  int page = stageEventFlag;
  if (page < 0) page = 0;
  if (page > script.lastPage) page = script.lastPage;
  const TutorialPage& p = script.pages[page];
  const int b = sceneSubFrame;

  // The page sound plays once, on sub-frame 0 of the title page.
  if (b == 0 && page == 0) KitPlaySound(soundEffect[PageSound], KitPlayBackground, 1);
  // The window shows from sub-frame 1 to 20015, and its text only from 9 to 20005, so the text
  // appears after the window has opened and goes before it shuts.
  if (b > 0 && b < WindowClosing + 16) DrawPageWindow(page, b);
  if (b > 8 && b < WindowClosing + 6) {
    KitSetTextureFilter(KitFilterNearest);
    KitSetBlendMode(KitBlendAlpha, 255);
    if (page == 0) DrawTextWhite(script.titleX, 232, script.title);
    if (p.first != nullptr) DrawTextWhite(50, 379, p.first);
    if (p.second != nullptr && b >= p.secondFrom && !SecondLineHeld(t, page)) DrawTextWhite(50, 398, p.second);
    RunPageRequests(t, page, b);
  }

  const int next = b + 1;
  sceneSubFrame = next;
  // For a 300-frame page, text shows on sub-frames 9..308. When the counter would reach 309, it
  // jumps to 20000. Counters already at 20000 or above are never reset here.
  if (next >= p.duration + 9 && next < WindowClosing) sceneSubFrame = WindowClosing;
  // Both the page step and the ending wait for sceneFrame to be below TutorialClosingFrame. After
  // the last page, the ending sets it once and the sub-frame simply keeps counting.
  if (next >= NextPageFrame && sceneFrame < TutorialClosingFrame && page < script.lastPage) {
    stageEventFlag = page + 1;
    sceneSubFrame = 0;
  }
  if (next >= EndFrame && page == script.lastPage && sceneFrame < TutorialClosingFrame) {
    sceneFrame = TutorialClosingFrame;
  }
}

void DrawTutorialPointer(Real x, Real y, Real angle) {
  // v picks one of two pointer cells, 20 pixels apart, changing every 2 frames.
  const int v = (sceneFrame % 4) / 2;
  KitSetTextureFilter(KitFilterNearest);
  KitSetBlendMode(KitBlendAlpha, 255);
  // The unrotated 22 x 19 cell's top-left at (x - 11, y - 9); turned about its centre.
  KitDrawImageRectRotated(TruncInt(x - Real(11)) + 11, TruncInt(y - Real(9)) + 9, 150, 20 * v + 1, 22, 19, 1,
                          angle.Value(), tutorialImage, 1, 0);
}

void DrawControllerDiagram(int k) {
  KitSetBlendMode(KitBlendNone, 0);
  // The pad image is copied without blending, as a 149 × 43 cell at (30, 311).
  KitDrawImageRect(30, 311, 0, 0, 149, 43, tutorialImage, 0, 0);
  const int button = k % 10;
  if (button >= 1 && button <= 4) {
    // k % 10 chooses button 1..4, at x = 81, 109, 137 or 165. Other values draw no button pointer.
    const int x = 28 * button + 53;
    if (k < 10) {
      // From sub-frame 9 the pointer drops from y = 325 to 331, one pixel every 3 sub-frames. It
      // then stays at 331, because a positive drop is clamped to 0.
      const int drop = (sceneSubFrame - 9) / 3 - 6;
      DrawTutorialPointer(Real(x), Real(331 + (drop < 0 ? drop : 0)), kPi / Real(2));
    } else {
      // The pointer bobs up to 3.5 pixels above 331, following |sin| of the scene frame.
      DrawTutorialPointer(Real(x), Real(331) - Real(3.5) * Fabs(Sin(Real(0.32) * Real(sceneFrame))),
                          kPi / Real(2));
    }
  }
  // Four pointers sit at right angles around (43, 322), 22 to 26 pixels out, each turned to face
  // its own direction.
  if (k == 5) {
    const Real d = Real(24) + Real(2) * Sin(Real(0.1) * Real(sceneFrame));
    for (int i = 0; i < 4; ++i) {
      const Real a = kPi / Real(2) * Real(i);
      DrawTutorialPointer(Real(43) + d * Cos(a), Real(322) + d * Sin(a), a);
    }
  }
}

void DrawTutorialBackdrop() {
  // The camera and scroll are zeroed, so every draw below uses plain screen coordinates.
  scrollX = scrollY = cameraX = cameraY = Real(0);
  KitClearDrawTarget(nullptr);
  DrawScreenLayer(fadeWhiteImage, KitBlendAlpha, 12);
  const KitImageHandle lines[10] = {clearline0Image, clearline1Image, clearline2Image, clearline3Image,
                                    clearline4Image, clearline5Image, clearline6Image, clearline7Image,
                                    clearline8Image, clearline9Image};
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  // 0.55 × 255 = 140.25, so the additive alpha is 140.
  drawAlpha = TruncInt(Real(0.55) * Real(255));
  ApplyBlendCode();
  // Each of the 10 line images is held for 2 frames over a 20-frame cycle. The upper band is
  // rotated by π and steps backwards: at frame 0 both bands show image 0, and at frame 2 the upper
  // shows image 9 while the lower shows image 1.
  DrawSpriteQuad(Real(0), Real(-15), kPi, lines[9 - ((frontEndFrame + 18) % 20) / 2], 0, 0, 0, 0, Real(640),
                 Real(200));
  DrawSpriteQuad(Real(0), Real(295), Real(0), lines[(frontEndFrame % 20) / 2], 0, 0, 0, 0, Real(640), Real(200));
}
