/*
 * Floats a "+value" label towards a point offset from its start, fades it, then deactivates the
 * object. Show resets the timer, alpha and position, so one object can be used repeatedly.
 */
#include "effects/AddUIEffect.h"

#include <algorithm>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

void AddUIEffect::Show(Vector2 position, int value, float offset) {
  if (text) text->SetText("+" + std::to_string(value));
  if (canvasGroup) canvasGroup->alpha = 1.0f;
  t_ = 0.0f;
  destination_ = position + Vector2{0.0f, offset};
  MoveTo(position);
  gameObject().SetActive(true);
}

void AddUIEffect::Update() {
  if (t_ >= kLifeSeconds) {
    gameObject().SetActive(false);
    return;
  }
  t_ += static_cast<float>(Time::deltaTime());
  if (t_ > kFadeStart && canvasGroup)
    canvasGroup->alpha += (kFadeTarget - canvasGroup->alpha) * std::clamp((t_ - 0.6f) / 1.5f, 0.0f, 1.0f);
  const Vector2 position = thisTrans->position();
  // Moves by a share of the remaining distance, so the label lands exactly on destination_ once t_
  // reaches 1, if it lives that long.
  MoveTo(position + (destination_ - position) * std::min(t_, 1.0f));
}

void AddUIEffect::MoveTo(Vector2 position) {
  thisTrans->SetPosition(position);
  // Centred on the parent's rectangle, a rect's offset is its local position.
  if (UIRect* rect = gameObject().GetComponent<UIRect>()) rect->offset = thisTrans->localPosition;
}
