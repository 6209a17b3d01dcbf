// Camelo's body: the frame order, the start, the gauge, the steering and the
// entrance on the carriers' cables, the end of the frame with the time limit
// and the end of the mid-boss, and the helpers that its other files share.
//
// Every piece is placed from the core (row 10), whose x is a play-field x and
// whose y is a world y; explosions and smoke are spawned at x + cameraX. The
// core's life is the gauge, shown once the tower has fallen.
#include "game/stages/stage3/camelo.h"

#include "game/core/assets.h"
#include "game/core/draw.h"
#include "game/core/engine_scratch.h"
#include "game/core/intmath.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/state_digest.h"
#include "game/engine/bombs.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/players.h"
#include "game/engine/scoring.h"
#include "game/engine/stage_clear.h"
#include "game/stages/stage3/camelo_parts.h"

int sceneAnimCounter;
Real cameloTowerAim[CameloTowerEmitterCount];

void ClearCameloState() {
  sceneAnimCounter = 0;
  for (Real& a : cameloTowerAim) a = Real(0);
}

void HashCameloState(StateDigest& d) { d.Add(sceneAnimCounter, cameloTowerAim); }

void StartCamelo() {
  for (int row = SmallTurretRow; row <= CannonRow; ++row) enemy.alive[row] = enemy.flashTimer[row] = 0;
  for (int row = CameloCoreRow; row <= BossPartLastRow; ++row) enemy.alive[row] = enemy.flashTimer[row] = 0;
  midBossActive = 1;
  setPieceTimer = 0;
  enemy.age[CameloCoreRow] = 0;
  enemy.lockOnTarget[CameloCoreRow] = -1;
  enemy.alive[CameloCoreRow] = 0;
}

// ---- Helpers of the other files ----

KitImageHandle CameloSpriteImage(int slot, int row) {
  return FlashImage(stageSpriteImages[slot], stageSpriteImages[slot + 1], enemy.flashTimer[row]);
}

KitImageHandle CameloTextureImage(int row) {
  return FlashImage(stageTextureImages[CameloTexture], stageTextureImages[CameloTextureTwin], enemy.flashTimer[row]);
}

void DrawCameloPiece(int slot, int row, Real x, Real y, int x0, int y0, int x1, int y1) {
  DrawSpriteRectFlash(TruncInt(x), TruncInt(y) - TruncInt(cameraY), CameloSpriteImage(slot, row),
                      enemy.flashTimer[row] % 2, x0, y0, x1, y1);
}

void FireCameloBullet(int type, Real x, Real y, Real r, Real angle, Real speed) {
  const int i = FireBullet(x, y, r, angle, speed, type);
  if (i >= 0) enemyBullet.param[i] = 0;
}

int CancelCameloBullets(int start, Real x0, Real y0, Real x1, Real y1) {
  hitResult = start;
  paramX = x0;
  paramY = y0;
  paramX2 = x1;
  paramY2 = y1;
  CancelBulletsOnKill();
  return hitResult;
}

void KillCameloPiece(int row, const CameloKill& k) {
  TestFullLock(row, 1);
  enemy.age[row] = CameloWreckAge;
  ReleaseLockOnTarget(row);
  PlayEnemySound(k.sound);
  enemy.killer[row] = killer;
  bossPhase += k.points;
  const int count = CancelCameloBullets(k.cancelStart, k.cancel[0], k.cancel[1], k.cancel[2], k.cancel[3]);
  ScoreKill(k.base, count, k.popupX, k.popupY);
  SpawnCameloKillExplosions(row);
}

namespace {

// A row struck off without a kill: age, hit points 0, target released.
void StrikeRow(int row, int age) {
  enemy.age[row] = age;
  enemy.hitPoints[row] = 0;
  ReleaseLockOnTarget(row);
  enemy.flashTimer[row] = 0;
  enemy.lockOnTarget[row] = -1;
}

}  // namespace

void WreckCameloRow(int row) { StrikeRow(row, CameloWreckAge); }

void WreckIntactCameloRows() {
  for (int row = LeftArmRow; row <= BossPartLastRow; ++row) {
    if (CameloIntact(row)) WreckCameloRow(row);
  }
  for (int row = SmallTurretRow; row <= CannonRow; ++row) {
    if (CameloIntact(row)) WreckCameloRow(row);
  }
}

void ShootDownCarriers() {
  for (int row = CarrierFirstRow; row <= CarrierLastRow; ++row) {
    if (enemy.age[row] < SecondLifeAge) StrikeRow(row, SecondLifeAge);
  }
}

