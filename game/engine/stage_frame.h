// The blocks that every stage frame shares. A stage driver (and the tutorial,
// and the final sequence) writes its frame out in its own order and calls
// these where that order has them; what differs between two drivers stays in
// the drivers, never as a switch in here.
#pragma once

#include <cstdint>
#include <span>

#include "game/core/real.h"

// ---- The gated calls ----
// A call of the frame that runs only while its gate is above 0: the enemy
// types and set pieces (gated by their active flags), the effects and the
// stage clear.
struct GatedCall {
  int (*gate)();
  void (*run)();
};
// Runs the calls in their listed order (earlier calls are drawn below later
// ones); each gate is read just before its call, so a call may open or close
// a later one in the same frame.
void RunGatedCalls(std::span<const GatedCall> calls);

// ---- The driver's routines ----
// What a stage driver calls each frame beside the shared blocks: its scene,
// its schedule and its table of gated calls. A stage keeps one of these,
// pointing at its own routines, so that a test can point them elsewhere.
struct StageRoutines {
  void (*scene)();
  void (*schedule)();
  std::span<const GatedCall> calls;
};

// ---- The per-frame shared values ----
// topMultiplier (the larger bulletBasePoints, truncated), lockShotsAlive and
// normalShotsAlive (both sides' live shots) and scoreSeed (the sum of the
// two scores, 32-bit), from the players' state. Every schedule computes them
// first, before any spawn of the frame.
void ComputeSharedFrameValues();

// ---- The camera ----
// The players' share of a stage camera's y: with one side, its ship's y / 6,
// eased from Player.respawnStartY toward the side's respawn point (y 160 or
// 320) while it respawns; with two, (y0 + y1) / 12 of both sides' y so
// found, where a side shot down with no lives left slides over to the other
// side's ship. False, and share untouched, unless one or two sides play.
bool PlayersCameraShare(Real* share);
// The players' y that the share is a sixth of: one side's eased y, or the
// mean of both sides' y found as above. False, and y untouched, unless one
// or two sides play.
bool PlayersCameraY(Real* y);

// ---- The music fade ----
// The exponent k of a stage music's fade-out for the music volume v
// (0..100): trunc(0.47 x (v / 96) + 0.04 x (100 - v) + 1.52), from 1 at full
// volume up to 5 at the quietest.
int MusicFadeExponent(int v);
// n^k for k up to 5 (k is at most 5 for the volumes 0..100; a larger k counts
// as 5), exactly, in 64 bits: 220^5 needs more than 32.
int64_t MusicFadePower(int n, int k);
// The music's volume (0..255) n frames into a fade of 220 frames for the
// music volume v: trunc((220^k - n^k) / 220^k x v x scale), scale about 2.55.
int MusicFadeVolume(int n, int v, Real scale);
// The volume of a stage music n frames into a fade-out of `length` frames
// for the music volume v, the product taken before the division (the stages
// after the third round it so): trunc((L^k - n^k) x v x 2.55 / L^k), the
// powers exact, k the exponent of v.
int MusicFadeVolumeOver(int n, int length, int v);
// The volume a stage music is set back to after its fade, for the music
// volume v: v x 12750 / 100 / 50 in integers, within 0..255.
int MusicRestoreVolume(int v);

// ---- The stage music ----
// The start of a stage's own track once the previous stage's clear has
// played out: the stage-clear music (MusicTable slot 1) stops, it and the
// track get the player's music volume, and the track loops.
void StartStageMusic(int trackSlot);

// ---- The full-screen white steps ----
// fadeWhiteImage over the whole screen at the alpha (0..255), alpha blend.
void DrawWhiteLayer(int alpha);
// While whiteOverlayTimer t is above 0: the white layer at t x 255 / 80,
// then t - 1.
void StepWhiteOverlay();
// While whiteFlashTimer t is above 0: the white layer at t x 255 / 20, then
// t - 1.
void StepWhiteFlash();

// ---- The engine objects ----
// Each while its flag is up, in this order: UpdateItems (itemsActive),
// UpdateBombs (bombActive), UpdateScoreItems (scoreItemsActive),
// UpdateFullLockBanners (fullLockBannersActive), UpdateDestructionPopups
// (destructionPopupsActive), then ClearEnemyBullets while bulletVanishTimer +
// bulletSuppressTimer is above 0. UpdatePlayers is the driver's own call.
void RunEngineObjects();

// ---- The hand-over ----
// The end of a stage, at the very end of its frame: when stageClearTimer is
// StageClearLeave, a practice run that is not the run-through opens the pause
// menu and changes nothing else; any other run resets the object tables,
// sets sceneFrame to 0, loads the next stage with loadNext(bossPractice)
// unless everything was loaded at the start, and sets gameMode to nextMode.
// Returns true when the stage was left (either way), false on every other
// frame.
bool HandOverAtStageClear(void (*loadNext)(int bossFightOnly), int nextMode);
