// TEMP: stands in for the interface image until its real implementation is merged; remove then.

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"

void Image::SetNativeSize() {
  if (!sprite) return;
  if (UIRect* rect = gameObject().GetComponent<UIRect>()) rect->size = sprite->size;
}

void Image::Draw(RenderContext& /*context*/) const {}
