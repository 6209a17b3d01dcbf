// The game's translucent message and menu window, and the small number
// display.
#pragma once

#include <cstdint>

// Decimal digits of the number being drawn, units first (index 9 = 10^9).
constexpr int DigitBufferSize = 10;
extern int digitBuffer[DigitBufferSize];

// Draws the window of the kind (its body alpha and caption) from the scratch
// inputs: scratchInt0 width, scratchInt1 height, scratchInt2 x, scratchInt3 y
// (top-left, screen pixels), scratchInt4 growth in percent (0..100). It opens
// from the top-left corner and wipes its caption in as it grows. No shake.
// Leaves the blend at alpha and the filter bilinear.
void DrawUiWindow(int kind);
// Draws value (0..9,999,999,999) left-aligned from x in the small digit
// font, 7 pixels a digit, without leading zeros; adds the shake.
void DrawNumber(int x, int y, int64_t value);
