/*
 * Fills one wheel slot's caption and picture from a reward record, keeping a copy of the record
 * and hiding the picture when there is none.
 */
#include "ui/SpinRewardItem.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kItemIconScale = 0.35f;  // item pictures are drawn for the gift panel, much larger
}  // namespace

void SpinRewardItem::UpdateData(const RewardData& data) {
  thisData = data;
  std::string caption;
  float scale = 1.0f;
  switch (data.type) {
    case RewardType::COIN:
      caption = std::to_string(data.value);
      break;
    case RewardType::DRILL:
      caption = std::to_string(data.value) + (data.value < 2 ? " DRILL" : " DRILLS");
      break;
    case RewardType::SKIN:
      caption = "SKIN";
      scale = kItemIconScale;
      break;
    case RewardType::GUN:
      caption = "GUN";
      scale = kItemIconScale;
      break;
  }
  if (descrciption) descrciption->SetText(caption);
  if (!icon) return;
  icon->sprite = data.icon;
  icon->gameObject().SetActive(data.icon != nullptr);
  if (data.icon) icon->SetNativeSize();
  // Set every time, since a view may change from an item back to coins. An item picture 300 units
  // long shows at 300 * 0.35 = 105.
  icon->transform().localScale = {scale, scale};
}
