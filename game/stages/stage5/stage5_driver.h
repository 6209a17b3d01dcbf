// The stage-5 driver: the Stage5 mode handler, one frame of stage 5 per call.
#pragma once

void RunStage5();
