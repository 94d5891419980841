/*
 * Plays the shop through taps on the built interface and checks the text its cells show, the
 * stored coins and selections, and the events sent. A fixture test begins on the playing panel and
 * opens the shop from there, and half a second of game time follows each tap so that the next step
 * meets settled panels. Videos are steered through the fixture's `ads` object, which says whether
 * one is watched and can hold back its end. The last test needs no interface and checks the item
 * numbers used in event names.
 */
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "core/Converter.h"
#include "economy/CoinUI.h"
#include "platform/Prefs.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/ui/ScrollView.h"
#include "ui/HomePanel.h"
#include "ui/InterfaceTaps.h"
#include "ui/OutOfCoinPanel.h"
#include "ui/PlayerShopController.h"
#include "ui/PlayingPanel.h"

namespace {

using States = std::vector<std::string>;

class ShopTest : public ShopFixture {
 public:
  // The base set-up has to come first, since it builds the interface that PlayingPanel::Instance
  // belongs to.
  void SetUp() override {
    ShopFixture::SetUp();
    PlayingPanel::Instance->Active();
    world->Run(0.5);
  }
  // Names on the cells count from one, so "buy 2" acts on Cell(1), the item with id 1. A failed
  // assertion here leaves only this helper: the test marks a failure and carries on with its next
  // line.
  void Tap(const std::string& name) {
    std::string error;
    ASSERT_TRUE(InterfaceTaps::Tap(scene(), name, error)) << error;
    world->Run(0.5);  // the panels' clips
  }
  void OpenShop() { Tap("skins"); }
};

TEST_F(ShopTest, CellsShowEachItemsStateOnBothTabsAfterEveryRefresh) {
  OpenShop();
  ASSERT_TRUE(shop->IsActive());
  EXPECT_EQ(CellStates(), (States{"in use", "buy <sprite=0> 300", "video 0/3", "daily"}));
  Tap("guns tab");
  // The shop keeps four cells for both tabs. The fixture has three guns, so the fourth cell is
  // switched off here.
  EXPECT_EQ(CellStates(), (States{"in use", "buy <sprite=0> 400", "video 0/3", "off"}));

  // Owned but not in use: the use button, on either tab, however often it refreshes.
  catalogue().OpenSkin(1);
  catalogue().OpenGun(2);
  // The catalogue was changed directly and not through a cell, so the refresh is asked for by
  // hand.
  shop->UpdateShopUI();
  EXPECT_EQ(CellStates(), (States{"in use", "buy <sprite=0> 400", "use", "off"}));
  Tap("skins tab");
  EXPECT_EQ(CellStates(), (States{"in use", "use", "video 0/3", "daily"}));

  // Using an item moves the mark on its tab only.
  Tap("use 2");
  EXPECT_EQ(CellStates(), (States{"use", "in use", "video 0/3", "daily"}));
  Tap("guns tab");
  EXPECT_EQ(CellStates(), (States{"in use", "buy <sprite=0> 400", "use", "off"}));
  Tap("use 3");
  Tap("skins tab");
  EXPECT_EQ(CellStates(), (States{"use", "in use", "video 0/3", "daily"}));
  Tap("guns tab");
  EXPECT_EQ(CellStates(), (States{"use", "buy <sprite=0> 400", "in use", "off"}));
  EXPECT_EQ(Prefs::GetInt("SKIN_SELECTED"), 1);
  EXPECT_EQ(Prefs::GetInt("GUN_SELECTED"), 2);
}

TEST_F(ShopTest, SwitchingTabsScrollsToTheTopOnlyWhenTheTabChanges) {
  OpenShop();
  ASSERT_NE(shop->shopScrollView, nullptr);
  // Four cells may fit the view without scrolling. The extra height gives MaxOffset a positive y,
  // without which an unmoved offset would prove nothing.
  shop->shopScrollView->contentSize.y += 2000.0f;  // as long as a big catalogue's
  const Vector2 down = shop->shopScrollView->MaxOffset();
  ASSERT_GT(down.y, 0.0f);
  shop->shopScrollView->ScrollTo(down);
  // The skins tab is already the open one, so choosing it again must leave the offset alone.
  shop->SelectType(ShopSkinPanel::kSkinsTab);
  EXPECT_EQ(shop->shopScrollView->scrollOffset, down);
  shop->SelectType(ShopSkinPanel::kGunsTab);
  EXPECT_EQ(shop->shopScrollView->scrollOffset, Vector2{});
}

TEST_F(ShopTest, BuyingTakesThePriceAndUsesTheItemOrOffersCoinsWhenTooFew) {
  // `left` is the balance after the tap: 1000 coins less the gun's 400 leave 600, while 299 coins
  // are one short of the skin's 300 and stay untouched.
  struct Case {
    const char* tab;
    const char* buy;
    int coins;
    bool bought;
    int left;
    const char* event;
  };
  for (const Case& c : {Case{"skins tab", "buy 2", 299, false, 299, ""}, Case{"skins tab", "buy 2", 300, true, 0, "Shop_Buy_Skin_02"},
                        Case{"guns tab", "buy 2", 399, false, 399, ""}, Case{"guns tab", "buy 2", 1000, true, 600, "Shop_Buy_Gun_02"}}) {
    SCOPED_TRACE(::testing::Message() << c.tab << " with " << c.coins << " coins");
    // Purchases and selections are stored, and the checks below count on the starter being in use
    // and the second item not owned. Each round therefore restarts and repeats the whole set-up.
    Restart();
    SetUp();
    CoinManage::SetGem(c.coins);
    CoinUI::Instance->UpdateCoin();
    OpenShop();
    if (std::string(c.tab) == "guns tab") Tap(c.tab);
    // Counted after the shop and tab are open, so that only events from the buy tap are compared.
    const size_t eventsBefore = Events().size();
    Tap(c.buy);

    const bool gun = std::string(c.tab) == "guns tab";
    EXPECT_EQ(CoinManage::GetGem(), c.left);
    EXPECT_EQ(CoinUI::Instance->CoinText.front()->text, std::to_string(c.left));
    EXPECT_EQ(gun ? catalogue().IsGunOpenned(1) : catalogue().IsSkinOpenned(1), c.bought);
    EXPECT_EQ(Prefs::GetInt(gun ? "GUN_SELECTED" : "SKIN_SELECTED"), c.bought ? 1 : 0);
    EXPECT_EQ(OutOfCoinPanel::Instance->IsActive(), !c.bought);
    EXPECT_EQ(State(Cell(1)), c.bought ? "in use" : (gun ? "buy <sprite=0> 400" : "buy <sprite=0> 300"));
    EXPECT_EQ(State(Cell(0)), c.bought ? "use" : "in use");
    const std::vector<std::string> events = EventsAfter(eventsBefore);
    // The whole list is compared, so a refused purchase must send no event at all, even though it
    // opens the popup.
    EXPECT_EQ(events, c.bought ? std::vector<std::string>{c.event} : std::vector<std::string>{});
  }
}

TEST_F(ShopTest, TheOutOfCoinPopupPaysTwoHundredForAWatchedVideo) {
  CoinManage::SetGem(10);
  OpenShop();
  Tap("buy 2");
  ASSERT_TRUE(OutOfCoinPanel::Instance->IsActive());
  // The unwatched video has to leave the popup open, or the second tap below would have nothing to
  // press.
  ads->watch = false;
  Tap("out of coin video");
  EXPECT_EQ(CoinManage::GetGem(), 10);
  EXPECT_TRUE(OutOfCoinPanel::Instance->IsActive());
  ads->watch = true;
  const size_t eventsBefore = Events().size();
  Tap("out of coin video");
  // The 10 coins held before plus the reward of 200.
  EXPECT_EQ(CoinManage::GetGem(), 210);
  EXPECT_FALSE(OutOfCoinPanel::Instance->IsActive());
  EXPECT_EQ(EventsAfter(eventsBefore),
            (std::vector<std::string>{"ADS_REWARD", "REWARDED_FIRST_SESSION ", "REWARDED_COIN_OUTOFCOIN"}));
}

TEST_F(ShopTest, VideosUnlockOnlyWhenWatchedWhileTheShopIsOpen) {
  OpenShop();
  ads->watch = false;
  Tap("ads 3");
  EXPECT_EQ(State(Cell(2)), "video 0/3") << "a skipped video counts nothing";

  ads->watch = true;
  // A held video stays pending until Finish is called, which lets the shop close while it is still
  // running.
  ads->hold = true;
  Tap("ads 3");
  Tap("shop close");
  ads->Finish(true);
  EXPECT_EQ(catalogue().GetAdsViewedSkin(2), 0) << "a video that ends after the shop closed counts nothing";

  // Without the hold a video ends by itself again, so each of the next three taps adds one view.
  // The third reaches the count of 3, which both unlocks the skin and puts it in use.
  ads->hold = false;
  OpenShop();
  const size_t eventsBefore = Events().size();
  Tap("ads 3");
  EXPECT_EQ(State(Cell(2)), "video 1/3");
  Tap("ads 3");
  EXPECT_EQ(State(Cell(2)), "video 2/3");
  EXPECT_FALSE(catalogue().IsSkinOpenned(2));
  Tap("ads 3");
  EXPECT_TRUE(catalogue().IsSkinOpenned(2));
  EXPECT_EQ(Prefs::GetInt("SKIN_SELECTED"), 2);
  EXPECT_EQ(State(Cell(2)), "in use");
  EXPECT_EQ(State(Cell(0)), "use");
  // The skin with id 2 is numbered 03 in its event, as the id plus one.
  const std::vector<std::string> watched{"ADS_REWARD", "Shop_Ad_Skin_03"};
  std::vector<std::string> expected;
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), watched.begin(), watched.end());
  EXPECT_EQ(EventsAfter(eventsBefore), expected) << "no first-session event from the shop's videos";
}

