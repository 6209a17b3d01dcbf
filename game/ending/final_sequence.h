// The final sequence after stage 5: the FinalSequence mode handler.
#pragma once

void RunFinalSequence();
