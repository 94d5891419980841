/*
 * Dresses and plays the skeleton figure that stands on an end panel's card. AddEndPanelCharacter
 * builds the nodes and fills in the animation fields; OnEnable later reads them, setting the skin
 * before the start animation plays.
 */
#include "ui/EndPanelCharacter.h"

#include "economy/SkinAndGunManage.h"
#include "platform/render/SkeletonRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "ui/InterfaceBuilder.h"

namespace {

constexpr float kFigureScale = 230.0f;  // canvas units per world unit of the skeleton
constexpr Vector2 kFeetOnCard{-140.0f, 70.0f};  // from the card's top-right corner, above its ribbon

}  // namespace

void EndPanelCharacter::OnEnable() {
  if (!EnsureSkeleton()) return;
  const SkinAndGunManage* catalogue = SkinAndGunManage::Instance;
  if (catalogue) {
    // An id the catalogue does not know gives null, and the figure then keeps the skin it has.
    if (const SkinData* skin = catalogue->GetSkinData(catalogue->currentSkinId)) anim->SetSkin(skin->name);
  }
  PlayOnce(startAnim);
}

void AddEndPanelCharacter(InterfaceBuilder& ui, GameObject& card, const std::string& reaction,
                          const std::string& rest) {
  // Loading comes before the first node, so a failed load leaves the card untouched.
  const SkeletonData::Loaded skeleton = SkeletonData::Load("player");
  if (!skeleton) return;
  GameObject& corner = ui.Node("character corner", card, {0, 0}, {1.0f, 1.0f}, kFeetOnCard);
  GameObject& space = ui.scene.CreateObject("character space", &corner);
  // A node of its own carries the scale: a skeleton 2 units tall covers 460 canvas units.
  space.transform().localScale = {kFigureScale, kFigureScale};
  GameObject& figure = ui.scene.CreateObject("end character", &space);
  SkeletonAnimation& animation = figure.AddComponent<SkeletonAnimation>(skeleton.data);
  figure.AddComponent<SkeletonRenderer>().space = RenderSpace::Interface;
  EndPanelCharacter& character = figure.AddComponent<EndPanelCharacter>();
  character.anim = &animation;
  character.animDataAsset = skeleton.data;
  character.startAnim = reaction;
  character.idleAnims = {rest};
}
