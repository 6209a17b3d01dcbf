#include "game/engine/hud.h"

Real bossGaugeSlide;
Real bossGaugeOpacity;
