/*
 * Builds the complete interface over a launched game and checks its panels as a player meets them:
 * what shows, where it lies and what a button leads to. SetUp creates the joystick and the shot
 * counter, then has BuildGameInterface make the panels, which tests reach through their static
 * instances. The interface replaces the recording screens link with its own, so screen calls reach
 * real panels while sounds still go to the journal. Opening and closing take time, so tests run
 * about half a second before asking whether a panel is active.
 */
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "economy/CoinAddEffectUI.h"
#include "economy/CoinManage.h"
#include "economy/CoinUI.h"
#include "platform/Joystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIRect.h"
#include "player/BulletUIManage.h"
#include "ui/AdOverlay.h"
#include "ui/GameInterface.h"
#include "ui/KeyPanel.h"
#include "ui/LosePanel.h"
#include "ui/MessageCallBackPopupPanel.h"
#include "ui/PlayingPanel.h"
#include "ui/RatePanel.h"
#include "ui/ShopPanel.h"
#include "ui/WinPanel.h"

namespace {

// Walks the tree depth first, starting with the object itself, and appends each match, so one list
// can gather several names. Hidden objects are found too; callers that care filter them out.
void Named(const GameObject& object, const std::string& name, std::vector<GameObject*>& found) {
  if (object.name == name) found.push_back(const_cast<GameObject*>(&object));
  for (const auto& child : object.children()) Named(*child, name, found);
}

class GameInterfaceTest : public PanelFixture {
 public:
  void SetUp() override {
    AddLevels("Normal", 10);
    LaunchWithAds();
    // Created before the interface, which is handed this joystick and gives it to the HUD.
    joystick = &scene().CreateObject("Joystick").AddComponent<Joystick>();
    shots = &scene().CreateObject("BulletUIManage").AddComponent<BulletUIManage>();
    interface = BuildGameInterface(scene(), joystick);
    world->Frame();
  }
  // The HUD's objects of that name, shown or not.
  std::vector<GameObject*> Shown(const std::string& name) {
    // The search starts at the HUD, so objects of the same name in other panels, such as another
    // "replay" button, are not counted.
    std::vector<GameObject*> found;
    Named(PlayingPanel::Instance->gameObject(), name, found);
    return found;
  }
  Rect CanvasRectOf(GameObject& object) {
    // Lays the scene out first, so the rectangle reflects what was shown, hidden or added since
    // the last frame.
    UILayout::Apply(scene());
    return object.GetComponent<UIRect>()->CanvasRect();
  }

