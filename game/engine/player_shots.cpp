// The normal shots and lock shots of a side: launch, flight, hit flash,
// drawing and freeing in the PlayerShotTable.
#include "game/engine/player_shots.h"

#include "game/core/audio.h"
#include "game/core/common_images.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/intmath.h"
#include "game/engine/effects.h"
#include "game/engine/frame_phases.h"
#include "game/engine/player_parts.h"
#include "game/engine/players.h"

namespace {

// Indices into soundEffect, each played through PlayEffect.
constexpr int ShotSoundSlot = 6;    // "shot6.ogg"
constexpr int HitSoundSlot = 7;     // "hit.ogg"
constexpr int LockSoundSlot = 8;    // "shot5.ogg"
constexpr int ZozuveLockSlot = 26;  // "shot2.ogg"
constexpr int LaserSoundSlot = 47;  // "cannon3.ogg"

void PlayEffect(int slot) { RestartSound(soundEffect[slot]); }

// First free slot among the first `usable` of a row gets state 1.
bool LaunchInRow(int rowBase, int usable) {
  // Only the first usable slots of a row take launches, capped at ShotsPerRow; a full row returns
  // false, so callers set no flash timer.
  for (int n = 0; n < usable && n < ShotsPerRow; ++n) {
    if (playerShot.state[rowBase + n] == 0) {
      playerShot.state[rowBase + n] = 1;
      return true;
    }
  }
  return false;
}

// The jump of a shot at the state it hits (state 200): forward by d along
// its angle plus a hashed spread, and a glow spark for some slots.
void JumpAtHit(int i, int r, int n, int d, int pilot) {
  // Runs once, at the state a shot hits: the shot jumps d pixels along its heading plus −10..16 in
  // x and −15..14 in y for non-negative hashes, scattering the flashes of shots that hit one
  // place.
  const int f = sceneFrame;
  const Real a = playerShot.angle[i];
  const int spreadX = ModTrunc(WrapAdd(WrapMul(WrapMul(f, r), 933), n * 193), 27) - 10;
  const int yHash = WrapAdd(WrapMul(WrapAdd(WrapMul((4 * n + 5) * (r + 7), f), 386 * n), 4), 772);
  const int spreadY = ModTrunc(yHash, 30) - 15;
  playerShot.x[i] = playerShot.x[i] + Cos(a) * Real(d) + Real(spreadX);
  playerShot.y[i] = playerShot.y[i] + Sin(a) * Real(d) + Real(spreadY);
  // Only some slots throw a glow spark, where n % 3 equals r / 2: rows 0 and 1 use slots 0, 3, 6…,
  // rows 2 and 3 slots 1, 4, 7…, row 4 slots 2, 5…. The spark flies back along a + pi.
  if (n % 3 == r / 2) {
    paramX = playerShot.x[i];
    paramY = playerShot.y[i];
    paramKind = pilot;
    paramAngle = a + kPi;
    SpawnGlowSpark();
  }
}

// The hit sound under its cooldown.
void HitSound() {
  // After one hit sound the cooldown blocks the rest, so many hits in one frame give a single
  // sound.
  if (hitSoundCooldown == 0) {
    PlayEffect(HitSoundSlot);
    hitSoundCooldown = 4;
  }
}

// The hit flash of a shot in states 200..203 (the cell row is the pilot's;
// fixedCell picks the lock shots' fixed cell).
void DrawHitFlash(int i, int pilot, int p, bool fixedCell) {
  // The flash spans states 200..203; the column steps every two states (0, 0, 64, 64). E.g. at
  // state 200 with p 4 it is 75 × 76 pixels at alpha 229; at state 203 alpha is 57.
  const int t = playerShot.state[i];
  if (t < 200 || t > 203) return;
  int x0 = (t - 200) / 2 * 64;
  int y0 = pilot * 64;
  if (fixedCell) {
    x0 = 64 * pilot;
    y0 = 192;
  }
  const Real w = Real(DivTrunc((4 * t - 730) * (p + 9), 12));
  const Real h = Real(DivTrunc((234 - t) * (p + 5) * 2, 8));
  UseBilinear();
  SetBlend(Additive, TruncInt(Real(204 - t) * Real(0.225) * Real(255)));
  DrawSpriteRotatedScaled(playerShot.x[i] - w / Real(2), playerShot.y[i] - h / Real(2), playerShot.angle[i],
                          bulbreak2Image, x0, y0, x0 + 63, y0 + 63, w, h);
}

// An opaque, unrotated sprite centred on the shot; the cell as x, y, w, h.
void DrawCentred(int i, KitImageHandle image, int x, int y, int w, int h) {
  const int left = TruncInt(playerShot.x[i] - Real(w) / Real(2));
  const int top = TruncInt(playerShot.y[i] - Real(h) / Real(2));
  DrawSpriteRect(left, top, image, x, y, x + w, y + h);
}

// A blended, turned sprite stretched to w x h and centred on (cx, cy).
void DrawTurned(Real cx, Real cy, Real angle, KitImageHandle image, int x0, int y0, int x1, int y1, Real w, Real h) {
  DrawSpriteRotatedScaled(cx - w / Real(2), cy - h / Real(2), angle, image, x0, y0, x1, y1, w, h);
}

// p must be 0..4, since Zozuve's centre row indexes Cells[p] and other cells step by p;
// UpdateNormalShots clamps it first.
void DrawNormalShot(int i, int pilot, int r, int p) {
  if (pilot == Zozuve) {
    if (r == 0) {
      static const int Cells[5][4] = {
          {173, 113, 52, 10}, {173, 96, 59, 16}, {233, 96, 59, 31}, {292, 34, 61, 42}, {292, 77, 61, 57}};
      const int *c = Cells[p];
      DrawCentred(i, nidaImage, c[0], c[1], c[2], c[3]);
      return;
    }
    UseBilinear();
    SetBlend(Alpha, 255);
    const Real x = playerShot.x[i], y = playerShot.y[i], a = playerShot.angle[i];
    if (p == 4) {
      DrawTurned(x, y, a, nidaTexImage, 1, 253, 93, 315, Real(92), Real(62));
    } else if (p == 3) {
      DrawTurned(x, y, a, nidaTexImage, 1, 318, 93, 365, Real(84), Real(47));
    } else {
      DrawTurned(x, y, a, nidaTexImage, 1, 368, 91, 400, Real(8 * p + 58), Real(6 * p + 20));
    }
    return;
  }
  if (pilot == Zezu) {
    // Zezu's rows 1 and 2 use one strip, cells 20 pixels apart, rows 3 and 4 another, 40 apart;
    // the column steps with power.
    if (r == 0)
      DrawCentred(i, shotC_3Image, 105 * p, 0, 105, 59);
    else if (r <= 2)
      DrawCentred(i, shotC_2Image, 86 * p, 20 * (r - 1), 86, 20);
    else
      DrawCentred(i, shotC_1Image, 90 * p, 40 * (r - 3), 90, 40);
    return;
  }
  if (r == 0)
    DrawCentred(i, shotBImage, 99 * p, 0, 99, 76);
  else if (r <= 2)
    DrawCentred(i, shotBImage, 96 * p, 96, 96, 42);
  else
    DrawCentred(i, shotBImage, 88 * p, 76, 88, 20);
}

// Places a launched normal shot of row r and sets the row's speed.
void PlaceNormalShot(int side, int pilot, int r, int i) {
  const Real x = player.x[side];
  const Real y = player.y[side];
  const int p = player.shotPower[side];
  // q counts power steps short of 4; option-row speed drops 2.7 a step, so Zozuve's option shots
  // fly 35 at p 4 and 24.2 at p 0.
  const int q = 4 - p;
  const int row = PlayerShotIndex(side, r, 0) / ShotsPerRow;
  Real sx = 0, sy = 0, speed = 0, angle = 0;
  // sweep tilts Zuro's option rows and moves its outer rows with framePhase12; e.g. sweep 0 aims
  // rows 1 and 2 at 0.005 and −0.005 radians.
  const int sweep = framePhase12 / 3;
  if (pilot == Zozuve) {
    if (r == 0) {
      sx = x + Real(92) + Real(2 * q);
      sy = y - Real(3);
      speed = Real(3 * p + 28);
    } else {
      const int o = r - 1;
      angle = player.optionAngle[side][o];
      // Option shots leave 14 pixels ahead of the option along its angle and keep that angle.
      sx = player.optionX[side][o] + Real(14) * Cos(angle);
      sy = player.optionY[side][o] + Real(14) * Sin(angle);
      speed = Real(35) - Real(2.7) * Real(q);
    }
  } else if (pilot == Zezu) {
    switch (r) {
      case 0:
        sx = x + Real(103);
        sy = y - Real(2);
        speed = Real(3 * (p + 8));
        break;
      case 1:
      case 2:
        sx = x + Real(87);
        // At lower power these rows start nearer the centre line: 0.7 pixels a step for rows 1 and
        // 2, 1.4 for rows 3 and 4.
        sy = r == 1 ? y - Real(23) + Real(0.7) * Real(q) : y + Real(19) - Real(0.7) * Real(q);
        speed = Real(34) - Real(2.7) * Real(q);
        angle = r == 1 ? Real(-0.0553705705195201) : Real(0.0553705705195201);
        break;
      default:
        sx = x + Real(60) + Real(1.5) * Real(q);
        sy = r == 3 ? y - Real(43) + Real(1.4) * Real(q) : y + Real(39) - Real(1.4) * Real(q);
        speed = Real(32) - Real(2.4) * Real(q);
        angle = r == 3 ? Real(-0.1239751000922872) : Real(0.1239751000922872);
        break;
    }
  } else {
    switch (r) {
      case 0:
        sx = x + Real(85);
        sy = y - Real(5);
        speed = Real(2 * p + 32);
        break;
      case 1:
        sx = player.optionX[side][0] + Real(24);
        sy = player.optionY[side][0] + Real(2);
        speed = Real(37) - Real(2.7) * Real(q);
        angle = Real(0.005) - Real(0.012) * Real(sweep);
        break;
      case 2:
        sx = player.optionX[side][1] + Real(24);
        sy = player.optionY[side][1];
        speed = Real(37) - Real(2.7) * Real(q);
        angle = Real(0.012) * Real(sweep) - Real(0.005);
        break;
      case 3:
        sx = x + Real(40);
        // Rows 3 and 4 sit 22 pixels above and below at full power, 2 nearer at p 0, and swing
        // outward as sweep grows.
        sy = y - Real(5) - (Real(22) - Real(0.5) * Real(q)) - Real(2 * sweep - 2);
        speed = Real(2 * p + 32);
        break;
      default:
        sx = x + Real(40);
        sy = y - Real(5) + Real(2 * sweep - 2) + (Real(22) - Real(0.5) * Real(q));
        speed = Real(2 * p + 32);
        break;
    }
  }
  playerShot.x[i] = sx;
  playerShot.y[i] = sy;
  playerShot.angle[i] = angle;
  // Speed is kept per row, so each launch sets it for every shot already flying in that row.
  shotRow.speed[row] = speed;
}

// Places a launched lock shot of row r and sets the row's speed.
void PlaceLockShot(int side, int pilot, int r, int i, int age) {
  const Real x = player.x[side];
  const Real y = player.y[side];
  const int p = player.shotPower[side];
  // Lock shots use shooter index side + 2, keeping their rows apart from the side's normal-shot
  // rows.
  const int row = PlayerShotIndex(side + 2, r, 0) / ShotsPerRow;
  Real sx = 0, sy = 0, speed = 0, angle = 0;
  if (r == 0) {
    if (pilot == Zozuve) {
      sx = x + Real(104) + Real(2 * p);
      sy = y - Real(4);
      speed = Real(5 * p + 40);
    } else if (pilot == Zezu) {
      sx = x + Real(69);
      sy = y - Real(3);
      speed = Real(4 * p + 24);
    } else {
      sx = x + Real(40);
      // For non-negative age, the laser's start drops 6 pixels in the second half of every 12
      // frames, alternating between two lines.
      sy = y + Real(6 * (ModTrunc(age, 12) / 6));
      speed = Real(3 * p + 38);
    }
  } else if (pilot == Zezu) {
    sx = x + Real(57);
    sy = y + Real(1);
    speed = Real(1);
    // Rows sit a third of a turn apart, and the pattern turns a full circle every 150 frames of
    // lockShotFrames (0.0419 × 150 ≈ 2 pi). For states below 7 UpdateLockShots places these shots
    // itself.
    angle = Real(2.0943961495907466) * Real(r) +
            Real(0.04188779732810879) * Real(ModTrunc(player.lockShotFrames[side], 150)) + Real(1.26);
  } else {
    const int o = r - 1;
    const Real b = player.optionAngle[side][o];
    const Real reach = Real(pilot == Zozuve ? 4 : 2);
    sx = player.optionX[side][o] + reach * Cos(b);
    sy = player.optionY[side][o] + reach * Sin(b);
    speed = Real(4 * p + 24);
    angle = b;
  }
  playerShot.x[i] = sx;
  playerShot.y[i] = sy;
  playerShot.angle[i] = angle;
  shotRow.speed[row] = speed;
}

void DrawLockShot(int side, int pilot, int r, int i, int p) {
  const int t = playerShot.state[i];
  const int q = 4 - p;
  const Real x = playerShot.x[i], y = playerShot.y[i], a = playerShot.angle[i];
  UseBilinear();
  // The laser scales with power: k is 2.8 at p 4 (280 × 72.8) and 1.25 at p 0. In hit states it
  // shrinks by (216 − t)/16, to 9/16 at state 207, its last drawn state; the alpha term stays at
  // or above 255 there and SetBlend clamps it.
  if (pilot == Zuro && r == 0) {
    Real k = Real(2.8) - Real(0.3875) * Real(q);
    int alpha = 255;
    if (t >= 200) {
      k = k * Real(216 - t) / Real(16);
      alpha = TruncInt(Real(216 - t) * Real(0.125) * Real(255));
    }
    SetBlend(Additive, alpha);
    const Real w = Real(100) * k, h = Real(26) * k;
    DrawSpriteRectStretched(x - Real(50) * k, y - Real(13) * k, pierceBImage, 37, 1, 137, 39, w, h);
    return;
  }
  // Other lock shots draw nothing in hit states; their flash comes from DrawHitFlash.
  if (t >= 200) return;
  if (r == 0) {
    const bool zozuve = pilot == Zozuve;
    const Real w = zozuve ? Real(20 * p + 122) : Real(8 * p + 224);
    const Real h = zozuve ? Real(10 * p + 42) : Real(7 * p + 36);
    const KitImageHandle image = zozuve ? nidaTexImage : pierceCImage;
    const int x0 = 0, y0 = zozuve ? 168 : 0, x1 = zozuve ? 202 : 256, y1 = zozuve ? 250 : 64;
    // The centre shot is drawn twice over one rectangle, blended at 183 and then additive at 61,
    // brightening it.
    SetBlend(Alpha, 183);
    DrawSpriteRectStretched(x - w / Real(2), y - h / Real(2), image, x0, y0, x1, y1, w, h);
    SetBlend(Additive, 61);
    DrawSpriteRectStretched(x - w / Real(2), y - h / Real(2), image, x0, y0, x1, y1, w, h);
    return;
  }
  if (pilot == Zozuve) {
    // k scales both layers with power: 1 at p 4, 0.52 at p 0; an additive halo goes under an
    // opaque core.
    const Real k = Real(1) - Real(0.12) * Real(q);
    SetBlend(Additive, 229);
    DrawTurned(x + Real(1), y, a, nidaTexImage, 97, 290, 192, 336, Real(95) * k, Real(46) * k);
    SetBlend(Alpha, 255);
    DrawTurned(x, y, a, nidaTexImage, 98, 254, 180, 286, Real(80) * k, Real(32) * k);
    return;
  }
  // For states 1..6, while spreading from the ship, Zezu's option shots spin in: opacity rises to
  // 253 and size to 7 × (p + 14).
  if (pilot == Zezu && t < 7) {
    SetBlend(Additive, TruncInt(Real(0.166) * Real(t) * Real(255)));
    const Real size = Real((t + 1) * (p + 14));
    const Real spin =
        (Real(0.3) * Real(t) + Real(0.666667) * Real(r) + Real(0.0133333) * Real(ModTrunc(sceneFrame, 150))) * kPi;
    DrawTurned(x, y, spin, pierceCl3Image, 0, 0, 64, 64, size, size);
    return;
  }
  // Zezu's later option shots and Zuro's option shots.
  const bool zezu = pilot == Zezu;
  const Real w = zezu ? Real(8 * p + 80) : Real(5 * p + 78);
  const Real h = zezu ? Real(6 * p + 19) : Real(49) - Real(6.5) * Real(q);
  const Real back = w / Real(18);
  SetBlend(Additive, 89);
  if (zezu) {
    DrawTurned(x - back * Cos(a) + Real(1), y - back * Sin(a), a, shotImage, 111, 66, 223, 109, Real(1.25) * w,
               Real(1.25) * h);
    SetBlend(Alpha, 255);
    DrawTurned(x, y, a, shotImage, 111, 10, 223, 53, w, h);
  } else {
    DrawTurned(x - back * Cos(a) + Real(1), y - back * Sin(a), a, shotImage, 4, 63, 102, 112, Real(1.25) * w,
               Real(1.25) * h);
    SetBlend(Alpha, 255);
    DrawTurned(x, y, a, shotImage, 4, 7, 102, 56, w, h);
  }
}

// Zuro's laser throws four puffs a frame behind its head.
void LaserPuffs(int i, int p, int row) {
  // Four puffs a frame at the laser's y, stepped back in x by quarters of the row's travel per
  // frame; scratchInt10 gives each its own speed-hash term, and puff scale runs from 24 at p 0 to
  // 33.6 at p 4.
  for (int m = 0; m < 4; ++m) {
    paramIntY = TruncInt(playerShot.y[i]);
    paramSpeed = Real(6.8);
    paramAngle = 0;
    paramScale = Real(2.4) * Real(p) + Real(24);
    paramOwner = TruncInt(playerShot.x[i] - Real(m) * shotRow.speed[row] * Real(0.25));
    scratchInt10 = m;
    SpawnShotPuff();
  }
}

}  // namespace

