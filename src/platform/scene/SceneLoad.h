#pragma once
// A scene load spread over frames: named steps run in order, one per frame, progress() rises
// from 0 to 0.9 as they complete, and the activation runs once every step is done and
// allowSceneActivation has been set. Add it to an object of the
// scene that shows the progress; it does its work in Update.

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

// One small piece of main-thread work a frame. A step that is not complete (it waits for a
// worker, or has more pieces) returns false and runs again the next frame.
struct SceneLoadStep {
  std::string name;
  std::function<bool()> run;  // true: the step is complete
};

class SceneLoad : public Component {
 public:
  static constexpr float kReadyProgress = 0.9f;  // what progress() reports while activation waits

  SceneLoad(std::vector<SceneLoadStep> steps, std::function<void()> activation)
      : steps_(std::move(steps)), activation_(std::move(activation)) {}

  bool allowSceneActivation = false;

  float progress() const;
  // Every step has run.
  bool isReady() const { return next_ >= steps_.size(); }
  // The activation has run.
  bool isDone() const { return done_; }

  void Update() override;

 private:
  std::vector<SceneLoadStep> steps_;
  std::function<void()> activation_;
  size_t next_ = 0;
  bool done_ = false;
};
