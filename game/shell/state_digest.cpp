// The state digest over the tables of core, engine, enemies and front end;
// each stage folder and the ending hash their own tables through
// HashStageNState, called here in a fixed order.
#include "game/shell/state_digest.h"

#include "game/core/demo_banner.h"
#include "game/core/engine_scratch.h"
#include "game/core/game_state.h"
#include "game/core/input.h"
#include "game/core/shake.h"
#include "game/ending/ending.h"
#include "game/enemies/enemies.h"
#include "game/engine/bombs.h"
#include "game/engine/boss_state.h"
#include "game/engine/controls.h"
#include "game/engine/effects.h"
#include "game/engine/enemy_bullets.h"
#include "game/engine/enemy_table.h"
#include "game/engine/enemy_types.h"
#include "game/engine/frame_phases.h"
#include "game/engine/hud.h"
#include "game/engine/items.h"
#include "game/engine/lock_on.h"
#include "game/engine/overlays.h"
#include "game/engine/player_shots.h"
#include "game/engine/players.h"
#include "game/engine/scene_state.h"
#include "game/engine/score_items.h"
#include "game/engine/scoring.h"
#include "game/engine/slowdown.h"
#include "game/engine/stage_clear.h"
#include "game/frontend/continue_countdown.h"
#include "game/frontend/end_of_game.h"
#include "game/frontend/frontend_state.h"
#include "game/frontend/game_over.h"
#include "game/frontend/options_screen.h"
#include "game/frontend/pause_menu.h"
#include "game/frontend/practice_menu.h"
#include "game/frontend/second_loop_interlude.h"
#include "game/frontend/start_select.h"
#include "game/frontend/title_state.h"
#include "game/frontend/tutorial.h"
#include "game/stages/stage1/stage1.h"
#include "game/stages/stage2/stage2.h"
#include "game/stages/stage3/stage3.h"
#include "game/stages/stage4/stage4.h"
#include "game/stages/stage5/stage5.h"