  // The scene owns both components; these are plain pointers into it.
  Joystick* joystick = nullptr;
  BulletUIManage* shots = nullptr;
  GameInterface interface;
};

// The comparisons are strict, so rectangles that merely touch do not overlap: one ending at x = 10
// and one starting there give false.
bool Overlap(const Rect& a, const Rect& b) {
  return a.left() < b.right() && b.left() < a.right() && a.bottom() < b.top() && b.bottom() < a.top();
}

TEST_F(GameInterfaceTest, EveryPanelIsBuiltAndWired) {
  ASSERT_NE(PlayingPanel::Instance, nullptr);
  ASSERT_NE(WinPanel::Instance, nullptr);
  ASSERT_NE(LosePanel::Instance, nullptr);
  ASSERT_NE(MessageCallBackPopupPanel::INSTACNE, nullptr);
  ASSERT_NE(CoinUI::Instance, nullptr);
  ASSERT_NE(CoinAddEffectUI::Instance, nullptr);
  EXPECT_EQ(CoinAddEffectUI::Instance->listImageCoin.size(), 60u);
  EXPECT_EQ(WinPanel::Instance->listStarAnimator.size(), 3u);
  EXPECT_EQ(PlayingPanel::Instance->joystick, joystick);
  EXPECT_NE(GameLinks::Get().screens, nullptr);
  EXPECT_NE(GameLinks::Get().screens, static_cast<ScreensLink*>(&links));
  EXPECT_EQ(CoinUI::Instance->CoinText.front()->text, std::to_string(CoinManage::GetGem()));
}

TEST_F(GameInterfaceTest, TheHudShowsOneRocketPerShotAndGreysTheFiredOnes) {
  PlayingPanel::Instance->Active();
  const Color normal{1, 1, 1, 1};
  // Gives one value for each icon in view, in tree order: true for an untinted icon, false for a
  // greyed one. Icons kept in reserve are inactive and left out.
  const auto tints = [&] {
    std::vector<bool> fresh;
    for (GameObject* icon : Shown("shot"))
      if (icon->activeSelf()) fresh.push_back(icon->GetComponent<Image>()->color == normal);
    return fresh;
  };
  shots->SetupStart(3);
  EXPECT_EQ(tints(), (std::vector<bool>{true, true, true}));
  // Each UpdateData stands for one shot fired and greys the first icon that is still fresh, from
  // the front of the row.
  shots->UpdateData();
  EXPECT_EQ(tints(), (std::vector<bool>{false, true, true}));
  shots->UpdateData();
  shots->UpdateData();
  EXPECT_EQ(tints(), (std::vector<bool>{false, false, false}));

  shots->SetupStart(5);
  EXPECT_EQ(tints(), std::vector<bool>(5, true));
  shots->SetupStart(3);
  EXPECT_EQ(tints(), std::vector<bool>(3, true));
  // Shown counts hidden icons as well: five were made for the larger level, and three of them are
  // in view.
  EXPECT_EQ(Shown("shot").size(), 5u) << "icons are kept for a later level with more shots";
  // A row: side by side, none on another, centred under the level line.
  std::vector<Rect> row;
  for (GameObject* icon : Shown("shot"))
    if (icon->activeSelf()) row.push_back(CanvasRectOf(*icon));
  ASSERT_EQ(row.size(), 3u);
  EXPECT_FALSE(Overlap(row[0], row[1]));
  EXPECT_FALSE(Overlap(row[1], row[2]));
  // With three icons the middle one marks the centre of the row, which must lie within one unit of
  // the level text's centre.
  EXPECT_NEAR(row[1].center.x, CanvasRectOf(PlayingPanel::Instance->levelText->gameObject()).center.x, 1.0f);
}

TEST_F(GameInterfaceTest, OnlyButtonsWithAScreenShow) {
  PlayingPanel& hud = *PlayingPanel::Instance;
  hud.Active();
  for (const char* name : {"daily reward"})
    for (GameObject* button : Shown(name)) EXPECT_FALSE(button->activeSelf()) << name << " opens no screen";
  for (const char* name : {"home", "replay", "skip", "coin shop", "skins", "settings", "levels"}) {
    // Exactly one match is required before front() is used, which also catches a button built
    // twice.
    ASSERT_EQ(Shown(name).size(), 1u) << name;
    EXPECT_TRUE(Shown(name).front()->activeSelf()) << name;
  }
  // Once a screen exists its button shows.
  hud.selectLevelPanel = LosePanel::Instance;
  // Active is called again because the HUD settles there which buttons show. The lose panel only
  // serves as some existing screen.
  hud.Active();
  ASSERT_EQ(Shown("levels").size(), 1u);
  EXPECT_TRUE(Shown("levels").front()->activeSelf());
}

TEST_F(GameInterfaceTest, TheCoinShopPaysItsOfferForEachWatchedVideoOnly) {
  PlayingPanel& hud = *PlayingPanel::Instance;
  hud.Active();
  world->Frame();
  hud.ButtonShopCoin();
  world->Run(0.5);
  ShopPanel& shop = *ShopPanel::Instance;
  ASSERT_TRUE(shop.IsActive());
  EXPECT_FALSE(hud.IsActive());
  EXPECT_TRUE(CoinUI::Instance->IsActive()) << "the counter shows what the offer pays";

  const int before = CoinManage::GetGem();
  ads->watch = false;
  shop.ButtonAds();
  EXPECT_EQ(ads->rewarded, 1);
  EXPECT_EQ(CoinManage::GetGem(), before) << "a skipped video pays nothing";

  ads->watch = true;
  journal.clear();
  shop.ButtonAds();
  shop.ButtonAds();
  EXPECT_EQ(ads->rewarded, 3);
  // Three requests were made but only two were watched, so two offers are paid.
  EXPECT_EQ(CoinManage::GetGem(), before + 2 * ShopPanel::kOfferCoins);
  EXPECT_EQ(CoinUI::Instance->CoinText.front()->text, std::to_string(before + 2 * ShopPanel::kOfferCoins));
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "sound.Play_CoinGain"), 2);
  EXPECT_TRUE(shop.adsButton->interactable);
  const auto flying = std::count_if(CoinAddEffectUI::Instance->listImageCoin.begin(),
                                    CoinAddEffectUI::Instance->listImageCoin.end(),
                                    [](GameObject* coin) { return coin->activeSelf(); });
  // No time runs between the two payments, so the coins of the first are still flying when the
  // second adds its own.
  EXPECT_EQ(flying, 2 * CoinAddEffectUI::Instance->numberOfCoinImage);

  // A video that ends after the shop closed pays nothing.
  ads->hold = true;
  // With hold set, the video stays open until Finish is called, which leaves room to close the
  // shop first.
  shop.ButtonAds();
  shop.ButtonClose();
  ads->Finish(true);
  EXPECT_EQ(CoinManage::GetGem(), before + 2 * ShopPanel::kOfferCoins);
  ads->hold = false;
  shop.Active();

  // Opening the shop makes the offer interactive whatever greyed it.
  shop.adsButton->interactable = false;
  shop.Active();
  EXPECT_TRUE(shop.adsButton->interactable);

  journal.clear();
  shop.ButtonClose();
  world->Run(0.5);
  EXPECT_FALSE(shop.IsActive());
  EXPECT_TRUE(hud.IsActive());
  EXPECT_FALSE(CoinUI::Instance->IsActive());
  // The journal was cleared just before this close, so the click of the earlier one is not
  // counted.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "sound.Play_ButtonClick"), 1);
}

