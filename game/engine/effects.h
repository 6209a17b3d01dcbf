// Effect tables: explosions, debris and smoke puffs (the shared particle
// table), sparks, smoke clouds, and the players' shot puffs, glow sparks, hit
// sparks and pickup trails.
#pragma once

#include "game/core/real.h"

// Explosions.
constexpr int ExplosionCapacity = 60;
struct ExplosionTable {
  int state[ExplosionCapacity];  // 0 free; 1..5 opening; 6 and up the animation
  Real x[ExplosionCapacity];     // world position of the centre
  Real y[ExplosionCapacity];
  Real angle[ExplosionCapacity];  // drift
  Real speed[ExplosionCapacity];
  int kind[ExplosionCapacity];          // 0..8
  int noByproducts[ExplosionCapacity];  // 1 = no base-point items and no counter-fire
  int owner[ExplosionCapacity];         // side credited; outside 0..1 nobody
};
extern ExplosionTable explosion;
extern int explosionsActive;

// The shared particle table: debris in 0..119 (state 10000 + age), smoke
// puffs in ranges the callers give (state 1..9999), the screen burst's
// shards in 450..499.
constexpr int ParticleCapacity = 500;
constexpr int DebrisSlotCount = 120;
// Debris looks (kindLife / 1000): 0 and 1 the explosions' smoke fragments,
// 2 and 3 the same drawn additively in blue (the final-sequence bosses
// write them), 4 a glass shard (a glow cell drawn additively; Mercurius's
// wreck writes them).
constexpr int DebrisGlassLook = 4;
constexpr int BurstShardFirst = 450;
struct ParticleTable {
  int state[ParticleCapacity];
  int kindLife[ParticleCapacity];  // debris: look x 1000 + life; puff: its kind
  Real x[ParticleCapacity];        // world x (a burst shard: distance from the centre)
  Real y[ParticleCapacity];        // world y
  Real angle[ParticleCapacity];
  Real speed[ParticleCapacity];
  Real spin[ParticleCapacity];
  Real spinSpeed[ParticleCapacity];
  Real scale[ParticleCapacity];
};
extern ParticleTable particle;
extern int debrisActive;
extern int debrisSuppressed;  // while above 0 no debris is spawned
// One flag per puff range index (the index chosen by the caller, bounded to
// 0..PuffRangeCount - 1).
constexpr int PuffRangeCount = 10;
extern int puffRangeActive[PuffRangeCount];

// Sparks: 200 entries, of which 200 - 80 x simplifiedEffects are used.
constexpr int SparkCapacity = 200;
struct SparkTable {
  int age[SparkCapacity];  // 0 free
  int life[SparkCapacity];
  Real angle[SparkCapacity];
  Real speed[SparkCapacity];
  Real x[SparkCapacity];  // world x - (int)(cameraX / 2) at the spawn
  Real y[SparkCapacity];  // world y
  Real scale[SparkCapacity];
};
extern SparkTable spark;
extern int sparksActive;

// Smoke clouds.
constexpr int SmokeCloudCapacity = 80;
struct SmokeCloudTable {
  int age[SmokeCloudCapacity];  // 0 free
  int kind[SmokeCloudCapacity];  // 0..12
  Real x[SmokeCloudCapacity];    // world (kind 3 drawn without the camera)
  Real y[SmokeCloudCapacity];
  Real angle[SmokeCloudCapacity];
  Real speed[SmokeCloudCapacity];
};
extern SmokeCloudTable smokeCloud;
extern int smokeCloudsActive;  // raised by every spawn; nothing clears it but the reset

// The players' effects.
constexpr int ShotPuffCapacity = 120;
struct ShotPuffTable {
  int state[ShotPuffCapacity];  // 0 free, 1..7 alive
  Real x[ShotPuffCapacity];     // play field
  Real y[ShotPuffCapacity];
  Real angle[ShotPuffCapacity];
  Real spin[ShotPuffCapacity];
  Real speed[ShotPuffCapacity];
  Real spinSpeed[ShotPuffCapacity];
  Real scale[ShotPuffCapacity];
};
extern ShotPuffTable shotPuff;

