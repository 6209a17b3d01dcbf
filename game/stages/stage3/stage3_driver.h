// The stage-3 driver: the Stage3 mode handler, one frame of stage 3 per call.
#pragma once

void RunStage3();
