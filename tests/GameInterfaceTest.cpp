#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "economy/CoinAddEffectUI.h"
#include "economy/CoinManage.h"
#include "economy/CoinUI.h"
#include "platform/Joystick.h"
#include "ui/AdOverlay.h"
#include "ui/GameInterface.h"
#include "ui/LosePanel.h"
#include "ui/MessageCallBackPopupPanel.h"
#include "ui/PlayingPanel.h"
#include "ui/WinPanel.h"

namespace {

class GameInterfaceTest : public PanelFixture {
 public:
  void SetUp() override {
    AddLevels("Normal", 10);
    LaunchWithAds();
    joystick = &scene().CreateObject("Joystick").AddComponent<Joystick>();
    interface = BuildGameInterface(scene(), joystick);
    world->Frame();
  }
  Joystick* joystick = nullptr;
  GameInterface interface;
};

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

TEST_F(GameInterfaceTest, TheScreensLinkDrivesThePanels) {
  ScreensLink& screens = *GameLinks::Get().screens;
  PlayingPanel::Instance->Active();
  world->Run(0.5);
  EXPECT_TRUE(PlayingPanel::Instance->IsActive());
  EXPECT_FALSE(CoinUI::Instance->IsActive());
  PlayLevel(kLevelModeNormal, 3);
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
  screens.OpenRatePopup([&] { ++ran; });
  EXPECT_EQ(ran, 2);
}

TEST_F(GameInterfaceTest, TheRewardedOverlayAnswersByHowItEnds) {
  AdOverlay overlay(*interface.root);
  std::vector<bool> answers;
  overlay.PlayRewarded([&](bool watched) { answers.push_back(watched); });
  EXPECT_TRUE(overlay.IsShowingRewarded());
  world->Run(2.0);
  overlay.CloseRewarded();
  EXPECT_FALSE(overlay.IsShowingRewarded());
  EXPECT_EQ(answers, std::vector<bool>{false});

  // Real time: it runs out while the game is paused too.
  world->engine->time().timeScale = 0.0;
  overlay.PlayRewarded([&](bool watched) { answers.push_back(watched); });
  world->Run(4.9);
  EXPECT_TRUE(overlay.IsShowingRewarded());
  world->Run(0.2);
  EXPECT_FALSE(overlay.IsShowingRewarded());
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  world->Run(6.0);
  EXPECT_EQ(answers.size(), 2u);
}

TEST_F(GameInterfaceTest, TheInterstitialClosesByItself) {
  AdOverlay overlay(*interface.root);
  EXPECT_TRUE(overlay.PlayInterstitial());
  EXPECT_TRUE(overlay.IsShowingInterstitial());
  world->Run(1.9);
  EXPECT_TRUE(overlay.IsShowingInterstitial());
  world->Run(0.2);
  EXPECT_FALSE(overlay.IsShowingInterstitial());
}

}  // namespace
