#include "ui/CanvasPositionCustom.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UIRect.h"
#include "ui/ScreenShape.h"

void CanvasPositionCustom::Start() {
  if (UIRect* rect = gameObject().GetComponent<UIRect>()) rect->offset = ScreenRatio() < kRatio9By16 ? pos9_19 : pos9_16;
}
