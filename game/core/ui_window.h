// The game's translucent message and menu window, and the small number
// display.
#pragma once

#include <cstdint>

// Decimal digits of the number being drawn, units first (index 9 = 10^9).
constexpr int DigitBufferSize = 10;
extern int digitBuffer[DigitBufferSize];

// Draws the window of the kind (its body alpha and caption) with its top-left
// at (x, y), width x height screen pixels, grown to `growth` percent (at most
// 100; the caller animates it for opening and closing). It opens from the
// top-left corner and wipes its caption in as it grows. The box stays in the
// window's input cells of the engine scratch (scratchInt0 width, scratchInt1
// height, scratchInt2 x, scratchInt3 y, scratchInt4 growth). No shake.
// Leaves the blend at alpha and the filter bilinear.
void DrawUiWindow(int kind, int x, int y, int width, int height, int growth);
// The growth of a window k frames short of fully open (or k frames into its
// closing) over n frames: 100 - (k^2 x 85 / n) / n, below 0 once closed.
int OpeningGrowth(int k, int n);
// Draws value (0..9,999,999,999) left-aligned from x in the small digit
// font, 7 pixels a digit, without leading zeros; adds the shake.
void DrawNumber(int x, int y, int64_t value);
