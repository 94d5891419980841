// The key counter and the chest prize draw.

#include <algorithm>
#include <cmath>
#include <map>

#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "ForkedChild.h"
#include "TestWorld.h"
#include "core/Game.h"
#include "economy/KeyController.h"
#include "objects/KeyObj.h"
#include "platform/Prefs.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"

namespace {

// A controller on its own, with `rewards` as the chest's list.
KeyController& MakeController(TestWorld& world, std::vector<RewardData> rewards = KeyController::DefaultRewards()) {
  // The reference points into the world's scene, so it is usable only while that world exists.
  return world.engine->scene().CreateObject("KeyController").AddComponent<KeyController>(std::move(rewards));
}

TEST(KeyController, TheCountNeverGoesBelowZero) {
  TestWorld world;
  KeyController& keys = MakeController(world);
  struct Step {
    const char* what;
    std::function<void()> apply;
    int expected;
  };
  // The steps share one controller, so their order matters: 2 - 5 is cut to 0, and adding 4 after
  // setting -3 gives 4, not 1, because no debt is remembered. The stored preference must match
  // after each step.
  const std::vector<Step> steps = {
      {"set 2", [&] { keys.SetValue(2); }, 2},
      {"take 5", [&] { keys.AddValue(-5); }, 0},
      {"set -3", [&] { keys.SetValue(-3); }, 0},
      {"add 4", [&] { keys.AddValue(4); }, 4},
  };
  for (const Step& step : steps) {
    step.apply();
    EXPECT_EQ(keys.GetValue(), step.expected) << step.what;
    EXPECT_EQ(Prefs::GetInt(KeyController::kCountKey), step.expected) << step.what;
  }
}

TEST(KeyController, EnoughKeysFromTheRequiredNumberOnAndEnteringSpendsThemAll) {
  TestWorld world;
  KeyController& keys = MakeController(world);
  for (int collected = 1; collected <= 4; ++collected) {
    keys.CollectKey({});
    EXPECT_EQ(keys.IsEnoughKey(), collected >= 3) << collected << " keys";
  }
  // Four keys against the three required: the reward call empties the count instead of leaving 1.
  keys.GetReward();
  EXPECT_EQ(keys.GetValue(), 0) << "a fourth key is spent too";
}

TEST(KeyController, StartsAtZeroOnANewInstallationAndKeepsTheCountAfterwards) {
  TempFolder folder;
  const auto file = folder.path() / "prefs.db";
  for (const int launch : {1, 2}) {
    SCOPED_TRACE("launch " + std::to_string(launch));
    // The world lives inside the loop body, so the first launch is torn down before the second one
    // opens the same file; the folder outlives both.
    TestWorld world(std::make_unique<SeededRandom>(7), PreferenceStore::Open(file));
    Game game(*world.engine, {});
    game.Boot();
    world.Frame();
    ASSERT_NE(KeyController::Instance, nullptr);
    if (launch == 1) {
      EXPECT_TRUE(Prefs::HasKey(KeyController::kCountKey)) << "the first run stores its 0";
      KeyController::Instance->CollectKey({});
      KeyController::Instance->CollectKey({});
    } else {
      EXPECT_EQ(KeyController::Instance->GetValue(), 2);
    }
  }
}

// The chances the draw gives each entry of a fresh visit: the first pass from the back at each
// entry's ratio, then a pass from the front at three times it, then the first entry.
std::vector<double> ExpectedChances(const std::vector<RewardData>& rewards) {
  // noneYet is the probability that no earlier step of the draw has given an entry. For the ratios
  // of the test below it is about 0.374 after the pass from the back; entry 0 then gains 0.9 of
  // that on top of its 0.160 and ends near 0.50. The list must not be empty, since the remainder
  // goes to entry 0.
  const size_t n = rewards.size();
  std::vector<double> chance(n, 0.0);
  double noneYet = 1.0;
  for (size_t k = n; k-- > 0;) {
    chance[k] += noneYet * rewards[k].ratio;
    noneYet *= 1.0 - rewards[k].ratio;
  }
  for (size_t k = 0; k < n; ++k) {
    const double generous = std::min(1.0, 3.0 * rewards[k].ratio);
    chance[k] += noneYet * generous;
    noneYet *= 1.0 - generous;
  }
  chance[0] += noneYet;
  return chance;
}

TEST(KeyController, DrawsFollowTheEntriesChancesWithAFixedSeed) {
  TestWorld world(std::make_unique<SeededRandom>(2024));
  const std::vector<RewardData> rewards = {
      {RewardType::COIN, 100, nullptr, 0.30f}, {RewardType::DRILL, 1, nullptr, 0.25f}, {RewardType::COIN, 200, nullptr, 0.05f},
      {RewardType::COIN, 300, nullptr, 0.10f}, {RewardType::DRILL, 3, nullptr, 0.02f}, {RewardType::COIN, 500, nullptr, 0.15f},
  };
  KeyController& keys = MakeController(world, rewards);
  // With 30000 draws a share near one half has a standard deviation of about 0.003, so the
  // tolerance of 0.01 is wider than three of them. The fixed seed makes the result repeatable.
  constexpr int kDraws = 30000;
  std::vector<int> counts(rewards.size(), 0);
  for (int i = 0; i < kDraws; ++i) {
    // Without the reset, entries already given would be barred and the chances would shift; with
    // it each draw is a fresh visit that records one index.
    keys.ResetVal();
    keys.GetReward(0);
    ASSERT_EQ(keys.listOpenned.size(), 1u);
    ++counts[keys.listOpenned.front()];
  }
  const std::vector<double> expected = ExpectedChances(rewards);
  for (size_t k = 0; k < rewards.size(); ++k)
    EXPECT_NEAR(counts[k] / static_cast<double>(kDraws), expected[k], 0.01) << "entry " << k;
}

TEST(KeyController, NoEntryIsGivenTwiceInAVisitUntilAllWereGiven) {
  TestWorld world;
  KeyController& keys = MakeController(world);
  const size_t entries = keys.listRewardData.size();
  for (int visit = 0; visit < 20; ++visit) {
    keys.ResetVal();
    for (size_t i = 0; i < entries; ++i) keys.GetReward(static_cast<int>(i));
    // A copy is sorted, so the controller's own list keeps its order. No equal neighbours and a
    // full size together mean that each entry was given once.
    std::vector<int> given = keys.listOpenned;
    std::sort(given.begin(), given.end());
    EXPECT_EQ(std::adjacent_find(given.begin(), given.end()), given.end()) << "visit " << visit;
    ASSERT_EQ(given.size(), entries);
    const RewardData first = keys.listRewardData.front();
    const RewardData extra = keys.GetReward(0);
    EXPECT_EQ(extra.type, first.type);
    EXPECT_EQ(extra.value, first.value);
    EXPECT_EQ(keys.listOpenned.size(), entries) << "an extra draw records nothing";
  }
}

// Counts the key with the real controller, then tells the parent and waits to be killed: the
// moment between the key counted and the pickup marked as taken.
class KilledAfterCounting : public KeysLink {
 public:
  explicit KilledAfterCounting(int writer) : writer_(writer) {}
  int KeyCount() const override { return KeyController::Instance->KeyCount(); }
  int valRequire() const override { return KeyController::Instance->valRequire(); }
  // The signal must come after the real count, because the parent may kill this process as soon as
  // it hears it.
  void CollectKey(Vector2 position) override {
    KeyController::Instance->CollectKey(position);
    SignalReady(writer_);
  }

