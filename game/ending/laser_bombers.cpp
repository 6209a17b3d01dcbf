// The laser bombers: horizontal laser bolts in rows 80..89 that Villago and
// its bits fire to the left across the play field. A bolt grows out of its
// launch point to 350 px while it speeds up from 10 to 40 px a frame, shoots
// down a ship that touches its head, may be blocked by an invulnerable first
// player near its tip (it bursts into sparks there and dissolves), shoots
// down the Mercurius missile it is linked to, and on Extreme in Villago's
// first phase sprays bullets up and down. It cannot be shot.
//
// A bolt's row: age (0 free), alive = its launch point code, x, y (its
// reference point; the beam runs from x - 175 + cut to x - 175 + length),
// speed, heading (pi, or from the block on the direction from the first
// player to the block point), pattern = the length, hitPoints = the cut,
// flashTimer = the block counter (0 flying, freed at 24), killer = the block
// point code, targetPlayer = frames since the beam was gone, lockOnTarget =
// the linked missile row or -1.
#include "game/core/assets.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/ending/villago_parts.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/frame_phases.h"
#include "game/engine/players.h"
#include "kit/kit.h"

namespace {

using namespace villago_names;

constexpr int BeamTexture = 53;  // StageTextureImages: "Villago_lsr.png"
constexpr int FullLength = 350;
constexpr int FreedAtBlock = 24;
constexpr Real kTopSpeed = Real(40);
constexpr Real kBlockedDrift = Real(0.10526315789473684);  // 2 / 19 of the speed back to the right
constexpr Real kSparkSpin = Real(-0.10471975511965977);    // -pi / 30

// A point code of the launch or block point, decoded.
int CodeX(int code) { return code / 1000; }
int CodeY(int code) { return code % 1000; }

int FirstSide() { return IsSide(firstPlayer) ? firstPlayer : 0; }
Real ScreenTop() { return R(TruncInt(cameraY)); }

// ---- Drawing ----

// The fade of a flash or flare at its step n: 1, then falling from n = 10.
Real FlashFade(int n) { return n > 9 ? R(1) - Real(0.15) * R(n - 9) : R(1); }

// A flash cell of bomber2.png (step n) at the point code, turned by angle.
void DrawFlash(int code, int n, Real angle) {
  drawAlpha = TruncInt(R(255) * FlashFade(n));
  const int cx = 64 * (n % 8);
  const int cy = 96 * (n / 8);
  DrawSpriteRotatedScaled(R(CodeX(code)) - Real(28.8), R(CodeY(code)) - ScreenTop() - R(90), angle, bomber2Image, cx,
                          cy, cx + 64, cy + 96, Real(57.6), R(180));
}

// Spark j of a list at its step v: its round d, its frame t in the round, its
// size z (h: half the shrink), its distance rho and its spin; drawAlpha is
// set for it (0 at the round's first frame).
struct Spark {
  int d, t, z, h;
  Real rho, spin;
};
Spark SparkAt(int j, int v) {
  Spark s;
  s.d = v / 18;
  s.t = v % 18;
  s.rho = (R((WrapAdd(WrapMul(7 * j + 2 * s.d, j), 11 * s.d)) % 100) * Real(0.06) + R(5)) * R(s.t);
  const int left = 18 - s.t;
  s.z = 2 * (left < 8 ? left : 8);
  s.h = (16 - s.z) / 2;
  drawAlpha = s.t == 0 ? 0 : TruncInt(Real(11.15625) * R(s.z) + Real(76.5));
  s.spin = R(WrapMul(j + 5, s.d) * 7 % 5) * R(v) * kSparkSpin;
  return s;
}
int SparkTurn(int j, int d) { return WrapAdd(WrapMul(d + 9 * j, j), 7 * d) % 100; }

void DrawSpark(Real x, Real y, const Spark& s) {
  DrawSpriteRotatedScaled(x, y, s.spin, bomber2Image, SparkCellX0, SparkCellY0, SparkCellX1, SparkCellY1, R(s.z),
                          R(s.z));
}

// The sparks of the flight: behind the bolt once they are under way, else
// hanging at the launch point.
void DrawTrailSparks(int row) {
  const int age = enemy.age[row];
  const int block = enemy.flashTimer[row];
  const int cap = 30 - 12 * simplifiedEffects;
  const int n = 2 * age < cap ? 2 * age : cap;
  const int launch = enemy.alive[row];
  for (int j = 0; j < n; ++j) {
    const int q = j % 18;
    int v = age - q + 18;
    if (v % 18 < block - 1) v = 0;
    const Spark s = SparkAt(j, v);
    const Real phi = R(SparkTurn(j, s.d)) * Real(0.008) - Real(0.4);
    if (s.d > 1 - q / 9) {
      const int behind = 3 - s.d > 0 ? 3 - s.d : 0;
      DrawSpark(enemy.x[row] + s.rho * Cos(phi) - R(s.h) - R(80) + R(3 * j) - R(25 * behind),
                enemy.y[row] + s.rho * Sin(phi) - R(s.h) - cameraY, s);
    } else {
      const Real turn = Real(1.5) * phi;
      DrawSpark(R(CodeX(launch)) - Real(0.7) * s.rho * Cos(turn) - R(s.h) - R(10),
                R(CodeY(launch)) + Real(0.7) * s.rho * Sin(turn) - R(s.h) - cameraY - R(3), s);
    }
  }
}

// The sparks of a block, spread round the block point.
void DrawBlockSparks(int row) {
  const int block = enemy.flashTimer[row];
  const int cap = 30 - 12 * simplifiedEffects;
  const int n = 2 * block < cap ? 2 * block : cap;
  const int point = enemy.killer[row];
  for (int j = 0; j < n; ++j) {
    const int q = j % 18;
    const Spark s = SparkAt(j, block - q + 18);
    if (s.d >= 2 - q / 9) continue;
    const Real phi = R(SparkTurn(j, s.d)) * Real(0.024) - Real(1.2) + enemy.heading[row];
    DrawSpark(R(CodeX(point)) + s.rho * Cos(phi) - R(s.h) - R(10),
              R(CodeY(point)) + s.rho * Sin(phi) - R(s.h) - cameraY - R(3), s);
  }
}

// The beam in up to three pieces: the cut part and the part not yet grown
// squeezed to a tenth at either end, the live beam at twice the texture.
void DrawBeamPieces(int row) {
  const int h = enemy.hitPoints[row];
  const int p = enemy.pattern[row];
  const int left = TruncInt(enemy.x[row]) - 175;
  const Real top = R(TruncInt(enemy.y[row]) - 28 - TruncInt(cameraY));
  const KitImageHandle image = stageTextureImages[BeamTexture];
  if (h > 0) DrawSpriteRectStretched(R(left + h - h / 10), top, image, 0, 1, h / 2, 29, R(h / 10), R(56));
  DrawSpriteRectStretched(R(left + h), top, image, h / 2, 1, p / 2, 29, R(p - h), R(56));
  if (p < FullLength) {
    DrawSpriteRectStretched(R(left + p), top, image, p / 2, 1, 175, 29, R((FullLength - p) / 10), R(56));
  }
}

void DrawBeam(int row) {
  const int block = enemy.flashTimer[row];
  Real fade = R(1);
  if (block > 7) {
    fade = R(1) - R(block - 7) / R(6);
    if (fade < R(0)) fade = R(0);
  }
  drawBlendCode = Alpha;
  drawAlpha = TruncInt(R(255) * fade);
  DrawBeamPieces(row);
  drawBlendCode = Additive;
  drawAlpha = block > 6 ? 0 : TruncInt(R(framePhase3) * fade * Real(127.5));
  DrawBeamPieces(row);
}

// A flare of bomber.png of size z at the point code, with the fade as alpha.
void DrawFlare(int code, Real z, Real fade) {
  if (!(fade > R(0))) return;
  drawBlendCode = Additive;
  drawAlpha = TruncInt(R(255) * fade);
  const int turn = WrapMul(WrapMul(playFrame % 7 + 2, topMultiplier % 11 + 6), sceneFrame % 17 + 1);
  DrawSpriteRotatedScaled(R(CodeX(code)) - z / R(2), R(CodeY(code)) - ScreenTop() - z / R(2), R(turn) * Real(0.1057),
                          bomberImage, FlareCellX0, FlareCellY0, FlareCellX1, FlareCellY1, z, z);
}

void DrawFlares(int row) {
  const int age = enemy.age[row];
  const int block = enemy.flashTimer[row];
  if (age < 15) {
    const int n = age - 1;
    const Real fade = n > 7 ? R(14 - n) / R(7) : R(1);
    DrawFlare(enemy.alive[row], R(70 + 32 * framePhase3) * fade, fade);
  }
  if (block >= 2 && block <= 16) {
    const int n = block - 1;
    const Real fade = n > 11 ? R(18 - block) / R(7) : R(1);
    DrawFlare(enemy.killer[row], R(60 + 27 * framePhase3) * fade, fade);
  }
}

// ---- Play ----

// The first player, invulnerable, meets the bolt near its tip.
bool BlockedByFirstPlayer(int row) {
  const int side = FirstSide();
  if (player.invulnerableTimer[side] <= 0 || enemy.flashTimer[row] != 0) return false;
  const Real x = enemy.x[row];
  if (!(x - R(155) > R(0))) return false;
  const Real dx = x - R(165) - player.x[side];
  const Real dy = enemy.y[row] - cameraY - player.y[side];
  return dx * dx + dy * dy < R(4800);
}

// Extreme, Villago's first phase: five bullets up and five down a frame.
void Spray(int row) {
  const int m = enemy.age[row] % 5;
  for (int g = 0; g < 5; ++g) {
    for (int v = 1; v >= -1; v -= 2) {
      const Real angle = R(v) * (Real(1.8) - Real(0.2) * R(g) - Real(0.024) * R(m));
      const Real x = enemy.x[row] - R(120) + R(19 * g + 5 * m) + Cos(angle);
      FireBulletParam(x, enemy.y[row] + Sin(angle), R(0), angle, Real(2.5) + Real(0.3) * R(m), 303, 0);
    }
  }
}

// A flying bolt: its head against the ships, its linked missile, its spray.
void RunFlyingBolt(int row) {
  const Real x = enemy.x[row];
  hitResult = 0;
  paramX = x - R(130);
  paramX2 = x - R(130) + Real(0.35) * R(enemy.pattern[row]);
  paramY = enemy.y[row] - R(7) - cameraY;
  paramY2 = enemy.y[row] + R(7) - cameraY;
  TouchPlayers();
  const int link = enemy.lockOnTarget[row];
  if (link >= MissileFirstRow && link < MissileFirstRow + MissileCount) {
    const int age = enemy.age[link];
    const Real head = x - R(130);
    if (age >= 1000 && age <= 9999 && enemy.x[link] - R(30) < head && head < enemy.x[link] + R(30)) {
      enemy.age[link] = 10000;
    }
  }
  if (extremeFlag != 0 && bossPhase == 0) Spray(row);
}

void MoveBolt(int row) {
  Real& speed = enemy.speed[row];
  enemy.x[row] -= speed;
  enemy.pattern[row] = TruncInt(R(enemy.pattern[row]) + speed);
  if (enemy.flashTimer[row] > 0) {
    enemy.hitPoints[row] = TruncInt(R(enemy.hitPoints[row]) + speed);
    speed += R(2);
  }
  if (speed < kTopSpeed) speed += Real(0.2);
}

void RunBolt(int row) {
  currentSlot = row;
  int& block = enemy.flashTimer[row];
  if (enemy.age[row] == 1 && enemy.alive[VillagoRow] > 0) {
    enemy.pattern[row] = 28;
    enemy.speed[row] = Real(10.5);
    enemy.targetPlayer[row] = enemy.killer[row] = enemy.hitPoints[row] = 0;
    block = 0;
  }
  if (block == 1) {
    const Real x = enemy.x[row];
    const Real y = enemy.y[row];
    const int bx = TruncInt(x - R(150) > R(0) ? x - R(150) : R(0));
    const int by = TruncInt(y > R(0) ? y : R(0));
    enemy.killer[row] = WrapAdd(WrapMul(bx, 1000), by);
    enemy.hitPoints[row] = 0;
    const int side = FirstSide();
    enemy.heading[row] = Atan2((y - cameraY) - player.y[side], (x - R(150)) - player.x[side]);
  }
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Additive;
  if (block > 0) {
    block += 1;
    enemy.x[row] += enemy.speed[row] * kBlockedDrift;
    if (block < 6) enemy.x[row] += R(3);
  }
  if (enemy.targetPlayer[row] > 0) enemy.targetPlayer[row] += 1;
  if (enemy.age[row] < 13 && simplifiedEffects == 0) DrawFlash(enemy.alive[row], enemy.age[row] + 2, kPi);
  if (block >= 2 && block <= 13 && simplifiedEffects == 0) {
    DrawFlash(enemy.killer[row], block + 1, enemy.heading[row] + kPi);
  }
  if (block < 18) DrawTrailSparks(row);
  if (block > 0) DrawBlockSparks(row);
  if (enemy.pattern[row] > FullLength) enemy.pattern[row] = FullLength;
  if (enemy.hitPoints[row] > enemy.pattern[row]) {
    enemy.hitPoints[row] = enemy.pattern[row];
    if (enemy.targetPlayer[row] == 0) enemy.targetPlayer[row] = 1;
  }
  if (enemy.targetPlayer[row] == 0) DrawBeam(row);
  DrawFlares(row);
  if (BlockedByFirstPlayer(row)) {
    block = 1;
  } else if (block == 0) {
    RunFlyingBolt(row);
  }
  MoveBolt(row);
  enemy.age[row] += 1;
  liveCount += 1;
  if ((block == 0 && enemy.x[row] < R(-120)) || block >= FreedAtBlock) enemy.age[row] = 0;
}

}  // namespace

void UpdateLaserBombers() {
  liveCount = 0;
  for (int row = VgBomberFirst; row < VgBomberFirst + VgBomberCount; ++row) {
    if (enemy.age[row] > 0) RunBolt(row);
  }
  if (liveCount == 0) laserBombersActive = 0;
}
