// The lasers and lock markers of leo's units. Each cycle a unit's laser shows
// a thin aiming beam along its nose from phase 23, widens into the full
// laser in the window (the sound once a cycle, for the first unit to fire),
// shoots down a ship it touches from phase 36 on, throws sparks and fades
// over the last K phases. The beam points along D = tilt + pi from the
// unit's drawn point; its hit test is the distance of the ship from the
// beam's line, on the beam's side of its nose only. The lock marker spins on
// the point where the ship was when the unit took aim, from then until the
// unit's cycle ends.
#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/engine/deaths.h"
#include "game/engine/frame_phases.h"
#include "game/engine/players.h"
#include "game/stages/stage5/leo_parts.h"
#include "kit/kit.h"

namespace {

constexpr int BeamLength = 968;
constexpr int HitFromPhase = 35;  // the beam hits on phases above this
constexpr int HitDistance = 8;
constexpr Real HitAngle = Real(1.57);
constexpr int SparkLife = 30;

KitImageHandle Marks() { return stageTextureImages[LeoMarkTexture]; }
Real ShakeX() { return Real(TruncInt(shakeOffsetX)); }
Real ShakeY() { return Real(TruncInt(shakeOffsetY)); }

Real Min(Real a, Real b) { return a < b ? a : b; }
Real Max(Real a, Real b) { return a > b ? a : b; }

// The strength and width of a unit's beam at phase c with laser counter n.
struct Beam {
  Real rho, width;
};
Beam BeamAt(int c, int n, int K) {
  Beam b = {Real(0), Real(0)};
  if (c > 22) b = {Min(Real(0.06) * Real(c - 22), Real(0.6)), Min(Real(0.3) * Real(c - 22) + Real(1), Real(4))};
  if (n > 0) b = {Min(Real(0.08) * Real(n) + Real(0.6), Real(1)), Min(Real(2.6) * Real(n) + Real(4), Real(17))};
  if (c >= LeoCycleLength - K) {
    const int e = c + K - LeoCycleLength;
    b = {Max(Real(1) - Real(0.1) * Real(e), Real(0)), Max(Real(17) - Real(1.7) * Real(e), Real(0))};
  }
  return b;
}

// The geometry of a unit's beam: its screen point, nose direction D and
// its perpendicular T.
struct Laser {
  Real x, y, tilt, D, T;
};

// The point r along D from the unit's point moved 3 px along T.
Real AlongX(const Laser& l, Real r) { return l.x + Real(3) * Cos(l.T) + r * Cos(l.D); }
Real AlongY(const Laser& l, Real r) { return l.y + Real(3) * Sin(l.T) + r * Sin(l.D); }

// The beam's quad from `near` to BeamLength along D, half as wide as given.
void DrawBeamQuad(const Laser& l, Real nearR, Real half, KitImageHandle image) {
  const Real farX = AlongX(l, Real(BeamLength)) + ShakeX();
  const Real farY = AlongY(l, Real(BeamLength)) + ShakeY();
  const Real nearX = AlongX(l, nearR) + ShakeX();
  const Real nearY = AlongY(l, nearR) + ShakeY();
  const Real lx = half * Cos(l.tilt - kHalfPi), ly = half * Sin(l.tilt - kHalfPi);
  const Real rx = half * Cos(l.T), ry = half * Sin(l.T);
  KitDrawImageQuad((farX + lx).Value(), (farY + ly).Value(), (nearX + lx).Value(), (nearY + ly).Value(),
                   (nearX + rx).Value(), (nearY + ry).Value(), (farX + rx).Value(), (farY + ry).Value(), image, 1);
}

// One spark from the unit's muzzle into the first idle particle (none when
// all are busy).
void SpawnSpark(const Laser& l) {
  for (int j = 0; j < SetPieceCapacity; ++j) {
    if (setPieceParticle.timer[j] != 0) continue;
    const Real v = Real(((2 * j + 3) * (5 * j + 4) * (j + 3) + j * (541 * j + 2)) % 100) * Real(0.042) + Real(2.7);
    const Real a = l.tilt + kPi +
                   Real((7 * j + ((105 * j + 112) * (j + 2) + 5711 * (j % 6)) * (j + 6)) % 100) * Real(0.014) -
                   Real(0.7);
    const int ox = TruncInt(Real(3) * Cos(l.T) + Real(50) * Cos(l.D));
    const int oy = TruncInt(Real(3) * Sin(l.T) + Real(50) * Sin(l.D));
    setPieceParticle.timer[j] = 1;
    setPieceParticle.speed[j] = v;
    setPieceParticle.angle[j] = a;
    setPieceParticle.x[j] = l.x + Real(ox) + v * Cos(a);
    setPieceParticle.y[j] = l.y + Real(oy) + v * Sin(a);
    return;
  }
}

// The ships within the beam: each active side whose ship lies within 8 px of
// the beam's line and on its side of the nose is shot down, unless it is
// invulnerable or already dying.
void TestBeam(const Laser& l) {
  const Real nx = AlongX(l, Real(45));
  const Real ny = AlongY(l, Real(45));
  const Real m = Tan(l.D);
  for (int side = firstPlayer; side < firstPlayer + playerCount; ++side) {
    if (!IsSide(side)) continue;
    currentPlayer = side;
    const Real px = player.x[side];
    const Real py = player.y[side];
    const int d = TruncInt(Fabs(m * px - py + (ny - m * nx)) / Sqrt(m * m + Real(1)));
    Real off = Atan2(py - ny, px - nx) - l.D;
    while (off > kPi) off = off - kTwoPi;
    while (off < -kPi) off = off + kTwoPi;
    if (d >= HitDistance || !(Fabs(off) < HitAngle)) continue;
    hitResult = 1;
    if (player.invulnerableTimer[side] <= 0 && player.deathTimer[side] == 0) ShootDownPlayer();
  }
}

void RunLaser(int u) {
  const int c = leoLaserRecord.phase[u];
  const int n = leoLaserRecord.laserCounter[u];
  const int K = leoLaserRecord.fadeFrames[u];
  const Real tilt = leoUnitTilt[u];
  const Laser l = {Real(leoLaserRecord.x[u]), Real(leoLaserRecord.y[u] - TruncInt(cameraY)), tilt, tilt + kPi,
                   tilt + kHalfPi};
  if (n == 1) {
    leoLaserStartCount += 1;
    if (leoLaserStartCount == 1) RestartSound(soundEffect[LeoLaserSound]);
  }
  const Beam beam = BeamAt(c, n, K);
  const Real half = beam.width * (Real(1.3) - Real(0.06) * Real(framePhase3));
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Alpha;
  drawAlpha = TruncInt(beam.rho * Real(102));
  ApplyBlendCode();
  DrawBeamQuad(l, Real(38), half, stageTextureImages[LeoBeamTexture]);
  drawBlendCode = Additive;
  drawAlpha = TruncInt((Real(0.2) - Real(0.08) * Real(framePhase3)) * beam.rho * Real(255));
  ApplyBlendCode();
  DrawBeamQuad(l, Real(38), half, stageTextureImages[LeoBeamTexture]);
  const bool fading = c >= LeoCycleLength - K;
  if (n > 0 || fading) {
    if (simplifiedEffects == 0 && !fading && (playFrame + u) % 2 == 0) SpawnSpark(l);
    Real coreRho = beam.rho;
    Real coreHalf = half;
    if (fading) {
      const int e = c + K - LeoCycleLength;
      coreRho = Max(Real(1) - Real(0.2) * Real(e), Real(0));
      coreHalf = Max(Real(17) - Real(2.4285714285714284) * Real(e), Real(0));
    }
    coreHalf = coreHalf * (Real(1.4) - Real(0.25) * Real(framePhase5));
    drawBlendCode = Additive;
    drawAlpha = TruncInt((Real(0.9) - Real(0.12) * Real(framePhase5)) * coreRho * Real(255));
    ApplyBlendCode();
    DrawBeamQuad(l, Real(45), coreHalf, stageTextureImages[LeoBeamCoreTexture]);
    if (HitFromPhase < c && !fading) TestBeam(l);
  }
  // The nose glow, every frame of the laser.
  drawBlendCode = Additive;
  drawAlpha = TruncInt((Real(1) - Real(0.15) * Real(framePhaseHalf4)) * beam.rho * Real(255));
  ApplyBlendCode();
  KitDrawImageRectRotated(TruncInt(l.x) + TruncInt(Real(3) * Cos(l.T) + Real(77) * Cos(l.D)) + TruncInt(ShakeX()),
                          TruncInt(l.y) + TruncInt(Real(3) * Sin(l.T) + Real(77) * Sin(l.D)) + TruncInt(ShakeY()), 15,
                          258, 171, 63, 1.0, tilt.Value(), Marks(), 1, 0);
  if (n > 0) {
    drawAlpha = TruncInt((Real(0.4) + Real(0.2) * Real(framePhaseHalf4)) * beam.rho * Real(255));
    const int q = playFrame % 4;
    const Real bx = l.x + Real(TruncInt(Real(3) * Cos(l.T) + Real(60) * Cos(l.D))) - Real(32);
    const Real by = l.y + Real(TruncInt(Real(3) * Sin(l.T) + Real(60) * Sin(l.D))) - Real(27);
    DrawSpriteRotatedScaled(bx, by, l.D, Marks(), 64 * q + 1, 322, 64 * q + 64, 376, Real(64), Real(54));
  }
}

void MoveSparks() {
  drawBlendCode = Additive;
  for (int j = 0; j < SetPieceCapacity; ++j) {
    int& timer = setPieceParticle.timer[j];
    if (timer <= 0 || timer >= SparkLife) continue;
    const int z = timer > 19 ? (j % 5 + 8) * (SparkLife - timer) / 11 : j % 5 + 8;
    drawAlpha = TruncInt((Real(timer % 2) * Real(0.8) + Real(0.2)) * Real(z) * Real(0.05) * Real(255));
    DrawSpriteRectStretched(setPieceParticle.x[j] - Real(z / 2), setPieceParticle.y[j] - Real(z / 2), Marks(), 1, 257,
                            13, 269, Real(z), Real(z));
    timer += 1;
    const Real a = setPieceParticle.angle[j];
    setPieceParticle.x[j] = setPieceParticle.x[j] + setPieceParticle.speed[j] * Cos(a);
    setPieceParticle.y[j] = setPieceParticle.y[j] + setPieceParticle.speed[j] * Sin(a);
    if (timer > 17) setPieceParticle.speed[j] = setPieceParticle.speed[j] * Real(0.8);
    if (timer == SparkLife) timer = 0;
  }
}

// ---- Lock markers ----

// A cell of leo_tex3.png, rotated by the angle, centred on the point.
void DrawCentred(Real x, Real y, int srcX, int srcY, int width, int height, Real angle) {
  ApplyBlendCode();
  KitDrawImageRectRotated(TruncInt(x) + TruncInt(ShakeX()), TruncInt(y) + TruncInt(ShakeY()), srcX, srcY, width,
                          height, 1.0, angle.Value(), Marks(), 1, 0);
}

void DrawMarkerLock(Real ax, Real ay, int m) {
  const int r = 16 - m;
  KitSetTextureFilter(KitFilterBilinear);
  drawAlpha = 255;
  DrawSpriteRectStretched(ax - Real(2 * r), ay - Real(2 * r), Marks(), 0, 183, 69, 252, Real(4 * r), Real(4 * r));
  KitSetTextureFilter(KitFilterNearest);
  drawAlpha = TruncInt(Real(r) * Real(0.0625) * Real(255));
  // The cross: a bar along x and one along y.
  const int length = r * 98 / 16 + 10;
  const int thick = r * 3 / 16 + 2;
  DrawSpriteRectStretched(ax - Real(length) / Real(2), ay - Real(thick) / Real(2), Marks(), 1, 151, 67, 158,
                          Real(length), Real(thick));
  DrawSpriteRectStretched(ax - Real(thick) / Real(2), ay - Real(length) / Real(2), Marks(), 1, 151, 67, 158,
                          Real(thick), Real(length));
}

void DrawMarkerLabels(Real ax, Real ay, int m) {
  drawAlpha = m >= 3 ? TruncInt((Real(1) - Real(0.1) * Real(m - 2)) * Real(255)) : 255;
  DrawSpriteRectStretched(ax - Real(20), ay - Real(29), Marks(), 0, 158, 47, 171, Real(41), Real(10));
  DrawSpriteRectStretched(ax - Real(17), ay + Real(18), lockonImage, 0, 170, 40, 183, Real(35), Real(10));
}

void DrawMarkerBurst(Real ax, Real ay, int m) {
  const int r = 24 - m;
  drawAlpha = 255;
  const Real w = Real(r * 99) / Real(24);
  const Real h = Real(r * 21) / Real(24);
  for (int k = 0; k < 4; ++k) {
    const Real a = Real(k) * kHalfPi - Real(0.2) * Real(r);
    const Real x = ax - Real(3 * r) * Cos(a) - Real(r * 99) / Real(48);
    const Real y = ay - Real(3 * r) * Sin(a) - Real(r * 21) / Real(48);
    DrawSpriteRotatedScaled(x, y, Real(k - 1) * kHalfPi - Real(0.2) * Real(r), Marks(), 0, 128, 99, 149, w, h);
  }
}

void DrawMarker(int u, int m) {
  const Real ax = leoUnitAimX[u];
  const Real ay = leoUnitAimY[u];
  const int g = framePhase4 / 2;
  drawBlendCode = Alpha;
  KitSetTextureFilter(KitFilterNearest);
  const Real rho = m < 20 ? Real(0.05) * Real(m) : Real(1);
  drawAlpha = TruncInt(rho * Real(255));
  const int d = m < 20 ? 20 - m : 0;
  const int f = framePhase20;
  const Real R = Real(d + 20) * Real(f < 10 ? 44 - f / 2 : 34 + f / 2) * Real(0.07272727272727272);
  for (int k = 0; k < 6; ++k) {
    const Real phi = Real(k) * kPi / Real(3) + Real(0.04) * Real(sceneFrame);
    DrawCentred(ax - Real(0.30303030303030304) * R * Cos(phi), ay - Real(0.30303030303030304) * R * Sin(phi),
                101 + 9 * g, 74, 5, 11, phi - kHalfPi);
  }
  DrawSpriteRotatedScaled(ax - R / Real(2), ay - R / Real(2), Real(-0.12) * Real(sceneFrame), Marks(), 138 + 47 * g,
                          72, 180 + 47 * g, 112, R, R);
  DrawCentred(ax, ay, 16 + 37 * g, 76, 33, 33, Real(0.08) * Real(sceneFrame));
  const int s = framePhase16;
  ApplyBlendCode();
  KitDrawImageRect(TruncInt(ax) - 7 + TruncInt(ShakeX()), TruncInt(ay) - 8 + TruncInt(ShakeY()),
                   40 + 44 * ((15 - s) / 2 % 4), 4 + 30 * ((15 - s) / 8), 43, 26, Marks(), 1, 0);
  if (m < 16) DrawMarkerLock(ax, ay, m);
  if (m < 12) DrawMarkerLabels(ax, ay, m);
  if (m < 24) DrawMarkerBurst(ax, ay, m);
}

}  // namespace

void UpdateLeoLaser() {
  const int leoAge = enemy.age[LeoRow];
  for (int u = 0; u < LeoUnitCount; ++u) {
    const int a = enemy.age[LeoUnitRow(u)];
    if (a < LeoUnitCycleAge || a >= LeoUnitDying || leoAge >= bossTimeLimit || leoUnitLaserOn[u] <= 0) continue;
    RunLaser(u);
  }
  if (simplifiedEffects == 0) MoveSparks();
}

void DrawLeoLockMarkers() {
  for (int u = 0; u < LeoUnitCount; ++u) {
    int& m = LeoMarkerTimer(u);
    if (m <= 0) continue;
    DrawMarker(u, m);
    m += 1;
  }
}
