// What CV-117's own files share: its rows, the names of its bossAttackTimers
// and bossCounters, its own values, its sound slots, the carrier's bullet
// and hash helpers and the steps that one file runs for another.
//
// Every position of the carrier is an offset from the origin O that the scene
// passes (the carrier's screen top-left): the point (a, b) is the screen point
// (O.x + a, O.y + b). Its rows keep screen x and y; bullets and explosions
// add cameraY (and explosions cameraX) where they store world values.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "game/core/real.h"
#include "game/enemies/enemy_steps.h"
#include "game/engine/stage_state.h"
#include "game/stages/stage5/cv117.h"
#include "game/stages/stage5/stage5_parts.h"

// ---- Rows ----
constexpr int Cv117CoreRow = BossCoreRow;  // 10: the core; in phase 4 its age times the upper cannon
constexpr int Cv117BridgeRow = 11;         // the bridge tower (phase 1); in phase 4 the lower cannon's timer
constexpr int Cv117SpareRow = 12;          // only its lock-on target is freed with the others
constexpr int Cv117RecoilRow = 0;          // x, y: the recoil offset of the phase-4 cannons
constexpr int Cv117TaxiRow = 4;            // age and x: the phase-2 taxiing aircraft
// The launched Belugas: hatch k owns rows 20 + 3k .. 22 + 3k, the waves 26 .. 98.
constexpr int HatchFirstRow = 20;
constexpr int HatchRowCount = 3;
constexpr int WaveFirstRow = 26;
constexpr int CarrierBelugaEndRow = 99;  // one past the last Beluga row
// The homing mines of phase 3 on Extreme.
constexpr int MineFirstRow = 80;
constexpr int MineCount = 10;

// bossAttackTimers elements (0 off; counted up from 1; 10000 and up close).
enum Cv117Timer : int {
  HatchTimer = 1,        // the two hatches (1 opens, 10000 closes, 40 held open)
  SideGunCoverTimer = 2,  // phase 1's side gun cover
  DeckCoverTimer = 3,     // the four deck covers
  AftPartTimer = 4,       // the aft part
  LauncherLidTimer = 5,   // the forward launcher lid
  RadarTimer = 6,         // the radar mast (phase 3 on)
  CannonSchedule = 7,     // the phase-4 cannons' schedule
  WeaponTimerA = 8,       // the three weapon timers of each phase
  WeaponTimerB = 9,
  WeaponTimerC = 10,
};

// bossCounters elements (6, bossEndCounter, is the death clock).
enum Cv117Counter : int {
  Phase0Clock = 0,
  DriveClock = 1,  // the carrier sails and the waves fly; 490 starts phase 1
  Phase1Clock = 2,
  Phase2Clock = 3,
  Phase3Clock = 4,
  Phase4Clock = 5,
};

// bossPhase values beyond the fight.
constexpr int Cv117Destroyed = 5;
constexpr int Cv117Sunk = 10;

// The drive clock value that starts phase 1, and the phase-3 clock from which
// the Belugas are no longer run.
constexpr int DriveClockPhase1 = 490;
constexpr int BelugaCallsEnd = 300;

// SoundEffectTable slots.
constexpr int Expl7Sound = 12;      // expl7.ogg: leaving phase 1
constexpr int Expl9Sound = 13;      // expl9.ogg
constexpr int Expl10Sound = 14;     // expl10.ogg
constexpr int Expl11Sound = 15;     // expl11.ogg
constexpr int Expl14Sound = 16;     // expl14.ogg: leaving phases 2 and 4
constexpr int Expl23Sound = 19;     // expl23.ogg: leaving phase 3
constexpr int Expl25Sound = 20;     // expl25.ogg
constexpr int Expl15Sound = 29;     // expl15.ogg
constexpr int FireRemainSound = 31;  // fireremain.ogg
constexpr int Expl19Sound = 32;     // expl19.ogg
constexpr int HatchLaunchSound = 53;  // missile3.ogg
constexpr int Expl13Sound = 56;     // expl13.ogg
constexpr int CatapultSound = 72;   // engine15.ogg, 72 + launch
constexpr int CannonShotSound = 77;  // shot8.ogg
constexpr int CannonRiseSound = 78;  // charge3.ogg

// ---- The carrier's own values (cleared at its start and by the reset) ----
extern Real carrierTurretAngle;   // the deck turret's direction
extern Real carrierAimAngle;      // the angle last aimed at the target side
extern Real carrierGunSpread[4];  // the battery's hashed offsets; [0] also a second aim and the fan spread
extern int carrierTurretHold;     // 1 while a turret volley runs: the turret stands
extern int launchCycleStopped[2];  // the two catapult launches, 1 once stopped

// The origin of the frame: the carrier's screen top-left.
struct CarrierOrigin {
  int x, y;
};

// The short names of CV-117's own files (each says `using namespace
// cv117_names;` inside its own unnamed namespace).
namespace cv117_names {
constexpr int Core = Cv117CoreRow;
constexpr int Bridge = Cv117BridgeRow;
inline Real R(int v) { return Real(v); }
// The screen point (a, b) of the carrier.
inline Real PX(const CarrierOrigin& o, int a) { return Real(o.x + a); }
inline Real PY(const CarrierOrigin& o, int b) { return Real(o.y + b); }
}  // namespace cv117_names