constexpr int GlowSparkCapacity = 120;
struct GlowSparkTable {
  int state[GlowSparkCapacity];     // 0 free, else frames alive
  int kindLife[GlowSparkCapacity];  // kind x 1000 + life; kinds 0..9 world y, 10..19 screen y
  Real angle[GlowSparkCapacity];
  Real speed[GlowSparkCapacity];
  Real x[GlowSparkCapacity];
  Real y[GlowSparkCapacity];
};
extern GlowSparkTable glowSpark;
extern int glowSparksActive;

constexpr int HitSparksPerSide = 40;
constexpr int HitSparkCapacity = 2 * HitSparksPerSide;  // entry 40 x side + n
struct HitSparkTable {
  int state[HitSparkCapacity];
  Real angle[HitSparkCapacity];
  Real x[HitSparkCapacity];
  Real y[HitSparkCapacity];
  Real speed[HitSparkCapacity];
};
extern HitSparkTable hitSpark;

constexpr int PickupTrailsPerSide = 60;
constexpr int PickupTrailCapacity = 2 * PickupTrailsPerSide;  // entry 60 x side + j
struct PickupTrailTable {
  int timer[PickupTrailCapacity];  // entry 0 of a side: the master, 0..109
  Real x[PickupTrailCapacity];
  Real y[PickupTrailCapacity];
  Real angle[PickupTrailCapacity];
  Real speed[PickupTrailCapacity];
  int colour[PickupTrailCapacity];  // written at each spark's birth
};
extern PickupTrailTable pickupTrail;

// Explosions: inputs paramX, paramY (world), paramAngle, paramSpeed,
// paramKind, paramOwner, paramNoByproducts (paramCount is not read); out
// spawnedSlot (60 when full).
void SpawnExplosion();
void UpdateExplosions();
// Inputs paramCounterIndex, currentSlot, paramCentreX, paramCentreY.
void RunBossDeathExplosions();
// Inputs scratchInt3 (age), scratchReal8, scratchReal9 (centre, screen),
// scratchInt0, scratchInt1 (start point of the falling pieces).
void DrawBossBurst();

// Debris and sparks for the explosion in spawnedSlot; foundIndex = the slot used.
void SpawnDebris(int size, int second);
void SpawnSpark(int size, int second);
// Move, draw and free; return the live count.
int UpdateDebris();
int UpdateSparks();

// Smoke clouds in start .. start + count - 1: inputs paramX, paramY,
// paramKind, paramAngle, paramSpeed; spawnedSlot = the entry (start + count
// when none was free).
void SpawnSmokeCloud(int start, int count);
void UpdateSmokeClouds(int start, int count);
// Smoke puffs in particles start .. start + count - 1 under range index:
// inputs paramOwner (x), paramIntY (y), paramAngle, paramSpeed, paramScale,
// paramKind.
void SpawnSmokePuff(int start, int count, int index);
// Returns the live puffs of the range; clears puffRangeActive[index] at 0.
int UpdateSmokePuffs(int start, int count, int index);

// The players' effects (side in currentPlayer where one is needed).
void SpawnShotPuff();  // paramOwner, paramIntY, paramSpeed, paramScale, scratchInt10
void UpdateShotPuffs();
void SpawnGlowSpark();  // paramX, paramY (screen), paramAngle, paramKind
void UpdateGlowSparks();
void SpawnHitSpark(int variant);  // variant 0 or 1
void UpdateHitSparks();
void DrawPickupFlash();
void DrawLockOnSights();  // option in currentSlot, target in scratchInt5

// Zeroes the explosions, particles, sparks, smoke clouds, shot puffs, glow
// sparks, their flags and debrisSuppressed (the object reset).
void ClearEffectTables();
// Zeroes the HitSparkTable (the run reset).
void ClearHitSparkTable();
