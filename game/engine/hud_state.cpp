/*
 * Holds the single definition of bossGaugeOpacity declared in hud.h.
 */
#include "game/engine/hud.h"

Real bossGaugeOpacity;
