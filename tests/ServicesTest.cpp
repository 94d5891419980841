/*
 * Checks how launches are tracked, how ad requests are answered and paced, and how analytics are
 * logged and remote settings read. State that outlives a run is kept in Prefs, so a later launch
 * is played by destroying the tracker and adding another in the same TestWorld. The ad tests hold
 * on to the provider's callbacks and answer by hand, which lets answers come late, twice or out of
 * order. Pacing is tested as a table of plain numbers and again through MasterControl with the
 * world's time running. The analytics tests read back the log file and the Prefs filled from
 * remote-settings.json.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "core/LevelManage.h"
#include "core/LevelMode.h"
#include "platform/Application.h"
#include "platform/Prefs.h"
#include "platform/scene/GameObject.h"
#include "services/AdProvider.h"
#include "services/AnalyticsManager.h"
#include "services/FirstOpenController.h"
#include "services/InterstitialPacing.h"
#include "services/MasterControl.h"

namespace {

// The launch: the tracker is created and does its work at once.
FirstOpenController& Launch(TestWorld& world) {
  return world.engine->scene().CreateObject("FirstOpenController").AddComponent<FirstOpenController>();
}

// Ends the object, as when the run ends.
void Close(TestWorld& world, Component& component) {
  // The flush completes the removal without running a frame. A following Launch relies on it,
  // since a tracker does not register itself while another is still registered.
  world.engine->scene().Destroy(component.gameObject());
  world.engine->scene().FlushDestroyed();
}

// Each version has a key of its own, such as FISTVERSION0.0.1, so the marker of an earlier version
// stays beside the current one.
std::string VersionKey() { return "FISTVERSION" + Application::version(); }

}  // namespace

TEST(FirstOpenController, FirstRunInitialisesTheFreshInstallation) {
  TestWorld world;
  FirstOpenController& tracker = Launch(world);

  EXPECT_EQ(FirstOpenController::instance, &tracker);
  EXPECT_EQ(tracker.open, FirstOpenController::kOpenFirst);
  // Checked as a literal as well as by name, so that changing the constant itself fails the test.
  EXPECT_EQ(tracker.open, 123);
  EXPECT_TRUE(tracker.IsOpenFirst());
  EXPECT_EQ(tracker.PlayCount(), 1);
  EXPECT_FALSE(tracker.DidPlayerRate());

  // The complete state expected after a first launch. PLAY_COUNT is already 1 because the launch
  // that initialises also counts itself.
  const std::vector<std::pair<std::string, int>> written = {
      {"IsGameStartedForTheFirstTime", 0},
      {"Did player rate game", 0},
      {"GEM", 50},
      {"Sound", 1},
      {"Music", 1},
      {"Vibrate", 1},
      {"DRILL", 2},
      {"DRILL_TUT", 0},
      {"RESCUE_CLICK", 0},
      {"PLAY_COUNT", 1},
      {VersionKey(), 1},
  };
  for (const auto& [key, value] : written) {
    EXPECT_TRUE(Prefs::HasKey(key)) << key;
    // The fallback -1 occurs in none of the rows, so a missing key cannot pass for a stored 0.
    EXPECT_EQ(Prefs::GetInt(key, -1), value) << key;
  }
  // As built: the marker is already written when anyone can ask.
  EXPECT_FALSE(tracker.IsFirstOpenInVersion());
}

TEST(FirstOpenController, LaterRunsCountLaunchesAndKeepThePlayersState) {
  TestWorld world;
  Close(world, Launch(world));
  // What the player changed during the first run.
  Prefs::SetInt("GEM", 7);
  // These values differ from the first-run ones (DRILL 2, Sound 1, both tutorial flags 0), so a
  // repeated initialisation would show up in the checks below.
  Prefs::SetInt("DRILL", 0);
  Prefs::SetInt("Sound", 0);
  Prefs::SetInt("DRILL_TUT", 1);
  Prefs::SetInt("RESCUE_CLICK", 1);

  FirstOpenController& second = Launch(world);
  EXPECT_EQ(FirstOpenController::instance, &second);
  EXPECT_EQ(second.open, FirstOpenController::kOpenAgain);
  EXPECT_EQ(second.open, 111);
  EXPECT_FALSE(second.IsOpenFirst());
  EXPECT_EQ(Prefs::GetInt("PLAY_COUNT"), 2);
  EXPECT_EQ(second.PlayCount(), 2);
  EXPECT_EQ(Prefs::GetInt("GEM"), 7);
  EXPECT_EQ(Prefs::GetInt("DRILL"), 0);
  EXPECT_EQ(Prefs::GetInt("Sound"), 0);
  EXPECT_EQ(Prefs::GetInt("DRILL_TUT"), 1);
  EXPECT_EQ(Prefs::GetInt("RESCUE_CLICK"), 1);
  EXPECT_EQ(Prefs::GetInt("IsGameStartedForTheFirstTime", -1), 0);
  // Set before the third launch, because the first run wrote 0 here and only a changed value can
  // reveal a repeated reset.
  second.PlayerRated();
  Close(world, second);

  FirstOpenController& third = Launch(world);
  EXPECT_EQ(Prefs::GetInt("PLAY_COUNT"), 3);
  EXPECT_TRUE(third.DidPlayerRate()) << "the first-run reset of the rate flag is not repeated";
}

TEST(FirstOpenController, AnotherTrackerInTheSameRunDoesNotTakeOver) {
  TestWorld world;
  FirstOpenController& first = Launch(world);
  // Launched while the first tracker is alive. The installation is known by now, so the copy does
  // not report a first open.
  FirstOpenController& copy = Launch(world);
  EXPECT_EQ(FirstOpenController::instance, &first);
  EXPECT_TRUE(first.IsOpenFirst());
  EXPECT_FALSE(copy.IsOpenFirst());
  // The copy goes first, to show that its removal leaves instance alone; only then is the
  // registered tracker destroyed, which clears the pointer.
  Close(world, copy);
  EXPECT_EQ(FirstOpenController::instance, &first) << "destroying the copy keeps the registered tracker";
  Close(world, first);
  EXPECT_EQ(FirstOpenController::instance, nullptr);
}

TEST(FirstOpenController, KnownInstallationWithoutPlayCountStartsCountingFromOne) {
  TestWorld world;
  // A stored 0 is enough to make the installation known; a first run is one where this key is
  // missing.
  Prefs::SetInt("IsGameStartedForTheFirstTime", 0);
  Launch(world);
  // A missing count is taken as 1 and this launch is added, giving 2.
  EXPECT_EQ(Prefs::GetInt("PLAY_COUNT"), 2);
  EXPECT_FALSE(Prefs::HasKey("GEM")) << "not a first run";
}

TEST(FirstOpenController, VersionMarkerIsWrittenOnceForEachVersion) {
  TestWorld world;
  // An update: the game ran before under another version.
  Prefs::SetInt("IsGameStartedForTheFirstTime", 0);
  // Two launches follow in this test, so the count goes from 4 through 5 to the 6 checked at the
  // end.
  Prefs::SetInt("PLAY_COUNT", 4);
  Prefs::SetInt("FISTVERSION0.0.1", 1);
  FirstOpenController& updated = Launch(world);
  EXPECT_EQ(Prefs::GetInt(VersionKey(), -1), 1);
  EXPECT_EQ(Prefs::GetInt("FISTVERSION0.0.1", -1), 1);
  EXPECT_FALSE(updated.IsOpenFirst());
  EXPECT_FALSE(updated.IsFirstOpenInVersion());
  Close(world, updated);

  // A marker that is present is left as it is.
  Prefs::SetInt(VersionKey(), 5);
  Launch(world);
  // 5 differs from the 1 written for a missing marker, so an overwrite would be noticed.
  EXPECT_EQ(Prefs::GetInt(VersionKey()), 5);
  EXPECT_EQ(Prefs::GetInt("PLAY_COUNT"), 6);
}

TEST(FirstOpenController, PlayerRatedIsRememberedAndOnlyOneCounts) {
  TestWorld world;
  FirstOpenController& tracker = Launch(world);
  EXPECT_FALSE(tracker.DidPlayerRate());
  tracker.PlayerRated();
  EXPECT_TRUE(tracker.DidPlayerRate());
  EXPECT_EQ(Prefs::GetInt("Did player rate game"), 1);
  // A value other than 0 and 1 shows that the flag is compared with 1 and not merely tested for
  // being non-zero.
  Prefs::SetInt("Did player rate game", 2);
  EXPECT_FALSE(tracker.DidPlayerRate());
}

namespace {

// Keeps every request and answers when the test says so.
class LaterAdProvider final : public AdProvider {
 public:
  // An entry stays in the list after it has been answered, so a test can call it again to play a
  // repeated answer.
  void PlayRewarded(std::function<void(bool watched)> finished) override { rewarded.push_back(std::move(finished)); }
  bool PlayInterstitial() override {
    // Counts refused requests too. The number therefore tells how often the provider was asked,
    // not how many ads were shown, and staying at 0 proves that pacing stopped a request earlier.
    ++interstitials;
    return showInterstitial;
  }

  std::vector<std::function<void(bool)>> rewarded;
  int interstitials = 0;
  bool showInterstitial = true;
};

// Every answer a screen's reward callback received, by request name.
using Answers = std::vector<std::pair<std::string, bool>>;

// Holds answers by reference and the name by copy, so the list must outlive every callback made
// here.
std::function<void(bool)> Record(Answers& answers, std::string name) {
  return [&answers, name](bool watched) { answers.emplace_back(name, watched); };
}

class MasterControlTest : public ::testing::Test {
 protected:
  MasterControlTest() {
    // The plain pointer is taken before ownership moves into the component. It lets the tests
    // steer the provider and must not be used once the component is gone.
    auto owned = std::make_unique<LaterAdProvider>();
    provider = owned.get();
    ads = &world.engine->scene().CreateObject("MasterControl").AddComponent<MasterControl>(std::move(owned));
  }

  // Declared before world and thus destroyed after it, so callbacks still held inside the world
  // never refer to a dead list.
  Answers answers;
  TestWorld world;
  LaterAdProvider* provider = nullptr;
  MasterControl* ads = nullptr;
};

}  // namespace

TEST_F(MasterControlTest, AnswerReachesThePendingCallbackOnce) {
  EXPECT_EQ(MasterControl::Instance, ads);
  ads->ShowRewardedAd(Record(answers, "first"));
  ASSERT_EQ(provider->rewarded.size(), 1u);
  EXPECT_TRUE(answers.empty()) << "nothing is granted before the video ends";

  provider->rewarded[0](true);
  EXPECT_EQ(answers, (Answers{{"first", true}}));
  // Neither the same answer again nor a contradicting one may reach the callback, otherwise one
  // video could grant its reward twice.
  provider->rewarded[0](true);
  provider->rewarded[0](false);
  EXPECT_EQ(answers, (Answers{{"first", true}})) << "a repeated answer is dropped";

  // A new request must work after the dropped answers, and its refusal is passed on as false
  // rather than swallowed.
  ads->ShowRewardedAd(Record(answers, "second"));
  ASSERT_EQ(provider->rewarded.size(), 2u);
  provider->rewarded[1](false);
  EXPECT_EQ(answers, (Answers{{"first", true}, {"second", false}}));
}

TEST_F(MasterControlTest, LaterRequestReplacesAnUnansweredOne) {
  // Either order of answers: the replaced request's answer is dropped.
  for (const bool replacedAnswersFirst : {true, false}) {
    answers.clear();
    // Emptied so that indices 0 and 1 mean the replaced and the latest request again in the second
    // round.
    provider->rewarded.clear();
    ads->ShowRewardedAd(Record(answers, "replaced"));
    ads->ShowRewardedAd(Record(answers, "latest"));
    ASSERT_EQ(provider->rewarded.size(), 2u);
    if (replacedAnswersFirst) {
      provider->rewarded[0](true);
      EXPECT_TRUE(answers.empty());
      // The two requests get opposite answers, so a mix-up would be visible in the value as well
      // as in the name.
      provider->rewarded[1](false);
    } else {
      provider->rewarded[1](false);
      provider->rewarded[0](true);
    }
    EXPECT_EQ(answers, (Answers{{"latest", false}})) << "replaced answers first: " << replacedAnswersFirst;
  }
}

TEST_F(MasterControlTest, CallbackMayAskForTheNextVideo) {
  // The request made inside the callback has to stay pending after the outer answer returns.
  // Clearing the pending callback only after calling it would wipe out "next", and the last answer
  // would be lost.
  ads->ShowRewardedAd([this](bool watched) {
    answers.emplace_back("first", watched);
    ads->ShowRewardedAd(Record(answers, "next"));
  });
  provider->rewarded[0](true);
  ASSERT_EQ(provider->rewarded.size(), 2u);
  provider->rewarded[0](true);  // the first video again: already answered
  EXPECT_EQ(answers, (Answers{{"first", true}}));
  provider->rewarded[1](true);
  EXPECT_EQ(answers, (Answers{{"first", true}, {"next", true}}));
}

TEST_F(MasterControlTest, InterstitialReportsWhetherOneWasShownAndLeavesTheRewardPending) {
  ads->ShowRewardedAd(Record(answers, "reward"));
  // A refused interstitial must not start the waiting time: the second request follows at once and
  // is still shown. Both reached the provider, hence the count of 2.
  provider->showInterstitial = false;
  EXPECT_FALSE(ads->ShowInterstitialAd());
  provider->showInterstitial = true;
  EXPECT_TRUE(ads->ShowInterstitialAd()) << "one that was not shown does not count for the pacing";
  EXPECT_EQ(provider->interstitials, 2);
  EXPECT_EQ(provider->rewarded.size(), 1u);

  // The interstitials in between must not have used up or replaced the waiting reward callback.
  provider->rewarded[0](true);
  EXPECT_EQ(answers, (Answers{{"reward", true}}));
}

TEST(MasterControl, ScriptedProviderAnswersAtOnceAsTold) {
  for (const bool watch : {true, false}) {
    Answers answers;
    TestWorld world;
    auto& ads = world.engine->scene().CreateObject("MasterControl").AddComponent<MasterControl>(
        std::make_unique<ScriptedAdProvider>(watch));
    // A chain of videos asked for from inside each answer.
    int remaining = 3;
    // The provider answers within the request, so the calls nest: remaining goes 3, 2, 1, 0 and
    // the third answer asks for no more. The function captures itself by reference and so has to
    // stay in scope for the whole chain.
    std::function<void(bool)> callback = [&](bool watched) {
      answers.emplace_back("video", watched);
      if (--remaining > 0) ads.ShowRewardedAd(callback);
    };
    ads.ShowRewardedAd(callback);
    // The round brackets build three equal entries, one for each video in the chain.
    EXPECT_EQ(answers, (Answers(3, {"video", watch})));
    EXPECT_EQ(ads.ShowInterstitialAd(), watch);
  }
}

namespace {

// A missing file gives an empty list. Parsing runs with exceptions off, so a broken line is
// reported as a failure and still added, which keeps the line count right.
std::vector<nlohmann::json> ReadEvents(const std::filesystem::path& file) {
  std::vector<nlohmann::json> events;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    EXPECT_FALSE(event.is_discarded()) << "not JSON: " << line;
    events.push_back(std::move(event));
  }
  return events;
}

AnalyticsManager& StartAnalytics(TestWorld& world) {
  auto& analytics = world.engine->scene().CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
  // The frame lets the component start before a test looks at isReady or at the Prefs taken from
  // the remote settings.
  world.Frame();
  return analytics;
}

}  // namespace

TEST(AnalyticsManager, EveryCallAppendsOneJsonLine) {
  TestWorld world;
  const auto file = world.engine->dataFolder() / "analytics.jsonl";
  // An entry from an earlier run, written before the component starts, to tell appending from
  // starting the file afresh.
  world.folder.Write("data/analytics.jsonl", "{\"time\":\"earlier\",\"name\":\"OLD\",\"params\":{}}\n");
  AnalyticsManager& analytics = StartAnalytics(world);
  EXPECT_EQ(AnalyticsManager::Instance, &analytics);
  EXPECT_TRUE(analytics.isReady);

  struct Call {
    // Kept as a function so that the loop below can run one call at a time and read the file after
    // each.
    std::function<void()> log;
    const char* name;
    nlohmann::json params;
  };
  // Names must come back exactly, including the trailing space in one of them. The last row has a
  // line break and quotes: unescaped, they would split the entry over two lines and upset the
  // count.
  const std::vector<Call> calls = {
      {[&] { analytics.LogEvent("ADS_REWARD"); }, "ADS_REWARD", nlohmann::json::object()},
      {[&] { analytics.LogEvent("REWARDED_FIRST_SESSION "); }, "REWARDED_FIRST_SESSION ", nlohmann::json::object()},
      {[&] { analytics.LogEvent("SKIP_LEVEL", 12); }, "SKIP_LEVEL", {{"level", 12}}},
      {[&] { analytics.LogLevel(3); }, "LEVEL_START", {{"level", 3}}},
      {[&] { analytics.LogLevel(4, "RESCUE"); }, "LEVEL_START", {{"level", 4}, {"mode", "RESCUE"}}},
      {[&] { analytics.LogLevel_Random(5); }, "LEVEL_START_RANDOM", {{"level", 5}}},
      {[&] { analytics.LogLevel_Random(6, "RESCUE"); }, "LEVEL_START_RANDOM", {{"level", 6}, {"mode", "RESCUE"}}},
      {[&] { analytics.LogStar(7, 3); }, "LEVEL_PASS", {{"level", 7}, {"stars", 3}}},
      {[&] { analytics.LogStar(8, 1, "Rescue"); }, "LEVEL_PASS", {{"level", 8}, {"stars", 1}, {"mode", "Rescue"}}},
      {[&] { analytics.LogParam("COUNT_SESSION_", 2, "MaxLevel", 9); }, "COUNT_SESSION_",
       {{"value", 2}, {"MaxLevel", 9}}},
      {[&] { analytics.LogEvent("line\nbreak \"quoted\""); }, "line\nbreak \"quoted\"", nlohmann::json::object()},
  };
  for (size_t i = 0; i < calls.size(); ++i) {
    calls[i].log();
    const auto events = ReadEvents(file);
    // i + 1 calls plus the OLD line: after the first call, with i = 0, the file holds 2 lines.
    ASSERT_EQ(events.size(), i + 2) << "after " << calls[i].name;
    EXPECT_EQ(events.front()["name"], "OLD") << "earlier lines are kept";
    const nlohmann::json& event = events.back();
    // Just time, name and params; the level, stars and mode belong inside params and not beside
    // it.
    EXPECT_EQ(event.size(), 3u) << event.dump();
    EXPECT_EQ(event["time"], "2024-03-05T14:07:09");
    EXPECT_EQ(event["name"], calls[i].name);
    EXPECT_EQ(event["params"], calls[i].params) << calls[i].name;
  }

  // 3725 s are 1 h 2 min 5 s, which takes 14:07:09 to 15:09:14 and shows that the time is read
  // from the world's clock at each call.
  world.clock->Advance(3725);
  analytics.LogEvent("LATER");
  EXPECT_EQ(ReadEvents(file).back()["time"], "2024-03-05T15:09:14");
}

TEST(AnalyticsManager, RemoteLevelShowRateIsStoredOnlyWhenItIsAnInteger) {
  struct Case {
    const char* settings;  // remote-settings.json, or nullptr for no file
    std::optional<int> stored;
  };
  // The whole text has to be an integer that fits an int: 7.5 and 7abc are refused rather than cut
  // to 7, and 99999999999 is out of range. Zero and negative numbers are valid. Broken JSON, an
  // array at the top, an empty file and no file all store nothing.
  const Case cases[] = {
      {R"({"level_show_rate": "7"})", 7},
      {R"({"level_show_rate": "0"})", 0},
      {R"({"level_show_rate": "-3", "other": true})", -3},
      {R"({"level_show_rate": ""})", std::nullopt},
      {R"({"level_show_rate": "abc"})", std::nullopt},
      {R"({"level_show_rate": "7.5"})", std::nullopt},
      {R"({"level_show_rate": "7abc"})", std::nullopt},
      {R"({"level_show_rate": "99999999999"})", std::nullopt},
      {R"({"level_show_rate": null})", std::nullopt},
      {R"({"other": "7"})", std::nullopt},
      {R"({"level_show_rate": "7")", std::nullopt},
      {R"(["level_show_rate", "7"])", std::nullopt},
      {"", std::nullopt},
      {nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::string label = c.settings ? c.settings : "(no file)";
    TestWorld world;
    if (c.settings) world.folder.Write("data/remote-settings.json", c.settings);
    AnalyticsManager& analytics = StartAnalytics(world);
    EXPECT_TRUE(analytics.isReady) << label;
    if (c.stored) {
      // -100 is not among the cases, so a missing key cannot look like a stored value.
      EXPECT_EQ(Prefs::GetInt("level_show_rate", -100), *c.stored) << label;
    } else {
      // Tests for the key and not for a value, because 0 is a legal setting and must stay distinct
      // from nothing stored.
      EXPECT_FALSE(Prefs::HasKey("level_show_rate")) << label;
    }
  }
}

TEST(AnalyticsManager, RemoteInterstitialPacingReplacesTheDefaults) {
  TestWorld world;
  // One value is text, one a number and one unusable. Both readable forms count, and the bad one
  // falls back to its default without spoiling the others.
  world.folder.Write("data/remote-settings.json",
                     R"({"interstitial_first_level": "5", "interstitial_gap_seconds": 120,
                         "interstitial_replay_gap_seconds": "x"})");
  StartAnalytics(world);
  const InterstitialRules rules = InterstitialRules::FromPrefs();
  EXPECT_EQ(rules.firstLevel, 5);
  EXPECT_DOUBLE_EQ(rules.gapSeconds, 120);
  EXPECT_DOUBLE_EQ(rules.replayGapSeconds, InterstitialRules{}.replayGapSeconds) << "not a whole number: ignored";
}

TEST(InterstitialPacing, LevelPlayTimeAndReplayRules) {
  const InterstitialRules defaults;                     // level 3, 90 s, 60 s
  const InterstitialRules shortGap{3, 30.0, 60.0};      // replays still wait a minute
  using M = InterstitialMoment;
  struct Case {
    const char* what;
    // Refers to one of the two rule sets above, which outlive the table.
    const InterstitialRules& rules;
    std::optional<double> lastShown;
    M moment;
    std::optional<int> level;
    double now;
    bool allowed;
  };
  // The gap is inclusive: shown at 100, a request at 189 is 89 s later and refused, one at 190 is
  // 90 s later and allowed. With the short gap, 40 s satisfies the 30 s between levels but not the
  // 60 s for a replay. Without an earlier ad no gap applies.
  const Case cases[] = {
      {"the first one at level 3", defaults, std::nullopt, M::BetweenLevels, 3, 10, true},
      {"none before level 3", defaults, std::nullopt, M::BetweenLevels, 2, 500, false},
      {"none on level 1's replay", defaults, std::nullopt, M::Replay, 1, 500, false},
      {"no level known: no level rule", defaults, std::nullopt, M::BetweenLevels, std::nullopt, 0, true},
      {"89 s after the last", defaults, 100.0, M::BetweenLevels, 8, 189, false},
      {"90 s after the last", defaults, 100.0, M::BetweenLevels, 8, 190, true},
      {"a replay 90 s after the last", defaults, 100.0, M::Replay, 8, 190, true},
      {"short gap: 40 s after the last", shortGap, 100.0, M::BetweenLevels, 8, 140, true},
      {"short gap: a replay 40 s after the last", shortGap, 100.0, M::Replay, 8, 140, false},
      {"short gap: a replay 60 s after the last", shortGap, 100.0, M::Replay, 8, 160, true},
  };
  for (const Case& c : cases) {
    // A new object for each row, so the time noted by Shown in one row does not affect the next.
    InterstitialPacing pacing;
    if (c.lastShown) pacing.Shown(*c.lastShown);
    EXPECT_EQ(pacing.Allows(c.moment, c.level, c.now, c.rules), c.allowed) << c.what;
  }
}

TEST_F(MasterControlTest, InterstitialsArePacedByLevelAndPlayTime) {
  LevelManage& levels = world.engine->scene().CreateObject("LevelManage").AddComponent<LevelManage>();
  world.Frame();
  levels.currentMode = kLevelModeNormal;
  levels.currentLevel = 2;
  EXPECT_FALSE(ads->ShowInterstitialAd());
  EXPECT_EQ(provider->interstitials, 0) << "none before level 3";
  levels.currentLevel = 3;
  EXPECT_TRUE(ads->ShowInterstitialAd());
  // Brings play time to 60 s since the ad, short of the default 90 s gap, so both kinds of request
  // are refused.
  world.Run(60.0);
  EXPECT_FALSE(ads->ShowInterstitialAd(InterstitialMoment::Replay));
  EXPECT_FALSE(ads->ShowInterstitialAd());
  // Paused time is no play time.
  world.engine->time().timeScale = 0.0;
  // With the time scale at 0 this minute adds nothing. If it counted, 120 s would have passed and
  // the next request would be allowed.
  world.Run(60.0);
  world.engine->time().timeScale = 1.0;
  EXPECT_FALSE(ads->ShowInterstitialAd());
  // 60 + 31 = 91 s of play time, just past the 90 s gap.
  world.Run(31.0);
  EXPECT_TRUE(ads->ShowInterstitialAd());
  // The two that were shown; the refused requests never got as far as the provider.
  EXPECT_EQ(provider->interstitials, 2);
}

TEST(AnalyticsManager, UnwritableLogLeavesTheGameRunning) {
  TestWorld world;
  // A folder under the log's name makes opening it for writing fail, whatever rights the test runs
  // with.
  std::filesystem::create_directories(world.engine->dataFolder() / "analytics.jsonl");
  AnalyticsManager& analytics = StartAnalytics(world);
  analytics.LogEvent("ADS_REWARD");
  analytics.LogParam("COUNT_SESSION_", 1, "MaxLevel", 1);
  EXPECT_TRUE(analytics.isReady);
  // The failed writes must not have removed or replaced what stands in the log's place.
  EXPECT_TRUE(std::filesystem::is_directory(world.engine->dataFolder() / "analytics.jsonl"));
}
