/*
 * Drives the home screen through its button handlers over a complete interface and checks which
 * panel, level and stored state result. The setup launches the game with 25 normal and 3 rescue
 * levels, builds the panels, puts in a plain level select and ends on the home screen. Presses go
 * through a helper that then runs half a second, since panels open and close over time and would
 * otherwise be checked too early. Tests that change the cause of a badge leave home and come back
 * before reading it again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "PanelFixture.h"
#include "core/GameController.h"
#include "core/LevelManage.h"
#include "core/PrefInfo.h"
#include "economy/DailyRewardController.h"
#include "economy/SkinAndGunManage.h"
#include "economy/SpinRewardController.h"
#include "platform/Prefs.h"
#include "services/FirstOpenController.h"
#include "ui/DailyRewardPanel.h"
#include "ui/GameInterface.h"
#include "ui/HomePanel.h"
#include "ui/MainScene.h"
#include "ui/PlayingPanel.h"
#include "ui/RequirePopup.h"
#include "ui/SettingPanel.h"
#include "ui/ShopSkinPanel.h"
#include "ui/SpinRewardPanel.h"
#include "ui/WinPanel.h"

namespace {

constexpr int kNormalLevels = 25;
constexpr int kRescueOpensAt = 21;

// The whole interface over 25 normal levels, opened on the home screen as the loading screen
// hands over; a stand-in level select that the integrator's panel replaces.
class HomePanelTest : public PanelFixture {
 public:
  void SetUp() override { LaunchOnHome(); }

  void LaunchOnHome() {
    AddLevels("Normal", kNormalLevels);
    AddLevels("Rescue", 3);
    LaunchWithAds();
    BuildGameInterface(scene(), nullptr);
    // Taken anew at each launch, because a relaunch builds a new interface and a pointer into the
    // old one would no longer be valid.
    home = HomePanel::Instance;
    ASSERT_NE(home, nullptr);
    levelSelect = &MakePanel<BasePanel>("level select");
    home->selectLevelPanel = levelSelect;
    ShowHomeScreen();
    world->Run(0.5);
  }
  // The same installation started again: the store is kept, everything else is new.
  void Relaunch() {
    // Copied out by value, since Restart puts a new store in place of this one. The values go back
    // in before LaunchOnHome, so the panels already find them when they open.
    const std::map<std::string, PrefValue> kept = world->engine->prefs().All();
    Restart();
    // A stored value is taken to be a 32-bit integer or a string; the casts to void give both
    // branches of the conditional one type.
    for (const auto& [key, value] : kept)
      std::holds_alternative<int32_t>(value) ? (void)world->engine->prefs().SetInt(key, std::get<int32_t>(value))
                                             : (void)world->engine->prefs().SetString(key, std::get<std::string>(value));
    LaunchOnHome();
  }
  void OpenNormalLevelsUpTo(int n) {
    for (int level = 1; level <= n; ++level) levels().OpenLevel(kLevelModeNormal, level);
  }
  // The home screen's PLAY, and the level under way.
  void Play() {
    // ButtonStart loads the level; play begins with StartGame, after the clips have run.
    Press([&] { home->ButtonStart(); });
    controller().StartGame();
  }
  void Press(const std::function<void()>& press) {
    press();
    world->Run(0.5);  // the panels' clips
  }
  bool Journaled(const std::string& call) const { return std::count(journal.begin(), journal.end(), call) > 0; }

  HomePanel* home = nullptr;
  BasePanel* levelSelect = nullptr;
};

TEST_F(HomePanelTest, TheFirstRunPointersShowOnTheFirstHomeScreenOnly) {
  ASSERT_TRUE(FirstOpenController::instance->IsOpenFirst());
  EXPECT_TRUE(home->IsActive());
  EXPECT_TRUE(home->tutStart->activeSelf());
  EXPECT_TRUE(home->tutDaily->activeSelf());
  // The pointers are marked as shown in the store while they are still visible on this screen; the
  // mark takes effect from the next opening of home.
  EXPECT_EQ(Prefs::GetInt(HomePanel::TUT_START), 1);
  EXPECT_EQ(Prefs::GetInt(HomePanel::TUT_DAILYRW), 1);

  // The next home screen of the same run, and every one after a relaunch: no pointer.
  Play();
  Press([&] { PlayingPanel::Instance->ButtonHome(); });
  ASSERT_TRUE(home->IsActive());
  EXPECT_FALSE(home->tutStart->activeSelf());
  EXPECT_FALSE(home->tutDaily->activeSelf());
  Relaunch();
  ASSERT_FALSE(FirstOpenController::instance->IsOpenFirst());
  EXPECT_FALSE(home->tutStart->activeSelf());
  EXPECT_FALSE(home->tutDaily->activeSelf());
}

TEST_F(HomePanelTest, BadgesShowWhatIsWaitingForThePlayer) {
  // A new player: a free spin, items to get, day 1 to claim; the rescue mode still shut.
  EXPECT_TRUE(home->notiSpin->activeSelf());
  EXPECT_TRUE(home->notiShop->activeSelf());
  EXPECT_TRUE(home->notiDailyReward->activeSelf());
  EXPECT_FALSE(home->notiRescue->activeSelf());

  SpinRewardController::Instance->UseFreeSpin();
  DailyRewardController::GetReward();
  // The shop's badge stands for items still to get, so it goes out when each skin and gun is
  // marked as owned.
  for (const SkinData& skin : SkinAndGunManage::Instance->listSkinData) Prefs::SetInt("SKIN_" + std::to_string(skin.id), 1);
  for (const SkinData& gun : SkinAndGunManage::Instance->listGunData) Prefs::SetInt("GUN_" + std::to_string(gun.id), 1);
  // The three causes were removed without the home screen taking part, so a visit to the spin
  // panel and back makes it work out its badges again.
  Press([&] { home->ButtonSpin(); });
  Press([&] { SpinRewardPanel::Instance->ButtonBack(); });
  ASSERT_TRUE(home->IsActive());
  EXPECT_FALSE(home->notiSpin->activeSelf());
  EXPECT_FALSE(home->notiShop->activeSelf());
  EXPECT_FALSE(home->notiDailyReward->activeSelf());
}

TEST_F(HomePanelTest, TheRescueButtonExplainsTheRequirementUntilLevel21IsOpen) {
  // Opens 1 to 20, one short of the threshold, to catch a limit that is off by one.
  OpenNormalLevelsUpTo(kRescueOpensAt - 1);
  Press([&] { home->ButtonRescue(); });
  EXPECT_TRUE(RequirePopup::Instance->IsActive());
  EXPECT_TRUE(home->IsActive()) << "the popup stands over the home screen";
  EXPECT_FALSE(levelSelect->IsActive());
  EXPECT_EQ(levels().currentMode, kLevelModeNormal);
  // A refused press does not count as a use; otherwise the badge would be gone before the mode
  // opens.
  EXPECT_FALSE(PrefInfo::DidRescueClick());
  Press([&] { RequirePopup::Instance->ButtonClose(); });

  // Open: the badge shows until the button is first used, which opens the rescue level select.
  levels().OpenLevel(kLevelModeNormal, kRescueOpensAt);
  // Leaving home and returning makes the badge take level 21 into account.
  Press([&] { home->ButtonSelectLevel(); });
  Press([&] { levelSelect->Deactive(); home->Active(); });
  EXPECT_TRUE(home->notiRescue->activeSelf());
  Press([&] { home->ButtonRescue(); });
  EXPECT_FALSE(RequirePopup::Instance->IsActive());
  EXPECT_FALSE(home->IsActive());
  EXPECT_TRUE(levelSelect->IsActive());
  EXPECT_EQ(levels().currentMode, kLevelModeRescue);
  EXPECT_TRUE(PrefInfo::DidRescueClick());
  Press([&] { levelSelect->Deactive(); home->Active(); });
  EXPECT_FALSE(home->notiRescue->activeSelf());
  Press([&] { home->ButtonSelectLevel(); });
  EXPECT_EQ(levels().currentMode, kLevelModeNormal) << "the level select button is the normal mode's";
}

struct StartCase {
  const char* name;
  std::function<void(HomePanel&)> press;
};

TEST_F(HomePanelTest, PlayAndTheRequirePopupsPlayStartTheHighestPlayableNormalLevel) {
  const StartCase cases[] = {
      {"home PLAY", [](HomePanel& panel) { panel.ButtonStart(); }},
      {"require popup PLAY",
       [](HomePanel& panel) {
         // With five levels open the rescue mode is still shut, so this press brings up the popup
         // whose own PLAY is then tested.
         panel.ButtonRescue();
         RequirePopup::Instance->ButtonPLay();
       }},
  };
  OpenNormalLevelsUpTo(5);
  for (const StartCase& c : cases) {
    levels().SetMode(kLevelModeRescue);  // left from an earlier visit to the rescue mode
    // Emptied so that the music entry found below comes from this start and not from an earlier
    // case.
    journal.clear();
    Press([&] { c.press(*home); });
    EXPECT_FALSE(home->IsActive()) << c.name;
    EXPECT_FALSE(RequirePopup::Instance->IsActive()) << c.name;
    EXPECT_TRUE(PlayingPanel::Instance->IsActive()) << c.name;
    EXPECT_EQ(levels().currentMode, kLevelModeNormal) << c.name;
    EXPECT_EQ(levels().currentLevel, 5) << c.name;
    EXPECT_NE(levels().GetCurrentLevelMap(), nullptr) << c.name;
    EXPECT_FALSE(levels().isRandom) << c.name;
    EXPECT_TRUE(Journaled("sound.Play_GameMusic")) << c.name;
    // Returns home so that the next case starts from the same place.
    controller().StartGame();
    Press([] { PlayingPanel::Instance->ButtonHome(); });
  }
}

TEST_F(HomePanelTest, PlayPicksARandomLevelOnceEveryNormalLevelIsComplete) {
  // Marks the whole mode as passed in the store, which leaves PLAY no unfinished level to pick.
  for (int n = 1; n <= kNormalLevels; ++n) Prefs::SetInt(LevelManage::StateKey(kLevelModeNormal, n), LevelManage::kStatePassed);
  Press([&] { home->ButtonStart(); });
  EXPECT_TRUE(levels().isRandom);
  EXPECT_EQ(levels().currentMode, kLevelModeNormal);
  // 25 x 0.3 = 7.5, cut to 7: the random pick must not be below level 7.
  EXPECT_GE(levels().currentLevel, static_cast<int>(kNormalLevels * 0.3));
  EXPECT_NE(levels().GetCurrentLevelMap(), nullptr);
}

TEST_F(HomePanelTest, LeavingALevelLeadsHomeByTheHomeButtonAndByTheSettings) {
  // Either way the level is taken down: nothing of it can finish over the home screen.
  struct Case {
    const char* name;
    std::function<void()> leave;
  };
  const Case cases[] = {
      {"home button", [] { PlayingPanel::Instance->ButtonHome(); }},
      {"settings closed",
       [this] {
         // The inner Press gives the settings their clip time before they are closed; the outer
         // one in the loop waits once more after the close.
         Press([] { PlayingPanel::Instance->ButtonSetting(); });
         EXPECT_TRUE(SettingPanel::Instance->IsActive());
         EXPECT_FALSE(controller().isPlaying) << "the settings pause the level";
         SettingPanel::Instance->ButtonClose();
       }},
  };
  for (const Case& c : cases) {
    Play();
    ASSERT_TRUE(controller().isPlaying) << c.name;
    Press(c.leave);
    EXPECT_TRUE(home->IsActive()) << c.name;
    EXPECT_FALSE(PlayingPanel::Instance->IsActive()) << c.name;
    EXPECT_EQ(levels().GetCurrentLevelMap(), nullptr) << c.name;
    EXPECT_FALSE(controller().isPlaying) << c.name;
  }
}

TEST_F(HomePanelTest, AWinSequenceLeftThroughTheSettingsShowsNothingOverTheHomeScreen) {
  Play();
  controller().WinLevel();  // the last enemy falls; the win panel would follow in a moment
  Press([] { PlayingPanel::Instance->ButtonSetting(); });
  SettingPanel::Instance->ButtonClose();
  // Long enough for the win panel to appear if the sequence were still running; a shorter wait
  // could pass while the panel was merely late.
  world->Run(4.0);
  EXPECT_TRUE(home->IsActive());
  EXPECT_FALSE(WinPanel::Instance->IsActive());
  EXPECT_FALSE(PlayingPanel::Instance->IsActive());
}

TEST_F(HomePanelTest, EveryMenuOpenedFromHomeReturnsThere) {
  struct Case {
    const char* name;
    std::function<void()> open;
    // A function, so Instance is read at the time of the check and not while the table is being
    // built.
    std::function<BasePanel*()> menu;
    std::function<void()> close;
  };
  const Case cases[] = {
      {"shop", [this] { home->ButtonShopSkin(); }, [] { return ShopSkinPanel::Instance; },
       [] { ShopSkinPanel::Instance->ButtonClose(); }},
      {"daily reward", [this] { home->ButtonDailyReward(); }, [] { return DailyRewardPanel::Instance; },
       [] { DailyRewardPanel::Instance->ButtonClose(); }},
      {"lucky spin", [this] { home->ButtonSpin(); }, [] { return SpinRewardPanel::Instance; },
       [] { SpinRewardPanel::Instance->ButtonBack(); }},
      {"settings", [this] { home->ButtonSetting(); }, [] { return SettingPanel::Instance; },
       [] { SettingPanel::Instance->ButtonClose(); }},
  };
  for (const Case& c : cases) {
    Press(c.open);
    EXPECT_FALSE(home->IsActive()) << c.name;
    ASSERT_NE(c.menu(), nullptr) << c.name;
    EXPECT_TRUE(c.menu()->IsActive()) << c.name;
    Press(c.close);
    EXPECT_FALSE(c.menu()->IsActive()) << c.name;
    EXPECT_TRUE(home->IsActive()) << c.name;
  }
}

}  // namespace
