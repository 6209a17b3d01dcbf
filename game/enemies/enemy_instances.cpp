// Storage of the enemy types' per-instance state and the splash tables.
#include "game/enemies/enemies.h"

// Each array is sized by the counts in enemies.h and starts zeroed, so any instance index below
// its count is in range before the first spawn.
Real itemCarrierGunAngle[ItemCarrierCount] = {};
int sparrowRoute[SparrowCount] = {};
int sparrowTier[SparrowCount] = {};
int sparrowTurnTarget[SparrowCount] = {};
int sparrowFireInterval[SparrowCount] = {};
int sparrowAimHeading[SparrowCount] = {};
int roadRunnerRouteTimer[RoadRunnerCount] = {};
int roadRunnerFireCounter[RoadRunnerCount] = {};
int archelonSplash[ArchelonCount][ArchelonSplashCount] = {};
Real seaDriftAngle = 0;
Real lratMainGunAngle[LratCount] = {};
int roeSplash[RoeSplashRows][RoeSplashesPerRow] = {};
Real leviaSpeed = 0;
PlatonInstanceTable platonInstance = {};
SharkInstanceTable sharkInstance = {};
LobsterInstanceTable lobsterInstance = {};
GroundWreckTable groundWreck = {};
Real braeFanAim[BraeCount][2] = {};
Real braeStreamAim[BraeCount][2] = {};
int scorpionTreadCounter = 0;
Real scorpionGunAim[2] = {};
Real alligatorGunAngle[AlligatorCount] = {};
Real alligatorTilt[AlligatorCount] = {};
Real marlinGunAngle[MarlinCount] = {};
int basiliskTreadCounter[BasiliskCount] = {};
int basiliskSecondLife[BasiliskCount] = {};
Real basiliskSpreadAngle[2] = {};
int grizzlyRotorCounter[GrizzlyCount] = {};
int grizzlyHoldFire[GrizzlyCount] = {};
Real grizzlyFanAngle[GrizzlyCount] = {};
Real grizzlyGunAngle[GrizzlyCount] = {};
// These are shared by Goat, Canover, Hawk and Weevil by instanceIndex. The Canover uses entry 0 of
// both for its life clock and its gun direction.
int secondLifeTimer[SharedInstanceCount] = {};
Real instanceAimAngle[SharedInstanceCount] = {};
int goatTreadCounter[GoatCount] = {};
Real goatAimAngle[GoatCount] = {};
Real canoverGunAim = 0;
Real canoverAimPointX = 0;
Real canoverAimPointY = 0;
Real canoverPodAim[CanoverPodCount] = {};
Real hawkAimAngle[HawkCount] = {};
int weevilFormTimer[WeevilCount] = {};
int weevilWalkCounter[WeevilCount] = {};
Real weevilTurretAngle[WeevilCount] = {};
Real weevilBarrelAim[WeevilCount][2] = {};
int breamSecondLifeTimer[BreamCount] = {};
Real breamAimAngle[BreamCount] = {};
int gargoyleSecondLife[GargoyleCount] = {};
Real gargoyleAimAngle[GargoyleCount][2] = {};

// Sets back to 0 every table above except groundWreck, which ClearGroundWreckTable empties on its
// own. Counters that the header gives a spawn value of 100000 are also left at 0 here until a
// spawn writes them.
void ClearEnemyInstanceTables() {
  for (Real& a : itemCarrierGunAngle) a = 0;
  for (int n = 0; n < SparrowCount; ++n) {
    // The chained assignment zeroes four arrays at once; sparrowAimHeading is cleared on the next
    // line.
    sparrowRoute[n] = sparrowTier[n] = sparrowTurnTarget[n] = sparrowFireInterval[n] = 0;
    sparrowAimHeading[n] = 0;
  }
  for (int n = 0; n < RoadRunnerCount; ++n) roadRunnerRouteTimer[n] = roadRunnerFireCounter[n] = 0;
  for (auto& row : archelonSplash) {
    for (int& step : row) step = 0;
  }
  seaDriftAngle = 0;
  for (Real& a : lratMainGunAngle) a = 0;
  for (auto& row : roeSplash) {
    for (int& timer : row) timer = 0;
  }
  leviaSpeed = 0;
  // Value-initialising the struct zeroes all its arrays, secondLifeFrames included, so each
  // instance starts in its first life.
  platonInstance = PlatonInstanceTable{};
  sharkInstance = SharkInstanceTable{};
  lobsterInstance = LobsterInstanceTable{};
  for (int n = 0; n < BraeCount; ++n) {
    for (int g = 0; g < 2; ++g) braeFanAim[n][g] = braeStreamAim[n][g] = 0;
  }
  scorpionTreadCounter = 0;
  scorpionGunAim[0] = scorpionGunAim[1] = 0;
  for (int n = 0; n < AlligatorCount; ++n) alligatorGunAngle[n] = alligatorTilt[n] = 0;
  for (Real& a : marlinGunAngle) a = 0;
  for (int n = 0; n < BasiliskCount; ++n) basiliskTreadCounter[n] = basiliskSecondLife[n] = 0;
  basiliskSpreadAngle[0] = basiliskSpreadAngle[1] = 0;
  for (int n = 0; n < GrizzlyCount; ++n) {
    grizzlyRotorCounter[n] = grizzlyHoldFire[n] = 0;
    grizzlyFanAngle[n] = grizzlyGunAngle[n] = 0;
  }
  // The types of stages 4 and 5.
  for (int n = 0; n < SharedInstanceCount; ++n) {
    // A reset stage starts with every shared instance in its first life. This matters for any
    // reader that checks the timer before the type has spawned.
    secondLifeTimer[n] = 0;
    instanceAimAngle[n] = 0;
  }
  for (int n = 0; n < GoatCount; ++n) {
    goatTreadCounter[n] = 0;
    goatAimAngle[n] = 0;
  }
  // The Canover's burst aim, Extreme aim point and six pod aims go back to 0 radians and screen
  // origin.
  canoverGunAim = canoverAimPointX = canoverAimPointY = 0;
  for (Real& a : canoverPodAim) a = 0;
  for (Real& a : hawkAimAngle) a = 0;
  for (int n = 0; n < WeevilCount; ++n) {
    weevilFormTimer[n] = weevilWalkCounter[n] = 0;
    weevilTurretAngle[n] = weevilBarrelAim[n][0] = weevilBarrelAim[n][1] = 0;
  }
  for (int n = 0; n < BreamCount; ++n) {
    breamSecondLifeTimer[n] = 0;
    breamAimAngle[n] = 0;
  }
  for (int n = 0; n < GargoyleCount; ++n) {
    gargoyleSecondLife[n] = 0;
    gargoyleAimAngle[n][0] = gargoyleAimAngle[n][1] = 0;
  }
}

// Assigning a value-initialised table sets every age to 0, and 0 marks an entry free. All 14
// entries, the craters and both large wrecks, become available again.
void ClearGroundWreckTable() { groundWreck = GroundWreckTable{}; }

SmallEnemyTable smallEnemy = {};
Real smallEnemyViewX = 0;
Real smallEnemyViewY = 0;

// After this every row's drawGroup is 0, so until a spawn writes it, each row counts as group 0.
// The view origin goes back to 0, 0.
void ClearSmallEnemyTable() {
  smallEnemy = SmallEnemyTable{};
  smallEnemyViewX = smallEnemyViewY = 0;
}
