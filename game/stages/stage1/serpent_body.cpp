// The Serpent's body: its launch script out of the carrier's deck, the fins
// that follow its horizontal velocity, its drawing (flames, unfolding limbs,
// hatches, body and gun port), its motion and the launch of its roe. Its
// clock is setPieceTimer, advanced at the end of every call.
#include <algorithm>

#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/enemies/enemies.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/enemy_table.h"
#include "game/engine/frame_phases.h"
#include "game/stages/stage1/serpent.h"

namespace {

// Draws and moves the Serpent for one frame, driven by setPieceTimer t. RunLaunchScript sets
// speed, heading and exhaust at fixed frames, and TurnFins eases the fins. A BodyFrame snapshot
// then carries t, the screen anchor, the lit fade and the limb unfold into the draw calls. After
// drawing, the position steps along the heading, LaunchRoe spawns roe rows and t advances. The
// schedules assume exactly one call per frame. The fight's attack-one counter in
// bossAttackTimers[1] also drives the roe hatch and roe launch, and the hatch writes the dash
// stage.
constexpr int SerpentEmergingSlot = 29;  // serpent2.png
constexpr int SerpentSpriteSlot = 30;    // serpent.png
constexpr int SerpentFlashSlot = 31;     // serpent_.png
constexpr int SerpentTextureSlot = 10;   // serpent_tex.png
constexpr int LitOffset = 256;           // the lit half of serpent_tex.png
constexpr int EngineSound = 35;
// Fin turn per frame in radians, and the tolerance within which the aft fin counts as settled.
constexpr Real FinStep = Real(0.005);

// The values of one frame's drawing.
struct BodyFrame {
  // Screen position of the reference point: serpentX, and serpentY minus the camera.
  int x, y;  // the screen anchor
  int t;     // setPieceTimer
  // Alpha of the lit overlay: 1 up to t 130, then 0.01 less a frame, 0 from t 230.
  Real glow;    // lit fade G
  // Limb unfold, 0..1: (t − 200) / 90 for t 201 to 309, full from t 290, and 0 outside that range.
  Real unfold;  // U
  int flash;    // row 10's flash timer % 2
  int dying;    // bossCounters[1]
};

KitImageHandle Texture() { return stageTextureImages[SerpentTextureSlot]; }

KitImageHandle BodyImage() {
  return FlashImage(stageSpriteImages[SerpentSpriteSlot], stageSpriteImages[SerpentFlashSlot],
                    enemy.flashTimer[SerpentRow]);
}

// A cell of serpent.png with the damage flash, at the anchor plus (dx, dy).
void DrawBodyPiece(const BodyFrame& f, int dx, int dy, int x0, int y0, int x1, int y1) {
  DrawSpriteRectFlash(f.x + dx, f.y + dy, BodyImage(), f.flash, x0, y0, x1, y1);
}

void StartBlend(int code, Real alpha) {
  drawBlendCode = code;
  SetDrawAlpha(Texture(), alpha);
}

// A limb of serpent_tex.png rotated about its centre, alpha-blended, with its
// lit copy on top while the lit look fades.
void DrawLimb(const BodyFrame& f, Real x, Real y, Real angle, int x0, int y0, int x1, int y1) {
  // The lit copy sits LitOffset pixels to the right in the texture and is laid over with glow as
  // its alpha, so limbs fade from lit to plain.
  StartBlend(Alpha, Real(1));
  DrawSpriteRotated(TruncInt(x), TruncInt(y), angle, Texture(), x0, y0, x1, y1);
  if (f.glow > Real(0)) {
    StartBlend(Alpha, f.glow);
    DrawSpriteRotated(TruncInt(x), TruncInt(y), angle, Texture(), x0 + LitOffset, y0, x1 + LitOffset, y1);
  }
}

// The arm stretched to w x h (scaled by its height).
void DrawScaledLimb(const BodyFrame& f, Real x, Real y, Real angle, int x0, int y0, int x1, int y1, Real w,
                    Real h) {
  StartBlend(Alpha, Real(1));
  DrawSpriteRotatedScaled(x, y, angle, Texture(), x0, y0, x1, y1, w, h);
  if (f.glow > Real(0)) {
    StartBlend(Alpha, f.glow);
    DrawSpriteRotatedScaled(x, y, angle, Texture(), x0 + LitOffset, y0, x1 + LitOffset, y1, w, h);
  }
}

// An engine flame: the whole burner image in a w x h box rotated by angle,
// its centre reach pixels along the angle from (ox, oy). While dying the
// flames fade and thin.
void DrawFlame(const BodyFrame& f, Real ox, Real oy, Real angle, Real w, Real h, Real reach) {
  Real alpha = Real(1);
  if (f.dying > 0) {
    // Dying fades the flame over 70 death frames, less 0.2 × framePhase3, and shrinks its height
    // by 1/140 a frame; at death frame 35 with framePhase3 0, alpha is 0.5.
    alpha = std::max(Real(70 - f.dying) / Real(70) - Real(0.2) * Real(framePhase3), Real(0));
    h = h * std::max(Real(140 - f.dying) / Real(140), Real(0));
  }
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  SetDrawAlpha(burner3Image, alpha);
  // The quad is centred reach pixels along the angle from the origin, so a longer flame extends
  // outward instead of growing both ways.
  const Real cx = ox + reach * Cos(angle);
  const Real cy = oy + reach * Sin(angle);
  DrawSpriteQuad(cx - w / Real(2), cy - h / Real(2), angle, burner3Image, 0, 0, 0, 0, w, h);
  KitSetTextureFilter(KitFilterNearest);
}

// At the full exhaust of 70 the length is factor. After the launch script burns exhaust down to
// 31, it is 200 × 31 / 70 = 88 for factor 200, plus a 20 × framePhase3 flicker.
int FlameLength(int factor) { return factor * serpentExhaust / 70 + 20 * framePhase3; }

void DrawFlameOne(const BodyFrame& f) {
  const int l = FlameLength(200);
  const Real w = Real(l) * Real(0.78);
  const Real h = Real(l) / Real(18) + Real(32) - Real(3 * framePhase3);
  DrawFlame(f, Real(f.x - 9), Real(f.y - 11), serpentFinFore + Real(0.2), w, h, Real(0.333) * w + Real(35));
}

void DrawFlameTwo(const BodyFrame& f) {
  const int l = FlameLength(230);
  const Real h = Real(l) / Real(16) + Real(38) - Real(3 * framePhase3);
  DrawFlame(f, Real(f.x - 99), Real(f.y + 23), serpentFinAft, Real(l), h, Real(0.333) * Real(l) + Real(44));
}

void DrawFlameThree(const BodyFrame& f) {
  const int l = FlameLength(200);
  // The third flame grows in width from t 90 to t 180, so it is at half width at t 135.
  const Real s = f.t >= 180 ? Real(1) : std::max(Real(f.t - 90) / Real(90), Real(0));
  const Real w = s * Real(l);
  const Real h = Real(l) / Real(18) + Real(32) - Real(3 * framePhase3);
  DrawFlame(f, Real(f.x + 57), Real(f.y + 31), serpentFinFore, w, h, Real(0.333) * w + Real(35));
}

// The launcher hatch of the back, opening and closing round the launch.
int LauncherHatchFrame(int t) {
  // Returns cell 0..4. From t 189 it opens through cells 1 to 4 in 4-frame steps and holds 4 until
  // t 298. It then closes: 3 at t 299 and 1 by t 307, the last frames DrawArms asks for.
  if (189 <= t && t <= 298) return std::min((t - 188) / 4, 3) + 1;
  if (t > 298) return (310 - t) / 4 + 1;
  return 0;
}

void DrawArms(const BodyFrame& f) {
  const Real x = Real(f.x);
  const Real y = Real(f.y);
  const Real u = f.unfold;
  // b1 swings the claw pivots from π/2 to π as u goes from 0 to 1; both claws ride 40 pixels out
  // on that angle.
  const Real b1 = (u + Real(1)) * kPi / Real(2);
  const Real clawTurn = u * kPi / Real(4);
  DrawLimb(f, x + Real(125) + Real(40) * Cos(b1), y + Real(7) - Real(3) * u + Real(40) * Sin(b1), clawTurn, 3, 3,
           25, 27);
  DrawLimb(f, x + Real(88), y + Real(11) - Real(3) * u, b1, 153, 3, 255, 21);
  DrawLimb(f, x + Real(133) + Real(40) * Cos(b1), y + Real(13) - Real(3) * u + Real(40) * Sin(b1), clawTurn, 3, 3,
           25, 27);
  const int a = LauncherHatchFrame(f.t);
  if (a > 0) DrawBodyPiece(f, 118, 21, 31, 280 + 8 * a, 68, 288 + 8 * a);
  // The upper arm shortens to 73% as its angle b2 grows linearly with u. Its joint pieces sit 35 ×
  // r out along b2, and the arm is drawn 154 × r wide.
  const Real r = Real(1) - Real(0.27) * u;
  const Real b2 = Real(1.288052987971815) * u + Real(2.5446900494077327);
  const Real px = Real(3) * u - Real(101) + Real(35) * r * Cos(b2);
  const Real py = Real(36) - Real(8) * u + Real(35) * r * Sin(b2);
  const Real jointTurn = u * kPi / Real(20);
  DrawLimb(f, x - Real(16) + px, y - Real(13) + py, jointTurn, 55, 3, 77, 24);
  DrawScaledLimb(f, x + Real(3) * u - Real(101) - Real(77) * r, y + Real(36) - Real(8) * u - Real(7), b2, 1, 49, 155,
                 63, Real(154) * r, Real(14));
  DrawLimb(f, x - Real(5) + px, y - Real(1) + py, jointTurn, 79, 3, 92, 13);
}

void DrawLegs(const BodyFrame& f) {
  const Real x = Real(f.x);
  const Real y = Real(f.y);
  const Real u = f.unfold;
  // The leg is a chain: each segment starts where the previous one ends, 25 and then 38 pixels
  // along its angle, and the angles change with u.
  const Real q1x = Real(3) * u - Real(59);
  const Real q1y = Real(38) - Real(10) * u;
  const Real c3 = kHalfPi - PiTimes(0.2) * u;
  DrawLimb(f, x + q1x - Real(28), y + q1y - Real(8), c3, 94, 3, 151, 20);
  const Real q2x = q1x + Real(25) * Cos(c3);
  const Real q2y = q1y + Real(25) * Sin(c3);
  const Real c4 = u * kPi / Real(2) + PiTimes(0.75);
  DrawLimb(f, x + q2x - Real(77), y + q2y - Real(9), c4, 1, 28, 155, 46);
  const Real q3x = q2x + Real(38) * Cos(c4);
  const Real q3y = q2y + Real(38) * Sin(c4);
  DrawLimb(f, x + q3x - Real(15), y + q3y - Real(7), u * kPi / Real(4), 28, 3, 53, 27);
}

void DrawAftFin(const BodyFrame& f) {
  StartBlend(Alpha, Real(1));
  // The flash cell is 143 pixels right of the plain cell. The lit copy takes that shift only when
  // preDrawnFlashImages is set; otherwise DrawSpriteRotatedFlash gets f.flash with the plain lit
  // cell.
  DrawSpriteRotated(f.x - 144, f.y + 4, serpentFinAft, Texture(), 20 + 143 * f.flash, 66, 110 + 143 * f.flash, 104);
  if (f.glow > Real(0)) {
    const int shift = (preDrawnFlashImages > 0 && f.flash == 1) ? 143 : 0;
    StartBlend(Alpha, f.glow);
    DrawSpriteRotatedFlash(f.x - 144, f.y + 4, serpentFinAft, Texture(), f.flash, 276 + shift, 66, 366 + shift,
                           104);
  }
}

void DrawForeFin(const BodyFrame& f) {
  // With preDrawnFlashImages set, the flash cells sit 78 pixels to the right; the fin is drawn
  // from two strips at the same pivot.
  const int shift = preDrawnFlashImages > 0 ? 78 * f.flash : 0;
  StartBlend(Alpha, Real(1));
  DrawSpriteRotatedFlash(f.x + 19, f.y + 21, serpentFinFore, Texture(), f.flash, 281 + shift, 111, 357 + shift, 132);
  DrawSpriteRotatedFlash(f.x + 19, f.y + 21, serpentFinFore, Texture(), f.flash, 281 + shift, 138, 357 + shift, 159);
}

// The tail's closing frames after the launch.
void DrawTail(const BodyFrame& f) {
  DrawBodyPiece(f, -69, 22, 0, 252, 174, 288);
  // e steps 0..4, one step every 4 frames from t 299, through a grid of 33 × 18 cells two rows
  // high; e 3, for example, reads (101, 306).
  const int e = f.t < 299 ? 0 : std::min((f.t - 298) / 4, 4);
  const int sx = 68 + 33 * (e / 2);
  const int sy = 288 + 18 * (e % 2);
  DrawBodyPiece(f, -69, 40, sx, sy, sx + 33, sy + 18);
}

// The roe hatch follows the launch counter of the first cycle; at counter 245
// it ends the dash of the fight.
void DrawRoeHatch(const BodyFrame& f) {
  // c runs 0..4: it opens over attack-one frames 31..47, stays open until 245 and closes over
  // 246..262. It stays closed in later cycles.
  const int n = bossAttackTimers[1];
  int c = 0;
  if (bossCycleCount == 0) {
    if (31 <= n && n <= 47) c = (n - 30) / 6 + 1;
    if (48 <= n && n <= 245) c = 4;
    if (246 <= n && n <= 262) c = (263 - n) / 6 + 1;
  }
  // Stage 1000 ends the dash's stop, so the Serpent flies on as the hatch starts to close.
  if (n == 245) bossAttackTimers[2] = 1000;
  DrawBodyPiece(f, -10, 36, 77 * c, 324, 77 * c + 77, 360);
}

void DrawSettlingPlate(const BodyFrame& f) {
  // o is 1 up to t 335, falls 0.05 a frame to 0.05 at t 354 and is 0 after that; as it drops, the
  // plate slides up to 2 pixels right and 6 down.
  Real o = Real(0);
  if (f.t <= 335) o = Real(1);
  if (336 <= f.t && f.t <= 354) o = Real(1) - Real(0.05) * Real(f.t - 335);
  const Real rest = Real(1) - o;
  DrawSpriteRectFlash(TruncInt(Real(f.x - 35) + Real(2) * rest), TruncInt(Real(f.y + 48) + Real(6) * rest),
                      BodyImage(), f.flash, 321, 310, 359, 319);
}

// The emerging frames of serpent2.png: source y and height.
constexpr int kEmergingFrames[7][2] = {{0, 210}, {210, 223}, {433, 233}, {666, 241}, {0, 247}, {247, 251}, {498, 253}};

void DrawMainBody(const BodyFrame& f) {
  // The body rises out of the deck over the first 60 frames: d rows are cut from the bottom of the
  // 253-pixel sprite, 150 at t 0 and 100 at t 20.
  const Real d = f.t < 60 ? Real(2.5) * Real(60 - f.t) : Real(0);
  const Real visible = Real(253) - d;
  if (f.t < 355) {
    // j picks the emerging frame: 0 before t 325, then one step per 5 frames up to 6 at t 350.
    // Frames 4..6 sit in the second 384-pixel column.
    int j = (f.t - 320) / 5;
    if (j < 1) j = 0;
    if (j > 6) j = 6;
    const int sx = 384 * (j / 4);
    const int sy = kEmergingFrames[j][0];
    const int h = TruncInt(std::min(visible, Real(kEmergingFrames[j][1])));
    DrawSpriteRect(f.x - 190, f.y - 133, stageSpriteImages[SerpentEmergingSlot], sx, sy, sx + 384, sy + h);
  } else {
    // From t 355 the finished body is drawn from the flashable sprite.
    DrawBodyPiece(f, -190, -133, 0, 0, 384, TruncInt(std::min(visible, Real(252))));
  }
}

void DrawLitGlow(const BodyFrame& f) {
  if (!(f.glow > Real(0))) return;
  StartBlend(Additive, f.glow);
  DrawSpriteRectBlended(Real(f.x - 143), Real(f.y + 8), Texture(), 167, 186, 504, 255);
}

// The gun port opens and closes round the volleys of the fight's script.
int GunPortFrame(int t) {
  // Returns gun-port cell 0..4, and each later rule overrides the earlier ones. It opens in
  // 5-frame steps from t 341 and closes from 701 (3 at t 701, 0 at 720). Very Hard and Extreme add
  // an extra open spell, and later openings come from t 1112 and from 1561 minus the setting
  // terms.
  int g = 0;
  if (t >= 341) g = std::min((t - 340) / 5, 4);
  if (t >= 701) g = std::max((720 - t) / 5, 0);
  if (veryHardFlag + extremeFlag > 0) {
    if (t >= 746 + 45 * extremeFlag) g = std::min((t - 745 - 45 * extremeFlag) / 5, 4);
    if (t >= 1051 + 15 * extremeFlag) g = std::max((1070 + 15 * extremeFlag - t) / 5, 0);
  }
  if (t >= 1112 - 16 * extremeFlag) g = std::min((t - 1111 + 16 * extremeFlag) / 5, 4);
  if (t >= 1471) g = std::max((1490 - t) / 5, 0);
  const int reopen = 1561 - 50 * veryHardFlag - 25 * extremeFlag;
  if (t >= reopen) g = std::min((t - reopen + 1) / 5, 4);
  return g;
}

void DrawSerpent(const BodyFrame& f) {
  // Pieces are drawn back to front. The flames, arms, legs and aft fin appear only after t 50, and
  // the arms and legs only until t 309.
  KitSetTextureFilter(KitFilterNearest);
  if (f.t > 50) DrawFlameOne(f);
  if (50 < f.t && f.t < 310) DrawArms(f);
  if (f.t > 50) DrawAftFin(f);
  if (f.t > 70) DrawFlameTwo(f);
  DrawBodyPiece(f, -69, 38, 0, 288, 31, 307);
  if (50 < f.t && f.t < 310) DrawLegs(f);
  DrawTail(f);
  DrawRoeHatch(f);
  DrawSettlingPlate(f);
  DrawForeFin(f);
  if (f.t > 50) DrawFlameThree(f);
  DrawMainBody(f);
  DrawLitGlow(f);
  const int g = GunPortFrame(f.t);
  if (g > 0) DrawBodyPiece(f, 29, -50, 139 + 36 * g, 272, 175 + 36 * g, 319);
}

void RunLaunchScript(int t) {
  // t 0 places the Serpent at screen x 80 and world y 385, heading −0.4π at speed 0.95, with full
  // exhaust and the fins at π/2.
  if (t == 0) {
    serpentX = Real(80);
    serpentY = Real(385);
    serpentHeading = PiTimes(-0.4);
    serpentSpeed = Real(0.95);
    serpentExhaust = 70;
    serpentFinAdjusting = 0;
    serpentVelocityX = kHalfPi;
    serpentFinFore = kHalfPi;
    serpentFinAft = kHalfPi;
  }
  if (t < 190) serpentSpeed = Real(0.95);
  if (t == 70) PlayEnemySound(EngineSound);
  // Frames 190..239 add 0.25 to speed and 1.12 rad to the heading, and 220..249 add 0.54 more, for
  // speed 1.74 at t 250. Frames 370..399 then take 0.57 off, leaving about 1.17. Exhaust drops by
  // 39 to 31 over 181..219 and regains 5 just after the time limit.
  if (190 <= t && t < 240) {
    serpentSpeed += Real(0.005);
    serpentHeading += Real(0.0224);
  }
  if (220 <= t && t < 250) serpentSpeed += Real(0.018);
  if (370 <= t && t < 400) serpentSpeed -= Real(0.019);
  if (181 <= t && t < 220) serpentExhaust -= 1;
  if (bossTimeLimit < t && t < bossTimeLimit + 6) serpentExhaust += 1;
}

// The fins follow the horizontal velocity after each change of more than
// 0.08; they freeze while the Serpent dies.
void TurnFins() {
  // Only a change of more than 0.08 in horizontal velocity sets the fins moving again, so small
  // drifts leave them alone.
  const Real vx = Cos(serpentHeading) * serpentSpeed;
  if (Fabs(vx - serpentVelocityX) > Real(0.08)) {
    serpentFinAdjusting = 1;
    serpentVelocityX = vx;
  }
  // Targets are 0.24 vx + 2.15 for the aft fin and 0.1 vx + 1.7 for the fore fin, so vx 1 gives
  // 2.39 and 1.8. Only the aft fin decides when both stop.
  const Real aft = Real(0.24) * serpentVelocityX + Real(2.15);
  const bool settled = !(aft - FinStep > serpentFinAft) && !(aft + FinStep < serpentFinAft);
  if (settled) {
    serpentFinAdjusting = 0;
  } else if (serpentFinAdjusting == 1 && bossCounters[1] == 0) {
    serpentFinAft = StepToward(serpentFinAft, aft, FinStep);
    serpentFinFore = StepToward(serpentFinFore, Real(0.1) * serpentVelocityX + Real(1.7), FinStep);
  }
}

// Two roe on each launch frame of the first cycle, into rows that are free.
void LaunchRoe(int t) {
  const int n = bossAttackTimers[1];
  // Roe launch on attack-one frames 56, 84 … 196 of the first cycle. k is 2..7 there, so the roe
  // go to rows RoeFirstRow + 4 through + 15, and a row still alive is skipped.
  if (!(50 <= n && n <= 210 && n % 28 == 0 && bossCycleCount == 0)) return;
  const int k = n / 28;
  for (int j = 0; j < 2; ++j) {
    const int i = 2 * k + j;
    const int row = RoeFirstRow + i;
    if (enemy.alive[row] != 0) continue;
    dronesActive = 1;
    enemy.alive[row] = 1;
    enemy.age[row] = 0;
    enemy.lockOnTarget[row] = -1;
    // For a non-negative hash the start heading is −1.4 to −0.336 rad. Later launches start faster
    // and further along the body: at n 56 speed is 26 × 0.01833 − 2.8 ≈ −2.32 and the x offset is
    // 50 × 26 / 180 − 20 ≈ −12.8, plus 41 for the second roe.
    const int32_t hash = ModTrunc(
        WrapAdd(WrapAdd(WrapMul(ModTrunc(scoreSeed, 356), 20 + i), 4 * i), t), 20);
    enemy.heading[row] = Real(hash) * Real(0.056) - Real(1.4);
    enemy.speed[row] = Real(n - 30) * Real(0.018333333333333333) - Real(2.8);
    enemy.x[row] = serpentX + Real(50 * (n - 30)) / Real(180) - Real(20) + Real(41 * j);
    enemy.y[row] = serpentY + Real(35) + Real(21 * j);
    // The second roe's water line is 60 deeper, and both add 18 × (k mod 3).
    roeWaterLevel[i] = 60 * j + 18 * (k % 3);
  }
}

}  // namespace

void UpdateSerpentBody() {
  // The script and fins set this frame's values first. The drawing uses the position from before
  // the move; the roe are then launched from the moved position, and the clock ticks last.
  const int t = setPieceTimer;
  RunLaunchScript(t);
  TurnFins();

  BodyFrame f;
  f.x = TruncInt(serpentX);
  // serpentY is a world y, so the camera is taken off to get the screen anchor.
  f.y = TruncInt(serpentY) - TruncInt(cameraY);
  f.t = t;
  f.glow = t <= 130 ? Real(1) : std::max(Real(1) - Real(0.01) * Real(t - 130), Real(0));
  f.unfold = (200 < t && t < 310) ? std::min(Real(t - 200) / Real(90), Real(1)) : Real(0);
  f.flash = enemy.flashTimer[SerpentRow] % 2;
  f.dying = bossCounters[1];
  DrawSerpent(f);

  serpentX += Cos(serpentHeading) * serpentSpeed;
  serpentY += Sin(serpentHeading) * serpentSpeed;
  LaunchRoe(t);
  setPieceTimer += 1;
}
