// Storage of the overlay triggers.
#include "game/engine/overlays.h"

int warningTimer = 0;
int dialogueTimer = 0;
int screenBurstTimer = 0;
int glowRequested = 0;
int glowRequestX = 0;
int glowRequestY = 0;
int glowRequestWidth = 0;
int glowRequestHeight = 0;
int whiteOverlayTimer = 0;
int whiteFlashTimer = 0;

// Sets each trigger back to the zero it starts with, so after a reset no banner, dialogue, burst,
// glow request or white overlay is left running.
void ClearOverlayTriggers() {
  warningTimer = dialogueTimer = screenBurstTimer = 0;
  glowRequested = glowRequestX = glowRequestY = glowRequestWidth = glowRequestHeight = 0;
  whiteOverlayTimer = whiteFlashTimer = 0;
}
