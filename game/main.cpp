// Entry of the game: starts the kit and runs the frame loop until it ends.
#include "kit/kit.h"

int main() {
  KitSetWindowCaption("Skarnel");
  KitSetWindowed(1);
  if (KitStart() == -1) return 255;
  KitSetScreenMode(640, 480, 32, 60);
  KitSetRunWhileInactive(0);
  while (KitPumpMessages() == 0) {
    KitSetDrawTarget(KitBackBuffer);
    KitClearDrawTarget(nullptr);
    KitFlipScreen();
    if (KitIsKeyDown(KitKeyEscape) > 0) KitEnd();
  }
  return 0;
}
