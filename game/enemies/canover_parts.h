// What the Canover's two files share: its fire control, run by the craft's
// frame before drawing (window and gun) and after drawing (bullets).
#pragma once

// The fire window of one frame.
struct CanoverWindow {
  int open;   // 1 while the gun and the emitters may fire
  int phase;  // the phase of the 210-frame cycle
};

// The fire window of this frame, the two-player target switch and the gun's
// turn toward the aimed side while the window is shut (both lives and the fall).
CanoverWindow RunCanoverFireControl(int slot);
// The bullet families of the life the craft is in (none while it falls).
void FireCanoverFamilies(int slot, const CanoverWindow& window);
