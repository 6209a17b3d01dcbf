// The regular enemy types shared by several stages: their update-and-draw
// routines, the rows they own and their per-instance state, and the splash
// drawers of the set pieces.
//
// Each routine takes no arguments, is called once a frame by the stage
// driver while its active flag (game/engine/enemy_types.h) is above 0, runs
// its live rows of the EnemyTable and lowers its flag after a call that
// found no row alive.
#pragma once

#include "game/core/real.h"

// ---- Item carrier: rows 0 and 1 ----
constexpr int ItemCarrierFirstRow = 0;
constexpr int ItemCarrierCount = 2;
// Direction of both guns of each row, kept within pi/2 .. 3 pi/2.
extern Real itemCarrierGunAngle[ItemCarrierCount];
void UpdateItemCarrier();

// ---- Sparrow (alive 1 or 2) and RoadRunner (alive 3): rows 20 to 39 ----
constexpr int SmallCraftFirstRow = 20;
constexpr int SparrowCount = 20;
constexpr int SparrowKind = 1;      // alive values of the Sparrow rows: 1 and 2
constexpr int SparrowKindAlt = 2;
constexpr int RoadRunnerKind = 3;
// Written by the schedules with the row (instance n = row - 20).
extern int sparrowRoute[SparrowCount];         // 0..6
extern int sparrowTier[SparrowCount];          // 0 Sparrow, 1 Spitray
extern int sparrowTurnTarget[SparrowCount];    // heading turned to after the aim phase; route 1: fire phase
extern int sparrowFireInterval[SparrowCount];  // frames between shots
// The heading shown by the sprite and aimed with (256ths of a turn).
extern int sparrowAimHeading[SparrowCount];
void UpdateSparrow();

constexpr int RoadRunnerCount = 20;
extern int roadRunnerRouteTimer[RoadRunnerCount];   // the route's own timeline
extern int roadRunnerFireCounter[RoadRunnerCount];  // + 1 a frame; phase of the fire test
void UpdateRoadRunner();

// ---- Archelon: rows 40 to 49 ----
constexpr int ArchelonFirstRow = 40;
constexpr int ArchelonCount = 10;
constexpr int ArchelonSplashCount = 6;
// Six splash steps per instance: 0 free, 1..53 running (started at 40).
extern int archelonSplash[ArchelonCount][ArchelonSplashCount];
// The slant of the stage-4 sea (radians): the boats run and their splashes
// drift along it.
constexpr Real SeaLine = Real(0.823);
// The sea-drift angle of the stage-4 scene (radians), kept by that scene; the
// stage-4 boats drift with it.
extern Real seaDriftAngle;
void UpdateArchelon();        // stage 1: world x and y
void UpdateArchelonStage4();  // stage 4: screen x, called by the stage-4 scene
// Draws and advances the splashes of the instance in instanceIndex for the
// row in currentSlot.
void DrawArchelonSplashes();

// ---- Lrat: rows 5 and 6 ----
constexpr int LratFirstRow = 5;
constexpr int LratCount = 2;
extern Real lratMainGunAngle[LratCount];
void UpdateLrat();

// ---- Platon: rows 7 and 8 ----
constexpr int PlatonFirstRow = 7;
constexpr int PlatonCount = 2;
struct PlatonInstanceTable {
  // Turret 0 (at (11, -63) from the body's point) and turret 1 (at (128, 38)),
  // radians; pi on the spawn frame.
  Real turretAngle[PlatonCount][2];
  // 0 in the first life; 1 in the frame of the first destruction, then + 1 a
  // frame; the tutorial text reads instance 0.
  int secondLifeFrames[PlatonCount];
};
extern PlatonInstanceTable platonInstance;
void UpdatePlaton();

// ---- Shark: rows 50 to 53 ----
constexpr int SharkFirstRow = 50;
constexpr int SharkCount = 4;
struct SharkInstanceTable {
  Real turretAngle[SharkCount][2];  // barrel angles, kept within pi - 0.28 .. pi + 0.28
  Real fireAngle[SharkCount][2];    // direction of each turret's current line of shots
};
extern SharkInstanceTable sharkInstance;
void UpdateShark();

