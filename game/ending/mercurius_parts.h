// What Mercurius's files share: its images and sounds, the frames of its
// timeline and of its destruction, its glass shards and the helpers of its
// drawing, its bay and its end.
#pragma once

#include "game/core/real.h"
#include "game/ending/ending_parts.h"
#include "game/ending/mercurius.h"

// ---- Images (StageSpriteImages, StageTextureImages) ----
constexpr int MercuriusSprite = 214;        // Mercurius.png: hull and parts
constexpr int MercuriusShadowSprite = 216;  // Mercurius_shadow.png, 1241 x 113
constexpr int VillagoRiseSprite = 217;      // Villago.png: Villago rising in the bay
constexpr int CarriedMissileSprite = 218;   // Mercurius_mssl.png: carried missiles and bay glows
constexpr int FallingMissileSprite = 219;   // Mercurius_mssl2.png: the falling missile, 229 x 259
constexpr int FallingMissileFlashSprite = 220;
constexpr int ReynardSpriteSlot = 213;  // Reynard.png: its rotor disc serves as Mercurius's fans
constexpr int SplashTexture = 50;       // Mer_splash.png
constexpr int SplashTexture2 = 51;      // Mer_splash2.png
constexpr int BayLightTexture = 62;     // Villago_tex2.png
constexpr int WreckGlowTexture = 31;    // XB-7A_tex2.png

// ---- The timeline (bossCounters[0]) ----
constexpr int MercuriusClock = 0;
constexpr int SettleFrom = 110;  // the entry slows more gently from here
constexpr int WanderFrom = 220;
constexpr int BayOpenFrom = 221;
constexpr int BaySoundAt = 235;
constexpr int VillagoRiseFrom = 261;
constexpr int VillagoRiseEnd = 310;
constexpr int GaugeAt = 280;
constexpr int VillagoLaunchAt = 305;

// ---- The carried missiles ----
constexpr int MissileReleaseAge = 1000;  // handed to the falling missiles
constexpr int MissileExplodeAge = 10000;
constexpr int MissileFreeAge = 10036;
constexpr int BayCycleEnd = 1000;  // the cycle's counter once the last missile has left
constexpr int BayCycleReset = 1100;
// The carried missiles' smoke: particles 0..79, range 0.
constexpr int BayPuffFirst = 0;
constexpr int BayPuffCount = 80;
constexpr int BayPuffRange = 0;

// ---- The destruction (bossEndCounter) ----
constexpr int WreckStopsAt = 210;
constexpr int WreckBurstAt = 229;
constexpr int WreckJumpAt = 249;
constexpr int WreckJumpTo = 992;
constexpr int WreckGoneAt = 1000;  // stageNumber 7; the hull is no longer drawn
constexpr int ReynardBackAt = 1070;
constexpr int FinalClearAt = 1200;

// ---- Shared helpers ----
// Row 10's position and motion.
inline Real& MercuriusX() { return enemy.x[MercuriusRow]; }
inline Real& MercuriusY() { return enemy.y[MercuriusRow]; }
// The screen y of a point at hull height dy below Mercurius's y.
Real HullScreenY(Real dy);
// A hash of the frame counters, scoreSeed and an index, never negative.
int MercuriusHash(int i, int salt);

// The hull, its shadow, spray, fans and bay (o: the timeline).
void DrawMercurius(int o);
// The missile bay's cycle, with the carried missiles and their drawing.
void RunMissileBay();
// The destruction's timeline (v: bossEndCounter, 1 and up), with the glass
// shards and the wreck's explosions.
void RunMercuriusDestruction(int v);
