/*
 * Plays bursts of coins from a pool that grows on demand. Show takes inactive coins, draws a
 * scatter point and timings for each, and starts two sequences per coin: FlyIE moves it, and
 * HideIE later switches it off. The active flag is the only mark of a coin in use, so a coin
 * returns to the pool when HideIE or HideAll deactivates it.
 */
#include "economy/CoinAddEffectUI.h"

#include <cmath>
#include <numbers>

#include "core/GameLinks.h"
#include "platform/SoleInstance.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Tween.h"
#include "ui/IconImage.h"

CoinAddEffectUI* CoinAddEffectUI::Instance = nullptr;

namespace {
float Uniform(float low, float high) { return low + (high - low) * Engine::Current().random().Value(); }

Vector2 RandomInsideCircle(float radius) {
  // The square root spreads the points evenly over the area: a draw of 0.25 gives half the radius,
  // and that inner circle holds a quarter of the area.
  const float distance = radius * std::sqrt(Uniform(0.0f, 1.0f));
  const float angle = Uniform(0.0f, 2.0f * std::numbers::pi_v<float>);
  return {distance * std::cos(angle), distance * std::sin(angle)};
}

Sequence FlyIE(Transform& coin, Vector2 scatter, double scatterSeconds, double pause, Vector2 des) {
  co_await MoveTo(coin, scatter, scatterSeconds);
  co_await WaitForSeconds(pause);
  co_await MoveTo(coin, des, 0.5);
  if (SoundLink* sound = GameLinks::Get().sound) sound->Play_CoinPickUp();
}
}  // namespace

void CoinAddEffectUI::Start() {
  // A component that does not become the sole instance leaves before filling a pool.
  if (!ClaimSoleInstance(Instance, *this)) return;
  while (static_cast<int>(listImageCoin.size()) < 3 * numberOfCoinImage) CreateCoin();
}

void CoinAddEffectUI::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

GameObject& CoinAddEffectUI::CreateCoin() {
  GameObject& coin = gameObject().scene().CreateObject("Coin", &gameObject());
  IconImage& image = coin.AddComponent<IconImage>();
  if (const IconImage* model = coinImage ? coinImage->GetComponent<IconImage>() : nullptr) {
    image.sprite = model->sprite;
    image.size = model->size;
    image.color = model->color;
    image.sortingOrder = model->sortingOrder;
  }
  coin.SetActive(false);
  listImageCoin.push_back(&coin);
  return coin;
}

void CoinAddEffectUI::Show(Vector2 start, Vector2 des) {
  transform().SetPosition(start);
  int launched = 0;
  // The index may pass the end of the pool: CreateCoin then appends a coin, and the loop goes on
  // until the burst is complete.
  for (size_t index = 0; launched < numberOfCoinImage; ++index) {
    if (index < listImageCoin.size() && listImageCoin[index]->activeSelf()) continue;
    GameObject& coin = index < listImageCoin.size() ? *listImageCoin[index] : CreateCoin();
    coin.transform().localPosition = {};
    coin.SetActive(true);
    const Vector2 scatter = transform().position() + RandomInsideCircle(distanceSquareSpawn);
    const double scatterSeconds = Uniform(0.15f, 0.3f);
    const double pause = Uniform(0.3f, 0.5f);
    coin.GetComponent<IconImage>()->StartSequence(FlyIE(coin.transform(), scatter, scatterSeconds, pause, des));
    StartSequence(HideIE(coin));
    ++launched;
  }
}

Sequence CoinAddEffectUI::HideIE(GameObject& coin) {
  double remaining = kHideAfter;
  while (remaining > 0.0) {
    co_await EndOfFrame();
    remaining -= Time::deltaTime();
  }
  coin.SetActive(false);
}

void CoinAddEffectUI::HideAll() {
  // The timers must stop before the coins are freed, or an old one could hide a coin that a later
  // Show has reused.
  StopAllSequences();
  for (GameObject* coin : listImageCoin) coin->SetActive(false);
}
