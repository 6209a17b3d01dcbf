// What the Bream's files share.
#pragma once

// The Bream's six bullet patterns of this frame: the pincers, the Extreme
// second pincer, the wide double fan and the ring on the first life's
// 120-frame cycle, and the rings, aimed fans and flanking bullets of the
// second life on its timer. Run after drawing, before the age is raised.
void FireBreamAttacks(int slot);
