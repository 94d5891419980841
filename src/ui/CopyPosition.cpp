/*
 * The position is copied once, at start, so later moves of `trans` are not followed.
 */
#include "ui/CopyPosition.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UIRect.h"

void CopyPosition::Start() {
  if (trans) transform().SetPosition(trans->position() + offSet3D);
  if (isRect)
    if (UIRect* rect = gameObject().GetComponent<UIRect>()) rect->offset += offSet;
}
