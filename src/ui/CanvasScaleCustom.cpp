#include "ui/CanvasScaleCustom.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UIRect.h"
#include "ui/ScreenShape.h"

void CanvasScaleCustom::Start() {
  const bool tall = ScreenRatio() < kRatio9By16;
  transform().localScale = tall ? scale9_19 : scale9_16;
  if (bChangePosition)
    if (UIRect* rect = gameObject().GetComponent<UIRect>()) rect->offset = tall ? pos9_19 : pos9_16;
}
