/*
 * Swaps a star's picture and resizes its rect to match; the sprite is kept by address and must
 * outlive it.
 */
#include "ui/RateButton.h"

#include "platform/ui/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"

void RateButton::ChangeSprite(const Sprite& sprite) {
  if (!img) return;
  img->sprite = &sprite;
  if (UIRect* rect = img->gameObject().GetComponent<UIRect>()) rect->size = sprite.size;
}
