// Camelo's sections (the arms, the decks, the cannon and the tower) and its
// core once the tower has fallen: their places on the vehicle, guards,
// lock-on, hits, kills with their destruction points, and ageing.
//
// A section is hittable while it has hit points, the fight runs and its
// guard holds (the pieces in front of it are gone). Each kill adds its
// points to bossPhase, which moves the steering box left; the tower's kill
// wrecks every piece left and starts the core phase.
#include <initializer_list>

#include "game/core/engine_scratch.h"
#include "game/core/run_state.h"
#include "game/core/shake.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/frame_phases.h"
#include "game/engine/items.h"
#include "game/engine/players.h"
#include "game/stages/stage3/camelo_parts.h"

namespace {

constexpr int Core = CameloCoreRow;

// ---- Guards ----

bool AllGone(std::initializer_list<int> rows) {
  for (const int row : rows) {
    if (!CameloGone(row)) return false;
  }
  return true;
}
bool ArmsGone() { return AllGone({LeftArmRow, RightArmRow}); }
bool Unguarded() { return true; }
bool RearDeckOpen() { return ArmsGone() && AllGone({70, 71, 72}); }
bool LowerDeckOpen() { return ArmsGone() && AllGone({75, 76, 77, SidePodRow}); }
bool FrontDeckOpen() { return ArmsGone() && AllGone({78, 79, SidePodRow + 1, LowerDeckRow}); }
bool CentreDeckOpen() { return AllGone({73, 74, LargeTurretRow, RearDeckRow, LowerDeckRow}); }
bool TowerOpen() { return CameloGone(LargeTurretRow + 1); }

// ---- The section table ----

// Offsets from the section's own point (x play field, y world): x0, y0, x1, y1.
struct Box {
  int x0, y0, x1, y1;
};

struct Section {
  int row;
  int dx, dy;  // the section's point from the core's
  bool (*open)();
  int lockDx, lockDy;
  Box hit;
  int sound;
  int points;  // added to bossPhase (the tower's kill is its own rule)
  int base;    // kill score
  Box cancel;
  int cancelStart;
  int popupDx, popupDy;
};

// In the order of their processing.
constexpr Section kSections[] = {
    {RightArmRow, -279, 9, Unguarded, 90, 25, {-70, -50, 256, 100}, ArmDownSound, 1, 610, {-100, -70, 200, 120}, 1,
     88, 26},
    {LeftArmRow, -345, -52, Unguarded, 90, 25, {-70, -50, 256, 100}, ArmDownSound, 1, 610, {-100, -70, 200, 120}, 1,
     88, 26},
    {FrontDeckRow, -9, 25, FrontDeckOpen, 188, 78, {5, -1, 370, 178}, DeckDownSound, 1, 680, {-20, -20, 390, 180}, 1,
     130, 60},
    {LowerDeckRow, -324, 64, LowerDeckOpen, 188, 78, {5, -1, 420, 178}, DeckDownSound, 2, 680, {-20, -20, 440, 180}, 1,
     180, 60},
    {RearDeckRow, -464, -69, RearDeckOpen, 188, 78, {5, -1, 420, 178}, DeckDownSound, 2, 680, {-20, -20, 440, 180}, 1,
     180, 60},
    {CentreDeckRow, -398, -64, CentreDeckOpen, 215, 115, {-1, -2, 440, 246}, HeavyDownSound, 4, 950,
     {-30, -30, 460, 260}, 3, 200, 100},
    {CannonRow, 140, -166, Unguarded, 0, 0, {-100, -75, 100, 55}, DeckDownSound, 1, 460, {-140, -80, 80, 60}, 1, 0, 0},
    {TowerRow, 13, -65, TowerOpen, 0, 0, {-50, -100, 90, 65}, HeavyDownSound, 0, 530, {-120, -130, 90, 80}, 1, 0, 0},
};

bool IsDeck(int row) { return row >= RearDeckRow && row <= FrontDeckRow; }
bool IsArm(int row) { return row == LeftArmRow || row == RightArmRow; }

// The cannon takes damage only on the play field (x below 650) and a lock
// only from x 660 on the left.
bool InDamageWindow(int row) { return row != CannonRow || enemy.x[row] < Real(650); }
bool InLockWindow(int row) { return row != CannonRow || enemy.x[row] < Real(660); }

// ---- One section ----

void KillSection(const Section& s) {
  const int row = s.row;
  const Real x = enemy.x[row];
  const Real y = enemy.y[row];
  const Box& c = s.cancel;
  KillCameloPiece(row, {s.sound, s.points, s.base, s.cancelStart,
                        {x + Real(c.x0), y + Real(c.y0) - cameraY, x + Real(c.x1), y + Real(c.y1) - cameraY},
                        x + Real(s.popupDx), y + Real(s.popupDy)});
  if (row == TowerRow) {
    bossPhase -= 2;
    if (bossPhase < 10) bossPhase = 10;
    heavyShakeTimer = 12;
    bossCounters[CorePhaseCounter] = 1;
    WreckIntactCameloRows();
  }
  if (row == CentreDeckRow) {
    heavyShakeTimer = 28;
    bulletVanishTimer += 20;
  }
}

void TestSection(const Section& s) {
  const int row = s.row;
  const Real x = enemy.x[row];
  const Real y = enemy.y[row];
  const bool hittable = enemy.hitPoints[row] > 0 && CameloFighting() && s.open();
  if (hittable && CameloIntact(row) && InLockWindow(row)) TakeLockOnTarget(row, CameloLockSize);
  RefreshLockPoint(row, x + Real(s.lockDx), y + Real(s.lockDy) - cameraY);
  if (hittable) {
    const Box& b = s.hit;
    const bool window = InDamageWindow(row);
    TestShotBox(row, x + Real(b.x0), y + Real(b.y0) - cameraY, x + Real(b.x1), y + Real(b.y1) - cameraY, window);
    TestBombs(row, x, y, window);
  }
  CountDownFlash(row);
  // The cannon and the tower do not fall while Camelo's own bomb runs.
  const bool held = (row == CannonRow || row == TowerRow) && bossInvulnerable != 0;
  if (enemy.hitPoints[row] < 1 && CameloIntact(row) && !held) KillSection(s);
}

void RunSection(const Section& s) {
  const int row = s.row;
  enemy.x[row] = CameloX() + Real(s.dx);
  enemy.y[row] = CameloY() + Real(s.dy);
  if (enemy.alive[row] > 0) {
    TestSection(s);
    if (IsArm(row)) FireCameloArm(row);
    if (row == TowerRow) FireCameloTower();
    if (!IsDeck(row)) {
      enemy.age[row] += 1;
      RunCameloSeries(row);
    }
  }
  // A deck ages on after its series (its smoke reads the age).
  if (IsDeck(row)) {
    enemy.age[row] += 1;
    if (enemy.alive[row] > 0) RunCameloSeries(row);
  }
}

// ---- The core ----

void DropOneUp(Real x, Real y) {
  for (int i = 0; i < ItemCapacity; ++i) {
    if (item.state[i] != 0) continue;
    item.state[i] = 1;
    item.x[i] = x;
    item.y[i] = y;
    item.kind[i] = OneUp;
    item.speed[i] = Real(0.6);
    item.angle[i] = kPi;
    itemsActive = 1;
    return;
  }
}

void KillCore() {
  const Real x = CameloX();
  const Real y = CameloY();
  TestFullLock(Core, 1);
  ReleaseLockOnTarget(Core);
  enemyKillCount += 5;
  enemy.flashTimer[Core] = 0;
  enemy.killer[Core] = killer;
  bossCounters[DestructionCounter] = 1;
  dynamicRank += 1;
  // Every piece destroyed before the tower and no bomb seen in the fight.
  if (bossPhase >= 24 && bossAttackTimers[BombSeenTimer] == 0) {
    dynamicRank += 1;
    DropOneUp(x, y);
  }
  const int count = CancelCameloBullets(1, Real(-100), Real(-100), Real(740), Real(680));
  ScoreKill(1150, count, x, y);
  SpawnCameloKillExplosions(Core);
}

// The whole vehicle flashes with the core.
void FlashWithCore() {
  const int f = enemy.flashTimer[Core];
  for (int row = LeftArmRow; row <= BossPartLastRow; ++row) enemy.flashTimer[row] = f;
  for (int row = SmallTurretRow; row <= CannonRow; ++row) enemy.flashTimer[row] = f;
}

void TestCore() {
  const Real x = CameloX();
  const Real y = CameloY() - cameraY;
  const int c1 = bossCounters[CorePhaseCounter];
  TestShotBox(Core, x - Real(90), y - Real(135), x + Real(300), y + Real(250), c1 > 124);
  TestShotBox(Core, x - Real(24), y - Real(175), x + Real(250), y - Real(65), c1 > 124);
  TestBombs(Core, x, CameloY(), c1 > 130);
  CountDownFlash(Core);
  FlashWithCore();
}

}  // namespace

void RunCameloSections() {
  for (const Section& s : kSections) RunSection(s);
}

void RunCameloCorePhase() {
  const Real x = CameloX();
  const Real y = CameloY();
  if (enemy.hitPoints[Core] > 0 && CameloIntact(Core)) TakeLockOnTarget(Core, CameloLockSize);
  RefreshLockPoint(Core, x + Real(2), y - Real(18) - cameraY);
  enemy.hitPoints[Core] = bossGauge;
  BeginBossHitScoring();
  if (bossGauge > 0) TestCore();
  if (enemy.hitPoints[Core] < 1 && bossInvulnerable == 0) KillCore();
  FireCameloCore();
  bossGauge = enemy.hitPoints[Core];
  EndBossHitScoring();
}
