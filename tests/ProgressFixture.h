#pragma once
// The whole interface over a small catalogue of the test's own, for the progress track and the
// gift screens.

#include <functional>
#include <string>

#include "PanelFixture.h"
#include "economy/ProgressComponent.h"
#include "economy/SkinAndGunManage.h"
#include "platform/Prefs.h"
#include "ui/GameInterface.h"

inline SkinData Item(int id, int price, bool ads = false, bool daily = false, std::string name = "") {
  SkinData record;
  record.id = id;
  record.name = record.icon = record.iconProgressEndgame = name.empty() ? "0" + std::to_string(id) : name;
  record.price = price;
  record.isAds = ads;
  record.adsCount = ads ? 3 : 0;
  record.isDailyGift = daily;
  return record;
}

// The whole interface over a catalogue of the test's own: coin-priced skins 1 and 2 and guns 1
// and 2; skin 3 and gun 3 are video items, skin 4 a daily gift.
class ProgressFixture : public PanelFixture {
 public:
  void SetUp() override {
    AddLevels("Normal", 30);
    Boot();
  }

  void Boot(const std::function<void()>& beforeBoot = {}) {
    LaunchWithAds([beforeBoot] {
      SkinAndGunManage& catalogue = *SkinAndGunManage::Instance;
      catalogue.listSkinData = {Item(0, 0), Item(1, 100), Item(2, 200), Item(3, 0, true), Item(4, 0, false, true)};
      catalogue.listGunData = {Item(0, 0, false, false, "bazooka"), Item(1, 100, false, false, "twin"),
                              Item(2, 200, false, false, "cannon"), Item(3, 0, true, false, "blaster")};
      if (beforeBoot) beforeBoot();
    });
    BuildGameInterface(scene(), nullptr);
    world->Frame();
    track = ProgressComponent::Instance;
    ASSERT_NE(track, nullptr);
    GameLinks::Get().progress = track;  // in place of the stand-in
  }

  SkinAndGunManage& catalogue() { return *SkinAndGunManage::Instance; }
  // "skin 2", "gun 1" or "coins": the prize the track promises.
  std::string Prize() const {
    const int kind = Prefs::GetInt("PROGRESS_SKINORGUN");
    if (kind == ProgressComponent::kCoins) return "coins";
    return std::string(kind == ProgressComponent::kGun ? "gun " : "skin ") + std::to_string(Prefs::GetInt("PROGRESS_IDSKINORGUN"));
  }
  // Which of the coin-priced items are owned (1) or locked (0).
  static void Own(int skin1, int skin2, int gun1, int gun2) {
    for (auto [key, owned] : {std::pair{"SKIN_1", skin1}, std::pair{"SKIN_2", skin2}, std::pair{"GUN_1", gun1},
                              std::pair{"GUN_2", gun2}})
      Prefs::SetInt(key, owned);
  }

  ProgressComponent* track = nullptr;
};

