// What the files of stage 5 share beyond the engine's stage state.
#pragma once

#include "game/core/real.h"

// ---- The carrier view ----
// The scene owns these values and moves them along its boss timeline; the
// carrier boss and the deck aircraft read them, and the carrier moves itself
// by adding to them. The deck backdrop is drawn at (-deckScrollX,
// deckScrollY); the scene turns carrierShiftX/Y into the screen origin it
// passes to UpdateCV117; deckDriftX/Y are the wander accumulated so far and
// deckDriftHeading/Target its heading and aim (radians). Stored, cleared and
// hashed with the carrier's state (cv117.cpp).
extern Real deckScrollX;
extern Real deckScrollY;
extern Real carrierShiftX;
extern Real carrierShiftY;
extern Real deckDriftX;
extern Real deckDriftY;
extern Real deckDriftHeading;
extern Real deckDriftTarget;
// The carrier's two animation accumulators: the radar dish's turn (A) and the
// deck conveyor (B). The scene zeroes both when the WARNING starts.
extern int carrierAnimCounterA;
extern int carrierAnimCounterB;
