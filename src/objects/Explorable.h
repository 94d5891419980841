#pragma once
// What the explosives (TNT, gas tanks) offer to whatever sets them off: the rocket, its
// explosion, lasers and other explosives reach them only through this.

class Explorable {
 public:
  virtual ~Explorable() = default;
  // Explodes now.
  virtual void Explore() = 0;
  // Explodes after `time` seconds of game time.
  virtual void ExploreDelay(float time) = 0;
};
