/*
 * Shows a fill amount as a partly drawn picture and a percentage, either at once or animated. Both
 * entry points stop a running animation first, so two never write to the bar together, and
 * filling_ holds the one in progress.
 */
#include "economy/UIProgressComponent.h"

#include <algorithm>

#include "platform/SoleInstance.h"
#include "platform/scene/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

UIProgressComponent* UIProgressComponent::Instance = nullptr;

std::string UIProgressComponent::TruncatedLabel(float fill) { return std::to_string(static_cast<int>(fill * 100.0f)) + "%"; }

// 0.25 gives 250, then 25, which is odd and becomes "26%"; 1.0 gives "100%".
std::string UIProgressComponent::FinalLabel(float fill) {
  int percent = static_cast<int>(fill * 1000.0f) / 10;
  if (percent % 2 != 0) ++percent;
  return std::to_string(percent) + "%";
}

void UIProgressComponent::Awake() { ClaimSoleInstance(Instance, *this); }

void UIProgressComponent::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void UIProgressComponent::ShowFill(float fill, const std::string& label) {
  if (progressFillImg) progressFillImg->fillAmount = fill;
  if (progressText) progressText->SetText(label);
}

void UIProgressComponent::SetProgressFill(float fill) {
  if (filling_) StopSequence(filling_);
  filling_ = {};
  fill = std::clamp(fill, 0.0f, 1.0f);
  ShowFill(fill, TruncatedLabel(fill));
}

void UIProgressComponent::UpdateProgress(float fill) {
  if (filling_) StopSequence(filling_);
  // A bar holds at most a full prize: a track past full opens the gift instead of this panel.
  filling_ = StartSequence(FillIE(std::clamp(fill, 0.0f, 1.0f)));
}

Sequence UIProgressComponent::FillIE(float fill) {
  for (double timer = 0.0; timer < fillChangeTime; timer += Time::deltaTime()) {
    co_await EndOfFrame();
    // The start is read again each frame, so the bar eases in: halfway through the time it covers
    // half of what remains, not half of the whole way. ShowFill after the loop sets the exact end.
    const float from = progressFillImg ? progressFillImg->fillAmount : 0.0f;
    const float now = from + (fill - from) * static_cast<float>(timer / fillChangeTime);
    ShowFill(now, TruncatedLabel(now));
  }
  ShowFill(fill, FinalLabel(fill));
  filling_ = {};
}

void UIProgressComponent::SetIconSprite(const Sprite& sprite, bool isGun) {
  for (Image* image : {iconSkinImg, progressFillImg}) {
    if (!image) continue;
    // Only the address is kept, so the sprite must outlive its use by the images.
    image->sprite = &sprite;
    image->SetNativeSize();
  }
  if (progressFillImg) progressFillImg->fillMethod = isGun ? Image::FillMethod::Horizontal : Image::FillMethod::Vertical;
}
