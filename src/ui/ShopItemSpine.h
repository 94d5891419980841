#pragma once
// The animated skin on a skins-tab item of the shop: the player figure in that skin, looping an
// idle animation chosen by the item's id.

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

class SkeletonAnimation;
class SkeletonData;
struct SkinData;

class ShopItemSpine : public Component {
 public:
  SkeletonAnimation* anim = nullptr;
  std::shared_ptr<const SkeletonData> animDataAsset;  // what an invalid `anim` is initialised with
  // Ids 1 to 8 loop the idle at their own position, any other id the first.
  std::vector<std::string> idles;

  void PLayAnimation(const SkinData& record);
};
