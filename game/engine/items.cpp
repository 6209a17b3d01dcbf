// The power-up items: flight, bounces, pickup by the ships and the collected
// animation.
#include "game/engine/items.h"

#include "game/core/audio.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/engine/boss_state.h"
#include "game/engine/effects.h"
#include "game/engine/frame_phases.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/core/run_state.h"
#include "kit/kit.h"

namespace {

// Slot numbers into soundEffect; Play hands the slot's sound to RestartSound.
constexpr int SoundBombPickup = 2;
constexpr int SoundExtend = 3;
constexpr int SoundPowerUp = 22;
constexpr int SoundVoicePowerUp = 51;
constexpr int SoundVoiceBomb = 83;
constexpr int SoundVoiceExtend = 85;

// An item enters CollectedState on pickup and counts up by one a frame; UpdateItems frees it at
// CollectedEnd, 105 frames later.
constexpr int CollectedState = 5000;
constexpr int CollectedEnd = 5105;

void Play(int slot) { RestartSound(soundEffect[slot]); }

// The body of a flying item: source x, y, width, height in item.png.
struct BodyLook {
  int sx, sy, w, h;
};

// The power kinds use fixed cells. The default case animates: k = (state % 24) / 4 steps through 6
// cells of a 3 by 2 grid, each held 4 frames. For example, state 13 gives k = 3, so the rect is x
// 1, y 143.
BodyLook BodyOf(int kind, int state) {
  switch (kind) {
    case PowerUp:
      return {1, 0, 55, 52};
    case BombItem:
      return {59, 0, 55, 52};
    case MaxPower:
      return {117, 0, 73, 52};
    default: {
      int k = (state % 24) / 4;
      return {64 * (k % 3) + 1, 32 * (k / 3) + 111, 63, 32};
    }
  }
}

void DrawFlyingItem(int i) {
  int kind = item.kind[i];
  int p = playFrame % 60;
  // m is a triangle wave over 60 frames, from 0.2 at p = 0 up to 1.0 at p = 30 and back, and it
  // drives every pulsing alpha below.
  Real m = Real(0.2) + Real(0.02666666666666667) * Real(p < 30 ? p : 60 - p);
  int bob = 0;
  // Only the extra life bobs, by up to 5 pixels either way on sceneFrame.
  if (kind == OneUp) bob = TruncInt(Real(5) * Sin(Real(sceneFrame) * Real(0.02199114857512855)));
  int x = TruncInt(item.x[i]);
  int y = TruncInt(item.y[i]) - TruncInt(cameraY);
  bool powerKind = kind == PowerUp || kind == BombItem || kind == MaxPower;
  // Glow.
  if (powerKind) {
    int c = kind == PowerUp ? 33 : kind == BombItem ? 68 : 17;
    drawBlendCode = Alpha;
    // With m between 0.2 and 1.0 this gives a faint glow, alpha 30 to 51.
    drawAlpha = TruncInt((m + Real(1)) * Real(25.5));
    DrawSpriteRotatedScaled(Real(x - 24), Real(y - 25), Real(playFrame) * Real(0.062), colorsquareImage, 5 * c, 2,
                            5 * c + 5, 7, Real(48), Real(48));
  } else {
    drawBlendCode = Additive;
    // The extra life's halo stays nearly opaque: alpha 214 to 255.
    drawAlpha = TruncInt(m * Real(51) + Real(204));
    DrawSpriteRotated(x - 20, y - 36 + bob, kHalfPi, itemImage, 211, 5, 251, 76);
  }
  // Body.
  BodyLook body = BodyOf(kind, item.state[i]);
  // The body is centred on the item's position, so width and height come from BodyOf.
  DrawSpriteRect(x - body.w / 2, y - body.h / 2 + bob, itemImage, body.sx, body.sy, body.sx + body.w,
                 body.sy + body.h);
  if (powerKind) {
    // Shine and label.
    drawBlendCode = Additive;
    drawAlpha = TruncInt(m * Real(255));
    // The shine uses the body's columns from the row below it (y 52 to 110), added on top at alpha
    // m * 255.
    DrawSpriteRectBlended(Real(x - body.w / 2), Real(y - body.h / 2 - 3), itemImage, body.sx, 52, body.sx + body.w,
                          110);
    // The label cell moves 47 pixels per kind. MaxPower's is 34 pixels wider, for example 394 to
    // 473 rather than 300 to 345 for PowerUp, and it is shifted left by half that.
    int e = kind == MaxPower ? 34 : 0;
    int lx = x - e / 2 - 22;
    drawBlendCode = Alpha;
    drawAlpha = 255;
    DrawSpriteRectBlended(Real(lx), Real(y - 28), bossnameImage, 47 * kind + 300, 125, 47 * kind + e + 345, 169);
    drawBlendCode = Additive;
    drawAlpha = TruncInt(m * Real(229.5));
    // The same label, from the lower row, is added again with a pulsing alpha to make it glow.
    DrawSpriteRectBlended(Real(lx), Real(y - 28), bossnameImage, 47 * kind + 300, 172, 47 * kind + e + 345, 216);
  } else {
    // The sparkle of the extra life.
    int f = sceneFrame % 22;
    // q ping-pongs 0..5..0 over 22 frames, and r switches between two sparkle rows every 12
    // frames.
    int q = (f <= 11 ? f : 22 - f) / 2;
    int r = (sceneFrame % 24) / 12;
    DrawSpriteRect(x - 13 - r, y - 23 - 2 * r + bob, itemImage, 40 * q, 40 * r + 176, 40 * q + 40, 40 * r + 216);
  }
}

// t runs from 5000. The bonus plates grow in over 15 frames, hold until 5040 and fade by 5060.
// After that nothing is drawn, though the slot lives on until CollectedEnd.
void DrawCollectedItem(int i) {
  int t = item.state[i];
  int kind = item.kind[i];
  int f12 = framePhase12;
  // s picks one of the item2 rows, 26 pixels apart, from framePhase12 in steps of two.
  int s = (f12 / 2) * 26 + 2;
  Real x = item.x[i];
  Real y = item.y[i] - cameraY;
  if (kind == Bonus1000 || kind == Bonus10000) {
    int w = kind == Bonus1000 ? 50 : 63;
    int sx = kind == Bonus1000 ? 5 : 60;
    int h = 20;
    int k;
    Real a;
    if (t < 5015) {
      k = 2 * (t - CollectedState);
      a = Real(0.067) * Real(t - CollectedState);
    } else if (t < 5040) {
      k = 30;
      a = Real(1);
    } else if (t < 5060) {
      k = 30;
      a = Real(5060 - t) * Real(0.05);
    } else {
      return;
    }
    drawBlendCode = Alpha;
    drawAlpha = TruncInt(a * Real(255));
    // The height grows with the bottom edge fixed at y + 7. For example, t = 5007 gives k = 14 and
    // kh = 14 * 20 / 30 = 9.
    int kh = k * h / 30;
    DrawSpriteRectStretched(x - Real(w / 2), y + Real(7 - kh), status12Image, sx, 6, sx + w, 6 + h, Real(w),
                            Real(kh));
    return;
  }
  int sx;
  int sy = s;
  int w;
  int h = 25;
  switch (kind) {
    case PowerUp:
      sx = 5;
      w = 176;
      break;
    case BombItem:
      sx = 182;
      w = 162;
      break;
    case MaxPower:
      // MaxPower cycles its column on framePhase12 / 6 and its row on (framePhase12 / 2) % 3, so
      // its text flickers in colour.
      sx = (f12 / 6) * 177 + 5;
      sy = ((f12 / 2) % 3) * 26 + 158;
      w = 176;
      break;
    default:
      sx = 345;
      w = 126;
      break;
  }
  int k = t < 5020 ? t - CollectedState : 20;
  // The alpha climbs 0.033 a frame to about 0.63, jumps to 1 at 5020, then fades over 40 frames.
  // For example, t = 5085 gives 20 * 0.025 = 0.5.
  Real a = t < 5020 ? Real(0.033) * Real(k) : t < 5065 ? Real(1) : Real(CollectedEnd - t) * Real(0.025);
  drawBlendCode = Alpha;
  drawAlpha = TruncInt(a * Real(255));
  DrawSpriteRectStretched(x - Real(w / 2), y - Real(13), item2Image, sx, sy, sx + w, sy + h,
                          Real(w) * Real(k) * Real(0.05), Real(h));
  // The name plate waits until 5015, when the banner is three quarters open.
  if (t < 5015) return;
  // The name plate, with a shine sweeping over it.
  KitSetTextureFilter(KitFilterBilinear);
  int w2 = kind == PowerUp ? 133 : kind == BombItem ? 108 : kind == MaxPower ? 148 : 56;
  int py = kind == PowerUp ? 158 : kind == BombItem ? 182 : kind == MaxPower ? 230 : 206;
  int k2 = t < 5030 ? t - 5015 : 15;
  Real a2 = t < 5030 ? Real(0.067) * Real(k2) : t < 5065 ? Real(1) : Real(CollectedEnd - t) * Real(0.025);
  // The plate grows upward to 23 pixels over 15 frames. For example, t = 5022 gives k2 = 7 and ph
  // = 10.
  int ph = k2 * 23 / 15;
  Real px = x - Real(w2 / 2);
  Real plateY = y + Real(11 - ph);
  drawBlendCode = Alpha;
  drawAlpha = TruncInt(a2 * Real(255));
  DrawSpriteRectStretched(px, plateY, item2Image, 360, py, 360 + w2, py + 23, Real(w2), Real(ph));
  if (t > 5029 && t < 5055) {
    // sweep = 8 * (t - 5030), so it moves from 0 to 192 pixels across the plate during 5030..5054.
    int sweep = 8 * t - 40240;
    drawBlendCode = Additive;
    drawAlpha = 127;
    for (int j = 0; j < 3; ++j) {
      // Each strip is 25 + 4j pixels wide, ending at sweep + 2j and clipped to the plate. The
      // three overlapping additive strips brighten the middle of the band.
      int left = sweep - 2 * j - 25;
      if (left < 0) left = 0;
      if (left > w2) left = w2;
      int right = sweep + 2 * j;
      if (right > w2) right = w2;
      if (right <= left) continue;
      DrawSpriteRectStretched(px + Real(left), plateY, item2Image, 360 + left, py, 360 + right, py + 23,
                              Real(right - left), Real(ph));
    }
  }
  // This restores the nearest filter that UpdateItems set for the rest of the item loop.
  KitSetTextureFilter(KitFilterNearest);
}

// The bounce off the play field's edges (power-up, bomb and maximum power).
void Bounce(int i) {
  // x is kept within 16..624, and screen y within 16..464. A vertical clamp happens only while the
  // heading has no component away from that edge, so an item already leaving is not caught again.
  int c = TruncInt(cameraY);
  bool side = false;
  bool edge = false;
  if (item.x[i] < Real(16)) {
    item.x[i] = Real(16);
    side = true;
  }
  if (item.x[i] > Real(624)) {
    item.x[i] = Real(624);
    side = true;
  }
  Real sine = Sin(item.angle[i]);
  if (item.y[i] - Real(c) < Real(16) && sine <= Real(0)) {
    item.y[i] = Real(c + 16);
    edge = true;
  }
  if (item.y[i] - Real(c) > Real(464) && sine >= Real(0)) {
    item.y[i] = Real(c + 464);
    edge = true;
  }
  int state = item.state[i];
  if (edge) {
    // A small pseudo-random turn, -20..19 in 256ths of a full circle when the sum is not negative,
    // is mixed from the frame, scoreSeed, the item's age and its slot, so items do not retrace one
    // path.
    int turn = ((((sceneFrame % 32) * 31 + 43) * (scoreSeed % 16) + state * 899 + i * 481) % 40) - 20;
    // A top or bottom hit mirrors the angle vertically. When an edge and a side are hit at once,
    // only this vertical mirror applies.
    item.angle[i] = kTwoPi * Real(turn) / Real(256) - item.angle[i];
  } else if (side) {
    int turn = ((((sceneFrame % 8) * 74 + 43) * (scoreSeed % 37) + state * 899 + i * 481) % 40) - 20;
    // A side hit mirrors the angle horizontally (pi - angle).
    item.angle[i] = kPi - item.angle[i] + kTwoPi * Real(turn) / Real(256);
  }
  // Any bounce also resets the speed, which UpdateItems otherwise leaves alone for these kinds.
  if (edge || side) item.speed[i] = Real(2.1);
}

void Collect(int i, int s) {
  // Setting the collected state at once makes UpdateItems's state check stop a second side from
  // taking the same item in this frame.
  item.state[i] = CollectedState;
  // The cap keeps x at most 612 after UpdateItems adds 32 on the first collected frame.
  if (item.x[i] > Real(580)) item.x[i] = Real(580);
  // Every pickup restarts the side's pickup trail from the ship.
  pickupTrail.timer[PickupTrailsPerSide * s] = 0;
  switch (item.kind[i]) {
    case PowerUp:
      player.shotPower[s] += 1;
      Play(SoundPowerUp);
      // A pickup past 4 is undone and paid as 1000 points. For example, power 4 becomes 5, is set
      // back to 4 and scores 1000. The kind becomes Bonus1000 so the collected animation shows the
      // points.
      if (player.shotPower[s] <= 4) {
        player.pickupFlash[s] = 1;
        Play(SoundVoicePowerUp);
      } else {
        player.shotPower[s] = 4;
        player.score[s] = AddToScore(player.score[s], Real(1000));
        item.kind[i] = Bonus1000;
      }
      break;
    case BombItem:
      player.bombs[s] += 1;
      // Bombs cap at 6; a seventh pays 10000 points and shows Bonus10000.
      if (player.bombs[s] > 6) {
        Play(SoundPowerUp);
        player.bombs[s] = 6;
        player.score[s] = AddToScore(player.score[s], Real(10000));
        item.kind[i] = Bonus10000;
      } else {
        player.pickupFlash[s] = 2;
        Play(SoundBombPickup);
        Play(SoundVoiceBomb);
      }
      break;
    case MaxPower:
      Play(SoundPowerUp);
      // At full power MaxPower gives nothing but 1000 points.
      if (player.shotPower[s] >= 4) {
        player.score[s] = AddToScore(player.score[s], Real(1000));
        item.kind[i] = Bonus1000;
      } else {
        player.shotPower[s] = 4;
        player.pickupFlash[s] = 3;
        Play(SoundVoicePowerUp);
      }
      break;
    case OneUp:
      player.lives[s] += 1;
      // Lives cap at 9 with no payment for the overflow.
      if (player.lives[s] > 9) player.lives[s] = 9;
      Play(SoundExtend);
      Play(SoundVoiceExtend);
      player.pickupFlash[s] = 4;
      break;
    default:
      break;
  }
}

}  // namespace

