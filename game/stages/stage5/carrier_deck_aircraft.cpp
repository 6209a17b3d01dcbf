// The air traffic over the carrier deck during the boss fight: scenery,
// never hit-tested. Five flights start at hashed moments of the boss
// timeline c (sceneSubFrame), each keeping its state in one row of the
// EnemyTable without taking the row (its age counts the flight, 0 idle;
// alive is left alone): the roll-off (flight 5, row 5: a craft rolls off the
// deck into a burst), a pair crossing to the right with gun bursts (flight
// 1, row 1), a pair to the left (flight 2, row 2), a single distant craft
// (flight 3, row 3) and a craft coming down from above (flight 6, row 6).
// Five jets sweep over the screen at the start of the fight, jet 0 again,
// tilted, in the carrier's phase 3.
//
// A flight's base point is a deck point: drawn at x - trunc(deckScrollX),
// y + trunc(deckScrollY) - trunc(cameraY). Its craft fly along a track from
// that point: at step s, L px before it plus v px a step along the
// direction a, w px to one side of it and d px lower. Values taken from
// scoreSeed or topMultiplier that choose a picture or a variant go through a
// non-negative remainder; the frame products wrap in 32 bits.
#include <algorithm>

#include "game/core/assets.h"
#include "game/core/audio.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/intmath.h"
#include "game/core/settings.h"
#include "game/core/shake.h"
#include "game/core/state_digest.h"
#include "game/engine/effects.h"
#include "game/engine/frame_phases.h"
#include "game/stages/stage5/stage5_parts.h"
#include "kit/kit.h"

DeckStreakTable deckStreak;
int rollOffBurstX = 0;
int rollOffBurstY = 0;

