// The chest room with the whole interface: a visit's keys and offers, the prizes it pays, items
// drawn from what is still locked, and a prize that survives the game being killed.

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "ForkedChild.h"
#include "PanelFixture.h"
#include "core/PrefInfo.h"
#include "economy/CoinManage.h"
#include "economy/KeyController.h"
#include "economy/KeyUI.h"
#include "economy/SkinAndGunManage.h"
#include "economy/SkinCatalogue.h"
#include "platform/Joystick.h"
#include "platform/Prefs.h"
#include "platform/ui/Image.h"
#include "player/BulletUIManage.h"
#include "ui/ChestArt.h"
#include "ui/ChestButton.h"
#include "ui/GameInterface.h"
#include "ui/GiftPanel.h"
#include "ui/KeyPanel.h"
#include "ui/SkeletonSprites.h"
#include "ui/WinPanel.h"

namespace {

class ChestRoomTest : public PanelFixture {
 public:
  // The order matters: the levels exist before the launch, and the key link copies
  // KeyController::Instance as it stands, so it is set after the interface is built. The closing
  // frame lets the new components start. Tests that call Restart run this again to renew those
  // pointers.
  void SetUp() override {
    AddLevels("Normal", 5);
    LaunchWithAds();
    scene().CreateObject("BulletUIManage").AddComponent<BulletUIManage>();
    interface = BuildGameInterface(scene(), &scene().CreateObject("Joystick").AddComponent<Joystick>());
    GameLinks::Get().keys = KeyController::Instance;
    world->Frame();
  }

  KeyPanel& room() { return *KeyPanel::Instance; }
  KeyController& keys() { return *KeyController::Instance; }
  // An icon is lit when its sprite is the very object ChestArt::Key() returns; the comparison is
  // by address, not by picture.
  int KeysLit() const {
    return static_cast<int>(std::count_if(KeyPanel::Instance->listKeyImg.begin(), KeyPanel::Instance->listKeyImg.end(),
                                          [](const Image* key) { return key->sprite == &ChestArt::Key(); }));
  }
  int OpenChests() const {
    return static_cast<int>(std::count_if(KeyPanel::Instance->listChestButton.begin(),
                                          KeyPanel::Instance->listChestButton.end(),
                                          [](const ChestButton* chest) { return chest->isClicked; }));
  }
  // Opens the room as the game controller does after a level.
  void Enter(int collected) {
    // The keys are stored before the room opens, because the room takes them on entry.
    keys().SetValue(collected);
    GameLinks::Get().screens->OpenKeyPanel([this] { ++left; });
    world->Run(0.5);
  }