TEST_F(ShopTest, PreviewsChangeNothingStoredAndClosingPutsTheSelectionBack) {
  // A stand-in for the level's player, which the catalogue dresses.
  GameObject& level = scene().CreateObject("level player");
  SkeletonAnimation& player = level.AddComponent<SkeletonAnimation>(catalogue().animDataAsset);
  catalogue().playerAnimator = &player;
  catalogue().CheckSkinAndGun();
  OpenShop();
  SkeletonAnimation& preview = *shop->playerShop->anim;
  EXPECT_EQ(preview.SkinName(), "00");

  Tap("item 2");
  EXPECT_EQ(preview.SkinName(), "01");
  Tap("item 3");
  EXPECT_EQ(preview.SkinName(), "02");
  EXPECT_TRUE(Cell(2).EffectObject->activeSelf());
  EXPECT_FALSE(Cell(1).EffectObject->activeSelf());
  Tap("guns tab");
  Tap("item 2");
  // A gun preview does move currentGunSelected, while the stored GUN_SELECTED stays 0. Closing the
  // shop must therefore bring the starter back, which the bazooka check below covers.
  EXPECT_EQ(catalogue().currentGunSelected->name, "twin");
  Tap("item 3");
  EXPECT_EQ(catalogue().currentGunSelected->name, "blaster");
  EXPECT_EQ(player.SkinName(), "00");
  EXPECT_EQ(Prefs::GetInt("SKIN_SELECTED"), 0);
  EXPECT_EQ(Prefs::GetInt("GUN_SELECTED"), 0);

  Tap("shop close");
  EXPECT_FALSE(shop->IsActive());
  EXPECT_TRUE(HomePanel::Instance->IsActive()) << "the shop closes to the home screen, whoever opened it";
  EXPECT_EQ(catalogue().currentGunSelected->name, "bazooka");
  EXPECT_EQ(player.SkinName(), "00");
  OpenShop();
  EXPECT_EQ(preview.SkinName(), "00") << "the shop opens on the items in use";
}

TEST(ShopEventNumbers, AreTheIdPlusOneWithAtLeastTwoDigits) {
  // Id 8 is the last to need a leading zero, and id 99 grows to three digits instead of being cut
  // to two.
  for (const auto& [id, number] : std::vector<std::pair<int, std::string>>{{0, "01"}, {8, "09"}, {9, "10"}, {11, "12"}, {99, "100"}})
    EXPECT_EQ(Converter::ToItemNumberLog(id), number) << id;
}

}  // namespace
