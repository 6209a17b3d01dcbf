// What Camelo's own files share: its rows, the names of its bossCounters,
// bossAttackTimers and gun angles, its image and sound slots, and the steps
// that one file runs for another.
#pragma once

#include "game/core/real.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/stage_state.h"
#include "game/stages/stage3/camelo.h"
#include "kit/kit.h"

// ---- Rows ----
constexpr int CameloCoreRow = BossCoreRow;
constexpr int LeftArmRow = 11;
constexpr int RightArmRow = 12;
constexpr int RearDeckRow = 13;
constexpr int LowerDeckRow = 14;
constexpr int FrontDeckRow = 15;
constexpr int CentreDeckRow = 16;
constexpr int TowerRow = 17;
constexpr int SidePodRow = 18;  // + side: pod 0 in the lower deck, pod 1 in the front deck
constexpr int SmallTurretRow = 70;
constexpr int SmallTurretCount = 10;
constexpr int LargeTurretRow = 80;
constexpr int CannonRow = 82;
constexpr int CarrierFirstRow = 95;  // the Marlins that bring Camelo in
constexpr int CarrierLastRow = 98;

// A piece is intact while its age is below this; its kill or wreck sets it.
constexpr int CameloWreckAge = 80000;
// The core's life (the gauge) and the lock-on size of the sections, the core
// and the pods.
constexpr int CameloCoreLife = 22000;
constexpr int CameloLockSize = 290;

// bossCounters elements (bossEndCounter, element 6, is the final explosion).
enum CameloCounter : int {
  CorePhaseCounter = 1,    // 1 on the frame the tower falls
  ArmCounter = 2,          // 1 when the fight begins
  DestructionCounter = 5,  // 1 when the core dies (the destruction tick)
};
// bossAttackTimers elements.
enum CameloTimer : int {
  CannonCycleTimer = 0,
  PodCycleTimer = 1,   // + side
  BombSeenTimer = 10,  // 1 once a bomb was seen during the fight
};
// bossAimAngles elements.
enum CameloAngle : int {
  CannonAngle = 0,
  PodGunAngle = 1,  // + side
};

// StageSpriteImages slots (each pre-drawn flash twin in the next slot) and
// StageTextureImages slots (the twin 36 slots on).
constexpr int CameloSprite = 112;   // camelo.png
constexpr int Camelo2Sprite = 114;  // camelo2.png
constexpr int Camelo3Sprite = 116;  // camelo3.png
constexpr int Camelo4Sprite = 118;  // camelo4.png
constexpr int CameloShadowSprite = 120;  // camelo_shadow.png
constexpr int Camelo5Sprite = 121;  // camelo5.png
constexpr int Camelo6Sprite = 138;  // camelo6.png
constexpr int Camelo7Sprite = 140;  // camelo7.png
constexpr int MarlinSprite = 101;   // Marlin.png
constexpr int CameloTexture = 32;   // camelo_tex.png
constexpr int CameloTextureTwin = 68;  // camelo_tex2.png

// SoundEffectTable slots.
constexpr int SeriesSound = 9;      // expl4.ogg
constexpr int ArmDownSound = 10;    // expl5.ogg, also a pod
constexpr int DeckDownSound = 11;   // expl6.ogg, also a large turret
constexpr int TurretDownSound = 13;  // expl9.ogg
constexpr int BurningSound = 15;    // expl11.ogg
constexpr int HeavyDownSound = 16;  // expl14.ogg
constexpr int FinalBlastSound = 20;  // expl25.ogg

// ---- The vehicle ----

inline Real CameloX() { return enemy.x[CameloCoreRow]; }
inline Real CameloY() { return enemy.y[CameloCoreRow]; }
// The fight runs (the core's row is active): from stage frame 9580 until
// the destruction starts.
inline bool CameloFighting() { return enemy.alive[CameloCoreRow] > 0; }
// Landed on the ground (from stage frame 9480).
inline bool CameloLanded() { return enemy.age[CameloCoreRow] > 0; }
inline bool CameloIntact(int row) { return enemy.age[row] < CameloWreckAge; }
inline bool CameloGone(int row) { return enemy.alive[row] == 0; }

// The vibration of a section once landed, each 0 or 1: the even sections
// on playFrame, the odd ones two frames later.
struct Vibration {
  int vx, vy;
};
inline Vibration CameloVibration(bool odd) {
  if (!CameloLanded()) return {0, 0};
  const int k = (playFrame + (odd ? 2 : 0)) % 6;
  return {k / 4, k / 3};
}

// The image of a piece that flashes with the row: its pre-drawn flash twin
// while the row's flash is odd and those images are used.
KitImageHandle CameloSpriteImage(int slot, int row);
KitImageHandle CameloTextureImage(int row);
// A piece at the play-field x and world y (both truncated, cameraY taken
// off), flashing with the row.
void DrawCameloPiece(int slot, int row, Real x, Real y, int x0, int y0, int x1, int y1);

// One bullet (param 0) r pixels along its angle from the point, into the
// first free entry below the limit; none free: skipped.
void FireCameloBullet(int type, Real x, Real y, Real r, Real angle, Real speed);
// The bullet cancel of a kill over the screen box with its start count;
// returns the destruction multiplier count.
int CancelCameloBullets(int start, Real x0, Real y0, Real x1, Real y1);

// The kill of a section, turret or pod by a hit: the full-lock bonus, the
// wreck age, the lock-on target released, the sound, the killer stored, the
// destruction points, the bullet cancel over the screen box from its start
// count, the score (the popup at play-field x, world y) and the piece's kill
// explosions.
struct CameloKill {
  int sound;
  int points;
  int base;
  int cancelStart;
  Real cancel[4];
  Real popupX, popupY;
};
void KillCameloPiece(int row, const CameloKill& k);
// A wreck: age 80000, hit points 0, the lock-on target released, no flash,
// no score and no points; its destruction series runs as after a kill.
void WreckCameloRow(int row);
// Every intact row of 11 to 19 and 70 to 82.
void WreckIntactCameloRows();
// Each carrier (rows 95 to 98) still flying is shot down.
void ShootDownCarriers();

// ---- The steps of one frame, by file ----

// Sections, the arms' and the tower's volleys (camelo_sections.cpp).
void RunCameloSections();
// The core phase after the tower's fall: lock-on, hits, kill, volleys.
void RunCameloCorePhase();
// The volleys (camelo_attacks.cpp): an arm's fan after its processing, the
// tower's after its own, the cannon's aim and volley at its place in the
// drawing, the core's once it is bared.
void FireCameloArm(int row);
void FireCameloTower();
void RunCameloCannon();
void FireCameloCore();
// The drawing pass, which also runs the turrets, the pods and the cannon
// (camelo_draw.cpp).
void DrawCamelo();
// The turrets of rows first .. first + count - 1 (camelo_turrets.cpp).
void UpdateCameloTurrets(int first, int count);
// One side pod, 0 or 1 (camelo_pods.cpp).
void UpdateCameloSidePod(int side);
// Explosions of kills, series, the destruction sequence and the final
// explosions (camelo_death.cpp).
void SpawnCameloKillExplosions(int row);
void RunCameloSeries(int row);
void RunCameloDestruction();
void RunCameloFinalExplosions();
