// The stage-1 driver: the Stage1 mode handler, one frame of stage 1 per call.
#pragma once

void RunStage1();
