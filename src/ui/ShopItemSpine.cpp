/*
 * Dresses the figure in the record's skin and loops its idle on track 0.
 */
#include "ui/ShopItemSpine.h"

#include "economy/SkinAndGunManage.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/GameObject.h"

namespace {
constexpr int kFirstOwnIdle = 1;
constexpr int kLastOwnIdle = 8;
}  // namespace

void ShopItemSpine::PLayAnimation(const SkinData& record) {
  if (!anim) return;
  // Comes before SetSkin, which needs a loaded skeleton.
  if (!anim->IsValid() && animDataAsset) anim->Initialize(animDataAsset);
  anim->SetSkin(record.name);
  anim->gameObject().SetActive(true);
  const bool ownIdle = record.id >= kFirstOwnIdle && record.id <= kLastOwnIdle;
  const size_t index = ownIdle ? static_cast<size_t>(record.id) : 0;
  // With too short a list, the current animation is left as it is.
  if (index < idles.size()) anim->SetAnimation(0, idles[index], true);
}
