#pragma once
// A booted game with advertisements a test controls, and builders for small panels: a panel
// object with one hidden content child, labels and buttons under it.

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/StateAnimator.h"
#include "platform/ui/Text.h"
#include "services/AdProvider.h"
#include "services/MasterControl.h"

// Answers every rewarded video with `watch` and counts the requests. With `hold`, a video
// plays until the test answers it through `Finish`.
class CountingAds : public AdProvider {
 public:
  bool watch = true;
  bool hold = false;
  int rewarded = 0;
  int interstitials = 0;
  void PlayRewarded(std::function<void(bool)> finished) override {
    ++rewarded;
    if (hold)
      playing = std::move(finished);
    else
      finished(watch);
  }
  void Finish(bool watched) {
    ASSERT_TRUE(playing) << "no video is playing";
    auto finished = std::move(playing);
    playing = nullptr;
    finished(watched);
  }
  std::function<void(bool)> playing;
  bool PlayInterstitial() override {
    ++interstitials;
    return true;
  }
};

class PanelFixture : public GameFixture {
 public:
  // Launches the game with CountingAds in front of its own advertising facade.
  void LaunchWithAds(const std::function<void()>& beforeBoot = {}) {
    auto provider = std::make_unique<CountingAds>();
    ads = provider.get();
    scene().CreateObject("TestAds").AddComponent<MasterControl>(std::move(provider));
    Launch(beforeBoot);
  }

  Scene& scene() { return world->engine->scene(); }

  template <typename Panel>
  Panel& MakePanel(const std::string& name) {
    GameObject& root = scene().CreateObject(name);
    scene().CreateObject(name + " content", &root).SetActive(false);
    return root.AddComponent<Panel>();
  }
  static GameObject& Content(Component& panel) { return *panel.gameObject().children().front(); }

  Text& Label(Component& panel, const std::string& name) {
    return scene().CreateObject(name, &Content(panel)).AddComponent<Text>();
  }
  GameObject& Child(Component& panel, const std::string& name) { return scene().CreateObject(name, &Content(panel)); }

  // Names of the analytics events logged so far.
  std::vector<std::string> Events() const {
    std::vector<std::string> names;
    std::ifstream in(world->engine->dataFolder() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) names.push_back(nlohmann::json::parse(line)["name"]);
    return names;
  }
  // The events logged after the first `skip`.
  std::vector<std::string> EventsAfter(size_t skip) const {
    std::vector<std::string> all = Events();
    return {all.begin() + static_cast<long>(std::min(skip, all.size())), all.end()};
  }

  CountingAds* ads = nullptr;
};
