/*
 * Picks one of five layout entries from the screen's ratio, once at start.
 */
#include "ui/ScaleCustom2.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UIRect.h"
#include "ui/ScreenShape.h"

int ScaleCustom2::EntryFor(float ratio) {
  constexpr float kLimits[] = {0.45f, 9.0f / 19.0f, 0.5f, kRatio9By16};
  // Limits are inclusive and rise, so the first match wins: 0.47 exceeds 0.45 but not 9:19 (about
  // 0.474), giving entry 1.
  for (int entry = 0; entry < kEntries - 1; ++entry)
    if (ratio <= kLimits[entry]) return entry;
  return kEntries - 1;
}

void ScaleCustom2::Start() {
  const auto entry = static_cast<size_t>(EntryFor(ScreenRatio()));
  if (bScale) transform().localScale = scales[entry];
  if (bChangePosition)
    if (UIRect* rect = gameObject().GetComponent<UIRect>()) rect->offset = positions[entry];
}
