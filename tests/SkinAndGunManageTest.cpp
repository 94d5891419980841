/*
 * Runs the skin and gun manager in a small scene and checks what it stores in Prefs, what it puts
 * on the player's skeleton and what it asks of the shop. Nearly all tests build a TestWorld and
 * then a Launch, whose constructor runs the frame that starts the manager, so preferences that the
 * start should find are written between the two. The item ids in those tests are positions in the
 * lists of Fixture(). Two tests go further: one kills a forked child around a purchase and reads
 * the preference file afterwards, the other plays a level twice and looks at the player.
 */
#include "economy/SkinAndGunManage.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FixtureLevel.h"
#include "ForkedChild.h"
#include "TestWorld.h"
#include "economy/CoinManage.h"
#include "economy/SkinCatalogue.h"
#include "platform/Prefs.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "player/BulletController.h"
#include "player/BulletUIManage.h"
#include "player/PlayerController.h"
#include "player/RocketRenderer.h"
#include "services/FirstOpenController.h"
#include "objects/GameLevelObjects.h"
#include "platform/ui/Image.h"
#include "ui/MainScene.h"
#include "ui/SkeletonSprites.h"

namespace {

// These three builders fill SkinData by position, so a field added or moved in that struct shifts
// the values after it. The first flag and the count behind it make a video item, the second flag
// makes a daily gift, and with both false the item is one for coins.
SkinData Coins(int id, const std::string& name, int price) { return {id, name, "", false, 0, false, name, name, "", "", price}; }
SkinData Ads(int id, const std::string& name, int count) { return {id, name, "", true, count, false, name, name, "", "", 0}; }
SkinData Daily(int id, const std::string& name) { return {id, name, "", false, 0, true, name, name, "", "", 0}; }

// Skins: the starter, two coin items, a three-video item and two daily gifts (days 3 and 7).
// Guns: the starter, a coin item, a three-video item and the day-7 daily gift.
SkinCatalogue Fixture() {
  SkinCatalogue catalogue;
  catalogue.skins = {Coins(0, "00", 0), Coins(1, "01", 100), Coins(2, "02", 200), Ads(3, "03", 3), Daily(4, "04"), Daily(5, "05")};
  catalogue.guns = {Coins(0, "bazooka", 0), Coins(1, "twin", 100), Ads(2, "blaster", 3), Daily(3, "candy")};
  // The two skin ids index the skin list and the gun id indexes the gun list: 4 is "04", 5 is "05"
  // and gun 3 is "candy".
  catalogue.idSkinDay3 = 4;
  catalogue.idSkinDay7 = 5;
  catalogue.idGunDay7 = 3;
  return catalogue;
}

// A launch of the game as far as the catalogue sees it: the first-open tracker, then the
// catalogue, started by the first frame. `figure` stands for the level's player skeleton.
class Launch {
 public:
  // The figure is handed over before Frame(), because the start that runs in this frame dresses it
  // in the selected skin. The world is kept by reference for the destructor and has to outlive the
  // Launch, so tests declare it first.
  explicit Launch(TestWorld& world, const SkinCatalogue& catalogue = Fixture()) : world_(world) {
    Scene& scene = world.engine->scene();
    scene.CreateObject("FirstOpenController").AddComponent<FirstOpenController>();
    figure = &scene.CreateObject("Player").AddComponent<SkeletonAnimation>();
    manage = &scene.CreateObject("SkinAndGunManage").AddComponent<SkinAndGunManage>(catalogue);
    manage->playerAnimator = figure;
    world.Frame();
  }
  // Takes the whole scene down, not just the three objects made above, and flushes at once instead
  // of leaving the removal to a later frame. The engine still exists here, since a Launch declared
  // after its world is destroyed before it.
  ~Launch() {
    for (const auto& root : world_.engine->scene().roots()) world_.engine->scene().Destroy(*root);
    world_.engine->scene().FlushDestroyed();
  }

  // The scene owns both components; these pointers are good only until the destructor has run.
  SkinAndGunManage* manage = nullptr;
  SkeletonAnimation* figure = nullptr;