// ---- Helpers of the carrier's files ----

// The carrier's pseudo-random value 0..99: a mix of the given inputs (frame
// counters, the score seed, the top multiplier, positions) with small primes;
// a pure function of its inputs.
int CarrierHash(std::initializer_list<int32_t> inputs);
// The same as a full 32-bit mix (for offsets over wider ranges).
uint32_t CarrierMix(std::initializer_list<int32_t> inputs);
// The terms of the weapons' formulas: the difficulty flags E, N, VH, EX
// (none set is Hard) and I = bossIntensity.
struct CarrierTerms {
  int E, N, VH, EX, I;
};
CarrierTerms CarrierTermsNow();
// A screen point of the carrier's.
struct CarrierPoint {
  Real x, y;
};
// Gun g (0..3) of the four-gun battery.
CarrierPoint GunPoint(const CarrierOrigin& o, int g);

// Both sides' ship positions (whole pixels): the usual inputs of the hashes.
struct SidePositions {
  int32_t x0, y0, x1, y1;
};
SidePositions SidesNow();

// The aimed weapons: the angle from the screen point to the target side
// (firstPlayer with one side, row 10's targetPlayer with two); the flip of
// that side (two sides only); a side set from a timeline value.
Real AimFrom(Real sx, Real sy);
void FlipTarget();
void SetTargetSide(int32_t value);

// Bullets. A bullet starts at the screen point (x, sy) (its y is stored with
// cameraY added), r pixels out along its angle unless placed by the caller.
// Upward: the first free bullet from 0; downward: the first free from
// enemyBulletLimit - 1 down to lowest (1, or 0 where a weapon says so). A
// full pool drops the bullet: -1.
int FreeBulletUp();
int FreeBulletDown(int lowest);
// Fills bullet i (when i is 0 or more) at the screen point, flying at angle.
void ShootBullet(int i, Real x, Real sy, Real angle, Real speed, int type, int param);
int FireUp(Real x, Real sy, Real r, Real angle, Real speed, int type, int param);
int FireDown(Real x, Real sy, Real r, Real angle, Real speed, int type, int param, int lowest = 1);

// A timer of bossAttackTimers counted up at the end of its block: + 1 while
// above 0, and back to 0 when it reaches end.
void AdvanceWeaponTimer(int element, int end);
// The time-out of a phase: with a bomb running the phase moves on, else the
// carrier launches its own bomb.
void CarrierTimeOut();
// A drift step d: carrierShiftX and deckScrollX by d (when moveX), deckScrollY
// by + r x d and carrierShiftY by - r x d.
void DriftCarrier(Real d, Real r, bool moveX);

// A scripted explosion of the carrier at the carrier point (a, b) (reals, so
// that offsets computed as reals keep their fractions): world point with the
// camera added, paramCount 0, owned by row 10's killer unless given.
void CarrierExplosion(const CarrierOrigin& o, Real a, Real b, int kind, Real angle, Real speed, int noByproducts);
void CarrierExplosionFor(int owner, const CarrierOrigin& o, Real a, Real b, int kind, Real angle, Real speed,
                         int noByproducts);

// ---- Steps run by one file for another ----

// The launches: the hatches with their Belugas (every frame, after the
// drawing), and the waves of the drive clock with their Belugas.
void RunCarrierHatches(const CarrierOrigin& o);
void RunLaunchWaves();
// The opening 0..100 of hatch k at hatch timer t.
int HatchOpening(int t, int k);
// The Belugas of rows first .. end - 1 (called only by the carrier).
void UpdateCarrierBelugas(int first, int end);

// The deck turret: its angle follows the target side (phases 0 to 2, until
// phase-2 clock 178), and its direction frame F (0..23) of this frame.
void TurnCarrierTurret(const CarrierOrigin& o);
int TurretFrame();
// The left edge (offset from the origin) of direction frame F; its top is 130.
int TurretFrameLeft(int frame);

// The weapon blocks of phases 0 and 1 (the timers [8], [9], [10]).
void RunPhase0Weapons(const CarrierOrigin& o);
void RunPhase1Weapons(const CarrierOrigin& o);
// The blocks of phases 2, 3 and 4: timeline, drift, weapons, clock.
void RunPhase2Block(const CarrierOrigin& o);
void RunPhase3Block(const CarrierOrigin& o);
void RunPhase4Block(const CarrierOrigin& o);
// The weapons of phases 2 and 3.
void RunPhase2Weapons(const CarrierOrigin& o);
void RunPhase3Weapons(const CarrierOrigin& o);
// The phase-4 cannons (every frame, after the drawing).
void RunPhase4Cannons(const CarrierOrigin& o);

// The scripted explosions that open phases 2, 3 and 4 at their clock k, and
// the death sequence (bossPhase 5 and above).
void RunBridgeDestruction(const CarrierOrigin& o, int k);
void RunDeckDestruction(const CarrierOrigin& o, int k);
void RunHullDestruction(const CarrierOrigin& o, int k);
void RunCv117Death(const CarrierOrigin& o);

// The drawing and deck animations of the frame.
void DrawCv117(const CarrierOrigin& o);