namespace {


// Feeds the mode and frame counters, the held-frame counts of the keyboard, of each pad and of
// each side input, then the control lock, the recording counters and the shake state. HashTable
// receives the table followed by the fields to pass on. Only fields named in a call reach the
// digest, so a field added to one of these types stays out until it is named here too.
void HashCore(StateDigest& d) {
  d.Add(gameMode, stageNumber, sceneFrame, playFrame, quitRequested, playbackExitFade, overlayFrame,
        sceneAuxCounter, demoBannerFrame);
  const KeyboardState& k = keyboardState;
  d.HashTable(k, k.upFrames, k.downFrames, k.rightFrames, k.leftFrames, k.enterFrames, k.xFrames, k.zFrames,
              k.spaceFrames);
  // The range-for visits every element of padState, so the number of pads hashed follows the
  // array's size, not padCount; padCount is added on its own in HashFrontEnd.
  for (const PadState& p : padState) {
    d.HashTable(p, p.upFrames, p.downFrames, p.rightFrames, p.leftFrames, p.actionFrames, p.lastButton);
  }
  for (const SideInput& s : sideInput) {
    d.HashTable(s, s.upFrames, s.downFrames, s.leftFrames, s.rightFrames, s.shotFrames, s.bombFrames,
                s.autoFireFrames, s.lockShotFrames, s.pauseFrames, s.shotLockout);
  }
  // These come after the input tables in this order. Moving a call changes the sequence of values
  // fed to d even when no value differs.
  d.Add(controlsLocked, recordedFrameCount, replayLinesEnded);
  d.Add(heavyShakeTimer, heavyShakeSlowMotion, randomShakeTimer, verticalShakeTimer, shakeOffsetX, shakeOffsetY);
}

// Feeds the front end screen by screen: player and side setup, playback flags, the title and
// records screens, end of game and name entry, continue and game over, the practice, pause and
// options menus, key configuration, and the start screen's particle and selection tables. The
// grouped comments below mark where each screen's state starts.
void HashFrontEnd(StateDigest& d) {
  d.Add(playerCount, firstPlayer, startPlayerCount, startFirstPlayer, pilotOfSide, sideInputDevice,
        keyboardTaken, startStageIndex, practiceRun, runThroughPractice, bossPractice, infiniteLives,
        extremeRules, secondLoop, continuesUsed);
  d.Add(demoPlayback, replayPlayback, tutorialPlayback, recordingReplay, skipLaunchIntro, replayAbortPrompt);
  d.Add(padCount, frontEndFrame, continueFrame, menuAnimFrame, firstContinueStageCode);
  d.Add(tutorialPointer.on, tutorialPointer.x, tutorialPointer.y, tutorialPointer.angle, tutorialDiagram);
  // The title menu, the ranking displays, the records screen and its list.
  d.Add(demoIndex, titleMenuCursor, menuRowGlow, rankingRowY, rankingScroll, rankingDigits, rankPosition);
  const CursorTrailTable& ct = cursorTrail;
  d.HashTable(ct, ct.x, ct.y, ct.age, ct.cell, ct.speed, ct.angle);
  d.Add(recordsPage, recordsPageCount, rankingRowCursor, rankingReplayIndex, recordsListCount, recordsMoveCooldown,
        detailPanelHeight, recordsFadeIn);
  d.Add(replayListCursor, replayListTop, replayRowY, replayRowShift, replayHighlightY, replayHighlightAnchor,
        recordsDialog, dialogTimer, dialogChoice, dialogOptionCount, openedFromRanking, returnPage,
        playbackStartFade);
  d.Add(bestGameScore);
  // The end of game: name entry and messages.
  d.Add(endStageCode, endingClass, cellScale, endMessage, messageVariant, choiceCount, choiceCursor,
        firstOpenedStage, lastOpenedStage, windowExtraHeight, buttonFade, replayWriteResult);
  // Each element of nameEntry gives its cursor, length, letters and done flag, in that order.
  for (const NameEntryState& ne : nameEntry) d.HashTable(ne, ne.cursor, ne.length, ne.letters, ne.done);
  const NameSparkTable& ns = nameSparks;
  d.HashTable(ns, ns.centreX, ns.centreY, ns.pointX, ns.pointY, ns.squareAge, ns.squareX, ns.squareY, ns.squareSpeed,
              ns.squareAngle);
  d.Add(interludePage);
  // The continue countdown and the game-over presentation.
  d.Add(continueCount, continueDigitScale);
  const GameOverScene& go = gameOverScene;
  d.HashTable(go, go.titleX, go.titleY, go.titleHalfWidth, go.titleScale, go.cometX, go.cometY, go.cometHeading,
              go.cometTrail, go.cometScale, go.cometSpin, go.cometAge);
  // The practice menu, its settings list, the options screen and the pad key
  // configuration.
  d.Add(practiceSelection, practiceCursor, practiceRowTimer, practicePilotOpen, practicePilotTimer,
        practicePilotAnim, practicePilot, practiceScroll, practiceScrollTarget);
  // ListMenu must be exactly six ints. settingsList here and optionsList further on each name all
  // six fields: cursor, editing, value, listCount, rowTimer and editTimer. Adding a field to
  // ListMenu therefore fails the build here until both calls name it.
  static_assert(sizeof(ListMenu) == 6 * sizeof(int), "every field of ListMenu is hashed below");
  const ListMenu& sl = settingsList;
  // The settings list's fields are mixed with the separate counters settingsRowCount and
  // settingsStepCount, settingsDrop and the scroll pair. The feed order is this call's order, not
  // the struct's field order.
  d.Add(settingsRowCount, sl.cursor, sl.editing, sl.value, sl.listCount, settingsStepCount, sl.rowTimer,
        sl.editTimer, settingsDrop, settingsScroll, settingsScrollTarget);
  d.Add(pauseCursor, pauseRowCount, pauseRowTimer, pauseConfirmTimer, pauseConfirmOpen, pauseConfirmCursor,
        pauseResumeCount, pauseResumeRequested, pauseHighScoreUpdated);
  const ListMenu& ol = optionsList;
  // The options list uses the same ListMenu type and names the same six fields, with no extra
  // counters between them.
  d.Add(ol.cursor, ol.editing, ol.value, ol.listCount, ol.rowTimer, ol.editTimer);
  d.Add(keyConfigPad, keyConfigEdit, keyConfigCursor, keyConfigTimer, keyHoldFrames, keyConfigDuplicate);
  const StartScreenParticles& sp = startParticles;
  d.HashTable(sp, sp.trailX, sp.trailY, sp.lastTrailAngle, sp.sparkAge, sp.sparkCell, sp.sparkX, sp.sparkY,
              sp.sparkSpeed, sp.sparkDirection, sp.sparkleAge, sp.sparkleX, sp.sparkleY, sp.sparkleSpeed,
              sp.sparkleDirection, sp.streakAge, sp.streakAngle, sp.streakRadius, sp.streakSpeed, sp.streakX,
              sp.streakY);
  const PilotSelectSide& ps = pilotSelect;
  d.HashTable(ps, ps.pilotCursor, ps.moveCooldown, ps.panelAge, ps.confirmTimer, ps.slideTimer, ps.slideDirection);
  const SelectCloudTable& sc = selectCloud;
  d.HashTable(sc, sc.age, sc.x, sc.y, sc.speed, sc.direction);
}

// Feeds the player table and current player, the lock-on targets and look requests, player shots
// and shotRow, the frame phase counters, slowdown and join state, items, and every bomb table. The
// player table's long field list is kept in step with PlayerTable by hand; unlike ListMenu, no
// size check guards it.
void HashPlayers(StateDigest& d) {
  const PlayerTable& p = player;
  d.HashTable(p, p.x, p.y, p.moveSpeedX, p.moveSpeedY, p.slowLevel, p.bank, p.animationFrame,
              p.chargePoseTimer, p.shotPower, p.bombs, p.lives, p.deathTimer, p.respawnTimer,
              p.respawnStartY, p.invulnerableTimer, p.score, p.shownScore, p.bulletBasePoints,
              p.killedByLockShot, p.hitBossThisFrame, p.chainTimer, p.chainLength, p.normalShotDamage,
              p.lockCentreShotDamage, p.lockShotDamage, p.normalFireTimer, p.lockShotFrames,
              p.liveNormalShots, p.liveLockShots, p.lockShotAge, p.bombLaunchHold, p.normalFlashTimer,
              p.lockFlashTimer, p.flashFrame, p.optionX, p.optionY, p.optionAngle, p.optionLockTarget,
              p.optionLockState, p.lockDelay, p.fullLockTarget, p.lastCentreHitTarget, p.lookUpPose,
              p.lookBackPose, p.pilotClock, p.pickupFlash, p.hudPanelY, p.hudTopPanelY, p.scoreDigits,
              p.extendsGiven, p.multiplierPulse, p.multiplierPulseLast, p.stageBonus, p.bonusStep,
              p.glideStartX, p.glideStartY, p.clearLivesFigure, p.itemTally, p.hudCounterSnap);
  d.Add(currentPlayer);

  const LockOnTargetTable& l = lockOnTarget;
  d.HashTable(l, l.inUse, l.seenThisFrame, l.x, l.y, l.size);
  d.Add(lookUpRequest, lookBackRequest);

  const PlayerShotTable& s = playerShot;
  d.HashTable(s, s.state, s.x, s.y, s.angle);
  // Only the speed field of shotRow is fed.
  d.HashTable(shotRow, shotRow.speed);

  // The frame phase counters count as state because game logic branches on them. Karaburan's walk,
  // for one, takes its steps per frame from framePhase4, framePhase8 and framePhaseHalf4.
  d.Add(framePhase3, framePhase4, framePhase5, framePhase6, framePhase7, framePhase8, framePhase10,
        framePhase12, framePhase16, framePhase20, framePhase24, framePhase32, framePhase40, framePhaseHalf4,
        hitSoundCooldown);
  d.Add(slowdownLoad, joinPromptTimer, joinSelectTimer, joinCursor);

  const ItemTable& i = item;
  d.HashTable(i, i.state, i.kind, i.x, i.y, i.angle, i.speed);
  d.Add(itemsActive);

  const BombTable& b = bomb;
  d.HashTable(b, b.state, b.x, b.y, b.angle, b.speed, b.blastRadius, b.flightAge, b.braking, b.muzzleX,
              b.muzzleY);
  const BombTrailPuffTable& t = bombTrailPuff;
  d.HashTable(t, t.state, t.x, t.y, t.speed, t.angle);
  d.HashTable(bombRing, bombRing.state, bombRing.x, bombRing.y);
  const BombDebrisTable& bd = bombDebris;
  d.HashTable(bd, bd.age, bd.x, bd.y, bd.speed, bd.angle, bd.spin);
  d.Add(bombActive, bombOwner);
}

// Feeds the enemy rows, the engine's scratch parameters, each type's activity flag and aim state,
// the per-instance turret tables, the small enemies, and the enemy bullet pool with its limits and
// counters.
void HashEnemies(StateDigest& d) {
  const EnemyTable& e = enemy;
  d.HashTable(e, e.alive, e.age, e.hitPoints, e.flashTimer, e.lockOnTarget, e.pattern, e.targetPlayer,
              e.killer, e.x, e.y, e.heading, e.speed);
  d.Add(hitRing);

  // The scratch ints and reals are hashed as well. Karaburan's TestBombPoint, for one, writes
  // currentSlot, paramX and paramY before HitByBombs and reads hitResult and damageOut after it.
  // These shared slots therefore hold values between calls, and a difference left in them shows in
  // the digest.
  d.Add(scratchInt0, scratchInt1, scratchInt2, scratchInt3, scratchInt4, scratchInt5, hitResult,
        paramCounterIndex, currentSlot, spawnedSlot, scratchInt10, instanceIndex, paramCount, scratchInt13,
        paramNoByproducts, paramOwner, paramKind, scratchInt17, paramIntY, scratchInt19, scratchInt20,
        damageOut, hitSector);
  d.Add(paramSpeed, paramRadius, paramAngle, paramScale, paramX, paramY, paramX2, paramY2, scratchReal8,
        scratchReal9, paramCentreX, paramCentreY, scratchReal12, scratchReal13, scratchReal14, scratchReal15);
  d.Add(killer, foundIndex, liveCount);

  d.Add(itemCarrierActive, sparrowActive, roadRunnerActive, archelonActive, lratActive, platonActive,
        sharkActive, lobsterActive, groundWrecksActive, smallEnemiesActive, breamActive, belcraftActive,
        canoverActive, m958Active, stage2FortressActive, enemySpawnCount, enemyKillCount, runTally);
  d.Add(braeActive, scorpionActive, alligatorActive, grizzlyActive, griffonActive, marlinActive, basiliskActive);
  d.Add(itemCarrierGunAngle, sparrowRoute, sparrowTier, sparrowTurnTarget, sparrowFireInterval, sparrowAimHeading,
        roadRunnerRouteTimer, roadRunnerFireCounter, archelonSplash, seaDriftAngle, lratMainGunAngle, roeSplash,
        leviaSpeed);
  d.Add(braeFanAim, braeStreamAim, scorpionTreadCounter, scorpionGunAim, alligatorGunAngle, alligatorTilt);
  d.Add(marlinGunAngle, basiliskTreadCounter, basiliskSecondLife, basiliskSpreadAngle);
  d.Add(grizzlyRotorCounter, grizzlyHoldFire, grizzlyFanAngle, grizzlyGunAngle);
  // The types of stages 4 and 5.
  d.Add(goatActive, hawkActive, weevilActive, secondLifeTimer, instanceAimAngle, goatTreadCounter, goatAimAngle);
  d.Add(canoverGunAim, canoverAimPointX, canoverAimPointY, canoverPodAim, hawkAimAngle);
  d.Add(weevilFormTimer, weevilWalkCounter, weevilTurretAngle, weevilBarrelAim);
  // The large craft of stage 3.
  d.Add(belugaActive, gurnardActive, gargoyleActive, breamSecondLifeTimer, breamAimAngle, gargoyleSecondLife,
        gargoyleAimAngle);
  const PlatonInstanceTable& pt = platonInstance;
  d.HashTable(pt, pt.turretAngle, pt.secondLifeFrames);
  const SharkInstanceTable& si = sharkInstance;
  d.HashTable(si, si.turretAngle, si.fireAngle);
  const LobsterInstanceTable& li = lobsterInstance;
  d.HashTable(li, li.turretAngle, li.treadCounter, li.secondLifeFrames);
  const GroundWreckTable& gw = groundWreck;
  d.HashTable(gw, gw.age, gw.x, gw.y);
  const SmallEnemyTable& se = smallEnemy;
  d.HashTable(se, se.drawGroup, se.kind, se.routeTime, se.fireInterval, se.entered, se.wrecked, se.odometer,
              se.gunAngle, se.travelAngle);
  d.Add(smallEnemyViewX, smallEnemyViewY);

  // The pool's per-slot fields come first, then the limits and live counts kept beside it.
  const EnemyBulletPool& eb = enemyBullet;
  d.HashTable(eb, eb.state, eb.type, eb.angle, eb.x, eb.y, eb.speed, eb.param, eb.chainCount);
  d.Add(enemyBulletLimit, scoreItemLimit, enemyBulletsActive, liveBulletCount, revengeBulletCount,
        escapedBulletCount, bulletVanishTimer, bulletSuppressTimer, chainCancelActive);
}

// Feeds the score items and their counts, the destruction popups and full-lock banners, then the
// counters these tables share.
void HashScoring(StateDigest& d) {
  const ScoreItemTable& s = scoreItem;
  d.HashTable(s, s.state, s.x, s.y, s.speed, s.angle, s.value);
  d.Add(scoreItemsActive, scoreItemCounts);

  const DestructionPopupTable& p = destructionPopup;
  d.HashTable(p, p.age, p.multiplier, p.x, p.y);
  const FullLockBannerTable& f = fullLockBanner;
  d.HashTable(f, f.age, f.value, f.x, f.y);
  d.Add(destructionPopupsActive, fullLockBannersActive, fullLockBonusValue, firepowerTally);
}

// Feeds each effect table with its named fields, then the active flags and counters of the effect
// groups after all the tables.
void HashEffects(StateDigest& d) {
  const ExplosionTable& x = explosion;
  d.HashTable(x, x.state, x.x, x.y, x.angle, x.speed, x.kind, x.noByproducts, x.owner);
  const ParticleTable& p = particle;
  d.HashTable(p, p.state, p.kindLife, p.x, p.y, p.angle, p.speed, p.spin, p.spinSpeed, p.scale);
  const SparkTable& s = spark;
  d.HashTable(s, s.age, s.life, s.angle, s.speed, s.x, s.y, s.scale);
  const SmokeCloudTable& c = smokeCloud;
  d.HashTable(c, c.age, c.kind, c.x, c.y, c.angle, c.speed);
  const ShotPuffTable& sp = shotPuff;
  d.HashTable(sp, sp.state, sp.x, sp.y, sp.angle, sp.spin, sp.speed, sp.spinSpeed, sp.scale);
  const GlowSparkTable& g = glowSpark;
  d.HashTable(g, g.state, g.kindLife, g.angle, g.speed, g.x, g.y);
  const HitSparkTable& h = hitSpark;
  d.HashTable(h, h.state, h.angle, h.x, h.y, h.speed);
  const PickupTrailTable& t = pickupTrail;
  d.HashTable(t, t.timer, t.x, t.y, t.angle, t.speed, t.colour);
  d.Add(explosionsActive, debrisActive, debrisSuppressed, puffRangeActive, sparksActive, smokeCloudsActive,
        glowSparksActive);
}

// Feeds the shared boss state, then each stage's and the ending's own hash, then the scroll,
// camera and scene counters, the set-piece tables, the overlay timers, the gauge display and the
// stage-clear screen. The stage hooks sit between the boss fields and the scroll fields, so each
// hook's values land at that point of the sequence.
void HashStage(StateDigest& d) {
  d.Add(bossPhase, setPieceTimer, bossCounters, bossAuxValue, bossTimeLimit, bossDefeated, bossInvulnerable,
        bossAttackTimers, bossCycleCount, bossIntensity, bossHitScoring, bossActive, midBossActive,
        dronesActive, bossGauge, bossGaugeMax, bossGaugeTimer, bossBombX, bossBombY, bossX, bossY,
        bossAuxRealA, bossAuxRealB, bossAuxFlag, bossAimPointX, bossAimPointY, bossAimAngles,
        bossTargetHeading, bossAuxReal);
  // Each stage's own tables, where stage 1's were hashed before the stages
  // registered themselves.
  HashStage1State(d);
  HashStage2State(d);
  HashStage3State(d);
  HashStage4State(d);
  HashStage5State(d);
  HashEndingState(d);
  // Boss setup reads scoreSeed, topMultiplier and dynamicRank: Karaburan picks its target sides
  // from the first two and its extra version partly from dynamicRank. These values decide later
  // choices, so they are part of the digest.
  d.Add(scrollX, scrollY, cameraX, cameraY, sceneryX, sceneryY, secondLayerX, secondLayerY, thirdLayerX,
        thirdLayerY, sceneSubFrame, scoreSeed, topMultiplier, normalShotsAlive, lockShotsAlive, dynamicRank,
        stageEventFlag, sceneStopped, largeEnemyPresent, tutorialFreezeTimer, tutorialFreezeLength);
  const SetPieceParticleTable& sp = setPieceParticle;
  d.HashTable(sp, sp.timer, sp.x, sp.y, sp.angle, sp.speed);
  const SetPieceEffectTable& se = setPieceEffect;
  d.HashTable(se, se.timer, se.x, se.y, se.angle, se.speed);

  d.Add(warningTimer, dialogueTimer, screenBurstTimer, glowRequested, glowRequestX, glowRequestY,
        glowRequestWidth, glowRequestHeight, whiteOverlayTimer, whiteFlashTimer);
  d.Add(bossGaugeSlide, bossGaugeOpacity);

  // The stage-clear screen: its timer and panel values, then the stat rows, the clear effects and
  // the banner table.
  d.Add(stageClearTimer, bossFightActive, bonusDigitsMax, clearPanelX, clearBannerScroll, clearLineZoom);
  const ClearStatRowTable& r = clearStatRow;
  d.HashTable(r, r.count, r.shown, r.step, r.timer);
  const ClearEffectTable& e = clearEffect;
  d.HashTable(e, e.timer, e.x, e.y, e.speed, e.angle, e.size, e.sparkTimer, e.sparkX, e.sparkY, e.sparkSpeed,
              e.sparkAngle);
  const ClearBannerTable& b = clearBanner;
  d.HashTable(b, b.age, b.x, b.y, b.scale, b.velocity);
}

}  // namespace

// Builds a fresh StateDigest on each call, so nothing carries over from one call to the next here.
// The seven groups always run in this order, and Value() returns the result.
uint64_t ComputeStateDigest() {
  StateDigest d;
  HashCore(d);
  HashFrontEnd(d);
  HashPlayers(d);
  HashEnemies(d);
  HashScoring(d);
  HashEffects(d);
  HashStage(d);
  return d.Value();
}