// ---- Lobster: rows 91 and 92 ----
constexpr int LobsterFirstRow = 91;
constexpr int LobsterCount = 2;
constexpr int LobsterWeaponCount = 3;  // far gun, near gun, top turret
struct LobsterInstanceTable {
  Real turretAngle[LobsterCount][LobsterWeaponCount];  // radians; pi on the spawn frame
  int treadCounter[LobsterCount];                      // + 1 a forward step, - 1 a backward step
  // 0 in the first life; 1 at the first destruction, 10000 at the final
  // one, + 1 a frame after either; read by the stage-3 schedule.
  int secondLifeFrames[LobsterCount];
};
extern LobsterInstanceTable lobsterInstance;
void UpdateLobster();

// ---- Brae: rows 50 to 52 (stages 2 and 5) ----
constexpr int BraeFirstRow = 50;
constexpr int BraeCount = 3;
// The aims of each gun's fan and twin streams, taken at a burst's first
// volley and kept for the rest of it (radians).
extern Real braeFanAim[BraeCount][2];
extern Real braeStreamAim[BraeCount][2];
void UpdateBrae();

// ---- Scorpion: row 7, one instance (stages 2 and 5) ----
// Runs whenever scorpionActive is above 0 (in stage 2 its value picks the
// place in the draw order) and lowers that flag itself.
constexpr int ScorpionRow = 7;
extern int scorpionTreadCounter;  // tread animation
extern Real scorpionGunAim[2];    // the two forward guns (radians)
void UpdateScorpion();

// ---- Alligator: rows 92 to 94 (stages 2 and 5) ----
constexpr int AlligatorFirstRow = 92;
constexpr int AlligatorCount = 3;
extern Real alligatorGunAngle[AlligatorCount];  // common angle of both turrets (radians)
extern Real alligatorTilt[AlligatorCount];      // the hull's tilt (radians)
void UpdateAlligator();

// ---- Marlin: rows 95 to 98 (stages 2 and 3) ----
// UpdateMarlin(first, last) runs the instances first .. last - 1; the flag
// falls when all four rows are free, whatever the range.
constexpr int MarlinFirstRow = 95;
constexpr int MarlinCount = 4;
extern Real marlinGunAngle[MarlinCount];  // the turret's direction (radians)
void UpdateMarlin(int first, int last);

// ---- Basilisk: rows 8 and 9 (stages 2 and 4) ----
constexpr int BasiliskFirstRow = 8;
constexpr int BasiliskCount = 2;
extern int basiliskTreadCounter[BasiliskCount];  // tread animation
// 0 in the first life; 1 at the first destruction, then + 1 a frame.
extern int basiliskSecondLife[BasiliskCount];
extern Real basiliskSpreadAngle[2];  // the Extreme spread guns, shared by both
void UpdateBasilisk();

// ---- Grizzly: rows 5 and 6 (stages 2 and 3) ----
// The caller gives the sub-range [first, last) of the instances; the flag
// falls when both rows are free, whatever range the call covered.
constexpr int GrizzlyFirstRow = 5;
constexpr int GrizzlyCount = 2;
extern int grizzlyRotorCounter[GrizzlyCount];  // rotor animation, 100000 at spawn
extern int grizzlyHoldFire[GrizzlyCount];      // 1: hatches and side gun stay shut for good
extern Real grizzlyFanAngle[GrizzlyCount];     // aim of the hatch fans (radians)
extern Real grizzlyGunAngle[GrizzlyCount];     // aim of the side gun (radians)
void UpdateGrizzly(int first, int last);

// ---- Griffon: rows 40 to 49 (stages 2 and 3) ----
constexpr int GriffonFirstRow = 40;
constexpr int GriffonCount = 10;
void UpdateGriffon();

// ---- The types of stages 4 and 5: Goat, Canover, Hawk, Weevil ----
// Shared per-instance arrays of the types with a second life or a stored aim
// (indexed by instanceIndex; every user sets its entry at its spawn).
constexpr int SharedInstanceCount = 4;
// 0 in the first life; 1 in the frame the first life ends, then + 1 a frame.
extern int secondLifeTimer[SharedInstanceCount];
extern Real instanceAimAngle[SharedInstanceCount];  // a stored aim (radians)

