// The progress track: steps filled by wins, the alternating prize draw and its re-check after a
// grant, and its bar on the win panel.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProgressFixture.h"
#include "economy/UIProgressComponent.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/FirstOpenController.h"
#include "core/LevelMode.h"
#include "ui/InterfaceArt.h"
#include "ui/SkeletonSprites.h"
#include "ui/WinPanel.h"

class ProgressTrackTest : public ProgressFixture {};

// An entry that is not a positive whole number counts as 5: "0,-3,4" gives 5, 5, 4, and "2.5,8"
// gives 5, 8 rather than 2, 8. Empty text still gives one step of 5, so the list of steps does not
// come out empty.
TEST(ProgressSteps, ParsedFromTheirText) {
  const std::map<std::string, std::vector<int>> cases = {
      {"5,10", {5, 10}}, {"7", {7}}, {"0,-3,4", {5, 5, 4}}, {"x,3", {5, 3}}, {"2.5,8", {5, 8}}, {"", {5}}, {" 6, 9", {6, 9}},
  };
  for (const auto& [text, steps] : cases) EXPECT_EQ(ProgressComponent::ParseSteps(text), steps) << '"' << text << '"';
}

TEST_F(ProgressTrackTest, FiveFirstWinsFillTheFirstStepAndTenEveryLaterOne) {
  EXPECT_EQ(Prefs::GetString("PROGRESS_DATA"), "5,10");
  for (int win = 1; win <= 5; ++win) {
    // Checked before each gain, so a step that fills one win too early fails here and not only at
    // the end.
    EXPECT_LT(track->GetProgress(), 1.0f) << "before win " << win;
    track->OnProgressGain();
  }
  EXPECT_FLOAT_EQ(track->GetProgress(), 1.0f);

  // Index 1 is the last entry of "5,10", so the second and third completions stay on it and ask
  // for ten wins again.
  for (int step = 1; step <= 3; ++step) {
    track->OnProgressComplete();
    EXPECT_EQ(Prefs::GetInt("PROGRESS_INDEX"), 1) << "the last step repeats";
    EXPECT_EQ(track->GetProgress(), 0.0f);
    // Nine wins giving 0.9 shows that the step now counts to ten; with the first step's five wins
    // the bar would already be full.
    for (int win = 0; win < 9; ++win) track->OnProgressGain();
    EXPECT_FLOAT_EQ(track->GetProgress(), 0.9f);
    track->OnProgressGain();
    EXPECT_FLOAT_EQ(track->GetProgress(), 1.0f) << "step " << step;
  }
}

TEST_F(ProgressTrackTest, ReplaysAddTwoHundredthsAndFiftyFillAStep) {
  // Replays have a count of their own, which grows by 2 with each call and is read as hundredths
  // of the step: one replay gives 0.02 and fifty give 1.
  track->OnProgressGainAgain();
  EXPECT_FLOAT_EQ(track->GetProgress(), 0.02f);
  for (int replay = 1; replay < 50; ++replay) track->OnProgressGainAgain();
  EXPECT_FLOAT_EQ(track->GetProgress(), 1.0f);

  // A damaged count starts again from the first gain.
  Prefs::SetInt("PROGRESS_VALUE", -4);
  // Both counts are damaged, since each gain mends only its own: the win count goes from -4 to 1
  // rather than -3, and the replay count from -9 to 2 rather than -7.
  Prefs::SetInt("PROGRESS_VALUE_EXTRA", -9);
  track->OnProgressGain();
  track->OnProgressGainAgain();
  EXPECT_EQ(track->GetProgressValue(), 1);
  EXPECT_EQ(track->GetProgressValueExtra(), 2);
}

TEST_F(ProgressTrackTest, TheFirstPrizeIsASkinAndTheKindsAlternate) {
  EXPECT_EQ(Prize().substr(0, 4), "skin");
  std::vector<std::string> kinds;
  // Completing a step draws the next prize without making the current one owned, so both kinds
  // still have locked items throughout these four draws.
  for (int step = 0; step < 4; ++step) {
    track->OnProgressComplete();
    // Three letters tell the kind and drop the item's number, which is random: "skin 2" becomes
    // "ski" and "gun 1" becomes "gun".
    kinds.push_back(Prize().substr(0, 3));
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"gun", "ski", "gun", "ski"}));
}