// A shot is placed and moved on its launch frame (state 1), flies until ShotHitState, then jumps,
// flashes and steps 5 pixels a frame until 204 frees it. Shots outside 0..700 by −10..490 are
// freed from their second frame on. With no live slot, liveNormalShots is cleared.
void UpdateNormalShots() {
  const int side = currentPlayer;
  if (!IsSide(side)) return;
  const int pilot = PilotOf(side);
  // Power is clamped to 0..4 because the drawing code indexes cells by it.
  const int p = player.shotPower[side] < 0 ? 0 : (player.shotPower[side] > 4 ? 4 : player.shotPower[side]);
  const int usable = 3 + p < ShotsPerRow ? 3 + p : ShotsPerRow;
  // Holding a bomb launch stops new launches; shots in flight carry on.
  const bool firing = player.normalFireTimer[side] > 0 && player.bombLaunchHold[side] == 0;
  liveCount = 0;
  for (int r = 0; r < ShotRowsPerShooter; ++r) {
    const int base = PlayerShotIndex(side, r, 0);
    const int row = base / ShotsPerRow;
    // Each row launches at most one shot, and only on frames where framePhase3 is 0; a launch sets
    // the flash timer to 4.
    if (firing && framePhase3 == 0 && LaunchInRow(base, usable)) player.normalFlashTimer[side] = 4;
    // Tied to row 1 so the sound plays at most once a frame.
    if (r == 1 && firing && framePhase4 == 0) PlayEffect(ShotSoundSlot);
    for (int n = 0; n < ShotsPerRow; ++n) {
      const int i = base + n;
      int &state = playerShot.state[i];
      if (state == 1) PlaceNormalShot(side, pilot, r, i);
      if (state > 0 && state < ShotHitState) {
        playerShot.x[i] = playerShot.x[i] + Cos(playerShot.angle[i]) * shotRow.speed[row];
        playerShot.y[i] = playerShot.y[i] + Sin(playerShot.angle[i]) * shotRow.speed[row];
        liveCount += 1;
        DrawNormalShot(i, pilot, r, p);
      } else if (state >= ShotHitState) {
        if (state == ShotHitState) JumpAtHit(i, r, n, 5 * (p + 6), pilot);
        playerShot.x[i] = playerShot.x[i] + Real(5) * Cos(playerShot.angle[i]);
        playerShot.y[i] = playerShot.y[i] + Real(5) * Sin(playerShot.angle[i]);
        liveCount += 1;
        if (!(pilot == Zuro && r == 0)) DrawHitFlash(i, pilot, p, false);
        HitSound();
      }
      // Counting up before the culling test means it first passes at state 3, so a fresh shot
      // always keeps its launch frame.
      if (state > 0) state += 1;
      if (state > 2) {
        const Real x = playerShot.x[i], y = playerShot.y[i];
        if (x < Real(0) || x > Real(700) || y < Real(-10) || y > Real(490)) state = 0;
      }
      if (state >= 204) state = 0;
    }
  }
  if (liveCount == 0) player.liveNormalShots[side] = 0;
}

