// Entry of the game. The exit status is GameMain's result: -1 (255) when the
// kit does not start, else 0.
#include "game/shell/main_loop.h"

int main() { return GameMain(); }
