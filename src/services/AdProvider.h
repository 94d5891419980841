#pragma once
// Plays advertisements for MasterControl. The desktop window shows overlays of its own; headless
// runs answer as the command line says.

#include <functional>

class AdProvider {
 public:
  virtual ~AdProvider() = default;
  // Plays a rewarded video; `finished` is called once, true when it was watched to the end.
  virtual void PlayRewarded(std::function<void(bool watched)> finished) = 0;
  // Shows a full-screen advertisement between screens; whether one was shown.
  virtual bool PlayInterstitial() = 0;
};

// Answers every request at once: `watch` means the user watches rewarded videos to the end and
// is shown interstitials; otherwise videos are skipped and no interstitial is shown.
class ScriptedAdProvider final : public AdProvider {
 public:
  explicit ScriptedAdProvider(bool watch) : watch_(watch) {}
  void PlayRewarded(std::function<void(bool watched)> finished) override { finished(watch_); }
  bool PlayInterstitial() override { return watch_; }

 private:
  bool watch_;
};