namespace {

// The flights' rows.
constexpr int PairRightRow = 1;  // flight 1
constexpr int PairLeftRow = 2;   // flight 2
constexpr int DistantRow = 3;    // flight 3
constexpr int RollOffRow = 5;    // flight 5
constexpr int DescentRow = 6;    // flight 6 (its pattern counts its plays)
// StageSpriteImages and StageTextureImages slots.
constexpr int Plane1Sprite = 204;  // "CV-117_plane1.png"
constexpr int Plane7Sprite = 210;  // "CV-117_plane7.png"
constexpr int Plane6Sprite = 211;  // "CV-117_plane6.png"
constexpr int Plane8Sprite = 212;  // "CV-117_plane8.png"
constexpr int ContrailTexture = 46;  // "leo_tex3.png"
constexpr int CarrierTexture = 47;   // "CV-117_tex.png"
// SoundEffectTable slots.
constexpr int JetSound = 55;      // "engine14.ogg"
constexpr int JetSoundB = 74;     // "engine14B.ogg"
constexpr int JetSoundC = 75;     // "engine14B.ogg"
constexpr int FlybySound = 76;    // "engine17.ogg"

int R(int a, int b) { return ModTrunc(a, b); }
// A remainder that is never negative (a picture or variant choice).
int Pick(int a, int b) {
  const int r = ModTrunc(a, b);
  return r < 0 ? r + b : r;
}
int Sum(std::initializer_list<int> terms) {
  int total = 0;
  for (const int t : terms) total = WrapAdd(total, t);
  return total;
}
int Abs2(Real scale, Real v) { return TruncInt(scale * Fabs(v)); }

// The carrier view's values as the flights read them.
int Dx() { return TruncInt(deckScrollX); }
int Dy() { return TruncInt(deckScrollY); }
int Cy() { return TruncCameraY(); }

// A flight's launch window: shut while the carrier's phase-2 clock is
// 10..359 or its phase-3 clock 1..230.
bool LaunchWindowOpen() {
  const int p2 = bossCounters[3];
  const int p3 = bossCounters[4];
  return !((p2 >= 10 && p2 < 360) || (p3 >= 1 && p3 <= 230));
}

// The track of a craft: lead L, speed v, lateral offset w on side (+1 or -1)
// and lift d.
struct Track {
  Real lead, speed, offset;
  int side;
  Real lift;
};
struct Point {
  int x, y;
};
Point TrackPoint(int row, Real a, int step, const Track& t) {
  const Real along = t.speed * Real(step) - t.lead;
  const Real beside = a + Real(t.side) * kHalfPi;
  const int x = TruncInt(enemy.x[row] - Real(Dx()) + along * Cos(a) + t.offset * Cos(beside));
  const int y = TruncInt(enemy.y[row] + t.lift + Real(Dy()) - Real(Cy()) + along * Sin(a) + t.offset * Sin(beside));
  return {x, y};
}

// A picture's corners drawn in a w x h box centred at (x, y), turned by
// angle, in the blend and alpha given.
void Centred(KitImageHandle image, int blend, int alpha, Real x, Real y, Real angle, int x0, int y0, int x1, int y1,
             Real w, Real h) {
  drawBlendCode = blend;
  drawAlpha = alpha;
  DrawSpriteRotatedScaled(x - w / Real(2), y - h / Real(2), angle, image, x0, y0, x1, y1, w, h);
}

// ---- Streaks ----

void StartStreak(int first, int last, Real x, Real y, Real heading, Real speed) {
  for (int i = first; i <= last; ++i) {
    if (deckStreak.timer[i] != 0) continue;
    deckStreak.timer[i] = 1;
    deckStreak.x[i] = x;
    deckStreak.y[i] = y;
    deckStreak.heading[i] = heading;
    deckStreak.speed[i] = speed;
    return;
  }
}

// The live streaks of a flight drawn in a w x h box, moved, and made idle
// past the edge they fly toward.
void RunStreaks(int first, Real w, Real h, bool rightward) {
  const KitImageHandle image = stageTextureImages[CarrierTexture];
  for (int i = first; i < first + 10; ++i) {
    if (deckStreak.timer[i] == 0) continue;
    Centred(image, Additive, 114, deckStreak.x[i], deckStreak.y[i], deckStreak.heading[i], 271, 122, 418, 131, w, h);
    deckStreak.x[i] += Cos(deckStreak.heading[i]) * deckStreak.speed[i];
    deckStreak.y[i] += Sin(deckStreak.heading[i]) * deckStreak.speed[i];
    if (rightward ? deckStreak.x[i] > Real(670) : deckStreak.x[i] < Real(-100)) deckStreak.timer[i] = 0;
  }
}

void ClearStreaks(int first) {
  for (int i = first; i < first + 10; ++i) deckStreak.timer[i] = 0;
}

// The heading hash of a streak: (sceneFrame x (sceneFrame R 5)) R 100.
int StreakHash() { return R(WrapMul(sceneFrame, R(sceneFrame, 5)), 100); }

// ---- Flight 5, the roll-off ----

void StartRollOff(int c) {
  const int s = scoreSeed;
  const int m = topMultiplier;
  const int f = sceneFrame;
  const int row = RollOffRow;
  enemy.x[row] = Real(0.5) * deckScrollX + Real(290);
  const int p = Pick(Sum({WrapMul(R(s, 147) + R(f, 15) + 12, R(f, 7) + 5), WrapMul(R(c, 7) + 5, R(s, 99)), 7 * R(m, 13)}),
                     80) / 40;
  enemy.pattern[row] = p;
  enemy.y[row] = Real(R((R(c, 10) + 1) * (R(c, 4) + 2) + R(s, 34), 60) + 140);
  const Real heading = Real(R((R(c, 11) + 9) * (R(c, 5) + 15) + R(m, 16) + R(s, 31), 100)) * Real(0.0007) - Real(0.13);
  enemy.heading[row] = p == 1 ? kPi - heading : heading;
}

void RunRollOff(int c) {
  const int row = RollOffRow;
  int& age = enemy.age[row];
  const int h = Sum({R(Abs2(Real(2), deckScrollY), 8), R(Abs2(Real(1), deckScrollX), 4),
                     R(Sum({WrapMul(c, c + 6), topMultiplier, scoreSeed}), 12)});
  if (R(c - 1070, 1370) == 640 && R(h, 3) == 1 && bossCounters[3] > 900 && bossPhase < 5 && age == 0) age = 1;
  if (age <= 0) return;
  const int f = age - 1;
  if (f == 0) StartRollOff(c);
  const int p = enemy.pattern[row] == 1 ? 1 : 0;
  const Real heading = enemy.heading[row];
  const Real a = heading + Real(0.06) * Real(1 - 2 * p);
  const Point t = TrackPoint(row, a, f, {Real(600), Real(8.8), Real(12), -1, Real(60)});
  const Real x = Real(t.x);
  const Real y = Real(t.y);
  if (f <= 71) {
    const Real back = Real(4.576) * (Real(75.5) - Real(f));
    Centred(stageTextureImages[CarrierTexture], Additive, 178, x - back * Cos(a), y - back * Sin(a) + Real(2), a, 68, 98,
            94, 105, Real(7.8), Real(2.1));
    const int q = framePhaseHalf4;
    const Real pw = Real(0.37) * Real(20 * q + 54);
    const Real ph = Real(0.29) * Real(3 * q + 10);
    const Real flameX = x - (back + Real(0.35) * pw + Real(7.9) - Real(p)) * Cos(a);
    const Real flameY = y - (back + Real(0.35) * pw + Real(9) - Real(p)) * Sin(a) + Real(1);
    drawBlendCode = Additive;
    drawAlpha = 91;
    DrawSpriteQuad(flameX - pw / Real(2), flameY - ph / Real(2), a + kPi, burner3Image, 0, 0, 0, 0, pw, ph);
    Centred(stageSpriteImages[Plane7Sprite + p], Alpha, 178, x, y, heading + Real(p) * kPi, 0, 58 * p, 104,
            58 * p + 78, Real(52), Real(39));
  } else {
    const int m = f - 71;
    const Real d = m <= 18 ? Real(8.8) * Real(3) * Real(m * m) / Real(361)
                           : Real(8.8) * (Real(3) + Real(0.3) * Real(f - 90));
    const int g = WrapMul(7, WrapMul(m, m)) / 30 / 30;
    const Real angle = heading + Real(p) * kPi + Real(0.0057) * Real(1 - 2 * p) * Real(m);
    Centred(stageSpriteImages[Plane7Sprite], Alpha, 178, x - d * Cos(a), y - d * Sin(a) + Real(g), angle, 0,
            78 * (p + 1), 104, 78 * (p + 2), Real(52), Real(39));
  }
  if (f >= 71) {
    if (f == 71) {
      rollOffBurstX = t.x;
      rollOffBurstY = t.y;
    }
    const int m = f - 71;
    scratchInt3 = m;
    scratchReal8 = Real(rollOffBurstX) + Real(3 * m) * Cos(a);
    scratchReal9 = Real(rollOffBurstY) + Real(3 * m) * Sin(a) - Real(8);
    DrawBossBurst();
  }
  age += 1;  // with no limit: the roll-off never starts again
}

// ---- Flights 1 and 2, the pairs ----

// The pair's variant: which craft flies late and fires (0 or 1).
int PairVariant() {
  const int f = sceneFrame;
  return R((R(f, 9) + 8) * (R(f, 4) + 4), 30) / 20;
}

// Flight 1's gun burst at G, and a streak every third step.
void GunBurst(int step, Real gx, Real gy, Real a) {
  const int b = Pick(playFrame, 4);
  Centred(nidaTexImage, Additive, 153, gx, gy, a, 64 * b + 1, 1, 64 * b + 64, 60, Real(8.19), Real(7.67));
  if (R(step, 3) != 0) return;
  const Real h = Real(StreakHash()) * Real(0.0001) + a - Real(0.005);
  StartStreak(0, 7, gx + Real(12) * Cos(h), gy + Real(12) * Sin(h), h, Real(38));
}

void RunPairRight(int c) {
  const int row = PairRightRow;
  int& age = enemy.age[row];
  const int s = scoreSeed;
  const int m = topMultiplier;
  const int h = Sum({R(Abs2(Real(1), deckScrollY), 4), R(Abs2(Real(1), deckScrollX), 4),
                     R(Sum({WrapMul(c, c + 9), s, WrapMul(5, m)}), 12)});
  if (LaunchWindowOpen() && c >= 1070 && R(c - 1070, 1370) == 421 && R(h, 2) == 0 && bossPhase < 5 &&
      enemy.age[DescentRow] == 0) {
    age = 1;
  }
  if (age <= 0) return;
  const int f = age - 1;
  if (f == 0) {
    ClearStreaks(0);
    enemy.x[row] = Real(0.5) * deckScrollX + Real(290);
    enemy.pattern[row] = PairVariant();
    enemy.y[row] = Real(R((R(c, 10) + 1) * (R(c, 4) + 2) + R(s, 34), 160) + 140 + (bossPhase == 1 ? 50 : 0));
    enemy.heading[row] =
        Real(R((R(c, 11) + 2) * (R(c, 10) + 1) + R(m, 41) + R(s, 54), 100)) * Real(0.0034) - Real(0.34);
  }
  const int p = enemy.pattern[row] == 1 ? 1 : 0;
  const Real heading = enemy.heading[row];
  const bool firing = framePhase40 >= 1 && framePhase40 <= 27;
  const Real a = heading + Real(0.06);
  const Point ca = TrackPoint(row, a, p == 0 ? f - 41 : f, {Real(600), Real(20.5), Real(0), -1, Real(100)});
  Centred(stageSpriteImages[Plane1Sprite], Alpha, 255, Real(ca.x), Real(ca.y), heading + Real(0.323), 0, 0, 332, 166,
          Real(116.2), Real(58.1));
  if (firing && p == 0) {
    GunBurst(f, Real(ca.x) + Real(34.4) * Cos(a - Real(0.146)), Real(ca.y) + Real(34.4) * Sin(a - Real(0.146)), a);
  }
  const Point cb = TrackPoint(row, a, p == 1 ? f - 45 : f, {Real(600), Real(20.5), Real(12), -1, Real(100)});
  Centred(stageSpriteImages[Plane7Sprite], Alpha, 255, Real(cb.x), Real(cb.y), heading, 0, 0, 104, 78, Real(104),
          Real(78));
  if (firing && p == 1) {
    GunBurst(f, Real(cb.x) + Real(41.6) * Cos(a + Real(0.125)), Real(cb.y) + Real(41.6) * Sin(a + Real(0.125)), a);
  }
  RunStreaks(0, Real(52.91), Real(3.33), true);
  age += 1;
  if (age > 120) age = 0;
}

// Flight 2's streak from a craft's gun (reach r at turn t from the craft).
void PairLeftStreak(Point craft, Real a, Real reach, Real turn) {
  const Real h = Real(StreakHash()) * Real(0.00008) + a - Real(0.004);
  const Real x = Real(craft.x) + Real(0.75) * (reach * Cos(a + turn) + Real(12) * Cos(h));
  const Real y = Real(craft.y) + Real(0.75) * (reach * Sin(a + turn) + Real(12) * Sin(h));
  StartStreak(10, 18, x, y, h, Real(29.25));
}

void RunPairLeft(int c) {
  const int row = PairLeftRow;
  int& age = enemy.age[row];
  const int s = scoreSeed;
  const int m = topMultiplier;
  const int h = Sum({R(Abs2(Real(3), deckScrollY), 5), R(Abs2(Real(7), deckScrollX), 5),
                     R(Sum({WrapMul(R(c, 4) + 8, c + 3), m, s}), 10)});
  if (LaunchWindowOpen() && c >= 1070 && R(c - 1070, 1370) == 1340 && R(h, 5) < 3 && bossPhase < 5) age = 1;
  if (age <= 0) return;
  const int f = age - 1;
  if (f == 0) {
    ClearStreaks(10);
    enemy.x[row] = Real(1.2) * deckScrollX + Real(350);
    enemy.pattern[row] = PairVariant();
    enemy.y[row] = Real(R((R(c, 6) + 12) * (R(c, 6) + 5) + R(s, 37), 160) + 30 + (bossPhase == 1 ? 50 : 0));
    enemy.heading[row] =
        kPi - (Real(R((R(c, 14) + 4) * (R(c, 6) + 13) + R(m, 25) + R(s, 34), 120)) * Real(0.0034) - Real(0.34));
  }
  const int p = enemy.pattern[row] == 1 ? 1 : 0;
  const Real heading = enemy.heading[row];
  const bool firing = framePhase40 >= 1 && framePhase40 <= 27 && Pick(playFrame, 320) < 160;
  const Real a = heading - Real(0.06);
  RunStreaks(10, Real(39.6825), Real(2.4975), false);
  const Point ca = TrackPoint(row, a, p == 0 ? f - 51 : f, {Real(330), Real(15.9), Real(0), -1, Real(100)});
  Centred(stageSpriteImages[Plane6Sprite], Alpha, 255, Real(ca.x), Real(ca.y), heading - Real(0.323) + kPi, 0, 0, 116,
          58, Real(87), Real(43.5));
  if (firing && p == 0 && R(f, 3) == 0) PairLeftStreak(ca, a, Real(34.4), Real(0.146));
  const Point cb = TrackPoint(row, a, p == 1 ? f - 55 : f, {Real(330), Real(15.9), Real(9), 1, Real(100)});
  Centred(stageSpriteImages[Plane6Sprite], Alpha, 255, Real(cb.x), Real(cb.y), heading + kPi, 0, 58, 104, 136,
          Real(78), Real(58.5));
  if (firing && p == 1 && R(f, 3) == 0) PairLeftStreak(cb, a, Real(41.6), Real(-0.125));
  age += 1;
  if (age > 170) age = 0;
}

// ---- Flight 3, a distant craft ----

// Flight 3's variant, never of the same class (pattern / 10) as the row's
// previous one.
int DistantVariant(int c) {
  const int s = scoreSeed;
  const int f = sceneFrame;
  const int r = Pick(Sum({WrapMul(R(s, 147) + R(f, 15) + 12, R(f, 7) + 5), WrapMul(R(c, 7) + 5, R(s, 99)),
                          7 * R(topMultiplier, 13)}),
                     80) / 2;
  return r / 10 == enemy.pattern[DistantRow] / 10 ? (r + 25) % 40 : r;
}

void RunDistant(int c) {
  const int row = DistantRow;
  int& age = enemy.age[row];
  const int s = scoreSeed;
  const int m = topMultiplier;
  const int h = Sum({R(Abs2(Real(6), deckScrollY), 9), R(Abs2(Real(4), deckScrollX), 9),
                     R(Sum({WrapMul(R(c, 5) + 1, c + 2), m, s}), 15)});
  if (c >= 1070 && R(c - 1070, 560) == 110 && R(h, 3) <= 1 && bossPhase < 5) age = 1;
  if (age <= 0) return;
  const int f = age - 1;
  if (f == 0) {
    const int pattern = DistantVariant(c);
    enemy.pattern[row] = pattern;
    enemy.x[row] = Real(-100);
    enemy.y[row] = Real(R((R(c, 6) + 12) * (R(c, 6) + 5) + R(s, 37), 65) * 2 + 430);
    const Real heading = Real(R((R(c, 11) + 9) * (R(c, 5) + 15) + R(m, 16) + R(s, 31), 100)) * Real(0.0018) - Real(0.22);
    enemy.heading[row] = (pattern % 20) / 10 == 0 ? kPi - heading : heading;
  }
  const int pattern = Pick(enemy.pattern[row], 40);
  const int k = pattern / 10;
  const Real n = Real(pattern % 10);
  const Real heading = enemy.heading[row];
  const Real rise = Real(560) - enemy.y[row];
  const Real g = rise * rise * Real(0.00001183431952662722) + Real(0.08);
  Real scale = Real(0.1) * (n * g + Real(1));
  Real a = heading - Real(0.06);
  Real speed = Real(15.7) * scale;
  if (k == 1) {
    scale = Real(0.035) * (n * g + Real(1));
    a = heading + Real(0.06);
    speed = Real(44.857142857142854) * scale;
  } else if (k == 2 || k == 3) {
    scale = Real(0.1) * n * g + Real(0.11);
    a = k == 2 ? heading - Real(0.06) : heading + Real(0.06);
    speed = Real(15.7) * scale;
  }
  const Real offset = k == 0 || k == 3 ? Real(12) * scale : Real(0);
  const Point t = TrackPoint(row, a, f, {Real(180), speed, offset, k == 3 ? 1 : -1, Real(0)});
  const int alpha = TruncInt(Real(255) * (Real(0.6) * scale + Real(0.4)));
  const Real x = Real(t.x);
  const Real y = Real(t.y);
  if (k == 2) {
    Centred(stageSpriteImages[Plane6Sprite], Alpha, alpha, x, y, heading - Real(0.323) + kPi, 0, 0, 116, 58,
            Real(116) * scale, Real(58) * scale);
  } else if (k == 1) {
    Centred(stageSpriteImages[Plane1Sprite], Alpha, TruncInt(Real(255) * (Real(1.7142857142857142) * scale + Real(0.4))),
            x, y, heading + Real(0.323), 0, 0, 332, 166, Real(332) * scale, Real(166) * scale);
  } else if (k == 3) {
    Centred(stageSpriteImages[Plane7Sprite], Alpha, alpha, x, y, heading, 0, 0, 104, 78, Real(104) * scale,
            Real(78) * scale);
  } else {
    Centred(stageSpriteImages[Plane6Sprite], Alpha, alpha, x, y, heading + kPi, 0, 58, 104, 136, Real(104) * scale,
            Real(78) * scale);
  }
  age += 1;
  if (age > 270) age = 0;
}

// ---- Flight 6, a craft from above ----

// The start: its play count (row 6's pattern) below 1; a count of -1 plays
// at once, any other only on a hashed chance, counting the play.
void StartDescent(int c) {
  int& count = enemy.pattern[DescentRow];
  const int h = Sum({R(Abs2(Real(7), deckScrollY), 9), R(Abs2(Real(2), deckScrollX), 9),
                     R(Sum({WrapMul(R(c, 14) + 2, c + 4), topMultiplier, R(scoreSeed, 82), 3}), 5)});
  if (!(LaunchWindowOpen() && c >= 2440 && R(c - 2440, 1370) == 250 && R(h, 4) <= 1 && bossPhase < 5 &&
        enemy.age[PairRightRow] == 0 && count < 1)) {
    return;
  }
  if (count == -1) {
    count = 0;
    enemy.age[DescentRow] = 1;
  } else if (R(Sum({WrapMul(R(c + 1, 4), c), R(scoreSeed, 120)}), 100) < 39) {
    count += 1;
    enemy.age[DescentRow] = 1;
  }
}

void RunDescent(int c) {
  const int row = DescentRow;
  StartDescent(c);
  int& age = enemy.age[row];
  if (age <= 0) return;
  if (age == 1) {
    SetEffectVolume(soundEffect[JetSound], -10);
    RestartSound(soundEffect[JetSound]);
  }
  const bool called = age < 209 && !LaunchWindowOpen();  // ends this frame without its craft
  if (called) age = 260;
  if (age == 210) {
    enemy.x[row] = deckScrollX + Real(R((R(c, 7) + 15) * (R(c, 4) + 5) + R(scoreSeed, 112), 65) * 4 + 30);
    enemy.y[row] = Real(-120);
    enemy.heading[row] = Real(0.93);
    enemy.speed[row] = Real(20);
  }
  if (age >= 210 && !called) {
    const int x = TruncInt(enemy.x[row] - Real(Dx()));
    const int y = TruncInt(enemy.y[row] + Real(Dy()) - Real(Cy()));
    const Real s = Real(0.095) * enemy.speed[row];
    const Real w = Real(145) * s;
    const Real h = Real(111) * s;
    drawBlendCode = Alpha;
    drawAlpha = 255;
    DrawSpriteRectStretched(Real(x) - Real(20.94) * s * Cos(Real(0.5814)) - w / Real(2),
                            Real(y) - Real(20.94) * s * Sin(Real(0.5814)) - h / Real(2), stageSpriteImages[Plane8Sprite],
                            0, 0, 145, 111, w, h);
    enemy.x[row] += Cos(enemy.heading[row]) * enemy.speed[row];
    enemy.y[row] += Sin(enemy.heading[row]) * enemy.speed[row];
    enemy.speed[row] *= Real(0.98);
    const Real gw = Real(58) * s;
    const Real gh = Real(33) * s;
    drawBlendCode = Additive;
    DrawSpriteRectStretched(Real(x) - Real(44.84) * s * Cos(Real(1.032)) - gw / Real(2),
                            Real(y) - Real(44.84) * s * Sin(Real(1.032)) - gh / Real(2),
                            stageTextureImages[CarrierTexture], 372, 66, 430, 99, gw, gh);
  }
  age += 1;
  if (age > 260) age = 0;
}

// The distant fly-by's sound from 1070 every 3000 frames, on a hashed
// chance, while the carrier fights after its phase 0.
void RunFlybySound(int c) {
  const int h = Sum({R(Abs2(Real(5), deckScrollY), 4), R(Abs2(Real(1), deckScrollX), 5),
                     R(Sum({WrapMul(c, c + 8), topMultiplier, WrapMul(2, scoreSeed)}), 8)});
  if (R(c - 1070, 3000) == 0 && R(h, 2) == 1 && bossPhase >= 1 && bossPhase < 5) {
    RestartSound(soundEffect[FlybySound]);
  }
}

// ---- The jets ----

struct Jet {
  int start;   // u: the pass is u + 181 .. u + 209 of its clock
  int offset;  // V: its height
  int sound;   // played at u + 160 (jets 1 and 4), or -1
};
constexpr Jet kJets[] = {{220, 0, -1}, {301, 60, JetSoundB}, {298, -60, -1}, {332, 120, -1}, {325, -120, JetSoundC}};

void RunJet(int j, int c) {
  const Jet& jet = kJets[j];
  int t = c;
  int p = 0;
  if (j == 0 && bossCounters[4] >= 10 && bossCounters[4] <= 219) {
    t = bossCounters[4] + 210;
    p = 1;
  }
  const int u = jet.start;
  if (j == 0 && t == 220) {
    KitSetSoundVolume(std::clamp(seVolume * 12750 / 100 / 50, 0, 255), soundEffect[JetSound]);
    RestartSound(soundEffect[JetSound]);
  }
  if (jet.sound >= 0 && t == u + 160) RestartSound(soundEffect[jet.sound]);
  if (t < u + 181 || t > u + 209) return;
  const int k = (85 - 38 * p) * (u - t + 180) * 42 / 318;
  const int sx = TruncInt(shakeOffsetX);
  const int sy = TruncInt(shakeOffsetY);
  KitSetTextureFilter(KitFilterBilinear);
  drawBlendCode = Alpha;
  drawAlpha = 255;
  ApplyBlendCode();
  KitDrawImageRectRotated(42 * (t - u) - Dx() - 7726 + sx, Dy() + jet.offset + k - 125 * p - Cy() + 413 + sy, 0, 0,
                          332, 166, 1.0, (Real(0.12) * Real(p)).Value(), stageSpriteImages[Plane1Sprite], 1, 0);
  const Real angle = Real(0.12) * Real(p) + kHalfPi - Atan2(Real(85), Real(318));
  const int alpha = TruncInt(Real(255) * (Real(0.12) - Real(0.025) * Real(Pick(u + playFrame, 3))));
  for (int o = 0; o < 2; ++o) {
    const int x = 42 * (t - u) + 117 * o - (7 - 18 * o) * p - Dx() - 8077;
    const int y = Dy() + k + 148 * o + jet.offset - (151 - 6 * o) * p - Cy() + 401;
    Centred(stageTextureImages[ContrailTexture], Additive, alpha, Real(x), Real(y), angle, 249, 0, 255, 256, Real(12),
            Real(512));
  }
}

}  // namespace

void UpdateCarrierDeckAircraft() {
  const int c = sceneSubFrame;
  drawBlendCode = Alpha;
  KitSetTextureFilter(KitFilterBilinear);
  RunRollOff(c);
  RunPairRight(c);
  RunPairLeft(c);
  RunDistant(c);
  RunDescent(c);
  RunFlybySound(c);
  for (int j = 0; j < 5; ++j) RunJet(j, c);
}

void ClearDeckAircraftState() {
  deckStreak = {};
  rollOffBurstX = rollOffBurstY = 0;
}

void HashDeckAircraftState(StateDigest& d) {
  const DeckStreakTable& s = deckStreak;
  d.HashTable(s, s.timer, s.x, s.y, s.heading, s.speed);
  d.Add(rollOffBurstX, rollOffBurstY);
}
