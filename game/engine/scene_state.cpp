// Storage of the stage-level scene state.
#include "game/engine/clear_table.h"
#include "game/engine/scene_state.h"

// Defines the stage-level scene globals declared in scene_state.h. ClearSceneState zeroes the
// camera, layer offsets, shot sums, scene flags and both set-piece tables for the object reset,
// and leaves dynamicRank alone.
Real scrollX;
Real scrollY;
Real cameraX;
Real cameraY;
Real sceneryX;
Real sceneryY;
Real secondLayerX;
Real secondLayerY;
Real thirdLayerX;
Real thirdLayerY;
int sceneSubFrame = 0;
int normalShotsAlive = 0;
int lockShotsAlive = 0;
int dynamicRank = 0;
int stageEventFlag = 0;
int sceneStopped = 0;
int largeEnemyPresent = 0;
int tutorialFreezeTimer = 0;
int tutorialFreezeLength = 0;
SetPieceParticleTable setPieceParticle;
SetPieceEffectTable setPieceEffect;

void ClearSceneState() {
  scrollX = scrollY = cameraX = cameraY = sceneryX = sceneryY = 0;
  secondLayerX = secondLayerY = thirdLayerX = thirdLayerY = 0;
  // scoreSeed is declared in play_values.h but is zeroed here with the shot sums.
  sceneSubFrame = scoreSeed = normalShotsAlive = lockShotsAlive = 0;
  stageEventFlag = sceneStopped = largeEnemyPresent = 0;
  tutorialFreezeTimer = tutorialFreezeLength = 0;
  ClearTable(setPieceParticle);
  ClearTable(setPieceEffect);
}
