#include "ui/AdOverlay.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "ui/InterfaceArt.h"

namespace {
GameObject& Node(GameObject& parent, const char* name, Vector2 size, Vector2 anchor, Vector2 offset) {
  GameObject& object = parent.scene().CreateObject(name, &parent);
  UIRect& rect = object.AddComponent<UIRect>();
  rect.size = size;
  rect.anchor = anchor;
  rect.offset = offset;
  return object;
}

Image& Fill(GameObject& object, Color color, float radius = 0.0f) {
  Image& image = object.AddComponent<Image>();
  image.color = color;
  image.shape = radius > 0.0f ? Image::Shape::RoundedRectangle : Image::Shape::Rectangle;
  image.cornerRadius = radius;
  image.raycastTarget = true;
  return image;
}

Text& Caption(GameObject& parent, const char* name, const char* text, float fontSize, Vector2 offset) {
  Text& label = Node(parent, name, {900, fontSize * 1.4f}, {0.5f, 0.5f}, offset).AddComponent<Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.bold = true;
  return label;
}

// A full-screen layer that takes every press.
GameObject& Layer(GameObject& canvas, const char* name, Color color, Image*& background) {
  GameObject& layer = canvas.scene().CreateObject(name, &canvas);
  layer.AddComponent<UIRect>().stretch = true;
  background = &Fill(layer, color);
  layer.SetActive(false);
  return layer;
}

void CloseButton(GameObject& parent, std::function<void()> onClick) {
  GameObject& close = Node(parent, "close", {110, 110}, {1, 1}, {-90, -110});
  Fill(close, Color::Hex(0xFFFFFF, 0.2f), 55).shape = Image::Shape::Circle;
  Caption(close, "x", "X", 60, {});
  close.AddComponent<Button>().onClick = std::move(onClick);
}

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
  rewarded_ = &Layer(canvas, "rewarded video", Color::Hex(0x05050F, 0.92f), rewardedBackground_);
  Caption(*rewarded_, "title", "Your reward is on its way", 64, {0, 260});
  countdown_ = &Caption(*rewarded_, "countdown", "5", 260, {0, 0});
  Caption(*rewarded_, "hint", "Close early and the reward is lost", 40, {0, -260}).color = Color::Hex(0xB0B0C8);
  CloseButton(*rewarded_, [this] { CloseRewarded(); });

  interstitial_ = &Layer(canvas, "interstitial", Color::Hex(0x05050F, 0.8f), interstitialBackground_);
  GameObject& card = Node(*interstitial_, "card", {860, 1200}, {0.5f, 0.5f}, {});
  Fill(card, Color::Hex(0x4FA3F7), 60);
  GameObject& icon = Node(card, "icon", {260, 260}, {0.5f, 0.5f}, {0, 220});
  icon.AddComponent<Image>().sprite = &InterfaceArt::Coin();
  Caption(card, "title", "BLASTPATH", 96, {0, -40});
  Caption(card, "tagline", "Blow up every enemy!", 54, {0, -170});
  CloseButton(*interstitial_, [this] { CloseInterstitial(); });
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
  if (auto finished = std::move(finished_)) {
    finished_ = nullptr;
    finished(watched);
  }
}

bool AdOverlay::PlayInterstitial() {
  interstitial_->SetActive(true);
  interstitialBackground_->StopAllSequences();
  interstitialBackground_->StartSequence(CloseAfterIE(kInterstitialSeconds, [this] { CloseInterstitial(); }));
  return true;
}

void AdOverlay::CloseInterstitial() { interstitial_->SetActive(false); }
