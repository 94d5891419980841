/*
 * Owns the running world and advances it by one frame per Tick. Each Tick reads the clock once,
 * derives the frame times, and then runs the fixed steps, updates, sequence waits and removal of
 * destroyed objects in a set order.
 */
#include "platform/scene/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/Log.h"

namespace {
Engine* current = nullptr;
// Fixed steps are counted on sums of frame times; absorb their rounding.
constexpr double kStepEpsilon = 1e-9;
}  // namespace

Engine::Engine(EngineSetup setup)
    : clock_(std::move(setup.clock)),
      random_(std::move(setup.random)),
      prefs_(std::move(setup.prefs)),
      resources_(std::move(setup.assetsFolder)),
      dataFolder_(std::move(setup.dataFolder)) {
  if (!clock_) clock_ = std::make_unique<SystemClock>();
  if (!random_) random_ = std::make_unique<SeededRandom>(SeededRandom::FreshSeed());
  if (!prefs_) prefs_ = PreferenceStore::InMemory();
  // The first Tick measures from here, not from the clock's zero.
  lastClockSeconds_ = clock_->Seconds();
  physics_ = std::make_unique<PhysicsWorld>();
  scheduler_ = std::make_unique<SequenceScheduler>(time_);
  scene_ = std::make_unique<Scene>(*scheduler_);
  assert(current == nullptr && "only one engine at a time");
  current = this;
}

Engine::~Engine() {
  // Components may still use the scheduler and Current() while the scene goes down, so both
  // outlast it.
  scene_.reset();
  scheduler_.reset();
  current = nullptr;
}

Engine& Engine::Current() {
  assert(current && "no engine is running");
  return *current;
}

bool Engine::Exists() { return current != nullptr; }

void Engine::Tick() {
  const double now = clock_->Seconds();
  // A clock that jumps back counts as no time passed.
  const double realSeconds = std::max(0.0, now - lastClockSeconds_);
  lastClockSeconds_ = now;

  ++time_.frameCount;
  time_.unscaledDeltaTime = realSeconds;
  time_.unscaledTime += realSeconds;
  time_.deltaTime = std::min(realSeconds, FrameTime::kMaximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;

  scene_->RunStarts();
  fixedAccumulator_ += time_.deltaTime;
  // A remainder carries over: at normal speed a 0.05 s frame runs two 0.02 s steps and leaves 0.01
  // s.
  while (fixedAccumulator_ + kStepEpsilon >= FrameTime::kFixedDeltaTime) {
    fixedAccumulator_ -= FrameTime::kFixedDeltaTime;
    scene_->RunFixedUpdate();
    if (physics_->autoSimulation()) physics_->Step(static_cast<float>(FrameTime::kFixedDeltaTime));
  }
  // Gives components added during the fixed steps their Start before the first Update.
  scene_->RunStarts();
  scene_->RunUpdate();
  scheduler_->ResumeTimedWaits();
  scene_->RunLateUpdate();
  scheduler_->ResumeEndOfFrameWaits();
  scene_->FlushDestroyed();
  touches_.NextFrame();
}

void Engine::SetFocus(bool hasFocus) { scene_->SendApplicationFocus(hasFocus); }
