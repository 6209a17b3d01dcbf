// Storage of the tables of the final sequence and the extra boss, with their
// clear and their digest.
#include "game/core/state_digest.h"
#include "game/ending/ending.h"
#include "game/ending/villago.h"

int mercuriusMissilesActive = 0;
int villagoActive = 0;
int laserBombersActive = 0;

void ClearEndingState() {
  mercuriusMissilesActive = villagoActive = laserBombersActive = 0;
  ClearVillagoState();
}

void HashEndingState(StateDigest& d) {
  d.Add(mercuriusMissilesActive, villagoActive, laserBombersActive);
  HashVillagoState(d);
}