// What the next prize is when the current one is completed, by what is still locked.
TEST_F(ProgressTrackTest, TheNextPrizeFallsBackToTheOtherKindThenToCoins) {
  struct Case {
    int skin1, skin2, gun1, gun2;  // owned
    bool currentIsSkin;
    std::string next;
  };
  const Case cases[] = {
      {1, 1, 1, 0, true, "gun 2"},   {1, 1, 1, 0, false, "gun 2"},  // no skin left: a gun either way
      {1, 0, 1, 1, true, "skin 2"},  {1, 0, 1, 1, false, "skin 2"},  // no gun left: a skin either way
      {1, 1, 1, 1, true, "coins"},   {1, 1, 1, 1, false, "coins"},
  };
  for (const Case& c : cases) {
    // Ownership is written straight to the preferences, so the track learns of it only when
    // OnProgressComplete looks for what is still locked.
    Own(c.skin1, c.skin2, c.gun1, c.gun2);
    // The kind is set by hand because the case before has left its own prize behind, and the draw
    // starts from the opposite of the current kind.
    Prefs::SetInt("PROGRESS_SKINORGUN", c.currentIsSkin ? ProgressComponent::kSkin : ProgressComponent::kGun);
    track->OnProgressComplete();
    EXPECT_EQ(Prize(), c.next) << "owned " << c.skin1 << c.skin2 << c.gun1 << c.gun2 << (c.currentIsSkin ? " after a skin" : " after a gun");
  }
  // The last case has left coins as the prize, so the icon can be checked without another draw.
  EXPECT_EQ(UIProgressComponent::Instance->iconSkinImg->sprite, &InterfaceArt::Gift()) << "coins show the gift box";
}

TEST_F(ProgressTrackTest, BuyingThePromisedItemReplacesItAndBuyingAnotherDoesNot) {
  // The prize drawn at launch is random; fixing it to skin 1 makes each step below predictable.
  Prefs::SetInt("PROGRESS_SKINORGUN", ProgressComponent::kSkin);
  Prefs::SetInt("PROGRESS_IDSKINORGUN", 1);

  catalogue().OnPurchaseSkin(2);
  EXPECT_EQ(Prize(), "skin 1") << "another skin bought: the prize stays";
  catalogue().OnPurchaseGun(1);
  EXPECT_EQ(Prize(), "skin 1") << "a gun bought: the promised skin stays";

  // Skin 2 and gun 1 are owned by now. Skins 3 and 4 are a video item and a daily gift, which the
  // draw leaves out, so buying skin 1 leaves gun 2 as the one possible prize.
  catalogue().OnPurchaseSkin(1);
  EXPECT_EQ(Prize(), "gun 2") << "the promised skin owned, no coin skin left: the last locked gun";
  catalogue().OnPurchaseGun(2);
  EXPECT_EQ(Prize(), "coins") << "nothing coin-priced left";
}

TEST_F(ProgressTrackTest, AnOwnedPromiseIsReplacedByAnotherOfItsKind) {
  Prefs::SetInt("PROGRESS_SKINORGUN", ProgressComponent::kGun);
  Prefs::SetInt("PROGRESS_IDSKINORGUN", 2);
  catalogue().OpenGun(2);  // owned some other way, the track not told
  // The re-check is called by hand, as OpenGun alone does not start it. Gun 1 is the one
  // coin-priced gun still locked, so the result does not depend on chance.
  track->UpdateRandomSkinAndGunAgain();
  EXPECT_EQ(Prize(), "gun 1");
  // Despite its name, currentSkinData refers to the record of a gun when a gun is the prize.
  EXPECT_EQ(track->currentSkinData, catalogue().GetGunData(1));
}

// A fixed seed: the item of a kind is drawn uniformly among the locked coin-priced ones.
TEST_F(ProgressTrackTest, PrizeDrawsAreUniformOverTheLockedItems) {
  catalogue().listSkinData = {Item(0, 0), Item(1, 100), Item(2, 100), Item(3, 100), Item(4, 100)};
  // With no coin-priced gun each draw falls back to a skin, so the kinds do not alternate and all
  // 4000 draws are spread over the four skins.
  catalogue().listGunData = {Item(0, 0)};
  std::map<std::string, int> drawn;
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) {
    track->OnProgressComplete();
    ++drawn[Prize()];
  }
  // A prize that is never drawn has no entry in the map, and the loop below would miss it; the
  // size check catches that.
  ASSERT_EQ(drawn.size(), 4u);
  // Each skin is expected 1000 times, give or take 100.
  for (const auto& [prize, count] : drawn) EXPECT_NEAR(count, kDraws / 4, kDraws / 4 * 0.1) << prize;
}

// A save from before the track existed holds none of its keys; its prize must not read as the
// starter skin that every player owns.
TEST_F(ProgressTrackTest, ASaveWithoutTheTrackStartsItWithALockedPrize) {
  // The preferences are copied before the restart, and the copy is written back before Boot, so
  // that the launch finds an existing save.
  std::map<std::string, PrefValue> kept = world->engine->prefs().All();
  // rfind with position 0 tests for the prefix only. erase returns the next iterator, which keeps
  // the loop valid after a removal.
  for (auto it = kept.begin(); it != kept.end();) it = it->first.rfind("PROGRESS", 0) == 0 ? kept.erase(it) : std::next(it);
  Restart();
  for (const auto& [key, value] : kept)
    std::holds_alternative<int32_t>(value) ? (void)world->engine->prefs().SetInt(key, std::get<int32_t>(value))
                                           : (void)world->engine->prefs().SetString(key, std::get<std::string>(value));
  AddLevels("Normal", 30);
  Boot();
  // If the launch counted as a first open, the test would only repeat an ordinary first start.
  ASSERT_FALSE(FirstOpenController::instance->IsOpenFirst());
  EXPECT_TRUE(Prize() == "skin 1" || Prize() == "skin 2") << Prize();
  EXPECT_EQ(Prefs::GetString("PROGRESS_DATA"), "5,10");
}

