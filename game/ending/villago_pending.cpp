// Temporary stand-ins for Villago's weapons, bits, blast and laser bombers,
// so that the body, its flight, hits, phases and death run on their own.
// Replaced when the weapons land.
#include "game/ending/villago.h"
#include "game/ending/villago_parts.h"

void RunPhase0Attacks() {}
void RunPhase1Attacks() {}
void RunPhase2Attack() {}
void RunBlastCharge() {}
void RunVillagoBlast() {}
void UpdateVillagoBits() { villagoBitsActive = 0; }
void DrawVillagoBits(int) {}
void UpdateLaserBombers() { laserBombersActive = 0; }