 private:
  TestWorld& world_;
};

// Records what the catalogue asks of the shop's preview character.
class PreviewRecorder : public ShopCharacterLink {
 public:
  void PreviewSkin(const SkinData& skin) override { calls.push_back("skin " + skin.name); }
  void PreviewGun(const SkinData& gun) override { calls.push_back("gun " + gun.name); }
  // One list in call order for both kinds, told apart by their prefix, so a comparison checks the
  // order and the number of calls as well as the items.
  std::vector<std::string> calls;
};

TEST(SkinAndGunManage, AFreshInstallOwnsAndWearsOnlyTheStarterItems) {
  TestWorld world;
  Launch launch(world);
  const SkinAndGunManage& manage = *launch.manage;
  for (const SkinData& skin : manage.listSkinData) {
    EXPECT_EQ(manage.IsSkinOpenned(skin.id), skin.id == 0) << skin.name;
    EXPECT_EQ(manage.GetAdsViewedSkin(skin.id), 0) << skin.name;
  }
  for (const SkinData& gun : manage.listGunData) {
    EXPECT_EQ(manage.IsGunOpenned(gun.id), gun.id == 0) << gun.name;
    EXPECT_EQ(manage.GetAdsViewedGun(gun.id), 0) << gun.name;
  }
  // The fallback of -1 tells a stored 0 from a missing key, so these four checks show that the
  // first launch writes the keys instead of leaving them to defaults.
  EXPECT_EQ(Prefs::GetInt("SKIN_SELECTED", -1), 0);
  EXPECT_EQ(Prefs::GetInt("GUN_SELECTED", -1), 0);
  EXPECT_EQ(Prefs::GetInt("SKIN__ADSCOUNT3", -1), 0) << "first-run default of a video skin";
  EXPECT_EQ(Prefs::GetInt("GUN__ADSCOUNT2", -1), 0);
  EXPECT_EQ(manage.currentSkinId, 0);
  EXPECT_EQ(manage.currentGunId, 0);
  ASSERT_NE(manage.currentGunSelected, nullptr);
  EXPECT_EQ(manage.currentGunSelected->name, "bazooka");
  EXPECT_EQ(launch.figure->SkinName(), "00");
}

TEST(SkinAndGunManage, VideosCountTowardsAnItemAndOnlyTheRequiredCountUnlocksIt) {
  TestWorld world;
  Launch launch(world);
  SkinAndGunManage& manage = *launch.manage;
  EXPECT_FALSE(manage.ViewAdsSkin(3));
  EXPECT_FALSE(manage.ViewAdsSkin(3));
  EXPECT_EQ(Prefs::GetInt("SKIN__ADSCOUNT3"), 2);
  // Skin 3 needs three videos. The first two calls bring the count to 1 and 2 and return false,
  // this one reaches 3 and returns true, and a fourth moves on to 4 and returns false again.
  EXPECT_TRUE(manage.ViewAdsSkin(3));
  EXPECT_EQ(manage.GetAdsViewedSkin(3), 3);
  EXPECT_FALSE(manage.IsSkinOpenned(3)) << "counting does not grant; the shop grants on true";
  EXPECT_FALSE(manage.ViewAdsSkin(3)) << "only equality with adsCount unlocks";
  EXPECT_EQ(manage.GetAdsViewedSkin(3), 4);

  // The gun list counts under its own keys.
  EXPECT_EQ(manage.GetAdsViewedGun(3), 0);
  // The four views of skin 3 left gun 3 at zero above; gun 2 now starts its own count at 1 of 3.
  EXPECT_FALSE(manage.ViewAdsGun(2));
  EXPECT_EQ(Prefs::GetInt("GUN__ADSCOUNT2"), 1);
  EXPECT_EQ(manage.GetAdsRequireGun(2), 3);

  EXPECT_FALSE(manage.ViewAdsSkin(6));
  EXPECT_FALSE(Prefs::HasKey("SKIN__ADSCOUNT6")) << "an id past the list counts nothing";
}

TEST(SkinAndGunManage, LockListsLeaveOutTheStarterAndDailyGiftsAndTheCoinListVideoItems) {
  TestWorld world;
  Launch launch(world);
  SkinAndGunManage& manage = *launch.manage;
  // Of skins 0 to 5, the starter 0 and the gifts 4 and 5 drop out of both lists. Skins 1 and 2
  // cost coins and are in both, while skin 3 needs videos and is only in the second.
  EXPECT_EQ(manage.GetListIdSkinLock(), (std::vector<int>{1, 2}));
  EXPECT_EQ(manage.GetListIdSkinLockAndAds(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(manage.GetListIdGunLock(), (std::vector<int>{1}));
  EXPECT_EQ(manage.GetListIdGunLockAndAds(), (std::vector<int>{1, 2}));

  // Once the coin items are owned, the coin lists run empty and the wider lists keep just the
  // video items, skin 3 and gun 2.
  manage.OpenSkin(1);
  manage.OpenSkin(2);
  manage.OpenGun(1);
  EXPECT_TRUE(manage.GetListIdSkinLock().empty()) << "video and daily-gift skins are still locked";
  EXPECT_EQ(manage.GetListIdSkinLockAndAds(), (std::vector<int>{3}));
  EXPECT_TRUE(manage.GetListIdGunLock().empty());
  EXPECT_EQ(manage.GetListIdGunLockAndAds(), (std::vector<int>{2}));
}

TEST(SkinAndGunManage, APurchaseOwnsSelectsAndWearsTheItemAndTellsTheProgressHook) {
  TestWorld world;
  Launch launch(world);
  SkinAndGunManage& manage = *launch.manage;
  int granted = 0;
  // The hook captures a local by reference. That local is gone before the Launch is torn down, so
  // the hook must not be called during the teardown.
  manage.onItemGranted = [&] { ++granted; };
  // The skin and the gun have different ids, so a selection written under the other list's key
  // would show in the checks below.
  manage.OnPurchaseSkin(2);
  manage.OnPurchaseGun(1);
  EXPECT_TRUE(manage.IsSkinOpenned(2));
  EXPECT_TRUE(manage.IsGunOpenned(1));
  EXPECT_EQ(Prefs::GetInt("SKIN_SELECTED"), 2);
  EXPECT_EQ(Prefs::GetInt("GUN_SELECTED"), 1);
  EXPECT_EQ(manage.currentSkinId, 2);
  EXPECT_EQ(manage.currentGunSelected->name, "twin");
  EXPECT_EQ(launch.figure->SkinName(), "02");
  // One call for each of the two purchases.
  EXPECT_EQ(granted, 2);
}

TEST(SkinAndGunManage, DailyRewardGrantsTheDayThreeAndDaySevenItemsOnly) {
  struct Case {
    int day;
    std::vector<int> skins;  // owned afterwards besides the starter
    std::vector<int> guns;
    int selectedSkin, selectedGun;
  };
  // The argument counts days from zero: index 2 is the third day and gives skin 4, index 6 is the
  // seventh and gives skin 5 together with gun 3. Indices 3 and 7 catch a reading that counts from
  // one; they grant nothing and leave the starters selected.
  const Case cases[] = {{2, {4}, {}, 4, 0}, {6, {5}, {3}, 5, 3}, {0, {}, {}, 0, 0}, {3, {}, {}, 0, 0}, {7, {}, {}, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("day index " + std::to_string(c.day));
    // Each case gets its own world, because ownership is stored and a gift from one case would
    // show up in the next.
    TestWorld world;
    Launch launch(world);
    SkinAndGunManage& manage = *launch.manage;
    manage.DailyReward(c.day);
    std::vector<int> skins, guns;
    // Starts at 1, since the starter is owned in every case and would only add noise to the lists.
    for (int id = 1; id < static_cast<int>(manage.listSkinData.size()); ++id)
      if (manage.IsSkinOpenned(id)) skins.push_back(id);
    for (int id = 1; id < static_cast<int>(manage.listGunData.size()); ++id)
      if (manage.IsGunOpenned(id)) guns.push_back(id);
    EXPECT_EQ(skins, c.skins);
    EXPECT_EQ(guns, c.guns);
    EXPECT_EQ(Prefs::GetInt("SKIN_SELECTED"), c.selectedSkin);
    EXPECT_EQ(Prefs::GetInt("GUN_SELECTED"), c.selectedGun);
  }
}

TEST(SkinAndGunManage, EverythingIsUnlockedOnlyOnceTheLastDailyGiftIsOwned) {
  TestWorld world;
  Launch launch(world);
  SkinAndGunManage& manage = *launch.manage;
  // Opens every skin but the day-seven gift and, below, every gun including the gift gun 3, so
  // that a single item decides the result.
  for (const SkinData& skin : manage.listSkinData)
    if (skin.id != 5) manage.OpenSkin(skin.id);
  for (const SkinData& gun : manage.listGunData) manage.OpenGun(gun.id);
  EXPECT_FALSE(manage.IsUnlockAll()) << "daily-gift skin 5 is still locked";
  manage.OpenSkin(5);
  EXPECT_TRUE(manage.IsUnlockAll());
}

// A catalogue that lost items since the player got them: the stored selection shows the
// starter, and nothing stored is rewritten, so the items come back with the catalogue.
// Whatever the store says of the starters, they are owned.
TEST(SkinAndGunManage, ASelectionPastTheCatalogueShowsTheStarterAndKeepsWhatIsOwned) {
  TestWorld world;
  Prefs::SetInt("IsGameStartedForTheFirstTime", 0);  // not the first launch
  // The fixture ends at skin 5 and gun 3, so 9 and 7 lie past both lists, while skin 2 is still in
  // its list.
  Prefs::SetInt("SKIN_9", 1);
  Prefs::SetInt("SKIN_SELECTED", 9);
  Prefs::SetInt("GUN_7", 1);
  Prefs::SetInt("GUN_SELECTED", 7);
  Prefs::SetInt("SKIN_2", 1);
  Prefs::SetInt("SKIN_0", 0);  // the starters are owned again on every launch
  Prefs::SetInt("GUN_0", 5);
  Launch launch(world);
  const SkinAndGunManage& manage = *launch.manage;
  EXPECT_EQ(manage.currentSkinId, 0);
  EXPECT_EQ(manage.currentGunId, 0);
  ASSERT_NE(manage.currentGunSelected, nullptr);
  EXPECT_EQ(manage.currentGunSelected->name, "bazooka");
  EXPECT_EQ(launch.figure->SkinName(), "00");
  // The fallback to the starter lives in memory only: currentSkinId is 0 while the store still
  // says 9, and for the gun 0 against 7.
  EXPECT_EQ(Prefs::GetInt("SKIN_SELECTED"), 9);
  EXPECT_EQ(Prefs::GetInt("GUN_SELECTED"), 7);
  EXPECT_TRUE(manage.IsSkinOpenned(9));
  EXPECT_TRUE(manage.IsGunOpenned(7));
  EXPECT_TRUE(manage.IsSkinOpenned(2)) << "an owned item still in the catalogue stays owned";
  EXPECT_TRUE(manage.IsSkinOpenned(0));
  EXPECT_TRUE(manage.IsGunOpenned(0));
}

TEST(SkinAndGunManage, PreviewsReachTheShopCharacterOnceAndTheStoredSelectionReplacesThem) {
  TestWorld world;
  Launch launch(world);
  SkinAndGunManage& manage = *launch.manage;
  PreviewRecorder shop;
  // Connected after the launch, so nothing the start may have asked for is recorded. The manager
  // keeps a plain pointer to this local, which is destroyed before the Launch.
  manage.playerShop = &shop;
  // Six calls follow and three get through: the repeat of skin 3 and the ids 6 and -1 are dropped.
  // Gun 0 counts although it is the stored selection, because gun 2 was the one shown last.
  manage.PreviewSkin(3);
  manage.PreviewSkin(3);   // already shown
  manage.PreviewSkin(6);   // past the list
  manage.PreviewSkin(-1);
  manage.PreviewGun(2);
  manage.PreviewGun(0);
  EXPECT_EQ(shop.calls, (std::vector<std::string>{"skin 03", "gun blaster", "gun bazooka"}));
  // Leaves a previewed gun in place that differs from the stored one, so that the check below has
  // something to undo.
  manage.PreviewGun(2);
  EXPECT_EQ(manage.currentGunSelected->name, "blaster");
  EXPECT_EQ(Prefs::GetInt("GUN_SELECTED"), 0) << "a preview stores nothing";

  // Goes back to the stored ids: the preview of skin 3 and that of gun 2 both return to 0.
  manage.CheckSkinAndGun();
  EXPECT_EQ(manage.currentGunSelected->name, "bazooka");
  EXPECT_EQ(manage.previewSkinID, 0);
  EXPECT_EQ(manage.idPreview, 0);
}

// The shop's purchase: the item granted and the coins taken in one transaction. The child is
// killed in the middle of it or right after; the store then holds all of it or none.
TEST(SkinAndGunManage, APurchaseKilledMidwaySavesAllOrNothing) {
  constexpr int kPrice = 100;
  constexpr int kCoins = 500;
  for (const bool killBetweenWrites : {true, false}) {
    SCOPED_TRACE(killBetweenWrites ? "killed between the writes" : "killed right after");
    TempFolder folder;
    const auto file = folder.path() / "prefs.db";
    {
      // Fills the file with the starting coins. The scope ends before the fork, so this world is
      // gone when the child opens the same file.
      TestWorld world(std::make_unique<SeededRandom>(7), PreferenceStore::Open(file));
      Launch launch(world);
      CoinManage::SetGem(kCoins);
    }
    // The child tells the parent where it is, then waits to be killed.
    const ForkedChild child = ForkWithPipe([&](int writer) {
      TestWorld world(std::make_unique<SeededRandom>(7), PreferenceStore::Open(file));
      Launch launch(world);
      const auto ready = [&] {
        SignalReady(writer);
      };
      {
        // The writes of the purchase and of the payment are held together until this object leaves
        // its scope, which is what makes them one unit on disk.
        auto transaction = Prefs::Transaction();
        launch.manage->OnPurchaseSkin(1);
        // Here the item is granted but the coins are not yet taken and the transaction is still
        // open; a kill at this point must lose the grant too.
        if (killBetweenWrites) ready();
        CoinManage::AddGem(-kPrice);
      }
      // The scope above has closed, so the transaction is complete before the parent hears of it.
      ready();
      return 0;
    });
    ASSERT_GE(child.pid, 0);
    int status = 0;
    const bool reached = KillWhenSignalled(child, status);
    ASSERT_TRUE(reached) << "the child stopped before the purchase, status " << status;

    // The outcome is read from the file through a new store, because the parent's memory knows
    // nothing of the child's writes. Killed between the writes, GEM is still 500 and skin 1 is not
    // owned; killed afterwards, GEM is 400 and skin 1 is owned and selected.
    const auto store = PreferenceStore::Open(file);
    const bool paid = store->GetInt("GEM") == kCoins - kPrice;
    const bool owned = store->GetInt("SKIN_1") == 1 && store->GetInt("SKIN_SELECTED") == 1;
    EXPECT_EQ(paid, !killBetweenWrites);
    EXPECT_EQ(owned, !killBetweenWrites);
    if (killBetweenWrites) {
      EXPECT_EQ(store->GetInt("GEM"), kCoins) << "nothing charged";
    }
  }
}

// Bought during one level, worn in the next: the player's skin, its launcher, the rocket's
// picture and the shots-left icons.
TEST(SkinAndGunManage, ThePlayerWearsTheSelectionAfterTheNextLevelSetUp) {
  TestWorld world;
  world.folder.Write("level.tmj", fixture::Level({fixture::Box(1, "floor", "Ground", 0, 512, 352, 128)},
                                                 {fixture::Point(2, "PlayerPosition", "", 64, 512)},
                                                 {fixture::Point(3, "Enemy", "Enemy", 300, 512)}));
  GameOptions options;
  options.levelLoader = LoadGameLevel;
  LevelPreview preview(*world.engine, std::move(options));
  std::string error;
  ASSERT_TRUE(preview.Play((world.folder.path() / "level.tmj").string(), {}, 0.5, error)) << error;
  SkinAndGunManage& manage = *SkinAndGunManage::Instance;
  // These ids belong to the catalogue that the level set-up uses, not to Fixture(), so the
  // expected names are read from the manager instead of being spelt out.
  manage.OnPurchaseSkin(3);
  manage.OnPurchaseGun(3);
  // Both references point into the manager's lists and are read after the second Play, so the
  // manager and its lists have to survive the change of level.
  const SkinData& skin = *manage.GetSkinData(3);
  const SkinData& gun = *manage.GetGunData(3);

  ASSERT_TRUE(preview.Play((world.folder.path() / "level.tmj").string(), {}, 0.5, error)) << error;
  // Fetched after the second Play, since the player to look at is the one of the new level.
  PlayerController& player = *PlayerController::Instance;
  EXPECT_EQ(player.anim->SkinName(), skin.name);
  EXPECT_EQ(player.anim->FindSlot("rocket").attachmentName(), gun.name);
  EXPECT_EQ(BulletController::Instance->imageOb->GetComponent<RocketRenderer>()->PictureName(), gun.bulletImage);
  const Sprite* icon = SkeletonSprites::Attachment("bullet", gun.bulletImageIcon, 90.0f);
  // Without this check a missing picture would equal icons that have no sprite, and without the
  // next one an empty icon list would pass the loop unchecked. The loop compares pointers, so it
  // relies on Attachment giving the same Sprite for the same request.
  ASSERT_NE(icon, nullptr);
  ASSERT_FALSE(BulletUIManage::Instance->listBulletIcon.empty());
  for (const Image* shot : BulletUIManage::Instance->listBulletIcon) EXPECT_EQ(shot->sprite, icon);
}

}  // namespace
