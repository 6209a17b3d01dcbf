// Deaths, respawn, continue and pause: where play hands over to the front end.
#pragma once

// Shoots down the ship of the side in currentPlayer (callers test
// invulnerability and the auto-bomb first).
void ShootDownPlayer();

// Death timelines, respawns, the hand-over to the continue countdown and the
// pause request. Last in every play frame; may change gameMode.
void UpdateDeathsAndPause();
