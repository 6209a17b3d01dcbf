// What the Weevil's two files share: the values of one instance's frame that
// the walk fixes and the turret, the drawing and the attacks read.
#pragma once

struct WeevilFrame {
  int i, slot;
  int age;         // the age at the start of the frame
  int bobA, bobB;  // the walking bob of the body parts (0 or 1; 0 standing)
  int burst;       // 1 while the turret's bursts may fire (the turret holds still)
  int phase;       // the turret cycle's phase
};

// Tracks the turret and draws the unit (the bursts' flag and phase are set here).
void DrawWeevil(WeevilFrame& f);
// Fires the turret's bursts, the Weevil's fan and the Weecat's rings, and
// draws the scenery piece that covers instance 0 in its stretch of stage 4.
void FireWeevil(const WeevilFrame& f);
