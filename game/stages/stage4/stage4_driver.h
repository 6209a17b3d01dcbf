// The stage-4 driver: the Stage4 mode handler, one frame of stage 4 per call.
#pragma once

void RunStage4();
