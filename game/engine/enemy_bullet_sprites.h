// The sprites of the enemy bullet pass: every draw of a bullet is kept as a
// record with the state its draw helper would set (the shake offset added),
// and the records go to the kit in one call, when the buffer fills, before a
// draw helper is called directly and at the end of the pass. The brightness
// stays full, as every draw helper leaves it. Only the enemy bullet files use
// this header.
#pragma once

#include "game/core/draw.h"
#include "game/core/real.h"
#include "kit/kit.h"

constexpr int BulletSpriteCapacity = 512;

struct BulletSpriteBatch {
  KitSprite sprite[BulletSpriteCapacity];
  int count;
  int filter;  // the filter the draws so far leave set; -1 while none was chosen
  int shakeX;  // the integer parts of the screen-shake offset
  int shakeY;
};
extern BulletSpriteBatch bulletSprites;

// Starts the records of a pass (the shake offset is taken).
void BeginBulletSprites();
// Takes the shake offset again (after a call into other parts of the engine).
void RefreshBulletShake();
// Hands the records to the kit and leaves the kit's filter as the draws
// would.
void FlushBulletSprites();

// The texture filter of the blended sprites that follow.
inline void SetBulletFilter(int filter) { bulletSprites.filter = filter; }

// The next record with its part of the image.
inline KitSprite& NextBulletSprite(KitImageHandle image, int x0, int y0, int x1, int y1) {
  if (bulletSprites.count == BulletSpriteCapacity) FlushBulletSprites();
  KitSprite& s = bulletSprites.sprite[bulletSprites.count++];
  s.image = image;
  s.srcX = x0;
  s.srcY = y0;
  s.width = x1 - x0;
  s.height = y1 - y0;
  return s;
}

// As DrawSpriteRect: opaque, filter nearest.
inline void AddBulletSprite(int x, int y, KitImageHandle image, int x0, int y0, int x1, int y1) {
  KitSprite& s = NextBulletSprite(image, x0, y0, x1, y1);
  s.rotated = 0;
  s.blendMode = KitBlendNone;
  s.blendParameter = 0;
  s.filter = bulletSprites.filter = KitFilterNearest;
  s.x = x + bulletSprites.shakeX;
  s.y = y + bulletSprites.shakeY;
}

// As DrawSpriteRotated and DrawSpriteRotatedScaled: drawBlendCode at
// drawAlpha, the filter as last set.
inline KitSprite& AddBlendedBulletSprite(KitImageHandle image, int x0, int y0, int x1, int y1) {
  KitSprite& s = NextBulletSprite(image, x0, y0, x1, y1);
  s.rotated = 1;
  s.blendMode = KitBlendModeOf(drawBlendCode);
  s.blendParameter = drawAlpha;
  s.filter = bulletSprites.filter;
  return s;
}

inline void AddBulletSpriteRotated(int x, int y, Real angle, KitImageHandle image, int x0, int y0, int x1, int y1) {
  KitSprite& s = AddBlendedBulletSprite(image, x0, y0, x1, y1);
  s.x = x + bulletSprites.shakeX + (x1 - x0) / 2;
  s.y = y + bulletSprites.shakeY + (y1 - y0) / 2;
  s.scale = 1;
  s.angle = angle.Value();
}

void AddBulletSpriteRotatedScaled(Real x, Real y, Real angle, KitImageHandle image, int x0, int y0, int x1, int y1,
                                  Real w, Real h);
