/*
 * Opens the win and lose panels with different items in use and reads back the skin, the gun
 * attachment and the animation of the figure shown on them.
 */
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "platform/render/SkeletonAnimation.h"
#include "ui/EndPanelCharacter.h"
#include "ui/LosePanel.h"
#include "ui/WinPanel.h"

namespace {

class EndPanelCharacterTest : public ShopFixture {
 public:
  // The figure on `panel`, and what it wears: its skin and the gun in its "rocket" slot.
  SkeletonAnimation& Figure(BasePanel& panel) {
    std::vector<EndPanelCharacter*> found;
    Collect(panel.gameObject(), found);
    EXPECT_EQ(found.size(), 1u);
    return *found.front()->anim;
  }
  std::string Worn(BasePanel& panel) {
    SkeletonAnimation& figure = Figure(panel);
    return figure.SkinName() + " + " + figure.FindSlot("rocket").attachmentName();
  }

 private:
  // Visits every child whether it is active or not, so a second figure hidden anywhere under the
  // panel would also be counted.
  static void Collect(GameObject& object, std::vector<EndPanelCharacter*>& found) {
    if (EndPanelCharacter* character = object.GetComponent<EndPanelCharacter>()) found.push_back(character);
    for (const auto& child : object.children()) Collect(*child, found);
  }
};

TEST_F(EndPanelCharacterTest, TheWinAndLosePanelsShowTheCharacterInTheSkinAndGunInUse) {
  // Buying an item also puts it in use: nothing selects skin 1 or gun 1 before the panel shows
  // them.
  catalogue().OnPurchaseSkin(1);
  catalogue().OnPurchaseGun(1);
  WinPanel::Instance->ActiveWithoutGrant();
  world->Run(0.1);
  EXPECT_EQ(Worn(*WinPanel::Instance), "01 + twin");
  EXPECT_EQ(Figure(*WinPanel::Instance).CurrentAnimation(), "Win");
  WinPanel::Instance->Deactive();

  catalogue().SelectSkin(0);
  catalogue().SelectGun(0);
  LosePanel::Instance->Active();
  world->Run(0.1);
  EXPECT_EQ(Worn(*LosePanel::Instance), "00 + bazooka");
  EXPECT_EQ(Figure(*LosePanel::Instance).CurrentAnimation(), "Lose");
  // The losing animation gives way to the resting one within 2.1 s of opening.
  world->Run(2.0);
  EXPECT_EQ(Figure(*LosePanel::Instance).CurrentAnimation(), "Lose2") << "then it rests";
}

}  // namespace