// Goat: rows 2 to 4, a tracked ground unit on one of two draw layers. The
// schedule writes alive = the layer (1 or 2), age 0, lockOnTarget -1,
// pattern (0 to 4), x (world) and y (ground), and raises goatActive.
// UpdateGoat(layer) runs the rows whose alive equals the layer and counts the
// live rows of both layers; goatActive falls when none is left.
constexpr int GoatFirstRow = 2;
constexpr int GoatCount = 3;
extern int goatTreadCounter[GoatCount];  // track steps, 100000 at spawn; picks the track cell
extern Real goatAimAngle[GoatCount];     // the top gun's aim of the current cycle (radians)
void UpdateGoat(int layer);

// Canover: row 7, a large rotor craft with two lives (x screen, y world). The
// schedule writes alive 1, age 0, lockOnTarget -1 and pattern (0, 1 or 2) and
// raises canoverActive; the craft places itself. It keeps secondLifeTimer[0]
// and its gun's direction in instanceAimAngle[0].
constexpr int CanoverRow = 7;
constexpr int CanoverPodCount = 6;  // emitters 0..2 on the left, 3..5 on the right
extern Real canoverGunAim;          // direction of the current gun burst
extern Real canoverAimPointX;       // the Extreme gun's aim point (screen x, world y)
extern Real canoverAimPointY;
extern Real canoverPodAim[CanoverPodCount];  // the Extreme streams' directions
void UpdateCanover();
// Stops the rotor loop: the object reset calls it, so a stage left while the
// craft still flies does not keep the sound running.
void StopCanoverRotor();

// Hawk: rows 95 to 98, a large aircraft of stage 4 (x screen, y world). The
// schedule writes alive 1, age 0, lockOnTarget -1, pattern (0 to 3) and, for
// pattern 0, y, and raises hawkActive.
constexpr int HawkFirstRow = 95;
constexpr int HawkCount = 4;
extern Real hawkAimAngle[HawkCount];  // the aimed fans' direction, taken at each burst
void UpdateHawk();

// Weevil: rows 8 and 9, a walking ground unit of stage 4 that turns into the
// Weecat when its first life is spent (x world, y ground). The schedule
// writes alive 1, age 0, lockOnTarget -1, pattern (0 to 6), x and y, and
// raises weevilActive.
constexpr int WeevilFirstRow = 8;
constexpr int WeevilCount = 2;
// 0 Weevil; 1 at the first destruction, then + 1 a frame (Weecat); 10000 at
// the final destruction, then + 1 a frame until the row is freed.
extern int weevilFormTimer[WeevilCount];
extern int weevilWalkCounter[WeevilCount];     // 100000 at spawn, moved by the facing at each step
extern Real weevilTurretAngle[WeevilCount];    // kept within pi - 0.1 .. pi + 0.3
extern Real weevilBarrelAim[WeevilCount][2];   // each barrel's burst direction
void UpdateWeevil();

// ---- The large craft of stage 3, met again in stages 4 and 5 ----
// Beluga: rows 8 and 9 (stages 3 and 5); the missile of instance i flies in
// row 13 + i and trails its smoke in particles 100i + 50 .. 100i + 99.
constexpr int BelugaFirstRow = 8;
constexpr int BelugaCount = 2;
constexpr int BelugaMissileFirstRow = 13;
void UpdateBeluga();
// The missiles of rows first .. last - 1, for the Beluga instance in
// instanceIndex; index picks the smoke range (100i + 50 index, 50 particles)
// and its puffRangeActive flag. liveCount counts the missiles it ran.
void UpdateBelugaMissiles(int first, int last, int index);

// Bream: row 7, one instance (stage 3).
constexpr int BreamRow = 7;
constexpr int BreamCount = 1;
// 0 in the first life; 1 on the frame the first life ends, then + 1 a
// frame; the stage-3 schedule waits for it to pass 50.
extern int breamSecondLifeTimer[BreamCount];
extern Real breamAimAngle[BreamCount];  // aim of the first-life pincers (radians)
void UpdateBream();

// Gurnard: rows 50 to 53 (stage 3).
constexpr int GurnardFirstRow = 50;
constexpr int GurnardCount = 4;
void UpdateGurnard();

// Belcraft: rows 40 to 49 (stages 3 and 5); every live row of the range is
// run as a Belcraft while belcraftActive is raised.
constexpr int BelcraftFirstRow = 40;
constexpr int BelcraftCount = 10;
void UpdateBelcraft();

