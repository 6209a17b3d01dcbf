// Storage of the final sequence's own variables and tables, with their clear
// (part of the object reset) and their digest.
#include "game/core/state_digest.h"
#include "game/ending/ending.h"
#include "game/ending/ending_parts.h"
#include "game/ending/mercurius.h"
#include "game/ending/villago.h"

int reynardActive = 0;
int mercuriusMissilesActive = 0;
int villagoActive = 0;
int laserBombersActive = 0;
int epilogueLine = 0;
int epilogueLineTimer = 0;
int epilogueCloseTimer = 0;
int endFadeCounter = 0;

void ClearEndingState() {
  reynardActive = mercuriusMissilesActive = villagoActive = laserBombersActive = 0;
  epilogueLine = epilogueLineTimer = epilogueCloseTimer = endFadeCounter = 0;
  ClearMercuriusState();  // the hover
  ClearVillagoState();
}

void HashEndingState(StateDigest& d) {
  d.Add(reynardActive, mercuriusMissilesActive, villagoActive, laserBombersActive);
  d.Add(epilogueLine, epilogueLineTimer, epilogueCloseTimer, endFadeCounter);
  HashMercuriusState(d);
  HashVillagoState(d);
}
