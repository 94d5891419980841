#pragma once
// State animation of an interface object or a character, played by clip name ("in", "out",
// "idle", "stop", ...). A clip is a duration and a function that poses the objects for a time in
// the clip; a clip may switch objects on at its start (`at start`) or off at its end. Clips run
// in real time, so they play while the game is paused. Playing one clip ends the one before it.
// Named bool and integer parameters, set by game code, drive the transitions a scene adds: each
// update the first transition that holds plays its clip.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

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

  struct Transition {
    std::string from;  // the clip it leaves; empty for any clip
    std::string to;
    // Tested each update after the clip has advanced, so it may read IsPlaying() and parameters.
    std::function<bool(const StateAnimator&)> when;
  };

  // Played again whenever the object turns active, as an animator returns to its default state.
  std::string defaultClip;

  void AddClip(std::string name, Clip clip);
  bool HasClip(std::string_view name) const;
  // Starts the clip from its beginning; false (and nothing changes) for an unknown name.
  bool Play(std::string_view name);
  const std::string& CurrentClip() const { return current_; }
  bool IsPlaying() const { return playing_; }

  // Transitions are tested in the order added. One never leads to the current clip, so a
  // condition that keeps holding does not restart that clip every update.
  void AddTransition(Transition transition);
  // Parameters read false / 0 until set.
  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int value);
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;

  void OnEnable() override;
  void Update() override;

 private:
  void Advance();
  void FollowTransition();

  std::map<std::string, Clip, std::less<>> clips_;
  std::vector<Transition> transitions_;
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, int, std::less<>> integers_;
  std::string current_;
  double time_ = 0.0;
  bool playing_ = false;
};