TEST_F(GameInterfaceTest, ALevelThatEndsWhileTheCoinShopIsOpenShowsItsPanelInFront) {
  PlayingPanel::Instance->Active();
  world->Frame();
  PlayingPanel::Instance->ButtonShopCoin();
  world->Run(0.5);
  ASSERT_TRUE(ShopPanel::Instance->IsActive());
  // The last shot missed: the loss comes while the player looks at the shop.
  GameLinks::Get().screens->HideHud();
  // Hiding the HUD and then opening the panel is the order in which the controller ends a level.
  GameLinks::Get().screens->OpenLosePanel();
  world->Run(0.5);
  std::vector<GameObject*> replay;
  Named(LosePanel::Instance->gameObject(), "replay", replay);
  ASSERT_EQ(replay.size(), 1u);
  // Asks which button a touch at the centre of "replay" would reach. If the shop still lay in
  // front, the answer would be another button or none.
  EXPECT_EQ(UIEventSystem::ButtonAt(scene(), CanvasRectOf(*replay.front()).center), replay.front()->GetComponent<Button>());
}

TEST_F(GameInterfaceTest, TheAimTutorialGoesAtTheFirstTouch) {
  PlayingPanel& hud = *PlayingPanel::Instance;
  hud.Active();
  // The aim tutorial is expected on normal level 1, so that level is set up before the HUD
  // refreshes its text.
  PlayLevel(kLevelModeNormal, 1);
  hud.UpdateLevelText();
  world->Frame();
  EXPECT_TRUE(hud.TutText->activeSelf());
  EXPECT_TRUE(hud.TutHand->activeSelf());
  // Drives the joystick the HUD was given, so the press reaches it as a real touch would.
  ScriptedJoystickInput finger(*joystick);
  ASSERT_TRUE(finger.Press(0));
  world->Frame();
  EXPECT_FALSE(hud.TutText->activeSelf());
  EXPECT_FALSE(hud.TutHand->activeSelf());
  EXPECT_FALSE(hud.tapToPlayCheck->activeSelf());
}

TEST_F(GameInterfaceTest, TheCoinCounterSharesNoPlaceWithTheTopButtonsOrTheAdsCloseButton) {
  // Built under the interface's own root, so its close button is found by the same search as the
  // other buttons.
  AdOverlay overlay(*interface.root);
  overlay.PlayInterstitial();
  PlayingPanel::Instance->Active();
  world->Frame();
  CoinUI::Instance->Active();  // shown over the HUD for this check, as it is over the end panels
  world->Frame();
  std::vector<GameObject*> plates, buttons;
  Named(*interface.root, "coin plate", plates);
  for (const char* name : {"replay", "skip", "close"}) Named(*interface.root, name, buttons);
  // Several panels may have a button of the same name; only those really in view can collide with
  // the counter. Three must remain, or the check below would prove too little.
  std::erase_if(buttons, [](GameObject* button) { return !button->activeInHierarchy(); });
  ASSERT_EQ(plates.size(), 1u);
  GameObject* plate = plates.front();
  ASSERT_GE(buttons.size(), 3u);
  for (GameObject* button : buttons)
    EXPECT_FALSE(Overlap(CanvasRectOf(*plate), CanvasRectOf(*button))) << button->name;
}

