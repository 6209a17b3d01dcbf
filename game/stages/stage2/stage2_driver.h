// The stage-2 driver: the Stage2 mode handler, one frame of stage 2 per call.
#pragma once

void RunStage2();