 private:
  int writer_;
};

TEST(KeyController, AKeyKilledWhilePickedUpIsCountedExactlyWhenItIsMarkedTaken) {
  TempFolder folder;
  const auto file = folder.path() / "prefs.db";
  const ForkedChild child = ForkWithPipe([&](int writer) {
    TestWorld world(std::make_unique<SeededRandom>(7), PreferenceStore::Open(file));
    Scene& scene = world.engine->scene();
    // The link finds this controller through KeyController::Instance, so the returned reference is
    // not needed.
    MakeController(world);
    KilledAfterCounting link(writer);
    GameLinks::Get().keys = &link;
    GameObject& level = scene.CreateObject("Level (5)");
    GameObject& holder = scene.CreateObject("Dad_Object", &level);
    KeyObj& key = scene.CreateObject("Key", &holder).AddComponent<KeyObj>();
    GameObject& rocket = scene.CreateObject("Bullet");
    rocket.tag = ObjectTag::Bullet;
    // The trigger is called directly, with a collider whose object is tagged as a bullet, so the
    // pickup needs no physics step.
    key.OnTriggerEnter2D(rocket.AddComponent<CircleCollider2D>());
    return 4;  // the link never returns
  });
  ASSERT_GE(child.pid, 0);
  int status = 0;
  const bool reached = KillWhenSignalled(child, status);
  ASSERT_TRUE(reached) << "the child stopped before the pickup, status " << status;
  const auto store = PreferenceStore::Open(file);
  // Two outcomes pass: count 1 with the taken mark, or count 0 without it. Reading a newly opened
  // store shows what reached the file, not what the killed child held in memory.
  EXPECT_EQ(store->GetInt(KeyController::kCountKey, 0), store->HasKey("KEY_mode0_Level (5)") ? 1 : 0)
      << "a key counted but not marked taken is picked up again in the next play";
}

}  // namespace