  GameInterface interface;
  int left = 0;  // times the room's callback ran
};

TEST_F(ChestRoomTest, ThreeCollectedKeysLightTheCounterForAMoment) {
  for (int i = 0; i < 3; ++i) GameLinks::Get().keys->CollectKey({});
  KeyUI& counter = *KeyUI::Instance;
  // The counter is looked at 0.5 s and 2.0 s after the last key, on either side of its 1.5 s
  // limit.
  world->Run(0.5);
  EXPECT_TRUE(counter.IsActive());
  for (const Image* slot : counter.listKeyImg) EXPECT_EQ(slot->sprite, &ChestArt::Key());
  world->Run(1.5);
  EXPECT_FALSE(counter.IsActive()) << "hidden 1.5 s after the last key";
}

TEST_F(ChestRoomTest, AVisitGivesThreeKeysAndTwoVideoTurnsThenOnlyTheWayOut) {
  Enter(4);
  ASSERT_TRUE(room().IsActive());
  EXPECT_EQ(keys().GetValue(), 0) << "four collected keys are all spent on entry";
  EXPECT_EQ(room().keyLeft, 3);
  EXPECT_EQ(KeysLit(), 3);

  // The next closed chest. The three turns open chests 0 to 2, 3 to 5 and 6 to 8, so after a turn
  // it also equals the number of open chests: 3, 6, then 9.
  int next = 0;
  for (int turn = 0; turn < 3; ++turn) {
    SCOPED_TRACE("turn " + std::to_string(turn + 1));
    room().OpenChest(next);
    room().OpenChest(next);  // an open chest takes no key
    EXPECT_EQ(room().keyLeft, 2);
    EXPECT_EQ(KeysLit(), 2) << "keys are used from the first icon on";
    room().OpenChest(++next);
    room().OpenChest(++next);
    ++next;
    EXPECT_EQ(room().keyLeft, 0);
    room().OpenChest(next);
    EXPECT_EQ(OpenChests(), next) << "no chest opens without a key";
    EXPECT_FALSE(room().KeyObj->activeSelf());
    // The third turn ends without a video offer, so the checks below apply to the first two only.
    if (turn == 2) break;
    EXPECT_TRUE(room().OpenAllObj->activeSelf());
    EXPECT_FALSE(room().ContinueButton->activeSelf());
    // The way to decline is still hidden 1.0 s after the last key and shown by 2.1 s.
    world->Run(1.0);
    EXPECT_FALSE(room().NextButton->activeSelf()) << "the offer cannot be declined at once";
    world->Run(1.1);
    EXPECT_TRUE(room().NextButton->activeSelf());
    // Remembering the log's length limits the later comparison to the events this one video adds.
    const size_t logged = Events().size();
    room().ButotnAds();
    EXPECT_EQ(room().keyLeft, 3);
    EXPECT_EQ(KeysLit(), 3);
    EXPECT_TRUE(room().KeyObj->activeSelf());
    EXPECT_FALSE(room().OpenAllObj->activeSelf());
    // The match is exact, down to the space that ends the second name, and the same three events
    // are expected on both turns.
    EXPECT_EQ(EventsAfter(logged), (std::vector<std::string>{"ADS_REWARD", "rewarded_first_session ", "REWARDED_FREE_KEY"}));
  }
  EXPECT_EQ(ads->rewarded, 2);
  EXPECT_FALSE(room().OpenAllObj->activeSelf()) << "no third offer";
  EXPECT_TRUE(room().ContinueButton->activeSelf());
  // Until the continue button is pressed, the callback that leaves the room must not have run.
  EXPECT_EQ(left, 0);
  room().ButtonContinue();
  EXPECT_EQ(left, 1);
  world->Run(0.5);
  EXPECT_FALSE(room().IsActive());
}

TEST_F(ChestRoomTest, ASkippedVideoGivesNoKeys) {
  Enter(3);
  for (int i = 0; i < 3; ++i) room().OpenChest(i);
  // The fake ads now report a video that was not watched to its end. The offer has to stay up so
  // that the player can try again.
  ads->watch = false;
  room().ButotnAds();
  EXPECT_EQ(room().keyLeft, 0);
  EXPECT_TRUE(room().OpenAllObj->activeSelf());
}

TEST_F(ChestRoomTest, EachKindOfPrizeIsPaidWhenItsChestOpens) {
  // The prizes add to what the launch left, so the balances before the visit are kept for
  // comparison.
  const int coins = CoinManage::GetGem();
  const int drills = PrefInfo::GetDrillCount();
  Enter(3);
  // The table is replaced after entry, which works because a prize is drawn when its chest opens.
  // A chance of 1 makes the first three entries certain, and the zeros keep the other three out of
  // the way.
  keys().listRewardData = {{RewardType::COIN, 250, nullptr, 1.0f}, {RewardType::DRILL, 2, nullptr, 1.0f},
                           {RewardType::SKIN, 0, nullptr, 1.0f},   {RewardType::COIN, 1, nullptr, 0.0f},
                           {RewardType::COIN, 1, nullptr, 0.0f},   {RewardType::COIN, 1, nullptr, 0.0f}};
  const size_t logged = Events().size();
  // The first pass goes from the back: the certain skin, then the drills, then the coins.
  for (int i = 0; i < 3; ++i) room().OpenChest(i);
  const ChestButton& skinChest = *room().listChestButton[0];
  ASSERT_EQ(skinChest.thisData.type, RewardType::SKIN);
  // The id is read from the chest because the table's 0 only stands in for a skin; the one given
  // is picked at the draw.
  const int skin = skinChest.thisData.value;
  EXPECT_EQ(skinChest.rewardIcon->sprite, SkeletonSprites::Figure(SkinAndGunManage::Instance->GetSkinData(skin)->icon))
      << "the skin prize shows the figure in that skin";
  // No frame has run since the taps, so these balances show that payment does not wait for the
  // lid.
  EXPECT_EQ(CoinManage::GetGem(), coins + 250) << "coins are credited with the tap";
  EXPECT_EQ(PrefInfo::GetDrillCount(), drills + 2);
  EXPECT_TRUE(SkinAndGunManage::Instance->IsSkinOpenned(skin));
  EXPECT_EQ(SkinAndGunManage::Instance->currentSkinId, skin);
  // Ids count from 0 but are logged from 1 with two digits: skin 4 gives Key_Skin_05 and skin 9
  // gives Key_Skin_10. The skin and the drills log an event of their own before the common Key,
  // the coins just Key.
  EXPECT_EQ(EventsAfter(logged), (std::vector<std::string>{"Key_Skin_" + std::string(skin + 1 < 10 ? "0" : "") +
                                                               std::to_string(skin + 1),
                                                           "Key", "Key_Drill2", "Key", "Key"}));
  // The texts and the gift panel appear only as the lid animation plays, so time has to pass
  // first.
  world->Run(1.0);
  EXPECT_EQ(room().listChestButton[1]->rewardDescription->text, "2 DRILLS");
  EXPECT_EQ(room().listChestButton[2]->rewardDescription->text, "250");
  EXPECT_TRUE(room().listChestButton[2]->rewardIcon->gameObject().activeSelf());
  ASSERT_TRUE(GiftPanel::Instance->IsActive()) << "the skin is shown in the gift panel";
  ASSERT_NE(GiftPanel::Instance->thisSkinData, nullptr);
  EXPECT_EQ(GiftPanel::Instance->thisSkinData->id, skin);
}

TEST_F(ChestRoomTest, ItemPrizesAreAlwaysStillLockedAndFallBackWhenNoneIsLeft) {
  const auto ownAll = [](SkinAndGunManage& catalogue, bool skins, bool guns) {
    if (skins)
      for (const SkinData& s : catalogue.listSkinData) catalogue.OpenSkin(s.id);
    if (guns)
      for (const SkinData& g : catalogue.listGunData) catalogue.OpenGun(g.id);
  };
  struct Case {
    const char* what;
    // The kind named by the certain entry. Its value of 0 is not an item id to hand out.
    RewardType placeholder;
    bool skinsOwned, gunsOwned;
    RewardType expected;  // COIN: the entry at position 5
  };
  const std::vector<Case> cases = {
      {"a skin while skins are locked", RewardType::SKIN, false, false, RewardType::SKIN},
      {"a gun while guns are locked", RewardType::GUN, false, false, RewardType::GUN},
      {"a skin with every skin owned", RewardType::SKIN, true, false, RewardType::GUN},
      {"a gun with every gun owned", RewardType::GUN, false, true, RewardType::SKIN},
      {"anything with everything owned", RewardType::SKIN, true, true, RewardType::COIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fetched anew for each case, since the restart at the end of the loop replaces the object.
    SkinAndGunManage& catalogue = *SkinAndGunManage::Instance;
    ownAll(catalogue, c.skinsOwned, c.gunsOwned);
    KeyController& controller = keys();
    // The coin amounts all differ, so 777 can only have come from position 5.
    controller.listRewardData = {{c.placeholder, 0, nullptr, 1.0f}, {RewardType::COIN, 1, nullptr, 0.0f},
                                 {RewardType::COIN, 2, nullptr, 0.0f}, {RewardType::COIN, 3, nullptr, 0.0f},
                                 {RewardType::COIN, 4, nullptr, 0.0f}, {RewardType::COIN, 777, nullptr, 0.0f}};
    // The item is picked at random, so a single draw could miss an owned one by luck; thirty make
    // that unlikely.
    for (int draw = 0; draw < 30; ++draw) {
      // The reset puts the table back to its starting state, so one draw does not affect the next.
      controller.ResetVal();
      const RewardData prize = controller.GetReward(0);
      ASSERT_EQ(prize.type, c.expected);
      if (prize.type == RewardType::COIN) {
        EXPECT_EQ(prize.value, 777);
        continue;
      }
      const bool skin = prize.type == RewardType::SKIN;
      EXPECT_FALSE(skin ? catalogue.IsSkinOpenned(prize.value) : catalogue.IsGunOpenned(prize.value)) << prize.value;
      EXPECT_NE(skin ? catalogue.GetSkinData(prize.value) : catalogue.GetGunData(prize.value), nullptr);
    }
    // Ownership must not carry over: the fourth case expects a skin right after the third has
    // opened all of them.
    Restart();
    SetUp();
  }
}

TEST_F(ChestRoomTest, TheWinPanelsKeyRowShowsTheKeysCollected) {
  keys().SetValue(2);
  GameLinks::Get().screens->OpenWinPanel();
  world->Run(0.5);
  const std::vector<Image*>& row = WinPanel::Instance->listKeyRowImg;
  ASSERT_EQ(row.size(), 3u);
  EXPECT_EQ(row[0]->sprite, &ChestArt::Key());
  EXPECT_EQ(row[1]->sprite, &ChestArt::Key());
  EXPECT_EQ(row[2]->sprite, &ChestArt::KeySpent());
}

// A chest's prize is stored with the tap that opens it: a game killed while the lid opens, before
// the prize shows, keeps it.
TEST(ChestPrize, IsKeptWhenTheGameIsKilledBeforeItShows) {
  struct Case {
    const char* what;
    RewardData prize;
    // The preference keys and values that must be in the file after the kill. A skin has two, one
    // for owning it and one for wearing it.
    std::vector<std::pair<const char*, int>> stored;
  };
  const std::vector<Case> cases = {
      {"coins", {RewardType::COIN, 300, nullptr, 1}, {{"GEM", 300}}},
      {"drills", {RewardType::DRILL, 2, nullptr, 1}, {{"DRILL", 2}}},
      {"a skin", {RewardType::SKIN, 4, nullptr, 1}, {{"SKIN_4", 1}, {"SKIN_SELECTED", 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder per case starts from an empty store, which is why 300 coins are expected as
    // exactly 300.
    TempFolder folder;
    const auto file = folder.path() / "prefs.db";
    const ForkedChild child = ForkWithPipe([&](int writer) {
      // The store is opened inside the child, so the parent later sees only what reached the file.
      TestWorld world(std::make_unique<SeededRandom>(7), PreferenceStore::Open(file));
      Scene& scene = world.engine->scene();
      scene.CreateObject("SkinAndGunManage").AddComponent<SkinAndGunManage>(SkinCatalogue::LoadShipped());
      ChestButton& chest = scene.CreateObject("chest").AddComponent<ChestButton>();
      world.Frame();
      chest.UpdateData(c.prize);
      chest.Open();
      // The signal goes out straight after Open, with no frame in between, so the kill finds the
      // lid animation not yet advanced.
      SignalReady(writer);
    });
    ASSERT_GE(child.pid, 0);
    int status = 0;
    const bool reached = KillWhenSignalled(child, status);
    ASSERT_TRUE(reached) << "the child stopped before opening the chest, status " << status;
    const auto store = PreferenceStore::Open(file);
    // The default of -1 tells a key that was not stored from one holding a value.
    for (const auto& [key, value] : c.stored) EXPECT_EQ(store->GetInt(key, -1), value) << key;
  }
}

}  // namespace