namespace {

constexpr int Core = CameloCoreRow;
constexpr int TimeLimit = 5400;
constexpr int FinalExplosionEnd = 1040;
constexpr int GaugeFrame = 2;  // of the core phase

// Entrance frames (stage frames).
constexpr int CarriedFirst = 9340;   // the carriers sink a little
constexpr int CarriedLast = 9380;
constexpr int BrakeFirst = 9350;     // the carriers slow down to a stop
constexpr int BrakeEnd = 9475;
constexpr int DropFirst = 9460;      // the drop onto the ground
constexpr int LandingFrame = 9480;
constexpr int CreepFirst = 9490;     // the short creep
constexpr int CreepEnd = 9515;
constexpr int SettleFirst = 9570;
constexpr int SettleEnd = 9600;
constexpr int FightFrame = 9580;     // the core's row becomes active

// Hit points at the start, by row.
int StartLife(int row) {
  // Rows 11 to 19: the arms, the decks, the tower and the pods.
  static constexpr int kParts[] = {4000, 4000, 5900, 5900, 4500, 10000, 14000, 4300, 4300};
  if (row == Core) return CameloCoreLife;
  if (row >= LeftArmRow && row <= BossPartLastRow) return kParts[row - LeftArmRow];
  if (row == CannonRow) return 1700;
  if (row >= LargeTurretRow) return 2100;
  return 1560;  // the small turrets
}

// The first call: the boss state, the rows, their lives and the turrets'
// start delays.
void StartFight() {
  const DifficultyTerms T = SecondGenerationTerms();
  for (int i = 0; i < BossCounterCount; ++i) bossCounters[i] = 0;
  for (int i = 0; i < BossAttackTimerCount; ++i) bossAttackTimers[i] = 0;
  bossFightActive = bossIntensity = bossCycleCount = sceneAnimCounter = bossPhase = stageEventFlag = 0;
  bossAuxValue = 0;
  // What the bullet behaviours read of a boss.
  bossX = bossY = bossAuxRealA = bossAuxRealB = Real(0);
  bossAuxFlag = 0;
  for (int k = 0; k < BossAimCount; ++k) bossAimPointX[k] = bossAimPointY[k] = Real(0);
  enemy.targetPlayer[Core] = SideFromHash(scoreSeed);
  for (Real& a : bossAimAngles) a = kPi;
  ClearBossHitFlags();
  for (int i = 0; i < 30; ++i) smokeCloud.age[i] = 0;
  for (int i = 0; i < 200; ++i) particle.state[i] = 0;
  for (int i = 0; i < SetPieceCapacity; ++i) setPieceParticle.timer[i] = 0;
  for (int row = LeftArmRow; row <= BossPartLastRow; ++row) {
    enemy.flashTimer[row] = enemy.age[row] = 0;
    enemy.lockOnTarget[row] = -1;
    enemy.alive[row] = 1;
  }
  enemy.age[Core] = enemy.alive[Core] = enemy.flashTimer[Core] = 0;
  enemy.lockOnTarget[Core] = -1;
  enemy.heading[Core] = Real(0);
  enemy.speed[Core] = Real(8.0);
  for (int row = SmallTurretRow; row <= CannonRow; ++row) {
    enemy.heading[row] = kPi;
    enemy.age[row] = enemy.flashTimer[row] = 0;
    enemy.lockOnTarget[row] = -1;
    enemy.alive[row] = 1;
  }
  enemySpawnCount += 1;
  for (int row = Core; row <= BossPartLastRow; ++row) enemy.hitPoints[row] = StartLife(row);
  for (int row = SmallTurretRow; row <= CannonRow; ++row) enemy.hitPoints[row] = StartLife(row);
  // Each small turret waits up to 169 frames (99 on Extreme) of the fight.
  for (int m = SmallTurretRow; m < SmallTurretRow + SmallTurretCount; ++m) {
    const int i = m - SmallTurretRow;
    const int h = (m % 7) * (424 + 6 * i) + 3 * m * ((525 + 7 * i) % 31) + TruncInt(cameraY) + scoreSeed % 647 +
                  playFrame % 36;
    enemy.age[m] = -(h % (170 - 70 * T.X));
    enemy.targetPlayer[m] = m % 2;
  }
  enemy.age[LargeTurretRow] = -1;
  enemy.targetPlayer[LargeTurretRow] = 0;
  enemy.age[LargeTurretRow + 1] = -96;
  enemy.targetPlayer[LargeTurretRow + 1] = 1;
  enemy.x[Core] = Real(-850);
  enemy.y[Core] = Real(200);
}

// ---- Movement ----

// A swerve of the hash: 2 pi / 256 x (h % 80 - 40).
Real Swerve(int h) { return kTwoPi / Real(256) * Real(h % 80 - 40); }

// The core steers inside a box that moves 12 pixels left per destruction point.
void Steer() {
  if (bombActive > 0) bossAttackTimers[BombSeenTimer] = 1;
  const int p = bossPhase;
  const int sf = sceneFrame;
  const int tm = topMultiplier;
  const int seed = scoreSeed;
  const Real x = CameloX();
  const Real y = CameloY();
  Real t = bossTargetHeading;
  const int a = TruncInt((kTwoPi + t) / kTwoPi * Real(256)) % 256;
  if (x > Real(732 - 12 * p) && (a <= 64 || a >= 192)) {
    t = kPi + Swerve(5 * (sf % 713 + 3 * tm) + 54 * (seed % 128));
  }
  if (x < Real(710 - 12 * p) && 64 <= a && a <= 192) t = Swerve(573 * (seed % 128) + 12 * (sf % 351) + 27 * tm);
  if (y > Real(332) && a <= 128) t = PiTimes(1.5) + Swerve(213 * (seed % 643) + 12 * (sf % 251) + 14 * tm);
  if (y < Real(290) && a >= 128) t = kHalfPi + Swerve(63 * (seed % 12) + 12 * (sf % 241) + 61 * tm);
  bossTargetHeading = t;
  Real& h = enemy.heading[Core];
  h = WrapUpThenDown(h, t);
  h = StepToward(h, t, Real(0.1));
}

// Carried in from the left, slowed to a stop, dropped, a short creep, and
// the fight begins at 9580.
void RunEntrance() {
  const int sf = sceneFrame;
  Real& y = enemy.y[Core];
  Real& speed = enemy.speed[Core];
  if (CarriedFirst < sf && sf < CarriedLast) y += Real(0.08) * Real(CarriedLast - sf);
  if (DropFirst < sf && sf < LandingFrame) {
    const int d = sf - 9457;
    y += Real(-1.2) + Real(0.0185) * Real(d * d);
  }
  if (sf == LandingFrame) {
    enemy.age[Core] = 1;
  } else {
    if (BrakeFirst <= sf && sf < BrakeEnd) speed -= Real(0.064);
    if (CreepFirst <= sf && sf < CreepEnd) speed += Real(0.104);
    if (SettleFirst <= sf && sf < SettleEnd) speed -= Real(0.07);
  }
  if (sf == FightFrame) {
    enemy.alive[Core] = 1;
    bossTargetHeading = enemy.heading[Core];
    bossCounters[ArmCounter] = 1;
  }
}

// ---- The end of a frame ----

void EndFrame() {
  bossBombX = Real(460);
  bossBombY = CameloY() - cameraY;
  setPieceTimer += 1;
  liveCount += 1;
  bossCoreLockTarget = enemy.lockOnTarget[Core];
  // The time limit: Camelo's own bomb, or with a bomb already in the air
  // the destruction without a kill (its tick 1 on the next frame).
  bool destroyed = false;
  if (setPieceTimer == TimeLimit && bossCounters[DestructionCounter] == 0) {
    if (bombActive > 0) {
      destroyed = true;
    } else {
      LaunchBossBomb();
    }
  }
  for (int& counter : bossCounters) {
    if (counter > 0) counter += 1;
  }
  if (destroyed) bossCounters[DestructionCounter] = 1;
  if (bossEndCounter != FinalExplosionEnd) return;
  for (int i = 0; i < BossEndCounterIndex; ++i) bossCounters[i] = 0;
  largeEnemyPresent = 0;
  midBossActive = 0;
  bossEndCounter = 0;
}

}  // namespace

void UpdateCamelo() {
  if (setPieceTimer == 0) StartFight();
  if (bossCounters[CorePhaseCounter] == GaugeFrame) {
    bossGaugeTimer = 1;
    bossGaugeMax = bossGauge = CameloCoreLife;
  }
  if (CameloFighting()) Steer();
  MoveByHeading(Core);
  RunEntrance();
  RunCameloSections();
  if (CameloFighting() && bossCounters[CorePhaseCounter] > 10) RunCameloCorePhase();
  DrawCamelo();
  if (bossCounters[DestructionCounter] > 0) RunCameloDestruction();
  if (bossEndCounter > 0) RunCameloFinalExplosions();
  EndFrame();
}