TEST_F(GameInterfaceTest, TheScreensLinkDrivesThePanels) {
  ScreensLink& screens = *GameLinks::Get().screens;
  PlayingPanel::Instance->Active();
  world->Run(0.5);
  EXPECT_TRUE(PlayingPanel::Instance->IsActive());
  EXPECT_FALSE(CoinUI::Instance->IsActive());
  PlayLevel(kLevelModeNormal, 3);
  // The test does not refresh the text itself: setting up the level does so through the screens
  // link.
  EXPECT_EQ(PlayingPanel::Instance->levelText->text, "LEVEL 3");

  screens.HideHud();
  screens.OpenWinPanel();
  world->Run(0.5);
  EXPECT_FALSE(PlayingPanel::Instance->IsActive());
  EXPECT_TRUE(CoinUI::Instance->IsActive());
  EXPECT_TRUE(WinPanel::Instance->IsActive());

  std::vector<bool> answers;
  screens.ShowMessage("MESSAGE", "Hello", [&](bool yes) { answers.push_back(yes); });
  world->Run(0.5);
  EXPECT_EQ(MessageCallBackPopupPanel::INSTACNE->questionText->text, "Hello");
  MessageCallBackPopupPanel::INSTACNE->ButtonYes();
  EXPECT_EQ(answers, std::vector<bool>{true});

  int ran = 0;
  screens.OpenKeyPanel([&] { ++ran; });
  world->Run(0.5);
  EXPECT_TRUE(KeyPanel::Instance->IsActive());
  // Both callbacks raise the same counter, so each check shows which of them has run so far.
  EXPECT_EQ(ran, 0) << "the chest room runs its callback when it is left";
  KeyPanel::Instance->ButtonContinue();
  screens.OpenRatePopup([&] { ++ran; });
  // The one run belongs to the key panel, left just above; opening the rate panel added none.
  EXPECT_EQ(ran, 1) << "the rate panel runs its callback when it is answered";
  RatePanel::Instance->ButtonClose();
  EXPECT_EQ(ran, 2);
}

TEST_F(GameInterfaceTest, TheRewardedOverlayAnswersByHowItEnds) {
  AdOverlay overlay(*interface.root);
  std::vector<bool> answers;
  overlay.PlayRewarded([&](bool watched) { answers.push_back(watched); });
  EXPECT_TRUE(overlay.IsShowingRewarded());
  // Two seconds are less than the video lasts, so closing it now counts as not watched.
  world->Run(2.0);
  overlay.CloseRewarded();
  EXPECT_FALSE(overlay.IsShowingRewarded());
  EXPECT_EQ(answers, std::vector<bool>{false});

  // Real time: it runs out while the game is paused too.
  world->engine->time().timeScale = 0.0;
  overlay.PlayRewarded([&](bool watched) { answers.push_back(watched); });
  // The video lasts five seconds: it still shows at 4.9 s and is gone at 5.1 s, with the time
  // scale at zero throughout.
  world->Run(4.9);
  EXPECT_TRUE(overlay.IsShowingRewarded());
  world->Run(0.2);
  EXPECT_FALSE(overlay.IsShowingRewarded());
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  // Long after the end there must be no further answer, so each video answers once.
  world->Run(6.0);
  EXPECT_EQ(answers.size(), 2u);
}

TEST_F(GameInterfaceTest, TheInterstitialClosesByItself) {
  AdOverlay overlay(*interface.root);
  EXPECT_TRUE(overlay.PlayInterstitial());
  EXPECT_TRUE(overlay.IsShowingInterstitial());
  // Still there at 1.9 s and gone at 2.1 s, without anyone closing it.
  world->Run(1.9);
  EXPECT_TRUE(overlay.IsShowingInterstitial());
  world->Run(0.2);
  EXPECT_FALSE(overlay.IsShowingInterstitial());
}

}  // namespace
