/*
 * Builds two full-screen layers, one for rewarded videos and one for interstitials, and shows them
 * by switching them active. Each layer's background runs its timer sequence. A rewarded video ends
 * by countdown, close button, Back or replacement, and all of these go through FinishRewarded,
 * which reports the result. An interstitial closes by button, Back or timer and reports nothing.
 */
#include "ui/AdOverlay.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/BackKey.h"
#include "ui/InterfaceArt.h"
#include "ui/InterfaceBuilder.h"

namespace {

// A full-screen layer that takes every press.
GameObject& Layer(InterfaceBuilder& ui, GameObject& canvas, const char* name, Color color, Image*& background) {
  GameObject& layer = ui.Stretch(name, canvas);
  background = &ui.Box(layer, color, 0.0f, true);
  layer.SetActive(false);
  return layer;
}

void CloseButton(InterfaceBuilder& ui, GameObject& parent, std::function<void()> onClick) {
  GameObject& close = ui.Node("close", parent, {110, 110}, {1, 1}, {-90, -110});
  ui.Box(close, Color::Hex(0xFFFFFF, 0.2f), 55, true).shape = Image::Shape::Circle;
  ui.Label(close, "x", "X", 60, {110, 110});
  // Back closes the advertisement as its button does.
  parent.AddComponent<BackAnswer>().answer = onClick;
  // The callback is moved only here, after Back has received its own copy.
  close.AddComponent<Button>().onClick = std::move(onClick);
}

// Waits in real time, since game time stands still while a video holds the focus. `done` is taken
// by value so that it lives in the sequence across the waits; it runs last because it switches off
// the layer running this sequence.
Sequence CountdownIE(Text& countdown, std::function<void()> done) {
  for (int left = AdOverlay::kRewardedSeconds; left > 0; --left) {
    countdown.SetText(std::to_string(left));
    co_await WaitForSecondsRealtime(1.0);
  }
  done();
}

Sequence CloseAfterIE(double seconds, std::function<void()> close) {
  co_await WaitForSecondsRealtime(seconds);
  close();
}
}  // namespace

AdOverlay::AdOverlay(GameObject& canvas) {
  InterfaceBuilder ui{canvas.scene()};
  rewarded_ = &Layer(ui, canvas, "rewarded video", Color::Hex(0x05050F, 0.92f), rewardedBackground_);
  ui.Label(*rewarded_, "title", "Your reward is on its way", 64, {900, 90}, {0.5f, 0.5f}, {0, 260});
  countdown_ = &ui.Label(*rewarded_, "countdown", "5", 260, {900, 360});
  ui.Label(*rewarded_, "hint", "Close early and the reward is lost", 40, {900, 60}, {0.5f, 0.5f}, {0, -260},
           Color::Hex(0xB0B0C8));
  // The handlers capture `this`, so the overlay must stay at its address for as long as the
  // buttons can be pressed.
  CloseButton(ui, *rewarded_, [this] { CloseRewarded(); });

  interstitial_ = &Layer(ui, canvas, "interstitial", Color::Hex(0x05050F, 0.8f), interstitialBackground_);
  GameObject& card = ui.Node("card", *interstitial_, {860, 1200});
  ui.Box(card, Color::Hex(0x4FA3F7), 60, true);
  ui.Picture(ui.Node("icon", card, {260, 260}, {0.5f, 0.5f}, {0, 220}), InterfaceArt::Coin());
  ui.Label(card, "title", "BLASTPATH", 96, {900, 130}, {0.5f, 0.5f}, {0, -40});
  ui.Label(card, "tagline", "Blow up every enemy!", 54, {900, 80}, {0.5f, 0.5f}, {0, -170});
  CloseButton(ui, *interstitial_, [this] { CloseInterstitial(); });
}

bool AdOverlay::IsShowingRewarded() const { return rewarded_->activeSelf(); }
bool AdOverlay::IsShowingInterstitial() const { return interstitial_->activeSelf(); }

void AdOverlay::PlayRewarded(std::function<void(bool)> finished) {
  // A new video replaces one that is still playing, which then counts as closed.
  if (IsShowingRewarded()) FinishRewarded(false);
  finished_ = std::move(finished);
  rewarded_->SetActive(true);
  rewardedBackground_->StartSequence(CountdownIE(*countdown_, [this] { FinishRewarded(true); }));
}

void AdOverlay::CloseRewarded() {
  if (IsShowingRewarded()) FinishRewarded(false);
}

void AdOverlay::FinishRewarded(bool watched) {
  rewarded_->SetActive(false);  // ends the countdown
  // The layer is already off and finished_ is emptied before the call, so the callback can start
  // another video without it being taken for a replacement or having its own callback erased. A
  // second finish finds nothing to call.
  if (auto finished = std::move(finished_)) {
    finished_ = nullptr;
    finished(watched);
  }
}

bool AdOverlay::PlayInterstitial() {
  interstitial_->SetActive(true);
  // If an interstitial is still showing, its old timer would otherwise close the new one early.
  interstitialBackground_->StopAllSequences();
  interstitialBackground_->StartSequence(CloseAfterIE(kInterstitialSeconds, [this] { CloseInterstitial(); }));
  return true;
}

void AdOverlay::CloseInterstitial() { interstitial_->SetActive(false); }
