#pragma once
// The whole interface over a small catalogue of the test's own, with the shop's cells read back
// as the states a player sees.

#include <string>
#include <vector>

#include "PanelFixture.h"
#include "economy/CoinManage.h"
#include "economy/SkinAndGunManage.h"
#include "platform/ui/Text.h"
#include "ui/GameInterface.h"
#include "ui/ShopItemButton.h"
#include "ui/ShopSkinPanel.h"

class ShopFixture : public PanelFixture {
 public:
  // Skins: the starter, one for 300 coins, one for 3 videos, a daily gift. Guns: the starter,
  // one for 400 coins, one for 3 videos.
  static std::vector<SkinData> Skins() {
    return {Record(0, "00"), Record(1, "01", 300), Ads(Record(2, "02"), 3), Daily(Record(3, "03"))};
  }
  static std::vector<SkinData> Guns() {
    SkinData twin = Record(1, "twin", 400);
    twin.bulletImage = "rocketTwin";
    SkinData blaster = Ads(Record(2, "blaster"), 3);
    blaster.bulletImage = "rocketBlaster";
    SkinData bazooka = Record(0, "bazooka");
    bazooka.bulletImage = "rocketBazooka";
    return {bazooka, twin, blaster};
  }

  void SetUp() override {
    AddLevels("Normal", 3);
    LaunchWithAds([] {
      SkinAndGunManage& catalogue = *SkinAndGunManage::Instance;
      catalogue.listSkinData = Skins();
      catalogue.listGunData = Guns();
    });
    BuildGameInterface(scene(), nullptr);
    world->Frame();
    shop = ShopSkinPanel::Instance;
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->listButton.size(), 4u);
  }

  SkinAndGunManage& catalogue() { return *SkinAndGunManage::Instance; }
  ShopItemButton& Cell(int i) { return *shop->listButton[static_cast<size_t>(i)]; }

  // What a cell shows: "in use", "use", "video W/R", "daily", "buy <price text>", or "off".
  static std::string State(const ShopItemButton& cell) {
    if (!cell.gameObject().activeSelf()) return "off";
    std::vector<std::string> shown;
    if (cell.SelectedObject->activeSelf()) shown.push_back("in use");
    if (cell.UseButton->activeSelf()) shown.push_back("use");
    if (cell.AdsButton->activeSelf()) {
      if (cell.adsIcon->activeSelf() && cell.adsText->gameObject().activeSelf())
        shown.push_back("video " + cell.adsText->text);
      if (cell.adsDailyText->activeSelf()) shown.push_back("daily");
    }
    if (cell.BuyButton->activeSelf()) shown.push_back("buy " + cell.priceText->text);
    std::string text;
    for (const std::string& part : shown) text += (text.empty() ? "" : " + ") + part;
    return text.empty() ? "nothing" : text;
  }
  std::vector<std::string> CellStates() {
    std::vector<std::string> states;
    for (ShopItemButton* cell : shop->listButton) states.push_back(State(*cell));
    return states;
  }

  ShopSkinPanel* shop = nullptr;

 private:
  static SkinData Record(int id, const std::string& name, int price = 0) {
    SkinData record;
    record.id = id;
    record.name = record.icon = name;
    record.price = price;
    return record;
  }
  static SkinData Ads(SkinData record, int count) {
    record.isAds = true;
    record.adsCount = count;
    return record;
  }
  static SkinData Daily(SkinData record) {
    record.isDailyGift = true;
    return record;
  }
};
