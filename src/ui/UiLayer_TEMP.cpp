// TEMPORARY: minimal definitions of interface-layer functions that another branch implements,
// so that this branch links. Delete this file when merging.

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

void Image::SetNativeSize() {
  if (!sprite) return;
  if (UIRect* rect = gameObject().GetComponent<UIRect>()) rect->size = sprite->size;
}
void Image::Draw(RenderContext&) const {}
void Text::Draw(RenderContext&) const {}
