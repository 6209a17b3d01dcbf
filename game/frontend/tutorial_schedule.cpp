// The tutorials' spawn schedule and their explanatory range displays.
#include <cstdint>

#include "game/core/draw.h"
#include "game/core/game_state.h"
#include "game/enemies/enemies.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/items.h"
#include "game/engine/lock_on.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/stage_frame.h"
#include "game/frontend/frontend_state.h"
#include "game/frontend/tutorial.h"
#include "kit/kit.h"

namespace {

// Each spawn helper writes into one of these fixed enemy rows, so spawning again into a row
// restarts whatever occupied it. DrawSharkCancelRanges walks SharkRowA to SharkRowB inclusive, so
// that loop covers exactly the two shark rows only while they stay adjacent.
constexpr int CarrierRow = 0;
constexpr int PlatonRow = 7;
constexpr int SharkRowA = 51;
constexpr int SharkRowB = 52;

// Sets only the alive flag, the age and the lock target (-1 means none). Every other field of the
// row keeps its old value unless the caller sets it.
void StartRow(int row) {
  enemy.alive[row] = 1;
  enemy.age[row] = 0;
  enemy.lockOnTarget[row] = -1;
}

// Reuses the carrier row even when it is still alive. Only y and the pattern are set here, and the
// activity flag is raised so the carrier's update and DrawLockRange see it.
void SpawnCarrier(int y, int pattern) {
  StartRow(CarrierRow);
  enemy.y[CarrierRow] = Real(y);
  enemy.pattern[CarrierRow] = pattern;
  itemCarrierActive = 1;
}

void SpawnShark(int row, int pattern) {
  StartRow(row);
  enemy.pattern[row] = pattern;
  sharkActive = 1;
}

void SpawnPlaton(int pattern) {
  StartRow(PlatonRow);
  enemy.pattern[PlatonRow] = pattern;
  platonActive = 1;
}

// Takes the first dead row among the sparrow rows. When every row is alive, nothing spawns and
// nothing is reported. The per-sparrow arrays are indexed by the row's offset i from
// SmallCraftFirstRow.
void SpawnSparrow(int y, Real speed, int pattern) {
  for (int row = SmallCraftFirstRow; row < SmallCraftFirstRow + SparrowCount; ++row) {
    if (enemy.alive[row] != 0) continue;
    StartRow(row);
    enemy.x[row] = Real(690);
    enemy.y[row] = Real(y);
    enemy.heading[row] = Real(2.0);
    enemy.speed[row] = speed;
    const int i = row - SmallCraftFirstRow;
    sparrowTier[i] = 0;
    sparrowRoute[i] = pattern;
    sparrowFireInterval[i] = 120;
    sparrowTurnTarget[i] = 130;
    sparrowActive = 1;
    return;
  }
}

// Fills the first slot whose state is 0. With all ItemCapacity slots busy, the item is dropped
// silently.
void SpawnItem(int kind, int y) {
  for (int i = 0; i < ItemCapacity; ++i) {
    if (item.state[i] != 0) continue;
    item.state[i] = 1;
    item.kind[i] = kind;
    item.x[i] = Real(624);
    item.y[i] = Real(y);
    item.speed[i] = Real(2.2);
    item.angle[i] = kPi;
    itemsActive = 1;
    return;
  }
}

// The pulsing fill and outline colours.
unsigned FillColour() {
  // m - 30 < 0 ? 30 - m : m - 30 is |m - 30|, so p is a triangle wave over 60 frames: 0 at m = 0,
  // 30 at m = 30, back to 1 at m = 59. For m = 45, p = 15 and l = 0.5, giving the truncated colour
  // (17, 105, 52), halfway between (10, 75, 40) and (25, 135, 65).
  const int m = frontEndFrame % 60;
  const int p = 30 - (m - 30 < 0 ? 30 - m : m - 30);
  const Real l = Real(p) / Real(30);
  return KitGetColorValue(TruncInt(Real(15) * l + Real(10)), TruncInt(Real(60) * l + Real(75)),
                          TruncInt(Real(25) * l + Real(40)));
}
// This is the same 60-frame wave as FillColour, but brighter, running from (30, 205, 120) at l = 0
// to (50, 255, 160) at l = 1, so the edge stands out from the fill.
unsigned OutlineColour() {
  const int m = frontEndFrame % 60;
  const int p = 30 - (m - 30 < 0 ? 30 - m : m - 30);
  const Real l = Real(p) / Real(30);
  return KitGetColorValue(TruncInt(Real(20) * l + Real(30)), TruncInt(Real(50) * l + Real(205)),
                          TruncInt(Real(40) * l + Real(120)));
}

void DrawRangeLabel(int x, int y, const char* text) {
  KitDrawText(x, y, text, KitGetColorValue(60, 255, 140), smallTextFont, 0, 0);
}

// A filled, then outlined box with its label.
void DrawRangeBox(int x1, int y1, int x2, int y2) {
  // A single blend setting serves both draws. The fill is drawn first so that the outline lies on
  // top of it.
  KitSetBlendMode(KitBlendAlpha, 200);
  KitDrawBox(x1, y1, x2, y2, FillColour(), 1);
  KitDrawBox(x1, y1, x2, y2, OutlineColour(), 0);
}

// A range shows only from age 70 up to 9999. Ages of 10000 and above fail this test just as young
// rows do.
bool Aged(int row) { return enemy.age[row] >= 70 && enemy.age[row] <= 9999; }

// The carrier's lock target must be valid, because its size s sets both the circle and the strip.
// The strip runs from the left edge (x = -1) to the circle's centre and is s tall around it.
// cameraY turns world y into screen y.
void DrawLockRange() {
  if (itemCarrierActive <= 0 || !Aged(CarrierRow)) return;
  const int target = enemy.lockOnTarget[CarrierRow];
  if (!IsLockOnTarget(target)) return;
  const int s = lockOnTarget.size[target];
  const int cx = TruncInt(enemy.x[CarrierRow] - Real(7));
  const int cy = TruncInt(enemy.y[CarrierRow] - cameraY + Real(8));
  // The expression equals s·√1.8 ≈ 1.34s. For example, s = 50 gives √4500 = 67.08, so r = 67.
  const int r = TruncInt(Sqrt(Real(1.8) * Real(s) * Real(s)));
  KitSetBlendMode(KitBlendAlpha, 200);
  // filled runs 1 and then 0, so both shapes are filled first and then outlined, each with its own
  // pulsing colour.
  for (int filled = 1; filled >= 0; --filled) {
    const unsigned c = filled ? FillColour() : OutlineColour();
    KitDrawCircle(cx, cy, r, c, filled);
    KitDrawBox(-1, cy - s / 2, cx, cy + s / 2, c, filled);
  }
  // s / 2 is integer division before the conversion. For s = 51 the label sits 25 pixels above the
  // strip's centre, then 10 pixels lower.
  DrawTextGreen(2, TruncInt(enemy.y[CarrierRow] - Real(s / 2) - cameraY + Real(10)), "ロック範囲");
}

void DrawSharkCancelRanges() {
  if (sharkActive <= 0) return;
  for (int row = SharkRowA; row <= SharkRowB; ++row) {
    if (enemy.alive[row] <= 0 || !Aged(row)) continue;
    const int x = TruncInt(enemy.x[row]);
    const int y = TruncInt(enemy.y[row] - cameraY);
    // The box is 410 wide and 195 tall, off-centre around the shark, and its label is inset by 3
    // and 2 pixels.
    DrawRangeBox(x - 206, y - 102, x + 204, y + 93);
    DrawRangeLabel(x - 203, y - 100, "弾消し範囲");
  }
}

void DrawPlatonCancelRange() {
  // The same test runs as for each shark row, but on the single Platon row, whose box is 410 ×
  // 270.
  if (platonActive <= 0 || enemy.alive[PlatonRow] <= 0 || !Aged(PlatonRow)) return;
  const int x = TruncInt(enemy.x[PlatonRow]);
  const int y = TruncInt(enemy.y[PlatonRow] - cameraY);
  DrawRangeBox(x - 220, y - 140, x + 190, y + 130);
  DrawTextGreen(x - 217, y - 138, "通常の弾消し範囲");
}

// asin(v) for v in -1..1.
Real ArcSine(Real v) { return Atan2(v, Sqrt(Real(1) - v * v)); }

// This finds where the circle of radius r about (x, y) meets the horizontal line at height h. v is
// that line's offset as a fraction of r, and b = asin(v) lies in -π/2..π/2, so cos b ≥ 0 and the
// label goes at the right-hand crossing. For r = 200, y = 230 and h = 330: v = 0.5, b = π/6, so
// the label's x is x + 173 - 35.
void DrawCircleLabel(int r, int h, int x, int y, const char* text) {
  const Real v = Real(h - y) / Real(r);
  if (v < Real(-1) || v > Real(1)) return;  // the circle does not reach the height
  const Real b = ArcSine(v);
  // r·sin b equals h - y, so ly is h itself. The cap at 330 only changes heights passed above 330.
  Real ly = Real(r) * Sin(b) + Real(y);
  if (ly > Real(330)) ly = Real(330);
  DrawRangeLabel(TruncInt(Real(r) * Cos(b) + Real(x) - Real(35)), TruncInt(ly - Real(10)), text);
}

void DrawBasePointRanges() {
  const bool lock = player.lockShotFrames[0] > 0;
  // Nothing is drawn unless a lock shot or the normal-fire timer is running. Slow levels 5..10
  // also hide the ranges.
  if (!lock && player.normalFireTimer[0] <= 0) return;
  if (player.slowLevel[0] >= 5 && player.slowLevel[0] <= 10) return;
  int a = 0;
  Real k2 = Real(1.96);
  Real k3 = Real(1);
  if (lock) {
    // a is lock-shot age minus 30, clamped to 0..40. As a grows, k2 falls from 1 to 0.25 and k3
    // falls from 2.25 to 0.25.
    a = player.lockShotAge[0] - 30;
    a = a < 0 ? 0 : (a > 40 ? 40 : a);
    k2 = Real(1) - Real(0.01875) * Real(a);
    k3 = Real(2.25) - Real(0.05) * Real(a);
  }
  const int x = TruncInt(player.x[0]);
  const int y = TruncInt(player.y[0]);
  // With normal fire, r2 = √(120000·1.96) = 484 and r3 = 200. With a lock shot at a = 0 they are
  // 346 and 300, and at a = 40 they are 173 and 100.
  const int r2 = TruncInt(Sqrt(Real(120000) * k2));
  const int r3 = TruncInt(Sqrt(Real(40000) * k3));
  KitSetBlendMode(KitBlendAlpha, 200);
  // Both fills come before both outlines, so the second fill cannot cover the first circle's edge.
  KitDrawCircle(x, y, r2, FillColour(), 1);
  KitDrawCircle(x, y, r3, FillColour(), 1);
  KitDrawCircle(x, y, r2, OutlineColour(), 0);
  KitDrawCircle(x, y, r3, OutlineColour(), 0);
  DrawCircleLabel(r2, 330, x, y, "+2範囲");
  // During a lock shot the +3 label rises with a, from 330 at a = 0 to 300 at a = 20 and 270 at a
  // = 40.
  DrawCircleLabel(r3, lock ? 330 - TruncInt(Real(60 * a) / Real(40)) : 330, x, y, "+3範囲");
}

// Every event tests for one exact frontEndFrame, so it fires once as the frame counter passes it.
void RunTutorialOne() {
  const int f = frontEndFrame;
  const int s = firstPlayer;
  if (f == 1320) SpawnCarrier(260, 90);
  if (f == 2850) SpawnItem(PowerUp, 185);
  if (f == 3130) player.shotPower[s] = 0;
  // The loop gives frames 3130, 3180, 3230 and 3280 with y = 90, 163, 236 and 310, where k·220/3
  // is computed in integers. At 3130 the power is zeroed first, then the first item appears in the
  // same pass.
  for (int k = 0; k < 4; ++k) {
    if (f == 3130 + 50 * k) SpawnItem(PowerUp, k * 220 / 3 + 90);
  }
  if (f == 3610) {
    player.shotPower[s] = 0;
    SpawnItem(MaxPower, 215);
  }
  if (f == 3900) SpawnItem(BombItem, 215);
  if (f == 4190) SpawnItem(OneUp, 215);
  if (f == 4480) SpawnSparrow(190, Real(2.2), 2);
  if (f == 4830) SpawnCarrier(260, 91);
  if (f == 6230) {
    player.shotPower[s] = 2;
    SpawnShark(SharkRowA, 6);
  }
  if (f == 6360) SpawnShark(SharkRowB, 4);

  if (stageEventFlag == 4) DrawLockRange();
  // Shark ranges start at frame 6230, the frame the first shark is spawned.
  if (f >= 6230) DrawSharkCancelRanges();
}

// Events are keyed to the page (stageEventFlag) and to the frame within it (sceneSubFrame).
// DrawTutorialText resets the sub-frame to 0 on each new page, so each event fires once per page.
void RunTutorialTwo() {
  const int p = stageEventFlag;
  const int f = sceneSubFrame;
  if (p == 4 && f == 10) SpawnShark(SharkRowA, 86);
  if (p == 8 && f == 10) SpawnShark(SharkRowA, 76);
  if (p == 10 && f == 10) SpawnCarrier(110, 0);
  if (p == 10 && f == 65) SpawnSparrow(260, Real(2.2), 2);
  if (p == 12 && f == 10) SpawnShark(SharkRowA, 66);
  if (p == 13 && f == 10) SpawnSparrow(190, Real(2.8), 0);
  // The three sparrows of page 14 each need a free sparrow row. One that finds none is skipped.
  if (p == 14 && f == 60) SpawnSparrow(80, Real(2.8), 0);
  if (p == 14 && f == 100) SpawnSparrow(170, Real(2.8), 0);
  if (p == 14 && f == 190) SpawnSparrow(260, Real(2.8), 0);
  if (p == 17 && f == 10) SpawnPlaton(1);
  if (p == 18 && f == 10) SpawnShark(SharkRowA, 56);

  if (p == 16) DrawBasePointRanges();
}

void RunTutorialThree() {
  const int p = stageEventFlag;
  const int f = sceneSubFrame;
  if ((p == 4 || p == 13) && f == 10) SpawnShark(SharkRowA, 6);
  if (p == 6 && f == 10) SpawnShark(SharkRowB, 96);
  // Each of these pages respawns Platon into its single row, replacing any Platon still alive
  // there.
  if ((p == 8 || p == 9 || p == 11 || p == 14) && f == 10) SpawnPlaton(1);
  if (p == 14 && f == 130) SpawnSparrow(290, Real(3.8), 2);

  if (p == 8) DrawPlatonCancelRange();
}

}  // namespace

void RunTutorialSchedule(int t) {
  // The shared frame values are computed for any t. Values of t other than 0, 1 or 2 run no
  // schedule.
  ComputeSharedFrameValues();
  if (t == 0) RunTutorialOne();
  if (t == 1) RunTutorialTwo();
  if (t == 2) RunTutorialThree();
}
