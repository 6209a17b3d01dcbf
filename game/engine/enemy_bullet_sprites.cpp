// The sprites of the enemy bullet pass: each draw of a bullet becomes a
// record that carries the drawing state the draw helper would have set, and
// the records go to the kit in one call.
#include "game/core/draw.h"
#include "game/core/shake.h"
#include "game/engine/enemy_bullet_internal.h"
#include "kit/kit.h"

namespace {

constexpr int kBatchCapacity = 512;

struct SpriteBatch {
  KitSprite sprite[kBatchCapacity];
  int count;
  int filter;  // the filter the draws so far leave set; -1 while none was chosen
  int shakeX;  // the integer parts of the screen-shake offset
  int shakeY;
};
SpriteBatch batch;

KitSprite& NextSprite() {
  if (batch.count == kBatchCapacity) FlushBulletSprites();
  return batch.sprite[batch.count++];
}

// A blended sprite: drawBlendCode at drawAlpha, the filter as left.
KitSprite& NextBlended() {
  KitSprite& s = NextSprite();
  s.blendMode = KitBlendModeOf(drawBlendCode);
  s.blendParameter = drawAlpha;
  s.filter = batch.filter;
  return s;
}

void SetPart(KitSprite& s, KitImageHandle image, int x0, int y0, int x1, int y1) {
  s.image = image;
  s.srcX = x0;
  s.srcY = y0;
  s.width = x1 - x0;
  s.height = y1 - y0;
}

}  // namespace

void BeginBulletSprites() {
  batch.count = 0;
  batch.filter = -1;
  RefreshBulletShake();
}

void RefreshBulletShake() {
  batch.shakeX = TruncInt(shakeOffsetX);
  batch.shakeY = TruncInt(shakeOffsetY);
}

void SetBulletFilter(int filter) { batch.filter = filter; }

void AddBulletSprite(int x, int y, KitImageHandle image, int x0, int y0, int x1, int y1) {
  KitSprite& s = NextSprite();
  s.rotated = 0;
  s.blendMode = KitBlendNone;
  s.blendParameter = 0;
  s.filter = batch.filter = KitFilterNearest;
  s.x = x + batch.shakeX;
  s.y = y + batch.shakeY;
  SetPart(s, image, x0, y0, x1, y1);
}

void AddBulletSpriteRotated(int x, int y, Real angle, KitImageHandle image, int x0, int y0, int x1, int y1) {
  KitSprite& s = NextBlended();
  s.rotated = 1;
  s.x = x + batch.shakeX + (x1 - x0) / 2;
  s.y = y + batch.shakeY + (y1 - y0) / 2;
  s.scale = 1.0;
  s.angle = angle.Value();
  SetPart(s, image, x0, y0, x1, y1);
}

void AddBulletSpriteRotatedScaled(Real x, Real y, Real angle, KitImageHandle image, int x0, int y0, int x1, int y1,
                                  Real w, Real h) {
  KitSprite& s = NextBlended();
  s.rotated = 1;
  s.x = TruncInt(w * Real(0.5) + x + Real(batch.shakeX));
  s.y = TruncInt(h * Real(0.5) + y + Real(batch.shakeY));
  s.scale = ((y1 - y0 < 1) ? Real(1) : h / Real(y1 - y0)).Value();
  s.angle = angle.Value();
  SetPart(s, image, x0, y0, x1, y1);
}

void FlushBulletSprites() {
  if (batch.count > 0) KitDrawSprites(batch.sprite, batch.count);
  batch.count = 0;
  if (batch.filter >= 0) KitSetTextureFilter(batch.filter);
}