TEST(ProgressLabels, TruncatedWhileMovingAndEvenAtTheEnd) {
  // Each row holds the fill, the label while moving and the label at rest. Moving drops the
  // fraction, so a third reads 33%; at rest an odd percent goes up to the next even one, 34%.
  const std::vector<std::tuple<float, std::string, std::string>> cases = {
      {0.25f, "25%", "26%"}, {1.0f / 3.0f, "33%", "34%"}, {0.5f, "50%", "50%"},
      {0.2f, "20%", "20%"},  {0.0f, "0%", "0%"},           {1.0f, "100%", "100%"},
  };
  for (const auto& [fill, moving, final] : cases) {
    EXPECT_EQ(UIProgressComponent::TruncatedLabel(fill), moving) << fill;
    EXPECT_EQ(UIProgressComponent::FinalLabel(fill), final) << fill;
  }
}

TEST_F(ProgressTrackTest, TheBarSetsClampedAndAnimatesToItsEvenLabel) {
  WinPanel::Instance->ActiveImediately();  // the bar moves while the win panel shows it
  UIProgressComponent& bar = *UIProgressComponent::Instance;
  bar.SetProgressFill(1.5f);
  EXPECT_EQ(bar.progressFillImg->fillAmount, 1.0f);
  EXPECT_EQ(bar.progressText->text, "100%");
  bar.SetProgressFill(-0.5f);
  EXPECT_EQ(bar.progressFillImg->fillAmount, 0.0f);
  EXPECT_EQ(bar.progressText->text, "0%");

  // The bar starts from empty here, since the clamped -0.5 above has just set it to 0.
  bar.UpdateProgress(1.0f / 3.0f);
  std::vector<std::string> labels;
  for (int frame = 0; frame < 60; ++frame) {
    world->Frame();
    // Labels are collected on each frame because the truncated one is gone once the bar has come
    // to rest.
    labels.push_back(bar.progressText->text);
  }
  EXPECT_FLOAT_EQ(bar.progressFillImg->fillAmount, 1.0f / 3.0f);
  // Only the label is made even; the fill itself stays at exactly one third.
  EXPECT_EQ(labels.back(), "34%");
  EXPECT_NE(std::find(labels.begin(), labels.end(), "33%"), labels.end()) << "truncated while moving";
}

TEST_F(ProgressTrackTest, AGunFillsSidewaysAndASkinUpwards) {
  UIProgressComponent& bar = *UIProgressComponent::Instance;
  // Starting from a skin makes the next two completions draw a gun and then a skin, whatever the
  // launch drew.
  Prefs::SetInt("PROGRESS_SKINORGUN", ProgressComponent::kSkin);
  track->OnProgressComplete();
  ASSERT_EQ(Prize().substr(0, 3), "gun");
  EXPECT_EQ(bar.progressFillImg->fillMethod, Image::FillMethod::Horizontal);
  track->OnProgressComplete();
  ASSERT_EQ(Prize().substr(0, 4), "skin");
  EXPECT_EQ(bar.progressFillImg->fillMethod, Image::FillMethod::Vertical);
  EXPECT_EQ(bar.progressFillImg->sprite, bar.iconSkinImg->sprite) << "the prize picture is the bar";
  EXPECT_EQ(bar.iconSkinImg->sprite, SkeletonSprites::Figure(catalogue().GetSkinData(Prefs::GetInt("PROGRESS_IDSKINORGUN"))->iconProgressEndgame))
      << "a skin prize is the figure in that skin";
}

// The win panel moves its bar to the track once its coins are paid, and hides it in rescue mode.
TEST_F(ProgressTrackTest, TheWinPanelShowsTheTrackInNormalModeOnly) {
  AddLevels("Rescue", 2);
  // Two wins in a first step of five make the 2/5 that is checked after the loop.
  track->OnProgressGain();
  track->OnProgressGain();
  UIProgressComponent& bar = *UIProgressComponent::Instance;
  for (const int mode : {kLevelModeNormal, kLevelModeRescue}) {
    PlayLevel(mode, 1);
    WinPanel::Instance->Active();
    // Two seconds of game time let the coins be paid and the bar finish moving.
    world->Run(2.0);
    EXPECT_EQ(bar.gameObject().activeInHierarchy(), mode == kLevelModeNormal) << "mode " << mode;
    // Closing the panel lets the rescue pass open it afresh.
    WinPanel::Instance->DeactiveImediately();
  }
  // Still 0.4 after both passes: showing the panel adds no progress of its own.
  EXPECT_FLOAT_EQ(bar.progressFillImg->fillAmount, 0.4f);
  EXPECT_EQ(bar.progressText->text, "40%");
}
