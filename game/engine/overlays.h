// The overlay triggers that bosses and scenes set for the stage driver, and
// the overlays of the engine: warning banner, boss dialogue, requested glow
// and screen burst.
#pragma once

// 0 off; 1..271 the WARNING overlay; 272..9999 counting on; 10000..10199 the
// boss caption; 10200 becomes 0.
extern int warningTimer;
// 0 the dialogue window is closed; above 0 its age. Also the final
// sequence's radio window.
extern int dialogueTimer;
// 0 no burst; the bosses set 20 and each DrawScreenBurst takes 1 off first.
extern int screenBurstTimer;
// The glow request of a frame: centre (screen x, world y) and size.
extern int glowRequested;
extern int glowRequestX;
extern int glowRequestY;
extern int glowRequestWidth;
extern int glowRequestHeight;
// Fading white overlay over the enemies (alpha n x 255 / 80) and short white
// flash over the players (alpha n x 255 / 20), drawn and counted down by the
// stage drivers.
extern int whiteOverlayTimer;
extern int whiteFlashTimer;

void DrawWarningBanner();
void DrawBossDialogue();
void DrawStage5BossDialogue();
void DrawRequestedGlow();
void DrawScreenBurst();

// Zeroes every trigger above (the object reset).
void ClearOverlayTriggers();
