// Screen shake: three shakes started by setting their timers; the main loop
// runs the updater of every timer above 0 (never while the pause menu is
// up) and every draw helper adds the integer part of the offset.
#pragma once

#include "game/core/real.h"

extern int heavyShakeTimer;       // frames left of the heavy shake
extern int heavyShakeSlowMotion;  // above 0 while the heavy shake also slows the game
extern int randomShakeTimer;      // frames left of the random shake
extern int verticalShakeTimer;    // frames left of the vertical shake
extern Real shakeOffsetX;         // current offset in pixels
extern Real shakeOffsetY;

// Run when heavyShakeTimer > 0 or heavyShakeSlowMotion > 0.
void UpdateHeavyShake();
// Run when randomShakeTimer > 0.
void UpdateRandomShake();
// Run when verticalShakeTimer > 0.
void UpdateVerticalShake();
