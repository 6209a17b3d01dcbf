// Storage of the effect tables.
#include "game/engine/clear_table.h"
#include "game/engine/effects.h"

// Every table and counter here has static storage, so every entry starts zeroed, which the tables
// treat as free, before any reset runs.
ExplosionTable explosion;
int explosionsActive = 0;
ParticleTable particle;
int debrisActive = 0;
int debrisSuppressed = 0;
int puffRangeActive[PuffRangeCount];
SparkTable spark;
int sparksActive = 0;
SmokeCloudTable smokeCloud;
int smokeCloudsActive = 0;
ShotPuffTable shotPuff;
GlowSparkTable glowSpark;
int glowSparksActive = 0;
HitSparkTable hitSpark;
PickupTrailTable pickupTrail;

// Resets the object-level effect tables together with their live counters, debrisSuppressed and
// every puff-range flag. hitSpark and pickupTrail are left as they are; ClearHitSparkTable clears
// hitSpark separately.
void ClearEffectTables() {
  ClearTable(explosion);
  ClearTable(particle);
  ClearTable(spark);
  ClearTable(smokeCloud);
  ClearTable(shotPuff);
  ClearTable(glowSpark);
  explosionsActive = debrisActive = debrisSuppressed = sparksActive = 0;
  smokeCloudsActive = glowSparksActive = 0;
  for (int& flag : puffRangeActive) flag = 0;
}

void ClearHitSparkTable() { ClearTable(hitSpark); }
