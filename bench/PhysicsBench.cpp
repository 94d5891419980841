/*
 * Times physics alone for one simulated second of balls falling onto a floor: the benchmark steps
 * the physics world directly, without engine ticks. One pit serves the whole run, and its balls
 * are put back with the timer paused, so neither building nor resetting is counted.
 */
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

constexpr int kBalls = 200;
// Goes with the 0.02 step below: 50 × 0.02 is one second.
constexpr int kStepsPerSecond = 50;

// 200 balls in a loose grid over a wide static floor, the view's size of the game.
class BallPit {
 public:
  BallPit() {
    EngineSetup setup;
    setup.clock = std::make_unique<ManualClock>();
    setup.random = std::make_unique<SeededRandom>(1);
    engine_ = std::make_unique<Engine>(std::move(setup));
    Scene& scene = engine_->scene();
    GameObject& floor = scene.CreateObject("Floor");
    floor.transform().localPosition = {0, -10};
    floor.AddComponent<BoxCollider2D>(Vector2{11, 1});
    for (int i = 0; i < kBalls; ++i) {
      GameObject& ball = scene.CreateObject("Ball");
      ball.AddComponent<Rigidbody2D>();
      ball.AddComponent<CircleCollider2D>(0.2f);
      balls_.push_back(&ball);
    }
    Reset();
  }

  // Back to the start: every ball in the air, awake and still.
  void Reset() {
    for (int i = 0; i < kBalls; ++i) {
      // Ten rows of twenty: x runs from -4.5 to 5.0, above a floor reaching ±5.5, and y from -8.0
      // to -2.6.
      balls_[static_cast<size_t>(i)]->transform().localPosition = {-4.5f + 0.5f * static_cast<float>(i % 20),
                                                                    -8.0f + 0.6f * static_cast<float>(i / 20)};
      Rigidbody2D& body = *balls_[static_cast<size_t>(i)]->GetComponent<Rigidbody2D>();
      // Sideways speeds cycle from -0.3 to 0.3, differing between vertical neighbours because 20
      // is no multiple of 7.
      body.SetVelocity({0.1f * static_cast<float>(i % 7 - 3), 0});
      // Balls may have fallen asleep during the previous iteration.
      body.WakeUp();
    }
  }

  PhysicsWorld& physics() { return engine_->physics(); }

 private:
  std::unique_ptr<Engine> engine_;
  std::vector<GameObject*> balls_;
};

void BM_Physics200BallsOneSecond(benchmark::State& state) {
  BallPit pit;
  for (auto _ : state) {
    state.PauseTiming();
    pit.Reset();
    state.ResumeTiming();
    for (int step = 0; step < kStepsPerSecond; ++step) pit.physics().Step(0.02f);
  }
  // An item is one physics step, so the reported rate is steps per second.
  state.SetItemsProcessed(state.iterations() * kStepsPerSecond);
}
BENCHMARK(BM_Physics200BallsOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