// Rows are the centre plus one per option: 5 for Zozuve, 4 for Zezu, 3 for Zuro. Age counts frames
// while any lock shot is live.
void UpdateLockShots() {
  const int side = currentPlayer;
  if (!IsSide(side)) return;
  const int pilot = PilotOf(side);
  const int p = player.shotPower[side] < 0 ? 0 : (player.shotPower[side] > 4 ? 4 : player.shotPower[side]);
  const bool held = player.lockShotFrames[side] > 0;
  const bool free = player.bombLaunchHold[side] == 0;
  liveCount = 0;
  player.lockShotAge[side] += 1;
  const int a = player.lockShotAge[side];
  const int rows = 5 - pilot;
  int usable = 3 + p < ShotsPerRow ? 3 + p : ShotsPerRow;
  if (pilot == Zozuve) usable = 2 + p < 5 ? 2 + p : 5;
  for (int r = 0; r < rows; ++r) {
    const int base = PlayerShotIndex(side + 2, r, 0);
    const int row = base / ShotsPerRow;
    const bool laser = pilot == Zuro && r == 0;
    // 1. Launch permission.
    bool fire = ModTrunc(a, 3) == 1;
    // Zozuve's option rows need their option locked; Zuro's unlocked option rows still fire, every
    // fourth frame instead.
    if (pilot == Zozuve && r >= 1 && player.optionLockState[side][r - 1] <= 0) fire = false;
    if (pilot == Zuro && r >= 1 && player.optionLockState[side][r - 1] <= 0) fire = ModTrunc(a, 4) == 1;
    if (laser) {
      // The laser launches at age % 6 == 4 while held; its sound plays on each such frame, before
      // the slot check.
      fire = held && ModTrunc(a, 6) == 4;
      if (fire) PlayEffect(LaserSoundSlot);
    }
    // 2. Sounds.
    if (held && free && framePhase4 == 0) {
      if (pilot == Zozuve && r == 0) PlayEffect(ZozuveLockSlot);
      if (pilot != Zozuve && r == 1) PlayEffect(LockSoundSlot);
    }
    // 3. Launch.
    if (held && fire && free && LaunchInRow(base, usable)) player.lockFlashTimer[side] = 5;
    // 4. The slots.
    for (int n = 0; n < ShotsPerRow; ++n) {
      const int i = base + n;
      int &state = playerShot.state[i];
      if (state == 1) PlaceLockShot(side, pilot, r, i, a);
      if (state > 0 && state < 216) {
        // Flying shots use the row speed; shots in hit states stand still except the laser, which
        // moves 2 here plus the 5 below, 7 pixels a frame.
        Real v = state < ShotHitState ? shotRow.speed[row] : Real(0);
        if (laser && state >= ShotHitState) v = 2;
        playerShot.x[i] = playerShot.x[i] + Cos(playerShot.angle[i]) * v;
        playerShot.y[i] = playerShot.y[i] + Sin(playerShot.angle[i]) * v;
        liveCount += 1;
        // Zezu's option shots are placed directly: in states 1..6 they spread from the ship at (p
        // + 9) × state pixels (78 at state 6 with p 4). At state 6 they turn toward their option
        // and the row speed becomes 0; from state 7 they fly 4 p + 28 a frame.
        if (pilot == Zezu && r >= 1 && state < ShotHitState) {
          const int o = r - 1;
          if (state < 7) {
            const Real arm = Real(p + 9);
            const Real t = Real(state);
            playerShot.x[i] = player.x[side] + Real(58) + Cos(playerShot.angle[i]) * arm * t;
            playerShot.y[i] = player.y[side] + Real(1) + Sin(playerShot.angle[i]) * arm * t;
            if (state == 6) {
              playerShot.angle[i] =
                  Atan2(player.optionY[side][o] - playerShot.y[i], player.optionX[side][o] - playerShot.x[i]);
              shotRow.speed[row] = 0;
            }
          } else {
            const Real burst = Real(4 * p + 28);
            playerShot.x[i] = playerShot.x[i] + Cos(playerShot.angle[i]) * burst;
            playerShot.y[i] = playerShot.y[i] + Sin(playerShot.angle[i]) * burst;
          }
        }
        DrawLockShot(side, pilot, r, i, p);
        if (laser && state < ShotHitState) LaserPuffs(i, p, row);
      }
      if (state >= ShotHitState) {
        if (state == ShotHitState) JumpAtHit(i, r, n, 5 * (p + 8), pilot);
        playerShot.x[i] = playerShot.x[i] + Real(5) * Cos(playerShot.angle[i]);
        playerShot.y[i] = playerShot.y[i] + Real(5) * Sin(playerShot.angle[i]);
        liveCount += 1;
        // Zozuve and Zezu lock-shot flashes use the fixed cell on even slots.
        if (!laser) DrawHitFlash(i, pilot, p, pilot != Zuro && n % 2 == 0);
        HitSound();
      }
      if (state > 0) state += 1;
      // The laser keeps eight hit states (200..207), other shots four.
      if (state >= (laser ? 208 : 204)) state = 0;
      if (state > 0 && state < ShotHitState) {
        const Real x = playerShot.x[i], y = playerShot.y[i];
        // Lock shots get a wider field and are culled only in flight; a centre-row shot leaving it
        // resets lastCentreHitTarget to −1.
        if (x < Real(-60) || x > Real(900) || y < Real(-100) || y > Real(580)) {
          state = 0;
          if (r == 0) player.lastCentreHitTarget[side] = -1;
        }
      }
    }
  }
  // With nothing live the age returns to 0, so the next burst's launch timing starts over.
  if (liveCount == 0) {
    player.lockShotAge[side] = 0;
    player.liveLockShots[side] = 0;
  }
}
