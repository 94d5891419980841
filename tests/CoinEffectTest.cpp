/*
 * Checks the coins that fly to the balance counter, and the counter's own text. The fixture makes
 * one effect from a hidden template coin and runs a frame, which fills its pool of copies. Tests
 * then call Show, let time pass and look at which pool objects are active and where they are. The
 * journal of played sounds tells how many coins have landed.
 */
#include <set>

#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "economy/CoinAddEffectUI.h"
#include "economy/CoinManage.h"
#include "economy/CoinUI.h"
#include "ui/IconImage.h"

namespace {

class CoinEffectTest : public PanelFixture {
 public:
  void SetUp() override {
    LaunchWithAds();
    GameObject& object = scene().CreateObject("CoinEffect");
    GameObject& coin = scene().CreateObject("coin template", &object);
    coin.AddComponent<IconImage>().size = {64.0f, 64.0f};
    // The template stays hidden, and the copies made from it start hidden too.
    coin.SetActive(false);
    effect = &object.AddComponent<CoinAddEffectUI>();
    effect->coinImage = &coin;
    effect->distanceSquareSpawn = 100.0f;
    // The pool is filled during this frame, from the template and distance set above, so those
    // must be assigned first.
    world->Frame();
    // Drops what the launch recorded, so that the sound counts start from zero.
    journal.clear();
  }
  std::vector<GameObject*> Flying() const {
    std::vector<GameObject*> out;
    for (GameObject* coin : effect->listImageCoin)
      if (coin->activeSelf()) out.push_back(coin);
    return out;
  }

  CoinAddEffectUI* effect = nullptr;
};

TEST_F(CoinEffectTest, StartsWithThreeBurstsOfHiddenCopies) {
  // A burst is 20 coins, and three bursts make 60.
  ASSERT_EQ(effect->listImageCoin.size(), 60u);
  for (GameObject* coin : effect->listImageCoin) {
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(coin->parent(), &effect->gameObject());
    EXPECT_EQ(coin->GetComponent<IconImage>()->size, (Vector2{64.0f, 64.0f}));
  }
}

TEST_F(CoinEffectTest, TwoBurstsInOneFrameTakeDistinctCoinsAndCreateNone) {
  effect->Show({0, 0}, {400, 800});
  // No frame runs between the two calls, so the second has to see that the first 20 coins are
  // already taken.
  effect->Show({0, 0}, {400, 800});
  const auto flying = Flying();
  EXPECT_EQ(flying.size(), 40u);
  EXPECT_EQ(std::set<GameObject*>(flying.begin(), flying.end()).size(), 40u);
  EXPECT_EQ(effect->listImageCoin.size(), 60u);
  // The first 40 of the pool, in order.
  for (size_t i = 0; i < 40; ++i) EXPECT_EQ(flying[i], effect->listImageCoin[i]);
}

TEST_F(CoinEffectTest, CoinsScatterPauseLandAndHide) {
  effect->Show({-200, 0}, {400, 800});
  world->Run(0.3);
  for (GameObject* coin : Flying()) {
    const Vector2 offset = coin->transform().position() - Vector2{-200, 0};
    // The scatter stays within the spawn distance of 100 around the start; the small extra allows
    // for rounding.
    EXPECT_LE(offset.Magnitude(), 100.0f + 1e-3f);
  }
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "sound.Play_CoinPickUp"), 0);
  // Together with the first run this makes 1.31 s, just past the last landing. The coins still
  // show at the target then, and are gone 0.1 s later.
  world->Run(1.01);
  // Every coin has landed by 1.3 s and played its pick-up sound once.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "sound.Play_CoinPickUp"), 20);
  for (GameObject* coin : Flying()) EXPECT_EQ(coin->transform().position(), (Vector2{400, 800}));
  EXPECT_EQ(Flying().size(), 20u);
  world->Run(0.1);
  EXPECT_TRUE(Flying().empty());
}

TEST_F(CoinEffectTest, HideAllHidesEveryCoinAndKeepsThePool) {
  effect->Show({0, 0}, {400, 800});
  world->Run(0.5);
  effect->HideAll();
  EXPECT_TRUE(Flying().empty());
  EXPECT_EQ(effect->listImageCoin.size(), 60u);
  // Stopped coins do not land later.
  world->Run(1.5);
  // Two seconds after Show, well past the 1.3 s by which coins land, no sound has played, so
  // hiding also stopped the flights.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "sound.Play_CoinPickUp"), 0);
}

TEST_F(CoinEffectTest, ABurstWhileAllAreFlyingGrowsThePool) {
  for (int burst = 0; burst < 3; ++burst) effect->Show({0, 0}, {400, 800});
  world->Frame();
  effect->Show({0, 0}, {400, 800});
  // Three bursts use up the 60 coins, so the fourth adds 20 more to the pool.
  EXPECT_EQ(effect->listImageCoin.size(), 80u);
  EXPECT_EQ(Flying().size(), 80u);
}

TEST_F(CoinEffectTest, ASecondEffectDestroysItself) {
  GameObject& second = scene().CreateObject("CoinEffect 2");
  second.AddComponent<CoinAddEffectUI>();
  // The surplus object is gone after a single frame, and Instance still points to the first
  // effect.
  world->Frame();
  EXPECT_EQ(CoinAddEffectUI::Instance, effect);
  EXPECT_EQ(scene().Find("CoinEffect 2"), nullptr);
}

TEST_F(CoinEffectTest, TheCountersShowTheBalanceAsPlainDigits) {
  GameObject& counter = scene().CreateObject("CoinUI");
  scene().CreateObject("content", &counter);
  Text& home = scene().CreateObject("home label", &counter).AddComponent<Text>();
  Text& shop = scene().CreateObject("shop label", &counter).AddComponent<Text>();
  GameObject& landing = scene().CreateObject("landing", &counter);
  // The parent stays at the origin, so this local position is also the one CoinPos reports.
  landing.transform().localPosition = {380, 860};
  CoinUI& coins = counter.AddComponent<CoinUI>();
  coins.CoinText = {&home, &shop};
  coins.CoinPosTrans = &landing.transform();
  CoinManage::SetGem(12345);
  world->Frame();
  EXPECT_EQ(home.text, "12345");
  EXPECT_EQ(shop.text, "12345");
  EXPECT_EQ(coins.CoinPos(), (Vector2{380, 860}));
  EXPECT_EQ(CoinUI::Instance, &coins);
}

}  // namespace