void UpdateItems() {
  KitSetTextureFilter(KitFilterNearest);
  drawBlendCode = Alpha;
  // inUse counts the slots that are not free; with none, itemsActive drops to 0 and UpdateItems
  // stops being run.
  int inUse = 0;
  for (int i = 0; i < ItemCapacity; ++i) {
    if (item.state[i] <= 0) continue;
    inUse += 1;
    if (item.state[i] < CollectedState) {
      int kind = item.kind[i];
      if (kind == OneUp) {
        // The extra life does not bounce; it is forced every frame to drift left at 1.2.
        item.angle[i] = kPi;
        item.speed[i] = Real(1.2);
      }
      DrawFlyingItem(i);
      // Power kinds bounce only for their first 2000 frames and while no boss is defeated.
      // Otherwise they drift off and are freed by the bounds test below.
      if ((kind == PowerUp || kind == BombItem || kind == MaxPower) && item.state[i] < 2000 && bossDefeated == 0) {
        Bounce(i);
      }
      int c = TruncInt(cameraY);
      for (int s = firstPlayer; s < firstPlayer + playerCount; ++s) {
        if (!IsSide(s)) continue;
        Real dx = item.x[i] - player.x[s];
        // Ship positions are compared in screen space, hence the camera offset. The pickup radius
        // is 60 pixels (3600 = 60 squared), and a ship whose deathTimer runs cannot collect. Sides
        // are tried in order, so the lower side wins a tie.
        Real dy = item.y[i] - Real(c) - player.y[s];
        if (dx * dx + dy * dy < Real(3600) && item.state[i] < CollectedState && player.deathTimer[s] == 0) {
          Collect(i, s);
        }
      }
    }
    // An item collected this frame is drawn as collected in the same frame.
    if (item.state[i] >= CollectedState && item.state[i] < 10000) {
      if (item.state[i] == CollectedState) {
        // On the first collected frame the item moves 32 pixels right and starts a slow rightward
        // drift for its banner.
        item.x[i] = item.x[i] + Real(32);
        item.speed[i] = Real(0.6);
        item.angle[i] = Real(0);
      }
      DrawCollectedItem(i);
    }
    // The age advances before moving, so a flying item's state is also its age in frames.
    item.state[i] += 1;
    item.x[i] = item.x[i] + Cos(item.angle[i]) * item.speed[i];
    item.y[i] = item.y[i] + Sin(item.angle[i]) * item.speed[i];
    Real screenY = item.y[i] - cameraY;
    // Leaving a margin around the 640 by 480 field, or ending the collected animation, frees the
    // slot.
    if (item.x[i] < Real(-50) || item.x[i] > Real(690) || screenY < Real(-60) || screenY > Real(550) ||
        item.state[i] >= CollectedEnd) {
      item.state[i] = 0;
    }
  }
  if (inUse == 0) itemsActive = 0;
}
