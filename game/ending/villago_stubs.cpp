// Temporary stand-ins for Villago, its blast and the laser bombers, so that
// the final sequence runs up to the moment Villago takes over. Replaced when
// the extra boss's second body lands.
#include "game/ending/villago.h"

// Replaced when Villago lands: nothing flies.
void UpdateVillago() {}
void RunVillagoBlast() {}
void UpdateLaserBombers() {}