// Gargoyle: rows 92 to 94 (stages 3 and 4).
constexpr int GargoyleFirstRow = 92;
constexpr int GargoyleCount = 3;
extern int gargoyleSecondLife[GargoyleCount];    // 0 in the first life, 1 after it
extern Real gargoyleAimAngle[GargoyleCount][2];  // each gun's fan direction for the cycle (radians)
void UpdateGargoyle();

// ---- Ground wrecks: the burning remains of ground units ----
constexpr int GroundWreckCapacity = 14;
constexpr int SmallCraterCount = 12;  // entries 0..11; 12 and 13 are large wrecks
struct GroundWreckTable {
  int age[GroundWreckCapacity];  // 0 free; frames since placed plus the start age
  Real x[GroundWreckCapacity];   // world x
  Real y[GroundWreckCapacity];   // ground y: screen y = y - cameraY - sceneryY
};
extern GroundWreckTable groundWreck;
// Start ages of a large wreck: the normal look (three more pieces from 9000),
// three pieces then the smaller look, the smaller look.
constexpr int WreckNormalLook = 1;
constexpr int WreckPiecesLook = 9001;
constexpr int WreckSmallerLook = 10001;
// A small crater into the first free of entries 0..11, start age 1; none
// when all are taken. Raises groundWrecksActive.
void PlaceSmallCrater(Real x, Real y);
// A large wreck into the first free of entries 12 and 13 with the start age;
// none when both are taken. Raises groundWrecksActive.
void PlaceLargeWreck(Real x, Real y, int startAge);
// Ages, draws and frees the remains; lowers groundWrecksActive after a call
// that found no entry in use.
void DrawGroundWrecks();
// Empties the table (the object reset).
void ClearGroundWreckTable();

// ---- Splash drawers of the set pieces ----
// The six splash timers of each Serpent roe instance (0 free).
constexpr int RoeSplashRows = 20;
constexpr int RoeSplashesPerRow = 6;
extern int roeSplash[RoeSplashRows][RoeSplashesPerRow];
// The stage-1 carrier's leftward drift in world pixels a frame, written by the
// carrier; its camera splashes move with it.
extern Real leviaSpeed;

// Entries start .. start + 9 of the SetPieceParticleTable.
void DrawSplashBlock(int start);
// Entries start .. start + count - 1, each frame shown for two steps (four from step 64).
void DrawSlowSplashRange(int start, int count);
// Entries start .. start + count - 1, drifting along the stage-4 sea.
void DrawSplashRange(int start, int count, int spread);
// Entries start + 60 .. start + 79, moving with the carrier, without the scenery term.
void DrawCameraSplashBlock(int start);
// The six splashes of a roe instance at the row's point.
void DrawRoeSplashes(int instance, int slot);

// Zeroes the per-instance state of these types and the splash tables (the
// object reset).
void ClearEnemyInstanceTables();

// ---- Small enemies: rows 54 to 89 ----
// Ground vehicles and gun emplacements of every stage, run by one routine
// per draw group. Instance i is row 54 + i.
constexpr int SmallEnemyFirstRow = 54;
constexpr int SmallEnemyCount = 36;
constexpr int SmallEnemyGroupCount = 2;
struct SmallEnemyTable {
  int drawGroup[SmallEnemyCount];     // 0 or 1: the call of UpdateSmallEnemies that runs the row
  int kind[SmallEnemyCount];          // kind % 10 the class, kind / 10 the look variant
  int routeTime[SmallEnemyCount];     // age at which the pattern's manoeuvres begin; a wreck's clock
  int fireInterval[SmallEnemyCount];  // frames between shots or volleys
  int entered[SmallEnemyCount];       // 1 once the row has come into the view
  int wrecked[SmallEnemyCount];       // 1 after the first destruction
  int odometer[SmallEnemyCount];      // distance travelled, hundredths of a pixel
  Real gunAngle[SmallEnemyCount];     // radians
  Real travelAngle[SmallEnemyCount];  // the warped heading of the last step
};
extern SmallEnemyTable smallEnemy;
// The view origin of the row under work (cameraX and sceneryY, or the second
// layer's position); kept after the routine returns.
extern Real smallEnemyViewX;
extern Real smallEnemyViewY;
// One frame of the rows of the draw group (0 or 1); lowers the group's
// smallEnemiesActive flag after a call that found none of them alive.
void UpdateSmallEnemies(int group);
// Empties the table and the view origin (the object reset).
void ClearSmallEnemyTable();
