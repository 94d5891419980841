/*
 * Plays through the rating, thank-you, settings and require popups on the interface that
 * BuildGameInterface creates, reaching the panels through their static Instance pointers. Opening
 * and closing a panel takes time, so the tests mostly let the world run for 0.6 before they read
 * whether it is active. Callbacks given to the panels are counted, to show that an answer leads on
 * once and not earlier than it should. The URL opener is shared by the whole program, so the tests
 * that replace it also clear it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "platform/Application.h"
#include "platform/Prefs.h"
#include "platform/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/FirstOpenController.h"
#include "ui/GameInterface.h"
#include "ui/PlayingPanel.h"
#include "ui/RateButton.h"
#include "ui/RatePanel.h"
#include "ui/RequirePopup.h"
#include "ui/SettingPanel.h"
#include "ui/ThankPopup.h"

namespace {

class PopupsTest : public PanelFixture {
 public:
  void SetUp() override {
    AddLevels("Normal", 10);
    LaunchWithAds();
    BuildGameInterface(scene(), nullptr);
    world->Frame();
    // Records the address instead of opening it, and returns true to report success.
    UrlOpener::Install([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  // The installed function holds a pointer to this fixture, so it has to go before the fixture
  // does.
  void TearDown() override { UrlOpener::Install({}); }

  bool Rated() const { return FirstOpenController::instance->DidPlayerRate(); }

  std::vector<std::string> opened;
};

struct RateCase {
  const char* name;
  std::optional<int> stars;  // tapped before answering; none: closed at once
  bool opensStore;
  bool thanks;  // the thank-you popup comes between the answer and the end display
};

TEST_F(PopupsTest, EveryAnswerRecordsTheRatingAndOnlyFiveStarsOpenTheStore) {
  // Four stars already fall short of the store, and only closing without a star skips the
  // thank-you popup.
  const RateCase cases[] = {
      {"five stars", 5, true, true},
      {"four stars", 4, false, true},
      {"one star", 1, false, true},
      {"closed without a star", std::nullopt, false, false},
  };
  RatePanel& rate = *RatePanel::Instance;
  ThankPopup& thank = *ThankPopup::Instance;
  for (const RateCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag set by the previous row would otherwise still be there, and Rated() below would
    // prove nothing about this one.
    Prefs::SetInt("Did player rate game", 0);
    opened.clear();
    int endDisplays = 0;
    rate.Active([&endDisplays] { ++endDisplays; });
    world->Run(0.6);
    ASSERT_TRUE(rate.IsActive());
    if (c.stars) {
      rate.ClickRate(*c.stars);
      rate.ButtonOk();
    } else {
      rate.ButtonClose();
    }
    world->Run(0.6);
    EXPECT_TRUE(Rated());
    EXPECT_FALSE(rate.IsActive());
    EXPECT_EQ(opened, c.opensStore ? std::vector<std::string>{BLASTPATH_STORE_PAGE} : std::vector<std::string>{});
    EXPECT_EQ(thank.IsActive(), c.thanks);
    // After a star the end display waits behind the thank-you popup: the count is still 0 here and
    // becomes 1 with that popup's OK. Without a star it has already run.
    EXPECT_EQ(endDisplays, c.thanks ? 0 : 1);
    if (c.thanks) {
      thank.ButtonOK();
      world->Run(0.6);
      EXPECT_FALSE(thank.IsActive());
      EXPECT_EQ(endDisplays, 1);
    }
  }
}

TEST_F(PopupsTest, OkWaitsForAStarAndTheStarsFillUpToTheChoice) {
  RatePanel& rate = *RatePanel::Instance;
  rate.Active([] {});
  world->Run(0.6);
  EXPECT_FALSE(rate.OkButton->interactable);
  // Calling the handler directly gets past the disabled button, so the handler itself has to
  // refuse.
  rate.ButtonOk();
  world->Run(0.6);
  EXPECT_TRUE(rate.IsActive()) << "OK before a star does nothing";
  EXPECT_FALSE(Rated());

  rate.ClickRate(3);
  EXPECT_TRUE(rate.OkButton->interactable);
  // Sprites are compared by address. A choice of 3 puts the checked sprite on the first three
  // stars and leaves the last two unchecked.
  std::vector<const Sprite*> shown;
  for (RateButton* star : rate.listRateButton) shown.push_back(star->img->sprite);
  const Sprite* on = rate.checkSprite;
  const Sprite* off = rate.unCheckSprite;
  EXPECT_EQ(shown, (std::vector<const Sprite*>{on, on, on, off, off}));

  // Opened again (by the key panel, without a callback): OK waits again, the callback is kept.
  rate.ButtonClose();
  rate.Active();
  EXPECT_FALSE(rate.OkButton->interactable);
  EXPECT_TRUE(rate.callBackFunc);
}

TEST_F(PopupsTest, TheGameOpensTheRatePanelWithTheEndDisplayAfterIt) {
  int endDisplays = 0;
  // Goes through the interface that game code uses, which must hand the callback on to the panel.
  GameLinks::Get().screens->OpenRatePopup([&endDisplays] { ++endDisplays; });
  world->Run(0.6);
  EXPECT_TRUE(RatePanel::Instance->IsActive());
  EXPECT_EQ(endDisplays, 0);
  EXPECT_FALSE(Rated());
  // No time runs between this call and the check, so the callback has to be called within
  // ButtonClose and not after a closing animation.
  RatePanel::Instance->ButtonClose();
  EXPECT_EQ(endDisplays, 1);
}

TEST_F(PopupsTest, ClosingTheSettingsOpenedInALevelLeadsHomeOnce) {
  PlayingPanel& hud = *PlayingPanel::Instance;
  SettingPanel& settings = *SettingPanel::Instance;
  hud.Active();
  PlayLevel(kLevelModeNormal, 1);
  controller().StartGame();
  world->Run(0.6);
  ASSERT_TRUE(controller().isPlaying);
  // Opening the settings ends play, which is why closing them leads to the home screen and not
  // back into the level.
  hud.ButtonSetting();
  world->Run(0.6);
  EXPECT_TRUE(settings.IsActive());
  EXPECT_FALSE(controller().isPlaying);
  EXPECT_EQ(settings.versionText->text, "VERSION " + Application::version());

  settings.ButtonClose();
  world->Run(0.6);
  EXPECT_FALSE(settings.IsActive());
  EXPECT_TRUE(settings.homePanel->IsActive());
  EXPECT_FALSE(controller().isPlaying) << "the home screen takes the level down";
  // The home screen is closed by hand so that a second close that led home again would be noticed.
  settings.homePanel->Deactive();
  world->Run(0.6);
  settings.ButtonClose();  // a second close in the same opening does nothing
  world->Run(0.6);
  EXPECT_FALSE(settings.homePanel->IsActive());
}

TEST_F(PopupsTest, TheRequirePopupPlaysOnOrCloses) {
  RequirePopup& popup = *RequirePopup::Instance;
  int starts = 0;
  // Only the play button may call this; closing leaves the count at 0.
  popup.pressStart = [&starts] { ++starts; };
  popup.Active();
  world->Run(0.6);
  popup.ButtonClose();
  world->Run(0.6);
  EXPECT_FALSE(popup.IsActive());
  EXPECT_EQ(starts, 0);
  popup.Active();
  world->Run(0.6);
  popup.ButtonPLay();
  world->Run(0.6);
  EXPECT_FALSE(popup.IsActive());
  EXPECT_EQ(starts, 1);
}

TEST(UrlOpenerTest, AMissingOrFailingOpenerIsLoggedAndTheGameGoesOn) {
  // An empty function stands for having no opener at all.
  UrlOpener::Install({});
  EXPECT_NO_THROW(UrlOpener::Open("https://example.com"));
  int tries = 0;
  // Counts the attempt, then reports failure through the comma operator. The count of 1 below
  // shows that a failed open is not tried again.
  UrlOpener::Install([&tries](const std::string&) { return ++tries, false; });
  UrlOpener::Open("https://example.com");
  EXPECT_EQ(tries, 1);
  // The installed lambda refers to the local counter, so it must not outlive this test.
  UrlOpener::Install({});
}

}  // namespace
