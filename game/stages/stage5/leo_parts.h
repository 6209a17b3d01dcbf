// What leo's own files share: its rows, its values beside the EnemyTable,
// its image and sound slots, and the steps that one file runs for another.
//
// leo's clock t is row 2's age (20000 from its destruction); the unit launch
// clock L is bossAttackTimers element 0 (0 not launched, 1 on the launch
// frame, then + 1 a frame). A unit u lives in row 90 + u while its age is 1
// or more (10000 and up: dying; its alive field stays 0); row 95 + u holds
// its destination (x, y world), tilt target (heading) and path length
// (speed). Its lock-marker timer is entry u of the set-piece effect table's
// timers; the laser sparks use all 120 set-piece particles (screen
// coordinates).
#pragma once

#include "game/core/real.h"
#include "game/engine/stage_state.h"
#include "game/stages/stage5/leo.h"

constexpr int LeoRow = 2;
constexpr int LeoUnitFirstRow = 90;
constexpr int LeoUnitCount = 5;
constexpr int LeoDestinationOffset = 5;  // row 95 + u: unit u's destination
constexpr int LeoLaunchTimer = 0;        // bossAttackTimers element: L
constexpr int LeoDying = DyingAge;       // leo's clock from its destruction
constexpr int LeoUnitDying = SecondLifeAge;
constexpr int LeoUnitCycleAge = 65;      // a unit's first cycling age
constexpr int LeoCycleLength = 132;

// Image slots: StageSpriteImages for the body, StageTextureImages else.
constexpr int LeoBodySprite = 193;       // leo.png: body, rotor hub, tail rotor
constexpr int LeoBodyFlashSprite = 194;  // leo_.png
constexpr int LeoPartsTexture = 45;      // leo_tex2.png: gun pods, units, launch flame
constexpr int LeoPartsFlashTexture = 65;  // leo_tex2_.png
constexpr int LeoRotorTexture = 43;      // rotor_tex3.png
constexpr int LeoRotorFlashTexture = 44;  // rotor_tex4.png
constexpr int LeoLightTexture = 40;      // st5_light.png
constexpr int LeoMarkTexture = 46;       // leo_tex3.png: glow, muzzle flash, sparks, markers
constexpr int LeoBeamTexture = 70;       // Alpha_laser.png
constexpr int LeoBeamCoreTexture = 71;   // Alpha_laser2.png
// SoundEffectTable slots.
constexpr int LeoRotorSound = 38;    // rotor2.ogg, looped
constexpr int LeoDownSound = 11;     // expl6.ogg: leo or a unit destroyed
constexpr int LeoBlastSound = 15;    // expl11.ogg
constexpr int LeoBreakSound = 16;    // expl14.ogg
constexpr int LeoLaunchSound = 67;   // cursol7.ogg
constexpr int LeoReleaseSound = 68;  // machine4.ogg
constexpr int LeoBurstSound = 26;    // shot2.ogg
constexpr int LeoLaserSound = 86;    // a_laser.ogg

// ---- leo's values (cleared by the object reset; see leo.cpp) ----

extern Real leoGunAngle[2];  // barrel angle of each gun pod
extern Real leoGunAim[2];    // direction of each pod's current burst
extern int leoGunSpin;       // spin accumulator of the barrels
extern Real leoLaunchVelocityY;  // leo's vertical velocity on the launch frame
extern Real leoUnitTilt[LeoUnitCount];  // 0 faces left; the laser points along tilt + pi
extern int leoFormation;      // the current cycle's formation 0..9, -1 none
extern int leoLastFormation;  // the previous cycle's
extern int leoUnitLaserOn[LeoUnitCount];  // the unit's laser runs while above 0
// The cycle state each unit hands to its laser every frame.
struct LeoLaserRecordTable {
  int phase[LeoUnitCount];         // 0..131
  int laserCounter[LeoUnitCount];  // 1.. while firing, else 0
  int cycleLength[LeoUnitCount];   // 132
  int fadeFrames[LeoUnitCount];    // K: the window ends at 132 - K
  int x[LeoUnitCount];             // the drawn position (screen x, world y)
  int y[LeoUnitCount];
};
extern LeoLaserRecordTable leoLaserRecord;
extern int leoLaserStartCount;  // units whose laser started this cycle
extern Real leoUnitAimX[LeoUnitCount];  // the ship's screen point at the unit's aim
extern Real leoUnitAimY[LeoUnitCount];

// ---- Shared small helpers ----

inline int LeoUnitRow(int u) { return LeoUnitFirstRow + u; }
inline int LeoDestinationRow(int u) { return LeoUnitFirstRow + LeoDestinationOffset + u; }
inline int& LeoMarkerTimer(int u) { return setPieceEffect.timer[u]; }
// The laser's fade frames K and window start W of the difficulty.
int LeoLaserFadeFrames();
int LeoLaserWindowStart();
// The first free enemy bullet from index start below enemyBulletLimit, or -1.
int FindFreeLeoBullet(int start);

// ---- Steps run by one file for another ----

// Step 11 of leo's frame: the launch, the drop of the carried units, and the
// units that fly behind leo.
void RunLeoUnitLaunch(int t);
// The units of the group (0: units 0 and 1; 1: units 2 to 4).
void UpdateLeoUnits(int group);
// The first pair of navigation lights (before the gun pods turn).
void DrawLeoUnderLights();
// The gun pods, body, rotors and the second pair of lights.
void DrawLeoBody(int t);
// The gun pods' spin and aim of the frame.
void AimLeoGunPods(int t);
// The pods' fire mode: 2 once every unit is gone, 1 in the pods' window, else 0.
int LeoGunFireMode(int t);
// The gun-pod bursts and the launcher volleys of the frame.
void FireLeoGunPods(int t, int mode);
void FireLeoLaunchers(int t, int mode);
