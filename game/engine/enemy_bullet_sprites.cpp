// The sprite records of the enemy bullet pass.
#include "game/engine/enemy_bullet_sprites.h"

#include "game/core/shake.h"

BulletSpriteBatch bulletSprites;

void BeginBulletSprites() {
  bulletSprites.count = 0;
  // A filter of -1 means no draw chose one yet, so FlushBulletSprites leaves the kit's filter
  // alone.
  bulletSprites.filter = -1;
  RefreshBulletShake();
}

void RefreshBulletShake() {
  bulletSprites.shakeX = TruncInt(shakeOffsetX);
  bulletSprites.shakeY = TruncInt(shakeOffsetY);
}

void AddBulletSpriteRotatedScaled(Real x, Real y, Real angle, KitImageHandle image, int x0, int y0, int x1, int y1,
                                  Real w, Real h) {
  KitSprite& s = AddBlendedBulletSprite(image, x0, y0, x1, y1);
  // Centres the record on the w × h rect at x, y. Scale is h over the source height, or 1 for an
  // empty source.
  s.x = TruncInt(w * Real(0.5) + x + Real(bulletSprites.shakeX));
  s.y = TruncInt(h * Real(0.5) + y + Real(bulletSprites.shakeY));
  s.scale = ((y1 - y0 < 1) ? Real(1) : h / Real(y1 - y0)).Value();
  s.angle = angle.Value();
}

void FlushBulletSprites() {
  if (bulletSprites.count > 0) KitDrawSprites(bulletSprites.sprite, bulletSprites.count);
  bulletSprites.count = 0;
  // Restores the filter only if some draw set one, leaving the kit as direct draws would.
  if (bulletSprites.filter >= 0) KitSetTextureFilter(bulletSprites.filter);
}
