// Camelo's drawing pass: the shadow, the decks with their treads, the arms
// unfolding, the tower and the cannon, the cables to the carriers during the
// entrance and the smoke of wrecked decks, in the order that layers the
// vehicle, with the turrets, the side pods and the cannon's volley run at
// their places in it. Drawn inside the update, before the destruction
// sequence of the same frame.
//
// A piece is placed from the core at integer play-field positions (cameraY
// taken off), flashes with the row it belongs to, and switches to its wreck
// image once that row has gone. Before landing nothing vibrates and the
// treads stand still; the landing bounces the body, and afterwards the even
// and odd sections vibrate a pixel out of step.
#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/engine/effects.h"
#include "game/engine/frame_phases.h"
#include "game/stages/stage3/camelo_parts.h"

namespace {

constexpr int Core = CameloCoreRow;
constexpr int ShadowSlideFrame = 9463;
constexpr int LandingFrame = 9480;
constexpr int BounceCentre = 9487;
constexpr int BounceEnd = 9498;
constexpr int ArmDeployFirst = 9551;
constexpr int ArmDeployEnd = 9575;
constexpr int CableLetGo = 9460;
constexpr int CablesGone = 9520;

// The drawing values of the frame.
struct Pose {
  int sdx, sdy;  // the shadow's offset
  Real b;        // the landing bounce
  int tread;     // the tread frame
  Vibration even, odd;
  int w;         // the upper body's sway
  int lift;      // the tower's wreck and the large turrets rising after the fall
  int arm, ax, ay;  // the arms' unfolding frame and offset
};

Pose ComputePose() {
  const int sf = sceneFrame;
  Pose p{};
  if (sf < ShadowSlideFrame) {
    p.sdx = 76;
    p.sdy = 95;
  } else if (sf < LandingFrame) {
    p.sdx = ((LandingFrame - sf) * 76) / 18;
    p.sdy = ((sf - 9459) * (9459 - sf) * 95) / 400 + 95;
  }
  if (LandingFrame < sf && sf < BounceEnd) {
    const int d = sf - BounceCentre;
    p.b = Real(7) - Real(d * d) * Real(0.07);
  }
  if (CameloLanded()) {
    sceneAnimCounter += 5;
    const int k = framePhase6 <= 2 ? framePhase6 : 6 - framePhase6;
    p.w = k / 2;
  }
  p.tread = (sceneAnimCounter / 10) % 3;
  p.even = CameloVibration(false);
  p.odd = CameloVibration(true);
  const int c1 = bossCounters[CorePhaseCounter];
  if (c1 > 50) {
    const int l = (c1 - 50) / 4;
    p.lift = l < 19 ? l : 19;
    // The core's dense fire: the Extreme slowdown counts the load as heavy.
    if (l >= 20) largeEnemyPresent = extremeFlag;
  }
  if (ArmDeployFirst - 1 < sf && sf < ArmDeployEnd) {
    const int i = sf - ArmDeployFirst;
    p.arm = i / 6;
    p.ax = i * 15 / 24;
    p.ay = -i * 30 / 24;
  } else if (sf >= ArmDeployEnd) {
    p.arm = 4;
    p.ax = 16;
    p.ay = -30;
  }
  return p;
}

int ScreenY(Real y) { return TruncInt(y) - TruncInt(cameraY); }
int ShakeX() { return TruncInt(shakeOffsetX); }
int ShakeY() { return TruncInt(shakeOffsetY); }

// The raised part of the body: 1.5 b + w.
Real Upper(const Pose& p) { return Real(1.5) * p.b + Real(p.w); }

// ---- The decks ----

struct Anchor {
  Real x, y;
};

void DrawTreads(const Anchor& a, int row, int count, int dx, int step, const Pose& p) {
  for (int i = 0; i < count; ++i) {
    DrawCameloPiece(CameloSprite, row, a.x + Real(dx + step * i), a.y + Real(92), 443, 69 + 85 * p.tread, 535,
                    154 + 85 * p.tread);
  }
}

// The rear or the lower deck: four treads, the fitting and the body.
void DrawLongDeck(const Anchor& a, int row, Vibration v, const Pose& p) {
  DrawTreads(a, row, 4, 16, 86, p);
  DrawCameloPiece(Camelo2Sprite, row, a.x + Real(v.vx + 45), a.y + Real(132) + p.b / Real(3) + Real(p.w), 424, 167,
                  443, 200);
  const int body = CameloGone(row) ? Camelo6Sprite : Camelo2Sprite;
  DrawCameloPiece(body, row, a.x + Real(v.vx), a.y + Real(v.vy) + p.b, 0, 0, 481, 167);
}

// A deck's turrets in a row 57 pixels apart, then their update.
void PlaceDeckTurrets(const Anchor& a, Vibration v, const Pose& p, int first, int count) {
  for (int i = 0; i < count; ++i) {
    enemy.x[first + i] = a.x + Real(v.vx) + Real(138 + 57 * i);
    enemy.y[first + i] = a.y + Real(v.vy) + p.b + Real(12);
  }
  UpdateCameloTurrets(first, count);
}

void RunSidePod(int side, int dx, int dy) {
  enemy.x[SidePodRow + side] = CameloX() + Real(dx);
  enemy.y[SidePodRow + side] = CameloY() + Real(dy);
  UpdateCameloSidePod(side);
}

// ---- Smoke of a wrecked deck ----

void SmokeDeck(int row, int first, int dy) {
  const int age = enemy.age[row];
  int level = 0;
  if (age >= CameloWreckAge + 1 && age <= CameloWreckAge + 149) level = 1;
  if (bossCounters[DestructionCounter] >= 1) level = 2;
  if (level == 0) return;
  const int sf = sceneFrame;
  const int pf = playFrame;
  const int tm = topMultiplier;
  if (age < level * 100000 - 19880 && sf % (2 * (4 - level)) == 0) {
    paramX = enemy.x[row] + cameraX + Real(160);
    paramY = enemy.y[row] + Real(dy);
    paramAngle = Real(-2.878097094374405) -
                 Real(((pf % 23) * (sf % 188) + (pf % 35) * (sf % 16) + sf % 165) % 150) * Real(0.001);
    paramKind = 10 * level - 10;
    paramSpeed = Real(2) + Real(0.8) * Real(level - 1) +
                 Real(((tm % 35) * (sf % 16) + (sf % 23) * (sf % 188) + sf % 165) % 300) * Real(0.0013);
    SpawnSmokeCloud(first, 15);
  }
  UpdateSmokeClouds(first, 15);
}

// ---- Cables and the carrier ----

struct Cable {
  int carrier;    // its row
  int attachDx;   // from the core
  int slackDiv;   // the attachment moves by slack / this (negative: the other way)
  int attachDy;
  int slackFrame;  // the slack's centre frame
  int slackSquare;
};
constexpr Cable kCables[3] = {
    {96, -263, 3, -40, 9489, 841},
    {98, -129, 4, 77, 9484, 576},
    {97, 134, -4, 44, 9484, 576},
};

int Slack(const Cable& c) {
  const int sf = sceneFrame;
  if (sf < CableLetGo) return 0;
  const int d = c.slackFrame - sf;
  return (d * d * 400) / c.slackSquare - 400;
}

// Segments left hanging from the carrier as it lets go.
int SegmentCount(int cable) {
  const int sf = sceneFrame;
  if (sf < CableLetGo) return 100;
  if (cable == 0) {
    int n = TruncInt(Real(100) - Real(1.2) * Real(sf - CableLetGo));
    if (sf >= 9495) n += 9495 - sf;
    return n;
  }
  int n = TruncInt(Real(100) - Real(1.5) * Real(sf - CableLetGo));
  if (sf >= LandingFrame) n = TruncInt(Real(n) - Real(1.6) * Real(sf - LandingFrame));
  return n;
}

void DrawCableSegment(Real x, Real y, int srcX, int srcY, int w, int h, Real angle) {
  KitDrawImageRectRotated(TruncInt(x) + ShakeX(), ScreenY(y) + ShakeY(), srcX, srcY, w, h, 1.0, angle.Value(),
                          stageTextureImages[CameloTexture], 1, 0);
}

void DrawCable(int cable) {
  const Cable& c = kCables[cable];
  const Real kx = enemy.x[c.carrier];
  const Real ky = enemy.y[c.carrier];
  const int s = Slack(c);
  const Real attachX = CameloX() + Real(c.attachDx) + Real(s / c.slackDiv);
  const Real H = CameloY() + Real(c.attachDy);
  const Real dx = (attachX - (kx - Real(5))) * Real(0.01);
  const int knee = (60 * s) / 400 + 70;
  const Real q = Real(0.0075) * Real(s);
  Real X = Real(0);
  Real Y = Real(0);
  Real g = Real(0);
  const int n = SegmentCount(cable);
  for (int m = 0; m < n; ++m) {
    const Real previous = Y;
    if (m < knee) {
      g += Real(11.2353);
    } else {
      g += q + Real(3) + (q + Real(8.2353)) * Real(100 - m) / Real(30 - (60 * s) / 400);
    }
    Y = (H - ky) * g * Real(0.001);
    X += dx;
    DrawCableSegment(kx - Real(5) + X, ky + Y, 236, 4, 4, 3, Atan2(previous - Y, dx));
  }
  DrawCableSegment(kx - Real(5) + X, ky + Y, 236, 11, 15, 17, Atan2(Y, X) - Real(0.00125) * Real(s));
}

// The carrier of the first cable, over its cable.
void DrawCarrier(const Pose& p) {
  const int row = kCables[0].carrier;
  const int x = TruncInt(enemy.x[row]);
  const int y = ScreenY(enemy.y[row] + p.b);
  const KitImageHandle image = stageSpriteImages[MarlinSprite];
  KitSetBlendMode(KitBlendNone, 0);
  KitDrawImageRect(x - 40 + ShakeX(), y - 2 + ShakeY(), 132, 75, 80, 79, image, 1, 0);
  const int r = (playFrame + 3) % 7 + 2;
  KitDrawImageRect(x - 57 + ShakeX(), y - 34 + ShakeY(), (r % 3) * 209, (r / 3) * 98 + 56, 209, 98, image, 1, 0);
}

bool CablesShown() { return setPieceTimer > 10 && sceneFrame < CablesGone; }

void BeginCables() {
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
  drawAlpha = 255;
  ApplyBlendCode();
}

// ---- The arms ----

// An arm's unfolding frame in camelo4.png and its place from the arm's point.
struct ArmFrame {
  int x0, y0, x1, y1, dx, dy;
};
constexpr ArmFrame kArmFrames[5] = {
    {0, 86, 80, 188, -43, 0},     {80, 86, 135, 197, -61, -10}, {135, 86, 215, 189, -86, 1},
    {215, 86, 317, 166, -107, 36}, {317, 86, 429, 140, -117, 79},
};

void DrawArm(int row, const Pose& p) {
  const Real x = enemy.x[row];
  const Real y = enemy.y[row] + Upper(p);
  DrawCameloPiece(Camelo4Sprite, row, x + Real(p.ax - 18), y + Real(p.ay), 0, 0, 51, 70);
  DrawCameloPiece(Camelo4Sprite, row, x - Real(2 + 3 * p.ax), y + Real(20 + p.ay), 308, 0, 409, 63);
  DrawCameloPiece(Camelo4Sprite, row, x + Real(p.ax), y + Real(p.ay), 51, 0, 308, 86);
  const ArmFrame& f = kArmFrames[p.arm];
  DrawCameloPiece(Camelo4Sprite, row, x + Real(p.ax / 2 + f.dx), y + Real(p.ay / 2 + f.dy), f.x0, f.y0, f.x1, f.y1);
}

// ---- The tower and the cannon ----

void DrawBarrel(Real cx, Real cy) {
  DrawSpriteRotatedFlash(TruncInt(cx) - 94, ScreenY(cy) - 12, bossAimAngles[CannonAngle],
                         CameloTextureImage(CannonRow), enemy.flashTimer[CannonRow] % 2, 2, 49, 190, 73);
}

void DrawCannon(const Pose& p) {
  const Real x = CameloX();
  const Real y = CameloY() + Upper(p);
  if (!CameloIntact(CannonRow)) {
    DrawCameloPiece(Camelo4Sprite, CannonRow, x + Real(67), y - Real(184), 207, 280, 381, 335);
    return;
  }
  RunCameloCannon();
  drawBlendCode = Alpha;
  drawAlpha = 255;
  DrawBarrel(x + Real(130), y - Real(195));
  DrawCameloPiece(Camelo4Sprite, CannonRow, x + Real(67), y - Real(216), 207, 192, 381, 279);
  DrawBarrel(x + Real(159), y - Real(173));
}

// ---- The layers, back to front ----

void DrawRear(const Pose& p) {
  const Real x = CameloX();
  const Real y = CameloY();
  KitSetBlendMode(KitBlendNone, 0);
  KitDrawImageRect(TruncInt(x) - 432 + p.even.vx + p.sdx + ShakeX(),
                   ScreenY(y + Real(65 + p.sdy - p.even.vy)) + ShakeY(), 0, 0, 975, 235,
                   stageSpriteImages[CameloShadowSprite], 1, 0);
  const Anchor rear{x - Real(464), y - Real(69)};
  DrawLongDeck(rear, RearDeckRow, p.even, p);
  PlaceDeckTurrets(rear, p.even, p, SmallTurretRow, 3);
  SmokeDeck(RearDeckRow, 0, 100);
}

void DrawMiddle(const Pose& p) {
  const Real x = CameloX();
  const Real y = CameloY();
  const Real up = Upper(p);
  DrawCameloPiece(Camelo2Sprite, Core, x + Real(p.odd.vx + 235), y + Real(30 + p.odd.vy) + p.b, 341, 254, 424, 296);
  if (CablesShown()) {
    BeginCables();
    DrawCable(0);
    DrawCarrier(p);
  }
  const int k = framePhase6;
  const int landed = CameloLanded() ? 1 : 0;
  const Real lx = Real(landed * (k / 3));
  const Real ly = Real(landed * (k / 2)) + Real(1.5) * p.b;
  DrawCameloPiece(CameloSprite, CentreDeckRow, x - Real(399) - lx, y + Real(107) + ly, 443, 0, 540, 35);
  DrawCameloPiece(CameloSprite, CentreDeckRow, x - Real(353) - lx, y + Real(155) + ly, 443, 35, 540, 69);
  const int centre = CameloGone(CentreDeckRow) ? Camelo7Sprite : CameloSprite;
  DrawCameloPiece(centre, CentreDeckRow, x - Real(401), y - Real(43) + up, 0, 0, 443, 232);
  if (enemy.alive[LeftArmRow] > 0) {
    DrawArm(LeftArmRow, p);
    DrawCameloPiece(CameloSprite, CentreDeckRow, x - Real(375), y - Real(24) + up, 0, 232, 288, 327);
  }
  DrawCameloPiece(Camelo3Sprite, Core, x - Real(75), y - Real(153) + up, 0, 0, 357, 290);
  DrawCannon(p);
  if (enemy.alive[TowerRow] > 0) {
    DrawCameloPiece(Camelo4Sprite, TowerRow, x - Real(98), y - Real(158 + p.lift) + up, 0, 198, 206, 345);
  } else {
    DrawCameloPiece(Camelo6Sprite, TowerRow, x - Real(98), y - Real(158 + p.lift) + up, 424, 167, 630, 314);
  }
  for (int i = 0; i < 2; ++i) {
    enemy.x[73 + i] = x - Real(302 - 209 * i);
    enemy.y[73 + i] = y + Real(8) + up;
  }
  UpdateCameloTurrets(73, 2);
  for (int i = 0; i < 2; ++i) {
    enemy.x[LargeTurretRow + i] = x - Real(197 - 141 * i);
    enemy.y[LargeTurretRow + i] = y - Real(13 + 64 * i + p.lift) + up;
  }
  UpdateCameloTurrets(LargeTurretRow, 2);
  if (enemy.alive[RightArmRow] > 0) {
    DrawArm(RightArmRow, p);
    DrawCameloPiece(Camelo3Sprite, CentreDeckRow, x - Real(314), y + Real(50) + up, 0, 290, 297, 429);
  }
}

void DrawFront(const Pose& p) {
  const Real x = CameloX();
  const Real y = CameloY();
  SmokeDeck(FrontDeckRow, 15, 88);
  if (CablesShown()) {
    BeginCables();
    DrawCable(1);
    DrawCable(2);
  }
  const Anchor front{x - Real(9), y + Real(24)};
  DrawTreads(front, FrontDeckRow, 3, 19, 99, p);
  const int body = CameloGone(FrontDeckRow) ? Camelo6Sprite : Camelo2Sprite;
  DrawCameloPiece(body, FrontDeckRow, front.x + Real(p.odd.vx), front.y + Real(p.odd.vy) + p.b, 0, 167, 424, 333);
  PlaceDeckTurrets(front, p.odd, p, 78, 2);
  RunSidePod(1, 146, 99);
  SmokeDeck(LowerDeckRow, 30, 80);
  const Anchor lower{x - Real(324), y + Real(64)};
  DrawLongDeck(lower, LowerDeckRow, p.even, p);
  PlaceDeckTurrets(lower, p.even, p, 75, 3);
  RunSidePod(0, -152, 139);
}

}  // namespace

void DrawCamelo() {
  const Pose p = ComputePose();
  DrawRear(p);
  DrawMiddle(p);
  DrawFront(p);
}
