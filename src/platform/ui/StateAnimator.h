#pragma once
// State animation of an interface object, played by clip name ("in", "out", "in1", "out1",
// "idle", "stop", ...). A clip is a duration and a function that poses the objects for a time in
// the clip; a clip may switch objects on at its start (`at start`) or off at its end. Clips run
// in real time, so they play while the game is paused. Playing one clip ends the one before it.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"

class StateAnimator : public Component {
 public:
  struct Clip {
    double duration = 0.0;
    // Poses for `t`, 0 to 1 through the clip; called every frame it plays and once with 1 at its end.
    std::function<void(float t)> sample;
    // Runs once when the clip starts / reaches its end (not when another clip ends it early).
    std::function<void()> atStart;
    std::function<void()> atEnd;
    bool loop = false;
  };

  // Played again whenever the object turns active, as an animator returns to its default state.
  std::string defaultClip;

  void AddClip(std::string name, Clip clip);
  bool HasClip(std::string_view name) const;
  // Starts the clip from its beginning; false (and nothing changes) for an unknown name.
  bool Play(std::string_view name);
  const std::string& CurrentClip() const { return current_; }
  bool IsPlaying() const { return playing_; }

  void OnEnable() override;
  void Update() override;

 private:
  std::map<std::string, Clip, std::less<>> clips_;
  std::string current_;
  double time_ = 0.0;
  bool playing_ = false;
};
