// Temporary stand-ins for the stage-1 routines that are not written yet.
#include "game/stages/stage1/stage1_driver.h"

